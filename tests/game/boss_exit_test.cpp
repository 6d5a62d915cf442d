// The exit from a dungeon after a boss fight, the palace death count and the
// two sprite graphics property loaders. The callees of other subsystems are
// stand-ins run by the interpreter that log their calls in work RAM.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

int PrepareDungeonExitFromBossFight_M0X1(CpuState *cpu);
int PrepareDungeonExitFromBossFight_M1X1(CpuState *cpu);
int SavePalaceDeaths_M0X1(CpuState *cpu);
int SavePalaceDeaths_M1X1(CpuState *cpu);
#define DECLARE_VARIANTS(Name)    \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_VARIANTS(Sprite_LoadGraphicsProperties)
DECLARE_VARIANTS(Sprite_LoadGraphicsProperties_light_world_only)

namespace {

#define ALL4(Name) \
  { Name##_M0X0, Name##_M0X1, Name##_M1X0, Name##_M1X1 }
const DispatchEntry kRows[] = {
    {0x00F945,
     {nullptr, PrepareDungeonExitFromBossFight_M0X1, nullptr, PrepareDungeonExitFromBossFight_M1X1},
     0},
    {0x00F9DD, {nullptr, SavePalaceDeaths_M0X1, nullptr, SavePalaceDeaths_M1X1}, 0},
    {0x00FC41, ALL4(Sprite_LoadGraphicsProperties), 0},
    {0x00FC62, ALL4(Sprite_LoadGraphicsProperties_light_world_only), 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routines' instructions as the console holds them.
const char kExitCode[] =
    "JSL $00F9DD\nJSL $02A1C7\nLDA $0403\nORA #$80\nSTA $0403\nJSL $02B929\n"
    "LDX #$0C\nLDA $A0\n"
    "search:\nDEX\nCMP $00F92D,X\nBNE search\n"
    "LDA $00F939,X\nSTA $A0\nCMP #$20\nBNE not_20\n"
    "LDA #$03\nSTA $7EF3C5\nLDA $7EF282\nORA #$20\nSTA $7EF282\nLDA $7EF3CA\nEOR #$40\n"
    "STA $7EF3CA\nJSL $00FC62\nJSL $09AC6B\n"
    "STZ $037B\nSTZ $3C\nSTZ $3A\nSTZ $03EF\nLDA #$01\nSTA $02E4\nLDA #$08\nSTA $010C\n"
    "LDA #$15\nSTA $10\nSTZ $11\nSTZ $B0\nRTL\n"
    "not_20:\nCMP #$0D\nBNE other\n"
    "LDA #$18\nSTA $10\nSTZ $11\nSTZ $0200\nLDA #$20\nSTA $9A\nRTL\n"
    "other:\nCPX #$03\nBCC near\nLDA #$F1\nSTA $012C\nSTA $0130\nLDA #$16\nBRA set_module\n"
    "near:\nLDA #$13\n"
    "set_module:\nSTA $10\nLDA #$08\nSTA $010C\nSTZ $11\nSTZ $B0\nRTL\n"
    ".a8\n.i8\n"
    "PHX\nREP #$20\nLDX $040C\nLDA $7EF403\nSTA $7EF3E7,X\nCPX #$08\nBEQ keep\n"
    "LDA #$0000\nSTA $7EF403\n"
    "keep:\nSEP #$20\nPLX\nRTL\n";
const char kPropsCode[] =
    "PHB\nPHK\nPLB\nREP #$30\nLDX #$003E\nLDY #$00FE\n"
    "dark:\nLDA $FA41,Y\nSTA $7EFD00,X\nLDA $FB41,Y\nSTA $7EFD80,X\nDEY\nDEY\nDEX\nDEX\n"
    "BPL dark\nBRA light\n"
    ".a8\n.i8\n"
    "PHB\nPHK\nPLB\nREP #$30\n"
    "light:\nLDY #$003E\nLDA $7EF3C5\nAND #$00FF\nCMP #$0002\nBCC chosen\nLDY #$007E\n"
    "CMP #$0003\nBNE chosen\nLDY #$00BE\n"
    "chosen:\nLDX #$003E\n"
    "copy:\nLDA $FA41,Y\nSTA $7EFCC0,X\nLDA $FB41,Y\nSTA $7EFD40,X\nDEY\nDEY\nDEX\nDEX\n"
    "BPL copy\nSEP #$30\nPLB\nRTL\n";

// Exit rooms (low bytes) at $00:F92D and the rooms that follow them at
// $00:F939: room $22 occurs twice, index 6 leads to room $20, index 7 to $0D.
const std::vector<uint8_t> kExitRooms = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66,
                                         0x77, 0x88, 0x99, 0xAA, 0x22, 0xCC};
const std::vector<uint8_t> kNextRooms = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
                                         0x20, 0x0D, 0x09, 0x0A, 0x0B, 0x0C};

// Call log: each stand-in stores the running call number at its own slot.
constexpr uint32_t kLogCount = 0x7E0FEF;
constexpr uint32_t kSlotKeys = 0x7E0FE0, kSlotQuadrants = 0x7E0FE1, kSlotAncilla = 0x7E0FE2,
                   kSeenFlags = 0x7E0FE3;

std::string logged(uint32_t slot, const char *extra) {
  char src[256];
  snprintf(src, sizeof src,
           "PHP\nSEP #$20\nLDA $7E0FEF\nINC A\nSTA $7E0FEF\nSTA $%06X\n%sPLP\nRTL\n",
           unsigned(slot), extra);
  return src;
}

// Property bytes of the two ROM tables (invented, never zero).
uint8_t props_a(int i) {
  return uint8_t(1 + (i * 7) % 251);
}
uint8_t props_b(int i) {
  return uint8_t(0x80 | (i * 13 + 5));
}

void fill_image(GameFixture &fx) {
  fx.code(0x00F945, kExitCode);
  fx.code(0x00FC41, kPropsCode);
  fx.rom().put_bytes(0x00F92D, kExitRooms);
  fx.rom().put_bytes(0x00F939, kNextRooms);
  for (int i = 0; i < 256; i++) {
    fx.rom().put8(uint32_t(0x00FA41 + i), props_a(i));
    fx.rom().put8(uint32_t(0x00FB41 + i), props_b(i));
  }
  fx.code(0x02A1C7, logged(kSlotKeys, ""));
  fx.code(0x02B929, logged(kSlotQuadrants, "LDA $7E0403\nSTA $7E0FE3\n"));
  fx.code(0x09AC6B, logged(kSlotAncilla, ""));
}

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

// The bytes a property load writes: the light-world halves from block
// `light`, with the dark-world halves from block 3 when `dark`.
void add_props(Changes &out, int light, bool dark) {
  for (int k = 0; k < 64; k++) {
    out.push_back({uint32_t(0x7EFCC0 + k), props_a(64 * light + k)});
    out.push_back({uint32_t(0x7EFD40 + k), props_b(64 * light + k)});
    if (dark) {
      out.push_back({uint32_t(0x7EFD00 + k), props_a(192 + k)});
      out.push_back({uint32_t(0x7EFD80 + k), props_b(192 + k)});
    }
  }
}

TEST(BossExitCode, InstructionsFillTheirAddresses) {
  EXPECT_EQ(Asm816::build(kExitCode, 0x00F945).size(), 0xF9FAu - 0xF945u);
  EXPECT_EQ(Asm816::build(kPropsCode, 0x00FC41).size(), 0xFC9Cu - 0xFC41u);
}

class BossExit : public ::testing::Test {
 protected:
  void SetUp() override {
    fill_image(fx_);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(BossExit, EveryPlannedVariantIsNative) {
  GameFixture builtIn;
  builtIn.start();
  for (GameWidth w : {kM0X1, kM1X1}) {
    EXPECT_TRUE(builtIn.has_native(0x00F945, w));
    EXPECT_TRUE(builtIn.has_native(0x00F9DD, w));
  }
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    EXPECT_TRUE(builtIn.has_native(0x00FC41, w));
    EXPECT_TRUE(builtIn.has_native(0x00FC62, w));
  }
}

// ---------------------------------------------------------------------------
// Sprite graphics properties.

TEST_F(BossExit, StoryProgressChoosesTheLightWorldBlock) {
  const std::pair<uint8_t, int> cases[] = {{0, 0}, {1, 0},    {2, 1},   {3, 2},
                                           {4, 1}, {0x7F, 1}, {0xFF, 1}};
  for (const auto &[progress, block] : cases)
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1})
      for (bool full : {false, true}) {
        SCOPED_TRACE(testing::Message() << "progress " << int(progress) << " width " << w
                                        << (full ? " full" : " light"));
        fx_.start(kRows, kRowCount);
        fx_.wram8(0x7EF3C5, progress);
        fx_.wram8(0x7EF3C6, 3);  // the byte after it has no say
        fx_.cpu().DB = 0x7E;
        fx_.call(full ? 0x00FC41 : 0x00FC62, w, GameFixture::Via::Jsl);
        Changes want;
        add_props(want, block, full);
        fx_.expect_wram_changes(want);
        EXPECT_EQ(fx_.cpu().DB, 0x7E);
        EXPECT_EQ(fx_.cpu().m, 1);
        EXPECT_EQ(fx_.cpu().x, 1);
      }
}

TEST_F(BossExit, PropertyLoadersMatchTheInterpreter) {
  for (uint32_t pc : {0x00FC41u, 0x00FC62u})
    for (GameWidth w : {kM0X0, kM1X1})
      for (uint8_t progress : {1, 3, 9}) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << pc << " width " << w << " progress " << int(progress));
        EXPECT_EQ(fx_.compare_with_interpreter(
                      pc, w,
                      [progress](GameFixture &fx) {
                        fx.wram8(0x7EF3C5, progress);
                        fx.cpu().DB = 0x12;
                      },
                      GameFixture::Via::Jsl),
                  "");
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      }
}

