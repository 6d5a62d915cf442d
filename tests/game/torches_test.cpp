// Torches: lighting and putting out a torch of the room's tile-object list,
// its redrawn tiles queued on the overlay list, its burn timer, the lit-torch
// count of counting rooms with the brightness change it starts, and the two
// Dorir entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Dungeon_LightTorch_M1X0(CpuState *cpu);
int Dungeon_LightTorch_M1X1(CpuState *cpu);
int Dorir_ExtinguishTorch_adjust_translucency_M1X1(CpuState *cpu);
int Dorir_ExtinguishTorch_M1X0(CpuState *cpu);
int Dorir_ExtinguishTorch_M1X1(CpuState *cpu);
int Dungeon_ExtinguishTorch_M1X0(CpuState *cpu);
int Dungeon_ExtinguishTorch_M1X1(CpuState *cpu);
int RoomDraw_AdjustTorchLightingChange_M0X0(CpuState *cpu);
int RoomDraw_AdjustTorchLightingChange_M0X1(CpuState *cpu);
int RoomDraw_AdjustTorchLightingChange_M1X0(CpuState *cpu);
int RoomDraw_AdjustTorchLightingChange_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kLight = 0x01F3EC, kAdjust = 0x01F496, kDorir = 0x01F4A1, kExtinguish = 0x01F4A6,
                   kRedraw = 0x01F746;

const DispatchEntry kRows[] = {
    {kLight, {nullptr, nullptr, Dungeon_LightTorch_M1X0, Dungeon_LightTorch_M1X1}, 0},
    {kAdjust, {nullptr, nullptr, nullptr, Dorir_ExtinguishTorch_adjust_translucency_M1X1}, 0},
    {kDorir, {nullptr, nullptr, Dorir_ExtinguishTorch_M1X0, Dorir_ExtinguishTorch_M1X1}, 0},
    {kExtinguish,
     {nullptr, nullptr, Dungeon_ExtinguishTorch_M1X0, Dungeon_ExtinguishTorch_M1X1},
     0},
    {kRedraw,
     {RoomDraw_AdjustTorchLightingChange_M0X0, RoomDraw_AdjustTorchLightingChange_M0X1,
      RoomDraw_AdjustTorchLightingChange_M1X0, RoomDraw_AdjustTorchLightingChange_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $01:F3EC-$01:F47A and $01:F496-$01:F51D as the native blocks charge them.
const char *const kLightSource = R"(
  LDA $0333
  AND #$F0
  CMP #$C0
  BEQ torch
  STZ $0333
  RTL
torch:
  LDA #$C0
  LDX $A0
  BNE keep
  LDA #$80
keep:
  PHA
  PHB
  LDA #$00
  PHA
  PLB
  REP #$30
  LDA $0333
  AND #$000F
  ASL A
  CLC
  ADC $0478
  TAX
  LDA $0540,X
  BPL unlit
  SEP #$30
  PLB
  PLA
  RTL
unlit:
  .a16
  .i16
  ORA #$8000
  STA $0540,X
  AND #$3FFF
  STA $08
  TAX
  LDY #$0ECA
  JSR $F746
l_drawn:
  LDX $0C
  LDA #$FFFF
  STA $1100,X
  SEP #$30
  LDA $08
  ASL A
  JSL $0DBBD0
l_panned:
  ORA #$2A
  STA $012E
  PLB
  LDA #$01
  STA $18
  LDA $7EC005
  BEQ timer
  LDA $045A
  INC $045A
  CMP #$03
  BCS timer
  STZ $1D
  TAX
  LDA $02A1E6,X
  STA $7EC017
  LDA #$0A
  STA $11
  STZ $B0
timer:
  LDA $0333
  AND #$0F
  TAX
  PLA
  STA $04F0,X
  STZ $0333
  RTL
)";
const char *const kExtinguishSource = R"(
adjust:
  JSL $0ED657
l_swapped:
  LDA #$C0
  STA $0333
  BRA extinguish
dorir:
  LDA #$C1
  STA $0333
extinguish:
  PHB
  LDA #$00
  PHA
  PLB
  REP #$30
  LDA $0333
  AND #$000F
  ASL A
  CLC
  ADC $0478
  TAX
  LDA $0520,X
  AND #$00FF
  TAY
  LDA $0540,X
  AND #$7FFF
  STA $0540,X
  TYX
  STA $7EFB40,X
  AND #$3FFF
  STA $08
  TAX
  LDY #$0EC2
  JSR $F746
e_drawn:
  LDX $0C
  LDA #$FFFF
  STA $1100,X
  SEP #$30
  PLB
  LDA #$01
  STA $18
  LDA $7EC005
  BEQ e_timer
  LDA $045A
  BEQ e_timer
  DEC A
  STA $045A
  CMP #$03
  BCS e_timer
  TAX
  BNE e_level
  LDA #$01
  STA $1D
e_level:
  LDA $02A1E5,X
  STA $7EC017
  LDA #$0A
  STA $11
  STZ $B0
e_timer:
  LDA $0333
  AND #$0F
  TAX
  STZ $04F0,X
  STZ $0333
  RTL
)";
const char *const kRedrawSource = R"(
  .a16
  .i16
  LDA $9B52,Y
  STA $7E2000,X
  LDA $9B54,Y
  STA $7E2080,X
  LDA $9B56,Y
  STA $7E2002,X
  LDA $9B58,Y
  STA $7E2082,X
list_start:
)";

