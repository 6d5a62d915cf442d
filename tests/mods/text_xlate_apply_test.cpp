// The translation layer's C interface: loading and its refusals, identity and
// report, and the ROM, work-RAM and VRAM passes on consoles built here,
// including text that a small game uploads to VRAM by DMA each frame.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hw/ppu.h"
#include "mods/vexal_text_xlate_c.h"
#include "runtime/cart.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/generic_frame_driver.h"
#include "runtime/vexal.h"
#include "support/console_fixture.h"
#include "support/machine_image.h"
#include "support/temp_dir.h"

namespace {

std::string identity(int capacity = 32) {
  char buf[64];
  std::memset(buf, '#', sizeof buf);
  vexal_text_xlate_identity_c(buf, capacity);
  return buf;
}

std::string report(const char *command = nullptr) {
  char buf[1024];
  const int n = vexal_text_xlate_debug_json_c(command, buf, sizeof buf);
  EXPECT_EQ(size_t(n), std::strlen(buf));
  return buf;
}

uint8_t vram_at(uint32_t a) {
  const uint16_t w = g_ppu->vram[a >> 1];
  return uint8_t(a & 1 ? w >> 8 : w);
}

void put_vram(uint32_t a, const std::string &bytes) {
  for (size_t i = 0; i < bytes.size(); i++) {
    uint16_t &w = g_ppu->vram[(a + i) >> 1];
    const uint8_t v = uint8_t(bytes[i]);
    w = (a + i) & 1 ? uint16_t((w & 0xFF) | v << 8) : uint16_t((w & 0xFF00) | v);
  }
}

std::string vram_text(uint32_t a, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; i++) s.push_back(char(vram_at(uint32_t(a + i))));
  return s;
}

class TextXlate : public ::testing::Test {
 protected:
  void SetUp() override { vexal_text_xlate_shutdown_c(); }
  void TearDown() override { vexal_text_xlate_shutdown_c(); }
  // Writes the table and loads it in the given language; fails the test when refused.
  void load(const std::string &table, const char *language) {
    path_ = dir_.write("table.xlt", table);
    ASSERT_EQ(vexal_text_xlate_init_c(path_.c_str(), language), 1)
        << vexal_text_xlate_last_error_c();
  }
  TempDir dir_;
  std::string path_;
};

TEST_F(TextXlate, LoadRefusalsLeaveTheLayerOffWithTheirMessage) {
  EXPECT_EQ(vexal_text_xlate_init_c(nullptr, "fr"), 0);
  EXPECT_STREQ(vexal_text_xlate_last_error_c(), "missing translation table path");
  EXPECT_EQ(vexal_text_xlate_init_c("", "fr"), 0);
  EXPECT_STREQ(vexal_text_xlate_last_error_c(), "missing translation table path");
  EXPECT_EQ(identity(), "off");

  const std::string missing = dir_.file("none.xlt");
  EXPECT_EQ(vexal_text_xlate_init_c(missing.c_str(), "fr"), 0);
  EXPECT_EQ(vexal_text_xlate_last_error_c(), "cannot open translation table: " + missing);
  EXPECT_EQ(identity(), "off");

  const std::string bad = dir_.write(
      "bad.xlt", "[[glyph]]\nchar = \"a\"\nhex = \"01\"\n[[rom_patch]]\n[[vram_patch]]\nwhat\n");
  EXPECT_EQ(vexal_text_xlate_init_c(bad.c_str(), "fr"), 0);
  EXPECT_STREQ(vexal_text_xlate_last_error_c(), "invalid translation line 6");
  EXPECT_EQ(identity(), "off");
  // What was parsed before the bad line still shows in the report's counts.
  EXPECT_EQ(report(),
            "{\"ok\":true,\"language\":\"fr\",\"effective_language\":\"fr\",\"table\":\"" + bad +
                "\",\"rom_patches\":1,\"ram_patches\":0,\"vram_patches\":1,\"glyphs\":1,"
                "\"language_fallbacks\":0,\"rom_applies\":0,\"ram_applies\":0,\"vram_applies\":0}");

  vexal_text_xlate_shutdown_c();
  EXPECT_STREQ(vexal_text_xlate_last_error_c(), "");
}

