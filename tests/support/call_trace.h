// Stand-ins for the callees of a game routine under test. Each stand-in is
// assembled into the test image at the callee's address, where the interpreter
// runs it: it appends its id to a call trace in work RAM ($7E:0F80 up, count at
// $7E:0FEF), keeps the caller's widths and then runs its own tail (which ends
// with the return and may set the widths the real callee returns with). The
// trace shows in the work-RAM diff, so a test sees which callees ran in which
// order.
#pragma once
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace call_trace {

constexpr uint32_t kTrace = 0x7E0F80;
constexpr uint32_t kCount = 0x7E0FEF;

// Source of a stand-in that records `id` and then runs `tail`.
inline std::string standin(uint8_t id, const std::string &tail) {
  char head[160];
  snprintf(head, sizeof head,
           "PHP\nSEP #$30\nLDA $7E0FEF\nTAX\nLDA #$%02X\nSTA $7E0F80,X\nINX\nTXA\n"
           "STA $7E0FEF\nPLP\n",
           unsigned(id));
  return head + tail;
}

// Adds to `changes` the trace that the stand-ins with these ids leave when they
// run in this order from an empty trace.
inline void add(std::vector<std::pair<uint32_t, uint8_t>> &changes,
                std::initializer_list<uint8_t> ids) {
  uint8_t n = 0;
  for (uint8_t id : ids) changes.push_back({kTrace + n++, id});
  if (n) changes.push_back({kCount, n});
}

}  // namespace call_trace
