#pragma once
#include <cstdint>
class Client;

// A seat's discard as a spectator sees it: straight into its row.
void SideShowDiscard(Client& c, uint8_t seatBit, int16_t tile);
