// A GSU over test-owned ROM and game-RAM buffers, with a tiny assembler for
// its instructions and helpers to load code into the cache or the ROM.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "hw/superfx.h"

namespace gsutest {

// GSU machine code, emitted byte by byte.
struct Code {
  std::vector<uint8_t> bytes;
  uint16_t base = 0;

  Code &raw(std::initializer_list<uint8_t> b) {
    bytes.insert(bytes.end(), b);
    return *this;
  }
  uint16_t here() const { return uint16_t(base + bytes.size()); }
  Code &stop() { return raw({0x00, 0x01}); }  // STOP and a NOP behind it
  Code &nop() { return raw({0x01}); }
  Code &alt1() { return raw({0x3D}); }
  Code &alt2() { return raw({0x3E}); }
  Code &alt3() { return raw({0x3F}); }
  Code &to(int r) { return raw({uint8_t(0x10 | r)}); }
  Code &with(int r) { return raw({uint8_t(0x20 | r)}); }
  Code &from(int r) { return raw({uint8_t(0xB0 | r)}); }
  Code &ibt(int r, int8_t v) { return raw({uint8_t(0xA0 | r), uint8_t(v)}); }
  Code &iwt(int r, uint16_t v) { return raw({uint8_t(0xF0 | r), uint8_t(v), uint8_t(v >> 8)}); }
  Code &lm(int r, uint16_t a) {
    return alt1().raw({uint8_t(0xF0 | r), uint8_t(a), uint8_t(a >> 8)});
  }
  Code &sm(int r, uint16_t a) {
    return alt2().raw({uint8_t(0xF0 | r), uint8_t(a), uint8_t(a >> 8)});
  }
  Code &stw(int r) { return raw({uint8_t(0x30 | r)}); }
  Code &inc(int r) { return raw({uint8_t(0xD0 | r)}); }
  Code &color() { return raw({0x4E}); }
  Code &cmode() { return alt1().raw({0x4E}); }
  Code &plot() { return raw({0x4C}); }
  Code &rpix() { return alt1().raw({0x4C}); }
  Code &getb() { return raw({0xEF}); }
  Code &romb() { return alt3().raw({0xDF}); }
  Code &loop() { return raw({0x3C}); }
  Code &bra(int8_t e) { return raw({0x05, uint8_t(e)}); }
};

struct GsuRig {
  std::vector<uint8_t> rom;
  std::vector<uint8_t> ram;
  SuperFx *g = nullptr;
  uint64_t now = 0;

  explicit GsuRig(uint32_t romSize = 0x20000, uint32_t ramSize = 0x10000)
      : rom(romSize, 0), ram(ramSize, 0) {
    g = superfx_create(romSize ? rom.data() : nullptr, romSize, ram.data(), ramSize);
  }
  ~GsuRig() { superfx_destroy(g); }
  GsuRig(const GsuRig &) = delete;
  GsuRig &operator=(const GsuRig &) = delete;

  void io_write(uint16_t address, uint8_t v) { superfx_cpu_write_io(g, address, v); }
  uint8_t io_read(uint16_t address) { return superfx_cpu_read_io(g, address); }
  void set_r(int n, uint16_t v) {
    io_write(uint16_t(0x3000 + n * 2), uint8_t(v));
    if (n != 15) io_write(uint16_t(0x3001 + n * 2), uint8_t(v >> 8));
  }
  uint16_t r(int n) const { return g->r[n].value; }
  uint16_t sfr() const { return g->sfr; }

