// Game routines with entries in $00:9000-$97FF: the stripe-list walker.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

// $00:92A1 HandleStripes14: walks the stripe list at [$00] and sends each
// stripe to VRAM by DMA on channel 1 (one transfer for a plain stripe, one per
// byte half for a fill stripe), until a header byte with bit 7 set.
RVZ_BODY(HandleStripes14) {
  uint16_t stripeStart;  // offset of the header being sent
  RVZ_BLOCK(0x92A1, RVZ_N(1, X, 0xC2) + RVZ_N(1, 0, 0x8D, 0x64, 0xA0, 0xB7, 0x10));
  revoze_rep(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4314));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_ldy<0>(cpu, 0x0000);
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
  RVZ_BRANCH(!cpu->n, stripe);
  RVZ_BLOCK(0x92AF, RVZ_N(1, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0x92B1);
stripe:
  stripeStart = cpu->Y;
  RVZ_BLOCK(0x92B2, RVZ_N(1, 0, 0x85, 0xC8, 0xB7, 0x85, 0xC8, 0xB7, 0x0A, 0x2A, 0x29, 0x85, 0xB7,
                          0x29, 0x85, 0x4A, 0x4A, 0x4A, 0x09, 0x8D, 0xA9, 0x8D, 0xC2) +
                        RVZ_N(0, 0, 0xA5, 0x8D, 0xB7, 0xEB, 0x29, 0xAA, 0xE8, 0x8E, 0xC8, 0xC8,
                              0x98, 0x18, 0x65, 0x8D, 0xA5, 0xF0));
  {
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
    revoze_iny<0>(cpu);
    revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
    revoze_iny<0>(cpu);
    revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
    revoze_asl_a<1>(cpu);  // ASL A; ROL A; AND #$01: the vertical bit
    revoze_rol_a<1>(cpu);
    revoze_and<1>(cpu, 0x01);
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x07));
    revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
    revoze_and<1>(cpu, 0x40);
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
    for (int i = 0; i < 3; i++) revoze_lsr_a<1>(cpu);
    revoze_ora<1>(cpu, 0x01);
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4310));
    revoze_lda<1>(cpu, 0x18);
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4311));
    revoze_rep(cpu, 0x20);
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
    // LDA [$00],Y (16-bit); XBA; AND #$3FFF: the length field.
    revoze_lda<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
    revoze_xba(cpu);
    revoze_and<0>(cpu, 0x3FFF);
    revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
    revoze_inx<0>(cpu);
    revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4315));
    revoze_set_index<0>(cpu, cpu->Y, uint16_t(cpu->Y + 2));
    revoze_set_a<0>(cpu, cpu->Y);  // TYA
    revoze_set_c(cpu, 0);
    revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4312));
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x05));
  }
  RVZ_BRANCH(cpu->z, tail);
  RVZ_BLOCK(0x92F4, RVZ_N(0, 0, 0xE8, 0x8A, 0x4A, 0xAA, 0x8E, 0xE2) +
                        RVZ_N(1, 0, 0xA5, 0x4A, 0x4A, 0x4A, 0x8D, 0xA5, 0x8D, 0xA9, 0x8D, 0xA9,
                              0x8D, 0xC2) +
                        RVZ_N(0, 0, 0x98, 0x65, 0x1A, 0x8D, 0xA5, 0x8D, 0x8E, 0xA2));
  revoze_inx<0>(cpu);  // INX; TXA; LSR; TAX
  revoze_set_a<0>(cpu, cpu->X);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4315));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x05));
  for (int i = 0; i < 3; i++) revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4310));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x420B));  // the low halves
  revoze_lda<1>(cpu, 0x19);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4311));
  revoze_rep(cpu, 0x21);
  revoze_set_a<0>(cpu, cpu->Y);  // TYA
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_inc_a<0>(cpu);  // INC A
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4312));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4315));
  revoze_ldx<0>(cpu, 0x0002);
tail:
  RVZ_BLOCK(0x9328, RVZ_N(0, 0, 0x86, 0x98, 0x18, 0x65, 0xA8, 0xE2) +
                        RVZ_N(1, 0, 0xA5, 0x09, 0x8D, 0xA9, 0x8D, 0xB7, 0x30));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, 0);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);  // TAY
  // A list without a terminator would be walked forever with the offset
  // wrapping at 16 bits; one whose next header lies past the 64 KB its offsets
  // can reach ends after this stripe, as if terminated there.
  const bool runaway = cpu->Y <= stripeStart;
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_ora<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x420B));
  revoze_lda<1>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
  if (runaway) {
    cpu->n = 1;
    cpu_mirrors_to_p(cpu);
  }
  RVZ_BRANCH(cpu->n, done);
  RVZ_BLOCK(0x9341, RVZ_N(1, 0, 0x4C));
  goto stripe;
