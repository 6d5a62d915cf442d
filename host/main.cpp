// The program's entry: puts the host together. Reads the command line and the
// configuration, finds the ROM, commits the mod plan, builds the machine, opens
// the window, renderer and audio device, runs the frame loop until the user
// quits and shuts everything down in a fixed order.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/velna_rtl.h"
#include "host/audio_device.h"
#include "host/config.h"
#include "host/frame_loop.h"
#include "host/framedump.h"
#include "host/host_args.h"
#include "host/host_paths.h"
#include "host/host_report.h"
#include "host/input.h"
#include "host/keybinds.h"
#include "host/launcher.h"
#include "host/launcher_start.h"
#include "launcher/launcher_imgui_frame.h"
#include "host/opengl.h"
#include "host/post_mortem.h"
#include "host/sdl_compat.h"
#include "host/sdl_renderer.h"
#include "host/settings_menu.h"
#include "host/util.h"
#include "host/widescreen.h"
#include "hw/color_lut.h"
#include "hw/msu1.h"
#include "hw/ppu.h"
#include "interp/interp_bridge.h"
#include "mods/mod_launcher_provider.h"
#include "mods/mod_runtime_c.h"
#include "runtime/battery_save.h"
#include "runtime/cpu_state.h"
#include "runtime/program_module.h"
#include "runtime/rtl_game.h"

namespace {
const char kWindowTitle[] = "Velna of Ombrith (Revozeiled)";
const char kGameTitle[] = "Velna of Ombrith";
const char kVersion[] = "0.6.6";

char rom_path_buf[512];
char config_exe_path[1024];
BrymoSpcPlayer *g_spc_player = nullptr;

// The expected SHA-256 digest of the supported ROM revision (the generated
// program's own constant).
const uint8_t (*known_hashes())[32] {
  return reinterpret_cast<const uint8_t(*)[32]>(g_program_module.romSha256);
}

void expected_sha256_hex(char out[65]) {
  for (int k = 0; k < 32; k++) snprintf(out + 2 * k, 3, "%02x", g_program_module.romSha256[k]);
}

// First line of rom.cfg without its line ends; empty when missing.
void read_rom_cfg(char *buffer, size_t size) {
  buffer[0] = 0;
  FILE *f = fopen("rom.cfg", "r");
  if (!f) return;
  if (!fgets(buffer, int(size), f)) buffer[0] = 0;
  fclose(f);
  size_t n = strlen(buffer);
  while (n && (buffer[n - 1] == '\n' || buffer[n - 1] == '\r')) buffer[--n] = 0;
}

bool env_nonempty(const char *name) {
  const char *v = getenv(name);
  return v && *v;
}

uint32_t run_frames_limit() {
  const char *v = getenv("VIDIDUDURAV_RUN_FRAMES");
  return v && *v ? uint32_t(strtoul(v, nullptr, 10)) : 0;
}

void spc_player_reinit() {
  if (g_spc_player) g_spc_player->initialize(g_spc_player);
}

void list_gamepads() {
  const int reported = SDL_NumJoysticks();  // negative on error: none
  const int count = reported > 0 ? reported : 0;
  printf("[Gamepad] SDL reports %d joystick(s) at startup. enable_gamepad=[%d,%d]\n", count,
         g_config.enable_gamepad1, g_config.enable_gamepad2);
  for (int k = 0; k < count; k++) {
    const char *name = SDL_JoystickNameForIndex(k);
    printf("[Gamepad]   #%d name=%s is_game_controller=%d\n", k, name ? name : "(null)",
           sdlc_is_gamepad(k) ? 1 : 0);
    OpenOneGamepad(k);
  }
  if (count == 0)
    printf(
        "[Gamepad] No joysticks detected. On Windows, plug controller in BEFORE launching, or "
        "check that XInput drivers are installed.\n");
}

void normalise_settings() {
  g_gamepad[0].id = g_gamepad[1].id = -1;
  g_ws_adaptive_enabled = g_config.widescreen != 0;
  g_ws_extra = 0;
  g_ws_active = 0;
  g_vexal_width = 256;
  g_vexal_height = 224;
  g_ppu_render_flags = uint32_t((g_config.widescreen != 0 || g_config.no_sprite_limits) << 3) |
                       g_config.new_renderer;
  if (g_config.fullscreen == 1 || g_config.fullscreen == 2) g_win_flags |= kHostWinFullscreen;
  int scale = g_config.window_scale ? g_config.window_scale : 2;
  g_current_window_scale = uint8_t(scale > 10 ? 10 : scale);
  ConfigNormalizeRanges(&g_config);
}
}  // namespace

