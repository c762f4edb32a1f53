// A client that has left its table, in any way, and is then asked by the
// lobby to log in again: the request is carried out whenever it comes, the
// table that was left makes no more moves, and the new connection and its
// seating find nothing of it.
#include "dravik-server/ServerPackets.h"
#include "dravik-server/TableSeating.h"
#include "play/MouseDiscard.h"
#include "run/TableClosedNotice.h"
#include "support/ScriptedHand.h"
#include "support/TestClient.h"
#include "table/Controls.h"
#include "table/MainForm.h"
#include "window/ExitDialog.h"
#include "wire/GamePacket.h"
#include "wire/LobbyWindowLink.h"
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <algorithm>
#include <utility>

namespace {
std::vector<int> TypesSentSince(const TestClient& t, size_t from) {
    std::vector<int> types;
    for (size_t k = from; k < t.Sent().size(); ++k) types.push_back(PacketType(t.Sent()[k]));
    return types;
}

void ServerClosesTheTable(TestClient& t) {
    DeliverTableClosed(t);
    t.Tick(2);
}

// The scripted hand, from its set-up, up to the own turn's prompt: the hand
// must discard and the pass button is lit. The own discard is the next step.
size_t PlayHandToTheOwnTurn(TestClient& t, const std::vector<HandStep>& steps) {
    size_t k = 0;
    while (steps[k].label != QStringLiteral("first discard")) PlayStep(t, steps[k++]);
    PlayStep(t, steps[k]);
    return k + 1;
}

// The lobby's window messages after the first `from`.
std::vector<uint32_t> LobbyMessagesSince(const TestClient& t, size_t from) {
    std::vector<uint32_t> messages;
    for (size_t k = from; k < t.lobby->frames.size(); ++k) messages.push_back(t.lobby->frames[k].msg);
    return messages;
}

bool AnyTileShows(Client& c) {
    return std::any_of(c.mainForm->MJ_Image.begin(), c.mainForm->MJ_Image.end(),
                       [](const ImageControl* tile) { return tile->isVisible(); });
}

struct LeavePath {
    const char* name;
    std::function<void(TestClient&)> leave;
};
void PrintTo(const LeavePath& path, std::ostream* out) { *out << path.name; }

class EveryLeave : public ::testing::TestWithParam<LeavePath> {};

// The leave waits for its packet to go, and the lobby's log-in request comes
// in that wait: it is carried out once the leave is done, not undone by it.
TEST_P(EveryLeave, ALogInAskedForDuringTheLeaveIsCarriedOutOnceItIsDone) {
    TestClient t;
    SeatAtScriptedTable(t, 8);
    const int connects = t.socket->connectCalls;
    // The leave's first wait.
    bool asked = false;
    t.clock->onPump = [&] {
        if (!std::exchange(asked, true)) t.lobby->Deliver(LobbyMessage::Relogin);
    };
    GetParam().leave(t);
    t.clock->onPump = nullptr;
    ASSERT_TRUE(asked);
    ASSERT_EQ(t.socket->connectCalls, connects) << "nothing happens inside the leave";
    const size_t afterLeave = t.Sent().size();

    QCoreApplication::processEvents();
    t.Tick(10);
    EXPECT_EQ(t.socket->connectCalls, connects + 1);
    EXPECT_EQ(TypesSentSince(t, afterLeave), std::vector<int>{MessageType::Login});
    EXPECT_TRUE(t->connection.LoginPending);
    EXPECT_FALSE(t->frmOtherExit) << "no notice of the closed table stays to leave the new one";

    const size_t lobbyFrames = t.lobby->frames.size();
    LogInAtScriptedTable(t, 8);
    EXPECT_EQ(t->seatInfo[0].SeatBit, 1);
    EXPECT_FALSE(t->table.SeatOrderPending) << "the new seating closed";
    EXPECT_TRUE(t->mainForm->ZhiNan->isVisible());
    const std::vector<uint32_t> told = LobbyMessagesSince(t, lobbyFrames);
    EXPECT_NE(std::find(told.begin(), told.end(), LobbyMessage::Connected), told.end());
}

INSTANTIATE_TEST_SUITE_P(
    LogInAfterLeaving, EveryLeave,
    ::testing::Values(
        LeavePath{"ForceLeave", [](TestClient& t) { t.lobby->Deliver(LobbyMessage::ForceLeave); }},
        LeavePath{"LeaveRequest", [](TestClient& t) { t.lobby->Deliver(LobbyMessage::LeaveRequest); }},
        LeavePath{"ExitDialog", [](TestClient& t) { frmExit_pbCloseMe_Click(*t); }},
        LeavePath{"TableClosedByTheServer", ServerClosesTheTable}),
    [](const ::testing::TestParamInfo<LeavePath>& info) { return info.param.name; });

// The lobby's requests take effect in the order it made them, those held
// during a leave and those that come after it alike.
TEST(LogInAfterLeaving, RequestsHeldDuringALeaveKeepTheirOrderWithTheOnesAfterIt) {
    struct Case {
        const char* name;
        std::vector<uint32_t> during, after;
        bool loggingIn;
    };
    const Case cases[] = {
        {"log in, then leave", {LobbyMessage::Relogin}, {LobbyMessage::ForceLeave}, false},
        {"leave, then log in", {LobbyMessage::ForceLeave, LobbyMessage::Relogin}, {}, true},
        {"log in, leave, log in", {LobbyMessage::Relogin}, {LobbyMessage::ForceLeave, LobbyMessage::Relogin}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestClient t;
        SeatAtScriptedTable(t, 8);
        bool asked = false;
        t.clock->onPump = [&] {
            if (std::exchange(asked, true)) return;
            for (uint32_t msg : k.during) t.lobby->Deliver(msg);
        };
        t.lobby->Deliver(LobbyMessage::ForceLeave);
        t.clock->onPump = nullptr;
        for (uint32_t msg : k.after) t.lobby->Deliver(msg);
        QCoreApplication::processEvents();
        t.Tick(10);
        EXPECT_EQ(t->connection.LoginPending, k.loggingIn);
        EXPECT_EQ(t.socket->state, k.loggingIn ? TcpLink::StateConnected : TcpLink::StateClosed);
        EXPECT_EQ(PacketType(t.Sent().back()), k.loggingIn ? MessageType::Login : MessageType::ReadyOrLeave);
        EXPECT_TRUE(t->connection.HeldLobbyRequests.empty());
    }
}

// On the own turn the table is left; the hand, lit buttons and all, may stay
// in view (a forced leave keeps it, as does staying at a table the server
// closed), but nothing there makes a move any more, and the new connection
// starts with its log-in and a table with nothing of the old one on it.
TEST(LogInAfterLeaving, ALeftTableTakesNoMovesAndTheNextLogInStartsFromAnEmptyTable) {
    const LeavePath leaves[] = {
        {"forced leave", [](TestClient& t) { t.lobby->Deliver(LobbyMessage::ForceLeave); }},
        {"closed table, stayed at",
         [](TestClient& t) {
             ServerClosesTheTable(t);
             frmOtherExit_imgCancel_Click(*t);
         }},
    };
    const std::vector<HandStep> steps = ScriptedHand();
    for (const LeavePath& path : leaves) {
        SCOPED_TRACE(path.name);
        TestClient t;
        SeatAtScriptedTable(t, 8);
        PlayHandToTheOwnTurn(t, steps);
        MainForm& f = *t->mainForm;
        ASSERT_TRUE(t->table.MustDiscard);
        ASSERT_TRUE(f.Operation[4]->isVisible());
        ASSERT_TRUE(f.ZhiNan->isVisible() && f.Host->isVisible());

        path.leave(t);
        t.Tick(2);
        for (const ImageControl* button : f.Operation) EXPECT_FALSE(button->isVisible());
        EXPECT_FALSE(f.Time_Img->isVisible());
        EXPECT_FALSE(t->scheduler.TurnCountdownOn);
        const int image = t->seatInfo[0].Slots[size_t(t->seatInfo[0].FirstConcealed)].Image;
        MainForm_MJ_Image_MouseMove(*t, image);
        EXPECT_EQ(f.MJ_Image[size_t(image)]->Top(), t->seatInfo[0].HandY) << "no tile rises under the pointer";
        const size_t afterLeave = t.Sent().size();
        TryEveryMove(t);
        t.Tick(40);
        EXPECT_EQ(t.Sent().size(), afterLeave) << "the left table sends nothing";

        const size_t lobbyFrames = t.lobby->frames.size();
        t.lobby->Deliver(LobbyMessage::Relogin);
        t.Tick(10);
        EXPECT_EQ(TypesSentSince(t, afterLeave), std::vector<int>{MessageType::Login});
        EXPECT_FALSE(f.ZhiNan->isVisible());
        EXPECT_FALSE(f.Host->isVisible());
        EXPECT_FALSE(f.Zhuang->isVisible());
        EXPECT_FALSE(AnyTileShows(*t));
        EXPECT_EQ(t->seatInfo[0].ConcealedCount, 0);
        EXPECT_TRUE(f.Nid[1]->Caption().isEmpty());

        // A hand has been played in this run: the log-in reply tells the
        // lobby nothing and the turn time stays; the new seating closes.
        LogInAtScriptedTable(t, 20);
        const std::vector<uint32_t> told = LobbyMessagesSince(t, lobbyFrames);
        EXPECT_EQ(std::find(told.begin(), told.end(), LobbyMessage::Connected), told.end());
        EXPECT_EQ(t->table.TurnSeconds, 8);
        EXPECT_EQ(t->seatInfo[0].SeatBit, 1);
        EXPECT_FALSE(t->table.SeatOrderPending);
        EXPECT_TRUE(f.ZhiNan->isVisible()) << "the new seating's compass";

        // It plays on: dealt the next hand, it discards the tile clicked.
        const size_t ownDiscard = PlayHandToTheOwnTurn(t, steps);
        ASSERT_TRUE(t->table.MustDiscard);
        ASSERT_TRUE(f.Operation[4]->isVisible());
        PlayStep(t, steps[ownDiscard]);
        t.Tick(2);
        EXPECT_EQ(PacketType(t.Sent().back()), MessageType::Discard);
    }
}

// The last seating never completed (two of its four records came); after a
// leave the next server sends the records before the seat names. The new
// seating starts from nothing, so the names still give every seat its bit and
// the first hand's dealer has a seat.
TEST(LogInAfterLeaving, ASeatingLeftUnfinishedDoesNotSpoilTheNext) {
    TestClient t;
    ASSERT_EQ(t.Load(), std::nullopt);
    t.Tick(4);
    const auto logIn = [&] {
        t.Deliver(ToByteArray(LoginReplyPacket(1, 8, 0, {}, {0, 1})));
        t.Tick(2);
    };
    const auto receive = [&](const GamePacket& packet) {
        t.Deliver(ToByteArray(packet));
        t.Tick(2);
    };
    std::array<SeatedPlayer, 4> seats{{{ClientRecord("abc"), false}}};
    for (int seat = 1; seat < 4; ++seat) seats[size_t(seat)] = {ComputerRecord(seat), true};
    const std::vector<GamePacket> seating = SeatingPackets(0, seats);
    logIn();
    for (size_t k = 0; k < 6; ++k) receive(seating[k]);
    ASSERT_TRUE(t->table.SeatOrderPending);

    t.lobby->Deliver(LobbyMessage::ForceLeave);
    t.lobby->Deliver(LobbyMessage::Relogin);
    QCoreApplication::processEvents();
    t.Tick(10);
    logIn();
    for (size_t k = 4; k < seating.size(); ++k) receive(seating[k]);
    for (size_t k = 0; k < 4; ++k) receive(seating[k]);
    EXPECT_EQ(t->seatInfo[0].SeatBit, 1);
    EXPECT_EQ(t->seatInfo[1].SeatBit, 8);
    receive(EncodeGamePacket(HandMessage(MessageType::HandSetup, 8, 7, 5, 0x17, 0x16)));
    ASSERT_NO_THROW(receive(EncodeGamePacket(HandMessage(MessageType::HandStart, 8, 3, 4, 2, 5))));
    EXPECT_EQ(t->seatInfo[1].DealerFlag, -1);
    EXPECT_TRUE(t->table.InGame);
}
}  // namespace
