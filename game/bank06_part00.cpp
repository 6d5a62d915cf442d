// Translated game routines with entries in $06:8000-$06:87FF: the bottle
// merchant, the boomerang's range test, the dash rumble box, throwable
// terrain and the secrets under tiles, the sprite loop's per-slot bookkeeping (coordinate words,
// OAM reservation, timers, damage timer and priority bits), the OAM region reset, the long entries
// of the hit-box helpers, the fall and drown modules, and the interpreted entry points of the
// sprite loop. The loop runs with DB = $06, which shows work RAM below $2000 and this bank's tables
// alike.
#include "runtime/revoze_toolkit.h"

// $06:8000 BottleMerchant_DetectFish: the highest-numbered fish ($D2) is
// tested against a 16x16 box at the merchant (X); when they touch, its slot
// OR $80 goes into $0E90,X.
RVZ_BODY(BottleMerchant_DetectFish) {
  RVZ_BLOCK(0x8000, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xA0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_ldy<X>(cpu, 0x0F);
search:
  RVZ_BLOCK(0x8005, RVZ_N(M, X, 0xB9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->Y));
  RVZ_BRANCH(cpu->z, next);
  RVZ_BLOCK(0x800A, RVZ_N(M, X, 0xB9, 0xC9, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->Y));
  revoze_cmp<M>(cpu, 0xD2);
  RVZ_BRANCH(cpu->z, fish);
next:
  RVZ_BLOCK(0x8011, RVZ_N(M, X, 0x88, 0x10));
  revoze_dey<X>(cpu);
  RVZ_BRANCH(!cpu->n, search);
  RVZ_BLOCK(0x8014, RVZ_N(M, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0x8015);
fish:
  RVZ_BLOCK(0x8016, RVZ_N(M, X, 0xBD, 0x85, 0xBD, 0x85, 0xA9, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xA9,
                          0x85, 0xDA, 0xBB, 0x20));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_lda<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D20, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x09));
  revoze_lda<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_set_index<X>(cpu, cpu->X, cpu->Y);
  RVZ_JSR(0xF7EF, 0x8034);  // Sprite_SetupHitBox
  RVZ_BLOCK(0x8037, RVZ_N(M, X, 0xFA, 0x20));
  revoze_pull_index<X>(cpu, cpu->X);
  RVZ_JSR(0xF836, 0x8038);  // CheckIfHitBoxesOverlap
  RVZ_BLOCK(0x803B, RVZ_N(M, X, 0x90));
  RVZ_BRANCH(!cpu->c, done);
  RVZ_BLOCK(0x803D, RVZ_N(M, X, 0x98, 0x09, 0x9D));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_ora<M>(cpu, 0x80);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E90, cpu->X));
done:
  RVZ_BLOCK(0x8043, RVZ_N(M, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0x8044);
}
RVZ_ROUTINE(BottleMerchant_DetectFish, 0x068000, M1X1)

// $06:8054 BottleMerchant_BuyFish: sound $13, then rewards 4..0 thrown out of
// the merchant (X) with the type and speeds of tables $804F, $8045, $804A.
RVZ_BODY(BottleMerchant_BuyFish) {
  RVZ_BLOCK(0x8054, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xA9, 0x22));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<M>(cpu, 0x13);
  RVZ_JSL(0x0DBB8A, 0x8059);  // SpriteSfx_QueueSfx3WithPan
  RVZ_BLOCK(0x805D, RVZ_N(M, X, 0xA9, 0x8D));
  revoze_lda<M>(cpu, 0x04);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FB5));
reward:
  RVZ_BLOCK(0x8062, RVZ_N(M, X, 0xAC, 0xB9, 0x22));
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x0FB5));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x804F, cpu->Y));
  RVZ_JSL(0x1DF65D, 0x8068);  // Sprite_SpawnDynamically
  RVZ_BLOCK(0x806C, RVZ_N(M, X, 0x30));
  RVZ_BRANCH(cpu->n, next);
  RVZ_BLOCK(0x806E, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x09AE64, 0x806E);  // Sprite_SetSpawnedCoordinates
  RVZ_BLOCK(0x8072, RVZ_N(M, X, 0xA5, 0x18, 0x69, 0x99, 0xA9, 0x99, 0xDA, 0xAE, 0xBD, 0x99, 0xBD,
                          0x99, 0xFA, 0xA9, 0x99, 0x99));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x04);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->Y));
  revoze_lda<M>(cpu, 0xFF);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0B58, cpu->Y));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldx<X>(cpu, revoze_ea_abs(cpu, 0x0FB5));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x8045, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D50, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x804A, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D40, cpu->Y));
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_lda<M>(cpu, 0x20);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F10, cpu->Y));
next:
  RVZ_BLOCK(0x8098, RVZ_N(M, X, 0xCE, 0x10));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x0FB5));
  RVZ_BRANCH(!cpu->n, reward);
  RVZ_BLOCK(0x809D, RVZ_N(M, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0x809E);
}
RVZ_ROUTINE(BottleMerchant_BuyFish, 0x068054, M1X1)

// One axis of the boomerang test: when the player (word at dp `player`) lies
// 240 or more before or 241 or more past the boomerang (`boomerang`), the
// speed byte `speed` becomes $70 (player ahead) or $90 (player behind).
inline bool boomerang_axis_far(CpuState *cpu, uint8_t player, uint8_t boomerang) {
  revoze_lda<0>(cpu, revoze_ea_dp(cpu, player));
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, revoze_ea_dp(cpu, boomerang));
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x00F0);
  revoze_set_c(cpu, true);
  revoze_sbc<0>(cpu, 0x01E0);
  return cpu->c;
}

