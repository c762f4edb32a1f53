#pragma once
#include "support/ServerLog.h"
#include "support/TableProcess.h"
#include "support/TestClient.h"
#include "support/XDisplay.h"
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

// The real server and an X display of the table's design size, for tests
// that look at a client's window. A test is skipped where the machine lacks
// Xvfb or one of the X tools it names.
class ServerWithDisplay : public ::testing::Test {
protected:
    // Finds Xvfb and the tools, starts the display and then the server with
    // `options` on a free port.
    void Start(const QStringList& tools, const QStringList& options);
    void TearDown() override;
    QString Tool(const QString& name) const { return tools_.at(name); }
    // Which of the portraits the display shows at a local seat of the table.
    int PortraitAt(int seat);
    // The clicks below use xdotool: a test that clicks names it among its tools.
    // The X window of the client's window that has this caption, once it
    // shows; empty when it does not show within 20 seconds.
    QString ShownWindow(const QString& caption);
    // Clicks a point of an X window, in the window's own pixels, with X's
    // button 1 (left) or 3 (right).
    bool Click(const QString& window, QPoint point, int button = 1);
    // Clicks a point of the client's window that has this caption, once it shows.
    bool ClickIn(const QString& caption, QPoint point, int button = 1);
    // Once the table is full, which the client tells by minimising the lobby
    // after the lobby's frame `framesBefore`, presses 开始 on the table window
    // with this caption until the server has the connection's ready message:
    // the hand then starts as soon as the other clients are ready, not after
    // the server's waiting time for players who do not press it.
    bool PressStart(const LobbyRecorder& lobby, const QString& tableCaption, int connection, size_t framesBefore);

    XDisplay display;
    QProcess server;
    ServerLog log{server};
    quint16 port = 0;

private:
    std::map<QString, QString> tools_;
    // A client on doubles, whose only use is its table of picture ids.
    TestClient pictures_;
};
