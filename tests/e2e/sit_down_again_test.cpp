// A player who leaves the table, in any way the client offers, and is then
// asked by the lobby to log in again sits down as a fresh client: it plays on
// at the real server through hands dealt by every seat.
#include "AutoPlayer.h"
#include "QuickPlayer.h"
#include "ServerWithDisplay.h"
#include "wire/LobbyWindowLink.h"
#include "support/EventLoopWait.h"
#include <QRegularExpression>
#include <algorithm>
#include <set>

namespace {
const QString kAccount = QStringLiteral("sitter");
// The table window's start and exit buttons and the OK buttons of the exit
// dialog and of the table-closed notice, in their windows' own pixels.
const QPoint kStartButton{745, 714};
const QPoint kExitButton{885, 746};
const QPoint kExitDialogOk{92, 125};
const QPoint kNoticeOk{111, 139};
constexpr int kSeatedMs = 30000;
constexpr int kHandStartMs = 60000;
// Hands dealt by four seats in turn: a few minutes of the client's pace.
constexpr int kEverySeatDealtMs = 420000;

enum class LeavePath { ExitDialog, LeaveRequestBetweenHands, ForceLeave, ClosedTableNotice };

struct Case {
    const char* name;
    LeavePath path;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SitDownAgain : public ServerWithDisplay, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start({QStringLiteral("xdotool")}, {"--turn-seconds", "1", "--move-ms", "0",
                                                                     "--timeout-limit", "0", "--seed", "5"}));
        player = std::make_unique<AutoPlayer>(1, port, kAccount, display.Name());
    }

    // The connection id of the client's `count`th seating.
    int SeatedConnection(qsizetype count) {
        const QRegularExpression seated(QStringLiteral("^seat (\\d+) account=%1 ").arg(kAccount));
        if (!log.WaitForCount(seated, count, kSeatedMs)) return 0;
        return seated.match(log.Matching(seated).at(count - 1)).captured(1).toInt();
    }

    // Clicks a point of the client's window that has this caption, once it shows.
    bool ClickIn(const QString& caption, QPoint point) {
        std::optional<QByteArray> found;
        const bool shown = WaitUntil([&] {
            found = display.Run(Tool(QStringLiteral("xdotool")),
                                {"search", "--onlyvisible", "--name", QStringLiteral("^%1$").arg(caption)});
            return found && !found->trimmed().isEmpty();
        }, 20000);
        if (!shown) return false;
        const QString window = QString::fromLatin1(found->trimmed().split('\n').last());
        return display
            .Run(Tool(QStringLiteral("xdotool")), {"mousemove", "--window", window, QString::number(point.x()),
                                                   QString::number(point.y()), "click", "1"})
            .has_value();
    }

    // Once the table is full, which the client tells by minimising the lobby
    // after the lobby's frame `framesBefore`, presses 开始 until the server has
    // the client's ready message: the first hand then starts at once, not
    // after the server's waiting time for players who do not press it.
    bool PressStart(int connection, size_t framesBefore) {
        const auto& frames = player->lobby.frames;
        const bool full = WaitUntil([&] {
            return std::any_of(frames.begin() + qsizetype(framesBefore), frames.end(), [](const ReceivedFrame& f) {
                return f.msg == WindowMessage::WM_SYSCOMMAND && f.wParam == WindowMessage::SC_MINIMIZE;
            });
        }, kSeatedMs);
        const QRegularExpression ready(QStringLiteral("^recv %1 type=16 .* params=0,0,0,1 ").arg(connection));
        return full && WaitUntil([&] {
            return ClickIn(AutoPlayer::WindowCaption(1), kStartButton) && log.WaitForCount(ready, 1, 500);
        }, kSeatedMs);
    }

    bool PostToTable(uint32_t msg) {
        return player->lobby.Post(AutoPlayer::WindowCaption(1), msg, 0, 0);
    }

    // Asks until the client, between hands, has left: a leave request during a
    // hand is only answered "in a hand".
    bool LeaveBetweenHands(int connection) {
        const QRegularExpression left(QStringLiteral("^leave %1 ").arg(connection));
        return WaitUntil([&] {
            PostToTable(LobbyMessage::LeaveRequest);
            return log.WaitForCount(left, 1, 300);
        }, 30000);
    }

    // Whether, from the given line of the log on, the connection has made a
    // discard in hands dealt by each of the four seats.
    bool DiscardedUnderEveryDealer(qsizetype from, int connection) const {
        const QRegularExpression start(QStringLiteral("^hand \\d+ start dealer=(\\d+) "));
        const QRegularExpression discard(QStringLiteral("^recv %1 type=2 ").arg(connection));
        std::set<int> dealers;
        int dealer = 0;
        for (const QString& line : log.Lines().mid(from)) {
            if (const auto match = start.match(line); match.hasMatch()) dealer = match.captured(1).toInt();
            if (dealer != 0 && discard.match(line).hasMatch()) dealers.insert(dealer);
        }
        return dealers == std::set<int>{1, 2, 4, 8};
    }

    std::string Everything() const {
        return (log.Lines().filter(QRegularExpression("^(?!(send|recv) )")).join('\n') +
                QStringLiteral("\n--- client stderr:\n") + player->table.Stderr())
            .toStdString();
    }

    std::unique_ptr<AutoPlayer> player;
};

