/*
 * Tests the exit confirmation dialog of a seated client. They cover what loading puts on its
 * labels and picture buttons, when the penalty warning shows, how ToggleExitDialog hides and
 * reshows one instance, and what Cancel and Confirm do. Every fixture test starts from a connected
 * client at seat bit 4 during a hand, with the connection watch running. Results are read from the
 * TestClient's recorded socket writes, lobby frames and fake clock. Clicks go through the dialog's
 * QGraphicsView and take effect only once the event loop runs, while direct calls act at once.
 */
#include "wire/GamePacket.h"
#include "wire/LeaveUnderWay.h"
#include "support/TestClient.h"
#include "table/Controls.h"
#include "table/MainForm.h"
#include "table/Pictures.h"
#include "window/ExitDialog.h"
#include <QCoreApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {
const QString kLobby = QStringLiteral("Jokro山庄");
// A lobby restore is counted only when a frame's caption, msg and wParam all equal these values.
constexpr uint32_t kSysCommand = 0x112, kRestore = 0xF120;

// A client seated at seat bit 4 during a hand, connected to the server.
class ExitDialogTest : public ::testing::Test {
protected:
    // Load must report no error, and four ticks must leave the fake socket connected. The state
    // written afterwards is what the dialog reads.
    void SetUp() override {
        ASSERT_EQ(t.Load(), std::nullopt);
        t.Tick(4);
        ASSERT_EQ(t.socket->state, TcpLink::StateConnected);
        // Entry 0 is the client's own seat, and its seat bit goes into the leave packet that
        // LeavePacket rebuilds.
        t->seatInfo[0].SeatBit = 4;
        // A second account that Confirm is expected to clear (see
        // ConfirmHandsTheScreenBackToTheLobby).
        t->seatInfo[1].Account = QStringLiteral("left");
        t->table.InGame = true;
        t->table.TableCleared = true;
        // The connection watch is on so the Confirm tests can check that leaving turns it off
        // before the first wait.
        t->scheduler.WatchJobOn = true;
        t->scheduler.WatchJobTicks = 5;
        // Drops the log-in write and the frames from start-up, so counts start at zero for each
        // test.
        t.socket->sent.clear();
        t.lobby->frames.clear();
    }

    // Rebuilds the exact bytes Confirm should write: a ReadyOrLeave message from seat bit 4,
    // encoded the same way the client encodes it. LeavePacketsSent counts only byte-for-byte
    // matches, so a packet with another seat bit or type does not count.
    QByteArray LeavePacket() {
        GameMessage leave;
        leave.MsgType = MessageType::ReadyOrLeave;
        leave.SeatBit = 4;
        return ToByteArray(EncodeGamePacket(leave));
    }
    int LeavePacketsSent() { return int(std::count(t.Sent().begin(), t.Sent().end(), LeavePacket())); }
    int LobbyRestores() {
        return int(std::count_if(t.lobby->frames.begin(), t.lobby->frames.end(), [](const LobbyFrame& f) {
            return f.caption == kLobby && f.msg == kSysCommand && f.wParam == kRestore;
        }));
    }

    // A left click through the dialog's own view, press and release at `at`.
    void ClickAt(ExitDialog& dialog, QPointF at) {
        // The first QGraphicsView child is the one showing the dialog's controls, and the events
        // go straight to its viewport.
        auto* view = dialog.findChild<QGraphicsView*>();
        ASSERT_NE(view, nullptr);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The press reports LeftButton as held and the release reports no button held, as a
            // real click would. sendEvent delivers each one synchronously.
            QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view->viewport(), &event);
        }
    }
    // These points fall inside the button rectangles the load test checks. pbCloseMe spans 60–130
    // by 110–139, so (80, 120) hits it, and pbCancel spans 184–254 by 112–141, so (200, 125) hits
    // it.
    static constexpr QPointF kOnConfirm{80, 120};
    static constexpr QPointF kOnCancel{200, 125};

    // t-> reaches the client's state, and t. reaches the harness fakes: socket, lobby, clock and
    // sound.
    TestClient t;
};

QImage Picture(const ImageControl* control) { return control->Picture().toImage(); }