// $06:809F Boomerang_CheatWhenNoOnesLooking: a boomerang (ancilla X) far from
// the player gets a fixed speed toward the player on the first far axis,
// horizontal first, in $01 (X) or $00 (Y).
RVZ_BODY(Boomerang_CheatWhenNoOnesLooking) {
  RVZ_BLOCK(0x809F, RVZ_N(M, X, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xBD, 0x85, 0xC2) +
                        RVZ_N(0, X, 0xA0, 0xA5, 0x38, 0xE5, 0x18, 0x69, 0x38, 0xE9, 0x90));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C04, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C18, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0BFA, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0C0E, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_rep(cpu, 0x20);
  revoze_ldy<X>(cpu, 0x70);
  RVZ_BRANCH(!boomerang_axis_far(cpu, 0x22, 0x02), vertical);
  RVZ_BLOCK(0x80C6, RVZ_N(0, X, 0x10));
  RVZ_BRANCH(!cpu->n, x_speed);
  RVZ_BLOCK(0x80C8, RVZ_N(0, X, 0xA0));
  revoze_ldy<X>(cpu, 0x90);
x_speed:
  RVZ_BLOCK(0x80CA, RVZ_N(0, X, 0x84, 0x80));
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x01));
  goto done;
vertical:
  // Y is still $70 here.
  RVZ_BLOCK(0x80CE, RVZ_N(0, X, 0xA5, 0x38, 0xE5, 0x18, 0x69, 0x38, 0xE9, 0x90));
  RVZ_BRANCH(!boomerang_axis_far(cpu, 0x20, 0x04), done);
  RVZ_BLOCK(0x80DD, RVZ_N(0, X, 0x10));
  RVZ_BRANCH(!cpu->n, y_speed);
  RVZ_BLOCK(0x80DF, RVZ_N(0, X, 0xA0));
  revoze_ldy<X>(cpu, 0x90);
y_speed:
  RVZ_BLOCK(0x80E1, RVZ_N(0, X, 0x84));
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x00));
done:
  RVZ_BLOCK(0x80E3, RVZ_N(0, X, 0xE2, 0x6B));
  revoze_sep(cpu, 0x20);
  RVZ_RTL(0x80E5);
}
RVZ_ROUTINE(Boomerang_CheatWhenNoOnesLooking, 0x06809F, M0X1, M1X1)

// $06:80FA Prepare_ApplyRumbleToSprites: the rumble box by the player's
// position and facing (the X high-byte sum's carry runs on into the Y sum),
// handed to Entity_ApplyRumbleToSprites.
RVZ_BODY(Prepare_ApplyRumbleToSprites) {
  RVZ_BLOCK(0x80FA,
            RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xA5, 0x4A, 0xA8, 0xA5, 0x18, 0x79, 0x85, 0xA5, 0x79,
                  0x85, 0xA5, 0x79, 0x85, 0xA5, 0x79, 0x85, 0xB9, 0x85, 0xB9, 0x85, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x2F));
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_set_c(cpu, false);
  static constexpr struct {
    uint8_t from;
    uint16_t table;
    uint8_t to;
  } kSums[4] = {
      {0x22, 0x80E6, 0x00}, {0x23, 0x80F0, 0x08}, {0x20, 0x80EA, 0x01}, {0x21, 0x80EE, 0x09}};
  for (const auto &sum : kSums) {
    revoze_lda<M>(cpu, revoze_ea_dp(cpu, sum.from));
    revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, sum.table, cpu->Y));
    revoze_sta<M>(cpu, revoze_ea_dp(cpu, sum.to));
  }
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x80F4, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x80F6, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x03));
  RVZ_JSR(0xAD03, 0x8128);  // Entity_ApplyRumbleToSprites
  RVZ_BLOCK(0x812B, RVZ_N(M, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0x812C);
}
RVZ_ROUTINE(Prepare_ApplyRumbleToSprites, 0x0680FA, M1X1)

int Sprite_SpawnThrowableTerrain_silently_M1X1(CpuState *cpu);

// Throwable terrain: a lifted or destroyed tile becomes a sprite of type $EC
// (state $0A) of the tile's kind, and the secret under it ($0B9C) a second
// sprite.

// $06:812D Sprite_SpawnImmediatelySmashedTerrain: the object of a destroyed
// tile, broken at once; $0314 and $0FB2 survive the call.
RVZ_BODY(Sprite_SpawnImmediatelySmashedTerrain) {
  RVZ_BLOCK(0x812D, RVZ_N(M, X, 0xAC, 0x5A, 0xAC, 0x5A, 0x8B, 0x4B, 0xAB, 0x22));
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x0314));
  revoze_push_index<X>(cpu, cpu->Y);
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x0FB2));
  revoze_push_index<X>(cpu, cpu->Y);
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSL(0x068156, 0x8138);  // Sprite_SpawnThrowableTerrain_silently
  RVZ_BLOCK(0x813C, RVZ_N(M, X, 0x30));
  RVZ_BRANCH(cpu->n, restore);
  RVZ_BLOCK(0x813E, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xE239, 0x813E);  // ThrowableScenery_TransmuteToDebris
restore:
  RVZ_BLOCK(0x8141, RVZ_N(M, X, 0xAB, 0x68, 0x8D, 0x68, 0x8D, 0x6B));
  revoze_plb(cpu);
  revoze_pla<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FB2));
  revoze_pla<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0314));
  RVZ_RTL(0x814A);
}
RVZ_ROUTINE(Sprite_SpawnImmediatelySmashedTerrain, 0x06812D, M1X1)

