// Game routines with entries in $00:8800-$8FFF: the NMI upload dispatcher, the
// character and tilemap upload handlers it jumps to.
#include <initializer_list>

#include "runtime/apu_bridge.h"
#include "runtime/revoze_toolkit.h"

int NMI_RunTileMapUpdateDMA_M0X1(CpuState *cpu);
int NMI_UploadTilemap_doNothing_M1X1(CpuState *cpu);

namespace {

// The 25 update handlers of $00:8C7E, by NMI update index.
constexpr uint16_t kUpdateHandlers[25] = {
    0x8CE3, 0x8CB0, 0x8CE4, 0x8D13, 0x8D62, 0x8E09, 0x8E4B, 0x8E54, 0x8EA9,
    0x8EE7, 0x8F16, 0x8F45, 0x8D96, 0x8D7C, 0x8F72, 0x8F79, 0x8F80, 0x8F87,
    0x8F8E, 0x8FBD, 0x8FC4, 0x8FF3, 0x9038, 0x908B, 0x90B7,
};

}  // namespace

// ---------------------------------------------------------------------------
// $00:89E0 NMI_DoUpdates: the NMI's DMA uploads in fixed order (sprite
// graphics, HUD tile map, palette, OAM, stripe list, graphics slice, record
// list), then a tail jump to the update handler of $17.
RVZ_BODY(NMI_DoUpdates) {
  RVZ_BLOCK(0x89E0, RVZ_N(1, 0, 0xC2, 0xA9, 0x8D, 0xAD, 0xF0));
  revoze_rep(cpu, 0x10);
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  RVZ_BRANCH(cpu->z, sprite_graphics);
  RVZ_BLOCK(0x89EC, RVZ_N(1, 0, 0x4C));
  goto hud_map;
sprite_graphics : {
  // Mode $1801 on channels 0-4; mode word stores, source banks, VRAM address,
  // and per channel a source and size pair of stores.
  RVZ_BLOCK(0x89EF, RVZ_N(1, 0, 0xA2, 0x8E, 0x8E, 0x8E, 0x8E, 0x8E, 0xA9, 0x8D, 0x8D, 0x8D) +
                        7 * RVZ_N(1, 0, 0xA2, 0x8E) + 21 * RVZ_N(1, 0, 0xAE, 0x8E, 0xA2, 0x8E) +
                        RVZ_N(1, 0, 0xA9, 0x8D, 0x8D, 0x8D, 0x8D, 0x8D) +
                        6 * RVZ_N(1, 0, 0xA9, 0x8D) + RVZ_N(1, 0, 0xAD, 0xF0));
  revoze_ldx<0>(cpu, 0x1801);
  for (uint16_t ch = 0; ch < 5; ch++)
    revoze_stx<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x4300 + ch * 0x10)));
  revoze_lda<1>(cpu, 0x10);
  for (uint16_t reg : {0x4304, 0x4314, 0x4324}) revoze_sta<1>(cpu, revoze_ea_abs(cpu, reg));
  revoze_ldx<0>(cpu, 0x4100);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_dma_source_and_size(cpu, 0, revoze_ea_abs(cpu, 0x0ACE), 0x40);
  revoze_dma_source_and_size(cpu, 1, revoze_ea_abs(cpu, 0x0AD2), 0x40);
  revoze_dma_source_and_size(cpu, 2, revoze_ea_abs(cpu, 0x0AD6), 0x20);
  revoze_dma_start(cpu, 0x07);
  revoze_ldx<0>(cpu, 0x0020);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4325));
  revoze_ldx<0>(cpu, 0x4000);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_dma_source_and_size(cpu, 0, revoze_ea_abs(cpu, 0x0ACC), 0x40);
  revoze_dma_source_and_size(cpu, 1, revoze_ea_abs(cpu, 0x0AD0), 0x40);
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0AD4));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4322));
  revoze_dma_start(cpu, 0x07);
  revoze_lda<1>(cpu, 0x7E);
  for (uint16_t reg : {0x4304, 0x4314, 0x4324, 0x4334, 0x4344})
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, reg));
  // VRAM address not written: this goes on at $4050, where the last one ended.
  revoze_dma_source_and_size(cpu, 0, revoze_ea_abs(cpu, 0x0AC0), 0x40);
  revoze_dma_source_and_size(cpu, 1, revoze_ea_abs(cpu, 0x0AC4), 0x40);
  revoze_dma_source_and_size(cpu, 2, revoze_ea_abs(cpu, 0x0AC8), 0x40);
  revoze_dma_source_and_size(cpu, 3, revoze_ea_abs(cpu, 0x0AE0), 0x20);
  revoze_dma_source_and_size(cpu, 4, revoze_ea_abs(cpu, 0x0AD8), 0x40);
  revoze_dma_start(cpu, 0x1F);
  revoze_ldx<0>(cpu, 0x4150);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_dma_source_and_size(cpu, 0, revoze_ea_abs(cpu, 0x0AC2), 0x40);
  revoze_dma_source_and_size(cpu, 1, revoze_ea_abs(cpu, 0x0AC6), 0x40);
  revoze_dma_source_and_size(cpu, 2, revoze_ea_abs(cpu, 0x0ACA), 0x40);
  revoze_dma_source_and_size(cpu, 3, revoze_ea_abs(cpu, 0x0AE2), 0x20);
  revoze_dma_source_and_size(cpu, 4, revoze_ea_abs(cpu, 0x0ADA), 0x40);
  revoze_dma_start(cpu, 0x1F);
  revoze_ldx<0>(cpu, 0x4200);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_dma_source_and_size(cpu, 0, revoze_ea_abs(cpu, 0x0AEC), 0x40);
  revoze_dma_source_and_size(cpu, 1, revoze_ea_abs(cpu, 0x0AF0), 0x40);
  revoze_dma_source_and_size(cpu, 2, 0xBD40, 0x40);
  revoze_dma_start(cpu, 0x07);
  revoze_ldx<0>(cpu, 0x4300);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_dma_source_and_size(cpu, 0, revoze_ea_abs(cpu, 0x0AEE), 0x40);
  revoze_dma_source_and_size(cpu, 1, revoze_ea_abs(cpu, 0x0AF2), 0x40);
  revoze_dma_source_and_size(cpu, 2, 0xBD80, 0x40);
  revoze_dma_start(cpu, 0x07);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0AF4));
  RVZ_BRANCH(cpu->z, animated_tiles);
}
  RVZ_BLOCK(0x8B2A, 2 * RVZ_N(1, 0, 0xA2, 0x8E, 0xAE, 0x8E, 0xA2, 0x8E, 0xA9, 0x8D));
  revoze_ldx<0>(cpu, 0x40E0);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_dma_source_and_size(cpu, 0, revoze_ea_abs(cpu, 0x0AF6), 0x40);
  revoze_dma_start(cpu, 0x01);
  revoze_ldx<0>(cpu, 0x41E0);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_dma_source_and_size(cpu, 0, revoze_ea_abs(cpu, 0x0AF8), 0x40);
  revoze_dma_start(cpu, 0x01);
