#include <gtest/gtest.h>

#include <stdexcept>

#include "mod_test_util.h"
#include "mods/mod_registry.h"
#include "mods/mod_runtime_c.h"

using namespace VididUdurav;

namespace {
void act_a() {}
void act_b() {}

std::vector<int> g_calls;
void frame_one() {
  g_calls.push_back(1);
}
void frame_throws() {
  g_calls.push_back(2);
  throw std::runtime_error("tick broke");
}
void frame_three() {
  g_calls.push_back(3);
}

std::vector<std::pair<int, uint16_t>> g_writes;
int filter_claims_2140(uint16_t a, uint8_t) {
  g_writes.push_back({1, a});
  return a == 0x2140;
}
int filter_declines(uint16_t a, uint8_t) {
  g_writes.push_back({2, a});
  return 0;
}
int filter_throws(uint16_t, uint8_t) {
  throw 7;
}
}  // namespace

TEST(ModIdentifiers, Rule) {
  EXPECT_TRUE(valid_id("a"));
  EXPECT_TRUE(valid_id(std::string(96, 'z')));
  EXPECT_TRUE(valid_id("a-b.c_9"));
  for (const char *bad : {"", ".a", "a.", "Abc", "a b", "a/b", "a\\b", "\xc3\xa9"})
    EXPECT_FALSE(valid_id(bad)) << bad;
  EXPECT_FALSE(valid_id(std::string(97, 'z')));
}

TEST(ModOptionValues, IntegerBooleanChoice) {
  Option o;
  o.label = "Count";
  o.type = kOptionInteger;
  o.min = 0;
  o.max = 10;
  o.step = 3;
  for (const char *ok : {"0", "3", "9", "+9"}) EXPECT_TRUE(validate_option_value(o, ok)) << ok;
  std::string err;
  for (const char *bad : {"10", "-3", "4", "1.5", "", " 3", "x"}) {
    EXPECT_FALSE(validate_option_value(o, bad, &err)) << bad;
    EXPECT_EQ(err, "Count is outside its allowed range");
  }
  o.step = 0;
  EXPECT_FALSE(validate_option_value(o, "0"));
  o.min = INT64_MIN;
  o.max = INT64_MAX;
  o.step = 2;
  EXPECT_TRUE(validate_option_value(o, "9223372036854775806"));  // no overflow in (v - min)
  Option b;
  b.label = "Flag";
  EXPECT_TRUE(validate_option_value(b, "true"));
  EXPECT_FALSE(validate_option_value(b, "True", &err));
  EXPECT_EQ(err, "Flag must be true or false");
  Option c;
  c.label = "Mode";
  c.type = kOptionChoice;
  c.choices = {{"a", "A"}};
  EXPECT_TRUE(validate_option_value(c, "a"));
  EXPECT_FALSE(validate_option_value(c, "b", &err));
  EXPECT_EQ(err, "Mode has an unknown choice");
}

TEST(ModBoundary, ReportsAndSetsLastError) {
  testing::internal::CaptureStderr();
  mod_boundary_exception("x", "boom");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "mods: x failed: boom\n");
  EXPECT_STREQ(vexal_mod_runtime_last_error_c(), "Mods are unavailable: boom");
}

TEST(ModRegistry, ActivationPluginFirstFunctionStays) {
  EXPECT_EQ(register_activation_plugin("reg.test-a", act_a), 1);
  EXPECT_EQ(register_activation_plugin("reg.test-a", act_a), 1);
  EXPECT_EQ(register_activation_plugin("reg.test-a", act_b), 0);
  EXPECT_EQ(registered_plugins().count("reg.test-a"), 1u);
  EXPECT_EQ(registered_plugins()["reg.test-a"].activate, act_a);
  EXPECT_FALSE(registered_plugins()["reg.test-a"].presentation);
  for (const char *bad : {"", "Reg", "reg a", "reg."})
    EXPECT_EQ(register_activation_plugin(bad, act_a), 0) << bad;
  EXPECT_EQ(register_activation_plugin(std::string(97, 'r').c_str(), act_a), 0);
  EXPECT_EQ(register_activation_plugin(nullptr, act_a), 0);
  EXPECT_EQ(register_activation_plugin("reg.null", nullptr), 0);
}

