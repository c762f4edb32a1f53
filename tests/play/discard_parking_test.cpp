/*
 * Checks how ParkLastDiscard moves the last discard from the table centre (494, 359) onto its
 * seat's rows of discards, and how ReceiveTiles declines to park anything after a kong or a
 * tileless discard. The fixture's Discard records the discarder, image and tile in the table, then
 * moves the image to the centre. ParkDiscards then parks each image, passing the bit of seat (seat
 * + 3) % 4 and kDealPass. Each case checks the parked image's place, size and stacking against the
 * other images. It also checks DiscardBlinkCount and the seconds the virtual clock has slept.
 */
#include "play/DiscardParking.h"
#include "table/WallLayout.h"
#include "play/ReceiveTiles.h"
#include "shared/RuntimeError.h"
#include "support/TableChecks.h"
#include "support/TestClient.h"
#include "table/MainForm.h"
#include <gtest/gtest.h>

namespace {
// The count passed to ParkLastDiscard for a four-tile pass. With it parking takes no pause, so the
// clock stays at 0 s, while a count of 1 sleeps 0.4 s per call.
constexpr int kDealPass = 4;

// A left/top pair, so a failed EXPECT_EQ prints both coordinates together instead of two separate
// mismatches.
struct Place {
    Place(double l, double t) : left(l), top(t) {}
    double left, top;
    // The defaulted equality compares both doubles exactly, which fits the whole-pixel places
    // expected here.
    bool operator==(const Place&) const = default;
};

// Lives in the same unnamed namespace as Place, so gtest finds it through argument-dependent
// lookup when it prints a failure.
std::ostream& operator<<(std::ostream& out, const Place& p) { return out << "(" << p.left << ", " << p.top << ")"; }

class DiscardParkingTest : public ::testing::Test {
protected:
    // Loading must report no error before the seats get their bits. The code under test finds
    // seats by these bits, so each seat s gets kSeatBits[s] before RearmTable runs on the loaded
    // client.
    void SetUp() override {
        ASSERT_EQ(t.Load(), std::nullopt);
        for (int s = 0; s < 4; ++s) t->seatInfo[s].SeatBit = kSeatBits[s];
        RearmTable(*t);
    }

    ImageControl& Image(int index) { return *t->mainForm->MJ_Image.at(index); }
    // Leaves image `index` in the centre as the last discard of a seat.
    void Discard(int seat, int index, int16_t tile = 0x45) {
        t->table.LastDiscarder = int16_t(seat);
        t->table.LastDiscardImage = int16_t(index);
        t->table.LastDiscardTile = tile;
        // A 30x36 image at (494, 359). Cases that expect nothing to move compare against exactly
        // this place.
        Image(index).Move(494, 359, 30, 36);
    }
    // Parks `n` discards of a seat by deal passes (no pause); their places in order.
    std::vector<Place> ParkDiscards(int seat, int n) {
        std::vector<Place> places;
        for (int i = 0; i < n; ++i) {
            Discard(seat, i);
            // Seat 0's discards are passed kSeatBits[3], and seat 3's are passed kSeatBits[2]. For
            // seat 0, kSeatBits[3] is the bit that releases its waiting discard in the own-discard
            // case below.
            ParkLastDiscard(*t, kSeatBits[(seat + 3) % 4], kDealPass);
            // Image i is reused as discard i for every seat. The place is read right after its own
            // parking, so later calls moving the same images do not matter.
            places.push_back({Image(i).Left(), Image(i).Top()});
        }
        return places;
    }

