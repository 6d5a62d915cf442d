// Translated game routines with entries in $0D:B800-$0D:BFFF: the loading of a
// new sprite's per-type properties and palette, the random number source, the
// allocation of OAM entries in the six regions, the stereo pan of sound effects
// with the queueing of sprite sound effects, and the draw routines of the
// Revero, Rirezude, Zarazavi and Didevuv.
#include "runtime/revoze_toolkit.h"

int SpritePrep_LoadPalette_M1X0(CpuState *cpu);
int SpritePrep_LoadPalette_M1X1(CpuState *cpu);
int CalculateSfxPan_M0X1(CpuState *cpu);
int CalculateSfxPan_M1X1(CpuState *cpu);

// ---------------------------------------------------------------------------
// Sprite property loading.

// $0D:B818: clears the slot, copies the seven per-type property bytes of
// sprite_type from the tables of bank $0D, picks the $0C9A byte by indoors_flag
// and runs on into the palette load. With a 16-bit index the type is read as a
// word, so the next slot's type becomes the high byte of the table index.
RVZ_BODY(SpritePrep_LoadProperties) {
  RVZ_BLOCK(0xB818, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x0DB871, 0xB818);
  RVZ_BLOCK(0xB81C, RVZ_N(1, X, 0x5A, 0x8B, 0x4B, 0xAB, 0xBC, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D,
                          0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D, 0xAD, 0xA4, 0xF0));
  revoze_push_index<X>(cpu, cpu->Y);
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  {
    // Table in bank $0D (by type) -> slot byte, in the routine's order.
    static constexpr uint16_t kCopies[7][2] = {{0xB080, 0x0E40}, {0xB173, 0x0E50}, {0xB44C, 0x0F60},
                                               {0xB632, 0x0BE0}, {0xB725, 0x0CAA}, {0xB266, 0x0CD2},
                                               {0xB53F, 0x0B6B}};
    for (const auto &c : kCopies) {
      revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, c[0], cpu->Y));
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, c[1], cpu->X));
    }
  }
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x040A));
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, outdoors);
  RVZ_BLOCK(0xB854, RVZ_N(1, X, 0xAD));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x048E));
outdoors:
  RVZ_BLOCK(0xB857, RVZ_N(1, X, 0x9D, 0xAB, 0x7A));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C9A, cpu->X));
  revoze_plb(cpu);
  revoze_pull_index<X>(cpu, cpu->Y);
  return revoze_tail_variant(cpu, f, X ? SpritePrep_LoadPalette_M1X1 : SpritePrep_LoadPalette_M1X0);
}
RVZ_ROUTINE(SpritePrep_LoadProperties, 0x0DB818, M1X0, M1X1)

// $0D:B85C: sprite_props_0E60 from the type's palette byte and its low nibble
// as sprite_oam_attr; the caller's Y and data bank are kept.
RVZ_BODY(SpritePrep_LoadPalette) {
  RVZ_BLOCK(0xB85C,
            RVZ_N(1, X, 0x5A, 0x8B, 0x4B, 0xAB, 0xBC, 0xB9, 0x9D, 0x29, 0x9D, 0xAB, 0x7A, 0x6B));
  revoze_push_index<X>(cpu, cpu->Y);
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xB359, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0E60, cpu->X));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
  revoze_plb(cpu);
  revoze_pull_index<X>(cpu, cpu->Y);
  RVZ_RTL(0xB870);
}
RVZ_ROUTINE(SpritePrep_LoadPalette, 0x0DB85C, M1X0, M1X1)

