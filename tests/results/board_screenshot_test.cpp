// Renders the score board, the hand list and the player card of a seated
// table offscreen to PNG files in the build folder (screenshots/), so that a
// person can look at them.
#include "messages/SeatPlayerView.h"
#include "wire/General.h"
#include "results/HeroWindow.h"
#include "results/InformationWindow.h"
#include "results/ScoreWindow.h"
#include "results/Settlement.h"
#include "support/TestClient.h"
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {
namespace Item = ResultItem;

// A self-drawn win of the right seat with many fan lines and a 通 line: 27
// lines a list, as many as a list shows.
void SettleSelfDrawnWin(Client& c) {
    for (SeatResultItems& seat : c.handResult) {
        seat.fill(0);
        seat[Item::Room] = 3;
        seat[Item::Unit] = 1;
    }
    SeatResultItems& winner = c.handResult[3];
    winner[Item::Suits] = 0x14;
    winner[Item::Shapes] = 0x23;
    winner[Item::Waits] = 0x12;
    winner[Item::WinKind] = 2;
    winner[Item::FirstTong] = 1;
    winner[Item::ZhiFan] = 3;
    winner[Item::ZhiFan + 2] = 1;
    winner[Item::KongWin] = 1;
    winner[Item::FanLow] = 96;
    winner[Item::MoneyLow] = 0x60;
    winner[Item::MoneyLow + 1] = 0x09;
    winner[Item::Outcome] = 1;
    for (int s = 0; s < 3; ++s) {
        c.handResult[s][Item::FanSign] = 2;
        c.handResult[s][Item::FanLow] = 32;
        c.handResult[s][Item::MoneyLow] = 0x20;
        c.handResult[s][Item::MoneyLow + 1] = 0x03;
        c.handResult[s][Item::Outcome] = 2;
    }
    GameMessage unused;
    SettleHand(c, unused);
}
}  // namespace

TEST(BoardScreenshot, RendersTheBoardsOfASeatedTable) {
    QDir().mkpath(QStringLiteral(DRAVIK_SCREENSHOT_DIR));
    TestClient t;
    ASSERT_EQ(t.Load(), std::nullopt);
    const char16_t* const names[] = {u"我自己", u"张三丰", u"老王", u"长长的名字"};
    for (int s = 0; s < 4; ++s) {
        t->playerInfo[s].NickName = QString::fromUtf16(names[s]);
        ShowSeatPlayer(*t, s, s * 6);
    }
    // Two hands before the settled one, written as the settlement writes them.
    for (int hand = 1; hand <= 2; ++hand) {
        t->Hero().Num->addItem(PadRight(QString::number(hand), 12));
        for (QListWidget* grade : t->Hero().Grade) grade->addItem(PadRight(QString::number(-12 * hand), 9) + QStringLiteral("金币"));
    }
    t->table.HandNumber = 3;
    SettleSelfDrawnWin(*t);
    t->playerInfo[2].Area = QStringLiteral("北京");
    FillInformationCard(*t, 2);
    for (auto [window, file] : {std::pair<QWidget*, const char*>{&t->Score(), "score-board.png"},
                                {&t->Hero(), "hand-list.png"}, {&t->Information(), "player-card.png"}}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(window->grab().toImage().save(QStringLiteral(DRAVIK_SCREENSHOT_DIR "/") + QLatin1String(file)));
    }
}
