/*
 * Implements the in-process test doubles: a socket that records sends and queues what the test
 * delivers, a clock that moves only when the client sleeps or pumps, scripted message boxes, and a
 * lobby link that records frames sent to windows that exist.
 */
#include "support/Doubles.h"
#include <QCoreApplication>

void FakeTcpLink::Connect() {
    ++connectCalls;
    // Bytes still pending from an earlier connection are dropped, so each connection starts with
    // empty input.
    pending_.clear();
    state = stateAfterConnect;
    // Connected is raised only when the link comes up at once; otherwise the test calls
    // FinishConnecting later.
    if (state == StateConnected) emit Connected();
}

void FakeTcpLink::FinishConnecting() {
    state = StateConnected;
    emit Connected();
}

void FakeTcpLink::SendData(const QByteArray& bytes) {
    // Data sent on a link that is not connected is dropped, so sent holds only what a connected
    // server would get.
    if (state == StateConnected) sent.push_back(bytes);
}

QByteArray FakeTcpLink::GetData(qint64 maxBytes) {
    // With 10 bytes pending and maxBytes 4, four are returned and six stay pending.
    const QByteArray bytes = pending_.left(maxBytes);
    pending_.remove(0, bytes.size());
    return bytes;
}

void FakeTcpLink::Deliver(const QByteArray& bytes) {
    pending_ += bytes;
    // The event carries everything pending, not just the bytes just delivered.
    emit DataArrival(pending_.size());
}

QByteArray FakeTcpLink::SentStream() const {
    QByteArray stream;
    for (const auto& bytes : sent) stream += bytes;
    return stream;
}

void VirtualClock::Sleep(double seconds) {
    sleptSeconds += seconds;
    now += seconds;
}

void VirtualClock::Pump(double) {
    ++pumps;
    if (onPump) onPump();
    // onPump runs first, so the events a test raises there are handled in this same pump.
    QCoreApplication::processEvents();
    now += 0.01;
}

Dialogs::Answer ScriptedDialogs::MsgBox(const QString& text, Buttons buttons, const QString& title) {
    shown.push_back({text, buttons, title});
    if (whileShown) whileShown();
    if (answers.empty()) return Ok;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

bool FakeLobbyLink::SendMessage(const QString& caption, uint32_t msg, uint32_t wParam, uint32_t lParam) {
    // A frame to a window missing from existingWindows is not recorded, and the call returns
    // false.
    if (!FindWindow(caption)) return false;
    frames.push_back({caption, msg, wParam, lParam, true});
    return true;
}

bool FakeLobbyLink::PostMessage(const QString& caption, uint32_t msg, uint32_t wParam, uint32_t lParam) {
    if (!FindWindow(caption)) return false;
    frames.push_back({caption, msg, wParam, lParam, false});
    return true;
}

bool FakeLobbyLink::Listen(const QString& caption) {
    listeningAs = caption;
    return true;
}

std::vector<uint32_t> FakeLobbyLink::MessagesTo(const QString& caption) const {
    std::vector<uint32_t> numbers;
    for (const auto& frame : frames)
        if (frame.caption == caption) numbers.push_back(frame.msg);
    return numbers;
}
