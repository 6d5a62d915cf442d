// The hop south off an overworld ledge: the landing-row search at every entry
// width (rows, deep water, pits, the starting altitude, the row limit) and the
// hop state's gravity, fall floor, landing test and landing. The tile probe is
// a stand-in that plays a script of flag bytes per probed row.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int RuzaHop_HoppingSouthOW_M1X1(CpuState *cpu);
int RuzaHop_FindTileToLandOnSouth_M0X0(CpuState *cpu);
int RuzaHop_FindTileToLandOnSouth_M0X1(CpuState *cpu);
int RuzaHop_FindTileToLandOnSouth_M1X0(CpuState *cpu);
int RuzaHop_FindTileToLandOnSouth_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x07894E, {nullptr, nullptr, nullptr, RuzaHop_HoppingSouthOW_M1X1}, 0},
    {0x078AD1,
     {RuzaHop_FindTileToLandOnSouth_M0X0, RuzaHop_FindTileToLandOnSouth_M0X1,
      RuzaHop_FindTileToLandOnSouth_M1X0, RuzaHop_FindTileToLandOnSouth_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:894E-$07:8A04.
const char kHop[] = R"(
  LDA #$01
  STA $66
  STZ $50
  STZ $27
  STZ $28
  STZ $0351
  LDA $46
  BNE restore
  LDA $0362
  BNE restore
  LDA #$20
start_sound:
  JSR $8028
  JSR $8AD1
  LDA $1B
  BNE restore
  LDA #$02
  STA $EE
restore:
  LDA $0362
  STA $29
  LDA $0363
  STA $02C7
  LDA $0364
  STA $24
  LDA $0365
  STA $25
  LDA #$02
  STA $00
gravity:
  JSR $8946
  JSL $07E370
  LDA $29
  BPL airborne
  CMP #$A0
  BCS ground_test
  LDA #$A0
  STA $29
ground_test:
  REP #$20
  LDA $24
  CMP #$FFF0
  BCC airborne_wide
  STZ $24
  SEP #$20
splash:
  JSR $8F1D
  LDA $5B
  BEQ landing_sound
  LDA #$01
  STA $5D
landing_sound:
  LDA $5D
  CMP #$04
  BEQ landed
  CMP #$01
  BEQ landed
  LDA $0345
  BNE landed
  LDA #$21
land_sound:
  JSR $8028
landed:
  STZ $037B
  STZ $78
  STZ $4D
  LDA #$FF
  STA $29
  STA $24
  STA $25
  STZ $46
  LDA $1B
  BNE save
  STZ $EE
  BRA save
airborne_wide:
  SEP #$20
airborne:
  LDA $0364
  SEC
  SBC $24
  STA $30
save:
  LDA $29
  STA $0362
  LDA $02C7
  STA $0363
  LDA $24
  STA $0364
  LDA $25
  STA $0365
last:
  RTS
)";

// $07:8AD1-$07:8B73.
const char kSearch[] = R"(
  LDA $21
  STA $33
  LDA $20
  STA $32
  SEC
  SBC $3E
  STA $30
probe_row:
  LDA $66
  ASL A
  TAY
  REP #$20
  LDA $20
  CLC
  ADC $8AC9,Y
  STA $20
  SEP #$20
probe:
  JSR $CDCB
  LDA $0343
  ORA $59
  ORA $035B
  ORA $0357
  ORA $0341
  AND #$07
  CMP #$07
  BNE probe_row
  LDA $0341
  AND #$07
  BEQ pit
  LDA #$01
  STA $0345
  LDA $4D
  CMP #$04
  BEQ swim_input
  LDA #$02
  STA $4D
swim_input:
  LDA $0026
  STA $0340
reset:
  JSL $07983A
  STZ $0376
  STZ $5E
pit:
  LDA $59
  AND #$07
  BEQ landing_row
  LDA #$09
  STA $5C
  STZ $5A
  LDA #$01
  STA $5B
landing_row:
  LDA $66
  ASL A
  TAY
  REP #$20
  LDA $20
  CLC
  ADC $8ACD,Y
  STA $20
  SEP #$20
  LDA $20
  STA $3E
  LDA $21
  STA $40
  LDA #$01
  STA $46
  LDA $24
  CMP #$F0
  BCC altitude
  LDA #$00
altitude:
  STA $00
  STZ $01
  REP #$20
  LDA $20
  SEC
  SBC $32
  CLC
  ADC $00
  STA $0364
  STA $24
  SEP #$20
last:
  RTS
)";

