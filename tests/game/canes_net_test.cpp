// The two canes and the net: the gates, the Doridar block with and without an
// existing block or magic, the Dozov spark gate and its sound step, the swings
// to their ends, the spark search, and the net's facing-dependent poses over
// its forty calls. Natively and against the interpreter running the same
// instructions, with logging stand-ins for every callee.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int RuzaItem_CaneOfDoridar_M1X1(CpuState *cpu);
int RuzaItem_CaneOfDozov_M1X1(CpuState *cpu);
int SearchForDozovSpark_M1X1(CpuState *cpu);
int RuzaItem_Net_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;
using Prep = std::function<void(GameFixture &)>;
using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

constexpr uint32_t kDoridar = 0x07AEC0, kDozov = 0x07AF3E, kSpark = 0x07AFB5, kNet = 0x07AFF8;
const DispatchEntry kRows[] = {
    {kDoridar, {nullptr, nullptr, nullptr, RuzaItem_CaneOfDoridar_M1X1}, 0},
    {kDozov, {nullptr, nullptr, nullptr, RuzaItem_CaneOfDozov_M1X1}, 0},
    {kSpark, {nullptr, nullptr, nullptr, SearchForDozovSpark_M1X1}, 0},
    {kNet, {nullptr, nullptr, nullptr, RuzaItem_Net_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *k_doridar = 
R"(        BIT $3A
        BVS swing
        LDA $02F5
        BNE done
        LDA $6C
        BNE done
        JSR $B073
        BCC done
        LDX #$04
find:   LDA $0C4A,X
        CMP #$2C
        BEQ make
        DEX
        BPL find
        LDX #$04
        JSR $B0AB
        BCC done
make:   LDA #$01
        STA $0350
        LDY #$01
        LDA #$2C
        JSL $08E078
        LDA $9EEC
        STA $3D
        STZ $2E
        STZ $0300
        STZ $0301
        LDA #$08
        TSB $037A
swing:  JSR $AE65
        LDA $67
        AND #$F0
        STA $67
        DEC $3D
        BPL done
        INC $0300
        LDX $0300
        LDA $9EEC,X
        STA $3D
        CPX #$03
        BNE done
        STZ $5E
        STZ $0300
        STZ $3D
        STZ $0350
        LDA $3A
        AND #$BF
        STA $3A
        LDA #$08
        TRB $037A
done:   RTS
)"
;
const char *k_dozov = 
R"(        JSR $AFB5
        BCS done
        BIT $3A
        BVS swing
        LDA $6C
        BNE done
        JSR $B073
        BCC done
        LDX #$08
        JSR $B0AB
        BCC end
        LDY #$00
        LDA #$30
        JSL $098EE0
        STZ $79
        LDA $AF3B
        STA $3D
        STZ $030D
        STZ $0300
        LDA #$08
        STA $037A
        LDA #$01
        TSB $50
        STZ $2E
swing:  JSR $AE65
        LDA $67
        AND #$F0
        STA $67
        DEC $3D
        BPL done
        LDX $0300
        INX
        STX $0300
        LDA $AF3B,X
        STA $3D
        CPX #$01
        BNE three
        PHX
        LDA #$2A
        JSR $802F
        PLX
three:  CPX #$03
        BNE done
end:    STZ $030D
        STZ $0300
        LDA $3A
        AND #$80
        STA $3A
        STZ $037A
        LDA #$01
        TRB $50
done:   RTS
)"
;
const char *k_spark = 
R"(        LDA $037A
        AND #$08
        BNE none
        LDX #$04
find:   LDA $0C4A,X
        CMP #$31
        BEQ found
        DEX
        BPL find
none:   CLC
        RTS
found:  SEC
        RTS
)"
;
const char *k_net = 
R"(        BIT $3A
        BVS swing
        LDA $6C
        BNE done
        JSR $B073
        BCC done
        LDA $2F
        LSR A
        TAY
        LDX $AFF4,Y
        LDA $AFCC,X
        STA $0300
        LDA #$03
        STA $3D
        STZ $030D
        LDA #$10
        STA $037A
        LDA #$01
        TSB $50
        STZ $2E
        LDA #$32
        JSR $8028
swing:  JSR $AE65
        LDA $67
        AND #$F0
        STA $67
        DEC $3D
        BPL done
        LDX $030D
        INX
        STX $030D
        LDA #$03
        STA $3D
        LDA $2F
        LSR A
        TAY
        LDA $AFF4,Y
        CLC
        ADC $030D
        TAY
        LDA $AFCC,Y
        STA $0300
        CPX #$0A
        BNE done
        STZ $030D
        STZ $0300
        LDA $3A
        AND #$80
        STA $3A
        STZ $037A
        LDA #$01
        TRB $50
        LDA #$80
        STA $44
        STA $45