animated_tiles:
  RVZ_BLOCK(0x8B50, RVZ_N(1, 0, 0xAE, 0x8E, 0xAE, 0x8E, 0xA2, 0x8E, 0xA9, 0x8D));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0ADC));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4302));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0134));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_ldx<0>(cpu, 0x0400);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4305));
  revoze_dma_start(cpu, 0x01);
hud_map:
  RVZ_BLOCK(0x8B67, RVZ_N(1, 0, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x16));
  RVZ_BRANCH(cpu->z, palette);
  // Channel 0 keeps whatever mode word it holds.
  RVZ_BLOCK(0x8B6B, RVZ_N(1, 0, 0xAE, 0x8E, 0xA2, 0x8E, 0xA9, 0x8D, 0xA2, 0x8E, 0xA9, 0x8D));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0219));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_ldx<0>(cpu, 0xC700);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4302));
  revoze_lda<1>(cpu, 0x7E);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4304));
  revoze_ldx<0>(cpu, 0x014A);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4305));
  revoze_dma_start(cpu, 0x01);
palette:
  RVZ_BLOCK(0x8B87, RVZ_N(1, 0, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x15));
  RVZ_BRANCH(cpu->z, oam);
  RVZ_BLOCK(0x8B8B, RVZ_N(1, 0, 0x9C, 0xA2, 0x8E, 0xA2, 0x8E, 0xA9, 0x8D, 0xA2, 0x8E, 0xA9, 0x8D));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x2121));
  revoze_ldx<0>(cpu, 0x2200);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4310));
  revoze_ldx<0>(cpu, 0xC500);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4312));
  revoze_lda<1>(cpu, 0x7E);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4314));
  revoze_ldx<0>(cpu, 0x0200);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4315));
  revoze_dma_start(cpu, 0x02);
oam:
  RVZ_BLOCK(0x8BAA, RVZ_N(1, 0, 0xC2) + RVZ_N(0, 0, 0xE2) +
                        RVZ_N(0, 1, 0x64, 0x9C, 0xA9, 0x8D, 0xA9, 0x8D, 0x9C, 0xA9, 0x8D, 0xA0,
                              0x8C, 0xE2));
  revoze_rep(cpu, 0x20);
  revoze_sep(cpu, 0x10);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x15));  // $15 and $16
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x2102));
  revoze_lda<0>(cpu, 0x0400);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4300));
  revoze_lda<0>(cpu, 0x0800);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4302));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x4304));  // bank and the size's low byte
  revoze_lda<0>(cpu, 0x0220);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4305));
  revoze_ldy<1>(cpu, 0x01);
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x420B));
  revoze_sep(cpu, 0x30);
  {
    RVZ_BLOCK(0x8BD3, RVZ_N(1, 1, 0xA4, 0xF0, 0xB9, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0x20));
    revoze_ldy<1>(cpu, revoze_ea_dp(cpu, 0x14));
    RVZ_BRANCH(cpu->z, slice);
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x937A, cpu->Y));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x9383, cpu->Y));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x938C, cpu->Y));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  }
  RVZ_JSR(0x92A1, 0x8BE2);
  RVZ_BLOCK(0x8BE5, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x14));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, stripe_done);
  RVZ_BLOCK(0x8BEB, RVZ_N(1, 1, 0x9C, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x1000));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x1001));
stripe_done:
  RVZ_BLOCK(0x8BF1, RVZ_N(1, 1, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x14));
slice:
  RVZ_BLOCK(0x8BF3, RVZ_N(1, 1, 0xA5, 0xF0, 0x8D, 0xC2) + RVZ_N(1, 0, 0xA2, 0x8E, 0xA2, 0x8E, 0xAE,
                                                                0x8E, 0xA9, 0x8D, 0xA2, 0x8E, 0xA9,
                                                                0x8D, 0x64, 0xE2));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x19));
  RVZ_BRANCH(cpu->z, records);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2117));
  revoze_rep(cpu, 0x10);
  revoze_ldx<0>(cpu, 0x0080);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_ldx<0>(cpu, 0x1801);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4300));
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0118));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4302));
  revoze_lda<1>(cpu, 0x7F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4304));
  revoze_ldx<0>(cpu, 0x0200);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4305));
  revoze_dma_start(cpu, 0x01);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x19));
  revoze_sep(cpu, 0x10);
records:
  RVZ_BLOCK(0x8C22, RVZ_N(1, 1, 0xA6, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x18));
  RVZ_BRANCH(cpu->z, handler);
  RVZ_BLOCK(0x8C26,
            RVZ_N(1, 1, 0x9C, 0xC2) + RVZ_N(0, 1, 0xA9, 0x8D, 0xC2) + RVZ_N(0, 0, 0xA2, 0xAD));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x4314));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x1801);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4310));
  revoze_rep(cpu, 0x10);
  revoze_ldx<0>(cpu, 0);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x1100));
record:
  RVZ_BLOCK(0x8C39,
            RVZ_N(0, 0, 0x8D, 0x8A, 0x18, 0x69, 0x8D, 0xBD, 0x29, 0x8D, 0x18, 0x69, 0x85, 0xE2) +
                RVZ_N(1, 0, 0xBD, 0x8D, 0xA9, 0x8D, 0xC2) +
                RVZ_N(0, 0, 0x18, 0x8A, 0x65, 0xAA, 0xBD, 0xC9, 0xD0));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_set_c(cpu, 0);
  revoze_adc<0>(cpu, 0x1104);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4312));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x1103, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4315));
  revoze_set_c(cpu, 0);
  revoze_adc<0>(cpu, 0x0004);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x1102, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_dma_start(cpu, 0x02);
  revoze_rep(cpu, 0x20);
  revoze_set_c(cpu, 0);
  revoze_set_a<0>(cpu, cpu->X);  // TXA
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);  // TAX
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x1100, cpu->X));
  revoze_cmp<0>(cpu, 0xFFFF);
  RVZ_BRANCH(!cpu->z, record);
  RVZ_BLOCK(0x8C6E, RVZ_N(1, 1, 0xE2, 0x64, 0x9C));
  revoze_sep(cpu, 0x30);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x18));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0710));
