// The overworld's 32x32 map-block update: the block table entry written to the
// tile map, the change logs, the queued redraws and the counters, through the
// update itself, its every-eighth-call entry and its long entry; and the same
// instructions run by the interpreter.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Overworld_DoMapUpdate32x32_B_M0X0(CpuState *cpu);
int Overworld_DoMapUpdate32x32_B_M0X1(CpuState *cpu);
int Overworld_DoMapUpdate32x32_B_M1X0(CpuState *cpu);
int Overworld_DoMapUpdate32x32_B_M1X1(CpuState *cpu);
int Overworld_DoMapUpdate32x32_conditional_M1X0(CpuState *cpu);
int Overworld_DoMapUpdate32x32_conditional_M1X1(CpuState *cpu);
int Overworld_DoMapUpdate32x32_M0X0(CpuState *cpu);
int Overworld_DoMapUpdate32x32_M0X1(CpuState *cpu);
int Overworld_DoMapUpdate32x32_M1X0(CpuState *cpu);
int Overworld_DoMapUpdate32x32_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02AD5C,
     {Overworld_DoMapUpdate32x32_B_M0X0, Overworld_DoMapUpdate32x32_B_M0X1,
      Overworld_DoMapUpdate32x32_B_M1X0, Overworld_DoMapUpdate32x32_B_M1X1},
     0},
    {0x02AD7B,
     {nullptr, nullptr, Overworld_DoMapUpdate32x32_conditional_M1X0,
      Overworld_DoMapUpdate32x32_conditional_M1X1},
     0},
    {0x02AD85,
     {Overworld_DoMapUpdate32x32_M0X0, Overworld_DoMapUpdate32x32_M0X1,
      Overworld_DoMapUpdate32x32_M1X0, Overworld_DoMapUpdate32x32_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kUpdate = 0x02AD85, kConditional = 0x02AD7B, kLong = 0x02AD5C;

// $02:AD5C-$02:AD62.
const char *kLongSource = R"(
        JSR $AD85
        STZ $0692
        RTL
)";

// $02:AD7B-$02:AD84.
const char *kConditionalSource = R"(
        LDA $0692
        AND #$07
        BEQ $AD85
        JMP $AE5A
)";

// $02:AD85-$02:AE5D.
const char *kUpdateSource = R"(
        REP #$30
        PHB
        PHK
        PLB
        LDA $0698
        LDX $04AC
        STA $7EF800,X
        LDX $0692
        LDA $ACDA,X
        LDX $0698
        STA $7E2000,X
        LDX $04AC
        STA $7EFA00,X
        LDY #$0000
        LDX $0698
        JSL $1BC983
q1:     TXA
        INC A
        INC A
        LDX $04AC
        STA $7EF802,X
        LDX $0692
        LDA $ACDC,X
        LDX $0698
        STA $7E2002,X
        LDX $04AC
        STA $7EFA02,X
        LDY #$0002
        LDX $0698
        JSL $1BC983
q2:     LDA $0698
        CLC
        ADC #$0080
        LDX $04AC
        STA $7EF804,X
        LDX $0692
        LDA $ACDE,X
        LDX $0698
        STA $7E2080,X
        LDX $04AC
        STA $7EFA04,X
        LDY #$0080
        LDX $0698
        JSL $1BC983
q3:     LDA $0698
        CLC
        ADC #$0082
        LDX $04AC
        STA $7EF806,X
        LDX $0692
        LDA $ACE0,X
        LDX $0698
        STA $7E2082,X
        LDX $04AC
        STA $7EFA06,X
        LDY #$0082
        LDX $0698
        JSL $1BC983
marker: LDY $1000
        LDA #$FFFF
        STA $1002,Y
        LDA $04AC
        CLC
        ADC #$0008
        STA $04AC
        INC $0690
        LDA $0692
        CMP #$0020
        BNE counted
        INC $0690
counted:
        PLB
        SEP #$30
        LDA #$01
        STA $14
