// Expected pictures of room drawing tests: tile-map words by cell of a room
// layer buffer (64 x 64 words, $80 bytes a row), turned into the exact
// work-RAM byte changes that writing them over the live contents makes.
#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

class RoomPicture {
 public:
  // base: the buffer ($7E2000 or $7E4000); anchor: tile-map byte offset of the
  // cell (0, 0).
  RoomPicture(uint32_t base, uint16_t anchor) : base_(base), anchor_(anchor) {}
  // The word at row r, column c from the anchor (a later set wins).
  void set(int r, int c, uint16_t word) { words_[address(r, c)] = word; }
  uint32_t address(int r, int c) const {
    return base_ + uint16_t(anchor_ + r * 0x80 + c * 2);
  }
  size_t cells() const { return words_.size(); }
  // The byte changes of writing every word over work RAM as it is now, plus
  // the extra bytes given (address, value after the call).
  std::vector<std::pair<uint32_t, uint8_t>> changes(
      const GameFixture &fx, const std::vector<std::pair<uint32_t, uint8_t>> &extra = {}) const {
    std::vector<std::pair<uint32_t, uint8_t>> out;
    for (const auto &[at, word] : words_) {
      if (fx.wram8(at) != uint8_t(word)) out.emplace_back(at, uint8_t(word));
      if (fx.wram8(at + 1) != uint8_t(word >> 8)) out.emplace_back(at + 1, uint8_t(word >> 8));
    }
    for (const auto &e : extra)
      if (fx.wram8(e.first) != e.second) out.push_back(e);
    return out;
  }

 private:
  uint32_t base_;
  uint16_t anchor_;
  std::map<uint32_t, uint16_t> words_;
};
