#include "wire/LeaveUnderWay.h"
#include "shared/Client.h"
#include <QMetaObject>

LeaveUnderWay::LeaveUnderWay(Client& c) : c_(c) { ++c_.connection.LeavesUnderWay; }

LeaveUnderWay::~LeaveUnderWay() {
    ConnectionState& link = c_.connection;
    if (--link.LeavesUnderWay > 0 || link.HeldLobbyRequests.empty()) return;
    Client& c = c_;
    QMetaObject::invokeMethod(
        c.platform.lobby.get(), [&c] { c.upward.runHeldLobbyRequests(c); }, Qt::QueuedConnection);
}

bool Leaving(const Client& c) { return c.connection.LeavesUnderWay > 0; }

bool HoldLobbyRequest(Client& c, uint32_t msg, uint32_t wParam) {
    // Once some are held, later ones wait behind them, so that the lobby's
    // requests take effect in the order it made them.
    if (!Leaving(c) && c.connection.HeldLobbyRequests.empty()) return false;
    c.connection.HeldLobbyRequests.push_back({msg, wParam});
    return true;
}
