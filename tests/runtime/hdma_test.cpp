// HDMA through the DMA engine and through the simple replay stepper.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/cart.h"
#include "runtime/cpu_state.h"
#include "runtime/dma.h"
#include "runtime/simple_hdma.h"
#include "support/test_console.h"
#include "support/rom_image.h"

namespace {

using Writes = std::vector<std::pair<uint8_t, uint8_t>>;
using Lines = std::vector<Writes>;

void setup_hdma(VexalConsole *c, int ch, uint8_t ctrl, uint8_t bAdr, uint32_t table,
                uint8_t indBank = 0) {
  const uint32_t base = 0x4300u + uint32_t(ch) * 0x10u;
  vexal_write(c, base + 0, ctrl);
  vexal_write(c, base + 1, bAdr);
  vexal_write(c, base + 2, uint8_t(table));
  vexal_write(c, base + 3, uint8_t(table >> 8));
  vexal_write(c, base + 4, uint8_t(table >> 16));
  vexal_write(c, base + 7, indBank);
}

void put(uint32_t wramOffset, const std::vector<uint8_t> &bytes) {
  memcpy(g_ram + wramOffset, bytes.data(), bytes.size());
}

// Writes of each line through the DMA engine: frame start, then one step per line.
Lines run_engine(VexalConsole *c, int lines) {
  dma_initHdma(c->dma);
  Lines out;
  for (int i = 0; i < lines; i++) {
    TestConsole::bbus().clear();
    dma_doHdma(c->dma);
    out.push_back(TestConsole::bbus_writes());
  }
  return out;
}

Lines run_simple(VexalConsole *c, int lines) {
  SimpleHdma st[8];
  for (int n = 0; n < 8; n++) SimpleHdma_Init(&st[n], &c->dma->channel[n]);
  Lines out;
  for (int i = 0; i < lines; i++) {
    TestConsole::bbus().clear();
    for (int n = 0; n < 8; n++) SimpleHdma_DoLine(&st[n]);
    out.push_back(TestConsole::bbus_writes());
  }
  return out;
}

std::vector<int> lines_with_writes(const Lines &lines) {
  std::vector<int> out;
  for (size_t i = 0; i < lines.size(); i++) {
    if (!lines[i].empty()) out.push_back(int(i));
  }
  return out;
}

TEST(Hdma, RepeatAndPlainEntries) {
  TestConsole c;
  put(0x2000, {0x83, 0x10, 0x11, 0x12, 0x03, 0x20, 0x01, 0x30, 0x00});
  setup_hdma(c.get(), 0, 0x00, 0x0D, 0x7E2000);
  vexal_write(c.get(), 0x00420C, 0x01);
  for (const Lines &lines : {run_engine(c.get(), 10), run_simple(c.get(), 10)}) {
    EXPECT_EQ(lines_with_writes(lines), (std::vector<int>{0, 1, 2, 3, 6}));
    EXPECT_EQ(lines[0], (Writes{{0x0D, 0x10}}));
    EXPECT_EQ(lines[2], (Writes{{0x0D, 0x12}}));
    EXPECT_EQ(lines[3], (Writes{{0x0D, 0x20}}));
    EXPECT_EQ(lines[6], (Writes{{0x0D, 0x30}}));
  }
}

TEST(Hdma, CountOf80RepeatsFor128Lines) {
  TestConsole c;
  std::vector<uint8_t> table = {0x80};
  for (int i = 0; i < 128; i++) table.push_back(uint8_t(i));
  table.push_back(0x01);
  table.push_back(0xEE);
  table.push_back(0x00);
  put(0x3000, table);
  setup_hdma(c.get(), 1, 0x00, 0x21, 0x7E3000);
  vexal_write(c.get(), 0x00420C, 0x02);
  for (const Lines &lines : {run_engine(c.get(), 140), run_simple(c.get(), 140)}) {
    std::vector<int> expect;
    for (int i = 0; i <= 128; i++) expect.push_back(i);
    EXPECT_EQ(lines_with_writes(lines), expect);
    EXPECT_EQ(lines[127], (Writes{{0x21, 127}}));
    EXPECT_EQ(lines[128], (Writes{{0x21, 0xEE}}));
  }
}

TEST(Hdma, BothEnginesAgreeOnMixedTables) {
  TestConsole c;
  RomImage img(RomLayout::LoRom, 0x40000);
  img.put8(0x008000, 0x78);
  // Direct mode-4 table in ROM.
  img.put_bytes(0x018000,
                {0x02, 1,  2,  3,  4,  0x85, 5,  6,  7,  8,  9,    10,   11,   12,   13,   14,
                 15,   16, 17, 18, 19, 20,   21, 22, 23, 24, 0x10, 0xAA, 0xBB, 0xCC, 0xDD, 0x00});
  // Indirect mode-1 data in ROM.
  img.put_bytes(0x028000, {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38});
  img.finalize();
  ASSERT_TRUE(c.load(img.file_bytes()));
  // Indirect table in work RAM: count, address.
  put(0x4000, {0x82, 0x00, 0x80, 0x04, 0x04, 0x80, 0x00});
  // Direct mode-3 table in the low mirror.
  put(0x1800, {0x7F, 0x41, 0x42, 0x43, 0x44, 0x00});
  setup_hdma(c.get(), 2, 0x04, 0x26, 0x018000);
  setup_hdma(c.get(), 6, 0x41, 0x0F, 0x7E4000, 0x02);
  setup_hdma(c.get(), 7, 0x03, 0x11, 0x001800);
  vexal_write(c.get(), 0x00420C, 0xC4);
  const Lines engine = run_engine(c.get(), 225);
  const Lines simple = run_simple(c.get(), 225);
  EXPECT_EQ(engine, simple);
  EXPECT_EQ(engine[0], (Writes{{0x26, 1},
                               {0x27, 2},
                               {0x28, 3},
                               {0x29, 4},
                               {0x0F, 0x31},
                               {0x10, 0x32},
                               {0x11, 0x41},
                               {0x11, 0x42},
                               {0x12, 0x43},
                               {0x12, 0x44}}));
  EXPECT_EQ(engine[2][0], (std::pair<uint8_t, uint8_t>{0x26, 5}));
}

TEST(Hdma, EnablingMidFrameLoadsWithoutTransferring) {
  TestConsole c;
  put(0x2000, {0x81, 0x55, 0x00});
  setup_hdma(c.get(), 4, 0x00, 0x32, 0x7E2000);
  dma_initHdma(c->dma);  // frame start with the channel off
  vexal_write(c.get(), 0x00420C, 0x10);
  EXPECT_EQ(dma_hdma_pending_init_get(c->dma), 0x10);
  TestConsole::bbus().clear();
  dma_doHdma(c->dma);
  EXPECT_TRUE(TestConsole::bbus_writes().empty());
  EXPECT_EQ(dma_hdma_pending_init_get(c->dma), 0);
  dma_doHdma(c->dma);
  EXPECT_EQ(TestConsole::bbus_writes(), (Writes{{0x32, 0x55}}));
  // Disabling clears a pending load.
  vexal_write(c.get(), 0x00420C, 0x00);
  vexal_write(c.get(), 0x00420C, 0x10);
  vexal_write(c.get(), 0x00420C, 0x00);
  EXPECT_EQ(dma_hdma_pending_init_get(c->dma), 0);
}

TEST(Hdma, FirstLinePreviewRestoresTheChannel) {
  TestConsole c;
  put(0x2000, {0x01, 0x77, 0x00});
  setup_hdma(c.get(), 0, 0x00, 0x05, 0x7E2000);
  vexal_write(c.get(), 0x00420C, 0x01);
  dma_initHdma(c->dma);
  const DmaChannel before = c->dma->channel[0];
  TestConsole::bbus().clear();
  dma_primeHdmaFirstLine(c->dma);
  EXPECT_EQ(TestConsole::bbus_writes(), (Writes{{0x05, 0x77}}));
  EXPECT_EQ(memcmp(&before, &c->dma->channel[0], sizeof before), 0);
}

TEST(Hdma, MasterEstimate) {
  TestConsole c;
  EXPECT_EQ(dma_hdmaMasterEstimate(c->dma), 0u);
  setup_hdma(c.get(), 0, 0x41, 0x00, 0);  // mode 1 indirect: 16 + 8 + 16
  setup_hdma(c.get(), 1, 0x00, 0x00, 0);  // mode 0: 8 + 8
  vexal_write(c.get(), 0x00420C, 0x03);
  EXPECT_EQ(dma_hdmaMasterEstimate(c->dma), 224u * 56 + 4160);
}

// ---- Simple HDMA edge cases ----

Lines simple_channel(VexalConsole *c, int ch, int lines) {
  SimpleHdma st;
  SimpleHdma_Init(&st, &c->dma->channel[ch]);
  Lines out;
  for (int i = 0; i < lines; i++) {
    TestConsole::bbus().clear();
    SimpleHdma_DoLine(&st);
    out.push_back(TestConsole::bbus_writes());
  }
  return out;
}

TEST(SimpleHdma, InactiveChannelWritesNothingAndBeamHdmaGoesOff) {
  TestConsole c;
  put(0x2000, {0x01, 0x10, 0x00});
  setup_hdma(c.get(), 0, 0x00, 0x0D, 0x7E2000);
  EXPECT_TRUE(lines_with_writes(simple_channel(c.get(), 0, 10)).empty());
  EXPECT_EQ(c->hdmaBeamOff, 1);
}

TEST(SimpleHdma, TableInLowMirrorAndThroughRom) {
  TestConsole c;
  RomImage img(RomLayout::LoRom, 0x40000);
  img.put8(0x008000, 0x78).finalize();
  ASSERT_TRUE(c.load(img.file_bytes()));
  put(0x1800, {0x01, 0x66, 0x00});
  setup_hdma(c.get(), 0, 0x00, 0x0D, 0x001800);
  vexal_write(c.get(), 0x00420C, 0x01);
  EXPECT_EQ(simple_channel(c.get(), 0, 1)[0], (Writes{{0x0D, 0x66}}));
  // $00:2000 is not work RAM: it resolves through the ROM pointer, which on a
  // LoROM board falls back to the image start (count $78, then its data byte).
  setup_hdma(c.get(), 0, 0x00, 0x0D, 0x002000);
  const Lines lines = simple_channel(c.get(), 0, 3);
  EXPECT_EQ(lines[0], (Writes{{0x0D, c->cart->rom[1]}}));
  EXPECT_TRUE(lines[1].empty());
}

TEST(SimpleHdma, IndirectEntryAtTheEndOfWorkRamEnds) {
  TestConsole c;
  g_ram[0x1FFFF] = 0x81;
  setup_hdma(c.get(), 0, 0x40, 0x0D, 0x7FFFFF, 0x7E);
  vexal_write(c.get(), 0x00420C, 0x01);
  EXPECT_TRUE(lines_with_writes(simple_channel(c.get(), 0, 3)).empty());
}

TEST(SimpleHdma, RegisterOrderAndWrap) {
  TestConsole c;
  put(0x2000, {0x01, 1, 2, 3, 4, 0x00});
  setup_hdma(c.get(), 0, 0x04, 0x26, 0x7E2000);
  put(0x2100, {0x01, 9, 8, 0x00});
  setup_hdma(c.get(), 1, 0x01, 0xFF, 0x7E2100);
  vexal_write(c.get(), 0x00420C, 0x03);
  EXPECT_EQ(simple_channel(c.get(), 0, 1)[0], (Writes{{0x26, 1}, {0x27, 2}, {0x28, 3}, {0x29, 4}}));
  EXPECT_EQ(simple_channel(c.get(), 1, 1)[0], (Writes{{0xFF, 9}, {0x00, 8}}));
}

TEST(SimpleHdma, RepeatThenEnd) {
  TestConsole c;
  put(0x2000, {0x83, 1, 2, 3, 0x00});
  setup_hdma(c.get(), 0, 0x00, 0x0D, 0x7E2000);
  vexal_write(c.get(), 0x00420C, 0x01);
  EXPECT_EQ(lines_with_writes(simple_channel(c.get(), 0, 225)), (std::vector<int>{0, 1, 2}));
}

TEST(SimpleHdma, TableRunningOffWorkRamEnds) {
  TestConsole c;
  g_ram[0x1FFFE] = 0x82;
  g_ram[0x1FFFF] = 0x44;
  setup_hdma(c.get(), 0, 0x00, 0x0D, 0x7FFFFE);
  vexal_write(c.get(), 0x00420C, 0x01);
  EXPECT_EQ(lines_with_writes(simple_channel(c.get(), 0, 5)), (std::vector<int>{0}));
}

}  // namespace
