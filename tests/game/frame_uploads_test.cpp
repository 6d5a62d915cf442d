// The NMI upload dispatcher (its uploads and its 25 handlers) and the
// character and tilemap upload handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "hw/ppu.h"
#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/cpu_setup.h"
#include "support/differential.h"
#include "support/game_fixture.h"

int NMI_DoUpdates_M1X0(CpuState *cpu);
int NMI_DoUpdates_M1X1(CpuState *cpu);

namespace {

constexpr uint16_t kHandlers[25] = {
    0x8CE3, 0x8CB0, 0x8CE4, 0x8D13, 0x8D62, 0x8E09, 0x8E4B, 0x8E54, 0x8EA9,
    0x8EE7, 0x8F16, 0x8F45, 0x8D96, 0x8D7C, 0x8F72, 0x8F79, 0x8F80, 0x8F87,
    0x8F8E, 0x8FBD, 0x8FC4, 0x8FF3, 0x9038, 0x908B, 0x90B7,
};

// Native stand-ins for the 25 handlers: each records its number and the widths
// and A/X it was entered with, then returns.
int g_handler = -1;
uint16_t g_handler_a, g_handler_x;
uint8_t g_handler_m, g_handler_x8;
template <int I>
int FakeHandlerBody(CpuState *cpu, RevozeFrame &f) {
  int ret;
  if (revoze_block(cpu, kHandlers[I], 6, &ret)) return ret;
  g_handler = I;
  g_handler_a = cpu->A;
  g_handler_x = cpu->X;
  g_handler_m = cpu->m;
  g_handler_x8 = cpu->x;
  return revoze_return(cpu, f, false, kHandlers[I]);
}
template <int I>
int FakeHandler(CpuState *cpu) {
  return revoze_variant_entry(cpu, "FakeHandler", kHandlers[I], FakeHandlerBody<I>);
}

template <int... I>
std::vector<DispatchEntry> handler_rows(std::integer_sequence<int, I...>) {
  std::vector<DispatchEntry> rows = {
      {0x0089E0, {nullptr, nullptr, NMI_DoUpdates_M1X0, NMI_DoUpdates_M1X1}, 0}};
  (rows.push_back({kHandlers[I], {nullptr, nullptr, nullptr, FakeHandler<I>}, 0}), ...);
  std::sort(rows.begin(), rows.end(),
            [](const DispatchEntry &a, const DispatchEntry &b) { return a.pc24 < b.pc24; });
  return rows;
}

class UpdateDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    rows_ = handler_rows(std::make_integer_sequence<int, 25>());
    fx_.code(0x0092A1, "RTS");
    fx_.rom().put16(0x008C7E + 50, 0x9F00);  // the word read for $17 = 25
    fx_.code(0x009F00, "LDA #$77\nSTA $0FF0\nRTS");
    fx_.start(rows_.data(), uint32_t(rows_.size()));
  }
  void run(uint8_t index, GameWidth w = kM1X1) {
    g_handler = -1;
    fx_.wram8(0x7E0017, index);
    fx_.wram8(0x7E0710, 0x01);  // keep the sprite block out of these runs
    fx_.call(0x0089E0, w);
  }
  std::vector<DispatchEntry> rows_;
  GameFixture fx_;
};

TEST_F(UpdateDispatch, EveryIndexReachesItsHandler) {
  for (int i = 0; i < 25; i++) {
    run(uint8_t(i), i % 2 ? kM1X1 : kM1X0);
    EXPECT_EQ(g_handler, i);
    EXPECT_EQ(g_handler_m, 1);
    EXPECT_EQ(g_handler_x8, 1);
    EXPECT_EQ(g_handler_a & 0xFF, (2 * i) & 0xFF);
    EXPECT_EQ(g_handler_x, (2 * i) & 0xFF);
    EXPECT_EQ(fx_.wram8(0x7E0017), 0);
  }
  EXPECT_EQ(game_fixture_tier_calls(), 0u);
}

TEST_F(UpdateDispatch, IndicesPastTheTable) {
  run(25);  // the ROM word at $8C7E + 50, through the interpreter
  EXPECT_EQ(g_handler, -1);
  EXPECT_EQ(fx_.wram8(0x7E0FF0), 0x77);
  EXPECT_EQ(game_fixture_tier_calls(), 1u);
  run(128);  // doubles to 0
  EXPECT_EQ(g_handler, 0);
  run(129);
  EXPECT_EQ(g_handler, 1);
  run(152);
  EXPECT_EQ(g_handler, 24);
}