handler:
  RVZ_BLOCK(0x8C75, RVZ_N(1, 1, 0xA5, 0x0A, 0xAA, 0x64, 0x7C));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x17));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);  // TAX
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x17));
  if (cpu->X < 2 * 25) RVZ_JMP(kUpdateHandlers[cpu->X / 2], 0x8C7B);
  // Beyond the table: the target word is read as the game's JMP ($8C7E,X) does.
  RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0x8C7E), 0x8C7B);
}
RVZ_ROUTINE(NMI_DoUpdates, 0x0089E0, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Tilemap uploads: the 2 KB buffer at $1000 to the VRAM page of the table
// $9888 indexed by $0116, and the two handlers that only return.

RVZ_BODY(NMI_UploadTilemap_doNothing) {
  RVZ_BLOCK(0x8CE3, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x8CE3);
}
RVZ_ROUTINE(NMI_UploadTilemap_doNothing, 0x008CE3, M0X0, M0X1, M1X0, M1X1)

RVZ_BODY(NMI_TileMapNothing) {
  RVZ_BLOCK(0x8E4B, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x8E4B);
}
RVZ_ROUTINE(NMI_TileMapNothing, 0x008E4B, M0X0, M0X1, M1X0, M1X1)

// M1X1 and M0X1: with a 16-bit accumulator the page load and its store move a
// word (the next table byte reaches $2118) and the bank store clears $4305.
RVZ_BODY(NMI_UploadTilemap) {
  RVZ_BLOCK(0x8CB0, RVZ_N(M, X, 0xAE, 0xBD, 0x8D, 0x9C, 0xC2) +
                        RVZ_N(0, X, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0xA9, 0x8D, 0xA0, 0x8C,
                              0x9C, 0xE2) +
                        RVZ_N(1, X, 0x9C));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x0116));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x9888, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x2117));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x4304));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x0080);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_lda<0>(cpu, 0x1801);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4300));
  revoze_lda<0>(cpu, 0x1000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4302));
  revoze_lda<0>(cpu, 0x0800);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4305));
  revoze_ldy<X>(cpu, 0x01);
  revoze_sty<X>(cpu, revoze_ea_abs(cpu, 0x420B));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x1000));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  // Runs on into the RTS at $00:8CE3.
  return revoze_tail_variant(cpu, f, NMI_UploadTilemap_doNothing_M1X1);
}
RVZ_ROUTINE(NMI_UploadTilemap, 0x008CB0, M0X1, M1X1)

// ---------------------------------------------------------------------------
// Character uploads from bank $7F by channel 0 (mode $1801, increment $80).

// $00:8FC9 NMI_RunTileMapUpdateDMA: 4 KB from $7F:0000 to the VRAM word
// address in A; entered with m = 0, x = 1.
RVZ_BODY(NMI_RunTileMapUpdateDMA) {
  RVZ_BLOCK(0x8FC9, RVZ_N(0, 1, 0x8D, 0xA9, 0x8D, 0xA0, 0x8C, 0xA9, 0x8D, 0xA0, 0x8C, 0xA9, 0x8D,
                          0xA0, 0x8C, 0xE2) +
                        RVZ_N(1, 1, 0x9C, 0x60));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_lda<0>(cpu, 0x0000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4302));
  revoze_ldy<1>(cpu, 0x80);
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_lda<0>(cpu, 0x1801);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4300));
  revoze_ldy<1>(cpu, 0x7F);
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x4304));
  revoze_lda<0>(cpu, 0x1000);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4305));
  revoze_ldy<1>(cpu, 0x01);
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x420B));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  RVZ_RTS(0x8FF2);
}
RVZ_ROUTINE(NMI_RunTileMapUpdateDMA, 0x008FC9, M0X1)

namespace {
// The short entries: REP #$20; LDA #vram; then $00:8FC9 (BRA, or falling in).
// With 8-bit index registers the tail enters the native M0X1 variant; with
// 16-bit ones $00:8FC9 has no native code and the interpreter runs it.
template <int X>
int short_char_entry(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t vram, bool branch) {
  int ret;
  if (revoze_block(cpu, entry, branch ? RVZ_N(0, X, 0xC2, 0xA9, 0x80) : RVZ_N(0, X, 0xC2, 0xA9),
                   &ret))
    return ret;
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, vram);
  if (branch) revoze_branch_taken(cpu);
  if (X) return revoze_tail_variant(cpu, f, NMI_RunTileMapUpdateDMA_M0X1);
  return revoze_tail(cpu, f, 0x008FC9, entry);
}
}  // namespace

#define SHORT_CHAR_ENTRY(Name, Entry, Vram, Branch)                \
  RVZ_BODY(Name) {                                                 \
    return short_char_entry<X>(cpu, f, (Entry), (Vram), (Branch)); \
  }                                                                \
  RVZ_ROUTINE(Name, 0x000000 | (Entry), M0X0, M0X1, M1X0, M1X1)

SHORT_CHAR_ENTRY(NMI_UpdateBGChar0, 0x8F72, 0x2000, true)
SHORT_CHAR_ENTRY(NMI_UpdateBGChar1, 0x8F79, 0x2800, true)
SHORT_CHAR_ENTRY(NMI_UpdateBGChar2, 0x8F80, 0x3000, true)
SHORT_CHAR_ENTRY(NMI_UpdateBGChar3, 0x8F87, 0x3800, true)
SHORT_CHAR_ENTRY(NMI_UpdateObjChar2, 0x8FBD, 0x5000, true)
SHORT_CHAR_ENTRY(NMI_UpdateObjChar3, 0x8FC4, 0x5800, false)

