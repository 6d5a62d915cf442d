// Translated game routines with entries in $02:D800-$02:DFFF: loading a
// dungeon entrance or a starting location.
#include <cstdint>
#include <initializer_list>

#include "runtime/revoze_toolkit.h"

namespace {

// LDA src / STA dst word pairs of the overworld cache (16-bit accumulator):
// source, destination in $7E:C1xx, and whether the source is a direct-page
// operand.
struct CacheWord {
  uint16_t src;
  uint16_t dst;
  bool dp;
};
constexpr CacheWord kCacheWordsBeforeArea[] = {
    {0x040A, 0xC140, false}, {0x001C, 0xC142, true}, {0x00E8, 0xC144, true},
    {0x00E2, 0xC146, true},  {0x0020, 0xC148, true}, {0x0022, 0xC14A, true},
    {0x0618, 0xC150, false}, {0x061C, 0xC152, false}, {0x008A, 0xC14C, true},
    {0x0084, 0xC14E, true}};
constexpr CacheWord kCacheWordsAfterArea[] = {
    {0x0600, 0xC154, false}, {0x0602, 0xC156, false}, {0x0604, 0xC158, false},
    {0x0606, 0xC15A, false}, {0x0610, 0xC15C, false}, {0x0612, 0xC15E, false},
    {0x0614, 0xC160, false}, {0x0616, 0xC162, false}, {0x0624, 0xC16A, false},
    {0x0626, 0xC16C, false}, {0x0628, 0xC16E, false}, {0x062A, 0xC170, false}};

template <int M>
void copy_cache_words(CpuState *cpu, const CacheWord *words, int count) {
  for (int i = 0; i < count; ++i) {
    const CacheWord &w = words[i];
    revoze_lda<M>(cpu, w.dp ? revoze_ea_dp(cpu, uint8_t(w.src)) : revoze_ea_abs(cpu, w.src));
    revoze_sta<M>(cpu, revoze_ea_long(0x7E0000u | w.dst));
  }
}

// Table offsets of one path (bank $02, through the data bank): the words at
// 2 * row, the camera-bound high bytes at 8 * row.
struct EntranceTables {
  uint16_t room, camera_y, camera_x, player_y, player_x, trigger_y, trigger_x, word_696;
  uint16_t bounds;
};
constexpr EntranceTables kEntranceTables = {0xC813, 0xCE4F, 0xCD45, 0xCF59, 0xD063,
                                            0xD16D, 0xD277, 0xD724, 0xC91D};
constexpr EntranceTables kStartTables = {0xDB6E, 0xDBC2, 0xDBB4, 0xDBD0, 0xDBDE,
                                         0xDBEC, 0xDBFA, 0xDC32, 0xDB7C};

// Room number and the four copies of each camera word (16-bit A and X).
void load_room_and_camera(CpuState *cpu, const EntranceTables &t) {
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, t.room, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x048E));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, t.camera_y, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0122));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0124));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, t.camera_x, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE0));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x011E));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0120));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF3C5));
}
#define RVZ_ROOM_AND_CAMERA_OPS                                                                \
  0xBD, 0x85, 0x8D, 0xBD, 0x85, 0x85, 0x8D, 0x8D, 0xBD, 0x85, 0x85, 0x8D, 0x8D, 0xAF, 0xF0

void load_player_position(CpuState *cpu, const EntranceTables &t) {
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, t.player_y, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, t.player_x, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
}

// Follow lines (each pair 2 apart), tile mask, $0696, and (entrance path only)
// $0698, then the fixed scroll targets.
void load_triggers_and_targets(CpuState *cpu, const EntranceTables &t, bool clear_698) {
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, t.trigger_y, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0618));
  revoze_inc_a<0>(cpu);
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x061A));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, t.trigger_x, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x061C));
  revoze_inc_a<0>(cpu);
  revoze_inc_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x061E));
  revoze_lda<0>(cpu, 0x01F8);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xEC));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, t.word_696, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0696));
  if (clear_698) revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0698));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0610));
  revoze_lda<0>(cpu, 0x0110);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0612));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0614));
  revoze_lda<0>(cpu, 0x0100);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0616));
}
// (The STZ $0698 of the entrance path is counted at its block.)
#define RVZ_TRIGGERS_OPS                                                                    \
  0xBD, 0x8D, 0x1A, 0x1A, 0x8D, 0xBD, 0x8D, 0x1A, 0x1A, 0x8D, 0xA9, 0x85, 0xBD, 0x8D, 0x9C, \
      0xA9, 0x8D, 0x9C, 0xA9, 0x8D

