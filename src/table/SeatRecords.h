#pragma once
class Client;

// Puts the table state back to "no hand": used when the table is re-armed and
// when the user leaves for the lobby. Leaves the packet rings alone; a
// seating under way keeps its count.
void ResetHandState(Client& c);
// The same before the ready message of the next hand; also empties the send
// ring, while what the server has sent and is not read yet stays to be read.
void ResetGameState(Client& c);