namespace {
// The inline members with 8-bit index registers: REP #$20 and one transfer;
// vramFirst orders the VRAM address store before the source store.
enum class Order { VramFirst, SourceFirst };
int inline_char_upload(CpuState *cpu, const RevozeFrame &f, uint16_t entry, uint16_t vram,
                       uint16_t source, uint16_t size, Order order) {
  int ret;
  if (revoze_block(cpu, entry,
                   RVZ_N(0, 1, 0xC2, 0xA9, 0x8D, 0xA0, 0x8C, 0xA9, 0x8D, 0xA9, 0x8D, 0xA0, 0x8C,
                         0xA9, 0x8D, 0xA0, 0x8C, 0xE2) +
                       RVZ_N(1, 1, 0x9C, 0x60),
                   &ret))
    return ret;
  revoze_rep(cpu, 0x20);
  auto source_address = [&] {
    revoze_lda<0>(cpu, source);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4302));
  };
  revoze_lda<0>(cpu, vram);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  if (order == Order::SourceFirst) source_address();
  revoze_ldy<1>(cpu, 0x80);
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_lda<0>(cpu, 0x1801);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4300));
  if (order == Order::VramFirst) source_address();
  revoze_ldy<1>(cpu, 0x7F);
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x4304));
  revoze_lda<0>(cpu, size);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4305));
  revoze_ldy<1>(cpu, 0x01);
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x420B));
  revoze_sep(cpu, 0x20);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  return revoze_return(cpu, f, false, uint32_t(cpu->PB) << 16 | uint16_t(entry + 0x2E));
}
}  // namespace

RVZ_BODY(NMI_UpdateBGChar3and4) {
  return inline_char_upload(cpu, f, 0x8EE7, 0x2C00, 0x0000, 0x1000, Order::VramFirst);
}
RVZ_ROUTINE(NMI_UpdateBGChar3and4, 0x008EE7, M0X1, M1X1)

RVZ_BODY(NMI_UpdateBGChar5and6) {
  return inline_char_upload(cpu, f, 0x8F16, 0x3400, 0x1000, 0x1000, Order::VramFirst);
}
RVZ_ROUTINE(NMI_UpdateBGChar5and6, 0x008F16, M0X1, M1X1)

RVZ_BODY(NMI_UpdateObjChar0) {
  return inline_char_upload(cpu, f, 0x8F8E, 0x4400, 0x0000, 0x0800, Order::SourceFirst);
}
RVZ_ROUTINE(NMI_UpdateObjChar0, 0x008F8E, M0X1, M1X1)

// $00:8F45 NMI_UpdateBGCharHalf: 1 KB from $7F:1000 to VRAM page $0116; leaves
// the skip byte alone.
RVZ_BODY(NMI_UpdateBGCharHalf) {
  RVZ_BLOCK(0x8F45, RVZ_N(1, X, 0xAD, 0x8D, 0xC2) +
                        RVZ_N(1, 0, 0xA2, 0x8E, 0xA2, 0x8E, 0xA2, 0x8E, 0xA9, 0x8D, 0xA2, 0x8E,
                              0xA9, 0x8D, 0xE2) +
                        RVZ_N(1, 1, 0x60));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0116));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2117));
  revoze_rep(cpu, 0x10);
  revoze_ldx<0>(cpu, 0x0080);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_ldx<0>(cpu, 0x1801);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4300));
  revoze_ldx<0>(cpu, 0x1000);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4302));
  revoze_lda<1>(cpu, 0x7F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4304));
  revoze_ldx<0>(cpu, 0x0400);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4305));
  revoze_dma_start(cpu, 0x01);
  revoze_sep(cpu, 0x10);
  RVZ_RTS(0x8F71);
}
RVZ_ROUTINE(NMI_UpdateBGCharHalf, 0x008F45, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Text, wall and scroll uploads.

// $00:8CE4 NMI_UploadBG3Text: the BG3 text tilemap $7F:0000 (2016 bytes) to
// VRAM $7C00.
RVZ_BODY(NMI_UploadBG3Text) {
  RVZ_BLOCK(0x8CE4, RVZ_N(1, X, 0xC2) +
                        RVZ_N(1, 0, 0xA9, 0x8D, 0xA2, 0x8E, 0xA0, 0x8C, 0xA0, 0x8C, 0xA9, 0x8D,
                              0xA2, 0x8E, 0xA9, 0x8D, 0xE2) +
                        RVZ_N(1, 1, 0x9C, 0x60));
  revoze_rep(cpu, 0x10);
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_ldx<0>(cpu, 0x1801);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4300));
  revoze_ldy<0>(cpu, 0x7C00);
  revoze_sty<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_ldy<0>(cpu, 0x0000);
  revoze_sty<0>(cpu, revoze_ea_abs(cpu, 0x4302));
  revoze_lda<1>(cpu, 0x7F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4304));
  revoze_ldx<0>(cpu, 0x07E0);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4305));
  revoze_dma_start(cpu, 0x01);
  revoze_sep(cpu, 0x10);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  RVZ_RTS(0x8D12);
}
RVZ_ROUTINE(NMI_UploadBG3Text, 0x008CE4, M1X0, M1X1)

// $00:8EA9 NMI_UpdateBG2Left: two BG2 screens from $7F:0000 and $7F:0800 to
// VRAM $0000 and $0800 by channel 1.
RVZ_BODY(NMI_UpdateBG2Left) {
  RVZ_BLOCK(0x8EA9, RVZ_N(1, X, 0xA9, 0x8D, 0xC2) +
                        RVZ_N(1, 0, 0xA2, 0x8E, 0xA2, 0x8E, 0xA2, 0x8E, 0xA9, 0x8D, 0xA2, 0x8E,
                              0xA9, 0x8D, 0xA2, 0x8E, 0x8E, 0x8E, 0x8D, 0xE2) +
                        RVZ_N(1, 1, 0x60));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_rep(cpu, 0x10);
  revoze_ldx<0>(cpu, 0x0000);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_ldx<0>(cpu, 0x1801);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4310));
  revoze_ldx<0>(cpu, 0x0000);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4312));
  revoze_lda<1>(cpu, 0x7F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4314));
  revoze_ldx<0>(cpu, 0x0800);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4315));
  revoze_dma_start(cpu, 0x02);
  revoze_ldx<0>(cpu, 0x0800);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4315));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4312));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x420B));
  revoze_sep(cpu, 0x10);
  RVZ_RTS(0x8EE6);
}
RVZ_ROUTINE(NMI_UpdateBG2Left, 0x008EA9, M1X0, M1X1)

