// Translated game routines with entries in $02:A000-$02:A7FF: dungeon key
// saving and the mirror's room save.
#include "runtime/revoze_toolkit.h"

// ---------------------------------------------------------------------------
// Key saving. The per-dungeon key table at $7E:F37C has one slot per pair of
// dungeon numbers (number / 2, dungeon 2 sharing slot 0); $FF in $040C means
// the player is in no dungeon. The refusal of the mirror ($02:A1DF) lies behind
// SaveDungeonKeys.

template <int M, int X>
int SaveDungeonKeys_body(CpuState *cpu, RevozeFrame &f);

// $02:A1B1: inside a dungeon the mirror starts the dungeon module's mirror-fade
// submodule ($19), saves the room and runs on into SaveDungeonKeys; outside one
// it only queues the refusal sound.
RVZ_BODY(Mirror_SaveRoomData) {
  RVZ_BLOCK(0xA1B1, RVZ_N(1, X, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, refuse);
  RVZ_BLOCK(0xA1B8, RVZ_N(1, X, 0xA9, 0x85, 0x64, 0xA9, 0x8D, 0x22));
  revoze_lda<1>(cpu, 0x19);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, 0x33);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  RVZ_JSL(0x02B929, 0xA1C3);
  // Runs on into $02:A1C7 at the widths the room save returned with.
  if (cpu->m)
    return cpu->x ? SaveDungeonKeys_body<1, 1>(cpu, f) : SaveDungeonKeys_body<1, 0>(cpu, f);
  return revoze_run_on(cpu, f, 0x02A1C7);
refuse:
  RVZ_BLOCK(0xA1DF, RVZ_N(1, X, 0xA9, 0x8D, 0x6B));
  revoze_lda<1>(cpu, 0x3C);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  RVZ_RTL(0xA1E4);
}
RVZ_ROUTINE(Mirror_SaveRoomData, 0x02A1B1, M1X0, M1X1)

// $02:A1C7: the key count into the dungeon's slot. TAX moves the whole
// accumulator with 16-bit index registers, so there the slot index carries the
// accumulator's hidden high byte.
RVZ_BODY(SaveDungeonKeys) {
  RVZ_BLOCK(0xA1C7, RVZ_N(1, X, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xA1CE, RVZ_N(1, X, 0xC9, 0xD0));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, slot);
  RVZ_BLOCK(0xA1D2, RVZ_N(1, X, 0xA9));
  revoze_lda<1>(cpu, 0x00);
slot:
  RVZ_BLOCK(0xA1D4, RVZ_N(1, X, 0x4A, 0xAA, 0xAF, 0x9F));
  revoze_lsr_a<1>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF36F));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EF37C, cpu->X));
done:
  RVZ_BLOCK(0xA1DE, RVZ_N(1, X, 0x6B));
  RVZ_RTL(0xA1DE);
}
RVZ_ROUTINE(SaveDungeonKeys, 0x02A1C7, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Room-grid adjustment after spiral stairs and teleport doors. Rooms lie 16 to
// a row and span two units of a coordinate's high byte, so a grid distance of
// (columns, rows) moves the high bytes by twice that; low bytes stay.

namespace {
// LDA t; CLC; ADC $00; STA t for the player's and the camera's high byte of an
// axis (direct page) and that axis's four camera-bound high bytes (absolute).
constexpr uint32_t kAddDeltaCycles =
    RVZ_N(1, 1, 0xA5, 0x18, 0x65, 0x85, 0xA5, 0x18, 0x65, 0x85, 0xAD, 0x18, 0x65, 0x8D, 0xAD, 0x18,
          0x65, 0x8D, 0xAD, 0x18, 0x65, 0x8D, 0xAD, 0x18, 0x65, 0x8D);
struct AxisBytes {
  uint8_t player, camera;
  uint16_t bounds[4];
};
constexpr AxisBytes kHorizontal{0x23, 0xE3, {0x060D, 0x060F, 0x0609, 0x060B}};
constexpr AxisBytes kVertical{0x21, 0xE9, {0x0605, 0x0607, 0x0601, 0x0603}};

void add_delta(CpuState *cpu, const AxisBytes &axis) {
  const auto add = [cpu](RevozeEa ea) {
    revoze_lda<1>(cpu, ea);
    revoze_set_c(cpu, false);
    revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_sta<1>(cpu, ea);
  };
  add(revoze_ea_dp(cpu, axis.player));
  add(revoze_ea_dp(cpu, axis.camera));
  for (uint16_t bound : axis.bounds) add(revoze_ea_abs(cpu, bound));
}
}  // namespace

// $02:A2F0: moves everything by the grid distance from the room left behind
// ($A2) to the current room ($A0). Leaves the vertical delta in $00 and twice
// the current room's row in $01.
RVZ_SHARED_BODY(Dungeon_AdjustAfterSpiralStairs) {
  RVZ_BLOCK(0xA2F0, RVZ_N(1, 1, 0xA5, 0x29, 0x85, 0xA5, 0x29, 0x38, 0xE5, 0x0A, 0x85) +
                        kAddDeltaCycles +
                        RVZ_N(1, 1, 0xA5, 0x29, 0x4A, 0x4A, 0x4A, 0x85, 0xA5, 0x29, 0x4A, 0x4A,
                              0x4A, 0x85, 0x38, 0xE5, 0x85) +
                        kAddDeltaCycles + RVZ_N(1, 1, 0x60));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA2));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_and<1>(cpu, 0x0F);
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  add_delta(cpu, kHorizontal);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA2));
  revoze_and<1>(cpu, 0xF0);
  for (int i = 0; i < 3; i++) revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_and<1>(cpu, 0xF0);
  for (int i = 0; i < 3; i++) revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  add_delta(cpu, kVertical);
  RVZ_RTS(0xA37B);
}
RVZ_SHARED_ROUTINE(Dungeon_AdjustAfterSpiralStairs, 0x02A2F0, M1X0, M1X1)

// $02:A37C: the room in A becomes the reference room; the player's high bytes
// are placed in it (Y more columns across, as the door's side asks) and the
// camera and bounds move by the same deltas. The follower's path history gets
// the new Y high byte in all 20 entries.
RVZ_BODY(Dungeon_AdjustForTeleportDoors) {
  RVZ_BLOCK(0xA37C, RVZ_N(1, 1, 0x84, 0x8D, 0x85, 0x29, 0x0A, 0x38, 0xE5, 0x18, 0x65, 0x85) +
                        kAddDeltaCycles +
                        RVZ_N(1, 1, 0xA5, 0x29, 0x4A, 0x4A, 0x4A, 0x38, 0xE5, 0x85) +
                        kAddDeltaCycles + RVZ_N(1, 1, 0xA0));
  revoze_sty<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x048E));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA2));
  revoze_and<1>(cpu, 0x0F);
  revoze_asl_a<1>(cpu);
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  add_delta(cpu, kHorizontal);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA2));
  revoze_and<1>(cpu, 0xF0);
  for (int i = 0; i < 3; i++) revoze_lsr_a<1>(cpu);
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  add_delta(cpu, kVertical);
  revoze_ldy<1>(cpu, 0x00);
fill:
  RVZ_BLOCK(0xA400, RVZ_N(1, 1, 0xA5, 0x99, 0xC8, 0xC0, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x1A14, cpu->Y));
  revoze_iny<1>(cpu);
  revoze_cpy<1>(cpu, 0x14);
  RVZ_BRANCH(!cpu->z, fill);
  RVZ_BLOCK(0xA40A, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xA40A);
}
RVZ_ROUTINE(Dungeon_AdjustForTeleportDoors, 0x02A37C, M1X1)
