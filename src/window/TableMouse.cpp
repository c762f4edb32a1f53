/*
 * Handles the pointer moving over the bare table surface. Each move restores the row's highlighted
 * buttons, lowers a hand tile the pointer has left, and hides the player card if it shows. Tile
 * lowering runs only when AnNiuUsed[2] is set and the player is not a spectator.
 */
#include "window/TableMouse.h"
#include "results/InformationWindow.h"
#include "shared/Client.h"
#include "table/GuardedEvent.h"
#include "table/MainForm.h"
#include "table/TileAccess.h"
#include "window/ButtonHover.h"

namespace {
void LowerRaisedTile(Client& c, double x, double y) {
    SeatInfo& own = c.seatInfo[0];
    // The concealed run is clipped so its last slot is at most 20: with FirstConcealed 15 and
    // count 8 the last slot would be 22, so the count becomes 6.
    if (own.FirstConcealed + own.ConcealedCount - 1 > 20) own.ConcealedCount = static_cast<int16_t>(21 - own.FirstConcealed);
    // Tops are compared in single precision, as the hand raised them.
    const float raised = static_cast<float>(own.HandY - 10);
    // A raised tile still under the pointer is skipped; the first raised tile the pointer is
    // outside drops to HandY and ends the search.
    for (int j = own.FirstConcealed; j < own.FirstConcealed + own.ConcealedCount; ++j) {
        ImageControl& image = TileImage(c, SeatSlot(own, j).Image);
        if (static_cast<float>(image.Top()) != raised) continue;
        // The strip the raised tile left free below it still counts as the tile.
        const bool inside = x > image.Left() && x < image.Left() + image.Width() && y > image.Top() &&
                            y < image.Top() + image.Height() + 10;
        if (!inside) {
            image.Move(image.Left(), own.HandY);
            return;
        }
    }
}
}  // namespace

void MainForm_Pic1_MouseMove(Client& c, double x, double y) {
    RestoreHighlightedButtons(c);
    if (c.window.AnNiuUsed[2] && !c.table.SpectatorMode) LowerRaisedTile(c, x, y);
    InformationWindow& card = c.Information();
    if (card.isVisible()) card.hide();
}

void ConnectTableMouseEvents(Client& c) {
    Client* client = &c;
    c.mainForm->Pic1->OnMouseMove = [client](QPointF position) {
        RunGuarded("Pic1_MouseMove", [&] { MainForm_Pic1_MouseMove(*client, position.x(), position.y()); });
    };
}
