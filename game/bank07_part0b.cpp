// Translated game routines with entries in $07:D800-$07:DFFF: the tile probe
// executor (the room's attribute map indoors, the overworld lookup outdoors, or
// the item's action on the tile first), its two attribute-to-handler maps, and
// the fifty-five tile-behaviour handlers that OR the probe bit ($0A) into one
// nibble of the tile-flag words. Handlers are entered by a jump with 16-bit
// registers and return to the executor's caller.
#include "runtime/revoze_toolkit.h"

namespace {

// LDA $0A: the probe bit.
inline void tile_load_probe_bit(CpuState *cpu) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x0A));
}
// ASL A four times: the probe bit moved up one nibble.
inline void tile_shift_nibble(CpuState *cpu) {
  for (int i = 0; i < 4; ++i) revoze_asl_a<0>(cpu);
}
// LDA $06; STA $76: the attribute kept for the movement collision.
inline void tile_keep_attribute(CpuState *cpu) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x76));
}
// LDA $EF; AND #$FF00; ORA #value; STA $EF: the byte $EF set, $F0 kept.
inline void tile_set_ef(CpuState *cpu, uint16_t value) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xEF));
  revoze_and<0>(cpu, 0xFF00);
  revoze_ora<0>(cpu, value);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xEF));
}
// The value of the opcodes LDA dp; AND #imm; ORA #imm; STA dp at 16 bits.
constexpr uint32_t kSetEfCycles = RVZ_N(0, 0, 0xA5, 0x29, 0x09, 0x85);

}  // namespace

// The handlers, for the executor's two maps (defined below in address order).
#define TILE_HANDLERS(H)                                                                        \
  H(DC50) H(DC54) H(DC5D) H(DC61) H(DC72) H(DC7D) H(DC86) H(DC8B) H(DC98) H(DC9E) H(DCA4)       \
  H(DCAE) H(DCB6) H(DCBC) H(DCC2) H(DCC8) H(DCD4) H(DCE0) H(DCEA) H(DD00) H(DD0A) H(DD1B)       \
  H(DD41) H(DD5C) H(DD6A) H(DD9D) H(DDA1) H(DDB1) H(DDCA) H(DDE1) H(DDE5) H(DDEB) H(DDF7)       \
  H(DE17) H(DE29) H(DE2D) H(DE35) H(DE3A) H(DE45) H(DE4F) H(DE5B) H(DE61) H(DE67) H(DE7E)       \
  H(DEAD) H(DEBB) H(DEC5) H(DECF) H(DEDD) H(DEE7) H(DEF1) H(DEFF) H(DF09) H(DF11) H(DF19)
#define TILE_HANDLER_DECLARE(a) int bank_07_##a##_M0X0(CpuState *cpu);
TILE_HANDLERS(TILE_HANDLER_DECLARE)
#undef TILE_HANDLER_DECLARE

