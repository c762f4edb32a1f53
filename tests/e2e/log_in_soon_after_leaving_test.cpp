// A player leaves the table and the lobby asks the client to log in again a
// moment later, while the client may still be busy leaving. Whatever the leave
// path and the moment, the request is never lost: the client sits down again
// every time and plays on.
#include "AutoPlayer.h"
#include "LeaveAndReturn.h"
#include "QuickPlayer.h"
#include "ServerWithDisplay.h"
#include "WindowPoints.h"
#include "support/EventLoopWait.h"
#include "wire/LobbyWindowLink.h"
#include <QElapsedTimer>
#include <QRegularExpression>
#include <memory>

namespace {
const QString kAccount = QStringLiteral("sitter");
constexpr int kSeatedMs = 30000;
constexpr int kHandMs = 120000;
// How long after the leave the lobby asks for the log-in, one leave and
// return after another, sooner each time: the request comes at every stage
// of the client's leaving.
constexpr int kRequestDelaysMs[] = {500, 450, 400, 350, 300, 250, 200, 150, 100};

enum class LeavePath { ExitDialog, LeaveRequest, ForceLeave };

struct Case {
    const char* name;
    LeavePath path;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class LogInSoonAfterLeaving : public ServerWithDisplay, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start({QStringLiteral("xdotool")}, {"--turn-seconds", "1", "--move-ms", "0",
                                                                     "--timeout-limit", "0", "--seed", "5"}));
        // A second player who is not ready holds the next hand back, so that
        // the client, ready each time, leaves between hands on every path.
        holder = std::make_unique<QuickPlayer>(port, QStringLiteral("holder"));
        ASSERT_TRUE(log.WaitFor(QRegularExpression("^seat \\d+ account=holder "), kSeatedMs)) << Everything();
        player = std::make_unique<AutoPlayer>(1, port, kAccount, display.Name());
    }

    QString Caption() const { return AutoPlayer::WindowCaption(1); }

    // Leaves by the case's path; the timer runs from the click or the
    // lobby's message that makes the client leave.
    QElapsedTimer Leave() {
        QElapsedTimer since;
        switch (GetParam().path) {
        case LeavePath::ExitDialog: {
            if (!ClickIn(Caption(), WindowPoints::kExitButton)) break;
            const QString dialog = ShownWindow(QStringLiteral("退出"));
            if (dialog.isEmpty()) break;
            since.start();
            if (!Click(dialog, WindowPoints::kExitDialogOk)) since.invalidate();
            break;
        }
        case LeavePath::LeaveRequest:
            since.start();
            if (!player->lobby.Post(Caption(), LobbyMessage::LeaveRequest)) since.invalidate();
            break;
        case LeavePath::ForceLeave:
            since.start();
            if (!player->lobby.Post(Caption(), LobbyMessage::ForceLeave)) since.invalidate();
            break;
        }
        return since;
    }

    std::string Everything() const {
        QString text = log.Lines().filter(QRegularExpression("^(?!(send|recv) )")).join('\n');
        if (!player) return text.toStdString();
        text += QStringLiteral("\n--- lobby frames:");
        for (const ReceivedFrame& f : player->lobby.frames)
            text += QStringLiteral(" %1/%2").arg(f.msg, 0, 16).arg(f.wParam, 0, 16);
        text += QStringLiteral("\n--- client stderr:\n") + player->table.Stderr();
        return text.toStdString();
    }

    std::unique_ptr<QuickPlayer> holder;
    std::unique_ptr<AutoPlayer> player;
};

// Lets the client run until `delayMs` have passed since the timer started:
// the lobby's request is to come that long after the leave, whatever the
// client does meanwhile.
void LetTimePass(const QElapsedTimer& since, int delayMs) {
    WaitUntil([&] { return since.elapsed() >= delayMs; }, delayMs + 1000);
}

TEST_P(LogInSoonAfterLeaving, SeatsTheClientAgainEveryTimeAndItPlaysOn) {
    int connection = SeatedConnection(log, kAccount, 1, kSeatedMs);
    ASSERT_NE(connection, 0) << Everything();
    ASSERT_TRUE(PressStart(player->lobby, Caption(), connection, 0)) << Everything();
    qsizetype seatings = 1;
    for (const int delayMs : kRequestDelaysMs) {
        SCOPED_TRACE(testing::Message() << "log-in asked " << delayMs << " ms after leaving connection " << connection);
        const QElapsedTimer since = Leave();
        ASSERT_TRUE(since.isValid()) << Everything();
        LetTimePass(since, delayMs);
        const size_t framesAtLogIn = player->lobby.frames.size();
        ASSERT_TRUE(player->lobby.Post(Caption(), LobbyMessage::Relogin));
        ASSERT_TRUE(log.WaitFor(QRegularExpression(QStringLiteral("^leave %1 ").arg(connection)), kSeatedMs))
            << Everything();

        connection = SeatedConnection(log, kAccount, ++seatings, kSeatedMs);
        ASSERT_NE(connection, 0) << "the request to log in again was lost\n" << Everything();
        // The client sits at the table the server gave it: it takes the
        // player's start and tells the server it is ready.
        ASSERT_TRUE(PressStart(player->lobby, Caption(), connection, framesAtLogIn))
            << "the client does not sit at its new seat\n" << Everything();
    }
    // The hand held back starts: the client, seated and ready on its last
    // connection, is dealt and discards.
    holder->SayReady();
    EXPECT_TRUE(log.WaitFor(QRegularExpression(QStringLiteral("^recv %1 type=2 ").arg(connection)), kHandMs))
        << Everything();
    EXPECT_EQ(log.Matching(QRegularExpression("^(reject|timeout) ")).join('\n').toStdString(), "") << Everything();
    EXPECT_FALSE(player->table.WaitForExit(0)) << Everything();
}

INSTANTIATE_TEST_SUITE_P(EveryLeavePath, LogInSoonAfterLeaving,
                         ::testing::Values(Case{"ExitDialog", LeavePath::ExitDialog},
                                           Case{"LeaveRequestBetweenHands", LeavePath::LeaveRequest},
                                           Case{"ForceLeave", LeavePath::ForceLeave}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });
}  // namespace
