#include "platform/UnixLobbyLink.h"
#include <QCryptographicHash>
#include <QLocalSocket>
#include <QtEndian>
#include <utility>

namespace {

constexpr qint64 kFrameSize = 16;
constexpr char kMagic[] = "WMSG";
constexpr int kMagicSize = 4;
// As many messages as a window's message queue holds; a window that has not
// taken that many is hung, and posting to it fails.
constexpr qint64 kQueueLength = 10000;

QByteArray EncodeFrame(uint32_t msg, uint32_t wParam, uint32_t lParam) {
    QByteArray frame(kMagic, kMagicSize);
    frame.resize(kFrameSize);
    qToBigEndian(msg, frame.data() + 4);
    qToBigEndian(wParam, frame.data() + 8);
    qToBigEndian(lParam, frame.data() + 12);
    return frame;
}

}  // namespace

UnixLobbyLink::UnixLobbyLink(QString runtimeDir) : runtimeDir_(std::move(runtimeDir)) {
    connect(&server_, &QLocalServer::newConnection, this, &UnixLobbyLink::AcceptConnections);
}

QString UnixLobbyLink::EndpointPath(const QString& runtimeDir, const QString& caption) {
    const QByteArray digest = QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha256);
    return runtimeDir + QStringLiteral("/w-") + QString::fromLatin1(digest.toHex().left(32));
}

WindowQueue* UnixLobbyLink::Reach(const QString& caption) {
    std::unique_ptr<WindowQueue>& queue = queues_[caption];
    if (!queue) queue = std::make_unique<WindowQueue>(EndpointPath(runtimeDir_, caption), kQueueLength * kFrameSize);
    if (queue->Reach() != WindowQueue::Window::Gone) return queue.get();
    queues_.erase(caption);
    return nullptr;
}

bool UnixLobbyLink::FindWindow(const QString& caption) { return Reach(caption) != nullptr; }

bool UnixLobbyLink::SendMessage(const QString& caption, uint32_t msg, uint32_t wParam, uint32_t lParam) {
    WindowQueue* queue = Reach(caption);
    if (!queue) return false;
    // A window that lets its queue fill up has hung: it would not answer a
    // sent message either, which is lost, but the window still exists.
    queue->Append(EncodeFrame(msg, wParam, lParam));
    return true;
}

bool UnixLobbyLink::PostMessage(const QString& caption, uint32_t msg, uint32_t wParam, uint32_t lParam) {
    WindowQueue* queue = Reach(caption);
    return queue && queue->Append(EncodeFrame(msg, wParam, lParam));
}

bool UnixLobbyLink::Listen(const QString& caption) {
    if (FindWindow(caption)) return false;
    const QString endpoint = EndpointPath(runtimeDir_, caption);
    // Nobody answers there: whatever file is left belongs to a program that ended.
    QLocalServer::removeServer(endpoint);
    return server_.listen(endpoint);
}

void UnixLobbyLink::StopListening() {
    // Closing the server also removes its endpoint file.
    server_.close();
}

void UnixLobbyLink::AcceptConnections() {
    while (QLocalSocket* connection = server_.nextPendingConnection()) {
        connect(connection, &QLocalSocket::readyRead, this, [this, connection] { ReadFrames(connection); });
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        ReadFrames(connection);
    }
}

void UnixLobbyLink::ReadFrames(QLocalSocket* connection) {
    // Every whole frame leaves the connection before any is handled, and the
    // handlers run from an event of the link's own, after the socket's signal
    // has returned: a handler may wait, and a poster that closed at once has
    // its connection deleted meanwhile, which must not happen while Qt is
    // still inside that connection's signal. A partial frame stays in the
    // socket's buffer.
    while (connection->bytesAvailable() >= kFrameSize) {
        const QByteArray frame = connection->read(kFrameSize);
        if (!frame.startsWith(QByteArrayView(kMagic, kMagicSize))) {
            connection->abort();
            connection->deleteLater();
            break;
        }
        pending_.push_back({qFromBigEndian<uint32_t>(frame.constData() + 4),
                            qFromBigEndian<uint32_t>(frame.constData() + 8),
                            qFromBigEndian<uint32_t>(frame.constData() + 12)});
    }
    if (!pending_.empty()) QMetaObject::invokeMethod(this, &UnixLobbyLink::DeliverPending, Qt::QueuedConnection);
}

void UnixLobbyLink::DeliverPending() {
    // One queue for all connections keeps the arrival order, also for frames
    // that come in while a handler waits and are handled inside that wait.
    while (!pending_.empty()) {
        const Frame frame = pending_.front();
        pending_.pop_front();
        emit MessageReceived(frame.msg, frame.wParam, frame.lParam);
    }
}