// The uploads themselves, with the game's own table and handler 0.
class Uploads : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int k = 0; k < 6; k++)  // bank $10 sources, tags $A0-$A5
      for (int b = 0; b < 0x40; b++) fx_.rom().put8(uint32_t(0x108000 + k * 0x100 + b), 0xA0 + k);
    fx_.rom().put_bytes(0x00937A, {0, 0x11, 0x22});  // stripe pointer tables
    fx_.rom().put_bytes(0x009383, {0, 0x33, 0x44});
    fx_.rom().put_bytes(0x00938C, {0, 0x7E, 0x7F});
    fx_.start();
  }
  // Source word at `at` pointing to a 64-byte block of `tag` in bank $7E.
  void source7e(uint16_t at, uint8_t tag) {
    const uint16_t src = uint16_t(0x2000 + tag * 0x40);
    fx_.wram16(0x7E0000 + at, src);
    for (int b = 0; b < 0x40; b++) fx_.wram8(0x7E0000 + src + b, tag);
  }
  void sources() {
    const uint16_t rom10[6] = {0x0ACC, 0x0ACE, 0x0AD0, 0x0AD2, 0x0AD4, 0x0AD6};
    for (int k = 0; k < 6; k++) fx_.wram16(0x7E0000 + rom10[k], uint16_t(0x8000 + k * 0x100));
    const uint16_t wram[] = {0x0AC0, 0x0AC2, 0x0AC4, 0x0AC6, 0x0AC8, 0x0ACA, 0x0AD8, 0x0ADA,
                             0x0AE0, 0x0AE2, 0x0AEC, 0x0AEE, 0x0AF0, 0x0AF2, 0x0AF6, 0x0AF8};
    for (int k = 0; k < 16; k++) source7e(wram[k], uint8_t(0x10 + k));
    for (int b = 0; b < 0x40; b++) {
      fx_.wram8(0x7EBD40 + b, 0x30);
      fx_.wram8(0x7EBD80 + b, 0x31);
    }
    fx_.wram16(0x7E0ADC, 0x6000);
    for (int b = 0; b < 0x400; b++) fx_.wram8(0x7E6000 + b, 0x40);
    fx_.wram16(0x7E0134, 0x6800);
  }
  static uint16_t w(uint8_t tag) { return uint16_t(tag | tag << 8); }
  GameFixture fx_;
};

TEST_F(Uploads, SpriteGraphicsLandWhereTheTableSays) {
  sources();
  fx_.wram8(0x7E0AF4, 0x01);
  fx_.call(0x0089E0, kM1X1);
  struct Span {
    uint16_t first, words;
    uint8_t tag;
  } spans[] = {
      {0x4000, 32, 0xA0}, {0x4020, 32, 0xA2}, {0x4040, 16, 0xA4},  // bank $10
      {0x4050, 32, 0x10}, {0x4070, 32, 0x12}, {0x4090, 32, 0x14}, {0x40B0, 16, 0x18},
      {0x40C0, 32, 0x16}, {0x40E0, 32, 0x1E},  // $0AF6
      {0x4100, 32, 0xA1}, {0x4120, 32, 0xA3}, {0x4140, 16, 0xA5}, {0x4150, 32, 0x11},
      {0x4170, 32, 0x13}, {0x4190, 32, 0x15}, {0x41B0, 16, 0x19}, {0x41C0, 32, 0x17},
      {0x41E0, 32, 0x1F}, {0x4200, 32, 0x1A}, {0x4220, 32, 0x1C}, {0x4240, 32, 0x30},
      {0x4300, 32, 0x1B}, {0x4320, 32, 0x1D}, {0x4340, 32, 0x31}, {0x6800, 512, 0x40},
  };
  for (const auto &s : spans) {
    EXPECT_EQ(fx_.vram(s.first), w(s.tag)) << std::hex << s.first;
    EXPECT_EQ(fx_.vram(uint16_t(s.first + s.words - 1)), w(s.tag)) << std::hex << s.first;
  }
  EXPECT_EQ(fx_.vram(0x4360), 0x0000);
}