namespace {

constexpr RevozeFunc tile_handler_at(uint16_t address) {
  switch (address) {
#define TILE_HANDLER_CASE(a) \
  case 0x##a:                \
    return bank_07_##a##_M0X0;
    TILE_HANDLERS(TILE_HANDLER_CASE)
#undef TILE_HANDLER_CASE
  }
  return nullptr;
}
constexpr bool tile_handler_known(uint16_t address) {
  switch (address) {
#define TILE_HANDLER_CASE(a) \
  case 0x##a:                \
    return true;
    TILE_HANDLERS(TILE_HANDLER_CASE)
#undef TILE_HANDLER_CASE
  }
  return false;
}

struct TileRange {
  uint8_t first, last;
  uint16_t handler;
};

// The indoor map ($07:D7D8): attribute ranges and their handlers.
constexpr TileRange kIndoorRanges[] = {
    {0x00, 0x00, 0xDC54}, {0x01, 0x04, 0xDC50}, {0x05, 0x07, 0xDC54}, {0x08, 0x08, 0xDCB6},
    {0x09, 0x09, 0xDD1B}, {0x0A, 0x0A, 0xDCBC}, {0x0B, 0x0B, 0xDC50}, {0x0C, 0x0C, 0xDC98},
    {0x0D, 0x0D, 0xDDCA}, {0x0E, 0x0E, 0xDC9E}, {0x0F, 0x0F, 0xDCA4}, {0x10, 0x13, 0xDC61},
    {0x14, 0x17, 0xDC54}, {0x18, 0x1B, 0xDC5D}, {0x1C, 0x1C, 0xDCC2}, {0x1D, 0x1D, 0xDC72},
    {0x1E, 0x1F, 0xDC7D}, {0x20, 0x20, 0xDC8B}, {0x21, 0x21, 0xDC54}, {0x22, 0x22, 0xDC86},
    {0x23, 0x25, 0xDC54}, {0x26, 0x26, 0xDC50}, {0x27, 0x27, 0xDDE1}, {0x28, 0x28, 0xDEBB},
    {0x29, 0x29, 0xDEAD}, {0x2A, 0x2B, 0xDEC5}, {0x2C, 0x2C, 0xDECF}, {0x2D, 0x2D, 0xDEDD},
    {0x2E, 0x2E, 0xDECF}, {0x2F, 0x2F, 0xDEDD}, {0x30, 0x37, 0xDC86}, {0x38, 0x3C, 0xDC54},
    {0x3D, 0x3D, 0xDD9D}, {0x3E, 0x3F, 0xDDA1}, {0x40, 0x40, 0xDE61}, {0x41, 0x42, 0xDC54},
    {0x43, 0x43, 0xDC50}, {0x44, 0x44, 0xDDB1}, {0x45, 0x45, 0xDC54}, {0x46, 0x46, 0xDF11},
    {0x47, 0x47, 0xDC54}, {0x48, 0x48, 0xDE67}, {0x49, 0x49, 0xDC54}, {0x4A, 0x4A, 0xDE67},
    {0x4B, 0x4B, 0xDEFF}, {0x4C, 0x4F, 0xDC54}, {0x50, 0x56, 0xDE7E}, {0x57, 0x57, 0xDF19},
    {0x58, 0x5D, 0xDD6A}, {0x5E, 0x5F, 0xDC54}, {0x60, 0x60, 0xDDF7}, {0x61, 0x62, 0xDC54},
    {0x63, 0x63, 0xDE45}, {0x64, 0x66, 0xDC54}, {0x67, 0x67, 0xDE17}, {0x68, 0x68, 0xDE29},
    {0x69, 0x69, 0xDE2D}, {0x6A, 0x6A, 0xDE35}, {0x6B, 0x6B, 0xDE3A}, {0x6C, 0x6F, 0xDC50},
    {0x70, 0x7F, 0xDD41}, {0x80, 0x81, 0xDD0A}, {0x82, 0x83, 0xDCEA}, {0x84, 0x8D, 0xDD0A},
    {0x8E, 0x8F, 0xDE4F}, {0x90, 0x97, 0xDCC8}, {0x98, 0x9F, 0xDCD4}, {0xA0, 0xA1, 0xDD00},
    {0xA2, 0xA3, 0xDCE0}, {0xA4, 0xA5, 0xDD00}, {0xA6, 0xA7, 0xDC54}, {0xA8, 0xAF, 0xDCD4},
    {0xB0, 0xBD, 0xDC8B}, {0xBE, 0xBF, 0xDC54}, {0xC0, 0xCF, 0xDCAE}, {0xD0, 0xEF, 0xDC54},
    {0xF0, 0xFF, 0xDDEB},
};

// The outdoor map ($07:DA2A) differs from the indoor one at these attributes;
// every other attribute that leads to $DC54 indoors leads to $DE5B outdoors.
constexpr TileRange kOutdoorChanges[] = {
    {0x04, 0x04, 0xDE61}, {0x0B, 0x0B, 0xDD5C}, {0x42, 0x42, 0xDF09}, {0x4C, 0x4D, 0xDEE7},
    {0x4E, 0x4F, 0xDEF1}, {0x60, 0x60, 0xDE5B}, {0x6C, 0x6F, 0xDE5B},
};

struct TileAddresses {
  uint16_t handler[256];
};
struct TileMap {
  RevozeFunc handler[256];
};

constexpr TileAddresses tile_addresses(bool outdoor) {
  TileAddresses map{};
  for (const TileRange &r : kIndoorRanges)
    for (int a = r.first; a <= r.last; ++a)
      map.handler[a] = outdoor && r.handler == 0xDC54 ? 0xDE5B : r.handler;
  if (outdoor)
    for (const TileRange &r : kOutdoorChanges)
      for (int a = r.first; a <= r.last; ++a) map.handler[a] = r.handler;
  return map;
}
constexpr bool tile_map_complete(const TileAddresses &map) {
  for (uint16_t h : map.handler)
    if (!tile_handler_known(h)) return false;
  return true;
}
static_assert(tile_map_complete(tile_addresses(false)) && tile_map_complete(tile_addresses(true)));

constexpr TileMap tile_map(bool outdoor) {
  const TileAddresses addresses = tile_addresses(outdoor);
  TileMap map{};
  for (int a = 0; a < 256; ++a) map.handler[a] = tile_handler_at(addresses.handler[a]);
  return map;
}

constexpr TileMap kIndoorMap = tile_map(false);
constexpr TileMap kOutdoorMap = tile_map(true);

}  // namespace

// $07:D9D8 TileDetection_Execute: the attribute at the probe point ($00 = Y in
// pixels, $02 = X column) is read from the room's attribute map (the second
// layer when player_layer is non-zero) or, outdoors, through the overworld
// lookup, and dispatched to its handler; $037F forces the attribute $00.
RVZ_SHARED_BODY(TileDetect_ExecuteInner);
RVZ_SHARED_BODY(TileDetection_Execute) {
  RVZ_BLOCK(0xD9D8, RVZ_N(1, 1, 0xE2, 0xA5, 0xD0));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, indoors);
  // JMP $DC2A: the outdoor lookup, which runs on into TileDetect_ExecuteInner.
  RVZ_BLOCK(0xD9DE, RVZ_N(1, 1, 0x4C));
  RVZ_BLOCK(0xDC2A, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x00882E, 0xDC2A);
  return TileDetect_ExecuteInner_shared_body(cpu, f);
indoors:
  RVZ_BLOCK(0xD9E1, RVZ_N(0, 1, 0xC2, 0xA5, 0x29, 0x85, 0xA5, 0x29, 0x0A, 0x0A, 0x0A, 0x85, 0xA5,
                          0x29, 0x18, 0x65, 0xA6, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x49));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x49));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_and<0>(cpu, 0xFFF8);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_and<0>(cpu, 0x003F);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0xEE));
  RVZ_BRANCH(cpu->z, first_layer);
  RVZ_BLOCK(0xDA00, RVZ_N(0, 1, 0x18, 0x69));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x1000);
