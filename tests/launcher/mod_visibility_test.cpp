#include "launcher/launcher_mod_visibility.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
struct Fake {
  struct F {
    const char *package;
    int hidden, enabled;
  };
  std::vector<F> features;
  int prepare_result = 0;
  bool prepare_throws = false;
  int commit_result = 1;
  const char *error_text = nullptr;
  std::string committed;
};

RevozeLauncherCModProvider provider_for(Fake &fake) {
  RevozeLauncherCModProvider p{};
  p.user = &fake;
  p.feature_count = [](void *u) { return int(static_cast<Fake *>(u)->features.size()); };
  p.feature_get = [](void *u, int i, RevozeLauncherCModFeature *out) {
    const Fake::F &f = static_cast<Fake *>(u)->features[size_t(i)];
    snprintf(out->package_id, sizeof out->package_id, "%s", f.package);
    out->hidden = f.hidden;
    out->enabled = f.enabled;
    return 1;
  };
  p.prepare = [](void *u) {
    Fake *f = static_cast<Fake *>(u);
    if (f->prepare_throws) throw std::runtime_error("");
    return f->prepare_result;
  };
  p.commit = [](void *u, const char *rom) {
    Fake *f = static_cast<Fake *>(u);
    f->committed = rom;
    return f->commit_result;
  };
  p.error = [](void *u) { return static_cast<Fake *>(u)->error_text; };
  return p;
}
}  // namespace

TEST(LauncherModVisibility, HiddenFeaturesAndPackages) {
  Fake fake;
  fake.features = {{"mixed", 0, 0}, {"mixed", 1, 0}, {"ghost", 1, 1}, {"ghost", 1, 0}};
  RevozeLauncherCModProvider p = provider_for(fake);
  RevozeLauncherCModFeature hidden_on{}, hidden_off{};
  hidden_on.hidden = hidden_off.hidden = 1;
  hidden_on.enabled = 1;

  // Not concealing: a hidden feature is listed only while enabled, every package is.
  EXPECT_EQ(launcher_mod_feature_listed(&p, &hidden_on), 1);
  EXPECT_EQ(launcher_mod_feature_listed(&p, &hidden_off), 0);
  EXPECT_EQ(launcher_mod_feature_concealed(&p, &hidden_on), 0);
  EXPECT_EQ(launcher_mod_package_listed(&p, "ghost"), 1);
  EXPECT_EQ(launcher_mod_listed_feature_count(&p), 2);

  p.conceal_hidden_features = 1;
  EXPECT_EQ(launcher_mod_feature_listed(&p, &hidden_on), 0);
  EXPECT_EQ(launcher_mod_feature_concealed(&p, &hidden_on), 1);
  EXPECT_EQ(launcher_mod_package_listed(&p, "mixed"), 1);
  EXPECT_EQ(launcher_mod_package_listed(&p, "ghost"), 0);
  EXPECT_EQ(launcher_mod_package_listed(&p, "empty"), 1);
  EXPECT_EQ(launcher_mod_listed_feature_count(&p), 1);
  EXPECT_EQ(launcher_mod_feature_listed(nullptr, nullptr), 0);
  EXPECT_EQ(launcher_mod_listed_feature_count(nullptr), 0);
}

TEST(LauncherModPreparationTest, ReadyFailureAndBackgroundCommit) {
  Fake fake;
  RevozeLauncherCModProvider p = provider_for(fake);
  LauncherModPreparation prep;
  EXPECT_TRUE(prep.observe(&p, "/roms/game.vxc", 7));
  EXPECT_EQ(prep.generation, 7u);

  fake.prepare_result = 1;
  EXPECT_EQ(prep.request(&p, "/roms/game.vxc", true), 1);
  fake.prepare_result = 5;
  EXPECT_EQ(prep.request(&p, "/roms/game.vxc", true), 3);
  EXPECT_STREQ(prep.error, "The mod operation failed.");
  fake.prepare_throws = true;
  EXPECT_EQ(prep.request(&p, "/roms/game.vxc", true), 3);
  EXPECT_STREQ(prep.error, "The mod operation failed.");
  EXPECT_TRUE(prep.failed);
  fake.prepare_throws = false;

  // A commit is needed: set up, started by the frame loop, joined when done.
  fake.prepare_result = 0;
  fake.commit_result = 0;  // fails without a text
  ASSERT_EQ(prep.request(&p, "/roms/game.vxc", true), 2);
  EXPECT_TRUE(prep.job.start_pending);
  EXPECT_EQ(prep.request(&p, "/roms/game.vxc", true), 3);  // one job at a time
  EXPECT_STREQ(prep.error, "");
  EXPECT_TRUE(prep.job.launch());
  while (!prep.job.finish()) std::this_thread::yield();
  EXPECT_FALSE(prep.job.active);
  EXPECT_FALSE(prep.job.ok);
  EXPECT_STREQ(prep.job.error, "The mod operation failed.");
  EXPECT_EQ(fake.committed, "/roms/game.vxc");

  fake.commit_result = 1;
  ASSERT_EQ(prep.request(&p, nullptr, false), 2);
  prep.job.launch();
  while (!prep.job.finish()) std::this_thread::yield();
  EXPECT_TRUE(prep.job.ok);
  EXPECT_EQ(fake.committed, "");
  EXPECT_FALSE(prep.launch_when_ready);
}
