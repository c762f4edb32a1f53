#pragma once
#include "shared/GameMessage.h"
class Client;

// The handlers of the server's messages that end a hand: each seat's result, the revealed hands and the result's detail.
void HandleSeatResult(Client& c, GameMessage& msg);
void HandleHandRevealed(Client& c, GameMessage& msg);
void HandleResultDetail(Client& c, GameMessage& msg);
