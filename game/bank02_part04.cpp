// Translated game routines with entries in $02:A000-$02:A7FF: dungeon key
// saving and the mirror's room save, a room's translucency and palettes, the
// room-grid adjustment after stairs and teleport doors, and the overworld
// module's player-control submodule.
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
// Room translucency and palettes: one step of a room change.

// $02:A1E9: colour math from the room's layer arrangement (only when the
// light level does not follow the torches, $7E:C005 = 0): mode 2 is the
// translucent layer, with the palette swap and, in room $0D, the wizard's
// palettes over cleared warp-shadow words. Then the light level from the four
// bytes in front of this routine (by lit torches, else entry 3), the fade
// counters, the dungeon and sprite palettes, and the next step.
RVZ_BODY(Dungeon_HandleTranslucencyAndPalette) {
  RVZ_BLOCK(0xA1E9, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0ABD));
  RVZ_BRANCH(cpu->z, colour_math);
  RVZ_BLOCK(0xA1EE, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0ED6BB, 0xA1EE);
colour_math:
  RVZ_BLOCK(0xA1F2, RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0xAE, 0xAF, 0xD0));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x99));
  revoze_lda<1>(cpu, 0xB3);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9A));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x045A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EC005));
  RVZ_BRANCH(!cpu->z, light_level);
  RVZ_BLOCK(0xA203, RVZ_N(1, 1, 0xA9, 0xA2, 0xAC, 0xF0));
  revoze_lda<1>(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x03);
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x0414));
  RVZ_BRANCH(cpu->z, store_colour_math);
  RVZ_BLOCK(0xA20C, RVZ_N(1, 1, 0xC0, 0xD0));
  revoze_cpy<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, not_mode_7);
  RVZ_BLOCK(0xA210, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x32);
  goto store_colour_math;
not_mode_7:
  RVZ_BLOCK(0xA214, RVZ_N(1, 1, 0xC0, 0xD0));
  revoze_cpy<1>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, not_mode_4);
  RVZ_BLOCK(0xA218, RVZ_N(1, 1, 0xA9, 0x80));
  revoze_lda<1>(cpu, 0x62);
  goto store_colour_math;
not_mode_4:
  RVZ_BLOCK(0xA21C, RVZ_N(1, 1, 0xC0, 0xD0));
  revoze_cpy<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, store_colour_math);
  RVZ_BLOCK(0xA220, RVZ_N(1, 1, 0xDA, 0x22));
  revoze_push_index<1>(cpu, cpu->X);
  RVZ_JSL(0x0ED657, 0xA221);
  RVZ_BLOCK(0xA225, RVZ_N(1, 1, 0xFA, 0xA5, 0xC9, 0xD0));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<1>(cpu, 0x0D);
  RVZ_BRANCH(!cpu->z, translucent);
  RVZ_BLOCK(0xA22C, RVZ_N(1, 1, 0xC2) +
                        RVZ_N(0, 1, 0xA9, 0x8F, 0x8F, 0x8F, 0x8F, 0x8F, 0x8F, 0xE2) +
                        RVZ_N(1, 1, 0x22));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0000);
  for (uint32_t word = 0x7EC019; word <= 0x7EC023; word += 2)
    revoze_sta<0>(cpu, revoze_ea_long(word));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x1BF0C2, 0xA24B);
translucent:
  RVZ_BLOCK(0xA24F, RVZ_N(1, 1, 0xA9));
  revoze_lda<1>(cpu, 0x70);
store_colour_math:
  RVZ_BLOCK(0xA251, RVZ_N(1, 1, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x9A));
light_level:
  RVZ_BLOCK(0xA253, RVZ_N(1, 1, 0xBF, 0x8F, 0xA9, 0x8F, 0xA9, 0x8F, 0xA9, 0x8F, 0x9C, 0x22));
  revoze_lda<1>(cpu, revoze_ea_long(0x02A1E5, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC017));
  revoze_lda<1>(cpu, 0x1F);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC007));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC00B));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_long(0x7EC009));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0AA9));
  RVZ_JSL(0x1BEE74, 0xA270);
  RVZ_BLOCK(0xA274, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BEC77, 0xA274);
  RVZ_BLOCK(0xA278, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BECC5, 0xA278);
  RVZ_BLOCK(0xA27C, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BECE4, 0xA27C);
  RVZ_BLOCK(0xA280, RVZ_N(1, 1, 0xE6, 0x60));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  RVZ_RTS(0xA282);
}
RVZ_ROUTINE(Dungeon_HandleTranslucencyAndPalette, 0x02A1E9, M1X1)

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

