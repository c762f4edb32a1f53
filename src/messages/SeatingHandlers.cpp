#include "messages/SeatingHandlers.h"
#include "wire/General.h"
#include "wire/LobbyWindowLink.h"
#include "messages/DepartureHandlers.h"
#include "messages/PlayerInfoRecord.h"
#include "messages/PortraitIndex.h"
#include "messages/RearmBetweenHands.h"
#include "messages/SeatOrder.h"
#include "messages/SeatPlayerView.h"
#include "messages/WatchSeating.h"
#include "results/HandHistory.h"
#include "results/HeroWindow.h"
#include "shared/Client.h"
#include "table/ResourceIds.h"
#include "table/MainForm.h"
#include "table/SideWindows.h"
#include "table/SeatRecords.h"
#include "table/StackingOrder.h"
#include "video/OwnCamera.h"
#include "video/VideoPanels.h"
#include "video/VideoWindow.h"
#include <algorithm>
#include <optional>
#include "table/BarButtons.h"

namespace {
constexpr int kNamesOfASeating = 4;
constexpr int kStartButton = 2;
constexpr int kFullTable = 3;
constexpr uint8_t kOwnRecord = 15;
constexpr uint8_t kSeatToBeFound = 0;
constexpr int kVideoLinked = 10;

// The own seat takes the server index whose name is the own account; the
// other local seats follow it counter-clockwise.
void TakeSeatOrderFromNames(Client& c) {
    const auto& names = c.table.SeatNames;
    for (int i = 3; i >= 0; --i) {
        if (names[i] != c.seatInfo[0].Account) continue;
        for (int j = 0; j < 4; ++j) {
            SeatInfo& seat = c.seatInfo[j];
            seat.SeatBit = static_cast<uint8_t>(IndexToBit(static_cast<int16_t>((i + 4 - j) % 4)));
            seat.Account = names[BitToIndex(seat.SeatBit)];
        }
        return;
    }
}

// Every remote seat's video closes; it reopens with that seat's next frame.
void ResetRemoteVideo(Client& c) {
    for (int k = 1; k <= 3; ++k) {
        CloseSeatVideo(c, k);
        UnloadVideoWindow(c, k);
    }
}

// The slot already linked to the account wins; failing that the last free
// slot; failing that the seat's own number.
void RequestVideoLink(Client& c, int seat) {
    P2PSocket& peers = c.P2PSocket1;
    const QString& account = c.seatInfo[seat].Account;
    int16_t slot = static_cast<int16_t>(seat);
    for (int16_t k = 1; k <= 3; ++k) {
        if (peers.UserID(k) == account) {
            slot = k;
            break;
        }
        if (peers.PeerState(k) <= 0) slot = k;
    }
    if (peers.PeerState(slot) < kVideoLinked && slot <= peers.PeerCount) peers.RequestVideo(slot, account);
}

// A player the server gives no seat takes the first free one; an empty
// nickname label marks a free seat. Nothing for a player already seated or
// when every other seat is taken.
std::optional<int> SeatForNewPlayer(Client& c, const QString& account) {
    const MainForm& f = *c.mainForm;
    if (c.table.PlayerCount <= 0) return 1;
    for (int k = 1; k <= 3; ++k)
        if (!f.Nid[k]->Caption().isEmpty() && c.seatInfo[k].Account == account) return std::nullopt;
    for (int k = 1; k <= 3; ++k)
        if (f.Nid[k]->Caption().isEmpty()) return k;
    return std::nullopt;
}

void CountNewPlayer(Client& c, int seat) {
    if (seat != 0 && c.video.VideoLoginOk) RequestVideoLink(c, seat);
    if (++c.table.PlayerCount != kFullTable) return;
    MainForm& f = *c.mainForm;
    f.Restore();
    MinimizeLobbyWindow(c);
    BringTableToFront(c);
}

bool OthersReady(const MainForm& f) {
    return f.OK[1]->isVisible() && f.OK[2]->isVisible() && f.OK[3]->isVisible();
}

enum class SpectatorRecord { HeldBack, Dropped, SeatsTheSpectator, NamesANewHolder };

// A spectator holds the records back until the fourth, which seats it. A
// record after them names the new holder of a seat that changed hands, under
// that seat's bit, and goes on as any record under a seat bit; one without
// a seat bit has no place at a spectator's table and is dropped.
SpectatorRecord GatherSpectatorRecord(Client& c, uint8_t seatBit) {
    auto& gathered = c.table.SpectatorInfoPackets;
    const auto empty = std::find_if(gathered.begin(), gathered.end(), [](const auto& record) { return record[3] == 0; });
    if (empty == gathered.end()) {
        const bool underASeatBit = seatBit == 1 || seatBit == 2 || seatBit == 4 || seatBit == 8;
        return underASeatBit ? SpectatorRecord::NamesANewHolder : SpectatorRecord::Dropped;
    }
    *empty = c.transport.PacketIn;
    if (empty != gathered.end() - 1) return SpectatorRecord::HeldBack;
    SetupSpectatorView(c);
    return SpectatorRecord::SeatsTheSpectator;
}
}  // namespace

