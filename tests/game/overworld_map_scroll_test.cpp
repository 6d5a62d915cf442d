// The overworld map scroll step: one pending edge served per call through the
// edge routines, the stripe list closed and its upload requested.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "overworld_stripe_code.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

#define DECLARE_VARIANTS(Name)    \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_VARIANTS(OverworldHandleMapScroll)
int bank_02_F2A2_M1X1(CpuState *cpu);
int bank_02_F2A5_M1X1(CpuState *cpu);
int bank_02_F2AC_M1X1(CpuState *cpu);
int bank_02_F2B3_M1X1(CpuState *cpu);
int bank_02_F2BA_M1X1(CpuState *cpu);
int bank_02_F2C8_M1X1(CpuState *cpu);
int bank_02_F2CF_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02F273,
     {OverworldHandleMapScroll_M0X0, OverworldHandleMapScroll_M0X1, OverworldHandleMapScroll_M1X0,
      OverworldHandleMapScroll_M1X1},
     0},
    {0x02F2A2, {nullptr, nullptr, nullptr, bank_02_F2A2_M1X1}, 0},
    {0x02F2A5, {nullptr, nullptr, nullptr, bank_02_F2A5_M1X1}, 0},
    {0x02F2AC, {nullptr, nullptr, nullptr, bank_02_F2AC_M1X1}, 0},
    {0x02F2B3, {nullptr, nullptr, nullptr, bank_02_F2B3_M1X1}, 0},
    {0x02F2BA, {nullptr, nullptr, nullptr, bank_02_F2BA_M1X1}, 0},
    {0x02F2C8, {nullptr, nullptr, nullptr, bank_02_F2C8_M1X1}, 0},
    {0x02F2CF, {nullptr, nullptr, nullptr, bank_02_F2CF_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

enum : uint8_t { kNorth = 1, kSouth = 2, kWest = 3, kEast = 4 };

// Check stand-ins (interpreted): 16-bit registers as the checks leave them,
// $0E advanced by the word at $7E:1F10 (0: a refused or stripe-less step).
std::string check_stub(uint8_t id) {
  return callee_log::stub(id, callee_log::Ret::Rts, "REP #$30\nLDA $0E\nCLC\nADC $1F10\nSTA $0E\n");
}

class OverworldMapScroll : public ::testing::Test {
 protected:
  void SetUp() override {
    ow_stripe::put_rom(fx_);
    fx_.code(0x02F2DD, check_stub(kNorth));
    fx_.code(0x02F311, check_stub(kSouth));
    fx_.code(0x02F345, check_stub(kWest));
    fx_.code(0x02F37F, check_stub(kEast));
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

struct Serve {
  uint8_t check;    // 0: bank_02_F2A2
  bool clears;      // the whole word $0416 cleared
  uint8_t remains;  // else the low byte left (combined: & 3; none: unchanged)
};
Serve serve(uint8_t bits) {
  switch (bits & 0x7F) {
    case 1:
      return {kEast, true, 0};
    case 2:
      return {kWest, true, 0};
    case 4:
      return {kSouth, true, 0};
    case 5:
    case 6:
      return {kSouth, false, uint8_t(bits & 3)};
    case 8:
      return {kNorth, true, 0};
    case 9:
    case 10:
      return {kNorth, false, uint8_t(bits & 3)};
    default:
      return {0, false, bits};
  }
}

// Every low-byte value of the table (and its bit-7 twins), each with an empty
// and a non-empty list, at every entry width.
TEST_F(OverworldMapScroll, ServesOneEdgePerCall) {
  std::vector<uint8_t> values;
  for (int v = 0; v < 16; v++) values.push_back(uint8_t(v));
  for (uint8_t v : {0x81, 0x86, 0x8B}) values.push_back(v);
  for (uint8_t bits : values) {
    for (uint16_t advance : {0x0000, 0x010A}) {
      for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << int(bits) << " " << advance << " " << int(w));
        fx_.start(kRows, kRowCount);
        fx_.cpu().DB = 0x7E;
        fx_.wram16(0x7E0416, uint16_t(0x5500 | bits));
        fx_.wram16(0x7E000E, 0x0044);  // left over from an earlier list
        fx_.wram8(0x7E0011, 0x05);
        fx_.wram8(0x7E0017, 0x07);
        fx_.wram16(0x7E1F10, advance);
        fx_.set_width(w);
        const Serve s = serve(bits);
        const uint16_t end = s.check ? advance : 0;
        ow_stripe::Expect want;
        want.word(0x7E000E, end).word(0x7E1100 + end, 0xFFFF).word(0x7E1102 + end, 0xFFFF);
        want.byte(0x7E0017, end ? 3 : 7);
        want.byte(0x7E0011, s.check ? 5 : 0);
        want.word(0x7E0416, s.clears ? 0 : uint16_t(0x5500 | s.remains));
        want.byte(0x7E0418, s.clears ? 0 : s.remains);
        if (s.check) {
          want.byte(callee_log::kCount, 1).byte(callee_log::kIds, s.check);
        } else {
          want.byte(callee_log::kCount, 0);
        }
        want.take(fx_);
        fx_.call(0x02F273, w);
        fx_.expect_wram_changes(want.diff());
        EXPECT_EQ(fx_.cpu().m, 1);
        EXPECT_EQ(fx_.cpu().x, 1);
        EXPECT_EQ(fx_.cpu().A & 0xFF, s.clears ? 0 : s.remains);
      }
    }
  }
}

// A diagonal move: the row on the first call, the column on the second.
TEST_F(OverworldMapScroll, DiagonalTakesTwoCalls) {
  fx_.cpu().DB = 0x7E;
  fx_.wram16(0x7E0416, 0x0006);
  fx_.wram16(0x7E1F10, 0x0106);
  fx_.set_width(kM1X1);
  fx_.call(0x02F273, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E0416), 0x0002);
  EXPECT_EQ(fx_.wram8(0x7E0418), 0x02);
  fx_.call(0x02F273, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E0416), 0x0000);
  EXPECT_EQ(fx_.wram8(0x7E0418), 0x00);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kSouth, kWest}));
}

