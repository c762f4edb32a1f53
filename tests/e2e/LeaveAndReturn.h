#pragma once
#include "support/ServerLog.h"
#include "support/TableProcess.h"
#include <QRegularExpression>
#include <QString>

// What a test of a client that leaves its table and comes back reads from
// the server's log and asks of the client.

// The connection id that the `count`th line matching `pattern` names in its
// first capture, once that line has come; 0 when it has not within the time.
int ConnectionOfLine(ServerLog& log, const QRegularExpression& pattern, qsizetype count, int timeoutMs);

// The connection id of the account's `count`th seating, as ConnectionOfLine.
int SeatedConnection(ServerLog& log, const QString& account, qsizetype count, int timeoutMs);

// Asks the client's table window until the client, between hands, has left:
// a leave request during a hand is only answered "in a hand".
bool LeaveBetweenHands(ServerLog& log, const LobbyRecorder& lobby, const QString& tableCaption, int connection,
                       int timeoutMs);

// Asks the client's table window for its state and waits for the answer: the
// window has then handled what came before the question.
bool AnswersTheLobby(LobbyRecorder& lobby, const QString& tableCaption);