    TestClient t;
};

TEST_F(DiscardParkingTest, TheFirstDiscardOfEachSeatLiesAtItsRowStartAndBlinks) {
    struct Expected {
        int seat;
        double left, top, width, height;
        bool inFront;
    };
    // The size differs by seat because each seat's row lies in its own direction. inFront says
    // whether the parked image must end up above all others or below all others.
    const Expected seats[] = {
        {0, 358, 438, 36, 50, false},
        {1, 287, 238, 48, 35, true},
        {2, 635, 238, 30, 36, true},
        {3, 758, 438, 48, 35, true},  // sent back, then brought forward by the re-stacking
    };
    for (const Expected& e : seats) {
        SCOPED_TRACE(e.seat);
        // Reset before each seat, so the 3 checked below comes from this parking alone.
        t->table.DiscardBlinkCount = 0;
        // Images 40 to 43 keep each seat's tile apart from the others.
        Discard(e.seat, 40 + e.seat);
        ParkLastDiscard(*t, kSeatBits[(e.seat + 3) % 4], kDealPass);
        const ImageControl& image = Image(40 + e.seat);
        EXPECT_EQ(Place(image.Left(), image.Top()), Place(e.left, e.top));
        EXPECT_EQ(image.Width(), e.width);
        EXPECT_EQ(image.Height(), e.height);
        EXPECT_TRUE(e.inFront ? InFrontOfAll(image) : BehindAll(image));
        EXPECT_EQ(t->table.DiscardBlinkCount, 3);
        EXPECT_EQ(t->table.LastDiscardImage, 40 + e.seat);  // the parked tile stays the last discard
    }
    EXPECT_DOUBLE_EQ(t.clock->sleptSeconds, 0);  // deal passes park without the pause
}

TEST_F(DiscardParkingTest, RowsHoldEightTilesAndTheNextRowStartsFromTheRowStart) {
    // Worked numbers for seat 0: its row runs right in 36-pixel steps from 358, so discard 7 lies
    // at 358 + 252 = 610. Discard 8 starts a new row back at 358, 32 pixels higher, at top 406.
    // Seat 2 runs left in 30-pixel steps from 635, and its second row lies 22 pixels lower.
    const std::pair<int, std::vector<std::pair<int, Place>>> seats[] = {
        {0, {{1, {394, 438}}, {7, {358 + 7 * 36, 438}}, {8, {358, 438 - 32}}}},
        {1, {{1, {282, 256}}, {7, {287 - 35, 238 + 7 * 18}}, {8, {287 + 43, 238}}}},
        {2, {{1, {605, 238}}, {7, {635 - 7 * 30, 238}}, {8, {635, 238 + 22}}}},
        {3, {{1, {753, 420}}, {7, {758 - 35, 438 - 7 * 18}}, {8, {758 - 43, 438}}}},
    };
    for (const auto& [seat, expected] : seats) {
        SCOPED_TRACE(seat);
        // Nine discards are enough to reach index 8, the first tile of a second row.
        const std::vector<Place> places = ParkDiscards(seat, 9);
        for (const auto& [index, place] : expected) EXPECT_EQ(places[index], place) << "discard " << index + 1;
    }
}

TEST_F(DiscardParkingTest, TheRightSeatsLowerTilesCoverTheOnesAboveAndEachRowCoversTheRowsBefore) {
    auto park = [&](int i) {
        Discard(3, 50 + i);
        ParkLastDiscard(*t, kSeatBits[2], kDealPass);
    };
    auto z = [&](int i) { return Image(50 + i).zValue(); };
    // Within one row each later tile of the right seat stacks below the one before, so lower tiles
    // cover the ones above.
    for (int i = 0; i < 8; ++i) park(i);
    for (int i = 1; i < 8; ++i) EXPECT_GT(z(i - 1), z(i)) << i;
    std::vector<double> firstRow;
    for (int i = 0; i < 8; ++i) firstRow.push_back(z(i));

    // Entry 8 starts the second row. The first row's z-values must stay unchanged, and the new
    // tile must sit above even the top of row one.
    park(8);  // only entry 8 comes forward
    EXPECT_EQ(t->table.RightDiscardImages[8], 58);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(z(i), firstRow[i]) << i;
    EXPECT_GT(z(8), firstRow[0]);

    // Entries 9 to 15 finish row two, and entry 16 starts row three, since rows hold eight. z(15)
    // above z(0) and z(16) above z(8) show that each row covers the rows before it.
    for (int i = 9; i < 17; ++i) park(i);
    EXPECT_EQ(t->table.RightDiscardCount, 17);
    for (int i = 9; i < 16; ++i) EXPECT_GT(z(i - 1), z(i)) << i;
    EXPECT_GT(z(15), z(0));
    EXPECT_GT(z(16), z(8));
}

TEST_F(DiscardParkingTest, NothingIsParkedAfterAKongOrForADiscardWithoutATile) {
    struct Case {
        const char* name;
        bool kong;
        int16_t tile;
    };
    for (const Case& k : {Case{"kong", true, 0x45}, Case{"no tile", false, 0}}) {
        SCOPED_TRACE(k.name);
        Discard(1, 40, k.tile);
        t->table.KongDeclared = k.kong;
        t->table.DiscardBlinkCount = 0;
        const double slept = t.clock->sleptSeconds;
        // A single-tile ReceiveTiles for seat 2 goes through the parking step. A kong or a zero
        // tile must stop it before it moves, blinks or sleeps. In both cases KongDeclared ends up
        // false.
        ReceiveTiles(*t, kSeatBits[2], 1, {});
        EXPECT_EQ(Place(Image(40).Left(), Image(40).Top()), Place(494, 359));
        EXPECT_EQ(t->table.DiscardBlinkCount, 0);
        EXPECT_DOUBLE_EQ(t.clock->sleptSeconds, slept);
        EXPECT_FALSE(t->table.KongDeclared);
    }
}

TEST_F(DiscardParkingTest, TheOwnDiscardWaitsInTheCentreUntilTheRightSeatDraws) {
    Discard(0, 40);
    // Seat 2's bit only pauses 0.4 s and leaves the own discard in the centre. Seat 3's bit then
    // pauses another 0.4 s and parks it at seat 0's row start with three blinks.
    ParkLastDiscard(*t, kSeatBits[2], 1);
    EXPECT_DOUBLE_EQ(t.clock->sleptSeconds, 0.4);
    EXPECT_EQ(Place(Image(40).Left(), Image(40).Top()), Place(494, 359));
    EXPECT_EQ(t->table.DiscardBlinkCount, 0);

    ParkLastDiscard(*t, kSeatBits[3], 1);
    EXPECT_DOUBLE_EQ(t.clock->sleptSeconds, 0.8);
    EXPECT_EQ(Place(Image(40).Left(), Image(40).Top()), Place(358, 438));
    EXPECT_EQ(t->table.DiscardBlinkCount, 3);
}

TEST_F(DiscardParkingTest, ATwentyFifthRightDiscardIsARunTimeError) {
    // 24 discards, three full rows of eight, are accepted. A twenty-fifth must throw.
    ParkDiscards(3, 24);
    Discard(3, 30);
    EXPECT_THROW(ParkLastDiscard(*t, kSeatBits[2], kDealPass), RuntimeError);
}
}  // namespace
