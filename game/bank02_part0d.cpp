// Translated game routines with entries in $02:E800-$02:EFFF: the batching of
// the map stripes that build the first view of an overworld area.
#include "runtime/revoze_toolkit.h"

// The overworld view kept while a special area is shown: the word at `from`
// (direct page when `dp`) and its slot at $7E:C100-$C131, in the order saved.
struct SpecialAreaSavedWord {
  uint16_t from;
  bool dp;
  uint16_t slot;
};
constexpr SpecialAreaSavedWord kSpecialAreaSavedWords[] = {
    {0x040A, false, 0xC100}, {0x1C, true, 0xC102},    {0xE8, true, 0xC104},
    {0xE2, true, 0xC106},    {0x20, true, 0xC108},    {0x22, true, 0xC10A},
    {0x0618, false, 0xC110}, {0x061C, false, 0xC112}, {0x008A, false, 0xC10C},
    {0x0084, false, 0xC10E}, {0x0600, false, 0xC114}, {0x0602, false, 0xC116},
    {0x0604, false, 0xC118}, {0x0606, false, 0xC11A}, {0x0610, false, 0xC11C},
    {0x0612, false, 0xC11E}, {0x0614, false, 0xC120}, {0x0616, false, 0xC122},
    {0x0624, false, 0xC12A}, {0x0626, false, 0xC12C}, {0x0628, false, 0xC12E},
    {0x062A, false, 0xC130},
};
// The camera-bound and scroll-target words of a special area and the tables
// they come from (index 2i, 8-bit): $E7A1 feeds $0612 and $E781 feeds $0614.
constexpr uint16_t kSpecialAreaBoundTables[][2] = {
    {0xE6E1, 0x0600}, {0xE701, 0x0602}, {0xE721, 0x0604}, {0xE741, 0x0606},
    {0xE761, 0x0610}, {0xE7A1, 0x0612}, {0xE781, 0x0614}, {0xE7C1, 0x0616},
};

// $02:E851 Overworld_EnterSpecialArea: saves the overworld view into the block
// at $7E:C100, loads the exit record of current_room ($1010 becoming $0182),
// then sets the special area i = (current_room low byte - $80): the facing,
// two graphics sets, the palettes, the area origin and mask and the camera
// words from the per-area tables of this bank. The room number is back when
// the background colour is picked. The first REP makes both entries one body.
RVZ_SHARED_BODY(Overworld_EnterSpecialArea) {
  // 22 words saved (5 from the direct page), then the 4 graphics-set bytes.
  RVZ_BLOCK(0xE851, RVZ_N(0, 1, 0xC2, 0x9C, 0xE2) + 5 * RVZ_N(0, 1, 0xA5, 0x8F) +
                        17 * RVZ_N(0, 1, 0xAD, 0x8F) + 4 * RVZ_N(1, 1, 0xAD, 0x8F) +
                        RVZ_N(1, 1, 0x20));
  revoze_rep(cpu, 0x20);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x04AC));
  for (const SpecialAreaSavedWord &w : kSpecialAreaSavedWords) {
    revoze_lda<0>(cpu, w.dp ? revoze_ea_dp(cpu, uint8_t(w.from)) : revoze_ea_abs(cpu, w.from));
    revoze_sta<0>(cpu, revoze_ea_long(0x7E0000u | w.slot));
  }
  revoze_sep(cpu, 0x20);
  for (uint16_t i = 0; i < 4; ++i) {
    revoze_lda<1>(cpu, revoze_ea_abs(cpu, uint16_t(0x0AA0 + i)));
    revoze_sta<1>(cpu, revoze_ea_long(0x7EC124u + i));
  }
  RVZ_JSR(0xE4A3, 0xE909);
  RVZ_BLOCK(0xE90C, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0xA5, 0xC9, 0xD0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_cmp<0>(cpu, 0x1010);
  RVZ_BRANCH(!cpu->z, special_index);
  RVZ_BLOCK(0xE915, RVZ_N(0, 1, 0xA9, 0x85));
  revoze_lda<0>(cpu, 0x0182);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xA0));
