// The score board, hand list and player card as the user handles them.
#include "wire/IniFile.h"
#include "results/HandHistory.h"
#include "results/HeroWindow.h"
#include "results/InformationWindow.h"
#include "results/ScoreWindow.h"
#include "support/MouseDrag.h"
#include "support/TestClient.h"
#include "table/MainForm.h"
#include "platform/VideoView.h"
#include "window/TableMouse.h"
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {
// Each test starts from a freshly loaded client; SetUp stops the test unless Load returns no
// error.
class SideWindows : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(t.Load(), std::nullopt); }
    // Hands 1 to n stored, each with its number as the one line of list 0.
    void StoreHands(int n) {
        // Hands go to the file at HandHistoryPath, one section per hand named juNum:N with a count
        // of 1 for list 0 and the line "hand N". StoreHands(5) writes juNum:1 to juNum:5, so Shown
        // tells which hand a double click loaded.
        classIniFile ini;
        ini.SetINIFileName(HandHistoryPath(*t));
        for (int hand = 1; hand <= n; ++hand)
            ini.WriteIniKeys(QStringLiteral("juNum:%1").arg(hand),
                             {{QStringLiteral("count( 0 )"), "1"}, {QStringLiteral("count( 0 )( 0 )"), QStringLiteral("hand %1").arg(hand)}});
    }
    // Adds n rows to Num, numbered 1 to n, and a zero-money row to each Grade list, so every list
    // has the same count and row k stands for hand k + 1 until a test edits its text.
    void AddHandLines(int n) {
        for (int k = 0; k < n; ++k) {
            t->Hero().Num->addItem(QString::number(k + 1));
            for (QListWidget* grade : t->Hero().Grade) grade->addItem(QStringLiteral("0        金币"));
        }
    }
    // The first line of the score board's list 0, or an empty string when that list holds nothing,
    // so a check never reads a missing item.
    QString Shown() { return t->Score().State[0]->count() ? t->Score().State[0]->item(0)->text() : QString(); }
    TestClient t;
};

TEST_F(SideWindows, BoardsHaveTheirSizesAndCloseAreasHideThem) {
    EXPECT_EQ(t->Score().size(), QSize(640, 480));
    EXPECT_EQ(t->Hero().size(), QSize(655, 454));
    EXPECT_EQ(t->Information().size(), QSize(220, 330));
    // Each board is shown again before each of its two Image1 areas is clicked, so both areas are
    // checked from a visible board.
    for (BoardWindow* board : {static_cast<BoardWindow*>(&t->Score()), static_cast<BoardWindow*>(&t->Hero())}) {
        for (int k = 0; k < 2; ++k) {
            board->show();
            QLabel* area = board == &t->Score() ? t->Score().Image1[k] : t->Hero().Image1[k];
            QTest::mouseClick(area, Qt::LeftButton);
            EXPECT_FALSE(board->isVisible()) << board->windowTitle().toStdString() << " area " << k;
        }
    }
}

// Any button drags; of the controls only the hand list's names, portraits
// and hint pass the press on to their window.
TEST_F(SideWindows, ABoardFollowsAPressOfAnyButtonOnItsSurfaceAndOnTheControlsThatMoveIt) {
    ScoreWindow& score = t->Score();
    HeroWindow& hero = t->Hero();
    struct Case {
        const char* control;
        QWidget* target;
        bool moves;
    };
    // Every control is dragged with each button by the same offset: a window that follows ends at
    // (130, 120), one that does not stays at (100, 100). Num is pressed through its viewport, the
    // widget that gets a list's mouse events.
    const Case cases[] = {
        {"Score surface", &score, true},     {"Score.ID", score.ID[1], false},     {"Score.Tou", score.Tou[2], false},
        {"Score.State", score.State[0], false}, {"Score.Image1", score.Image1[0], false},
        {"Hero surface", &hero, true},       {"Hero.ID", hero.ID[0], true},        {"Hero.Tou", hero.Tou[3], true},
        {"Hero.Label1", hero.Label1, true},  {"Hero.Label2", hero.Label2, false},  {"Hero.sumScore", hero.sumScore[1], false},
        {"Hero.Num", hero.Num->viewport(), false},
    };
    for (const Case& c : cases)
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            SCOPED_TRACE(testing::Message() << c.control << " button " << button);
            // The window goes back to (100, 100) and is shown before each drag, so the move of an
            // earlier case does not carry over.
            QWidget& window = *c.target->window();
            window.move(100, 100);
            window.show();
            DragWithMouse(*c.target, button, QPoint(2, 2), QPoint(30, 20));
            EXPECT_EQ(window.pos(), c.moves ? QPoint(130, 120) : QPoint(100, 100));
            // No drag hides the window, not even one that starts on the score board's Image1 close
            // area.
            EXPECT_TRUE(window.isVisible());
        }
}

// The window manager keeps a window in front of the one it stands for: a
// click on the table cannot bury a shown board, which the score button would
// then take for open and hide unseen.
TEST_F(SideWindows, TheBoardsStandForTheTableWindow) {
    // A widget has a window handle only once shown, so each board is shown before its transient
    // parent is read.
    for (QWidget* board : {static_cast<QWidget*>(&t->Score()), static_cast<QWidget*>(&t->Hero())}) {
        board->show();
        ASSERT_NE(board->windowHandle(), nullptr);
        EXPECT_EQ(board->windowHandle()->transientParent(), t->mainForm->windowHandle()) << board->windowTitle().toStdString();
    }
}

