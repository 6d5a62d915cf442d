// Bank $08, $8000-$87FF: the ancilla core's sound effects with stereo pan, the
// fire-rod shot, the Doridar block's bullets, the ice-rod sparkles, the
// ancilla loop entries (interpreted) and the screen-bounds test of ancilla
// drawing. Some routines run on past $8800 (their code is translated here).
#include "runtime/revoze_toolkit.h"

// ---------------------------------------------------------------------------
// Sound effects with stereo pan. The effect number in A is ORed with the pan
// bits of the player's or the current ancilla's screen position and stored
// into one of the three sound-effect queue bytes. The pan routines return with
// an 8-bit accumulator, so everything after the call is 8-bit.

namespace {
// JSR inner; STA queue; RTS: the inner routine at its live widths (the
// interpreter runs it where it has no native variant).
int sfx_pan_and_queue(CpuState *cpu, RevozeFrame &f, uint16_t entry, uint16_t inner,
                      uint16_t queue) {
  RVZ_BLOCK(entry, RVZ_N(1, 1, 0x20));
  RVZ_JSR(inner, entry);
  RVZ_BLOCK(uint16_t(entry + 3), RVZ_N(1, 1, 0x8D, 0x60));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, queue));
  RVZ_RTS(uint16_t(entry + 6));
}
}  // namespace

// $08:8007: the player-panned effect into sfx_queue_2.
RVZ_BODY(bank_08_8007) { return sfx_pan_and_queue(cpu, f, 0x8007, 0x8015, 0x012E); }
RVZ_ROUTINE(bank_08_8007, 0x088007, M1X1)

// $08:800E: the player-panned effect into sfx_queue_3.
RVZ_BODY(bank_08_800E) { return sfx_pan_and_queue(cpu, f, 0x800E, 0x8015, 0x012F); }
RVZ_ROUTINE(bank_08_800E, 0x08800E, M1X1)

// $08:8015: A = effect number | the pan of the player's position.
RVZ_BODY(bank_08_8015) {
  RVZ_BLOCK(0x8015, RVZ_N(M, X, 0x8D, 0x22));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0CF8));
  RVZ_JSL(0x0DBB67, 0x8018);  // Ruza_CalculateSfxPan
  RVZ_BLOCK(0x801C, RVZ_N(1, X, 0x0D, 0x60));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0CF8));
  RVZ_RTS(0x801F);
}
RVZ_ROUTINE(bank_08_8015, 0x088015, M1X1)

// $08:8020, $08:8027, $08:802E: the ancilla-panned effect (slot X) into
// sfx_queue_1, sfx_queue_2 or sfx_queue_3. The store follows the call, after
// which the accumulator is 8-bit whatever the entry width.
RVZ_SHARED_BODY(Ancilla_Sfx1_Pan) { return sfx_pan_and_queue(cpu, f, 0x8020, 0x8035, 0x012D); }
RVZ_SHARED_ROUTINE(Ancilla_Sfx1_Pan, 0x088020, M0X1, M1X1)

RVZ_SHARED_BODY(Ancilla_Sfx2_Pan) { return sfx_pan_and_queue(cpu, f, 0x8027, 0x8035, 0x012E); }
RVZ_SHARED_ROUTINE(Ancilla_Sfx2_Pan, 0x088027, M0X1, M1X1)

RVZ_SHARED_BODY(Ancilla_Sfx3_Pan) { return sfx_pan_and_queue(cpu, f, 0x802E, 0x8035, 0x012F); }
RVZ_SHARED_ROUTINE(Ancilla_Sfx3_Pan, 0x08802E, M0X1, M1X1)

// $08:8035: A = effect number | the pan of ancilla X's position. With a 16-bit
// accumulator the effect number is kept as a word ($0CF8/$0CF9).
RVZ_BODY(bank_08_8035) {
  RVZ_BLOCK(0x8035, RVZ_N(M, X, 0x8D, 0x22));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0CF8));
  RVZ_JSL(0x0DBB5E, 0x8038);  // Ancilla_CalculateSfxPan
  RVZ_BLOCK(0x803C, RVZ_N(1, X, 0x0D, 0x60));
  revoze_ora<1>(cpu, revoze_ea_abs(cpu, 0x0CF8));
  RVZ_RTS(0x803F);
}
RVZ_ROUTINE(bank_08_8035, 0x088035, M0X1, M1X1)

