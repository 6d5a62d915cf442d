// The mirror: its refusals, the follower message, the indoor hand-over and the
// outdoor warp start; the landing check of the crossing state (block test,
// deep water with and without flippers, bunny or on foot); and the follower
// handling after a warp. Natively and against the interpreter running the
// same instructions, with logging stand-ins for every callee.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int RuzaItem_Mirror_M1X1(CpuState *cpu);
int DoSwordInteractionWithTiles_Mirror_M1X0(CpuState *cpu);
int DoSwordInteractionWithTiles_Mirror_M1X1(CpuState *cpu);
int RuzaState_CrossingWorlds_M1X0(CpuState *cpu);
int RuzaState_CrossingWorlds_M1X1(CpuState *cpu);
int HandleFollowersAfterMirroring_M0X1(CpuState *cpu);
int HandleFollowersAfterMirroring_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;
using Prep = std::function<void(GameFixture &)>;

constexpr uint32_t kMirror = 0x07A91A, kWarp = 0x07A95C, kCrossing = 0x07A9B1,
                   kFollowers = 0x07AAA2;
const DispatchEntry kRows[] = {
    {kMirror, {nullptr, nullptr, nullptr, RuzaItem_Mirror_M1X1}, 0},
    {kWarp, {nullptr, nullptr, DoSwordInteractionWithTiles_Mirror_M1X0,
             DoSwordInteractionWithTiles_Mirror_M1X1}, 0},
    {kCrossing, {nullptr, nullptr, RuzaState_CrossingWorlds_M1X0, RuzaState_CrossingWorlds_M1X1}, 0},
    {kFollowers, {nullptr, HandleFollowersAfterMirroring_M0X1, nullptr,
                  HandleFollowersAfterMirroring_M1X1}, 0},
};

// $07:A91A-$07:A9B0 (the item runs on into the warp start).
const char *kMirrorSource = 
R"(        LDA $3A
        AND #$40
        BNE clear
        JSR $B073
        BCC leave
        LDA $7EF3CC
        CMP #$0A
        BNE clear
        REP #$20
        LDA #$0121
        STA $1CF0
        SEP #$20
        JSL $0FFDAA
leave:  RTS
clear:  LDA $3A
        AND #$BF
        STA $3A
        LDA $6C
        BNE refuse
        LDA $037F
        BNE sword
        LDA $1B
        BNE sword
        LDA $8A
        AND #$40
        BNE sword
refuse: LDA #$3C
        JSR $8028
        BRA done
sword:  LDA $1B
        BEQ outdoors
        LDA $0FFC
        BNE done
        JSL $02A1B1
        LDA $012E
        CMP #$3C
        BEQ done
        STZ $05FC
        STZ $05FD
        RTS
outdoors: LDA $10
        CMP #$0B
        BEQ done
        LDA $8A
        AND #$40
        STA $7B
        BEQ first
        LDA $20
        STA $1ADF
        LDA $21
        STA $1AEF
        LDA $22
        STA $1ABF
        LDA $23
        STA $1ACF
first:  LDA #$23
        STA $11
        STZ $03F8
        LDA #$01
        STA $02DB
        STZ $B0
        STZ $27
        STZ $28
        LDA #$14
        STA $005D
done:   RTS
)"
;
const char *kCrossingSource = 
R"(        JSL $07F1E6
        JSR $D6F4
        LDA $8A
        AND #$40
        CMP $7B
        BEQ water
        LDA $0C
        ORA $0E
        STA $00
        AND #$0C
        BEQ water
        LDA $00
        AND #$03
        BNE back
        LDA $00
        AND #$0C
        CMP #$0C
        BNE water
back:   LDA #$2C
        STA $11
        STZ $03F8
        LDA #$01
        STA $02DB
        STZ $B0
        STZ $27
        STZ $28
        LDA #$14
        STA $5D
        RTS