// The row number into X (16-bit), the 8-bit accumulator, the eight camera
// bound high bytes from the row at 8 * row (Y) and the fixed low bytes.
void load_camera_bounds(CpuState *cpu, const EntranceTables &t, uint32_t row_source) {
  revoze_lda<0>(cpu, row_source == 0x7EF3C8 ? revoze_ea_long(row_source)
                                            : revoze_ea_abs(cpu, uint16_t(row_source)));
  revoze_and<0>(cpu, 0x00FF);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_sep(cpu, 0x20);
  for (uint16_t i = 0; i < 8; ++i) {
    revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, uint16_t(t.bounds + i), cpu->Y));
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, uint16_t(0x0601 + 2 * i)));
  }
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0600));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0602));
  revoze_lda<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0604));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0606));
  for (uint16_t a : {0x0608, 0x060A, 0x060C, 0x060E}) revoze_stz<1>(cpu, revoze_ea_abs(cpu, a));
}
// Cycles of the bound loads: the row number (LDA abs or LDA long, at 16 bits),
// then the 8-bit part.
#define RVZ_BOUNDS_CYCLES(LOAD)                                                              \
  (RVZ_N(0, 0, LOAD, 0x29, 0xAA, 0xE2) +                                                     \
   RVZ_N(1, 0, 0xB9, 0x8D, 0xB9, 0x8D, 0xB9, 0x8D, 0xB9, 0x8D, 0xB9, 0x8D, 0xB9, 0x8D, 0xB9, \
         0x8D, 0xB9, 0x8D, 0x9C, 0x9C, 0xA9, 0x8D, 0x8D, 0x9C, 0x9C, 0x9C, 0x9C))

// Layer and quadrant nibbles: high nibble to the first byte, low to the second.
void load_nibble_pair(CpuState *cpu, uint16_t table, RevozeEa high, RevozeEa low) {
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, table, cpu->X));
  for (int i = 0; i < 4; ++i) revoze_lsr_a<1>(cpu);
  revoze_sta<1>(cpu, high);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, table, cpu->X));
  revoze_and<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, low);
}
void load_nibbles(CpuState *cpu, uint16_t layer, uint16_t quadrant_a6, uint16_t quadrant_a9) {
  load_nibble_pair(cpu, layer, revoze_ea_dp(cpu, 0xEE), revoze_ea_abs(cpu, 0x0476));
  load_nibble_pair(cpu, quadrant_a6, revoze_ea_dp(cpu, 0xA6), revoze_ea_dp(cpu, 0xA7));
  load_nibble_pair(cpu, quadrant_a9, revoze_ea_dp(cpu, 0xA9), revoze_ea_dp(cpu, 0xAA));
}
#define RVZ_NIBBLE_OPS(STORE_LOW)                                                            \
  0xBD, 0x4A, 0x4A, 0x4A, 0x4A, 0x85, 0xBD, 0x29, STORE_LOW
#define RVZ_NIBBLES_OPS RVZ_NIBBLE_OPS(0x8D), RVZ_NIBBLE_OPS(0x85), RVZ_NIBBLE_OPS(0x85)

// Sources of the seven bank-$04 tables copied to $7E:F940 + 128 k.
constexpr uint32_t kRomCopySources[] = {0x04F1DE, 0x04F25E, 0x04F2DE, 0x04F35E,
                                        0x04F36A, 0x04F3EA, 0x04F46A};
// The fourteen 64-byte blocks of the reveal bits, in the order they are cleared.
constexpr uint16_t kRevealBlocks[] = {0xF800, 0xF840, 0xF880, 0xF8C0, 0xF580, 0xF5C0, 0xF600,
                                      0xF640, 0xF680, 0xF6C0, 0xF700, 0xF740, 0xF780, 0xF7C0};

}  // namespace

// $02:D8B3 Dungeon_LoadEntrance: caches the overworld state (unless asked to
// keep the cache), then loads room, camera, player, bounds, follow lines and
// the room's bytes from the entrance row (the low byte of $010E) or, for
// follower 4 or a requested start, from the starting-location row ($7E:F3C8);
// the starting-location path and the common tail lie at $02:DC55, behind the
// starting-location tables. Both entry index widths run one body: nothing
// indexed happens before REP #$30.
RVZ_SHARED_BODY(Dungeon_LoadEntrance) {
  RVZ_BLOCK(0xD8B3, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA9, 0x85, 0xAD, 0xF0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, 0x01);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0x010A));
  RVZ_BRANCH(cpu->z, cache);
  RVZ_BLOCK(0xD8BF, RVZ_N(1, 1, 0x9C, 0x4C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x010A));
  goto reset;