// $00:8E09 NMI_UpdateBG1Wall: two 32-word columns from $7E:C880 and $7E:C8C0
// down VRAM from the word address [$0116] and [$0116] + $0800.
RVZ_BODY(NMI_UpdateBG1Wall) {
  RVZ_BLOCK(0x8E09,
            RVZ_N(M, 1, 0xC2) +
                RVZ_N(0, 1, 0xA9, 0x8D, 0xAD, 0x8D, 0xA2, 0x8E, 0xA2, 0x8E, 0xA9, 0x8D, 0xA9, 0x8D,
                      0xA0, 0x8C, 0x8D, 0xAD, 0x18, 0x69, 0x8D, 0xA9, 0x8D, 0x8C, 0xE2) +
                RVZ_N(1, 1, 0x60));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x1801);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4300));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0116));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_ldx<1>(cpu, 0x81);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_ldx<1>(cpu, 0x7E);
  revoze_stx<1>(cpu, revoze_ea_abs(cpu, 0x4304));
  revoze_lda<0>(cpu, 0xC880);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4302));
  revoze_lda<0>(cpu, 0x0040);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4305));
  revoze_ldy<1>(cpu, 0x01);
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x420B));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4305));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0116));
  revoze_set_c(cpu, 0);
  revoze_adc<0>(cpu, 0x0800);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_lda<0>(cpu, 0xC8C0);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4302));
  revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x420B));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x8E4A);
}
RVZ_ROUTINE(NMI_UpdateBG1Wall, 0x008E09, M0X1, M1X1)

// ---------------------------------------------------------------------------
// Overworld map uploads.

// $00:8D13 NMI_UpdateOWScroll: the scroll list at $1100, one transfer per
// entry, all entries N bytes long and in one direction.
RVZ_BODY(NMI_UpdateOWScroll) {
  uint16_t entryStart;
  RVZ_BLOCK(0x8D13, RVZ_N(1, X, 0xC2) +
                        RVZ_N(1, 0, 0xA2, 0x8E, 0x9C, 0xAD, 0x0A, 0xA9, 0x2A, 0x8D, 0xC2) +
                        RVZ_N(0, 0, 0xAD, 0x29, 0xAA, 0x1A, 0x1A, 0x85, 0xA0));
  revoze_rep(cpu, 0x10);
  revoze_ldx<0>(cpu, 0x1801);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4300));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x4304));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x1101));  // ASL; LDA #$40; ROL: bit 7 into bit 0
  revoze_asl_a<1>(cpu);
  revoze_lda<1>(cpu, 0x40);
  revoze_rol_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x1100));
  revoze_and<0>(cpu, 0x3FFF);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_inc_a<0>(cpu);
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<0>(cpu, 0x0000);
entry:
  RVZ_BLOCK(0x8D3A, RVZ_N(0, 0, 0xC2));
  revoze_rep(cpu, 0x21);
  RVZ_BLOCK(0x8D3C, RVZ_N(0, 0, 0xB9, 0x8D, 0x98, 0x69, 0x8D, 0x98, 0x65, 0xA8, 0x8E, 0xE2) +
                        RVZ_N(1, 0, 0xA9, 0x8D, 0xB9, 0x10));
  entryStart = cpu->Y;
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x1102, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_adc<0>(cpu, 0x1104);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4302));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x4305));
  revoze_sep(cpu, 0x20);
  revoze_dma_start(cpu, 0x01);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x1103, cpu->Y));
  // A list without a terminator would be walked forever with the offset
  // wrapping at 16 bits: it ends once the next entry would lie past $FFFF.
  if (cpu->Y <= entryStart) {
    cpu->n = 1;
    cpu_mirrors_to_p(cpu);
  }
  RVZ_BRANCH(!cpu->n, entry);
  RVZ_BLOCK(0x8D5C, RVZ_N(1, 0, 0xE2) + RVZ_N(1, 1, 0x9C, 0x60));
  revoze_sep(cpu, 0x30);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  RVZ_RTS(0x8D61);
}
RVZ_ROUTINE(NMI_UpdateOWScroll, 0x008D13, M1X0, M1X1)

namespace {
// The set-up of the three block-loop entries: source bank $7F, increment $80,
// 16-bit registers with the carry clear, the source, the first table offset
// and the limit.
void block_loop_setup(CpuState *cpu, uint16_t source, uint16_t first, uint16_t limit) {
  revoze_lda<1>(cpu, 0x7F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4304));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_rep(cpu, 0x31);
  revoze_lda<0>(cpu, source);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4302));
  revoze_ldx<0>(cpu, first);
  revoze_lda<0>(cpu, limit);
}
constexpr uint32_t kBlockSetupCycles =
    RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x8D, 0xC2) + RVZ_N(0, 0, 0xA9, 0x8D, 0xA2, 0xA9);

// $00:8DAE onward (m = 0, x = 0): 128-byte blocks from the channel's running
// source to the VRAM addresses of the table at $7F:4000 + X, four per pass,
// until X meets the limit.
int block_loop(CpuState *cpu, RevozeFrame &f) {
  int ret;
  if (revoze_block(cpu, 0x8DAE, RVZ_N(0, 0, 0x85, 0xA9, 0x8D, 0xA9, 0x85, 0xA0), &ret)) return ret;
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, 0x1801);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4300));
  revoze_lda<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldy<0>(cpu, 0x0080);
  for (;;) {
    if (revoze_block(cpu, 0x8DBE,
                     4 * RVZ_N(0, 0, 0xBF, 0x8D, 0x8C, 0xA5, 0x8D) +
                         RVZ_N(0, 0, 0x8A, 0x69, 0xAA, 0xE4, 0xD0),
                     &ret))
      return ret;
    for (uint16_t k = 0; k < 8; k = uint16_t(k + 2)) {
      revoze_lda<0>(cpu, revoze_ea_long(0x7F4000u + k, cpu->X));
      revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
      revoze_sty<0>(cpu, revoze_ea_abs(cpu, 0x4305));
      revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
      revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x420B));  // $420B = $01, $420C = $00
    }
    revoze_set_a<0>(cpu, cpu->X);  // TXA; ADC #$0008 (no CLC); TAX
    revoze_adc<0>(cpu, 0x0008);
    const bool wrapped = cpu->c != 0;
    revoze_set_index<0>(cpu, cpu->X, cpu->A);
    revoze_cpx<0>(cpu, revoze_ea_dp(cpu, 0x02));
    // A limit that X never meets in steps of 8 would loop forever: the loop
    // also ends when X wraps past $FFFF.
    if (cpu->z || wrapped) break;
    revoze_branch_taken(cpu);
  }
  if (revoze_block(cpu, 0x8E03, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x9C, 0x60), &ret)) return ret;
  revoze_sep(cpu, 0x30);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  return revoze_return(cpu, f, false, uint32_t(cpu->PB) << 16 | 0x8E08);
}
}  // namespace