// $06:814B Sprite_SpawnThrowableTerrain: the lift sound with the player's pan,
// then on into Sprite_SpawnThrowableTerrain_silently. The pan routine returns
// with an 8-bit accumulator, so an entry with a 16-bit one pulls the kind as
// one byte: its pushed high byte is dropped here, or the silent routine would
// return through it.
RVZ_BODY(Sprite_SpawnThrowableTerrain) {
  RVZ_BLOCK(0x814B, RVZ_N(M, X, 0x48, 0x22));
  revoze_pha<M>(cpu);
  RVZ_JSL(0x0DBB67, 0x814C);  // Ruza_CalculateSfxPan
  RVZ_BLOCK(0x8150, RVZ_N(1, X, 0x09, 0x8D, 0x68));
  revoze_ora<1>(cpu, 0x1D);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_pla<1>(cpu);
  if (!M) cpu->S = uint16_t(cpu->S + 1);
  return revoze_tail_variant(cpu, f, Sprite_SpawnThrowableTerrain_silently_M1X1);
}
RVZ_ROUTINE(Sprite_SpawnThrowableTerrain, 0x06814B, M0X1, M1X1)

// $06:8156 Sprite_SpawnThrowableTerrain_silently: the type-$EC object of kind A
// in the highest free slot at ($00/$01, $02/$03), then the tile's secret.
RVZ_BODY(Sprite_SpawnThrowableTerrain_silently) {
  RVZ_BLOCK(0x8156, RVZ_N(M, X, 0xA2));
  revoze_ldx<X>(cpu, 0x0F);
search:
  RVZ_BLOCK(0x8158, RVZ_N(M, X, 0xBC, 0xF0));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  RVZ_BRANCH(cpu->z, found);
  RVZ_BLOCK(0x815D, RVZ_N(M, X, 0xCA, 0x10));
  revoze_dex<X>(cpu);
  RVZ_BRANCH(!cpu->n, search);
  RVZ_BLOCK(0x8160, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0x8160);
found:
  RVZ_BLOCK(0x8161, RVZ_N(M, X, 0x48, 0xA9, 0x9D, 0xA9, 0x9D, 0xA5, 0x9D, 0xA5, 0x9D, 0xA5, 0x9D,
                          0xA5, 0x9D, 0x22));
  revoze_pha<M>(cpu);
  revoze_lda<M>(cpu, 0x0A);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  revoze_lda<M>(cpu, 0xEC);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E20, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D30, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D00, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D20, cpu->X));
  RVZ_JSL(0x0DB818, 0x8180);  // SpritePrep_LoadProperties
  RVZ_BLOCK(0x8184, RVZ_N(M, X, 0xA5, 0x9D, 0x68, 0x9D, 0xC9, 0x90));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F20, cpu->X));
  revoze_pla<M>(cpu);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DB0, cpu->X));
  revoze_cmp<M>(cpu, 0x06);
  RVZ_BRANCH(!cpu->c, kind_two);
  RVZ_BLOCK(0x8191, RVZ_N(M, X, 0x48, 0xA9, 0x9D, 0x68));
  revoze_pha<M>(cpu);
  revoze_lda<M>(cpu, 0xA6);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E40, cpu->X));
  revoze_pla<M>(cpu);
kind_two:
  RVZ_BLOCK(0x8198, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x02);
  RVZ_BRANCH(!cpu->z, attributes);
  RVZ_BLOCK(0x819C, RVZ_N(M, X, 0xA5, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, attributes);
  RVZ_BLOCK(0x81A0, RVZ_N(M, X, 0xA9, 0x9D));
  revoze_lda<M>(cpu, 0x80);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
attributes:
  RVZ_BLOCK(0x81A5, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0xA8, 0xB9, 0x9D, 0xA9, 0x9F, 0xA9, 0x8D, 0x8D,
                          0xA9, 0x9D, 0xA5, 0x9D, 0x9E, 0xAD, 0xC9, 0xF0));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0xAACA, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
  revoze_lda<M>(cpu, 0x09);
  revoze_sta<M>(cpu, revoze_ea_long(0x7FFA2C, cpu->X));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0314));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FB2));
  revoze_lda<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F20, cpu->X));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0DC0, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0B9C));
  revoze_cmp<M>(cpu, 0xFF);
  RVZ_BRANCH(cpu->z, done);
  // Outdoors, with no secret, kinds 2 and 3 may take an alternate one.
  RVZ_BLOCK(0x81D1, RVZ_N(M, X, 0x05, 0xD0));
  revoze_ora<M>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, kind_from_secret);
  RVZ_BLOCK(0x81D5, RVZ_N(M, X, 0xBD, 0x4A, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DB0, cpu->X));
  revoze_lsr_a<M>(cpu);
  revoze_cmp<M>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, kind_from_secret);
  RVZ_BLOCK(0x81DD, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x1AFBDB, 0x81DD);  // Overworld_SubstituteAlternateSecret
kind_from_secret:
  RVZ_BLOCK(0x81E1, RVZ_N(M, X, 0xAD, 0x10));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0B9C));
  RVZ_BRANCH(!cpu->n, secret);
  RVZ_BLOCK(0x81E6, RVZ_N(M, X, 0x29, 0x9D, 0x9C));
  revoze_and<M>(cpu, 0x7F);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DB0, cpu->X));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0B9C));
secret:
  RVZ_BLOCK(0x81EE, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x8264, 0x81EE);  // Sprite_SpawnSecret
done:
  RVZ_BLOCK(0x81F1, RVZ_N(M, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0x81F2);
}
RVZ_ROUTINE(Sprite_SpawnThrowableTerrain_silently, 0x068156, M1X1)

