/*
 * Checks the side windows of a logged-in client as a group. ShowSideWindows connects a test
 * client, raises the table-closed notice and shows that notice and seven other side windows. One
 * test requires each of them visible at full opacity. The other closes the table window through
 * the lobby, at rest and inside the exit dialog's leave wait, and requires every window, the
 * reconnect and four video windows too, hidden at once and deleted after deferred deletions run.
 */
#include "run/Reconnect.h"
#include "run/StartUp.h"
#include "run/TableClosedNotice.h"
#include "results/HeroWindow.h"
#include "results/InformationWindow.h"
#include "results/ScoreWindow.h"
#include "support/TestClient.h"
#include "video/VideoWindow.h"
#include "window/ExitDialog.h"
#include "window/PhraseWindow.h"
#include "window/SoundSettingsDialog.h"
#include "window/TalkWindow.h"
#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The QPointer turns null when its widget is deleted, which is how the close test tells a deleted
// window.
struct NamedWindow {
    const char* name;
    QPointer<QWidget> window;
};

// Every side window of a logged-in client, shown.
std::vector<NamedWindow> ShowSideWindows(TestClient& t) {
    // Four ticks bring the fake socket to connected. EXPECT is used in place of ASSERT because
    // gtest's ASSERT macros only work in functions returning void.
    EXPECT_EQ(t.Load(), std::nullopt);
    t.Tick(4);
    EXPECT_EQ(t.socket->state, TcpLink::StateConnected);
    ShowTableClosedNotice(*t, QStringLiteral("桌子已经关闭！"));
    std::vector<NamedWindow> windows = {
        {"score board", &t->Score()},       {"hand list", &t->Hero()},
        {"player card", &t->Information()}, {"chat log", &t->Talk()},
        {"phrase window", &t->Huifu()},     {"sound settings", &t->VosSet()},
        {"exit dialog", &t->FrmExit()},     {"table-closed notice", t->frmOtherExit.get()},
    };
    for (const NamedWindow& w : windows) w.window->show();
    return windows;
}

TEST(EveryWindow, IsOpaqueOnceShown) {
    TestClient t;
    for (const NamedWindow& w : ShowSideWindows(t)) {
        SCOPED_TRACE(w.name);
        EXPECT_TRUE(w.window->isVisible());
        EXPECT_EQ(w.window->windowOpacity(), 1.0);
    }
}

// The lobby closes the table window at rest, or while the leave procedure of
// the exit dialog waits for its packet to go: every other window the client
// has goes with it, deleted only once the event under way is over.
TEST(EveryWindow, ClosingTheTableWindowUnloadsEveryOtherWindow) {
    const struct {
        const char* moment;
        std::function<void(TestClient&)> close;
    } moments[] = {
        {"at rest", [](TestClient& t) { t.lobby->Deliver(WindowMessage::WM_CLOSE); }},
        {"during the exit dialog's leave wait",
         [](TestClient& t) {
             // onPump runs on each clock pump; std::exchange lets only the first one deliver
             // WM_CLOSE, inside the wait that the exit dialog's leave starts.
             bool closed = false;
             t.clock->onPump = [&t, &closed] {
                 if (std::exchange(closed, true)) return;
                 t.lobby->Deliver(WindowMessage::WM_CLOSE);
             };
             frmExit_pbCloseMe_Click(*t);
         }},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.moment);
        TestClient t;
        std::vector<NamedWindow> windows = ShowSideWindows(t);
        LoadReconnectWindow(*t);
        windows.push_back({"reconnect window", t->frmReconnect.get()});
        for (int z = 0; z <= 3; ++z) {
            VideoWindowOf(*t, z).show();
            windows.push_back({"video window", &VideoWindowOf(*t, z)});
        }

        EXPECT_THROW(m.close(t), ProgramEnded);
        for (const NamedWindow& w : windows) EXPECT_FALSE(w.window && w.window->isVisible()) << w.name;
        // Windows are only hidden when ProgramEnded is thrown; flushing the posted deferred
        // deletions is what deletes them and nulls every QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const NamedWindow& w : windows) EXPECT_TRUE(w.window.isNull()) << w.name;
    }
}

}  // namespace