special_index:
  RVZ_BLOCK(0xE91A, RVZ_N(0, 1, 0xE2) +
                        RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xA5, 0x48, 0x38, 0xE9, 0x85, 0xAA, 0xBF,
                              0x85, 0x9C, 0xBF, 0x8D, 0xBF, 0x8D, 0xDA, 0xBF, 0x85, 0xBF, 0x22));
  revoze_sep(cpu, 0x20);
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_pha<1>(cpu);
  revoze_set_c(cpu, true);
  revoze_sbc<1>(cpu, 0x80);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_lda<1>(cpu, revoze_ea_long(0x02E801, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0412));
  revoze_lda<1>(cpu, revoze_ea_long(0x02E811, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA3));
  revoze_lda<1>(cpu, revoze_ea_long(0x02E821, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0AA2));
  revoze_push_index<1>(cpu, cpu->X);
  revoze_lda<1>(cpu, revoze_ea_long(0x02E841, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_long(0x02E831, cpu->X));
  RVZ_JSL(0x0ED5A8, 0xE94A);
  RVZ_BLOCK(0xE94E,
            RVZ_N(1, 1, 0xFA, 0xC2) +
                RVZ_N(0, 0, 0xA9, 0x85, 0xAD, 0x29, 0x0A, 0xAA, 0xBF, 0x8D, 0xBF, 0x4A, 0x4A, 0x4A,
                      0x8D, 0xA5, 0x8D, 0x4A, 0x4A, 0x4A, 0x8D, 0xAD, 0x0A, 0xA8, 0xE2) +
                8 * RVZ_N(0, 1, 0xB9, 0x8D) + RVZ_N(0, 1, 0xE2) + RVZ_N(1, 1, 0x68, 0x85, 0xAB, 0x22));
  revoze_pull_index<1>(cpu, cpu->X);
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, 0x03F0);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x00A0));
  revoze_and<0>(cpu, 0x003F);
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x02E6E1, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0708));
  revoze_lda<0>(cpu, revoze_ea_long(0x02E7E1, cpu->X));
  for (int i = 0; i < 3; ++i) revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x070C));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x070A));
  for (int i = 0; i < 3; ++i) revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x070E));
  revoze_lda<0>(cpu, revoze_ea_abs(cpu, 0x00A0));
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->Y, cpu->A);
  revoze_sep(cpu, 0x10);
  for (const auto &t : kSpecialAreaBoundTables) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, t[0], cpu->Y));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, t[1]));
  }
  revoze_sep(cpu, 0x20);
  revoze_pla<1>(cpu);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA0));
  revoze_plb(cpu);
  RVZ_JSL(0x0ED61D, 0xE9B7);
  RVZ_BLOCK(0xE9BB, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xE9BB);
}
RVZ_SHARED_ROUTINE(Overworld_EnterSpecialArea, 0x02E851, M0X1, M1X1)

