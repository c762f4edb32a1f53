/*
 * Feeds a TestClient encoded deal, draw and discard messages, then checks the hands, wall ends,
 * sounds, follow bubbles and the computer player's tile counts. The fixture loads the client,
 * gives the four seats their seat bits and rearms the table. It puts the wall ends at 96 and 94
 * and clears the recorded sounds, so each test hears only its own. Receive encodes one message,
 * delivers it and ticks twice, so the client has handled it before anything is checked. Bad server
 * values are tried on fresh clients, because each one ends the program.
 */
#include "wire/GamePacket.h"
#include "table/WallLayout.h"
#include "table/TilePictures.h"
#include "support/ScriptedHand.h"
#include "support/TableChecks.h"
#include "support/TestClient.h"
#include "table/MainForm.h"
#include "table/Pictures.h"
#include "platform/CaptureControl.h"
#include <gtest/gtest.h>

namespace {
// Message number that must be the last one the client sends to the lobby window when bad server
// data ends it.
constexpr uint32_t kSysCommand = 0x112;

class TileMovesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Load returns an empty optional on success; a fatal failure in SetUp keeps the test body
        // from running on a half-loaded client.
        ASSERT_EQ(t.Load(), std::nullopt);
        t.Tick(4);
        for (int s = 0; s < 4; ++s) t->seatInfo[s].SeatBit = kSeatBits[s];
        RearmTable(*t);
        // Wall ends chosen so draws are easy to count: a four-tile deal moves the front from 96 to
        // 100, and a later draw moves it to 101.
        t->table.WallFront = 96;
        t->table.WallBack = 94;
        // Loading and rearming may play sounds, so the list is emptied and each test sees only
        // what its own messages played.
        t.sound->played.clear();
    }
    void Receive(const GameMessage& m) {
        t.Deliver(ToByteArray(EncodeGamePacket(m)));
        // Ticks twice so the delivered packet is handled before the caller reads any state.
        t.Tick(2);
    }
    std::vector<QString> Played() const {
        std::vector<QString> paths;
        for (const PlayedSound& s : t.sound->played) paths.push_back(s.path);
        return paths;
    }
    // Gives another seat a hand to discard from.
    void Hold(int seat, int n) {
        SeatInfo& s = t->seatInfo[seat];
        // Fills n slots from slot 4 on, with third fields 100, 101 and so on, and sets the
        // concealed count to n; Hold(1, 3) leaves seat 1 three tiles to discard from.
        for (int i = 0; i < n; ++i) s.Slots[4 + i] = {1, 0, int16_t(100 + i), 0};
        s.ConcealedCount = int16_t(n);
    }
    MainForm& Form() { return *t->mainForm; }

    TestClient t;
};

TEST_F(TileMovesTest, ADealPassClearsTheKongMarkPlaysTheDealSoundAtFullVolumeAndFillsTheHand) {
    // Set first, so the check below shows that the deal clears it.
    t->table.KongDeclared = true;
    Receive(HandMessage(MessageType::DealTiles, kSeatBits[0], {0x11, 0x12, 0x13, 0x14}));
    EXPECT_FALSE(t->table.KongDeclared);
    EXPECT_EQ(Played(), std::vector<QString>{t->sound.WavePath[3]});
    EXPECT_TRUE(t->sound.WavePath[3].endsWith(QStringLiteral("qupai.wav")));
    EXPECT_EQ(t.sound->volume, 3000);
    EXPECT_EQ(t->seatInfo[0].ConcealedCount, 4);
    // The four dealt tiles fill slots 4 to 7, so the last one, 0x14, lands in slot 7, and the wall
    // front moves by four, from 96 to 100.
    EXPECT_EQ(t->seatInfo[0].Slots[7].Tile, 0x14);
    EXPECT_EQ(t->table.WallFront, 100);
}

TEST_F(TileMovesTest, ADrawStopsTheReadyCountdownAndRestartsTheOwnCapture) {
    t->scheduler.ReadyCountdownOn = true;
    t->video.CaptureOn = true;
    t.camera->startSucceeds = true;
    // Capture is opened before the draw, so the test can see that the draw restarts it.
    Form().vcap1->OpenCapture();
    Receive(HandMessage(MessageType::TileDrawn, kSeatBits[2], {0, 0, 0, 0x11}));
    EXPECT_FALSE(t->scheduler.ReadyCountdownOn);
    EXPECT_TRUE(Form().vcap1->Capturing());
    EXPECT_EQ(t->seatInfo[2].ConcealedCount, 1);
    // The drawn tile takes slot 4 and image 96, the wall front set in SetUp.
    EXPECT_EQ(t->seatInfo[2].Slots[4].Image, 96);
}