TEST_F(TextXlate, IdentityFollowsTheActiveLanguageAndItsBuffer) {
  vexal_text_xlate_set_language_c("fr-CA");
  EXPECT_EQ(identity(), "off");  // nothing loaded
  load("", "fr-CA");
  struct Case {
    int capacity;
    std::string text;
  } cases[] = {{32, "fr-CA"}, {6, "fr-CA"}, {5, "fr-C"}, {3, "fr"}, {1, ""}};
  for (const Case &c : cases) EXPECT_EQ(identity(c.capacity), c.text) << c.capacity;
  char untouched[4] = "abc";
  vexal_text_xlate_identity_c(untouched, 0);
  vexal_text_xlate_identity_c(nullptr, 8);
  EXPECT_STREQ(untouched, "abc");
  vexal_text_xlate_set_language_c(nullptr);
  EXPECT_EQ(identity(), "off");
  vexal_text_xlate_set_language_c("de");
  EXPECT_EQ(identity(), "de");
  load("", nullptr);
  EXPECT_EQ(identity(), "off");
}

TEST_F(TextXlate, ReportCommandsAndBufferRules) {
  EXPECT_EQ(report(),
            "{\"ok\":true,\"language\":\"off\",\"effective_language\":\"off\",\"table\":\"\","
            "\"rom_patches\":0,\"ram_patches\":0,\"vram_patches\":0,\"glyphs\":0,"
            "\"language_fallbacks\":0,\"rom_applies\":0,\"ram_applies\":0,\"vram_applies\":0}");
  EXPECT_EQ(report("stats"), report(nullptr));
  const std::string unsupported = "{\"ok\":false,\"error\":\"unsupported xlate command\"}";
  EXPECT_EQ(report(""), unsupported);
  EXPECT_EQ(report("Stats"), unsupported);

  char small[8] = "zzzzzzz";
  EXPECT_EQ(vexal_text_xlate_debug_json_c("x", small, 8), int(unsupported.size()));
  EXPECT_STREQ(small, "{\"ok\":f");
  EXPECT_EQ(vexal_text_xlate_debug_json_c(nullptr, small, 0), 0);
  EXPECT_EQ(vexal_text_xlate_debug_json_c(nullptr, nullptr, 8), 0);

  // Language chain pt -> es -> en: the effective language is the chain's end.
  const std::string table =
      dir_.write("a\"b\\c\td/t.xlt", "fallback_pt = \"es\"\nes_fallback = \"en\"\n");
  ASSERT_EQ(vexal_text_xlate_init_c(table.c_str(), "pt"), 1);
  EXPECT_EQ(report(),
            "{\"ok\":true,\"language\":\"pt\",\"effective_language\":\"en\",\"table\":\"" +
                dir_.path() +
                "/a\\\"b\\\\c\\td/t.xlt\",\"rom_patches\":0,"
                "\"ram_patches\":0,\"vram_patches\":0,\"glyphs\":0,"
                "\"language_fallbacks\":2,\"rom_applies\":0,\"ram_applies\":0,"
                "\"vram_applies\":0}");
  // Other control bytes of a path are written as \u escapes so the report stays JSON.
  const std::string ctl = dir_.write(
      "c\x01"
      "d.xlt",
      "");
  ASSERT_EQ(vexal_text_xlate_init_c(ctl.c_str(), "en"), 1);
  EXPECT_NE(report().find("\"table\":\"" + dir_.path() + "/c\\u0001d.xlt\""), std::string::npos)
      << report();
}

// ---- Passes on a console with a 32 KiB ROM ----

RomImage small_rom() {
  RomImage rom(RomLayout::LoRom, 0x8000);
  const char text[] = "HELLO";
  for (int i = 0; i < 5; i++) rom.data()[0x100 + i] = uint8_t(text[i]);
  for (int i = 0; i < 3; i++) rom.data()[0x7FFD + i] = uint8_t("END"[i]);
  return rom;
}

std::string rom_text(const Cart *cart, uint32_t offset, size_t n) {
  return std::string(reinterpret_cast<const char *>(cart->rom + offset), n);
}