// $02:E9BC LoadOverworldFromSpecialOverworld: puts the saved overworld view
// back (the camera words also into the scroll copies, the follow lines' second
// words 2 below the first), derives the map row and column, loads the area's
// palettes (sets from $00:FD1C and $7E:FD40 by area) and background colour,
// resets the quadrant, sprite-offset, direction-mask and height bytes, ends
// swimming and reloads the area's graphics sets and screen size. With 16-bit
// index registers the area index is the word $8A-$8B.
RVZ_BODY(LoadOverworldFromSpecialOverworld) {
  RVZ_BLOCK(0xE9BC,
            RVZ_N(1, X, 0xC2) +
                RVZ_N(0, X, 0x9C, 0xAF, 0x8D, 0xAF, 0x85, 0xAF, 0x85, 0x8D, 0x85, 0x8D, 0xAF, 0x85,
                      0x8D, 0x85, 0x8D, 0x38, 0xE9, 0x29, 0x0A, 0xEB, 0x85, 0xA5, 0x38, 0xE9, 0x29,
                      0x4A, 0x85, 0xE2) +
                4 * RVZ_N(0, X, 0xAF, 0x85) + 2 * RVZ_N(0, X, 0xAF, 0x8D, 0x3A, 0x3A, 0x8D) +
                12 * RVZ_N(0, X, 0xAF, 0x8D) + 4 * RVZ_N(1, X, 0xAF, 0x8D) +
                RVZ_N(1, X, 0xA6, 0xBF, 0x85, 0xBF, 0x22));
  revoze_rep(cpu, 0x20);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x04AC));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC100));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x040A));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC102));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x1C));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC104));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0122));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0124));
  revoze_lda<0>(cpu, revoze_ea_long(0x7EC106));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x011E));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE0));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0120));
  for (const SpecialAreaSavedWord &w : kSpecialAreaSavedWords) {
    if (w.slot < 0xC108 || w.slot > 0xC10E) continue;  // player, area, map position
    revoze_lda<0>(cpu, revoze_ea_long(0x7E0000u | w.slot));
    revoze_sta<0>(cpu, revoze_ea_dp(cpu, uint8_t(w.from)));
  }
  // Row (bits 7-11 of p - $400) and column (bits 1-5 of p - $10) of the view.
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0400);
  revoze_and<0>(cpu, 0x0F80);
  revoze_asl_a<0>(cpu);
  revoze_xba(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0010);
  revoze_and<0>(cpu, 0x003E);
  revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x86));
  static constexpr uint16_t kTriggers[] = {0x0618, 0x061C};
  for (uint16_t trigger : kTriggers) {
    revoze_lda<0>(cpu, revoze_ea_long(trigger == 0x0618 ? 0x7EC110 : 0x7EC112));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, trigger));
    revoze_dec_a<0>(cpu);
    revoze_dec_a<0>(cpu);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(trigger + 2)));
  }
  for (const SpecialAreaSavedWord &w : kSpecialAreaSavedWords) {
    if (w.slot < 0xC114) continue;  // the view words above
    revoze_lda<0>(cpu, revoze_ea_long(0x7E0000u | w.slot));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, w.from));
  }
  revoze_sep(cpu, 0x20);
  for (uint16_t i = 0; i < 4; ++i) {
    revoze_lda<1>(cpu, revoze_ea_long(0x7EC124u + i));
    revoze_sta<1>(cpu, revoze_ea_abs(cpu, uint16_t(0x0AA0 + i)));
  }
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EFD40, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_long(0x00FD1C, cpu->X));
  RVZ_JSL(0x0ED5A8, 0xEAAF);
  RVZ_BLOCK(0xEAB3, RVZ_N(1, X, 0x22));
  RVZ_JSL(0x0ED61D, 0xEAB3);
  RVZ_BLOCK(0xEAB7, RVZ_N(1, X, 0x64, 0xA9, 0x85, 0x85, 0x85, 0xA9, 0x85, 0x85, 0xA9, 0x85, 0x85,
                          0xA9, 0x85, 0x85, 0xE2, 0x22));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0xA9));
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xAA));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA6));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0xA7));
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
  RVZ_JSL(0x07983A, 0xEAD5);
  RVZ_BLOCK(0xEAD9, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xAB08, 0xEAD9);
  RVZ_BLOCK(0xEADC, RVZ_N(1, 1, 0xA9, 0x8D, 0x9C, 0x60));
  revoze_lda<1>(cpu, 0xE4);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0716));
  revoze_stz<1>(cpu, revoze_ea_abs(cpu, 0x0713));
  RVZ_RTS(0xEAE4);
}
// The accumulator width at entry plays no part (the routine switches it first).
RVZ_VARIANT_BODY(LoadOverworldFromSpecialOverworld, 0xE9BC, M0X0,
                 (LoadOverworldFromSpecialOverworld_body<1, 0>))
RVZ_VARIANT_BODY(LoadOverworldFromSpecialOverworld, 0xE9BC, M0X1,
                 (LoadOverworldFromSpecialOverworld_body<1, 1>))
RVZ_VARIANT(LoadOverworldFromSpecialOverworld, 0xE9BC, M1X0)
RVZ_VARIANT(LoadOverworldFromSpecialOverworld, 0xE9BC, M1X1)
RVZ_DISPATCHER(LoadOverworldFromSpecialOverworld, 0x02E9BC, M0X0, M0X1, M1X0, M1X1)

