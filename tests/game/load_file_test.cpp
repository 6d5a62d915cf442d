// The load-file module, the pre-dungeon ambient sound and the return from bunny
// form: native code against the interpreter running the same instructions, and
// the branches of the load-file module by their results.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

int Module05_LoadFile_M1X1(CpuState *);
int Module_PreDungeon_setAmbientSfx_M1X0(CpuState *);
int Module_PreDungeon_setAmbientSfx_M1X1(CpuState *);
int AdjustRuzaBunnyStatus_M0X0(CpuState *);
int AdjustRuzaBunnyStatus_M0X1(CpuState *);
int AdjustRuzaBunnyStatus_M1X0(CpuState *);
int AdjustRuzaBunnyStatus_M1X1(CpuState *);
int ForceNonbunnyStatus_M1X0(CpuState *);
int ForceNonbunnyStatus_M1X1(CpuState *);

namespace {

const DispatchEntry kRows[] = {
    {0x028136, {nullptr, nullptr, nullptr, Module05_LoadFile_M1X1}, 0},
    {0x02838C,
     {nullptr, nullptr, Module_PreDungeon_setAmbientSfx_M1X0, Module_PreDungeon_setAmbientSfx_M1X1},
     0},
    {0x02856A,
     {AdjustRuzaBunnyStatus_M0X0, AdjustRuzaBunnyStatus_M0X1, AdjustRuzaBunnyStatus_M1X0,
      AdjustRuzaBunnyStatus_M1X1},
     0},
    {0x028570, {nullptr, nullptr, ForceNonbunnyStatus_M1X0, ForceNonbunnyStatus_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kLoadFileSource = R"(
        JSL $00893D
        STZ $0200
        STZ $03F4
        STZ $02D4
        STZ $02D7
        STZ $02F9
        STZ $0379
        STZ $03FD
        JSL $00834B
        LDA #$02
        STA $2101
        JSL $00E2D0
        JSL $00FC41
        JSL $0E97D9
        JSL $00D2C8
        JSL $00D308
        JSL $07F13C
        JSL $00D423
        LDA #$46
        STA $7EC2FC
        STA $7EC2FD
        STA $7EC2FE
        STA $7EC2FF
        STZ $02CD
        LDA #$02
        STA $02CE
        LDA #$30
        STA $FF
        LDA $7EF3CA
        BEQ m81bd
        LDA $1B
        BNE m8208
        JSL $0DE395
        JSL $0DFA6C
        JSL $0DDD32
        STZ $010A
        LDA #$20
        STA $A0
        STZ $A1
        LDA #$08
        STA $10
        STZ $11
        STZ $B0
        STZ $04AA
m81bc:  RTL
m81bd:  LDA $7EC011
        BNE m8208
        LDA $010A
        BEQ m81cd
        LDA $04AA
        BEQ m8208
m81cd:  LDA $7EF3C5
        CMP #$02
        BCC m8208
        LDA $7EF3C8
        CMP #$05
        BEQ m8208
        REP #$10
        LDX #$0184
        LDA $7EF353
        CMP #$02
        BNE m81ed
        LDX #$0185
m81ed:  STX $1CF0
        SEP #$10
        JSL $0FFDAA
        JSR $C630
        LDA #$0F
        STA $13
        LDA #$04
        STA $1C
        STZ $1D
        LDA #$1B
        STA $10
m8207:  RTL
m8208:  LDA #$00
        STA $7EC011
        ORA #$07
        STA $95
        JSL $0DE395
        JSL $0DFA6C
        JSL $0DDD32
m821e:
)";

// Each callee appends its number to the call log at $1F80 (length at $1F7F).
std::string logging_stub(int number, const char *extra, const char *ret) {
  char text[160];
  snprintf(text, sizeof text, "%sLDX $1F7F\nLDA #$%02X\nSTA $1F80,X\nINC $1F7F\n%s", extra,
           number, ret);
  return text;
}

void add_load_file_code(GameFixture &fx) {
  fx.code(0x028136, kLoadFileSource);
  const struct {
    uint32_t at;
    const char *extra;
    const char *ret;
  } callees[] = {
      {0x00893D, "", "RTL"}, {0x00834B, "", "RTL"}, {0x00E2D0, "", "RTL"}, {0x00FC41, "", "RTL"},
      {0x0E97D9, "", "RTL"}, {0x00D2C8, "", "RTL"}, {0x00D308, "", "RTL"}, {0x07F13C, "", "RTL"},
      {0x00D423, "", "RTL"}, {0x0DE395, "", "RTL"}, {0x0DFA6C, "", "RTL"}, {0x0DDD32, "", "RTL"},
      // The message opener as it behaves outside the message module.
      {0x0FFDAA, "LDA $10\nSTA $010C\nLDA #$02\nSTA $11\nLDA #$0E\nSTA $10\n", "RTL"},
      {0x02C630, "", "RTS"},
      {0x02821E, "", "RTL"},  // module $06's code, returning for the module
  };
  int number = 1;
  for (const auto &c : callees) fx.code(c.at, logging_stub(number++, c.extra, c.ret));
}

enum class Road { Outdoors, PreDungeon, SpawnSelect };

struct LoadCase {
  const char *name;
  uint8_t worldState, indoors, mosaic, var10A, var4AA, story, varF3C8, varF353;
  Road road;
  uint16_t message;
};

const LoadCase kLoadCases[] = {
    {"ResumedOutdoors", 1, 0, 5, 0, 0, 9, 0, 0, Road::Outdoors, 0},
    {"ResumedIndoors", 1, 1, 0, 0, 0, 9, 0, 0, Road::PreDungeon, 0},
    {"MosaicSet", 0, 0, 3, 0, 0, 5, 0, 2, Road::PreDungeon, 0},
    {"Var10ASetWith4AAClear", 0, 0, 0, 1, 0, 5, 0, 2, Road::PreDungeon, 0},
    {"Var10AAnd4AASetMessage185", 0, 0, 0, 1, 1, 5, 0, 2, Road::SpawnSelect, 0x0185},
    {"Var4AAAloneIsIgnored", 0, 0, 0, 0, 1, 2, 0, 1, Road::SpawnSelect, 0x0184},
    {"StoryZero", 0, 0, 0, 0, 0, 0, 0, 2, Road::PreDungeon, 0},
    {"StoryOne", 0, 0, 0, 0, 0, 1, 0, 2, Road::PreDungeon, 0},
    {"F3C8IsFive", 0, 0, 0, 0, 0, 3, 5, 2, Road::PreDungeon, 0},
    {"StoryTwoMessage184", 0, 0, 0, 0, 0, 2, 4, 3, Road::SpawnSelect, 0x0184},
};

void set_up_load(GameFixture &fx, const LoadCase &c) {
  fx.wram8(0x7EF3CA, c.worldState);
  fx.wram8(0x7E001B, c.indoors);
  fx.wram8(0x7EC011, c.mosaic);
  fx.wram8(0x7E010A, c.var10A);
  fx.wram8(0x7E04AA, c.var4AA);
  fx.wram8(0x7EF3C5, c.story);
  fx.wram8(0x7EF3C8, c.varF3C8);
  fx.wram8(0x7EF353, c.varF353);
  for (uint32_t a : {0x7E0200u, 0x7E03F4u, 0x7E02D4u, 0x7E02D7u, 0x7E02F9u, 0x7E0379u, 0x7E03FDu,
                     0x7E02CDu})
    fx.wram8(a, 0x99);
  fx.wram8(0x7E0010, 0x05);
  fx.wram8(0x7E0011, 0x77);
  fx.wram8(0x7E00B0, 0x66);
  fx.wram16(0x7E00A0, 0x5555);
  fx.wram8(0x7E0095, 0x44);
  fx.wram8(0x7E0013, 0x80);
  fx.wram8(0x7E001C, 0x33);
  fx.wram8(0x7E001D, 0x22);
}

TEST(LoadFile, TheInstructionsSitAtTheModulesAddresses) {
  Asm816 a(0x028136);
  ASSERT_TRUE(a.assemble(kLoadFileSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("m81bc"), 0x0281BCu);
  EXPECT_EQ(a.label("m8207"), 0x028207u);
  EXPECT_EQ(a.label("m821e"), 0x02821Eu);
}

TEST(LoadFile, EveryRoadMatchesTheInterpreter) {
  GameFixture fx;
  add_load_file_code(fx);
  fx.start(kRows, kRowCount);
  for (const auto &c : kLoadCases) {
    SCOPED_TRACE(c.name);
    const auto set_up = [&c](GameFixture &f) { set_up_load(f, c); };
    EXPECT_EQ(fx.compare_with_interpreter(0x028136, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

TEST(LoadFile, EachRoadLeavesItsModuleAndState) {
  GameFixture fx;
  add_load_file_code(fx);
  fx.start(kRows, kRowCount);
  const std::vector<uint8_t> common = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (const auto &c : kLoadCases) {
    SCOPED_TRACE(c.name);
    fx.start(kRows, kRowCount);
    set_up_load(fx, c);
    fx.call(0x028136, kM1X1, GameFixture::Via::Jsl);

    // Shared part: cleared bytes, sheet numbers, OBSEL.
    for (uint32_t a : {0x7E0200u, 0x7E03F4u, 0x7E02D4u, 0x7E02D7u, 0x7E02F9u, 0x7E0379u,
                       0x7E03FDu, 0x7E02CDu})
      EXPECT_EQ(fx.wram8(a), 0) << std::hex << a;
    for (uint32_t a = 0x7EC2FC; a <= 0x7EC2FF; ++a) EXPECT_EQ(fx.wram8(a), 0x46);
    EXPECT_EQ(fx.wram8(0x7E02CE), 0x02);
    EXPECT_EQ(fx.wram8(0x7E00FF), 0x30);
    bool obsel = false;
    for (const auto &w : fx.ppu_writes()) obsel |= w.reg == 0x2101 && w.value == 0x02;
    EXPECT_TRUE(obsel);

    std::vector<uint8_t> calls = common;
    switch (c.road) {
      case Road::Outdoors:
        calls.insert(calls.end(), {10, 11, 12});
        EXPECT_EQ(fx.wram8(0x7E0010), 0x08);
        EXPECT_EQ(fx.wram8(0x7E0011), 0x00);
        EXPECT_EQ(fx.wram8(0x7E00B0), 0x00);
        EXPECT_EQ(fx.wram16(0x7E00A0), 0x0020);
        EXPECT_EQ(fx.wram8(0x7E010A), 0x00);
        EXPECT_EQ(fx.wram8(0x7E04AA), 0x00);
        EXPECT_EQ(fx.wram8(0x7EC011), c.mosaic);  // untouched on this road
        EXPECT_EQ(fx.wram8(0x7E0095), 0x44);
        break;
      case Road::PreDungeon:
        calls.insert(calls.end(), {10, 11, 12, 15});
        EXPECT_EQ(fx.wram8(0x7EC011), 0x00);
        EXPECT_EQ(fx.wram8(0x7E0095), 0x07);
        EXPECT_EQ(fx.wram8(0x7E0010), 0x05);
        EXPECT_EQ(fx.wram16(0x7E00A0), 0x5555);
        break;
      case Road::SpawnSelect:
        calls.insert(calls.end(), {13, 14});
        EXPECT_EQ(fx.wram16(0x7E1CF0), c.message);
        EXPECT_EQ(fx.wram8(0x7E0010), 0x1B);
        EXPECT_EQ(fx.wram8(0x7E0011), 0x02);
        EXPECT_EQ(fx.wram8(0x7E010C), 0x05);
        EXPECT_EQ(fx.wram8(0x7E0013), 0x0F);
        EXPECT_EQ(fx.wram8(0x7E001C), 0x04);
        EXPECT_EQ(fx.wram8(0x7E001D), 0x00);
        EXPECT_EQ(fx.wram8(0x7E0095), 0x44);
        EXPECT_EQ(g_cpu.x, 1);
        break;
    }
    std::vector<uint8_t> logged;
    for (int i = 0; i < fx.wram8(0x7E1F7F); ++i) logged.push_back(fx.wram8(0x7E1F80 + i));
    EXPECT_EQ(logged, calls);
  }
}

// ---------------------------------------------------------------------------

const char *kAmbientSource = R"(
        LDA $7EF3C5
        CMP #$02
        BCS done
        LDA #$05
        STA $012D
        LDA $A4
        BMI done
        REP #$20
        LDA $A0
        CMP #$0002
        BEQ done
        CMP #$0012
        BEQ done
        SEP #$20
        LDA #$03
        STA $012D
done:   SEP #$20
rtl:    RTL
)";

TEST(PreDungeonAmbientSfx, RoomsFloorsAndStoryProgress) {
  Asm816 a(0x02838C);
  ASSERT_TRUE(a.assemble(kAmbientSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("rtl"), 0x0283B4u);

  GameFixture fx;
  fx.code(0x02838C, kAmbientSource);
  fx.start(kRows, kRowCount);
  const struct {
    uint8_t story, floor;
    uint16_t room;
    int sfx;  // -1: nothing written
  } cases[] = {
      {2, 0x00, 0x0005, -1},   {0xFF, 0x00, 0x0005, -1}, {0, 0x00, 0x0002, 0x05},
      {1, 0x00, 0x0012, 0x05}, {1, 0x80, 0x0005, 0x05},  {0, 0xFF, 0x0005, 0x05},
      {1, 0x7F, 0x0005, 0x03}, {0, 0x00, 0x0102, 0x03},  {0, 0x00, 0x1200, 0x03},
  };
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << "width " << w << " story " << int(c.story) << " room "
                                      << c.room << " floor " << int(c.floor));
      const auto set_up = [&c](GameFixture &f) {
        f.wram8(0x7EF3C5, c.story);
        f.wram8(0x7E00A4, c.floor);
        f.wram16(0x7E00A0, c.room);
        f.wram8(0x7E012D, 0xEE);
      };
      EXPECT_EQ(fx.compare_with_interpreter(0x02838C, w, set_up, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());

      fx.start(kRows, kRowCount);
      set_up(fx);
      fx.call(0x02838C, w, GameFixture::Via::Jsl);
      // ($012D lies in the stack page, which the diff leaves out.)
      fx.expect_wram_changes({});
      EXPECT_EQ(fx.wram8(0x7E012D), c.sfx < 0 ? 0xEE : c.sfx);
      EXPECT_EQ(g_cpu.m, 1);
    }
  }
}

// ---------------------------------------------------------------------------

const char *kBunnySource = R"(
        LDA $7EF357
        BEQ m8582
m8570:  LDA #$00
        STA $5D
        STA $03F5
        STA $03F6
        STA $03F7
        STA $56
        STA $02E0
m8582:  RTL
)";

void set_up_bunny(GameFixture &fx, uint8_t guard, uint8_t guardHigh) {
  fx.wram8(0x7EF357, guard);
  fx.wram8(0x7EF358, guardHigh);
  // The cleared bytes and their neighbours.
  for (uint32_t a : {0x7E005Cu, 0x7E005Du, 0x7E005Eu, 0x7E03F4u, 0x7E03F5u, 0x7E03F6u, 0x7E03F7u,
                     0x7E03F8u, 0x7E0055u, 0x7E0056u, 0x7E0057u, 0x7E02DFu, 0x7E02E0u, 0x7E02E1u})
    fx.wram8(a, 0x11);
}

const std::vector<std::pair<uint32_t, uint8_t>> kNormalForm = {
    {0x7E005D, 0}, {0x7E03F5, 0}, {0x7E03F6, 0}, {0x7E03F7, 0}, {0x7E0056, 0}, {0x7E02E0, 0}};

TEST(BunnyStatus, EightBitAccumulatorLooksAtTheGuardByteOnly) {
  Asm816 a(0x02856A);
  ASSERT_TRUE(a.assemble(kBunnySource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("m8570"), 0x028570u);
  EXPECT_EQ(a.label("m8582"), 0x028582u);

  GameFixture fx;
  fx.code(0x02856A, kBunnySource);
  fx.start(kRows, kRowCount);
  const struct {
    uint8_t guard, guardHigh;
    bool normal;
  } cases[] = {{0, 0, false}, {0, 1, false}, {1, 0, true}, {0x80, 0xFF, true}};
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << "width " << w << " guard " << int(c.guard) << "/"
                                      << int(c.guardHigh));
      const auto set_up = [&c](GameFixture &f) { set_up_bunny(f, c.guard, c.guardHigh); };
      EXPECT_EQ(fx.compare_with_interpreter(0x02856A, w, set_up, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());

      fx.start(kRows, kRowCount);
      set_up(fx);
      fx.call(0x02856A, w, GameFixture::Via::Jsl);
      if (c.normal) {
        fx.expect_wram_changes(kNormalForm);
        EXPECT_EQ(g_cpu.A & 0xFF, 0);
      } else {
        fx.expect_wram_changes({});
      }
    }
  }
}

TEST(BunnyStatus, ForcedReturnClearsExactlyItsSixBytes) {
  GameFixture fx;
  fx.code(0x02856A, kBunnySource);
  fx.start(kRows, kRowCount);
  for (GameWidth w : {kM1X0, kM1X1}) {
    set_up_bunny(fx, 0, 0);
    fx.call(0x028570, w, GameFixture::Via::Jsl);
    fx.expect_wram_changes(kNormalForm);
    EXPECT_EQ(fx.compare_with_interpreter(
                  0x028570, w, [](GameFixture &f) { set_up_bunny(f, 0, 0); },
                  GameFixture::Via::Jsl),
              "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

// With a 16-bit accumulator the whole guard word counts, and a set one goes on
// at $02:8570 in the interpreter (that code is laid out for 8 bits, so the test
// puts a 16-bit marker there).
TEST(BunnyStatus, SixteenBitAccumulatorTestsTheWordAndRunsOnInTheInterpreter) {
  GameFixture fx;
  fx.code(0x02856A, "LDA $7EF357\nBEQ $8582");
  fx.code(0x028570, ".a16\nINC $1F00\nRTL");
  fx.code(0x028582, "RTL");
  fx.start(kRows, kRowCount);
  const struct {
    uint8_t guard, guardHigh;
    bool set;
  } cases[] = {{0, 0, false}, {0, 1, true}, {1, 0, true}};
  for (GameWidth w : {kM0X0, kM0X1}) {
    for (const auto &c : cases) {
      fx.start(kRows, kRowCount);
      set_up_bunny(fx, c.guard, c.guardHigh);
      fx.wram16(0x7E1F00, 0x00FF);
      game_fixture_reset_tier_calls();
      fx.call(0x02856A, w, GameFixture::Via::Jsl);
      if (c.set) {
        fx.expect_wram_changes({{0x7E1F00, 0x00}, {0x7E1F01, 0x01}});
        EXPECT_GT(game_fixture_tier_calls(), 0u);
      } else {
        fx.expect_wram_changes({});
        EXPECT_EQ(game_fixture_tier_calls(), 0u);
      }
      EXPECT_EQ(fx.compare_with_interpreter(
                    0x02856A, w,
                    [&c](GameFixture &f) {
                      set_up_bunny(f, c.guard, c.guardHigh);
                      f.wram16(0x7E1F00, 0x00FF);
                    },
                    GameFixture::Via::Jsl),
                "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

}  // namespace