// ---------------------------------------------------------------------------
// $08:80B3 AncillaAdd_FireRodShot (long call, A = ancilla type): takes a slot
// and sets the shot up in front of the player. Without a slot every type but
// 1 gives the rod's magic back. A start point inside a wall makes the shot
// burst in place (type 1 turns into the type-4 beam-hit burst instead). The
// sound of that burst is panned from the slot whose number equals the
// direction still in X, as the game does.
RVZ_BODY(AncillaAdd_FireRodShot) {
  RVZ_BLOCK(0x80B3, RVZ_N(1, 1, 0x85, 0xA0, 0x22));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldy<1>(cpu, 0x01);
  RVZ_JSL(0x0FF577, 0x80B7);  // Ancilla_AllocInit
  RVZ_BLOCK(0x80BB, RVZ_N(1, 1, 0x10));
  RVZ_BRANCH(!cpu->n, got_slot);
  RVZ_BLOCK(0x80BD, RVZ_N(1, 1, 0xA5, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, no_slot_done);
  RVZ_BLOCK(0x80C3, RVZ_N(1, 1, 0xA2, 0x22));
  revoze_ldx<1>(cpu, 0x00);
  RVZ_JSL(0x07B0E9, 0x80C5);  // Refund_Magic
no_slot_done:
  // BRL to the common RTL at $08:816F.
  RVZ_BLOCK(0x80C9, RVZ_N(1, 1, 0x82));
  RVZ_BLOCK(0x816F, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0x816F);
got_slot:
  RVZ_BLOCK(0x80CC, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xDA, 0xA5, 0xC9, 0xF0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(cpu->z, fill);
  RVZ_BLOCK(0x80D6, RVZ_N(1, 1, 0x5A, 0xA9, 0x20));
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_lda<1>(cpu, 0x0E);
  RVZ_JSR(0x8007, 0x80D9);  // sound $0E with the player's pan
  RVZ_BLOCK(0x80DC, RVZ_N(1, 1, 0x7A));
  revoze_pull_index<1>(cpu, cpu->Y);
fill:
  RVZ_BLOCK(0x80DD, RVZ_N(1, 1, 0xA5, 0x99, 0xAA, 0xBD, 0x99, 0xA9, 0x99, 0xA9, 0x99, 0x99, 0x99,
                          0x99, 0xA5, 0x4A, 0x99, 0xAA, 0x5A, 0xDA, 0xBB, 0x22));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->Y));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x806F, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C90, cpu->Y));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C68, cpu->Y));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C54, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0280, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x028A, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C72, cpu->Y));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_push_index<1>(cpu, cpu->Y);
  revoze_push_index<1>(cpu, cpu->X);
  revoze_set_index<1>(cpu, cpu->X, cpu->Y);
  RVZ_JSL(0x099DD3, 0x8106);  // Ancilla_CheckInitialTile_A
  RVZ_BLOCK(0x810A, RVZ_N(1, 1, 0xFA, 0x7A, 0xB0));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_pull_index<1>(cpu, cpu->Y);
  RVZ_BRANCH(cpu->c, in_wall);
  RVZ_BLOCK(0x810E, RVZ_N(1, 1, 0xA5, 0x18, 0x7D, 0x99, 0xA5, 0x7D, 0x99, 0xA5, 0x18, 0x7D, 0x99,
                          0xA5, 0x7D, 0x99, 0xB9, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8040, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C04, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x23));
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8044, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C18, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8048, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x21));
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x804C, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C0E, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->Y));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, shot_speed);
  // Type 1: the speed row follows the sword level (8-bit, so levels under 2
  // wrap).
  RVZ_BLOCK(0x8137, RVZ_N(1, 1, 0xAF, 0x38, 0xE9, 0x0A, 0x0A, 0x85, 0x8A, 0x18, 0x65, 0xAA, 0xBD,
                          0x99, 0xBD, 0x99, 0x80));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF359));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x02);
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x0F));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8050, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C2C, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x805C, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C22, cpu->Y));
  goto floor;
shot_speed:
  RVZ_BLOCK(0x8155, RVZ_N(1, 1, 0xBD, 0x99, 0xBD, 0x99));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8068, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C2C, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x806C, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C22, cpu->Y));
floor:
  RVZ_BLOCK(0x8161, RVZ_N(1, 1, 0xAD, 0x99, 0xAD, 0x99, 0xFA, 0xAB, 0x6B));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x00EE));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C7C, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0476));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03CA, cpu->Y));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_plb(cpu);
  RVZ_RTL(0x816F);
in_wall:
  RVZ_BLOCK(0x8170, RVZ_N(1, 1, 0xB9, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->Y));
  revoze_cmp<1>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, burst_now);
  RVZ_BLOCK(0x8177, RVZ_N(1, 1, 0xA9, 0x99, 0xA9, 0x99, 0xA9, 0x99, 0x80));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->Y));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C68, cpu->Y));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C90, cpu->Y));
  goto wall_done;
burst_now:
  RVZ_BLOCK(0x8188, RVZ_N(1, 1, 0xA9, 0x99, 0xA9, 0x99, 0xA9, 0x99, 0xA9, 0x20));
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C54, cpu->Y));
  revoze_lda<1>(cpu, 0x1F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C68, cpu->Y));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C90, cpu->Y));
  revoze_lda<1>(cpu, 0x2A);
  RVZ_JSR(0x8027, 0x8199);  // Ancilla_Sfx2_Pan
wall_done:
  RVZ_BLOCK(0x819C, RVZ_N(1, 1, 0xFA, 0xAB, 0x6B));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_plb(cpu);
  RVZ_RTL(0x819E);
}
RVZ_ROUTINE(AncillaAdd_FireRodShot, 0x0880B3, M1X1)

// ---------------------------------------------------------------------------
// $08:81A7 DoridarBlock_SpawnBullets (X = the block's slot): one type-1 bullet
// per direction 3..0 ($0FB5), offset from the block's position (raised by its
// altitude; $FF counts as 0) by the tables at $08:819F/$81A3 (offset + $100).
// A bullet freed by the off-screen test still gets its speeds and floor.
RVZ_BODY(DoridarBlock_SpawnBullets) {
  RVZ_BLOCK(0x81A7, RVZ_N(1, 1, 0xA9, 0x8D, 0xBD, 0xC9, 0xD0));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0FB5));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x029E, cpu->X));
  revoze_cmp<1>(cpu, 0xFF);
  if (cpu->z) {
    RVZ_BLOCK(0x81B3, RVZ_N(1, 1, 0xA9));
    revoze_lda<1>(cpu, 0x00);
  } else {
    revoze_branch_taken(cpu);
  }
  RVZ_BLOCK(0x81B5, RVZ_N(1, 1, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x38, 0xE5, 0x85, 0xBD, 0xE9,
                          0x85, 0xBD, 0x85));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_sbc<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C7C, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  for (;;) {
    RVZ_BLOCK(0x81D5, RVZ_N(1, 1, 0xA0, 0xA9, 0x22));
    revoze_ldy<1>(cpu, 0x04);
    revoze_lda<1>(cpu, 0x01);
    RVZ_JSL(0x0FF577, 0x81D9);  // Ancilla_AllocInit
    RVZ_BLOCK(0x81DD, RVZ_N(1, 1, 0x30));
    if (cpu->n) {
      revoze_branch_taken(cpu);
    } else {
      RVZ_BLOCK(0x81DF, RVZ_N(1, 1, 0xDA, 0xA9, 0x99, 0xAA, 0xBD, 0x99, 0xA9, 0x99, 0xA9, 0x99, 0x99,
                              0xAE, 0x8A, 0x99, 0xA5, 0x18, 0x7D, 0x99, 0xA5, 0x69, 0x99, 0xA5, 0x18,
                              0x7D, 0x99, 0xA5, 0x69, 0x99, 0x22));
      revoze_push_index<1>(cpu, cpu->X);
      revoze_lda<1>(cpu, 0x01);
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->Y));
      revoze_set_index<1>(cpu, cpu->X, cpu->A);
      revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x806F, cpu->X));
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C90, cpu->Y));
      revoze_lda<1>(cpu, 0x04);
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C54, cpu->Y));
      revoze_lda<1>(cpu, 0x00);
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->Y));
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0280, cpu->Y));
      revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0FB5));
      revoze_set_a<1>(cpu, cpu->X);
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C72, cpu->Y));
      revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
      revoze_set_c(cpu, false);
      revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x819F, cpu->X));
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C04, cpu->Y));
      revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
      revoze_adc<1>(cpu, 0xFF);
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C18, cpu->Y));
      revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x02));
      revoze_set_c(cpu, false);
      revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x81A3, cpu->X));
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->Y));
      revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x03));
      revoze_adc<1>(cpu, 0xFF);
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C0E, cpu->Y));
      RVZ_JSL(0x0FFD52, 0x8220);  // Ancilla_TerminateIfOffscreen
      RVZ_BLOCK(0x8224, RVZ_N(1, 1, 0xBD, 0x99, 0xBD, 0x99, 0xA5, 0x99, 0xAD, 0x99, 0xFA));
      revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8050, cpu->X));
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C2C, cpu->Y));
      revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x805C, cpu->X));
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C22, cpu->Y));
      revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x04));
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C7C, cpu->Y));
      revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0476));
      revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x03CA, cpu->Y));
      revoze_pull_index<1>(cpu, cpu->X);
    }
    RVZ_BLOCK(0x823C, RVZ_N(1, 1, 0xCE, 0x10));
    revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0FB5));
    if (cpu->n) break;
    revoze_branch_taken(cpu);
  }
  RVZ_BLOCK(0x8241, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8241);
}
RVZ_ROUTINE(DoridarBlock_SpawnBullets, 0x0881A7, M1X1)

