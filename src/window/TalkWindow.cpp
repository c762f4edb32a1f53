/*
 * Builds the chat log window and handles its keys, the chat label's click and the chat strip
 * picture. The constructor places the log at a fixed fraction of the main form's size. Alt+C in
 * the log hides it, using the same client HotkeyState pair that the table's chord uses to show it.
 * Client::Talk creates the window on first use.
 */
#include "window/TalkWindow.h"
#include "shared/Client.h"
#include "table/DesignPictures.h"
#include "table/MainForm.h"
#include "table/pictures/ChatWindowPictures.h"
#include "table/pictures/SideWindowPictures.h"
#include "window/ChatWindowPlace.h"
#include "table/ClosingStrip.h"
#include "window/KeyCodes.h"
#include <QKeyEvent>
#include <cmath>

TalkWindow::TalkWindow(Client& c)
    : BoardWindow(QStringLiteral("聊天"), ChatWindowSize, [] { return DrawChatWindowBackground(QStringLiteral("聊天")); },
                  kLightText, false),
      Text1(AddList({8, 16, 305, 158})),
      Label1(new ClosingStrip(this)) {
    Label1->setGeometry(8, 0, 305, 17);
    Label1->setCursor(Qt::PointingHandCursor);
    Client* client = &c;
    OnKeyDown(*Text1, [client](const QKeyEvent& key) {
        Talk_Text1_KeyDown(*client, KeyCodeOf(key), ShiftOf(key));
        return false;
    });
    const MainForm& f = *c.mainForm;
    // Example: a form 800 wide and 600 high places the log at (240, 396).
    move(int(std::nearbyint(0.3 * f.width())), int(std::nearbyint(0.66 * f.height())));
}

void Talk_Text1_KeyDown(Client& c, int16_t keyCode, int16_t) {
    // The pair is the one the table's key handler fills, so Alt pressed on the table and C pressed
    // in the log together hide the log.
    auto& [alt, letterC] = c.window.HotkeyState;
    if (keyCode == KeyCode::Alt) {
        alt = 1;
    } else if (keyCode == KeyCode::C) {
        letterC = 1;
    } else {
        // Any other key clears both flags, so the two keys must follow each other directly.
        alt = 0;
        letterC = 0;
    }
    if (alt == 1 && letterC == 1) {
        alt = 0;
        letterC = 0;
        c.Talk().hide();
    }
}

void MainForm_Lbchat_Click(Client& c) {
    TalkWindow& talk = c.Talk();
    // A visible log is only hidden, not destroyed.
    if (talk.isVisible()) return talk.hide();
    ShowOverTable(c, talk);
}

void ShowChatStrip(Client& c) {
    MainForm& f = *c.mainForm;
    // The strip image is created once and reused on later calls.
    if (!f.ChatStrip) f.ChatStrip = f.NewImage();
    ImageControl& strip = *f.ChatStrip;
    strip.SetStretch(true);
    strip.SetPicture(LazyDesignPicture(DesignPictureId::ChatStrip));
    strip.Move(f.Lbchat->Left(), f.Lbchat->Top(), f.Lbchat->Width(), f.Lbchat->Height());
    // Stacking before a sibling works only when both have the same Z value, so the label's value
    // is copied first.
    strip.setZValue(f.Lbchat->zValue());
    strip.stackBefore(f.Lbchat);
    strip.setVisible(true);
}

TalkWindow& Client::Talk() {
    if (!talk) talk = MakeWindow<TalkWindow>(*this);
    return *talk;
}
