/*
 * Builds the exit confirmation dialog and carries out its two buttons. Client::FrmExit creates the
 * dialog on first use and keeps it in the client until Cancel or OK resets the pointer.
 * ToggleExitDialog hides a visible dialog, or centres it and refreshes its warning before showing
 * it. OK stops the watch job, sends the leave when the socket is connected, clears the table,
 * drops the dialog and hands control to the lobby, all inside a LeaveUnderWay scope.
 */
#include "window/ExitDialog.h"
#include "wire/LeaveUnderWay.h"
#include "wire/LobbyWindowLink.h"
#include "shared/Client.h"
#include "table/ResourceIds.h"
#include "table/Controls.h"
#include "table/MainForm.h"
#include "table/SeatRecords.h"
#include "table/WallLayout.h"
#include "table/pictures/DialogPictures.h"
#include "table/SideWindows.h"
#include <QPointer>

namespace {
constexpr int kOkPicture = 0;
constexpr int kCancelPicture = 2;

void ShowWarningByGameState(Client& c, ExitDialog& dialog) {
    // The escape warning shows only during a game, and never to a spectator.
    dialog.Label2->setVisible(c.table.InGame && !c.table.SpectatorMode);
}

LabelControl* StyleLabel(LabelControl* label) {
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPointSizeF(14.25);
    font.setBold(true);
    label->SetFont(font);
    label->SetForeColor(QColor(255, 255, 192));
    label->SetAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

QWidget* ShownExitDialog(Client& c) { return c.frmExit.get(); }
}  // namespace

ExitDialog::ExitDialog(Client& c) : DialogSurface(QStringLiteral("退出"), DrawExitDialogBackground()) {
    Label1 = StyleLabel(AddLabel({48, 64, 233, 22}, QStringLiteral("您真的要退出吗？")));
    Label2 = StyleLabel(AddLabel({32, 32, 265, 22}, QStringLiteral("游戏正在进行，逃跑会扣分！")));
    pbCloseMe = AddButton(60, 110, 65, 30);
    SetPictureFromResource(c, *pbCloseMe, c.resourceIds.DialogButtonIds[kOkPicture]);
    pbCancel = AddButton(184, 112, 65, 30);
    SetPictureFromResource(c, *pbCancel, c.resourceIds.DialogButtonIds[kCancelPicture]);
    ShowWarningByGameState(c, *this);

    // Each button passes this dialog and ShownExitDialog, which reads the client's current
    // pointer, to RunAfterClick together with its procedure.
    pbCloseMe->OnClick = [this, &c] { RunAfterClick(c, this, ShownExitDialog, frmExit_pbCloseMe_Click); };
    pbCancel->OnClick = [this, &c] { RunAfterClick(c, this, ShownExitDialog, frmExit_pbCancel_Click); };
}

void ToggleExitDialog(Client& c) {
    ExitDialog& dialog = c.FrmExit();
    // Escape on a visible dialog only hides it, so the same object comes back on the next toggle.
    if (dialog.isVisible()) return dialog.hide();
    CenterOnMainForm(c, dialog);
    ShowWarningByGameState(c, dialog);
    dialog.show();
}

// The dialog is destroyed, so the next FrmExit builds a new one.
void frmExit_pbCancel_Click(Client& c) { c.frmExit.reset(); }

void frmExit_pbCloseMe_Click(Client& c) {
    // The waits below handle clicks: a confirmation arriving meanwhile, from
    // this dialog or from one opened again, must not leave a second time.
    if (Leaving(c)) return;
    // The guard raises the leave count for this scope; when the last leave ends and lobby requests
    // were held meanwhile, its destructor queues them to run on the lobby.
    const LeaveUnderWay leaving(c);
    // Without a connection no leave is sent, but the table is still cleared and the lobby still
    // takes over.
    if (c.Winsock1.State() == TcpLink::StateConnected) {
        c.scheduler.WatchJobOn = false;
        c.scheduler.WatchJobTicks = 0;
        c.upward.sendLeaveTable(c);
    }
    c.upward.clearTableAfterLeaving(c);
    // Whatever happened to the dialog during the waits, only the pointer is touched.
    c.frmExit.reset();
    c.upward.handBackToLobby(c, QStringLiteral("the table was left and the lobby window is gone"));
}

ExitDialog& Client::FrmExit() {
    if (!frmExit) frmExit = MakeWindow<ExitDialog>(*this);
    return *frmExit;
}