// ---------------------------------------------------------------------------
// The ancilla loop: its entries run in the interpreter.

RVZ_ALIAS(Ancilla_Main, 0x088242)

// ---------------------------------------------------------------------------
// Bomb blast against sprites.

// $08:824D Ancilla_ProjectReflexiveSpeedOntoSprite: lends the point $04-$07
// to the aim-at-the-player routine as the player's position (restored after)
// and projects speed Y from sprite X towards it into $00 (Y) / $01 (X).
RVZ_BODY(Ancilla_ProjectReflexiveSpeedOntoSprite) {
  RVZ_BLOCK(0x824D, RVZ_N(1, 1, 0xAD, 0x48, 0xAD, 0x48, 0xAD, 0x48, 0xAD, 0x48, 0xA5, 0x8D, 0xA5,
                          0x8D, 0xA5, 0x8D, 0xA5, 0x8D, 0x98, 0x22));
  static constexpr uint16_t kSaved[4] = {0x0022, 0x0023, 0x0020, 0x0021};
  for (uint16_t cell : kSaved) {
    revoze_lda<1>(cpu, revoze_ea_abs(cpu, cell));
    revoze_pha<1>(cpu);
  }
  for (int i = 0; i < 4; ++i) {
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, uint8_t(0x04 + i)));
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, kSaved[i]));
  }
  revoze_set_a<1>(cpu, cpu->Y);
  RVZ_JSL(0x04EBAA, 0x8272);  // bank_04_EBAA
  RVZ_BLOCK(0x8276, RVZ_N(1, 1, 0x68, 0x8D, 0x68, 0x8D, 0x68, 0x8D, 0x68, 0x8D, 0x60));
  for (int i = 3; i >= 0; --i) {
    revoze_pla<1>(cpu);
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, kSaved[i]));
  }
  RVZ_RTS(0x8286);
}
RVZ_ROUTINE(Ancilla_ProjectReflexiveSpeedOntoSprite, 0x08824D, M1X1)

