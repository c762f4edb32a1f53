#pragma once
#include <cstdint>
class Client;

// Marks a leave of the table as under way for as long as it lives. A leave
// waits (for its packet to go, for the socket to close) and its waits let the
// lobby's messages in: a request among them would run in the middle of the
// leave, whose rest would then undo it (a log-in's new connection closed by
// the table reset). Such requests are held instead and carried out, in the
// order they came, once the last leave under way is done, from the event
// loop rather than from inside the leave's callers.
class LeaveUnderWay {
public:
    explicit LeaveUnderWay(Client& c);
    ~LeaveUnderWay();
    LeaveUnderWay(const LeaveUnderWay&) = delete;
    LeaveUnderWay& operator=(const LeaveUnderWay&) = delete;

private:
    Client& c_;
};

// Whether a leave is under way.
bool Leaving(const Client& c);
// Holds the lobby's request when a leave is under way or requests held
// before it still wait; false when it may be carried out now.
bool HoldLobbyRequest(Client& c, uint32_t msg, uint32_t wParam);
