// The set-up side of the water and ice acceleration model: ceilings, modes,
// direction signs and momentum timers per axis (horizontal first), at every
// entry width, with the base maximum, the speed levels and the ice timers as
// invented ROM words.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

namespace {

// $07:9785-$07:97BE.
const char kIceSetters[] = R"(
flag:
  REP #$20
  LDA $034A
  AND #$00FF
  BEQ flag_done
  LDX #$02
flag_axis:
  LDA $033C,X
  BEQ flag_next
  STA $0334,X
  LDA #$0001
  STA $032B,X
flag_next:
  DEX
  DEX
  BPL flag_axis
flag_done:
  SEP #$20
  RTS
ice:
  REP #$20
  LDA $034A
  AND #$00FF
  BEQ ice_done
  LDX #$02
ice_axis:
  LDA #$0180
  STA $0334,X
  DEX
  DEX
  BPL ice_axis
ice_done:
  SEP #$20
  RTS
)";

// $07:97C7-$07:9839.
const char kSetMomentum[] = R"(
  SEP #$20
  LDA $F0
  AND #$0F
  STA $00
  STZ $01
  REP #$30
  LDA #$0003
  STA $02
  LDX #$0002
  LDA #$0002
  STA $04
axis:
  LDY #$0000
  LDA $00
  AND $02
  BEQ next
  AND $04
  BNE timer
  INY
timer:
  LDA #$0020
  STA $0326,X
  LDA $034A
  AND #$00FF
  BEQ mode
  PHY
  ASL A
  TAY
  LDA $97C1,Y
  STA $0326,X
  PLY
mode:
  LDA $0340
  ORA $67
  AND $02
  CMP $02
  BNE sign
  LDA #$0002
  STA $032B,X
  BRA ceiling
sign:
  TYA
  STA $0338,X
  STZ $032B,X
ceiling:
  LDA $0334,X
  BNE next
  LDA $9639
  STA $0334,X
next:
  ASL $02
  ASL $02
  ASL $04
  ASL $04
  DEX
  DEX
  BPL axis
  SEP #$30
  RTS
end:
)";

// $07:98A8-$07:9966.
const char kStrokeAndCeiling[] = R"(
  REP #$30
  LDA #$0003
  STA $02
  LDX #$0002
axis:
  LDA $F0
  AND $02
  BEQ next
  LDA $0334,X
  BEQ seed
  CMP #$0180
  BCC raise
  LDY $033C,X
  BNE levels
raise:
  CLC
  ADC #$00A0
  CMP #$0180
  BCC store
  LDA #$0180
  BRA store
seed:
  LDA #$0001
  STA $033C,X
  LDA $9639
  BRA store
levels:
  LDY #$0000
level:
  LDA $9896,Y
  CMP $033C,X
  BCS store
  INY
  INY
  CPY #$0012
  BCC level
store:
  STA $0334,X
next:
  ASL $02
  ASL $02
  DEX
  DEX
  BPL axis
  SEP #$30
  RTS
  .db $00, $00, $00
max:
  REP #$30
  LDA $034A
  AND #$00FF
  BNE max_done
  LDA $034F
  AND #$00FF
  BNE max_done
  LDX #$0002
  LDA #$0003
  STA $02
max_axis:
  LDA $F0
  AND $02
  BEQ max_reset
  LDA $032B,X
  CMP #$0002
  BEQ max_reset
  LDA $032F,X
  BNE max_ceiling
  LDA $033C,X
  CMP $9639
  BCC max_next
  CMP $0334,X
  BCC max_next
max_ceiling:
  STZ $032B,X
  LDA $033C,X
  CMP $9639
  BCC max_reset
  LDA #$0001
  STA $032B,X
  STA $032F,X
  BRA max_next
max_reset:
  LDA $9639
  STA $0334,X
  STZ $032F,X
max_next:
  ASL $02
  ASL $02
  DEX
  DEX
  BPL max_axis
max_done:
  SEP #$30
  RTS
)";

constexpr uint16_t kBase = 0x0100;