TEST_F(TileMovesTest, ASpectatorsDealsDrawsAndDiscardsGoToTheWatchView) {
    t->table.SpectatorMode = true;
    Hold(1, 3);
    Receive(HandMessage(MessageType::DealTiles, kSeatBits[0], {0x11, 0x12, 0x13, 0x14}));
    Receive(HandMessage(MessageType::TileDrawn, kSeatBits[0], {0, 0, 0, 0x11}));
    Receive(HandMessage(MessageType::TileDiscarded, kSeatBits[1], {3, 0, 0, 0x85}));
    // The watched hand keeps its codes behind standing backs; the discard lies in its row at once.
    EXPECT_EQ(t->seatInfo[0].ConcealedCount, 5);
    // A deal of four plus one draw makes five concealed tiles, so the drawn 0x11 sits at slot 4 +
    // 4 = 8.
    EXPECT_EQ(t->seatInfo[0].Slots[8].Tile, 0x11);
    // The drawn tile took image 100, the wall front after the deal, and shows a back rather than
    // its face.
    EXPECT_EQ(t->table.TileImagePictures[100], BackPicture(0));
    EXPECT_EQ(t->seatInfo[1].ConcealedCount, 2);
    // 96, plus four dealt, plus one drawn.
    EXPECT_EQ(t->table.WallFront, 101);
    EXPECT_EQ(t->table.LastDiscardTile, 0x85);
    EXPECT_DOUBLE_EQ(Form().MJ_Image[102]->Left(), t->seatInfo[1].DiscardRowX);
    // The player view's follow bubble and the computer player's count stay out of it.
    EXPECT_FALSE(Form().tsSpeak[0]->isVisible());
    EXPECT_EQ(t->computer.SeenTiles[3][5], 0);
    // The discard sound, then the discarder's voice naming the tile.
    const std::vector<QString> played = Played();
    // Asserted so that indexing from the end below stays in range.
    ASSERT_GE(played.size(), 2u);
    // Earlier entries come from the deal and the draw; only the last two belong to the discard.
    EXPECT_EQ(played[played.size() - 2], t->sound.WavePath[2]);
    EXPECT_TRUE(played.back().endsWith(QStringLiteral("45.wav"))) << played.back().toStdString();
}

TEST_F(TileMovesTest, ADiscardWithMarkerThreeShowsTheFollowBubbleBesideAnotherSeat) {
    struct Expected {
        int seat;
        double left, top;
    };
    const ImageControl& portrait = *Form().Tou[2];
    // The expected bubble corner for each other seat. Seat 2's left is worked out from its
    // portrait: a portrait at left 400 and width 100 gives 480.
    const Expected seats[] = {{1, 8, 280}, {2, portrait.Left() + 0.8 * portrait.Width(), 110}, {3, 936, 280}};
    for (const Expected& e : seats) {
        SCOPED_TRACE(e.seat);
        // Bubble controls, Speak controls and BubbleSeat all use the seat minus one, since the own
        // seat 0 has no bubble here.
        const int i = e.seat - 1;
        Hold(e.seat, 3);
        Form().Speak[i]->setVisible(true);
        // Nonzero, so the check below shows that the discard restarts the bubble job's tick count
        // at 0.
        t->scheduler.BubbleJobTicks = 7;
        Receive(HandMessage(MessageType::TileDiscarded, kSeatBits[e.seat], {3, 0, 0, 0x85}));
        const ImageControl& bubble = *Form().tsSpeak[i];
        EXPECT_TRUE(bubble.isVisible());
        EXPECT_DOUBLE_EQ(bubble.Left(), e.left);
        EXPECT_DOUBLE_EQ(bubble.Top(), e.top);
        EXPECT_EQ(bubble.Picture().toImage(), PictureOfResource(418 + i).toImage());
        EXPECT_FALSE(Form().Speak[i]->isVisible());
        EXPECT_TRUE(t->scheduler.BubbleJobOn);
        EXPECT_EQ(t->scheduler.BubbleJobTicks, 0);
        EXPECT_EQ(t->table.BubbleSeat, i);
        EXPECT_TRUE(InFrontOfAll(bubble));
    }
}

TEST_F(TileMovesTest, NoBubbleForTheOwnDiscardOrWithoutTheMarker) {
    Hold(1, 3);
    // The own seat's discard with marker 3, then another seat's with marker 2; neither may raise a
    // bubble.
    Receive(HandMessage(MessageType::TileDiscarded, kSeatBits[0], {3, 0, 0, 0x85}));
    Receive(HandMessage(MessageType::TileDiscarded, kSeatBits[1], {2, 0, 0, 0x85}));
    for (auto* bubble : Form().tsSpeak) EXPECT_FALSE(bubble->isVisible());
    EXPECT_FALSE(t->scheduler.BubbleJobOn);
}

TEST_F(TileMovesTest, EveryDiscardedNumberedTileIsCountedAndHonoursAreNot) {
    Hold(1, 3);
    // The own seat's discard counts too: two 0x85 discards, from seats 0 and 1, make the count of
    // 2 below.
    Receive(HandMessage(MessageType::TileDiscarded, kSeatBits[0], {0, 0, 0, 0x85}));
    Receive(HandMessage(MessageType::TileDiscarded, kSeatBits[1], {0, 0, 0, 0x85}));
    Receive(HandMessage(MessageType::TileDiscarded, kSeatBits[1], {0, 0, 0, 0x15}));
    Receive(HandMessage(MessageType::TileDiscarded, kSeatBits[1], {0, 0, 0, 0x29}));
    EXPECT_EQ(t->computer.SeenTiles[3][5], 2);
    EXPECT_EQ(t->computer.SeenTiles[1][9], 1);
    EXPECT_EQ(t->computer.SeenTiles[0], (std::array<int16_t, 10>{}));
}