int NMI_HandleArbitraryTileMap_M0X0(CpuState *cpu);

RVZ_BODY(NMI_HandleArbitraryTileMap) {
  return block_loop(cpu, f);
}
RVZ_ROUTINE(NMI_HandleArbitraryTileMap, 0x008DAE, M0X0)

// $00:8D62 NMI_UpdateSubscreenOverlay: all 64 blocks, then the block loop.
RVZ_BODY(NMI_UpdateSubscreenOverlay) {
  RVZ_BLOCK(0x8D62, kBlockSetupCycles + RVZ_N(0, 0, 0x80));
  block_loop_setup(cpu, 0x2000, 0x0000, 0x0080);
  return revoze_tail_variant(cpu, f, NMI_HandleArbitraryTileMap_M0X0);
}
RVZ_ROUTINE(NMI_UpdateSubscreenOverlay, 0x008D62, M1X0, M1X1)

// $00:8D7C bank_00_8D7C: blocks 0-31.
RVZ_BODY(bank_00_8D7C) {
  RVZ_BLOCK(0x8D7C, kBlockSetupCycles + RVZ_N(0, 0, 0x80));
  block_loop_setup(cpu, 0x2000, 0x0000, 0x0040);
  return revoze_tail_variant(cpu, f, NMI_HandleArbitraryTileMap_M0X0);
}
RVZ_ROUTINE(bank_00_8D7C, 0x008D7C, M1X1)

// $00:8D96 bank_00_8D96: blocks 32-63; runs on into its own copy of the loop.
RVZ_BODY(bank_00_8D96) {
  RVZ_BLOCK(0x8D96, kBlockSetupCycles);
  block_loop_setup(cpu, 0x3000, 0x0040, 0x0080);
  return block_loop(cpu, f);
}
RVZ_ROUTINE(bank_00_8D96, 0x008D96, M1X1)

namespace {
// The Mode 7 row loop: `rows` rows of 32 bytes from source + $02 to the VRAM
// address in $00, 128 words apart.
bool mode7_rows(CpuState *cpu, uint16_t block, uint16_t source, int *ret) {
  for (;;) {
    if (revoze_block(cpu, block,
                     RVZ_N(0, 1, 0xA5, 0x8D, 0x18, 0x69, 0x85, 0xA5, 0x18, 0x69, 0x8D, 0xA9, 0x8D,
                           0x8C, 0x18, 0x65, 0x85, 0xC6, 0xD0),
                     ret))
      return true;
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x2116));
    revoze_set_c(cpu, 0);
    revoze_adc<0>(cpu, 0x0080);
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
    revoze_set_c(cpu, 0);
    revoze_adc<0>(cpu, source);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4302));
    revoze_lda<0>(cpu, 0x0020);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4305));
    revoze_sty<1>(cpu, revoze_ea_abs(cpu, 0x420B));
    revoze_set_c(cpu, 0);
    revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x02));
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
    revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x06));
    if (cpu->z) return false;
    revoze_branch_taken(cpu);
  }
}
}  // namespace

// $00:8E54 NMI_UpdateLoadLightWorldMap: the 4 KB light-world Mode 7 map from
// $0A:C727, four quadrants at the VRAM addresses of the ROM words $8E4C.
RVZ_BODY(NMI_UpdateLoadLightWorldMap) {
  int ret;
  RVZ_BLOCK(0x8E54,
            RVZ_N(1, 1, 0x9C, 0xA9, 0x8D, 0xC2) + RVZ_N(0, 1, 0xA9, 0x8D, 0x64, 0x64, 0xA0, 0xA2));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_lda<1>(cpu, 0x0A);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x4304));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x1800);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4300));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_ldy<1>(cpu, 0x01);
  revoze_ldx<1>(cpu, 0x00);
quadrant:
  RVZ_BLOCK(0x8E6C, RVZ_N(0, 1, 0xA9, 0x85, 0xBD, 0x85));
  revoze_lda<0>(cpu, 0x0020);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x8E4C, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  if (mode7_rows(cpu, 0x8E76, 0xC727, &ret)) return ret;
  RVZ_BLOCK(0x8E9C, RVZ_N(0, 1, 0xE6, 0xE6, 0xA6, 0xE0, 0xD0));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_inc<0>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_cpx<1>(cpu, 0x08);
  RVZ_BRANCH(!cpu->z, quadrant);
  RVZ_BLOCK(0x8EA6, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x8EA8);
}
RVZ_ROUTINE(NMI_UpdateLoadLightWorldMap, 0x008E54, M1X1)

// $00:8FF3 NMI_UploadDarkWorldMap: the dark-world map bytes $7E:1000-$13FF to
// rows 16-47, columns 16-47 of the Mode 7 map. With m = 0 the first two stores
// are words.
RVZ_BODY(NMI_UploadDarkWorldMap) {
  int ret;
  RVZ_BLOCK(0x8FF3, RVZ_N(M, 1, 0x9C, 0x9C, 0xC2) +
                        RVZ_N(0, 1, 0xA9, 0x8D, 0x64, 0xA9, 0x85, 0xA9, 0x85, 0xA0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x4304));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0x1800);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4300));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, 0x0020);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, 0x0810);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldy<1>(cpu, 0x01);
  if (mode7_rows(cpu, 0x900F, 0x1000, &ret)) return ret;
  RVZ_BLOCK(0x9035, RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x9037);
}
RVZ_ROUTINE(NMI_UploadDarkWorldMap, 0x008FF3, M0X1, M1X1)

