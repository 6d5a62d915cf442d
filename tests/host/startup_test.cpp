// Whole-program runs of the built executable on a synthetic console image,
// with SDL's dummy video and audio drivers and a frame limit: exit codes of the
// start-up paths, the files of a first run, scripted input reaching work RAM
// and frame dumps whose pixels are the colour the image sets.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/rtl_game.h"
#include "startup_child.h"
#include "support/rom_image.h"

namespace {

// Every test of this program runs headless: message boxes become their stderr
// line and never wait for a click, also when the run has a display (the GL
// tests run under Xvfb).
const bool kHeadless = [] { return setenv("VIDIDUDURAV_HEADLESS", "1", 1) == 0; }();

// Backdrop colour the image sets (BGR555 pure red).
constexpr uint16_t kBackdrop = 0x001F;

// Reset: native mode, 8-bit registers, backdrop colour, display on, one byte
// of battery RAM written, then into the main loop at $8034. Main loop: ORs the auto-read pad
// registers into $0102/$0103, counts frames at $0104, keeps the first MSU-1 identity byte at
// $0105, clears the wait byte $12 and loops.
std::vector<uint8_t> synthetic_rom() {
  RomImage rom(RomLayout::LoRom, 0x100000);
  rom.title("HOST TEST").map_mode(0x20).rom_size_code(0x0A).chipset(0x02).ram_size_code(0x03);
  rom.reset_vector(0x8000).nmi_vector(0x80C9).irq_vector(0x82D8);
  // clang-format off
  const uint8_t lo = uint8_t(kBackdrop), hi = uint8_t(kBackdrop >> 8);
  rom.put_bytes(0x008000, {
      0x78,                    // SEI
      0x18, 0xFB,              // CLC; XCE
      0xE2, 0x30,              // SEP #$30
      0x9C, 0x21, 0x21,        // STZ $2121
      0xA9, lo,                // LDA #lo
      0x8D, 0x22, 0x21,        // STA $2122
      0xA9, hi,                // LDA #hi
      0x8D, 0x22, 0x21,        // STA $2122
      0x9C, 0x2C, 0x21,        // STZ $212C
      0xA9, 0x0F,              // LDA #$0F
      0x8D, 0x00, 0x21,        // STA $2100
      0xA9, 0x5A,              // LDA #$5A
      0x8F, 0x00, 0x00, 0x70,  // STA $70:0000 (battery RAM)
      0x4C, 0x34, 0x80,        // JMP $8034
  });
  rom.put_bytes(0x008034, {
      0xAD, 0x19, 0x42,  // LDA $4219
      0x0D, 0x03, 0x01,  // ORA $0103
      0x8D, 0x03, 0x01,  // STA $0103
      0xAD, 0x18, 0x42,  // LDA $4218
      0x0D, 0x02, 0x01,  // ORA $0102
      0x8D, 0x02, 0x01,  // STA $0102
      0xEE, 0x04, 0x01,  // INC $0104
      0xAD, 0x02, 0x20,  // LDA $2002 (MSU-1 identity: "S" while the unit is on)
      0x8D, 0x05, 0x01,  // STA $0105
      0x64, 0x12,        // STZ $12
      0x4C, 0x34, 0x80,  // JMP $8034
  });
  // clang-format on
  rom.put8(0x0080C9, 0x40);  // NMI: RTI
  rom.put8(0x0082D8, 0x40);  // IRQ: RTI
  rom.finalize();
  return rom.file_bytes();
}

class Startup : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.ok()) << "cannot copy " << VEXAL_EXE_PATH; }
  std::string write_rom(const std::string &name = "game.sfc") {
    return dir.write(name, synthetic_rom());
  }
  bool exists(const std::string &name) const { return std::filesystem::exists(dir.file(name)); }
  ProgramDir dir;
};

