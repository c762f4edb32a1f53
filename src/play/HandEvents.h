#pragma once
class Client;

// Connects the tile images, the claim buttons, the choice pictures and the
// table surface's mouse releases to the own seat's play procedures.
void ConnectHandPlayEvents(Client& c);