// $02:EC39 FluteMenu_LoadTransport: doubles the chosen flute destination in
// place ($1AF0) and runs on into the travel-entry load with it as the index,
// the data bank pushed and set to $02 (the load pulls it before returning).
RVZ_BODY(FluteMenu_LoadTransport) {
  RVZ_BLOCK(0xEC39, RVZ_N(1, X, 0x8B, 0x4B, 0xAB, 0xC2) + RVZ_N(0, X, 0x9C, 0x0E, 0xAE));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x20);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x04AC));
  revoze_asl<0>(cpu, revoze_ea_abs(cpu, 0x1AF0));
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x1AF0));
  return revoze_tail(cpu, f, 0x02EC47, 0x02EC44);
}
// The accumulator width at entry plays no part (the routine switches it first).
RVZ_VARIANT_BODY(FluteMenu_LoadTransport, 0xEC39, M0X0, (FluteMenu_LoadTransport_body<1, 0>))
RVZ_VARIANT_BODY(FluteMenu_LoadTransport, 0xEC39, M0X1, (FluteMenu_LoadTransport_body<1, 1>))
RVZ_VARIANT(FluteMenu_LoadTransport, 0xEC39, M1X0)
RVZ_VARIANT(FluteMenu_LoadTransport, 0xEC39, M1X1)
RVZ_DISPATCHER(FluteMenu_LoadTransport, 0x02EC39, M0X0, M0X1, M1X0, M1X1)

// $02:EC47 Overworld_LoadBirdTravelPos: travel entry X/2 of the ten word
// tables at $EAE5-$EC38 (data bank $02): scroll and camera words, player
// position, stripe counters (the second of each pair negated), area number,
// map position with its row and column, and the follow lines (the second of
// each pair 2 below). Then pulls the data bank the entry routine pushed, loads
// the new screen's properties, resets and reloads the sprites and resets the
// player's transient state.
RVZ_BODY(Overworld_LoadBirdTravelPos) {
  RVZ_BLOCK(0xEC47,
            RVZ_N(0, X, 0xBD, 0x85, 0x85, 0x8D, 0x8D, 0xBD, 0x85, 0x85, 0x8D, 0x8D, 0xBD, 0x85,
                  0xBD, 0x85, 0xBD, 0x8D, 0xA9, 0x38, 0xED, 0x8D, 0xBD, 0x8D, 0xA9, 0x38, 0xED,
                  0x8D, 0xBD, 0x85, 0x8D, 0xBD, 0x85, 0x38, 0xE9, 0x29, 0x0A, 0xEB, 0x85, 0xA5,
                  0x38, 0xE9, 0x29, 0x4A, 0x85, 0xBD, 0x8D, 0x3A, 0x3A, 0x8D, 0xBD, 0x8D, 0x3A,
                  0x3A, 0x8D, 0x9C, 0x9C, 0xAB, 0x20));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xEB29, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE6));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE8));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0122));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0124));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xEB4B, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE0));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xE2));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x011E));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0120));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xEB6D, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x20));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xEB8F, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x22));
  // Stripe counters: the entry's value and its negation.
  static constexpr uint16_t kCounters[][2] = {{0xEBF5, 0x0624}, {0xEC17, 0x0628}};
  for (const auto &c : kCounters) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, c[0], cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, c[1]));
    revoze_lda<0>(cpu, 0x0000);
    revoze_set_c(cpu, true);
    revoze_sbc<0>(cpu, revoze_ea_abs(cpu, c[1]));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(c[1] + 2)));
  }
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xEAE5, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x040A));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0xEB07, cpu->X));
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  // Row (bits 7-11 of p - $400) and column (bits 1-5 of p - $10) of the view.
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0400);
  revoze_and<0>(cpu, 0x0F80);
  revoze_asl_a<0>(cpu);
  revoze_xba(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0010);
  revoze_and<0>(cpu, 0x003E);
  revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x86));
  // Follow lines: the entry's value and that value minus 2.
  static constexpr uint16_t kTriggers[][2] = {{0xEBB1, 0x0618}, {0xEBD3, 0x061C}};
  for (const auto &t : kTriggers) {
    revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, t[0], cpu->X));
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, t[1]));
    revoze_dec_a<0>(cpu);
    revoze_dec_a<0>(cpu);
    revoze_sta<0>(cpu, revoze_ea_abs(cpu, uint16_t(t[1] + 2)));
  }
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0696));
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x0698));
  revoze_plb(cpu);
  RVZ_JSR(0xE58B, 0xECCC);
  // The screen-property load returns with 8-bit registers.
  RVZ_BLOCK(0xECCF, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09C44E, 0xECCF);
  RVZ_BLOCK(0xECD3, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x09C499, 0xECD3);
  RVZ_BLOCK(0xECD7, RVZ_N(1, 1, 0x64, 0x20));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x6C));
  RVZ_JSR(0x8B0C, 0xECD9);
  RVZ_BLOCK(0xECDC, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xECDC);
}
RVZ_ROUTINE(Overworld_LoadBirdTravelPos, 0x02EC47, M0X0, M0X1)

