#pragma once
#include <QString>
class Client;

// Tells the server (when connected) and the video peers that this seat goes,
// stops the scheduler's jobs and waits a moment for the packet to leave.
void SendLeaveTable(Client& c);
// Takes the client back to an unseated, idle table window, minimised.
void ResetTable(Client& c);
// After the seat has left the table: the table cleared for a seating anew
// (table reset, hand state reset, the walls laid out again).
void ClearTableAfterLeaving(Client& c);
// The seat's play on its connection is over (the connection dropped, or a
// new log-in replaces it): it is no longer logged in, an open prompt closes
// and nothing queued goes out, as the server has moved on or a new
// connection would take it for its own.
void EndPlayOnTheConnection(Client& c);
// Before a log-in the lobby asks for: the last connection's table makes no
// more moves and nothing queued for it goes out on the new one. A table that
// was left is cleared as a leave clears it, whatever it still showed (a forced
// leave keeps its hand in view, a closed table that the user stayed at all of
// it), with the window left as it is.
void ClearTableForLogIn(Client& c);
// Minimises the table window and gives the lobby's window back; ends the
// client with the reason when the lobby window is gone.
void HandBackToLobby(Client& c, const QString& reasonWhenLobbyGone);
