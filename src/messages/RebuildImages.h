#pragma once
#include <cstdint>
class Client;

// The next wall image a rebuild hands out: the rebuild lays every tile it
// shows from the wall images that follow the hand's wall front, in turn.
int16_t TakeRebuildImage(Client& c);