// ---------------------------------------------------------------------------
// Palace deaths.

TEST_F(BossExit, DeathCountIsFiledUnderTheDungeon) {
  for (GameWidth w : {kM0X1, kM1X1})
    for (uint8_t dungeon : {0x00, 0x04, 0x08, 0x1A}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " dungeon " << int(dungeon));
      fx_.start(kRows, kRowCount);
      fx_.wram8(0x7E040C, dungeon);
      fx_.wram16(0x7EF403, 0x0123);
      fx_.set_width(w);
      fx_.cpu().X = 0x5A;
      fx_.call(0x00F9DD, w, GameFixture::Via::Jsl);
      Changes want = {{uint32_t(0x7EF3E7 + dungeon), 0x23}, {uint32_t(0x7EF3E8 + dungeon), 0x01}};
      if (dungeon != 8) {
        want.push_back({0x7EF403, 0x00});
        want.push_back({0x7EF404, 0x00});
      }
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.cpu().X, 0x5A);
      EXPECT_EQ(fx_.cpu().m, 1);
    }
}

// A dungeon number past the table's last entry would land in other save data:
// the count is not filed, and it is cleared as for any dungeon but 8.
TEST_F(BossExit, DeathCountOutsideTheTableIsNotFiled) {
  for (uint8_t dungeon : {0x1C, 0xFF}) {
    SCOPED_TRACE(int(dungeon));
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E040C, dungeon);
    fx_.wram16(0x7EF403, 0x0123);
    fx_.call(0x00F9DD, kM1X1, GameFixture::Via::Jsl);
    fx_.expect_wram_changes({{0x7EF403, 0x00}, {0x7EF404, 0x00}});
  }
}