// Values past the sixteen-entry table end the submodule like the other values
// without an edge instead of calling through the code behind the table.
TEST_F(OverworldMapScroll, ValuesPastTheTableServeNothing) {
  for (uint8_t bits : {0x10, 0x3F, 0x7F, 0xC5}) {
    SCOPED_TRACE(int(bits));
    fx_.start(kRows, kRowCount);
    fx_.cpu().DB = 0x7E;
    fx_.wram16(0x7E0416, bits);
    fx_.wram8(0x7E0011, 0x05);
    fx_.set_width(kM1X1);
    fx_.call(0x02F273, kM1X1);
    fx_.expect_wram_changes({{0x7E0011, 0x00},
                             {0x7E1100, 0xFF},
                             {0x7E1101, 0xFF},
                             {0x7E1102, 0xFF},
                             {0x7E1103, 0xFF},
                             {0x7E0418, bits}});
  }
}

// With the game's own routines below it (checks, steps, builders), against the
// interpreter: a column, a row, a diagonal, a refused step and no edge.
TEST(OverworldMapScrollReal, MatchesTheInterpreter) {
  GameFixture fx;
  ow_stripe::put_rom(fx);
  fx.start();
  struct Case {
    uint16_t bits, pos;
  };
  const Case cases[] = {{0x0001, 0x0A42}, {0x0002, 0x0A42}, {0x0004, 0x0A42}, {0x5509, 0x0A42},
                        {0x0008, 0x0042}, {0x0003, 0x0A42}, {0x0086, 0x0A42}};
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << c.bits << " " << int(w));
      ASSERT_TRUE(fx.has_native(0x02F273, w));
      EXPECT_EQ(fx.compare_with_interpreter(0x02F273, w,
                                            [&](GameFixture &f) {
                                              ow_stripe::put_map(f);
                                              f.wram16(0x7E0084, c.pos);
                                              f.wram16(0x7E0086, 5);
                                              f.wram16(0x7E0088, 27);
                                              f.wram16(0x7E0416, c.bits);
                                              f.wram8(0x7E0011, 0x09);
                                              f.set_width(w);
                                            }),
                "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

}  // namespace