first_layer:
  RVZ_BLOCK(0xDA04, RVZ_N(0, 0, 0xC2, 0xAA, 0xBF, 0x48, 0xAD, 0x29, 0xF0));
  revoze_rep(cpu, 0x10);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2000, cpu->X));
  revoze_pha<0>(cpu);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x037F));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, keep);
  RVZ_BLOCK(0xDA14, RVZ_N(0, 0, 0x68, 0xA9, 0x80));
  revoze_pla<0>(cpu);
  revoze_lda<0>(cpu, 0x0000);
  goto attribute;
keep:
  RVZ_BLOCK(0xDA1A, RVZ_N(0, 0, 0x68));
  revoze_pla<0>(cpu);
attribute:
  RVZ_BLOCK(0xDA1B, RVZ_N(0, 0, 0x29, 0x85, 0x8D, 0x86, 0x0A, 0xAA, 0x7C));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0114));
  revoze_stx<0>(cpu, revoze_ea_dp(cpu, 0xBD));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  // JMP ($D7D8,X): the attribute is at most $FF, so the map always holds it.
  return revoze_tail_variant(cpu, f, kIndoorMap.handler[cpu->X >> 1]);
}
RVZ_SHARED_ROUTINE(TileDetection_Execute, 0x07D9D8, M0X0, M0X1, M1X0, M1X1)

// $07:DC2E TileDetect_ExecuteInner: the attribute in A (low byte) through the
// outdoor map, with the override of $037F.
RVZ_SHARED_BODY(TileDetect_ExecuteInner) {
  RVZ_BLOCK(0xDC2E, RVZ_N(0, 0, 0xC2, 0x48, 0xAD, 0x29, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_pha<0>(cpu);
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x037F));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, keep);
  RVZ_BLOCK(0xDC39, RVZ_N(0, 0, 0x68, 0xA9, 0x80));
  revoze_pla<0>(cpu);
  revoze_lda<0>(cpu, 0x0000);
  goto attribute;
keep:
  RVZ_BLOCK(0xDC3F, RVZ_N(0, 0, 0x68));
  revoze_pla<0>(cpu);
attribute:
  RVZ_BLOCK(0xDC40, RVZ_N(0, 0, 0x29, 0x85, 0x0A, 0xAA, 0x7C));
  revoze_and<0>(cpu, 0x00FF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  // JMP ($DA2A,X)
  return revoze_tail_variant(cpu, f, kOutdoorMap.handler[cpu->X >> 1]);
}
RVZ_SHARED_ROUTINE(TileDetect_ExecuteInner, 0x07DC2E, M0X0, M0X1, M1X0, M1X1)

// $07:DC4A TileBehavior_HandleItemAndExecute: the item in use acts on the tile
// at the probe point, then the attribute it returns goes through the outdoor map.
RVZ_SHARED_BODY(TileBehavior_HandleItemAndExecute) {
  RVZ_BLOCK(0xDC4A, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x1BBD7A, 0xDC4A);
  RVZ_BLOCK(0xDC4E, RVZ_N(1, 1, 0x80));
  return TileDetect_ExecuteInner_shared_body(cpu, f);
}
RVZ_SHARED_ROUTINE(TileBehavior_HandleItemAndExecute, 0x07DC4A, M0X0, M0X1, M1X0, M1X1)

// ---------------------------------------------------------------------------
// Tile-behaviour handlers, $07:DC50-$07:DF25 (M0X0 only).

// $07:DC50: the probe bit into $0E, then the return of $DC54.
RVZ_BODY(bank_07_DC54);
RVZ_BODY(bank_07_DC50) {
  RVZ_BLOCK(0xDC50, RVZ_N(0, 0, 0xA5, 0x04));
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  return bank_07_DC54_body<0, 0>(cpu, f);
}
RVZ_ROUTINE(bank_07_DC50, 0x07DC50, M0X0)

// $07:DC54: a tile kind that sets nothing.
RVZ_BODY(bank_07_DC54) {
  RVZ_BLOCK(0xDC54, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xDC54);
}
RVZ_ROUTINE(bank_07_DC54, 0x07DC54, M0X0)

// $07:DC5D: the slope bit into $38, then as $DC61.
RVZ_BODY(bank_07_DC61);
RVZ_BODY(bank_07_DC5D) {
  RVZ_BLOCK(0xDC5D, RVZ_N(0, 0, 0xA5, 0x04));
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x38));
  return bank_07_DC61_body<0, 0>(cpu, f);
}
RVZ_ROUTINE(bank_07_DC5D, 0x07DC5D, M0X0)

// $07:DC61: the probe bit into $0C and the slope word of $07:DC55 for the
// attribute's two low bits into $6E.
RVZ_BODY(bank_07_DC61) {
  RVZ_BLOCK(0xDC61, RVZ_N(0, 0, 0xA5, 0x04, 0xA5, 0x29, 0x0A, 0xA8, 0xB9, 0x85, 0x60));
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x0C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_and<0>(cpu, 0x0003);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xDC55, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x6E));
  RVZ_RTS(0xDC71);
}
RVZ_ROUTINE(bank_07_DC61, 0x07DC61, M0X0)

// $07:DC72 and $07:DC7D: the attribute into $76, the probe bit into $02C0 and
// $58 (the first by a branch to $DC86, the second by running on).
RVZ_BODY(bank_07_DC86);
RVZ_BODY(bank_07_DC72) {
  RVZ_BLOCK(0xDC72, RVZ_N(0, 0, 0xA5, 0x85, 0xA5, 0x0C, 0x80));
  tile_keep_attribute(cpu);
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x02C0));
  return bank_07_DC86_body<0, 0>(cpu, f);
}
RVZ_ROUTINE(bank_07_DC72, 0x07DC72, M0X0)