TEST_F(BossExit, DeathCountMatchesTheInterpreter) {
  for (GameWidth w : {kM0X1, kM1X1})
    for (uint8_t dungeon : {0x06, 0x08}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " dungeon " << int(dungeon));
      EXPECT_EQ(fx_.compare_with_interpreter(
                    0x00F9DD, w,
                    [dungeon](GameFixture &fx) {
                      fx.wram8(0x7E040C, dungeon);
                      fx.wram16(0x7EF403, 0x0456);
                      fx.cpu().A = 0xABCD;
                      fx.cpu().X = 0x33;
                    },
                    GameFixture::Via::Jsl),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
}

// ---------------------------------------------------------------------------
// The exit.

void exit_set_up(GameFixture &fx, uint8_t room) {
  // The stack away from page 1, whose bytes the work-RAM diff would skip.
  fx.cpu().S = 0x1EFF;
  fx.wram8(0x7E00A0, room);
  fx.wram8(0x7E00A1, 0x01);
  fx.wram8(0x7E040C, 0x04);
  fx.wram16(0x7EF403, 0x0007);
  fx.wram8(0x7E0403, 0x05);
  fx.wram8(0x7EF3C5, 0x02);
  fx.wram8(0x7EF282, 0x41);
  fx.wram8(0x7EF3CA, 0x44);
  for (uint32_t a : {0x7E037B, 0x7E003C, 0x7E003A, 0x7E03EF, 0x7E02E4, 0x7E0011, 0x7E00B0, 0x7E0200,
                     0x7E009A, 0x7E012C, 0x7E0130})
    fx.wram8(a, 0x77);
  fx.wram8(0x7E0010, 0x07);
  fx.wram8(0x7E010C, 0x09);
}

// What every exit does before it looks up the room: deaths filed, keys saved,
// bit 7 of the room's flags set before the room's data is saved.
Changes common_changes(uint8_t nextRoom) {
  return {{0x7EF3EB, 0x07},    {0x7EF403, 0x00},   {kSlotKeys, 1},      {0x7E0403, 0x85},
          {kSlotQuadrants, 2}, {kSeenFlags, 0x85}, {0x7E00A0, nextRoom}};
}

TEST_F(BossExit, ExitRoomChoosesTheNextModule) {
  struct {
    uint8_t room, next, module;
    bool music;
  } cases[] = {
      {0x11, 0x01, 0x13, false},  // index 0
      {0x33, 0x03, 0x13, false},  // index 2
      {0x44, 0x04, 0x16, true},   // index 3
      {0x22, 0x0B, 0x16, true},   // index 10, not 1: the search runs downward
      {0xCC, 0x0C, 0x16, true},   // index 11
  };
  for (GameWidth w : {kM0X1, kM1X1})
    for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << "width " << w << " room " << int(c.room));
      fx_.start(kRows, kRowCount);
      exit_set_up(fx_, c.room);
      fx_.call(0x00F945, w, GameFixture::Via::Jsl);
      Changes want = common_changes(c.next);
      want.push_back({kLogCount, 2});
      want.push_back({0x7E0010, c.module});
      want.push_back({0x7E010C, 0x08});
      want.push_back({0x7E0011, 0x00});
      want.push_back({0x7E00B0, 0x00});
      if (c.music) {
        want.push_back({0x7E012C, 0xF1});
        want.push_back({0x7E0130, 0xF1});
      }
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
    }
}

