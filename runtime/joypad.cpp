// Joypads and multitaps.
#include "runtime/joypad.h"

#include <cstddef>
#include <cstring>

#include "runtime/vexal.h"

namespace {
// Saved as one 58-byte blob (little-endian fields, laid out contiguously).
struct JoypadState {
  uint16_t pads[8];
  uint8_t connected[8];
  uint8_t multitap[2];
  uint8_t ioBit[2];
  uint16_t latched[8];
  uint8_t serialPos[4];
  uint16_t autoRead[4];
  uint8_t autoReadValid;
  uint8_t reserved;
};
static_assert(sizeof(JoypadState) == kJoypadBlobSize);
static_assert(offsetof(JoypadState, latched) == 28 && offsetof(JoypadState, autoRead) == 48);

JoypadState g_jp;

bool any_multitap() {
  return g_jp.multitap[0] || g_jp.multitap[1];
}

// The two pads on a port's data lines (D0, D1) for the current I/O bit. A port
// without a multitap carries one pad, on D0.
void port_pads(uint32_t port, int *p0, int *p1) {
  if (port == 0) {
    if (g_jp.multitap[0]) {
      *p0 = g_jp.ioBit[0] ? 0 : 2;
    } else {
      *p0 = 0;
    }
  } else if (g_jp.multitap[1]) {
    const int base = g_jp.multitap[0] ? 4 : 1;
    *p0 = g_jp.ioBit[1] ? base : base + 2;
  } else {
    *p0 = g_jp.multitap[0] ? 4 : 1;
  }
  *p1 = *p0 + 1;
}

// Serial position counter of a port for the current I/O-bit state.
uint8_t &position_of(uint32_t port) {
  const bool mt = g_jp.multitap[port] != 0;
  return g_jp.serialPos[port * 2 + ((mt && !g_jp.ioBit[port]) ? 1 : 0)];
}

void take_live_pads(VexalConsole *console) {
  if (any_multitap()) return;
  g_jp.pads[0] = console->padInput[0] & 0x0FFF;
  g_jp.pads[1] = console->padInput[1] & 0x0FFF;
}

void latch(VexalConsole *console) {
  memcpy(g_jp.latched, g_jp.pads, sizeof g_jp.latched);
  memset(g_jp.serialPos, 0, sizeof g_jp.serialPos);
  console->latchedPad[0] = g_jp.pads[0];
  console->latchedPad[1] = g_jp.pads[1];
  console->serialCount[0] = console->serialCount[1] = 0;
}

void mark_connected_for_config() {
  const int count = joypad_player_count();
  for (int i = 0; i < count; i++) g_jp.connected[i] = 1;
}

uint8_t next_position(uint8_t p) {
  return p == 255 ? 255 : uint8_t(p + 1);
}
}  // namespace

void joypad_reset_state() {
  const uint8_t mt0 = g_jp.multitap[0], mt1 = g_jp.multitap[1];
  g_jp = JoypadState{};
  g_jp.multitap[0] = mt0;
  g_jp.multitap[1] = mt1;
  mark_connected_for_config();
}

int joypad_player_count() {
  if (g_jp.multitap[0] && g_jp.multitap[1]) return 8;
  if (g_jp.multitap[0] || g_jp.multitap[1]) return 5;
  return 2;
}

void joypad_set_pad(uint32_t index, uint16_t word) {
  if (index <= 7) g_jp.pads[index] = word & 0x0FFF;
}
uint16_t joypad_get_pad(uint32_t index) {
  return index <= 7 ? g_jp.pads[index] : 0;
}
void joypad_set_connected(uint32_t index, uint8_t flag) {
  if (index <= 7) g_jp.connected[index] = flag ? 1 : 0;
}
uint8_t joypad_get_connected(uint32_t index) {
  return index <= 7 ? g_jp.connected[index] : 0;
}

void joypad_set_multitap(uint32_t port, uint8_t on) {
  if (port > 1) return;
  const uint8_t flag = on ? 1 : 0;
  if (g_jp.multitap[port] == flag) return;
  g_jp.multitap[port] = flag;
  mark_connected_for_config();
}
uint8_t joypad_get_multitap(uint32_t port) {
  return port <= 1 ? g_jp.multitap[port] : 0;
}

