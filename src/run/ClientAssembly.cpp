/*
 * Creates the table window and fills in the client's upward hooks. Through them, code that holds
 * only the Client reaches the ticker, chat, leaving and lobby handling.
 */
#include "run/ClientAssembly.h"
#include "messages/ReceivedChat.h"
#include "run/Leaving.h"
#include "run/LobbyMessages.h"
#include "run/TableClosedNotice.h"
#include "shared/Client.h"
#include "table/MainForm.h"
#include "table/Ticker.h"
#include "window/TalkWindow.h"

void AssembleClient(Client& c) {
    // Made first: the ticker hooks use c.mainForm.
    c.mainForm = MakeWindow<MainForm>(*c.platform.camera);
    c.upward.setTickerLines = [](Client& c, const QString& upper, const QString& lower) {
        SetTickerLines(c, upper, lower);
    };
    c.upward.restartTicker = [](Client& c, const QString& text) {
        // The first system message box is emptied, so the ticker starts over with the new text.
        c.mainForm->Sysmsg[0]->clear();
        AddSystemMessage(c, text);
    };
    c.upward.showReceivedChat = ShowReceivedChat;
    c.upward.hideChatLog = [](Client& c) { c.Talk().hide(); };
    c.upward.sendLeaveTable = SendLeaveTable;
    c.upward.clearTableAfterLeaving = ClearTableAfterLeaving;
    c.upward.handBackToLobby = HandBackToLobby;
    c.upward.showTableClosedNotice = ShowTableClosedNotice;
    c.upward.runHeldLobbyRequests = RunHeldLobbyRequests;
}