advance:
        INC $0692
        RTS
)";

// Stand-in for the tile redraw of bank $1B (16-bit registers, data bank $02):
// appends a 6-byte record (map16 number, quadrant offset Y, block position X)
// at $1002 + $1000 and keeps X, as the real routine keeps it.
const char *kRedrawSource = R"(
        .a16
        .i16
        PHX
        LDX $1000
        STA $1002,X
        TYA
        STA $1004,X
        PLA
        PHA
        STA $1006,X
        TXA
        CLC
        ADC #$0006
        STA $1000
        PLX
        RTL
)";

void add_code(GameFixture &fx) {
  fx.code(kLong, kLongSource);
  fx.code(kConditional, kConditionalSource);
  fx.code(kUpdate, kUpdateSource);
  fx.code(0x1BC983, kRedrawSource);
}

// Invented block table entries: offset -> four map16 numbers.
void put_entry(GameFixture &fx, uint16_t offset, uint16_t tl, uint16_t tr, uint16_t bl,
               uint16_t br) {
  const uint16_t w[4] = {tl, tr, bl, br};
  std::vector<uint8_t> bytes;
  for (uint16_t v : w) {
    bytes.push_back(uint8_t(v));
    bytes.push_back(uint8_t(v >> 8));
  }
  fx.rom().put_bytes(0x02ACDA + offset, bytes);
}

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

// A word written over zeroed work RAM: its non-zero bytes show as changes.
void add_word(Changes &c, uint32_t addr, uint16_t v) {
  if (v & 0xFF) c.push_back({addr, uint8_t(v)});
  if (v >> 8) c.push_back({addr + 1, uint8_t(v >> 8)});
}

// What one update of the entry {t} at block position p writes, with the change
// logs at offset log and the upload buffer empty before it.
Changes update_changes(uint16_t p, uint16_t log, const uint16_t (&t)[4]) {
  Changes c;
  const uint16_t d[4] = {0x0000, 0x0002, 0x0080, 0x0082};
  for (int q = 0; q < 4; ++q) {
    add_word(c, 0x7EF800 + log + 2 * q, uint16_t(p + d[q]));
    add_word(c, 0x7EFA00 + log + 2 * q, t[q]);
    add_word(c, 0x7E2000 + p + d[q], t[q]);
    add_word(c, 0x7E1002 + 6 * q, t[q]);
    add_word(c, 0x7E1004 + 6 * q, d[q]);
    add_word(c, 0x7E1006 + 6 * q, p);
  }
  add_word(c, 0x7E101A, 0xFFFF);  // the end marker behind the four records
  c.push_back({0x7E1000, 0x18});
  c.push_back({0x7E0014, 0x01});
  return c;
}

class MapBlockUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x1BC983, kRedrawSource);
    put_entry(fx_, 0x08, 0x1234, 0x2345, 0x3456, 0x4567);
    put_entry(fx_, 0x20, 0x0A0B, 0x0C0D, 0x0E0F, 0x1011);
    put_entry(fx_, 0x120, 0x5152, 0x5354, 0x5556, 0x5758);
    put_entry(fx_, 0x18, 0x0101, 0x0102, 0x0103, 0x0104);
  }
  // A block at position $0104 with the change logs at $0010.
  void set_up(uint16_t offset, uint16_t counter = 0x0000) {
    fx_.start(kRows, kRowCount);
    fx_.wram16(0x7E0698, 0x0104);
    fx_.wram16(0x7E0692, offset);
    fx_.wram16(0x7E04AC, 0x0010);
    fx_.wram16(0x7E0690, counter);
    fx_.cpu().DB = 0x7E;
  }
  GameFixture fx_;
};

const GameWidth kAllWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};

