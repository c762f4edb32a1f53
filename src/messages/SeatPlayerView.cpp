/*
 * Shows one seat's stored player info: its portrait, name tag with nickname, money and level at
 * the table, and its nickname and portrait on the score and hero windows.
 */
#include "messages/SeatPlayerView.h"
#include "results/HeroWindow.h"
#include "results/ScoreWindow.h"
#include "shared/Client.h"
#include "shared/NumberText.h"
#include "shared/RuntimeError.h"
#include "table/MainForm.h"
#include "table/Pictures.h"
#include "table/ResourceIds.h"

namespace {
// A resource that yields no picture leaves the label's previous picture in place.
void ShowPortrait(QLabel& label, int resourceId) {
    const QPixmap picture = PictureOfResource(resourceId);
    if (!picture.isNull()) label.setPixmap(picture);
}
}  // namespace

void ShowSeatPlayer(Client& c, int seat, int portraitIndex) {
    MainForm& f = *c.mainForm;
    const PlayerInfo& player = c.playerInfo[seat];
    const int portrait = CheckedAt(c.resourceIds.PortraitIds, portraitIndex, "PortraitIds");
    // The same resource id feeds the table portrait and both windows' portraits.
    SetPictureFromResource(c, *f.Tou[seat], portrait);
    f.Nid[seat]->SetCaption(QStringLiteral("[%1] %2").arg(player.NameTag, player.NickName));
    f.Cash[seat]->SetCaption(NumberText(player.Money) + QStringLiteral("金币"));
    f.Level[seat]->SetCaption(player.LevelTitle);
    c.Score().ID[seat]->setText(player.NickName);
    ShowPortrait(*c.Score().Tou[seat], portrait);
    c.Hero().ID[seat]->setText(player.NickName);
    ShowPortrait(*c.Hero().Tou[seat], portrait);
}
