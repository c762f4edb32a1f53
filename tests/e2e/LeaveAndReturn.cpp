/*
 * Helpers for tests where a client leaves its table and returns: they read connection ids from the
 * server's log and send requests to the table window through the lobby recorder.
 */
#include "LeaveAndReturn.h"
#include "support/EventLoopWait.h"
#include "wire/LobbyWindowLink.h"

int ConnectionOfLine(ServerLog& log, const QRegularExpression& pattern, qsizetype count, int timeoutMs) {
    if (!log.WaitForCount(pattern, count, timeoutMs)) return 0;
    // count is 1-based, hence at(count - 1); the id is the first capture, so "seat 7 account=a "
    // gives 7.
    return pattern.match(log.Matching(pattern).at(count - 1)).captured(1).toInt();
}

int SeatedConnection(ServerLog& log, const QString& account, qsizetype count, int timeoutMs) {
    return ConnectionOfLine(log, QRegularExpression(QStringLiteral("^seat (\\d+) account=%1 ").arg(account)), count,
                            timeoutMs);
}

bool LeaveBetweenHands(ServerLog& log, const LobbyRecorder& lobby, const QString& tableCaption, int connection,
                       int timeoutMs) {
    const QRegularExpression left(QStringLiteral("^leave %1 ").arg(connection));
    // The leave request is posted again each round, with 300 ms for the leave line, so a request
    // refused during a hand is repeated until the hand is over.
    return WaitUntil([&] {
        lobby.Post(tableCaption, LobbyMessage::LeaveRequest);
        return log.WaitForCount(left, 1, 300);
    }, timeoutMs);
}

bool AnswersTheLobby(LobbyRecorder& lobby, const QString& tableCaption) {
    // The count is taken before posting, so only a frame arriving after the question counts as the
    // answer.
    const size_t before = lobby.frames.size();
    return lobby.Post(tableCaption, LobbyMessage::QueryState) &&
           WaitUntil([&] { return lobby.frames.size() > before; }, 10000);
}
