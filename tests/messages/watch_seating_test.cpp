#include "wire/GamePacket.h"
#include "wire/General.h"
#include "dravik-server/HandPackets.h"
#include "dravik-server/ServerPackets.h"
#include "dravik-server/TableSeating.h"
#include "messages/PortraitIndex.h"
#include "results/HeroWindow.h"
#include "shared/PlayState.h"
#include "results/ScoreWindow.h"
#include "support/ScriptedHand.h"
#include "support/TableChecks.h"
#include "support/TestClient.h"
#include "table/MainForm.h"
#include "table/Pictures.h"
#include "table/ResourceIds.h"
#include "window/ExitDialog.h"
#include "wire/LobbyWindowLink.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// A spectator's command line names the watched player's user id after the location.
QString Watching(uint64_t userId) { return QStringLiteral("abc$pw$127.0.0.1$4000$北京$%1").arg(userId); }

PlayerRecord Record(uint64_t userId, const char* account, QByteArray avatar = "m1", uint8_t sex = 1) {
    return {.nickName = QString::fromLatin1(account).toUpper(),
            .avatar = avatar,
            .sex = sex,
            .money = 1500,
            .levelTitle = QStringLiteral("雀士"),
            .account = account,
            .nameTag = QStringLiteral("玩家"),
            .voiceCode = "00",
            .voiceSet = "20",
            .userId = userId};
}

struct Joined {
    uint8_t seatBit;
    PlayerRecord record;
};

// Clients "p0" to "p3" at seat bits 1, 2, 4 and 8.
std::array<Joined, 4> ClientsAtEverySeat() {
    std::array<Joined, 4> players;
    for (int seat = 0; seat < 4; ++seat) players[seat] = {BitOf(seat), ClientRecord("p" + QByteArray::number(seat), seat)};
    return players;
}

class WatchSeating : public ::testing::Test {
protected:
    void Watch(uint64_t watched, const std::array<Joined, 4>& players) {
        t.emplace(Watching(watched));
        ASSERT_EQ(t->Load(), std::nullopt);
        t->Tick(4);
        for (const Joined& p : players) Receive(PlayerJoinedPacket(p.seatBit, p.record));
    }
    void Receive(const GamePacket& packet) {
        t->Deliver(ToByteArray(packet));
        t->Tick(2);
    }
    Client& c() { return **t; }
    std::array<uint8_t, 4> SeatBits() {
        return {c().seatInfo[0].SeatBit, c().seatInfo[1].SeatBit, c().seatInfo[2].SeatBit, c().seatInfo[3].SeatBit};
    }

    std::optional<TestClient> t;
};

TEST_F(WatchSeating, TheWatchedPlayerSitsAtTheBottomAndTheOthersAroundByTheirSeatBits) {
    struct Case {
        uint8_t watchedBit;
        std::array<uint8_t, 4> localBits;
    };
    // Seats run 1, 2, 4, 8 with each next one on the right.
    for (const Case& k : {Case{2, {2, 1, 8, 4}}, Case{8, {8, 4, 2, 1}}, Case{1, {1, 8, 4, 2}}}) {
        std::array<Joined, 4> players{{{1, Record(11, "one")}, {2, Record(22, "two")},
                                       {4, Record(44, "four", "w2", 0)}, {8, Record(88, "eight")}}};
        Watch(k.watchedBit * 11, players);
        EXPECT_EQ(SeatBits(), k.localBits) << int(k.watchedBit);
        for (int s = 0; s < 4; ++s) {
            const PlayerInfo& p = c().playerInfo[s];
            EXPECT_EQ(p.UserId, k.localBits[s] * 11) << s;
            EXPECT_EQ(c().seatInfo[s].Account, p.Account) << s;
            EXPECT_EQ(c().mainForm->Nid[s]->Caption(), QStringLiteral("[玩家] ") + p.NickName) << s;
            EXPECT_EQ(c().mainForm->Cash[s]->Caption(), QStringLiteral("1500金币")) << s;
            EXPECT_EQ(c().Score().ID[s]->text(), p.NickName) << s;
            // The voice files are named by the seat's sex.
            EXPECT_EQ(p.VoiceSex, p.Sex == 0 ? 2 : 3) << s;
        }
    }
}