// The plain entry points tell the registering code whether it took effect.
TEST(ModRegistry, PlainRegistrationsAnswerOneOrZero) {
  frame_callbacks().clear();
  apu_write_callbacks().clear();
  const size_t resets = reset_callbacks().size();
  EXPECT_EQ(vexal_mod_register_activation_plugin("reg.c-entry", act_a), 1);
  EXPECT_EQ(vexal_mod_register_activation_plugin("reg.c-entry", act_a), 1);
  EXPECT_EQ(vexal_mod_register_activation_plugin("reg.c-entry", act_b), 0);
  EXPECT_EQ(vexal_mod_register_activation_plugin("Reg.Upper", act_a), 0);
  EXPECT_EQ(vexal_mod_register_reset_callback(nullptr), 0);
  EXPECT_EQ(reset_callbacks().size(), resets);
  EXPECT_EQ(vexal_mod_register_frame_callback(frame_one), 1);
  EXPECT_EQ(vexal_mod_register_frame_callback(frame_one), 1);
  EXPECT_EQ(vexal_mod_register_frame_callback(nullptr), 0);
  EXPECT_EQ(frame_callbacks().size(), 1u);
  EXPECT_EQ(vexal_mod_register_apu_write_callback(filter_declines), 1);
  EXPECT_EQ(vexal_mod_register_apu_write_callback(nullptr), 0);
  EXPECT_EQ(apu_write_callbacks().size(), 1u);
  frame_callbacks().clear();
  apu_write_callbacks().clear();
}

TEST(ModRegistry, PresentationMarkNeverCleared) {
  ASSERT_EQ(register_activation_plugin("reg.test-a", act_a), 1);
  EXPECT_EQ(register_presentation_plugin("reg.test-a", act_b), 0);  // bound to act_a
  EXPECT_FALSE(registered_plugins()["reg.test-a"].presentation);
  EXPECT_EQ(vexal_mod_register_presentation_plugin("reg.pres", act_a), 1);
  EXPECT_EQ(register_activation_plugin("reg.pres", act_a), 1);
  EXPECT_TRUE(registered_plugins()["reg.pres"].presentation);
}

TEST(ModRegistry, FrameTickRunsEveryCallbackOnceEvenAfterAThrow) {
  frame_callbacks().clear();
  EXPECT_EQ(register_frame_callback(frame_one), 1);
  EXPECT_EQ(register_frame_callback(frame_one), 1);
  EXPECT_EQ(register_frame_callback(frame_throws), 1);
  EXPECT_EQ(register_frame_callback(frame_three), 1);
  EXPECT_EQ(register_frame_callback(nullptr), 0);
  g_calls.clear();
  testing::internal::CaptureStderr();
  vexal_mod_runtime_frame_tick_c();
  vexal_mod_runtime_frame_tick_c();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_calls, (std::vector<int>{1, 2, 3, 1, 2, 3}));
  EXPECT_NE(err.find("mods: vexal_mod_runtime_frame_tick_c failed: tick broke\n"),
            std::string::npos);
  frame_callbacks().clear();
}

TEST(ModRegistry, WriteFiltersFirstClaimWinsAndThrowLetsWriteThrough) {
  apu_write_callbacks().clear();
  register_apu_write_callback(filter_claims_2140);
  register_apu_write_callback(filter_declines);
  register_apu_write_callback(filter_declines);
  g_writes.clear();
  EXPECT_EQ(vexal_mod_runtime_filter_apu_write_c(0x2140, 1), 1);
  EXPECT_EQ(vexal_mod_runtime_filter_apu_write_c(0x2141, 1), 0);
  EXPECT_EQ(g_writes,
            (std::vector<std::pair<int, uint16_t>>{{1, 0x2140}, {1, 0x2141}, {2, 0x2141}}));
  apu_write_callbacks().clear();
  register_apu_write_callback(filter_throws);
  testing::internal::CaptureStderr();
  EXPECT_EQ(vexal_mod_runtime_filter_apu_write_c(0x2142, 9), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "mods: vexal_mod_runtime_filter_apu_write_c failed: unknown exception\n");
  apu_write_callbacks().clear();
}

TEST(ModRegistry, SyntheticSramRequests) {
  synthetic_sram_size() = 0;
  EXPECT_EQ(vexal_mod_runtime_synthetic_sram_size_c(), 0u);
  for (uint32_t bad : {0u, 512u, 131073u, 196608u, 3000u, 262144u})
    EXPECT_EQ(vexal_mod_request_synthetic_sram_c(bad), 0) << bad;
  EXPECT_EQ(vexal_mod_request_synthetic_sram_c(131072), 1);
  synthetic_sram_size() = 0;
  EXPECT_EQ(vexal_mod_request_synthetic_sram_c(1024), 1);
  synthetic_sram_size() = 0;
  EXPECT_EQ(vexal_mod_request_synthetic_sram_c(8192), 1);
  EXPECT_EQ(vexal_mod_request_synthetic_sram_c(8192), 1);
  EXPECT_EQ(vexal_mod_request_synthetic_sram_c(2048), 0);
  EXPECT_EQ(vexal_mod_runtime_synthetic_sram_size_c(), 8192u);
  synthetic_sram_size() = 0;
}
