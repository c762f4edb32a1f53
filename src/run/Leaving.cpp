#include "run/Leaving.h"
#include "wire/GamePacket.h"
#include "wire/General.h"
#include "table/WallLayout.h"
#include "table/SeatRecords.h"
#include "wire/LeaveUnderWay.h"
#include "wire/LobbyWindowLink.h"
#include "wire/PacketTransport.h"
#include "messages/PlayerInfoRecord.h"
#include "platform/ProgramPaths.h"
#include "play/ClaimAnswers.h"
#include "results/HandHistory.h"
#include "results/HeroWindow.h"
#include "results/ResultBoards.h"
#include "results/ScoreWindow.h"
#include "shared/Client.h"
#include "table/MainForm.h"
#include "table/SeatLabels.h"
#include "video/VideoPanels.h"
#include "video/VideoWindow.h"
#include "window/TalkWindow.h"
#include "table/Ticker.h"

namespace {
void StopSchedulerJobs(SchedulerState& s) {
    s.SendJobOn = s.ReceiveJobOn = s.LoginJobOn = s.BlinkJobOn = false;
    s.WatchJobOn = false;
    s.WatchJobTicks = 0;
    s.TurnCountdownOn = s.ReadyCountdownOn = false;
    s.BubbleJobOn = false;
}

void HideAll(const std::vector<ImageControl*>& controls) {
    for (auto* control : controls) control->setVisible(false);
}

void BlankResultWindows(Client& c) {
    HeroWindow& hero = c.Hero();
    ScoreWindow& score = c.Score();
    for (int s = 0; s < 4; ++s) {
        hero.Tou[s]->clear();
        hero.ID[s]->clear();
        hero.Num->clear();
        hero.Grade[s]->clear();
        score.Tou[s]->clear();
        score.ID[s]->clear();
        score.State[s]->clear();
        score.State[s + 4]->clear();
        hero.sumScore[s]->clear();
        c.mainForm->OK[s]->setVisible(false);
    }
    HideResultBoards(c);
}

// The seat plays no more at its table: the prompt goes, the clock stops, and
// the hand left in view takes no clicks.
void EndPlayAtTheSeat(Client& c) {
    c.connection.LoggedIn = false;
    EndOwnTurns(c);
}

void MarkTheTableLeft(Client& c) {
    EndPlayAtTheSeat(c);
    c.table.TableLeft = true;
}

// What the table knew of its last seating and hand that no blanked seat or
// list shows, set as a freshly started client has it: the next log-in's
// seating and first hand find nothing of the table left. What the run has
// seen (a hand started, a table rebuilt, a reconnect) it keeps.
void ForgetTheTable(Client& c) {
    TableState& t = c.table;
    MainForm& f = *c.mainForm;
    // A seating the last table never completed would swallow the next
    // one's records.
    t.SeatOrderPending = false;
    // A spectator gathers the records of each seating it is given, not only
    // of the first.
    for (auto& record : t.SpectatorInfoPackets) record.fill(0);
    t.DealerBit = 0;
    t.Dice.fill(0);
    // The compass and the dealer's badge belonged to the seating that went.
    f.ZhiNan->setVisible(false);
    f.Host->setVisible(false);
    f.Zhuang->setVisible(false);
}

// Everything of the reset but the window's minimising.
void EmptyTheTable(Client& c) {
    const LeaveUnderWay leaving(c);
    MainForm& f = *c.mainForm;
    c.table.InGame = false;
    c.window.AnNiuUsed[2] = true;
    StopSchedulerJobs(c.scheduler);
    c.TimerBong.SetEnabled(false);
    c.TimerKeepAlive.SetEnabled(false);
    SetTickerLines(c, QString());

    c.Winsock1.Close();
    c.connection.LoginPending = false;
    // The closed socket may say so with an event, which this wait lets through.
    Clock& clock = *c.platform.clock;
    while (c.Winsock1.State() == TcpLink::StateConnected) clock.Pump(clock.Now() + 1);

    for (int s = 0; s < 4; ++s) {
        ClearSeatLabels(c, s);
        // The own seat goes back to the account of the command line, as at
        // start-up: the next log-in's seating finds the own seat by it.
        c.seatInfo[s].Account = s == 0 ? c.connection.UserName : QString();
        c.seatInfo[s].SeatBit = 0;
        BlankPlayerInfo(c.playerInfo[s]);
    }
    // The next log-in's seat names open a seating of their own: the names
    // are appended to their entries and counted to four.
    for (QString& name : c.table.SeatNames) name.clear();
    c.table.SeatMsgCount = 0;
    BlankResultWindows(c);
    HideAll(f.Speak);
    HideAll(f.tsSpeak);
    f.Words->setVisible(false);
    if (c.talk) c.talk->Text1->clear();

    TransportState& t = c.transport;
    t.ReceiveRead = t.ReceiveWrite = t.SendRead = t.SendWrite = 0;
    c.table.PlayerCount = 0;
    c.table.InGame = false;
    f.Jokro_Image->setVisible(false);
    HideAll(f.imgKoupai);
    f.Label3->SetCaption(QString());
    c.table.TimeoutStreak = 0;
    c.window.StartButtonOn = true;
    DropHandHistory(c);
    c.table.TableCleared = false;
    c.table.HandNumber = 0;
    ForgetTheTable(c);
    MarkTheTableLeft(c);
}
}  // namespace

void SendLeaveTable(Client& c) {
    const LeaveUnderWay leaving(c);
    GameMessage leave;
    leave.MsgType = MessageType::ReadyOrLeave;
    leave.SeatBit = c.seatInfo[0].SeatBit;
    for (int s = 1; s <= 3; ++s) {
        ResetSeatVideo(c, s);
        c.video.FrameSendCounter[s] = 0;
        c.P2PSocket1.ClosePeer(int16_t(s));
        c.seatInfo[s].Account.clear();
        UnloadVideoWindow(c, s);
    }
    if (GameLinkUp(c)) c.Winsock1.SendData(ToByteArray(EncodeGamePacket(leave)));
    MarkTheTableLeft(c);
    StopSchedulerJobs(c.scheduler);
    c.TimerBong.SetEnabled(false);
    c.TimerKeepAlive.SetEnabled(false);
    WaitSeconds(c, c.connection.Reconnected ? 0.8 : 0.4);
}

void ResetTable(Client& c) {
    EmptyTheTable(c);
    c.mainForm->Minimize();
}

void ClearTableAfterLeaving(Client& c) {
    ResetTable(c);
    ResetHandState(c);
    LayoutWall(c);
}

void EndPlayOnTheConnection(Client& c) {
    c.connection.LoggedIn = false;
    CloseOpenPrompt(c);
    c.transport.SendRead = c.transport.SendWrite;
}

void ClearTableForLogIn(Client& c) {
    EndPlayOnTheConnection(c);
    c.table.MustDiscard = false;
    if (c.table.TableLeft) {
        EmptyTheTable(c);
        ResetHandState(c);
        LayoutWall(c);
    }
    c.table.TableLeft = false;
}

void HandBackToLobby(Client& c, const QString& reasonWhenLobbyGone) {
    if (!c.platform.lobby->FindWindow(c.connection.LobbyCaption)) c.End(reasonWhenLobbyGone);
    c.mainForm->Minimize();
    RestoreLobbyWindow(c);
}
