// Helpers for the audio-unit tests: a memory save-load stream and a CPU-side
// driver of the boot ROM's upload handshake through the four ports.
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "hw/apu.h"
#include "runtime/saveload.h"

// A growable save stream (saving) or a fixed one over bytes (loading, can peek).
struct MemStream {
  SaveLoadInfo info;
  std::vector<uint8_t> bytes;
  size_t pos = 0;
  bool loading = false;

  static void transfer(SaveLoadInfo *self, void *buffer, size_t length) {
    MemStream *s = reinterpret_cast<MemStream *>(self);
    if (s->loading) {
      if (s->pos + length <= s->bytes.size()) memcpy(buffer, s->bytes.data() + s->pos, length);
    } else {
      const uint8_t *b = static_cast<const uint8_t *>(buffer);
      s->bytes.insert(s->bytes.end(), b, b + length);
    }
    s->pos += length;
  }
  static bool peek(SaveLoadInfo *self, size_t offset, void *destination, size_t length) {
    MemStream *s = reinterpret_cast<MemStream *>(self);
    if (!s->loading || s->pos + offset + length > s->bytes.size()) return false;
    memcpy(destination, s->bytes.data() + s->pos + offset, length);
    return true;
  }
  static MemStream saver() {
    MemStream s;
    s.info = SaveLoadInfo{&MemStream::transfer, &MemStream::peek};
    return s;
  }
  static MemStream loader(const std::vector<uint8_t> &bytes) {
    MemStream s;
    s.info = SaveLoadInfo{&MemStream::transfer, &MemStream::peek};
    s.bytes = bytes;
    s.loading = true;
    return s;
  }
};
static_assert(offsetof(MemStream, info) == 0);

// Runs cycles until the predicate holds; false after maxCycles.
inline bool apu_run_until(Apu *apu, const std::function<bool()> &done,
                          uint64_t maxCycles = 2000000) {
  for (uint64_t i = 0; i < maxCycles; i++) {
    if (done()) return true;
    apu_cycle(apu);
  }
  return done();
}

// Uploads bytes to address through the boot ROM and jumps to entry, as the
// console's CPU does: wait for $AA/$BB, send the block, then the jump command.
inline bool apu_ipl_upload(Apu *apu, uint16_t address, const std::vector<uint8_t> &bytes,
                           uint16_t entry) {
  if (!apu_run_until(apu, [&] { return apu->outPorts[0] == 0xAA && apu->outPorts[1] == 0xBB; }))
    return false;
  apu_writePortNow(apu, 2, static_cast<uint8_t>(address));
  apu_writePortNow(apu, 3, static_cast<uint8_t>(address >> 8));
  apu_writePortNow(apu, 1, 1);
  apu_writePortNow(apu, 0, 0xCC);
  if (!apu_run_until(apu, [&] { return apu->outPorts[0] == 0xCC; })) return false;
  for (size_t i = 0; i < bytes.size(); i++) {
    uint8_t index = static_cast<uint8_t>(i);
    apu_writePortNow(apu, 1, bytes[i]);
    apu_writePortNow(apu, 0, index);
    if (!apu_run_until(apu, [&] { return apu->outPorts[0] == index; })) return false;
  }
  uint8_t kick = static_cast<uint8_t>(bytes.size() + 1);
  apu_writePortNow(apu, 2, static_cast<uint8_t>(entry));
  apu_writePortNow(apu, 3, static_cast<uint8_t>(entry >> 8));
  apu_writePortNow(apu, 1, 0);
  apu_writePortNow(apu, 0, kick);
  return apu_run_until(apu, [&] { return apu->outPorts[0] == kick; });
}
