/*
 * Drives a client through its SOCKS5 proxy handshake against a scripted socket. Each test builds a
 * TestClient from a dollar-separated proxy line, feeds proxy replies with Deliver, and checks what
 * was sent, the dialogs shown, the socket state and the timers. Start must load the client before
 * any Deliver, and StartUpToConnect goes on past the method reply. The tests cover replies that
 * arrive whole, in pieces or with each address type, refusals, timeouts and new attempts. They
 * also cover how queued game packets and lobby events wait until the log-in packet has handed the
 * link to the game.
 */
#include "wire/GamePacket.h"
#include "wire/LobbyWindowLink.h"
#include "wire/LoginPacket.h"
#include "wire/PacketTransport.h"
#include "wire/Proxy.h"
#include "support/EventLoopWait.h"
#include "support/TestClient.h"
#include "table/MainForm.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

namespace {
// Window name whose posted messages are counted to see when the client reports the connection as
// made.
const QString kLobby = QStringLiteral("Jokro山庄");
// One refusal text per failing stage, as the refusal table shows: the method reply or an unusable
// proxy host, the user name and password reply, and the CONNECT reply or an unusable server host.
const QString kRequestFailed = QStringLiteral("请求代理失败！");
const QString kAuthFailed = QStringLiteral("代理服务器用户验证失败！");
const QString kConnectFailed = QStringLiteral("通过代理连接主站失败！");

struct ProxyLine {
    QString serverHost = QStringLiteral("127.0.0.1");
    QString proxyHost = QStringLiteral("127.0.0.1");
    QString user;
    QString password;

    QString Text() const {
        // Fields are joined by '$'. The server host and 8888 become the CONNECT target, the proxy
        // host and 1080 the socket's remote end, and an empty user or password leaves two adjacent
        // separators.
        return QStringLiteral("abc$pw$%1$8888$北京$5$%2$1080$%3$%4$$$$").arg(serverHost, proxyHost, user, password);
    }
};

// Each int is narrowed to char, so values from 0 to 255 give exactly those bytes, 0xB8 included.
QByteArray Bytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int byte : bytes) out += static_cast<char>(byte);
    return out;
}

// Version 5 offering two methods, 0 (none) and 2 (user name and password).
const QByteArray kGreeting = Bytes({5, 2, 0, 2});
// CONNECT to 127.0.0.1, port 8888.
const QByteArray kConnectToServer = Bytes({5, 1, 0, 1, 127, 0, 0, 1, 0x22, 0xB8});
// A success reply (status byte 0) with address type 1: four address bytes and two port bytes, ten
// bytes in all.
const QByteArray kConnectAccepted = Bytes({5, 0, 0, 1, 10, 0, 0, 7, 0x04, 0x38});

// After a successful CONNECT this must be the third send, after the greeting and the CONNECT.
QByteArray LoginBytes(TestClient& t) { return ToByteArray(t->connection.LoginPacket); }

// Any whole packet of kPacketSize bytes serves; once the link is handed over it must land whole in
// the receive ring.
QByteArray SomeServerPacket() {
    GameMessage message;
    message.MsgType = MessageType::LoginReply;
    message.SeatBit = 4;
    return ToByteArray(EncodeGamePacket(message, QByteArray(), {7, 9}));
}

class ProxyHandshake : public ::testing::Test {
protected:
    // A failing ASSERT here returns only from Start; the calling test goes on with the failure
    // recorded.
    void Start(const ProxyLine& line = {}) {
        // Replaces any earlier client, so each loop case in a test starts from a fresh socket and
        // fresh dialogs.
        t = std::make_unique<TestClient>(line.Text());
        ASSERT_EQ(t->Load(), std::nullopt);
    }

    // Greeted, the method chosen, and the CONNECT sent.
    void StartUpToConnect() {
        Start();
        // Method 0 skips authentication, so the second send must be the CONNECT.
        t->Deliver(Bytes({5, 0}));
        ASSERT_EQ(t->Sent().size(), 2u);
    }

