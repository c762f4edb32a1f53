/*
 * Checks the two table resets, ResetHandState and ResetGameState, against a client whose seat,
 * table and transport records are filled as if a hand were under way. The fixture loads a
 * TestClient and fills every record once in SetUp. Tests that loop over kResets refill before each
 * reset, so each reset starts from the same full state. The tests pin which fields are cleared or
 * set to start values and which survive. They also check how each reset treats the label beside
 * the board and the receive and send rings.
 */
#include "table/SeatRecords.h"
#include "wire/GamePacket.h"
#include "wire/PacketTransport.h"
#include "support/TestClient.h"
#include "table/MainForm.h"
#include <gtest/gtest.h>
#include <functional>

namespace {
// A table in the middle of a hand: every record the resets touch holds
// something, and so does what they must keep.
class SeatRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Load returns an empty optional on success; a fatal failure here makes gtest skip the
        // test body rather than run it against a half-loaded client.
        ASSERT_EQ(t.Load(), std::nullopt);
        FillTable();
    }

    void FillTable() {
        TableState& s = t->table;
        for (int seat = 0; seat < 4; ++seat) {
            SeatInfo& info = t->seatInfo[seat];
            info.Account = QStringLiteral("player%1").arg(seat);
            info.SeatBit = uint8_t(1 << seat);
            info.WinTotal = 100 + seat;
            info.DealerFlag = -1;
            info.DiscardX = 11;
            info.HandY = 22;
            // Every slot starts with a nonzero first and fourth value, and the third value differs
            // per seat (seat 1, slot 0 gets 21). After a reset, the tests expect Flag 0, Image -1,
            // Tile 30+i and Mark 5.
            for (int i = 0; i < 21; ++i) info.Slots[i] = {1, int16_t(30 + i), int16_t(i + 21 * seat), 5};
            info.MeldEnd = 9;
            info.FirstConcealed = 10;
            info.ConcealedCount = 11;
            info.WildCount = 1;
            info.RedKongCount = 2;
            info.WildKongCount = 1;
            // All 48 result items start at 7, so the check after a reset can tell that only item
            // 16 is cleared.
            t->handResult[seat].fill(7);
            s.HandScore[seat] = 1.5;
            s.SeatNames[seat] = QStringLiteral("name%1").arg(seat);
            s.SingleKongImages[seat].fill(3);
            s.RevealedHand[seat].fill(4);
        }
        s.WildTile = 21;
        s.DrawFromFront = false;
        s.MustDiscard = true;
        s.SeatMsgCount = 4;
        s.RightDiscardImages.fill(9);
        s.RightDiscardCount = 6;
        s.WinnerSeat = 2;
        s.SeatResultCount = 3;
        s.InGame = true;
        s.HandNumber = 5;
        // The nickname and the label caption lie outside the seat and table records. Both resets
        // must keep the nickname, and only the hand reset empties the label.
        t->playerInfo[1].NickName = QStringLiteral("nick");
        t->mainForm->Label3->SetCaption(QStringLiteral("label"));
    }

    TestClient t;
};

// Pairs each reset with its name, so the shared tests run both and SCOPED_TRACE names the one that
// failed.
const std::pair<const char*, std::function<void(Client&)>> kResets[] = {
    {"ResetHandState", ResetHandState},
    {"ResetGameState", ResetGameState},
};

// Encodes one keep-alive message into a full packet, whose bytes the tests deliver as if they came
// from the server.
GamePacket KeepAlivePacket() {
    GameMessage keepAlive;
    keepAlive.MsgType = MessageType::KeepAlive;
    return EncodeGamePacket(keepAlive);
}
}  // namespace

TEST_F(SeatRecordsTest, BothResetsLeaveNoHandAtTheTable) {
    for (const auto& [name, reset] : kResets) {
        SCOPED_TRACE(name);
        // The previous pass already reset the table; without refilling, the second reset would be
        // checked against cleared state and could pass without doing anything.
        FillTable();
        reset(*t);
        const TableState& s = t->table;
        for (int seat = 0; seat < 4; ++seat) {
            SCOPED_TRACE(seat);
            const SeatInfo& info = t->seatInfo[seat];
            EXPECT_EQ(info.WinTotal, 0);
            EXPECT_EQ(info.DealerFlag, 0);
            for (int i = 0; i < 21; ++i) {
                EXPECT_EQ(info.Slots[i].Flag, 0) << i;
                EXPECT_EQ(info.Slots[i].Image, -1) << i;
                EXPECT_EQ(info.Slots[i].Tile, 30 + i) << i;
                EXPECT_EQ(info.Slots[i].Mark, 5) << i;
            }
            // Seat 0 ends at 3 and the other seats at 4, so the start value is not the same for
            // every seat.
            EXPECT_EQ(info.MeldEnd, seat == 0 ? 3 : 4);
            EXPECT_EQ(info.FirstConcealed, 4);
            EXPECT_EQ(info.ConcealedCount, 0);
            EXPECT_EQ(info.WildCount, 0);
            EXPECT_EQ(info.RedKongCount, 0);
            EXPECT_EQ(info.WildKongCount, 0);
            for (int item = 0; item < 48; ++item) EXPECT_EQ(t->handResult[seat][item], item == 16 ? 0 : 7) << item;
            EXPECT_EQ(s.HandScore[seat], 0);
            EXPECT_TRUE(s.SeatNames[seat].isEmpty());
            EXPECT_EQ(s.SingleKongImages[seat], (std::array<int16_t, 8>{}));
            // Seat 0's revealed hand is not asserted; only the other three seats must be all zero.
            if (seat > 0) {
                EXPECT_EQ(s.RevealedHand[seat], (std::array<int16_t, 21>{}));
            }
        }
        EXPECT_EQ(s.WildTile, -1);
        EXPECT_TRUE(s.DrawFromFront);
        EXPECT_FALSE(s.MustDiscard);
        EXPECT_EQ(s.SeatMsgCount, 0);
        EXPECT_EQ(s.RightDiscardImages, (std::array<int16_t, 24>{}));
        EXPECT_EQ(s.RightDiscardCount, 0);
        EXPECT_EQ(s.WinnerSeat, -1);
        EXPECT_EQ(s.SeatResultCount, 0);
        EXPECT_FALSE(s.InGame);
    }
}

