#include "platform/WindowQueue.h"
#include <QFile>
#include <poll.h>
#include <sys/stat.h>
#include <utility>

namespace {
// How often a window whose backlog is full is tried again. Qt's own retry
// would spin: a socket that is not connected always counts as writable.
constexpr int kRetryMs = 100;

struct stat EndpointFile(const QByteArray& nativeEndpoint) {
    struct stat file {};
    if (::stat(nativeEndpoint.constData(), &file) != 0) return {};
    return file;
}
}  // namespace

WindowQueue::WindowQueue(QString endpoint, qint64 capacityBytes)
    : endpoint_(std::move(endpoint)), nativeEndpoint_(QFile::encodeName(endpoint_)), capacityBytes_(capacityBytes) {
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, [this] { Connect(); });
}

WindowQueue::Window WindowQueue::Reach() {
    if (socket_ && StillConnected()) return Window::Connected;
    return Connect();
}

bool WindowQueue::Append(const QByteArray& frame) {
    const qint64 waiting = unconnected_.size() + (socket_ ? socket_->bytesToWrite() : 0);
    if (waiting + frame.size() > capacityBytes_) return false;
    if (!socket_) {
        unconnected_ += frame;
        return true;
    }
    socket_->write(frame);
    // What the system takes goes at once; the rest when the window reads.
    socket_->flush();
    return true;
}

WindowQueue::Window WindowQueue::Connect() {
    socket_.reset();
    // Looked at before connecting: should another window replace this one
    // meanwhile, the next look finds a different file and connects anew.
    const struct stat file = EndpointFile(nativeEndpoint_);
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(endpoint_, QIODevice::WriteOnly);
    if (socket->state() == QLocalSocket::ConnectingState) {
        // The window's backlog is full: it exists, but takes no connection now.
        retry_.start();
        return Window::Busy;
    }
    retry_.stop();
    if (socket->state() != QLocalSocket::ConnectedState) {
        unconnected_.clear();
        return Window::Gone;
    }
    socket_ = std::move(socket);
    endpointDevice_ = file.st_dev;
    endpointInode_ = file.st_ino;
    HandOverWaitingFrames();
    return Window::Connected;
}

bool WindowQueue::StillConnected() const {
    if (socket_->state() != QLocalSocket::ConnectedState) return false;
    // The window's end hangs the connection up, whether it took the
    // connection or left it waiting in its backlog.
    pollfd hangUp{int(socket_->socketDescriptor()), POLLRDHUP, 0};
    if (::poll(&hangUp, 1, 0) > 0) return false;
    // A window that stopped listening is gone, even while its program keeps
    // the connection.
    const struct stat file = EndpointFile(nativeEndpoint_);
    return file.st_dev == endpointDevice_ && file.st_ino == endpointInode_;
}

void WindowQueue::HandOverWaitingFrames() {
    if (unconnected_.isEmpty()) return;
    socket_->write(unconnected_);
    unconnected_.clear();
    socket_->flush();
}
