#pragma once
#include <array>
#include <cstdint>
class Client;

// An announced claim of any seat as a spectator sees it, with a pause.
void SideShowOperation(Client& c, int16_t op, uint8_t seatBit, const std::array<int16_t, 3>& tiles);