done:   RTS
)"
;

enum : uint8_t { kYPress = 1, kMagic, kHalt, kBlock, kDozovSpark, kSound3, kSound2 };

constexpr uint8_t kDoridarSteps[4] = {2, 1, 3, 5};
constexpr uint8_t kDozovSteps[3] = {1, 2, 0};  // step 3: the first byte of the Dozov cane
// Net poses: facing base k*10, poses 0x50 + index.
std::vector<uint8_t> net_poses() {
  std::vector<uint8_t> v;
  for (int i = 0; i < 40; i++) v.push_back(uint8_t(0x50 + i));
  return v;
}

// $7E:1FF0 bit 0: the press check's carry; $7E:1FF7 bit 0: the magic check's
// (X kept in $7E:1FF8). Spawners keep A and Y in $7E:1FF4/$7E:1FF5; sounds A in
// $7E:1FF9 ($012F) and $7E:1FF2 ($012E).
void build(GameFixture &fx) {
  fx.rom().put_bytes(0x079EEC, {kDoridarSteps[0], kDoridarSteps[1], kDoridarSteps[2], kDoridarSteps[3]});
  fx.code(kDoridar, k_doridar);
  fx.rom().put_bytes(0x07AF3B, {kDozovSteps[0], kDozovSteps[1], kDozovSteps[2]});
  fx.code(kDozov, k_dozov);
  fx.code(kSpark, k_spark);
  fx.rom().put_bytes(0x07AFCC, net_poses());
  fx.rom().put_bytes(0x07AFF4, {0, 10, 20, 30});
  fx.code(kNet, k_net);
  fx.code(0x07B073, stub(kYPress, Ret::Rts, "LDA $1FF0\nLSR A\nBCC nopress\nLDA #$40\nTSB $3A\nSEC\nnopress:\n"));
  fx.code(0x07B0AB, stub(kMagic, Ret::Rts, "STX $1FF8\nLDA $1FF7\nLSR A\n"));
  fx.code(0x07AE65, stub(kHalt, Ret::Rts));
  fx.code(0x08E078, stub(kBlock, Ret::Rtl, "STA $1FF4\nSTY $1FF5\n"));
  fx.code(0x098EE0, stub(kDozovSpark, Ret::Rtl, "STA $1FF4\nSTY $1FF5\n"));
  fx.code(0x07802F, stub(kSound3, Ret::Rts, "STA $1FF9\n"));
  fx.code(0x078028, "JMP $8100");
  fx.code(0x078100, stub(kSound2, Ret::Rts, "STA $1FF2\n"));
  fx.start(kRows, kRowCount);
}

void native_call(GameFixture &fx, uint32_t pc, const Prep &set_up) {
  fx.start(kRows, kRowCount);
  fx.set_width(kM1X1);
  fx.cpu().DB = 0x07;
  set_up(fx);
  fx.call(pc, kM1X1);
}

void expect_same_as_interpreter(GameFixture &fx, uint32_t pc, const Prep &set_up) {
  const Prep full = [&](GameFixture &f) {
    f.cpu().DB = 0x07;
    set_up(f);
  };
  EXPECT_EQ(fx.compare_with_interpreter(pc, kM1X1, full), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

Changes with_log(Changes c, const std::vector<uint8_t> &ids) {
  c.push_back({callee_log::kCount, uint8_t(ids.size())});
  for (size_t i = 0; i < ids.size(); i++) c.push_back({callee_log::kIds + uint32_t(i), ids[i]});
  return c;
}

// One more call on the live machine (the swing's state carried over).
void again(GameFixture &fx, uint32_t pc) {
  fx.set_width(kM1X1);
  fx.cpu().DB = 0x07;
  fx.call(pc, kM1X1);
}

TEST(CaneOfDoridar, StartsAndGates) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    Prep set_up;
    Changes changes;
  };
  const Changes started = {{0x7E003A, 0x40}, {0x7E0350, 0x01}, {0x7E1FF4, 0x2C}, {0x7E1FF5, 0x01},
                           {0x7E003D, kDoridarSteps[0] - 1}, {0x7E002E, 0}, {0x7E0300, 0},
                           {0x7E0301, 0}, {0x7E037A, 0x0B}, {0x7E0067, 0x20}};
  const Case cases[] = {
      {"platform", [](GameFixture &f) {
         f.wram8(0x7E1FF0, 1);
         f.wram8(0x7E02F5, 1);
       }, {}},
      {"doorway", [](GameFixture &f) {
         f.wram8(0x7E1FF0, 1);
         f.wram8(0x7E006C, 1);
       }, {}},
      {"block in slot 0 costs nothing", [](GameFixture &f) {
         f.wram8(0x7E1FF0, 1);
         f.wram8(0x7E0C4A, 0x2C);
         f.wram8(0x7E0300, 2);
         f.wram8(0x7E0301, 4);
         f.wram8(0x7E002E, 3);
         f.wram8(0x7E037A, 0x03);
         f.wram8(0x7E0067, 0x2F);
       }, with_log(started, {kYPress, kBlock, kHalt})},
      {"no magic keeps the latch", [](GameFixture &f) {
         f.wram8(0x7E1FF0, 1);
         f.wram8(0x7E0C4F, 0x2C);  // slot 5 is not searched
       }, with_log({{0x7E003A, 0x40}, {0x7E1FF8, 0x04}}, {kYPress, kMagic})},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    native_call(fx, kDoridar, c.set_up);
    fx.expect_wram_changes(c.changes);
    expect_same_as_interpreter(fx, kDoridar, c.set_up);
  }
}

