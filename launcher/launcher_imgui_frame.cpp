#include "launcher/launcher_imgui_frame.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "launcher/launcher_binds.h"
#include "launcher/launcher_binds_families.h"
#include "launcher/launcher_debug.h"
#include "launcher/launcher_emoji.h"
#include "launcher/launcher_entry.h"
#include "launcher/launcher_imgui_capture.h"
#include "launcher/launcher_imgui_controller.h"
#include "launcher/launcher_imgui_dashboard.h"
#include "launcher/launcher_imgui_footer.h"
#include "launcher/launcher_imgui_launch.h"
#include "launcher/launcher_imgui_modpages.h"
#include "launcher/launcher_imgui_root.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_mod_visibility.h"
#include "launcher/revoze_moderation.h"

LauncherModPreparation *s_launch_commit = nullptr;
bool s_pad_nav_armed = false;
LauncherPadInfo g_pads[8];
int g_pad_count = 0;
LauncherTexture g_boxart, g_pad, g_pad_analog, g_pad_digital, g_brand, g_wordmark, g_memcard,
    g_cart[5], g_ccradle;

namespace {
const char *const kCartFiles[5] = {"cart_empty.tga", "cart_red.tga", "cart_blue.tga",
                                   "cart_yellow.tga", "cart_green.tga"};
const char *const kWhitelist[] = {"windows", "cocoa", "x11", "DIVE", "VMAN"};

std::string img(const char *name) {
  return asset((std::string("assets/img/") + name).c_str());
}

LauncherTexture load_img(const char *name) {
  return launcher_texture_load(img(name).c_str());
}

void load_textures(const LauncherModel *m) {
  const LauncherSystemProfile *pf = m->profile;
  g_boxart = launcher_texture_load(
      asset(m->boxart_path && *m->boxart_path ? m->boxart_path : "assets/img/boxart.tga").c_str());
  const std::string pad = img(pf && pf->pad_picture ? pf->pad_picture : "pad.tga");
  g_pad = launcher_pad_picture_has_alpha(pad.c_str())
              ? launcher_texture_load(pad.c_str())
              : launcher_texture_load_colorkey(pad.c_str(), 24);
  g_pad_analog = pf && pf->pad_picture_analog ? load_img(pf->pad_picture_analog) : LauncherTexture{};
  g_pad_digital =
      pf && pf->pad_picture_digital ? load_img(pf->pad_picture_digital) : LauncherTexture{};
  const char *brand = pf ? pf->brand_picture : nullptr;
  g_brand = !brand ? load_img("brand_mark.tga") : *brand ? load_img(brand) : LauncherTexture{};
  g_wordmark = pf && pf->wordmark_picture && *pf->wordmark_picture ? load_img(pf->wordmark_picture)
                                                                   : LauncherTexture{};
  if (m->ccradle_ports > 0) {
    for (int i = 0; i < 5; i++) g_cart[i] = load_img(kCartFiles[i]);
    g_ccradle = load_img("ccradle_empty.tga");
  }
  g_verdict_ok = load_img("verdict_ok.tga");
  g_verdict_warn = load_img("verdict_warn.tga");
  g_verdict_bad = load_img("verdict_bad.tga");
  g_verdict_none = load_img("verdict_none.tga");
  g_memcard = load_img("memcard.tga");
}

void free_textures() {
  LauncherTexture *order[] = {&g_boxart,       &g_pad,         &g_pad_analog,   &g_pad_digital,
                              &g_brand,        &g_verdict_ok,  &g_verdict_warn, &g_verdict_bad,
                              &g_verdict_none, &g_memcard,     &g_wordmark,     &g_cart[0],
                              &g_cart[1],      &g_cart[2],     &g_cart[3],      &g_cart[4],
                              &g_ccradle};
  for (LauncherTexture *t : order) {
    launcher_texture_free(t);
    *t = LauncherTexture{};
  }
}

// This ImGui reads key state once per frame: a key pressed and released
// within one pass (a quick tap, or the debug script's synthetic keys) would
// never be seen down. Such a release waits for the next pass.
std::vector<SDL_Event> s_held_releases;
bool s_pressed_this_pass[SDL_NUM_SCANCODES];

bool hold_quick_release(const SDL_Event &e) {
  const int sc = e.key.keysym.scancode;
  if (sc < 0 || sc >= SDL_NUM_SCANCODES) return false;
  if (e.type == SDL_KEYDOWN) {
    s_pressed_this_pass[sc] = true;
    return false;
  }
  if (e.type != SDL_KEYUP || !s_pressed_this_pass[sc]) return false;
  s_held_releases.push_back(e);
  return true;
}

bool ui_busy() {
  return ImGui::IsAnyItemActive() ||
         ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
}

void route_event(LauncherModel *m, LauncherPlatform *platform, SDL_Event &e) {
  launcher_scale_pointer_event(&e, platform->framebuffer_scale);
  if (e.type == SDL_QUIT ||
      (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
    if (launch_job_running()) {
      launch_set_close_when_done(true);
      ImGui_ImplSDL2_ProcessEvent(&e);
      return;
    }
    platform->close_requested = 1;
  }
  if (launch_job_running()) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    return;
  }
  if (capture_pending(m)) {
    capture_handle_event(m, e, g_pads, g_pad_count);
    return;
  }
  if (e.type == SDL_JOYBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONDOWN) s_pad_nav_armed = true;
  if (e.type == SDL_CONTROLLERBUTTONDOWN && (e.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
                                             e.cbutton.button == SDL_CONTROLLER_BUTTON_START))
    footer_request_focus();
  if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && hold_quick_release(e)) return;
  ImGui_ImplSDL2_ProcessEvent(&e);
}