done:
  RVZ_BLOCK(0x9344, RVZ_N(1, 0, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(0x9346);
}
RVZ_ROUTINE(HandleStripes14, 0x0092A1, M1X0, M1X1)

// $00:90E3 bank_00_90E3: the tilemap upload for callers in other banks (JSL).
RVZ_BODY(bank_00_90E3) {
  RVZ_BLOCK(0x90E3, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8CB0, 0x90E3);
  RVZ_BLOCK(0x90E6, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0x90E6);
}
RVZ_ROUTINE(bank_00_90E3, 0x0090E3, M1X1)

// ---------------------------------------------------------------------------
// Star, peg, game-over and IRQ graphics uploads (channel 0, mode $1801,
// increment $80).

namespace {
// REP #$10; VRAM address, increment, mode, source $7F:0000 and size from X;
// one transfer; SEP #$10.
int small_tile_upload(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t vram, uint16_t size,
                      uint16_t rts) {
  int ret;
  if (revoze_block(cpu, entry,
                   RVZ_N(1, 1, 0xC2) +
                       RVZ_N(1, 0, 0xA2, 0x8E, 0xA9, 0x8D, 0xA2, 0x8E, 0xA2, 0x8E, 0xA9, 0x8D, 0xA2,
                             0x8E, 0xA9, 0x8D, 0xE2) +
                       RVZ_N(1, 1, 0x60),
                   &ret))
    return ret;
  revoze_rep(cpu, 0x10);
  revoze_ldx<0>(cpu, vram);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_ldx<0>(cpu, 0x1801);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4300));
  revoze_ldx<0>(cpu, 0x0000);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4302));
  revoze_lda<1>(cpu, 0x7F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4304));
  revoze_ldx<0>(cpu, size);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4305));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x420B));
  revoze_sep(cpu, 0x10);
  return revoze_return(cpu, f, false, uint32_t(cpu->PB) << 16 | rts);
}
}  // namespace

RVZ_BODY(NMI_UpdatePegTiles) {
  return small_tile_upload(cpu, f, 0x908B, 0x3D00, 0x0100, 0x90B6);
}
RVZ_ROUTINE(NMI_UpdatePegTiles, 0x00908B, M1X0, M1X1)

RVZ_BODY(NMI_UpdateStarTiles) {
  return small_tile_upload(cpu, f, 0x90B7, 0x3ED0, 0x0040, 0x90E2);
}
RVZ_ROUTINE(NMI_UpdateStarTiles, 0x0090B7, M1X0, M1X1)

// $00:9038 NMI_UploadGameOverText: $7E:2000 to VRAM $7800 and $7E:3400 to $7D00.
RVZ_BODY(NMI_UploadGameOverText) {
  RVZ_BLOCK(0x9038, RVZ_N(M, 1, 0xC2) +
                        2 * RVZ_N(0, 1, 0xA9, 0x8D, 0xA9, 0x8D, 0xA0, 0x8C, 0xA9, 0x8D, 0xA0, 0x8C,
                                  0xA9, 0x8D, 0xA0, 0x8C) +
                        RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_rep(cpu, 0x20);
  static constexpr uint16_t kAreas[2][3] = {{0x7800, 0x2000, 0x0800}, {0x7D00, 0x3400, 0x0600}};
  for (const auto &a : kAreas) {
    revoze_lda<0>(cpu, a[0]);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
    revoze_lda<0>(cpu, a[1]);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4302));
    revoze_ldy<1>(cpu, 0x80);
    revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x2115));
    revoze_lda<0>(cpu, 0x1801);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4300));
    revoze_ldy<1>(cpu, 0x7E);
    revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x4304));
    revoze_lda<0>(cpu, a[2]);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4305));
    revoze_ldy<1>(cpu, 0x01);
    revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x420B));
  }
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x908A);
}
RVZ_ROUTINE(NMI_UploadGameOverText, 0x009038, M0X1, M1X1)

// $00:9347 NMI_UpdateIRQGFX: the IRQ graphics $7E:E800 (2 KB) to VRAM $5800
// when $1F0C asks for them; the request is cleared.
RVZ_BODY(NMI_UpdateIRQGFX) {
  RVZ_BLOCK(0x9347, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x1F0C));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x934C,
            RVZ_N(1, 1, 0xA9, 0x8D, 0xC2) +
                RVZ_N(0, 1, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0xA2, 0x8E, 0xA9, 0x8D, 0xE2) +
                RVZ_N(1, 1, 0xA9, 0x8D, 0x9C));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x5800);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_lda<0>(cpu, 0x1801);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4300));
  revoze_lda<0>(cpu, 0xE800);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4302));
  revoze_ldx<1>(cpu, 0x7E);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x4304));
  revoze_lda<0>(cpu, 0x0800);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4305));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x420B));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x1F0C));