// FrmExit loads the dialog on first use without showing it. Both buttons take their 70 by 29 size
// from their pictures, entries 0 and 2 of DialogButtonIds, and use mouse pointer 99.
TEST_F(ExitDialogTest, TheLoadGivesTheButtonsTheirPicturesAndSizes) {
    ExitDialog& d = t->FrmExit();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("退出"));
    EXPECT_EQ(d.size(), QSize(320, 180));
    EXPECT_FALSE(d.isVisible()) << "a touch loads it without showing it";
    EXPECT_EQ(d.Label1->Caption(), QStringLiteral("您真的要退出吗？"));
    EXPECT_EQ(d.Label2->Caption(), QStringLiteral("游戏正在进行，逃跑会扣分！"));
    EXPECT_EQ(d.Label1->ForeColor(), QColor(255, 255, 192));
    EXPECT_TRUE(d.Label1->Font().bold());
    struct Place {
        const ImageControl* button;
        double left, top;
        int picture;
    };
    for (const Place& p : {Place{d.pbCloseMe, 60, 110, 0}, Place{d.pbCancel, 184, 112, 2}}) {
        SCOPED_TRACE(p.left);
        EXPECT_DOUBLE_EQ(p.button->Left(), p.left);
        EXPECT_DOUBLE_EQ(p.button->Top(), p.top);
        EXPECT_EQ(QSizeF(p.button->Width(), p.button->Height()), QSizeF(70, 29)) << "the picture's size";
        EXPECT_EQ(Picture(p.button), PictureOfResource(t->resourceIds.DialogButtonIds[p.picture]).toImage());
        EXPECT_EQ(p.button->MousePointer(), 99);
    }
}

// Only the first case, in game and not a spectator, shows the warning. Each pass ends with Cancel
// so that the next FrmExit loads a fresh dialog.
TEST_F(ExitDialogTest, TheWarningShowsOnlyDuringAGameAtASeat) {
    struct Case {
        bool inGame, spectator, warning;
    };
    for (const Case& k : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false},
                          Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << k.inGame << k.spectator);
        t->table.InGame = k.inGame;
        t->table.SpectatorMode = k.spectator;
        EXPECT_EQ(t->FrmExit().Label2->isVisible(), k.warning) << "at the load";
        frmExit_pbCancel_Click(*t);

        // Loaded with the opposite state, then opened: the opening decides.
        t->table.InGame = !k.inGame;
        // Loads the dialog while InGame is the opposite of the case. The toggle after the state is
        // restored must then recompute the warning.
        t->FrmExit();
        t->table.InGame = k.inGame;
        ToggleExitDialog(*t);
        ASSERT_TRUE(t->FrmExit().isVisible());
        EXPECT_EQ(t->FrmExit().Label2->isVisible(), k.warning) << "at the opening";
        // It does not follow later changes while shown.
        t->table.InGame = !k.inGame;
        EXPECT_EQ(t->FrmExit().Label2->isVisible(), k.warning);
        frmExit_pbCancel_Click(*t);
    }
}

