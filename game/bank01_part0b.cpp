// Translated game routines with entries in $01:D800-$01:DFFF: push blocks, the
// single 16x16 tile replacement of a tile object with its stripe records,
// lifting and the hammer indoors, the group reveal under lifted objects and
// the pixel position of a tile object.
#include "runtime/revoze_toolkit.h"

int RoguesAttic_DrawLightenedHole_M0X0(CpuState *cpu);

// ---------------------------------------------------------------------------
// Tile-object list ($0500 kind, $0520 aux, $0540 position, $0560/$0580/
// $05A0/$05C0 replacement words top-left, bottom-left, top-right,
// bottom-right; slot offset Y = 2 x slot) and the stripe list at $1002 +
// $1000 (records: video address high byte first, $0100, one tile word).

// $01:D81B Dungeon_PushBlock_Handler: the push-block slots from $042C up to
// $0478 ($0478 - $042C even and not negative), each block's state advanced:
// 1 a move starts (the block's old place redrawn, its position moved by the
// push direction's delta at $01:D7C0 + $0474), 2 sliding (arrived: the
// landing check), 4 falling. The slot loop lies before the entry, at $01:D7C8.
RVZ_SHARED_BODY(Dungeon_PushBlock_Handler) {
  for (;;) {
    RVZ_BLOCK(0xD81B, RVZ_N(0, 0, 0xC2, 0xAC, 0xCC, 0xD0));
    revoze_rep(cpu, 0x30);
    revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x042C));
    revoze_cpy<0>(cpu, revoze_ea_abs(cpu, 0x0478));
    if (cpu->z) break;
    revoze_branch_taken(cpu);
    RVZ_BLOCK(0xD7C8, RVZ_N(0, 0, 0xB9, 0xF0));
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->Y));
    RVZ_BRANCH(cpu->z, next);
    RVZ_BLOCK(0xD7CD, RVZ_N(0, 0, 0xC9, 0xD0));
    revoze_cmp<0>(cpu, 0x0001);
    RVZ_BRANCH(!cpu->z, sliding);
    RVZ_BLOCK(0xD7D2, RVZ_N(0, 0, 0x20));
    RVZ_JSR(0xD828, 0xD7D2);
    RVZ_BLOCK(0xD7D5, RVZ_N(0, 0, 0xAE, 0xB9, 0x18, 0x7F, 0x99, 0x80));
    revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x0474));
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->Y));
    revoze_set_c(cpu, false);
    revoze_adc<0>(cpu, revoze_ea_long(0x01D7C0, cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0540, cpu->Y));
    goto advance;
  sliding:
    RVZ_BLOCK(0xD7E5, RVZ_N(0, 0, 0xC9, 0xD0));
    revoze_cmp<0>(cpu, 0x0002);
    RVZ_BRANCH(!cpu->z, falling);
    RVZ_BLOCK(0xD7EA, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x22));
    revoze_sep(cpu, 0x30);
    RVZ_JSL(0x07EDB5, 0xD7EC);
    RVZ_BLOCK(0xD7F0, RVZ_N(0, 0, 0xC2, 0xAC, 0xB9, 0xC9, 0xD0));
    revoze_rep(cpu, 0x30);
    revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x042C));
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->Y));
    revoze_cmp<0>(cpu, 0x0003);
    RVZ_BRANCH(!cpu->z, next);
    RVZ_BLOCK(0xD7FD, RVZ_N(0, 0, 0x20));
    RVZ_JSR(0xD8D4, 0xD7FD);
    RVZ_BLOCK(0xD800, RVZ_N(0, 0, 0x80));
    goto advance;
  falling:
    RVZ_BLOCK(0xD802, RVZ_N(0, 0, 0xC9, 0xD0));
    revoze_cmp<0>(cpu, 0x0004);
    RVZ_BRANCH(!cpu->z, next);
    RVZ_BLOCK(0xD807, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0x22));
    revoze_sep(cpu, 0x30);
    RVZ_JSL(0x07EDF9, 0xD809);
    RVZ_BLOCK(0xD80D, RVZ_N(1, 1, 0x80));
    goto next;
  advance:
    RVZ_BLOCK(0xD80F, RVZ_N(0, 0, 0xAE, 0xFE));
    revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x042C));
    revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x0500, cpu->X));
  next:
    // After a falling step the widths are 8-bit: the cursor's low byte only.
    if (cpu->m) {
      RVZ_BLOCK(0xD815, RVZ_N(1, 1, 0xEE, 0xEE));
      revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x042C));
      revoze_inc<1>(cpu, revoze_ea_abs(cpu, 0x042C));
    } else {
      RVZ_BLOCK(0xD815, RVZ_N(0, 0, 0xEE, 0xEE));
      revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042C));
      revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042C));
    }
  }
  RVZ_BLOCK(0xD825, RVZ_N(0, 0, 0xE2, 0x6B));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xD827);
}
RVZ_SHARED_ROUTINE(Dungeon_PushBlock_Handler, 0x01D81B, M0X0, M0X1, M1X0, M1X1)