TEST_F(TextXlate, RomPassTranslatesRestoresAndSwitches) {
  ConsoleFixture f(small_rom());
  ASSERT_EQ(f.cart()->romSize, 0x8000u);
  load(
      "fallback_pt = \"fr\"\n"
      "[[rom_patch]]\naddress = 0x100\nsource_hex = \"48454C4C4F\"\n"  // HELLO
      "fr = \"SALUT\"\nde_hex = \"48414C4C4F\"\n"                      // HALLO
      "[[rom_patch]]\naddress = 0x7FFD\nsource_hex = \"454E44\"\nfr = \"FIN\"\n"
      "[[rom_patch]]\naddress = 0x7FFE\nsource_hex = \"4E44\"\nfr = \"XX\"\n"  // ends at the end
      "[[rom_patch]]\naddress = 0x7FFF\nsource_hex = \"4400\"\nfr = \"YY\"\n"  // one byte past the
                                                                               // end
      "[[rom_patch]]\naddress = 0x200\nsource_hex = \"4142\"\nfr = \"CD\"\n"   // ROM holds no
                                                                               // version
      "[[rom_patch]]\naddress = 0x300\nsource_hex = \"00\"\nfr = \"LONG\"\n",  // length differs
      "pt");
  vexal_text_xlate_on_frame_c();
  Cart *cart = f.cart();
  EXPECT_EQ(rom_text(cart, 0x100, 5), "SALUT");  // pt falls back to fr
  EXPECT_EQ(rom_text(cart, 0x7FFD, 3), "FIN");
  EXPECT_EQ(rom_text(cart, 0x200, 2), std::string("\0\0", 2));
  EXPECT_EQ(cart->rom[0x300], 0);
  // The third patch read "ND" before the second patch wrote "IN" over it.
  EXPECT_NE(report().find("\"rom_applies\":2,"), std::string::npos) << report();

  // The pass runs once per load or language change.
  std::memcpy(cart->rom + 0x100, "HELLO", 5);
  vexal_text_xlate_on_frame_c();
  EXPECT_EQ(rom_text(cart, 0x100, 5), "HELLO");

  vexal_text_xlate_set_language_c("de");
  std::memcpy(cart->rom + 0x100, "SALUT", 5);
  vexal_text_xlate_on_frame_c();
  EXPECT_EQ(rom_text(cart, 0x100, 5), "HALLO");  // one translation replaces another
  EXPECT_EQ(rom_text(cart, 0x7FFD, 3), "END");   // no German: the source comes back

  vexal_text_xlate_set_language_c("off");
  vexal_text_xlate_on_frame_c();
  EXPECT_EQ(rom_text(cart, 0x100, 5), "HELLO");
  EXPECT_NE(report().find("\"rom_applies\":5,"), std::string::npos) << report();
}

TEST_F(TextXlate, RomPassWaitsForAConsoleOnlyUntilTheFrameThatFindsNone) {
  VexalConsole *saved = g_vexal;
  g_vexal = nullptr;
  load("[[rom_patch]]\naddress = 0\nsource_hex = \"00\"\nfr_hex = \"01\"\n", "fr");
  vexal_text_xlate_on_frame_c();  // no console: the ROM pass ends and is not due again
  g_vexal = saved;
  ConsoleFixture f(small_rom());
  vexal_text_xlate_on_frame_c();
  EXPECT_EQ(f.cart()->rom[0], 0);
  vexal_text_xlate_set_language_c("fr");
  vexal_text_xlate_on_frame_c();
  EXPECT_EQ(f.cart()->rom[0], 1);
}

TEST_F(TextXlate, RamPassAddressesAndRepeatsEveryFrame) {
  ConsoleFixture f(small_rom());
  uint8_t *wram = f.console()->wram;
  load(
      "[[ram_patch]]\naddress = 0x7F0010\nsource_hex = \"4142\"\nfr = \"xy\"\n"
      "[[entry]]\naddress = 0x001234\nsource_hex = \"41\"\nfr = \"z\"\n"
      "[[glyph_label]]\naddress = 0x800000\nsource_hex = \"41\"\nfr = \"w\"\n"
      "[[ram_patch]]\naddress = 0x1FFFF\nsource_hex = \"41\"\nfr = \"e\"\n"
      "[[ram_patch]]\naddress = 0x1FFFF\nsource_hex = \"4142\"\nfr = \"qq\"\n"
      "[[ram_patch]]\naddress = 0x7E0300\nsource_hex = \"41\"\nde = \"d\"\n",  // no French
      "fr");
  std::memcpy(wram + 0x10010, "AB", 2);
  wram[0x1234] = 'A';
  wram[0x0000] = 'A';  // 0x800000 would wrap here if it were masked
  wram[0x1FFFF] = 'A';
  wram[0x300] = 'A';
  vexal_text_xlate_on_frame_c();
  EXPECT_EQ(std::string(reinterpret_cast<char *>(wram + 0x10010), 2), "xy");
  EXPECT_EQ(wram[0x1234], 'z');
  EXPECT_EQ(wram[0x0000], 'A');
  EXPECT_EQ(wram[0x1FFFF], 'e');
  EXPECT_EQ(wram[0x300], 'A');

  // The game writes its text again: the next frame translates it again.
  wram[0x1234] = 'A';
  vexal_text_xlate_on_frame_c();
  EXPECT_EQ(wram[0x1234], 'z');
  // Memory holding none of the patch's versions is left alone.
  wram[0x1234] = 'Q';
  vexal_text_xlate_on_frame_c();
  EXPECT_EQ(wram[0x1234], 'Q');
  // Work RAM keeps the translation when the language goes off.
  vexal_text_xlate_set_language_c(nullptr);
  vexal_text_xlate_on_frame_c();
  EXPECT_EQ(wram[0x1FFFF], 'e');
  EXPECT_NE(report().find("\"ram_applies\":4,"), std::string::npos) << report();
}