  // Code written through the CPU's cache window at cache offset 0 (CBR 0),
  // padded with NOPs to whole 16-byte lines: a line becomes valid when its
  // last byte is written.
  void load_cache(const Code &c) {
    const size_t n = (c.bytes.size() + 15) & ~size_t(15);
    for (size_t i = 0; i < n; i++) {
      io_write(uint16_t(0x3100 + i), i < c.bytes.size() ? c.bytes[i] : 0x01);
    }
  }
  // Code placed in ROM bank $00 at a $8000-$FFFF address.
  void load_rom(uint16_t address, const Code &c) {
    for (size_t i = 0; i < c.bytes.size(); i++) rom[(address & 0x7FFF) + i] = c.bytes[i];
  }
  // Starts a job at pc in bank pbr: the high byte of R15 goes last.
  // Writing PBR empties the cache, so it is written only when it changes.
  void start(uint16_t pc, uint8_t pbr = 0) {
    if (g->pbr != pbr) io_write(0x3034, pbr);
    io_write(0x301E, uint8_t(pc));
    io_write(0x301F, uint8_t(pc >> 8));
  }
  void run(uint64_t clocks) {
    now += clocks;
    superfx_sync(g, now);
  }
  // Runs until the chip stops; fails the test when it does not.
  void run_to_stop(uint64_t limit = 10000000) {
    for (uint64_t spent = 0; superfx_is_running(g) && spent < limit; spent += 1000) run(1000);
    ASSERT_FALSE(superfx_is_running(g)) << "GSU job did not stop";
  }
};

// An independent model of the GSU bitmap: column-major tiles of 8x8 pixels
// (16, 20 or 24 tiles per column for 128, 160 or 192 lines) or the object
// layout of four 128x128 quadrants of 16x16 tiles; each tile holds 8 rows of
// bit-plane pairs, planes 2k and 2k+1 interleaved per row, pairs 16 bytes apart.
struct BitmapModel {
  uint8_t scbr = 0;
  int depth = 0;   // SCMR bits 0-1
  int layout = 0;  // 0 = 128 lines, 1 = 160, 2 = 192, 3 = objects

  int planes() const { return depth == 0 ? 2 : depth == 3 ? 8 : 4; }
  uint32_t tile(int x, int y) const {
    if (layout == 3) {
      const int quadrant = (x >= 128 ? 1 : 0) + (y >= 128 ? 2 : 0);
      return uint32_t(quadrant * 256 + ((y / 8) % 16) * 16 + (x / 8) % 16);
    }
    const int rowsPerColumn = layout == 0 ? 16 : layout == 1 ? 20 : 24;
    return uint32_t((x / 8) * rowsPerColumn + y / 8);
  }
  // Offset in game RAM of the byte of plane i holding pixel (x, y).
  uint32_t byte_of(int x, int y, int i) const {
    return scbr * 1024u + tile(x, y) * uint32_t(planes()) * 8u + uint32_t(y % 8) * 2u +
           uint32_t(i / 2) * 16u + uint32_t(i % 2);
  }
  void put(std::vector<uint8_t> &ram, int x, int y, uint8_t colour) const {
    const uint8_t bit = uint8_t(0x80 >> (x % 8));
    for (int i = 0; i < planes(); i++) {
      uint8_t &b = ram[byte_of(x, y, i)];
      b = (colour >> i) & 1 ? uint8_t(b | bit) : uint8_t(b & ~bit);
    }
  }
  uint8_t get(const std::vector<uint8_t> &ram, int x, int y) const {
    uint8_t v = 0;
    for (int i = 0; i < planes(); i++) {
      if (ram[byte_of(x, y, i)] & (0x80 >> (x % 8))) v |= uint8_t(1 << i);
    }
    return v;
  }
};

// A save-state stream over a byte vector, either direction.
struct Stream {
  struct Info : SaveLoadInfo {
    struct Stream *owner;
  } info{};
  std::vector<uint8_t> bytes;
  size_t pos = 0;
  bool loading = false;

  Stream() {
    info.transfer = &transfer;
    info.owner = this;
  }
  Stream(const Stream &) = delete;
  Stream &operator=(const Stream &) = delete;
  static void transfer(SaveLoadInfo *self, void *buffer, size_t length) {
    Stream *s = static_cast<Info *>(self)->owner;
    if (s->loading) {
      memcpy(buffer, s->bytes.data() + s->pos, length);
    } else {
      const uint8_t *p = static_cast<const uint8_t *>(buffer);
      s->bytes.insert(s->bytes.end(), p, p + length);
    }
    s->pos += length;
  }
  void rewind_for_load() {
    pos = 0;
    loading = true;
  }
};

}  // namespace gsutest
