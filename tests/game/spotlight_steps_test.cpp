// The spotlight steps: the exit step's music rule and calls, the per-frame
// control that hands over when the spotlight ends, the preparation of the
// module that follows (exit walk, big door, fixed colour), the opening step and
// the fade-out before the transition reset.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/program_module.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace {

constexpr uint32_t kPrepExit = 0x0299CA;
constexpr uint32_t kControl = 0x029A19;
constexpr uint32_t kNext2 = 0x029A37;
constexpr uint32_t kOpenIris = 0x029AE6;
constexpr uint32_t kFadeReset = 0x029B01;

// $02:99CA-$02:9ACA.
const char *kSource = R"(
w99ca:  STZ $012A
        STZ $1F0C
        LDA $1B
        BNE w99e2
        JSL $0FFD3C
        REP #$20
        LDA $20
        STA $7EC148
        SEP #$20
w99e2:  LDX $010E
        LDA $02D82E,X
        CMP #$03
        BNE w99f5
        LDA $7EF3C5
        CMP #$02
        BCC w9a09
w99f5:  CMP #$F2
        BNE w9a04
        LDX $0130
        CPX #$0C
        BNE w9a06
        LDA #$07
        BRA w9a06
w9a04:  LDA #$F1
w9a06:  STA $012C
w9a09:  STZ $04A0
        JSL $0AFD0C
        INC $16
        JSL $00F28B
        INC $11
w9a18:  RTS
w9a19:  JSL $00F312
        STZ $012A
        STZ $1F0C
        LDA $11
        BNE w9a18
        LDA $10
        CMP #$06
        BNE w9a37
        REP #$20
        LDA $7EC148
        STA $20
        SEP #$20
w9a37:  LDA $10
        CMP #$09
        BEQ w9a47
        JSL $00893D
        JSL $07B107
        BRA w9a89
w9a47:  LDA $A1
        BNE w9a51
        LDA $A0
        CMP #$20
        BEQ w9a5b
w9a51:  LDA #$0A
        LDX $2F
        BNE w9a59
        LDA #$0B
w9a59:  STA $11
w9a5b:  LDA #$10
        STA $069A
        LDA $0696
        ORA $0698
        BEQ w9a89
        LDA $0699
        BEQ w9a89
        LDX #$00
        ASL A
        BCC w9a74
        LDX #$18
w9a74:  LSR A
        STA $0699
        STX $0692
        STZ $0690
        LDA #$09
        STA $11
        STZ $B0
        LDA #$15
        STA $012F
w9a89:  STZ $96
        STZ $97
        STZ $98
        STZ $1E
        STZ $1F
        STZ $03EF
        REP #$30
        LDX #$4C26
        LDY #$8C4C
        LDA $8A
        CMP #$0003
        BEQ w9ac4
        CMP #$0005
        BEQ w9ac4
        CMP #$0007
        BEQ w9ac4
        LDX #$4A26
        LDY #$874A
        CMP #$0043
        BEQ w9ac4
        CMP #$0045
        BEQ w9ac4
        CMP #$0047
        BNE w9ac8
w9ac4:  STX $9C
        STY $9D
w9ac8:  SEP #$30
w9aca:  RTS
)";
// $02:9AE6-$02:9AEC and $02:9B01-$02:9B1B.
const char *kOpenSource = R"(
w9ae6:  JSL $00F295
        INC $11
w9aec:  RTS
)";
const char *kFadeSource = R"(
w9b01:  LDX $010E
        LDA $02D82E,X
        CMP #$03
        BNE w9b14
        LDA $7EF3C5
        CMP #$02
        BCC w9b19
w9b14:  LDA #$F1
        STA $012C
w9b19:  JMP $8CA9
w9b1c:
)";

// Markers of the callees.
constexpr uint32_t kSplashes = 0x7E1F50, kFloor = 0x7E1F51, kClose = 0x7E1F52, kTable = 0x7E1F53,
                   kBlank = 0x7E1F54, kItems = 0x7E1F55, kOpen = 0x7E1F56, kReset = 0x7E1F57,
                   kFloorTimerSeen = 0x7E1F58;
