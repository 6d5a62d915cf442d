// Runs the public single-instruction 65C816 test vectors through the interpreter
// over a flat 16 MB RAM and compares every register, flag, listed memory byte and
// the cycle count.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "interp/interp816.h"
#include "support/test_vectors.h"

namespace {

// Cases where this interpreter deliberately differs from the vectors. Each row
// excludes the tests of one file for which `applies` holds. Every test of the
// current set matches, so the table holds only its end marker.
struct Exclusion {
  const char *file;
  const char *reason;
  bool (*applies)(const JsonValue &test);
};
const Exclusion kExclusions[] = {
    {nullptr, nullptr, nullptr},
};

struct FlatRam {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(1u << 24, 0);
  std::vector<uint32_t> touched;
  static uint8_t read(void *user, uint32_t a) {
    return static_cast<FlatRam *>(user)->bytes[a & 0xFFFFFF];
  }
  static void write(void *user, uint32_t a, uint8_t v) {
    auto *ram = static_cast<FlatRam *>(user);
    ram->bytes[a & 0xFFFFFF] = v;
    ram->touched.push_back(a & 0xFFFFFF);
  }
  void put(uint32_t a, uint8_t v) {
    bytes[a & 0xFFFFFF] = v;
    touched.push_back(a & 0xFFFFFF);
  }
  void clear() {
    for (uint32_t a : touched) bytes[a] = 0;
    touched.clear();
  }
};

void load_state(Interp816 &cpu, FlatRam &ram, const JsonValue &s) {
  cpu.reg_pc = uint16_t(s["pc"].integer);
  cpu.reg_sp = uint16_t(s["s"].integer);
  cpu.reg_a = uint16_t(s["a"].integer);
  cpu.reg_x = uint16_t(s["x"].integer);
  cpu.reg_y = uint16_t(s["y"].integer);
  cpu.reg_db = uint8_t(s["dbr"].integer);
  cpu.reg_dp = uint16_t(s["d"].integer);
  cpu.reg_pb = uint8_t(s["pbr"].integer);
  cpu.flag_e = uint8_t(s["e"].integer);
  interp816_setFlags(&cpu, uint8_t(s["p"].integer));
  const JsonValue &mem = s["ram"];
  for (size_t i = 0; i < mem.size(); i++) {
    ram.put(uint32_t(mem[i][0].integer), uint8_t(mem[i][1].integer));
  }
}

// Describes the first difference, or returns an empty string when the state matches.
std::string compare_state(const Interp816 &cpu, const FlatRam &ram, const JsonValue &f, int cycles,
                          int expected_cycles) {
  char buf[160];
  struct Reg {
    const char *name;
    uint32_t got;
  } regs[] = {{"pc", cpu.reg_pc},  {"s", cpu.reg_sp}, {"p", interp816_getFlags(&cpu)},
              {"a", cpu.reg_a},    {"x", cpu.reg_x},  {"y", cpu.reg_y},
              {"dbr", cpu.reg_db}, {"d", cpu.reg_dp}, {"pbr", cpu.reg_pb},
              {"e", cpu.flag_e}};
  for (const Reg &r : regs) {
    uint32_t want = uint32_t(f[r.name].integer);
    if (r.got != want) {
      snprintf(buf, sizeof buf, "%s = $%X, expected $%X", r.name, r.got, want);
      return buf;
    }
  }
  const JsonValue &mem = f["ram"];
  for (size_t i = 0; i < mem.size(); i++) {
    uint32_t a = uint32_t(mem[i][0].integer);
    uint32_t want = uint32_t(mem[i][1].integer);
    if (ram.bytes[a] != want) {
      snprintf(buf, sizeof buf, "ram[$%06X] = $%02X, expected $%02X", a, ram.bytes[a], want);
      return buf;
    }
  }
  if (cycles != expected_cycles) {
    snprintf(buf, sizeof buf, "cycles = %d, expected %d", cycles, expected_cycles);
    return buf;
  }
  return "";
}

const Exclusion *exclusion_for(const std::string &file, const JsonValue &test) {
  for (const Exclusion &e : kExclusions) {
    if (e.file && file == e.file && e.applies(test)) return &e;
  }
  return nullptr;
}

TEST(Cpu65816Vectors, EveryFileMatches) {
  // A missing folder fails: every checkout carries at least the bundled subset.
  const std::string dir = test_vector_dir("VEXAL_CPU_VECTORS", "cpu65816");
  const std::vector<std::string> files = test_vector_files(dir);
  ASSERT_FALSE(files.empty()) << "no vector files in " << dir
                              << " (VEXAL_CPU_VECTORS names the cpu65816 folder)";

  FlatRam ram;
  Interp816 cpu{};
  cpu.user = &ram;
  cpu.read = FlatRam::read;
  cpu.write = FlatRam::write;
  cpu.brk_hook_enabled = 0;

  long total_pass = 0, total_fail = 0, total_excluded = 0;
  for (const std::string &path : files) {
    const std::string file = path.substr(path.find_last_of('/') + 1);
    JsonValue doc;
    std::string error;
    if (!test_vector_read(path, doc, &error)) {
      ADD_FAILURE() << file << ": " << error;
      total_fail++;
      continue;
    }
    EXPECT_GT(doc.size(), 0u) << file << " holds no tests";
    long pass = 0, fail = 0, excluded = 0;
    int reported = 0;
    for (size_t i = 0; i < doc.size(); i++) {
      const JsonValue &test = doc[i];
      ram.clear();
      load_state(cpu, ram, test["initial"]);
      cpu.irq_wanted = cpu.nmi_wanted = cpu.waiting = cpu.stopped = 0;
      int cycles = interp816_runOpcode(&cpu);
      std::string diff = compare_state(cpu, ram, test["final"], cycles, int(test["cycles"].size()));
      if (diff.empty()) {
        pass++;
      } else if (exclusion_for(file, test)) {
        excluded++;
      } else {
        fail++;
        if (reported++ < 3) ADD_FAILURE() << test["name"].text << ": " << diff;
      }
    }
    printf("%-12s %5ld passed, %ld failed, %ld excluded\n", file.c_str(), pass, fail, excluded);
    total_pass += pass;
    total_fail += fail;
    total_excluded += excluded;
  }
  printf("excluded by design: %ld\n", total_excluded);
  printf("%ld passed, %ld failed\n", total_pass, total_fail);
  EXPECT_EQ(total_fail, 0);
  // Every file ran: at least one test per file passed or was excluded.
  EXPECT_GE(total_pass + total_excluded, long(files.size()));
}

}  // namespace