int main(int argc, char **argv) {
  post_mortem_install();
  host_report_init(kWindowTitle, kVersion);
  DieSetTitle(kWindowTitle);
  setvbuf(stdout, nullptr, _IONBF, 0);
  setvbuf(stderr, nullptr, _IONBF, 0);

  HostArgs args{};
  const int early = vididudurav_host_args_startup(&argc, &argv, &args);
  if (early >= 0) return early;
  post_mortem_arm_exit_report();
  const char *cli_rom =
      args.rom_path && *args.rom_path && args.rom_path[0] != '-' ? args.rom_path : nullptr;

  host_report_breadcrumb("exe-dir anchor: %s", vididudurav_anchor_to_exe_dir()
                                                   ? "ok"
                                                   : "declined (cwd stays authoritative)");
  RtlMigrateLegacySram("brymo");

  ConfigLoadAtStartup(args.config_path, config_exe_path, sizeof(config_exe_path));
  host_report_breadcrumb(
      "config parsed: output=%d new_renderer=%d scale=%d fullscreen=%d audio=%d freq=%d "
      "samples=%d skip_launcher=%d",
      g_config.output_method, g_config.new_renderer, g_config.window_scale, g_config.fullscreen,
      g_config.enable_audio, int(g_config.audio_freq), g_config.audio_samples,
      g_config.skip_launcher);
  host_report_breadcrumb("adaptive widescreen: %s msu1=%d", g_config.widescreen ? "on" : "off",
                         g_config.msu1_enabled);

  // The ROM candidate only reports a digest mismatch here.
  char candidate[512];
  if (cli_rom)
    snprintf(candidate, sizeof(candidate), "%s", cli_rom);
  else
    read_rom_cfg(candidate, sizeof(candidate));
  if (candidate[0]) vididudurav_rom_match_sha256(candidate, known_hashes(), 1);

  char sha_hex[65];
  expected_sha256_hex(sha_hex);
  const bool mods_ok =
      vexal_mod_runtime_initialize_c("mods/preloaded", "velna-ombr-us", sha_hex) == 1;
  if (!mods_ok) fprintf(stderr, "VEXAL mods unavailable: %s\n", vexal_mod_runtime_last_error_c());

  // Launcher decision: options, the environment or a ROM on the command line
  // skip it, and so does SkipLauncher with a cached ROM that opens. Otherwise
  // the launcher runs once; without its screens it answers at once and the
  // ROM search below goes on as when it is skipped.
  const bool dev_run = args.paused || args.script_path || args.framedump_dir;
  bool resolved = false;
  const bool skip =
      args.no_launcher || dev_run || cli_rom || env_nonempty("VIDIDUDURAV_NO_LAUNCHER");
  if (!skip && g_config.skip_launcher && !args.launcher) {
    char cached[512];
    read_rom_cfg(cached, sizeof(cached));
    if (cached[0] && vididudurav_rom_is_readable(cached)) {
      snprintf(rom_path_buf, sizeof(rom_path_buf), "%s", cached);
      host_report_breadcrumb("launcher skipped (SkipLauncher=1, cached rom)");
      resolved = true;
    }
  }
  if (!skip && !resolved) {
    char known_rom[512];
    read_rom_cfg(known_rom, sizeof(known_rom));
    const LauncherStartRequest request = {
        kGameTitle, config_exe_path, known_rom, known_hashes(),
        mods_ok ? vexal_mod_runtime_launcher_provider_c() : nullptr};
    // The launcher's screens open only on a display; without one the
    // launcher answers "no window" and the ROM search below runs.
    if (launcher_display_present()) launcher_imgui_install();
    switch (host_run_launcher(request, rom_path_buf, sizeof(rom_path_buf))) {
      case LauncherStart::Quit:
        return 0;
      case LauncherStart::Play:
        resolved = true;
        break;
      case LauncherStart::OwnRomSearch:
        break;
    }
  }
  if (!resolved) {
    const char *candidates[2] = {"velna", cli_rom ? cli_rom : ""};
    if (!vididudurav_launcher_resolve_rom_sha256_multi(cli_rom ? 2 : 1, candidates, rom_path_buf,
                                                       sizeof(rom_path_buf), known_hashes(), 1))
      return 1;
  }
  // A file that cannot be a ROM ends the start here, its reason named once.
  char refusal[1200];
  if (vididudurav_rom_file_refusal(rom_path_buf, refusal, sizeof(refusal))) {
    fprintf(stderr, "[Launcher] %s\n", refusal);
    Die("unable to load rom");
  }
  if (!dev_run && rom_path_buf[0])
    vididudurav_copy_rom_into_game_dir(rom_path_buf, sizeof(rom_path_buf));
  host_report_breadcrumb("rom resolved: %s", rom_path_buf);

  // Mods target the supported ROM revision. A ROM that does not match is still
  // played (resolution only warned), but without mods: committing a plan for it
  // would be refused and end the program.
  bool mods_active = mods_ok;
  // (The mismatch itself was reported when the ROM was resolved.)
  if (mods_ok && vididudurav_rom_match_sha256(rom_path_buf, known_hashes(), 1, true) < 0) {
    fprintf(stderr, "VEXAL mods unavailable: %s\n",
            "the ROM does not match the supported revision; playing without mods");
    mods_active = false;
  }
  if (mods_active) {
    if (vexal_mod_runtime_commit_c(rom_path_buf) != 1) {
      fprintf(stderr, "VEXAL mod plan rejected: %s\n", vexal_mod_runtime_last_error_c());
      return 1;
    }
    vexal_mod_runtime_activate_plugins_c();
  } else {
    g_config.msu1_enabled = 0;
  }
  // The MSU-1 setting goes to the unit directly (no environment change).
  if (g_config.msu1_enabled && g_config.msu1_dir[0] && !getenv("VIDIDUDURAV_MSU1"))
    msu1_set_config(g_config.msu1_dir);

  normalise_settings();

  // Audio is initialised only when it is wanted, so a machine without an audio
  // driver still runs with EnableAudio = 0.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  const uint32_t init_flags =
      g_config.enable_audio ? kSdlcInitFlags : (kSdlcInitFlags & ~uint32_t(SDL_INIT_AUDIO));
  if (SDL_Init(init_flags) != 0) {
    host_report_breadcrumb("SDL_Init FAILED: %s", SDL_GetError());
    printf("Failed to init SDL: %s\n", SDL_GetError());
    return 1;
  }
  host_report_breadcrumb("SDL init ok: video=%s audio=%s", sdlc_video_driver(),
                         sdlc_audio_driver());
  keybinds_init(nullptr);

  int window_w = int(g_vexal_width) * g_current_window_scale;
  int window_h = int(g_vexal_height) * g_current_window_scale;
  if (g_config.window_width && g_config.window_height) {
    window_w = int(g_config.window_width);
    window_h = int(g_config.window_height);
  }
  if (g_config.output_method == 2) {
    g_win_flags |= kHostWinOpenGL;
    OpenGLRenderer_Create(&g_renderer_funcs);
  } else {
    SdlRenderer_Create(&g_renderer_funcs);
  }

  size_t rom_size = 0;
  uint8_t *rom = ReadWholeFile(rom_path_buf, &rom_size);
  // An empty file is no ROM (a size of 0 would build a machine without a cartridge).
  if (!rom || rom_size == 0) Die("unable to load rom");
  host_report_breadcrumb("rom loaded: %u bytes", unsigned(rom_size));
  // The registration (re)initialises the MSU-1 unit, so the ROM path that may
  // give its base comes after it.
  RtlRegisterGame(&kBrymoGameInfo);
  msu1_set_rom_path(rom_path_buf);
  const bool machine_ok = VexalInit(rom, uint32_t(rom_size)) != nullptr;
  host_report_breadcrumb("VexalInit: %s", machine_ok ? "ok" : "FAILED");
  if (!machine_ok) Die("unable to load rom");

  g_window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              window_w, window_h, sdlc_window_flags(g_win_flags));
  if (!g_window) {
    host_report_breadcrumb("SDL_CreateWindow FAILED: %s", SDL_GetError());
    printf("Failed to create window: %s\n", SDL_GetError());
    return 1;
  }
  frame_loop_install_hit_test(g_window);
  host_report_breadcrumb("window created: %dx%d flags=0x%x", window_w, window_h, g_win_flags);
  if (!g_renderer_funcs.Initialize(g_window)) {
    host_report_breadcrumb("renderer init FAILED (output_method=%d)", g_config.output_method);
    return 1;
  }
  host_report_breadcrumb("renderer initialized: %s", g_config.output_method == 2   ? "opengl"
                                                     : g_config.output_method == 1 ? "sdl-software"
                                                                                   : "sdl");
  UpdateAdaptiveWidescreen();
  vexal_color_lut_setup();
  settings_menu_init(g_window, g_config.output_method == 2);

  g_spc_player = BrymoSpcPlayer_Create();
  if (g_spc_player) g_spc_player->initialize(g_spc_player);
  RtlSetSoundPlayerInit(spc_player_reinit);
  host_report_breadcrumb("SPC player initialized");

  if (g_config.enable_audio) {
    if (!audio_device_open(int(g_config.audio_freq), g_config.audio_samples)) return 1;
  } else {
    host_report_breadcrumb("audio disabled in config");
  }

  if (g_ppu) PpuBeginDrawing(g_ppu, g_my_pixels, uint32_t(g_vexal_width) * 4, g_ppu_render_flags);
  mkdir("saves", 0777);
  RtlReadSram();
  list_gamepads();
  if (g_config.autosave) HandleCommand(kCmd_Load);

  InputScript script;
  bool have_script = false;
  if (args.script_path) have_script = input_script_load(&script, args.script_path);
  if (args.framedump_dir) FrameDump_Init(args.framedump_dir);

  FrameLoopOptions options{have_script ? &script : nullptr, run_frames_limit()};
  RunFrameLoop(options);

  if (g_config.autosave) HandleCommand(kCmd_Save);
  RtlWriteSram();
  audio_device_close();
  settings_menu_shutdown();
  g_renderer_funcs.Destroy();
  SDL_DestroyWindow(g_window);
  g_window = nullptr;
  SDL_Quit();
  free(rom);
  return 0;
}