TEST(Torches, InstructionsFitTheirEntries) {
  Asm816 light(kLight);
  ASSERT_TRUE(light.assemble(kLightSource) && light.finish()) << light.error();
  EXPECT_LE(light.pc(), kAdjust);
  Asm816 out(kAdjust);
  ASSERT_TRUE(out.assemble(kExtinguishSource) && out.finish()) << out.error();
  EXPECT_EQ(out.label("dorir"), kDorir);
  EXPECT_EQ(out.label("extinguish"), kExtinguish);
  EXPECT_LE(out.pc(), 0x01F528u);  // the spiral-stair routines follow
  Asm816 redraw(kRedraw);
  ASSERT_TRUE(redraw.assemble(kRedrawSource) && redraw.finish()) << redraw.error();
  EXPECT_EQ(redraw.label("list_start"), 0x01F762u);
}

void build(GameFixture &fx) {
  fx.code(kLight, kLightSource);
  fx.code(kAdjust, kExtinguishSource);
  fx.code(kRedraw, kRedrawSource);
  using callee_log::Ret;
  using callee_log::stub;
  // The overlay list start clears $0C and queues the block (stand-in: $30).
  fx.code(0x01F762, "STZ $0C\n" + stub(3, Ret::Rts, "PHP\nREP #$20\nLDA #$0030\nSTA $0C\nPLP\n"));
  fx.code(0x0DBBD0, "AND #$F0\nRTL");    // pan of the torch's column
  fx.code(0x0ED657, stub(5, Ret::Rtl));  // translucency swap
  const uint16_t lit[4] = {0x1A01, 0x1A02, 0x1A03, 0x1A04};
  const uint16_t unlit[4] = {0x0B01, 0x0B02, 0x0B03, 0x0B04};
  for (uint32_t k = 0; k < 4; ++k) {
    fx.rom().put16(0x009B52 + 0x0ECA + 2 * k, lit[k]);
    fx.rom().put16(0x009B52 + 0x0EC2 + 2 * k, unlit[k]);
  }
  fx.rom().put_bytes(0x02A1E5, {0x10, 0x11, 0x12, 0x13});
  fx.start(kRows, kRowCount);
}

struct Room {
  uint8_t attr = 0xC2;
  uint16_t room = 0x0104;
  uint16_t pos = 0x0C20;  // torch 2's tile-object word
  uint8_t counting = 1, count = 1;
};

void set_up(GameFixture &f, GameWidth w, const Room &r) {
  f.set_width(w);
  f.cpu().DB = 0x07;
  f.wram8(0x7E0333, r.attr);
  f.wram16(0x7E00A0, r.room);
  f.wram16(0x7E0478, 0x0004);
  for (uint16_t n = 0; n < 4; ++n) {
    f.wram16(0x7E0524 + 2 * n, uint16_t(0xAA00 | (2 * n)));  // torch-state index 2n
    f.wram16(0x7E0544 + 2 * n, uint16_t(0x0100 + 4 * n));
  }
  f.wram16(0x7E0548, r.pos);
  f.wram8(0x7EC005, r.counting);
  f.wram8(0x7E045A, r.count);
  f.wram8(0x7E04F2, 0x33);
  f.wram8(0x7E001D, 0x77);
  f.wram8(0x7E0011, 0x07);
  f.wram8(0x7E00B0, 0x05);
  f.wram8(0x7E012E, 0x44);
}

