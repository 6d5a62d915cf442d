#include "launcher/launcher_entry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "launcher/launcher_binds.h"
#include "launcher/launcher_files.h"
#include "platform/fs.h"

namespace {
constexpr int kDefaultWidth = 1100;
constexpr int kDefaultHeight = 880;
constexpr long kLaunchRecordMax = 4L << 20;

LauncherFrameLoop g_frame_loop = nullptr;
char g_last_relaunch_exe[512];

bool valid_dimension(int v) {
  return v >= 200 && v <= 16384;
}

void write_status(const std::string &record_path, const char *reason) {
  if (record_path.empty()) return;
  std::string text;
  if (!reason) {
    text = "{\"ok\":true}\n";
  } else {
    text = "{\"ok\":false,\"why\":\"";
    for (const char *c = reason; *c; c++) {
      const unsigned char u = static_cast<unsigned char>(*c);
      if (u < 0x20)
        text += ' ';
      else if (*c == '"' || *c == '\\')
        text += '\\', text += *c;
      else
        text += *c;
    }
    text += "\"}\n";
  }
  const std::string path = record_path + ".status";
  if (path.size() >= 1100 || !plat_write_file_atomic(path, text.data(), text.size(), false))
    fprintf(stderr, "[launcher] cannot write %s\n", path.c_str());
}

// The netplay match hand-off: starts the match another program negotiated,
// without a window. 0 play, 1 quit.
int netplay_handoff(const char *value, launcher_settings *settings, const launcher_config *config,
                    const char *rom_path, char *out, size_t out_size) {
  std::string record_path(value, strnlen(value, 1023));
  setenv("REVOZE_NETPLAY_LAUNCH", "", 1);  // not for this process's children either
  char reason[512] = "";
  const RevozeLauncherCNetplayCallbacks *cb = config ? config->netplay_callbacks : nullptr;
  NetplayMatchLaunch launch{};
  std::vector<char> text;
  if (!cb || !cb->accept_launch_record || !cb->pending_launch) {
    snprintf(reason, sizeof reason,
             "this build of the game cannot start a match it did not negotiate itself; update "
             "the game");
  } else {
    FILE *f = fopen(record_path.c_str(), "rb");
    long size = -1;
    if (f && fseek(f, 0, SEEK_END) == 0) size = ftell(f);
    if (!f || size < 0) {
      snprintf(reason, sizeof reason, "cannot read the launch record %s", record_path.c_str());
    } else if (size == 0 || size > kLaunchRecordMax) {
      snprintf(reason, sizeof reason, "the launch record %s is empty or too large",
               record_path.c_str());
    } else {
      text.resize(size_t(size) + 1);
      fseek(f, 0, SEEK_SET);
      if (fread(text.data(), 1, size_t(size), f) != size_t(size))
        snprintf(reason, sizeof reason, "cannot read the launch record %s", record_path.c_str());
      text[size_t(size)] = 0;
    }
    if (f) fclose(f);
    if (!reason[0] && cb->accept_launch_record(cb->user_data, text.data(), reason, 512) != 0) {
      if (!reason[0]) snprintf(reason, sizeof reason, "the game refused the launch record");
    } else if (!reason[0]) {
      if (!cb->pending_launch(cb->user_data, &launch) || !launch.active) {
        const char *code = cb->last_error_code ? cb->last_error_code(cb->user_data) : nullptr;
        const bool has = code && *code;
        snprintf(reason, sizeof reason, "the game could not settle the match%s%s",
                 has ? ": " : "", has ? code : "");
      }
    }
    const RevozeLauncherCModProvider *mods = config->mod_provider;
    if (!reason[0] && mods && mods->reserved) {
      using PrepareRom = int (*)(void *, const char *);
      if (!reinterpret_cast<PrepareRom>(mods->reserved)(mods->user, rom_path ? rom_path : ""))
        snprintf(reason, sizeof reason, "the game's mods could not be cleared for the match");
    }
  }
  reason[sizeof reason - 1] = 0;
  if (reason[0]) {
    fprintf(stderr, "netplay handoff: %s\n", reason);
    write_status(record_path, reason);
    return kLauncherRunQuit;
  }
  if (cb->launch_taken) cb->launch_taken(cb->user_data);
  if (settings) settings->netplay_launch = launch;
  if (out && out_size) launcher_copy_text(out, out_size, rom_path);
  fprintf(stderr, "netplay handoff: %s -> session %u, slot %d\n", record_path.c_str(),
          launch.session, launch.local_seat);
  write_status(record_path, nullptr);
  return kLauncherRunPlay;
}
}  // namespace

void launcher_set_frame_loop(LauncherFrameLoop loop) {
  g_frame_loop = loop;
}

int revoze_launcher_relaunch_exe(char *buffer, size_t size) {
  if (!buffer || !size || !g_last_relaunch_exe[0]) return 0;
  launcher_copy_text(buffer, size, g_last_relaunch_exe);
  return 1;
}

