// A player who leaves the table, in any way the client offers, and is then
// asked by the lobby to log in again sits down as a fresh client: it plays on
// at the real server through hands dealt by every seat.
#include "AutoPlayer.h"
#include "LeaveAndReturn.h"
#include "QuickPlayer.h"
#include "ServerWithDisplay.h"
#include "WindowPoints.h"
#include "wire/LobbyWindowLink.h"
#include "support/EventLoopWait.h"
#include <QRegularExpression>
#include <set>

namespace {
// The auto-play client's account, under which the server log is searched for each of its seatings.
const QString kAccount = QStringLiteral("sitter");
using WindowPoints::kExitButton;
using WindowPoints::kExitDialogOk;
using WindowPoints::kNoticeOk;
// Milliseconds allowed for a seating, or a connection's close, to appear in the server log.
constexpr int kSeatedMs = 30000;
// Milliseconds allowed for the first hand to start and for its first draw.
constexpr int kHandStartMs = 60000;
// Hands dealt by four seats in turn: a few minutes of the client's pace.
constexpr int kEverySeatDealtMs = 420000;

// Each value picks one branch of the test's switch; only ClosedTableNotice also brings in a second
// player who walks out.
enum class LeavePath { ExitDialog, LeaveRequestBetweenHands, ForceLeave, ClosedTableNotice };

// name becomes the gtest parameter name through the instantiation's generator, so it must stay
// letters and digits.
struct Case {
    const char* name;
    LeavePath path;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SitDownAgain : public ServerWithDisplay, public ::testing::WithParamInterface<Case> {
protected:
    // The server flags fix the seed, so runs deal alike; ASSERT_NO_FATAL_FAILURE ends SetUp before
    // the player is made if Start failed.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start({QStringLiteral("xdotool")}, {"--turn-seconds", "1", "--move-ms", "0",
                                                                     "--timeout-limit", "0", "--seed", "5"}));
        // Player number 1; the window caption used by PressStart and PostToTable comes from the
        // same number.
        player = std::make_unique<AutoPlayer>(1, port, kAccount, display.Name());
    }

    // The connection id of the client's `count`th seating.
    int SeatedConnection(qsizetype count) { return ::SeatedConnection(log, kAccount, count, kSeatedMs); }

    // The first seating passes 0 for framesBefore; the second passes the lobby frame count taken
    // just before the relogin.
    bool PressStart(int connection, size_t framesBefore) {
        return ServerWithDisplay::PressStart(player->lobby, AutoPlayer::WindowCaption(1), connection, framesBefore);
    }

    // Posts a lobby message with zero parameters to the table window; false when the post fails.
    bool PostToTable(uint32_t msg) {
        return player->lobby.Post(AutoPlayer::WindowCaption(1), msg, 0, 0);
    }

    // Whether, from the given line of the log on, the connection has made a
    // discard in hands dealt by each of the four seats.
    bool DiscardedUnderEveryDealer(qsizetype from, int connection) const {
        const QRegularExpression start(QStringLiteral("^hand \\d+ start dealer=(\\d+) "));
        const QRegularExpression discard(QStringLiteral("^recv %1 type=2 ").arg(connection));
        std::set<int> dealers;
        // dealer stays 0 until the first hand-start line after from, so a discard logged before
        // any start counts under no dealer.
        int dealer = 0;
        for (const QString& line : log.Lines().mid(from)) {
            // Example: "hand 3 start dealer=4 ..." followed by "recv 7 type=2 ..." for connection
            // 7 adds 4 to the set; the trailing space in the discard pattern keeps type=20 and
            // similar from matching.
            if (const auto match = start.match(line); match.hasMatch()) dealer = match.captured(1).toInt();
            if (dealer != 0 && discard.match(line).hasMatch()) dealers.insert(dealer);
        }
        // All four values 1, 2, 4 and 8 must be present, and any other captured dealer makes the
        // sets unequal.
        return dealers == std::set<int>{1, 2, 4, 8};
    }

    // Failure text: the log without its send and recv lines, which would swamp it, followed by the
    // client's stderr.
    std::string Everything() const {
        return (log.Lines().filter(QRegularExpression("^(?!(send|recv) )")).join('\n') +
                QStringLiteral("\n--- client stderr:\n") + player->table.Stderr())
            .toStdString();
    }

    std::unique_ptr<AutoPlayer> player;
};

