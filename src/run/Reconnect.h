#pragma once
#include "platform/IntervalTimer.h"
#include <QGraphicsScene>
#include <QWidget>
#include <array>
#include <cstdint>

class Client;
class ImageControl;

constexpr int kMaxReconnectAttempts = 16;

// The hidden controller that retries a connection dropped during a game:
// a one-second countdown, then a check of the socket every three seconds.
// A window that is never shown, with the OK and Cancel picture buttons of the
// client's dialogs, which nobody sees.
class ReconnectController : public QWidget {
public:
    explicit ReconnectController(Client& c);

    IntervalTimer TimerReconnect;
    IntervalTimer TimerCount;
    int16_t ReconnectAttempts = 0;
    int16_t ReconnectCountdown = 1;
    QGraphicsScene scene;
    std::array<ImageControl*, 2> buttons{};
};

// Loads the controller after a drop during a game.
void LoadReconnectWindow(Client& c);

// The countdown before the first check (every second).
void frmReconnect_TimerReconnect_Timer(Client& c);

// One check (every three seconds): done when the socket is connected again,
// one more attempt while the game goes on, the end after the last attempt.
void frmReconnect_TimerCount_Timer(Client& c);
