/*
 * Checks the Unix socket link that carries window-style messages, along with the runtime folder
 * and the single-instance lock. A link Listens under a caption at a socket file named after the
 * first 32 hex digits of the caption's SHA-256. Post and SendMessage connect to that file and
 * write 16-byte frames: four magic bytes, then three big-endian 32-bit values. The fixture builds
 * a listening window and a sender over one temporary folder, plus an Inbox that records everything
 * the window emits. Raw writes probe split and merged frames, a bad magic, and connections that
 * close while their frames are still being handled.
 */
#include "platform/InstanceLock.h"
#include "platform/RuntimeDir.h"
#include "platform/UnixLobbyLink.h"
#include "support/EventLoopWait.h"
#include "support/ScopedEnv.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <utime.h>
#include <vector>

namespace {

// Upper bound for every wait; tests finish sooner when things work.
constexpr int kTimeoutMs = 5000;
// Caption used by most tests; it is not ASCII, so the name hashing is tried on multibyte text.
const QString kCaption = QStringLiteral("Dravik麻将");

using Message = std::tuple<uint32_t, uint32_t, uint32_t>;

// Built byte by byte, as another program would, rather than with the link's own encoder.
QByteArray Frame(uint32_t msg, uint32_t wParam, uint32_t lParam, const char* magic = "WMSG") {
    // Starts with the four magic bytes, so changing the magic argument makes a frame the window
    // must reject.
    QByteArray frame(magic, 4);
    for (uint32_t value : {msg, wParam, lParam})
        for (int shift = 24; shift >= 0; shift -= 8) frame.append(char((value >> shift) & 0xFF));
    return frame;
}


// Every message a link delivers, in order.
struct Inbox {
    explicit Inbox(LobbyLink& link) {
        // The link is the context object, so this connection ends when the link is destroyed;
        // until then the Inbox must stay alive.
        QObject::connect(&link, &LobbyLink::MessageReceived, &link, [this](uint32_t msg, uint32_t wParam, uint32_t lParam) {
            messages.emplace_back(msg, wParam, lParam);
        });
    }
    bool WaitForCount(size_t count) {
        // Waits until the count is reached, or until kTimeoutMs has passed, in which case it gives
        // false.
        return WaitUntil([&] { return messages.size() >= count; }, kTimeoutMs);
    }
    std::vector<Message> messages;
};

// A socket file nobody listens on, as a program that crashed leaves behind.
void LeaveStaleEndpoint(const QString& path) {
    const QByteArray nativePath = QFile::encodeName(path);
    // Zeroed, so the copied path is followed by a terminating zero; the assert below keeps room
    // for it.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(nativePath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, nativePath.constData(), nativePath.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Binding creates the socket file; closing without unlinking leaves that file behind with
    // nobody listening.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(path));
}

class LobbyLinkTest : public ::testing::Test {
protected:
    // A connection to the window's endpoint that writes bytes as the test chooses.
    std::unique_ptr<QLocalSocket> ConnectRaw() {
        auto socket = std::make_unique<QLocalSocket>();
        // Connects straight to the endpoint path rather than through a link, so the test controls
        // every byte sent.
        socket->connectToServer(UnixLobbyLink::EndpointPath(dir.path(), kCaption));
        EXPECT_TRUE(socket->waitForConnected(kTimeoutMs));
        return socket;
    }

    static void WriteRaw(QLocalSocket& socket, const QByteArray& bytes) {
        socket.write(bytes);
        // The write may already have been flushed; waiting with nothing queued would only report a
        // failure, so the wait is skipped then.
        if (socket.bytesToWrite() > 0) {
            EXPECT_TRUE(socket.waitForBytesWritten(kTimeoutMs));
        }
    }

    // Members are built in declaration order: dir exists before both links take its path, and the
    // window exists before the Inbox connects to it.
    QTemporaryDir dir;
    UnixLobbyLink window{dir.path()};
    UnixLobbyLink sender{dir.path()};
    Inbox received{window};
};

TEST_F(LobbyLinkTest, EndpointIsNamedAfterTheSha256OfTheCaption) {
    const QString caption = QStringLiteral("Jokro山庄");
    // A SHA-256 hex string has 64 digits; the name keeps the first 32, after a "w-" prefix.
    const QString expected = dir.path() + QStringLiteral("/w-") +
        QString::fromLatin1(QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));