RVZ_BODY(bank_07_DC7D) {
  RVZ_BLOCK(0xDC7D, RVZ_N(0, 0, 0xA5, 0x85, 0xA5, 0x0C));
  tile_keep_attribute(cpu);
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x02C0));
  return bank_07_DC86_body<0, 0>(cpu, f);
}
RVZ_ROUTINE(bank_07_DC7D, 0x07DC7D, M0X0)

// $07:DC86: the probe bit into $58.
RVZ_BODY(bank_07_DC86) {
  RVZ_BLOCK(0xDC86, RVZ_N(0, 0, 0xA5, 0x04, 0x60));
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x58));
  RVZ_RTS(0xDC8A);
}
RVZ_ROUTINE(bank_07_DC86, 0x07DC86, M0X0)

// $07:DC8B: the pit bit into $59, only while player_platform_flag is 0.
RVZ_BODY(bank_07_DC8B) {
  RVZ_BLOCK(0xDC8B, RVZ_N(0, 0, 0xAD, 0x29, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x02F5));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(!cpu->z, done);
  RVZ_BLOCK(0xDC93, RVZ_N(0, 0, 0xA5, 0x04));
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x59));
done:
  RVZ_BLOCK(0xDC97, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xDC97);
}
RVZ_ROUTINE(bank_07_DC8B, 0x07DC8B, M0X0)

// One handler: the probe bit (LDA $0A) into an absolute word (TSB abs), RTS.
#define TILE_BIT_HANDLER(entry, word)                            \
  RVZ_BODY(bank_07_##entry) {                                    \
    RVZ_BLOCK(0x##entry, RVZ_N(0, 0, 0xA5, 0x0C, 0x60));         \
    tile_load_probe_bit(cpu);                                    \
    revoze_tsb<0>(cpu, revoze_ea_abs(cpu, word));                \
    RVZ_RTS(0x##entry + 5);                                      \
  }                                                              \
  RVZ_ROUTINE(bank_07_##entry, 0x07##entry, M0X0)

// $07:DC98, $07:DC9E: the probe bit into $0320 and into $0348 (low nibble).
TILE_BIT_HANDLER(DC98, 0x0320)
TILE_BIT_HANDLER(DC9E, 0x0348)

// $07:DCA4: the probe bit × 16 into $0348 (high nibble).
RVZ_BODY(bank_07_DCA4) {
  RVZ_BLOCK(0xDCA4, RVZ_N(0, 0, 0xA5, 0x0A, 0x0A, 0x0A, 0x0A, 0x0C, 0x60));
  tile_load_probe_bit(cpu);
  tile_shift_nibble(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x0348));
  RVZ_RTS(0xDCAD);
}
RVZ_ROUTINE(bank_07_DCA4, 0x07DCA4, M0X0)

// $07:DCAE: the probe bit into $0E and $02F6.
RVZ_BODY(bank_07_DCAE) {
  RVZ_BLOCK(0xDCAE, RVZ_N(0, 0, 0xA5, 0x04, 0x0C, 0x60));
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x02F6));
  RVZ_RTS(0xDCB5);
}
RVZ_ROUTINE(bank_07_DCAE, 0x07DCAE, M0X0)

// $07:DCB6, $07:DCBC, $07:DCC2: the probe bit into $0341, $0343 and $034C.
TILE_BIT_HANDLER(DCB6, 0x0341)
TILE_BIT_HANDLER(DCBC, 0x0343)
TILE_BIT_HANDLER(DCC2, 0x034C)

// $07:DCC8, $07:DCD4, $07:DCE0: $EF = 1, 3 or 2, then as $DCEA.
RVZ_BODY(bank_07_DCEA);
RVZ_BODY(bank_07_DCC8) {
  RVZ_BLOCK(0xDCC8, kSetEfCycles + RVZ_N(0, 0, 0x80));
  tile_set_ef(cpu, 0x0001);
  return bank_07_DCEA_body<0, 0>(cpu, f);
}
RVZ_ROUTINE(bank_07_DCC8, 0x07DCC8, M0X0)

RVZ_BODY(bank_07_DCD4) {
  RVZ_BLOCK(0xDCD4, kSetEfCycles + RVZ_N(0, 0, 0x80));
  tile_set_ef(cpu, 0x0003);
  return bank_07_DCEA_body<0, 0>(cpu, f);
}
RVZ_ROUTINE(bank_07_DCD4, 0x07DCD4, M0X0)

RVZ_BODY(bank_07_DCE0) {
  RVZ_BLOCK(0xDCE0, kSetEfCycles);
  tile_set_ef(cpu, 0x0002);
  return bank_07_DCEA_body<0, 0>(cpu, f);
}
RVZ_ROUTINE(bank_07_DCE0, 0x07DCE0, M0X0)

// $07:DCEA: the probe bit × 16 and × 256 into $0E, (attribute AND 1) × 2 into $62.
RVZ_BODY(bank_07_DCEA) {
  RVZ_BLOCK(0xDCEA, RVZ_N(0, 0, 0xA5, 0x0A, 0x0A, 0x0A, 0x0A, 0x04, 0xA5, 0xEB, 0x04, 0xA5, 0x29,
                          0x0A, 0x85, 0x60));
  tile_load_probe_bit(cpu);
  tile_shift_nibble(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  tile_load_probe_bit(cpu);
  revoze_xba(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_and<0>(cpu, 0x0001);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x62));
  RVZ_RTS(0xDCFF);
}
RVZ_ROUTINE(bank_07_DCEA, 0x07DCEA, M0X0)

