// Game routines with entries in $00:9000-$97FF: the stripe-list walker.
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

namespace {

inline RevozeEa abs_ea(CpuState *cpu, uint16_t addr) {
  return revoze_ea_abs(cpu, addr);
}
inline void wr8(CpuState *cpu, uint16_t addr, uint8_t v) {
  revoze_write8(cpu, abs_ea(cpu, addr), v);
}
inline void wr16(CpuState *cpu, uint16_t addr, uint16_t v) {
  revoze_write16(cpu, abs_ea(cpu, addr), v);
}
// [dp],Y: the 24-bit pointer at D + dp plus Y, carrying into the bank.
inline uint32_t dp_long_y(CpuState *cpu, uint8_t dp) {
  revoze_dp_penalty(cpu);
  const uint16_t at = uint16_t(cpu->D + dp);
  const uint32_t ptr = cpu_read8(cpu, 0, at) | cpu_read8(cpu, 0, uint16_t(at + 1)) << 8 |
                       uint32_t(cpu_read8(cpu, 0, uint16_t(at + 2))) << 16;
  return (ptr + cpu->Y) & 0xFFFFFF;
}
inline uint8_t read24(CpuState *cpu, uint32_t a) {
  return cpu_read8(cpu, uint8_t(a >> 16), uint16_t(a));
}
// LDA [$00],Y with an 8-bit accumulator.
inline void lda_list8(CpuState *cpu) {
  revoze_set_a<1>(cpu, read24(cpu, dp_long_y(cpu, 0x00)));
}

}  // namespace

// $00:92A1 HandleStripes14: walks the stripe list at [$00] and sends each
// stripe to VRAM by DMA on channel 1 (one transfer for a plain stripe, one per
// byte half for a fill stripe), until a header byte with bit 7 set.
RVZ_BODY(HandleStripes14) {
  uint16_t stripeStart;  // offset of the header being sent
  RVZ_BLOCK(0x92A1, RVZ_N(1, X, 0xC2) + RVZ_N(1, 0, 0x8D, 0x64, 0xA0, 0xB7, 0x10));
  revoze_rep(cpu, 0x10);
  wr8(cpu, 0x4314, uint8_t(cpu->A));
  revoze_write8(cpu, revoze_ea_dp(cpu, 0x06), 0);
  revoze_set_index<0>(cpu, cpu->Y, 0x0000);
  lda_list8(cpu);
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
    revoze_set_index<0>(cpu, cpu->Y, uint16_t(cpu->Y + 1));
    lda_list8(cpu);
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
    revoze_set_index<0>(cpu, cpu->Y, uint16_t(cpu->Y + 1));
    lda_list8(cpu);
    const uint8_t flags = uint8_t(cpu->A);
    // ASL A; ROL A; AND #$01: the vertical bit.
    revoze_set_c(cpu, 0);
    revoze_set_a<1>(cpu, uint8_t(flags >> 7));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x07));
    lda_list8(cpu);
    revoze_and<1>(cpu, 0x40);
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
    revoze_set_c(cpu, 0);  // LSR A x3 shifts out zeros
    revoze_set_a<1>(cpu, uint8_t((cpu->A & 0xFF) >> 3));
    revoze_ora<1>(cpu, 0x01);
    wr8(cpu, 0x4310, uint8_t(cpu->A));
    revoze_set_a<1>(cpu, 0x18);
    wr8(cpu, 0x4311, 0x18);
    revoze_rep(cpu, 0x20);
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
    wr16(cpu, 0x2116, cpu->A);
    // LDA [$00],Y (16-bit); XBA; AND #$3FFF: the length field.
    const uint32_t at = dp_long_y(cpu, 0x00);
    const uint16_t word = uint16_t(read24(cpu, at) | read24(cpu, (at + 1) & 0xFFFFFF) << 8);
    revoze_set_a<0>(cpu, uint16_t(word >> 8 | word << 8));
    revoze_and<0>(cpu, 0x3FFF);
    revoze_set_index<0>(cpu, cpu->X, uint16_t(cpu->A + 1));  // TAX; INX
    wr16(cpu, 0x4315, cpu->X);
    revoze_set_index<0>(cpu, cpu->Y, uint16_t(cpu->Y + 2));
    revoze_set_a<0>(cpu, cpu->Y);  // TYA
    revoze_set_c(cpu, 0);
    revoze_adc<0>(cpu, revoze_read16(cpu, revoze_ea_dp(cpu, 0x00)));
    wr16(cpu, 0x4312, cpu->A);
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x05));
  }
  RVZ_BRANCH(cpu->z, tail);
  RVZ_BLOCK(0x92F4, RVZ_N(0, 0, 0xE8, 0x8A, 0x4A, 0xAA, 0x8E, 0xE2) +
                        RVZ_N(1, 0, 0xA5, 0x4A, 0x4A, 0x4A, 0x8D, 0xA5, 0x8D, 0xA9, 0x8D, 0xA9,
                              0x8D, 0xC2) +
                        RVZ_N(0, 0, 0x98, 0x65, 0x1A, 0x8D, 0xA5, 0x8D, 0x8E, 0xA2));
  revoze_set_index<0>(cpu, cpu->X, uint16_t((uint32_t(cpu->X) + 1) >> 1));
  revoze_set_a<0>(cpu, cpu->X);
  wr16(cpu, 0x4315, cpu->X);
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_set_a<1>(cpu, uint8_t((cpu->A & 0xFF) >> 3));
  wr8(cpu, 0x4310, uint8_t(cpu->A));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x07));
  wr8(cpu, 0x2115, uint8_t(cpu->A));
  revoze_set_a<1>(cpu, 0x02);
  wr8(cpu, 0x420B, 0x02);  // the low halves
  revoze_set_a<1>(cpu, 0x19);
  wr8(cpu, 0x4311, 0x19);
  revoze_rep(cpu, 0x21);
  revoze_set_a<0>(cpu, cpu->Y);  // TYA
  revoze_adc<0>(cpu, revoze_read16(cpu, revoze_ea_dp(cpu, 0x00)));
  revoze_set_a<0>(cpu, uint16_t(cpu->A + 1));  // INC A
  wr16(cpu, 0x4312, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x03));
  wr16(cpu, 0x2116, cpu->A);
  wr16(cpu, 0x4315, cpu->X);
  revoze_set_index<0>(cpu, cpu->X, 0x0002);