TEST_F(Uploads, SkipByteAndNoExtraBlocks) {
  sources();
  fx_.wram8(0x7E0AF4, 0x00);
  fx_.call(0x0089E0, kM1X1);
  EXPECT_EQ(fx_.vram(0x40E0), 0x0000);
  EXPECT_EQ(fx_.vram(0x41FF), 0x0000);
  EXPECT_EQ(fx_.vram(0x4050), w(0x10));

  fx_.start();
  sources();
  fx_.wram8(0x7E0710, 0x01);
  fx_.wram8(0x7E0016, 0x01);
  fx_.wram16(0x7E0219, 0x7000);
  fx_.wram16(0x7EC700, 0xBEEF);
  cpu_write16(&g_cpu, 0, 0x4300, 0x1801);  // as an earlier upload left channel 0
  fx_.call(0x0089E0, kM1X1);
  for (uint16_t a = 0x4000; a < 0x4360; a++) ASSERT_EQ(fx_.vram(a), 0) << std::hex << a;
  EXPECT_EQ(fx_.vram(0x6800), 0x0000);
  EXPECT_EQ(fx_.vram(0x7000), 0xBEEF);  // the HUD map still goes, with the mode left in channel 0
  EXPECT_EQ(fx_.wram8(0x7E0710), 0x01);
}

TEST_F(Uploads, PaletteHudAndOamRequests) {
  struct Case {
    uint8_t palette, hud;
  } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const auto &c : cases) {
    fx_.start();
    fx_.wram8(0x7E0710, 0x01);
    fx_.wram8(0x7E0015, c.palette);
    fx_.wram8(0x7E0016, c.hud);
    fx_.wram16(0x7E0219, 0x7000);
    fx_.wram16(0x7EC500, 0x7C1F);
    fx_.wram16(0x7EC6FE, 0x03E0);
    fx_.wram16(0x7EC700, 0x1234);
    fx_.wram16(0x7EC848, 0x5678);  // the last of 165 words
    fx_.wram16(0x7E0800, 0xA1B2);
    fx_.wram8(0x7E0A1F, 0x55);
    cpu_write16(&g_cpu, 0, 0x4300, 0x1801);  // the HUD map uses channel 0's mode as it is
    fx_.call(0x0089E0, kM1X1);
    EXPECT_EQ(fx_.cgram(0), c.palette ? 0x7C1F : 0x0000);
    EXPECT_EQ(fx_.cgram(255), c.palette ? 0x03E0 : 0x0000);
    EXPECT_EQ(fx_.vram(0x7000), c.hud ? 0x1234 : 0x0000);
    EXPECT_EQ(fx_.vram(0x70A4), c.hud ? 0x5678 : 0x0000);
    EXPECT_EQ(fx_.wram8(0x7E0015), 0);
    EXPECT_EQ(fx_.wram8(0x7E0016), 0);
    EXPECT_EQ(fx_.oam(0), 0xA1B2);  // OAM every time
    EXPECT_EQ(fx_.oam_high(31), 0x55);
  }
}

TEST_F(Uploads, StripeListSelectorAndItsBuffer) {
  for (uint8_t sel : {1, 2}) {
    fx_.start();
    fx_.wram8(0x7E0710, 0x01);
    fx_.wram8(0x7E0014, sel);
    fx_.wram16(0x7E1000, 0xFFFF);
    fx_.wram8(0x7E3311, 0xFF);  // both lists are empty
    fx_.wram8(0x7F4422, 0xFF);
    fx_.call(0x0089E0, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0000), sel == 1 ? 0x11 : 0x22);
    EXPECT_EQ(fx_.wram8(0x7E0001), sel == 1 ? 0x33 : 0x44);
    EXPECT_EQ(fx_.wram8(0x7E0002), sel == 1 ? 0x7E : 0x7F);
    EXPECT_EQ(fx_.wram16(0x7E1000), sel == 1 ? 0x0000 : 0xFFFF);
    EXPECT_EQ(fx_.wram8(0x7E0014), 0);
  }
}

