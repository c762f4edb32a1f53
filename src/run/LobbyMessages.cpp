#include "run/LobbyMessages.h"
#include "run/Leaving.h"
#include "shared/Client.h"
#include "table/ResourceIds.h"
#include "table/BarButtons.h"
#include "run/TableClosedNotice.h"
#include "table/MainForm.h"
#include "table/WallLayout.h"
#include "wire/LeaveUnderWay.h"
#include "wire/LobbyWindowLink.h"
#include "wire/ServerConnection.h"

namespace {
bool LobbyExists(Client& c) { return c.platform.lobby->FindWindow(c.connection.LobbyCaption); }

void LeaveIfConnected(Client& c) {
    if (c.Winsock1.State() != TcpLink::StateConnected) return;
    c.scheduler.WatchJobOn = false;
    c.scheduler.WatchJobTicks = 0;
    SendLeaveTable(c);
}

void AnswerLeaveRequest(Client& c) {
    if (!LobbyExists(c)) return;
    if (c.connection.LoginPending) return PostToLobby(c, LobbyMessage::LoginPending);
    if (c.table.InGame) return PostToLobby(c, LobbyMessage::InHand);
    const LeaveUnderWay leaving(c);
    LeaveIfConnected(c);
    ResetTable(c);
    LayoutWall(c);
    PostToLobby(c, LobbyMessage::Idle);
}

void ForceLeave(Client& c) {
    const LeaveUnderWay leaving(c);
    LeaveIfConnected(c);
    ResetTable(c);
}

void Relogin(Client& c) {
    // The notice of a closed table, answered later, would leave the new one.
    UnloadWindow(c.frmOtherExit);
    ClearTableForLogIn(c);
    c.transport.LinkReady = true;
    c.connection.LoginPending = true;
    // The closed table is left behind: the start button no longer leads back
    // to the lobby, and a later drop must return to it again.
    c.table.MustLeaveTable = false;
    c.table.KeepWindowOnDrop = false;
    // A log-in, not a reconnect request, whatever was sent before.
    c.connection.LoginPacket[3] = MessageType::Login;
    ConnectToServer(c);
    // The start button shows its start picture but, as at start-up, takes
    // presses only once the seating's own record has come: pressed before,
    // its table clear would count the seat names from nothing again.
    SetPictureFromResource(c, *c.mainForm->AnNiu[2], c.resourceIds.BarButtonIds[BarPictureEntry(BarButton::Start)]);
    c.mainForm->Time_Img->setVisible(false);
    c.mainForm->Number->setVisible(false);
}

// What a window does with the messages it does not handle itself.
void DefaultWindowProc(Client& c, uint32_t msg, uint32_t wParam) {
    if (msg == WindowMessage::WM_CLOSE) {
        c.mainForm->close();
    } else if (msg == WindowMessage::WM_SYSCOMMAND) {
        if (wParam == WindowMessage::SC_MINIMIZE) c.mainForm->Minimize();
        if (wParam == WindowMessage::SC_RESTORE) c.mainForm->Restore();
    }
}

bool IsLobbyRequest(uint32_t msg) {
    return msg == LobbyMessage::QueryState || msg == LobbyMessage::LeaveRequest || msg == LobbyMessage::ForceLeave ||
           msg == LobbyMessage::Relogin;
}

void HandleWindowMessage(Client& c, uint32_t msg, uint32_t wParam) {
    switch (msg) {
    case LobbyMessage::QueryState:
        if (LobbyExists(c)) PostToLobby(c, c.table.InGame ? LobbyMessage::InHand : LobbyMessage::Idle);
        break;
    case LobbyMessage::LeaveRequest: AnswerLeaveRequest(c); break;
    // The lobby is not answered: it asked for the leave and gets it.
    case LobbyMessage::ForceLeave: ForceLeave(c); break;
    case LobbyMessage::Relogin: Relogin(c); break;
    default: DefaultWindowProc(c, msg, wParam);
    }
}
}  // namespace

void MainFormWndProc(Client& c, uint32_t msg, uint32_t wParam, uint32_t) {
    if (IsLobbyRequest(msg) && HoldLobbyRequest(c, msg, wParam)) return;
    HandleWindowMessage(c, msg, wParam);
}

void RunHeldLobbyRequests(Client& c) {
    // One at a time, each taken off before it runs: a request that starts a
    // leave of its own holds whatever comes during it behind the rest.
    std::deque<LobbyRequest>& held = c.connection.HeldLobbyRequests;
    while (!held.empty() && !Leaving(c)) {
        const LobbyRequest request = held.front();
        held.pop_front();
        HandleWindowMessage(c, request.msg, request.wParam);
    }
}