namespace {

// The stripe tail at $01:D87F, entered with A = the block's attribute pair
// and X = its attribute index: the two attribute words of the block, then four
// one-tile stripe records (top-left, bottom-left, top-right, bottom-right)
// whose tile words the caller has stored, the $FFFF end, $1000 + $18, and the
// stripe upload request. Returns with 16-bit registers.
template <int X>
int stripe_tail(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xD87F, RVZ_N(0, X, 0x9F, 0x9F, 0xAE, 0xA9, 0x20));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_long(0x7F2040, cpu->X));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x1000));
  revoze_lda<0>(cpu, 0x0000);
  RVZ_JSR(0xD98E, 0xD88D);
  constexpr uint16_t kOffsets[3] = {0x0080, 0x0002, 0x0082};
  for (int k = 0; k < 3; k++) {
    const uint16_t block = uint16_t(0xD890 + 9 * k);
    RVZ_BLOCK(block, RVZ_N(0, X, 0x9D, 0xA9, 0x20));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x1002 + 6 * k), cpu->X));
    revoze_lda<0>(cpu, kOffsets[k]);
    RVZ_JSR(0xD98E, uint16_t(block + 6));
  }
  RVZ_BLOCK(0xD8AB, RVZ_N(0, X, 0x9D, 0xA9, 0x9D, 0x9D, 0x9D, 0x9D, 0xA9, 0x9D, 0x8A, 0x18, 0x69,
                          0x8D, 0xE2) +
                        RVZ_N(1, X, 0xA9, 0x85, 0xC2, 0x60));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1014, cpu->X));
  revoze_lda<0>(cpu, 0x0100);
  for (uint16_t k = 0; k < 4; k++) revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0x1004 + 6 * k), cpu->X));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x101A, cpu->X));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0018);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1000));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x14));
  revoze_rep(cpu, 0x30);
  RVZ_RTS(0xD8D3);
}

}  // namespace

// $01:D828 RoomDraw_16x16Single: slot Y's replacement words into the tile map
// at its position (bits 0-13), its four attribute bytes set to the default
// attribute of the bottom-right word's character ($7E:FE00 + char), and four
// stripe records queued.
RVZ_BODY(RoomDraw_16x16Single) {
  RVZ_BLOCK(0xD828, RVZ_N(0, X, 0xAE, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x9D, 0xB9, 0x29,
                          0xAA, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0xB9, 0x9F, 0x29, 0xAA, 0xBF,
                          0x29, 0x85, 0x85, 0xB9, 0x29, 0x4A, 0xAA, 0xA5));
  constexpr uint16_t kRepl[4] = {0x0560, 0x0580, 0x05A0, 0x05C0};
  constexpr uint16_t kRecordWord[4] = {0x1006, 0x100C, 0x1012, 0x1018};
  constexpr uint32_t kTile[4] = {0x7E2000, 0x7E2080, 0x7E2002, 0x7E2082};
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x1000));
  for (int k = 0; k < 4; k++) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, kRepl[k], cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, kRecordWord[k], cpu->X));
  }
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->Y));
  revoze_and<0>(cpu, 0x3FFF);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  for (int k = 0; k < 4; k++) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, kRepl[k], cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_long(kTile[k], cpu->X));
  }
  revoze_and<0>(cpu, 0x03FF);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EFE00, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->Y));
  revoze_and<0>(cpu, 0x3FFF);
  revoze_lsr_a<0>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  return stripe_tail<X>(cpu, f);
}
RVZ_ROUTINE(RoomDraw_16x16Single, 0x01D828, M0X0, M0X1)