// $08:8287 Bomb_CheckSpriteDamage (X = the bomb): sprite slots 15..0, each on
// one frame in four, against a 48x48 blast box 24 px up-left of the bomb
// (raised by its altitude); a hit deals the bomb's damage and pushes the
// sprite away from the bomb. The skips go through the JMP at $08:8296.
RVZ_BODY(Bomb_CheckSpriteDamage) {
  RVZ_BLOCK(0x8287, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x0F);
  for (;;) {
    RVZ_BLOCK(0x8289, RVZ_N(1, 1, 0x98, 0x45, 0x29, 0x19, 0x19, 0xF0));
    revoze_set_a<1>(cpu, cpu->Y);
    revoze_eor<1>(cpu, revoze_ea_dp(cpu, 0x1A));
    revoze_and<1>(cpu, 0x03);
    revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0x0EF0, cpu->Y));
    revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0x0BA0, cpu->Y));
    RVZ_BRANCH(cpu->z, phase_ok);
  skip:
    RVZ_BLOCK(0x8296, RVZ_N(1, 1, 0x4C));
    goto next;
  phase_ok:
    RVZ_BLOCK(0x8299, RVZ_N(1, 1, 0xB9, 0xDD, 0xD0));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0F20, cpu->Y));
    revoze_cmp<1>(cpu, revoze_ea_abs_read(cpu, 0x0C7C, cpu->X));
    RVZ_BRANCH(!cpu->z, skip);
    RVZ_BLOCK(0x82A1, RVZ_N(1, 1, 0xB9, 0xC9, 0x90));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->Y));
    revoze_cmp<1>(cpu, 0x09);
    RVZ_BRANCH(!cpu->c, skip);
    RVZ_BLOCK(0x82A8, RVZ_N(1, 1, 0xBD, 0x38, 0xE9, 0x85, 0xBD, 0xE9, 0x85, 0xBD, 0x38, 0xE9, 0x08,
                            0x38, 0xFD, 0x85, 0xBD, 0xE9, 0x28, 0xE9, 0x85, 0xA9, 0x85, 0x85, 0xDA,
                            0xBB, 0x22));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
    revoze_set_c(cpu, true);
    revoze_sbc<1>(cpu, 0x18);
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
    revoze_sbc<1>(cpu, 0x00);
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x08));
    // Y low: - $18, then - altitude; the high byte pays both borrows.
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
    revoze_set_c(cpu, true);
    revoze_sbc<1>(cpu, 0x18);
    revoze_php(cpu);
    revoze_set_c(cpu, true);
    revoze_sbc<1>(cpu, revoze_ea_abs_read(cpu, 0x029E, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
    revoze_sbc<1>(cpu, 0x00);
    revoze_plp(cpu);
    revoze_sbc<1>(cpu, 0x00);
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x09));
    revoze_lda<1>(cpu, 0x30);
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x03));
    revoze_push_index<1>(cpu, cpu->X);
    revoze_set_index<1>(cpu, cpu->X, cpu->Y);
    RVZ_JSL(0x0683EA, 0x82D6);  // the sprite's box
    RVZ_BLOCK(0x82DA, RVZ_N(1, 1, 0xFA, 0x22));
    revoze_pull_index<1>(cpu, cpu->X);
    RVZ_JSL(0x0683E6, 0x82DB);  // the overlap test
    RVZ_BLOCK(0x82DF, RVZ_N(1, 1, 0x90));
    RVZ_BRANCH(!cpu->c, skip);
    RVZ_BLOCK(0x82E1, RVZ_N(1, 1, 0xB9, 0xC9, 0xD0));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->Y));
    revoze_cmp<1>(cpu, 0x92);
    if (cpu->z) {
      RVZ_BLOCK(0x82E8, RVZ_N(1, 1, 0xB9, 0xC9, 0xB0));
      revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0DB0, cpu->Y));
      revoze_cmp<1>(cpu, 0x03);
      RVZ_BRANCH(cpu->c, skip);
    } else {
      revoze_branch_taken(cpu);
    }
    RVZ_BLOCK(0x82EF, RVZ_N(1, 1, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xDA, 0x5A, 0xBD,
                            0xBB, 0x22));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x07));
    revoze_push_index<1>(cpu, cpu->X);
    revoze_push_index<1>(cpu, cpu->Y);
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
    revoze_set_index<1>(cpu, cpu->X, cpu->Y);
    RVZ_JSL(0x06ECB7, 0x8309);  // Ancilla_CheckDamageToSprite
    RVZ_BLOCK(0x830D, RVZ_N(1, 1, 0xA0, 0x20));
    revoze_ldy<1>(cpu, 0x40);
    RVZ_JSR(0x824D, 0x830F);  // Ancilla_ProjectReflexiveSpeedOntoSprite
    RVZ_BLOCK(0x8312, RVZ_N(1, 1, 0x7A, 0xFA, 0xA5, 0x49, 0x1A, 0x99, 0xA5, 0x49, 0x1A, 0x99));
    revoze_pull_index<1>(cpu, cpu->Y);
    revoze_pull_index<1>(cpu, cpu->X);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_eor<1>(cpu, 0xFF);
    revoze_inc_a<1>(cpu);
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F30, cpu->Y));
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
    revoze_eor<1>(cpu, 0xFF);
    revoze_inc_a<1>(cpu);
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0F40, cpu->Y));
  next:
    RVZ_BLOCK(0x8324, RVZ_N(1, 1, 0x88, 0x30));
    revoze_dey<1>(cpu);
    if (cpu->n) {
      revoze_branch_taken(cpu);
      break;
    }
    RVZ_BLOCK(0x8327, RVZ_N(1, 1, 0x4C));
  }
  RVZ_BLOCK(0x832A, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x832A);
}
RVZ_ROUTINE(Bomb_CheckSpriteDamage, 0x088287, M1X1)
RVZ_ALIAS(Ancilla_ExecuteAll, 0x08832B)
RVZ_ALIAS(Ancilla_ExecuteOne, 0x08833C)

// ---------------------------------------------------------------------------
// Ice-rod sparkles: the shot leaves one every sixth frame; each moves by its
// own speeds and shows four 8x8 parts while its countdown runs from $0F to 0.

// $08:8435 Ancilla13_IceRodSparkle: a countdown of 0 frees the slot but the
// sparkle is still moved and drawn this frame. The priority flag is read from
// the ice-rod shot's slot (4-0); without a shot Y is $FF and $037F is read.
RVZ_BODY(Ancilla13_IceRodSparkle) {
  RVZ_BLOCK(0x8435, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C68, cpu->X));
  RVZ_BRANCH(!cpu->z, move);
  RVZ_BLOCK(0x843A, RVZ_N(1, 1, 0x9E));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
move:
  RVZ_BLOCK(0x843D, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, bounds);
  RVZ_BLOCK(0x8441, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9080, 0x8441);  // Ancilla_MoveX
  RVZ_BLOCK(0x8444, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x908B, 0x8444);  // Ancilla_MoveY
bounds:
  RVZ_BLOCK(0x8447, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x862A, 0x8447);  // Ancilla_ReturnIfOutsideBounds
  RVZ_BLOCK(0x844A, RVZ_N(1, 1, 0xA0));
  revoze_ldy<1>(cpu, 0x04);
  for (;;) {
    RVZ_BLOCK(0x844C, RVZ_N(1, 1, 0xB9, 0xC9, 0xF0));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->Y));
    revoze_cmp<1>(cpu, 0x0B);
    RVZ_BRANCH(cpu->z, shot_found);
    RVZ_BLOCK(0x8453, RVZ_N(1, 1, 0x88, 0x10));
    revoze_dey<1>(cpu);
    if (cpu->n) break;
    revoze_branch_taken(cpu);
  }
shot_found:
  RVZ_BLOCK(0x8456, RVZ_N(1, 1, 0xB9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0280, cpu->Y));
  RVZ_BRANCH(cpu->z, allocate);
  RVZ_BLOCK(0x845B, RVZ_N(1, 1, 0xA9, 0x04));
  revoze_lda<1>(cpu, 0x30);
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, 0x04));
allocate:
  RVZ_BLOCK(0x845F, RVZ_N(1, 1, 0xA9, 0xAC, 0xF0));
  revoze_lda<1>(cpu, 0x10);
  revoze_ldy<1>(cpu, revoze_ea_abs(cpu, 0x0FB3));
  RVZ_BRANCH(cpu->z, region_a);
  RVZ_BLOCK(0x8466, RVZ_N(1, 1, 0xBC, 0xD0));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x0C7C, cpu->X));
  RVZ_BRANCH(!cpu->z, region_e);
  RVZ_BLOCK(0x846B, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DBA8C, 0x846B);  // Oam_AllocateFromRegionD
  RVZ_BLOCK(0x846F, RVZ_N(1, 1, 0x80));
  goto draw;