tail:
  RVZ_BLOCK(0x9328, RVZ_N(0, 0, 0x86, 0x98, 0x18, 0x65, 0xA8, 0xE2) +
                        RVZ_N(1, 0, 0xA5, 0x09, 0x8D, 0xA9, 0x8D, 0xB7, 0x30));
  revoze_write16(cpu, revoze_ea_dp(cpu, 0x03), cpu->X);
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, 0);
  revoze_adc<0>(cpu, revoze_read16(cpu, revoze_ea_dp(cpu, 0x03)));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);  // TAY
  // A list without a terminator would be walked forever with the offset
  // wrapping at 16 bits; one whose next header lies past the 64 KB its offsets
  // can reach ends after this stripe, as if terminated there.
  const bool runaway = cpu->Y <= stripeStart;
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_ora<1>(cpu, 0x80);
  wr8(cpu, 0x2115, uint8_t(cpu->A));
  revoze_set_a<1>(cpu, 0x02);
  wr8(cpu, 0x420B, 0x02);
  lda_list8(cpu);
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
  revoze_set_index<0>(cpu, cpu->X, vram);
  wr16(cpu, 0x2116, vram);
  revoze_set_a<1>(cpu, 0x80);
  wr8(cpu, 0x2115, 0x80);
  revoze_set_index<0>(cpu, cpu->X, 0x1801);
  wr16(cpu, 0x4300, 0x1801);
  revoze_set_index<0>(cpu, cpu->X, 0x0000);
  wr16(cpu, 0x4302, 0x0000);
  revoze_set_a<1>(cpu, 0x7F);
  wr8(cpu, 0x4304, 0x7F);
  revoze_set_index<0>(cpu, cpu->X, size);
  wr16(cpu, 0x4305, size);
  revoze_set_a<1>(cpu, 0x01);
  wr8(cpu, 0x420B, 0x01);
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
    revoze_set_a<0>(cpu, a[0]);
    wr16(cpu, 0x2116, a[0]);
    revoze_set_a<0>(cpu, a[1]);
    wr16(cpu, 0x4302, a[1]);
    revoze_set_index<1>(cpu, cpu->Y, 0x80);
    wr8(cpu, 0x2115, 0x80);
    revoze_set_a<0>(cpu, 0x1801);
    wr16(cpu, 0x4300, 0x1801);
    revoze_set_index<1>(cpu, cpu->Y, 0x7E);
    wr8(cpu, 0x4304, 0x7E);
    revoze_set_a<0>(cpu, a[2]);
    wr16(cpu, 0x4305, a[2]);
    revoze_set_index<1>(cpu, cpu->Y, 0x01);
    wr8(cpu, 0x420B, 0x01);
  }
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x908A);
}
RVZ_ROUTINE(NMI_UploadGameOverText, 0x009038, M0X1, M1X1)