namespace {
// The slot bytes cleared on a new sprite, in the routine's order (data bank).
constexpr uint16_t kResetSlotTables[35] = {
    0x0F00, 0x0E90, 0x0D50, 0x0D40, 0x0F80, 0x0D70, 0x0D60, 0x0F90, 0x0D80, 0x0DC0, 0x0DE0, 0x0DF0,
    0x0E00, 0x0E10, 0x0F10, 0x0EB0, 0x0EC0, 0x0ED0, 0x0EF0, 0x0E70, 0x0F70, 0x0E50, 0x0EA0, 0x0F40,
    0x0F30, 0x0D90, 0x0DA0, 0x0DB0, 0x0BB0, 0x0E80, 0x0BA0, 0x0B89, 0x0F50, 0x0B58, 0x0CE2};
// The carry-state bytes in bank $7F cleared with them.
constexpr uint32_t kResetCarryTables[5] = {0x7FFA1C, 0x7FFA2C, 0x7FFA3C, 0x7FFA4C, 0x7FF9C2};
}  // namespace

// $0D:B871: zeroes the slot's run-time bytes through the caller's data bank and
// its carry state in bank $7F. STZ abs,X and STA long,X cost the same at either
// index width, so both widths run this body.
RVZ_SHARED_BODY(SpritePrep_ResetProperties) {
  RVZ_BLOCK(0xB871, RVZ_N(1, 1, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E,
                          0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E,
                          0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E,
                          0xA9, 0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x6B));
  for (uint16_t base : kResetSlotTables) revoze_stz<1>(cpu, revoze_ea_abs(cpu, base, cpu->X));
  revoze_lda<1>(cpu, 0x00);
  for (uint32_t base : kResetCarryTables) revoze_sta<1>(cpu, revoze_ea_long(base, cpu->X));
  RVZ_RTL(0xB8F0);
}
RVZ_SHARED_ROUTINE(SpritePrep_ResetProperties, 0x0DB871, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Random numbers.

// $0D:BA71: the latched horizontal beam position plus frame_counter and the
// previous value, with the caller's carry. The block's whole charge is made
// before the latch, so the value depends on the cycles charged so far.
RVZ_BODY(GetRandomNumber) {
  RVZ_BLOCK(0xBA71, RVZ_N(M, X, 0xAD, 0xAD, 0x65, 0x6D, 0x8D, 0x6B));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x2137));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x213C));
  revoze_adc<M>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_adc<M>(cpu, revoze_ea_abs(cpu, 0x0FA1));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FA1));
  RVZ_RTL(0xBA7F);
}
RVZ_VARIANT_BODY(GetRandomNumber, 0x0DBA71, M0X0, (GetRandomNumber_body<0, 1>))
RVZ_VARIANT_BODY(GetRandomNumber, 0x0DBA71, M0X1, (GetRandomNumber_body<0, 1>))
RVZ_VARIANT_BODY(GetRandomNumber, 0x0DBA71, M1X0, (GetRandomNumber_body<1, 1>))
RVZ_VARIANT_BODY(GetRandomNumber, 0x0DBA71, M1X1, (GetRandomNumber_body<1, 1>))
RVZ_DISPATCHER(GetRandomNumber, 0x0DBA71, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// OAM region allocation.

namespace {
// $0D:BA96: PHB; PHK; PLB; JSR Oam_GetBufferPosition; PLB; RTL. The region
// entries reach it with Y = 2 x region; their widths cost nothing here.
int oam_allocate_common(CpuState *cpu, RevozeFrame &f) {
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xBB0A, 0xBA99);
  RVZ_BLOCK(0xBA9C, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xBA9D);
}
// LDY #2r; BRA $BA96 (regions A to E).
int oam_allocate_region(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint8_t y2) {
  RVZ_BLOCK(entry, RVZ_N(1, 1, 0xA0, 0x80));
  revoze_ldy<1>(cpu, y2);
  RVZ_BLOCK(0xBA96, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0x20));
  return oam_allocate_common(cpu, f);
}
}  // namespace