// The probe plays row n of the script at $1F50 (flags $0343), $1F58 ($0341)
// and $1F60 (pit bits); the Y it gets is kept at $1F48.
void add_callees(GameFixture &fx) {
  fx.code(0x07CDCB,
          "STY $1F48\nLDX $1F40\nLDA $1F50,X\nSTA $0343\nLDA $1F58,X\nSTA $0341\n"
          "LDA $1F60,X\nSTA $59\nSTZ $035B\nSTZ $0357\nINC $1F40\nRTS");
  fx.code(0x07983A, "INC $1F34\nRTL");
  fx.code(0x078028, "STA $012E\nINC $1F3E\nRTS");
  fx.code(0x078946, "LDA $29\nSEC\nSBC $00\nSTA $29\nRTS");
  // Whole pixels of the altitude speed, while the aux state is set.
  fx.code(0x07E370,
          "LDA $4D\nBEQ done\nLDA $29\nREP #$20\nAND #$00FF\nCMP #$0080\nBCC up\n"
          "ORA #$FF00\nup: CLC\nADC $24\nSTA $24\nSEP #$20\ndone: RTL");
  fx.code(0x078F1D, "LDA $1F10\nSTA $5D\nRTS");
}

// A script of rows: ($0343, $0341, pit bits) per probe.
void script(GameFixture &f, const std::vector<std::vector<uint8_t>> &rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    f.wram8(0x7E1F50 + uint32_t(i), rows[i][0]);
    f.wram8(0x7E1F58 + uint32_t(i), rows[i][1]);
    f.wram8(0x7E1F60 + uint32_t(i), rows[i][2]);
  }
}

class SouthHop : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x07894E, kHop);
    fx_.code(0x078AD1, kSearch);
    fx_.rom().put_bytes(0x078AC9, {0xF8, 0xFF, 0x08, 0x00, 0xFC, 0xFF, 0x04, 0x00});
    add_callees(fx_);
    fx_.start(kRows, kRowCount);
  }
  static void search_base(GameFixture &f, GameWidth w) {
    f.cpu().DB = 0x07;
    f.set_width(w);
    f.cpu().A = 0x5A00 | (f.cpu().A & 0xFF);
    f.wram8(0x7E0066, 0x01);
    f.wram16(0x7E0020, 0x0478);
    f.wram8(0x7E003E, 0x70);
    f.wram8(0x7E0026, 0x06);
    f.wram8(0x7E0024, 0x00);
  }
  GameFixture fx_;
};

TEST(SouthHopLayout, Addresses) {
  Asm816 h(0x07894E);
  ASSERT_TRUE(h.assemble(kHop)) << h.error();
  ASSERT_TRUE(h.finish()) << h.error();
  EXPECT_EQ(h.label("start_sound"), 0x078966u);
  EXPECT_EQ(h.label("gravity"), 0x07898Du);
  EXPECT_EQ(h.label("splash"), 0x0789ADu);
  EXPECT_EQ(h.label("land_sound"), 0x0789C9u);
  EXPECT_EQ(h.label("last"), 0x078A04u);
  Asm816 s(0x078AD1);
  ASSERT_TRUE(s.assemble(kSearch)) << s.error();
  ASSERT_TRUE(s.finish()) << s.error();
  EXPECT_EQ(s.label("probe"), 0x078AEEu);
  EXPECT_EQ(s.label("reset"), 0x078B21u);
  EXPECT_EQ(s.label("last"), 0x078B73u);
}

struct Scenario {
  const char *what;
  std::function<void(GameFixture &)> set_up;
};