// $01:D8D4 PushBlock_CheckForPit: a block that has just arrived. Without the
// bit-14 flag it toggles the push trigger ($0641 bit 0). Over a pit ($20) it
// starts falling (sound $20, its pit record at $7E:F940 + aux); elsewhere it
// is drawn at rest ($0922/$0923/$0932/$0933, attributes $27) and queued, its
// moving-block slot is freed and its state becomes $FFFF, or 4 on the
// resting tile $23 (with $0466 = $0468 XOR 1); the handler then adds one.
RVZ_BODY(PushBlock_CheckForPit) {
  RVZ_BLOCK(0xD8D4, RVZ_N(0, 0, 0xB9, 0x0A, 0x30));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->Y));
  revoze_asl_a<0>(cpu);
  RVZ_BRANCH(cpu->n, noswitch);
  RVZ_BLOCK(0xD8DA, RVZ_N(0, 0, 0xAD, 0x49, 0x8D));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0641));
  revoze_eor<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0641));
noswitch:
  RVZ_BLOCK(0xD8E3, RVZ_N(0, 0, 0xB9, 0x4A, 0xAA, 0xBF, 0x29, 0xC9, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->Y));
  revoze_lsr_a<0>(cpu);
  // The attribute index of a position with bit 14 or 15 set would lie past
  // the two attribute tables: it is kept to their $2000 bytes.
  revoze_set_index<0>(cpu, cpu->X, uint16_t(cpu->A & 0x1FFF));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0020);
  RVZ_BRANCH(!cpu->z, landed);
  RVZ_BLOCK(0xD8F4, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 0, 0x8D, 0xC2) +
                        RVZ_N(0, 0, 0xAC, 0xB9, 0xAA, 0xAF, 0x29, 0x9F, 0xB9, 0x9F, 0x60));
  revoze_sep(cpu, 0x20);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_rep(cpu, 0x20);
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0520, cpu->Y));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC000));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EF940, cpu->X));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_long(0x7EF942, cpu->X));
  RVZ_RTS(0xD914);
landed:
  RVZ_BLOCK(0xD915, RVZ_N(0, 0, 0x48, 0xDA, 0xAE, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D, 0xA9, 0x9D,
                          0xB9, 0x29, 0xAA, 0xA9, 0x9F, 0xA9, 0x9F, 0xA9, 0x9F, 0xA9, 0x9F, 0x98,
                          0x85, 0xE2) +
                        RVZ_N(1, 0, 0xAD, 0x3A, 0x0A, 0xC5, 0xD0));
  {
    constexpr uint16_t kRestTiles[4] = {0x0922, 0x0923, 0x0932, 0x0933};
    constexpr uint16_t kRecordWord[4] = {0x1006, 0x1012, 0x100C, 0x1018};
    constexpr uint32_t kTile[4] = {0x7E2000, 0x7E2002, 0x7E2080, 0x7E2082};
    revoze_pha<0>(cpu);
    revoze_push_index<0>(cpu, cpu->X);
    revoze_ldx<0>(cpu, revoze_ea_abs(cpu, 0x1000));
    for (int k = 0; k < 4; k++) {
      revoze_lda<0>(cpu, kRestTiles[k]);
      revoze_sta<0>(cpu, revoze_ea_abs(cpu, kRecordWord[k], cpu->X));
    }
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->Y));
    revoze_and<0>(cpu, 0x3FFF);
    revoze_set_index<0>(cpu, cpu->X, cpu->A);
    for (int k = 0; k < 4; k++) {
      revoze_lda<0>(cpu, kRestTiles[k]);
      revoze_sta<0>(cpu, revoze_ea_long(kTile[k], cpu->X));
    }
  }
  // The block's moving-block slot: $05FD when it names the block, else $05FC.
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x72));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x05FD));
  revoze_dec_a<1>(cpu);
  revoze_asl_a<1>(cpu);
  revoze_cmp<1>(cpu, revoze_ea_dp(cpu, 0x72));
  RVZ_BRANCH(!cpu->z, slot0);
  RVZ_BLOCK(0xD963, RVZ_N(1, 0, 0x9C, 0x80));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x05FD));
  goto freed;