RVZ_SHARED_BODY(Oam_AllocateFromRegionA) {
  return oam_allocate_region(cpu, f, 0xBA80, 0x00);
}
RVZ_SHARED_ROUTINE(Oam_AllocateFromRegionA, 0x0DBA80, M0X1, M1X1)
RVZ_SHARED_BODY(Oam_AllocateFromRegionB) {
  return oam_allocate_region(cpu, f, 0xBA84, 0x02);
}
RVZ_SHARED_ROUTINE(Oam_AllocateFromRegionB, 0x0DBA84, M0X1, M1X1)
RVZ_SHARED_BODY(Oam_AllocateFromRegionC) {
  return oam_allocate_region(cpu, f, 0xBA88, 0x04);
}
RVZ_SHARED_ROUTINE(Oam_AllocateFromRegionC, 0x0DBA88, M0X1, M1X1)
RVZ_SHARED_BODY(Oam_AllocateFromRegionD) {
  return oam_allocate_region(cpu, f, 0xBA8C, 0x06);
}
RVZ_SHARED_ROUTINE(Oam_AllocateFromRegionD, 0x0DBA8C, M0X1, M1X1)
RVZ_SHARED_BODY(Oam_AllocateFromRegionE) {
  return oam_allocate_region(cpu, f, 0xBA90, 0x08);
}
RVZ_SHARED_ROUTINE(Oam_AllocateFromRegionE, 0x0DBA90, M0X1, M1X1)
// Region F's LDY runs straight into the common code.
RVZ_SHARED_BODY(Oam_AllocateFromRegionF) {
  RVZ_BLOCK(0xBA94, RVZ_N(1, 1, 0xA0, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_ldy<1>(cpu, 0x0A);
  return oam_allocate_common(cpu, f);
}
RVZ_SHARED_ROUTINE(Oam_AllocateFromRegionF, 0x0DBA94, M0X1, M1X1)

// $0D:BB0A: grants the A-byte request (low byte) at region Y/2's cursor while
// cursor + count stays below the region's limit ($BA9E,Y), else hands out the
// region's next fallback offset ($BAAA + 16r, eight in rotation). Leaves the
// $7E:0800/$0A20 pointers in $90 and $92 and always returns with 8-bit A.
RVZ_BODY(Oam_GetBufferPosition) {
  RVZ_BLOCK(0xBB0A,
            RVZ_N(M, X, 0x85, 0x9C) + RVZ_N(0, X, 0xC2, 0xB9, 0x85, 0x18, 0x65, 0xD9, 0xB0));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x000F));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0FE0, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x90));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0xBA9E, cpu->Y));
  RVZ_BRANCH(cpu->c, fallback);
  RVZ_BLOCK(0xBB1E, RVZ_N(0, X, 0x99, 0x80));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0FE0, cpu->Y));
  goto pointers;

fallback:
  RVZ_BLOCK(0xBB23, RVZ_N(0, X, 0x84, 0x64, 0xB9, 0x48, 0x1A, 0x99, 0x68, 0x29, 0x0A, 0x85, 0xA5,
                          0x0A, 0x0A, 0x0A, 0x65, 0xA8, 0xB9, 0x85));
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0FEC, cpu->Y));
  revoze_pha<0>(cpu);
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0FEC, cpu->Y));
  revoze_pla<0>(cpu);
  revoze_and<0>(cpu, 0x0007);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xBAAA, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x90));

pointers:
  RVZ_BLOCK(0xBB43, RVZ_N(0, X, 0xA5, 0x48, 0x4A, 0x4A, 0x18, 0x69, 0x85, 0x68, 0x18, 0x69, 0x85,
                          0xE2, 0xA4, 0x60));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x90));
  revoze_pha<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0A20);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x92));
  revoze_pla<0>(cpu);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0800);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x90));
  revoze_sep(cpu, 0x20);
  revoze_ldy<X>(cpu, revoze_ea_dp(cpu, 0x90));
  RVZ_RTS(0xBB59);
}
RVZ_ROUTINE(Oam_GetBufferPosition, 0x0DBB0A, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Sound-effect stereo pan.

namespace {
// The entries load a position as high byte (XBA) then low byte and go on to
// CalculateSfxPan at $0D:BBA8: natively with an 8-bit index, in the
// interpreter otherwise.
template <int M, int X>
int sfx_pan_continue(CpuState *cpu, RevozeFrame &f, uint16_t site) {
  if constexpr (X == 1) {
    (void)site;
    return revoze_tail_variant(cpu, f, M ? CalculateSfxPan_M1X1 : CalculateSfxPan_M0X1);
  } else {
    RVZ_JMP(0xBBA8, site);
  }
}
}  // namespace

// $0D:BB5E: the ancilla's X position.
RVZ_BODY(Ancilla_CalculateSfxPan) {
  RVZ_BLOCK(0xBB5E, RVZ_N(M, X, 0xBD, 0xEB, 0xBD, 0x80));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
  revoze_xba(cpu);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  return sfx_pan_continue<M, X>(cpu, f, 0xBB65);
}
RVZ_ROUTINE(Ancilla_CalculateSfxPan, 0x0DBB5E, M0X0, M0X1, M1X0, M1X1)

// $0D:BB67: the player's X position.
RVZ_BODY(Ruza_CalculateSfxPan) {
  RVZ_BLOCK(0xBB67, RVZ_N(M, X, 0xA5, 0xEB, 0xA5, 0x80));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_xba(cpu);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x22));
  return sfx_pan_continue<M, X>(cpu, f, 0xBB6C);
}
RVZ_ROUTINE(Ruza_CalculateSfxPan, 0x0DBB67, M0X0, M0X1, M1X0, M1X1)

