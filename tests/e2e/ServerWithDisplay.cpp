/*
 * A gtest fixture that runs the real server beside an Xvfb display. Start finds Xvfb and the named
 * tools and skips the test when one is missing. It then starts the display, starts the server on
 * port 0 and reads the port from the server's log. Screenshots (import) and window searches and
 * clicks (xdotool) run on that display. PressStart watches the lobby recorder's frames for the
 * minimise that tells the table is full, then clicks the start button until the log shows the
 * connection's ready message.
 */
#include "ServerWithDisplay.h"
#include "WindowPoints.h"
#include "platform/LobbyLink.h"
#include "support/EventLoopWait.h"
#include "support/PortraitOnScreen.h"
#include "table/ResourceIds.h"
#include <QStandardPaths>
#include <algorithm>

namespace {
constexpr int kSeatedMs = 30000;
}  // namespace

void ServerWithDisplay::Start(const QStringList& tools, const QStringList& options) {
    for (const QString& name : QStringList{QStringLiteral("Xvfb")} + tools) {
        const QString path = QStandardPaths::findExecutable(name);
        // GTEST_SKIP returns from Start at once, before the display or the server is started.
        if (path.isEmpty()) GTEST_SKIP() << "needs " << name.toStdString() << " (scripts/install-deps.sh)";
        tools_[name] = path;
    }
    ASSERT_TRUE(display.Start(Tool(QStringLiteral("Xvfb"))));
    // Port 0 lets the server take a free port; WaitForPort then reads it from the log, and 0 means
    // it was not seen in time.
    server.start(DRAVIK_SERVER_BINARY, QStringList{"--port", "0"} + options);
    ASSERT_TRUE(server.waitForStarted(10000));
    port = log.WaitForPort(10000);
    ASSERT_NE(port, 0);
    // Loads the picture ids that PortraitAt matches a screenshot against.
    InitResourceIds(*pictures_);
}

void ServerWithDisplay::TearDown() {
    // The server is killed, not asked to stop, and given up to 5 s to exit.
    server.kill();
    server.waitForFinished(5000);
}

int ServerWithDisplay::PortraitAt(int seat) {
    return PortraitShownAt(display.Screenshot(Tool(QStringLiteral("import"))), seat, pictures_->resourceIds);
}

QString ServerWithDisplay::ShownWindow(const QString& caption) {
    std::optional<QByteArray> found;
    const bool shown = WaitUntil([&] {
        // The caption is anchored at both ends, so only an exact match counts, and only visible
        // windows are listed.
        found = display.Run(Tool(QStringLiteral("xdotool")),
                            {"search", "--onlyvisible", "--name", QStringLiteral("^%1$").arg(caption)});
        return found && !found->trimmed().isEmpty();
    }, 20000);
    // When several windows match, the last id listed is used.
    return shown ? QString::fromLatin1(found->trimmed().split('\n').last()) : QString();
}

bool ServerWithDisplay::Click(const QString& window, QPoint point, int button) {
    // True when xdotool ran; this does not show that the click reached the window.
    return display
        .Run(Tool(QStringLiteral("xdotool")), {"mousemove", "--window", window, QString::number(point.x()),
                                               QString::number(point.y()), "click", QString::number(button)})
        .has_value();
}

bool ServerWithDisplay::ClickIn(const QString& caption, QPoint point, int button) {
    const QString window = ShownWindow(caption);
    return !window.isEmpty() && Click(window, point, button);
}

bool ServerWithDisplay::PressStart(const LobbyRecorder& lobby, const QString& tableCaption, int connection,
                                   size_t framesBefore) {
    const auto& frames = lobby.frames;
    const bool full = WaitUntil([&] {
        // Only frames from framesBefore onward are searched, so a minimise seen earlier in the
        // test does not count.
        return std::any_of(frames.begin() + qsizetype(framesBefore), frames.end(), [](const ReceivedFrame& f) {
            return f.msg == WindowMessage::WM_SYSCOMMAND && f.wParam == WindowMessage::SC_MINIMIZE;
        });
    }, kSeatedMs);
    // The log line the server writes when it receives this connection's ready message.
    const QRegularExpression ready(QStringLiteral("^recv %1 type=16 .* params=0,0,0,1 ").arg(connection));
    return full && WaitUntil([&] {
        // Each round clicks again and gives the log 500 ms, so a click lost before the window took
        // it is repeated until kSeatedMs.
        return ClickIn(tableCaption, WindowPoints::kStartButton) && log.WaitForCount(ready, 1, 500);
    }, kSeatedMs);
}