slot0:
  RVZ_BLOCK(0xD968, RVZ_N(1, 0, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x05FC));
freed:
  RVZ_BLOCK(0xD96B, RVZ_N(1, 0, 0xC2) + RVZ_N(0, 0, 0xFA, 0x68, 0xC9, 0xD0));
  revoze_rep(cpu, 0x20);
  revoze_pull_index<0>(cpu, cpu->X);
  revoze_pla<0>(cpu);
  revoze_cmp<0>(cpu, 0x0023);
  RVZ_BRANCH(!cpu->z, rest);
  RVZ_BLOCK(0xD974, RVZ_N(0, 0, 0xAD, 0x49, 0x8D, 0xA9, 0x80));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0468));
  revoze_eor<0>(cpu, 0x0001);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0466));
  revoze_lda<0>(cpu, 0x0004);
  goto state;
rest:
  RVZ_BLOCK(0xD982, RVZ_N(0, 0, 0xA9));
  revoze_lda<0>(cpu, 0xFFFF);
state:
  RVZ_BLOCK(0xD985, RVZ_N(0, 0, 0x99, 0xA9, 0x4C));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0500, cpu->Y));
  revoze_lda<0>(cpu, 0x2727);
  return stripe_tail<0>(cpu, f);
}
RVZ_ROUTINE(PushBlock_CheckForPit, 0x01D8D4, M0X0)

// $01:D98E bank_01_D98E: the video word address of slot Y's position (bits
// 0-13) + A, bytes exchanged (the stripe records' high-byte-first order).
RVZ_BODY(bank_01_D98E) {
  RVZ_BLOCK(0xD98E, RVZ_N(0, X, 0x85, 0xB9, 0x29, 0x18, 0x65, 0x85, 0x29, 0xF0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->Y));
  revoze_and<0>(cpu, 0x3FFF);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<0>(cpu, 0x0040);
  RVZ_BRANCH(cpu->z, low);
  RVZ_BLOCK(0xD9A0, RVZ_N(0, X, 0xA9));
  revoze_lda<0>(cpu, 0x0400);
low:
  RVZ_BLOCK(0xD9A3, RVZ_N(0, X, 0x85, 0xA5, 0x4A, 0x29, 0x04, 0xA5, 0x29, 0x4A, 0x4A, 0x05, 0xEB,
                          0x60));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lsr_a<0>(cpu);
  revoze_and<0>(cpu, 0x181F);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_and<0>(cpu, 0x0F80);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_ora<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_xba(cpu);
  RVZ_RTS(0xD9B7);
}
RVZ_ROUTINE(bank_01_D98E, 0x01D98E, M0X0, M0X1)

namespace {

// $01:DAAE-$01:DAB5, shared by the lift and the lightened hole: the object's
// pixel position from ManipBlock_Something, A = $06, 8-bit registers, RTL.
int pixels_and_return(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xDAAE, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xDB41, 0xDAAE);
  RVZ_BLOCK(0xDAB1, RVZ_N(0, 0, 0xA5, 0xE2, 0x6B));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xDAB5);
}

// $01:DAB6-$01:DABA: nothing acted on; A = 0 with 8-bit registers, RTL.
int nothing_acted_on(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xDAB6, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xA9, 0x6B));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x00);
  RVZ_RTL(0xDABA);
}

// The probe of the lift routines: probe Y = player_y + the word at $01:D9BA +
// facing, probe X = player_x + the word at $01:D9C2 + facing, and $06 = their
// attribute index (((Y AND $01F8) x 8) OR ((X AND $01F8) / 8), + $1000 on the
// second layer). `keep` also stores the probe in $00/$C8 and $02/$CA.
inline void lift_probe(CpuState *cpu, bool keep) {
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x01D9BA, cpu->X));
  if (keep) {
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x00C8));
  }
  revoze_and<0>(cpu, 0x01F8);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_long(0x01D9C2, cpu->X));
  if (keep) {
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x00CA));
  }
  revoze_and<0>(cpu, 0x01F8);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_lsr_a<0>(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_and<0>(cpu, 0x00FF);
}

}  // namespace