TEST_F(WatchSeating, TheLastHandSetUpGivesTheDealerAndTheWallBreak) {
    struct Case {
        uint8_t dealerBit;
        std::array<int, 4> dice;  // totals in the first two entries
        int dealerSeat;
        int16_t wallFront, wallBack;
    };
    // The watched player holds seat bit 1: bit 4 sits opposite.
    for (const Case& k : {Case{1, {7, 5, 0, 0}, 0, 92, 90}, Case{4, {12, 6, 0, 0}, 2, 2, 0}}) {
        t.emplace(Watching(11));
        ASSERT_EQ(t->Load(), std::nullopt);
        t->Tick(4);
        GameMessage setup = HandMessage(MessageType::HandSetup, k.dealerBit, k.dice[0], k.dice[1], 0x27, 0x26);
        Receive(EncodeGamePacket(setup));
        for (uint8_t bit : {1, 2, 4, 8}) Receive(PlayerJoinedPacket(bit, Record(bit * 11, "p")));
        EXPECT_EQ(c().seatInfo[k.dealerSeat].DealerFlag, -1);
        EXPECT_EQ(c().table.WallFront, k.wallFront);
        EXPECT_EQ(c().table.WallBack, k.wallBack);
        EXPECT_EQ(c().table.WildTile, 0x27);
    }
}

TEST_F(WatchSeating, PortraitsFollowTheSpectatorsOneDigitRule) {
    std::array<Joined, 4> players{{{1, Record(11, "a", "w1", 0)}, {2, Record(22, "b", "m6")},
                                   {4, Record(44, "c", "w10", 0)}, {8, Record(88, "d", "mx")}}};
    Watch(11, players);
    const auto portrait = [&](int index) {
        return PictureOfResource(c().resourceIds.PortraitIds[index]).toImage();
    };
    // Local seats: bit 1 at 0, bit 2 at 3 (right), bit 4 at 2, bit 8 at 1.
    // The fourth record is applied once more by the player's rule afterwards.
    EXPECT_EQ(c().Score().Tou[0]->pixmap().toImage(), portrait(5)) << "w1";
    EXPECT_EQ(c().Score().Tou[3]->pixmap().toImage(), portrait(5)) << "m6";
    EXPECT_EQ(c().Score().Tou[2]->pixmap().toImage(), portrait(5)) << "w10 reads one digit";
}

// What the local server sends a watcher: every seat's record under its seat
// bit, a client's or the computer's. Whoever holds the seats and whoever is
// watched, no two players look alike, on the table, the score board and the
// hand list.
TEST_F(WatchSeating, AtTheLocalServersTableEveryPlayerShowsAPortraitOfTheirOwn) {
    const std::vector<std::array<bool, 4>> clientSeats = {
        {false, false, false, false}, {true, false, false, false}, {true, true, false, false},
        {false, true, false, true}, {true, true, true, true}};
    for (const std::array<bool, 4>& clients : clientSeats) {
        std::array<Joined, 4> players;
        for (int seat = 0; seat < 4; ++seat) {
            const QByteArray account = QByteArray("robot") + QByteArray::number(seat);
            players[seat] = {BitOf(seat), clients[seat] ? ClientRecord(account, seat) : ComputerRecord(seat)};
        }
        for (const Joined& watched : players) {
            SCOPED_TRACE(testing::Message() << "clients " << clients[0] << clients[1] << clients[2] << clients[3]
                                            << ", watching seat bit " << int(watched.seatBit));
            Watch(watched.record.userId, players);
            std::vector<QImage> shown;
            for (int s = 0; s < 4; ++s) {
                const QImage table = c().mainForm->Tou[s]->Picture().toImage();
                EXPECT_EQ(c().Score().Tou[s]->pixmap().toImage(), table) << s;
                EXPECT_EQ(c().Hero().Tou[s]->pixmap().toImage(), table) << s;
                for (const QImage& other : shown) EXPECT_NE(table, other) << "seat " << s << " looks like another";
                shown.push_back(table);
            }
        }
    }
}