TEST_F(TextXlate, VramPassEdgesAndGuards) {
  ConsoleFixture f(small_rom());
  ASSERT_NE(g_ppu, nullptr);
  std::memset(g_ppu->vram, 0, sizeof g_ppu->vram);
  put_vram(0xFFFE, "\x11\x22");
  put_vram(0x4000, "ab");
  put_vram(0x5000, "zz");  // none of its versions, but guarded
  put_vram(0x6000, "GU");
  put_vram(0x5100, "zz");  // guard does not match
  put_vram(0x7000, "ab");
  load(
      "[[vram_patch]]\naddress = 0xFFFF\nsource_hex = \"22\"\nfr_hex = \"99\"\n"
      "[[vram_patch]]\naddress = 0xFFFF\nsource_hex = \"2200\"\nfr_hex = \"9999\"\n"
      "[[vram_patch]]\naddress = 0x4000\nsource_hex = \"6162\"\nfr = \"AB\"\n"
      "[[vram_patch]]\naddress = 0x5000\nsource_hex = \"6162\"\nfr = \"GD\"\n"
      "guard_address = 0x6000\nguard_hex = \"4755\"\n"
      "[[vram_patch]]\naddress = 0x5100\nsource_hex = \"6162\"\nfr = \"NO\"\n"
      "guard_address = 0x6000\nguard_hex = \"4756\"\n"
      "[[vram_patch]]\naddress = 0x5200\nsource_hex = \"6162\"\nfr = \"NO\"\n"
      "guard_address = 0xFFFF\nguard_hex = \"2200\"\n"              // guard runs past VRAM
      "[[vram_patch]]\naddress = 0x7000\nsource_hex = \"6162\"\n",  // no replacement
      "fr");
  vexal_text_xlate_on_frame_c();
  EXPECT_EQ(g_ppu->vram[0x7FFF], 0x9911);  // high byte of the last word only
  EXPECT_EQ(vram_text(0x4000, 2), "AB");
  EXPECT_EQ(vram_text(0x5000, 2), "GD");
  EXPECT_EQ(vram_text(0x5100, 2), "zz");
  EXPECT_EQ(vram_text(0x5200, 2), std::string("\0\0", 2));
  EXPECT_EQ(vram_text(0x7000, 2), "ab");
  EXPECT_NE(report().find("\"vram_applies\":3}"), std::string::npos) << report();
}

TEST_F(TextXlate, VramPassRunsAgainOnlyAfterAWriteThroughTheDataPort) {
  ConsoleFixture f(small_rom());
  std::memset(g_ppu->vram, 0, sizeof g_ppu->vram);
  put_vram(0x0200, "ab");
  load("[[vram_patch]]\naddress = 0x200\nsource_hex = \"6162\"\nfr = \"AB\"\n", "fr");
  vexal_text_xlate_on_frame_c();
  ASSERT_EQ(vram_text(0x200, 2), "AB");

  put_vram(0x0200, "ab");  // straight into the array: no hook, no new pass
  vexal_text_xlate_on_frame_c();
  EXPECT_EQ(vram_text(0x200, 2), "ab");

  // Any byte through $2118 (here word $0400, far from the patch) marks VRAM changed.
  vexal_write(f.console(), 0x002116, 0x00);
  vexal_write(f.console(), 0x002117, 0x04);
  vexal_write(f.console(), 0x002118, 0x5A);
  vexal_text_xlate_on_frame_c();
  EXPECT_EQ(vram_text(0x200, 2), "AB");
  EXPECT_EQ(g_ppu->vram[0x400] & 0xFF, 0x5A);

  // A new load marks VRAM changed by itself.
  load("[[vram_patch]]\naddress = 0x200\nsource_hex = \"6162\"\nfr = \"CD\"\n", "fr");
  put_vram(0x0200, "ab");
  vexal_text_xlate_on_frame_c();
  EXPECT_EQ(vram_text(0x200, 2), "CD");
}