// $01:D748 Dungeon_CheckForAndIDLiftableTile: the tile in front of the
// player; carry set with A = the kind id when it is a tile object ($7n
// attribute, kind word not 0) - $55 for the $2020 form, else the byte at
// $01:D9E2 + sub-kind x 2 - and carry clear with A = its attribute otherwise.
RVZ_SHARED_BODY(Dungeon_CheckForAndIDLiftableTile) {
  RVZ_BLOCK(0xD748, RVZ_N(0, 0, 0xC2, 0xA5, 0x29, 0xAA, 0xA5, 0x18, 0x7F, 0x29, 0x0A, 0x0A, 0x0A,
                          0x85, 0xA5, 0x18, 0x7F, 0x29, 0x4A, 0x4A, 0x4A, 0x04, 0xA5, 0x29, 0xF0));
  lift_probe(cpu, false);
  RVZ_BRANCH(cpu->z, probe);
  RVZ_BLOCK(0xD775, RVZ_N(0, 0, 0xA9, 0x04));
  revoze_lda<0>(cpu, 0x1000);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x06));
probe:
  RVZ_BLOCK(0xD77A, RVZ_N(0, 0, 0xA6, 0xBF, 0x29, 0xC9, 0xD0));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_and<0>(cpu, 0x00F0);
  revoze_cmp<0>(cpu, 0x0070);
  RVZ_BRANCH(!cpu->z, other);
  RVZ_BLOCK(0xD788, RVZ_N(0, 0, 0xBF, 0x29, 0x0A, 0xAA, 0xBD, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->X));
  RVZ_BRANCH(cpu->z, other);
  RVZ_BLOCK(0xD796, RVZ_N(0, 0, 0xA0, 0x29, 0xC9, 0xF0));
  revoze_ldy<0>(cpu, 0x0055);
  revoze_and<0>(cpu, 0xF0F0);
  revoze_cmp<0>(cpu, 0x2020);
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0xD7A1, RVZ_N(0, 0, 0xBD, 0x29, 0x0A, 0xAA, 0xBF, 0xA8));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->X));
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x01D9E2, cpu->X));
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
found:
  RVZ_BLOCK(0xD7AE, RVZ_N(0, 0, 0x98, 0x38, 0xE2, 0x6B));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, true);
  revoze_sep(cpu, 0x30);
  RVZ_RTL(0xD7B2);
other:
  RVZ_BLOCK(0xD7B3, RVZ_N(0, 0, 0xA6, 0xBF, 0xE2, 0x18, 0x6B));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_sep(cpu, 0x30);
  revoze_set_c(cpu, false);
  RVZ_RTL(0xD7BC);
}
RVZ_SHARED_ROUTINE(Dungeon_CheckForAndIDLiftableTile, 0x01D748, M0X0, M0X1, M1X0, M1X1)

// $01:D9EC Dungeon_LiftAndReplaceLiftable: lifts the tile object in front of
// the player. A $1010-form object: its hidden item revealed, its block
// redrawn with the replacement tiles, its pixel position in $00/$02 and A =
// its kind id from $01:D9E2. A $2020-form part: the group from its first part
// goes to RoguesAttic_DrawLightenedHole (A = $55). Anything else: A = 0.
RVZ_SHARED_BODY(Dungeon_LiftAndReplaceLiftable) {
  RVZ_BLOCK(0xD9EC, RVZ_N(0, 0, 0xC2, 0xA5, 0x29, 0xAA, 0xA5, 0x18, 0x7F, 0x85, 0x8D, 0x29, 0x0A,
                          0x0A, 0x0A, 0x85, 0xA5, 0x18, 0x7F, 0x85, 0x8D, 0x29, 0x4A, 0x4A, 0x4A,
                          0x04, 0xA5, 0x29, 0xF0));
  lift_probe(cpu, true);
  RVZ_BRANCH(cpu->z, probe);
  RVZ_BLOCK(0xDA23, RVZ_N(0, 0, 0xA9, 0x04));
  revoze_lda<0>(cpu, 0x1000);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x06));
