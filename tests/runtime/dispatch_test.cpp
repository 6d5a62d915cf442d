// Dispatch lookup, ROM mirrors, popped-return continuation, RAM-routine guards,
// entry reasons and the program-module registry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/sha256.h"
#include "interp/interp_tier.h"
#include "runtime/program_module.h"
#include "runtime/revoze_stack.h"
#include "support/console_fixture.h"
#include "support/cpu_setup.h"

namespace {

int s_calls = 0;
int s_last_pb = -1;
int s_last_hrv = -1;
int native(CpuState *cpu) {
  s_calls++;
  s_last_pb = cpu->PB;
  s_last_hrv = cpu->hrv;
  return 7;
}

const DispatchEntry kTable[] = {
    {0x008000, {nullptr, nullptr, nullptr, native}, 0},  // M1X1 only
    {0x009000, {native, native, native, native}, 2},
    {0x00A000, {nullptr, nullptr, nullptr, nullptr}, 0},  // always interpreted
    {0x7E2000, {native, native, native, native}, 0},
    {0x7E3000, {native, native, native, native}, 0},
};
constexpr uint32_t kRows = sizeof kTable / sizeof kTable[0];

class Dispatch : public ::testing::Test {
 protected:
  // $00:A000 has a row without native code; the interpreter runs what is there:
  // LDA #$5A, STA $10, WAI (WAI ends the interpreted run).
  static RomImage image() {
    RomImage img(RomLayout::LoRom, 0x100000);
    img.put_bytes(0x00A000, {0xA9, 0x5A, 0x85, 0x10, 0xCB});
    return img.finalize();
  }
  Dispatch() : console_(image()) {}
  void SetUp() override {
    cpu_select_program(kTable, kRows, g_ram_routine_guards, g_ram_routine_guard_count);
    g_ram[0x10] = 0;
    s_calls = 0;
    s_last_pb = s_last_hrv = -1;
    g_cpu.S = 0x01F0;
  }
  void TearDown() override { cpu_select_program(nullptr, 0, nullptr, 0); }
  ConsoleFixture console_;
};

TEST_F(Dispatch, OnlyTheLiveVariantCounts) {
  test_set_widths(&g_cpu, true, true);
  EXPECT_EQ(cpu_dispatch_has_entry(&g_cpu, 0x008000), 1);
  for (auto [m, x] : {std::pair{false, false}, {false, true}, {true, false}}) {
    test_set_widths(&g_cpu, m, x);
    EXPECT_EQ(cpu_dispatch_has_entry(&g_cpu, 0x008000), 0) << m << x;
  }
  EXPECT_EQ(cpu_dispatch_has_entry(&g_cpu, 0x00A000), 0);
  EXPECT_EQ(cpu_dispatch_has_entry(&g_cpu, 0x008001), 0);
  // Addresses are masked to 24 bits.
  test_set_widths(&g_cpu, true, true);
  EXPECT_EQ(cpu_dispatch_has_entry(&g_cpu, 0xFF008000), 1);
}

TEST_F(Dispatch, RomMirrorReachesTheOtherBanksRow) {
  // $80:9000 and $00:9000 are the same LoROM bytes.
  EXPECT_EQ(cpu_dispatch_has_entry(&g_cpu, 0x809000), 1);
  EXPECT_EQ(cpu_dispatch_inline_arg_bytes(0x809000), 2);
  EXPECT_EQ(cpu_dispatch_pc_from(&g_cpu, 0x809000, 0x01F2, 0x00C000), 7);
  EXPECT_EQ(s_last_pb, 0x80);
  EXPECT_EQ(s_last_hrv, 0);
  // Bank $40 has no mirror.
  EXPECT_EQ(cpu_dispatch_has_entry(&g_cpu, 0x409000), 0);
}

TEST_F(Dispatch, PoppedReturnWithoutRowCompletesAsANormalReturn) {
  uint64_t hits0, misses0, hits, misses;
  cpu_dispatch_found_totals(&hits0, &misses0);
  EXPECT_EQ(cpu_dispatch_pc_from(&g_cpu, 0x02B123, 0x01F5, 0x00C000), 0);
  EXPECT_EQ(g_cpu.S, 0x01F5);
  EXPECT_EQ(g_cpu.PB, 0x02);
  EXPECT_EQ(g_ram[0x10], 0);  // nothing was interpreted
  cpu_dispatch_found_totals(&hits, &misses);
  EXPECT_EQ(hits, hits0);
  EXPECT_EQ(misses, misses0 + 1);
}

TEST_F(Dispatch, PoppedReturnToARowWithoutTheVariantIsInterpreted) {
  g_cpu.hrv = 3;
  const uint32_t tierCalls = interp_tier_hit_count();
  cpu_dispatch_pc(&g_cpu, 0x00A000, 0x01F7);
  EXPECT_EQ(interp_tier_hit_count(), tierCalls + 1);
  EXPECT_EQ(g_ram[0x10], 0x5A);  // the interpreter ran the code at the target
  EXPECT_EQ(g_cpu.hrv, 0);
}

TEST_F(Dispatch, PairedBounceSetsTheFrameSize) {
  EXPECT_EQ(cpu_dispatch_pc_paired(&g_cpu, 0x009000, 3), 7);
  EXPECT_EQ(s_last_hrv, 3);
  EXPECT_EQ(cpu_dispatch_pc_paired(&g_cpu, 0x00A000, 2), 0);
  EXPECT_EQ(s_calls, 1);
}

TEST_F(Dispatch, CallPcPushesTheReturnAddress) {
  EXPECT_EQ(cpu_dispatch_call_pc(&g_cpu, 0x009000, 0x00C010), 7);
  EXPECT_EQ(g_cpu.S, 0x01EE);
  EXPECT_EQ(g_ram[0x01F0], 0xC0);
  EXPECT_EQ(g_ram[0x01EF], 0x12);
  EXPECT_EQ(s_last_hrv, 2);
  // Without a routine: the interpreter's call entry, frame size 2.
  g_cpu.S = 0x01F0;
  const uint32_t tierCalls = interp_tier_hit_count();
  cpu_dispatch_call_pc(&g_cpu, 0x00A000, 0x00C010);
  EXPECT_EQ(interp_tier_hit_count(), tierCalls + 1);
  EXPECT_EQ(g_ram[0x10], 0x5A);
}

TEST_F(Dispatch, CallPcPushedSwitchesTheBankForLongCalls) {
  g_cpu.PB = 0x05;
  EXPECT_EQ(cpu_dispatch_call_pc_pushed(&g_cpu, 0x809000, 0x05C000, 3, nullptr), 7);
  EXPECT_EQ(s_last_pb, 0x80);
  EXPECT_EQ(g_cpu.PB, 0x05);
  EXPECT_EQ(cpu_dispatch_call_pc_pushed(&g_cpu, 0x009000, 0x05C000, 2, nullptr), 7);
  EXPECT_EQ(s_last_pb, 0x05);
}

TEST_F(Dispatch, BuiltInGuardsRefuseWorkRamRoutinesWithThrottledReports) {
  testing::internal::CaptureStderr();
  for (int i = 0; i < 9; i++) EXPECT_EQ(cpu_dispatch_has_entry(&g_cpu, 0x7E2000), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  std::vector<std::string> counts;
  for (size_t p = err.find("[x"); p != std::string::npos; p = err.find("[x", p + 1))
    counts.push_back(err.substr(p, err.find(']', p) - p + 1));
  EXPECT_EQ(counts, (std::vector<std::string>{"[x1]", "[x2]", "[x4]", "[x8]"})) << err;
  EXPECT_NE(err.find("[ram-guard] $7E2000 has an AOT body but no guard record; refusing to "
                     "bounce, running interpreter floor [x1]\n"),
            std::string::npos);
  EXPECT_STREQ(cpu_dispatch_entry_reason(0x7E2000, 3), "ram_guard_missing");
}

TEST_F(Dispatch, GuardHashDecidesWhetherWorkRamCodeRuns) {
  const uint8_t code[] = {0xA9, 0x01, 0x8D, 0x00, 0x02, 0x60};
  memcpy(g_ram + 0x3000, code, sizeof code);
  const RamRoutineGuard guards[] = {{0x7E3000, sizeof code, ram_guard_fnv1a(code, sizeof code)}};
  cpu_select_program(kTable, kRows, guards, 1);
  EXPECT_EQ(cpu_dispatch_has_entry(&g_cpu, 0x7E3000), 1);
  EXPECT_STREQ(cpu_dispatch_entry_reason(0x7E3000, 0), "compiled_entry_available_check_policy");
  g_ram[0x3005] = 0x6B;  // the game rewrote the routine
  testing::internal::CaptureStderr();
  EXPECT_EQ(cpu_dispatch_has_entry(&g_cpu, 0x7E3000), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[ram-guard] $7E3000 live WRAM bytes no longer match"), std::string::npos);
  EXPECT_STREQ(cpu_dispatch_entry_reason(0x7E3000, 0), "ram_guard_mismatch");
}

TEST(RamGuard, FnvOfKnownInput) {
  EXPECT_EQ(ram_guard_fnv1a(nullptr, 0), 0x811C9DC5u);
  const uint8_t a[] = {'a'};
  EXPECT_EQ(ram_guard_fnv1a(a, 1), 0xE40C292Cu);
}

TEST_F(Dispatch, EntryReasons) {
  EXPECT_STREQ(cpu_dispatch_entry_reason(0x00B000, 3), "missing_entry");
  EXPECT_STREQ(cpu_dispatch_entry_reason(0x008000, 0), "missing_exact_variant");
  EXPECT_STREQ(cpu_dispatch_entry_reason(0x008000, 3), "compiled_entry_available_check_policy");
  EXPECT_STREQ(cpu_dispatch_entry_reason(0x808000, 7), "compiled_entry_available_check_policy");
}

TEST_F(Dispatch, InterpretedProgramRunsNothingNatively) {
  const DispatchEntry *empty = cpu_select_interpreted_program();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(cpu_dispatch_has_entry(&g_cpu, 0x009000), 0);
  EXPECT_STREQ(cpu_dispatch_entry_reason(0x009000, 0), "missing_entry");
}

TEST_F(Dispatch, RomMappingCheck) {
  EXPECT_EQ(cpu_aot_rom_mapping_matches(0x008000, 0, 4), 1);
  EXPECT_EQ(cpu_aot_rom_mapping_matches(0x818000, 0x8000, 2), 1);
  EXPECT_EQ(cpu_aot_rom_mapping_matches(0x008000, 1, 1), 0);
  EXPECT_EQ(cpu_aot_rom_mapping_matches(0x008000, 0, 0), 0);
  EXPECT_EQ(cpu_aot_rom_mapping_matches(0x008000, 0, 5), 0);
  EXPECT_EQ(cpu_aot_rom_mapping_matches(0x1FFFFE, 0xFFFFE, 3), 0);  // past the image
}

TEST(DispatchLog, KeepsNothing) {
  EXPECT_EQ(cpu_dispatch_log_count(), 0);
  char buf[256] = {};
  FILE *f = fmemopen(buf, sizeof buf, "w");
  CpuDispatchLogDumpJson(f);
  fclose(f);
  EXPECT_STREQ(buf,
               "  \"dispatch_log\": {\"disabled\":true,\"total\":0,\"shown\":0,\"events\":[]},\n");
}

TEST(ProgramModules, MainIsRegisteredAtStartUp) {
  ProgramModule *main = vexal_program_module_find("main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main, &g_program_module);
  EXPECT_EQ(main->dispatch, g_dispatch_table);
  EXPECT_EQ(main->guardCount, 1u);
  EXPECT_EQ(g_ram_routine_guards[0].pc24, 0xFFFFFFFFu);
  EXPECT_EQ(main->romSize, 1048576u);
  EXPECT_EQ(vexal_program_module_active(), nullptr);
  EXPECT_EQ(vexal_program_module_find(nullptr), nullptr);
}

TEST(ProgramModules, RegistrationFailures) {
  const uint32_t base = vexal_program_module_count();
  static ProgramModule extra[20];
  static char ids[20][8];
  testing::internal::CaptureStderr();
  ProgramModule dup = g_program_module;
  EXPECT_EQ(vexal_program_module_register(&dup), 0);
  ProgramModule noId{};
  EXPECT_EQ(vexal_program_module_register(&noId), 0);
  EXPECT_EQ(vexal_program_module_register(nullptr), 0);
  for (uint32_t i = 0; base + i < kProgramModuleCapacity; i++) {
    snprintf(ids[i], sizeof ids[i], "m%u", i);
    extra[i].id = ids[i];
    EXPECT_EQ(vexal_program_module_register(&extra[i]), 1);
  }
  EXPECT_EQ(vexal_program_module_count(), kProgramModuleCapacity);
  ProgramModule late{};
  late.id = "late";
  EXPECT_EQ(vexal_program_module_register(&late), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  vexal_program_module_truncate(base);
  EXPECT_NE(err.find("[program-module] duplicate module id 'main' -- two generated trees claim "
                     "the same identity; the second is ignored\n"),
            std::string::npos);
  EXPECT_NE(err.find("[program-module] refusing a module with no id\n"), std::string::npos);
  EXPECT_NE(err.find("[program-module] registry full (16); module 'late' dropped\n"),
            std::string::npos);
  EXPECT_EQ(vexal_program_module_count(), base);
  EXPECT_EQ(vexal_program_module_at(base), nullptr);
}

TEST(ProgramModules, RomMatchAndSelection) {
  std::vector<uint8_t> image(1048576, 0x5A);
  ProgramModule m{};
  m.id = "test";
  m.romSize = 1048576;
  sha256_compute(image.data(), image.size(), m.romSha256);
  EXPECT_EQ(vexal_program_module_rom_matches(&m, image.data(), uint32_t(image.size())), 1);
  image.push_back(0);
  EXPECT_EQ(vexal_program_module_rom_matches(&m, image.data(), uint32_t(image.size())), 0);
  m.romSize = 0;  // any size, but the digest differs
  EXPECT_EQ(vexal_program_module_rom_matches(&m, image.data(), uint32_t(image.size())), 0);
  EXPECT_EQ(vexal_program_module_rom_matches(&m, nullptr, 4), 0);
  EXPECT_EQ(vexal_program_module_rom_matches(nullptr, image.data(), 4), 0);

  const DispatchEntry rows[] = {{0x00F000, {native, native, native, native}, 0}};
  m.dispatch = rows;
  m.dispatchCount = 1;
  vexal_program_module_select(&m);
  EXPECT_EQ(vexal_program_module_active(), &m);
  EXPECT_EQ(cpu_dispatch_has_entry(&g_cpu, 0x00F000), 1);
  vexal_program_module_select(nullptr);
  EXPECT_EQ(vexal_program_module_active(), nullptr);
  EXPECT_EQ(cpu_dispatch_has_entry(&g_cpu, 0x00F000), 0);
}

}  // namespace