    EXPECT_EQ(UnixLobbyLink::EndpointPath(dir.path(), caption), expected);
    // Listen creates the socket file at that very path.
    ASSERT_TRUE(window.Listen(caption));
    EXPECT_TRUE(QFileInfo::exists(expected));
}

TEST_F(LobbyLinkTest, PostedAndSentMessagesArriveIntact) {
    ASSERT_TRUE(window.Listen(kCaption));
    EXPECT_TRUE(sender.FindWindow(kCaption));

    // The values cover every byte position, all ones, the top bit alone and zero, so any byte swap
    // or sign slip would show.
    EXPECT_TRUE(sender.PostMessage(kCaption, 0x01020304, 0x05060708, 0x090A0B0C));
    EXPECT_TRUE(sender.SendMessage(kCaption, 0xFFFFFFFF, 0x80000000, 0));
    ASSERT_TRUE(received.WaitForCount(2));
    EXPECT_EQ(received.messages,
              (std::vector<Message>{{0x01020304, 0x05060708, 0x090A0B0C}, {0xFFFFFFFF, 0x80000000, 0}}));
}

// Posted and sent alike, one after another on the one connection the sender
// keeps to the window, until the sender ends.
TEST_F(LobbyLinkTest, SenderWritesBigEndianFramesOnOneConnectionUntilItEnds) {
    // A plain Qt server on the window's path takes the window's place, so the test sees the
    // sender's raw bytes.
    QLocalServer outsideWindow;
    ASSERT_TRUE(outsideWindow.listen(UnixLobbyLink::EndpointPath(dir.path(), kCaption)));
    auto poster = std::make_unique<UnixLobbyLink>(dir.path());

    ASSERT_TRUE(poster->PostMessage(kCaption, 0x01020304, 0xA1B2C3D4, 0x00FF00FF));
    ASSERT_TRUE(poster->SendMessage(kCaption, 0x112, 0xF120, 0));
    // Both messages have been written before this first accept, so both must come over this one
    // connection.
    ASSERT_TRUE(outsideWindow.waitForNewConnection(kTimeoutMs));
    std::unique_ptr<QLocalSocket> connection(outsideWindow.nextPendingConnection());
    const QByteArray expected = Frame(0x01020304, 0xA1B2C3D4, 0x00FF00FF) + Frame(0x112, 0xF120, 0);
    QByteArray bytes = connection->readAll();
    while (bytes.size() < expected.size() && connection->waitForReadyRead(kTimeoutMs)) bytes += connection->readAll();

    EXPECT_EQ(bytes, expected);
    // No second connection was opened for the second message.
    EXPECT_FALSE(outsideWindow.waitForNewConnection(0));
    // The sender keeps its connection open after writing.
    EXPECT_EQ(connection->state(), QLocalSocket::ConnectedState);
    poster.reset();
    // Destroying the sender closes the connection, which may already show as unconnected.
    EXPECT_TRUE(connection->state() == QLocalSocket::UnconnectedState || connection->waitForDisconnected(kTimeoutMs));
}

TEST_F(LobbyLinkTest, MissingOrStaleEndpointIsNotFoundAtOnce) {
    // Each call must fail within 500 ms, without waiting on the socket.
    const auto expectNotFound = [this] {
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(sender.FindWindow(kCaption));
        EXPECT_FALSE(sender.PostMessage(kCaption, 1, 2, 3));
        EXPECT_FALSE(sender.SendMessage(kCaption, 1, 2, 3));
        EXPECT_LT(timer.elapsed(), 500);
    };
    expectNotFound();
    // A socket file with no listener must be treated like no file at all.
    LeaveStaleEndpoint(UnixLobbyLink::EndpointPath(dir.path(), kCaption));
    expectNotFound();
}

