#pragma once
#include <array>
#include <cstdint>
class Client;

// A spectator's drawing of the moves at the table: every hand as standing backs.
// A deal pass (count 4) or a single draw (count 1) into a seat's hand.
void SideReceiveTiles(Client& c, uint8_t seatBit, int count, const std::array<int16_t, 4>& tiles);
