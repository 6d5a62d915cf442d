// The iris spotlight: the HDMA set-up of a closing or opening iris, the
// per-frame rebuild of the window table around the player with its wait for the
// beam and its end actions, the window of one line pair and the table reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/dma.h"
#include "runtime/program_module.h"
#include "runtime/revoze_toolkit.h"
#include "runtime/vexal.h"
#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/iris_code.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace {

constexpr uint32_t kClose = 0x00F28B, kOpen = 0x00F295, kInternal = 0x00F29D;
constexpr uint32_t kConfigure = 0x00F312, kReset = 0x00F427, kCircle = 0x00F4CC;
constexpr uint32_t kSpriteResetAll = 0x09C44E;
constexpr uint32_t kStaging = 0x7F7000, kTable = 0x7E1B00;
constexpr GameWidth kWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};

// The rows of this file's routines only, so that the stand-in for the sprite
// reset below runs whatever the rest of the game has built.
const std::vector<DispatchEntry> &iris_rows() {
  static const std::vector<DispatchEntry> rows = [] {
    std::vector<DispatchEntry> out;
    for (uint32_t i = 0; i < g_dispatch_table_count; i++) {
      const uint32_t pc = g_dispatch_table[i].pc24;
      if (pc == kClose || pc == kOpen || pc == kInternal || pc == kConfigure || pc == kReset ||
          pc == kCircle)
        out.push_back(g_dispatch_table[i]);
    }
    return out;
  }();
  return rows;
}

// Circle profile: entries 32, 64 and 96 give the small circles below their
// widths, 128 (the rim) is 0; the rest are non-zero filler.
uint8_t profile(int i) {
  switch (i) {
    case 32:
      return 0xC0;
    case 64:
      return 0x80;
    case 96:
      return 0x40;
    case 128:
      return 0x00;
    default:
      return uint8_t(0x21 + (i & 0x3F));
  }
}

// Radius steps (closing -2 to 0, opening +4 to $80), the indirect table the
// channels point at (not read by these routines) and the sprite-reset stand-in
// that leaves a mark.
void put_iris_rom(GameFixture &fx) {
  fx.code(kClose, kIrisStartSource);
  fx.code(kConfigure, kIrisTableSource);
  fx.code(kCircle, kIrisCircleSource);
  fx.rom().put_bytes(0x00F2FB, {0x70, 0x00, 0x1B, 0x70, 0xE0, 0x1B, 0x00});
  fx.rom().put16(0x00F302, 0xFFFE);
  fx.rom().put16(0x00F304, 0x0004);
  fx.rom().put16(0x00F30A, 0x0000);
  fx.rom().put16(0x00F30C, 0x0080);
  for (int i = 0; i <= 128; i++) fx.rom().put8(0x00F44B + uint32_t(i), profile(i));
  fx.code(kSpriteResetAll, "LDA #$A5\nSTA $7E0FDD\nRTL");
}

void start(GameFixture &fx) {
  fx.start(iris_rows().data(), uint32_t(iris_rows().size()));
}

// The player 88 lines below and $78 pixels right of the camera: centre line
// 100, centre X $80. Scratch and geometry words hold $AA so their writes show.
void put_player(GameFixture &fx) {
  fx.wram16(0x7E0020, 0x0258);
  fx.wram16(0x7E00E8, 0x0200);
  fx.wram16(0x7E0022, 0x0178);
  fx.wram16(0x7E00E2, 0x0100);
  for (uint32_t a = 0x7E0000; a < 0x7E0010; a++) fx.wram8(a, 0xAA);
  for (uint32_t a = 0x7E0670; a < 0x7E067C; a++) fx.wram8(a, 0xAA);
}

// Both copies of the window table hold $5555 before a rebuild.
void fill_tables(GameFixture &fx, uint16_t v) {
  for (uint32_t line = 0; line < 224; line++) {
    fx.wram16(kStaging + 2 * line, v);
    fx.wram16(kTable + 2 * line, v);
  }
}

// The beam at the start of a line, `line` lines into the frame.
void beam_to_line(uint32_t line) {
  const uint64_t target = g_vexal->masterAnchor +
                          (uint64_t(kLinesPerFrame) - g_vexal->vPos + line) * kMasterClocksPerLine -
                          g_vexal->hPos;
  vexal_sync_master_clock(g_vexal, target);
  g_cpu.master = target;
}