TEST_F(MapBlockUpdate, WritesTheBlockLogsItAndQueuesItsRedraw) {
  for (GameWidth w : kAllWidths) {
    SCOPED_TRACE(w);
    set_up(0x0008);
    fx_.cpu().A = 0xABCD;
    fx_.call(kUpdate, w);
    ASSERT_TRUE(fx_.has_native(kUpdate, w));
    Changes c = update_changes(0x0104, 0x0010, {0x1234, 0x2345, 0x3456, 0x4567});
    c.push_back({0x7E04AC, 0x18});  // the logs' next free index + 8
    c.push_back({0x7E0690, 0x01});
    c.push_back({0x7E0692, 0x09});
    fx_.expect_wram_changes(c);
    // 8-bit registers, A = 1 over the byte at $0693, X the position's low byte,
    // Y the upload position's low byte, the caller's data bank.
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
    EXPECT_EQ(fx_.cpu().A, 0x0001);
    EXPECT_EQ(fx_.cpu().X, 0x04);
    EXPECT_EQ(fx_.cpu().Y, 0x18);
    EXPECT_EQ(fx_.cpu().DB, 0x7E);
    EXPECT_EQ(fx_.cpu().c, 0) << "offset below $0020";
  }
}

// The door counter grows by 2 for the entry at offset $0020 only; the table is
// indexed by the whole word, and the advance is a byte increment.
TEST_F(MapBlockUpdate, TheOffsetIsAWordForTheTableAndAByteForTheAdvance) {
  struct Case {
    uint16_t offset;
    uint16_t t[4];
    uint8_t counter, next;
    uint16_t a;
    uint8_t carry;
  } cases[] = {
      {0x0020, {0x0A0B, 0x0C0D, 0x0E0F, 0x1011}, 0x07, 0x21, 0x0001, 1},
      {0x0120, {0x5152, 0x5354, 0x5556, 0x5758}, 0x06, 0x21, 0x0101, 1},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.offset);
    set_up(k.offset, 0x0005);
    fx_.call(kUpdate, kM1X1);
    Changes c = update_changes(0x0104, 0x0010, k.t);
    c.push_back({0x7E04AC, 0x18});
    c.push_back({0x7E0690, k.counter});
    c.push_back({0x7E0692, k.next});
    fx_.expect_wram_changes(c);
    EXPECT_EQ(fx_.wram8(0x7E0693), k.offset >> 8);
    EXPECT_EQ(fx_.cpu().A, k.a);
    EXPECT_EQ(fx_.cpu().c, k.carry);
  }
}

// Every eighth call updates: a sequence from offset $18 writes entries $18
// and $20 and reaches a counter of 3 on its ninth call, where the big doors
// stop.
TEST_F(MapBlockUpdate, TheConditionalEntryUpdatesOnEveryEighthCall) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    set_up(0x0018);
    std::vector<uint8_t> counters;
    for (int call = 0; call < 9; ++call) {
      fx_.call(kConditional, w);
      counters.push_back(fx_.wram8(0x7E0690));
    }
    EXPECT_EQ(counters, (std::vector<uint8_t>{1, 1, 1, 1, 1, 1, 1, 1, 3}));
    EXPECT_EQ(fx_.wram16(0x7E0692), 0x0021);
    EXPECT_EQ(fx_.wram16(0x7E04AC), 0x0020) << "two updates logged";
    EXPECT_EQ(fx_.wram16(0x7E2104), 0x0A0B) << "the last entry written is $20";
  }
}

TEST_F(MapBlockUpdate, TheConditionalEntryOtherwiseOnlyAdvancesTheOffsetByte) {
  for (uint16_t offset : {0x00FF, 0x1201, 0x0027}) {
    SCOPED_TRACE(offset);
    set_up(offset);
    fx_.cpu().A = 0x9900;
    fx_.call(kConditional, kM1X1);
    fx_.expect_wram_changes({{0x7E0692, uint8_t(offset + 1)}});
    EXPECT_EQ(fx_.wram8(0x7E0693), offset >> 8) << "no carry into $0693";
    EXPECT_EQ(fx_.cpu().A, 0x9900 | (offset & 7));
  }
}

