// An in-memory save-state stream for tests: one SaveLoadInfo that either
// appends (saving) or consumes (loading) bytes, with peek on loading.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/saveload.h"

struct MemSaveLoad : SaveLoadInfo {
  std::vector<uint8_t> data;
  size_t pos = 0;
  bool saving = true;
  bool overrun = false;

  MemSaveLoad() {
    transfer = &MemSaveLoad::do_transfer;
    peek = nullptr;
  }
  // Switches to loading from the start of what was saved (or of given bytes).
  void begin_load() {
    saving = false;
    pos = 0;
    peek = &MemSaveLoad::do_peek;
  }
  void begin_load(const std::vector<uint8_t> &bytes) {
    data = bytes;
    begin_load();
  }

 private:
  static void do_transfer(SaveLoadInfo *self, void *buffer, size_t length) {
    MemSaveLoad *s = static_cast<MemSaveLoad *>(self);
    if (s->saving) {
      const uint8_t *b = static_cast<const uint8_t *>(buffer);
      s->data.insert(s->data.end(), b, b + length);
      return;
    }
    if (s->pos + length > s->data.size()) {
      s->overrun = true;
      memset(buffer, 0, length);
      return;
    }
    memcpy(buffer, s->data.data() + s->pos, length);
    s->pos += length;
  }
  static bool do_peek(SaveLoadInfo *self, size_t offset, void *destination, size_t length) {
    MemSaveLoad *s = static_cast<MemSaveLoad *>(self);
    if (s->pos + offset + length > s->data.size()) return false;
    memcpy(destination, s->data.data() + s->pos + offset, length);
    return true;
  }
};
