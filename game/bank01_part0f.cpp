// Translated game routines with entries in $01:F800-$01:FFFF: dungeon door
// drawing into the room tilemap and the door opening steps, the columns of a
// cleared exploding wall for upload, room overlays with their tile attributes,
// the fixed-colour and mosaic effects, and the player's room-state routines
// (layer change, camera property cache, swim check, pit damage).
#include "runtime/revoze_toolkit.h"

// $01:FF05 Dungeon_HandleLayerChange: the player moved to the other floor
// layer. The room number steps by $10 in rooms whose $044A is 0, the layer
// becomes 1 unless $044A is 2, and the current quadrant is marked visited by a
// long jump to SetAndSaveVisitedQuadrantFlags.
RVZ_BODY(Dungeon_HandleLayerChange) {
  RVZ_BLOCK(0xFF05, RVZ_N(1, X, 0xA9, 0x8D, 0xAD, 0xD0));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0476));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x044A));
  RVZ_BRANCH(!cpu->z, layer);
  RVZ_BLOCK(0xFF0F, RVZ_N(1, X, 0xA5, 0x18, 0x69, 0x85));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA0));
layer:
  RVZ_BLOCK(0xFF16, RVZ_N(1, X, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x044A));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, quadrant);
  RVZ_BLOCK(0xFF1D, RVZ_N(1, X, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xEE));
quadrant:
  RVZ_BLOCK(0xFF21, RVZ_N(1, X, 0x9C, 0x5C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x047A));
  RVZ_JML(0x02B8CB, 0xFF24);
}
RVZ_ROUTINE(Dungeon_HandleLayerChange, 0x01FF05, M1X0, M1X1)

// $01:FF28 CacheCameraProperties: camera, player position, camera bounds and
// quadrant words, then facing, layer, $0476, door axis and floor bytes, into
// the cache at $7E:C180. Sets its own widths, so every entry runs one body.
namespace {

constexpr uint8_t kCameraCacheDpWords[] = {0xE2, 0xE8, 0x20, 0x22};
constexpr uint16_t kCameraCacheAbsWords[] = {0x0600, 0x0604, 0x0608, 0x060C, 0x0610,
                                             0x0612, 0x0614, 0x0616, 0x0618, 0x061C};

}  // namespace

RVZ_SHARED_BODY(CacheCameraProperties) {
  RVZ_BLOCK(0xFF28, RVZ_N(1, 1, 0xC2) + 6 * RVZ_N(0, 1, 0xA5, 0x8F) + 10 * RVZ_N(0, 1, 0xAD, 0x8F) +
                        RVZ_N(1, 1, 0xE2) + 4 * RVZ_N(1, 1, 0xA5, 0x8F) + RVZ_N(1, 1, 0xAD, 0x8F, 0x6B));
  revoze_rep(cpu, 0x20);
  uint32_t cache = 0x7EC180;
  for (uint8_t dp : kCameraCacheDpWords) {
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, dp));
    revoze_sta<0>(cpu, revoze_ea_long(cache));
    cache += 2;
  }
  for (uint16_t abs : kCameraCacheAbsWords) {
    revoze_lda<0>(cpu, revoze_ea_abs(cpu, abs));
    revoze_sta<0>(cpu, revoze_ea_long(cache));
    cache += 2;
  }
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA6));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC19C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA9));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC19E));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1A6));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1A7));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0476));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1A8));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1A9));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC1AA));
  RVZ_RTL(0xFFB5);
}
RVZ_SHARED_ROUTINE(CacheCameraProperties, 0x01FF28, M0X0, M0X1, M1X0, M1X1)

// $01:FFB6 CheckAbilityToSwim: returns at once for a player out of bunny form
// who can swim; otherwise the bunny guard item ends the bunny form and the
// player falls as into a pit ($4B, and submodule $14 indoors or $2A outdoors,
// with $1B read through X: a word with 16-bit index registers).
RVZ_BODY(CheckAbilityToSwim) {
  RVZ_BLOCK(0xFFB6, RVZ_N(1, X, 0xAD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
  RVZ_BRANCH(!cpu->z, refused);
  RVZ_BLOCK(0xFFBB, RVZ_N(1, X, 0xAF, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF356));
  RVZ_BRANCH(!cpu->z, done);
refused:
  RVZ_BLOCK(0xFFC1, RVZ_N(1, X, 0xAF, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF357));
  RVZ_BRANCH(cpu->z, fall);
  RVZ_BLOCK(0xFFC7, RVZ_N(1, X, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x02E0));
fall:
  RVZ_BLOCK(0xFFCA, RVZ_N(1, X, 0xA9, 0x85, 0xA9, 0xA6, 0xF0));
  revoze_lda<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4B));
  revoze_lda<1>(cpu, 0x2A);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, outdoors);
  RVZ_BLOCK(0xFFD4, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x14);
outdoors:
  RVZ_BLOCK(0xFFD6, RVZ_N(1, X, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
done:
  RVZ_BLOCK(0xFFD8, RVZ_N(1, X, 0x6B));
  RVZ_RTL(0xFFD8);
}
RVZ_ROUTINE(CheckAbilityToSwim, 0x01FFB6, M1X0, M1X1)

// $01:FFD9 TakeDamageFromPit: the fall's submodule as above and 8 health
// points off; a result of $A8 or more (below zero) leaves 0.
RVZ_BODY(TakeDamageFromPit) {
  RVZ_BLOCK(0xFFD9, RVZ_N(1, X, 0xA9, 0x85, 0xA9, 0xA6, 0xF0));
  revoze_lda<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x4B));
  revoze_lda<1>(cpu, 0x2A);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, outdoors);
  RVZ_BLOCK(0xFFE3, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x14);
outdoors:
  RVZ_BLOCK(0xFFE5, RVZ_N(1, X, 0x85, 0xAF, 0x38, 0xE9, 0x8F, 0xC9, 0x90));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF36D));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF36D));
  revoze_cmp<1>(cpu, 0xA8);
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0xFFF6, RVZ_N(1, X, 0xA9, 0x8F));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF36D));
done:
  RVZ_BLOCK(0xFFFC, RVZ_N(1, X, 0x6B));
  RVZ_RTL(0xFFFC);
}
RVZ_ROUTINE(TakeDamageFromPit, 0x01FFD9, M1X0, M1X1)