class SwimAcceleration : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x079785, kIceSetters);
    fx_.code(0x0797C7, kSetMomentum);
    fx_.code(0x0798A8, kStrokeAndCeiling);
    fx_.rom().put_bytes(0x079639, {uint8_t(kBase), uint8_t(kBase >> 8)});
    fx_.rom().put_bytes(0x0797C3, {0x30, 0x00, 0x50, 0x00});
    // Levels $0040, $0080, ... $0240.
    for (int i = 0; i < 9; ++i)
      fx_.rom().put_bytes(0x079896 + 2 * i,
                          {uint8_t(0x40 * (i + 1)), uint8_t((0x40 * (i + 1)) >> 8)});
    fx_.start();
  }
  // Model words: [0]/[2] vertical/horizontal.
 public:
  struct Axis {
    uint16_t timer, mode, over, max, sign, speed;
  };
  static void put(GameFixture &f, int axis, const Axis &a) {
    f.wram16(0x7E0326 + axis, a.timer);
    f.wram16(0x7E032B + axis, a.mode);
    f.wram16(0x7E032F + axis, a.over);
    f.wram16(0x7E0334 + axis, a.max);
    f.wram16(0x7E0338 + axis, a.sign);
    f.wram16(0x7E033C + axis, a.speed);
  }
  static Axis get(GameFixture &f, int axis) {
    return {f.wram16(0x7E0326 + axis), f.wram16(0x7E032B + axis), f.wram16(0x7E032F + axis),
            f.wram16(0x7E0334 + axis), f.wram16(0x7E0338 + axis), f.wram16(0x7E033C + axis)};
  }
  GameFixture fx_;
};

TEST(SwimAccelerationLayout, Addresses) {
  Asm816 a(0x079785);
  ASSERT_TRUE(a.assemble(kIceSetters)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("ice"), 0x0797A6u);
  EXPECT_LE(a.pc(), 0x0797C3u);
  Asm816 m(0x0797C7);
  ASSERT_TRUE(m.assemble(kSetMomentum)) << m.error();
  ASSERT_TRUE(m.finish()) << m.error();
  EXPECT_EQ(m.label("end"), 0x07983Au);
  Asm816 s(0x0798A8);
  ASSERT_TRUE(s.assemble(kStrokeAndCeiling)) << s.error();
  ASSERT_TRUE(s.finish()) << s.error();
  EXPECT_EQ(s.label("max"), 0x079903u);
  EXPECT_LE(s.pc(), 0x07996Cu);
}

TEST_F(SwimAcceleration, FlagMaxAccelsOnIceOnly) {
  for (GameWidth w : {kM0X1, kM1X1}) {
    for (uint16_t ice : {0x0000, 0x0100, 0x0002}) {
      fx_.start();
      fx_.cpu().DB = 0x07;
      fx_.set_width(w);
      fx_.wram16(0x7E034A, ice);
      put(fx_, 0, {0, 0, 0, 0x0100, 0, 0x0000});
      put(fx_, 2, {0, 0, 0, 0x0100, 0, 0x00C3});
      fx_.call(0x079785, w);
      if (ice & 0xFF)
        fx_.expect_wram_changes({{0x7E0336, 0xC3}, {0x7E0337, 0x00}, {0x7E032D, 0x01}});
      else
        fx_.expect_wram_changes({});
      EXPECT_EQ(fx_.cpu().m, 1);
    }
  }
}

