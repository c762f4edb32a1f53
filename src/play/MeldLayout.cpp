/*
 * Lays out the melds a seat announces and keeps each seat's slot counters in step. A seat's slots
 * hold a run of concealed tiles starting at FirstConcealed and melds in threes ending at MeldEnd.
 * For other seats the code here moves the slots and lays their images; for the own seat, the
 * ApplyOwn procedures handle the slots and only the counters change here. MeldSlotPlace gives each
 * meld tile's place and LayMeldSlot puts a picture there. The side seats' overlaps are kept by
 * re-stacking, and the first win recolours the score board.
 */
#include "play/MeldLayout.h"
#include "wire/General.h"
#include "play/ClaimAnswers.h"
#include "play/OwnMelds.h"
#include "shared/PlayState.h"
#include "table/TilePictures.h"
#include "play/TileSizes.h"
#include "results/ScoreWindow.h"
#include "shared/Client.h"
#include "shared/RuntimeError.h"
#include "table/MainForm.h"
#include "table/StackingOrder.h"
#include "table/TileAccess.h"
#include "table/SideWindows.h"

namespace {
// The side seats' rows overlap: the left seat's lower tiles lie in front,
// the right seat's upper tiles.
void StackMeldTile(int seat, ImageControl& image) {
    if (seat == 1) BringToFront(image);
    if (seat == 3) SendToBack(image);
}

// The run's last tile stands apart from the others, as the seat's next discard.
void SetApartLastConcealed(Client& c, int seat) {
    SeatInfo& info = c.seatInfo[seat];
    const int last = info.FirstConcealed + info.ConcealedCount - 1;
    ImageControl& tile = TileImage(c, SeatSlot(info, last).Image);
    const ImageControl& before = TileImage(c, SeatSlot(info, last - 1).Image);
    // Seat 0 is left as it is. E.g. for seat 2 with last 10 and width 20, the tile goes to HandX −
    // 226 and keeps its height; a side seat's tile goes 5·ScaleX left of the tile before it and
    // 0.65 width lower (left seat) or higher (right seat).
    const double shift = 0.65 * c.table.TileWidth[seat];
    if (seat == 1) tile.Move(before.Left() - 5 * c.table.ScaleX, before.Top() + shift);
    if (seat == 2) tile.Move(info.HandX - (last + 1.3) * c.table.TileWidth[2], tile.Top());
    if (seat == 3) tile.Move(before.Left() - 5 * c.table.ScaleX, before.Top() - shift);
}

void LayOtherChowOrPung(Client& c, int op, int seat, const std::array<int16_t, 3>& tiles) {
    SeatInfo& info = c.seatInfo[seat];
    const int f = info.FirstConcealed, n = info.ConcealedCount, m = info.MeldEnd;
    // The run's first two slots become the first two meld slots; the third meld slot takes only
    // the discard's image.
    SeatSlot(info, m - 2) = SeatSlot(info, f);
    SeatSlot(info, m - 1) = SeatSlot(info, f + 1);
    SeatSlot(info, m).Image = c.table.LastDiscardImage;
    // Only a pung rewrites flags and tile codes; a chow's slots keep what they held.
    if (op == OperationBit::Pung)
        for (int j = 0; j < 3; ++j) {
            TileSlot& slot = SeatSlot(info, m - 2 + j);
            slot.Flag = SlotFlag::Pung;
            slot.Tile = tiles[j];
        }
    // Slot f + 2 moves to f + n, one past the run's end, so that after the counter changes the run
    // f + 3 to f + n keeps n − 2 slots; e.g. f 0 and n 13: run 0..12 becomes 3..13.
    SeatSlot(info, f + n) = SeatSlot(info, f + 2);
    info.ConcealedCount -= 2;
    info.FirstConcealed += 3;

    // tiles[0] to tiles[2] go to slots m − 2 to m in order.
    for (int k = m - 2; k <= m; ++k) LayMeldSlot(c, seat, k, TilePicture(seat, tiles[k - (m - 2)]));
    info.MeldEnd += 3;
    SetApartLastConcealed(c, seat);
}

// Three tiles in the row and the fourth face up on the middle one. The
// message's first two tile codes may be 0, so every face is the third code.
void LayOtherKong(Client& c, int op, int seat, const std::array<int16_t, 3>& tiles) {
    SeatInfo& info = c.seatInfo[seat];
    const int m = info.MeldEnd;
    // The fourth tile is LastDiscardImage: the discard itself or, for a concealed kong, the
    // concealed tile LayKong put there.
    const int16_t fourthIndex = c.table.LastDiscardImage;
    ImageControl& fourth = TileImage(c, fourthIndex);
    SizeToSeatTile(c, seat, fourth);
    // A concealed kong's row lies face down, yet its fourth tile still shows the face of tiles[2].
    const int16_t picture = op == OperationBit::ConcealedKong ? FaceDownPicture(seat) : TilePicture(seat, tiles[2]);
    for (int k = m - 2; k <= m; ++k) LayMeldSlot(c, seat, k, picture);
    const double raise = kFourthTileRaise * c.table.ScaleY;
    if (seat == 2) {
        // The opposite seat's fourth tile takes the x that MeldSlotPlace gives the middle slot, m
        // − 1.
        fourth.Move(info.HandX - (m - 1) * c.table.TileWidth[2], info.HandY - raise);
    } else {
        const ImageControl& middle = TileImage(c, SeatSlot(info, m - 1).Image);
        fourth.Move(middle.Left(), middle.Top() - raise);
        BringToFront(fourth);
    }
    ShowTileImage(c, fourthIndex, TilePicture(seat, tiles[2]));
    // LayKong already took 3 from the count; this makes 4 for a concealed kong, as in the own
    // seat's branch.
    if (op == OperationBit::ConcealedKong) --info.ConcealedCount;
    info.MeldEnd += 3;
}

void AddKongDiscard(Client& c, int seat, int16_t image, int16_t tile) {
    TableState& t = c.table;
    // The three lists share KongDiscardCount as their index, and the count rises only after all
    // three writes.
    CheckedAt(t.KongDiscardImages, t.KongDiscardCount, "KongDiscardImages") = image;
    CheckedAt(t.KongDiscardTiles, t.KongDiscardCount, "KongDiscardTiles") = tile;
    CheckedAt(t.KongDiscardSeats, t.KongDiscardCount, "KongDiscardSeats") = static_cast<int16_t>(seat);
    ++t.KongDiscardCount;
}
}  // namespace