TEST_F(Uploads, GraphicsSliceAndRecordList) {
  fx_.wram8(0x7E0710, 0x01);
  fx_.wram8(0x7E0019, 0x5A);
  fx_.wram16(0x7E0118, 0x3000);
  for (int b = 0; b < 0x200; b++) fx_.wram8(0x7F3000 + b, uint8_t(b >> 1));
  fx_.wram8(0x7E0018, 0x01);
  // Two records: 4 bytes at $2400 (increment $80), 2 bytes at $2500; then $FFFF.
  fx_.wram_bytes(0x7E1100, {0x00, 0x24, 0x80, 0x04, 0x11, 0x22, 0x33, 0x44,  //
                            0x00, 0x25, 0x80, 0x02, 0x55, 0x66, 0xFF, 0xFF});
  fx_.call(0x0089E0, kM1X1);
  EXPECT_EQ(fx_.vram(0x5A00), 0x0000);
  EXPECT_EQ(fx_.vram(0x5A01), 0x0101);
  EXPECT_EQ(fx_.vram(0x5AFF), 0xFFFF);
  EXPECT_EQ(fx_.wram8(0x7E0019), 0);
  EXPECT_EQ(fx_.vram(0x2400), 0x2211);
  EXPECT_EQ(fx_.vram(0x2401), 0x4433);
  EXPECT_EQ(fx_.vram(0x2500), 0x6655);
  EXPECT_EQ(fx_.wram8(0x7E0018), 0);
  EXPECT_EQ(fx_.wram8(0x7E0710), 0);
  EXPECT_EQ(fx_.wram16(0x7E0000), 6);  // the last record step
}

// A list whose first word is $FFFF still sends its first record.
TEST_F(Uploads, FirstRecordIsAlwaysSent) {
  fx_.wram8(0x7E0710, 0x01);
  fx_.wram8(0x7E0018, 0x01);
  fx_.wram_bytes(0x7E1100, {0x00, 0x30, 0x80, 0x02, 0xCD, 0xAB, 0xFF, 0xFF});
  fx_.call(0x0089E0, kM1X1);
  EXPECT_EQ(fx_.vram(0x3000), 0xABCD);
  fx_.start();
  fx_.wram8(0x7E0710, 0x01);
  fx_.wram8(0x7E0018, 0x01);
  fx_.wram_bytes(0x7E1100, {0xFF, 0xFF, 0x80, 0x02, 0xCD, 0xAB, 0xFF, 0xFF});
  fx_.call(0x0089E0, kM1X1);
  EXPECT_EQ(fx_.vram(0x7FFF), 0xABCD);  // VRAM address $FFFF wraps to the last word
}

// ---------------------------------------------------------------------------
// Handlers.

class Handlers : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game's shared tail, for the widths that run it interpreted.
    fx_.code(0x008FC9,
             "SEP #$10\n.a16\n.i8\nSTA $2116\nLDA #$0000\nSTA $4302\nLDY #$80\nSTY $2115\n"
             "LDA #$1801\nSTA $4300\nLDY #$7F\nSTY $4304\nLDA #$1000\nSTA $4305\n"
             "LDY #$01\nSTY $420B\nSEP #$20\nSTZ $0710\nRTS");
    fx_.rom().put_bytes(0x009888, {0x10, 0x3C, 0x54});
    fx_.start();
    for (uint32_t b = 0; b < 0x2000; b += 2) fx_.wram16(0x7F0000 + b, uint16_t(0x7F00 + b / 2));
  }
  void clear_vram() { std::fill(g_ppu->vram, g_ppu->vram + 0x8000, uint16_t(0)); }
  GameFixture fx_;
};