// $06:8264 Sprite_SpawnSecret: the secret $0B9C of the tile under sprite X as
// a sprite of the type of table $81F3 (4: a random one of 19-22; outdoors a
// random half of the calls spawn nothing), placed and set up from the tables
// $8209, $821F, $8235 and $824B. Carry set and Y = the new slot when spawned.
RVZ_BODY(Sprite_SpawnSecret) {
  RVZ_BLOCK(0x8264, RVZ_N(M, X, 0xA5, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(!cpu->z, indoors);
  RVZ_BLOCK(0x8268, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0DBA71, 0x8268);  // GetRandomNumber
  RVZ_BLOCK(0x826C, RVZ_N(M, X, 0x29, 0xD0));
  revoze_and<M>(cpu, 0x08);
  RVZ_BRANCH(!cpu->z, none);
indoors:
  RVZ_BLOCK(0x8270, RVZ_N(M, X, 0xAC, 0xF0));
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x0B9C));
  RVZ_BRANCH(cpu->z, none);
  RVZ_BLOCK(0x8275, RVZ_N(M, X, 0xC0, 0xD0));
  revoze_cpy<X>(cpu, 0x04);
  RVZ_BRANCH(!cpu->z, index);
  RVZ_BLOCK(0x8279, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0DBA71, 0x8279);  // GetRandomNumber
  RVZ_BLOCK(0x827D, RVZ_N(M, X, 0x29, 0x18, 0x69, 0xA8));
  revoze_and<M>(cpu, 0x03);
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, 0x13);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
index:
  RVZ_BLOCK(0x8283, RVZ_N(M, X, 0x84, 0xB9, 0xF0));
  revoze_sty<X>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x81F3, cpu->Y));
  RVZ_BRANCH(cpu->z, none);
  RVZ_BLOCK(0x828A, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x1DF65D, 0x828A);  // Sprite_SpawnDynamically
  RVZ_BLOCK(0x828E, RVZ_N(M, X, 0x30));
  RVZ_BRANCH(cpu->n, none);
  RVZ_BLOCK(0x8290, RVZ_N(M, X, 0xDA, 0xA6, 0xBD, 0x99, 0xBD, 0x99, 0xBD, 0x99, 0xA5, 0x18, 0x7D,
                          0x99, 0xA5, 0x69, 0x99, 0xA5, 0x99, 0xA5, 0x99, 0xA5, 0x99, 0xA9, 0x99,
                          0xA9, 0x99, 0xA9, 0x99, 0xBE, 0xE0, 0xD0));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldx<X>(cpu, revoze_ea_dp(cpu, 0x0D));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x8209, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D80, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x8235, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0BA0, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x824B, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x00));
  revoze_set_c(cpu, false);
  revoze_adc<M>(cpu, revoze_ea_abs_read(cpu, 0x821F, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D10, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x01));
  revoze_adc<M>(cpu, 0x00);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D30, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x02));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D00, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x03));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D20, cpu->Y));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x04));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F70, cpu->Y));
  revoze_lda<M>(cpu, 0x00);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DC0, cpu->Y));
  revoze_lda<M>(cpu, 0x20);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F10, cpu->Y));
  revoze_lda<M>(cpu, 0x30);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E10, cpu->Y));
  revoze_ldx<X>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->Y));
  // Per-type set-up, X = the type.
  revoze_cpx<X>(cpu, 0xE4);
  RVZ_BRANCH(!cpu->z, not_key);
  RVZ_BLOCK(0x82DA, RVZ_N(M, X, 0xDA, 0xBB, 0x20));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_set_index<X>(cpu, cpu->X, cpu->Y);
  RVZ_JSR(0x9262, 0x82DC);  // SpritePrep_SmallKey
  RVZ_BLOCK(0x82DF, RVZ_N(M, X, 0xFA));
  revoze_pull_index<X>(cpu, cpu->X);
not_key:
  RVZ_BLOCK(0x82E0, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->z, not_0b);
  RVZ_BLOCK(0x82E4, RVZ_N(M, X, 0xA9, 0x8D, 0xAD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, 0x30);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x012E));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x048E));
  revoze_cmp<M>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, not_0b);
  RVZ_BLOCK(0x82F0, RVZ_N(M, X, 0x99));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E30, cpu->Y));
not_0b:
  RVZ_BLOCK(0x82F3, RVZ_N(M, X, 0xE0, 0xF0));
  revoze_cpx<X>(cpu, 0x41);
  RVZ_BRANCH(cpu->z, fairy);
  RVZ_BLOCK(0x82F7, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x42);
  RVZ_BRANCH(!cpu->z, not_fairy);
fairy:
  RVZ_BLOCK(0x82FB, RVZ_N(M, X, 0xA9, 0x8D, 0xA9, 0x99, 0xA9, 0x99, 0x80));
  revoze_lda<M>(cpu, 0x04);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x012F));
  revoze_lda<M>(cpu, 0x00);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0CE2, cpu->Y));
  revoze_lda<M>(cpu, 0xA0);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0EF0, cpu->Y));
  goto type_79;
not_fairy:
  RVZ_BLOCK(0x830C, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x3E);
  RVZ_BRANCH(!cpu->z, other);
  RVZ_BLOCK(0x8310, RVZ_N(M, X, 0xA9, 0x99, 0x80));
  revoze_lda<M>(cpu, 0x09);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->Y));
  goto spawned;
other:
  RVZ_BLOCK(0x8317, RVZ_N(M, X, 0xA9, 0x99));
  revoze_lda<M>(cpu, 0xFF);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0B58, cpu->Y));
type_79:
  RVZ_BLOCK(0x831C, RVZ_N(M, X, 0xE0, 0xD0));
  revoze_cpx<X>(cpu, 0x79);
  RVZ_BRANCH(!cpu->z, spawned);
  RVZ_BLOCK(0x8320, RVZ_N(M, X, 0xA9, 0x99));
  revoze_lda<M>(cpu, 0x20);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0D90, cpu->Y));
