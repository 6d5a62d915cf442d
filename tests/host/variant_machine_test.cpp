// Activation through the machine core's own save root, generic frame driver
// and game registration.
#include <gtest/gtest.h>

#include "host/content_variants.h"
#include "runtime/battery_save.h"
#include "runtime/generic_frame_driver.h"
#include "runtime/rtl_game.h"
#include "variant_fixture.h"

namespace {

using namespace variant_test;

int g_driver_resets = 0;
void count_driver_reset() {
  ++g_driver_resets;
}

class VariantMachine : public VariantFixture {
 protected:
  const ContentVariantMachine *machine() override { return nullptr; }
  void before() override {
    game_before_ = g_rtl_game_info;
    RtlSetSaveRoot(dir_.c_str());
  }
  void after() override {
    vexal_generic_frame_driver_set_boot_policy(nullptr);
    RtlRegisterGame(game_before_);
    RtlSetSaveRoot(nullptr);
  }
  const RtlGameInfo *game_before_ = nullptr;
};

TEST_F(VariantMachine, ActivationReachesTheMachineCore) {
  vexal_variant_register_builtin("base", 0, 0, 0, 0, 0, 0, 0);
  ContentVariantDeclaration d = patched_declaration("hack");
  snprintf(d.save_namespace, 64, "hackns");
  d.boot_poke_count = 1;
  d.boot_pokes[0].address = 0x7E0100;
  d.boot_pokes[0].value = 0x42;
  d.boot_entry = 0x008000;
  declare(d);

  const uint8_t *image = nullptr;
  size_t length = 0;
  int owned = 0;
  char error[160];
  testing::internal::CaptureStderr();
  ASSERT_EQ(vexal_variant_prepare("hack", 2, source_.data(), source_.size(), &image, &length,
                                  &owned, error, sizeof error),
            1);
  testing::internal::GetCapturedStderr();
  free(const_cast<uint8_t *>(image));
  std::string saves = dir_.string() + "/variants/hackns/p2";
  EXPECT_STREQ(RtlSaveRoot(), saves.c_str());
  EXPECT_TRUE(fs::is_directory(saves));
  const VexalBootPolicy *policy = vexal_generic_frame_driver_boot_policy();
  EXPECT_EQ(policy->count, 1u);
  EXPECT_EQ(policy->pokes[0].address, 0x7E0100u);
  EXPECT_EQ(policy->pokes[0].value, 0x42);
  EXPECT_EQ(policy->entry, 0x008000u);
  ASSERT_NE(g_rtl_game_info, nullptr);
  EXPECT_STREQ(g_rtl_game_info->identity, "hack");
  EXPECT_EQ(g_rtl_game_info->driver_reset, vexal_generic_frame_driver_reset);

  RtlGameInfo own{};
  own.identity = "own";
  own.driver_reset = count_driver_reset;
  vexal_variant_bind_game_info("main", &own);
  g_driver_resets = 0;
  testing::internal::CaptureStderr();
  ASSERT_EQ(vexal_variant_prepare("base", 1, source_.data(), source_.size(), &image, &length,
                                  &owned, error, sizeof error),
            1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_rtl_game_info, &own);
  EXPECT_EQ(g_driver_resets, 1);
  EXPECT_STREQ(RtlSaveRoot(), dir_.c_str());
  EXPECT_EQ(vexal_generic_frame_driver_boot_policy()->count, 0u);
}

}  // namespace
