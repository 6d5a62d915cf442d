// The music of the boss rooms reached by a fall or a spiral staircase, and the
// spiral-stair step that runs into it after resetting the player. The music
// command byte lies in the stack page, which the work-RAM diff leaves out: the
// tests read it directly.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/boss_music_code.h"
#include "support/call_trace.h"
#include "support/game_fixture.h"

int Dungeon_AdvanceThenSetBossMusicUnorthodox_M1X1(CpuState *cpu);
int Dungeon_SetBossMusicUnorthodox_M0X1(CpuState *cpu);
int Dungeon_SetBossMusicUnorthodox_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kAdvanceThen = 0x02915B, kBossMusic = 0x029165;

const DispatchEntry kRows[] = {
    {kAdvanceThen, {nullptr, nullptr, nullptr, Dungeon_AdvanceThenSetBossMusicUnorthodox_M1X1}, 0},
    {kBossMusic,
     {nullptr, Dungeon_SetBossMusicUnorthodox_M0X1, nullptr, Dungeon_SetBossMusicUnorthodox_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The instructions from $02:915B to the RTS at $02:919A: the stair step, then
// the music routine that it runs into.
const std::string kCode = std::string("JSR $8B0C\nLDA #$38\nSTA $0464\nINC $B0\n") + kBossMusicCode;

constexpr uint8_t kPlayerReset = 0x8B;

void fill_image(GameFixture &fx) {
  fx.code(kAdvanceThen, kCode);
  fx.code(0x028B0C, call_trace::standin(kPlayerReset, "RTS\n"));
}

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

TEST(BossRoomMusicCode, InstructionsFillTheirAddresses) {
  Asm816 a(kAdvanceThen);
  ASSERT_TRUE(a.assemble(kCode) && a.finish()) << a.error();
  EXPECT_EQ(a.pc(), 0x02919Bu);
  EXPECT_EQ(a.label("play"), 0x029195u);
  EXPECT_EQ(a.label("done"), 0x029198u);
}

TEST(BossRoomMusicCode, EveryPlannedVariantIsNative) {
  GameFixture builtIn;
  builtIn.start();
  EXPECT_TRUE(builtIn.has_native(kAdvanceThen, kM1X1));
  for (GameWidth w : {kM0X1, kM1X1}) EXPECT_TRUE(builtIn.has_native(kBossMusic, w));
}

struct MusicCase {
  uint16_t room;
  uint8_t last, lastHigh;  // $0130 and the byte after it
  uint8_t pendants, pendantsHigh;
  int song;  // written to music_command, or -1
};
const MusicCase kMusicCases[] = {
    {0x0010, 0x15, 0x00, 0x01, 0x00, 0x1C},  // always
    {0x0010, 0x1C, 0x00, 0x00, 0x00, 0x1C},
    {0x0007, 0x15, 0x00, 0x00, 0x00, 0x15},  // pendant bit clear: again
    {0x0007, 0x12, 0x00, 0x01, 0x00, -1},    // pendant bit set
    {0x0007, 0xF1, 0x00, 0x01, 0x00, 0x15},  // ... unless the last command was the fade
    {0x0007, 0xF1, 0x05, 0x01, 0x00, 0x15},  // only the low byte of $0130 counts
    {0x0007, 0x12, 0x00, 0xFE, 0xFF, 0x15},  // only bit 0 of the pendant flags counts
    {0x0017, 0x11, 0x00, 0x00, 0x00, -1},    // already playing
    {0x0017, 0x11, 0x00, 0x01, 0x00, -1},
    {0x0017, 0x12, 0x00, 0x00, 0x00, 0x11},
    {0x0017, 0x12, 0x00, 0x01, 0x00, -1},
    {0x0017, 0xF1, 0x00, 0x01, 0x00, 0x11},
    {0x0117, 0xF1, 0x00, 0x00, 0x00, -1},  // the whole room word
    {0x0107, 0x12, 0x00, 0x00, 0x00, -1},
    {0x1010, 0x12, 0x00, 0x00, 0x00, -1},
    {0x0008, 0xF1, 0x00, 0x00, 0x00, -1},
};

void set_music_case(GameFixture &fx, const MusicCase &c) {
  fx.wram16(0x7E00A0, c.room);
  fx.wram8(0x7E0130, c.last);
  fx.wram8(0x7E0131, c.lastHigh);
  fx.wram8(0x7EF374, c.pendants);
  fx.wram8(0x7EF375, c.pendantsHigh);
}

class BossRoomMusic : public ::testing::Test {
 protected:
  void SetUp() override { fill_image(fx_); }
  GameFixture fx_;
};

TEST_F(BossRoomMusic, SongByRoomLastCommandAndPendant) {
  for (const MusicCase &c : kMusicCases)
    for (GameWidth w : {kM0X1, kM1X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << "room $" << c.room << " last $" << int(c.last)
                                      << " pendants $" << int(c.pendants) << " width " << w);
      fx_.start(kRows, kRowCount);
      set_music_case(fx_, c);
      fx_.wram8(0x7E012C, 0xAA);
      fx_.call(kBossMusic, w);
      fx_.expect_wram_changes({});  // bytes outside the stack page
      EXPECT_EQ(fx_.wram8(0x7E012C), c.song >= 0 ? c.song : 0xAA);
      EXPECT_EQ(fx_.cpu().m, 1);
    }
}

TEST_F(BossRoomMusic, StairStepResetsThePlayerSetsTheTimerAndAdvancesWhateverTheSong) {
  for (const MusicCase &c : {kMusicCases[0], kMusicCases[3]}) {
    SCOPED_TRACE(testing::Message() << std::hex << "room $" << c.room);
    fx_.start(kRows, kRowCount);
    set_music_case(fx_, c);
    fx_.wram8(0x7E00B0, 0x09);
    fx_.wram8(0x7E012C, 0xAA);
    fx_.call(kAdvanceThen, kM1X1);
    Changes want = {{0x7E0464, 0x38}, {0x7E00B0, 0x0A}};
    call_trace::add(want, {kPlayerReset});
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.wram8(0x7E012C), c.song >= 0 ? c.song : 0xAA);
  }
}

TEST_F(BossRoomMusic, RoutinesMatchTheInterpreter) {
  fx_.start(kRows, kRowCount);
  for (const MusicCase &c : kMusicCases)
    for (GameWidth w : {kM0X1, kM1X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << "room $" << c.room << " last $" << int(c.last)
                                      << " width " << w);
      const auto set_up = [&c](GameFixture &fx) {
        set_music_case(fx, c);
        fx.cpu().A = 0x5555;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kBossMusic, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  for (const MusicCase &c : {kMusicCases[2], kMusicCases[9]}) {
    EXPECT_EQ(fx_.compare_with_interpreter(kAdvanceThen, kM1X1,
                                           [&c](GameFixture &fx) { set_music_case(fx, c); }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