region_e:
  RVZ_BLOCK(0x8471, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DBA90, 0x8471);  // Oam_AllocateFromRegionE
  RVZ_BLOCK(0x8475, RVZ_N(1, 1, 0x80));
  goto draw;
region_a:
  RVZ_BLOCK(0x8477, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0DBA80, 0x8477);  // Oam_AllocateFromRegionA
draw:
  RVZ_BLOCK(0x847B, RVZ_N(1, 1, 0xA0, 0xA9, 0x85, 0xBD, 0x29, 0x85, 0xDA));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C68, cpu->X));
  revoze_and<1>(cpu, 0x1C);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_push_index<1>(cpu, cpu->X);
  do {
    RVZ_BLOCK(0x8489, RVZ_N(1, 1, 0xA5, 0x05, 0xAA, 0xA5, 0x18, 0x7D, 0x91, 0xC8, 0xA5, 0x18, 0x7D,
                            0x91, 0xC8, 0xBD, 0x91, 0xC8, 0xA5, 0x09, 0x91, 0xC8, 0x5A, 0x98, 0x38,
                            0xE9, 0x4A, 0x4A, 0xA8, 0xA9, 0x91, 0x7A, 0xC6, 0x10));
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x05));
    revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x06));
    revoze_set_index<1>(cpu, cpu->X, cpu->A);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_set_c(cpu, false);
    revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8405, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<1>(cpu);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
    revoze_set_c(cpu, false);
    revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8415, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<1>(cpu);
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8425, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<1>(cpu);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x04));
    revoze_ora<1>(cpu, 0x04);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<1>(cpu);
    revoze_push_index<1>(cpu, cpu->Y);
    revoze_set_a<1>(cpu, cpu->Y);
    revoze_set_c(cpu, true);
    revoze_sbc<1>(cpu, 0x04);
    revoze_lsr_a<1>(cpu);
    revoze_lsr_a<1>(cpu);
    revoze_set_index<1>(cpu, cpu->Y, cpu->A);
    revoze_lda<1>(cpu, 0x00);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
    revoze_pull_index<1>(cpu, cpu->Y);
    revoze_dec<1>(cpu, revoze_ea_dp(cpu, 0x05));
    if (!cpu->n) revoze_branch_taken(cpu);
  } while (!cpu->n);
  RVZ_BLOCK(0x84BE, RVZ_N(1, 1, 0xFA, 0x60));
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(0x84BF);
}
RVZ_ROUTINE(Ancilla13_IceRodSparkle, 0x088435, M1X1)

// $08:84C8 AncillaAdd_IceRodSparkle (X = the shot's slot): every sixth frame
// outside a submodule one sparkle in the highest free slot, at the low bytes
// of the shot's position, with speeds by the shot's direction.
RVZ_BODY(AncillaAdd_IceRodSparkle) {
  RVZ_BLOCK(0x84C8, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0x84CC, RVZ_N(1, 1, 0xDE, 0x10));
  revoze_dec<1>(cpu, revoze_ea_abs(cpu, 0x0BF0, cpu->X));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0x84D1, RVZ_N(1, 1, 0xA9, 0x9D, 0xA0));
  revoze_lda<1>(cpu, 0x05);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BF0, cpu->X));
  revoze_ldy<1>(cpu, 0x09);
  for (;;) {
    RVZ_BLOCK(0x84D8, RVZ_N(1, 1, 0xB9, 0xF0));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->Y));
    RVZ_BRANCH(cpu->z, found);
    RVZ_BLOCK(0x84DD, RVZ_N(1, 1, 0x88, 0x10));
    revoze_dey<1>(cpu);
    if (cpu->n) break;
    revoze_branch_taken(cpu);
  }
done:
  RVZ_BLOCK(0x84E0, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x84E0);
found:
  RVZ_BLOCK(0x84E1, RVZ_N(1, 1, 0xA9, 0x99, 0xA9, 0x99, 0xDA, 0xBD, 0xAA, 0xBD, 0x99, 0xBD, 0x99,
                          0xFA, 0xBD, 0x99, 0xBD, 0x99, 0xBD, 0x99, 0xA9, 0x99, 0x60));
  revoze_lda<1>(cpu, 0x13);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->Y));
  revoze_lda<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C68, cpu->Y));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x84C4, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C2C, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x84C0, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C22, cpu->Y));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C04, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BFA, cpu->Y));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C7C, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C7C, cpu->Y));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C90, cpu->Y));
  RVZ_RTS(0x8514);
}
RVZ_ROUTINE(AncillaAdd_IceRodSparkle, 0x0884C8, M1X1)

// ---------------------------------------------------------------------------
// Doridar bullets: moved on the frames the mask at $08:8515 (by animation
// frame) lets through, animated 4, 5, 4, ... and turned into the type-4 beam
// hit on a sprite or tile hit; always drawn by DoridarnBlast_Draw.

// $08:851B Ancilla01_DoridarBullet.
RVZ_BODY(Ancilla01_DoridarBullet) {
  RVZ_BLOCK(0x851B, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, draw);
  RVZ_BLOCK(0x851F, RVZ_N(1, 1, 0xBC, 0xA5, 0x39, 0xD0));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x0C54, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_and<1>(cpu, revoze_ea_abs_read(cpu, 0x8515, cpu->Y));
  RVZ_BRANCH(!cpu->z, animate);
  RVZ_BLOCK(0x8529, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x9080, 0x8529);  // Ancilla_MoveX
  RVZ_BLOCK(0x852C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x908B, 0x852C);  // Ancilla_MoveY
animate:
  RVZ_BLOCK(0x852F, RVZ_N(1, 1, 0xBD, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C68, cpu->X));
  RVZ_BRANCH(!cpu->z, collide);
  RVZ_BLOCK(0x8534, RVZ_N(1, 1, 0xA9, 0x9D, 0xBD, 0x1A, 0xC9, 0x90));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C68, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C54, cpu->X));
  revoze_inc_a<1>(cpu);
  revoze_cmp<1>(cpu, 0x06);
  if (cpu->c) {
    RVZ_BLOCK(0x8541, RVZ_N(1, 1, 0xA9));
    revoze_lda<1>(cpu, 0x04);
  } else {
    revoze_branch_taken(cpu);
  }
  RVZ_BLOCK(0x8543, RVZ_N(1, 1, 0x9D));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C54, cpu->X));