// $02:ECDD FluteMenu_LoadSelectedScreenPalettes: the palettes of the area in
// $8A for the flute menu's view of it: its palette set, its background and
// sprite sets ($00:FD1C and $7E:FD40 by area), its background colour, then the
// selector copies and fade words.
RVZ_BODY(FluteMenu_LoadSelectedScreenPalettes) {
  RVZ_BLOCK(0xECDD, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC692, 0xECDD);
  RVZ_BLOCK(0xECE0, RVZ_N(1, 1, 0xA6, 0xBF, 0x85, 0xBF, 0x22));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EFD40, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<1>(cpu, revoze_ea_long(0x00FD1C, cpu->X));
  RVZ_JSL(0x0ED5A8, 0xECEC);
  RVZ_BLOCK(0xECF0, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0ED618, 0xECF0);
  RVZ_BLOCK(0xECF4, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0xC65F, 0xECF4);
  RVZ_BLOCK(0xECF7, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0xECF7);
}
RVZ_ROUTINE(FluteMenu_LoadSelectedScreenPalettes, 0x02ECDD, M1X1)

// $02:ED08 FindPartnerWhirlpoolExit: finds the area in $8A among the eight
// whirlpool areas at $ECF8 (searched from the last) and loads the travel entry
// 9 places further on. An area that is none of the eight ends the search after
// the eighth entry: the data bank is restored and the routine returns with
// nothing loaded (the console code would go on comparing past the table). The
// first REP makes both entries one body.
RVZ_SHARED_BODY(FindPartnerWhirlpoolExit) {
  RVZ_BLOCK(0xED08, RVZ_N(1, 1, 0x8B, 0x4B, 0xAB, 0xC2) + RVZ_N(0, 1, 0xA2, 0xA5));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_rep(cpu, 0x20);
  revoze_ldx<1>(cpu, 0x10);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x8A));
search:
  RVZ_BLOCK(0xED11, RVZ_N(0, 1, 0xCA, 0xCA, 0xDD, 0xD0));
  revoze_dex<1>(cpu);
  revoze_dex<1>(cpu);
  revoze_cmp<0>(cpu, revoze_ea_abs_read(cpu, 0xECF8, cpu->X));
  if (!cpu->z && cpu->X == 0) {  // none of the eight whirlpools
    revoze_plb(cpu);
    revoze_sep(cpu, 0x30);
    RVZ_RTL(0xED16);
  }
  RVZ_BRANCH(!cpu->z, search);
  RVZ_BLOCK(0xED18, RVZ_N(0, 1, 0x8A, 0x18, 0x69, 0xAA, 0x9C, 0x4C));
  revoze_set_a<0>(cpu, cpu->X);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x0012);
  revoze_set_index<1>(cpu, cpu->X, cpu->A);
  revoze_stz<0>(cpu, revoze_ea_abs(cpu, 0x04AC));
  RVZ_JMP(0xEC47, 0xED21);
}
RVZ_SHARED_ROUTINE(FindPartnerWhirlpoolExit, 0x02ED08, M0X1, M1X1)

