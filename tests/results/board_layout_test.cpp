// Where the score board, the hand list and the player card put their
// controls, how a seat's portrait fits its place, and what loading the
// windows does to them.
#include "messages/SeatPlayerView.h"
#include "results/FanLines.h"
#include "results/HeroWindow.h"
#include "results/InformationWindow.h"
#include "results/ScoreWindow.h"
#include "support/TestClient.h"
#include "table/Pictures.h"
#include <QListWidget>
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>

namespace {
// Copies an array of widget pointers into a vector, so every case holds one type. Single widgets
// are given in braces instead.
template <typename Controls>
std::vector<QWidget*> Widgets(const Controls& controls) {
    return {controls.begin(), controls.end()};
}

// The share of pixels in which two pictures of one size differ visibly.
double DifferingShare(const QImage& a, const QImage& b) {
    // Both pictures are read as ARGB32, so pixel() compares like with like. The loops run over a's
    // size.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            // A pixel differs when the summed channel gaps exceed 24. For example, gaps of 10, 10
            // and 5 give 25 and count.
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 24) ++differing;
        }
    // The count is divided by the pixel total, giving a share from 0 to 1.
    return double(differing) / (x.width() * x.height());
}

class BoardLayout : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(t.Load(), std::nullopt); }
    TestClient t;
};

// Each rect is (left, top, width, height), compared with the control's geometry after loading.
TEST_F(BoardLayout, EveryControlHasItsPlaceAndSize) {
    ScoreWindow& score = t->Score();
    HeroWindow& hero = t->Hero();
    InformationWindow& card = t->Information();
    struct Case {
        const char* controls;
        std::vector<QWidget*> widgets;
        std::vector<QRect> places;
    };
    const Case cases[] = {
        {"Score.State",
         Widgets(score.State),
         {{6, 84, 151, 328}, {162, 84, 155, 328}, {322, 84, 155, 328}, {485, 84, 149, 328},
          {8, 422, 147, 50}, {164, 422, 151, 50}, {326, 422, 149, 50}, {486, 422, 147, 50}}},
        {"Score.Tou", Widgets(score.Tou), {{8, 32, 45, 41}, {168, 32, 45, 41}, {328, 32, 45, 41}, {488, 32, 45, 41}}},
        {"Score.ID", Widgets(score.ID), {{56, 40, 38, 14}, {216, 40, 38, 14}, {376, 40, 38, 14}, {536, 40, 38, 14}}},
        {"Score.Image1", Widgets(score.Image1), {{598, 8, 19, 23}, {618, 8, 23, 21}}},
        {"Hero.Num", {hero.Num}, {{8, 74, 121, 316}}},
        {"Hero.Grade", Widgets(hero.Grade), {{134, 74, 123, 314}, {260, 74, 125, 315}, {394, 74, 127, 314}, {528, 74, 123, 314}}},
        {"Hero.sumScore", Widgets(hero.sumScore), {{144, 408, 113, 25}, {272, 408, 113, 25}, {400, 408, 113, 25}, {536, 408, 113, 25}}},
        {"Hero.Label2", {hero.Label2}, {{32, 408, 97, 25}}},
        {"Hero.Tou", Widgets(hero.Tou), {{136, 24, 41, 41}, {264, 24, 41, 41}, {392, 24, 41, 41}, {528, 24, 41, 41}}},
        {"Hero.ID", Widgets(hero.ID), {{176, 32, 38, 14}, {304, 32, 38, 14}, {432, 32, 38, 14}, {568, 32, 38, 14}}},
        {"Hero.Label1", {hero.Label1}, {{16, 32, 90, 14}}},
        {"Hero.Image1", Widgets(hero.Image1), {{608, 8, 17, 17}, {628, 8, 21, 17}}},
        {"Information captions",
         Widgets(card.Label),
         {{22, 40, 85, 19}, {24, 72, 87, 19}, {24, 104, 85, 19}, {24, 136, 86, 19}, {24, 168, 85, 19},
          {24, 200, 84, 19}, {24, 232, 84, 19}, {24, 264, 84, 19}, {24, 296, 84, 19}}},
        {"Information.Inf",
         Widgets(card.Inf),
         {{128, 40, 68, 15}, {128, 72, 68, 15}, {128, 104, 68, 15}, {128, 136, 68, 15}, {128, 168, 68, 15},
          {128, 200, 68, 15}, {128, 232, 68, 15}, {128, 264, 68, 15}, {128, 296, 68, 15}}},
    };
    for (const Case& c : cases) {
        // The sizes are asserted first, so the index below never runs past either list.
        ASSERT_EQ(c.widgets.size(), c.places.size()) << c.controls;
        for (size_t k = 0; k < c.widgets.size(); ++k) EXPECT_EQ(c.widgets[k]->geometry(), c.places[k]) << c.controls << "(" << k << ")";
    }
}

// A pixel is ink when its gray value is below 128.
bool IsInk(QRgb pixel) { return qGray(pixel) < 128; }