collide:
  RVZ_BLOCK(0x8546, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8D68, 0x8546);  // Ancilla_CheckSpriteCollision
  RVZ_BLOCK(0x8549, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, hit);
  RVZ_BLOCK(0x854B, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x897B, 0x854B);  // Ancilla_CheckTileCollision_staggered
  RVZ_BLOCK(0x854E, RVZ_N(1, 1, 0x90));
  RVZ_BRANCH(!cpu->c, draw);
hit:
  RVZ_BLOCK(0x8550, RVZ_N(1, 1, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D));
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  revoze_lda<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C68, cpu->X));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C90, cpu->X));
draw:
  RVZ_BLOCK(0x855F, RVZ_N(1, 1, 0x4C));
  RVZ_JMP(0x8650, 0x855F);  // DoridarnBlast_Draw
}
RVZ_ROUTINE(Ancilla01_DoridarBullet, 0x08851B, M1X1)

// ---------------------------------------------------------------------------
// $08:862A Ancilla_ReturnIfOutsideBounds: $04 = the priority bits of the
// ancilla's floor (table $08:8628), Y = $0C86,X, $00/$01 = the screen X and Y
// from the low bytes of position and camera. Outside the box (X $F4 or more,
// Y $F0 or more) the slot is freed and the caller's return address dropped
// ($08:8622), so the return lands in the caller's caller.
RVZ_BODY(Ancilla_ReturnIfOutsideBounds) {
  RVZ_BLOCK(0x862A, RVZ_N(1, X, 0xBC, 0xB9, 0x85, 0xBC, 0xBD, 0x38, 0xE5, 0xC9, 0xB0));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0C7C, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8628, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0C86, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_cmp<1>(cpu, 0xF4);
  RVZ_BRANCH(cpu->c, outside);
  RVZ_BLOCK(0x863F, RVZ_N(1, X, 0x85, 0xBD, 0x38, 0xE5, 0xC9, 0xB0));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_cmp<1>(cpu, 0xF0);
  RVZ_BRANCH(cpu->c, outside);
  RVZ_BLOCK(0x864B, RVZ_N(1, X, 0x85, 0x60));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x01));
  RVZ_RTS(0x864D);
outside:
  RVZ_BLOCK(0x8622, RVZ_N(1, X, 0x68, 0x68, 0x9E, 0x60));
  revoze_pla<1>(cpu);
  revoze_pla<1>(cpu);
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  RVZ_RTS(0x8627);
}
RVZ_ROUTINE(Ancilla_ReturnIfOutsideBounds, 0x08862A, M1X0, M1X1)

// $08:8650 DoridarnBlast_Draw: two 8x8 entries from the tables at $08:8562-
// $08:8621 (index 6 x direction + frame); a Y offset with bit 7 set leaves
// that entry's Y byte unwritten. Returns through the shared exit at $08:A752.
RVZ_BODY(DoridarnBlast_Draw) {
  RVZ_BLOCK(0x8650, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x862A, 0x8650);  // Ancilla_ReturnIfOutsideBounds
  RVZ_BLOCK(0x8653, RVZ_N(1, 1, 0xBC, 0xA5, 0x19, 0x85, 0xBD, 0xF0));
  revoze_ldy<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_ora<1>(cpu, revoze_ea_abs_read(cpu, 0x864E, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0280, cpu->X));
  if (cpu->z) {
    revoze_branch_taken(cpu);
  } else {
    RVZ_BLOCK(0x8662, RVZ_N(1, 1, 0xA9, 0x04));
    revoze_lda<1>(cpu, 0x30);
    revoze_tsb<1>(cpu, revoze_ea_dp(cpu, 0x04));
  }
  RVZ_BLOCK(0x8666, RVZ_N(1, 1, 0xBD, 0x0A, 0x0A, 0x7D, 0x7D, 0x7D, 0xAA, 0xA0, 0xBD, 0x18, 0x65,
                          0x91, 0xBD, 0x18, 0x65, 0xA0, 0x91, 0xBD, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_asl_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x0C54, cpu->X));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x85C2, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x85DA, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_ldy<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x85F2, cpu->X));
  if (cpu->n) {
    revoze_branch_taken(cpu);
  } else {
    RVZ_BLOCK(0x868E, RVZ_N(1, 1, 0x18, 0x65, 0xA0, 0x91));
    revoze_set_c(cpu, false);
    revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x01));
    revoze_ldy<1>(cpu, 0x01);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  }
  RVZ_BLOCK(0x8695, RVZ_N(1, 1, 0xBD, 0x30));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x860A, cpu->X));
  if (cpu->n) {
    revoze_branch_taken(cpu);
  } else {
    RVZ_BLOCK(0x869A, RVZ_N(1, 1, 0x18, 0x65, 0xA0, 0x91));
    revoze_set_c(cpu, false);
    revoze_adc<1>(cpu, revoze_ea_dp(cpu, 0x01));
    revoze_ldy<1>(cpu, 0x05);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  }
  RVZ_BLOCK(0x86A1, RVZ_N(1, 1, 0xBD, 0x18, 0x69, 0xA0, 0x91, 0xBD, 0x18, 0x69, 0xA0, 0x91, 0xBD,
                          0x05, 0xA0, 0x91, 0xBD, 0x05, 0xA0, 0x91, 0xA9, 0x92, 0xA0, 0x91, 0x4C));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8562, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x82);
  revoze_ldy<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x857A, cpu->X));
  revoze_set_c(cpu, false);
  revoze_adc<1>(cpu, 0x82);
  revoze_ldy<1>(cpu, 0x06);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8592, cpu->X));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_ldy<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x85AA, cpu->X));
  revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_ldy<1>(cpu, 0x07);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect(cpu, 0x92));
  revoze_ldy<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
  // JMP to the shared exit at $08:A752.
  RVZ_BLOCK(0xA752, RVZ_N(1, 1, 0xAE, 0x60));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0FA0));
  RVZ_RTS(0xA755);
}
RVZ_ROUTINE(DoridarnBlast_Draw, 0x088650, M1X1)

