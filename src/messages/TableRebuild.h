#pragma once
#include "shared/GameMessage.h"
class Client;

// Lays one seat's part of a table the server rebuilds after a reconnect; the
// fourth seat's part completes the table.
void HandleTableRebuild(Client& c, GameMessage& msg);