void override_display(const LauncherPlatform *p) {
  SDL_Window *w = static_cast<SDL_Window *>(p->window);
  if (!w || p->framebuffer_scale == 1.0f || p->logical_width <= 0 || p->logical_height <= 0)
    return;
  ImGuiIO &io = ImGui::GetIO();
  if (SDL_GetWindowFlags(w) & SDL_WINDOW_MINIMIZED) {
    io.DisplaySize = ImVec2(0, 0);
    return;
  }
  io.DisplaySize = ImVec2(float(p->logical_width), float(p->logical_height));
  io.DisplayFramebufferScale = ImVec2(p->content_scale, p->content_scale);
  if (launcher_global_mouse_driver(SDL_GetCurrentVideoDriver()) &&
      SDL_GetKeyboardFocus() == w) {
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(w, &wx, &wy);
    io.MousePos = ImVec2(float(gx - wx) / p->framebuffer_scale, float(gy - wy) / p->framebuffer_scale);
  }
}
}  // namespace

bool launcher_pad_picture_has_alpha(const char *path) {
  FILE *f = path ? fopen(path, "rb") : nullptr;
  if (!f) return false;
  unsigned char header[18];
  const size_t n = fread(header, 1, sizeof header, f);
  fclose(f);
  return n == sizeof header && header[16] == 32;
}

void launcher_scale_pointer_event(void *event, float ppu) {
  if (ppu == 1.0f || ppu <= 0.0f) return;
  SDL_Event &e = *static_cast<SDL_Event *>(event);
  switch (e.type) {
    case SDL_MOUSEMOTION:
      e.motion.x = int(float(e.motion.x) / ppu);
      e.motion.y = int(float(e.motion.y) / ppu);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      e.button.x = int(float(e.button.x) / ppu);
      e.button.y = int(float(e.button.y) / ppu);
      break;
    case SDL_MOUSEWHEEL:
      // SDL2's wheel event carries no pointer position; nothing to scale.
      break;
    default:
      break;
  }
}

bool launcher_global_mouse_driver(const char *name) {
  if (!name) return false;
  for (const char *prefix : kWhitelist)
    if (!strncmp(name, prefix, strlen(prefix))) return true;
  return false;
}