// ---------------------------------------------------------------------------
// $00:893D EnableForceBlank: screen off and HDMA off, in the registers and in
// the mirrors the NMI copies to them.
RVZ_BODY(EnableForceBlank) {
  RVZ_BLOCK(0x893D, RVZ_N(1, X, 0xA9, 0x8D, 0x85, 0x9C, 0x64, 0x6B));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2100));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x13));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x420C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x9B));
  RVZ_RTL(0x8949);
}
RVZ_ROUTINE(EnableForceBlank, 0x00893D, M1X0, M1X1)

// $00:894A SaveGameFile: the save image $7E:F000-$F4FF to both copies of the
// slot the selector $70:1FFE names, with the checksum that makes the words sum
// to $5A5A.
RVZ_BODY(SaveGameFile) {
  RVZ_BLOCK(0x894A,
            RVZ_N(1, X, 0x8B, 0xA9, 0x48, 0xAB, 0xC2) + RVZ_N(0, 0, 0xAE, 0xBF, 0xA8, 0x5A, 0xA2));
  revoze_phb(cpu);
  revoze_lda<1>(cpu, 0x70);
  revoze_pha<1>(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x30);
  revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x1FFE));
  revoze_lda<0>(cpu, revoze_ea_long(0x00848A, cpu->X));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_push_index<0>(cpu, cpu->Y);
  revoze_ldx<0>(cpu, 0x0000);
copy:
  RVZ_BLOCK(0x895D,
            5 * RVZ_N(0, 0, 0xBF, 0x99, 0x99) + RVZ_N(0, 0, 0xC8, 0xC8, 0xE8, 0xE8, 0xE0, 0xD0));
  for (uint16_t k = 0; k < 0x500; k = uint16_t(k + 0x100)) {
    revoze_lda<0>(cpu, revoze_ea_long(0x7EF000u + k, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, k, cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x0F00 + k), cpu->Y));
  }
  revoze_set_index<0>(cpu, cpu->Y, uint16_t(cpu->Y + 2));
  revoze_set_index<0>(cpu, cpu->X, uint16_t(cpu->X + 2));
  revoze_cpx<0>(cpu, 0x0100);
  RVZ_BRANCH(!cpu->z, copy);
  RVZ_BLOCK(0x8998, RVZ_N(0, 0, 0xA9, 0xAA));
  revoze_lda<0>(cpu, 0x0000);
  revoze_ldx<0>(cpu, 0x0000);
sum:
  RVZ_BLOCK(0x899C, RVZ_N(0, 0, 0x18, 0x7F, 0xE8, 0xE8, 0xE0, 0xD0));
  revoze_set_c(cpu, 0);
  revoze_adc<0>(cpu, revoze_ea_long(0x7EF000, cpu->X));
  revoze_set_index<0>(cpu, cpu->X, uint16_t(cpu->X + 2));
  revoze_cpx<0>(cpu, 0x04FE);
  RVZ_BRANCH(!cpu->z, sum);
  RVZ_BLOCK(0x89A8, RVZ_N(0, 0, 0x85, 0x7A, 0x38, 0xA9, 0xE5, 0x8F, 0xBB, 0x9F, 0x9F, 0xE2) +
                        RVZ_N(1, 1, 0xAB, 0x6B));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_pull_index<0>(cpu, cpu->Y);
  revoze_set_c(cpu, 1);
  revoze_lda<0>(cpu, 0x5A5A);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EF4FE));
  revoze_set_index<0>(cpu, cpu->X, cpu->Y);  // TYX
  revoze_sta<0>(cpu, revoze_ea_long(0x7004FE, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7013FE, cpu->X));
  revoze_sep(cpu, 0x30);
  revoze_plb(cpu);
  RVZ_RTL(0x89C1);
}
RVZ_ROUTINE(SaveGameFile, 0x00894A, M1X0, M1X1)

