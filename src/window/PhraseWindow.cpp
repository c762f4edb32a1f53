/*
 * Builds the quick-phrase window and sends its phrases. Both lists are filled from the phrase file
 * when the window is created and lie in the same rectangle, so TogglePhrases keeps exactly one of
 * them visible. A double-click sends the current line; a voice line also plays its sound file,
 * numbered by row. Either way the window then hides and the chat box takes the focus.
 * Client::Huifu creates the window on first use.
 */
#include "window/PhraseWindow.h"
#include "shared/Client.h"
#include "table/MainForm.h"
#include "table/Sound.h"
#include "table/pictures/ChatWindowPictures.h"
#include "table/pictures/SideWindowPictures.h"
#include "window/ChatSending.h"
#include "window/ChatWindowPlace.h"
#include "table/ClosingStrip.h"
#include "window/PhraseFile.h"
#include "window/TalkWindow.h"

namespace {
void FillLists(Client& c, PhraseWindow& window) {
    // Both lists come from one resolved file, read section by section.
    const QString path = c.platform.paths.Resolve(QStringLiteral("\\chat.ini"));
    window.List1->addItems(ReadPhrases(path, QStringLiteral("Phrase1")));
    window.List2->addItems(ReadPhrases(path, QStringLiteral("Phrase2")));
}

// The phrase of the list's current line; none when no line is current.
std::optional<QString> CurrentPhrase(const QListWidget& list) {
    const QListWidgetItem* item = list.currentItem();
    // Without a current line a double-click sends nothing, but the window still hides.
    if (!item) return std::nullopt;
    return item->text();
}

void HideAndReturnToChat(Client& c) {
    c.Huifu().hide();
    c.mainForm->Chat->setFocus();
}

// Shown and other are list members. With the window hidden it appears with the shown list; with
// that list already visible it hides; with the other list visible it switches lists and stays
// open.
void TogglePhrases(Client& c, QListWidget* PhraseWindow::*shown, QListWidget* PhraseWindow::*other) {
    TalkWindow& talk = c.Talk();
    // The chat log and the phrase window do not show together.
    if (talk.isVisible()) talk.hide();
    PhraseWindow& huifu = c.Huifu();
    if (!huifu.isVisible()) {
        ShowOverTable(c, huifu);
    } else if ((huifu.*shown)->isVisible()) {
        return huifu.hide();
    }
    (huifu.*shown)->setVisible(true);
    (huifu.*other)->setVisible(false);
}
}  // namespace

PhraseWindow::PhraseWindow(Client& c)
    : BoardWindow(QStringLiteral("快捷短语"), ChatWindowSize,
                  [] { return DrawChatWindowBackground(QStringLiteral("快捷短语")); }, kLightText, false),
      List1(AddList({8, 18, 305, 154})),
      List2(AddList({8, 18, 305, 154})),
      Label1(new ClosingStrip(this)) {
    setFixedSize(319, 180);
    List2->setToolTip(QStringLiteral("双击后发送你想说的话"));
    Label1->setGeometry(8, 0, 305, 17);
    Label1->setCursor(Qt::PointingHandCursor);
    FillLists(c, *this);
    Client* client = &c;
    QObject::connect(List1, &QListWidget::itemDoubleClicked, this, [client] { huifu_List1_DblClick(*client); });
    QObject::connect(List2, &QListWidget::itemDoubleClicked, this, [client] { huifu_List2_DblClick(*client); });
}

void huifu_List1_DblClick(Client& c) {
    const std::optional<QString> phrase = CurrentPhrase(*c.Huifu().List1);
    // Text phrases go out with number 0, which marks them as having no voice.
    if (phrase) SendChatLine(c, ChatPhrase{*phrase, 0});
    HideAndReturnToChat(c);
}

void huifu_List2_DblClick(Client& c) {
    const QListWidget& list = *c.Huifu().List2;
    // An empty voice list returns at once, leaving the window open.
    if (list.count() == 0) return;
    const std::optional<QString> phrase = CurrentPhrase(list);
    if (phrase) {
        // Rows count from 0 and phrase numbers from 1: row 0 sends number 1 and looks up voice a1.
        const int number = list.currentRow() + 1;
        SendChatLine(c, ChatPhrase{*phrase, number});
        const QString voice = VoiceFileName(c, c.playerInfo[0], QStringLiteral("a") + QString::number(number));
        // The sound playing now is stopped first, so the voice replaces it; the volume is set even
        // when no voice file was found.
        StopSound(c);
        if (!voice.isEmpty()) PlaySoundFile(c, voice, false);
        SetSoundVolume(c, 3000);
    }
    HideAndReturnToChat(c);
}

void MainForm_imgword1_Click(Client& c) { TogglePhrases(c, &PhraseWindow::List1, &PhraseWindow::List2); }

void MainForm_imgword2_Click(Client& c) { TogglePhrases(c, &PhraseWindow::List2, &PhraseWindow::List1); }

PhraseWindow& Client::Huifu() {
    if (!huifu) huifu = MakeWindow<PhraseWindow>(*this);
    return *huifu;
}