done:
  RVZ_BLOCK(0x937A, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x937A);
}
RVZ_ROUTINE(NMI_UpdateIRQGFX, 0x009347, M1X1)

// ---------------------------------------------------------------------------
// Dungeon quadrant uploads: one 32x32 quadrant of a 64x64 room tilemap into
// the upload buffer $1000, in the order that $0418 and the step $045C select.
namespace {
// REP #$31 onward to the PLX; SEP #$30 (blocks at base, +$14, +$5A, +$6B).
bool copy_quadrant(CpuState *cpu, uint16_t block, uint32_t map, int *ret) {
  if (revoze_block(cpu, block, RVZ_N(0, 0, 0xC2, 0xAD, 0x29, 0x6D, 0x48, 0x0A, 0xA8, 0xBE, 0xA0),
                   ret))
    return true;
  revoze_rep(cpu, 0x31);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_and<0>(cpu, 0x000F);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x045C));
  revoze_pha<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_ldx<0>(cpu, revoze_ea_abs_read(cpu, 0x910F, cpu->Y));
  revoze_ldy<0>(cpu, 0x0000);
  static constexpr uint16_t kSteps[8][2] = {{0x000, 0x00}, {0x002, 0x02}, {0x080, 0x40},
                                            {0x082, 0x42}, {0x100, 0x80}, {0x102, 0x82},
                                            {0x180, 0xC0}, {0x182, 0xC2}};
  do {
    do {
      if (revoze_block(cpu, uint16_t(block + 0x14),
                       8 * RVZ_N(0, 0, 0xBF, 0x99) + RVZ_N(0, 0, 0xE8, 0xE8, 0xE8, 0xE8, 0xC8, 0xC8,
                                                           0xC8, 0xC8, 0x98, 0x29, 0xD0),
                       ret))
        return true;
      for (const auto &s : kSteps) {
        revoze_lda<0>(cpu, revoze_ea_long(map + s[0], cpu->X));
        revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x1000 + s[1]), cpu->Y));
      }
      revoze_set_index<0>(cpu, cpu->X, uint16_t(cpu->X + 4));
      revoze_set_index<0>(cpu, cpu->Y, uint16_t(cpu->Y + 4));
      revoze_set_a<0>(cpu, cpu->Y);
      revoze_and<0>(cpu, 0x003F);
      if (!cpu->z) revoze_branch_taken(cpu);
    } while (!cpu->z);
    if (revoze_block(cpu, uint16_t(block + 0x5A),
                     RVZ_N(0, 0, 0x98, 0x18, 0x69, 0xA8, 0x8A, 0x18, 0x69, 0xAA, 0xC0, 0xD0), ret))
      return true;
    revoze_set_a<0>(cpu, cpu->Y);
    revoze_set_c(cpu, 0);
    revoze_adc<0>(cpu, 0x00C0);
    revoze_set_index<0>(cpu, cpu->Y, cpu->A);
    revoze_set_a<0>(cpu, cpu->X);
    revoze_set_c(cpu, 0);
    revoze_adc<0>(cpu, 0x01C0);
    revoze_set_index<0>(cpu, cpu->X, cpu->A);
    revoze_cpy<0>(cpu, 0x0800);
    if (!cpu->z) revoze_branch_taken(cpu);
  } while (!cpu->z);
  return false;
}
// PLX; SEP #$30 (the start of the last block, charged by the caller).
void pull_step_and_narrow(CpuState *cpu) {
  revoze_pull_index<0>(cpu, cpu->X);
  revoze_sep(cpu, 0x30);
}
// LDA #$01; STA $17; STA $0710: the tilemap upload request.
void request_tilemap_upload(CpuState *cpu) {
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0710));
}
}  // namespace

RVZ_BODY(Dungeon_PrepareNextRoomQuadrantUpload) {
  int ret;
  if (copy_quadrant(cpu, 0x913F, 0x7E2000, &ret)) return ret;
  RVZ_BLOCK(0x91AA, RVZ_N(0, 0, 0xFA, 0xE2) +
                        RVZ_N(1, 1, 0xAD, 0x18, 0x69, 0x8D, 0xBD, 0x8D, 0xA9, 0x85, 0x8D, 0x6B));
  pull_step_and_narrow(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x045C));
  revoze_set_c(cpu, 0);
  revoze_adc<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x045C));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x912F, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0116));
  request_tilemap_upload(cpu);
  RVZ_RTL(0x91C3);
}
RVZ_ROUTINE(Dungeon_PrepareNextRoomQuadrantUpload, 0x00913F, M0X0, M0X1, M1X0, M1X1)