// A non-zero byte here makes the spotlight stand-in end the spotlight.
constexpr uint32_t kEnds = 0x7E1F5F;

const std::vector<DispatchEntry> &rows() {
  static const std::vector<DispatchEntry> out = [] {
    std::vector<DispatchEntry> r;
    for (uint32_t i = 0; i < g_dispatch_table_count; i++)
      for (uint32_t pc : {kPrepExit, kControl, kNext2, kOpenIris, kFadeReset})
        if (g_dispatch_table[i].pc24 == pc) r.push_back(g_dispatch_table[i]);
    return r;
  }();
  return out;
}

void start(GameFixture &fx) {
  fx.code(0x0299CA, kSource);
  fx.code(0x029AE6, kOpenSource);
  fx.code(0x029B01, kFadeSource);
  fx.code(0x0FFD3C, "INC $1F50\nRTL");
  fx.code(0x0AFD0C, "LDA $04A0\nSTA $1F58\nINC $1F51\nRTL");
  fx.code(0x00F28B, "INC $1F52\nRTL");
  // IrisSpotlight_ConfigureTable: ends the spotlight as the game's does when
  // told to, and returns with 8-bit registers.
  fx.code(0x00F312, R"(
        SEP #$30
        INC $1F53
        LDA $1F5F
        BEQ run
        STZ $B0
        STZ $11
        LDA $010C
        STA $10
run:    RTL
)");
  fx.code(0x00893D, "INC $1F54\nRTL");
  fx.code(0x07B107, "INC $1F55\nRTL");
  fx.code(0x00F295, "INC $1F56\nRTL");
  fx.code(0x028CA9, "INC $1F57\nINC $B0\nRTS");
  // Music rules by entrance: 0 plain, 1 waits for progress, 2 lowers.
  fx.rom().put_bytes(0x02D82E, {0x05, 0x03, 0xF2});
  fx.rom().put8(0x02D82E + 0x0101, 0xF2);
  fx.start(rows().data(), uint32_t(rows().size()));
}

using Changes = std::map<uint32_t, uint8_t>;
// The fixture's diff leaves out the page below the entry S ($7E:0100-$7E:01FF,
// where the music and sound bytes live): those are read back one by one.
void expect_changes(const GameFixture &fx, const Changes &c) {
  std::vector<std::pair<uint32_t, uint8_t>> rest;
  for (const auto &[a, v] : c) {
    if (a >= 0x7E0100 && a <= 0x7E01FF)
      EXPECT_EQ(fx.wram8(a), v) << std::hex << a;
    else
      rest.emplace_back(a, v);
  }
  fx.expect_wram_changes(rest);
}

TEST(SpotlightStepsCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 a(0x0299CA);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  for (const char *label : {"w99e2", "w99f5", "w9a04", "w9a06", "w9a09", "w9a18", "w9a19", "w9a37",
                            "w9a47", "w9a51", "w9a59", "w9a5b", "w9a74", "w9a89", "w9ac4", "w9ac8",
                            "w9aca"})
    EXPECT_EQ(a.label(label), 0x020000 + strtoul(label + 1, nullptr, 16)) << label;
  Asm816 b(0x029B01);
  ASSERT_TRUE(b.assemble(kFadeSource) && b.finish()) << b.error();
  for (const char *label : {"w9b14", "w9b19", "w9b1c"})
    EXPECT_EQ(b.label(label), 0x020000 + strtoul(label + 1, nullptr, 16)) << label;
}

TEST(SpotlightSteps, NativeWidths) {
  GameFixture fx;
  fx.start();
  const struct {
    uint32_t pc;
    bool m0x0, m0x1, m1x0, m1x1;
  } cases[] = {{kPrepExit, false, false, false, true},
               {kControl, true, true, true, true},
               {kNext2, false, false, false, true},
               {kOpenIris, false, false, true, true},
               {kFadeReset, false, false, true, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.pc);
    EXPECT_EQ(fx.has_native(c.pc, kM0X0), c.m0x0);
    EXPECT_EQ(fx.has_native(c.pc, kM0X1), c.m0x1);
    EXPECT_EQ(fx.has_native(c.pc, kM1X0), c.m1x0);
    EXPECT_EQ(fx.has_native(c.pc, kM1X1), c.m1x1);
  }
}

