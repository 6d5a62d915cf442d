// Building the model from the host's records, the console family choice, the
// views and the PLAY rule.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

#include "launcher/launcher_model.h"
#include "launcher_test_util.h"
#include "support/temp_dir.h"

namespace {
std::unique_ptr<LauncherModel> make_model() {
  return std::make_unique<LauncherModel>();
}

TEST(ModelInit, DisplayOffersAndHostTextsAreCopied) {
  launcher_config c = vexal_config("");
  c.dynamic_resolution_offered = 7;  // any non-zero value offers it
  c.detected_hardware_text = "8-core CPU";
  c.credits_text = "Credits";
  auto m = make_model();
  launcher_model_init(m.get(), nullptr, &c, nullptr);
  EXPECT_EQ(m->dynamic_resolution_offered, 1);
  EXPECT_STREQ(m->detected_hardware_text, "8-core CPU");
  EXPECT_STREQ(m->credits_text, "Credits");
  launcher_model_init(m.get(), nullptr, nullptr, nullptr);
  EXPECT_EQ(m->dynamic_resolution_offered, 0);
  EXPECT_EQ(m->detected_hardware_text, nullptr);
  EXPECT_EQ(m->credits_text, nullptr);
}

TEST(ModelInit, WithoutConfigurationShowsUnknownGameForTwoPlayers) {
  auto m = make_model();
  launcher_model_init(m.get(), nullptr, nullptr, nullptr);
  EXPECT_STREQ(m->game_title, "Unknown Game");
  EXPECT_STREQ(m->game_region, "");
  EXPECT_STREQ(m->content_noun, "ROM");
  EXPECT_EQ(m->max_players, 2);
  EXPECT_EQ(m->assist_mask_action, -1);
  EXPECT_EQ(m->profile, &kSystemProfileVexal);
  EXPECT_EQ(m->view, kLauncherViewDashboard);
  EXPECT_EQ(m->job_progress, -1.0f);
  EXPECT_STREQ(m->button_labels[0], "Up");
  EXPECT_STREQ(m->button_labels[11], "Select");
  EXPECT_STREQ(m->key_labels[7][11], "(unbound)");
}

TEST(ModelInit, VexalHostRecord) {
  TempDir dir;
  launcher_config c = vexal_config(dir.file("config.ini"));
  c.game_title = nullptr;
  c.content_noun = nullptr;
  launcher_settings s = zero_settings();
  s.rewind_interval = 30;
  s.rewind_depth = 75;
  s.adaptive_view = 1;  // the host's widescreen switch; this host offers no adaptive view
  s.netplay_launch.active = 1;
  auto m = make_model();
  launcher_model_init(m.get(), &s, &c, nullptr);
  EXPECT_STREQ(m->game_title, "Unknown Game");
  EXPECT_STREQ(m->content_noun, "ROM");
  EXPECT_EQ(m->profile, &kSystemProfileVexal);
  EXPECT_EQ(m->max_players, 1);
  EXPECT_EQ(m->sram_offered, 1);
  EXPECT_EQ(m->msu1_offered, 1);
  EXPECT_EQ(m->settings.rewind_interval, 15);
  EXPECT_EQ(m->settings.rewind_depth, 50);
  EXPECT_EQ(m->settings.adaptive_view, 0);
  EXPECT_EQ(m->settings.netplay_launch.active, 0u);
  EXPECT_EQ(m->netplay_max_players, 2);
  EXPECT_STREQ(m->host_port, "7777");
  EXPECT_EQ(m->input_delay, 6);
}

struct ProfileCase {
  const char *system_name;
  int32_t flag_offset;  // -1 none
  int32_t max_players;
  const LauncherSystemProfile *profile;
  int32_t players;
};

TEST(ModelInit, ProfileChoiceAndPlayerLimit) {
  const ProfileCase cases[] = {
      {"vexal", -1, 0, &kSystemProfileVexal, 2},
      {"VEXAL", -1, 9, &kSystemProfileVexal, 2},
      {"VEXAL", -1, 1, &kSystemProfileVexal, 1},
      {"Sorvex", -1, 8, &kSystemProfileSorvex, 8},
      {"TOLVANE", -1, 8, &kSystemProfileTolvane, 4},
      {"tornet", -1, 4, &kSystemProfileTornet, 1},
      {"DROMLET", -1, 3, &kSystemProfilePellor, 3},
      {"Nothing", -1, 8, &kSystemProfileVexal, 2},
      {"Nothing", int32_t(offsetof(launcher_config, renderer_offered)), 8, &kSystemProfileSorvex, 8},
      {nullptr, int32_t(offsetof(launcher_config, bios_required)), 0, &kSystemProfileSorvex, 2},
  };
  for (const ProfileCase &pc : cases) {
    launcher_config c = vexal_config("");
    c.system_name = pc.system_name;
    c.max_players = pc.max_players;
    if (pc.flag_offset >= 0) *reinterpret_cast<int32_t *>(reinterpret_cast<char *>(&c) + pc.flag_offset) = 1;
    auto m = make_model();
    launcher_model_init(m.get(), nullptr, &c, nullptr);
    EXPECT_EQ(m->profile, pc.profile) << (pc.system_name ? pc.system_name : "(null)");
    EXPECT_EQ(m->max_players, pc.players) << (pc.system_name ? pc.system_name : "(null)");
  }
}

TEST(ModelInit, DeadzoneStepsAndClamps) {
  const struct {
    int in, out;
  } cases[] = {{37, 35}, {80, 50}, {4, 0}, {-3, 0}};
  for (auto t : cases) {
    launcher_config c = vexal_config("");
    c.deadzone_steps = 1;
    launcher_settings s = zero_settings();
    s.deadzone_pct[0] = t.in;
    s.deadzone_pct[1] = 99;
    auto m = make_model();
    launcher_model_init(m.get(), &s, &c, nullptr);
    EXPECT_EQ(m->settings.deadzone_pct[0], t.out) << t.in;
    EXPECT_EQ(m->settings.deadzone_pct[1], t.out) << t.in;
  }
}

TEST(ModelInit, HostOffersAreNormalised) {
  launcher_config c = vexal_config("");
  c.ff_speed_min = 0;
  c.ff_speed_max = 1;
  c.assist_action_count = 12;
  static const char *const kActions[8] = {"a", "b", "c", "d", "e", "f", "g", "h"};
  c.assist_action_names = kActions;
  c.assist_mask_action = 3;
  c.window_size_offered = 1;  // another console's offer: picks the Sorvex family
  c.system_name = "VEXAL";
  c.rom_patch_offered = 1;
  c.run_ahead_offered = 1;
  launcher_settings s = zero_settings();
  s.window_width = 1000;
  s.rom_patch_enabled = 1;  // no patch file: switched off
  snprintf(s.patched_sha1, sizeof s.patched_sha1, "abc");
  s.run_ahead = 9;
  auto m = make_model();
  launcher_model_init(m.get(), &s, &c, nullptr);
  EXPECT_EQ(m->ff_speed_min, 2);
  EXPECT_EQ(m->ff_speed_max, 2);
  EXPECT_EQ(m->settings.fast_forward_speed, 2);
  EXPECT_EQ(m->assist_action_count, 8);
  EXPECT_EQ(m->assist_mask_action, 2);
  EXPECT_EQ(m->settings.window_width, 960);
  EXPECT_EQ(m->settings.rom_patch_enabled, 0);
  EXPECT_STREQ(m->settings.patched_sha1, "");
  EXPECT_EQ(m->settings.run_ahead, 4);
}

int g_view_calls[4][2];
int g_view_call_count;
void record_view(int on, int view) {
  if (g_view_call_count < 4) {
    g_view_calls[g_view_call_count][0] = on;
    g_view_calls[g_view_call_count][1] = view;
  }
  g_view_call_count++;
}

TEST(ModelViews, NamesAndNavigation) {
  EXPECT_STREQ(launcher_view_name(0), "Dashboard");
  EXPECT_STREQ(launcher_view_name(7), "Lobby");
  EXPECT_STREQ(launcher_view_name(8), "?");
  EXPECT_STREQ(launcher_view_name(9), "?");

  RevozeLauncherCNetplayCallbacks cb{};
  launcher_config c = vexal_config("");
  c.netplay_offered = 1;
  c.netplay_callbacks = &cb;
  c.netplay_view_cb = record_view;
  auto m = make_model();
  launcher_model_init(m.get(), nullptr, &c, nullptr);
  g_view_call_count = 0;

  launcher_model_set_view(m.get(), 10);
  EXPECT_EQ(m->view, 0);
  launcher_model_set_view(m.get(), 3);
  EXPECT_EQ(m->view, 3);
  EXPECT_EQ(m->netplay_view_active, 1);
  m->netplay_autostart_mark = 1;
  launcher_model_set_view(m.get(), 4);
  EXPECT_EQ(m->view, 4);
  EXPECT_EQ(m->netplay_autostart_mark, 0);
  EXPECT_EQ(m->netplay_view_active, 1);
  launcher_model_set_view(m.get(), 0);
  EXPECT_EQ(m->netplay_view_active, 0);
  ASSERT_EQ(g_view_call_count, 2);
  EXPECT_EQ(g_view_calls[0][0], 1);
  EXPECT_EQ(g_view_calls[0][1], 3);
  EXPECT_EQ(g_view_calls[1][0], 0);

  launcher_model_open_config(m.get(), -3);
  EXPECT_EQ(m->view, 2);
  EXPECT_EQ(m->config_player, 0);
  launcher_model_open_config(m.get(), 12);
  EXPECT_EQ(m->config_player, 7);
}

TEST(ModelViews, NetplayAutostartOpensOnTheNetplayView) {
  RevozeLauncherCNetplayCallbacks cb{};
  cb.in_lobby = [](void *) { return 1; };
  cb.input_delay = [](void *) { return 1; };
  launcher_config c = vexal_config("");
  c.netplay_offered = 1;
  c.netplay_callbacks = &cb;
  c.netplay_autostart = 1;
  c.netplay_autostart_text = "10.0.0.2:7777";
  auto m = make_model();
  launcher_model_init(m.get(), nullptr, &c, nullptr);
  EXPECT_EQ(m->view, 3);
  EXPECT_EQ(m->lobby_connect_requested, 1);
  EXPECT_STREQ(m->direct_address, "10.0.0.2:7777");
  EXPECT_EQ(m->lobby_is_direct, 1);
  EXPECT_EQ(m->input_delay, 6);
}

TEST(PlayRule, NeedsChosenContentVerifiedWhenThereIsAFingerprint) {
  static const uint8_t kDigest[1][32] = {{1}};
  launcher_config c = vexal_config("");
  c.rom_sha256 = kDigest;
  c.has_rom_sha256 = 1;
  c.rom_patch_offered = 1;
  auto m = make_model();
  launcher_model_init(m.get(), nullptr, &c, nullptr);
  EXPECT_EQ(launcher_model_can_launch(nullptr), 0);
  EXPECT_EQ(launcher_model_can_launch(m.get()), 0);  // nothing chosen

  m->rom_chosen = 1;
  snprintf(m->rom_size_text, sizeof m->rom_size_text, "1.00 MB (8 Mbit)");
  m->verdict = kVerdictNotRecognised;
  EXPECT_EQ(launcher_model_can_launch(m.get()), 0);
  m->verdict = kVerdictVerified;
  EXPECT_EQ(launcher_model_can_launch(m.get()), 1);
  m->settings.rom_patch_enabled = 1;  // switched on without a file
  EXPECT_EQ(launcher_model_can_launch(m.get()), 0);
  snprintf(m->settings.rom_patch_path, sizeof m->settings.rom_patch_path, "fix.ips");
  EXPECT_EQ(launcher_model_can_launch(m.get()), 1);
  m->job_running = 1;
  EXPECT_EQ(launcher_model_can_launch(m.get()), 0);
  m->job_running = 0;
  snprintf(m->rom_size_text, sizeof m->rom_size_text, "--");
  EXPECT_EQ(launcher_model_can_launch(m.get()), 0);
}

TEST(PlayRule, WithoutFingerprintAnyReadableContentPlays) {
  auto m = make_model();
  launcher_model_init(m.get(), nullptr, nullptr, nullptr);
  m->rom_chosen = 1;
  snprintf(m->rom_size_text, sizeof m->rom_size_text, "0.50 MB (4 Mbit)");
  m->verdict = kVerdictNotVerified;
  EXPECT_EQ(launcher_model_can_launch(m.get()), 1);
}
}  // namespace