// ---- A small game that uploads its text every frame ----

// Reset: forced blank, NMI on, then wait. NMI: copy the six ROM bytes at
// $00:A000 to work RAM $7E:0100 and upload them by DMA (both data ports) to VRAM
// word $1000, byte address $2000.
const char *kReset = R"(
  CLC
  XCE
  SEP #$30
  LDA #$80
  STA $2100
  STA $4200
loop:
  WAI
  BRA loop
)";
const char *kNmi = R"(
  SEP #$30
  LDX #$00
copy:
  LDA $00A000,X
  STA $7E0100,X
  INX
  CPX #$06
  BNE copy
  LDA #$80
  STA $2115
  STZ $2116
  LDA #$10
  STA $2117
  LDA #$01
  STA $4300
  LDA #$18
  STA $4301
  LDA #$00
  STA $4302
  LDA #$A0
  STA $4303
  STZ $4304
  LDA #$06
  STA $4305
  STZ $4306
  LDA #$01
  STA $420B
  RTI
)";

class TextXlateGame : public TextXlate {
 protected:
  void SetUp() override {
    TextXlate::SetUp();
    image_.place(0x008000, kReset).place(0x009000, kNmi);
    image_.rom().put_bytes(0x00A000, {'H', 'E', 'L', 'L', 'O', '!'});
    vexal_generic_frame_driver_reset();
  }
  void TearDown() override {
    vexal_generic_frame_driver_reset();
    TextXlate::TearDown();
  }
  MachineImage image_;
};

TEST_F(TextXlateGame, VramPatchFollowsTheGamesUploads) {
  MachineScope m(image_, vexal_generic_frame_driver_game_info(nullptr));
  load("[[vram_patch]]\naddress = 0x2000\nsource_hex = \"48454C4C4F21\"\nfr = \"SALUT!\"\n", "fr");
  RtlRunFrame(0);                 // boot frame: no NMI, nothing uploaded
  vexal_text_xlate_on_frame_c();  // nothing to translate; VRAM marked seen
  EXPECT_EQ(vram_text(0x2000, 6), std::string(6, '\0'));
  RtlRunFrame(0);  // NMI uploads HELLO! through the data ports
  EXPECT_EQ(vram_text(0x2000, 6), "HELLO!");
  vexal_text_xlate_on_frame_c();
  EXPECT_EQ(vram_text(0x2000, 6), "SALUT!");
  // Each later upload brings the source back, and each is translated again.
  RtlRunFrame(0);
  EXPECT_EQ(vram_text(0x2000, 6), "HELLO!");
  vexal_text_xlate_on_frame_c();
  EXPECT_EQ(vram_text(0x2000, 6), "SALUT!");
  EXPECT_NE(report().find("\"vram_applies\":2}"), std::string::npos) << report();
}

TEST_F(TextXlateGame, RomPatchChangesWhatTheGameCopiesAndUploads) {
  MachineScope m(image_, vexal_generic_frame_driver_game_info(nullptr));
  const int64_t offset = image_.rom().offset_of(0x00A000);
  ASSERT_GE(offset, 0);
  load("[[rom_patch]]\naddress = " + std::to_string(offset) +
           "\nsource_hex = \"48454C4C4F21\"\nfr = \"HOLA!!\"\n"
           "[[ram_patch]]\naddress = 0x7E0100\nsource_hex = \"484F4C412121\"\nfr = \"HEJ!!!\"\n",
       "fr");
  vexal_text_xlate_on_frame_c();  // ROM pass before the game runs
  RtlRunFrame(0);
  RtlRunFrame(0);
  EXPECT_EQ(vram_text(0x2000, 6), "HOLA!!");
  EXPECT_EQ(std::string(reinterpret_cast<char *>(g_ram + 0x100), 6), "HOLA!!");
  vexal_text_xlate_on_frame_c();
  EXPECT_EQ(std::string(reinterpret_cast<char *>(g_ram + 0x100), 6), "HEJ!!!");
  EXPECT_EQ(vram_text(0x2000, 6), "HOLA!!");
}

}  // namespace