    // A refusal means: one OK-only box with the given text, the socket closed, the link never
    // handed over, both timers off, and no send of game-packet size, so the log-in never went out.
    void ExpectRefused(const QString& message) {
        ASSERT_EQ(t->dialogs->shown.size(), 1u);
        EXPECT_EQ(t->dialogs->shown[0].text, message);
        EXPECT_EQ(t->dialogs->shown[0].buttons, Dialogs::OkOnly);
        EXPECT_EQ(t->socket->State(), TcpLink::StateClosed);
        EXPECT_FALSE((*t)->transport.LinkReady);
        EXPECT_FALSE((*t)->TimerProxyWait.Enabled());
        EXPECT_FALSE((*t)->TimerBong.Enabled());
        for (const QByteArray& sent : t->Sent()) EXPECT_NE(sent.size(), kPacketSize);
    }

    std::unique_ptr<TestClient> t;
};

TEST_F(ProxyHandshake, ConnectsToTheProxyGreetsItAndHandsTheLinkOverOnceTheServerIsReached) {
    Start();
    EXPECT_EQ(t->socket->RemoteHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(t->socket->RemotePort, 1080);
    EXPECT_EQ(t->Sent(), std::vector<QByteArray>{kGreeting});
    // Until hand-over the log-in only waits and the watch job runs; TimerProxyWait bounds the wait
    // for proxy replies, and TimerBong starts only with the game link.
    EXPECT_TRUE((*t)->connection.LoginPending);
    EXPECT_TRUE((*t)->scheduler.WatchJobOn);
    EXPECT_FALSE((*t)->scheduler.LoginJobOn);
    EXPECT_FALSE((*t)->TimerBong.Enabled());
    EXPECT_TRUE((*t)->TimerProxyWait.Enabled());

    // Method 0: no user name and password, the CONNECT at once, port 8888 as 0x22 0xB8.
    t->Deliver(Bytes({5, 0}));
    ASSERT_EQ(t->Sent().size(), 2u);
    EXPECT_EQ(t->Sent()[1], kConnectToServer);
    // Counts Connected posts to the lobby window; the count must stay 0 through the method reply
    // and become exactly 1 after the CONNECT reply.
    const auto connectedPosts = [&] {
        const auto messages = t->lobby->MessagesTo(kLobby);
        return std::count(messages.begin(), messages.end(), LobbyMessage::Connected);
    };
    EXPECT_EQ(connectedPosts(), 0);

    t->Deliver(kConnectAccepted);
    ASSERT_EQ(t->Sent().size(), 3u);
    EXPECT_EQ(t->Sent()[2], LoginBytes(*t));
    EXPECT_TRUE((*t)->transport.LinkReady);
    EXPECT_EQ(connectedPosts(), 1);
    // "Connecting" leaves the ticker; the lower line holds a start-up text, so the news goes below it.
    EXPECT_NE((*t)->mainForm->Sysmsg[0]->item(0)->text(), QStringLiteral("正在连接服务器..."));
    EXPECT_EQ((*t)->mainForm->Sysmsg[1]->item(0)->text(), QStringLiteral("连接代理服务器成功！"));
    EXPECT_TRUE((*t)->TimerBong.Enabled());
    EXPECT_FALSE((*t)->TimerProxyWait.Enabled());

    // From now on the bytes are the game's.
    t->Deliver(SomeServerPacket());
    // A whole packet after hand-over goes to the receive ring, not to the proxy reply buffer.
    EXPECT_EQ((*t)->transport.ReceiveWrite, kPacketSize);
}

// The credentials message is version byte 1, then a length byte and the bytes of the user, then
// the same for the password.
TEST_F(ProxyHandshake, MethodTwoSendsTheUserNameAndPasswordOneByteACharacterEvenWhenEmpty) {
    const struct {
        const char* name;
        QString user, password;
        QByteArray message;
    } cases[] = {
        {"both given", QStringLiteral("user"), QStringLiteral("pa55"),
         Bytes({1, 4, 'u', 's', 'e', 'r', 4, 'p', 'a', '5', '5'})},
        {"both empty", QString(), QString(), Bytes({1, 0, 0})},
        {"characters of two code page bytes go as 0", QStringLiteral("张a"), QStringLiteral("密"), Bytes({1, 2, 0, 'a', 1, 0})},
    };
    // In the third case each character taking two code-page bytes counts as one byte sent as 0:
    // "张a" gives length 2 and bytes 0, 'a'.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProxyLine line;
        line.user = c.user;
        line.password = c.password;
        Start(line);
        // The proxy picks method 2, so the second send is the credentials message.
        t->Deliver(Bytes({5, 2}));
        ASSERT_EQ(t->Sent().size(), 2u);
        EXPECT_EQ(t->Sent()[1], c.message);

        // Status 0 accepts the credentials, and the CONNECT follows at once.
        t->Deliver(Bytes({1, 0}));
        ASSERT_EQ(t->Sent().size(), 3u);
        EXPECT_EQ(t->Sent()[2], kConnectToServer);
    }
}