probe:
  RVZ_BLOCK(0xDA28, RVZ_N(0, 0, 0xA6, 0xBF, 0x29, 0x0A, 0xA8, 0xB9, 0x29, 0xC9, 0xD0));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->Y));
  revoze_and<0>(cpu, 0xF0F0);
  revoze_cmp<0>(cpu, 0x1010);
  RVZ_BRANCH(!cpu->z, notlift);
  RVZ_BLOCK(0xDA3E, RVZ_N(0, 0, 0xB9, 0x48, 0x8C, 0xB9, 0x20));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->Y));
  revoze_pha<0>(cpu);
  revoze_sty<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->Y));
  RVZ_JSR(0xE6B2, 0xDA48);
  RVZ_BLOCK(0xDA4B, RVZ_N(0, 0, 0xAC, 0x20));
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  RVZ_JSR(0xD828, 0xDA4E);
  RVZ_BLOCK(0xDA51, RVZ_N(0, 0, 0x68, 0x29, 0x0A, 0xAA, 0xBF, 0x85, 0x80));
  revoze_pla<0>(cpu);
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x01D9E2, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  return pixels_and_return(cpu, f);
notlift:
  RVZ_BLOCK(0xDA5F, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x2020);
  if (!cpu->z) {
    revoze_branch_taken(cpu);
    return nothing_acted_on(cpu, f);
  }
  RVZ_BLOCK(0xDA64, RVZ_N(0, 0, 0xB9, 0x29, 0x0A, 0x85, 0x98, 0x38, 0xE5));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->Y));
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_a<0>(cpu, cpu->Y);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, 0x00));
  return revoze_tail_variant(cpu, f, RoguesAttic_DrawLightenedHole_M0X0);
}
RVZ_SHARED_ROUTINE(Dungeon_LiftAndReplaceLiftable, 0x01D9EC, M0X0, M0X1, M1X0, M1X1)

// $01:DA71 RoguesAttic_DrawLightenedHole: the four tile objects from slot A
// on, the first one's hidden item revealed, all four redrawn with their
// replacement tiles; $00/$02 = the first one's pixel position, A = $06
// ($5555 unless a callee changed it).
RVZ_BODY(RoguesAttic_DrawLightenedHole) {
  RVZ_BLOCK(0xDA71, RVZ_N(0, 0, 0x8D, 0x48, 0xA8, 0x5A, 0xB9, 0x20));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_pha<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_push_index<0>(cpu, cpu->Y);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->Y));
  RVZ_JSR(0xE6B2, 0xDA7A);
  RVZ_BLOCK(0xDA7D, RVZ_N(0, 0, 0x7A, 0x20));
  revoze_pull_index<0>(cpu, cpu->Y);
  RVZ_JSR(0xD828, 0xDA7E);
  for (uint16_t k = 0; k < 3; k++) {
    const uint16_t block = uint16_t(0xDA81 + 12 * k);
    RVZ_BLOCK(block, RVZ_N(0, 0, 0xEE, 0xEE, 0xAC, 0x20));
    revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042C));
    revoze_inc<0>(cpu, revoze_ea_abs(cpu, 0x042C));
    revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x042C));
    RVZ_JSR(0xD828, uint16_t(block + 9));
  }
  RVZ_BLOCK(0xDAA5, RVZ_N(0, 0, 0xA9, 0x85, 0x68, 0x8D));
  revoze_lda<0>(cpu, 0x5555);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  return pixels_and_return(cpu, f);
}
RVZ_ROUTINE(RoguesAttic_DrawLightenedHole, 0x01DA71, M0X0)

