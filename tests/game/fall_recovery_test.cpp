// The recovery after a fall or drowning: the camera's way back to the view of
// the room entry, and the restore of the player, camera bounds, quadrant and
// layers from the room-entry cache with the game-over switch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/program_module.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace {

constexpr uint32_t kScrollCamera = 0x02952A;
constexpr uint32_t kRecover = 0x029583;

// $02:952A-$02:9673.
const char *kRecoverySource = R"(
s952a:  REP #$20
        LDA $E2
        CMP $7EC180
        BEQ s9548
s9534:  BCC s9540
s9536:  DEC A
        CMP $7EC180
        BEQ s9548
s953d:  DEC A
        BRA s9548
s9540:  INC A
        CMP $7EC180
        BEQ s9548
s9547:  INC A
s9548:  STA $E2
        LDA $E8
        CMP $7EC182
        BEQ s9566
s9552:  BCC s955e
s9554:  DEC A
        CMP $7EC182
        BEQ s9566
s955b:  DEC A
        BRA s9566
s955e:  INC A
        CMP $7EC182
        BEQ s9566
s9565:  INC A
s9566:  STA $E8
        CMP $7EC182
        BNE s9578
s956e:  LDA $E2
        CMP $7EC180
        BNE s9578
s9576:  INC $B0
s9578:  LDA $0458
        BEQ s9580
s957d:  JSR $BB7B
s9580:  SEP #$20
        RTS
s9583:  REP #$20
        LDA $7EC184
        STA $20
        LDA $7EC186
        STA $22
        LDA $7EC188
        STA $0600
        LDA $7EC18A
        STA $0604
        LDA $7EC18C
        STA $0608
        LDA $7EC18E
        STA $060C
        LDA $7EC190
        STA $0610
        LDA $7EC192
        STA $0612
        LDA $7EC194
        STA $0614
        LDA $7EC196
        STA $0616
        LDA $1B
        AND #$00FF
        BEQ s95e8
s95d0:  LDA $7EC198
        STA $0618
        INC A
        INC A
        STA $061A
        LDA $7EC19A
        STA $061C
        INC A
        INC A
        STA $061E
s95e8:  LDA $7EC19C
        STA $A6
        LDA $7EC19E
        STA $A9
        LDA $1B
        AND #$00FF
        BNE s960b
s95fb:  LDA $0618
        DEC A
        DEC A
        STA $061A
        LDA $061C
        DEC A
        DEC A
        STA $061E
s960b:  SEP #$20
        LDA $7EC1A6
        STA $2F
        LDA $7EC1A7
        STA $EE
        LDA $7EC1A8
        STA $0476
        LDA $7EC1A9
        STA $6C
        LDA $7EC1AA
        STA $A4
        STZ $4B
        LDA #$90
        STA $031F
s9633:  JSR $8EC9
s9636:  STZ $037B
s9639:  JSL $07984B
s963d:  STZ $02F9
s9640:  JSL $099EFC
s9644:  STZ $0642
        STZ $0200
        STZ $B0
        STZ $0418
        STZ $11
        LDA $7EF36D
        BNE s9673
s9657:  LDA $1C
        STA $7EC211
        LDA $1D
        STA $7EC212
        LDA $10
        STA $010C
        LDA #$12
        STA $10
        LDA #$01
        STA $11
        STZ $031F
s9673:  RTS
s9674:
)";

// Stand-ins for the callees, each with one visible effect.
void put_callees(GameFixture &fx) {
  // Called with a 16-bit accumulator; returns with an 8-bit one.
  fx.code(0x02BB7B, "LDA $E2\nSTA $E0\nLDA $E8\nSTA $E6\nSEP #$20\nRTS");
  fx.code(0x028EC9, "INC $0408\nRTS");           // blip and quadrant
  fx.code(0x07984B, "STZ $5D\nRTL");             // player state after pit damage
  fx.code(0x099EFC, "LDA $20\nSTA $1A00\nRTL");  // follower at the restored position
}

const std::vector<DispatchEntry> &recovery_rows() {
  static const std::vector<DispatchEntry> rows = [] {
    std::vector<DispatchEntry> out;
    for (uint32_t i = 0; i < g_dispatch_table_count; i++)
      if (g_dispatch_table[i].pc24 == kScrollCamera || g_dispatch_table[i].pc24 == kRecover)
        out.push_back(g_dispatch_table[i]);
    return out;
  }();
  return rows;
}

void start(GameFixture &fx) {
  fx.code(0x02952A, kRecoverySource);
  put_callees(fx);
  fx.start(recovery_rows().data(), uint32_t(recovery_rows().size()));
}

// $010C lies in the stack page, which the work-RAM diff leaves out below the
// entry S: the calls run on a stack elsewhere.
void move_stack(GameFixture &f) {
  f.cpu().S = 0x1EFF;
}

constexpr GameWidth kAllWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};