// $02:ED25 Overworld_LoadAmbientOverlay: builds the area's overlay layer in
// the tile map at $7E:2000 from the view's map position or, for an area marked
// at $02:F88D, from the fixed position $0390 (row $1F, column 0); the view's
// position, column and row are kept on the stack around the copy. Then asks
// for the tile-map upload and advances the submodule. With 16-bit index
// registers the area index is the word $8A-$8B.
RVZ_BODY(Overworld_LoadAmbientOverlay) {
  RVZ_BLOCK(0xED25, RVZ_N(1, X, 0xC2) +
                        RVZ_N(0, X, 0xA5, 0x48, 0xA5, 0x48, 0xA5, 0x48, 0xA6, 0xBF, 0x29, 0xF0));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_pha<0>(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_pha<0>(cpu);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_pha<0>(cpu);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<0>(cpu, revoze_ea_long(0x02F88D, cpu->X));
  revoze_and<0>(cpu, 0x00FF);
  RVZ_BRANCH(cpu->z, copy);
  RVZ_BLOCK(0xED3B, RVZ_N(0, X, 0xA9, 0x85, 0x38, 0xE9, 0x29, 0x0A, 0xEB, 0x85, 0xA5, 0x38, 0xE9,
                          0x29, 0x4A, 0x85, 0x80));
  revoze_lda<0>(cpu, 0x0390);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  // Row (bits 7-11 of p - $400) and column (bits 1-5 of p - $10) of the view.
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0400);
  revoze_and<0>(cpu, 0x0F80);
  revoze_asl_a<0>(cpu);
  revoze_xba(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0010);
  revoze_and<0>(cpu, 0x003E);
  revoze_lsr_a<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x86));
copy:  // $ED90 (the BRA at $ED57 jumps over Overworld_LoadAndBuildScreen)
  RVZ_BLOCK(0xED90, RVZ_N(0, X, 0xC2, 0xA9, 0x85, 0x64, 0x64, 0xE2, 0x20));
  revoze_rep(cpu, 0x20);
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0xC8));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0xCA));
  revoze_stz<0>(cpu, revoze_ea_dp(cpu, 0xCC));
  revoze_sep(cpu, 0x20);
  RVZ_JSR(0xFD37, 0xED9D);
  // The copy returns with 8-bit registers.
  RVZ_BLOCK(0xEDA0, RVZ_N(1, 1, 0xC2) + RVZ_N(0, 1, 0x68, 0x85, 0x68, 0x85, 0x68, 0x85, 0xE2) +
                        RVZ_N(1, 1, 0xA9, 0x85, 0x8D, 0xE6, 0x64, 0x60));
  revoze_rep(cpu, 0x20);
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_pla<0>(cpu);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x04);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0710));
  revoze_inc<1>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_stz<1>(cpu, revoze_ea_dp(cpu, 0x13));
  RVZ_RTS(0xEDB8);
}
// The accumulator width at entry plays no part (the routine switches it first).
RVZ_VARIANT_BODY(Overworld_LoadAmbientOverlay, 0xED25, M0X0, (Overworld_LoadAmbientOverlay_body<1, 0>))
RVZ_VARIANT_BODY(Overworld_LoadAmbientOverlay, 0xED25, M0X1, (Overworld_LoadAmbientOverlay_body<1, 1>))
RVZ_VARIANT(Overworld_LoadAmbientOverlay, 0xED25, M1X0)
RVZ_VARIANT(Overworld_LoadAmbientOverlay, 0xED25, M1X1)
RVZ_DISPATCHER(Overworld_LoadAmbientOverlay, 0x02ED25, M0X0, M0X1, M1X0, M1X1)

