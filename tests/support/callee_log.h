// Stand-ins for the callees of a translated routine under test: each one,
// assembled at the callee's address, appends its id to a call log in work RAM
// ($7E:1F00 holds the count, the ids follow from $7E:1F01) and returns with
// RTS or RTL; a prefix of instructions may record the registers it was handed.
// The logging runs with 8-bit registers and restores P: it changes A and the
// high byte of X.
#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

namespace callee_log {

constexpr uint32_t kCount = 0x7E1F00;
constexpr uint32_t kIds = 0x7E1F01;

enum class Ret { Rts, Rtl };

// Source of a stand-in: prefix, then the log entry, then the return.
inline std::string stub(uint8_t id, Ret ret, const std::string &prefix = "") {
  char log[128];
  snprintf(log, sizeof log,
           "PHP\nSEP #$30\nPHX\nLDX $1F00\nLDA #$%02X\nSTA $1F01,X\nINX\nSTX $1F00\nPLX\nPLP\n%s\n",
           id, ret == Ret::Rtl ? "RTL" : "RTS");
  return prefix + log;
}

// The ids logged since the log was cleared (the count byte at $7E:1F00).
inline std::vector<uint8_t> logged(const GameFixture &fx) {
  std::vector<uint8_t> ids;
  const uint8_t n = fx.wram8(kCount);
  for (uint8_t i = 0; i < n; i++) ids.push_back(fx.wram8(kIds + i));
  return ids;
}

// Expected work-RAM bytes after a call, as a map; changes() keeps those that
// differ from the live values (the snapshot taken before the call).
class Writes {
 public:
  Writes &byte(uint32_t addr24, uint8_t v) {
    bytes_[addr24] = v;
    return *this;
  }
  Writes &word(uint32_t addr24, uint16_t v) {
    bytes_[addr24] = uint8_t(v);
    bytes_[addr24 + 1] = uint8_t(v >> 8);
    return *this;
  }
  // The log bytes of these ids.
  Writes &log(const std::vector<uint8_t> &ids) {
    bytes_[kCount] = uint8_t(ids.size());
    for (size_t i = 0; i < ids.size(); i++) bytes_[kIds + uint32_t(i)] = ids[i];
    return *this;
  }
  std::vector<std::pair<uint32_t, uint8_t>> changes(const GameFixture &fx) const {
    std::vector<std::pair<uint32_t, uint8_t>> out;
    for (const auto &[a, v] : bytes_)
      if (fx.wram8(a) != v) out.emplace_back(a, v);
    return out;
  }

 private:
  std::map<uint32_t, uint8_t> bytes_;
};

}  // namespace callee_log