spawned:
  RVZ_BLOCK(0x8325, RVZ_N(M, X, 0x38, 0xFA, 0x60));
  revoze_set_c(cpu, true);
  revoze_pull_index<X>(cpu, cpu->X);
  RVZ_RTS(0x8327);
none:
  RVZ_BLOCK(0x8262, RVZ_N(M, X, 0x18, 0x60));
  revoze_set_c(cpu, false);
  RVZ_RTS(0x8263);
}
RVZ_ROUTINE(Sprite_SpawnSecret, 0x068264, M1X1)

// $06:83D3 Oam_ResetRegionBases: the six OAM region cursors $0FE0-$0FEA back
// to their base offsets from the table of six words just before the routine.
RVZ_SHARED_BODY(Oam_ResetRegionBases) {
  RVZ_BLOCK(0x83D3, RVZ_N(0, 1, 0xC2, 0xA0));
  revoze_rep(cpu, 0x20);
  revoze_ldy<1>(cpu, 0x00);
copy:
  RVZ_BLOCK(0x83D7, RVZ_N(0, 1, 0xB9, 0x99, 0xC8, 0xC8, 0xC0, 0x90));
  revoze_lda<0>(cpu, revoze_ea_abs_read(cpu, 0x83C7, cpu->Y));
  revoze_sta<0>(cpu, revoze_ea_abs(cpu, 0x0FE0, cpu->Y));
  revoze_iny<1>(cpu);
  revoze_iny<1>(cpu);
  revoze_cpy<1>(cpu, 0x0B);
  RVZ_BRANCH(!cpu->c, copy);
  RVZ_BLOCK(0x83E3, RVZ_N(1, 1, 0xE2, 0x60));
  revoze_sep(cpu, 0x20);
  RVZ_RTS(0x83E5);
}
RVZ_SHARED_ROUTINE(Oam_ResetRegionBases, 0x0683D3, M0X1, M1X1)

// $06:83E6: long entry of CheckIfHitBoxesOverlap; the carry is its result.
RVZ_BODY(bank_06_83E6) {
  RVZ_BLOCK(0x83E6, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xF836, 0x83E6);
  RVZ_BLOCK(0x83E9, RVZ_N(M, X, 0x6B));
  RVZ_RTL(0x83E9);
}
RVZ_ROUTINE(bank_06_83E6, 0x0683E6, M1X1)

// $06:83EA: long entry of Sprite_SetupHitBox, run with this bank as the data
// bank (its offset tables live here) and the caller's bank restored.
template <int M, int X>
int bank_06_83EA_body(CpuState *cpu, RevozeFrame &f) {
  RVZ_BLOCK(0x83EA, RVZ_N(M, X, 0x8B, 0x4B, 0xAB, 0x20));
  revoze_phb(cpu);
  revoze_phk(cpu);
  revoze_plb(cpu);
  RVZ_JSR(0xF7EF, 0x83ED);
  RVZ_BLOCK(0x83F0, RVZ_N(M, X, 0xAB, 0x6B));
  revoze_plb(cpu);
  RVZ_RTL(0x83F1);
}
RVZ_ROUTINE(bank_06_83EA, 0x0683EA, M1X0, M1X1)

// $06:83F2 Sprite_TimersAndOam: one frame of a live slot's bookkeeping (X =
// slot). OAM entries are reserved paused or not; the five timers and the
// damage timer run only while neither dp $11 nor $0FC1 pauses the engine; the
// priority bits of $0B89,X follow the floor layer every frame.
RVZ_BODY(Sprite_TimersAndOam) {
  static constexpr uint16_t kTimers[4] = {0x0DF0, 0x0E00, 0x0E10, 0x0EE0};
  RVZ_BLOCK(0x83F2, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x84C1, 0x83F2);  // Sprite_Get16BitCoords
  // Four OAM bytes per entry: region A, or D / F by the floor layer.
  RVZ_BLOCK(0x83F5, RVZ_N(M, X, 0xBD, 0x29, 0x1A, 0x0A, 0x0A, 0xAC, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E40, cpu->X));
  revoze_and<M>(cpu, 0x1F);
  revoze_inc_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_asl_a<M>(cpu);
  revoze_ldy<X>(cpu, revoze_ea_abs(cpu, 0x0FB3));
  RVZ_BRANCH(cpu->z, region_a);
  RVZ_BLOCK(0x8402, RVZ_N(M, X, 0xBC, 0xF0));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0F20, cpu->X));
  RVZ_BRANCH(cpu->z, region_d);
  RVZ_BLOCK(0x8407, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0DBA94, 0x8407);  // Oam_AllocateFromRegionF
  RVZ_BLOCK(0x840B, RVZ_N(M, X, 0x80));
  goto allocated;
region_d:
  RVZ_BLOCK(0x840D, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0DBA8C, 0x840D);  // Oam_AllocateFromRegionD
  RVZ_BLOCK(0x8411, RVZ_N(M, X, 0x80));
  goto allocated;
region_a:
  RVZ_BLOCK(0x8413, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x0DBA80, 0x8413);  // Oam_AllocateFromRegionA
allocated:
  RVZ_BLOCK(0x8417, RVZ_N(M, X, 0xA5, 0x0D, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x11));
  revoze_ora<M>(cpu, revoze_ea_abs(cpu, 0x0FC1));
  RVZ_BRANCH(cpu->z, running);
  RVZ_BLOCK(0x841E, RVZ_N(M, X, 0x4C));
  goto priority;