// The line the last read of $2137 latched (STAT78 resets the OPVCT byte order).
uint16_t latched_line() {
  cpu_read8(&g_cpu, 0, 0x213F);
  const uint8_t lo = cpu_read8(&g_cpu, 0, 0x213D);
  const uint8_t hi = cpu_read8(&g_cpu, 0, 0x213D) & 1;
  return uint16_t(hi << 8 | lo);
}

void add_word(std::vector<std::pair<uint32_t, uint8_t>> &out, uint32_t at, uint16_t v) {
  out.emplace_back(at, uint8_t(v));
  out.emplace_back(at + 1, uint8_t(v >> 8));
}

// The small circle of radius 4 around line 100 and column $80: lines 98-102.
uint16_t small_circle_line(uint32_t line) {
  switch (line) {
    case 98:
    case 102:
      return 0x827E;
    case 99:
    case 101:
      return 0x847C;
    case 100:
      return 0x867A;
    default:
      return 0x00FF;
  }
}

// ---------------------------------------------------------------------------

TEST(IrisSpotlightCode, AssembledLayoutsMeetTheRoutineAddresses) {
  struct {
    const char *text;
    uint32_t origin;
    std::vector<const char *> labels;
  } sources[] = {
      {kIrisStartSource, kClose, {"f295", "f29d", "f2e0", "f2ec", "f2f2", "f2fa"}},
      {kIrisTableSource,
       kConfigure,
       {"f34c", "f34f", "f35d", "f369", "f36e", "f371", "f374", "f37c", "f383", "f38b", "f392",
        "f398", "f39f", "f3b0", "f3b3", "f3c1", "f3d3", "f3d7", "f3de", "f3e7", "f3eb", "f3f7",
        "f3fb", "f3ff", "f40c", "f413", "f416", "f41f", "f423", "f427", "f42f", "f448", "f44b"}},
      {kIrisCircleSource,
       kCircle,
       {"f50a", "f51c", "f521", "f524", "f526", "f52d", "f530", "f538", "f53b", "f53d", "f53e"}},
  };
  for (const auto &s : sources) {
    Asm816 a(s.origin);
    ASSERT_TRUE(a.assemble(s.text) && a.finish()) << a.error();
    for (const char *label : s.labels)
      EXPECT_EQ(a.label(label), strtoul(label, nullptr, 16)) << label;
  }
}

TEST(IrisSpotlight, EveryPlannedVariantIsNative) {
  GameFixture fx;
  fx.start();
  for (GameWidth w : kWidths) {
    for (uint32_t pc : {kClose, kOpen, kConfigure, kReset, kCircle})
      EXPECT_TRUE(fx.has_native(pc, w)) << std::hex << pc << " width " << int(w);
    EXPECT_EQ(fx.has_native(kInternal, w), w == kM1X0) << "width " << int(w);
  }
}

// ---------------------------------------------------------------------------
// The table reset.

TEST(IrisSpotlight, ResetTableOpensEveryLineThroughTheDataBank) {
  for (GameWidth w : kWidths)
    for (uint8_t db : {0x00, 0x7E}) {
      SCOPED_TRACE(testing::Message() << "width " << int(w) << " DB $" << std::hex << int(db));
      GameFixture fx;
      put_iris_rom(fx);
      start(fx);
      fill_tables(fx, 0x1234);
      fx.cpu().DB = db;
      fx.call(kReset, w, GameFixture::Via::Jsl);
      std::vector<std::pair<uint32_t, uint8_t>> want;
      for (uint32_t line = 0; line < 224; line++) add_word(want, kTable + 2 * line, 0xFF00);
      fx.expect_wram_changes(want);
      EXPECT_EQ(fx.cpu().m, 1);
      EXPECT_EQ(fx.cpu().x, 1);
      EXPECT_EQ(fx.cpu().DB, db);
    }
}

