#pragma once
#include "shared/TransportState.h"
#include <QString>
#include <array>
#include <cstdint>
#include <deque>

struct HostAddress {
    QString HostName;
    uint16_t Port = 0;
};

// A lobby request as its window message brought it (the client reads no
// lParam of the lobby's).
struct LobbyRequest {
    uint32_t msg = 0;
    uint32_t wParam = 0;
};

struct ProxyCredentials {
    QString User;
    QString Password;
    uint8_t UserLen = 0;
    uint8_t PasswordLen = 0;
};

// What the command line gave, the log-in packet and the link's log-in state.
struct ConnectionState {
    QString UserName;
    QString LocationText;
    HostAddress ServerAddr;
    int16_t ProxyType = 0;
    HostAddress ProxyAddr;
    ProxyCredentials ProxyAuth;
    bool AutoPlayRequested = false;
    QString LobbyCaption;
    QString WindowCaption;

    std::array<uint8_t, kPacketSize> LoginPacket{};
    bool LoggedIn = false;
    bool LoginPending = false;
    bool Reconnected = false;

    // Leaves under way (nested ones count too) and the lobby's requests that
    // their waits let in, carried out in order once the last is done.
    int LeavesUnderWay = 0;
    std::deque<LobbyRequest> HeldLobbyRequests;
};