// $02:EF29 Overworld_HandleOverlaysAndBombDoors: the fixed tile patches of
// areas $33 and $2F, the story-event overlay of an area below $80 whose event
// flag (bit 5 of $7E:F280 + area) is set, and the two tiles of an opened bomb
// door (bit 1) at the area's offset from $02:EDC5 (areas below $80, the
// table's reach). Entered with 16-bit registers; returns with 8-bit ones.
RVZ_BODY(Overworld_HandleOverlaysAndBombDoors) {
  RVZ_BLOCK(0xEF29, RVZ_N(0, 0, 0xA9, 0xA6, 0xE0, 0xD0));
  revoze_lda<0>(cpu, 0x020F);
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cpx<0>(cpu, 0x0033);
  RVZ_BRANCH(!cpu->z, not_33);
  RVZ_BLOCK(0xEF33, RVZ_N(0, 0, 0x8F));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E22A8));
not_33:
  RVZ_BLOCK(0xEF37, RVZ_N(0, 0, 0xE0, 0xD0));
  revoze_cpx<0>(cpu, 0x002F);
  RVZ_BRANCH(!cpu->z, not_2f);
  RVZ_BLOCK(0xEF3C, RVZ_N(0, 0, 0x8F));
  revoze_sta<0>(cpu, revoze_ea_long(0x7E2BB2));
not_2f:
  RVZ_BLOCK(0xEF40, RVZ_N(0, 0, 0xE2) + RVZ_N(1, 1, 0xA6, 0xE0, 0xB0));
  revoze_sep(cpu, 0x30);
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_cpx<1>(cpu, 0x80);
  RVZ_BRANCH(cpu->c, bomb_door);
  RVZ_BLOCK(0xEF48, RVZ_N(1, 1, 0xBF, 0x29, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF280, cpu->X));
  revoze_and<1>(cpu, 0x20);
  RVZ_BRANCH(cpu->z, bomb_door);
  RVZ_BLOCK(0xEF50, RVZ_N(1, 1, 0x22));
  RVZ_JSL(0x0EF652, 0xEF50);
bomb_door:
  RVZ_BLOCK(0xEF54, RVZ_N(1, 1, 0xA6, 0xBF, 0x29, 0xF0));
  revoze_ldx<1>(cpu, revoze_ea_dp(cpu, 0x8A));
  revoze_lda<1>(cpu, revoze_ea_long(0x7EF280, cpu->X));
  revoze_and<1>(cpu, 0x02);
  RVZ_BRANCH(cpu->z, done);
  RVZ_BLOCK(0xEF5E, RVZ_N(1, 1, 0xC2) +
                        RVZ_N(0, 0, 0xA5, 0x0A, 0xAA, 0xBF, 0xAA, 0xA9, 0x9F, 0xA9, 0x9F, 0xE2));
  revoze_rep(cpu, 0x30);
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x8A));
  if (cpu->A >= 0x0080) {
    // The door table has entries for areas $00-$7F only: past it the console
    // code would take an offset from the code that follows and write the two
    // tiles at an arbitrary place in work RAM. No door is drawn instead.
    revoze_sep(cpu, 0x30);
    goto done;
  }
  revoze_asl_a<0>(cpu);
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, revoze_ea_long(0x02EDC5, cpu->X));
  revoze_set_index<0>(cpu, cpu->X, cpu->A);
  revoze_lda<0>(cpu, 0x0DB4);
  revoze_sta<0>(cpu, revoze_ea_long(0x7E2000, cpu->X));
  revoze_lda<0>(cpu, 0x0DB5);
  revoze_sta<0>(cpu, revoze_ea_long(0x7E2002, cpu->X));
  revoze_sep(cpu, 0x30);
done:
  RVZ_BLOCK(0xEF79, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0xEF79);
}
RVZ_ROUTINE(Overworld_HandleOverlaysAndBombDoors, 0x02EF29, M0X0)

