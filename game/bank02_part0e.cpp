// Translated game routines with entries in $02:F000-$02:F7FF: the overworld's
// initial screen views and their dispatch, the map16 stripe building of
// scrolling and transitions, and the map32 definition parser.
#include "runtime/revoze_toolkit.h"

// $02:F031 CreateInitialNewScreenMapToScroll: picks the initial view of a new
// screen by the low byte of $0416 (1 east, 2 west, 4 south, 8 north) through
// the jump table at $F00D, or the one at $F01F for the areas whose byte at
// $02:F88D is not 0. The target comes from the ROM table as the processor
// reads it (a value without a view reaches a routine that only clears the
// submodule); the chosen routine returns to this routine's caller.
RVZ_SHARED_BODY(CreateInitialNewScreenMapToScroll) {
  RVZ_BLOCK(0xF031, RVZ_N(1, 1, 0xE2, 0xA6, 0xBF, 0xD0));
  revoze_sep(cpu, 0x30);
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x02F88D, cpu->X));
  RVZ_BRANCH(!cpu->z, small_area);
  RVZ_BLOCK(0xF03B, RVZ_N(1, 1, 0xAD, 0x0A, 0xAA, 0x7C));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0xF00D), 0xF040);
small_area:
  RVZ_BLOCK(0xF043, RVZ_N(1, 1, 0xAD, 0x0A, 0xAA, 0x7C));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_asl_a<1>(cpu);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  RVZ_JMP_COMPUTED(revoze_target_indirect_x(cpu, 0xF01F), 0xF048);
}
RVZ_SHARED_ROUTINE(CreateInitialNewScreenMapToScroll, 0x02F031, M0X0, M0X1, M1X0, M1X1)

// The initial views of a new screen. Each switches to 16-bit registers, sets
// the view position ($84 map16 offset, $86 tile-map column, $88 tile-map row),
// an empty stripe list ($0E = 0) and the stripe count $08, and has the list
// built by the row ($02:EF7A) or column ($02:EFB3) stripe driver, which steps
// north or west after each stripe. The views of 8 stripes then move the
// position on (line + 9 modulo 32, offset back by $0B80 rows or $2E columns)
// so the scrolling that follows continues from there. The Small views serve
// the areas built from fixed positions: they first save the adjusted current
// position at $7E:C172/$C174/$C176 for the end of the transition to restore.

// The common tail of the views of 8 stripes: line = (line + 9) & $1F, then
// $84 -= back; 8-bit registers and return.
template <uint8_t Line>
int initial_view_step_on(CpuState *cpu, RevozeFrame &f, uint16_t block, uint16_t back) {
  RVZ_BLOCK(block, RVZ_N(0, 0, 0xA5, 0x18, 0x69, 0x29, 0x85, 0xA5, 0x38, 0xE9, 0x85, 0xE2, 0x60));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, Line));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0009);
  revoze_and<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, Line));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, back);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(uint16_t(block + 21));
}
// The tail of the views of 7 stripes: 8-bit registers and return.
inline int initial_view_finish(CpuState *cpu, RevozeFrame &f, uint16_t block) {
  RVZ_BLOCK(block, RVZ_N(0, 0, 0xE2, 0x60));
  revoze_sep(cpu, 0x30);
  RVZ_RTS(uint16_t(block + 2));
}
// The stores that start a build: list offset 0 and the stripe count.
inline void initial_view_start_list(CpuState *cpu, uint16_t count) {
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, count);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
}