namespace {
// PHY; LDY queue; BNE drop; JSR $BB98; STA queue; drop: PLY; RTL. Nothing
// before the JSR depends on the accumulator width, and the pan comes back with
// an 8-bit accumulator.
int sfx_queue_with_pan(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t queue) {
  RVZ_BLOCK(entry, RVZ_N(1, 1, 0x5A, 0xAC, 0xD0));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, queue));
  RVZ_BRANCH(!cpu->z, drop);
  RVZ_BLOCK(uint16_t(entry + 6), RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xBB98, uint16_t(entry + 6));
  RVZ_BLOCK(uint16_t(entry + 9), RVZ_N(1, 1, 0x8D));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, queue));
drop:
  RVZ_BLOCK(uint16_t(entry + 12), RVZ_N(1, 1, 0x7A, 0x6B));
  revoze_pull_index<1>(cpu, cpu->Y);
  RVZ_RTL(uint16_t(entry + 13));
}
}  // namespace

RVZ_SHARED_BODY(SpriteSfx_QueueSfx1WithPan) {
  return sfx_queue_with_pan(cpu, f, 0xBB6E, 0x012D);
}
RVZ_SHARED_ROUTINE(SpriteSfx_QueueSfx1WithPan, 0x0DBB6E, M0X1, M1X1)
RVZ_SHARED_BODY(SpriteSfx_QueueSfx2WithPan) {
  return sfx_queue_with_pan(cpu, f, 0xBB7C, 0x012E);
}
RVZ_SHARED_ROUTINE(SpriteSfx_QueueSfx2WithPan, 0x0DBB7C, M0X1, M1X1)
RVZ_SHARED_BODY(SpriteSfx_QueueSfx3WithPan) {
  return sfx_queue_with_pan(cpu, f, 0xBB8A, 0x012F);
}
RVZ_SHARED_ROUTINE(SpriteSfx_QueueSfx3WithPan, 0x0DBB8A, M0X1, M1X1)

// $0D:BB98: the effect id in A ORed with slot X's pan; the id stays in $0D.
RVZ_BODY(bank_0D_BB98) {
  RVZ_BLOCK(0xBB98, RVZ_N(M, X, 0x85, 0x22));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x0D));
  RVZ_JSL(0x0DBBA1, 0xBB9A);
  RVZ_BLOCK(0xBB9E, RVZ_N(1, X, 0x05, 0x60));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x0D));
  RVZ_RTS(0xBBA0);
}
RVZ_ROUTINE(bank_0D_BB98, 0x0DBB98, M0X1, M1X1)

// $0D:BBA1: the sprite's X position; runs on into CalculateSfxPan.
RVZ_BODY(Sprite_CalculateSfxPan) {
  RVZ_BLOCK(0xBBA1, RVZ_N(M, X, 0xBD, 0xEB, 0xBD));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->X));
  revoze_xba(cpu);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  return sfx_pan_continue<M, X>(cpu, f, 0xBBA5);
}
RVZ_ROUTINE(Sprite_CalculateSfxPan, 0x0DBBA1, M0X0, M0X1, M1X0, M1X1)