TEST(FallRecoveryCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 a(0x02952A);
  ASSERT_TRUE(a.assemble(kRecoverySource) && a.finish()) << a.error();
  std::istringstream lines(kRecoverySource);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() < 6 || line[0] != 's' || line[5] != ':') continue;
    const std::string label = line.substr(0, 5);
    EXPECT_EQ(a.label(label), 0x020000 | strtoul(label.c_str() + 1, nullptr, 16)) << label;
  }
  EXPECT_LE(a.pc(), 0x02967Au);  // the warp pad's submodule follows
}

// Step $00 ------------------------------------------------------------------

struct ScrollCase {
  const char *name;
  uint16_t cameraX, cachedX, cameraY, cachedY;
  uint16_t newX, newY;
  bool advances;
};

TEST(FallRecoveryScrollCamera, MovesEachAxisTowardItsCachedView) {
  const ScrollCase cases[] = {
      {"at the view: advance at once", 0x0100, 0x0100, 0x0200, 0x0200, 0x0100, 0x0200, true},
      {"one pixel each: move 1 and advance", 0x0101, 0x0100, 0x01FF, 0x0200, 0x0100, 0x0200, true},
      {"above on X, below on Y", 0x0180, 0x0100, 0x0100, 0x0200, 0x017E, 0x0102, false},
      {"below on X, above on Y", 0x0100, 0x0180, 0x0300, 0x0200, 0x0102, 0x02FE, false},
      {"X done, Y one left", 0x0100, 0x0100, 0x0201, 0x0200, 0x0100, 0x0200, true},
      {"unsigned: $8000 is above $7FFF", 0x8000, 0x7FFF, 0x0000, 0xFFF0, 0x7FFF, 0x0002, false},
      {"two left: both steps land on the view", 0x0102, 0x0100, 0x00FE, 0x0100, 0x0100, 0x0100,
       true},
  };
  for (const ScrollCase &c : cases)
    for (GameWidth w : kAllWidths) {
      SCOPED_TRACE(testing::Message() << c.name << ", width " << int(w));
      GameFixture fx;
      start(fx);
      const auto set_up = [&c](GameFixture &f) {
        move_stack(f);
        f.wram16(0x7E00E2, c.cameraX);
        f.wram16(0x7E00E8, c.cameraY);
        f.wram16(0x7EC180, c.cachedX);
        f.wram16(0x7EC182, c.cachedY);
        f.wram16(0x7E0458, 0x0000);
        f.wram_bytes(0x7E00B0, {0xFF, 0x00});  // the step is incremented as a word
      };
      set_up(fx);
      fx.call(kScrollCamera, w);
      std::vector<std::pair<uint32_t, uint8_t>> want;
      auto word = [&want](uint32_t at, uint16_t before, uint16_t after) {
        if (uint8_t(before) != uint8_t(after)) want.push_back({at, uint8_t(after)});
        if (before >> 8 != after >> 8) want.push_back({at + 1, uint8_t(after >> 8)});
      };
      word(0x7E00E2, c.cameraX, c.newX);
      word(0x7E00E8, c.cameraY, c.newY);
      if (c.advances) want.insert(want.end(), {{0x7E00B0, 0x00}, {0x7E00B1, 0x01}});
      fx.expect_wram_changes(want);
      EXPECT_EQ(fx.cpu().m, 1);
      EXPECT_EQ(fx.compare_with_interpreter(kScrollCamera, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

TEST(FallRecoveryScrollCamera, SecondBackgroundFollowsOnlyWhileItsWordIsSet) {
  // $0100: the low byte alone is 0, the word is not.
  for (uint16_t lamp : {0x0000, 0x0100})
    for (GameWidth w : {kM0X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "word $0458 = " << lamp << ", width " << int(w));
      GameFixture fx;
      start(fx);
      const auto set_up = [lamp](GameFixture &f) {
        move_stack(f);
        f.wram16(0x7E00E2, 0x0150);
        f.wram16(0x7E00E8, 0x0260);
        f.wram16(0x7EC180, 0x0100);
        f.wram16(0x7EC182, 0x0300);
        f.wram16(0x7E0458, lamp);
        f.wram16(0x7E00E0, 0x1111);
        f.wram16(0x7E00E6, 0x2222);
        f.wram8(0x7E00B0, 0x00);
      };
      set_up(fx);
      fx.call(kScrollCamera, w);
      EXPECT_EQ(fx.wram16(0x7E00E0), lamp ? 0x014E : 0x1111);
      EXPECT_EQ(fx.wram16(0x7E00E6), lamp ? 0x0262 : 0x2222);
      EXPECT_EQ(fx.compare_with_interpreter(kScrollCamera, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

// The restore ---------------------------------------------------------------

// Cached words $7E:C184-$7E:C196 and their targets, in cache order.
const std::pair<uint32_t, uint16_t> kWordTargets[] = {
    {0x7E0020, 0x0234}, {0x7E0022, 0x0456}, {0x7E0600, 0x1100}, {0x7E0604, 0x1201},
    {0x7E0608, 0x1302}, {0x7E060C, 0x1403}, {0x7E0610, 0x1504}, {0x7E0612, 0x1605},
    {0x7E0614, 0x1706}, {0x7E0616, 0x1807},
};

void set_up_recovery(GameFixture &f, bool indoors, uint8_t health) {
  move_stack(f);
  for (size_t i = 0; i < std::size(kWordTargets); i++) {
    f.wram16(0x7EC184 + 2 * uint32_t(i), kWordTargets[i].second);
    f.wram16(kWordTargets[i].first, 0xEEEE);
  }
  f.wram16(0x7EC198, 0x2000);
  f.wram16(0x7EC19A, 0x2100);
  f.wram16(0x7EC19C, 0x0302);
  f.wram16(0x7EC19E, 0x0001);
  f.wram_bytes(0x7EC1A6, {0x06, 0x01, 0x02, 0x01, 0xFD});
  f.wram16(0x7E0618, 0x30FF);
  f.wram16(0x7E061A, 0xAAAA);
  f.wram16(0x7E061C, 0x31FF);
  f.wram16(0x7E061E, 0xAAAA);
  f.wram_bytes(0x7E00A6, {0xEE, 0xEE});
  f.wram_bytes(0x7E00A9, {0xEE, 0xEE});
  // indoors_flag, then the screen layers ($1C is also the high byte of the word
  // read at $1B).
  f.wram_bytes(0x7E001B, {uint8_t(indoors ? 1 : 0), 0x15, 0x02});
  f.wram8(0x7E002F, 0x00);
  f.wram8(0x7E00EE, 0x00);
  f.wram8(0x7E0476, 0x00);
  f.wram8(0x7E006C, 0x00);
  f.wram8(0x7E00A4, 0x00);
  f.wram8(0x7E0010, 0x07);
  f.wram8(0x7E0011, 0x14);
  f.wram8(0x7E00B0, 0x03);
  f.wram8(0x7E0200, 0x04);
  f.wram8(0x7E0418, 0x02);
  f.wram8(0x7E0642, 0x01);
  f.wram8(0x7E037B, 0x01);
  f.wram8(0x7E02F9, 0x01);
  f.wram8(0x7E031F, 0x05);
  f.wram8(0x7E004B, 0x0C);
  f.wram8(0x7E005D, 0x05);
  f.wram8(0x7EF36D, health);
}

std::vector<std::pair<uint32_t, uint8_t>> expected_restore(bool indoors, bool gameOver) {
  std::vector<std::pair<uint32_t, uint8_t>> want;
  auto word = [&want](uint32_t at, uint16_t v) {
    want.push_back({at, uint8_t(v)});
    want.push_back({at + 1, uint8_t(v >> 8)});
  };
  for (const auto &[at, v] : kWordTargets) word(at, v);
  if (indoors) {
    word(0x7E0618, 0x2000);
    word(0x7E061A, 0x2002);
    word(0x7E061C, 0x2100);
    word(0x7E061E, 0x2102);
  } else {
    word(0x7E061A, 0x30FD);
    word(0x7E061E, 0x31FD);
  }
  word(0x7E00A6, 0x0302);
  word(0x7E00A9, 0x0001);
  want.insert(want.end(), {{0x7E002F, 0x06},
                           {0x7E00EE, 0x01},
                           {0x7E0476, 0x02},
                           {0x7E006C, 0x01},
                           {0x7E00A4, 0xFD},
                           {0x7E004B, 0x00},
                           {0x7E0408, 0x01},  // blip
                           {0x7E037B, 0x00},
                           {0x7E005D, 0x00},  // player state reset
                           {0x7E02F9, 0x00},
                           {0x7E1A00, 0x34},  // follower at the restored player_y
                           {0x7E0642, 0x00},
                           {0x7E0200, 0x00},
                           {0x7E00B0, 0x00},
                           {0x7E0418, 0x00}});
  if (gameOver) {
    want.insert(want.end(), {{0x7E031F, 0x00},
                             {0x7EC211, 0x15},
                             {0x7EC212, 0x02},
                             {0x7E010C, 0x07},
                             {0x7E0010, 0x12},
                             {0x7E0011, 0x01}});
  } else {
    want.insert(want.end(), {{0x7E031F, 0x90}, {0x7E0011, 0x00}});
  }
  return want;
}

TEST(FallRecoveryRestore, RestoresTheRoomEntryAndEndsTheSubmodule) {
  for (bool indoors : {true, false})
    for (uint8_t health : {0x18, 0x00})
      for (GameWidth w : kAllWidths) {
        SCOPED_TRACE(testing::Message() << (indoors ? "indoors" : "outdoors") << ", health "
                                        << int(health) << ", width " << int(w));
        GameFixture fx;
        start(fx);
        set_up_recovery(fx, indoors, health);
        fx.call(kRecover, w);
        fx.expect_wram_changes(expected_restore(indoors, health == 0));
        EXPECT_EQ(fx.cpu().m, 1);
        EXPECT_EQ(fx.compare_with_interpreter(
                      kRecover, w, [=](GameFixture &f) { set_up_recovery(f, indoors, health); }),
                  "");
        EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      }
}

}  // namespace