TEST_P(SitDownAgain, AndPlaysOnThroughHandsDealtByEverySeat) {
    const int first = SeatedConnection(1);
    ASSERT_NE(first, 0) << Everything();
    // Another player, who walks out in the middle of the first hand.
    std::unique_ptr<QuickPlayer> leaver;
    if (GetParam().path == LeavePath::ClosedTableNotice) {
        leaver = std::make_unique<QuickPlayer>(port, QStringLiteral("leaver"));
        ASSERT_TRUE(log.WaitFor(QRegularExpression("^seat \\d+ account=leaver "), kSeatedMs)) << Everything();
        leaver->SayReady();
    }
    ASSERT_TRUE(PressStart(first, 0)) << Everything();
    ASSERT_TRUE(log.WaitFor(QRegularExpression("^hand 1 start "), kHandStartMs)) << Everything();
    ASSERT_TRUE(log.WaitFor(QRegularExpression("^draw "), kHandStartMs)) << Everything();

    switch (GetParam().path) {
    case LeavePath::ExitDialog:
        ASSERT_TRUE(ClickIn(AutoPlayer::WindowCaption(1), kExitButton)) << Everything();
        ASSERT_TRUE(ClickIn(QStringLiteral("退出"), kExitDialogOk)) << Everything();
        break;
    case LeavePath::LeaveRequestBetweenHands:
        ASSERT_TRUE(log.WaitFor(QRegularExpression("^hand 1 (end|aborted)"), kEverySeatDealtMs)) << Everything();
        ASSERT_TRUE(LeaveBetweenHands(first)) << Everything();
        break;
    case LeavePath::ForceLeave: ASSERT_TRUE(PostToTable(LobbyMessage::ForceLeave)); break;
    case LeavePath::ClosedTableNotice:
        leaver->Leave();
        ASSERT_TRUE(log.WaitForCount(QRegularExpression("^hand 1 aborted"), 1, kSeatedMs)) << Everything();
        ASSERT_TRUE(ClickIn(QStringLiteral("退出"), kNoticeOk)) << Everything();
        break;
    }
    ASSERT_TRUE(log.WaitForCount(QRegularExpression(QStringLiteral("^close %1$").arg(first)), 1, kSeatedMs))
        << Everything();

    const qsizetype leftAt = log.Lines().size();
    const size_t framesAtRelogin = player->lobby.frames.size();
    ASSERT_TRUE(PostToTable(LobbyMessage::Relogin));
    const int second = SeatedConnection(2);
    ASSERT_NE(second, 0) << Everything();
    ASSERT_TRUE(PressStart(second, framesAtRelogin)) << Everything();
    ASSERT_TRUE(WaitUntil([&] {
        log.TakeInLines();
        return DiscardedUnderEveryDealer(leftAt, second) || player->table.WaitForExit(0) ||
               !log.Matching(QRegularExpression(QStringLiteral("^close %1$").arg(second))).isEmpty();
    }, kEverySeatDealtMs)) << Everything();
    EXPECT_TRUE(DiscardedUnderEveryDealer(leftAt, second)) << Everything();
    EXPECT_FALSE(player->table.WaitForExit(0)) << Everything();
    EXPECT_EQ(log.Matching(QRegularExpression("^(reject|timeout|computer) ")), QStringList()) << Everything();
}

INSTANTIATE_TEST_SUITE_P(
    EveryLeavePath, SitDownAgain,
    ::testing::Values(Case{"ExitDialog", LeavePath::ExitDialog},
                      Case{"LeaveRequestBetweenHands", LeavePath::LeaveRequestBetweenHands},
                      Case{"ForceLeave", LeavePath::ForceLeave},
                      Case{"ClosedTableNotice", LeavePath::ClosedTableNotice}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });
}  // namespace