QPointF MeldSlotPlace(const Client& c, int seat, int slot) {
    const SeatInfo& info = CheckedAt(c.seatInfo, seat, "SeatInfo");
    const double sx = c.table.ScaleX, sy = c.table.ScaleY;
    // The side seats step by one tile height less the overlap, scaled vertically.
    const double step = c.table.TileHeight[seat] - kSideOverlap * sy;
    switch (seat) {
    // E.g. a width of 40 and a ScaleX of 1 put slot 3 at HandX + 114.
    case 0: return {info.HandX + slot * (c.table.TileWidth[0] - 2 * sx), static_cast<double>(info.HandY)};
    case 1: return {info.HandX - 5 * sx * slot, info.HandY + slot * step};
    case 2: return {static_cast<double>(info.HandX - slot * c.table.TileWidth[2]), static_cast<double>(info.HandY)};
    // The default is the right seat: the left seat's pattern run upward, shifted 10·ScaleX further
    // left.
    default: return {info.HandX - 5 * sx * slot - 10 * sx, info.HandY - slot * step};
    }
}

void LayMeldSlot(Client& c, int seat, int slot, int16_t picture) {
    const int16_t imageIndex = SeatSlot(c.seatInfo[seat], slot).Image;
    ImageControl& image = TileImage(c, imageIndex);
    ShowTileImage(c, imageIndex, picture);
    const QPointF place = MeldSlotPlace(c, seat, slot);
    // The image takes the seat's tile size as well as the place.
    image.Move(place.x(), place.y(), c.table.TileWidth[seat], c.table.TileHeight[seat]);
    StackMeldTile(seat, image);
}

void LayChowOrPung(Client& c, int op, int seat, const std::array<int16_t, 3>& tiles) {
    if (seat != 0) {
        LayOtherChowOrPung(c, op, seat, tiles);
        return;
    }
    if (op == OperationBit::Chow)
        ApplyOwnChow(c, c.play.ChowChoices[0], c.play.ChowChoices[1], tiles);
    else
        ApplyOwnPung(c, tiles);
    // Two concealed tiles and one discard made the meld, so the run shrinks by 2 and starts 3
    // slots later.
    SeatInfo& own = c.seatInfo[0];
    own.ConcealedCount -= 2;
    own.FirstConcealed += 3;
    own.MeldEnd += 3;
}

