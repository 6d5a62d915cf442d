// General DMA in every transfer mode into the recording B-bus stand-in.
#include "runtime/dma.h"

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/cpu_state.h"
#include "support/test_console.h"

namespace {

using Writes = std::vector<std::pair<uint8_t, uint8_t>>;

void setup_channel(VexalConsole *c, int ch, uint8_t ctrl, uint8_t bAdr, uint32_t src,
                   uint16_t size) {
  const uint32_t base = 0x4300u + uint32_t(ch) * 0x10u;
  vexal_write(c, base + 0, ctrl);
  vexal_write(c, base + 1, bAdr);
  vexal_write(c, base + 2, uint8_t(src));
  vexal_write(c, base + 3, uint8_t(src >> 8));
  vexal_write(c, base + 4, uint8_t(src >> 16));
  vexal_write(c, base + 5, uint8_t(size));
  vexal_write(c, base + 6, uint8_t(size >> 8));
}

TEST(Dma, EveryModeWritesItsRegisterPattern) {
  const uint8_t pattern[8][8] = {{0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18},
                                 {0x18, 0x19, 0x18, 0x19, 0x18, 0x19, 0x18, 0x19},
                                 {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18},
                                 {0x18, 0x18, 0x19, 0x19, 0x18, 0x18, 0x19, 0x19},
                                 {0x18, 0x19, 0x1A, 0x1B, 0x18, 0x19, 0x1A, 0x1B},
                                 {0x18, 0x19, 0x18, 0x19, 0x18, 0x19, 0x18, 0x19},
                                 {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18},
                                 {0x18, 0x18, 0x19, 0x19, 0x18, 0x18, 0x19, 0x19}};
  for (int mode = 0; mode < 8; mode++) {
    TestConsole c;
    for (int i = 0; i < 8; i++) g_ram[0x100 + i] = uint8_t(0xA0 + i);
    setup_channel(c.get(), 3, uint8_t(mode), 0x18, 0x7E0100, 8);
    TestConsole::bbus().clear();
    vexal_write(c.get(), 0x00420B, 0x08);
    Writes expect;
    for (int i = 0; i < 8; i++) expect.emplace_back(pattern[mode][i], uint8_t(0xA0 + i));
    EXPECT_EQ(TestConsole::bbus_writes(), expect) << "mode " << mode;
    EXPECT_EQ(c->dma->channel[3].size, 0);
    EXPECT_EQ(c->dma->channel[3].aAdr, 0x0108);
    EXPECT_EQ(c->dma->channel[3].dmaActive, 0);
  }
}

TEST(Dma, FixedAndDecrementingSources) {
  TestConsole c;
  g_ram[0x0000] = 0x11;
  g_ram[0xFFFF] = 0x22;
  g_ram[0xFFFE] = 0x33;
  setup_channel(c.get(), 0, 0x08, 0x22, 0x7E0000, 3);  // fixed
  vexal_write(c.get(), 0x00420B, 0x01);
  EXPECT_EQ(TestConsole::bbus_writes(), (Writes{{0x22, 0x11}, {0x22, 0x11}, {0x22, 0x11}}));
  TestConsole::bbus().clear();
  setup_channel(c.get(), 0, 0x10, 0x22, 0x7E0000, 3);  // decrement, wraps in the bank
  vexal_write(c.get(), 0x00420B, 0x01);
  EXPECT_EQ(TestConsole::bbus_writes(), (Writes{{0x22, 0x11}, {0x22, 0x22}, {0x22, 0x33}}));
  EXPECT_EQ(c->dma->channel[0].aAdr, 0xFFFD);
  EXPECT_EQ(c->dma->channel[0].aBank, 0x7E);
}

TEST(Dma, BToAFromTheWramPort) {
  TestConsole c;
  for (int i = 0; i < 4; i++) g_ram[0x10000 + i] = uint8_t(0x40 + i);
  vexal_write(c.get(), 0x002181, 0x00);
  vexal_write(c.get(), 0x002182, 0x00);
  vexal_write(c.get(), 0x002183, 0x01);
  setup_channel(c.get(), 1, 0x80, 0x80, 0x7E2000, 4);
  vexal_write(c.get(), 0x00420B, 0x02);
  EXPECT_EQ(std::vector<uint8_t>(g_ram + 0x2000, g_ram + 0x2004),
            (std::vector<uint8_t>{0x40, 0x41, 0x42, 0x43}));
  EXPECT_EQ(c->wramPortAddress, 0x10004u);
}

TEST(Dma, WorkRamIntoTheWramPortCopiesWorkRam) {
  TestConsole c;
  memcpy(g_ram + 0x300, "\x01\x02\x03", 3);
  vexal_write(c.get(), 0x002181, 0x00);
  vexal_write(c.get(), 0x002182, 0x40);
  vexal_write(c.get(), 0x002183, 0x00);
  setup_channel(c.get(), 0, 0x00, 0x80, 0x000300, 3);
  vexal_write(c.get(), 0x00420B, 0x01);
  EXPECT_EQ(g_ram[0x4000], 1);
  EXPECT_EQ(g_ram[0x4002], 3);
}

TEST(Dma, ChannelsRunInOrderAndZeroCountMeans64K) {
  TestConsole c;
  setup_channel(c.get(), 5, 0x08, 0x04, 0x7E0000, 1);
  setup_channel(c.get(), 2, 0x08, 0x02, 0x7E0000, 0);
  vexal_write(c.get(), 0x00420B, 0x24);
  Writes w = TestConsole::bbus_writes();
  ASSERT_EQ(w.size(), 65537u);
  EXPECT_EQ(w.front().first, 0x02);
  EXPECT_EQ(w.back().first, 0x04);
}

TEST(Dma, RegistersAfterResetAndReadback) {
  TestConsole c;
  EXPECT_EQ(vexal_read(c.get(), 0x004300), 0xFF);
  EXPECT_EQ(vexal_read(c.get(), 0x00430C), 0x00);
  EXPECT_EQ(vexal_read(c.get(), 0x004378), 0xFF);
  vexal_write(c.get(), 0x004320, 0x5A);
  EXPECT_EQ(vexal_read(c.get(), 0x004320), 0x5A);
  vexal_write(c.get(), 0x00432F, 0x12);
  EXPECT_EQ(vexal_read(c.get(), 0x00432B), 0x12);
  vexal_write(c.get(), 0x00432D, 0x99);  // ignored
  EXPECT_EQ(vexal_read(c.get(), 0x00432D), 0);
}

struct MemStream : SaveLoadInfo {
  std::vector<uint8_t> data;
  size_t pos = 0;
  bool loading = false;
  explicit MemStream(bool load) : loading(load) {
    transfer = [](SaveLoadInfo *self, void *buf, size_t n) {
      MemStream *s = static_cast<MemStream *>(self);
      if (s->loading) {
        memcpy(buf, s->data.data() + s->pos, n);
      } else {
        s->data.insert(s->data.end(), static_cast<uint8_t *>(buf), static_cast<uint8_t *>(buf) + n);
      }
      s->pos += n;
    };
    peek = nullptr;
    if (load) {
      peek = [](SaveLoadInfo *self, size_t off, void *dst, size_t n) {
        MemStream *s = static_cast<MemStream *>(self);
        if (s->pos + off + n > s->data.size()) return false;
        memcpy(dst, s->data.data() + s->pos + off, n);
        return true;
      };
    }
  }
};

TEST(Dma, SaveSectionRoundTrip) {
  TestConsole c;
  setup_channel(c.get(), 4, 0x43, 0x26, 0x123456, 0x789A);
  c->dma->dmaWait = 0x01020304;
  c->dma->dmaBusy = 1;
  MemStream out(false);
  dma_saveload(c->dma, &out);
  ASSERT_EQ(out.data.size(), 222u);
  EXPECT_EQ(out.data[4 * 26 + 0], 0x26);
  EXPECT_EQ(out.data[4 * 26 + 2], 0x56);
  EXPECT_EQ(out.data[4 * 26 + 16], 3);  // mode
  EXPECT_EQ(out.data[210], 0x04);
  EXPECT_EQ(out.data[214], 1);
  Dma saved = *c->dma;
  dma_reset(c->dma);
  MemStream in(true);
  in.data = out.data;
  in.data.resize(300, 0);
  dma_saveload(c->dma, &in);
  EXPECT_EQ(in.pos, 222u);
  EXPECT_EQ(memcmp(c->dma->channel, saved.channel, sizeof saved.channel), 0);
  EXPECT_EQ(c->dma->dmaWait, 0x01020304u);
}

TEST(Dma, OlderSaveSectionIsRecognised) {
  TestConsole c;
  MemStream in(true);
  in.data.assign(216, 0);
  in.data[3 * 26 + 0] = 0x18;
  in.data[208] = 7;
  in.data[212] = 1;
  const uint8_t tag[8] = {'P', 'P', 'U', '0', 0x60, 0x04, 0x01, 0x00};  // 66,656
  in.data.insert(in.data.end(), tag, tag + 8);
  dma_saveload(c->dma, &in);
  EXPECT_EQ(in.pos, 216u);
  EXPECT_EQ(c->dma->channel[3].bAdr, 0x18);
  EXPECT_EQ(c->dma->dmaWait, 7u);
  EXPECT_EQ(c->dma->dmaBusy, 1);
}

TEST(Dma, LoadedModeAndUnitPositionStayInTheirTables) {
  TestConsole c;
  for (const size_t size : {222u, 216u}) {  // the current and the older section
    MemStream in(true);
    in.data.assign(size, 0);
    in.data[16] = 0xFC;  // mode
    in.data[24] = 0x0E;  // offIndex
    if (size == 216) {
      const uint8_t tag[8] = {'P', 'P', 'U', '0', 0x60, 0x04, 0x01, 0x00};
      in.data.insert(in.data.end(), tag, tag + 8);
    } else {
      in.data.resize(300, 0);
    }
    dma_saveload(c->dma, &in);
    EXPECT_EQ(c->dma->channel[0].mode, 4) << size;
    EXPECT_EQ(c->dma->channel[0].offIndex, 2) << size;
  }
}

TEST(Dma, OffMapSourceRule) {
  EXPECT_TRUE(dma_source_is_offmap(1, 0, 0x80, 0x7FFF));
  EXPECT_FALSE(dma_source_is_offmap(1, 1, 0x80, 0x7FFF));
  EXPECT_FALSE(dma_source_is_offmap(2, 0, 0x80, 0x7FFF));
  EXPECT_FALSE(dma_source_is_offmap(5, 0, 0x80, 0x8000));
}

}  // namespace