TEST_F(LobbyLinkTest, ListenReplacesAStaleEndpoint) {
    // The stale file is left first; Listen must replace it rather than fail.
    LeaveStaleEndpoint(UnixLobbyLink::EndpointPath(dir.path(), kCaption));

    ASSERT_TRUE(window.Listen(kCaption));
    EXPECT_TRUE(sender.PostMessage(kCaption, 0x10, 0, 0));
    ASSERT_TRUE(received.WaitForCount(1));
    EXPECT_EQ(received.messages, (std::vector<Message>{{0x10, 0, 0}}));
}

TEST_F(LobbyLinkTest, ListenFailsWhileAnotherListensThere) {
    ASSERT_TRUE(window.Listen(kCaption));
    UnixLobbyLink intruder(dir.path());
    Inbox intruderReceived(intruder);

    // The path already has a live listener, so this Listen fails and posts keep reaching the first
    // window only.
    EXPECT_FALSE(intruder.Listen(kCaption));
    EXPECT_TRUE(sender.PostMessage(kCaption, 0x303, 0, 0));
    ASSERT_TRUE(received.WaitForCount(1));
    EXPECT_TRUE(intruderReceived.messages.empty());
}

TEST_F(LobbyLinkTest, StopListeningRemovesTheEndpoint) {
    ASSERT_TRUE(window.Listen(kCaption));
    window.StopListening();

    // Both the socket file and the window's findability are gone.
    EXPECT_FALSE(QFileInfo::exists(UnixLobbyLink::EndpointPath(dir.path(), kCaption)));
    EXPECT_FALSE(sender.FindWindow(kCaption));
}

TEST_F(LobbyLinkTest, WrongMagicClosesOnlyItsConnection) {
    ASSERT_TRUE(window.Listen(kCaption));
    auto spoiled = ConnectRaw();

    // One write carries three frames: a good one, one with a wrong magic, and one after it. Only
    // the first is delivered, because the window drops the connection at the bad frame along with
    // what follows it.
    WriteRaw(*spoiled, Frame(0x01020304, 1, 2) + Frame(3, 4, 5, "WMSX") + Frame(6, 7, 8));
    ASSERT_TRUE(WaitUntil([&] { return spoiled->state() == QLocalSocket::UnconnectedState; }, kTimeoutMs));
    // A new connection is served as usual.
    auto fresh = ConnectRaw();
    WriteRaw(*fresh, Frame(9, 10, 0x0A0B0C0D));
    ASSERT_TRUE(received.WaitForCount(2));

    EXPECT_EQ(received.messages, (std::vector<Message>{{0x01020304, 1, 2}, {9, 10, 0x0A0B0C0D}}));
}

TEST_F(LobbyLinkTest, SplitAndMergedFramesAreEachDeliveredOnce) {
    ASSERT_TRUE(window.Listen(kCaption));
    auto socket = ConnectRaw();
    // Once the first frame is in, the window reads this connection as soon as
    // the event loop runs, so each piece below arrives on its own.
    WriteRaw(*socket, Frame(1, 2, 3));
    ASSERT_TRUE(received.WaitForCount(1));

    const QByteArray split = Frame(0x11223344, 0x55667788, 0x99AABBCC);
    // Pieces of 1, 3 and 8 bytes bring in 12 of the 16; none may deliver a message yet.
    for (auto [from, size] : {std::pair{0, 1}, {1, 3}, {4, 8}}) {
        WriteRaw(*socket, split.mid(from, size));
        // Lets the window read each piece before the count is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(received.messages.size(), 1u) << "after " << from + size << " bytes";
    }
    // The remaining 4 bytes complete the frame.
    WriteRaw(*socket, split.mid(12));
    ASSERT_TRUE(received.WaitForCount(2));

    const QByteArray lastFrame = Frame(10, 11, 12);
    // Two whole frames plus the first 5 bytes of a third, in one write, must give two messages,
    // for 4 in all.
    WriteRaw(*socket, Frame(4, 5, 6) + Frame(7, 8, 9) + lastFrame.left(5));
    ASSERT_TRUE(received.WaitForCount(4));
    // The other 11 bytes finish the third frame.
    WriteRaw(*socket, lastFrame.mid(5));
    ASSERT_TRUE(received.WaitForCount(5));

    EXPECT_EQ(received.messages, (std::vector<Message>{{1, 2, 3},
                                                        {0x11223344, 0x55667788, 0x99AABBCC},
                                                        {4, 5, 6},
                                                        {7, 8, 9},
                                                        {10, 11, 12}}));
}