// ToggleExitDialog hides a shown dialog but keeps the same object. The third call reopens that
// object, and the warning is recomputed from InGame, now false.
TEST_F(ExitDialogTest, TheOpenersHideTheShownDialogWithoutUnloadingIt) {
    ToggleExitDialog(*t);
    ExitDialog* first = t->frmExit.get();
    ASSERT_TRUE(first->isVisible());
    ToggleExitDialog(*t);
    EXPECT_EQ(t->frmExit.get(), first);
    EXPECT_FALSE(first->isVisible());
    t->table.InGame = false;
    ToggleExitDialog(*t);
    EXPECT_EQ(t->frmExit.get(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->Label2->isVisible()) << "the next opening refreshes the warning";
}

// Cancel only unloads. There is no write, no lobby frame, no change to the game, watch or socket,
// and no minimising.
TEST_F(ExitDialogTest, CancelUnloadsTheDialogAndChangesNothingElse) {
    ToggleExitDialog(*t);
    frmExit_pbCancel_Click(*t);
    EXPECT_FALSE(t->frmExit);
    EXPECT_TRUE(t.Sent().empty());
    EXPECT_TRUE(t.lobby->frames.empty());
    EXPECT_TRUE(t->table.InGame);
    EXPECT_TRUE(t->scheduler.WatchJobOn);
    EXPECT_FALSE(t->mainForm->IsMinimized());
    EXPECT_EQ(t.socket->state, TcpLink::StateConnected);
}

// Each case builds its own TestClient, so socket state, clock and the Reconnected flag do not
// carry over between cases. When connected, the wait on the fake clock is between 0.4 and 0.5, or
// between 0.8 and 0.9 after a reconnect. When not connected there is practically no wait. The
// table is reset in every case.
TEST_F(ExitDialogTest, ConfirmSendsTheLeaveMessageOnlyWhenConnectedAndResetsTheTableEitherWay) {
    struct Case {
        const char* name;
        int socketState;
        bool reconnected;
        int leavePackets;
        double minWait, maxWait;
    };
    const Case cases[] = {
        {"connected", TcpLink::StateConnected, false, 1, 0.4, 0.5},
        {"connected after a reconnect", TcpLink::StateConnected, true, 1, 0.8, 0.9},
        {"dropped", TcpLink::StateClosed, false, 0, 0, 0.01},
        {"in error", TcpLink::StateError, true, 0, 0, 0.01},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestClient fresh;
        ASSERT_EQ(fresh.Load(), std::nullopt);
        fresh.Tick(4);
        fresh->seatInfo[0].SeatBit = 4;
        fresh->table.InGame = true;
        fresh->table.TableCleared = true;
        fresh->scheduler.WatchJobOn = true;
        fresh->connection.Reconnected = k.reconnected;
        fresh.socket->state = k.socketState;
        fresh.socket->sent.clear();
        // What the connection watch looked like when the leave message went out.
        std::optional<bool> watchOnAtFirstWait;
        // onPump runs whenever the fake clock is pumped during a wait. Only the first pump records
        // the watch flag, which must already be off when a leave packet was sent.
        fresh.clock->onPump = [&] {
            if (!watchOnAtFirstWait) watchOnAtFirstWait = fresh->scheduler.WatchJobOn;
        };
        ToggleExitDialog(*fresh);
        const double start = fresh.clock->now;
        frmExit_pbCloseMe_Click(*fresh);
        const double waited = fresh.clock->now - start;

        GameMessage leave;
        leave.MsgType = MessageType::ReadyOrLeave;
        leave.SeatBit = 4;
        EXPECT_EQ(int(std::count(fresh.Sent().begin(), fresh.Sent().end(), ToByteArray(EncodeGamePacket(leave)))),
                  k.leavePackets);
        // The exact count also proves that a closed or failing socket receives nothing at all.
        EXPECT_EQ(fresh.Sent().size(), size_t(k.leavePackets)) << "nothing else is sent";
        EXPECT_GE(waited, k.minWait);
        EXPECT_LT(waited, k.maxWait);
        if (k.leavePackets) {
            EXPECT_EQ(watchOnAtFirstWait, false);
        }
        EXPECT_FALSE(fresh->scheduler.WatchJobOn);
        EXPECT_FALSE(fresh->table.InGame);
        EXPECT_FALSE(fresh->table.TableCleared);
        EXPECT_EQ(fresh.socket->state, TcpLink::StateClosed);
        EXPECT_TRUE(fresh->mainForm->IsMinimized());
        EXPECT_FALSE(fresh->frmExit);
        // Leaving must be false again once the procedure returns, so a later confirmation is not
        // blocked.
        EXPECT_FALSE(Leaving(*fresh));
    }
}

// Confirm restores the lobby exactly once, minimises the table, clears other seats' accounts and
// unloads the dialog. The next FrmExit then reads the current InGame.
TEST_F(ExitDialogTest, ConfirmHandsTheScreenBackToTheLobby) {
    ToggleExitDialog(*t);
    frmExit_pbCloseMe_Click(*t);
    EXPECT_EQ(LeavePacketsSent(), 1);
    EXPECT_EQ(LobbyRestores(), 1);
    EXPECT_TRUE(t->mainForm->IsMinimized());
    EXPECT_TRUE(t->seatInfo[1].Account.isEmpty());
    EXPECT_FALSE(t->frmExit);
    // The next touch loads a fresh dialog.
    t->table.InGame = false;
    EXPECT_FALSE(t->FrmExit().Label2->isVisible());
}

// With the lobby window missing, the leave and the reset still happen before ProgramEnded is
// thrown, and no restore frame is recorded.
TEST_F(ExitDialogTest, ConfirmWithoutALobbyEndsTheClientAfterTheReset) {
    t.lobby->existingWindows.clear();
    ToggleExitDialog(*t);
    EXPECT_THROW(frmExit_pbCloseMe_Click(*t), ProgramEnded);
    EXPECT_EQ(LeavePacketsSent(), 1);
    EXPECT_FALSE(t->table.InGame);
    EXPECT_FALSE(t->frmExit);
    EXPECT_EQ(LobbyRestores(), 0);
}

// Each case tries to confirm again from inside the third clock pump, that is, while the first
// confirmation is waiting. The checks after the loop require one leave packet, one restore and no
// dialog left behind.
TEST_F(ExitDialogTest, ConfirmationsDuringTheWaitsDoNothing) {
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"the procedure again", [&] { frmExit_pbCloseMe_Click(*t); }},
        {"a click on the same dialog",
         [&] {
             if (t->frmExit) ClickAt(*t->frmExit, kOnConfirm);
         }},
        {"Esc twice and a click on the dialog shown again",
         [&] {
             ToggleExitDialog(*t);
             // If the first toggle hid a dialog, a second one shows it again, so the click always
             // lands on a visible dialog.
             if (!t->FrmExit().isVisible()) ToggleExitDialog(*t);
             ClickAt(t->FrmExit(), kOnConfirm);
         }},
        {"cancel, then open and confirm",
         [&] {
             // processEvents then runs the queued cancel before the new dialog is opened and
             // confirmed.
             if (t->frmExit) ClickAt(*t->frmExit, kOnCancel);
             QCoreApplication::processEvents();
             ToggleExitDialog(*t);
             ClickAt(t->FrmExit(), kOnConfirm);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The same client is reused for every case, so the socket, recordings, seat and game flag
        // are put back first.
        t.socket->state = TcpLink::StateConnected;
        t.socket->sent.clear();
        t.lobby->frames.clear();
        t->seatInfo[0].SeatBit = 4;
        t->table.InGame = true;
        int pumps = 0;
        t.clock->onPump = [&] {
            if (++pumps == 3) k.meanwhile();
        };
        ToggleExitDialog(*t);
        ClickAt(t->FrmExit(), kOnConfirm);
        // ClickAt only queues the confirmation. It runs inside processEvents, where the pumps and
        // the meanwhile action happen.
        EXPECT_EQ(LeavePacketsSent(), 0) << "the confirmation runs once its click is over";
        QCoreApplication::processEvents();
        t.clock->onPump = nullptr;
        EXPECT_GE(pumps, 3);
        EXPECT_EQ(LeavePacketsSent(), 1);
        EXPECT_EQ(LobbyRestores(), 1);
        EXPECT_FALSE(Leaving(*t));
        // A dialog opened during the waits is unloaded with the leave.
        EXPECT_FALSE(t->frmExit);
        // A second drain proves that no click queued during the waits fires a second leave.
        QCoreApplication::processEvents();
        EXPECT_EQ(LeavePacketsSent(), 1) << "no confirmation was left queued";
    }
}

// The cancel click queues its work, so the dialog is still loaded until processEvents runs it.
TEST_F(ExitDialogTest, AClickOnCancelUnloadsTheDialogOnceTheClickIsOver) {
    ToggleExitDialog(*t);
    ClickAt(t->FrmExit(), kOnCancel);
    EXPECT_TRUE(t->frmExit);
    QCoreApplication::processEvents();
    EXPECT_FALSE(t->frmExit);
    EXPECT_TRUE(t.Sent().empty());
}

// The confirm click is queued, the dialog is unloaded by a direct Cancel and a new one is loaded.
// When the queue drains, the stale click must neither act on the new dialog nor send a leave.
TEST_F(ExitDialogTest, AClickQueuedForAnUnloadedDialogIsDropped) {
    ToggleExitDialog(*t);
    ClickAt(t->FrmExit(), kOnConfirm);
    frmExit_pbCancel_Click(*t);
    ToggleExitDialog(*t);  // a new dialog in its place
    QCoreApplication::processEvents();
    EXPECT_TRUE(t->frmExit);
    EXPECT_EQ(LeavePacketsSent(), 0);
}
}  // namespace