const Scenario kSearches[] = {
    {"first row lands",
     [](GameFixture &f) {
       script(f, {{0x07, 0x00, 0x00}});
     }},
    {"mixed kinds on the third row",
     [](GameFixture &f) {
       script(f, {{0x03, 0x00, 0x00}, {0x00, 0x04, 0x01}, {0x00, 0x06, 0x01}});
       f.wram8(0x7E004D, 0x04);
       f.wram8(0x7E0024, 0xEF);
     }},
    {"deep water",
     [](GameFixture &f) {
       script(f, {{0x00, 0x07, 0x00}});
       f.wram8(0x7E004D, 0x01);
       f.wram8(0x7E0024, 0xF0);
       f.wram8(0x7E005E, 0x04);
       f.wram8(0x7E0376, 0x04);
     }},
    {"pit",
     [](GameFixture &f) {
       script(f, {{0x01, 0x00, 0x06}});
       f.wram8(0x7E005A, 0x03);
       f.wram8(0x7E0024, 0x30);
     }},
};

TEST_F(SouthHop, SearchMatchesTheInterpreter) {
  for (const Scenario &s : kSearches)
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      const auto set_up = [&s, w](GameFixture &f) {
        search_base(f, w);
        s.set_up(f);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(0x078AD1, w, set_up), "") << s.what << w;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << s.what << w;
    }
}

TEST_F(SouthHop, SearchFindsTheRowAndTheAltitude) {
  search_base(fx_, kM1X1);
  script(fx_, {{0x03, 0x00, 0x00}, {0x00, 0x04, 0x01}, {0x00, 0x06, 0x01}});
  fx_.wram8(0x7E0024, 0xEF);
  fx_.wram8(0x7E004D, 0x04);
  fx_.call(0x078AD1, kM1X1);
  // Three steps of 8 and the offset 4: $0478 -> $0494, altitude $1C + $EF.
  EXPECT_EQ(fx_.wram16(0x7E0020), 0x0494);
  EXPECT_EQ(fx_.wram16(0x7E0032), 0x0478);
  EXPECT_EQ(fx_.wram16(0x7E0024), 0x010B);
  EXPECT_EQ(fx_.wram16(0x7E0364), 0x010B);
  EXPECT_EQ(fx_.wram8(0x7E003E), 0x94);
  EXPECT_EQ(fx_.wram8(0x7E0040), 0x04);
  EXPECT_EQ(fx_.wram8(0x7E0030), 0x08);
  EXPECT_EQ(fx_.wram8(0x7E0046), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E0345), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E004D), 0x04);  // kept in deep water
  EXPECT_EQ(fx_.wram8(0x7E0340), 0x06);
  EXPECT_EQ(fx_.wram8(0x7E005B), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E005C), 0x09);
  EXPECT_EQ(fx_.wram8(0x7E1F34), 0x01);
  EXPECT_EQ(fx_.cpu().Y, 0x02);
  EXPECT_EQ(fx_.cpu().m, 1);
}

TEST_F(SouthHop, SearchWithoutALandingRowStopsAtTheRowLimit) {
  search_base(fx_, kM1X1);
  // The stand-in probe finds nothing on any row.
  fx_.code(0x07CDCB, "STZ $0343\nSTZ $0341\nSTZ $59\nSTZ $035B\nSTZ $0357\nRTS");
  fx_.start(kRows, kRowCount);
  search_base(fx_, kM1X1);
  fx_.call(0x078AD1, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E0020), uint16_t(0x0478 + 256 * 8 + 4));
  EXPECT_EQ(fx_.wram8(0x7E0046), 0x01);
}

