// A player's score board stays in front of the table window, without a window
// manager too, when another player sits down between hands and the table
// comes to the front: the score button then puts away the board the player
// sees, and one more click brings it back in front.
#include "QuickPlayer.h"
#include "ServerWithDisplay.h"
#include "support/EventLoopWait.h"
#include "support/TableProcess.h"
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
const QString kBoard = QStringLiteral("战绩板");
const QString kTable = QStringLiteral("Dravik麻将");
// Two points of the score button (战绩) of the 1024 x 768 table, in the table
// window's pixels, far enough apart that two clicks in a row are two clicks,
// not a double-click.
const QPoint kScoreButton[] = {{662, 746}, {688, 746}};
// The newcomer takes seat bit 2, on the right of seat bit 1, with the
// portrait of that seat, "m4".
constexpr int kNewcomersSeat = 3;
constexpr int kNewcomersPortrait = 3;

class BoardsInFront : public ServerWithDisplay {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start({QStringLiteral("xdotool"), QStringLiteral("xwininfo"), QStringLiteral("import")},
                                      {"--turn-seconds", "1", "--move-ms", "0", "--timeout-limit", "0", "--seed", "5"}));
        table.UseDisplay(display.Name());
        table.Start({DirectCommandLine(port, QStringLiteral("sitter"))});
    }

    // The client's shown windows from the front to the back.
    QStringList ShownFrontToBack() {
        const std::optional<QByteArray> tree = display.Run(Tool(QStringLiteral("xwininfo")), {"-root", "-children"});
        QStringList names;
        if (!tree) return names;
        const QRegularExpression child(QStringLiteral("^\\s+0x[0-9a-f]+ \"(.*)\": \\(\"dravik-table\""));
        for (const QString& line : QString::fromUtf8(*tree).split('\n'))
            if (const auto match = child.match(line); match.hasMatch() && IsShown(match.captured(1)))
                names << match.captured(1);
        return names;
    }
    bool IsShown(const QString& caption) {
        const std::optional<QByteArray> found = display.Run(
            Tool(QStringLiteral("xdotool")), {"search", "--onlyvisible", "--name", QStringLiteral("^%1$").arg(caption)});
        return found && !found->trimmed().isEmpty();
    }
    bool BoardInFront() {
        const QStringList shown = ShownFrontToBack();
        return shown.contains(kBoard) && shown.indexOf(kBoard) < shown.indexOf(kTable);
    }
    bool ClickScoreButton(QPoint at) {
        const std::optional<QByteArray> found =
            display.Run(Tool(QStringLiteral("xdotool")), {"search", "--onlyvisible", "--name", QStringLiteral("^%1$").arg(kTable)});
        if (!found || found->trimmed().isEmpty()) return false;
        return display
            .Run(Tool(QStringLiteral("xdotool")),
                 {"mousemove", "--window", QString::fromLatin1(found->trimmed().split('\n').first()),
                  QString::number(at.x()), QString::number(at.y()), "click", "1"})
            .has_value();
    }

    std::string Everything() const {
        return (log.Lines().filter(QRegularExpression("^(?!(send|recv) )")).join('\n') +
                QStringLiteral("\n--- client stderr:\n") + table.Stderr())
            .toStdString();
    }

    QTemporaryDir runtime;
    LobbyRecorder lobby{runtime.path(), QStringLiteral("Jokro山庄")};
    TableProcess table{QStringLiteral(DRAVIK_TABLE_BINARY), runtime.path()};
};

TEST_F(BoardsInFront, ABoardOpenWhenAnotherPlayerSitsDownStaysInFrontAndOneClickPutsItAway) {
    ASSERT_TRUE(log.WaitFor(QRegularExpression("^hand 1 (end|aborted)"), 240000)) << Everything();
    ASSERT_TRUE(WaitUntil([&] { return BoardInFront(); }, 30000)) << Everything();

    // The player's countdown to the next hand runs 15 seconds: time for a
    // newcomer to sit down, which brings the player's table to the front.
    QuickPlayer newcomer(port, QStringLiteral("newcomer"));
    ASSERT_TRUE(log.WaitFor(QRegularExpression("^seat \\d+ account=newcomer bit=2$"), 20000)) << Everything();
    ASSERT_TRUE(WaitUntil([&] {
        return PortraitAt(kNewcomersSeat) == kNewcomersPortrait;
    }, 20000)) << Everything();
    EXPECT_TRUE(BoardInFront()) << ShownFrontToBack().join(',').toStdString();

    ASSERT_TRUE(ClickScoreButton(kScoreButton[0]));
    ASSERT_TRUE(WaitUntil([&] { return !IsShown(kBoard); }, 10000)) << Everything();
    ASSERT_TRUE(ClickScoreButton(kScoreButton[1]));
    EXPECT_TRUE(WaitUntil([&] { return BoardInFront(); }, 10000)) << ShownFrontToBack().join(',').toStdString();
}
}  // namespace