RVZ_BODY(TileMapPrep_NotWaterOnTag) {
  int ret;
  if (copy_quadrant(cpu, 0x91D3, 0x7E4000, &ret)) return ret;
  RVZ_BLOCK(0x923E,
            RVZ_N(0, 0, 0xFA, 0xE2) + RVZ_N(1, 1, 0xBD, 0x18, 0x69, 0x8D, 0xA9, 0x85, 0x8D, 0x6B));
  pull_step_and_narrow(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x912F, cpu->X));
  revoze_set_c(cpu, 0);
  revoze_adc<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0116));
  request_tilemap_upload(cpu);
  RVZ_RTL(0x9251);
}
RVZ_ROUTINE(TileMapPrep_NotWaterOnTag, 0x0091D3, M0X0, M0X1, M1X0, M1X1)

int TileMapPrep_NotWaterOnTag_M1X0(CpuState *cpu);
int TileMapPrep_NotWaterOnTag_M1X1(CpuState *cpu);

// $00:91C4 WaterFlood_BuildOneQuadrantForVRAM: in a flooding room ($AE = $19)
// whose flood flag is clear the quadrant is one fill tile; otherwise the
// $7E:4000 quadrant.
RVZ_BODY(WaterFlood_BuildOneQuadrantForVRAM) {
  const RevozeFunc copy = X ? TileMapPrep_NotWaterOnTag_M1X1 : TileMapPrep_NotWaterOnTag_M1X0;
  RVZ_BLOCK(0x91C4, RVZ_N(1, X, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xAE));
  revoze_cmp<1>(cpu, 0x19);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    goto quadrant_copy;
  }
  RVZ_BLOCK(0x91CA, RVZ_N(1, X, 0xAD, 0x2F, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0405));
  revoze_and<1>(cpu, revoze_ea_long(0x0098C1));
  RVZ_BRANCH(cpu->z, fill);
quadrant_copy:
  return revoze_tail_variant(cpu, f, copy);
fill:
  RVZ_BLOCK(0x9252, RVZ_N(0, 0, 0xC2, 0xA2, 0xA0));
  revoze_rep(cpu, 0x31);
  revoze_ldx<0>(cpu, 0x00F0);
  revoze_ldy<0>(cpu, 0x0000);
  do {
    do {
      RVZ_BLOCK(0x925A, RVZ_N(0, 0, 0xBD) + 8 * RVZ_N(0, 0, 0x99) +
                            RVZ_N(0, 0, 0xC8, 0xC8, 0xC8, 0xC8, 0x98, 0x29, 0xD0));
      revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x9B52, cpu->X));
      for (uint16_t o : {0x00, 0x02, 0x40, 0x42, 0x80, 0x82, 0xC0, 0xC2})
        revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x1000 + o), cpu->Y));
      revoze_set_index<0>(cpu, cpu->Y, uint16_t(cpu->Y + 4));
      revoze_set_a<0>(cpu, cpu->Y);
      revoze_and<0>(cpu, 0x003F);
      if (!cpu->z) revoze_branch_taken(cpu);
    } while (!cpu->z);
    RVZ_BLOCK(0x927F, RVZ_N(0, 0, 0x98, 0x18, 0x69, 0xA8, 0xC0, 0xD0));
    revoze_set_a<0>(cpu, cpu->Y);
    revoze_set_c(cpu, 0);
    revoze_adc<0>(cpu, 0x00C0);
    revoze_set_index<0>(cpu, cpu->Y, cpu->A);
    revoze_cpy<0>(cpu, 0x0800);
    if (!cpu->z) revoze_branch_taken(cpu);
  } while (!cpu->z);
  RVZ_BLOCK(0x928A, RVZ_N(0, 0, 0xAD, 0x29, 0x18, 0x6D, 0xAA, 0xE2) +
                        RVZ_N(1, 1, 0xBD, 0x18, 0x69, 0x8D, 0x6B));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0418));
  revoze_and<0>(cpu, 0x000F);
  revoze_set_c(cpu, 0);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x045C));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x912F, cpu->X));
  revoze_set_c(cpu, 0);
  revoze_adc<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0116));
  RVZ_RTL(0x92A0);
}
RVZ_ROUTINE(WaterFlood_BuildOneQuadrantForVRAM, 0x0091C4, M1X0, M1X1)
