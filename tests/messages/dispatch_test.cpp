/*
 * Checks how the table client dispatches server packets, using a TestClient that is fed raw
 * packets and advanced by ticks. TableSnapshot takes the state records as raw bytes, plus the
 * ticker and chat lines, lobby frames, sent packets, shown dialogs and the keep-alive timer, so
 * one equality says whether a handler changed anything. The fixture loads the client and ticks
 * until its first packet has gone. Each Receive then delivers one packet and ticks twice so it is
 * dispatched.
 */
#include "table/WallLayout.h"
#include "wire/GamePacket.h"
#include "support/TestClient.h"
#include "table/MainForm.h"
#include "window/TalkWindow.h"
#include <gtest/gtest.h>

namespace {
using Echo = std::array<uint8_t, 2>;

// Header fields get fixed nonzero values; only the type, the echo pair and the payload differ
// between calls.
GamePacket Packet(int16_t type, Echo echo, const QByteArray& payload = {}) {
    GameMessage message;
    message.MsgType = type;
    message.SeatBit = 2;
    message.Byte5 = 5;
    message.Byte7 = 7;
    message.Param = {1, 2, 3, 1};
    return EncodeGamePacket(message, payload, echo);
}

// The object representation of a state record: a record whose bytes are
// unchanged was not written (a rewritten text counts as a change).
template <typename Record>
QByteArray Bytes(const Record& record) {
    // The raw bytes, padding included, so any write that altered a byte shows up in the
    // comparison.
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

QStringList Lines(const QListWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
    return lines;
}

// Everything a message handler could change, apart from the transport and the scheduler.
struct TableSnapshot {
    // chatLines is 0 while no talk window exists.
    explicit TableSnapshot(TestClient& t)
        : records{Bytes(t->table), Bytes(t->seatInfo), Bytes(t->playerInfo), Bytes(t->handResult),
                  Bytes(t->connection), Bytes(t->window)},
          ticker(Lines(*t->mainForm->Sysmsg[0]) + Lines(*t->mainForm->Sysmsg[1])),
          chatLines(t->talk ? t->talk->Text1->count() : 0),
          lobbyFrames(t.lobby->frames.size()),
          sentPackets(t.Sent().size()),
          dialogs(t.dialogs->shown.size()),
          keepAlive(t->TimerKeepAlive.Enabled()) {}
    bool operator==(const TableSnapshot&) const = default;

    QList<QByteArray> records;
    QStringList ticker;
    int chatLines;
    size_t lobbyFrames;
    size_t sentPackets;
    size_t dialogs;
    bool keepAlive;
};

class ServerMessageDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(t.Load(), std::nullopt);
        // Four ticks after loading must have sent exactly one packet, the state every test starts
        // from.
        t.Tick(4);
        ASSERT_EQ(t.Sent().size(), 1u);
    }

    // Delivers one packet and runs the ticks that dispatch it.
    void Receive(const GamePacket& packet) {
        t.Deliver(ToByteArray(packet));
        t.Tick(2);
    }

    TestClient t;
};
}  // namespace

TEST_F(ServerMessageDispatchTest, ATypeTheClientDoesNotHandleChangesNothingButTheEchoBytes) {
    // Types the client should ignore, each sent with a 244-byte payload of 0x01.
    const int16_t ignored[] = {10, 0, 24, 28, 42, 255};
    uint8_t marker = 0x40;
    for (int16_t type : ignored) {
        SCOPED_TRACE(type);
        const TableSnapshot before(t);
        // A fresh pair each round: marker 0x41 gives {0x41, 0xC1}, then {0x42, 0xC2}, so an echo
        // left over from the previous round fails.
        const Echo echo{++marker, uint8_t(0xC0 | marker)};
        Receive(Packet(type, echo, QByteArray(244, '\x01')));
        EXPECT_EQ(t->transport.EchoBytes, echo);
        EXPECT_TRUE(TableSnapshot(t) == before);
    }
}

TEST_F(ServerMessageDispatchTest, AReconnectReplyKeepsTheEchoBytesAndTheNextPacketReplacesThem) {
    // Type 10 sets the echo to {1, 2}; the reconnect reply keeps it despite carrying {3, 4}, and
    // the login reply after it sets {5, 6}.
    Receive(Packet(10, {1, 2}));
    ASSERT_EQ(t->transport.EchoBytes, (Echo{1, 2}));
    Receive(Packet(MessageType::ReconnectReply, {3, 4}));
    ASSERT_TRUE(t->connection.Reconnected);
    EXPECT_EQ(t->transport.EchoBytes, (Echo{1, 2}));
    Receive(Packet(MessageType::LoginReply, {5, 6}));
    EXPECT_EQ(t->transport.EchoBytes, (Echo{5, 6}));
}

TEST_F(ServerMessageDispatchTest, AChatLineIsShownOnceByTheDecoderAndNotAgainByTheDispatch) {
    GameMessage chat;
    chat.MsgType = MessageType::ChatLine;
    chat.SeatBit = 2;
    Receive(EncodeGamePacket(chat, QByteArrayLiteral("hello table"), {7, 8}));
    // The line must appear once in the talk window and once across both ticker lists.
    EXPECT_EQ(Lines(*t->Talk().Text1).count(QStringLiteral("hello table")), 1);
    const QStringList ticker = Lines(*t->mainForm->Sysmsg[0]) + Lines(*t->mainForm->Sysmsg[1]);
    EXPECT_EQ(ticker.count(QStringLiteral("hello table")), 1);
    EXPECT_EQ(t->transport.EchoBytes, (Echo{7, 8}));
}

TEST_F(ServerMessageDispatchTest, RearmingTheTableLeavesItClearedWithNoHand) {
    t->table.InGame = true;
    t->table.TableCleared = false;
    t->table.WildTile = 12;
    t->seatInfo[2].ConcealedCount = 13;
    // RearmTable must clear the in-game flag, reset the wild tile to -1 and zero the concealed
    // counts set just before.
    RearmTable(*t);
    EXPECT_TRUE(t->table.TableCleared);
    EXPECT_FALSE(t->table.InGame);
    EXPECT_EQ(t->table.WildTile, -1);
    EXPECT_EQ(t->seatInfo[2].ConcealedCount, 0);
}