void revoze_launcher_set_preserve_sdl(int preserve) {
  launcher_platform_set_quit_sdl(!preserve);
}

bool launcher_window_file_path(const char *config_path, char *out, size_t size) {
  if (!config_path || !*config_path || !out || !size) return false;
  const char *slash = strrchr(config_path, '/');
  const char *back = strrchr(config_path, '\\');
  if (back && (!slash || back > slash)) slash = back;
  const size_t dir = slash ? size_t(slash - config_path) + 1 : 0;
  if (dir + 21 > 1024 || dir + 20 > size) return false;
  memcpy(out, config_path, dir);
  memcpy(out + dir, "launcher-window.ini", 20);
  return true;
}

void launcher_window_file_read(const char *path, int *width, int *height) {
  *width = kDefaultWidth;
  *height = kDefaultHeight;
  FILE *f = path ? fopen(path, "r") : nullptr;
  if (!f) return;
  int w = 0, h = 0;
  char line[256];
  while (fgets(line, sizeof line, f)) {
    if (!strncmp(line, "logical_width=", 14)) w = launcher_window_dimension(line + 14);
    if (!strncmp(line, "logical_height=", 15)) h = launcher_window_dimension(line + 15);
  }
  fclose(f);
  if (w == 0 || h == 0) {
    fprintf(stderr, "[launcher] %s holds no valid window size; using %d x %d\n", path,
            kDefaultWidth, kDefaultHeight);
    return;
  }
  *width = w;
  *height = h;
}

bool launcher_window_file_write(const char *path, int width, int height) {
  char text[160];
  const int n = snprintf(text, sizeof text,
                         "# Launcher dimensions in logical UI units.\nlogical_width=%d\n"
                         "logical_height=%d\n",
                         width, height);
  return plat_write_file_atomic(path, text, size_t(n), false);
}

int revoze_launcher_run_window(const char *title, launcher_settings *settings,
                               const launcher_config *config, const char * /*base_dir*/,
                               const char *rom_path, char *out, size_t out_size) {
  g_last_relaunch_exe[0] = 0;
  if (launcher_file_picker_selftest()) return kLauncherRunNoWindow;
  const char *handoff = getenv("REVOZE_NETPLAY_LAUNCH");
  if (handoff && *handoff)
    return netplay_handoff(handoff, settings, config, rom_path, out, out_size);
  // Without screens there is nothing to show: the host goes on without us.
  if (!g_frame_loop) return kLauncherRunNoWindow;
  launcher_boot_timing_mark("rui:run_window:enter");

  char window_file[1024];
  const bool have_window_file =
      config && launcher_window_file_path(config->config_path, window_file, sizeof window_file);
  int width = kDefaultWidth, height = kDefaultHeight;
  if (have_window_file) launcher_window_file_read(window_file, &width, &height);

  LauncherPlatform platform{};
  if (!launcher_platform_open(&platform, title ? title : "Launcher", width, height))
    return kLauncherRunNoWindow;

  auto model = std::make_unique<LauncherModel>();
  if (config) {
    launcher_platform_set_icon(&platform, config->icon_path);
    if (!config->resume_mode) launcher_settings_load(settings, config);
    launcher_model_init(model.get(), settings, config, rom_path);
    model->settings_saved_on_exit = launcher_settings_supported(config) ? 1 : 0;
    launcher_binds_load(model.get(), config->config_path, config->bind_path);
  } else {
    launcher_model_init(model.get(), settings, nullptr, rom_path);
    launcher_binds_load(model.get(), nullptr, nullptr);
  }
  const launcher_settings snapshot = model->settings;
  launcher_boot_timing_mark("rui:model+binds_ready");
  const LauncherTheme theme = launcher_theme_for(config ? config->platform_key : nullptr);

  const int result = g_frame_loop(&platform, model.get(), &theme);

  if (have_window_file && valid_dimension(platform.logical_width) &&
      valid_dimension(platform.logical_height) &&
      !launcher_window_file_write(window_file, platform.logical_width, platform.logical_height))
    fprintf(stderr, "[launcher] cannot write %s\n", window_file);
  launcher_platform_close(&platform);
  launcher_boot_timing_mark("rui:platform_closed");
  launcher_model_commit(model.get(), settings);
  launcher_settings_save(&model->settings, &snapshot, config);

  if (result == kLauncherResultPlay || result == kLauncherResultPlayRelaunch) {
    if (out && out_size) {
      const char *effective = launcher_model_effective_rom_path(model.get());
      launcher_copy_text(out, out_size, effective && *effective ? effective : rom_path);
    }
    if (result == kLauncherResultPlay) return kLauncherRunPlay;
    if (model->built_output_path[0])
      launcher_copy_text(g_last_relaunch_exe, sizeof g_last_relaunch_exe,
                         model->built_output_path);
    return kLauncherRunPlayRelaunch;
  }
  if (settings) memset(&settings->netplay_launch, 0, sizeof settings->netplay_launch);
  return kLauncherRunQuit;
}
