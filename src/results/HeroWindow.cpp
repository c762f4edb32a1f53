/*
 * Builds the hand list: a hand-number list, four seat result lists with totals, and the portraits
 * and names placed from kHeads, which also lays out the background. Pressing a line in any list
 * moves all five lists to the same row, so a hand reads straight across. A double-click on any
 * list's viewport is caught by the event filter; it loads that row's hand and shows the score
 * board over the table window. Client::Hero creates the window on its first call and keeps it
 * above the table.
 */
#include "results/HeroWindow.h"
#include "wire/General.h"
#include "results/HandHistory.h"
#include "results/ScoreWindow.h"
#include "shared/Client.h"
#include "table/pictures/SideWindowPictures.h"
#include "table/SideWindows.h"
#include <QEvent>

namespace {
// For each seat, the portrait's rectangle and then the name's. The background drawing uses the
// same values, so the controls sit on their frames.
constexpr BoardHeads kHeads{{{{136, 24, 41, 41}, {176, 32, 38, 14}},
                             {{264, 24, 41, 41}, {304, 32, 38, 14}},
                             {{392, 24, 41, 41}, {432, 32, 38, 14}},
                             {{528, 24, 41, 41}, {568, 32, 38, 14}}}};
}  // namespace

HeroWindow::HeroWindow(Client& c)
    : BoardWindow(QStringLiteral("英雄榜"), HandListSize, [] { return DrawHandListBackground(kHeads); }, kLightText, true),
      c_(c) {
    // kGrades holds each seat's result list; kTotals holds the x of each seat's total label, all
    // on the row at y 408.
    static constexpr QRect kGrades[] = {{134, 74, 123, 314}, {260, 74, 125, 315}, {394, 74, 127, 314}, {528, 74, 123, 314}};
    static constexpr int kTotals[] = {144, 272, 400, 536};
    Num = AddList({8, 74, 121, 316});
    for (int s = 0; s < 4; ++s) {
        Grade[s] = AddList(kGrades[s]);
        sumScore[s] = AddLabel({kTotals[s], 408, 113, 25});
        Tou[s] = AddImage(kHeads[s].portrait);
        // A long name is cut at the label's edge.
        ID[s] = AddLabel(kHeads[s].name, QStringLiteral("玩家%1").arg(s));
        // The portraits, the names and the hint move the list as its surface does.
        DragFrom(*Tou[s]);
        DragFrom(*ID[s]);
    }
    Label2 = AddLabel({32, 408, 97, 25}, QStringLiteral("输赢总分："));
    Label1 = AddLabel({16, 32, 90, 14}, QStringLiteral("点击查看明细"));
    DragFrom(*Label1);
    Image1 = {AddCloseArea({608, 8, 17, 17}, 0), AddCloseArea({628, 8, 21, 17}, 1)};

    connect(Num, &QListWidget::itemPressed, this, [this] { Hero_Num_MouseDown(); });
    // Mouse events reach a list's viewport, not the list itself, so the filter watches the
    // viewports.
    Num->viewport()->installEventFilter(this);
    for (int s = 0; s < 4; ++s) {
        connect(Grade[s], &QListWidget::itemPressed, this, [this, s] { Hero_Grade_MouseDown(s); });
        Grade[s]->viewport()->installEventFilter(this);
    }
    Hero_Form_Load();
}

void HeroWindow::Hero_Form_Load() {
    setWindowState(Qt::WindowNoState);
    CenterOnMainForm(c_, *this);
    for (QListWidget* grade : Grade) ShowLastLine(*grade);
}

// A double-click anywhere in a list, on a line or below the last one.
bool HeroWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick) return false;
    if (watched == Num->viewport()) {
        Hero_Num_DblClick();
        // Returning true keeps the list from handling the double-click itself.
        return true;
    }
    for (int s = 0; s < 4; ++s) {
        if (watched != Grade[s]->viewport()) continue;
        Hero_Grade_DblClick(s);
        return true;
    }
    return false;
}

void HeroWindow::Hero_Grade_DblClick(int index) { OpenHand(Grade[index]->currentRow()); }

void HeroWindow::Hero_Num_DblClick() { OpenHand(Num->currentRow()); }

void HeroWindow::Hero_Grade_MouseDown(int index) {
    const int row = Grade[index]->currentRow();
    // Pressing row 3 in Grade[1] sets row 3 in Num and in Grade[0], Grade[2] and Grade[3].
    Num->setCurrentRow(row);
    for (int s = 0; s < 4; ++s)
        if (s != index) Grade[s]->setCurrentRow(row);
}

void HeroWindow::Hero_Num_MouseDown() {
    for (QListWidget* grade : Grade) grade->setCurrentRow(Num->currentRow());
}

// The line's position names the hand, not the number it shows.
void HeroWindow::OpenHand(int position) {
    // Rows count from 0 and hands from 1, so row 0 loads hand 1. With no current row, currentRow
    // is -1 and hand 0 is asked for.
    LoadHandHistory(c_, static_cast<int16_t>(position + 1));
    ScoreWindow& score = c_.Score();
    CenterOnMainForm(c_, score);
    score.show();
    score.raise();
}

HeroWindow& Client::Hero() {
    // Made once; every later call returns the same window.
    if (!hero) {
        hero = MakeWindow<HeroWindow>(*this);
        KeepAboveTable(*this, *hero);
    }
    return *hero;
}