TEST_F(SwimAcceleration, SetMomentumPerAxis) {
  struct Case {
    const char *what;
    uint8_t held, dir_input, dir_flags, ice;
    uint16_t h_timer, h_mode, h_sign, v_timer, v_mode, v_sign;
  };
  // Start: every word $0055, ceilings 0 (horizontal) and $0123 (vertical).
  const Case cases[] = {
      {"right only", 0x01, 0x01, 0x00, 0, 0x0020, 0, 1, 0x0055, 0x0055, 0x0055},
      {"left and up", 0x0A, 0x0A, 0x00, 0, 0x0020, 0, 0, 0x0020, 0, 0},
      {"down on ice kind 2", 0x04, 0x04, 0x00, 2, 0x0055, 0x0055, 0x0055, 0x0050, 0, 1},
      {"left and right: turn-around", 0x03, 0x03, 0x00, 0, 0x0020, 2, 0x0055, 0x0055, 0x0055,
       0x0055},
      {"left held, right moving: turn-around", 0x02, 0x02, 0x01, 1, 0x0030, 2, 0x0055, 0x0055,
       0x0055, 0x0055},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      fx_.start();
      fx_.cpu().DB = 0x07;
      fx_.set_width(w);
      fx_.wram8(0x7E00F0, uint8_t(c.held | 0xC0));
      fx_.wram16(0x7E0340, c.dir_input);
      fx_.wram16(0x7E0067, uint16_t(c.dir_flags | 0xF000));
      fx_.wram16(0x7E034A, c.ice);
      put(fx_, 0, {0x55, 0x55, 0x55, 0x0123, 0x55, 0x55});
      put(fx_, 2, {0x55, 0x55, 0x55, 0x0000, 0x55, 0x55});
      fx_.call(0x0797C7, w);
      const Axis h = get(fx_, 2), v = get(fx_, 0);
      EXPECT_EQ(h.timer, c.h_timer) << c.what << w;
      EXPECT_EQ(h.mode, c.h_mode) << c.what << w;
      EXPECT_EQ(h.sign, c.h_sign) << c.what << w;
      EXPECT_EQ(h.max, (c.held & 3) ? kBase : 0) << c.what << w;
      EXPECT_EQ(v.timer, c.v_timer) << c.what << w;
      EXPECT_EQ(v.mode, c.v_mode) << c.what << w;
      EXPECT_EQ(v.sign, c.v_sign) << c.what << w;
      EXPECT_EQ(v.max, 0x0123) << c.what << w;
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
    }
  }
}

TEST_F(SwimAcceleration, StrokeRaisesOrLowersCeilings) {
  struct Case {
    const char *what;
    uint16_t max, speed, new_max, new_speed;
  };
  const Case cases[] = {
      {"raised", 0x0100, 0x0090, 0x01A0 > 0x0180 ? 0x0180 : 0x01A0, 0x0090},
      {"raised below the cap", 0x00C0, 0x0010, 0x0160, 0x0010},
      {"still: raised, speed kept", 0x0020, 0x0000, 0x00C0, 0x0000},
      {"no ceiling: seeded", 0x0000, 0x0000, kBase, 0x0001},
      {"at the cap: first level not below", 0x0180, 0x0090, 0x00C0, 0x0090},
      {"at the cap: level equal", 0x0190, 0x0100, 0x0100, 0x0100},
      {"beyond every level: the ninth", 0x0200, 0x0300, 0x0240, 0x0300},
      {"at the cap, still: stays at the cap", 0x0180, 0x0000, 0x0180, 0x0000},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X0, kM1X1}) {
      fx_.start();
      fx_.cpu().DB = 0x07;
      fx_.set_width(w);
      fx_.wram16(0x7E00F0, 0x0002);  // left held: the horizontal axis only
      put(fx_, 2, {0, 0, 0, c.max, 0, c.speed});
      put(fx_, 0, {0, 0, 0, 0x0055, 0, 0x0044});
      fx_.call(0x0798A8, w);
      EXPECT_EQ(get(fx_, 2).max, c.new_max) << c.what;
      EXPECT_EQ(get(fx_, 2).speed, c.new_speed) << c.what;
      EXPECT_EQ(get(fx_, 0).max, 0x0055) << c.what;
    }
  }
}