TEST_F(ProxyHandshake, RepliesArrivingInPiecesAreJudgedOnlyWhenComplete) {
    Start();
    // Half of the two-byte method reply: nothing may be sent until the second byte arrives.
    t->Deliver(Bytes({5}));
    EXPECT_EQ(t->Sent().size(), 1u);
    t->Deliver(Bytes({0}));
    ASSERT_EQ(t->Sent().size(), 2u);

    // A refusing second byte of the method reply would otherwise still be read here.
    const QByteArray reply = Bytes({5, 0, 0, 3, 4, 'h', 'o', 's', 't', 0x1F, 0x90});
    // Every byte but the last goes in alone; none of them may trigger a send or the hand-over.
    for (int i = 0; i + 1 < reply.size(); ++i) {
        t->Deliver(reply.mid(i, 1));
        EXPECT_EQ(t->Sent().size(), 2u) << "after byte " << i;
        EXPECT_FALSE((*t)->transport.LinkReady);
    }
    t->Deliver(reply.right(1));
    ASSERT_EQ(t->Sent().size(), 3u);
    EXPECT_EQ(t->Sent()[2], LoginBytes(*t));
    // Split replies must not be judged early, so no refusal box appears.
    EXPECT_TRUE(t->dialogs->shown.empty());
}

// Reply lengths: 10 bytes for IPv4, 5 + 13 + 2 = 20 for the domain name and 4 + 16 + 2 = 22 for
// IPv6.
TEST_F(ProxyHandshake, TheWholeConnectReplyIsConsumedForEachAddressTypeAndWhatFollowsIsTheGames) {
    const struct {
        const char* name;
        QByteArray reply;
    } cases[] = {
        {"IPv4", kConnectAccepted},
        {"domain name", Bytes({5, 0, 0, 3, 13}) + QByteArray("proxy.example") + Bytes({0x1F, 0x90})},
        {"IPv6", Bytes({5, 0, 0, 4, 0x20, 1, 0xD, 0xB8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0x1F, 0x90})},
    };
    const QByteArray packet = SomeServerPacket();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartUpToConnect();
        // The reply, one whole packet and five bytes of another in one delivery. kPacketSize + 5
        // bytes in the ring shows the reply was cut off exactly at its end.
        t->Deliver(c.reply + packet + packet.left(5));
        ASSERT_TRUE((*t)->transport.LinkReady);
        const TransportState& ring = (*t)->transport;
        ASSERT_EQ(ring.ReceiveWrite, kPacketSize + 5);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(ring.ReceiveRing.data()), kPacketSize), packet);
        // The whole packet starts the receive job, and ProxyReplyWrite back at 0 shows the reply
        // buffer was emptied.
        EXPECT_TRUE((*t)->scheduler.ReceiveJobOn);
        EXPECT_EQ(ring.ProxyReplyWrite, 0);
    }
}