TEST_F(Handlers, CharacterUploadsInEveryWidthTheyHave) {
  struct Case {
    uint16_t entry, vram, words, firstSource;
    bool clearsSkip;
    std::vector<GameWidth> widths;
  } cases[] = {
      {0x8EE7, 0x2C00, 0x800, 0x7F00, true, {kM0X1, kM1X1}},
      {0x8F16, 0x3400, 0x800, 0x7F00 + 0x800, true, {kM0X1, kM1X1}},
      {0x8F8E, 0x4400, 0x400, 0x7F00, true, {kM0X1, kM1X1}},
      {0x8F72, 0x2000, 0x800, 0x7F00, true, {kM0X0, kM0X1, kM1X0, kM1X1}},
      {0x8F79, 0x2800, 0x800, 0x7F00, true, {kM0X0, kM0X1, kM1X0, kM1X1}},
      {0x8F80, 0x3000, 0x800, 0x7F00, true, {kM0X0, kM0X1, kM1X0, kM1X1}},
      {0x8F87, 0x3800, 0x800, 0x7F00, true, {kM0X0, kM0X1, kM1X0, kM1X1}},
      {0x8FBD, 0x5000, 0x800, 0x7F00, true, {kM0X0, kM0X1, kM1X0, kM1X1}},
      {0x8FC4, 0x5800, 0x800, 0x7F00, true, {kM0X0, kM0X1, kM1X0, kM1X1}},
  };
  for (const auto &c : cases) {
    for (GameWidth wd : c.widths) {
      clear_vram();
      fx_.wram8(0x7E0710, 0x01);
      game_fixture_reset_tier_calls();
      fx_.call(c.entry, wd);
      EXPECT_TRUE(fx_.has_native(c.entry, wd));
      // With 16-bit index registers the shared tail runs in the interpreter.
      const bool viaInterp = c.entry >= 0x8F72 && c.entry != 0x8F8E && (wd & 1) == 0;
      EXPECT_EQ(game_fixture_tier_calls(), viaInterp ? 1u : 0u) << std::hex << c.entry;
      EXPECT_EQ(fx_.vram(uint16_t(c.vram - 1)), 0);
      EXPECT_EQ(fx_.vram(c.vram), uint16_t(c.firstSource)) << std::hex << c.entry << " " << wd;
      EXPECT_EQ(fx_.vram(uint16_t(c.vram + c.words - 1)), uint16_t(c.firstSource + c.words - 1));
      EXPECT_EQ(fx_.vram(uint16_t(c.vram + c.words)), 0);
      EXPECT_EQ(fx_.wram8(0x7E0710), c.clearsSkip ? 0 : 1);
      EXPECT_EQ(g_cpu.m, 1);
    }
  }
}

TEST_F(Handlers, HalfSlotUploadKeepsTheSkipByte) {
  for (GameWidth wd : {kM1X0, kM1X1}) {
    clear_vram();
    fx_.wram8(0x7E0116, 0x3A);
    fx_.wram8(0x7E0710, 0x01);
    fx_.call(0x008F45, wd);
    EXPECT_EQ(fx_.vram(0x3A00), 0x7F00 + 0x800);
    EXPECT_EQ(fx_.vram(0x3BFF), 0x7F00 + 0x800 + 0x1FF);
    EXPECT_EQ(fx_.vram(0x3C00), 0);
    EXPECT_EQ(fx_.wram8(0x7E0710), 0x01);
    EXPECT_EQ(g_cpu.x, 1);
  }
}

TEST_F(Handlers, TilemapUploadByPageTable) {
  for (GameWidth wd : {kM1X1, kM0X1}) {
    clear_vram();
    for (uint32_t b = 0; b < 0x800; b += 2) fx_.wram16(0x7E1000 + b, uint16_t(0x1000 + b / 2));
    fx_.wram8(0x7E0116, 0x01);  // page $3C
    fx_.wram8(0x7E0710, 0x01);
    fx_.call(0x008CB0, wd);
    EXPECT_EQ(fx_.vram(0x3C00), 0x1000);
    EXPECT_EQ(fx_.vram(0x3FFF), 0x13FF);
    EXPECT_EQ(fx_.wram16(0x7E1000), 0x0000);
    EXPECT_EQ(fx_.wram16(0x7E1002), 0x1001);
    EXPECT_EQ(fx_.wram8(0x7E0710), 0x00);
    EXPECT_EQ(g_cpu.m, 1);
  }
  EXPECT_FALSE(fx_.has_native(0x008CB0, kM1X0));
}

TEST_F(Handlers, EmptyHandlersChangeNothing) {
  for (uint32_t entry : {0x008CE3u, 0x008E4Bu}) {
    for (GameWidth wd : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      fx_.set_width(wd);
      g_cpu.A = 0x1234;
      g_cpu.X = 0x0056;
      const uint8_t p = cpu_mirrors_to_p(&g_cpu);
      fx_.call(entry, wd);
      fx_.expect_wram_changes({});
      EXPECT_EQ(g_cpu.A, 0x1234);
      EXPECT_EQ(g_cpu.X, 0x0056);
      EXPECT_EQ(cpu_mirrors_to_p(&g_cpu), p);
      EXPECT_EQ(fx_.cycles(), 6u);
    }
  }
}

