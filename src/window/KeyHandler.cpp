/*
 * Routes keys and clicks on the table surface Pic1. TableKeyDown handles F1 (the boss key), Escape
 * (the exit dialog) and the Alt+C chord, and tells its caller whether the key was anything but
 * Escape. The chord's two flags live in the client's HotkeyState, which the chat log's key handler
 * also uses. A click on the table hides the side windows and the exit dialog.
 */
#include "window/KeyHandler.h"
#include "wire/LobbyWindowLink.h"
#include "results/ResultBoards.h"
#include "results/InformationWindow.h"
#include "shared/Client.h"
#include "table/MainForm.h"
#include "window/ChatWindowPlace.h"
#include "window/ExitDialog.h"
#include "window/KeyCodes.h"
#include "window/PhraseWindow.h"
#include "table/SideWindows.h"
#include "window/SoundSettingsDialog.h"
#include "window/TalkWindow.h"
#include <QKeyEvent>

namespace {
// The game hides and plays on by itself: every prompt's countdown runs out at
// once and the computer player answers it. Restoring the window ends it.
void BossKey(Client& c) {
    c.window.BossKey = true;
    c.Information().hide();
    c.Talk().hide();
    c.VosSet().hide();
    // FrmExit creates the exit dialog when none exists, so entering the boss key may build it just
    // to hide it.
    c.FrmExit().hide();
    HideResultBoards(c);
    c.table.TurnSeconds = 0;
    c.mainForm->Minimize();
    MinimizeLobbyWindow(c);
}

// Alt and C in either order with no other key between them show the chat log.
void FollowChord(Client& c, int16_t keyCode) {
    std::array<int16_t, 2>& seen = c.window.HotkeyState;
    // Example: Alt gives {1,0}, C then gives {1,1}, which clears the pair and shows the log; Alt,
    // X, C ends at {0,1} and shows nothing.
    if (keyCode == KeyCode::Alt)
        seen[0] = 1;
    else if (keyCode == KeyCode::C)
        seen[1] = 1;
    else
        seen = {0, 0};
    if (seen[0] != 1 || seen[1] != 1) return;
    seen = {0, 0};
    ShowOverTable(c, c.Talk());
}

}  // namespace

void ConnectSurfaceKeys(TableSurface& surface, std::function<void(int16_t keyCode, int16_t shift)> keyDown) {
    surface.OnKeyDown = [keyDown = std::move(keyDown)](const QKeyEvent& event) {
        keyDown(KeyCodeOf(event), ShiftOf(event));
    };
}

bool TableKeyDown(Client& c, int16_t keyCode) {
    // F1 does not return here, so it also reaches the chord and clears any half-entered Alt or C.
    if (keyCode == KeyCode::F1) BossKey(c);
    if (keyCode == KeyCode::Escape) {
        ToggleExitDialog(c);
        // Escape returns before the chord, so a pending Alt or C stays set; false tells the small
        // table not to move focus to the chat box.
        return false;
    }
    FollowChord(c, keyCode);
    return true;
}

// The result is unused here; the small table's handler uses it to refocus the chat box.
void MainForm_Pic1_KeyDown(Client& c, int16_t& keyCode, int16_t&) { TableKeyDown(c, keyCode); }

void MainForm_Chat_KeyDown(Client& c, int16_t& keyCode, int16_t&) {
    // In the chat box only F1 acts; Escape and the chord are left to the box.
    if (keyCode == KeyCode::F1) BossKey(c);
}

void HideTableSideWindows(Client& c) {
    c.Talk().hide();
    c.Huifu().hide();
    HideResultBoards(c);
    c.VosSet().hide();
}

void MainForm_Pic1_Click(Client& c) {
    HideTableSideWindows(c);
    // FrmExit builds the dialog if none exists yet, so the first table click creates it.
    c.FrmExit().hide();
}

void ConnectKeyEvents(Client& c) {
    MainForm& f = *c.mainForm;
    Client* client = &c;
    ConnectSurfaceKeys(*f.Pic1, [client](int16_t keyCode, int16_t shift) { MainForm_Pic1_KeyDown(*client, keyCode, shift); });
    f.Pic1->OnClick = [client] { MainForm_Pic1_Click(*client); };
}
