// Register ports, memories, save section and rollback residue.
#include <cstring>
#include <vector>

#include "ppu_scene.h"
#include "runtime/common_rtl.h"
#include "runtime/vexal.h"

namespace {

struct MemStream : SaveLoadInfo {
  std::vector<uint8_t> bytes;
  size_t pos = 0;
  bool loading = false;
  MemStream() {
    transfer = [](SaveLoadInfo *self, void *buf, size_t n) {
      auto *m = static_cast<MemStream *>(self);
      if (m->loading) {
        ASSERT_LE(m->pos + n, m->bytes.size());
        memcpy(buf, m->bytes.data() + m->pos, n);
      } else {
        m->bytes.insert(m->bytes.end(), static_cast<uint8_t *>(buf), static_cast<uint8_t *>(buf) + n);
      }
      m->pos += n;
    };
    peek = nullptr;
  }
};

TEST(PpuRegs, VramIncrementTable) {
  struct Case {
    uint8_t vmain;
    bool writeHigh;  // write $2119 (else $2118)
    uint16_t expectedAddr;
  } cases[] = {
      {0x00, false, 0x1001}, {0x00, true, 0x1000},  {0x01, false, 0x1020}, {0x02, false, 0x1080},
      {0x03, false, 0x1080}, {0x80, false, 0x1000}, {0x80, true, 0x1001},  {0x81, true, 0x1020},
  };
  for (const Case &c : cases) {
    PpuScene s;
    s.Reg(0x15, c.vmain);
    s.VramAddr(0x1000);
    s.Reg(c.writeHigh ? 0x19 : 0x18, 0x55);
    EXPECT_EQ(s.ppu->vramAddr, c.expectedAddr) << "vmain " << int(c.vmain);
  }
}

TEST(PpuRegs, WordWriteAsTwoBytesAdvancesOnceAfterHigh) {
  PpuScene s;
  s.Reg(0x15, 0x80);
  s.VramAddr(0x0200);
  s.Reg(0x18, 0x34);
  s.Reg(0x19, 0x12);
  s.Reg(0x18, 0x78);
  s.Reg(0x19, 0x56);
  EXPECT_EQ(s.ppu->vram[0x200], 0x1234);
  EXPECT_EQ(s.ppu->vram[0x201], 0x5678);
  EXPECT_EQ(s.ppu->vramAddr, 0x202);
  // The register layer's word path lands in the same place.
  ppu_writeVramWord(s.ppu, 0x9ABC);
  EXPECT_EQ(s.ppu->vram[0x202], 0x9ABC);
  EXPECT_EQ(s.ppu->vramAddr, 0x203);
}

TEST(PpuRegs, VramRemapTable) {
  struct Case {
    uint8_t mode;
    uint16_t in, out;
  } cases[] = {
      {0, 0x1234, 0x1234}, {1, 0x0001, 0x0008}, {1, 0x0020, 0x0001}, {1, 0xAB21, 0xAB09},
      {2, 0x0040, 0x0001}, {2, 0x0001, 0x0008}, {3, 0x0080, 0x0001}, {3, 0x0001, 0x0008},
  };
  for (const Case &c : cases) EXPECT_EQ(ppu_vramRemap(c.in, c.mode), c.out) << int(c.mode);
  PpuScene s;
  s.Reg(0x15, 0x84);  // remap 1, increment after high
  s.VramAddr(0x0020);
  s.Reg(0x18, 0xCD);
  s.Reg(0x19, 0xAB);
  EXPECT_EQ(s.ppu->vram[0x0001], 0xABCD);
}

TEST(PpuRegs, VramAddressWrapsAtHalfTheWordSpace) {
  PpuScene s;
  s.Reg(0x15, 0x80);
  s.VramAddr(0x8005);
  s.Reg(0x18, 0x11);
  s.Reg(0x19, 0x22);
  EXPECT_EQ(s.ppu->vram[0x0005], 0x2211);
  s.VramAddr(0x8005);
  EXPECT_EQ(s.ppu->vramLatch, 0x2211);
}

TEST(PpuRegs, VramReadPrefetch) {
  PpuScene s;
  s.ppu->vram[0x100] = 0x1122;
  s.ppu->vram[0x101] = 0x3344;
  s.Reg(0x15, 0x80);
  s.VramAddr(0x0100);
  EXPECT_EQ(ppu_read(s.ppu, 0x39), 0x22);
  EXPECT_EQ(ppu_read(s.ppu, 0x3A), 0x11);  // refills from 0x100, then address 0x101
  EXPECT_EQ(s.ppu->vramAddr, 0x101);
  EXPECT_EQ(ppu_read(s.ppu, 0x39), 0x22);
  EXPECT_EQ(ppu_read(s.ppu, 0x3A), 0x11);
  EXPECT_EQ(ppu_read(s.ppu, 0x39), 0x44);
  s.Reg(0x15, 0x00);
  s.VramAddr(0x0100);
  EXPECT_EQ(ppu_read(s.ppu, 0x39), 0x22);  // increments on the low byte
  EXPECT_EQ(s.ppu->vramAddr, 0x101);
}

TEST(PpuRegs, CgramWriteKeepsSixteenBitsReadMasksBit15) {
  PpuScene s;
  s.Reg(0x21, 0x10);
  s.Reg(0x22, 0xFF);
  s.Reg(0x22, 0xFF);
  EXPECT_EQ(s.ppu->cgram[0x10], 0xFFFF);
  EXPECT_EQ(s.ppu->cgramAddr, 0x11);
  s.Reg(0x21, 0x10);
  EXPECT_EQ(ppu_read(s.ppu, 0x3B), 0xFF);
  EXPECT_EQ(ppu_read(s.ppu, 0x3B), 0x7F);
  EXPECT_EQ(s.ppu->cgramAddr, 0x11);
}

TEST(PpuRegs, OamLowThenHighTable) {
  PpuScene s;
  s.Reg(0x02, 0);
  s.Reg(0x03, 0);
  for (int w = 0; w < 256; w++) {
    s.Reg(0x04, static_cast<uint8_t>(w));
    s.Reg(0x04, static_cast<uint8_t>(w >> 1));
  }
  EXPECT_EQ(s.ppu->oamHigh, 1);
  EXPECT_EQ(s.ppu->oam[255], (0x7F << 8) | 0xFF);
  for (int i = 0; i < 32; i++) s.Reg(0x04, static_cast<uint8_t>(0xA0 + i));
  EXPECT_EQ(s.ppu->oamHighTable[0], 0xA0);
  EXPECT_EQ(s.ppu->oamHighTable[31], 0xBF);
  // 512 high-table bytes wrap inside the 32-byte table and clear the flag.
  s.Reg(0x02, 0);
  s.Reg(0x03, 1);
  for (int i = 0; i < 512; i++) s.Reg(0x04, static_cast<uint8_t>(i));
  EXPECT_EQ(s.ppu->oamHighTable[0], static_cast<uint8_t>(480));
  EXPECT_EQ(s.ppu->oamHigh, 0);
}

TEST(PpuRegs, OamReadAndAddressReload) {
  PpuScene s;
  s.ppu->oam[3] = 0xBEEF;
  s.ppu->oamHighTable[6] = 0x5A;
  s.Reg(0x03, 0);
  s.Reg(0x02, 3);
  EXPECT_EQ(ppu_read(s.ppu, 0x38), 0xEF);
  EXPECT_EQ(ppu_read(s.ppu, 0x38), 0xBE);
  EXPECT_EQ(s.ppu->oamAddr, 4);
  s.Reg(0x03, 1);
  s.Reg(0x02, 3);
  EXPECT_EQ(ppu_read(s.ppu, 0x38), 0x5A);
  // Vblank reloads the address from $2102/$2103 unless forced blank is on.
  s.ppu->oamAddr = 77;
  s.Reg(0x00, 0x0F);
  ppu_handleVblank(s.ppu);
  EXPECT_EQ(s.ppu->oamAddr, 3);
  s.ppu->oamAddr = 77;
  s.Reg(0x00, 0x8F);
  ppu_handleVblank(s.ppu);
  EXPECT_EQ(s.ppu->oamAddr, 77);
}

TEST(PpuRegs, ScrollLatches) {
  PpuScene s;
  s.Reg(0x0F, 0x34);  // BG2 H: 0x34, then 0x01
  s.Reg(0x0F, 0x01);
  EXPECT_EQ(s.ppu->regs.hofs[1], 0x134);
  s.Reg(0x10, 0xFF);
  s.Reg(0x10, 0x03);
  EXPECT_EQ(s.ppu->regs.vofs[1], 0x3FF);
  // $210D feeds both the Mode 7 scroll and BG1.
  s.Reg(0x0D, 0x23);
  s.Reg(0x0D, 0x11);
  EXPECT_EQ(s.ppu->regs.m7hofs, 0x1123);
  s.Word(0x1B, 0xFF00);
  EXPECT_EQ(s.ppu->regs.m7[0], -256);
  s.Word(0x1F, 0xFFFF);
  EXPECT_EQ(s.ppu->regs.m7x, 0x1FFF);
}

TEST(PpuRegs, FixedColourChannels) {
  PpuScene s;
  s.Reg(0x32, 0x20 | 5);
  s.Reg(0x32, 0x40 | 6);
  s.Reg(0x32, 0x80 | 7);
  EXPECT_EQ(s.ppu->regs.fixedColor, Bgr(5, 6, 7));
  s.Reg(0x32, 0xE0 | 31);
  EXPECT_EQ(s.ppu->regs.fixedColor, Bgr(31, 31, 31));
}

TEST(PpuRegs, MultiplyProduct) {
  PpuScene s;
  s.Word(0x1B, static_cast<uint16_t>(-300));
  s.Reg(0x1C, 0x00);
  s.Reg(0x1C, 0x05);  // B high byte = 5
  const int32_t p = -1500;
  EXPECT_EQ(ppu_read(s.ppu, 0x34), static_cast<uint8_t>(p));
  EXPECT_EQ(ppu_read(s.ppu, 0x35), static_cast<uint8_t>(p >> 8));
  EXPECT_EQ(ppu_read(s.ppu, 0x36), static_cast<uint8_t>(p >> 16));
}

TEST(PpuRegs, CounterLatchAndStatus) {
  PpuScene s;
  VexalConsole console{};
  console.hPos = 4 * 0x123;
  console.vPos = 0x105;
  VexalConsole *saved = g_vexal;
  g_vexal = &console;
  EXPECT_EQ(ppu_read(s.ppu, 0x37), 0);
  g_vexal = saved;
  EXPECT_EQ(ppu_read(s.ppu, 0x3C), 0x23);
  EXPECT_EQ(ppu_read(s.ppu, 0x3C), 0x01);
  EXPECT_EQ(ppu_read(s.ppu, 0x3D), 0x05);
  EXPECT_EQ(ppu_read(s.ppu, 0x3F) & 0x40, 0x40);
  EXPECT_EQ(ppu_read(s.ppu, 0x3F) & 0x40, 0);
  // $213F cleared the flip-flops: the next read is the low byte again.
  EXPECT_EQ(ppu_read(s.ppu, 0x3D), 0x05);
  EXPECT_EQ(ppu_read(s.ppu, 0x3E), 1);
  EXPECT_EQ(ppu_read(s.ppu, 0x40), 0);
}

TEST(PpuRegs, SaveSectionRoundTripsByteForByte) {
  PpuScene a;
  for (int i = 0; i < 0x8000; i++) a.ppu->vram[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
  for (int i = 0; i < 256; i++) a.ppu->cgram[i] = static_cast<uint16_t>(i * 77);
  for (int i = 0; i < 256; i++) a.ppu->oam[i] = static_cast<uint16_t>(i * 31);
  for (int i = 0; i < 32; i++) a.ppu->oamHighTable[i] = static_cast<uint8_t>(i * 5);
  for (uint8_t r = 0; r <= 0x33; r++)
    if (r != 0x04 && r != 0x18 && r != 0x19 && r != 0x22) a.Reg(r, static_cast<uint8_t>(r * 7 + 1));
  MemStream out;
  ppu_saveload(a.ppu, &out);
  ASSERT_EQ(out.bytes.size(), 8u + 4 + 64 + 66592);
  EXPECT_EQ(memcmp(out.bytes.data(), "PPU0", 4), 0);
  uint32_t len;
  memcpy(&len, out.bytes.data() + 8, 4);
  EXPECT_EQ(len, 66656u);

  PpuScene b;
  MemStream in;
  in.bytes = out.bytes;
  in.bytes[0] = 'X';  // the tag is not checked
  in.loading = true;
  ppu_saveload(b.ppu, &in);
  EXPECT_EQ(memcmp(&a.ppu->regs, &b.ppu->regs, 64), 0);
  EXPECT_EQ(memcmp(a.ppu->cgram, b.ppu->cgram, kPpuMemoryBytes), 0);
  MemStream again;
  ppu_saveload(b.ppu, &again);
  again.bytes[0] = 'P';
  EXPECT_EQ(again.bytes, out.bytes);
}

TEST(PpuRegs, ResidueRoundTrip) {
  PpuScene a;
  a.ppu->oamAddr = 9;
  a.ppu->oamHigh = 1;
  a.ppu->oamFlip = 1;
  a.ppu->oamLatch = 0x44;
  a.ppu->oamHistoryLine = 17;
  a.ppu->oamLastX[127] = -5;
  a.ppu->oamSignature[3] = 0x01020304;
  a.ppu->oamSeen[15] = 0x80;
  a.ppu->oamCountdown[100] = 3;
  uint8_t buf[kPpuResidueBytes] = {};
  ppu_rb_residue_get(a.ppu, buf);
  PpuScene b;
  ppu_rb_residue_set(b.ppu, buf);
  EXPECT_EQ(b.ppu->oamAddr, 9);
  EXPECT_EQ(b.ppu->oamHigh, 1);
  EXPECT_EQ(b.ppu->oamLatch, 0x44);
  EXPECT_EQ(b.ppu->oamHistoryLine, 17);
  EXPECT_EQ(b.ppu->oamLastX[127], -5);
  EXPECT_EQ(b.ppu->oamSignature[3], 0x01020304u);
  EXPECT_EQ(b.ppu->oamSeen[15], 0x80);
  EXPECT_EQ(b.ppu->oamCountdown[100], 3);
  ppu_rb_residue_get(nullptr, buf);
  ppu_rb_residue_set(b.ppu, nullptr);
}

TEST(PpuRegs, ResetKeepsHostBindingsAndClearsTheRest) {
  PpuScene s(40);
  s.Reg(0x00, 0x0F);
  s.ppu->vram[5] = 9;
  ppu_reset(s.ppu);
  EXPECT_EQ(s.ppu->hostPixels, s.frame.data());
  EXPECT_EQ(s.ppu->renderFlags, 1u);
  EXPECT_EQ(s.ppu->vram[5], 0);
  EXPECT_EQ(s.ppu->extraSpace, 0);
  EXPECT_EQ(s.ppu->vramInc, 1);
  EXPECT_EQ(s.ppu->oamHistoryLine, -1);
  EXPECT_EQ(s.ppu->oamMotionHeuristic, 1);
}

TEST(PpuRegs, WriteLogStampsLines) {
  PpuScene s;
  const int frame = vexal_frame_counter;
  ppu_runLine(s.ppu, 10);
  s.Reg(0x2C, 0x13);
  s.Reg(0x18, 0x00);  // data ports are not logged
  std::vector<PpuWlogEntry> out(kPpuWlogSize);
  int truncated = -1;
  const int n =
      ppu_wlog_collect(static_cast<uint32_t>(frame), out.data(), static_cast<int>(out.size()), &truncated);
  ASSERT_GE(n, 1);
  EXPECT_EQ(out[n - 1].reg, 0x212C);
  EXPECT_EQ(out[n - 1].line, 11);
  EXPECT_EQ(out[n - 1].value, 0x13);
}

}  // namespace