TEST_F(Startup, HelpExitsZeroEvenWithAnUnknownOption) {
  ChildResult r = dir.run({"--help"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
  r = dir.run({"--bogus", "--help"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_FALSE(exists("config.ini"));
  EXPECT_FALSE(exists("last_run_report.json"));
}

TEST_F(Startup, CommandLineErrorsExitTwoBeforeTouchingFiles) {
  ChildResult r = dir.run({"--bogus"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("unknown option"), std::string::npos) << r.err;
  r = dir.run({"--rom"});
  EXPECT_EQ(r.exit_code, 2);
  r = dir.run({"--coverage-capture=maybe"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_FALSE(exists("config.ini"));
  EXPECT_FALSE(exists("rom.cfg"));
}

TEST_F(Startup, NoRomAnywhereExitsOne) {
  const ChildResult r = dir.run({"--no-launcher"}, {"VIDIDUDURAV_RUN_FRAMES=1"});
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_TRUE(exists("config.ini"));  // configuration comes before the ROM
}

size_t count_of(const std::string &text, const std::string &what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

// A ROM the program cannot use ends the start through its fatal-error path:
// the reason goes to stderr once, before the program's own "unable to load
// rom", and nothing of the file is copied next to the program.
TEST_F(Startup, RefusedRomsNameTheirReasonOnceBeforeTheFatalError) {
  TempDir away;
  away.write("empty.sfc", std::string());
  away.write("short.sfc", std::string(100, 'x'));
  std::filesystem::create_directories(away.file("folder.sfc"));
  {  // 40 MB, sparse
    FILE *f = fopen(away.file("big.sfc").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    std::filesystem::resize_file(away.file("big.sfc"), 40000000);
  }
  RomImage huge_ram(RomLayout::LoRom, 0x8000);
  huge_ram.title("HUGE RAM").chipset(0x02).ram_size_code(0x0C).finalize();  // asks for 4 MiB
  away.write("huge_ram.sfc", huge_ram.file_bytes());
  struct Case {
    const char *file, *reason;
  } cases[] = {
      {"missing.sfc", "Cannot open '%s'"},
      {"empty.sfc", "'%s' is empty"},
      {"big.sfc", "'%s' is larger than 16777728 bytes"},
      {"folder.sfc", "'%s' is not a regular file"},
      {"short.sfc", "Failed to load rom: rom too small (100 bytes)"},
      {"huge_ram.sfc",
       "Failed to load rom: header asks for 4194304 bytes of battery RAM (at most 524288)"},
  };
  for (const Case &c : cases) {
    const std::string path = away.file(c.file);
    char reason[512];
    snprintf(reason, sizeof reason, c.reason, path.c_str());
    const ChildResult r = dir.run({path}, {"VIDIDUDURAV_RUN_FRAMES=1"}, 30);
    EXPECT_EQ(r.exit_code, 1) << c.file << "\n" << r.err;
    EXPECT_EQ(count_of(r.err, reason), 1u) << c.file << "\n" << r.err;
    ASSERT_NE(r.err.find("Error: unable to load rom"), std::string::npos) << r.err;
    EXPECT_LT(r.err.find(reason), r.err.find("Error: unable to load rom")) << c.file;
    // Nothing of the refusal on stdout, no second limit, no "rom loaded" in between.
    EXPECT_EQ(r.out.find("Failed to load rom"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Cannot open"), std::string::npos) << r.out;
    EXPECT_LE(count_of(r.err, "larger than"), 1u);
    EXPECT_LE(count_of(r.err, "Cannot open"), 1u);
    EXPECT_LE(count_of(r.err, "matches no known hash"), 1u) << r.err;
    EXPECT_LE(count_of(r.err, "is not a recognized ROM"), 1u) << r.err;
    if (count_of(r.err, "rom too large") + count_of(r.err, "larger than") != 0) {
      EXPECT_EQ(r.err.find("rom loaded"), std::string::npos) << r.err;
    }
  }
  // A file that cannot be read is not copied next to the program either.
  for (const char *name : {"empty.sfc", "big.sfc", "missing.sfc"})
    EXPECT_FALSE(exists(name)) << name;
}

TEST_F(Startup, AudioDisabledNeedsNoAudioDriver) {
  write_rom();
  dir.write("config.local.ini", std::string("[Sound]\nEnableAudio = 0\n"));
  const ChildResult r =
      dir.run({"game.sfc"}, {"VIDIDUDURAV_RUN_FRAMES=2", "SDL_AUDIODRIVER=no-such-driver"});
  EXPECT_NE(r.err.find("SDL init ok: video=dummy audio=(none)"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("SDL_Init FAILED"), std::string::npos);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("audio disabled in config"), std::string::npos);
}

TEST_F(Startup, FirstRunCreatesItsFilesAndTheSecondKeepsConfig) {
  write_rom();
  ChildResult r = dir.run({"game.sfc"}, {"VIDIDUDURAV_RUN_FRAMES=3"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("[config.ini] Generated default config next to the executable"),
            std::string::npos);
  for (const char *name :
       {"config.ini", "rom.cfg", "keybinds.ini", "saves", "last_run_report.json"})
    EXPECT_TRUE(exists(name)) << name;
  EXPECT_NE(dir.read("rom.cfg").find("game.sfc"), std::string::npos);
  EXPECT_NE(r.err.find("first frame simulated"), std::string::npos);
  EXPECT_NE(r.err.find("audio device opened"), std::string::npos) << r.err;
  // The joystick count is reported also when it is 0; the hint follows then.
  EXPECT_NE(r.out.find("[Gamepad] SDL reports "), std::string::npos) << r.out;
  if (r.out.find("[Gamepad] SDL reports 0 joystick(s)") != std::string::npos) {
    EXPECT_LT(r.out.find("[Gamepad] SDL reports 0 joystick(s)"),
              r.out.find("[Gamepad] No joysticks detected."));
  }

  const std::string edited = dir.read("config.ini") + "\n# kept\n";
  dir.write("config.ini", edited);
  r = dir.run({"game.sfc"}, {"VIDIDUDURAV_RUN_FRAMES=1"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(dir.read("config.ini"), edited);
  EXPECT_EQ(r.out.find("Generated default config"), std::string::npos);
}

TEST_F(Startup, ScriptedInputReachesWorkRamAndFramesAreDumped) {
  write_rom();
  dir.write("input.txt", std::string("wait 3\npress start 2\npress a\n"));
  const ChildResult r = dir.run({"--script", "input.txt", "--framedump", "dump", "game.sfc"},
                                {"VIDIDUDURAV_RUN_FRAMES=10", "VIDIDUDURAV_FRAMEDUMP_PIXELS=1"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("script: loaded 2 entries"), std::string::npos) << r.err;
  // Work RAM of the last dumped frame: Start ($4219 bit 4) and A ($4218 bit 7)
  // were seen, and the main loop ran once a frame.
  const std::string wram = dir.read("dump/frame_000009_wram.bin");
  ASSERT_EQ(wram.size(), 131072u) << r.err;
  EXPECT_EQ(uint8_t(wram[0x103]) & 0x10, 0x10);
  EXPECT_EQ(uint8_t(wram[0x102]) & 0x80, 0x80);
  EXPECT_GE(uint8_t(wram[0x104]), 9);
  // Before the press nothing was held.
  const std::string early = dir.read("dump/frame_000002_wram.bin");
  ASSERT_EQ(early.size(), 131072u);
  EXPECT_EQ(uint8_t(early[0x103]), 0);
  EXPECT_TRUE(exists("dump/frame_000000.json"));

  // The picture is the backdrop colour the image set: pure red.
  const std::string bmp = dir.read("dump/frame_000005.bmp");
  ASSERT_EQ(bmp.size(), 54u + 256u * 224u * 4u);
  for (size_t at : {size_t(0), size_t(128 * 224 + 100), size_t(256 * 224 - 1)}) {
    const size_t p = 54 + at * 4;
    EXPECT_GE(uint8_t(bmp[p + 2]), 0xF8) << at;  // red
    EXPECT_EQ(uint8_t(bmp[p + 1]), 0) << at;     // green
    EXPECT_EQ(uint8_t(bmp[p + 0]), 0) << at;     // blue
  }
}

// Run-ahead and rewind switched on from the environment run in play: the
// snapshot buffers are made once and the run ends normally.
TEST_F(Startup, RunAheadAndRewindRunInPlay) {
  write_rom();
  const ChildResult r = dir.run({"game.sfc"}, {"VIDIDUDURAV_RUN_FRAMES=30",
                                               "VIDIDUDURAV_RUNAHEAD=2",
                                               "VIDIDUDURAV_REWIND_INTERVAL=2",
                                               "VIDIDUDURAV_REWIND_DEPTH=8"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("[runahead] 2 frame(s)\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("[runahead] snapshot buffer is "), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("disabling run-ahead"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("[vexal_rewind] 8 snapshots every 2 frames (0.3s of history)\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("[vexal_rewind] snapshot is "), std::string::npos) << r.err;
}

// The MSU-1 setting "1" takes the unit's base from the ROM path: the path must
// reach the unit after the game registration has (re)initialised it.
TEST_F(Startup, Msu1BaseFromTheRomPathTurnsTheUnitOn) {
  write_rom();
  for (const bool on : {true, false}) {
    std::vector<std::string> env = {"VIDIDUDURAV_RUN_FRAMES=2"};
    if (on) env.push_back("VIDIDUDURAV_MSU1=1");
    const ChildResult r = dir.run({"--framedump", "dump", "game.sfc"}, env);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string wram = dir.read("dump/frame_000001_wram.bin");
    ASSERT_EQ(wram.size(), 131072u) << r.err;
    EXPECT_EQ(wram[0x105] == 'S', on) << r.out;
  }
}

TEST_F(Startup, BatterySaveIsWrittenDuringPlayNotOnlyAtExit) {
  write_rom();
  // The fatal-error drill ends the program on the 120th frame through Die,
  // which skips the battery save of a normal shutdown.
  const ChildResult r = dir.run({"game.sfc"}, {"VIDIDUDURAV_CRASH_TEST=die"});
  EXPECT_EQ(r.exit_code, 1) << r.err;
  const std::string srm = dir.read("saves/save.srm");
  ASSERT_EQ(srm.size(), 8192u) << r.err;
  EXPECT_EQ(uint8_t(srm[0]), 0x5A);
  EXPECT_FALSE(exists("saves/save.srm.tmp"));
}

TEST_F(Startup, TurboPresentsOnlyEverySixteenthFrame) {
  write_rom();
  const ChildResult r = dir.run(
      {"--framedump", "dump", "game.sfc"},
      {"VIDIDUDURAV_RUN_FRAMES=40", "VIDIDUDURAV_FRAMEDUMP_PIXELS=1", "VIDIDUDURAV_FORCE_TURBO=1"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (int f = 0; f < 40; f++) {
    char bmp[40], json[40];
    snprintf(bmp, sizeof bmp, "dump/frame_%06d.bmp", f);
    snprintf(json, sizeof json, "dump/frame_%06d.json", f);
    EXPECT_TRUE(exists(json)) << json;                  // every frame runs
    EXPECT_EQ(exists(bmp), f == 15 || f == 31) << bmp;  // frames 16 and 32 are shown
  }
}

TEST_F(Startup, AdaptiveWidescreenWidensThePictureToTheWindow) {
  write_rom();
  dir.write("config.local.ini",
            std::string("[Graphics]\nWidescreen = 1\nWindowSize = 1920x1080\n"));
  const ChildResult r = dir.run({"--framedump", "dump", "game.sfc"},
                                {"VIDIDUDURAV_RUN_FRAMES=3", "VIDIDUDURAV_FRAMEDUMP_PIXELS=1"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("adaptive widescreen: drawable=1920x1080 logical=398x224 extra=71"),
            std::string::npos)
      << r.err;
  const std::string bmp = dir.read("dump/frame_000001.bmp");
  ASSERT_EQ(bmp.size(), 54u + 398u * 224u * 4u);
  EXPECT_EQ(uint8_t(bmp[18]) | uint8_t(bmp[19]) << 8, 398);
}

TEST_F(Startup, OpenGLOutputPresentsUnderADisplay) {
  const char *display = getenv("DISPLAY");
  const char *driver = getenv("SDL_VIDEODRIVER");
  if (!display || (driver && strcmp(driver, "dummy") == 0)) GTEST_SKIP() << "no display";
  write_rom();
  dir.write("config.local.ini", std::string("[Graphics]\nOutputMethod = OpenGL\n"));
  std::vector<std::string> env = {"VIDIDUDURAV_RUN_FRAMES=5", std::string("DISPLAY=") + display,
                                  "SDL_VIDEODRIVER=x11"};
  if (const char *xa = getenv("XAUTHORITY")) env.push_back(std::string("XAUTHORITY=") + xa);
  // The system's GL driver and D-Bus keep allocations past SDL_Quit that a
  // sanitizer build of the program would report as leaks.
  const char *asan = getenv("ASAN_OPTIONS");
  env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                "detect_leaks=0");
  const ChildResult r = dir.run({"game.sfc"}, env);
  if (r.err.find("SDL_Init FAILED") != std::string::npos) GTEST_SKIP() << r.err;
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("renderer initialized: opengl"), std::string::npos) << r.err;
}

TEST_F(Startup, RomElsewhereIsCopiedNextToTheProgram) {
  TempDir other;
  const std::string rom = other.write("away.sfc", synthetic_rom());
  const ChildResult r = dir.run({rom}, {"VIDIDUDURAV_RUN_FRAMES=1"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(exists("away.sfc"));
  EXPECT_EQ(dir.read("rom.cfg"), dir.file("away.sfc") + "\n");
}

}  // namespace

// Start-up goes through the launcher's entry when nothing skips it. Without a
// display its screens open no window, so with a cached ROM the program plays
// as when the launcher is skipped and config.ini stays as it was.
TEST_F(Startup, LauncherWithoutScreensPlaysTheCachedRomAsWhenSkipped) {
  const std::string rom = write_rom();
  dir.write("rom.cfg", rom + "\n");
  ChildResult r = dir.run({"--no-launcher"}, {"VIDIDUDURAV_RUN_FRAMES=1"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string config = dir.read("config.ini");
  r = dir.run({}, {"VIDIDUDURAV_RUN_FRAMES=1"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("[Launcher] ROM: " + rom), std::string::npos) << r.out;
  EXPECT_NE(dir.read("last_run_report.json").find("launcher result 2"), std::string::npos);
  EXPECT_EQ(dir.read("config.ini"), config);
  EXPECT_FALSE(exists("launcher-window.ini"));
}

// A netplay match record reaches the launcher's entry before any window; this
// program negotiates no matches, so it refuses, says why and ends.
TEST_F(Startup, NetplayMatchRecordIsRefusedWithItsReason) {
  write_rom();
  const std::string record = dir.write("match.json", "{\"session\":1}");
  const ChildResult r =
      dir.run({}, {"VIDIDUDURAV_RUN_FRAMES=1", "REVOZE_NETPLAY_LAUNCH=" + record});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("netplay handoff: this build of the game cannot start a match"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(dir.read("match.json.status").rfind("{\"ok\":false,\"why\":\"this build", 0), 0u);
  EXPECT_EQ(r.err.find("first frame simulated"), std::string::npos);
}
