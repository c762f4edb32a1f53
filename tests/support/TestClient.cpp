/*
 * Builds a Client on test doubles and keeps a raw pointer to each double before its ownership
 * moves into Platform, so tests can still drive the socket, clock, dialogs and the rest after
 * construction. Time moves only through Tick, which advances the virtual clock and calls the timer
 * handler by hand. Start-up is a separate Load step that reports an ended program instead of
 * throwing.
 */
#include "support/TestClient.h"
#include <QCoreApplication>
#include "wire/GamePacket.h"
#include <QDir>
#include "run/Scheduler.h"
#include "run/StartUp.h"
#include "run/ClientAssembly.h"
#include "table/MainForm.h"

TestClient::TestClient(const QString& commandLine, QSize screen) {
    Platform platform;
    auto fakeSocket = std::make_unique<FakeTcpLink>();
    auto fakeLobby = std::make_unique<FakeLobbyLink>();
    auto fakeClock = std::make_unique<VirtualClock>();
    auto fakeDialogs = std::make_unique<ScriptedDialogs>();
    auto fakeSound = std::make_unique<RecordingSound>();
    // The pointers are taken before the moves; they stay valid because the Client owns the doubles
    // for as long as this TestClient holds it.
    socket = fakeSocket.get();
    lobby = fakeLobby.get();
    clock = fakeClock.get();
    dialogs = fakeDialogs.get();
    sound = fakeSound.get();
    platform.socket = std::move(fakeSocket);
    platform.lobby = std::move(fakeLobby);
    platform.clock = std::move(fakeClock);
    platform.dialogs = std::move(fakeDialogs);
    platform.sound = std::move(fakeSound);
    // The end double throws ProgramEnded, which Load catches to report why start-up ended.
    platform.end = std::make_unique<ThrowingEnd>();
    auto fakeShell = std::make_unique<RecordingShell>();
    shell = fakeShell.get();
    platform.shell = std::move(fakeShell);
    auto fakePages = std::make_unique<RecordingPageLoader>();
    pages = fakePages.get();
    platform.pages = std::move(fakePages);
    auto fakePeers = std::make_unique<FakeP2PSocket>();
    peers = fakePeers.get();
    platform.peers = std::move(fakePeers);
    auto fakeCamera = std::make_unique<FakeCamera>();
    camera = fakeCamera.get();
    platform.camera = std::move(fakeCamera);
    // The program folder exists, as the executable's folder always does.
    QDir().mkpath(programDir.path() + QStringLiteral("/table"));
    platform.paths = ProgramPaths(programDir.path() + QStringLiteral("/table"));
    platform.commandLine = commandLine;
    platform.screenSize = screen;
    // With live timers off, the timer handler runs only when Tick calls it.
    platform.liveTimers = false;
    client = std::make_unique<Client>(std::move(platform));
    // The client is assembled here, while start-up is left to Load.
    AssembleClient(*client);
}

// Deferred deletions are flushed in the destructor body, while the client member still exists, so
// windows the test closed are deleted before it.
TestClient::~TestClient() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QString TestClient::DefaultCommandLine() {
    // The same 13-field layout as DirectCommandLine, with port 4000 and every field ended by '$'.
    return QStringLiteral("abc$pw$127.0.0.1$4000$北京$0$$0$$$$$$");
}

std::optional<QString> TestClient::Load() {
    try {
        MainForm_Form_Load(*client);
        // What the start-up leaves to the event loop's first turn, as the table window's calls.
        QCoreApplication::sendPostedEvents(client->mainForm.get(), QEvent::MetaCall);
    } catch (const ProgramEnded& end) {
        return end.reason;
    }
    return std::nullopt;
}

void TestClient::Deliver(const GameMessage& message, const QByteArray& payload) {
    Deliver(ToByteArray(EncodeGamePacket(message, payload)));
}

void TestClient::Tick(int count) {
    for (int i = 0; i < count; ++i) {
        // Each tick adds 0.05 to the clock, so Tick(20) moves virtual time by one second.
        clock->now += 0.05;
        MainForm_TimerBong_Timer(*client);
    }
}

int PacketType(const QByteArray& packet) {
    // Bytes 00 00 01 0A give type 0x010A, that is 266; a packet shorter than 4 bytes gives -1.
    return packet.size() < 4 ? -1 : uint8_t(packet[2]) << 8 | uint8_t(packet[3]);
}