water:  LDA $0341
        AND #$0F
        DEC A
        AND $0341
        AND #$0F
        BEQ dry
        LDA $7EF356
        BEQ noswim
        LDA #$01
        STA $0345
        LDA $26
        STA $0340
        JSL $07983A
        LDA #$04
        STA $5D
        JSR $AE54
        STZ $5E
        RTS
noswim: LDA $8A
        AND #$40
        CMP $7B
        BNE back
        JSL $01FFB6
dry:    LDA $0345
        BEQ clear
        STZ $0345
        LDA $0340
        STA $26
clear:  STZ $0374
        STZ $0372
        STZ $5E
        STZ $3A
        STZ $3C
        STZ $50
        STZ $032B
        STZ $27
        LDA $8A
        AND #$40
        CMP $7B
        BEQ same
        REP #$20
        STZ $04AC
        SEP #$20
same:   LDA $8A
        AND #$40
        BEQ ground
        LDA $7EF357
        BNE ground
        LDA #$17
        BRA set
ground: LDA #$00
set:    STA $5D
        RTS
)"
;
const char *kFollowersSource = 
R"(        PHB
        PHK
        PLB
        PHP
        SEP #$20
        LDY #$00
        JSR $D077
        STZ $2E
        LDA $7EF3CC
        CMP #$0C
        BEQ drop
        CMP #$0D
        BNE not0d
        LDA #$FE
        STA $04B4
        STZ $04B5
        BRA drop
not0d:  CMP #$09
        BEQ none
        CMP #$0A
        BNE not0a
none:   LDA #$00
        BRA zero
not0a:  CMP #$08
        BNE not08
        LDA #$07
        BRA swap
not08:  CMP #$07
        BNE bunny
        LDA #$08
swap:   STA $7EF3CC
        JSL $00D423
        LDY #$04
        LDA #$40
        JSL $09915F
        BRA bunny
drop:   LDA $7EF3D3
        BEQ bunny
        LDA #$00
        STA $7EF3D3
zero:   STA $7EF3CC
bunny:  LDA $7EF357
        BNE guard
        LDY #$04
        LDA #$23
        JSL $099102
        JSR $AE54
        STZ $02E2
        BRA out
guard:  LDA $55
        BEQ out
        JSR $AE47
        STZ $02E2
out:    PLP
        PLB
        RTL
)"
;

enum : uint8_t {
  kYPress = 1, kMessage, kSound, kSaveRoom, kResetB, kBonk, kResetSwim, kUnequipQuietly,
  kCanSwim, kTileDetect, kFollowerGfx, kDwarfPoof, kBunnyPoof, kUnequip
};

// $7E:1FF0 bit 0: the press check's carry (a press also sets bit 6 of $3A);
// $7E:1FF6: what the room save leaves in sfx_queue_2. The sound stand-in keeps
// A in $7E:1FF2.
void build(GameFixture &fx) {
  fx.code(kMirror, kMirrorSource);
  fx.code(kCrossing, kCrossingSource);
  fx.code(kFollowers, kFollowersSource);
  fx.code(0x07B073, stub(kYPress, Ret::Rts, "LDA $1FF0\nLSR A\nBCC nopress\nLDA #$40\nTSB $3A\nSEC\nnopress:\n"));
  fx.code(0x0FFDAA, stub(kMessage, Ret::Rtl));
  fx.code(0x078028, stub(kSound, Ret::Rts, "STA $1FF2\n"));
  fx.code(0x02A1B1, stub(kSaveRoom, Ret::Rtl, "LDA $1FF6\nSTA $012E\n"));
  fx.code(0x07F1E6, stub(kResetB, Ret::Rtl));
  fx.code(0x07D6F4, stub(kBonk, Ret::Rts));
  fx.code(0x07983A, stub(kResetSwim, Ret::Rtl));
  fx.code(0x07AE54, stub(kUnequipQuietly, Ret::Rts));
  fx.code(0x01FFB6, stub(kCanSwim, Ret::Rtl));
  fx.code(0x07D077, stub(kTileDetect, Ret::Rts, "STY $1FF3\n"));
  fx.code(0x00D423, stub(kFollowerGfx, Ret::Rtl));
  fx.code(0x09915F, stub(kDwarfPoof, Ret::Rtl, "STA $1FF4\nSTY $1FF5\n"));
  fx.code(0x099102, stub(kBunnyPoof, Ret::Rtl, "STA $1FF4\nSTY $1FF5\n"));
  fx.code(0x07AE47, "JMP $EE00");  // the stand-in is longer than the gap to $AE54
  fx.code(0x07EE00, stub(kUnequip, Ret::Rts));
  fx.start(kRows, sizeof kRows / sizeof kRows[0]);
}

