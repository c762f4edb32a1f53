#include "platform/QtTcpLink.h"
#include "support/EventLoopWait.h"
#include "support/WarningLog.h"
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kTimeoutMs = 5000;
constexpr int kPacketBytes = 272;

// Two whole packets and the start of a third, each byte telling its place.
QByteArray LastWords() {
    QByteArray bytes;
    for (int i = 0; i < 2 * kPacketBytes + 5; ++i) bytes += static_cast<char>(i % 251);
    return bytes;
}

// A loopback server that says its last words to the first client and hangs up.
class HangingUpServer {
public:
    HangingUpServer() {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            peer_.reset(server_.nextPendingConnection());
            peer_->write(LastWords());
            peer_->disconnectFromHost();
        });
    }
    quint16 Port() const { return server_.serverPort(); }

private:
    QTcpServer server_;
    std::unique_ptr<QTcpSocket> peer_;
};

// The link used as the client uses it: the data event takes no more than the
// receive ring has room for, the close event closes the link, and the
// scheduler takes the rest later and closes again when it leaves the table.
TEST(QtTcpLinkTest, AServerThatHangsUpLeavesItsLastBytesToTakeAndNoWarningOfAClosedDevice) {
    HangingUpServer server;
    QtTcpLink link;
    QByteArray received;
    bool peerClosed = false;
    QObject::connect(&link, &TcpLink::DataArrival, &link, [&] { received += link.GetData(100); });
    QObject::connect(&link, &TcpLink::PeerClosed, &link, [&] {
        peerClosed = true;
        link.Close();
    });
    WarningLog warnings;

    link.RemoteHost = QStringLiteral("127.0.0.1");
    link.RemotePort = server.Port();
    link.Connect();
    ASSERT_TRUE(WaitUntil([&] { return peerClosed; }, kTimeoutMs));
    EXPECT_EQ(link.State(), TcpLink::StateClosed);
    received += link.GetData(4 * kPacketBytes);
    EXPECT_EQ(link.BytesWaiting(), 0);
    EXPECT_TRUE(link.GetData(kPacketBytes).isEmpty());
    link.Close();

    EXPECT_EQ(received, LastWords());
    EXPECT_TRUE(warnings.Lines().isEmpty()) << warnings.Lines().join(QLatin1Char('\n')).toStdString();
}

// Nothing was ever received: a refused connection and a link never opened
// have nothing to take and nothing to close.
TEST(QtTcpLinkTest, ALinkThatNeverConnectedIsReadAndClosedWithoutWarnings) {
    QTcpServer closedPort;
    ASSERT_TRUE(closedPort.listen(QHostAddress::LocalHost));
    const quint16 port = closedPort.serverPort();
    closedPort.close();
    QtTcpLink neverOpened;
    QtTcpLink refused;
    WarningLog warnings;

    EXPECT_TRUE(neverOpened.GetData(kPacketBytes).isEmpty());
    neverOpened.Close();
    refused.RemoteHost = QStringLiteral("127.0.0.1");
    refused.RemotePort = port;
    refused.Connect();
    ASSERT_TRUE(WaitUntil([&] { return refused.State() == TcpLink::StateError; }, kTimeoutMs));
    EXPECT_TRUE(refused.GetData(kPacketBytes).isEmpty());
    refused.Close();

    EXPECT_TRUE(warnings.Lines().isEmpty()) << warnings.Lines().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
