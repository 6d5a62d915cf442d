// Plain stand-ins for the declarations of launcher_imgui_pending.h.
#include "launcher/launcher_imgui_pending.h"

#include <SDL.h>

int s_automap_i = -1;

const char *settings_pad_button_label(int b) {
  if (b == SDL_CONTROLLER_BUTTON_BACK) return "select";
  const char *n = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b));
  return n ? n : "button";
}

void draw_settings(LauncherModel *, const LauncherTheme *) {}
void draw_assist_tools(LauncherModel *, const LauncherTheme *) {}

void ui_pick_file(LauncherModel *, const char *, const std::vector<std::string> &, const char *,
                  PickCallback on_pick) {
  if (on_pick) on_pick(nullptr);
}

bool g_native_picker_failed = false;

void ui_pick(LauncherModel *, PickRequest request) {
  if (request.on_pick) request.on_pick(nullptr);
}
void open_builtin_picker(LauncherModel *, PickRequest &&request) {
  if (request.on_pick) request.on_pick(nullptr);
}

bool builtin_picker_open() {
  return false;
}
bool builtin_picker_embedded() {
  return false;
}
void draw_builtin_rom_picker_contents(LauncherModel *, const LauncherTheme *, bool) {}