// $00:9347 NMI_UpdateIRQGFX: the IRQ graphics $7E:E800 (2 KB) to VRAM $5800
// when $1F0C asks for them; the request is cleared.
RVZ_BODY(NMI_UpdateIRQGFX) {
  RVZ_BLOCK(0x9347, RVZ_N(1, 1, 0xAD, 0xF0));
  revoze_lda<1>(cpu, abs_ea(cpu, 0x1F0C));
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0x934C,
            RVZ_N(1, 1, 0xA9, 0x8D, 0xC2) +
                RVZ_N(0, 1, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0xA2, 0x8E, 0xA9, 0x8D, 0xE2) +
                RVZ_N(1, 1, 0xA9, 0x8D, 0x9C));
  revoze_set_a<1>(cpu, 0x80);
  wr8(cpu, 0x2115, 0x80);
  revoze_rep(cpu, 0x20);
  revoze_set_a<0>(cpu, 0x5800);
  wr16(cpu, 0x2116, 0x5800);
  revoze_set_a<0>(cpu, 0x1801);
  wr16(cpu, 0x4300, 0x1801);
  revoze_set_a<0>(cpu, 0xE800);
  wr16(cpu, 0x4302, 0xE800);
  revoze_set_index<1>(cpu, cpu->X, 0x7E);
  wr8(cpu, 0x4304, 0x7E);
  revoze_set_a<0>(cpu, 0x0800);
  wr16(cpu, 0x4305, 0x0800);
  revoze_sep(cpu, 0x20);
  revoze_set_a<1>(cpu, 0x01);
  wr8(cpu, 0x420B, 0x01);
  wr8(cpu, 0x1F0C, 0);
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
  revoze_lda<0>(cpu, abs_ea(cpu, 0x0418));
  revoze_and<0>(cpu, 0x000F);
  revoze_adc<0>(cpu, revoze_read16(cpu, abs_ea(cpu, 0x045C)));
  revoze_push16(cpu, cpu->A);
  revoze_set_c(cpu, cpu->A >> 15);
  revoze_set_a<0>(cpu, uint16_t(cpu->A << 1));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_set_index<0>(cpu, cpu->X, revoze_read16(cpu, revoze_ea_abs_read(cpu, 0x910F, cpu->Y)));
  revoze_set_index<0>(cpu, cpu->Y, 0x0000);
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
        revoze_write16(cpu, revoze_ea_abs(cpu, uint16_t(0x1000 + s[1]), cpu->Y), cpu->A);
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
    revoze_cmp<0>(cpu, cpu->Y, 0x0800);
    if (!cpu->z) revoze_branch_taken(cpu);
  } while (!cpu->z);
  return false;
}
// PLX; SEP #$30 (the start of the last block, charged by the caller).
void pull_step_and_narrow(CpuState *cpu) {
  revoze_set_index<0>(cpu, cpu->X, revoze_pull16(cpu));
  revoze_sep(cpu, 0x30);
}
// LDA #$01; STA $17; STA $0710: the tilemap upload request.
void request_tilemap_upload(CpuState *cpu) {
  revoze_set_a<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  wr8(cpu, 0x0710, 0x01);
}
}  // namespace