// $07:DD00: $EF = 2, then as $DD0A.
RVZ_BODY(bank_07_DD0A);
RVZ_BODY(bank_07_DD00) {
  RVZ_BLOCK(0xDD00, kSetEfCycles);
  tile_set_ef(cpu, 0x0002);
  return bank_07_DD0A_body<0, 0>(cpu, f);
}
RVZ_ROUTINE(bank_07_DD00, 0x07DD00, M0X0)

// $07:DD0A: the probe bit × 16 into $0E, (attribute AND 1) × 2 into $62.
RVZ_BODY(bank_07_DD0A) {
  RVZ_BLOCK(0xDD0A, RVZ_N(0, 0, 0xA5, 0x0A, 0x0A, 0x0A, 0x0A, 0x04, 0xA5, 0x29, 0x0A, 0x85, 0x60));
  tile_load_probe_bit(cpu);
  tile_shift_nibble(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_and<0>(cpu, 0x0001);
  revoze_asl_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x62));
  RVZ_RTS(0xDD1A);
}
RVZ_ROUTINE(bank_07_DD0A, 0x07DD0A, M0X0)

// $07:DD1B: the probe bit into $0359.
TILE_BIT_HANDLER(DD1B, 0x0359)

// $07:DD41: for probe bit 2 the word of $07:DD21 for the attribute's low
// nibble into $5F; the probe bit into $0E and (through $DDE5) $02F6.
RVZ_BODY(bank_07_DD41) {
  RVZ_BLOCK(0xDD41, RVZ_N(0, 0, 0xA5, 0x29, 0xF0));
  tile_load_probe_bit(cpu);
  revoze_and<0>(cpu, 0x0002);
  RVZ_BRANCH(cpu->z, mark);
  RVZ_BLOCK(0xDD48, RVZ_N(0, 0, 0xA5, 0x29, 0x0A, 0xA8, 0xB9, 0x04));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_and<0>(cpu, 0x000F);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xDD21, cpu->Y));
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x5F));
mark:
  RVZ_BLOCK(0xDD54, RVZ_N(0, 0, 0xA5, 0x04, 0x20));
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_JSR(0xDDE5, 0xDD58);
  RVZ_BLOCK(0xDD5B, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xDD5B);
}
RVZ_ROUTINE(bank_07_DD41, 0x07DD41, M0X0)

// $07:DD5C: the attribute into $76, the probe bit × 16 into $0341.
RVZ_BODY(bank_07_DD5C) {
  RVZ_BLOCK(0xDD5C, RVZ_N(0, 0, 0xA5, 0x85, 0xA5, 0x0A, 0x0A, 0x0A, 0x0A, 0x0C, 0x60));
  tile_keep_attribute(cpu);
  tile_load_probe_bit(cpu);
  tile_shift_nibble(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x0341));
  RVZ_RTS(0xDD69);
}
RVZ_ROUTINE(bank_07_DD5C, 0x07DD5C, M0X0)

// The closing block at $07:DD95 (of $DD6A, also reached from $DE45): the
// probe bit into $02E5 and $0E.
namespace {
template <int M, int X>
int tile_mark_02E5(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xDD95, RVZ_N(0, 0, 0xA5, 0x0C, 0x04, 0x60));
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x02E5));
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_RTS(0xDD9C);
}
}  // namespace

// $07:DD6A: the probe bit into $02F6, the attribute into $76; the word at
// $06E0 + 2 × (attribute − $58) picks, by its bit 15, the marks on $0E and
// $02E7 (and the attribute into $02EA for probe bit 2) or those on $02E5 and $0E.
RVZ_BODY(bank_07_DD6A) {
  RVZ_BLOCK(0xDD6A, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xDDE5, 0xDD6A);
  RVZ_BLOCK(0xDD6D, RVZ_N(0, 0, 0xA5, 0x85, 0x38, 0xE9, 0x0A, 0xAA, 0xBD, 0xC9, 0x90));
  tile_keep_attribute(cpu);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0058);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x06E0, cpu->X));
  revoze_cmp<0>(cpu, 0x8000);
  RVZ_BRANCH(!cpu->c, clear);
  RVZ_BLOCK(0xDD7F, RVZ_N(0, 0, 0xA5, 0x04, 0x0A, 0x0A, 0x0A, 0x0A, 0x0C, 0x29, 0xF0));
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  tile_shift_nibble(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x02E7));
  revoze_and<0>(cpu, 0x0020);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xDD8F, RVZ_N(0, 0, 0xA5, 0x8D));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x02EA));
done:
  RVZ_BLOCK(0xDD94, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xDD94);
clear:
  return tile_mark_02E5<0, 0>(cpu, f);
}
RVZ_ROUTINE(bank_07_DD6A, 0x07DD6A, M0X0)

// $07:DD9D and $07:DDA1: the attribute into $76, the probe bit into $58 and
// × 16 into $02C0 (the first loads the attribute and branches to $DDA3).
namespace {
template <int M, int X>
int tile_mark_58_02C0(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xDDA3, RVZ_N(0, 0, 0x85, 0xA5, 0x04, 0x0A, 0x0A, 0x0A, 0x0A, 0x0C, 0x60));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x76));
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x58));
  tile_shift_nibble(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x02C0));
  RVZ_RTS(0xDDB0);
}
}  // namespace