// Its length cannot be told, so the whole delivery is the reply; the game's
// bytes come only after the log-in.
TEST_F(ProxyHandshake, AConnectAcceptedWithAnUnknownAddressTypeHandsTheLinkOver) {
    StartUpToConnect();
    t->Deliver(Bytes({5, 0, 0, 9, 1, 2, 3, 4, 5}));
    ASSERT_TRUE((*t)->transport.LinkReady);
    ASSERT_EQ(t->Sent().size(), 3u);
    EXPECT_EQ(t->Sent()[2], LoginBytes(*t));
    EXPECT_TRUE(t->dialogs->shown.empty());
    // The four trailing bytes were taken as part of the reply, so nothing reached the ring.
    EXPECT_EQ((*t)->transport.ReceiveWrite, 0);

    t->Deliver(SomeServerPacket());
    EXPECT_EQ((*t)->transport.ReceiveWrite, kPacketSize);
}

TEST_F(ProxyHandshake, EachRefusalShowsItsMessageAndClosesTheSocket) {
    const QString ip = QStringLiteral("127.0.0.1");
    const QString ipv6Only = QStringLiteral("::1");
    const struct {
        const char* name;
        QString serverHost, proxyHost;
        std::vector<QByteArray> replies;
        QString message;
    } cases[] = {
        {"no acceptable method", ip, ip, {Bytes({5, 0xFF})}, kRequestFailed},
        {"not a SOCKS5 proxy", ip, ip, {Bytes({4, 0})}, kRequestFailed},
        {"wrong password", ip, ip, {Bytes({5, 2}), Bytes({1, 1})}, kAuthFailed},
        {"CONNECT refused", ip, ip, {Bytes({5, 0}), Bytes({5, 5, 0, 1, 0, 0, 0, 0, 0, 0})}, kConnectFailed},
        {"CONNECT refused with an unknown address type", ip, ip, {Bytes({5, 0}), Bytes({5, 1, 0, 9})}, kConnectFailed},
        {"server host without an IPv4 address", ipv6Only, ip, {}, kConnectFailed},
        {"proxy host without an IPv4 address", ip, ipv6Only, {}, kRequestFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProxyLine line;
        line.serverHost = c.serverHost;
        line.proxyHost = c.proxyHost;
        Start(line);
        // The host cases have no replies: the client gives up before the proxy has anything to
        // answer.
        for (const QByteArray& reply : c.replies) t->Deliver(reply);
        ExpectRefused(c.message);
    }
}

// The box runs other events while it is open, and the refused connection
// stays open until the box is answered; none of those events may take it for
// the game's: what the proxy says meanwhile reaches no packet, and neither
// the game's queued packets nor a leave are written to it.
TEST_F(ProxyHandshake, ARefusedConnectIsClosedOnceItsBoxIsAnsweredAndServesNoGameMeanwhile) {
    // Status 5 in the CONNECT reply is a refusal.
    const QByteArray refusal = Bytes({5, 5, 0, 1, 0, 0, 0, 0, 0, 0});
    const struct {
        const char* name;
        std::function<void(TestClient&)> meanwhile;
    } cases[] = {
        {"the proxy says more", [](TestClient& c) { c.Deliver(SomeServerPacket() + SomeServerPacket()); }},
        {"the scheduler ticks with a packet queued",
         [](TestClient& c) {
             GameMessage keepAlive;
             keepAlive.MsgType = MessageType::KeepAlive;
             SendPacket(*c, keepAlive);
             c.Tick(3);
         }},
        {"the lobby forces a leave", [](TestClient& c) { c.lobby->Deliver(LobbyMessage::ForceLeave); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartUpToConnect();
        int stateWhileShown = -1;
        // Runs while the box is open: records the socket state at that moment, then sets off the
        // case's event.
        t->dialogs->whileShown = [&] {
            stateWhileShown = t->socket->State();
            c.meanwhile(*t);
        };
        t->Deliver(refusal);

        ASSERT_EQ(t->dialogs->shown.size(), 1u);
        EXPECT_EQ(t->dialogs->shown[0].text, kConnectFailed);
        // The refused connection must still be connected while the box is up and closed only after
        // it is answered.
        EXPECT_EQ(stateWhileShown, TcpLink::StateConnected);
        EXPECT_EQ(t->socket->State(), TcpLink::StateClosed);
        EXPECT_FALSE((*t)->transport.LinkReady);
        // The proxy's two extra packets must reach no receive ring.
        EXPECT_EQ((*t)->transport.ReceiveWrite, 0);
        for (const QByteArray& sent : t->Sent()) EXPECT_NE(sent.size(), kPacketSize);
    }
}

// A packet the game queues while the handshake runs (a keep-alive during a
// reconnect) would spoil it: it waits until the link is the game's, behind
// the log-in.
TEST_F(ProxyHandshake, GamePacketsQueuedDuringTheHandshakeGoOutOnlyAfterTheLogIn) {
    StartUpToConnect();
    GameMessage keepAlive;
    keepAlive.MsgType = MessageType::KeepAlive;
    // Queued during the handshake, the keep-alive must not go out on the scheduler's ticks while
    // only the greeting and CONNECT have been sent.
    SendPacket(**t, keepAlive);
    t->Tick(3);
    EXPECT_EQ(t->Sent().size(), 2u);

    t->Deliver(kConnectAccepted);
    // After hand-over, a tick lets the keep-alive out behind the log-in; byte 3 of a sent packet
    // holds its message type.
    t->Tick(3);
    ASSERT_EQ(t->Sent().size(), 4u);
    EXPECT_EQ(t->Sent()[2], LoginBytes(*t));
    EXPECT_EQ(uint8_t(t->Sent()[3][3]), MessageType::KeepAlive);
}

// A new attempt started while the box is open owns the socket: the box's end
// leaves it be.
TEST_F(ProxyHandshake, ALogInAgainWhileARefusalsBoxIsOpenKeepsItsNewConnection) {
    StartUpToConnect();
    // The re-login inside the box starts a second connection before the refusal handling ends.
    t->dialogs->whileShown = [&] { t->lobby->Deliver(LobbyMessage::Relogin); };
    t->Deliver(Bytes({5, 5, 0, 1, 0, 0, 0, 0, 0, 0}));

    ASSERT_EQ(t->dialogs->shown.size(), 1u);
    EXPECT_EQ(t->socket->State(), TcpLink::StateConnected);
    // Two connect calls and a connected socket: ending the box did not close the new connection,
    // which sent its own greeting as the third send.
    EXPECT_EQ(t->socket->connectCalls, 2);
    ASSERT_EQ(t->Sent().size(), 3u);
    EXPECT_EQ(t->Sent()[2], kGreeting);
    t->Deliver(Bytes({5, 0}));
    ASSERT_EQ(t->Sent().size(), 4u);
    EXPECT_EQ(t->Sent()[3], kConnectToServer);
}

TEST_F(ProxyHandshake, ANewAttemptCancelsTheOneUnderWay) {
    // Built by hand so the socket stays in Connecting after its connect call, leaving the first
    // attempt under way.
    t = std::make_unique<TestClient>(ProxyLine{}.Text());
    t->socket->stateAfterConnect = TcpLink::StateConnecting;
    ASSERT_EQ(t->Load(), std::nullopt);
    // A second attempt before the first finishes connects again, yet only one greeting goes out
    // once connecting finishes.
    ConnectViaProxy(**t);
    EXPECT_EQ(t->socket->connectCalls, 2);
    t->socket->FinishConnecting();
    EXPECT_EQ(t->Sent(), std::vector<QByteArray>{kGreeting});

    // Mid-handshake too: the new connection gets one greeting of its own and
    // a reply meant for the old one is not taken for the new one's.
    t->Deliver(Bytes({5}));
    ConnectViaProxy(**t);
    t->socket->FinishConnecting();
    EXPECT_EQ(t->Sent(), (std::vector<QByteArray>{kGreeting, kGreeting}));
    // Together with the earlier 5, this 0 would form a method reply; no CONNECT follows, so the
    // earlier byte was dropped with the old attempt.
    t->Deliver(Bytes({0}));
    EXPECT_EQ(t->Sent().size(), 2u);
}

TEST_F(ProxyHandshake, AProxyThatDoesNotAnswerInTimeIsAFailedAttemptTheWatchSees) {
    Start();
    EXPECT_TRUE((*t)->TimerProxyWait.Enabled());
    // Cleared so that only frames sent after the timeout are checked.
    t->lobby->frames.clear();

    // Calling the timer handler directly expires the wait: the socket closes with no box, and a
    // later method reply is ignored.
    TimerProxyWait_Timer(**t);
    EXPECT_FALSE((*t)->TimerProxyWait.Enabled());
    EXPECT_EQ(t->socket->State(), TcpLink::StateClosed);
    EXPECT_TRUE(t->dialogs->shown.empty());
    t->Deliver(Bytes({5, 0}));
    EXPECT_EQ(t->Sent().size(), 1u);

    // Outside a game the watch returns the client to the lobby, as after a
    // direct connection that never came up.
    t->Tick(2);
    ASSERT_FALSE(t->lobby->frames.empty());
    EXPECT_EQ(t->lobby->frames[0].msg, WindowMessage::WM_SYSCOMMAND);
    EXPECT_EQ(t->lobby->frames[0].wParam, WindowMessage::SC_RESTORE);
}

TEST_F(ProxyHandshake, HostNamesAreResolvedToIPv4) {
    ProxyLine line;
    // The greeting may come only after both names are resolved, so the test waits up to 5000 ms
    // for the first send.
    line.serverHost = line.proxyHost = QStringLiteral("localhost");
    Start(line);
    ASSERT_TRUE(WaitUntil([&] { return !t->Sent().empty(); }, 5000));
    EXPECT_EQ(t->socket->RemoteHost, QStringLiteral("127.0.0.1"));
    t->Deliver(Bytes({5, 0}));
    ASSERT_EQ(t->Sent().size(), 2u);
    // The CONNECT carries the resolved IPv4 address, so it matches the literal-address bytes.
    EXPECT_EQ(t->Sent()[1], kConnectToServer);
}

TEST_F(ProxyHandshake, AReconnectRequestGoesThroughTheProxyAgainWithTheEchoBytes) {
    StartUpToConnect();
    t->Deliver(kConnectAccepted);
    (*t)->transport.EchoBytes = {0x12, 0x34};

    // A reconnect drops the game link and starts a new handshake; its greeting is the fourth send.
    ReconnectToServer(**t, (*t)->connection.LoginPacket);
    EXPECT_FALSE((*t)->transport.LinkReady);
    EXPECT_FALSE((*t)->scheduler.LoginJobOn);
    ASSERT_EQ(t->Sent().size(), 4u);
    EXPECT_EQ(t->Sent()[3], kGreeting);
    t->Deliver(Bytes({5, 0}));
    t->Deliver(kConnectAccepted);
    ASSERT_EQ(t->Sent().size(), 6u);
    const QByteArray request = t->Sent()[5];
    EXPECT_EQ(request.size(), kPacketSize);
    // The sixth send is the full-size Reconnect packet, and bytes 260 and 261 carry the EchoBytes
    // set before the reconnect.
    EXPECT_EQ(uint8_t(request[3]), MessageType::Reconnect);
    EXPECT_EQ(uint8_t(request[260]), 0x12);
    EXPECT_EQ(uint8_t(request[261]), 0x34);
}
}  // namespace