TEST(CaneOfDoridar, SwingRunsThreeStepsAndEnds) {
  GameFixture fx;
  build(fx);
  fx.start(kRows, kRowCount);
  fx.wram8(0x7E1FF0, 1);
  fx.wram8(0x7E1FF7, 1);
  fx.wram8(0x7E005E, 0x12);
  again(fx, kDoridar);
  fx.wram8(0x7E1FF0, 0);
  // Step 0 shows on T0 calls counting the start, steps 1 and 2 on Tk + 1, and
  // the next call reaches step 3 and ends the swing.
  int calls = 1;
  while (fx.wram8(0x7E003A) & 0x40) {
    again(fx, kDoridar);
    calls++;
    ASSERT_LT(calls, 20);
  }
  EXPECT_EQ(calls, kDoridarSteps[0] + (kDoridarSteps[1] + 1) + (kDoridarSteps[2] + 1) + 1);
  EXPECT_EQ(fx.wram8(0x7E005E), 0);
  EXPECT_EQ(fx.wram8(0x7E0300), 0);
  EXPECT_EQ(fx.wram8(0x7E003D), 0);
  EXPECT_EQ(fx.wram8(0x7E0350), 0);
  EXPECT_EQ(fx.wram8(0x7E037A), 0);
  for (uint8_t step : {0, 1, 2}) {
    const Prep s = [step](GameFixture &f) {
      f.wram8(0x7E003A, 0xC0);
      f.wram8(0x7E0300, step);
      f.wram8(0x7E003D, 0);
      f.wram8(0x7E037A, 0x0C);
      f.wram8(0x7E0350, 1);
    };
    expect_same_as_interpreter(fx, kDoridar, s);
  }
}

TEST(CaneOfDozov, SparkGateStartAndMagic) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    Prep set_up;
    Changes changes;
  };
  const Case cases[] = {
      {"spark out", [](GameFixture &f) {
         f.wram8(0x7E1FF0, 1);
         f.wram8(0x7E0C4E, 0x31);
       }, {}},
      {"no magic ends at once", [](GameFixture &f) {
         f.wram8(0x7E1FF0, 1);
         f.wram8(0x7E003A, 0x81);
         f.wram8(0x7E030D, 4);
         f.wram8(0x7E037A, 0x20);
         f.wram8(0x7E0050, 0x03);
       }, with_log({{0x7E003A, 0x80}, {0x7E1FF8, 0x08}, {0x7E030D, 0}, {0x7E037A, 0}, {0x7E0050, 0x02}},
                   {kYPress, kMagic})},
      {"paid", [](GameFixture &f) {
         f.wram8(0x7E1FF0, 1);
         f.wram8(0x7E1FF7, 1);
         f.wram8(0x7E0079, 5);
         f.wram8(0x7E0300, 2);
         f.wram8(0x7E002E, 3);
       }, with_log({{0x7E003A, 0x40}, {0x7E1FF8, 0x08}, {0x7E1FF4, 0x30}, {0x7E0079, 0},
                    {0x7E0300, 0}, {0x7E037A, 0x08}, {0x7E0050, 0x01}, {0x7E002E, 0}},
                   {kYPress, kMagic, kDozovSpark, kHalt})},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    native_call(fx, kDozov, c.set_up);
    fx.expect_wram_changes(c.changes);
    expect_same_as_interpreter(fx, kDozov, c.set_up);
  }
}