RVZ_BODY(bank_07_DD9D) {
  RVZ_BLOCK(0xDD9D, RVZ_N(0, 0, 0xA5, 0x80));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  return tile_mark_58_02C0<0, 0>(cpu, f);
}
RVZ_ROUTINE(bank_07_DD9D, 0x07DD9D, M0X0)

RVZ_BODY(bank_07_DDA1) {
  RVZ_BLOCK(0xDDA1, RVZ_N(0, 0, 0xA5));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  return tile_mark_58_02C0<0, 0>(cpu, f);
}
RVZ_ROUTINE(bank_07_DDA1, 0x07DDA1, M0X0)

// The guard of $DDB1 and $DDCA: passes while the word $0FFC is 0 and bit 7 of
// $0403 is clear. LDA $0FFC; BNE; LDA $0403; AND #$0080; BNE.
#define TILE_GUARD(entry, failed)                                   \
  RVZ_BLOCK(0x##entry, RVZ_N(0, 0, 0xAD, 0xD0));                    \
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0FFC));                   \
  RVZ_BRANCH(!cpu->z, failed);                                      \
  RVZ_BLOCK(0x##entry + 5, RVZ_N(0, 0, 0xAD, 0x29, 0xD0));          \
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x0403));                   \
  revoze_and<0>(cpu, 0x0080);                                       \
  RVZ_BRANCH(!cpu->z, failed)

// $07:DDB1: the probe bit × 256 into $02E7 while the guard passes, else into $0E.
RVZ_BODY(bank_07_DDB1) {
  TILE_GUARD(DDB1, failed);
  RVZ_BLOCK(0xDDBE, RVZ_N(0, 0, 0xA5, 0xEB, 0x0C, 0x60));
  tile_load_probe_bit(cpu);
  revoze_xba(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x02E7));
  RVZ_RTS(0xDDC4);
failed:
  RVZ_BLOCK(0xDDC5, RVZ_N(0, 0, 0xA5, 0x04, 0x60));
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  RVZ_RTS(0xDDC9);
}
RVZ_ROUTINE(bank_07_DDB1, 0x07DDB1, M0X0)

// $07:DDCA: the probe bit × 16 into $02EE while the guard passes.
RVZ_BODY(bank_07_DDCA) {
  TILE_GUARD(DDCA, done);
  RVZ_BLOCK(0xDDD7, RVZ_N(0, 0, 0xA5, 0x0A, 0x0A, 0x0A, 0x0A, 0x0C));
  tile_load_probe_bit(cpu);
  tile_shift_nibble(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x02EE));
done:
  RVZ_BLOCK(0xDDE0, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xDDE0);
}
RVZ_ROUTINE(bank_07_DDCA, 0x07DDCA, M0X0)
#undef TILE_GUARD

// $07:DDE1: the probe bit into $0E, then as $DDE5.
RVZ_BODY(bank_07_DDE5);
RVZ_BODY(bank_07_DDE1) {
  RVZ_BLOCK(0xDDE1, RVZ_N(0, 0, 0xA5, 0x04));
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  return bank_07_DDE5_body<0, 0>(cpu, f);
}
RVZ_ROUTINE(bank_07_DDE1, 0x07DDE1, M0X0)

// $07:DDE5: the probe bit into $02F6 (also called by other handlers).
TILE_BIT_HANDLER(DDE5, 0x02F6)

// $07:DDEB: the probe bit into $0E and × 16 into $02F6.
RVZ_BODY(bank_07_DDEB) {
  RVZ_BLOCK(0xDDEB, RVZ_N(0, 0, 0xA5, 0x04, 0x0A, 0x0A, 0x0A, 0x0A, 0x0C, 0x60));
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  tile_shift_nibble(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x02F6));
  RVZ_RTS(0xDDF6);
}
RVZ_ROUTINE(bank_07_DDEB, 0x07DDEB, M0X0)

// $07:DDF7 (indoors only): the probe bit × 256 into $02F6 when the tile one
// row down ($7F:2040 + $BD) is also $60, else × 4096.
RVZ_BODY(bank_07_DDF7) {
  RVZ_BLOCK(0xDDF7, RVZ_N(0, 0, 0xA6, 0xBF, 0x29, 0xC9, 0xD0));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0xBD));
  revoze_lda<0>(cpu, revoze_ea_long(0x7F2040, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  revoze_cmp<0>(cpu, 0x0060);
  RVZ_BRANCH(!cpu->z, other);
  RVZ_BLOCK(0xDE05, RVZ_N(0, 0, 0xA5, 0xEB, 0x0C, 0x60));
  tile_load_probe_bit(cpu);
  revoze_xba(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x02F6));
  RVZ_RTS(0xDE0B);
other:
  RVZ_BLOCK(0xDE0C, RVZ_N(0, 0, 0xA5, 0xEB, 0x0A, 0x0A, 0x0A, 0x0A, 0x0C, 0x60));
  tile_load_probe_bit(cpu);
  revoze_xba(cpu);
  tile_shift_nibble(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x02F6));
  RVZ_RTS(0xDE16);
}
RVZ_ROUTINE(bank_07_DDF7, 0x07DDF7, M0X0)

// $07:DE17: the probe bit into $0E and $02F6, × 4096 into $02E7.
RVZ_BODY(bank_07_DE17) {
  RVZ_BLOCK(0xDE17, RVZ_N(0, 0, 0xA5, 0x04, 0x0C, 0xA5, 0xEB, 0x0A, 0x0A, 0x0A, 0x0A, 0x0C, 0x60));
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x02F6));
  tile_load_probe_bit(cpu);
  revoze_xba(cpu);
  tile_shift_nibble(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x02E7));
  RVZ_RTS(0xDE28);
}
RVZ_ROUTINE(bank_07_DE17, 0x07DE17, M0X0)