TEST_F(SideWindows, ADoubleClickInTheHandListOpensTheHandOfThatPosition) {
    StoreHands(5);
    AddHandLines(4);
    HeroWindow& hero = t->Hero();
    // The numbers shown skip (an aborted hand left no line); the position decides.
    hero.Num->item(3)->setText("5");
    hero.Num->setCurrentRow(3);
    hero.Hero_Num_DblClick();
    EXPECT_EQ(Shown(), QStringLiteral("hand 4"));
    EXPECT_TRUE(t->Score().isVisible());

    hero.Grade[2]->setCurrentRow(1);
    // The board is hidden first, so the check shows that the double click on Grade[2] brings it
    // back; row 1 there loads hand 2.
    t->Score().hide();
    QTest::mouseDClick(hero.Grade[2]->viewport(), Qt::LeftButton, {}, hero.Grade[2]->visualItemRect(hero.Grade[2]->item(1)).center());
    EXPECT_EQ(Shown(), QStringLiteral("hand 2"));
    EXPECT_TRUE(t->Score().isVisible());
}

TEST_F(SideWindows, ADoubleClickWithoutASelectionKeepsTheBoardButBringsItUp) {
    StoreHands(1);
    AddHandLines(1);
    // A line put on the board by hand stands for what it held before the double click, and must
    // still be its first line after it.
    t->Score().State[0]->addItem(QStringLiteral("current"));
    t->Hero().Num->setCurrentRow(-1);
    t->Hero().Hero_Num_DblClick();
    EXPECT_EQ(Shown(), QStringLiteral("current"));
    EXPECT_TRUE(t->Score().isVisible());
}

TEST_F(SideWindows, PressingALineSelectsItInEveryList) {
    AddHandLines(8);
    HeroWindow& hero = t->Hero();
    // Shown so the rows have rectangles to press. A press on Grade[2] row 5 moves Num and every
    // Grade list to row 5; a press on Num row 2 then moves every Grade list to row 2.
    hero.show();
    QTest::mousePress(hero.Grade[2]->viewport(), Qt::LeftButton, {}, hero.Grade[2]->visualItemRect(hero.Grade[2]->item(5)).center());
    EXPECT_EQ(hero.Num->currentRow(), 5);
    for (QListWidget* grade : hero.Grade) EXPECT_EQ(grade->currentRow(), 5);
    QTest::mousePress(hero.Num->viewport(), Qt::LeftButton, {}, hero.Num->visualItemRect(hero.Num->item(2)).center());
    for (QListWidget* grade : hero.Grade) EXPECT_EQ(grade->currentRow(), 2);
}

TEST_F(SideWindows, TheCardOfAVideoViewShowsThatSeatsRecordOnce) {
    MainForm& f = *t->mainForm;
    f.resize(1000, 700);
    PlayerInfo& p = t->playerInfo[3];
    p.NickName = QStringLiteral("老王");
    p.Sex = 2;
    p.Area = QStringLiteral("北京");
    p.Points = 1250.5;
    p.Credit = 100;
    p.LoginCount = 12;
    p.DropCount = 1;
    p.WinCount = 7;
    p.LossCount = 5;
    // Video view 3's mouse event fills the card's Inf labels in order: name, sex, area, points,
    // credit, log-ins, drops, wins and losses; Sex 2 shows as 男.
    f.vshow1[3]->OnMouseEvent();
    InformationWindow& card = t->Information();
    ASSERT_TRUE(card.isVisible());
    QStringList values;
    for (QLabel* label : card.Inf) values << label->text();
    EXPECT_EQ(values, (QStringList{QStringLiteral("老王"), QStringLiteral("男"), QStringLiteral("北京"), "1250.5", "100", "12", "1", "7", "5"}));
    const QRect table = f.frameGeometry();
    // x is the frame's left plus Pic1's x plus two thirds of the frame width, y the frame's top
    // plus Pic1's y plus int(0.14 × height); a 1000 by 700 frame would give offsets 666 and 98.
    EXPECT_EQ(card.pos().x() - table.left() - f.Pic1->x(), 2 * table.width() / 3) << "view 3 starts two thirds along";
    EXPECT_EQ(card.pos().y(), f.Pic1->y() + table.top() + int(0.14 * table.height()));

    // shown: not moved or refilled by another view
    const QPoint where = card.pos();
    t->playerInfo[1].NickName = QStringLiteral("other");
    f.vshow1[1]->OnMouseEvent();
    EXPECT_EQ(card.pos(), where);
    EXPECT_EQ(card.Inf[0]->text(), QStringLiteral("老王"));

    // the pointer over the table hides it
    MainForm_Pic1_MouseMove(*t, 10, 10);
    EXPECT_FALSE(card.isVisible());
}

TEST_F(SideWindows, TheCardShowsSexAsTheRecordHoldsItAndNothingForAnEmptySeat) {
    t->playerInfo[1].NickName = QStringLiteral("a");
    // Sex 0 shows 女, and 1 and 2 both show 男. The card is hidden before each event, since a shown
    // card is not refilled.
    for (auto [sex, shown] : {std::pair{0, u"女"}, std::pair{1, u"男"}, std::pair{2, u"男"}}) {
        t->playerInfo[1].Sex = uint8_t(sex);
        t->Information().hide();
        MainForm_vshow1_MouseEvent(*t, 1);
        EXPECT_EQ(t->Information().Inf[1]->text(), QString::fromUtf16(shown)) << sex;
    }
    t->Information().hide();
    MainForm_vshow1_MouseEvent(*t, 2);
    EXPECT_FALSE(t->Information().isVisible()) << "no player at seat 2";
}
}  // namespace