void native_call(GameFixture &fx, uint32_t pc, const Prep &set_up, GameWidth w = kM1X1,
                 GameFixture::Via via = GameFixture::Via::Jsr) {
  fx.start(kRows, sizeof kRows / sizeof kRows[0]);
  fx.set_width(w);
  fx.cpu().DB = 0x07;
  set_up(fx);
  fx.call(pc, w, via);
}

void expect_same_as_interpreter(GameFixture &fx, uint32_t pc, const Prep &set_up,
                                GameWidth w = kM1X1,
                                GameFixture::Via via = GameFixture::Via::Jsr) {
  const Prep full = [&](GameFixture &f) {
    f.cpu().DB = 0x07;
    set_up(f);
  };
  EXPECT_EQ(fx.compare_with_interpreter(pc, w, full, via), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

Changes with_log(Changes c, const std::vector<uint8_t> &ids) {
  c.push_back({callee_log::kCount, uint8_t(ids.size())});
  for (size_t i = 0; i < ids.size(); i++) c.push_back({callee_log::kIds + uint32_t(i), ids[i]});
  return c;
}

TEST(MirrorItem, FollowerTenShowsItsMessageAndKeepsThePress) {
  GameFixture fx;
  build(fx);
  const Prep s = [](GameFixture &f) {
    f.wram8(0x7E1FF0, 1);
    f.wram8(0x7EF3CC, 0x0A);
    f.wram8(0x7E001B, 0x01);
  };
  native_call(fx, kMirror, s);
  fx.expect_wram_changes(
      with_log({{0x7E003A, 0x40}, {0x7E1CF0, 0x21}, {0x7E1CF1, 0x01}}, {kYPress, kMessage}));
  expect_same_as_interpreter(fx, kMirror, s);
}

TEST(MirrorItem, RefusalsAndTheIndoorHandOver) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    Prep set_up;
    Changes changes;
  };
  const Case cases[] = {
      {"no press", [](GameFixture &) {}, with_log({}, {kYPress})},
      {"doorway",
       [](GameFixture &f) {
         f.wram8(0x7E003A, 0x41);
         f.wram8(0x7E006C, 0x01);
         f.wram8(0x7E001B, 0x01);
       },
       with_log({{0x7E003A, 0x01}, {0x7E1FF2, 0x3C}}, {kSound})},
      {"first world outdoors",
       [](GameFixture &f) {
         f.wram8(0x7E1FF0, 1);
         f.wram8(0x7E008A, 0x18);
       },
       with_log({{0x7E1FF2, 0x3C}}, {kYPress, kSound})},
      {"indoors with the menu blocked",
       [](GameFixture &f) {
         f.wram8(0x7E003A, 0x40);
         f.wram8(0x7E001B, 0x01);
         f.wram8(0x7E0FFC, 0x01);
       },
       {{0x7E003A, 0x00}}},
      {"indoors outside a dungeon",
       [](GameFixture &f) {
         f.wram8(0x7E003A, 0x40);
         f.wram8(0x7E001B, 0x01);
         f.wram8(0x7E1FF6, 0x3C);
         f.wram8(0x7E05FC, 0x01);
         f.wram8(0x7E05FD, 0x02);
       },
       with_log({{0x7E003A, 0x00}}, {kSaveRoom})},
      {"indoors in a dungeon",
       [](GameFixture &f) {
         f.wram8(0x7E003A, 0x40);
         f.wram8(0x7E001B, 0x01);
         f.wram8(0x7E1FF6, 0x33);
         f.wram8(0x7E05FC, 0x01);
         f.wram8(0x7E05FD, 0x02);
       },
       with_log({{0x7E003A, 0x00}, {0x7E05FC, 0}, {0x7E05FD, 0}}, {kSaveRoom})},
      {"outdoors in module $0B",
       [](GameFixture &f) {
         f.wram8(0x7E003A, 0x40);
         f.wram8(0x7E0010, 0x0B);
         f.wram8(0x7E008A, 0x58);
       },
       {{0x7E003A, 0x00}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    native_call(fx, kMirror, c.set_up);
    fx.expect_wram_changes(c.changes);
    expect_same_as_interpreter(fx, kMirror, c.set_up);
  }
}

TEST(MirrorItem, OutdoorWarpStartsFromEitherWorld) {
  GameFixture fx;
  build(fx);
  const auto warp = [](uint8_t area, uint8_t toggle) {
    return [=](GameFixture &f) {
      f.wram8(0x7E1FF0, 1);
      f.wram8(0x7E008A, area);
      f.wram8(0x7E037F, toggle);
      f.wram16(0x7E0020, 0x0765);
      f.wram16(0x7E0022, 0x01D0);
      f.wram8(0x7E007B, 0x77);
      f.wram8(0x7E0027, 0x10);
      f.wram8(0x7E0028, 0x20);
      f.wram8(0x7E00B0, 0x05);
      f.wram8(0x7E03F8, 0x01);
    };
  };
  const Changes common = {{0x7E0011, 0x23}, {0x7E02DB, 0x01}, {0x7E00B0, 0x00}, {0x7E0027, 0x00},
                          {0x7E0028, 0x00}, {0x7E005D, 0x14}, {0x7E03F8, 0x00}};
  // Second world: the portal spot is saved.
  Changes second = common;
  second.insert(second.end(), {{0x7E007B, 0x40},
                               {0x7E1ADF, 0x65},
                               {0x7E1AEF, 0x07},
                               {0x7E1ABF, 0xD0},
                               {0x7E1ACF, 0x01}});
  native_call(fx, kMirror, warp(0x5B, 0));
  fx.expect_wram_changes(with_log(second, {kYPress}));
  expect_same_as_interpreter(fx, kMirror, warp(0x5B, 0));
  // First world with the switch $037F set: no portal.
  Changes first = common;
  first.push_back({0x7E007B, 0x00});
  native_call(fx, kMirror, warp(0x1B, 1));
  fx.expect_wram_changes(with_log(first, {kYPress}));
  expect_same_as_interpreter(fx, kMirror, warp(0x1B, 1));
  // The warp start on its own, with 16-bit index registers.
  const Prep alone = [](GameFixture &f) { f.wram8(0x7E008A, 0x40); };
  for (GameWidth w : {kM1X0, kM1X1}) expect_same_as_interpreter(fx, kWarp, alone, w);
}

// The crossing state: arrived in the other world ($7B differs from the area's
// bit 6) unless `home`.
Prep crossing(bool second, bool home, uint8_t c0c, uint8_t c0e, uint8_t deep, uint8_t flippers,
              uint8_t pearl) {
  return [=](GameFixture &f) {
    f.wram8(0x7E008A, second ? 0x45 : 0x05);
    const uint8_t bit = second ? 0x40 : 0x00;
    f.wram8(0x7E007B, home ? bit : uint8_t(bit ^ 0x40));
    f.wram8(0x7E000C, c0c);
    f.wram8(0x7E000E, c0e);
    f.wram8(0x7E0341, deep);
    f.wram8(0x7EF356, flippers);
    f.wram8(0x7EF357, pearl);
    f.wram8(0x7E005D, 0x14);
    f.wram8(0x7E0026, 0x04);
    f.wram8(0x7E0340, 0x02);
    f.wram8(0x7E005E, 0x10);
    f.wram8(0x7E003A, 0x80);
    f.wram16(0x7E04AC, 0x0206);
  };
}

TEST(CrossingWorlds, BlockTestSendsThePlayerBack) {
  GameFixture fx;
  build(fx);
  struct Case {
    uint8_t c0c, c0e;
    bool blocked;
  };
  const Case cases[] = {{0x04, 0x00, false}, {0x00, 0x08, false}, {0x04, 0x08, true},
                        {0x05, 0x00, true},  {0x00, 0x0A, true},  {0x01, 0x02, false},
                        {0xF0, 0x01, false}, {0x00, 0x00, false}, {0xF4, 0x00, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "bits " << int(c.c0c | c.c0e));
    const Prep s = crossing(true, false, c.c0c, c.c0e, 0, 0, 1);
    native_call(fx, kCrossing, s);
    EXPECT_EQ(fx.wram8(0x7E0000), c.c0c | c.c0e);
    EXPECT_EQ(fx.wram8(0x7E0011), c.blocked ? 0x2C : 0x00);
    EXPECT_EQ(fx.wram8(0x7E005D), c.blocked ? 0x14 : 0x00);
    EXPECT_EQ(fx.wram16(0x7E04AC), c.blocked ? 0x0206 : 0x0000);
    for (GameWidth w : {kM1X0, kM1X1}) expect_same_as_interpreter(fx, kCrossing, s, w);
  }
  // In the world of departure the block test is skipped.
  native_call(fx, kCrossing, crossing(true, true, 0x04, 0x08, 0, 0, 1));
  EXPECT_EQ(fx.wram8(0x7E0011), 0x00);
  EXPECT_EQ(fx.wram8(0x7E005D), 0x00);
  EXPECT_EQ(fx.wram16(0x7E04AC), 0x0206);
}

TEST(CrossingWorlds, DeepWaterAndTheEndState) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    Prep set_up;
    uint8_t state, submodule;
    std::vector<uint8_t> calls;
  };
  const Case cases[] = {
      {"one deep point is dry land, bunny", crossing(true, false, 0, 0, 0x14, 0, 0), 0x17, 0,
       {kResetB, kBonk}},
      {"pearl on foot", crossing(true, false, 0, 0, 0, 0, 1), 0x00, 0, {kResetB, kBonk}},
      {"first world on foot", crossing(false, false, 0, 0, 0, 0, 0), 0x00, 0, {kResetB, kBonk}},
      {"deep with flippers swims", crossing(true, true, 0, 0, 0x03, 1, 0), 0x04, 0,
       {kResetB, kBonk, kResetSwim, kUnequipQuietly}},
      {"deep without flippers goes back", crossing(false, false, 0, 0, 0x0C, 0, 0), 0x14, 0x2C,
       {kResetB, kBonk}},
      {"deep without flippers at home", crossing(true, true, 0, 0, 0x0F, 0, 0), 0x17, 0,
       {kResetB, kBonk, kCanSwim}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    native_call(fx, kCrossing, c.set_up);
    EXPECT_EQ(fx.wram8(0x7E005D), c.state);
    EXPECT_EQ(fx.wram8(0x7E0011), c.submodule);
    EXPECT_EQ(callee_log::logged(fx), c.calls);
    for (GameWidth w : {kM1X0, kM1X1}) expect_same_as_interpreter(fx, kCrossing, c.set_up, w);
  }
  // Swimming keeps the saved $26 and clears the speed; the end on land restores it.
  native_call(fx, kCrossing, cases[3].set_up);
  EXPECT_EQ(fx.wram8(0x7E0345), 0x01);
  EXPECT_EQ(fx.wram8(0x7E0340), 0x04);
  EXPECT_EQ(fx.wram8(0x7E005E), 0x00);
  EXPECT_EQ(fx.wram8(0x7E003A), 0x80);
  const Prep was_swimming = [](GameFixture &f) {
    crossing(false, false, 0, 0, 0, 0, 0)(f);
    f.wram8(0x7E0345, 0x01);
    f.wram8(0x7E003C, 0x05);
    f.wram8(0x7E0050, 0x01);
    f.wram8(0x7E0374, 0x03);
    f.wram8(0x7E0027, 0x12);
  };
  native_call(fx, kCrossing, was_swimming);
  fx.expect_wram_changes(with_log({{0x7E0345, 0x00},
                                   {0x7E0026, 0x02},
                                   {0x7E005D, 0x00},
                                   {0x7E005E, 0x00},
                                   {0x7E003A, 0x00},
                                   {0x7E003C, 0x00},
                                   {0x7E0050, 0x00},
                                   {0x7E0374, 0x00},
                                   {0x7E0027, 0x00},
                                   {0x7E04AC, 0x00},
                                   {0x7E04AD, 0x00}},
                                  {kResetB, kBonk}));
}

TEST(FollowersAfterMirroring, ChangesTheFollowerAndTheForm) {
  GameFixture fx;
  build(fx);
  struct Case {
    uint8_t follower, var, pearl, cape;
    uint8_t newFollower, newVar;
    std::vector<uint8_t> calls;
  };
  const Case cases[] = {
      {0x08, 0, 1, 0, 0x07, 0, {kTileDetect, kFollowerGfx, kDwarfPoof}},
      {0x07, 0, 1, 0, 0x08, 0, {kTileDetect, kFollowerGfx, kDwarfPoof}},
      {0x09, 0, 1, 0, 0x00, 0, {kTileDetect}},
      {0x0A, 0, 1, 1, 0x00, 0, {kTileDetect, kUnequip}},
      {0x0C, 1, 1, 0, 0x00, 0, {kTileDetect}},
      {0x0C, 0, 1, 0, 0x0C, 0, {kTileDetect}},
      {0x0D, 2, 0, 0, 0x00, 0, {kTileDetect, kBunnyPoof, kUnequipQuietly}},
      {0x05, 3, 0, 1, 0x05, 3, {kTileDetect, kBunnyPoof, kUnequipQuietly}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "follower " << int(c.follower));
    const Prep s = [c](GameFixture &f) {
      f.wram8(0x7EF3CC, c.follower);
      f.wram8(0x7EF3D3, c.var);
      f.wram8(0x7EF357, c.pearl);
      f.wram8(0x7E0055, c.cape);
      f.wram8(0x7E02E2, 0x09);
      f.wram8(0x7E002E, 0x03);
      f.wram8(0x7E04B4, 0x10);
      f.wram8(0x7E04B5, 0x20);
    };
    native_call(fx, kFollowers, s, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx.wram8(0x7EF3CC), c.newFollower);
    EXPECT_EQ(fx.wram8(0x7EF3D3), c.newVar);
    EXPECT_EQ(fx.wram8(0x7E002E), 0);
    EXPECT_EQ(fx.wram8(0x7E1FF3), 0) << "tile detection with Y = 0";
    EXPECT_EQ(callee_log::logged(fx), c.calls);
    const bool formChange = c.pearl == 0 || c.cape != 0;
    EXPECT_EQ(fx.wram8(0x7E02E2), formChange ? 0x00 : 0x09);
    EXPECT_EQ(fx.wram8(0x7E04B4), c.follower == 0x0D ? 0xFE : 0x10);
    EXPECT_EQ(fx.wram8(0x7E04B5), c.follower == 0x0D ? 0x00 : 0x20);
    EXPECT_EQ(fx.cpu().DB, 0x07) << "the caller's data bank comes back";
    for (GameWidth w : {kM0X1, kM1X1})
      expect_same_as_interpreter(fx, kFollowers, s, w, GameFixture::Via::Jsl);
  }
}

}  // namespace