int launcher_backend_run(LauncherPlatform *platform, LauncherModel *model,
                         const LauncherTheme *theme) {
  LauncherModPreparation preparation;
  s_launch_commit = &preparation;
  launch_set_close_when_done(false);
  s_held_releases.clear();
  launcher_boot_timing_mark("rui:backend_run:begin");

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO &io = ImGui::GetIO();
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  io.IniFilename = nullptr;
  s_pad_nav_armed = false;
  const char *nav_always = getenv("VOR_NAV_ALWAYS");
  const bool nav_cursor_always = nav_always && nav_always[0] == '1';

  g_th = theme;
  ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window *>(platform->window), platform->gl_context);
  ImGui_ImplOpenGL3_Init("#version 330");
  launcher_boot_timing_mark("rui:imgui_gl_ready");

  load_textures(model);
  if (!revoze_emoji_flags_load(img("flags.png").c_str()))
    fprintf(stderr,
            "[rui] no flag sheet at assets/img/flags.png; flags fall back to the emoji provider\n");
  launcher_boot_timing_mark("rui:textures_loaded");

  const std::string fonts[4] = {asset("assets/fonts/LatoLatin-Regular.ttf"),
                                asset("assets/fonts/NotoSansJP-Subset.ttf"),
                                asset("assets/fonts/NotoSansSymbols2-Regular.ttf"),
                                asset("assets/fonts/OpenMoji-black-glyf.ttf")};
  launcher_debug_init();
  revoze_moderation_load(asset("").c_str());

  const int smoke_limit = SDL_atoi(SDL_getenv("VOR_SMOKE_FRAMES") ? SDL_getenv("VOR_SMOKE_FRAMES")
                                                                  : "0");
  float last_scale = 0.0f;
  int passes = 0;
  bool first = true;

  for (;;) {
    // 1. End check and job completion.
    if (model->launcher_result || platform->close_requested) {
      if (!launch_job_running()) break;
      if (launch_completion_check(model, platform)) break;
    } else if (launch_job_running() && launch_completion_check(model, platform)) {
      break;
    }
    // 2. Smoke limit.
    if (smoke_limit > 0 && ++passes > smoke_limit) {
      if (!launch_job_running()) {
        platform->close_requested = 1;
        break;
      }
      launch_set_close_when_done(true);
    }
    // 3. Events.
    std::vector<SDL_Event> releases;
    releases.swap(s_held_releases);
    std::fill(std::begin(s_pressed_this_pass), std::end(s_pressed_this_pass), false);
    for (SDL_Event &held : releases) ImGui_ImplSDL2_ProcessEvent(&held);
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, releases.empty() ? 16 : 0)) {
      route_event(model, platform, e);
      while (SDL_PollEvent(&e)) route_event(model, platform, e);
    }
    // 4. Metrics and fonts.
    launcher_platform_refresh_metrics(platform);
    if (platform->content_scale != last_scale || g_emoji_atlas_dirty) {
      apply_scale(*theme, platform->content_scale, fonts[0].c_str(), fonts[1].c_str(),
                  fonts[2].c_str(), fonts[3].c_str());
      last_scale = platform->content_scale;
      g_emoji_atlas_dirty = false;
      if (first) launcher_boot_timing_mark("rui:fonts_built");
    }
    // 5. Gamepads.
    const bool job = launch_job_running();
    if (!job) {
      g_pad_count = launcher_input_poll(g_pads, 8, model->gyro_offered);
      launcher_binds_hydrate_vexal_pad_names(model, g_pads, g_pad_count);
      launcher_binds_sync_sorvex_pad_sources(model, g_pads, g_pad_count);
      capture_poll(model);
    }
    // 6, 7. New frame.
    ImGui_ImplOpenGL3_NewFrame();
    const bool pad_nav = !job && !capture_pending(model) && s_automap_i < 0 && s_pad_nav_armed;
    if (pad_nav)
      io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
    else
      io.ConfigFlags &= ~ImGuiConfigFlags_NavEnableGamepad;
    ImGui_ImplSDL2_NewFrame();
    override_display(platform);
    ImGui::NewFrame();
    if (nav_cursor_always) GImGui->NavDisableHighlight = false;
    // 8. Draw.
    if (!job)
      draw_ui(model, theme, float(platform->logical_width));
    else
      draw_preparing_window(theme);
    ImGui::Render();
    // 9. Automatic preparation and the worker start.
    launch_auto_check(model, ui_busy(), platform->close_requested != 0);
    launch_start_worker(platform);
    // 10. Present.
    glViewport(0, 0, platform->pixel_width, platform->pixel_height);
    glClearColor(theme->bg_top.r, theme->bg_top.g, theme->bg_top.b, theme->bg_top.a);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // 11. Debug script.
    if (!launch_job_running()) {
      launcher_debug_step(platform, model);
    } else if (launcher_debug_step_pending(platform)) {
      launch_set_close_when_done(true);
    }
    // 12. Swap.
    launcher_platform_present(platform);
    if (first) launcher_boot_timing_mark("rui:first_swap");
    first = false;
  }

  launcher_boot_timing_mark("rui:action_requested");
  // The pads are still open here: a family that keeps pad profiles settles them
  // before the game starts.
  if (model->launcher_result == kLauncherResultPlay ||
      model->launcher_result == kLauncherResultPlayRelaunch)
    launcher_binds_prepare_sorvex_launch(model, g_pads, g_pad_count);
  launcher_input_shutdown();
  launcher_boot_timing_mark("rui:input_closed");
  free_textures();
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  launcher_boot_timing_mark("rui:backend_closed");
  if (platform->close_requested && !model->launcher_result) {
    if (!model->resume_mode) {
      model->launcher_result = kLauncherResultQuit;
    } else {
      mod_commit_launch(model);
      model->launcher_result = kLauncherResultPlay;
    }
  }
  g_th = nullptr;
  s_launch_commit = nullptr;
  return model->launcher_result;
}

bool launcher_display_present() {
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char *v = getenv(name);
    if (v && *v) return true;
  }
  const char *driver = getenv("SDL_VIDEODRIVER");
  return driver && *driver && strcmp(driver, "dummy") != 0 && strcmp(driver, "offscreen") != 0;
}

void launcher_imgui_install() {
  launcher_set_frame_loop(launcher_backend_run);
}