// $0D:BBA8: d = position - camera_x - $50 picks the pan byte of $0D:BB5B:
// 0 for d in 0..$4F (centre), 1 for d negative (left), 2 otherwise (right).
RVZ_SHARED_BODY(CalculateSfxPan) {
  RVZ_BLOCK(0xBBA8, RVZ_N(0, 1, 0xC2, 0xDA, 0xA2, 0x38, 0xE5, 0x38, 0xE9, 0xC9, 0x90));
  revoze_rep(cpu, 0x20);
  revoze_push_index<1>(cpu, cpu->X);
  revoze_ldx<1>(cpu, 0x00);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0050);
  revoze_cmp<0>(cpu, 0x0050);
  RVZ_BRANCH(!cpu->c, band_found);
  RVZ_BLOCK(0xBBB9, RVZ_N(0, 1, 0xE8, 0xC9, 0x30));
  revoze_inx<1>(cpu);
  revoze_cmp<0>(cpu, 0x0000);
  RVZ_BRANCH(cpu->n, band_found);
  RVZ_BLOCK(0xBBBF, RVZ_N(0, 1, 0xE8));
  revoze_inx<1>(cpu);
band_found:
  RVZ_BLOCK(0xBBC0, RVZ_N(1, 1, 0xE2, 0xBF, 0xFA, 0x6B));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_long(0x0DBB5B, cpu->X));
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTL(0xBBC7);
}
RVZ_SHARED_ROUTINE(CalculateSfxPan, 0x0DBBA8, M0X1, M1X1)

// $0D:BBD0: the pan byte of $0D:BBC8 for the 32-pixel column of the position's
// low byte relative to the camera's low byte.
RVZ_BODY(CalculateSfxPan_Arbitrary) {
  RVZ_BLOCK(0xBBD0,
            RVZ_N(M, X, 0x38, 0xE5, 0x4A, 0x4A, 0x4A, 0x4A, 0x4A, 0xDA, 0xAA, 0xBF, 0xFA, 0x6B));
  revoze_set_c(cpu, true);
  revoze_sbc<M>(cpu, revoze_ea_dp(cpu, 0xE2));
  for (int i = 0; i < 5; ++i) revoze_lsr_a<M>(cpu);
  revoze_push_index<X>(cpu, cpu->X);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_long(0x0DBBC8, cpu->X));
  revoze_pull_index<X>(cpu, cpu->X);
  RVZ_RTL(0xBBDF);
}
RVZ_ROUTINE(CalculateSfxPan_Arbitrary, 0x0DBBD0, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Draw routines: one piece list of bank $0D, chosen by a slot byte, handed to
// Sprite_DrawMultiple with the data bank set to $0D.

namespace {
// PHB; PHK; PLB; LDA #$00; XBA; LDA index,X: the index zero-extended in A.
void draw_load_index(CpuState *cpu, uint16_t table) {
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, 0x00);
  revoze_xba(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, table, cpu->X));
}
// STA $08 (16-bit); SEP #$20; LDA #count.
void draw_set_pieces(CpuState *cpu, uint8_t count) {
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, count);
}
// JSL Sprite_DrawMultiple at site; PLB; RTL.
int draw_multiple_and_return(CpuState *cpu, RevozeFrame &f, uint16_t site) {
  RVZ_JSL(0x05DF6C, site);
  RVZ_BLOCK(uint16_t(site + 4), RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(uint16_t(site + 5));
}
}  // namespace

// $0D:BD20: frame x 16 + $BBE0, two pieces; a frame with bit 7 set only runs
// the coordinate preparation.
RVZ_BODY(Revero_Draw) {
  RVZ_BLOCK(0xBD20, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA9, 0xEB, 0xBD, 0x10));
  draw_load_index(cpu, 0x0DC0);
  RVZ_BRANCH(!cpu->n, draw);
  RVZ_BLOCK(0xBD2B, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x06E416, 0xBD2B);
  RVZ_BLOCK(0xBD2F, RVZ_N(1, 1, 0x80));
  goto done;
