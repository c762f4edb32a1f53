// A spectator who leaves the table it watches, in any way a spectator can,
// and whom the lobby then asks to log in again watches on: it comes back to
// the table and keeps watching hand after hand, and sends the server nothing
// it must refuse.
#include "AutoPlayer.h"
#include "LeaveAndReturn.h"
#include "ServerWithDisplay.h"
#include "WindowPoints.h"
#include "support/EventLoopWait.h"
#include "wire/LobbyWindowLink.h"
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

namespace {
const QString kWatcher = QStringLiteral("watcher");
// A spectator's table window has the default caption.
const QString kTable = QStringLiteral("Dravik麻将");
// The player at seat bit 2, the second client to sit down (and the only
// one left at the table, with three computers).
constexpr uint64_t kWatchedUserId = 100002;
constexpr int kSeatedMs = 30000;
// The first hand starts once the server has waited for the player, who does
// not press 开始, and takes half a minute or so.
constexpr int kHandMs = 180000;

enum class LeavePath { ExitDialog, LeaveRequestBetweenHands, ForceLeave };

struct Case {
    const char* name;
    LeavePath path;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SpectatorComesBack : public ServerWithDisplay, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start({QStringLiteral("xdotool")},
                                      {"--turn-seconds", "1", "--move-ms", "0", "--timeout-limit", "0", "--seed", "5",
                                       "--watchers", kWatcher}));
        // The server seats the clients in the order they log in. The first
        // one leaves again before the first hand, and a computer takes its
        // seat: the hands, with one client to wait for, go quicker.
        for (int number = 1; number <= 2; ++number) {
            players.push_back(std::make_unique<AutoPlayer>(number, port));
            const QRegularExpression seated(QStringLiteral("^seat \\d+ account=robot%1 bit=%1$").arg(number));
            ASSERT_TRUE(log.WaitFor(seated, kSeatedMs)) << Everything();
        }
        ASSERT_TRUE(players[0]->lobby.Post(AutoPlayer::WindowCaption(1), LobbyMessage::ForceLeave));
        ASSERT_TRUE(log.WaitFor(QRegularExpression("^leave \\d+ account=robot1$"), kSeatedMs)) << Everything();
        watcher.UseDisplay(display.Name());
        watcher.Start({SpectatorCommandLine(port, kWatcher, kWatchedUserId)});
    }

    // The connection of the spectator's `count`th log-in.
    int Watching(qsizetype count) {
        return ConnectionOfLine(log, QRegularExpression(QStringLiteral("^watch (\\d+) account=%1$").arg(kWatcher)),
                                count, kSeatedMs);
    }

    // The hands whose wall the client has built since the lobby's frame `from`:
    // it builds one at the start of every hand it watches.
    qsizetype WallsBuiltSince(size_t from) const {
        const auto& frames = lobby.frames;
        return std::count_if(frames.begin() + qsizetype(from), frames.end(),
                             [](const ReceivedFrame& f) { return f.msg == LobbyMessage::WallBuilt; });
    }

    std::string Everything() const {
        QString text = log.Lines().filter(QRegularExpression("^(?!(send|recv) )")).join('\n');
        text += QStringLiteral("\n--- spectator stderr:\n") + watcher.Stderr();
        return text.toStdString();
    }

    std::vector<std::unique_ptr<AutoPlayer>> players;
    QTemporaryDir runtime;
    LobbyRecorder lobby{runtime.path(), QStringLiteral("Jokro山庄")};
    TableProcess watcher{QStringLiteral(DRAVIK_TABLE_BINARY), runtime.path()};
};

TEST_P(SpectatorComesBack, AndWatchesOnHandAfterHand) {
    const int first = Watching(1);
    ASSERT_NE(first, 0) << Everything();
    // It has watched a move of the first hand.
    ASSERT_TRUE(log.WaitFor(QRegularExpression("^move "), kHandMs)) << Everything();

    switch (GetParam().path) {
    case LeavePath::ExitDialog:
        ASSERT_TRUE(ClickIn(kTable, WindowPoints::kExitButton)) << Everything();
        ASSERT_TRUE(ClickIn(QStringLiteral("退出"), WindowPoints::kExitDialogOk)) << Everything();
        break;
    case LeavePath::LeaveRequestBetweenHands:
        ASSERT_TRUE(log.WaitFor(QRegularExpression("^hand 1 (end|aborted)"), kHandMs)) << Everything();
        ASSERT_TRUE(LeaveBetweenHands(log, lobby, kTable, first, kHandMs)) << Everything();
        break;
    case LeavePath::ForceLeave: ASSERT_TRUE(lobby.Post(kTable, LobbyMessage::ForceLeave)); break;
    }
    ASSERT_TRUE(log.WaitFor(QRegularExpression(QStringLiteral("^close %1$").arg(first)), kSeatedMs)) << Everything();

    const size_t framesAtLogIn = lobby.frames.size();
    ASSERT_TRUE(lobby.Post(kTable, LobbyMessage::Relogin));
    const int second = Watching(2);
    ASSERT_NE(second, 0) << Everything();
    // It watches the next hand's start. What ended it came right after the
    // wall was built, at the dealer's seat, seconds later at most: its
    // keep-alives, five seconds apart, go on past that.
    ASSERT_TRUE(WaitUntil([&] { return WallsBuiltSince(framesAtLogIn) >= 1 || watcher.WaitForExit(0); }, kHandMs))
        << Everything();
    log.TakeInLines();
    const qsizetype wallBuilt = log.Lines().size();
    const QRegularExpression keepAlive(QStringLiteral("^recv %1 type=24 ").arg(second));
    ASSERT_TRUE(WaitUntil([&] {
        log.TakeInLines();
        return log.Lines().mid(wallBuilt).filter(keepAlive).size() >= 2 || watcher.WaitForExit(0);
    }, kSeatedMs)) << Everything();
    ASSERT_FALSE(watcher.WaitForExit(0)) << "the spectator ended at the first hand since it came back\n"
                                         << Everything();
    EXPECT_TRUE(AnswersTheLobby(lobby, kTable)) << Everything();

    // It never moved, got ready or chatted, and the server refused nothing of it.
    const QRegularExpression refusedOrPlayed(
        QStringLiteral("^(reject %1 |recv %1 type=(2|7|19) |recv %1 type=16 .*params=0,0,0,1 )")
            .arg(QStringLiteral("(%1|%2)").arg(first).arg(second)));
    EXPECT_EQ(log.Matching(refusedOrPlayed).join('\n').toStdString(), "") << Everything();
}

INSTANTIATE_TEST_SUITE_P(EveryLeavePath, SpectatorComesBack,
                         ::testing::Values(Case{"ExitDialog", LeavePath::ExitDialog},
                                           Case{"LeaveRequestBetweenHands", LeavePath::LeaveRequestBetweenHands},
                                           Case{"ForceLeave", LeavePath::ForceLeave}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });
}  // namespace
