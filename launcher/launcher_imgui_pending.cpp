// Plain stand-ins for the declarations of launcher_imgui_pending.h.
#include "launcher/launcher_imgui_pending.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "launcher/launcher_platform.h"

bool g_emoji_atlas_dirty = false;
int s_automap_i = -1;

bool revoze_emoji_flags_load(const char *) {
  return false;
}

void draw_crt_background(ImVec2 pos, ImVec2 size) {
  ImGui::GetBackgroundDrawList()->AddRectFilled(pos, ImVec2(pos.x + size.x, pos.y + size.y),
                                                IM_COL32(10, 13, 22, 255));
}

bool neon_cta(const char *id, const char *label, ImVec2 size, bool enabled, bool) {
  if (!enabled) ImGui::BeginDisabled();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const bool pressed = ImGui::InvisibleButton(id, size);
  ImDrawList *dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(at, ImVec2(at.x + size.x, at.y + size.y),
                    ImGui::GetColorU32(ImGui::IsItemHovered() ? ImGuiCol_ButtonHovered
                                                              : ImGuiCol_Button));
  const ImVec2 ts = ImGui::CalcTextSize(label);
  dl->AddText(ImVec2(at.x + (size.x - ts.x) * 0.5f, at.y + (size.y - ts.y) * 0.5f),
              ImGui::GetColorU32(ImGuiCol_Text), label);
  if (!enabled) ImGui::EndDisabled();
  return pressed && enabled;
}

void apply_scale(const LauncherTheme *theme, float scale, const char *, const char *, const char *,
                 const char *) {
  ImGuiIO &io = ImGui::GetIO();
  io.Fonts->Clear();
  ImFontConfig cfg;
  cfg.SizePixels = (theme ? theme->font_size : 16.0f) * (scale > 0 ? scale : 1.0f);
  io.Fonts->AddFontDefault(&cfg);
  io.FontGlobalScale = scale > 0 ? 1.0f / scale : 1.0f;
}

std::string asset(const char *relative) {
  std::string r = relative ? relative : "";
  for (char &c : r)
    if (c == '\\') c = '/';
  if (!r.empty() && r[0] == '/') return r;
  char *base = SDL_GetBasePath();
  std::string out = base ? base : "";
  SDL_free(base);
  return out + r;
}

void image_fit(const LauncherTexture &t, float w, float h) {
  if (!t.id || t.width <= 0 || t.height <= 0) {
    ImGui::Dummy(ImVec2(w, h));
    return;
  }
  const float s = std::min(w / float(t.width), h / float(t.height));
  ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(t.id)),
               ImVec2(float(t.width) * s, float(t.height) * s));
}

void eyebrow_tracked(const char *text) {
  ImGui::TextUnformatted(text);
}

int elide_left(const char *text, float, char *buffer, size_t size) {
  launcher_copy_text(buffer, size, text);
  return int(strlen(buffer));
}

const char *settings_pad_button_label(int b) {
  if (b == SDL_CONTROLLER_BUTTON_BACK) return "select";
  const char *n = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b));
  return n ? n : "button";
}

void draw_dashboard(LauncherModel *, const LauncherTheme *, float) {}
void draw_settings(LauncherModel *, const LauncherTheme *) {}
void draw_assist_tools(LauncherModel *, const LauncherTheme *) {}
bool draw_controller_panel(LauncherModel *, const LauncherTheme *) {
  return false;
}
void draw_mod_packages(LauncherModel *, const LauncherTheme *) {}
void draw_mod_features(LauncherModel *, const LauncherTheme *) {}

void ui_pick_file(LauncherModel *, const char *, const std::vector<std::string> &, const char *,
                  PickCallback on_pick) {
  if (on_pick) on_pick(nullptr);
}
bool g_native_picker_failed = false;
float g_game_visible_h = 720;
bool g_game_fill_h = false;
bool g_save_fill_h = false;

void state_mark(bool ok, const LauncherTheme *) {
  ImGui::TextUnformatted(ok ? "+" : "x");
}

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
