#pragma once
#include "shared/GameMessage.h"
class Client;

// The handlers of the server's messages about claims made at the table.
void HandleMeldMade(Client& c, GameMessage& msg);
void HandleClearHandMarks(Client& c, GameMessage& msg);