TEST_P(SitDownAgain, AndPlaysOnThroughHandsDealtByEverySeat) {
    // 0 means no first seating appeared within kSeatedMs.
    const int first = SeatedConnection(1);
    ASSERT_NE(first, 0) << Everything();
    // Another player, who walks out in the middle of the first hand.
    std::unique_ptr<QuickPlayer> leaver;
    // The leaver must be seated and ready before Start is pressed, so that the first hand includes
    // someone to walk out of it.
    if (GetParam().path == LeavePath::ClosedTableNotice) {
        leaver = std::make_unique<QuickPlayer>(port, QStringLiteral("leaver"));
        ASSERT_TRUE(log.WaitFor(QRegularExpression("^seat \\d+ account=leaver "), kSeatedMs)) << Everything();
        leaver->SayReady();
    }
    ASSERT_TRUE(PressStart(first, 0)) << Everything();
    ASSERT_TRUE(log.WaitFor(QRegularExpression("^hand 1 start "), kHandStartMs)) << Everything();
    // Waiting for the first draw puts every leave path inside a running hand;
    // LeaveRequestBetweenHands then waits for that hand to finish.
    ASSERT_TRUE(log.WaitFor(QRegularExpression("^draw "), kHandStartMs)) << Everything();

    switch (GetParam().path) {
    case LeavePath::ExitDialog:
        ASSERT_TRUE(ClickIn(AutoPlayer::WindowCaption(1), kExitButton)) << Everything();
        ASSERT_TRUE(ClickIn(QStringLiteral("退出"), kExitDialogOk)) << Everything();
        break;
    case LeavePath::LeaveRequestBetweenHands:
        ASSERT_TRUE(log.WaitFor(QRegularExpression("^hand 1 (end|aborted)"), kEverySeatDealtMs)) << Everything();
        ASSERT_TRUE(LeaveBetweenHands(log, player->lobby, AutoPlayer::WindowCaption(1), first, kSeatedMs))
            << Everything();
        break;
    case LeavePath::ForceLeave: ASSERT_TRUE(PostToTable(LobbyMessage::ForceLeave)); break;
    case LeavePath::ClosedTableNotice:
        leaver->Leave();
        // The notice is clicked only once the server has logged hand 1 as aborted.
        ASSERT_TRUE(log.WaitForCount(QRegularExpression("^hand 1 aborted"), 1, kSeatedMs)) << Everything();
        ASSERT_TRUE(ClickIn(QStringLiteral("退出"), kNoticeOk)) << Everything();
        break;
    }
    // Every path must end with the first connection's close; the $ keeps a longer id sharing its
    // digits from matching.
    ASSERT_TRUE(log.WaitForCount(QRegularExpression(QStringLiteral("^close %1$").arg(first)), 1, kSeatedMs))
        << Everything();

    // leftAt limits the dealer check to log lines after the leave; framesAtRelogin is what the
    // second PressStart receives.
    const qsizetype leftAt = log.Lines().size();
    const size_t framesAtRelogin = player->lobby.frames.size();
    ASSERT_TRUE(PostToTable(LobbyMessage::Relogin));
    // A count of 2 asks for the account's second seating line.
    const int second = SeatedConnection(2);
    ASSERT_NE(second, 0) << Everything();
    ASSERT_TRUE(PressStart(second, framesAtRelogin)) << Everything();
    // The poll also ends when the client exits or the server closes the second connection, so a
    // failure is reported without waiting out the full limit; TakeInLines refreshes the log on
    // each poll.
    ASSERT_TRUE(WaitUntil([&] {
        log.TakeInLines();
        return DiscardedUnderEveryDealer(leftAt, second) || player->table.WaitForExit(0) ||
               !log.Matching(QRegularExpression(QStringLiteral("^close %1$").arg(second))).isEmpty();
    }, kEverySeatDealtMs)) << Everything();
    // The wait succeeds on an exit or a close too, so the real outcome is checked again here.
    EXPECT_TRUE(DiscardedUnderEveryDealer(leftAt, second)) << Everything();
    EXPECT_FALSE(player->table.WaitForExit(0)) << Everything();
    // No reject, timeout or computer line may appear anywhere in the log, across both seatings.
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