// A lobby posts as the platform lets it: connect, write, close at once. The
// window's handler may wait meanwhile (its waits run the event loop), so the
// closed connection goes away while frames it brought are still to be handled.
TEST_F(LobbyLinkTest, FramesOfAClosedConnectionAreHandledInOrderAcrossAHandlersWait) {
    ASSERT_TRUE(window.Listen(kCaption));
    bool waited = false;
    // Connected after the Inbox, so when this runs for message 1 the Inbox already holds that
    // message.
    QObject::connect(&window, &LobbyLink::MessageReceived, &window, [&](uint32_t msg, uint32_t, uint32_t) {
        if (msg != 1) return;
        // Another post arrives while the first frame's handler waits.
        EXPECT_TRUE(sender.PostMessage(kCaption, 3, 0, 0));
        // Reaching three inside this wait means that both 2 and 3 were handled by the nested event
        // loop.
        waited = WaitUntil([&] { return received.messages.size() >= 3; }, kTimeoutMs);
    });

    auto poster = ConnectRaw();
    WriteRaw(*poster, Frame(1, 0, 0) + Frame(2, 0, 0));
    // The raw connection closes right after writing, before the window has handled either frame.
    poster.reset();
    ASSERT_TRUE(received.WaitForCount(3));

    EXPECT_TRUE(waited);
    // Frame 2 of the closed connection still comes before the sender's 3.
    EXPECT_EQ(received.messages, (std::vector<Message>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
}

// A lobby posts and closes at once, and the window's handler of that frame
// waits across further posts: the closed connection's end is handled inside
// that wait, while the handler was started from that connection's data. The
// window must come out of the handler unharmed and go on taking posts.
TEST_F(LobbyLinkTest, APosterGoneWhileItsFrameIsHandledLeavesTheWindowTakingPosts) {
    ASSERT_TRUE(window.Listen(kCaption));
    bool waited = false;
    QObject::connect(&window, &LobbyLink::MessageReceived, &window, [&](uint32_t msg, uint32_t, uint32_t) {
        if (msg != 1) return;
        waited = true;
        // Each post's number equals the count it brings the Inbox to, so WaitForCount(next) waits
        // for exactly that post.
        for (uint32_t next : {2u, 3u, 4u}) {
            EXPECT_TRUE(sender.PostMessage(kCaption, next, 0, 0));
            waited = waited && received.WaitForCount(next);
        }
    });

    auto poster = ConnectRaw();
    WriteRaw(*poster, Frame(1, 0, 0));
    // The poster closes while its only frame is being handled, so its end is processed inside the
    // waits above.
    poster.reset();
    ASSERT_TRUE(received.WaitForCount(4));
    EXPECT_TRUE(waited);
    // After the handler has returned, a new post must still get through.
    EXPECT_TRUE(sender.PostMessage(kCaption, 5, 0, 0));
    ASSERT_TRUE(received.WaitForCount(5));
    EXPECT_EQ(received.messages, (std::vector<Message>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}));
}

mode_t ModeOf(const QString& path) {
    struct stat info {};
    // lstat reports on a symbolic link itself rather than on its target.
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
    // The mask keeps the permission bits together with the setuid, setgid and sticky bits.
    return info.st_mode & 07777;
}

TEST(RuntimeDirTest, IsCreatedOrNarrowedToOwnerOnly) {
    QTemporaryDir base;
    // No folder at all, then folders with other modes: every case must end at 0700.
    const std::optional<mode_t> initialModes[] = {std::nullopt, 0755, 0777, 0710};
    for (const auto& initialMode : initialModes) {
        // The folder name carries the start mode in octal, such as run-755; the missing-folder
        // case is run-0.
        const QString path = base.filePath(QStringLiteral("run-%1").arg(initialMode.value_or(0), 0, 8));
        if (initialMode) {
            // Created at 0700, then chmod sets the exact start mode, which mkdir alone would
            // narrow by the umask.
            ASSERT_EQ(::mkdir(QFile::encodeName(path).constData(), 0700), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), *initialMode), 0);
        }
        ScopedEnv configured("DRAVIK_RUNTIME_DIR", path);

        QString error;
        // The path comes back on success; the error text is printed if it doesn't.
        EXPECT_EQ(PrepareRuntimeDir(&error), path) << error.toStdString();
        EXPECT_EQ(ModeOf(path), 0700u) << "initial mode " << std::oct << initialMode.value_or(0);
    }
}

