#pragma once
class Client;

// Shows a seated player's portrait (by its index into the portraits),
// name, money and level at the table and on the score board and hand list.
void ShowSeatPlayer(Client& c, int seat, int portraitIndex);
