#pragma once
class Client;

// Finishes the table controls: the countdown, the claim buttons, the tile and
// dice images, the ticker and chat line, and the banner.
void InitTableControls(Client& c);