TEST(IrisSpotlight, ResetTableMatchesTheInterpreter) {
  for (GameWidth w : kWidths) {
    SCOPED_TRACE(int(w));
    GameFixture fx;
    put_iris_rom(fx);
    start(fx);
    EXPECT_EQ(fx.compare_with_interpreter(
                  kReset, w, [](GameFixture &g) { fill_tables(g, 0x1234); }, GameFixture::Via::Jsl),
              "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

// ---------------------------------------------------------------------------
// The window of one line pair: radius $80 makes the profile index equal to the
// line counter and the half-width the entry with its low bit cleared.

struct CircleCase {
  const char *name;
  uint16_t centreX;
  uint8_t entry;
  uint16_t window;  // $08 after the call; $1234 = not written
  uint16_t left, right;
};

TEST(IrisSpotlight, CircleValueClampsTheEdgesOfOneLinePair) {
  const CircleCase cases[] = {
      {"inside the screen", 0x0080, 0x07, 0x867A, 0x007A, 0x0086},
      {"profile entry 0 leaves the pair", 0x0080, 0x00, 0x1234, 0x0000, 0x1234},
      {"left edge below 0", 0x0002, 0x06, 0x0800, 0x0000, 0x0008},
      {"right edge past 255", 0x00FE, 0x04, 0xFFFA, 0x00FA, 0x0102},
      {"both edges 255 give the empty window", 0x0120, 0x04, 0x00FF, 0x00FF, 0x0124},
      {"centre left of the screen", 0xFFF0, 0x04, 0xFF00, 0x0000, 0xFFF4},
      {"half-width 0", 0x0040, 0x01, 0x4040, 0x0040, 0x0040},
  };
  for (const CircleCase &c : cases)
    for (GameWidth w : kWidths) {
      SCOPED_TRACE(testing::Message() << c.name << ", width " << int(w));
      GameFixture fx;
      put_iris_rom(fx);
      fx.rom().put8(0x00F44B + 0x30, c.entry);
      start(fx);
      fx.wram16(0x7E067C, 0x0080);
      fx.wram16(0x7E0670, c.centreX);
      fx.wram16(0x7E0008, 0x1234);
      fx.wram16(0x7E0002, 0x1234);
      fx.wram_bytes(0x7E0000, {0xAA, 0xAA});
      fx.wram_bytes(0x7E000A, {0xAA, 0xAA});
      fx.cpu().A = 0x5530;  // line counter $30 in the low byte
      fx.call(kCircle, w);
      EXPECT_EQ(fx.wram16(0x7E0008), c.window);
      EXPECT_EQ(fx.wram16(0x7E0000), c.left);
      EXPECT_EQ(fx.wram16(0x7E0002), c.right);
      EXPECT_EQ(fx.wram16(0x7E000A), c.entry);
      EXPECT_EQ(fx.cpu().m, 0);
      EXPECT_EQ(fx.cpu().x, 0);
    }
}

TEST(IrisSpotlight, CircleValueMatchesTheInterpreter) {
  for (uint16_t centre : {0x0080, 0x0003, 0x00F0, 0x8000})
    for (GameWidth w : kWidths) {
      SCOPED_TRACE(testing::Message() << "centre " << centre << " width " << int(w));
      GameFixture fx;
      put_iris_rom(fx);
      start(fx);
      EXPECT_EQ(fx.compare_with_interpreter(kCircle, w,
                                            [&](GameFixture &g) {
                                              g.wram16(0x7E067C, 0x0037);
                                              g.wram16(0x7E0670, centre);
                                              g.set_width(w);
                                              g.cpu().A = 0x0021;
                                            }),
                "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

// ---------------------------------------------------------------------------
// The per-frame rebuild.

TEST(IrisSpotlight, RebuildWritesBothTablesAndStepsTheRadius) {
  for (GameWidth w : kWidths) {
    SCOPED_TRACE(testing::Message() << "width " << int(w));
    GameFixture fx;
    put_iris_rom(fx);
    start(fx);
    put_player(fx);
    fill_tables(fx, 0x5555);
    fx.wram16(0x7E067C, 4);
    fx.wram16(0x7E067E, 2);
    fx.cpu().DB = 0x7E;
    fx.call(kConfigure, w, GameFixture::Via::Jsl);

    std::vector<std::pair<uint32_t, uint8_t>> want;
    for (uint32_t line = 0; line < 224; line++) {
      add_word(want, kStaging + 2 * line, small_circle_line(line));
      add_word(want, kTable + 2 * line, small_circle_line(line));
    }
    // Scratch as the centre pair left it: edges $7A and $86, lines 100, window
    // $867A, profile entry $C0, centre line 100.
    for (auto [at, v] : std::vector<std::pair<uint32_t, uint16_t>>{{0x7E0000, 0x007A},
                                                                   {0x7E0002, 0x0086},
                                                                   {0x7E0004, 100},
                                                                   {0x7E0006, 100},
                                                                   {0x7E0008, 0x867A},
                                                                   {0x7E000A, 0x00C0},
                                                                   {0x7E000E, 100},
                                                                   {0x7E0670, 0x0080},
                                                                   {0x7E0674, 96},
                                                                   {0x7E0676, 104},
                                                                   {0x7E067A, 0}})
      add_word(want, at, v);
    want.emplace_back(0x7E067C, 8);  // radius 4 + 4
    fx.expect_wram_changes(want);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
    EXPECT_EQ(fx.cpu().DB, 0x7E);
  }
}

TEST(IrisSpotlight, RadiusZeroMasksTheWholePicture) {
  GameFixture fx;
  put_iris_rom(fx);
  start(fx);
  put_player(fx);
  fill_tables(fx, 0x5555);
  fx.wram16(0x7E067C, 0);
  fx.wram16(0x7E067E, 2);
  fx.call(kConfigure, kM1X1, GameFixture::Via::Jsl);
  for (uint32_t line = 0; line < 224; line++)
    ASSERT_EQ(fx.wram16(kTable + 2 * line), 0x00FF) << "line " << line;
  EXPECT_EQ(fx.wram16(0x7E067C), 4);
  EXPECT_EQ(fx.wram16(0x7E0000), 0xAAAA) << "no line pair was computed";
}

// A circle reaching past the lines available is squeezed into them, and only
// lines 0-223 of the staging buffer are written, whatever the centre.
TEST(IrisSpotlight, RebuildWritesOnlyTheScreenLines) {
  for (uint16_t playerY : {0x0258, 0x0200, 0x0300, 0x0100}) {
    SCOPED_TRACE(playerY);
    GameFixture fx;
    put_iris_rom(fx);
    start(fx);
    put_player(fx);
    fx.wram16(0x7E0020, playerY);
    fill_tables(fx, 0x5555);
    fx.wram16(kStaging - 2, 0x5555);
    fx.wram16(kStaging + 0x1C0, 0x5555);
    fx.wram16(0x7E067C, 0x7E);
    fx.wram16(0x7E067E, 0);
    fx.call(kConfigure, kM1X1, GameFixture::Via::Jsl);
    std::set<uint32_t> allowed;
    for (uint32_t i = 0; i < 0x1C0; i++) {
      allowed.insert(kStaging + i);
      allowed.insert(kTable + i);
    }
    for (uint32_t a = 0x7E0000; a < 0x7E0010; a++) allowed.insert(a);
    for (uint32_t a = 0x7E0670; a < 0x7E0680; a++) allowed.insert(a);
    for (const auto &[at, v] : fx.wram_changes())
      EXPECT_TRUE(allowed.count(at)) << "wrote $" << std::hex << at;
    for (uint32_t line = 0; line < 224; line++)
      EXPECT_EQ(fx.wram16(kTable + 2 * line), fx.wram16(kStaging + 2 * line));
    EXPECT_EQ(fx.wram16(0x7E067C), 0x7C);
  }
}

// Centre line 100, radius $7E: the start pair (lines -24 and 224) already lies
// inside the circle and takes the full radius, so line 223 gets the window of
// counter $7D (not the rim) and line 100 that of counter 2.
TEST(IrisSpotlight, SqueezedCircleTakesTheFullRadiusOnTheStartPair) {
  GameFixture fx;
  put_iris_rom(fx);
  for (int i = 0; i <= 128; i++) fx.rom().put8(0x00F44B + uint32_t(i), uint8_t(i));
  start(fx);
  put_player(fx);
  fx.wram16(0x7E067C, 0x7E);
  fx.wram16(0x7E067E, 0);
  fx.call(kConfigure, kM1X1, GameFixture::Via::Jsl);
  // Counter $7D: index ($7D * 256 / $7E) >> 1 = $7E, half-width 2 * (($7E * $7E) >> 8) = $7C.
  EXPECT_EQ(fx.wram16(kTable + 2 * 223), 0xFC04);
  // Counter 2: index 2, half-width 0.
  EXPECT_EQ(fx.wram16(kTable + 2 * 100), 0x8080);
  // Line 0 pairs with line 200 at counter $7E - 24: index $67, half-width 2 * $32.
  EXPECT_EQ(fx.wram16(kTable + 0), fx.wram16(kTable + 2 * 200));
  EXPECT_EQ(fx.wram16(kTable + 0), 0xE41C);
}

// The copy waits until the low 8 bits of the latched line reach 192: the last
// latch the routine made lies on lines 192-255 wherever the beam was.
TEST(IrisSpotlight, CopyWaitsForLine192) {
  for (uint32_t start_line = 0; start_line < kLinesPerFrame; start_line += 3) {
    SCOPED_TRACE(start_line);
    GameFixture fx;
    put_iris_rom(fx);
    start(fx);
    put_player(fx);
    fx.wram16(0x7E067C, 4);
    fx.wram16(0x7E067E, 2);
    beam_to_line(start_line);
    fx.call(kConfigure, kM1X1, GameFixture::Via::Jsl);
    const uint16_t line = latched_line();
    EXPECT_GE(line, 192);
    EXPECT_LT(line, 256);
    EXPECT_EQ(fx.wram16(kTable + 2 * 100), 0x867A);
  }
}

TEST(IrisSpotlight, RebuildMatchesTheInterpreter) {
  struct {
    uint16_t playerY, playerX, radius, step;
  } runs[] = {
      {0x0258, 0x0178, 4, 2},    {0x0258, 0x0178, 0x7E, 0}, {0x02C0, 0x0100, 0x30, 0},
      {0x0200, 0x01F8, 0x20, 2}, {0x0290, 0x0178, 0x10, 0},
  };
  for (const auto &r : runs)
    for (GameWidth w : kWidths) {
      SCOPED_TRACE(testing::Message()
                   << std::hex << r.playerY << " " << r.radius << " width " << int(w));
      GameFixture fx;
      put_iris_rom(fx);
      start(fx);
      EXPECT_EQ(fx.compare_with_interpreter(
                    kConfigure, w,
                    [&](GameFixture &g) {
                      put_player(g);
                      g.wram16(0x7E0020, r.playerY);
                      g.wram16(0x7E0022, r.playerX);
                      g.wram16(0x7E067C, r.radius);
                      g.wram16(0x7E067E, r.step);
                      g.cpu().DB = 0x7E;
                      beam_to_line(150);
                    },
                    GameFixture::Via::Jsl),
                "");
    }
}

// ---------------------------------------------------------------------------
// The end of an iris.

struct EndCase {
  const char *name;
  uint16_t step;     // 0 closing, 2 opening
  uint8_t module;    // direct page $10
  uint8_t indoors;   // direct page $1B
  uint8_t music;     // $0132
  uint8_t restored;  // $010C
  int ambient;       // expected $012D, -1 = untouched
  int musicCommand;  // expected $012C, -1 = untouched
};

TEST(IrisSpotlight, EndOfTheIris) {
  const EndCase cases[] = {
      {"closing in the dungeon outdoors", 0, 0x07, 0, 0x12, 0x09, 0x0C, 0x12},
      {"opening in the spotlight module", 2, 0x10, 0, 0x05, 0x07, 0x0C, 0x05},
      {"dungeon indoors: music only", 0, 0x07, 1, 0x12, 0x07, -1, 0x12},
      {"no music to start", 2, 0x07, 0, 0xFF, 0x07, 0x0C, -1},
      {"another module", 0, 0x05, 0, 0x12, 0x07, -1, -1},
      {"back to module 6 resets the sprites", 2, 0x05, 1, 0x12, 0x06, -1, -1},
  };
  for (const EndCase &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    put_iris_rom(fx);
    start(fx);
    put_player(fx);
    fill_tables(fx, 0x5555);
    fx.wram16(0x7E067C, c.step ? 0x7C : 2);  // one step from the end word
    fx.wram16(0x7E067E, c.step);
    fx.wram8(0x7E0010, c.module);
    fx.wram8(0x7E0011, 0x0F);
    fx.wram8(0x7E00B0, 0x03);
    fx.wram8(0x7E0013, 0x0F);
    fx.wram8(0x7E001B, c.indoors);
    fx.wram8(0x7E008A, 0x43);
    fx.wram8(0x7F5B43, 0xC7);
    fx.wram8(0x7F5B42, 0x37);
    fx.wram8(0x7E0132, c.music);
    fx.wram8(0x7E010C, c.restored);
    fx.wram8(0x7E012C, 0x99);
    fx.wram8(0x7E012D, 0x99);
    fx.wram8(0x7E0FDD, 0x00);
    fx.cpu().DB = 0x7E;
    fx.call(kConfigure, kM1X1, GameFixture::Via::Jsl);

    EXPECT_EQ(fx.wram16(0x7E067C), c.step ? 0x80 : 0);
    EXPECT_EQ(fx.wram8(0x7E00B0), 0);
    EXPECT_EQ(fx.wram8(0x7E0011), 0);
    EXPECT_EQ(fx.wram8(0x7E0010), c.restored);
    EXPECT_EQ(fx.wram8(0x7E012D), c.ambient < 0 ? 0x99 : c.ambient);
    EXPECT_EQ(fx.wram8(0x7E012C), c.musicCommand < 0 ? 0x99 : c.musicCommand);
    EXPECT_EQ(fx.wram8(0x7E0FDD), c.restored == 6 ? 0xA5 : 0x00);
    if (c.step == 0) {
      EXPECT_EQ(fx.wram8(0x7E0013), 0x80);
      bool screenOff = false;
      for (const auto &wr : fx.ppu_writes())
        if (wr.reg == 0x2100) screenOff = wr.value == 0x80;
      EXPECT_TRUE(screenOff) << "INIDISP $80 at once";
      // Radius 2: only line 100 is open, with half-width 2.
      EXPECT_EQ(fx.wram16(kTable + 2 * 100), 0x827E) << "the last table stays";
      EXPECT_EQ(fx.wram16(kTable + 2 * 99), 0x00FF);
    } else {
      EXPECT_EQ(fx.wram8(0x7E0013), 0x0F);
      for (uint32_t line = 0; line < 224; line++)
        ASSERT_EQ(fx.wram16(kTable + 2 * line), 0xFF00) << "line " << line;
    }
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
    EXPECT_EQ(fx.cpu().DB, 0x7E);
  }
}

TEST(IrisSpotlight, EndMatchesTheInterpreter) {
  for (uint16_t step : {0, 2})
    for (uint8_t restored : {0x06, 0x09}) {
      SCOPED_TRACE(testing::Message() << step << " " << int(restored));
      GameFixture fx;
      put_iris_rom(fx);
      start(fx);
      EXPECT_EQ(fx.compare_with_interpreter(
                    kConfigure, kM0X1,
                    [&](GameFixture &g) {
                      put_player(g);
                      g.wram16(0x7E067C, step ? 0x7C : 2);
                      g.wram16(0x7E067E, step);
                      g.wram8(0x7E0010, 0x07);
                      g.wram8(0x7E008A, 0x12);
                      g.wram8(0x7F5B12, 0x5A);
                      g.wram8(0x7E0132, 0x03);
                      g.wram8(0x7E010C, restored);
                      beam_to_line(180);
                    },
                    GameFixture::Via::Jsl),
                "");
    }
}

// A step that never meets the end word never ends the iris.
TEST(IrisSpotlight, RadiusPastTheEndWordKeepsGoing) {
  GameFixture fx;
  put_iris_rom(fx);
  start(fx);
  put_player(fx);
  fx.wram16(0x7E067C, 0x7F);  // odd: -2 steps jump over 0
  fx.wram16(0x7E067E, 0);
  fx.wram8(0x7E0010, 0x07);
  fx.wram8(0x7E0011, 0x0F);
  for (int frame = 0; frame < 70; frame++) {
    fx.call(kConfigure, kM1X1, GameFixture::Via::Jsl);
    ASSERT_EQ(fx.wram8(0x7E0011), 0x0F) << "frame " << frame;
  }
  EXPECT_EQ(fx.wram16(0x7E067C), 0xFFF3);
}

// ---------------------------------------------------------------------------
// The start of an iris.

struct StartCase {
  const char *name;
  uint32_t entry;
  uint8_t indoors;
  uint16_t radiusAfter, step;
};

TEST(IrisSpotlight, StartProgramsTheWindowChannelsAndBuildsTheFirstTable) {
  const StartCase cases[] = {
      {"closing outdoors", kClose, 0, 0x7C, 0},
      {"closing indoors", kClose, 1, 0x7C, 0},
      {"opening outdoors", kOpen, 0, 0x04, 2},
  };
  for (const StartCase &c : cases)
    for (GameWidth w : kWidths) {
      SCOPED_TRACE(testing::Message() << c.name << ", width " << int(w));
      GameFixture fx;
      put_iris_rom(fx);
      start(fx);
      put_player(fx);
      fill_tables(fx, 0x5555);
      fx.wram8(0x7E001B, c.indoors);
      fx.wram8(0x7E001C, 0x17);
      fx.wram8(0x7E001D, 0x04);
      fx.wram_bytes(0x7E009B, {0x00, 0x11, 0x22, 0x33});
      fx.wram8(0x7E0013, 0x03);
      cpu_write8(&g_cpu, 0, 0x420C, 0xC1);
      for (uint16_t reg = 0x4360; reg < 0x4380; reg++) cpu_write8(&g_cpu, 0, reg, 0xFF);
      fx.cpu().DB = 0x00;
      fx.call(c.entry, w, GameFixture::Via::Jsl);

      EXPECT_EQ(fx.wram16(0x7E067E), c.step);
      EXPECT_EQ(fx.wram16(0x7E067C), c.radiusAfter);
      // Indirect HDMA, two bytes a line to $2126/$2127 (WH0, WH1), the table at
      // $00:F2FB and its data in bank $00; the line counters and the size
      // bytes are left as they were.
      const uint8_t registers[8] = {0x41, 0x26, 0xFB, 0xF2, 0x00, 0xFF, 0xFF, 0x00};
      for (uint16_t ch : {6, 7}) {
        for (uint16_t i = 0; i < 8; i++)
          EXPECT_EQ(cpu_read8(&g_cpu, 0, uint16_t(0x4300 + 16 * ch + i)), registers[i])
              << "$43" << ch << i;
        EXPECT_EQ(g_dma->channel[ch].hdmaActive, 0) << "HDMA off until the next NMI";
      }
      EXPECT_EQ(g_dma->channel[0].hdmaActive, 0);
      EXPECT_EQ(fx.wram8(0x7E0096), 0x33);
      EXPECT_EQ(fx.wram8(0x7E0097), 0x03);
      EXPECT_EQ(fx.wram8(0x7E0098), 0x33);
      EXPECT_EQ(fx.wram8(0x7E001E), 0x17);
      EXPECT_EQ(fx.wram8(0x7E001F), 0x04);
      if (c.indoors)
        EXPECT_EQ(fx.wram16(0x7E009C) | fx.wram8(0x7E009E) << 16, 0x332211);
      else
        EXPECT_EQ(fx.wram16(0x7E009C) | fx.wram8(0x7E009E) << 16, 0x804020);
      EXPECT_EQ(fx.wram8(0x7E009B), 0x80);
      EXPECT_EQ(fx.wram8(0x7E0013), 0x0F);
      EXPECT_EQ(fx.wram16(kTable + 2 * 100), fx.wram16(kStaging + 2 * 100));
      EXPECT_NE(fx.wram16(kTable + 2 * 100), 0x5555) << "the first table is built";
      EXPECT_EQ(fx.cpu().m, 1);
      EXPECT_EQ(fx.cpu().x, 1);
      EXPECT_EQ(fx.cpu().DB, 0x00);
    }
}

TEST(IrisSpotlight, StartMatchesTheInterpreter) {
  for (uint32_t entry : {kClose, kOpen})
    for (GameWidth w : kWidths) {
      SCOPED_TRACE(testing::Message() << std::hex << entry << " width " << int(w));
      GameFixture fx;
      put_iris_rom(fx);
      start(fx);
      EXPECT_EQ(fx.compare_with_interpreter(
                    entry, w,
                    [&](GameFixture &g) {
                      put_player(g);
                      g.wram8(0x7E001C, 0x13);
                      g.wram8(0x7E001D, 0x02);
                      beam_to_line(120);
                    },
                    GameFixture::Via::Jsl),
                "");
    }
}

}  // namespace
