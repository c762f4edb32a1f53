#pragma once
#include "shared/GameMessage.h"
class Client;

// The handler of the server's prompt for the own seat's claim or turn.
void HandleActionPrompt(Client& c, GameMessage& msg);