TEST_F(BossExit, ExitToRoom0DOpensTheInterface) {
  exit_set_up(fx_, 0x88);
  fx_.call(0x00F945, kM1X1, GameFixture::Via::Jsl);
  Changes want = common_changes(0x0D);
  want.push_back({kLogCount, 2});
  want.push_back({0x7E0010, 0x18});
  want.push_back({0x7E0011, 0x00});
  want.push_back({0x7E0200, 0x00});
  want.push_back({0x7E009A, 0x20});
  fx_.expect_wram_changes(want);
}

TEST_F(BossExit, ExitToRoom20AdvancesTheStory) {
  exit_set_up(fx_, 0x77);
  fx_.call(0x00F945, kM0X1, GameFixture::Via::Jsl);
  Changes want = common_changes(0x20);
  add_props(want, 2, false);  // the story is already at 3 when they load
  want.push_back({0x7EF3C5, 0x03});
  want.push_back({0x7EF282, 0x61});
  want.push_back({0x7EF3CA, 0x04});
  want.push_back({kSlotAncilla, 3});
  want.push_back({kLogCount, 3});
  for (uint32_t a : {0x7E037B, 0x7E003C, 0x7E003A, 0x7E03EF, 0x7E0011, 0x7E00B0})
    want.push_back({a, 0x00});
  want.push_back({0x7E02E4, 0x01});
  want.push_back({0x7E010C, 0x08});
  want.push_back({0x7E0010, 0x15});
  fx_.expect_wram_changes(want);
  EXPECT_EQ(fx_.wram8(0x7E00A1), 0x01);
}

// A room missing from the list would send the search on through the bytes
// after the table: it stops at index 0 and leaves room and module alone.
TEST_F(BossExit, RoomNotInTheListChangesNothingFurther) {
  exit_set_up(fx_, 0xF0);
  fx_.call(0x00F945, kM1X1, GameFixture::Via::Jsl);
  Changes want = common_changes(0xF0);
  want.pop_back();
  want.push_back({kLogCount, 2});
  fx_.expect_wram_changes(want);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
}

TEST_F(BossExit, ExitMatchesTheInterpreter) {
  for (GameWidth w : {kM0X1, kM1X1})
    for (uint8_t room : {0x11, 0x44, 0x77, 0x88, 0x22}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " room " << int(room));
      EXPECT_EQ(fx_.compare_with_interpreter(
                    0x00F945, w, [room](GameFixture &fx) { exit_set_up(fx, room); },
                    GameFixture::Via::Jsl),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
}

}  // namespace