running:
  // The four general timers count down to 0.
  for (int i = 0; i < 4; i++) {
    const uint16_t at = uint16_t(0x8421 + 8 * i);
    RVZ_BLOCK(at, RVZ_N(M, X, 0xBD, 0xF0));
    revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, kTimers[i], cpu->X));
    if (cpu->z) {
      revoze_branch_taken(cpu);
      continue;
    }
    RVZ_BLOCK(uint16_t(at + 5), RVZ_N(M, X, 0xDE));
    revoze_dec<M>(cpu, revoze_ea_abs(cpu, kTimers[i], cpu->X));
  }
  // The damage timer: its count t in bits 0-6.
  RVZ_BLOCK(0x8441, RVZ_N(M, X, 0xBD, 0x29, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0EF0, cpu->X));
  revoze_and<M>(cpu, 0x7F);
  RVZ_BRANCH(cpu->z, clear);
  RVZ_BLOCK(0x8448, RVZ_N(M, X, 0xBC, 0xC0, 0x90));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0DD0, cpu->X));
  revoze_cpy<X>(cpu, 0x09);
  RVZ_BRANCH(!cpu->c, palette);
  RVZ_BLOCK(0x844F, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x1F);
  RVZ_BRANCH(!cpu->z, not_1f);
  // t = $1F: type $7A beaten by this hit shows message $0140.
  RVZ_BLOCK(0x8453, RVZ_N(M, X, 0x48, 0xBD, 0xC9, 0xD0));
  revoze_pha<M>(cpu);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E20, cpu->X));
  revoze_cmp<M>(cpu, 0x7A);
  RVZ_BRANCH(!cpu->z, no_message);
  RVZ_BLOCK(0x845B, RVZ_N(M, X, 0xAD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0FFF));
  RVZ_BRANCH(!cpu->z, no_message);
  RVZ_BLOCK(0x8460, RVZ_N(M, X, 0xBD, 0xDD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E50, cpu->X));
  revoze_cmp<M>(cpu, revoze_ea_abs_read(cpu, 0x0CE2, cpu->X));
  RVZ_BRANCH(cpu->z, message);
  RVZ_BLOCK(0x8468, RVZ_N(M, X, 0xB0));
  RVZ_BRANCH(cpu->c, no_message);
message:
  RVZ_BLOCK(0x846A, RVZ_N(M, X, 0xA9, 0x8D, 0xA9, 0x8D, 0x22));
  revoze_lda<M>(cpu, 0x40);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1CF0));
  revoze_lda<M>(cpu, 0x01);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x1CF1));
  RVZ_JSL(0x05FA8E, 0x8474);  // Sprite_ShowMessageMinimal
no_message:
  RVZ_BLOCK(0x8478, RVZ_N(M, X, 0x68));
  revoze_pla<M>(cpu);
not_1f:
  RVZ_BLOCK(0x8479, RVZ_N(M, X, 0xC9, 0xD0));
  revoze_cmp<M>(cpu, 0x18);
  RVZ_BRANCH(!cpu->z, palette);
  RVZ_BLOCK(0x847D, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xEEC8, 0x847D);  // Sprite_MiniDizuzov_Recoil
palette:
  RVZ_BLOCK(0x8480, RVZ_N(M, X, 0xBD, 0xC9, 0xB0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0CE2, cpu->X));
  revoze_cmp<M>(cpu, 0xFB);
  RVZ_BRANCH(cpu->c, count);
  RVZ_BLOCK(0x8487, RVZ_N(M, X, 0xBD, 0x0A, 0x29, 0x9D));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0EF0, cpu->X));
  revoze_asl_a<M>(cpu);
  revoze_and<M>(cpu, 0x0E);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0B89, cpu->X));
count:
  RVZ_BLOCK(0x8490, RVZ_N(M, X, 0xDE, 0x80));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x0EF0, cpu->X));
  goto last_timer;
clear:
  RVZ_BLOCK(0x8495, RVZ_N(M, X, 0x9E, 0x9E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0EF0, cpu->X));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0B89, cpu->X));
last_timer:
  RVZ_BLOCK(0x849B, RVZ_N(M, X, 0xBD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F10, cpu->X));
  RVZ_BRANCH(cpu->z, priority);
  RVZ_BLOCK(0x84A0, RVZ_N(M, X, 0xDE));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x0F10, cpu->X));
  // Priority bits of the floor layer, or of layer 3 while the player is on it.
priority:
  RVZ_BLOCK(0x84A3, RVZ_N(M, X, 0xBC, 0xA5, 0xC9, 0xD0));
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0F20, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0xEE));
  revoze_cmp<M>(cpu, 0x03);
  RVZ_BRANCH(!cpu->z, layer);
  RVZ_BLOCK(0x84AC, RVZ_N(M, X, 0xA8));
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
layer:
  RVZ_BLOCK(0x84AD, RVZ_N(M, X, 0xBD, 0x29, 0x19, 0x9D, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0B89, cpu->X));
  revoze_and<M>(cpu, 0xCF);
  revoze_ora<M>(cpu, revoze_ea_abs_read(cpu, 0x84B9, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0B89, cpu->X));
  RVZ_RTS(0x84B8);
}
RVZ_ROUTINE(Sprite_TimersAndOam, 0x0683F2, M1X1)

// $06:84BD: long entry of Sprite_Get16BitCoords at the caller's widths.
RVZ_SHARED_BODY(bank_06_84BD) {
  RVZ_BLOCK(0x84BD, RVZ_N(1, 1, 0x20));
  RVZ_JSR(0x84C1, 0x84BD);
  RVZ_BLOCK(0x84C0, RVZ_N(1, 1, 0x6B));
  RVZ_RTL(0x84C0);
}
RVZ_SHARED_ROUTINE(bank_06_84BD, 0x0684BD, M0X0, M0X1, M1X0, M1X1)

