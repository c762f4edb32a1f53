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

struct NamedWindow {
    const char* name;
    QPointer<QWidget> window;
};

// A logged-in client with every side window open.
class EveryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(t.Load(), std::nullopt);
        t.Tick(4);
        ASSERT_EQ(t.socket->state, TcpLink::StateConnected);
    }

    std::vector<NamedWindow> ShowSideWindows() {
        ShowTableClosedNotice(*t, QStringLiteral("桌子已经关闭！"));
        std::vector<NamedWindow> windows = {
            {"score board", &t->Score()},   {"hand list", &t->Hero()},
            {"player card", &t->Information()}, {"chat log", &t->Talk()},
            {"phrase window", &t->Huifu()}, {"sound settings", &t->VosSet()},
            {"exit dialog", &t->FrmExit()}, {"table-closed notice", t->frmOtherExit.get()},
        };
        for (const NamedWindow& w : windows) w.window->show();
        return windows;
    }

    TestClient t;
};

TEST_F(EveryWindow, IsOpaqueOnceShown) {
    for (const NamedWindow& w : ShowSideWindows()) {
        SCOPED_TRACE(w.name);
        EXPECT_TRUE(w.window->isVisible());
        EXPECT_EQ(w.window->windowOpacity(), 1.0);
    }
}

}  // namespace