void exit_set_up(GameFixture &fx, uint8_t entrance, uint8_t progress, uint8_t song, bool indoors) {
  fx.wram8(0x7E012A, 0x01);
  fx.wram8(0x7E1F0C, 0x01);
  fx.wram8(0x7E001B, indoors ? 1 : 0);
  fx.wram16(0x7E0020, 0x1234);
  fx.wram8(0x7E010E, entrance);
  fx.wram8(0x7EF3C5, progress);
  fx.wram8(0x7E0130, song);
  fx.wram8(0x7E012C, 0x5A);
  fx.wram8(0x7E04A0, 0x40);
  fx.wram8(0x7E0011, 0x01);
  fx.wram8(kFloorTimerSeen, 0xAA);
}

// The music command by the entrance's rule; the fixed writes and calls of the
// step happen in every case, the floor timer cleared before the indicator.
TEST(SpotlightSteps, ExitStepPicksTheMusicCommand) {
  const struct {
    const char *name;
    uint8_t entrance, progress, song;
    int command;  // -1: not written
  } cases[] = {
      {"rule 3, progress 0", 1, 0, 0x05, -1},     {"rule 3, progress 1", 1, 1, 0x05, -1},
      {"rule 3, progress 2", 1, 2, 0x05, 0xF1},   {"rule 3, progress 9", 1, 9, 0x0C, 0xF1},
      {"rule $F2, song $0C", 2, 0, 0x0C, 0x07},   {"rule $F2, other song", 2, 0, 0x0D, 0xF2},
      {"other rule", 0, 0, 0x0C, 0xF1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    start(fx);
    exit_set_up(fx, c.entrance, c.progress, c.song, true);
    fx.call(kPrepExit, kM1X1);
    Changes want = {{0x7E012A, 0},      {0x7E1F0C, 0}, {0x7E04A0, 0}, {0x7E0016, 1},
                    {0x7E0011, 2},      {kFloor, 1},   {kClose, 1},   {kFloorTimerSeen, 0}};
    want[0x7E012C] = c.command >= 0 ? uint8_t(c.command) : 0x5A;  // 0x5A: not written
    expect_changes(fx, want);
  }
}

TEST(SpotlightSteps, ExitStepOutdoorsKeepsThePlayerY) {
  GameFixture fx;
  start(fx);
  exit_set_up(fx, 0, 0, 0x05, false);
  fx.call(kPrepExit, kM1X1);
  expect_changes(fx, Changes({{0x7E0011, 2},
                               {0x7E0016, 1},
                               {0x7E012A, 0},
                               {0x7E012C, 0xF1},
                               {0x7E04A0, 0},
                               {0x7E1F0C, 0},
                               {kSplashes, 1},
                               {kFloor, 1},
                               {kClose, 1},
                               {kFloorTimerSeen, 0},
                               {0x7EC148, 0x34},
                               {0x7EC149, 0x12}}));
}

// While the spotlight runs only the two clears happen; at its end the saved
// module is prepared (module 6 first takes back the kept player Y).
TEST(SpotlightSteps, ControlHandsOverAtTheEnd) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(int(w));
    {
      GameFixture fx;
      start(fx);
      fx.wram8(0x7E012A, 1);
      fx.wram8(0x7E1F0C, 1);
      fx.wram8(0x7E0011, 1);
      fx.wram8(0x7E0096, 0x33);
      fx.call(kControl, w);
      expect_changes(fx, Changes({{0x7E012A, 0}, {0x7E1F0C, 0}, {kTable, 1}}));
    }
    {
      GameFixture fx;
      start(fx);
      fx.wram8(kEnds, 1);
      fx.wram8(0x7E0010, 0x0F);
      fx.wram8(0x7E0011, 1);
      fx.wram8(0x7E010C, 0x06);
      fx.wram16(0x7EC148, 0x0456);
      fx.wram16(0x7E0020, 0x1111);
      fx.wram8(0x7E0096, 0x33);
      fx.wram8(0x7E001E, 0x13);
      fx.call(kControl, w);
      expect_changes(fx, Changes({{0x7E0010, 0x06},
                                   {0x7E0011, 0},
                                   {0x7E001E, 0},
                                   {0x7E0020, 0x56},
                                   {0x7E0021, 0x04},
                                   {0x7E0096, 0},
                                   {kTable, 1},
                                   {kBlank, 1},
                                   {kItems, 1}}));
      EXPECT_EQ(fx.cpu().m, 1);
      EXPECT_EQ(fx.cpu().x, 1);
    }
  }
}