namespace {
// Runs the body with the working directory in dir.
class InDir {
 public:
  explicit InDir(const std::string &dir) {
    char buf[4096];
    old_ = getcwd(buf, sizeof buf) ? buf : ".";
    EXPECT_EQ(chdir(dir.c_str()), 0);
  }
  ~InDir() { EXPECT_EQ(chdir(old_.c_str()), 0); }

 private:
  std::string old_;
};

TEST(ModelInit, ContentComesFromTheArgumentThenTheCacheFiles) {
  TempDir dir;
  InDir in(dir.path());
  const std::string a = dir.write("a.vxc", std::string(512, 'a'));
  const std::string b = dir.write("b.vxc", std::string(512, 'b'));
  const std::string c = dir.write("c.vxc", std::string(512, 'c'));
  dir.write("my.cfg", b + "\r\n");
  dir.write("rom.cfg", c + "\n");
  dir.write("disc.cfg", a + "\n");
  launcher_config cfg = vexal_config("");
  cfg.content_cache_path = "my.cfg";

  auto m = make_model();
  launcher_model_init(m.get(), nullptr, &cfg, a.c_str());
  EXPECT_STREQ(m->rom_path, a.c_str());

  launcher_model_init(m.get(), nullptr, &cfg, "missing.vxc");
  EXPECT_STREQ(m->rom_path, b.c_str());

  dir.write("my.cfg", "gone.vxc\n");  // names no file: the next cache answers
  launcher_model_init(m.get(), nullptr, &cfg, nullptr);
  EXPECT_STREQ(m->rom_path, c.c_str());

  dir.write("rom.cfg", "");
  launcher_model_init(m.get(), nullptr, &cfg, nullptr);
  EXPECT_STREQ(m->rom_path, a.c_str());  // disc.cfg last

  dir.write("disc.cfg", "");
  launcher_model_init(m.get(), nullptr, &cfg, "missing.vxc");
  EXPECT_EQ(m->rom_chosen, 1);  // the argument unchanged when no cache answers
  EXPECT_STREQ(m->rom_path, "missing.vxc");
  launcher_model_init(m.get(), nullptr, &cfg, nullptr);
  EXPECT_EQ(m->rom_chosen, 0);
}
}  // namespace
