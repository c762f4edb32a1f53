#include "platform/UnixLobbyLink.h"
#include "support/EventLoopWait.h"
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTimeoutMs = 10000;
constexpr int kFrameSize = 16;
// A window's queue holds this many messages; posting to a full one fails.
constexpr int kQueueLength = 10000;
const QString kCaption = QStringLiteral("Jokro山庄");

sockaddr_un AddressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray nativePath = QFile::encodeName(path);
    std::memcpy(address.sun_path, nativePath.constData(), std::min(sizeof address.sun_path - 1, size_t(nativePath.size())));
    return address;
}

// A program that listens at a window's endpoint but takes no connection, as
// a lobby that hangs: what connects waits in the listener's backlog, which
// holds one more connection than it was asked for.
class HungWindow {
public:
    HungWindow(const QString& path, int backlog) : path_(path) {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const sockaddr_un address = AddressOf(path);
        EXPECT_EQ(::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(listener_, backlog), 0);
    }
    ~HungWindow() {
        for (int fd : others_) ::close(fd);
        ::close(listener_);
    }

    // Other programs' connections take every place left in the backlog.
    void FillBacklog() {
        const sockaddr_un address = AddressOf(path_);
        for (;;) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
                EXPECT_EQ(errno, EAGAIN);
                ::close(fd);
                return;
            }
            others_.push_back(fd);
            ++othersWaiting_;
        }
    }

    // The window answers again: takes every waiting connection and reads
    // them, and those it took before, until `frames` frames are in. Returns
    // how many connections of this test's sender it took and what it read.
    std::pair<int, QByteArray> AnswerAndRead(int frames) {
        int connections = 0;
        QByteArray bytes;
        WaitUntil(
            [&] {
                for (int fd; (fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
                    ++connections;
                    taken_.push_back(std::make_unique<QLocalSocket>());
                    taken_.back()->setSocketDescriptor(fd);
                }
                for (auto& socket : taken_) bytes += socket->readAll();
                return bytes.size() >= frames * kFrameSize;
            },
            kTimeoutMs);
        const int ofOthers = std::exchange(othersWaiting_, 0);
        return {connections - ofOthers, bytes};
    }

private:
    QString path_;
    int listener_ = -1;
    std::vector<int> others_;
    int othersWaiting_ = 0;
    std::vector<std::unique_ptr<QLocalSocket>> taken_;
};

// Frames numbered from `first` in their message field, as a window reads them.
QByteArray Numbered(int first, int count) {
    QByteArray bytes;
    for (int n = first; n < first + count; ++n) {
        bytes += "WMSG";
        for (uint32_t value : {uint32_t(n), 0u, 0u})
            for (int shift = 24; shift >= 0; shift -= 8) bytes += char((value >> shift) & 0xFF);
    }
    return bytes;
}

class WindowQueueTest : public ::testing::Test {
protected:
    QString Endpoint() const { return UnixLobbyLink::EndpointPath(dir.path(), kCaption); }

    QTemporaryDir dir;
    UnixLobbyLink sender{dir.path()};
};

// Each message to a window that takes nothing costs its frame and no more:
// all wait on one connection, up to the queue's length, and then posting
// fails. Once the window reads, it gets every one of them, in order.
TEST_F(WindowQueueTest, PostsToAHungWindowWaitOnOneConnectionUpToTheQueuesLengthAndArriveInOrder) {
    HungWindow window(Endpoint(), 4);
    int posted = 0;
    while (posted < 2 * kQueueLength && sender.PostMessage(kCaption, uint32_t(posted), 0, 0)) ++posted;

    EXPECT_GE(posted, kQueueLength);
    // Beyond the queue, the system's socket buffer holds what it takes.
    EXPECT_LT(posted, 2 * kQueueLength);
    EXPECT_TRUE(sender.FindWindow(kCaption));
    EXPECT_FALSE(sender.PostMessage(kCaption, 0xFFFF, 0, 0));

    const auto [connections, bytes] = window.AnswerAndRead(posted);
    EXPECT_EQ(connections, 1);
    EXPECT_EQ(bytes.size(), posted * kFrameSize);
    EXPECT_TRUE(bytes == Numbered(0, posted)) << "the frames came out of order";

    // Read, the queue takes posts again, on the same connection.
    EXPECT_TRUE(sender.PostMessage(kCaption, uint32_t(posted), 0, 0));
    const auto [moreConnections, next] = window.AnswerAndRead(1);
    EXPECT_EQ(moreConnections, 0);
    EXPECT_EQ(next, Numbered(posted, 1));
}

// Other programs fill the hung window's backlog before this one connects:
// the window exists all the same, and what is posted to it waits, with no
// freeze, until the window takes connections again.
TEST_F(WindowQueueTest, AWindowWhoseBacklogIsFullExistsAndGetsThePostsOnceItAccepts) {
    HungWindow window(Endpoint(), 1);
    window.FillBacklog();

    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(sender.FindWindow(kCaption));
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(sender.PostMessage(kCaption, uint32_t(n), 0, 0));
    EXPECT_LT(timer.elapsed(), 500);

    const auto [connections, bytes] = window.AnswerAndRead(3);
    EXPECT_EQ(connections, 1);
    EXPECT_EQ(bytes, Numbered(0, 3));
}

// A window of this system under the caption, with the messages it takes.
struct ListeningWindow {
    explicit ListeningWindow(const QString& runtimeDir) : link(runtimeDir) {
        EXPECT_TRUE(link.Listen(kCaption));
        QObject::connect(&link, &LobbyLink::MessageReceived, &link, [this](uint32_t msg, uint32_t, uint32_t) {
            received.push_back(msg);
        });
    }
    bool WaitForOne() {
        return WaitUntil([&] { return !received.empty(); }, kTimeoutMs);
    }
    UnixLobbyLink link;
    std::vector<uint32_t> received;
};

// A window that ends takes its queue with it; one that listens under the
// caption afterwards gets what is posted from then on.
TEST_F(WindowQueueTest, AWindowThatEndsIsGoneAndTheNextOneUnderItsCaptionGetsTheNewPosts) {
    auto hung = std::make_unique<HungWindow>(Endpoint(), 4);
    ASSERT_TRUE(sender.PostMessage(kCaption, 1, 0, 0));
    hung.reset();
    EXPECT_FALSE(sender.FindWindow(kCaption));
    EXPECT_FALSE(sender.PostMessage(kCaption, 2, 0, 0));

    ListeningWindow next(dir.path());
    EXPECT_TRUE(sender.PostMessage(kCaption, 3, 0, 0));
    ASSERT_TRUE(next.WaitForOne());
    EXPECT_EQ(next.received, std::vector<uint32_t>{3});
}

// A window that stops listening is gone, even while its program lives on and
// keeps the connection it took; the window that listens there next gets the
// posts.
TEST_F(WindowQueueTest, AWindowReplacedUnderItsCaptionWhileItsProgramLivesOnGetsNoMorePosts) {
    ListeningWindow first(dir.path());
    ASSERT_TRUE(sender.PostMessage(kCaption, 1, 0, 0));
    ASSERT_TRUE(first.WaitForOne());

    first.link.StopListening();
    EXPECT_FALSE(sender.FindWindow(kCaption));
    ListeningWindow second(dir.path());
    EXPECT_TRUE(sender.PostMessage(kCaption, 2, 0, 0));
    ASSERT_TRUE(second.WaitForOne());

    EXPECT_EQ(first.received, std::vector<uint32_t>{1});
    EXPECT_EQ(second.received, std::vector<uint32_t>{2});
}

}  // namespace