struct Next2Case {
  const char *name;
  uint16_t room;
  uint8_t facing, b696, b698, b699;
  Changes changes;
};

// The overworld hand-over: the exit walk, room $0020 without it, and the big
// door that a pending door position starts.
TEST(SpotlightSteps, OverworldHandOverPicksTheWalkOrTheBigDoor) {
  const Next2Case cases[] = {
      {"walk facing down", 0x0012, 2, 0, 0, 0, {{0x7E0011, 0x0A}, {0x7E069A, 0x10}}},
      {"walk facing up", 0x0012, 0, 0, 0, 0, {{0x7E0011, 0x0B}, {0x7E069A, 0x10}}},
      {"room $0020", 0x0020, 2, 0, 0, 0, {{0x7E069A, 0x10}}},
      {"room $0120 is not $0020", 0x0120, 2, 0, 0, 0, {{0x7E0011, 0x0A}, {0x7E069A, 0x10}}},
      {"door, second block", 0x0012, 2, 0x01, 0, 0x85,
       {{0x7E0011, 9}, {0x7E069A, 0x10}, {0x7E0699, 0x05}, {0x7E0692, 0x18}, {0x7E0690, 0},
        {0x7E00B0, 0}, {0x7E012F, 0x15}}},
      {"door, first block", 0x0020, 2, 0, 0x02, 0x05,
       {{0x7E0011, 9}, {0x7E069A, 0x10}, {0x7E0692, 0}, {0x7E0690, 0}, {0x7E00B0, 0},
        {0x7E012F, 0x15}}},
      {"no position, no door", 0x0012, 2, 0, 0, 0x85, {{0x7E0011, 0x0A}, {0x7E069A, 0x10}}},
      {"position but $0699 zero", 0x0012, 2, 0x01, 0x01, 0, {{0x7E0011, 0x0A}, {0x7E069A, 0x10}}},
  };
  for (const Next2Case &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    start(fx);
    fx.wram8(0x7E0010, 0x09);
    fx.wram16(0x7E00A0, c.room);
    fx.wram8(0x7E002F, c.facing);
    fx.wram8(0x7E0696, c.b696);
    fx.wram8(0x7E0698, c.b698);
    fx.wram8(0x7E0699, c.b699);
    fx.wram8(0x7E0692, 0x77);
    fx.wram8(0x7E0690, 0x05);
    fx.wram8(0x7E00B0, 0x03);
    fx.wram8(0x7E069A, 0x00);
    fx.wram8(0x7E0097, 0x03);
    fx.wram8(0x7E03EF, 0x01);
    fx.wram16(0x7E008A, 0x0012);
    fx.call(kNext2, kM1X1);
    Changes want = c.changes;
    want[0x7E0097] = 0;
    want[0x7E03EF] = 0;
    expect_changes(fx, want);
  }
}