RVZ_SHARED_BODY(CreateInitialOWScreenView_Big_North) {
  RVZ_BLOCK(0xF06B, RVZ_N(0, 0, 0xC2, 0xA5, 0x18, 0x69, 0x85, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0380);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_lda<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
  initial_view_start_list(cpu, 7);
  RVZ_JSR(0xEF7A, 0xF081);
  return initial_view_finish(cpu, f, 0xF084);
}
RVZ_SHARED_ROUTINE(CreateInitialOWScreenView_Big_North, 0x02F06B, M0X0, M0X1, M1X0, M1X1)

RVZ_SHARED_BODY(CreateInitialOWScreenView_Big_South) {
  RVZ_BLOCK(0xF087, RVZ_N(0, 0, 0xC2, 0xA5));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  // The offset within its map16 row: $80 taken off until it is below $80.
reduce:
  RVZ_BLOCK(0xF08B, RVZ_N(0, 0, 0xC9, 0x90));
  revoze_cmp<0>(cpu, 0x0080);
  RVZ_BRANCH(!cpu->c, reduced);
  RVZ_BLOCK(0xF090, RVZ_N(0, 0, 0xE9, 0x80));
  revoze_sbc<0>(cpu, 0x0080);
  goto reduce;
reduced:
  RVZ_BLOCK(0xF095, RVZ_N(0, 0, 0x18, 0x69, 0x85, 0x64, 0xA9, 0x85, 0xA9, 0x85, 0x20));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0780);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0x0007);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_lda<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_JSR(0xEF7A, 0xF0A7);
  return initial_view_step_on<0x88>(cpu, f, 0xF0AA, 0x0B80);
}
RVZ_SHARED_ROUTINE(CreateInitialOWScreenView_Big_South, 0x02F087, M0X0, M0X1, M1X0, M1X1)

RVZ_SHARED_BODY(CreateInitialOWScreenView_Big_West) {
  RVZ_BLOCK(0xF0C0, RVZ_N(0, 0, 0xC2, 0xA5, 0x18, 0x69, 0x85, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x000E);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_lda<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x86));
  initial_view_start_list(cpu, 7);
  RVZ_JSR(0xEFB3, 0xF0D6);
  return initial_view_finish(cpu, f, 0xF0D9);
}
RVZ_SHARED_ROUTINE(CreateInitialOWScreenView_Big_West, 0x02F0C0, M0X0, M0X1, M1X0, M1X1)

RVZ_SHARED_BODY(CreateInitialOWScreenView_Big_East) {
  RVZ_BLOCK(0xF0DC, RVZ_N(0, 0, 0xC2, 0xA5, 0x38, 0xE9, 0x18, 0x69, 0x85, 0x64, 0xA9, 0x85,
                          0xA9, 0x85, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0060);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x001E);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0x0007);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_lda<0>(cpu, 0x0008);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_JSR(0xEFB3, 0xF0F6);
  return initial_view_step_on<0x86>(cpu, f, 0xF0F9, 0x002E);
}
RVZ_SHARED_ROUTINE(CreateInitialOWScreenView_Big_East, 0x02F0DC, M0X0, M0X1, M1X0, M1X1)

// The saves of the Small views: $C172 = A (the adjusted offset), then the
// given column and row words, each a long store to $7E.
inline void initial_view_save_position(CpuState *cpu, bool colFromDp, uint16_t col,
                                       bool rowFromDp, uint16_t row) {
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC172));
  if (colFromDp)
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x86));
  else
    revoze_lda<0>(cpu, col);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC174));
  if (rowFromDp)
    revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x88));
  else
    revoze_lda<0>(cpu, row);
  revoze_sta<0>(cpu, revoze_ea_long(0x7EC176));
}

