/*
 * Gives the small screen's table picture Pic2 the same key, click and mouse-release handling as
 * the table surface Pic1. Only the key handler differs: after every key but Escape it puts the
 * focus back in the chat box.
 */
#include "window/SmallTable.h"
#include "play/MouseDiscard.h"
#include "shared/Client.h"
#include "table/GuardedEvent.h"
#include "table/MainForm.h"
#include "table/MouseButtons.h"
#include "window/KeyHandler.h"

void MainForm_Pic2_MouseUp(Client& c, int button, int shift, double x, double y) {
    MainForm_Pic1_MouseUp(c, button, shift, x, y);
}

void MainForm_Pic2_KeyDown(Client& c, int16_t& keyCode, int16_t&) {
    // TableKeyDown is false only for Escape, so the focus stays off the chat box while the exit
    // dialog toggles.
    if (TableKeyDown(c, keyCode)) c.mainForm->Chat->setFocus();
}

void MainForm_Pic2_Click(Client& c) { MainForm_Pic1_Click(c); }

void ConnectSmallTableEvents(Client& c) {
    MainForm& f = *c.mainForm;
    Client* client = &c;
    ConnectSurfaceKeys(*f.Pic2, [client](int16_t keyCode, int16_t shift) { MainForm_Pic2_KeyDown(*client, keyCode, shift); });
    f.Pic2->OnClick = [client] { MainForm_Pic2_Click(*client); };
    f.Pic2->OnMouseUp = [client](Qt::MouseButton button, QPointF position) {
        // The release runs under RunGuarded with its event name; the shift state is always passed
        // as 0.
        RunGuarded("Pic2_MouseUp",
                   [&] { MainForm_Pic2_MouseUp(*client, ButtonNumber(button), 0, position.x(), position.y()); });
    };
}
