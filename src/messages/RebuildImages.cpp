/*
 * Hands out consecutive wall images from the wall front, wrapping at 136, and advances
 * RebuildWallOffset on each call.
 */
#include "messages/RebuildImages.h"
#include "shared/Client.h"

namespace {
constexpr int kWallTiles = 136;
}  // namespace

int16_t TakeRebuildImage(Client& c) {
    TableState& t = c.table;
    const auto image = static_cast<int16_t>((t.WallFront + t.RebuildWallOffset) % kWallTiles);
    ++t.RebuildWallOffset;
    return image;
}