TEST_F(SeatRecordsTest, BothResetsKeepTheSeatsThePlayersAndTheHandCount) {
    for (const auto& [name, reset] : kResets) {
        SCOPED_TRACE(name);
        FillTable();
        reset(*t);
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(t->seatInfo[seat].Account, QStringLiteral("player%1").arg(seat));
            EXPECT_EQ(t->seatInfo[seat].SeatBit, 1 << seat);
            EXPECT_EQ(t->seatInfo[seat].DiscardX, 11);
            EXPECT_EQ(t->seatInfo[seat].HandY, 22);
        }
        EXPECT_EQ(t->playerInfo[1].NickName, QStringLiteral("nick"));
        EXPECT_EQ(t->table.HandNumber, 5);
    }
}

TEST_F(SeatRecordsTest, OnlyTheHandResetEmptiesTheLabelBesideTheBoard) {
    ResetGameState(*t);
    EXPECT_EQ(t->mainForm->Label3->Caption(), QStringLiteral("label"));
    ResetHandState(*t);
    EXPECT_TRUE(t->mainForm->Label3->Caption().isEmpty());
}

TEST_F(SeatRecordsTest, TheHandResetLeavesWaitingPacketsInBothRings) {
    t.Deliver(ToByteArray(KeepAlivePacket()));
    GameMessage first;
    first.MsgType = MessageType::KeepAlive;
    SendPacket(*t, first);
    const TransportState& rings = t->transport;
    // One packet waits in the receive ring and one in the send ring; all four indices are saved to
    // show that the reset moves none of them.
    const std::array<int32_t, 4> before{rings.ReceiveRead, rings.ReceiveWrite, rings.SendRead, rings.SendWrite};

    ResetHandState(*t);
    EXPECT_EQ((std::array<int32_t, 4>{rings.ReceiveRead, rings.ReceiveWrite, rings.SendRead, rings.SendWrite}), before);
    // One encoded packet accounts for 272 waiting bytes in each ring.
    EXPECT_EQ(WaitingBytes(t->transport.ReceiveRead, t->transport.ReceiveWrite), 272);
    EXPECT_EQ(WaitingBytes(t->transport.SendRead, t->transport.SendWrite), 272);
}

// What came from the server before the next hand's reset is still read, a
// packet's first part too; what waited to be sent goes, and the ready
// message queued next is the first packet to leave.
TEST_F(SeatRecordsTest, TheGameResetEmptiesTheSendRingAndKeepsWhatCame) {
    t.Tick(4);  // connected and logged in
    ASSERT_EQ(t.Sent().size(), 1u);
    GameMessage stale;
    stale.MsgType = MessageType::KeepAlive;
    SendPacket(*t, stale);
    SendPacket(*t, stale);
    // Only the first 100 bytes arrive, which leaves an incomplete packet in the receive ring.
    t.Deliver(ToByteArray(KeepAlivePacket()).left(100));

    ResetGameState(*t);
    EXPECT_EQ(WaitingBytes(t->transport.ReceiveRead, t->transport.ReceiveWrite), 100);
    EXPECT_EQ(WaitingBytes(t->transport.SendRead, t->transport.SendWrite), 0);

    GameMessage ready;
    ready.MsgType = MessageType::ReadyOrLeave;
    ready.Param[3] = 1;
    SendPacket(*t, ready);
    // The send ring restarts at 0 after the reset, so the ready message is written at its start.
    EXPECT_EQ(t->transport.SendRead, 0);
    t.Tick(2);
    // Two sends in all, the one at login and the ready message, show that the two stale
    // keep-alives were dropped.
    ASSERT_EQ(t.Sent().size(), 2u);
    // Byte 3 of the sent packet carries the message type, and byte 15 carries the value set in
    // Param[3].
    EXPECT_EQ(uint8_t(t.Sent().back()[3]), MessageType::ReadyOrLeave);
    EXPECT_EQ(uint8_t(t.Sent().back()[15]), 1);

    // The rest of the packet completes it, and it is read.
    t.Deliver(ToByteArray(KeepAlivePacket()).mid(100));
    t.Tick(2);
    EXPECT_EQ(WaitingBytes(t->transport.ReceiveRead, t->transport.ReceiveWrite), 0);
    // The 100 kept bytes and the rest form one whole packet read from offset 0, so the read index
    // ends at one packet's size.
    EXPECT_EQ(t->transport.ReceiveRead, kPacketSize);
}
