#pragma once
class Client;

// Re-arms the table for the next hand when other players sit down or get
// ready between hands. The compass, the dealer plate and the dealer's wind
// stay as they stand: someone else sitting down changes neither the own wind
// nor who dealt, and a player who has just sat down sees the compass as well.
void RearmBetweenHands(Client& c);