TEST_F(Handlers, TextAndSecondBackgroundScreens) {
  for (GameWidth wd : {kM1X0, kM1X1}) {
    clear_vram();
    fx_.wram8(0x7E0710, 0x01);
    fx_.call(0x008CE4, wd);
    EXPECT_EQ(fx_.vram(0x7C00), 0x7F00);
    EXPECT_EQ(fx_.vram(0x7FEF), 0x7F00 + 0x3EF);
    EXPECT_EQ(fx_.vram(0x7FF0), 0);
    EXPECT_EQ(fx_.wram8(0x7E0710), 0);
    EXPECT_EQ(g_cpu.x, 1);

    clear_vram();
    fx_.wram8(0x7E0710, 0x01);
    fx_.call(0x008EA9, wd);
    EXPECT_EQ(fx_.vram(0x0000), 0x7F00);
    EXPECT_EQ(fx_.vram(0x03FF), 0x7F00 + 0x3FF);
    EXPECT_EQ(fx_.vram(0x0400), 0);
    EXPECT_EQ(fx_.vram(0x07FF), 0);
    EXPECT_EQ(fx_.vram(0x0800), 0x7F00 + 0x400);
    EXPECT_EQ(fx_.vram(0x0BFF), 0x7F00 + 0x7FF);
    EXPECT_EQ(fx_.vram(0x0C00), 0);
    EXPECT_EQ(fx_.wram8(0x7E0710), 0x01);
  }
}

TEST_F(Handlers, WallColumnsGoDownFromTheWordAddress) {
  for (GameWidth wd : {kM0X1, kM1X1}) {
    clear_vram();
    fx_.wram16(0x7E0116, 0x1042);
    for (int k = 0; k < 64; k++) fx_.wram16(0x7EC880 + 2 * k, uint16_t(0xC000 + k));
    fx_.call(0x008E09, wd);
    for (int k = 0; k < 32; k++) {
      ASSERT_EQ(fx_.vram(uint16_t(0x1042 + 32 * k)), 0xC000 + k) << k;
      ASSERT_EQ(fx_.vram(uint16_t(0x1842 + 32 * k)), 0xC020 + k) << k;
    }
    EXPECT_EQ(fx_.vram(0x1043), 0);
    EXPECT_EQ(g_ppu->vramInc, 32);
    EXPECT_EQ(g_cpu.m, 1);
  }
}

// The long-call entry performs the tilemap upload and returns with RTL.
TEST_F(Handlers, LongEntryToTheTilemapUpload) {
  clear_vram();
  for (uint32_t b = 0; b < 0x800; b += 2) fx_.wram16(0x7E1000 + b, uint16_t(0x2000 + b / 2));
  fx_.wram8(0x7E0116, 0x02);  // page $54
  fx_.call(0x0090E3, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.vram(0x5400), 0x2000);
  EXPECT_EQ(fx_.vram(0x57FF), 0x23FF);
  EXPECT_EQ(fx_.wram16(0x7E1000), 0);
  EXPECT_EQ(game_fixture_tier_calls(), 0u);
}