TEST(RuntimeDirTest, DefaultsToDravikBelowXdgRuntimeDir) {
    QTemporaryDir base;
    // With the specific variable unset, the folder comes from XDG_RUNTIME_DIR.
    ScopedEnv configured("DRAVIK_RUNTIME_DIR", std::nullopt);
    ScopedEnv xdg("XDG_RUNTIME_DIR", base.path());

    QString error;
    EXPECT_EQ(PrepareRuntimeDir(&error), base.filePath(QStringLiteral("dravik")));
    EXPECT_EQ(ModeOf(base.filePath(QStringLiteral("dravik"))), 0700u);
}

TEST(RuntimeDirTest, RefusesWhatIsNotAFolderOfThisUser) {
    QTemporaryDir base;
    const QString file = base.filePath(QStringLiteral("file"));
    const QString ownFolder = base.filePath(QStringLiteral("own"));
    const QString link = base.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QDir().mkdir(ownFolder));
    // A symbolic link to a folder of this user.
    ASSERT_TRUE(QFile::link(ownFolder, link));

    // Both the regular file and the link are refused with an empty path and an error, even though
    // the link leads to an own folder.
    for (const QString& path : {file, link}) {
        ScopedEnv configured("DRAVIK_RUNTIME_DIR", path);
        QString error;
        EXPECT_EQ(PrepareRuntimeDir(&error), QString()) << path.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(RuntimeDirTest, RefusesAFolderOfAnotherUser) {
    // Changing a folder's owner needs root, so the test is skipped otherwise.
    if (::getuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    QTemporaryDir base;
    const QString path = base.filePath(QStringLiteral("theirs"));
    ASSERT_EQ(::mkdir(QFile::encodeName(path).constData(), 0755), 0);
    // The folder is given to another user and group.
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    ScopedEnv configured("DRAVIK_RUNTIME_DIR", path);

    QString error;
    EXPECT_EQ(PrepareRuntimeDir(&error), QString());
    EXPECT_FALSE(error.isEmpty());
    // A refused folder keeps its mode; it is not narrowed.
    EXPECT_EQ(ModeOf(path), 0755u);
}

TEST(InstanceLockTest, SecondInstanceIsRefusedUntilTheFirstEnds) {
    QTemporaryDir dir;
    auto first = std::make_unique<InstanceLock>();
    ASSERT_TRUE(first->TryLock(dir.path()));
    InstanceLock second;
    EXPECT_FALSE(second.TryLock(dir.path()));

    // A client that has run for an hour still holds its lock.
    const QByteArray lockPath = QFile::encodeName(dir.filePath(QStringLiteral("dravik-table.lock")));
    // The lock file's times are set an hour back, so the check below shows that the lock is not
    // judged by its age.
    const time_t anHourAgo = ::time(nullptr) - 3600;
    const utimbuf times{anHourAgo, anHourAgo};
    ASSERT_EQ(::utime(lockPath.constData(), &times), 0);
    EXPECT_FALSE(second.TryLock(dir.path()));

    // Releasing the first lock lets the same second object take it.
    first.reset();
    EXPECT_TRUE(second.TryLock(dir.path()));
}

TEST(InstanceLockTest, LockLeftByADeadProcessIsTakenOver) {
    QTemporaryDir dir;
    // The child takes the lock in its own process; _exit ends that process without running
    // destructors, so the lock is never released.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ends without releasing the lock, as a crashed client would.
        InstanceLock crashed;
        ::_exit(crashed.TryLock(dir.path()) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must have taken the lock and exited with 0.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The lock file stays behind after its holder has died.
    ASSERT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("dravik-table.lock"))));

    InstanceLock next;
    // A dead holder's lock is taken over.
    EXPECT_TRUE(next.TryLock(dir.path()));
}

}  // namespace