// A client takes a computer's seat between hands: the server sends a
// watcher the newcomer's record under the seat's bit. The watched table
// then shows the newcomer there, and later messages name the newcomer: the
// ticker of a departure in the middle of the next hand.
TEST_F(WatchSeating, ASeatThatChangesHandsShowsItsNewHolderAndLaterMessagesNameThem) {
    struct Case {
        uint8_t seatBit;
        int seat;
    };
    // Watching robot1 at seat bit 1: bit 2 sits right, 4 opposite, 8 left
    // (a woman, computer1, gives way to a man).
    for (const Case& k : {Case{2, 3}, Case{4, 2}, Case{8, 1}}) {
        SCOPED_TRACE(int(k.seatBit));
        std::array<Joined, 4> players;
        for (int seat = 0; seat < 4; ++seat)
            players[seat] = {BitOf(seat), seat == 0 ? ClientRecord("robot1", 0) : ComputerRecord(seat)};
        Watch(ClientRecord("robot1", 0).userId, players);
        const int serverSeat = BitToIndex(k.seatBit);
        Receive(PlayerReadyPacket(k.seatBit, ComputerRecord(serverSeat).account, {}));
        ASSERT_TRUE(c().mainForm->OK[k.seat]->isVisible());
        Receive(PlayerJoinedPacket(k.seatBit, ClientRecord("newcomer", serverSeat)));

        const MainForm& f = *c().mainForm;
        const PlayerInfo& p = c().playerInfo[k.seat];
        const QImage portrait = PictureOfResource(c().resourceIds.PortraitIds[PortraitIndexOf(p.Avatar)]).toImage();
        EXPECT_EQ(c().seatInfo[k.seat].Account, QStringLiteral("newcomer"));
        EXPECT_EQ(c().seatInfo[k.seat].SeatBit, k.seatBit);
        EXPECT_EQ(p.UserId, ClientRecord("newcomer", serverSeat).userId);
        EXPECT_EQ(p.VoiceSex, 3) << "a man's voice";
        EXPECT_FALSE(f.OK[k.seat]->isVisible()) << "the computer was ready, the newcomer is not";
        EXPECT_EQ(f.Nid[k.seat]->Caption(), QStringLiteral("[玩家] newcomer"));
        EXPECT_EQ(f.Cash[k.seat]->Caption(), QStringLiteral("10000金币"));
        EXPECT_EQ(f.Level[k.seat]->Caption(), QStringLiteral("新手"));
        EXPECT_EQ(f.Tou[k.seat]->Picture().toImage(), portrait);
        EXPECT_EQ(c().Score().ID[k.seat]->text(), QStringLiteral("newcomer"));
        EXPECT_EQ(c().Score().Tou[k.seat]->pixmap().toImage(), portrait);
        EXPECT_EQ(c().Hero().ID[k.seat]->text(), QStringLiteral("newcomer"));
        EXPECT_EQ(c().Hero().Tou[k.seat]->pixmap().toImage(), portrait);
        // The others stay as they were.
        EXPECT_EQ(c().seatInfo[0].Account, QStringLiteral("robot1"));
        for (int s = 1; s < 4; ++s) {
            if (s != k.seat) {
                EXPECT_TRUE(c().seatInfo[s].Account.startsWith("computer")) << s;
            }
        }

        // The newcomer leaves in the middle of the next hand.
        EXPECT_THROW(Receive(GameAbortedPacket(uint8_t(15 - k.seatBit), 1)), ProgramEnded);
        const QListWidget& ticker = *f.Sysmsg[0];
        ASSERT_EQ(ticker.count(), 1);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^newcomer,退出了游戏！ ")).match(ticker.item(0)->text()).hasMatch())
            << ticker.item(0)->text().toStdString();
    }
}