// $01:DABB HandleItemTileAction_Dungeon: the hammer indoors (bit 1 of $0301)
// on the tile at $00 (pixel Y) / $02 (tile column): a peg ($4040) is
// flattened with sound $11; a $1010-form object is smashed (item revealed,
// block redrawn, debris sprite spawned, then AncillaAdd_BushPoof, whose A is
// the result). Anything else: A = 0.
RVZ_SHARED_BODY(HandleItemTileAction_Dungeon) {
  RVZ_BLOCK(0xDABB, RVZ_N(0, 0, 0xC2, 0xAD, 0x29, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0301));
  revoze_and<0>(cpu, 0x0002);
  RVZ_BRANCH(cpu->z, nothing);
  RVZ_BLOCK(0xDAC5, RVZ_N(0, 0, 0xA5, 0x29, 0x0A, 0x0A, 0x0A, 0x65, 0x85, 0xA5, 0x29, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0x01F8);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, struck);
  RVZ_BLOCK(0xDAD8, RVZ_N(0, 0, 0xA5, 0x09, 0x85));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_ora<0>(cpu, 0x1000);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
struck:
  RVZ_BLOCK(0xDADF, RVZ_N(0, 0, 0xA6, 0xBF, 0x29, 0xC9, 0xD0));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_and<0>(cpu, 0x00F0);
  revoze_cmp<0>(cpu, 0x0070);
  RVZ_BRANCH(!cpu->z, nothing);
  RVZ_BLOCK(0xDAED, RVZ_N(0, 0, 0xBF, 0x29, 0x0A, 0xA8, 0xB9, 0x29, 0xC9, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->Y));
  revoze_and<0>(cpu, 0xF0F0);
  revoze_cmp<0>(cpu, 0x4040);
  RVZ_BRANCH(cpu->z, peg);
  RVZ_BLOCK(0xDB01, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x1010);
  RVZ_BRANCH(!cpu->z, nothing);
  // Smash.
  RVZ_BLOCK(0xDB06, RVZ_N(0, 0, 0x8C, 0xB9, 0x20));
  revoze_sty<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->Y));
  RVZ_JSR(0xE6B2, 0xDB0C);
  RVZ_BLOCK(0xDB0F, RVZ_N(0, 0, 0xAC, 0x20));
  revoze_ldy<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  RVZ_JSR(0xD828, 0xDB12);
  RVZ_BLOCK(0xDB15, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xDB41, 0xDB15);
  RVZ_BLOCK(0xDB18, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xAD, 0x09, 0x8D, 0xA9, 0x22));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0B9C));
  revoze_ora<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0B9C));
  revoze_lda<1>(cpu, 0x01);
  RVZ_JSL(0x06812D, 0xDB24);
  RVZ_BLOCK(0xDB28, RVZ_N(1, 1, 0x5C));
  RVZ_JML(0x0991C3, 0xDB28);
peg:
  RVZ_BLOCK(0xDB2C, RVZ_N(0, 0, 0xB9, 0x48, 0x8C, 0x20));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0500, cpu->Y));
  revoze_pha<0>(cpu);
  revoze_sty<0>(cpu, revoze_ea_abs(cpu, 0x042C));
  RVZ_JSR(0xD828, 0xDB33);
  RVZ_BLOCK(0xDB36, RVZ_N(0, 0, 0x68, 0xE2) + RVZ_N(1, 1, 0xA9, 0x8D, 0xA9, 0x6B));
  revoze_pla<0>(cpu);
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x11);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_lda<1>(cpu, 0x00);
  RVZ_RTL(0xDB40);
nothing:
  return nothing_acted_on(cpu, f);
}
RVZ_SHARED_ROUTINE(HandleItemTileAction_Dungeon, 0x01DABB, M0X0, M0X1, M1X0, M1X1)

// $01:DB41 ManipBlock_Something: the pixel position of slot $042C's top-left
// tile, X in $00 and Y in $02, bits 9 and up from player_x and player_y.
RVZ_BODY(ManipBlock_Something) {
  RVZ_BLOCK(0xDB41, RVZ_N(0, X, 0xAC, 0xB9, 0x29, 0x0A, 0x0A, 0x85, 0xA5, 0x29, 0x04, 0xB9, 0x29,
                          0x4A, 0x4A, 0x4A, 0x4A, 0x85, 0xA5, 0x29, 0x04, 0x60));
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x042C));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->Y));
  revoze_and<0>(cpu, 0x007E);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x22));
  revoze_and<0>(cpu, 0xFE00);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x0540, cpu->Y));
  revoze_and<0>(cpu, 0x1F80);
  for (int k = 0; k < 4; k++) revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_and<0>(cpu, 0xFE00);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x02));
  RVZ_RTS(0xDB68);
}
RVZ_ROUTINE(ManipBlock_Something, 0x01DB41, M0X0, M0X1)