void run(GameFixture &fx, uint32_t entry, GameWidth w, const Room &r) {
  build(fx);
  set_up(fx, w, r);
  fx.call(entry, w, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.cpu().DB, 0x07);
  EXPECT_EQ(fx.cpu().P & 0x30, 0x30);
}

TEST(Torches, LightingDrawsQueuesSoundsAndStartsTheTimer) {
  GameFixture fx;
  run(fx, kLight, kM1X1, Room{});
  EXPECT_EQ(fx.wram16(0x7E0548), 0x8C20);
  EXPECT_EQ(fx.wram16(0x7E2C20), 0x1A01);
  EXPECT_EQ(fx.wram16(0x7E2CA0), 0x1A02);
  EXPECT_EQ(fx.wram16(0x7E2C22), 0x1A03);
  EXPECT_EQ(fx.wram16(0x7E2CA2), 0x1A04);
  EXPECT_EQ(fx.wram16(0x7E0008), 0x0C20);
  EXPECT_EQ(callee_log::logged(fx), std::vector<uint8_t>({3}));
  EXPECT_EQ(fx.wram16(0x7E1130), 0xFFFF);
  EXPECT_EQ(fx.wram8(0x7E0018), 0x01);
  EXPECT_EQ(fx.wram8(0x7E012E), 0x6A);  // pan of ($0C20 x 2) & $FF = $40, | $2A
  EXPECT_EQ(fx.wram8(0x7E045A), 2);
  EXPECT_EQ(fx.wram8(0x7E001D), 0);
  EXPECT_EQ(fx.wram8(0x7EC017), 0x12);
  EXPECT_EQ(fx.wram8(0x7E0011), 0x0A);
  EXPECT_EQ(fx.wram8(0x7E00B0), 0x00);
  EXPECT_EQ(fx.wram8(0x7E04F2), 0xC0);
  EXPECT_EQ(fx.wram8(0x7E0333), 0x00);
  EXPECT_EQ(fx.wram16(0x7EFB44), 0x0000);  // the state table is the put-out's
}

TEST(Torches, NotATorchOrAlreadyLit) {
  for (uint8_t attr : {0xBF, 0xD0}) {
    GameFixture fx;
    Room r;
    r.attr = attr;
    run(fx, kLight, kM1X1, r);
    fx.expect_wram_changes({{0x7E0333, 0x00}});
  }
  GameFixture lit;
  Room r;
  r.pos = 0x8C20;
  run(lit, kLight, kM1X1, r);
  lit.expect_wram_changes({});
}

TEST(Torches, BurnTimeByRoomNumberAndIndexWidth) {
  struct Case {
    GameWidth w;
    uint16_t room;
    uint8_t time;
  };
  const Case cases[] = {
      {kM1X1, 0x0100, 0x80}, {kM1X0, 0x0100, 0xC0}, {kM1X0, 0x0000, 0x80}, {kM1X1, 0x0101, 0xC0}};
  for (const Case &c : cases) {
    GameFixture fx;
    Room r;
    r.room = c.room;
    run(fx, kLight, c.w, r);
    EXPECT_EQ(fx.wram8(0x7E04F2), c.time) << c.w << " " << c.room;
  }
}

TEST(Torches, CountMovesTheBrightnessOnlyBetweenZeroAndThree) {
  struct Case {
    uint32_t entry;
    uint8_t counting, count;
    uint8_t count_after, level, sub_screen;
    bool starts;
  };
  const Case cases[] = {
      {kLight, 1, 0, 1, 0x11, 0x00, true},       {kLight, 1, 2, 3, 0x13, 0x00, true},
      {kLight, 1, 3, 4, 0x00, 0x77, false},      {kLight, 0, 1, 1, 0x00, 0x77, false},
      {kExtinguish, 1, 1, 0, 0x10, 0x01, true},  {kExtinguish, 1, 3, 2, 0x12, 0x77, true},
      {kExtinguish, 1, 4, 3, 0x00, 0x77, false}, {kExtinguish, 1, 0, 0, 0x00, 0x77, false},
      {kExtinguish, 0, 2, 2, 0x00, 0x77, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << " count " << int(c.count));
    GameFixture fx;
    Room r;
    r.counting = c.counting;
    r.count = c.count;
    if (c.entry == kExtinguish) r.pos = 0x8C20;
    run(fx, c.entry, kM1X1, r);
    EXPECT_EQ(fx.wram8(0x7E045A), c.count_after);
    EXPECT_EQ(fx.wram8(0x7EC017), c.level);
    EXPECT_EQ(fx.wram8(0x7E001D), c.sub_screen);
    EXPECT_EQ(fx.wram8(0x7E0011), c.starts ? 0x0A : 0x07);
    EXPECT_EQ(fx.wram8(0x7E00B0), c.starts ? 0x00 : 0x05);
  }
}

