/*
 * Saves the compass and dealer plate visibility and the dealer wind's caption, lets RearmTable
 * reset the table, then restores them; a hidden wind caption stays hidden.
 */
#include "messages/RearmBetweenHands.h"
#include "shared/Client.h"
#include "table/MainForm.h"
#include "table/WallLayout.h"

void RearmBetweenHands(Client& c) {
    MainForm& f = *c.mainForm;
    const bool compass = f.ZhiNan->isVisible();
    const bool dealerPlate = f.Host->isVisible();
    const bool dealerWindShown = f.Zhuang->isVisible();
    const QString dealerWind = f.Zhuang->Caption();
    RearmTable(c);
    f.ZhiNan->setVisible(compass);
    f.Host->setVisible(dealerPlate);
    if (!dealerWindShown) return;
    f.Zhuang->SetCaption(dealerWind);
    f.Zhuang->setVisible(true);
}