// ---------------------------------------------------------------------------
// $00:882E Overworld_GetTileAttributeAtLocation: the attribute of the 8x8 tile
// at ($02 in 8-pixel units, $00 in pixels) of the current overworld area;
// attributes $10-$1B of horizontally flipped tiles come back with bit 0 set.
RVZ_BODY(Overworld_GetTileAttributeAtLocation) {
  RVZ_BLOCK(0x882E,
            RVZ_N(M, X, 0xC2) +
                RVZ_N(0, 0, 0xA5, 0x38, 0xED, 0x2D, 0x0A, 0x0A, 0x0A, 0x85, 0xA5, 0x38, 0xED, 0x2D,
                      0x05, 0xAA, 0xBF, 0x0A, 0x0A, 0x85, 0xA5, 0x29, 0x4A, 0x4A, 0x04, 0xA5, 0x29,
                      0x05, 0x0A, 0xAA, 0xBF, 0x85, 0x29, 0xAA, 0xBF, 0xE2) +
                RVZ_N(1, 1, 0xC9, 0x90));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x0708));
  revoze_and<0>(cpu, revoze_ea_abs(cpu, 0x070A));
  for (int i = 0; i < 3; i++) revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_abs(cpu, 0x070C));
  revoze_and<0>(cpu, revoze_ea_abs(cpu, 0x070E));
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x7E2000, cpu->X));
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0x0008);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_and<0>(cpu, 0x0001);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x0F8000, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_and<0>(cpu, 0x01FF);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x0E9459, cpu->X));
  revoze_sep(cpu, 0x30);
  revoze_cmp<1>(cpu, 0x10);
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0x8878, RVZ_N(1, 1, 0xC9, 0xB0));
  revoze_cmp<1>(cpu, 0x1C);
  RVZ_BRANCH(cpu->c, done);
  RVZ_BLOCK(0x887C, RVZ_N(1, 1, 0x85, 0xA5, 0x29, 0x0A, 0x0A, 0x2A, 0x05));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x07));
  revoze_and<1>(cpu, 0x40);
  revoze_asl_a<1>(cpu);  // ASL; ASL; ROL: bit 6 into bit 0
  revoze_asl_a<1>(cpu);
  revoze_rol_a<1>(cpu);
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x06));
done:
  revoze_charge_extra(cpu, RVZ_N(1, 1, 0x6B));  // the RTL, reached from three places
  RVZ_RTL(0x8887);
}
RVZ_ROUTINE(Overworld_GetTileAttributeAtLocation, 0x00882E, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Song-bank loading. $00:8888 LoadSongBank is a host hook in every width: the
// whole stream at [$00] goes into audio RAM in one step (no port hand-shake,
// no CPU time), then it returns as the game's RTS would.
namespace {
int load_song_bank_hook(CpuState *cpu, const char *name) {
  g_last_revoze_func = name;
  RevozeStackPush(name);
  cpu_dbg_funcname(name);
  uint16_t s0 = cpu->S;
  uint8_t fs = cpu->hrv;
  if (cpu_take_tailcall_return_context(&s0, &fs)) cpu->hrv = fs;
  uint32_t cont = kRevozeNoContinuation;
  if (fs == 2) {
    cont = uint32_t(cpu->PB) << 16 | uint16_t(revoze_bank0_word(cpu, uint16_t(s0 + 1)) + 1);
  }
  const uint64_t cycles = cpu->cycles, master = cpu->master, blockMaster = cpu->blockMaster;
  WatchdogCheck();
  if ((RtlUploadSpcImageFromDp(cpu) & 0xFF) == 0) {
    fprintf(stderr, "[apu] LoadSongBank HLE upload failed\n");
  }
  cpu->cycles = cycles;
  cpu->master = master;
  cpu->blockMaster = blockMaster;
  // RTS.
  const uint16_t sPre = cpu->S;
  const uint8_t lo = revoze_pull8(cpu);
  const uint8_t hi = revoze_pull8(cpu);
  const uint32_t target = uint32_t(cpu->PB) << 16 | uint16_t((hi << 8 | lo) + 1);
  if (fs == 2 && sPre == s0 && target == cont) {
    RevozeStackPop();
    return 0;
  }
  if (sPre != s0 && !cpu_dispatch_has_entry(cpu, target)) {
    const int j = cpu_resolve_ancestor_skip(sPre);
    if (j >= 0) {
      RevozeStackPop();
      return j;
    }
    if (interp_bridge_return_targets_owner(sPre, cpu->S)) {
      RevozeStackPopYield();
      return interp_bridge_lle_yield_unwind(cpu, target);
    }
  }
  RevozeStackPop();
  return cpu_dispatch_pc_from(cpu, target, uint16_t(s0 + 2), uint32_t(cpu->PB) << 16 | 0x8888);
}
}  // namespace

int LoadSongBank_M0X0(CpuState *cpu) {
  return load_song_bank_hook(cpu, "LoadSongBank_M0X0");
}
int LoadSongBank_M0X1(CpuState *cpu) {
  return load_song_bank_hook(cpu, "LoadSongBank_M0X1");
}
int LoadSongBank_M1X0(CpuState *cpu) {
  return load_song_bank_hook(cpu, "LoadSongBank_M1X0");
}
int LoadSongBank_M1X1(CpuState *cpu) {
  return load_song_bank_hook(cpu, "LoadSongBank_M1X1");
}
[[maybe_unused]] int LoadSongBank(CpuState *cpu) {
  const RevozeVariants v{LoadSongBank_M0X0, LoadSongBank_M0X1, LoadSongBank_M1X0,
                         LoadSongBank_M1X1};
  const int r = v.at(revoze_variant_index(cpu))(cpu);
  if (r != 0) revoze_leaked_result(r, "LoadSongBank");
  return 0;
}

namespace {
// LDA #low; STA $00; LDA #high; STA $01; LDA #bank (8-bit).
void song_pointer(CpuState *cpu, uint32_t ptr24) {
  revoze_lda<1>(cpu, uint8_t(ptr24));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, uint8_t(ptr24 >> 8));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, uint8_t(ptr24 >> 16));
}
constexpr uint32_t kSongPointerCycles = RVZ_N(1, 1, 0xA9, 0x85, 0xA9, 0x85, 0xA9);

// $00:891D-$00:8924: STA $02; SEI; JSR $8888; CLI; RTL.
int song_tail(CpuState *cpu, RevozeFrame &f, bool ownBlock) {
  int ret;
  if (ownBlock && revoze_block(cpu, 0x891D, RVZ_N(1, 1, 0x85, 0x78, 0x20), &ret)) return ret;
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_i(cpu, true);
  if (revoze_jsr(cpu, 0x8888, 0x8920, &ret)) return ret;
  if (revoze_block(cpu, 0x8923, RVZ_N(1, 1, 0x58, 0x6B), &ret)) return ret;
  revoze_set_i(cpu, false);
  return revoze_return(cpu, f, true, uint32_t(cpu->PB) << 16 | 0x8924);
}
}  // namespace

RVZ_BODY(Sound_LoadIntroSongBank) {
  RVZ_BLOCK(0x8901, kSongPointerCycles + RVZ_N(1, 1, 0x85, 0x78, 0x20));
  song_pointer(cpu, 0x198000);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_set_i(cpu, true);
  RVZ_JSR(0x8888, 0x890E);
  RVZ_BLOCK(0x8911, RVZ_N(1, 1, 0x58, 0x60));
  revoze_set_i(cpu, false);
  RVZ_RTS(0x8912);
}
RVZ_ROUTINE(Sound_LoadIntroSongBank, 0x008901, M1X0, M1X1)

RVZ_BODY(LoadOverworldSongs) {
  RVZ_BLOCK(0x8913, kSongPointerCycles + RVZ_N(1, 1, 0x85, 0x78, 0x20));
  song_pointer(cpu, 0x1A9EF5);
  return song_tail(cpu, f, false);
}
RVZ_ROUTINE(LoadOverworldSongs, 0x008913, M1X0, M1X1)

RVZ_BODY(LoadDungeonSongs) {
  RVZ_BLOCK(0x8925, kSongPointerCycles + RVZ_N(1, 1, 0x80));
  song_pointer(cpu, 0x1B8000);
  return song_tail(cpu, f, true);
}
RVZ_ROUTINE(LoadDungeonSongs, 0x008925, M1X0, M1X1)

RVZ_BODY(LoadCreditsSongs) {
  RVZ_BLOCK(0x8931, kSongPointerCycles + RVZ_N(1, 1, 0x80));
  song_pointer(cpu, 0x1AD380);
  return song_tail(cpu, f, true);
}
RVZ_ROUTINE(LoadCreditsSongs, 0x008931, M1X0, M1X1)