TEST_F(TileMovesTest, TheDiscardSoundPlaysBeforeTheTilesVoice) {
    // Fixed voice settings for seat 1, so the voice file path expected below is known.
    t->playerInfo[1].VoiceCode = QStringLiteral("00");
    t->playerInfo[1].VoiceSet = QStringLiteral("10");
    t->playerInfo[1].Sex = 1;
    t->playerInfo[1].VoiceSex = 3;
    Hold(1, 3);
    Receive(HandMessage(MessageType::TileDiscarded, kSeatBits[1], {0, 0, 0, 0x45}));
    // Exactly two sounds, in this order.
    EXPECT_EQ(Played(), (std::vector<QString>{t->sound.WavePath[2], t->sound.VoiceFolder + QStringLiteral("v00101385.wav")}));
    EXPECT_TRUE(t->sound.WavePath[2].endsWith(QStringLiteral("dapai.wav")));
}

TEST_F(TileMovesTest, BadServerValuesEndTheClient) {
    const GameMessage bad[] = {
        HandMessage(MessageType::TileDiscarded, kSeatBits[2], {0, 0, 0, 0x11}),  // a seat without tiles
        HandMessage(MessageType::TileDiscarded, kSeatBits[0], {0, 0, 0, 0x2F}),  // no such tile
        HandMessage(MessageType::DealTiles, kSeatBits[0], {0x11, 0x11, 0x11, 0xFF}),
    };
    // A message is a failure case when the client ends on it; the trace names the type and seat
    // bit of the failing one.
    for (const GameMessage& m : bad) {
        SCOPED_TRACE(testing::Message() << "type " << m.MsgType << " seat " << int(m.SeatBit));
        // A new client for each case, because a bad message ends its client. It gets seat bits and
        // a rearmed table like the fixture, but no wall ends.
        TestClient other;
        ASSERT_EQ(other.Load(), std::nullopt);
        other.Tick(4);
        for (int s = 0; s < 4; ++s) other->seatInfo[s].SeatBit = kSeatBits[s];
        RearmTable(*other);
        other.Deliver(ToByteArray(EncodeGamePacket(m)));
        // The tick that handles the message throws ProgramEnded, which is how this harness shows
        // the client ending.
        EXPECT_THROW(other.Tick(2), ProgramEnded);
        EXPECT_EQ(other.lobby->MessagesTo(QStringLiteral("Jokro山庄")).back(), kSysCommand);
    }
}

// A seat bit counts by its highest bit, and 0 as bit 1, as every seat bit
// does: a value that names no single seat still names one, in the player's
// view and in the spectator's, and the hand goes on.
TEST(SeatBitsOfNoneOrSeveralSeats, NameTheSeatOfTheHighestBitAndTheHandGoesOn) {
    struct Case {
        uint8_t seatBit;
        int seat;  // seen from seat bit 1, with bit 8 on the left
    };
    // Worked cases. 6 is bits 4 and 2; the highest, 4, is seat 2. 3 is bits 2 and 1; the highest,
    // 2, is seat 3. 12 and 15 both top out at 8, seat 1. 0 counts as bit 1, seat 0.
    const Case cases[] = {{0, 0}, {3, 3}, {6, 2}, {12, 1}, {15, 1}};
    // Each case runs once in the player's view and once as a spectator.
    for (bool spectator : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << (spectator ? "spectator" : "player") << " seat bit " << int(k.seatBit));
            TestClient t;
            ASSERT_EQ(t.Load(), std::nullopt);
            t.Tick(4);
            for (int s = 0; s < 4; ++s) t->seatInfo[s].SeatBit = kSeatBits[s];
            RearmTable(*t);
            t->table.SpectatorMode = spectator;
            const auto receive = [&](const GameMessage& m) {
                t.Deliver(ToByteArray(EncodeGamePacket(m)));
                // An ASSERT inside the lambda returns only from the lambda, so a throw is reported
                // and the checks after it still run.
                ASSERT_NO_THROW(t.Tick(2));
            };
            receive(HandMessage(MessageType::TileDrawn, k.seatBit, {0, 0, 0, 0x11}));
            // Only the named seat holds the drawn tile.
            for (int s = 0; s < 4; ++s) EXPECT_EQ(t->seatInfo[s].ConcealedCount, s == k.seat ? 1 : 0) << s;
            receive(HandMessage(MessageType::TileDiscarded, k.seatBit, {0, 0, 0, 0x11}));
            // The discard is credited to that same seat.
            EXPECT_EQ(t->table.LastDiscarder, k.seat);
        }
    }
}
}  // namespace
