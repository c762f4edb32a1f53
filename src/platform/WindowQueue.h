#pragma once
#include <QByteArray>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <sys/types.h>

// What waits for one window: the frames sent to it that it has not taken
// yet. They go out in order on one connection to the window's endpoint, kept
// from one message to the next, so that a frame costs its own bytes and no
// more. A window whose program listens but takes no connection still exists:
// its frames wait here, up to the capacity, until it takes them.
class WindowQueue : public QObject {
    Q_OBJECT
public:
    enum class Window { Gone, Busy, Connected };

    WindowQueue(QString endpoint, qint64 capacityBytes);

    // Whether the window still exists, connecting anew when the connection
    // held is gone: its window ended, or another listens at the endpoint now.
    // A gone window takes the frames that waited for it along.
    Window Reach();
    // Queues the frame behind the others; false when it does not fit.
    bool Append(const QByteArray& frame);

private:
    Window Connect();
    bool StillConnected() const;
    void HandOverWaitingFrames();

    QString endpoint_;
    QByteArray nativeEndpoint_;
    qint64 capacityBytes_;
    std::unique_ptr<QLocalSocket> socket_;
    // The endpoint file the connection was made to.
    dev_t endpointDevice_ = 0;
    ino_t endpointInode_ = 0;
    // Frames that wait for a connection while the window's backlog is full;
    // once connected, the socket holds what the system has not taken yet.
    QByteArray unconnected_;
    QTimer retry_;
};