// A spectator that watches a seat sees whoever holds it.
TEST_F(WatchSeating, TheWatchedSeatChangingHandsShowsItsNewHolderAtTheBottom) {
    std::array<Joined, 4> players;
    for (int seat = 0; seat < 4; ++seat) players[seat] = {BitOf(seat), ComputerRecord(seat)};
    Watch(ComputerRecord(2).userId, players);  // seat bit 4
    ASSERT_EQ(c().seatInfo[0].SeatBit, 4);
    Receive(PlayerJoinedPacket(4, ClientRecord("newcomer", 2)));
    EXPECT_EQ(c().seatInfo[0].Account, QStringLiteral("newcomer"));
    EXPECT_EQ(c().mainForm->Nid[0]->Caption(), QStringLiteral("[玩家] newcomer"));
    EXPECT_EQ(c().Score().ID[0]->text(), QStringLiteral("newcomer"));
    // Its departure is the watched player's.
    EXPECT_THROW(Receive(PlayerLeftPacket("newcomer")), ProgramEnded);
}

// A spectator leaves by each way it has and is asked to log in again: the
// new log-in's four records seat it afresh, the watched player at the bottom,
// and the next hand's dealer has a seat.
TEST_F(WatchSeating, EveryLogInAfterALeaveSeatsTheSpectatorAfresh) {
    const std::pair<const char*, std::function<void()>> leaves[] = {
        {"exit dialog", [&] { frmExit_pbCloseMe_Click(c()); }},
        {"lobby's leave request", [&] { t->lobby->Deliver(LobbyMessage::LeaveRequest); }},
        {"lobby's force leave", [&] { t->lobby->Deliver(LobbyMessage::ForceLeave); }},
    };
    for (const auto& [way, leave] : leaves) {
        SCOPED_TRACE(way);
        std::array<Joined, 4> players = ClientsAtEverySeat();
        Watch(ClientRecord("p1", 1).userId, players);  // seat bit 2
        Receive(LoginReplyPacket(1, 8, 0, {}, {0, 1}));
        ASSERT_EQ(SeatBits(), (std::array<uint8_t, 4>{2, 1, 8, 4}));
        leave();
        t->Tick(2);
        ASSERT_EQ(c().seatInfo[0].SeatBit, 0) << "left";

        t->lobby->Deliver(LobbyMessage::Relogin);
        t->Tick(4);
        Receive(LoginReplyPacket(1, 8, 0, {}, {0, 1}));
        // The seat at bit 1 changed hands while the spectator was away.
        players[0] = {1, ComputerRecord(0)};
        for (const Joined& p : players) Receive(PlayerJoinedPacket(p.seatBit, p.record));
        EXPECT_EQ(SeatBits(), (std::array<uint8_t, 4>{2, 1, 8, 4}));
        EXPECT_EQ(c().mainForm->Nid[1]->Caption(), QStringLiteral("[电脑] ") + ComputerRecord(0).nickName);
        Receive(EncodeGamePacket(HandMessage(MessageType::HandSetup, 4, 7, 5, 0x27, 0x26)));
        ASSERT_NO_THROW(Receive(EncodeGamePacket(HandMessage(MessageType::HandStart, 4, 3, 4, 2, 5))));
        EXPECT_EQ(c().seatInfo[3].DealerFlag, -1);
    }
}