// ---------------------------------------------------------------------------
// The fire-rod shot. The handler runs one slot (X) in two phases: flying
// (move, sprite test, two tile probes, torch test, draw) and bursting (a large
// tile for countdown 8-$1F, a pair of small tiles for 1-7, freed at 0).

// $08:86D2 Ancilla02_FireRodShot.
RVZ_BODY(Ancilla02_FireRodShot) {
  RVZ_BLOCK(0x86D2, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C54, cpu->X));
  RVZ_BRANCH(cpu->z, flying);
  RVZ_BLOCK(0x86D7, RVZ_N(1, 1, 0x4C));
  goto burst;
flying:
  RVZ_BLOCK(0x86DA, RVZ_N(1, 1, 0xA5, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x11));
  RVZ_BRANCH(!cpu->z, draw);
  RVZ_BLOCK(0x86DE, RVZ_N(1, 1, 0x9E, 0x20));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0385, cpu->X));
  RVZ_JSR(0x9080, 0x86E1);  // Ancilla_MoveX
  RVZ_BLOCK(0x86E4, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x908B, 0x86E4);  // Ancilla_MoveY
  RVZ_BLOCK(0x86E7, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x8D68, 0x86E7);  // Ancilla_CheckSpriteCollision
  RVZ_BLOCK(0x86EA, RVZ_N(1, 1, 0xB0));
  RVZ_BRANCH(cpu->c, hit);
  RVZ_BLOCK(0x86EC, RVZ_N(1, 1, 0xBD, 0x09, 0x9D, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_ora<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C72, cpu->X));
  RVZ_JSR(0x8981, 0x86F4);  // Ancilla_CheckTileCollision
  RVZ_BLOCK(0x86F7, RVZ_N(1, 1, 0x08, 0xBD, 0x9D, 0x28, 0xB0));
  revoze_php(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03E4, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0385, cpu->X));
  revoze_plp(cpu);
  RVZ_BRANCH(cpu->c, hit);
  RVZ_BLOCK(0x8701, RVZ_N(1, 1, 0xBD, 0x09, 0x9D, 0xBD, 0x85, 0x20));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_ora<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C72, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x028A, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x74));
  RVZ_JSR(0x8981, 0x870E);  // Ancilla_CheckTileCollision
  RVZ_BLOCK(0x8711, RVZ_N(1, 1, 0x08, 0xA5, 0x9D, 0x28, 0x90));
  revoze_php(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x74));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x028A, cpu->X));
  revoze_plp(cpu);
  RVZ_BRANCH(!cpu->c, advance);
hit:
  RVZ_BLOCK(0x871A, RVZ_N(1, 1, 0xFE, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x20));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0C54, cpu->X));
  revoze_lda<1>(cpu, 0x1F);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C68, cpu->X));
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C90, cpu->X));
  revoze_lda<1>(cpu, 0x2A);
  RVZ_JSR(0x8027, 0x8729);  // Ancilla_Sfx2_Pan
advance:
  RVZ_BLOCK(0x872C, RVZ_N(1, 1, 0xFE, 0xBD, 0x29, 0x9D, 0xBD, 0x8D, 0x29, 0xC9, 0xF0));
  revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x0C5E, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C72, cpu->X));
  revoze_and<1>(cpu, 0xF3);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0C72, cpu->X));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0385, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0333));
  revoze_and<1>(cpu, 0xF0);
  revoze_cmp<1>(cpu, 0xC0);
  RVZ_BRANCH(cpu->z, torch);
  RVZ_BLOCK(0x8743, RVZ_N(1, 1, 0xBD, 0x8D, 0x29, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03E4, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0333));
  revoze_and<1>(cpu, 0xF0);
  revoze_cmp<1>(cpu, 0xC0);
  RVZ_BRANCH(!cpu->z, draw);
torch:
  RVZ_BLOCK(0x874F, RVZ_N(1, 1, 0xDA, 0x22));
  revoze_push_index<1>(cpu, cpu->X);
  RVZ_JSL(0x01F3EC, 0x8750);  // Dungeon_LightTorch
  RVZ_BLOCK(0x8754, RVZ_N(1, 1, 0xFA));
  revoze_pull_index<1>(cpu, cpu->X);
draw:
  RVZ_BLOCK(0x8755, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x877C, 0x8755);  // FireShot_Draw
  RVZ_BLOCK(0x8758, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x8758);

burst:
  RVZ_BLOCK(0x87EC, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xE1F9, 0x87EC);  // Ancilla_CheckBasicSpriteCollision
  RVZ_BLOCK(0x87EF, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x862A, 0x87EF);  // Ancilla_ReturnIfOutsideBounds
  RVZ_BLOCK(0x87F2, RVZ_N(1, 1, 0xA0, 0xBD, 0xF0));
  revoze_ldy<1>(cpu, 0x00);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C68, cpu->X));
  RVZ_BRANCH(cpu->z, burst_over);
  RVZ_BLOCK(0x87F9, RVZ_N(1, 1, 0x4A, 0x4A, 0x4A, 0xF0));
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  revoze_lsr_a<1>(cpu);
  RVZ_BRANCH(cpu->z, small);
  // Countdown 8 or more: one large sprite, then the shared exit at $08:A752.
  RVZ_BLOCK(0x87FE, RVZ_N(1, 1, 0xAA, 0xA5, 0x91, 0xC8, 0xA5, 0x91, 0xC8, 0xBD, 0x91, 0xC8, 0xA5,
                          0x09, 0x91, 0xA9, 0x92, 0x82));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x87E8, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<1>(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_ora<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect(cpu, 0x92));
  RVZ_BLOCK(0xA752, RVZ_N(1, 1, 0xAE, 0x60));
  revoze_ldx<1>(cpu, revoze_ea_abs(cpu, 0x0FA0));
  RVZ_RTS(0xA755);