const Scenario kHops[] = {
    {"starts its own hop outdoors",
     [](GameFixture &f) {
       script(f, {{0x07, 0x00, 0x00}});
       f.wram8(0x7E004D, 0x02);
     }},
    {"starts its own hop indoors",
     [](GameFixture &f) {
       script(f, {{0x07, 0x00, 0x00}});
       f.wram8(0x7E001B, 0x01);
       f.wram8(0x7E00EE, 0x01);
     }},
    {"rising",
     [](GameFixture &f) {
       f.wram8(0x7E0046, 1);
       f.wram8(0x7E0362, 0x14);
       f.wram16(0x7E0364, 0xFFF8);
       f.wram8(0x7E004D, 0x02);
       f.wram8(0x7E0363, 0x33);
     }},
    {"falling below the floor",
     [](GameFixture &f) {
       f.wram8(0x7E0046, 1);
       f.wram8(0x7E0362, 0xA0);
       f.wram16(0x7E0364, 0x0040);
       f.wram8(0x7E004D, 0x02);
     }},
    {"falling, $A1 stays",
     [](GameFixture &f) {
       f.wram8(0x7E0046, 1);
       f.wram8(0x7E0362, 0xA3);
       f.wram16(0x7E0364, 0x0040);
       f.wram8(0x7E004D, 0x02);
     }},
    {"lands at $FFF0",
     [](GameFixture &f) {
       f.wram8(0x7E0046, 1);
       f.wram8(0x7E0362, 0xF2);
       f.wram16(0x7E0364, 0x0000);
       f.wram8(0x7E004D, 0x02);
       f.wram8(0x7E0030, 0x44);
     }},
    {"keeps falling at $FFEF",
     [](GameFixture &f) {
       f.wram8(0x7E0046, 1);
       f.wram8(0x7E0362, 0xF1);
       f.wram16(0x7E0364, 0x0000);
       f.wram8(0x7E004D, 0x02);
     }},
    {"lands on a pit",
     [](GameFixture &f) {
       f.wram8(0x7E0046, 1);
       f.wram8(0x7E0362, 0xF2);
       f.wram8(0x7E004D, 0x02);
       f.wram8(0x7E005B, 0x01);
     }},
    {"lands in deep water",
     [](GameFixture &f) {
       f.wram8(0x7E0046, 1);
       f.wram8(0x7E0362, 0xF2);
       f.wram8(0x7E004D, 0x04);
       f.wram8(0x7E1F10, 0x04);
       f.wram8(0x7E0345, 0x01);
     }},
    {"bunny landing in deep water is silent",
     [](GameFixture &f) {
       f.wram8(0x7E0046, 1);
       f.wram8(0x7E0362, 0xF2);
       f.wram8(0x7E004D, 0x04);
       f.wram8(0x7E1F10, 0x17);
       f.wram8(0x7E0345, 0x01);
       f.wram8(0x7E001B, 0x01);
     }},
};

TEST_F(SouthHop, HopMatchesTheInterpreter) {
  for (const Scenario &s : kHops) {
    const auto set_up = [&s](GameFixture &f) {
      f.cpu().DB = 0x07;
      f.set_width(kM1X1);
      f.wram8(0x7E005D, 0x0B);
      f.wram16(0x7E0020, 0x0300);
      f.wram8(0x7E037B, 0x01);
      f.wram8(0x7E0078, 0x01);
      s.set_up(f);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(0x07894E, kM1X1, set_up), "") << s.what;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << s.what;
  }
}

TEST_F(SouthHop, HopFallsAndLands) {
  fx_.cpu().DB = 0x07;
  fx_.set_width(kM1X1);
  fx_.wram8(0x7E005D, 0x0B);
  fx_.wram8(0x7E004D, 0x02);
  fx_.wram8(0x7E0362, 0x14);
  fx_.wram8(0x7E0363, 0x14);
  fx_.wram16(0x7E0364, 0xFFFF);
  fx_.wram8(0x7E037B, 0x01);
  script(fx_, {{0x07, 0x00, 0x00}});
  int frames = 0;
  while (fx_.wram8(0x7E004D) != 0 && frames < 100) {
    fx_.call(0x07894E, kM1X1);
    ++frames;
    EXPECT_NE(fx_.wram8(0x7E0362), 0x9E);  // the stored speed never stays below $A0
  }
  EXPECT_LT(frames, 100);
  EXPECT_EQ(fx_.wram8(0x7E1F3E), 2);  // sounds $20 and $21
  EXPECT_EQ(fx_.wram8(0x7E012E), 0x21);
  EXPECT_EQ(fx_.wram16(0x7E0364), 0xFFFF);
  EXPECT_EQ(fx_.wram8(0x7E0362), 0xFF);
  EXPECT_EQ(fx_.wram8(0x7E0363), 0x14);
  EXPECT_EQ(fx_.wram8(0x7E0046), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E00EE), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E037B), 0x00);
}

}  // namespace
