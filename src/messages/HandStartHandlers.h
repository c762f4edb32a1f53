#pragma once
#include "shared/GameMessage.h"
class Client;

// The handlers of the server's messages that start a hand: its start, its set-up and the wild tile.
void HandleHandStart(Client& c, GameMessage& msg);
void HandleHandSetup(Client& c, GameMessage& msg);
void HandleWildTileSet(Client& c, GameMessage& msg);