TEST_F(SwimAcceleration, TheMaxAccelModes) {
  struct Case {
    const char *what;
    uint16_t held, ice, stroke;
    Axis before, after;
  };
  const Case cases[] = {
      {"idle axis reset, mode kept",
       0x0000,
       0,
       0,
       {1, 1, 1, 0x0180, 1, 0x90},
       {1, 1, 0, kBase, 1, 0x90}},
      {"turn-around reset", 0x0001, 0, 0, {1, 2, 1, 0x0180, 1, 0x90}, {1, 2, 0, kBase, 1, 0x90}},
      {"below the base: unchanged",
       0x0001,
       0,
       0,
       {1, 0, 0, 0x0080, 1, 0x80},
       {1, 0, 0, 0x0080, 1, 0x80}},
      {"below the ceiling: unchanged",
       0x0001,
       0,
       0,
       {1, 0, 0, 0x0150, 1, 0x120},
       {1, 0, 0, 0x0150, 1, 0x120}},
      {"at the ceiling: overspeed",
       0x0001,
       0,
       0,
       {1, 0, 0, 0x0150, 1, 0x150},
       {1, 1, 1, 0x0150, 1, 0x150}},
      {"overspeed, still fast",
       0x0001,
       0,
       0,
       {1, 0, 1, 0x0150, 1, 0x110},
       {1, 1, 1, 0x0150, 1, 0x110}},
      {"overspeed, slowed below base",
       0x0001,
       0,
       0,
       {1, 1, 1, 0x0150, 1, 0x0F0},
       {1, 0, 0, kBase, 1, 0x0F0}},
      {"on ice: nothing",
       0x0000,
       0x0001,
       0,
       {1, 1, 1, 0x0180, 1, 0x90},
       {1, 1, 1, 0x0180, 1, 0x90}},
      {"high ice byte only counts as off ice",
       0x0000,
       0x0100,
       0,
       {1, 1, 1, 0x0180, 1, 0x90},
       {1, 1, 0, kBase, 1, 0x90}},
      {"stroke running: nothing",
       0x0000,
       0,
       0x0080,
       {1, 1, 1, 0x0180, 1, 0x90},
       {1, 1, 1, 0x0180, 1, 0x90}},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X1, kM1X0}) {
      fx_.start();
      fx_.cpu().DB = 0x07;
      fx_.set_width(w);
      fx_.wram16(0x7E00F0, c.held);
      fx_.wram16(0x7E034A, c.ice);
      fx_.wram16(0x7E034F, c.stroke);
      put(fx_, 2, c.before);
      fx_.call(0x079903, w);
      const Axis a = get(fx_, 2);
      EXPECT_EQ(a.mode, c.after.mode) << c.what;
      EXPECT_EQ(a.over, c.after.over) << c.what;
      EXPECT_EQ(a.max, c.after.max) << c.what;
    }
  }
}

TEST_F(SwimAcceleration, MatchesTheInterpreter) {
  const std::function<void(GameFixture &)> models[] = {
      [](GameFixture &f) {
        f.wram16(0x7E00F0, 0x000B);
        f.wram16(0x7E0340, 0x0009);
        f.wram16(0x7E034A, 0x0001);
        put(f, 0, {0x11, 0, 1, 0x0180, 1, 0x0150});
        put(f, 2, {0x22, 2, 0, 0x0000, 0, 0x0000});
      },
      [](GameFixture &f) {
        f.wram16(0x7E00F0, 0x0006);
        f.wram16(0x7E0067, 0x0009);
        put(f, 0, {0x11, 0, 0, 0x0120, 1, 0x0120});
        put(f, 2, {0x22, 1, 1, 0x0190, 0, 0x0250});
      },
      [](GameFixture &f) {
        f.wram16(0x7E00F0, 0x000F);
        f.wram16(0x7E034A, 0x0002);
        put(f, 0, {0x11, 0, 0, 0x01F0, 1, 0x00A0});
        put(f, 2, {0x22, 0, 1, 0x0010, 0, 0x00F0});
      },
  };
  for (const auto &model : models)
    for (uint32_t entry : {0x079785u, 0x0797A6u, 0x0797C7u, 0x0798A8u, 0x079903u})
      for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
        if (entry < 0x0797C7u && !(w & 1)) continue;  // 8-bit index only
        const auto set_up = [&model, w](GameFixture &f) {
          f.cpu().DB = 0x07;
          f.set_width(w);
          model(f);
        };
        EXPECT_EQ(fx_.compare_with_interpreter(entry, w, set_up), "") << std::hex << entry << w;
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << entry << w;
      }
}

}  // namespace
