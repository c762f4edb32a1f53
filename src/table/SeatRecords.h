#pragma once
class Client;

// Puts the table state back to "no hand": used when the table is re-armed and
// when the user leaves for the lobby. Leaves the packet rings alone.
void ResetHandState(Client& c);
// The same before the ready message of the next hand; also empties the send
// ring, while what the server has sent and is not read yet stays to be read.
void ResetGameState(Client& c);
// Runs a table clear that comes in the middle of a player's own seating (the
// start button pressed once the own record freed it, a re-arm that one of
// the seating's records causes) without setting the seating's count back:
// counted from nothing again, the seating would wait for records that have
// come and never close. Any other clear, a spectator's too, runs as it is.
void ClearKeepingTheSeating(Client& c, void (*clear)(Client&));
