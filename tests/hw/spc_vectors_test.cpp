// Runs the public single-instruction SPC700 vectors over a flat 64 KiB bus:
// registers, flags, listed memory and cycle count after one instruction.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hw/spc_exec.h"
#include "support/test_vectors.h"

namespace {

struct FlatBus {
  uint8_t mem[65536] = {};
  std::vector<uint16_t> touched;
  uint8_t read(uint16_t address) { return mem[address]; }
  void write(uint16_t address, uint8_t value) {
    mem[address] = value;
    touched.push_back(address);
  }
};

struct Registers {
  int a, x, y, sp, pc, psw;
};

enum class Excluded { kCycles, kRegisters };

// Where this core deliberately differs from the hardware the vectors record.
struct Exclusion {
  uint8_t opcode;
  Excluded what;
  bool (*applies)(const Registers &initial);
  const char *reason;
};

bool always(const Registers &) {
  return true;
}
bool div_overflows(const Registers &r) {
  return r.y >= 2 * r.x;
}

const Exclusion kExclusions[] = {
    {0xA0, Excluded::kCycles, always, "EI counts 2 cycles here (3 on hardware)"},
    {0xC0, Excluded::kCycles, always, "DI counts 2 cycles here (3 on hardware)"},
    {0xEF, Excluded::kCycles, always,
     "SLEEP: the vector counts the halted CPU's idle bus cycles; here it takes 3, then 1 per call"},
    {0xFF, Excluded::kCycles, always,
     "STOP: the vector counts the halted CPU's idle bus cycles; here it takes 3, then 1 per call"},
    {0x9E, Excluded::kRegisters, div_overflows,
     "DIV with Y >= 2X (quotient above 511, or X = 0): A is the low byte of YA / X and Y the "
     "remainder (A = $FF, Y = old A for X = 0), not the hardware's overflow sequence"},
};

int s_excluded_checks = 0;
int s_excluded_would_fail = 0;

bool excluded(uint8_t opcode, Excluded what, const Registers &initial) {
  for (const Exclusion &e : kExclusions) {
    if (e.opcode == opcode && e.what == what && e.applies(initial)) {
      s_excluded_checks++;
      return true;
    }
  }
  return false;
}

Registers read_registers(const JsonValue &state) {
  return {static_cast<int>(state["a"].integer),  static_cast<int>(state["x"].integer),
          static_cast<int>(state["y"].integer),  static_cast<int>(state["sp"].integer),
          static_cast<int>(state["pc"].integer), static_cast<int>(state["psw"].integer)};
}

// Runs one test; returns an empty string on a pass, else what differed.
std::string run_case(FlatBus &bus, const JsonValue &test) {
  const JsonValue &init = test["initial"];
  const JsonValue &fin = test["final"];
  Registers in = read_registers(init);
  Spc spc{};
  spc.a = static_cast<uint8_t>(in.a);
  spc.x = static_cast<uint8_t>(in.x);
  spc.y = static_cast<uint8_t>(in.y);
  spc.sp = static_cast<uint8_t>(in.sp);
  spc.pc = static_cast<uint16_t>(in.pc);
  spc_setPsw(&spc, static_cast<uint8_t>(in.psw));
  for (const JsonValue &cell : init["ram"].items) {
    bus.mem[cell[0].integer & 0xFFFF] = static_cast<uint8_t>(cell[1].integer);
  }
  bus.touched.clear();
  uint8_t opcode = bus.mem[in.pc & 0xFFFF];
  int cycles = spc_stepOn(&spc, bus);

  std::string diff;
  char line[128];
  Registers want = read_registers(fin);
  Registers got{spc.a, spc.x, spc.y, spc.sp, spc.pc, spc_getPsw(&spc)};
  if (excluded(opcode, Excluded::kRegisters, in)) {
    if (memcmp(&want, &got, sizeof want) != 0) s_excluded_would_fail++;
  } else {
    const char *names[] = {"a", "x", "y", "sp", "pc", "psw"};
    int w[] = {want.a, want.x, want.y, want.sp, want.pc, want.psw};
    int g[] = {got.a, got.x, got.y, got.sp, got.pc, got.psw};
    for (int i = 0; i < 6; i++) {
      if (w[i] != g[i]) {
        snprintf(line, sizeof line, " %s=%x want %x", names[i], g[i], w[i]);
        diff += line;
      }
    }
  }
  for (const JsonValue &cell : fin["ram"].items) {
    int address = static_cast<int>(cell[0].integer & 0xFFFF);
    if (bus.mem[address] != cell[1].integer) {
      snprintf(line, sizeof line, " [%04x]=%02x want %02x", address, bus.mem[address],
               static_cast<int>(cell[1].integer));
      diff += line;
    }
  }
  int wantCycles = static_cast<int>(test["cycles"].items.size());
  if (excluded(opcode, Excluded::kCycles, in)) {
    if (cycles != wantCycles) s_excluded_would_fail++;
  } else if (cycles != wantCycles) {
    snprintf(line, sizeof line, " cycles=%d want %d", cycles, wantCycles);
    diff += line;
  }
  // Leave the memory clean for the next test.
  for (const JsonValue &cell : init["ram"].items) bus.mem[cell[0].integer & 0xFFFF] = 0;
  for (uint16_t address : bus.touched) bus.mem[address] = 0;
  return diff;
}

TEST(SpcVectors, AllFilesPass) {
  // A missing folder fails: every checkout carries at least the bundled subset.
  const std::string dir = test_vector_dir("VEXAL_SPC_VECTORS", "spc700");
  const std::vector<std::string> files = test_vector_files(dir);
  ASSERT_FALSE(files.empty()) << "no vector files in " << dir
                              << " (VEXAL_SPC_VECTORS names the spc700 folder)";

  static FlatBus bus;
  int passed = 0, failed = 0, reported = 0;
  for (const std::string &file : files) {
    JsonValue doc;
    std::string error;
    if (!test_vector_read(file, doc, &error)) {
      ADD_FAILURE() << file << ": " << error;
      failed++;
      continue;
    }
    EXPECT_GT(doc.items.size(), 0u) << file << " holds no tests";
    for (const JsonValue &test : doc.items) {
      std::string diff = run_case(bus, test);
      if (diff.empty()) {
        passed++;
      } else {
        failed++;
        if (reported++ < 40) ADD_FAILURE() << test["name"].text << ":" << diff;
      }
    }
  }
  printf("%d checks excluded (%d of them differ from the vectors)\n", s_excluded_checks,
         s_excluded_would_fail);
  printf("%d passed, %d failed\n", passed, failed);
  EXPECT_EQ(failed, 0);
  // Every file ran: at least one test per file.
  EXPECT_GE(passed + failed, int(files.size()));
}

}  // namespace