RVZ_SHARED_BODY(CreateInitialOWScreenView_Small_North) {
  RVZ_BLOCK(0xF10F, RVZ_N(0, 0, 0xC2, 0xA5, 0x38, 0xE9, 0x8F, 0xA5, 0x8F, 0xA9, 0x8F, 0xA9, 0x85,
                          0x64, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0700);
  initial_view_save_position(cpu, true, 0, false, 0x000A);
  revoze_lda<0>(cpu, 0x1390);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_lda<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
  initial_view_start_list(cpu, 7);
  RVZ_JSR(0xEF7A, 0xF13B);
  return initial_view_finish(cpu, f, 0xF13E);
}
RVZ_SHARED_ROUTINE(CreateInitialOWScreenView_Small_North, 0x02F10F, M0X0, M0X1, M1X0, M1X1)

RVZ_SHARED_BODY(CreateInitialOWScreenView_Small_South) {
  RVZ_BLOCK(0xF141, RVZ_N(0, 0, 0xC2, 0xA5, 0x29, 0x8F, 0xA5, 0x8F, 0xA9, 0x8F, 0xA9, 0x85, 0x64,
                          0xA9, 0x85, 0x64, 0xA9, 0x85, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_and<0>(cpu, 0x00FF);
  initial_view_save_position(cpu, true, 0, false, 0x0018);
  revoze_lda<0>(cpu, 0x0790);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_lda<0>(cpu, 0x0007);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
  initial_view_start_list(cpu, 8);
  RVZ_JSR(0xEF7A, 0xF16C);
  return initial_view_step_on<0x88>(cpu, f, 0xF16F, 0x0B80);
}
RVZ_SHARED_ROUTINE(CreateInitialOWScreenView_Small_South, 0x02F141, M0X0, M0X1, M1X0, M1X1)

RVZ_SHARED_BODY(CreateInitialOWScreenView_Small_West) {
  RVZ_BLOCK(0xF185, RVZ_N(0, 0, 0xC2, 0xA5, 0x38, 0xE9, 0x8F, 0xA9, 0x8F, 0xA5, 0x8F, 0xA9, 0x85,
                          0x64, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0020);
  initial_view_save_position(cpu, false, 0x0008, true, 0);
  revoze_lda<0>(cpu, 0x044E);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_lda<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x86));
  initial_view_start_list(cpu, 7);
  RVZ_JSR(0xEFB3, 0xF1B1);
  return initial_view_finish(cpu, f, 0xF1B4);
}
RVZ_SHARED_ROUTINE(CreateInitialOWScreenView_Small_West, 0x02F185, M0X0, M0X1, M1X0, M1X1)

RVZ_SHARED_BODY(CreateInitialOWScreenView_Small_East) {
  RVZ_BLOCK(0xF1B7, RVZ_N(0, 0, 0xC2, 0xA5, 0x38, 0xE9, 0x8F, 0xA9, 0x8F, 0xA5, 0x8F, 0xA9, 0x85,
                          0x64, 0xA9, 0x85, 0x64, 0xA9, 0x85, 0x20));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0060);
  initial_view_save_position(cpu, false, 0x0018, true, 0);
  revoze_lda<0>(cpu, 0x041E);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_lda<0>(cpu, 0x0007);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x86));
  initial_view_start_list(cpu, 8);
  RVZ_JSR(0xEFB3, 0xF1E3);
  return initial_view_step_on<0x86>(cpu, f, 0xF1E6, 0x002E);
}
RVZ_SHARED_ROUTINE(CreateInitialOWScreenView_Small_East, 0x02F1B7, M0X0, M0X1, M1X0, M1X1)

// $02:F691 Overworld_ParseMap32Definition: A = map32 number x 2. Expands the
// map32 tile into its four map16 numbers and stores them as words through the
// row pointers [$00] (upper) and [$03] (lower) at Y and Y + 2, then Y += 4.
// The four quadrant tables pack a group of four map32 tiles into 6-byte
// records (four low bytes, then two bytes of high nibbles); a group is decoded
// into the cache at DB:$4400-$4437 once and its key (A & $FFF8) kept at $4440,
// so calls within the group read no ROM.