cache:
  RVZ_BLOCK(0xD8C5,
            RVZ_N(0, 1, 0xC2, 0xAD, 0x8F, 0xA5, 0x8F, 0xA5, 0x8F, 0xA5, 0x8F, 0xA5, 0x8F, 0xA5,
                  0x8F, 0xAD, 0x8F, 0xAD, 0x8F, 0xA5, 0x8F, 0xA5, 0x8F, 0x64, 0x64, 0xAD, 0x8F,
                  0xAD, 0x8F, 0xAD, 0x8F, 0xAD, 0x8F, 0xAD, 0x8F, 0xAD, 0x8F, 0xAD, 0x8F, 0xAD,
                  0x8F, 0xAD, 0x8F, 0xAD, 0x8F, 0xAD, 0x8F, 0xAD, 0x8F, 0xE2) +
                RVZ_N(1, 1, 0xAD, 0x8F, 0xAD, 0x8F, 0xAD, 0x8F, 0xAD, 0x8F));
  revoze_rep(cpu, 0x20);
  copy_cache_words<0>(cpu, kCacheWordsBeforeArea, 10);
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0x8C));
  copy_cache_words<0>(cpu, kCacheWordsAfterArea, 12);
  revoze_sep(cpu, 0x20);
  for (uint16_t i = 0; i < 4; ++i) {
    revoze_lda<1>(cpu, revoze_ea_abs(cpu, uint16_t(0x0AA0 + i)));
    revoze_sta<1>(cpu, revoze_ea_long(0x7EC164u + i));
  }
reset:
  RVZ_BLOCK(0xD97C, RVZ_N(0, 0, 0xC2, 0x9C, 0x9C, 0x9C, 0xAF, 0xC9, 0xF0));
  revoze_rep(cpu, 0x30);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x011A));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x011C));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x010A));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF3CC));
  revoze_cmp<0>(cpu, 0x0004);
  RVZ_BRANCH(cpu->z, to_start);
  RVZ_BLOCK(0xD990, RVZ_N(0, 0, 0xAD, 0xF0));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x04AA));
  RVZ_BRANCH(cpu->z, entrance);
to_start:
  RVZ_BLOCK(0xD995, RVZ_N(0, 0, 0x4C));
  goto start_location;

entrance:
  RVZ_BLOCK(0xD998, RVZ_N(0, 0, 0xAD, 0x29, 0x0A, 0xAA, 0x0A, 0x0A, 0xA8, RVZ_ROOM_AND_CAMERA_OPS));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x010E));
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  load_room_and_camera(cpu, kEntranceTables);
  RVZ_BRANCH(cpu->z, e_triggers);
  RVZ_BLOCK(0xD9CB, RVZ_N(0, 0, 0xBD, 0x85, 0xBD, 0x85));
  load_player_position(cpu, kEntranceTables);
e_triggers:
  RVZ_BLOCK(0xD9D5, RVZ_N(0, 0, RVZ_TRIGGERS_OPS, 0x9C) + RVZ_BOUNDS_CYCLES(0xAD) +
                        RVZ_N(1, 0, 0x64, 0xE0, 0xF0));
  load_triggers_and_targets(cpu, kEntranceTables, true);
  load_camera_bounds(cpu, kEntranceTables, 0x010E);
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_cpx<0>(cpu, 0x0000);
  RVZ_BRANCH(cpu->z, e_face);
  RVZ_BLOCK(0xDA65, RVZ_N(1, 0, 0xE0, 0xD0));
  revoze_cpx<0>(cpu, 0x0043);
  RVZ_BRANCH(!cpu->z, e_faced);
e_face:
  RVZ_BLOCK(0xDA6A, RVZ_N(1, 0, 0xA9, 0x85));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2F));
e_faced:
  RVZ_BLOCK(0xDA6E, RVZ_N(1, 0, 0xBD, 0x8D, 0xBD, 0x8D, 0xC9, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD381, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA1));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD82E, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0132));
  revoze_cmp<1>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, e_song);
  RVZ_BLOCK(0xDA7E, RVZ_N(1, 0, 0xAF, 0xC9, 0x90));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C5));
  revoze_cmp<1>(cpu, 0x02);
  RVZ_BRANCH(!cpu->c, e_song);
  RVZ_BLOCK(0xDA86, RVZ_N(1, 0, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0x12);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0132));
e_song:
  RVZ_BLOCK(0xDA8B, RVZ_N(1, 0, 0xBD, 0x85, 0xBD, 0x8D, 0xBD, 0x85, RVZ_NIBBLES_OPS, 0xA6, 0xE0,
                          0x90));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD406, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD48B, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xD510, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  load_nibbles(cpu, 0xD595, 0xD61A, 0xD69F);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cpx<0>(cpu, 0x0100);
  RVZ_BRANCH(!cpu->c, e_done);
  RVZ_BLOCK(0xDAD3, RVZ_N(1, 0, 0x64));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xA4));