// $06:84C1 Sprite_Get16BitCoords: the slot's X and Y position as the words
// $0FD8 and $0FDA. With a 16-bit accumulator every store also writes the next
// byte, which the next store overwrites, and the last one reaches $0FDC.
RVZ_BODY(Sprite_Get16BitCoords) {
  RVZ_BLOCK(0x84C1, RVZ_N(M, X, 0xBD, 0x8D, 0xBD, 0x8D, 0xBD, 0x8D, 0xBD, 0x8D, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FD8));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FD9));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FDA));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D20, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FDB));
  RVZ_RTS(0x84D9);
}
RVZ_ROUTINE(Sprite_Get16BitCoords, 0x0684C1, M0X0, M0X1, M1X0, M1X1)

// $06:850F SpritePrep_ThrowableScenery: the terrain objects need no per-type
// initialisation; their spawner sets them up completely.
RVZ_SHARED_BODY(SpritePrep_ThrowableScenery) {
  RVZ_BLOCK(0x850F, RVZ_N(1, 1, 0x60));
  RVZ_RTS(0x850F);
}
RVZ_SHARED_ROUTINE(SpritePrep_ThrowableScenery, 0x06850F, M0X0, M0X1, M1X0, M1X1)

// $06:8510 Sprite_inactiveSprite: the slot's room-list index set to "none":
// one byte a slot indoors, one word a slot outdoors.
RVZ_BODY(Sprite_inactiveSprite) {
  RVZ_BLOCK(0x8510, RVZ_N(M, X, 0xA5, 0xF0));
  revoze_lda<1>(cpu, revoze_ea_dp(cpu, 0x1B));
  RVZ_BRANCH(cpu->z, outdoors);
  RVZ_BLOCK(0x8514, RVZ_N(M, X, 0xA9, 0x9D, 0x60));
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BC0, cpu->X));
  RVZ_RTS(0x8519);
outdoors:
  RVZ_BLOCK(0x851A, RVZ_N(M, X, 0x8A, 0x0A, 0xA8, 0xA9, 0x99, 0x99, 0x60));
  revoze_set_a<1>(cpu, cpu->X);
  revoze_asl_a<1>(cpu);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);  // a 16-bit Y takes A's high byte too
  revoze_lda<1>(cpu, 0xFF);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BC0, cpu->Y));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x0BC1, cpu->Y));
  RVZ_RTS(0x8525);
}
RVZ_ROUTINE(Sprite_inactiveSprite, 0x068510, M1X0, M1X1)

// $06:852E SpriteModule_Fall1: the falling sprite drawn shrinking until its
// timer runs out; then the slot is freed and the kill recorded in the room.
RVZ_BODY(SpriteModule_Fall1) {
  RVZ_BLOCK(0x852E, RVZ_N(M, X, 0xBD, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DF0, cpu->X));
  RVZ_BRANCH(!cpu->z, draw);
  RVZ_BLOCK(0x8533, RVZ_N(M, X, 0x9E, 0x22));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
  RVZ_JSL(0x09C2F5, 0x8536);  // Sprite_ManuallySetDeathFlagUW
  RVZ_BLOCK(0x853A, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x853A);
draw:
  RVZ_BLOCK(0x853B, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xE41E, 0x853B);  // Sprite_PrepOamCoordOrDoubleRet
  RVZ_BLOCK(0x853E, RVZ_N(M, X, 0x22));
  RVZ_JSL(0x1DFFC5, 0x853E);  // SpriteFall_Draw
  RVZ_BLOCK(0x8542, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x8542);
}
RVZ_ROUTINE(SpriteModule_Fall1, 0x06852E, M0X1, M1X1)

// $06:8612 (the last step of the drown module): no shadow.
template <int M, int X>
inline void drown_clear_shadow(CpuState *cpu) {
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
  revoze_and<M>(cpu, 0xEF);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E60, cpu->X));
}

// $06:859C SpriteModule_Drown: behaviour state 0 sinks through the animation of
// $854D; any other state tumbles through the air (tile $8A), lands and runs the
// landing tiles of $8591, freeing the slot when it finds the timer at 1.
RVZ_BODY(SpriteModule_Drown) {
  RVZ_BLOCK(0x859C, RVZ_N(M, X, 0xBD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D80, cpu->X));
  RVZ_BRANCH(cpu->z, sinking);
  RVZ_BLOCK(0x85A1, RVZ_N(M, X, 0xBD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D90, cpu->X));
  revoze_cmp<M>(cpu, 0x06);
  RVZ_BRANCH(!cpu->z, shadow);
  RVZ_BLOCK(0x85A8, RVZ_N(M, X, 0xA9, 0x22));
  revoze_lda<M>(cpu, 0x08);
  RVZ_JSL(0x0DBA88, 0x85AA);  // Oam_AllocateFromRegionC
shadow:
  RVZ_BLOCK(0x85AE, RVZ_N(M, X, 0xBD, 0x49, 0x9D, 0x20));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E60, cpu->X));
  revoze_eor<M>(cpu, 0x10);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0E60, cpu->X));
  RVZ_JSR(0xDC10, 0x85B6);  // SpriteDraw_SingleLarge
  RVZ_BLOCK(0x85B9, RVZ_N(M, X, 0xBD, 0x4A, 0x4A, 0x29, 0xA8, 0xB9, 0x85, 0xBD, 0xC9, 0xD0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0E80, cpu->X));
  revoze_lsr_a<M>(cpu);
  revoze_lsr_a<M>(cpu);
  revoze_and<M>(cpu, 0x03);
  revoze_set_index<X>(cpu, cpu->Y, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x858D, cpu->Y));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DF0, cpu->X));
  revoze_cmp<M>(cpu, 0x01);
  RVZ_BRANCH(!cpu->z, tile);
  RVZ_BLOCK(0x85CD, RVZ_N(M, X, 0x9E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
tile:
  RVZ_BLOCK(0x85D0, RVZ_N(M, X, 0xDA, 0xBC, 0xF0));
  revoze_push_index<X>(cpu, cpu->X);
  revoze_ldy<X>(cpu, revoze_ea_abs_read(cpu, 0x0DF0, cpu->X));
  RVZ_BRANCH(cpu->z, tumbling);
  RVZ_BLOCK(0x85D6, RVZ_N(M, X, 0x98, 0x4A, 0xAA, 0xBD, 0x64, 0x80));
  revoze_set_a<M>(cpu, cpu->Y);
  revoze_lsr_a<M>(cpu);
  revoze_set_index<X>(cpu, cpu->X, cpu->A);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x8591, cpu->X));
  revoze_stz<M>(cpu, revoze_ea_dp(cpu, 0x05));
  goto write;