// The long entry: one update from any width, then the offset byte back to 0.
TEST_F(MapBlockUpdate, TheLongEntryUpdatesAndClearsTheOffset) {
  for (GameWidth w : kAllWidths) {
    SCOPED_TRACE(w);
    set_up(0x0008, 0x0100);
    fx_.call(kLong, w, GameFixture::Via::Jsl);
    Changes c = update_changes(0x0104, 0x0010, {0x1234, 0x2345, 0x3456, 0x4567});
    c.push_back({0x7E04AC, 0x18});
    c.push_back({0x7E0690, 0x01});  // $0100 + 1
    c.push_back({0x7E0692, 0x00});
    fx_.expect_wram_changes(c);
    EXPECT_EQ(fx_.wram16(0x7E0692), 0x0000);
    EXPECT_EQ(fx_.cpu().m, 1);
  }
}

TEST(MapBlockUpdateCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 update(kUpdate);
  ASSERT_TRUE(update.assemble(kUpdateSource) && update.finish()) << update.error();
  EXPECT_EQ(update.label("q1"), 0x02ADB2u);
  EXPECT_EQ(update.label("q2"), 0x02ADDAu);
  EXPECT_EQ(update.label("q3"), 0x02AE06u);
  EXPECT_EQ(update.label("marker"), 0x02AE32u);
  EXPECT_EQ(update.label("counted"), 0x02AE53u);
  EXPECT_EQ(update.label("advance"), 0x02AE5Au);
  EXPECT_EQ(update.pc(), 0x02AE5Eu);  // Overworld_StartMosaicTransition follows
  Asm816 conditional(kConditional);
  ASSERT_TRUE(conditional.assemble(kConditionalSource) && conditional.finish())
      << conditional.error();
  EXPECT_EQ(conditional.pc(), kUpdate);
}

TEST(MapBlockUpdateCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  put_entry(fx, 0x08, 0x1234, 0x2345, 0x3456, 0x4567);
  put_entry(fx, 0x20, 0x0A0B, 0x0C0D, 0x0E0F, 0x1011);
  fx.start(kRows, kRowCount);
  struct Run {
    uint32_t pc;
    GameWidth w;
    uint16_t offset, log, upload;
    uint8_t d_low;
  } runs[] = {
      {kUpdate, kM0X0, 0x0008, 0x0010, 0x0000, 0}, {kUpdate, kM0X1, 0x0020, 0x01FE, 0x0030, 0},
      {kUpdate, kM1X0, 0x0120, 0x0000, 0x0100, 0}, {kUpdate, kM1X1, 0x0008, 0x0400, 0x0000, 0x10},
      {kConditional, kM1X0, 0x0010, 0x0010, 0x0000, 0}, {kConditional, kM1X1, 0x00FF, 0, 0, 0},
      {kConditional, kM1X1, 0x0020, 0x0008, 0x0006, 0}, {kLong, kM0X1, 0x0020, 0x0010, 0, 0},
      {kLong, kM1X1, 0x0008, 0x0010, 0x0000, 0},
  };
  for (const Run &r : runs) {
    SCOPED_TRACE(testing::Message() << std::hex << r.pc << " " << r.w << " " << r.offset);
    const auto set_up = [&r](GameFixture &f) {
      f.wram16(0x7E0698, 0x0F7E);
      f.wram16(0x7E0692, r.offset);
      f.wram16(0x7E04AC, r.log);
      f.wram16(0x7E1000, r.upload);
      f.wram16(0x7E0690, 0x0002);
      f.cpu().D = r.d_low;
      f.cpu().DB = 0x7E;
      f.cpu().A = 0x4321;
      f.cpu().X = 0x0077;
      f.cpu().Y = 0x0066;
    };
    EXPECT_EQ(fx.compare_with_interpreter(
                  r.pc, r.w, set_up, r.pc == kLong ? GameFixture::Via::Jsl : GameFixture::Via::Jsr),
              "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