draw:
  RVZ_BLOCK(0xBD31,
            RVZ_N(0, 1, 0xC2, 0x0A, 0x0A, 0x0A, 0x0A, 0x69, 0x85, 0xE2) + RVZ_N(1, 1, 0xA9, 0x22));
  revoze_rep(cpu, 0x20);
  for (int i = 0; i < 4; ++i) revoze_asl_a<0>(cpu);
  revoze_adc<0>(cpu, 0xBBE0);
  draw_set_pieces(cpu, 2);
  return draw_multiple_and_return(cpu, f, 0xBD40);
done:
  RVZ_BLOCK(0xBD44, RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0xBD45);
}
RVZ_ROUTINE(Revero_Draw, 0x0DBD20, M1X1)

// $0D:BE06: frame x 24 + $BD46 (frame x 8 left in $00), three pieces.
RVZ_BODY(Rirezude_Draw) {
  RVZ_BLOCK(0xBE06, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA9, 0xEB, 0xBD) +
                        RVZ_N(0, 1, 0xC2, 0x0A, 0x0A, 0x0A, 0x85, 0x0A, 0x65, 0x69, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA9, 0x22));
  draw_load_index(cpu, 0x0DC0);
  revoze_rep(cpu, 0x20);
  for (int i = 0; i < 3; ++i) revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_asl_a<0>(cpu);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_adc<0>(cpu, 0xBD46);
  draw_set_pieces(cpu, 3);
  return draw_multiple_and_return(cpu, f, 0xBE22);
}
RVZ_ROUTINE(Rirezude_Draw, 0x0DBE06, M1X1)

// $0D:BE68: direction x 16 + $BE28, two pieces.
RVZ_BODY(Zarazavi_Draw) {
  RVZ_BLOCK(0xBE68, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA9, 0xEB, 0xBD) +
                        RVZ_N(0, 1, 0xC2, 0x0A, 0x0A, 0x0A, 0x0A, 0x69, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA9, 0x22));
  draw_load_index(cpu, 0x0DE0);
  revoze_rep(cpu, 0x20);
  for (int i = 0; i < 4; ++i) revoze_asl_a<0>(cpu);
  revoze_adc<0>(cpu, 0xBE28);
  draw_set_pieces(cpu, 2);
  return draw_multiple_and_return(cpu, f, 0xBE80);
}
RVZ_ROUTINE(Zarazavi_Draw, 0x0DBE68, M1X1)

// $0D:BFA6: frame 7 draws the eight pieces at $BF66, any other frame the four
// at frame x 32 + $BE86.
RVZ_BODY(Didevuv_Draw) {
  RVZ_BLOCK(0xBFA6, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA9, 0xEB, 0xBD, 0xC9, 0xD0));
  draw_load_index(cpu, 0x0DC0);
  revoze_cmp<1>(cpu, 0x07);
  RVZ_BRANCH(!cpu->z, four_pieces);
  RVZ_BLOCK(0xBFB3, RVZ_N(0, 1, 0xC2, 0xA9, 0x85, 0xE2) + RVZ_N(1, 1, 0xA9, 0x80));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0xBF66);
  draw_set_pieces(cpu, 8);
  goto call;
four_pieces:
  RVZ_BLOCK(0xBFC0,
            RVZ_N(0, 1, 0xC2, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x69, 0x85, 0xE2) + RVZ_N(1, 1, 0xA9));
  revoze_rep(cpu, 0x20);
  for (int i = 0; i < 5; ++i) revoze_asl_a<0>(cpu);
  revoze_adc<0>(cpu, 0xBE86);
  draw_set_pieces(cpu, 4);
call:
  RVZ_BLOCK(0xBFD0, RVZ_N(1, 1, 0x22));
  return draw_multiple_and_return(cpu, f, 0xBFD0);
}
RVZ_ROUTINE(Didevuv_Draw, 0x0DBFA6, M1X1)
