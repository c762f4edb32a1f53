/*
 * Wraps one run of the table client in a QProcess with a prepared environment, collects its stderr
 * as it arrives, and kills it on destruction if it is still running. LobbyRecorder stands in for
 * the lobby window: it records each frame sent to its caption and posts its own frames through a
 * fresh one-shot link. The command-line helpers build the '$'-ended fields the client takes at
 * start.
 */
#include "support/TableProcess.h"
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <csignal>


TableProcess::TableProcess(const QString& program, const QString& runtimeDir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Offscreen is the default; UseDisplay and SetEnvironment replace the whole environment on the
    // QProcess, so they take effect only when called before Start.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DRAVIK_DIALOGS"), QStringLiteral("auto"));
    env.insert(QStringLiteral("DRAVIK_RUNTIME_DIR"), runtimeDir);
    // programDir_ is a member and is built before this body runs, so its temporary path already
    // exists here.
    env.insert(QStringLiteral("DRAVIK_PROGRAM_DIR"), programDir_.path());
    process_.setProcessEnvironment(env);
    process_.setProgram(program);
    QObject::connect(&process_, &QProcess::readyReadStandardError,
                     [this] { stderr_ += QString::fromUtf8(process_.readAllStandardError()); });
}

TableProcess::~TableProcess() {
    if (process_.state() != QProcess::NotRunning) {
        // The process is killed rather than asked to stop, then given up to 5 s to finish.
        process_.kill();
        process_.waitForFinished(5000);
    }
}

void TableProcess::UseDisplay(const QString& display) {
    QProcessEnvironment env = process_.processEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);
    process_.setProcessEnvironment(env);
}

void TableProcess::SetEnvironment(const QString& name, const QString& value) {
    QProcessEnvironment env = process_.processEnvironment();
    env.insert(name, value);
    process_.setProcessEnvironment(env);
}

void TableProcess::Start(const QStringList& arguments) {
    process_.setArguments(arguments);
    process_.start();
}

bool TableProcess::WaitForStderr(const QString& text, int timeoutMs) {
    return WaitUntil([&] { return stderr_.contains(text); }, timeoutMs);
}

bool TableProcess::WaitForExit(int timeoutMs) {
    return WaitUntil([&] { return process_.state() == QProcess::NotRunning; }, timeoutMs);
}

// Bypasses QProcess so that any signal number can be sent, not only the kill or terminate that
// QProcess offers.
void TableProcess::Signal(int signal) { ::kill(pid_t(process_.processId()), signal); }

bool TableProcess::EndedWithStatusZero() const {
    // A crash or a signal gives CrashExit, so only a normal exit with code 0 passes.
    return process_.state() == QProcess::NotRunning && process_.exitStatus() == QProcess::NormalExit &&
           process_.exitCode() == 0;
}

LobbyRecorder::LobbyRecorder(const QString& runtimeDir, const QString& caption)
    : link(runtimeDir), runtimeDir_(runtimeDir) {
    QObject::connect(&link, &LobbyLink::MessageReceived,
                     [this](uint32_t msg, uint32_t wParam, uint32_t lParam) { frames.push_back({msg, wParam, lParam}); });
    link.Listen(caption);
}

bool LobbyRecorder::Post(const QString& caption, uint32_t msg, uint32_t wParam, uint32_t lParam) const {
    // A new link per post connects, writes one frame and closes, instead of reusing the listening
    // link.
    UnixLobbyLink once(runtimeDir_);
    return once.PostMessage(caption, msg, wParam, lParam);
}

bool LobbyRecorder::WaitForMessage(uint32_t msg, int timeoutMs) {
    return WaitUntil([&] {
        return std::any_of(frames.begin(), frames.end(), [&](const ReceivedFrame& f) { return f.msg == msg; });
    }, timeoutMs);
}

std::vector<uint32_t> LobbyRecorder::Messages() const {
    std::vector<uint32_t> numbers;
    for (const auto& frame : frames) numbers.push_back(frame.msg);
    return numbers;
}

namespace {
// The 13 fields of a player who connects to the server itself, without a proxy.
QStringList DirectFields(quint16 port, const QString& account, const QString& password) {
    // Account, password, host and port come first; indexes 10 to 12 stay empty here and are filled
    // only by AutoPlayCommandLine.
    return {account, password, QStringLiteral("127.0.0.1"), QString::number(port), QStringLiteral("本地"),
            QStringLiteral("0"), QString(), QStringLiteral("0"), QString(), QString(), QString(), QString(), QString()};
}

// Every field is ended by "$", the last one too.
QString JoinFields(const QStringList& fields) { return fields.join(QLatin1Char('$')) + QLatin1Char('$'); }
}  // namespace

QString DirectCommandLine(quint16 port, const QString& account, const QString& password) {
    return JoinFields(DirectFields(port, account, password));
}

QString AutoPlayCommandLine(quint16 port, const QString& account, const QString& lobbyCaption,
                            const QString& windowCaption) {
    QStringList fields = DirectFields(port, account, QStringLiteral("pw"));
    // Field 10 set to "1" selects auto-play; fields 11 and 12 carry the lobby caption and the
    // window caption.
    fields[10] = QStringLiteral("1");
    fields[11] = lobbyCaption;
    fields[12] = windowCaption;
    return JoinFields(fields);
}

QString SpectatorCommandLine(quint16 port, const QString& account, uint64_t watchedUserId) {
    return QStringLiteral("%1$pw$127.0.0.1$%2$北京$%3").arg(account).arg(port).arg(watchedUserId);
}