// The end of $DE3A at $07:DE41, shared by $DE29, $DE2D and $DE35: A into $03F1.
namespace {
template <int M, int X>
int tile_mark_03F1(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0xDE41, RVZ_N(0, 0, 0x0C, 0x60));
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x03F1));
  RVZ_RTS(0xDE44);
}
}  // namespace

// $07:DE29, $07:DE2D, $07:DE35: the probe bit plain, × 16 and × 256 into $03F1.
RVZ_BODY(bank_07_DE29) {
  RVZ_BLOCK(0xDE29, RVZ_N(0, 0, 0xA5, 0x80));
  tile_load_probe_bit(cpu);
  return tile_mark_03F1<0, 0>(cpu, f);
}
RVZ_ROUTINE(bank_07_DE29, 0x07DE29, M0X0)

RVZ_BODY(bank_07_DE2D) {
  RVZ_BLOCK(0xDE2D, RVZ_N(0, 0, 0xA5, 0x0A, 0x0A, 0x0A, 0x0A, 0x80));
  tile_load_probe_bit(cpu);
  tile_shift_nibble(cpu);
  return tile_mark_03F1<0, 0>(cpu, f);
}
RVZ_ROUTINE(bank_07_DE2D, 0x07DE2D, M0X0)

RVZ_BODY(bank_07_DE35) {
  RVZ_BLOCK(0xDE35, RVZ_N(0, 0, 0xA5, 0xEB, 0x80));
  tile_load_probe_bit(cpu);
  revoze_xba(cpu);
  return tile_mark_03F1<0, 0>(cpu, f);
}
RVZ_ROUTINE(bank_07_DE35, 0x07DE35, M0X0)

// $07:DE3A: the probe bit × 4096 into $03F1.
RVZ_BODY(bank_07_DE3A) {
  RVZ_BLOCK(0xDE3A, RVZ_N(0, 0, 0xA5, 0xEB, 0x0A, 0x0A, 0x0A, 0x0A));
  tile_load_probe_bit(cpu);
  revoze_xba(cpu);
  tile_shift_nibble(cpu);
  return tile_mark_03F1<0, 0>(cpu, f);
}
RVZ_ROUTINE(bank_07_DE3A, 0x07DE3A, M0X0)

// $07:DE45: the probe bit into $02F6, the attribute into $76, then the marks
// on $02E5 and $0E of $DD95.
RVZ_BODY(bank_07_DE45) {
  RVZ_BLOCK(0xDE45, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xDDE5, 0xDE45);
  RVZ_BLOCK(0xDE48, RVZ_N(0, 0, 0xA5, 0x85, 0x4C));
  tile_keep_attribute(cpu);
  return tile_mark_02E5<0, 0>(cpu, f);
}
RVZ_ROUTINE(bank_07_DE45, 0x07DE45, M0X0)

// $07:DE4F: $DD0A, then the probe bit × 256 into $02EE and $62 = 0.
RVZ_BODY(bank_07_DE4F) {
  RVZ_BLOCK(0xDE4F, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xDD0A, 0xDE4F);
  RVZ_BLOCK(0xDE52, RVZ_N(0, 0, 0xA5, 0xEB, 0x0C, 0x64, 0x60));
  tile_load_probe_bit(cpu);
  revoze_xba(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x02EE));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x62));
  RVZ_RTS(0xDE5A);
}
RVZ_ROUTINE(bank_07_DE4F, 0x07DE4F, M0X0)

// $07:DE5B, $07:DE61: the probe bit into $0343 and $0357.
TILE_BIT_HANDLER(DE5B, 0x0343)
TILE_BIT_HANDLER(DE61, 0x0357)

// $07:DE67: the probe bit into $035B and $0343.
RVZ_BODY(bank_07_DE67) {
  RVZ_BLOCK(0xDE67, RVZ_N(0, 0, 0xA5, 0x0C, 0x0C, 0x60));
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x035B));
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x0343));
  RVZ_RTS(0xDE6F);
}
RVZ_ROUTINE(bank_07_DE67, 0x07DE67, M0X0)

// $07:DE7E: the attribute looked up in the seven words of $07:DE70 (last
// first); on a match the probe bit into $0366 (× 4096 into $02EE for $50 and
// $51), the entry's offset into $036A, and $DDE1's marks.
RVZ_BODY(bank_07_DE7E) {
  RVZ_BLOCK(0xDE7E, RVZ_N(0, 0, 0xA2));
  revoze_ldx<0>(cpu, 0x000C);
search:
  RVZ_BLOCK(0xDE81, RVZ_N(0, 0, 0xA5, 0xDD, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x06));
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0xDE70, cpu->X));
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0xDE88, RVZ_N(0, 0, 0xCA, 0xCA, 0x10));
  revoze_dex<0>(cpu);
  revoze_dex<0>(cpu);
  RVZ_BRANCH(!cpu->n, search);
  RVZ_BLOCK(0xDE8C, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xDE8C);
found:
  RVZ_BLOCK(0xDE8D, RVZ_N(0, 0, 0xC9, 0xF0));
  revoze_cmp<0>(cpu, 0x0050);
  RVZ_BRANCH(cpu->z, gate);
  RVZ_BLOCK(0xDE92, RVZ_N(0, 0, 0xC9, 0xD0));
  revoze_cmp<0>(cpu, 0x0051);
  RVZ_BRANCH(!cpu->z, mark);