// $02:A53C: one frame of the player walking around the overworld: Start, X or
// Select (with message $0186) leave for the interface module $0E; otherwise the
// player's frame, the grid cell, the camera, and then entrances, palette
// animation and the area edges, or in module $0B the special overworld's step.
RVZ_BODY(Module09_00_PlayerControl) {
  RVZ_BLOCK(0xA53C, RVZ_N(1, 1, 0xAD, 0x0D, 0x0D, 0x0D, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0112));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x02E4));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0FFC));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x04C6));
  RVZ_BRANCH(!cpu->z, player);
  RVZ_BLOCK(0xA54A, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF4));
  revoze_and<1>(cpu, 0x10);
  RVZ_BRANCH(cpu->z, x_button);
  RVZ_BLOCK(0xA550, RVZ_N(1, 1, 0x9C, 0xA9, 0x80));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_lda<1>(cpu, 0x01);
  goto menu;
x_button:
  RVZ_BLOCK(0xA557, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF6));
  revoze_and<1>(cpu, 0x40);
  RVZ_BRANCH(cpu->z, select_button);
  RVZ_BLOCK(0xA55D, RVZ_N(1, 1, 0x9C, 0xA9, 0x80));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0200));
  revoze_lda<1>(cpu, 0x07);
  goto menu;
select_button:
  RVZ_BLOCK(0xA564, RVZ_N(1, 1, 0xA5, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xF0));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, player);
  RVZ_BLOCK(0xA56A, RVZ_N(1, 1, 0xAD, 0x8D, 0xC2) + RVZ_N(0, 1, 0xA9, 0x8D, 0xE2) +
                        RVZ_N(1, 1, 0xA5, 0x48, 0x22));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x1CE8));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x1CF4));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0186);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1CF0));
  revoze_sep(cpu, 0x20);
  // The message routine switches to module $0E itself; the module is put back
  // so the menu tail below saves the overworld's.
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_pha<1>(cpu);
  RVZ_JSL(0x0FFDAA, 0xA57D);
  RVZ_BLOCK(0xA581, RVZ_N(1, 1, 0x68, 0x85, 0x64, 0xA9));
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xB0));
  revoze_lda<1>(cpu, 0x0B);
menu:
  RVZ_BLOCK(0xA588, RVZ_N(1, 1, 0x85, 0xA5, 0x8D, 0xA9, 0x85, 0x60));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x010C));
  revoze_lda<1>(cpu, 0x0E);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x10));
  RVZ_RTS(0xA593);

player:
  RVZ_BLOCK(0xA594, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x04C6));
  RVZ_BRANCH(cpu->z, player_frame);
  RVZ_BLOCK(0xA599, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BCAC4, 0xA599);
player_frame:
  RVZ_BLOCK(0xA59D, RVZ_N(1, 1, 0xE2, 0x22));
  revoze_sep(cpu, 0x30);
  RVZ_JSL(0x078000, 0xA59F);
  RVZ_BLOCK(0xA5A3, RVZ_N(1, 1, 0xAD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x04B4));
  revoze_cmp<1>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, grid);
  RVZ_BLOCK(0xA5AA, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0AFDA8, 0xA5AA);
grid:
  // $0700 = twice the grid cell: ((y AND $1E00) << 3 OR (x AND $1E00)), bytes
  // exchanged.
  RVZ_BLOCK(0xA5AE, RVZ_N(1, 1, 0xC2) +
                        RVZ_N(0, 1, 0xA5, 0x29, 0x0A, 0x0A, 0x0A, 0x8D, 0xA5, 0x29, 0x0D, 0xEB,
                              0x8D, 0xE2) +
                        RVZ_N(1, 1, 0x22));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_and<0>(cpu, 0x1E00);
  for (int i = 0; i < 3; i++) revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0700));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_and<0>(cpu, 0x1E00);
  revoze_ora<0>(cpu, revoze_ea_abs(cpu, 0x0700));
  revoze_xba(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0700));
  revoze_sep(cpu, 0x20);
  RVZ_JSL(0x00E3FA, 0xA5C9);
  RVZ_BLOCK(0xA5CD, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xBB90, 0xA5CD);
  RVZ_BLOCK(0xA5D0, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x10));
  revoze_cmp<1>(cpu, 0x0B);
  RVZ_BRANCH(cpu->z, special_overworld);
  RVZ_BLOCK(0xA5D6, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BBBF4, 0xA5D6);
  RVZ_BLOCK(0xA5DA, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0EF582, 0xA5DA);
  RVZ_BLOCK(0xA5DE, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xA9C4, 0xA5DE);
  RVZ_BLOCK(0xA5E1, RVZ_N(1, 1, 0x80));
  goto done;
special_overworld:
  RVZ_BLOCK(0xA5E3, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAB7B, 0xA5E3);
done:
  RVZ_BLOCK(0xA5E6, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0xA5E8);
}
RVZ_ROUTINE(Module09_00_PlayerControl, 0x02A53C, M1X1)

// Rows without native code: they run in the interpreter.
RVZ_ALIAS(Module09_Overworld, 0x02A475)