small:
  // Countdown 1-7: the $A4/$A5 pair, 3 pixels up, 8 pixels apart.
  RVZ_BLOCK(0x881C, RVZ_N(1, 1, 0xA9, 0x92, 0xC8, 0x91, 0x88, 0xA5, 0x91, 0xC8, 0xA5, 0x38, 0xE9,
                          0x91, 0xC8, 0xA9, 0x91, 0xC8, 0xA5, 0x09, 0x91, 0xC8, 0xA5, 0x18, 0x69,
                          0x91, 0xC8, 0xA5, 0x38, 0xE9, 0x91, 0xC8, 0xA9, 0x91, 0xC8, 0xA5, 0x09,
                          0x91, 0x60));
  revoze_lda<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect(cpu, 0x92));
  revoze_iny<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
  revoze_dey<1>(cpu);
  for (int part = 0; part < 2; ++part) {
    const uint8_t dx = uint8_t(part * 8);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
    if (dx != 0) {
      revoze_set_c(cpu, false);
      revoze_adc<1>(cpu, dx);
    }
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<1>(cpu);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
    revoze_set_c(cpu, true);
    revoze_sbc<1>(cpu, 0x03);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<1>(cpu);
    revoze_lda<1>(cpu, dx != 0 ? 0xA5 : 0xA4);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<1>(cpu);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x04));
    revoze_ora<1>(cpu, 0x02);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    if (dx == 0) revoze_iny<1>(cpu);
  }
  RVZ_RTS(0x8858);
burst_over:
  // Countdown 0: the slot is freed; the special fire starts where the last
  // probed tile was $43 in area $40 (not for a slot that held type $2F).
  RVZ_BLOCK(0x87CA, RVZ_N(1, 1, 0xBD, 0x9E, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C4A, cpu->X));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0C4A, cpu->X));
  revoze_cmp<1>(cpu, 0x2F);
  RVZ_BRANCH(cpu->z, burst_over_done);
  RVZ_BLOCK(0x87D4, RVZ_N(1, 1, 0xA5, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cmp<1>(cpu, 0x40);
  RVZ_BRANCH(!cpu->z, burst_over_done);
  RVZ_BLOCK(0x87DA, RVZ_N(1, 1, 0xBD, 0xC9, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x03E4, cpu->X));
  revoze_cmp<1>(cpu, 0x43);
  RVZ_BRANCH(cpu->z, special_fire);
burst_over_done:
  RVZ_BLOCK(0x87E1, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x87E1);
special_fire:
  RVZ_BLOCK(0x87E2, RVZ_N(1, 1, 0xDA, 0x22));
  revoze_push_index<1>(cpu, cpu->X);
  RVZ_JSL(0x099C4F, 0x87E3);  // FireRodShot_BecomeSkullWoodsFire
  RVZ_BLOCK(0x87E7, RVZ_N(1, 1, 0xFA, 0x60));
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(0x87E8);
}
RVZ_ROUTINE(Ancilla02_FireRodShot, 0x0886D2, M1X1)

// $08:877C FireShot_Draw: three 8x8 parts at the slot's screen position, the
// offsets picked by ancilla_step bits 2-3; the off-screen test frees the slot
// and returns past this routine.
RVZ_BODY(FireShot_Draw) {
  RVZ_BLOCK(0x877C, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x862A, 0x877C);  // Ancilla_ReturnIfOutsideBounds
  RVZ_BLOCK(0x877F, RVZ_N(1, 1, 0xBD, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0280, cpu->X));
  RVZ_BRANCH(cpu->z, steps);
  RVZ_BLOCK(0x8784, RVZ_N(1, 1, 0xA9, 0x04));
  revoze_lda<1>(cpu, 0x30);
  revoze_tsb<1>(cpu, revoze_ea_dp(cpu, 0x04));
steps:
  RVZ_BLOCK(0x8788, RVZ_N(1, 1, 0xBD, 0x29, 0x85, 0xDA, 0xA2, 0xA0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x0C5E, cpu->X));
  revoze_and<1>(cpu, 0x0C);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_ldx<1>(cpu, 0x02);
  revoze_ldy<1>(cpu, 0x00);
  do {
    RVZ_BLOCK(0x8794, RVZ_N(1, 1, 0x86, 0x8A, 0x05, 0xAA, 0xA5, 0x18, 0x7D, 0x91, 0xC8, 0xA5, 0x18,
                            0x7D, 0x91, 0xC8, 0xA6, 0xBD, 0x91, 0xC8, 0xA5, 0x09, 0x91, 0x5A, 0x98,
                            0x4A, 0x4A, 0xA8, 0xA9, 0x91, 0x7A, 0xC8, 0xCA, 0x10));
    revoze_stx<1>(cpu, revoze_ea_dp(cpu, 0x03));
    revoze_set_a<1>(cpu, cpu->X);
    revoze_ora<1>(cpu, revoze_ea_dp(cpu, 0x02));
    revoze_set_index<1>(cpu, cpu->X, cpu->A);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_set_c(cpu, false);
    revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8759, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<1>(cpu);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x01));
    revoze_set_c(cpu, false);
    revoze_adc<1>(cpu, revoze_ea_abs_read(cpu, 0x8769, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<1>(cpu);
    revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x03));
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0x8779, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_iny<1>(cpu);
    revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x04));
    revoze_ora<1>(cpu, 0x02);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
    revoze_push_index<1>(cpu, cpu->Y);
    revoze_set_a<1>(cpu, cpu->Y);
    revoze_lsr_a<1>(cpu);
    revoze_lsr_a<1>(cpu);
    revoze_set_index<1>(cpu, cpu->Y, cpu->A);
    revoze_lda<1>(cpu, 0x00);
    revoze_sta<1>(cpu, revoze_ea_dp_indirect_y(cpu, 0x92));
    revoze_pull_index<1>(cpu, cpu->Y);
    revoze_iny<1>(cpu);
    revoze_dex<1>(cpu);
    if (!cpu->n) revoze_branch_taken(cpu);
  } while (!cpu->n);
  RVZ_BLOCK(0x87C8, RVZ_N(1, 1, 0xFA, 0x60));
  revoze_pull_index<1>(cpu, cpu->X);
  RVZ_RTS(0x87C9);
}
RVZ_ROUTINE(FireShot_Draw, 0x08877C, M1X1)
