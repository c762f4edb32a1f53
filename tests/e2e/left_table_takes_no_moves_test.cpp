// The lobby makes a player leave the table in the middle of his own turn, and
// he goes on clicking at it as at a live table: the pass button, a right
// click on the table, a tile of his hand. The left table takes none of it as
// a move: when the lobby has the client log in again, the server gets nothing
// it must refuse, and the client sits down and plays on.
#include "LeaveAndReturn.h"
#include "ServerWithDisplay.h"
#include "support/EventLoopWait.h"
#include "support/TableProcess.h"
#include "wire/LobbyWindowLink.h"
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
const QString kAccount = QStringLiteral("sitter");
const QString kTable = QStringLiteral("Dravik麻将");
// On the table window: the pass button (过), the last of the claim buttons;
// a point of the felt in the middle, where no tile lies at the start of a
// hand; the first tile of the own hand, the bottom row.
const QPoint kPassButton{583, 496};
const QPoint kFelt{512, 330};
const QPoint kOwnTile{235, 605};
constexpr int kSeatedMs = 30000;
constexpr int kHandMs = 60000;

class LeftTable : public ServerWithDisplay {
protected:
    void SetUp() override {
        // Turns long enough for the test's clicks, and no boss key after
        // turns that run out.
        ASSERT_NO_FATAL_FAILURE(Start({QStringLiteral("xdotool"), QStringLiteral("import")},
                                      {"--turn-seconds", "15", "--move-ms", "0", "--timeout-limit", "0",
                                       "--seed", "5"}));
        table.UseDisplay(display.Name());
        table.Start({DirectCommandLine(port, kAccount)});
    }

    // Whether the screen shows the pass button lit, red, as on a prompt; it
    // is grey when it is not offered and hidden between prompts.
    bool PassButtonLit() {
        const QImage screen = display.Screenshot(Tool(QStringLiteral("import")));
        if (screen.isNull()) return false;
        for (const QPoint offset : {QPoint(0, -26), QPoint(0, 24)}) {
            const QColor face = screen.pixelColor(kPassButton + offset);
            if (face.red() < 130 || face.green() > 90 || face.blue() > 70) return false;
        }
        return true;
    }

    std::string Everything() const {
        return (log.Lines().filter(QRegularExpression("^(?!(send|recv) )")).join('\n') +
                QStringLiteral("\n--- moves the client sent:\n") +
                log.Lines().filter(QRegularExpression("^recv \\d+ type=(2|7) ")).join('\n') +
                QStringLiteral("\n--- client stderr:\n") + table.Stderr())
            .toStdString();
    }

    QTemporaryDir runtime;
    LobbyRecorder lobby{runtime.path(), QStringLiteral("Jokro山庄")};
    TableProcess table{QStringLiteral(DRAVIK_TABLE_BINARY), runtime.path()};
};

TEST_F(LeftTable, TakesNoClickAsAMoveAndTheClientSitsDownAgainAndPlaysOn) {
    const int first = SeatedConnection(log, kAccount, 1, kSeatedMs);
    ASSERT_NE(first, 0) << Everything();
    ASSERT_TRUE(PressStart(lobby, kTable, first, 0)) << Everything();
    // The client's turn: the server prompts it and its claim buttons light up.
    ASSERT_TRUE(log.WaitFor(QRegularExpression(QStringLiteral("^send %1 type=6 ").arg(first)), kHandMs))
        << Everything();
    ASSERT_TRUE(WaitUntil([&] { return PassButtonLit(); }, kSeatedMs)) << Everything();

    ASSERT_TRUE(lobby.Post(kTable, LobbyMessage::ForceLeave));
    ASSERT_TRUE(log.WaitFor(QRegularExpression(QStringLiteral("^close %1$").arg(first)), kSeatedMs)) << Everything();
    ASSERT_TRUE(ClickIn(kTable, kPassButton)) << Everything();
    ASSERT_TRUE(ClickIn(kTable, kFelt, 3)) << Everything();
    ASSERT_TRUE(ClickIn(kTable, kOwnTile)) << Everything();
    ASSERT_TRUE(AnswersTheLobby(lobby, kTable)) << Everything();

    const size_t framesAtLogIn = lobby.frames.size();
    ASSERT_TRUE(lobby.Post(kTable, LobbyMessage::Relogin));
    const int second = SeatedConnection(log, kAccount, 2, kSeatedMs);
    ASSERT_NE(second, 0) << Everything();

    // It plays on: it is dealt the next hand and, on its turn, discards the
    // tile the player clicks.
    ASSERT_TRUE(PressStart(lobby, kTable, second, framesAtLogIn)) << Everything();
    ASSERT_TRUE(log.WaitFor(QRegularExpression(QStringLiteral("^send %1 type=1 ").arg(second)), kHandMs))
        << Everything();
    ASSERT_TRUE(log.WaitFor(QRegularExpression(QStringLiteral("^send %1 type=6 ").arg(second)), kHandMs))
        << Everything();
    ASSERT_TRUE(WaitUntil([&] { return PassButtonLit(); }, kSeatedMs)) << Everything();
    ASSERT_TRUE(ClickIn(kTable, kOwnTile)) << Everything();
    EXPECT_TRUE(log.WaitFor(QRegularExpression(QStringLiteral("^recv %1 type=2 ").arg(second)), kHandMs))
        << Everything();
    EXPECT_EQ(log.Matching(QRegularExpression("^(reject|timeout) ")).join('\n').toStdString(), "") << Everything();
    EXPECT_FALSE(table.WaitForExit(0)) << Everything();
}
}  // namespace