// A spectator once shown a rebuilt table (it came in mid-hand) announces the
// other seats' claims for the rest of its run, also after it has left and
// come back.
TEST_F(WatchSeating, ASpectatorThatComesBackAfterARebuiltTableStillAnnouncesClaims) {
    const std::array<Joined, 4> players = ClientsAtEverySeat();
    Watch(ClientRecord("p1", 1).userId, players);  // seat bit 2; bit 1 sits left
    Receive(LoginReplyPacket(1, 8, 0, {}, {0, 1}));
    c().table.TableRebuilt = true;
    t->lobby->Deliver(LobbyMessage::ForceLeave);
    t->Tick(2);

    t->lobby->Deliver(LobbyMessage::Relogin);
    t->Tick(4);
    Receive(LoginReplyPacket(1, 8, 0, {}, {0, 1}));
    for (const Joined& p : players) Receive(PlayerJoinedPacket(p.seatBit, p.record));
    Receive(EncodeGamePacket(HandMessage(MessageType::HandSetup, 4, 7, 5, 0x27, 0x26)));
    Receive(EncodeGamePacket(HandMessage(MessageType::HandStart, 4, 3, 4, 2, 5)));
    t->sound->played.clear();
    const double before = t->clock->now;
    Receive(MeldMadePacket(1, OperationBit::Win, {0x45, 0x45, 0x45}));
    EXPECT_GE(t->clock->now - before, 2.0) << "the announcement's pause";
    ASSERT_EQ(t->sound->played.size(), 1u);
    EXPECT_TRUE(t->sound->played[0].path.endsWith("09.wav")) << t->sound->played[0].path.toStdString();
}

// A server that names the seats to a spectator leaves its seating pending
// for the whole watch; every hand's set-up starts its count again, so seats
// that change hands hand after hand never run the seat order's wind draw
// (which stands the client still) nor give the seats new voices.
TEST_F(WatchSeating, SeatsChangingHandsHandAfterHandAtAServerThatNamesThemNeverRunTheSeatOrder) {
    t.emplace(Watching(ClientRecord("p1", 1).userId));
    ASSERT_EQ(t->Load(), std::nullopt);
    t->Tick(4);
    const std::array<Joined, 4> players = ClientsAtEverySeat();
    for (const Joined& p : players) Receive(SeatNamePacket(p.seatBit, p.record.account));
    const GamePacket handSetUp = EncodeGamePacket(HandMessage(MessageType::HandSetup, 4, 7, 5, 0x27, 0x26));
    Receive(handSetUp);
    for (const Joined& p : players) Receive(PlayerJoinedPacket(p.seatBit, p.record));
    ASSERT_EQ(SeatBits(), (std::array<uint8_t, 4>{2, 1, 8, 4}));

    for (int hand = 1; hand <= 3; ++hand) {
        SCOPED_TRACE(hand);
        const double before = t->clock->now;
        Receive(PlayerJoinedPacket(1, ClientRecord("new" + QByteArray::number(hand), 0)));
        EXPECT_LT(t->clock->now - before, 0.5) << "no wind draw";
        Receive(handSetUp);
    }
    EXPECT_EQ(c().seatInfo[1].Account, QStringLiteral("new3"));
    // Four men's voice picks would give one of them set "30" at least.
    for (const PlayerInfo& p : c().playerInfo) EXPECT_EQ(p.VoiceSet, QStringLiteral("10"));
}

TEST_F(WatchSeating, WithoutTheWatchedPlayerNobodyIsPlacedAndNoWallBreakIsSet) {
    std::array<Joined, 4> players{{{1, Record(11, "one")}, {2, Record(22, "two")},
                                   {4, Record(44, "four")}, {8, Record(88, "eight")}}};
    Watch(99, players);
    EXPECT_EQ(c().seatInfo[0].SeatBit, 0);
    EXPECT_EQ(c().table.WallFront, 0);
}

TEST(HandSetUp, ASeatedPlayerBackAtAHandInProgressTakesTheWallBreakFromIt) {
    TestClient t;
    ASSERT_EQ(t.Load(), std::nullopt);
    t.Tick(4);
    for (int s = 0; s < 4; ++s) t->seatInfo[s].SeatBit = kSeatBits[s];
    t->table.WallFront = 51;
    t.Deliver(HandMessage(MessageType::HandSetup, kSeatBits[2], 12, 6, 0x27, 0x26));
    t.Tick(2);
    EXPECT_EQ(t->seatInfo[2].DealerFlag, -1);
    EXPECT_EQ(t->table.WallFront, 2);
    EXPECT_EQ(t->table.WallBack, 0);
}
}  // namespace