void HandleSeatName(Client& c, GameMessage&) {
    TableState& t = c.table;
    MainForm& f = *c.mainForm;
    if (!t.SpectatorMode) c.TimerKeepAlive.SetEnabled(false);
    HeroWindow& hero = c.Hero();
    hero.Num->clear();
    for (int i = 0; i < 4; ++i) {
        f.OK[i]->setVisible(false);
        hero.Grade[i]->clear();
    }
    t.HandNumber = 0;
    ++t.SeatMsgCount;
    t.SeatOrderPending = true;
    StartHandHistory(c);
    t.TotalScore.fill(0);
    if (t.SeatMsgCount != kNamesOfASeating) return;
    t.SeatMsgCount = 0;
    SetPictureFromResource(c, *f.AnNiu[kStartButton], c.resourceIds.BarButtonIds[kContinuePictureEntry]);
    c.window.AnNiuUsed[kStartButton] = true;
    TakeSeatOrderFromNames(c);
}

void HandlePlayerJoined(Client& c, GameMessage& msg) {
    TableState& t = c.table;
    MainForm& f = *c.mainForm;
    const auto& packet = c.transport.PacketIn;
    msg.SeatBit &= 15;
    t.MustLeaveTable = false;
    bool newHolder = false;
    if (t.SpectatorMode) {
        const SpectatorRecord gathered = GatherSpectatorRecord(c, msg.SeatBit);
        if (gathered == SpectatorRecord::HeldBack || gathered == SpectatorRecord::Dropped) return;
        newHolder = gathered == SpectatorRecord::NamesANewHolder;
    }
    const QString account = RecordAccount(packet);
    if (t.SeatOrderPending) ++t.SeatMsgCount;

    int seat = 0;
    switch (msg.SeatBit) {
    case kOwnRecord: c.window.AnNiuUsed[kStartButton] = false; break;
    case 1:
    case 2:
    case 4:
    case 8:
        ResetRemoteVideo(c);
        // The own seat under its real bit only completes the seating; the
        // watched seat's, once the spectator sits, names its new holder.
        if (msg.SeatBit == c.seatInfo[0].SeatBit && !newHolder) {
            ResolveSeatOrder(c);
            return;
        }
        seat = LocalSeatOf(c.seatInfo[0].SeatBit, msg.SeatBit);
        break;
    case kSeatToBeFound: {
        const std::optional<int> found = SeatForNewPlayer(c, account);
        if (!found) return;
        seat = *found;
        break;
    }
    default: break;  // taken as the own record
    }

    // A seat changing hands under a spectator's eyes is emptied of its last
    // holder first, ready mark and all, as a player's table empties it on
    // the departure the players are told of.
    if (newHolder) VacateSeat(c, seat);
    c.seatInfo[seat].Account = account;
    if (msg.SeatBit == kSeatToBeFound) CountNewPlayer(c, seat);
    if (seat == 0 && !c.video.CaptureOn) StartOwnCamera(c, false);
    if (packet[PlayerRecordOffset::ReadyFlag] == 1) {
        f.OK[seat]->setVisible(true);
        BringToFront(*f.OK[seat]);
    }
    ParsePlayerInfo(c.playerInfo[seat], packet);
    if (newHolder) TakeVoiceOfSex(c.playerInfo[seat]);
    if (OthersReady(f) && t.HandStarted > 0) {
        SetPictureFromResource(c, *f.AnNiu[kStartButton], c.resourceIds.BarButtonIds[kContinuePictureEntry]);
        ClearKeepingTheSeating(c, RearmBetweenHands);
    }
    ShowSeatPlayer(c, seat, PortraitIndexOf(c.playerInfo[seat].Avatar));
    if (t.PlayerCount == kFullTable && !t.TableCleared) {
        ClearKeepingTheSeating(c, RearmBetweenHands);
        f.Sysmsg[0]->clear();
        f.Sysmsg[0]->addItem(QStringLiteral("游戏将在15秒内开始"));
    }
    ResolveSeatOrder(c);
}