// $02:EF7A TriggerAndFinishMapLoadStripe_Y: asks the stripe builder for rows
// ($0416 = $08), requests the upload of the list at $1100 ($17 = 3), writes
// the header $0080 at $1100 + ($0E), then builds ($08) rows stepping upwards
// (map position - $80, row index - 1 modulo 32) and closes the list with
// $FFFF. Sets its own widths first, so every entry runs one body; returns with
// 16-bit registers.
RVZ_SHARED_BODY(TriggerAndFinishMapLoadStripe_Y) {
  RVZ_BLOCK(0xEF7A, RVZ_N(1, 1, 0xE2, 0xA9, 0x8D, 0xA9, 0x85, 0xC2) +
                        RVZ_N(0, 0, 0xA4, 0xA9, 0x99, 0xC8, 0xC8, 0x84));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x08);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  revoze_rep(cpu, 0x30);
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0x0080);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x0E));
stripe:
  RVZ_BLOCK(0xEF93, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xF482, 0xEF93);
  // The builder returns with the widths it was called with.
  RVZ_BLOCK(0xEF96, RVZ_N(0, 0, 0xA5, 0x38, 0xE9, 0x85, 0xA5, 0x3A, 0x29, 0x85, 0xC6, 0xD0));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x0080);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_dec_a<0>(cpu);
  revoze_and<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x88));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_BRANCH(!cpu->z, stripe);
  RVZ_BLOCK(0xEFAA, RVZ_N(0, 0, 0xA6, 0xA9, 0x9D, 0x60));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->X));
  RVZ_RTS(0xEFB2);
}
RVZ_SHARED_ROUTINE(TriggerAndFinishMapLoadStripe_Y, 0x02EF7A, M0X0, M0X1, M1X0, M1X1)

// $02:EFB3 TriggerAndFinishMapLoadStripe_X: the same for columns ($0416 =
// $02, header $8040), stepping leftwards (map position - 2, column index - 1
// modulo 32).
RVZ_SHARED_BODY(TriggerAndFinishMapLoadStripe_X) {
  RVZ_BLOCK(0xEFB3, RVZ_N(1, 1, 0xE2, 0xA9, 0x8D, 0xA9, 0x85, 0xC2) +
                        RVZ_N(0, 0, 0xA4, 0xA9, 0x99, 0xC8, 0xC8, 0x84));
  revoze_sep(cpu, 0x30);
  revoze_lda<1>(cpu, 0x02);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0416));
  revoze_lda<1>(cpu, 0x03);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x17));
  revoze_rep(cpu, 0x30);
  revoze_ldy<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0x8040);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->Y));
  revoze_iny<0>(cpu);
  revoze_iny<0>(cpu);
  revoze_sty<0>(cpu, revoze_ea_dp(cpu, 0x0E));
stripe:
  RVZ_BLOCK(0xEFCC, RVZ_N(0, 0, 0x20));
  RVZ_JSR(0xF3B9, 0xEFCC);
  RVZ_BLOCK(0xEFCF, RVZ_N(0, 0, 0xC6, 0xC6, 0xA5, 0x3A, 0x29, 0x85, 0xC6, 0xD0));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x84));
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_dec_a<0>(cpu);
  revoze_and<0>(cpu, 0x001F);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x86));
  revoze_dec<0>(cpu, revoze_ea_dp(cpu, 0x08));
  RVZ_BRANCH(!cpu->z, stripe);
  RVZ_BLOCK(0xEFDF, RVZ_N(0, 0, 0xA6, 0xA9, 0x9D, 0x60));
  revoze_ldx<0>(cpu, revoze_ea_dp(cpu, 0x0E));
  revoze_lda<0>(cpu, 0xFFFF);
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x1100, cpu->X));
  RVZ_RTS(0xEFE7);
}
RVZ_SHARED_ROUTINE(TriggerAndFinishMapLoadStripe_X, 0x02EFB3, M0X0, M0X1, M1X0, M1X1)

// Rows of this window without native code: the interpreter runs them.
RVZ_ALIAS(Overworld_LoadAmbientOverlayFalse, 0x02ED24)
RVZ_ALIAS(Overworld_LoadAndBuildScreen, 0x02ED59)
RVZ_ALIAS(Module08_02_LoadAndAdvance, 0x02EDB9)
RVZ_ALIAS(Overworld_DrawQuadrantsAndOverlays, 0x02EEC5)
RVZ_ALIAS(SomeTileMapChange, 0x02EFE8)