void joypad_write_strobe(VexalConsole *console, uint8_t value) {
  if ((value & 1) || console->joyStrobe) {
    take_live_pads(console);
    latch(console);
  }
  console->joyStrobe = value & 1;
}

void joypad_write_iobit(VexalConsole *, uint8_t value) {
  g_jp.ioBit[0] = (value >> 6) & 1;
  g_jp.ioBit[1] = (value >> 7) & 1;
}

uint8_t joypad_read_iobit() {
  return uint8_t(g_jp.ioBit[1] << 7 | g_jp.ioBit[0] << 6);
}

static uint8_t serial_bit(int pad, uint8_t p, bool multitapPort) {
  if (p <= 15) return (g_jp.latched[pad] >> p) & 1;
  if (p == 16 && multitapPort) return g_jp.connected[pad];
  return 1;
}

uint8_t joypad_read_port(VexalConsole *console, uint32_t port) {
  if (!console || port > 1) return 1;
  int p0, p1;
  port_pads(port, &p0, &p1);
  if (g_jp.multitap[port]) {
    if (console->joyStrobe) return 2;
    uint8_t &p = position_of(port);
    const uint8_t d0 = serial_bit(p0, p, true), d1 = serial_bit(p1, p, true);
    p = next_position(p);
    return uint8_t(d0 | d1 << 1);
  }
  if (console->joyStrobe) {
    const uint16_t live = any_multitap() ? g_jp.pads[p0] : console->padInput[port];
    return live & 1;
  }
  uint8_t &p = g_jp.serialPos[port * 2];
  const uint8_t d0 = serial_bit(p0, p, false);
  p = next_position(p);
  if (console->serialCount[port] < 16) console->serialCount[port]++;
  return d0;
}

void joypad_auto_read(VexalConsole *console) {
  take_live_pads(console);
  latch(console);
  int a0, a1, b0, b1;
  port_pads(0, &a0, &a1);
  port_pads(1, &b0, &b1);
  g_jp.autoRead[0] = joypad_auto_read_word(g_jp.latched[a0]);
  g_jp.autoRead[2] = g_jp.multitap[0] ? joypad_auto_read_word(g_jp.latched[a1]) : 0;
  g_jp.autoRead[1] = joypad_auto_read_word(g_jp.latched[b0]);
  g_jp.autoRead[3] = g_jp.multitap[1] ? joypad_auto_read_word(g_jp.latched[b1]) : 0;
  position_of(0) = 16;
  position_of(1) = 16;
  console->serialCount[0] = console->serialCount[1] = 16;
  g_jp.autoReadValid = 1;
}

uint8_t joypad_auto_read_reg_addr(VexalConsole *console, uint16_t address) {
  if (address < 0x4218 || address > 0x421F) return 0;
  const int index = (address - 0x4218) / 2;
  const bool high = address & 1;
  uint16_t word = 0;
  if (any_multitap()) {
    word = g_jp.autoReadValid ? g_jp.autoRead[index] : 0;
  } else if (index < 2 && console) {
    word = joypad_auto_read_word(console->padInput[index] & 0x0FFF);
  }
  return high ? uint8_t(word >> 8) : uint8_t(word);
}

uint16_t joypad_auto_read_word(uint16_t word) {
  uint16_t out = 0;
  for (int i = 0; i < 16; i++) {
    if (word & (1u << i)) out |= uint16_t(1u << (15 - i));
  }
  return out;
}

void joypad_saveload(SaveLoadInfo *info) {
  if (info) sl_transfer(info, &g_jp, kJoypadBlobSize);
}

void *joypad_state_blob(uint32_t *size) {
  if (size) *size = kJoypadBlobSize;
  return &g_jp;
}

uint8_t joypad_read_serial(VexalConsole *console, uint32_t port) {
  if (console && port <= 1 && g_jp.multitap[port]) {
    if (console->joyStrobe) return 0;
    return joypad_read_port(console, port) & 1;
  }
  return joypad_read_port(console, port);
}

uint16_t joypad_auto_read_reg(uint16_t word, uint8_t high) {
  const uint16_t reversed = joypad_auto_read_word(word);
  return (high & 1) ? uint16_t(reversed >> 8) : reversed;
}