RVZ_BODY(Dungeon_PrepareNextRoomQuadrantUpload) {
  int ret;
  if (copy_quadrant(cpu, 0x913F, 0x7E2000, &ret)) return ret;
  RVZ_BLOCK(0x91AA, RVZ_N(0, 0, 0xFA, 0xE2) +
                        RVZ_N(1, 1, 0xAD, 0x18, 0x69, 0x8D, 0xBD, 0x8D, 0xA9, 0x85, 0x8D, 0x6B));
  pull_step_and_narrow(cpu);
  revoze_lda<1>(cpu, abs_ea(cpu, 0x045C));
  revoze_set_c(cpu, 0);
  revoze_adc<1>(cpu, 0x04);
  revoze_sta<1>(cpu, abs_ea(cpu, 0x045C));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x912F, cpu->X));
  revoze_sta<1>(cpu, abs_ea(cpu, 0x0116));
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
  revoze_sta<1>(cpu, abs_ea(cpu, 0x0116));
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
  revoze_cmp<1>(cpu, cpu->A, 0x19);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    goto quadrant_copy;
  }
  RVZ_BLOCK(0x91CA, RVZ_N(1, X, 0xAD, 0x2F, 0xF0));
  revoze_lda<1>(cpu, abs_ea(cpu, 0x0405));
  revoze_and<1>(cpu, revoze_read8(cpu, revoze_ea_long(0x0098C1)));
  RVZ_BRANCH(cpu->z, fill);
quadrant_copy:
  cpu->hrv = f.fs;
  cpu_tailcall_inherit_return_context(f.S0, f.fs);
  {
    const int r = copy(cpu);
    RevozeStackPop();
    return r;
  }
fill:
  RVZ_BLOCK(0x9252, RVZ_N(0, 0, 0xC2, 0xA2, 0xA0));
  revoze_rep(cpu, 0x31);
  revoze_set_index<0>(cpu, cpu->X, 0x00F0);
  revoze_set_index<0>(cpu, cpu->Y, 0x0000);
  do {
    do {
      RVZ_BLOCK(0x925A, RVZ_N(0, 0, 0xBD) + 8 * RVZ_N(0, 0, 0x99) +
                            RVZ_N(0, 0, 0xC8, 0xC8, 0xC8, 0xC8, 0x98, 0x29, 0xD0));
      revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x9B52, cpu->X));
      for (uint16_t o : {0x00, 0x02, 0x40, 0x42, 0x80, 0x82, 0xC0, 0xC2})
        revoze_write16(cpu, revoze_ea_abs(cpu, uint16_t(0x1000 + o), cpu->Y), cpu->A);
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
    revoze_cmp<0>(cpu, cpu->Y, 0x0800);
    if (!cpu->z) revoze_branch_taken(cpu);
  } while (!cpu->z);
  RVZ_BLOCK(0x928A, RVZ_N(0, 0, 0xAD, 0x29, 0x18, 0x6D, 0xAA, 0xE2) +
                        RVZ_N(1, 1, 0xBD, 0x18, 0x69, 0x8D, 0x6B));
  revoze_lda<0>(cpu, abs_ea(cpu, 0x0418));
  revoze_and<0>(cpu, 0x000F);
  revoze_set_c(cpu, 0);
  revoze_adc<0>(cpu, revoze_read16(cpu, abs_ea(cpu, 0x045C)));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x912F, cpu->X));
  revoze_set_c(cpu, 0);
  revoze_adc<1>(cpu, 0x10);
  revoze_sta<1>(cpu, abs_ea(cpu, 0x0116));
  RVZ_RTL(0x92A0);
}
RVZ_ROUTINE(WaterFlood_BuildOneQuadrantForVRAM, 0x0091C4, M1X0, M1X1)
