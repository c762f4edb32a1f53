#pragma once
#include "shared/GameMessage.h"
class Client;

// The handlers of the server's messages that move tiles: the deal, a draw and a discard.
void HandleDealTiles(Client& c, GameMessage& msg);
void HandleTileDrawn(Client& c, GameMessage& msg);
void HandleTileDiscarded(Client& c, GameMessage& msg);