// The decode of one quadrant record (8-bit A): low bytes to the cache words'
// low halves, then the nibbles of bytes 4 and 5 to their high halves.
inline void parse_map32_decode_record(CpuState *cpu, uint32_t table, uint16_t cache) {
  for (uint16_t k = 0; k < 4; k++) {
    revoze_lda<1>(cpu, revoze_ea_long(table + k, cpu->X));
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, uint16_t(cache + 2 * k)));
  }
  for (uint16_t k = 0; k < 2; k++) {
    revoze_lda<1>(cpu, revoze_ea_long(table + 4 + k, cpu->X));
    revoze_pha<1>(cpu);
    for (int i = 0; i < 4; i++) revoze_lsr_a<1>(cpu);
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, uint16_t(cache + 4 * k + 1)));
    revoze_pla<1>(cpu);
    revoze_and<1>(cpu, 0x0F);
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, uint16_t(cache + 4 * k + 3)));
  }
}
// Cycles of one record's decode: 4 x (LDA long,X; STA abs), 2 x (LDA long,X;
// PHA; LSR A x 4; STA abs; PLA; AND #; STA abs).
template <int X>
constexpr uint32_t kParseMap32RecordCycles =
    RVZ_N(1, X, 0xBF, 0x8D, 0xBF, 0x8D, 0xBF, 0x8D, 0xBF, 0x8D) +
    2 * RVZ_N(1, X, 0xBF, 0x48, 0x4A, 0x4A, 0x4A, 0x4A, 0x8D, 0x68, 0x29, 0x8D);

// $02:F7AD: the stores from the cache, at the index width the path arrives
// with (16-bit after a decode, the entry width when the group was cached).
template <int X>
int Overworld_ParseMap32Definition_store(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xF7AD, RVZ_N(0, X, 0x68, 0x29, 0xAA, 0xBD, 0x97, 0xBD, 0x97, 0xC8, 0xC8, 0xBD,
                          0x97, 0xBD, 0x97, 0xC8, 0xC8, 0x60));
  revoze_pla<0>(cpu);
  revoze_and<0>(cpu, 0x0007);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x4400, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x4420, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x03, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x4410, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x00, cpu->Y));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x4430, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp_indirect_long(cpu, 0x03, cpu->Y));
  revoze_iny<X>(cpu);
  revoze_iny<X>(cpu);
  RVZ_RTS(0xF7CA);
}

RVZ_BODY(Overworld_ParseMap32Definition) {
  RVZ_BLOCK(0xF691, RVZ_N(0, X, 0x48, 0x29, 0xCD, 0xD0));
  revoze_pha<0>(cpu);
  revoze_and<0>(cpu, 0xFFF8);
  revoze_cmp<0>(cpu, revoze_ea_abs(cpu, 0x4440));
  RVZ_BRANCH(!cpu->z, decode);
  RVZ_BLOCK(0xF69A, RVZ_N(0, X, 0x4C));  // JMP to the stores
  return Overworld_ParseMap32Definition_store<X>(cpu, f);
decode:
  RVZ_BLOCK(0xF69D, RVZ_N(0, X, 0x8D, 0x4A, 0x8D, 0x4A, 0x6D, 0xAA, 0xE2) +
                        4 * kParseMap32RecordCycles<X> + RVZ_N(1, X, 0xC2));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4440));
  revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x4442));
  revoze_lsr_a<0>(cpu);
  revoze_adc<0>(cpu, revoze_ea_abs(cpu, 0x4442));
  revoze_set_index<X>(cpu, cpu->X, cpu->A);  // 8-bit index: the low byte of 6g
  revoze_sep(cpu, 0x20);
  parse_map32_decode_record(cpu, 0x038000, 0x4400);
  parse_map32_decode_record(cpu, 0x03B400, 0x4410);
  parse_map32_decode_record(cpu, 0x048000, 0x4420);
  parse_map32_decode_record(cpu, 0x04B400, 0x4430);
  revoze_rep(cpu, 0x30);
  return Overworld_ParseMap32Definition_store<0>(cpu, f);
}
RVZ_ROUTINE(Overworld_ParseMap32Definition, 0x02F691, M0X0, M0X1)

// Rows without native code: they run in the interpreter.
RVZ_ALIAS(Overworld_DecompressAndDrawAllQuadrants, 0x02F54A)
RVZ_ALIAS(Overworld_DecompressAndDrawOneQuadrant, 0x02F595)
RVZ_ALIAS(OverworldLoad_LoadSubOverlayMap32, 0x02F7CB)