tumbling:
  RVZ_BLOCK(0x85E0, RVZ_N(M, X, 0xA9));
  revoze_lda<M>(cpu, 0x8A);
write:
  RVZ_BLOCK(0x85E2, RVZ_N(M, X, 0xA0, 0x91, 0xC8, 0xA9, 0x05, 0x91, 0xFA, 0xBD, 0xD0));
  revoze_ldy<X>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_iny<X>(cpu);
  revoze_lda<M>(cpu, 0x24);
  revoze_ora<M>(cpu, revoze_ea_dp(cpu, 0x05));
  revoze_sta<M>(cpu, revoze_ea_dp_indirect_y(cpu, 0x90));
  revoze_pull_index<X>(cpu, cpu->X);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DF0, cpu->X));
  RVZ_BRANCH(!cpu->z, done);
  // In the air: move, fall, and land once the height turns negative.
  RVZ_BLOCK(0x85F3, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xD9F3, 0x85F3);  // Sprite_ReturnIfPaused
  RVZ_BLOCK(0x85F6, RVZ_N(M, X, 0xFE, 0x20));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0E80, cpu->X));
  RVZ_JSR(0xE92C, 0x85F9);  // Sprite_MoveXY
  RVZ_BLOCK(0x85FC, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xE96C, 0x85FC);  // Sprite_MoveZ
  RVZ_BLOCK(0x85FF, RVZ_N(M, X, 0xDE, 0xDE, 0xBD, 0x10));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->X));
  revoze_dec<M>(cpu, revoze_ea_abs(cpu, 0x0F80, cpu->X));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0F70, cpu->X));
  RVZ_BRANCH(!cpu->n, done);
  RVZ_BLOCK(0x860A, RVZ_N(M, X, 0x9E, 0xA9, 0x9D));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0F70, cpu->X));
  revoze_lda<M>(cpu, 0x12);
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
  RVZ_BLOCK(0x8612, RVZ_N(M, X, 0xBD, 0x29, 0x9D));
  drown_clear_shadow<M, X>(cpu);
done:
  RVZ_BLOCK(0x861A, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x861A);
  // Sinking: two OAM entries a frame from the animation at $854D.
sinking:
  RVZ_BLOCK(0x861B, RVZ_N(M, X, 0x20));
  RVZ_JSR(0xD9F3, 0x861B);  // Sprite_ReturnIfPaused
  RVZ_BLOCK(0x861E, RVZ_N(M, X, 0xA5, 0x4A, 0xB0));
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x1A));
  revoze_lsr_a<M>(cpu);
  RVZ_BRANCH(cpu->c, odd_frame);
  RVZ_BLOCK(0x8623, RVZ_N(M, X, 0xFE));
  revoze_inc<M>(cpu, revoze_ea_abs(cpu, 0x0DF0, cpu->X));
odd_frame:
  RVZ_BLOCK(0x8626, RVZ_N(M, X, 0x9E, 0x9E, 0xA9, 0xEB, 0xBD, 0xD0));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0F50, cpu->X));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0EF0, cpu->X));
  revoze_lda<M>(cpu, 0x00);
  revoze_xba(cpu);
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0DF0, cpu->X));
  RVZ_BRANCH(!cpu->z, frame);
  RVZ_BLOCK(0x8634, RVZ_N(M, X, 0x9E));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0DD0, cpu->X));
frame:
  RVZ_BLOCK(0x8637, RVZ_N(M, X, 0xC2) + RVZ_N(0, X, 0x0A, 0x0A, 0x29, 0x18, 0x69, 0x85) +
                        RVZ_N(1, X, 0xE2, 0xA9, 0x22));
  revoze_rep(cpu, 0x20);
  revoze_asl_a<0>(cpu);
  revoze_asl_a<0>(cpu);
  revoze_and<0>(cpu, 0x01F0);
  revoze_set_c(cpu, false);
  revoze_adc<0>(cpu, 0x854D);
  revoze_sta<0>(cpu, revoze_ea_dp(cpu, 0x08));
  revoze_sep(cpu, 0x20);
  revoze_lda<1>(cpu, 0x02);
  RVZ_JSL(0x05DF6C, 0x8648);  // Sprite_DrawMultiple
  RVZ_BLOCK(0x864C, RVZ_N(1, X, 0x60));
  RVZ_RTS(0x864C);
}
RVZ_ROUTINE(SpriteModule_Drown, 0x06859C, M1X1)

// $06:8612: the drown module's last step on its own.
RVZ_BODY(bank_06_8612) {
  RVZ_BLOCK(0x8612, RVZ_N(M, X, 0xBD, 0x29, 0x9D, 0x60));
  drown_clear_shadow<M, X>(cpu);
  RVZ_RTS(0x861A);
}
RVZ_ROUTINE(bank_06_8612, 0x068612, M1X1)

// The sprite loop itself runs in the interpreter from the game's bytes.
RVZ_ALIAS(Sprite_Main, 0x068328)
RVZ_ALIAS(Sprite_ExecuteSingle, 0x0684E2)
RVZ_ALIAS(SpriteModule_Initialize, 0x06864D)