TEST(SpotlightSteps, FixedColourForTheSixAreas) {
  const struct {
    uint16_t area;
    bool set;
    uint8_t green, blue;
  } cases[] = {{0x0003, true, 0x4C, 0x8C}, {0x0005, true, 0x4C, 0x8C}, {0x0007, true, 0x4C, 0x8C},
               {0x0043, true, 0x4A, 0x87}, {0x0045, true, 0x4A, 0x87}, {0x0047, true, 0x4A, 0x87},
               {0x0103, false, 0, 0},      {0x0004, false, 0, 0},      {0x0046, false, 0, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.area);
    GameFixture fx;
    start(fx);
    fx.wram8(0x7E0010, 0x07);
    fx.wram16(0x7E008A, c.area);
    fx.call(kNext2, kM1X1);
    Changes want = {{kBlank, 1}, {kItems, 1}};
    if (c.set) want.insert({{0x7E009C, 0x26}, {0x7E009D, c.green}, {0x7E009E, c.blue}});
    expect_changes(fx, want);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

TEST(SpotlightSteps, FadeBeforeTheResetFollowsTheRule) {
  const struct {
    const char *name;
    GameWidth w;
    uint16_t entrance;
    uint8_t progress;
    bool fade;
  } cases[] = {
      {"rule 3, progress 1", kM1X1, 1, 1, false}, {"rule 3, progress 1", kM1X0, 1, 1, false},
      {"rule 3, progress 2", kM1X1, 1, 2, true},  {"rule $F2", kM1X0, 2, 0, true},
      {"byte index", kM1X1, 0x0101, 0, false},    {"word index", kM1X0, 0x0101, 0, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    start(fx);
    fx.wram16(0x7E010E, c.entrance);
    fx.wram8(0x7EF3C5, c.progress);
    fx.wram8(0x7E012C, 0x5A);
    fx.call(kFadeReset, c.w);
    Changes want = {{0x7E00B0, 1}, {kReset, 1}, {0x7E012C, uint8_t(c.fade ? 0xF1 : 0x5A)}};
    expect_changes(fx, want);
  }
}

TEST(SpotlightSteps, MatchesTheInterpreter) {
  struct Run {
    const char *name;
    uint32_t pc;
    std::vector<GameWidth> widths;
    std::function<void(GameFixture &)> set_up;
  };
  const Run runs[] = {
      {"exit indoors", kPrepExit, {kM1X1}, [](GameFixture &g) { exit_set_up(g, 2, 0, 0x0C, true); }},
      {"exit outdoors", kPrepExit, {kM1X1}, [](GameFixture &g) { exit_set_up(g, 1, 0, 0x0C, false); }},
      {"exit, rule 3 passed", kPrepExit, {kM1X1},
       [](GameFixture &g) { exit_set_up(g, 1, 3, 0x0C, true); }},
      {"control running", kControl, {kM0X0, kM0X1, kM1X0, kM1X1},
       [](GameFixture &g) { g.wram8(0x7E0011, 1); }},
      {"control to module 6", kControl, {kM0X0, kM0X1, kM1X0, kM1X1},
       [](GameFixture &g) {
         g.wram8(kEnds, 1);
         g.wram8(0x7E010C, 6);
         g.wram16(0x7EC148, 0x0456);
         g.wram16(0x7E008A, 0x0045);
       }},
      {"control to the overworld", kControl, {kM0X0, kM1X1},
       [](GameFixture &g) {
         g.wram8(kEnds, 1);
         g.wram8(0x7E010C, 9);
         g.wram8(0x7E0696, 1);
         g.wram8(0x7E0699, 0x81);
         g.wram16(0x7E008A, 0x0003);
       }},
      {"next2 overworld walk", kNext2, {kM1X1},
       [](GameFixture &g) {
         g.wram8(0x7E0010, 9);
         g.wram16(0x7E00A0, 0x0021);
       }},
      {"next2 room $0020", kNext2, {kM1X1},
       [](GameFixture &g) {
         g.wram8(0x7E0010, 9);
         g.wram16(0x7E00A0, 0x0020);
         g.wram16(0x7E008A, 0x0047);
       }},
      {"open iris", kOpenIris, {kM1X0, kM1X1}, [](GameFixture &g) { g.wram8(0x7E0011, 4); }},
      {"fade, byte index", kFadeReset, {kM1X0, kM1X1},
       [](GameFixture &g) { g.wram16(0x7E010E, 0x0101); }},
      {"fade, rule 3", kFadeReset, {kM1X0, kM1X1},
       [](GameFixture &g) {
         g.wram16(0x7E010E, 0x0001);
         g.wram8(0x7EF3C5, 1);
       }},
  };
  for (const Run &r : runs)
    for (GameWidth w : r.widths) {
      SCOPED_TRACE(testing::Message() << r.name << ", width " << int(w));
      GameFixture fx;
      start(fx);
      EXPECT_EQ(fx.compare_with_interpreter(r.pc, w, r.set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

}  // namespace