// Where a list's picture holds ink of its text.
struct Ink {
    // rows[y] turns true at the first ink pixel of row y, and the inner loop stops there.
    explicit Ink(const QImage& picture) : image(picture), rows(size_t(picture.height()), false) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width() && !rows[size_t(y)]; ++x) rows[size_t(y)] = IsInk(image.pixel(x, y));
    }
    // The rightmost column with ink in a band of pixel rows; -1 for none.
    int RightmostIn(const QRect& band) const {
        // Scans every column of each pixel row from band.top() to band.bottom(), inclusive.
        int rightmost = -1;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (IsInk(image.pixel(x, y))) rightmost = std::max(rightmost, x);
        return rightmost;
    }
    QImage image;
    // Per pixel row: some ink.
    std::vector<bool> rows;
};

// A self-drawn win whose patterns have three- and two-character labels: its
// fan lines stand 12 pixels apart, each clearly apart from the next (自摸 from the
// total below it), and the fan text of every pattern starts in one column,
// as the blanks after the labels mean it to.
TEST_F(BoardLayout, AWinnersLinesKeepToTheirRowsAndTheirFanTextToOneColumn) {
    namespace Item = ResultItem;
    // All seats' items are cleared first, so only the winner's values below produce lines.
    for (SeatResultItems& seat : t->handResult) seat.fill(0);
    SeatResultItems& winner = t->handResult[0];
    winner[Item::Suits] = 0x22;      // 对对胡, 混一色: 5番
    winner[Item::Shapes] = 0x22;     // 不动手, 六连: 5番
    winner[Item::Waits] = 0x22;      // 压档 1番, 平摸 5番
    winner[Item::FirstTong] = 1;     // 1通 1番
    winner[Item::KongWin] = 1;       // 杠开 5番
    winner[Item::WinKind] = 2;       // 自摸 × 2
    winner[Item::FanLow] = 40;
    winner[Item::Outcome] = 1;
    ShowFanDetails(*t);
    ScoreWindow& score = t->Score();
    score.show();
    QListWidget& list = *score.State[0];
    // Items 17 and 18 are the win-kind line and the total line. This makes sure 19 lines exist
    // before the geometry checks.
    ASSERT_EQ(list.item(17)->text(), QStringLiteral("自摸     × 2"));
    ASSERT_TRUE(list.item(18)->text().startsWith(QStringLiteral("总番数")));

    // The viewport is grabbed because visualItemRect gives viewport coordinates, so ink rows line
    // up with item rects.
    const Ink ink(list.viewport()->grab().toImage());
    for (int k = 0; k < 18; ++k) {
        const QRect row = list.visualItemRect(list.item(k)), next = list.visualItemRect(list.item(k + 1));
        ASSERT_EQ(next.top() - row.top(), 12) << "row " << k;
        if (list.item(k)->text().isEmpty() || list.item(k + 1)->text().isEmpty()) continue;
        int blank = 0;
        // Counts ink-free pixel rows from one line's centre to the next's. At least two keep
        // neighbouring lines apart.
        for (int y = row.center().y(); y <= next.center().y(); ++y) blank += !ink.rows[size_t(y)];
        EXPECT_GE(blank, 2) << "rows " << k << " and " << k + 1 << " run into each other";
    }
    auto rightmost = [&](int k) { return ink.RightmostIn(list.visualItemRect(list.item(k))); };
    for (int k : {1, 3, 4, 7, 16}) EXPECT_EQ(rightmost(k), rightmost(0)) << list.item(k)->text().toStdString() << " ends where 对对胡's 5番 does";
    EXPECT_EQ(rightmost(8), rightmost(6)) << "1通's 1番 ends where 压档's does";
}

TEST_F(BoardLayout, ASeatedPlayersPortraitShowsWholeInItsPlaceOnBothBoards) {
    t->playerInfo[2].NickName = QStringLiteral("老王");
    // Seats player 2 with portrait 13, the entry read from PortraitIds below.
    ShowSeatPlayer(*t, 2, 13);
    const QImage portrait = PictureOfResource(t->resourceIds.PortraitIds[13]).toImage();
    for (QLabel* tou : {t->Score().Tou[2], t->Hero().Tou[2]}) {
        // The expected picture is the whole portrait stretched to the label's size. Fewer than 2%
        // of pixels may differ.
        const QImage whole = portrait.scaled(tou->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(DifferingShare(tou->grab().toImage(), whole), 0.02) << tou->window()->windowTitle().toStdString();
    }
}

TEST_F(BoardLayout, LoadingTheHandListScrollsEveryResultListThatHasLinesToItsEnd) {
    HeroWindow& hero = t->Hero();
    // Items are added straight into the hand lists before Hero_Form_Load runs.
    const int lines[] = {40, 1, 0, 60};  // more than a list shows, one, none, more
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < lines[s]; ++k) hero.Grade[s]->addItem(QStringLiteral("%1 金币").arg(k, 9));
    hero.Hero_Form_Load();
    hero.show();
    for (int s = 0; s < 4; ++s) {
        QListWidget& grade = *hero.Grade[s];
        // The row of the item under (2, 2) is the first one shown. For an empty list there is no
        // item, so the row is -1, which equals lines[s] - 1 for zero lines. For one line the row
        // is 0.
        const int top = grade.indexAt(QPoint(2, 2)).row();
        if (lines[s] > 1) {
            EXPECT_GT(top, 0) << "seat " << s << " scrolled";
            EXPECT_TRUE(grade.viewport()->rect().contains(grade.visualItemRect(grade.item(lines[s] - 1)))) << "seat " << s;
        } else {
            EXPECT_EQ(top, lines[s] - 1) << "seat " << s << " has nothing to scroll";
        }
    }
}
}  // namespace
