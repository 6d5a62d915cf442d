// Translated game routines with entries in $02:F000-$02:F7FF: the overworld's
// initial screen views and their dispatch, the map16 stripe building of
// scrolling and transitions, and the map32 definition parser.
#include "runtime/revoze_toolkit.h"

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