void LayKong(Client& c, int op, int seat, const std::array<int16_t, 3>& tiles) {
    // Set for every seat, own or not, before any tile moves.
    c.table.DrawFromFront = false;
    c.table.KongDeclared = true;
    SeatInfo& info = c.seatInfo[seat];
    const int f = info.FirstConcealed, m = info.MeldEnd;
    if (seat != 0) {
        // The run's first three slots go into the meld in reverse order: f to m, f + 2 to m − 2.
        SeatSlot(info, m) = SeatSlot(info, f);
        SeatSlot(info, m - 1) = SeatSlot(info, f + 1);
        SeatSlot(info, m - 2) = SeatSlot(info, f + 2);
        if (op == OperationBit::ConcealedKong) {
            // For a concealed kong the fourth tile is the run's last tile; its image becomes
            // LastDiscardImage, so LayOtherKong raises it, and it is recorded as a kong discard.
            c.table.LastDiscardImage = SeatSlot(info, f + info.ConcealedCount - 1).Image;
            AddKongDiscard(c, seat, c.table.LastDiscardImage, tiles[2]);
        }
        BringToFront(TileImage(c, c.table.LastDiscardImage));
        info.ConcealedCount -= 3;
        info.FirstConcealed += 3;
    }
    // All three meld slots are sized for every seat before they are laid.
    for (int k = m - 2; k <= m; ++k)
        SizeToSeatTile(c, seat, TileImage(c, SeatSlot(info, k).Image));
    if (seat != 0) {
        LayOtherKong(c, op, seat, tiles);
        return;
    }
    if (op == OperationBit::ExposedKong)
        ApplyOwnExposedKong(c, c.play.KongChoices[0], tiles);
    else
        ApplyOwnConcealedKong(c, c.play.KongChoices[0], tiles);
    // An exposed kong takes three own tiles plus the discard, a concealed kong four own tiles;
    // e.g. 14 concealed tiles become 11 or 10.
    info.ConcealedCount -= op == OperationBit::ConcealedKong ? 4 : 3;
    info.FirstConcealed += 3;
    info.MeldEnd += 3;
}

bool ColourFirstWinner(Client& c, int seat) {
    TableState& t = c.table;
    // A WinnerSeat below 0 means no winner yet; a later winner leaves the board as it is.
    if (t.WinnerSeat >= 0) return false;
    ScoreWindow& score = c.Score();
    // Every label turns green first, then the winner's label turns red.
    for (QLabel* label : score.ID) SetForeColor(*label, QColor(0, 255, 0));
    t.WinnerSeat = static_cast<int16_t>(seat);
    SetForeColor(*CheckedAt(score.ID, seat, "Score.ID"), QColor(255, 0, 0));
    return true;
}

void MarkFirstWinner(Client& c, int seat) {
    // Other seats' wins only colour the board.
    if (!ColourFirstWinner(c, seat) || seat != 0) return;
    TableState& t = c.table;
    SetHandTileSize(c, 0);
    SeatInfo& own = c.seatInfo[0];
    if (IsOwnDiscardTurn(c)) return;  // self-drawn: the hand is complete
    const ImageControl& last = TileImage(c, SeatSlot(own, own.FirstConcealed + own.ConcealedCount - 1).Image);
    ImageControl& won = TileImage(c, t.LastDiscardImage);
    // E.g. with 13 concealed tiles, 11 % 3 is 2, so this is no discard turn; the discard is laid
    // one tile width right of the last concealed tile, on the hand's row, at hand size.
    won.Move(last.Left() + t.TileWidth[0], own.HandY, t.TileWidth[0], t.TileHeight[0]);
    ShowTileImage(c, t.LastDiscardImage, TilePicture(0, t.LastDiscardTile));
}

void RepairConcealedRow(Client& c, int seat, RowRepair repair) {
    if (seat != 1 && seat != 3) return;
    SeatInfo& info = c.seatInfo[seat];
    const int first = info.FirstConcealed, end = first + info.ConcealedCount;
    if (repair == RowRepair::ShowAgain)
        for (int k = first; k < end; ++k) TileImage(c, SeatSlot(info, k).Image).setVisible(false);
    // In slot order the left seat brings each tile to the front and the right seat sends each to
    // the back, so the left seat's lower tiles and the right seat's upper tiles end on top.
    for (int k = first; k < end; ++k) {
        TileSlot& slot = SeatSlot(info, k);
        if (repair == RowRepair::FillEmptySlots && slot.Image < 0) slot.Image = seat == 1 ? 0 : 1;
        ImageControl& image = TileImage(c, slot.Image);
        if (repair == RowRepair::ShowAgain) image.setVisible(true);
        if (seat == 1)
            BringToFront(image);
        else
            SendToBack(image);
    }
}