gate:
  RVZ_BLOCK(0xDE97, RVZ_N(0, 0, 0xA5, 0xEB, 0x0A, 0x0A, 0x0A, 0x0A, 0x0C));
  tile_load_probe_bit(cpu);
  revoze_xba(cpu);
  tile_shift_nibble(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x02EE));
mark:
  RVZ_BLOCK(0xDEA1, RVZ_N(0, 0, 0xA5, 0x0C, 0x8E, 0x20));
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x0366));
  revoze_stx<0>(cpu, revoze_ea_abs(cpu, 0x036A));
  RVZ_JSR(0xDDE1, 0xDEA9);
  RVZ_BLOCK(0xDEAC, RVZ_N(0, 0, 0x60));
  RVZ_RTS(0xDEAC);
}
RVZ_ROUTINE(bank_07_DE7E, 0x07DE7E, M0X0)

// The attribute into $76 and the probe bit (plain, or × 16 in the second form)
// into an absolute word: LDA $06; STA $76; LDA $0A; [ASL ×4]; TSB abs; RTS.
#define TILE_KEEP_HANDLER(entry, word)                                \
  RVZ_BODY(bank_07_##entry) {                                         \
    RVZ_BLOCK(0x##entry, RVZ_N(0, 0, 0xA5, 0x85, 0xA5, 0x0C, 0x60));  \
    tile_keep_attribute(cpu);                                         \
    tile_load_probe_bit(cpu);                                         \
    revoze_tsb<0>(cpu, revoze_ea_abs(cpu, word));                     \
    RVZ_RTS(0x##entry + 9);                                           \
  }                                                                   \
  RVZ_ROUTINE(bank_07_##entry, 0x07##entry, M0X0)
#define TILE_KEEP_HANDLER_X16(entry, word)                                                   \
  RVZ_BODY(bank_07_##entry) {                                                                \
    RVZ_BLOCK(0x##entry, RVZ_N(0, 0, 0xA5, 0x85, 0xA5, 0x0A, 0x0A, 0x0A, 0x0A, 0x0C, 0x60)); \
    tile_keep_attribute(cpu);                                                                \
    tile_load_probe_bit(cpu);                                                                \
    tile_shift_nibble(cpu);                                                                  \
    revoze_tsb<0>(cpu, revoze_ea_abs(cpu, word));                                            \
    RVZ_RTS(0x##entry + 13);                                                                 \
  }                                                                                          \
  RVZ_ROUTINE(bank_07_##entry, 0x07##entry, M0X0)

// $07:DEAD-$07:DEF1: the attribute into $76 and the probe bit into one nibble
// of $036D, $036E, $036F or $0370.
TILE_KEEP_HANDLER_X16(DEAD, 0x036D)
TILE_KEEP_HANDLER(DEBB, 0x036D)
TILE_KEEP_HANDLER(DEC5, 0x036E)
TILE_KEEP_HANDLER_X16(DECF, 0x036E)
TILE_KEEP_HANDLER(DEDD, 0x036F)
TILE_KEEP_HANDLER(DEE7, 0x0370)
TILE_KEEP_HANDLER_X16(DEF1, 0x0370)
#undef TILE_KEEP_HANDLER
#undef TILE_KEEP_HANDLER_X16

// $07:DEFF: the probe bit × 16 into $0357.
RVZ_BODY(bank_07_DEFF) {
  RVZ_BLOCK(0xDEFF, RVZ_N(0, 0, 0xA5, 0x0A, 0x0A, 0x0A, 0x0A, 0x0C, 0x60));
  tile_load_probe_bit(cpu);
  tile_shift_nibble(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x0357));
  RVZ_RTS(0xDF08);
}
RVZ_ROUTINE(bank_07_DEFF, 0x07DEFF, M0X0)

// $07:DF09, $07:DF11: the probe bit into $02E7 or $02EE, then into $0E.
#define TILE_BIT_AND_0E_HANDLER(entry, word)                     \
  RVZ_BODY(bank_07_##entry) {                                    \
    RVZ_BLOCK(0x##entry, RVZ_N(0, 0, 0xA5, 0x0C, 0x04, 0x60));   \
    tile_load_probe_bit(cpu);                                    \
    revoze_tsb<0>(cpu, revoze_ea_abs(cpu, word));                \
    revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x0E));                 \
    RVZ_RTS(0x##entry + 7);                                      \
  }                                                              \
  RVZ_ROUTINE(bank_07_##entry, 0x07##entry, M0X0)
TILE_BIT_AND_0E_HANDLER(DF09, 0x02E7)
TILE_BIT_AND_0E_HANDLER(DF11, 0x02EE)
#undef TILE_BIT_AND_0E_HANDLER

// $07:DF19: the probe bit into $0E and × 4096 into $02EE.
RVZ_BODY(bank_07_DF19) {
  RVZ_BLOCK(0xDF19, RVZ_N(0, 0, 0xA5, 0x04, 0xEB, 0x0A, 0x0A, 0x0A, 0x0A, 0x0C, 0x60));
  tile_load_probe_bit(cpu);
  revoze_tsb<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_xba(cpu);
  tile_shift_nibble(cpu);
  revoze_tsb<0>(cpu, revoze_ea_abs(cpu, 0x02EE));
  RVZ_RTS(0xDF25);
}
RVZ_ROUTINE(bank_07_DF19, 0x07DF19, M0X0)
#undef TILE_BIT_HANDLER