TEST(Torches, PuttingOutRedrawsAndRecordsTheStateWord) {
  GameFixture fx;
  Room r;
  r.pos = 0xCC20;  // lit, with bit 14 passed through
  run(fx, kExtinguish, kM1X1, r);
  EXPECT_EQ(fx.wram16(0x7E0548), 0x4C20);
  EXPECT_EQ(fx.wram16(0x7EFB44), 0x4C20);  // torch 2's state index is 4
  EXPECT_EQ(fx.wram16(0x7E2C20), 0x0B01);
  EXPECT_EQ(fx.wram16(0x7E2CA2), 0x0B04);
  EXPECT_EQ(fx.wram16(0x7E0008), 0x0C20);
  EXPECT_EQ(fx.wram16(0x7E1130), 0xFFFF);
  EXPECT_EQ(fx.wram8(0x7E0018), 0x01);
  EXPECT_EQ(fx.wram8(0x7E012E), 0x44);  // no sound
  EXPECT_EQ(fx.wram8(0x7E04F2), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0333), 0x00);
}

TEST(Torches, DorirEntriesPutOutTorchesOneAndZero) {
  GameFixture one;
  Room r;
  r.attr = 0x00;
  run(one, kDorir, kM1X1, r);
  EXPECT_EQ(one.wram16(0x7E2104), 0x0B01);  // torch 1 at $0104
  EXPECT_EQ(one.wram16(0x7EFB42), 0x0104);
  GameFixture zero;
  run(zero, kAdjust, kM1X1, r);
  EXPECT_EQ(callee_log::logged(zero), std::vector<uint8_t>({5, 3}));
  EXPECT_EQ(zero.wram16(0x7E2100), 0x0B01);  // torch 0 at $0100
  EXPECT_EQ(zero.wram16(0x7EFB40), 0x0100);
}

TEST(Torches, MatchTheInterpreter) {
  struct Case {
    uint32_t entry;
    GameWidth w;
    uint8_t attr;
    uint16_t pos, room;
    uint8_t count;
  };
  // A second-layer torch ($2C20) as well.
  const Case cases[] = {
      {kLight, kM1X1, 0xC2, 0x0C20, 0x0104, 1},      {kLight, kM1X0, 0xC2, 0x2C20, 0x0100, 0},
      {kLight, kM1X1, 0xC2, 0x8C20, 0x0104, 1},      {kLight, kM1X0, 0xB2, 0x0C20, 0x0104, 1},
      {kExtinguish, kM1X1, 0xC2, 0x8C20, 0x0104, 1}, {kExtinguish, kM1X0, 0xC2, 0xAC20, 0x0104, 3},
      {kDorir, kM1X0, 0x00, 0x0C20, 0x0104, 2},      {kAdjust, kM1X1, 0x00, 0x0C20, 0x0104, 4},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << " " << c.w << " " << c.pos);
    GameFixture fx;
    build(fx);
    Room r;
    r.attr = c.attr;
    r.pos = c.pos;
    r.room = c.room;
    r.count = c.count;
    const auto s = [c, r](GameFixture &f) { set_up(f, c.w, r); };
    EXPECT_EQ(fx.compare_with_interpreter(c.entry, c.w, s, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

TEST(Torches, RedrawWidthsMatchTheInterpreter) {
  // 8-bit index: low bytes of position and table offset; 8-bit accumulator:
  // one byte per tile and the low byte of $0C cleared.
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    GameFixture fx;
    build(fx);
    const auto s = [w](GameFixture &f) {
      f.set_width(w);
      f.cpu().DB = 0x00;
      f.cpu().X = w & 1 ? 0x0044 : 0x1044;
      f.cpu().Y = w & 1 ? 0x00C2 : 0x0EC2;
      f.wram16(0x7E0008, 0x1044);
      f.wram16(0x7E000C, 0x9999);
    };
    EXPECT_EQ(fx.compare_with_interpreter(kRedraw, w, s), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