e_done:
  RVZ_BLOCK(0xDAD5, RVZ_N(1, 0, 0x4C));
  goto tail;

start_location:
  RVZ_BLOCK(0xDC55, RVZ_N(0, 0, 0xAF, 0x29, 0x0A, 0xAA, 0x0A, 0x0A, 0xA8, 0xBD, 0x8D,
                          RVZ_ROOM_AND_CAMERA_OPS));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EF3C8));
  revoze_and<0>(cpu, 0x00FF);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xDC40, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x010E));
  load_room_and_camera(cpu, kStartTables);
  RVZ_BRANCH(cpu->z, s_triggers);
  RVZ_BLOCK(0xDC8F, RVZ_N(0, 0, 0xBD, 0x85, 0xBD, 0x85));
  load_player_position(cpu, kStartTables);
s_triggers:
  RVZ_BLOCK(0xDC99, RVZ_N(0, 0, RVZ_TRIGGERS_OPS) + RVZ_BOUNDS_CYCLES(0xAF) +
                        RVZ_N(1, 0, 0xA9, 0x85, 0xBD, 0x8D, 0xBD, 0x85, 0xBD, 0x8D, 0x64,
                              RVZ_NIBBLES_OPS, 0xBD, 0x8D, 0xE0, 0xD0));
  load_triggers_and_targets(cpu, kStartTables, false);
  load_camera_bounds(cpu, kStartTables, 0x7EF3C8);
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDC08, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA1));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDC0F, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA4));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDC16, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x040C));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  load_nibbles(cpu, 0xDC1D, 0xDC24, 0xDC2B);
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xDC4E, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0132));
  revoze_cpx<0>(cpu, 0x0000);
  RVZ_BRANCH(!cpu->z, s_song);
  RVZ_BLOCK(0xDD73, RVZ_N(1, 0, 0xAF, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF3C5));
  RVZ_BRANCH(!cpu->z, s_song);
  RVZ_BLOCK(0xDD79, RVZ_N(1, 0, 0xA9, 0x8D));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0132));
s_song:
  RVZ_BLOCK(0xDD7E, RVZ_N(1, 0, 0x9C));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x04AA));

tail:
  RVZ_BLOCK(0xDD81, RVZ_N(1, 0, 0xA9, 0x85, 0x85, 0xA9, 0x85, 0x85, 0xA9, 0x85, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xAB, 0x8B, 0xA9, 0x48, 0xAB, 0xC2) + RVZ_N(0, 1, 0xA2));
  revoze_lda<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x45));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x44));
  revoze_lda<1>(cpu, 0x0F);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x42));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x43));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_sep(cpu, 0x30);
  revoze_plb(cpu);
  revoze_phb(cpu);
  revoze_lda<1>(cpu, 0x7E);
  revoze_pha<1>(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x00);
copy:
  RVZ_BLOCK(0xDD9F, RVZ_N(0, 1, 0xBF, 0x9D, 0xBF, 0x9D, 0xBF, 0x9D, 0xBF, 0x9D, 0xBF, 0x9D, 0xBF,
                          0x9D, 0xBF, 0x9D, 0xE8, 0xE8, 0xE0, 0xD0));
  for (int k = 0; k < 7; ++k) {
    revoze_lda<0>(cpu, revoze_ea_long(kRomCopySources[k], cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(0xF940 + 0x80 * k), cpu->X));
  }
  revoze_inx<1>(cpu);
  revoze_inx<1>(cpu);
  revoze_cpx<1>(cpu, 0x80);
  RVZ_BRANCH(!cpu->z, copy);
  RVZ_BLOCK(0xDDD6, RVZ_N(0, 1, 0xA9, 0xA2));
  revoze_lda<0>(cpu, 0x0000);
  revoze_ldx<1>(cpu, 0x3E);
clear:
  RVZ_BLOCK(0xDDDB, RVZ_N(0, 1, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D, 0x9D,
                          0x9D, 0x9D, 0x9D, 0xCA, 0xCA, 0x10));
  for (uint16_t block : kRevealBlocks) revoze_sta<0>(cpu, revoze_ea_abs(cpu, block, cpu->X));
  revoze_dex<1>(cpu);
  revoze_dex<1>(cpu);
  RVZ_BRANCH(!cpu->n, clear);
  RVZ_BLOCK(0xDE09, RVZ_N(0, 1, 0x8D, 0x8D, 0xE2, 0xAB, 0x60));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0xC172));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x04BC));
  revoze_sep(cpu, 0x30);
  revoze_plb(cpu);
  RVZ_RTS(0xDE12);
}
RVZ_SHARED_ROUTINE(Dungeon_LoadEntrance, 0x02D8B3, M1X0, M1X1)