TEST_F(Handlers, PegStarAndGameOverAreas) {
  struct Case {
    uint32_t entry;
    uint16_t first, last;
    std::vector<GameWidth> widths;
  } cases[] = {{0x00908B, 0x3D00, 0x3D7F, {kM1X0, kM1X1}},
               {0x0090B7, 0x3ED0, 0x3EEF, {kM1X0, kM1X1}}};
  for (const auto &c : cases) {
    for (GameWidth wd : c.widths) {
      clear_vram();
      fx_.wram8(0x7E0710, 0x01);
      fx_.call(c.entry, wd);
      EXPECT_EQ(fx_.vram(uint16_t(c.first - 1)), 0);
      EXPECT_EQ(fx_.vram(c.first), 0x7F00);
      EXPECT_EQ(fx_.vram(c.last), 0x7F00 + (c.last - c.first));
      EXPECT_EQ(fx_.vram(uint16_t(c.last + 1)), 0);
      EXPECT_EQ(fx_.wram8(0x7E0710), 0x01);
      EXPECT_EQ(g_cpu.x, 1);
    }
  }
  for (GameWidth wd : {kM0X1, kM1X1}) {
    clear_vram();
    for (uint32_t b = 0; b < 0x800; b += 2) fx_.wram16(0x7E2000 + b, uint16_t(0x2000 + b / 2));
    for (uint32_t b = 0; b < 0x600; b += 2) fx_.wram16(0x7E3400 + b, uint16_t(0x3400 + b / 2));
    fx_.call(0x009038, wd);
    EXPECT_EQ(fx_.vram(0x7800), 0x2000);
    EXPECT_EQ(fx_.vram(0x7BFF), 0x23FF);
    EXPECT_EQ(fx_.vram(0x7C00), 0);
    EXPECT_EQ(fx_.vram(0x7CFF), 0);
    EXPECT_EQ(fx_.vram(0x7D00), 0x3400);
    EXPECT_EQ(fx_.vram(0x7FFF), 0x36FF);
    EXPECT_EQ(g_cpu.m, 1);
  }
}

TEST_F(Handlers, IrqGraphicsOnlyWhenRequested) {
  for (uint32_t b = 0; b < 0x800; b += 2) fx_.wram16(0x7EE800 + b, uint16_t(0xE800 + b / 2));
  clear_vram();
  fx_.wram8(0x7E1F0C, 0x00);
  const size_t log = fx_.ppu_writes().size();
  fx_.call(0x009347, kM1X1);
  EXPECT_EQ(fx_.ppu_writes().size(), log);
  EXPECT_EQ(fx_.vram(0x5800), 0);
  fx_.expect_wram_changes({});
  fx_.wram8(0x7E1F0C, 0x80);
  fx_.call(0x009347, kM1X1);
  EXPECT_EQ(fx_.vram(0x5800), 0xE800);
  EXPECT_EQ(fx_.vram(0x5BFF), 0xEBFF);
  EXPECT_EQ(fx_.vram(0x5C00), 0);
  fx_.expect_wram_changes({{0x7E1F0C, 0x00}});
}

}  // namespace
namespace {

// The tilemap upload in both of its widths against the interpreter running its
// instructions (registers, flags and work RAM).
TEST(TilemapUploadDiff, BothWidthsMatchTheInterpreter) {
  for (bool m8 : {true, false}) {
    RomImage rom(RomLayout::LoRom, 0x100000);
    rom.map_mode(0x20);
    std::string error;
    const std::string src = std::string(m8 ? ".a8\n" : ".a16\n") +
                            ".i8\nLDX $0116\nLDA $9888,X\nSTA $2117\nSTZ $4304\nREP #$20\n"
                            "LDA #$0080\nSTA $2115\nLDA #$1801\nSTA $4300\nLDA #$1000\n"
                            "STA $4302\nLDA #$0800\nSTA $4305\nLDY #$01\nSTY $420B\nSTZ $1000\n"
                            "SEP #$20\nSTZ $0710\nRTS";
    const auto code = Asm816::build(src, 0x008CB0, &error);
    ASSERT_EQ(code.size(), 0x8CE4u - 0x8CB0u) << error;
    rom.put_bytes(0x008CB0, code);
    rom.put_bytes(0x009888, {0x10, 0x3C, 0x54});
    rom.finalize();
    DifferentialRunner runner(rom);
    runner.set_setup([&](CpuState *cpu) {
      test_set_widths(cpu, m8, true);
      cpu->A = 0xAB00;
      wram_put8(0x7E0116, 0x01);
      wram_put8(0x7E0710, 0x01);
      for (uint32_t b = 0; b < 0x800; b++) wram_put8(0x7E1000 + b, uint8_t(b));
    });
    const DiffRun want = runner.run_interpreted(0x008CB0, false);
    const DiffRun got =
        runner.run_native(g_dispatch_table, g_dispatch_table_count, 0x008CB0, false);
    ASSERT_EQ(want.result, 1);
    EXPECT_GE(got.bounces, 1u);
    EXPECT_EQ(diff_compare(want.state, got.state), "") << (m8 ? "M1X1" : "M0X1");
  }
}

}  // namespace