TEST(CaneOfDozov, SwingSoundAtStepOneAndTheEnd) {
  GameFixture fx;
  build(fx);
  for (uint8_t step : {0, 1, 2}) {
    // During the swing a spark does not stop it (bit 3 of $037A is set).
    const Prep s = [step](GameFixture &f) {
      f.wram8(0x7E003A, 0xC1);
      f.wram8(0x7E0300, step);
      f.wram8(0x7E003D, 0);
      f.wram8(0x7E037A, 0x08);
      f.wram8(0x7E0050, 0x01);
      f.wram8(0x7E0C4A, 0x31);
    };
    native_call(fx, kDozov, s);
    EXPECT_EQ(fx.wram8(0x7E1FF9), step == 0 ? 0x2A : 0x00);
    if (step == 2) {
      EXPECT_EQ(fx.wram8(0x7E003A), 0x80);
      EXPECT_EQ(fx.wram8(0x7E037A), 0x00);
      EXPECT_EQ(fx.wram8(0x7E0050), 0x00);
      EXPECT_EQ(fx.wram8(0x7E003D), 0x20) << "the first byte of the cane's code";
    } else {
      EXPECT_EQ(fx.wram8(0x7E003D), kDozovSteps[step + 1]);
    }
    expect_same_as_interpreter(fx, kDozov, s);
  }
}

TEST(DozovSparkSearch, CarryBySlotAndSwing) {
  GameFixture fx;
  build(fx);
  struct Case {
    int slot;  // -1: none
    uint8_t flags;
    bool found;
  };
  const Case cases[] = {{4, 0x00, true}, {0, 0xF7, true}, {5, 0x00, false}, {2, 0x08, false}, {-1, 0x00, false}};
  for (const Case &c : cases) {
    const Prep s = [c](GameFixture &f) {
      if (c.slot >= 0) f.wram8(0x7E0C4A + c.slot, 0x31);
      f.wram8(0x7E0C4A + 1, 0x30);
      f.wram8(0x7E037A, c.flags);
    };
    native_call(fx, kSpark, s);
    EXPECT_EQ(fx.cpu().c != 0, c.found);
    if (c.found) {
      EXPECT_EQ(fx.cpu().X & 0xFF, c.slot);
    }
    expect_same_as_interpreter(fx, kSpark, s);
  }
}

TEST(Net, FortyCallsWithTheFacingsPoses) {
  GameFixture fx;
  build(fx);
  fx.start(kRows, kRowCount);
  fx.wram8(0x7E1FF0, 1);
  fx.wram8(0x7E002F, 6);
  again(fx, kNet);
  fx.wram8(0x7E1FF0, 0);
  EXPECT_EQ(fx.wram8(0x7E003D), 2);
  EXPECT_EQ(fx.wram8(0x7E0300), 0x50 + 30);
  EXPECT_EQ(fx.wram8(0x7E037A), 0x10);
  EXPECT_EQ(fx.wram8(0x7E1FF2), 0x32);
  std::vector<uint8_t> shown = {fx.wram8(0x7E0300)};
  int calls = 1;
  while (fx.wram8(0x7E003A) & 0x40) {
    again(fx, kNet);
    calls++;
    shown.push_back(fx.wram8(0x7E0300));
    ASSERT_LT(calls, 60);
  }
  EXPECT_EQ(calls, 40);
  // Pose 0 on 3 calls, each of poses 1 to 9 on 4, then the end.
  for (int i = 0; i < 39; i++) EXPECT_EQ(shown[i], 0x50 + 30 + (i + 1) / 4) << "call " << i + 1;
  EXPECT_EQ(shown[39], 0);
  EXPECT_EQ(fx.wram8(0x7E0044), 0x80);
  EXPECT_EQ(fx.wram8(0x7E0045), 0x80);
  EXPECT_EQ(fx.wram8(0x7E037A), 0x00);
  EXPECT_EQ(fx.wram8(0x7E030D), 0x00);
  for (uint8_t step : {0, 8, 9}) {
    const Prep s = [step](GameFixture &f) {
      f.wram8(0x7E003A, 0xC0);
      f.wram8(0x7E030D, step);
      f.wram8(0x7E003D, 0);
      f.wram8(0x7E002F, 2);
      f.wram8(0x7E037A, 0x10);
    };
    expect_same_as_interpreter(fx, kNet, s);
  }
  const Prep start = [](GameFixture &f) {
    f.wram8(0x7E1FF0, 1);
    f.wram8(0x7E002F, 4);
  };
  expect_same_as_interpreter(fx, kNet, start);
}

}  // namespace
