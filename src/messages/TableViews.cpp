/*
 * Chooses how tile moves are drawn, for a seated player or for a spectator. Both views keep no
 * state and pass each of the three TableView calls (tiles received, a discard, an operation) on to
 * the play functions or to the Side watch functions. ViewOf checks SpectatorMode at every call, so
 * a change of mode holds from the next message on.
 */
#include "messages/TableViews.h"
#include "play/ClaimAnnouncements.h"
#include "play/OtherDiscard.h"
#include "play/ReceiveTiles.h"
#include "shared/Client.h"
#include "watch/WatchClaims.h"
#include "watch/WatchDealing.h"
#include "watch/WatchDiscard.h"

namespace {
class PlayerView final : public TableView {
public:
    void ReceiveTiles(Client& c, uint8_t seatBit, int count, const std::array<int16_t, 4>& tiles) const override {
        ::ReceiveTiles(c, seatBit, count, tiles);
    }
    void ShowDiscard(Client& c, uint8_t seatBit, int16_t tile) const override { ShowOtherDiscard(c, seatBit, tile); }
    void ShowOperation(Client& c, int16_t op, uint8_t seatBit, const std::array<int16_t, 3>& tiles) const override {
        ::ShowOperation(c, op, seatBit, tiles);
    }
};

class WatchView final : public TableView {
public:
    void ReceiveTiles(Client& c, uint8_t seatBit, int count, const std::array<int16_t, 4>& tiles) const override {
        SideReceiveTiles(c, seatBit, count, tiles);
    }
    void ShowDiscard(Client& c, uint8_t seatBit, int16_t tile) const override { SideShowDiscard(c, seatBit, tile); }
    void ShowOperation(Client& c, int16_t op, uint8_t seatBit, const std::array<int16_t, 3>& tiles) const override {
        SideShowOperation(c, op, seatBit, tiles);
    }
};

// One constant instance of each view lives for the whole program, so the references that ViewOf
// returns never dangle.
const PlayerView kPlayerView;
const WatchView kWatchView;
}  // namespace

const TableView& ViewOf(const Client& c) {
    if (c.table.SpectatorMode) return kWatchView;
    return kPlayerView;
}
