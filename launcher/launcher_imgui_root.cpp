#include "launcher/launcher_imgui_root.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "launcher/launcher_imgui_footer.h"
#include "launcher/launcher_imgui_frame.h"
#include "launcher/launcher_imgui_launch.h"
#include "launcher/launcher_imgui_modals.h"
#include "launcher/launcher_imgui_assist.h"
#include "launcher/launcher_imgui_pickers.h"
#include "launcher/launcher_imgui_settings.h"
#include "launcher/launcher_imgui_dashboard.h"
#include "launcher/launcher_imgui_features.h"
#include "launcher/launcher_imgui_mods.h"
#include "launcher/launcher_imgui_panels.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_platform.h"

uint8_t s_mods_tab = 0;

namespace {
constexpr float kNavWidth = 110;
constexpr float kNavHeight = 34;
constexpr float kNavGap = 6;

ImVec4 color(const LauncherColor &c, float alpha_scale = 1.0f) {
  return ImVec4(c.r, c.g, c.b, c.a * alpha_scale);
}

ImU32 color_u32(const LauncherColor &c, float alpha_scale = 1.0f) {
  return ImGui::GetColorU32(color(c, alpha_scale));
}

bool texture_loaded(const LauncherTexture &t) {
  return t.id != 0 && t.width > 0;
}

void draw_header_left(const LauncherModel *m, const LauncherTheme *th) {
  const ImVec2 top = ImGui::GetCursorPos();
  if (texture_loaded(g_brand)) {
    const bool named = m->profile && m->profile->brand_picture;
    float bw = 44, bh = 33;
    if (named && g_brand.height >= 1) {
      bh = 32;
      bw = std::min(130.0f, 32.0f * float(g_brand.width) / float(g_brand.height));
    }
    const float block = ImGui::GetTextLineHeight() * 2.55f + ImGui::GetStyle().ItemSpacing.y;
    ImGui::SetCursorPos(ImVec2(top.x, top.y + std::max(0.0f, (block - bh) * 0.5f)));
    image_fit(g_brand, bw, bh);
    ImGui::SetCursorPos(ImVec2(top.x + bw + 12, top.y));
  }
  ImGui::BeginGroup();
  ImGui::SetWindowFontScale(1.55f);
  ImGui::TextUnformatted(m->game_title);
  ImGui::SetWindowFontScale(1.0f);
  if (texture_loaded(g_wordmark)) {
    ImGui::Dummy(ImVec2(0, 2));
    image_fit(g_wordmark, 240, 20);
  } else if (m->system_name[0]) {
    ImGui::PushStyleColor(ImGuiCol_Text, color(th->text_muted));
    ImGui::TextUnformatted(m->system_name);
    ImGui::PopStyleColor();
  }
  ImGui::EndGroup();
}

void nav_row(LauncherModel *m, float header_top, const char *const *labels, const int *views,
             int n) {
  const float right = ImGui::GetWindowContentRegionMax().x;
  float x = right - float(n - 1) * kNavGap - float(n) * kNavWidth;
  for (int i = 0; i < n; i++) {
    ImGui::SetCursorPos(ImVec2(x, header_top + 6));
    if (ImGui::Button(launcher_i18n_text(labels[i]), ImVec2(kNavWidth, kNavHeight)))
      launcher_model_set_view(m, views[i]);
    x += kNavWidth + kNavGap;
  }
}

void draw_header_right(LauncherModel *m, float header_top) {
  if (m->view == kLauncherViewDashboard) {
    const char *labels[4];
    int views[4];
    const int n = root_dashboard_buttons(m, labels, views);
    nav_row(m, header_top, labels, views, n);
    return;
  }
  // Netplay and lobby views are not offered by this program's hosts: every
  // other view leads back.
  const char *back = "< Back";
  const int to = (m->view == kLauncherViewNetplay || m->view == kLauncherViewAccount)
                     ? kLauncherViewNetplayMode
                     : kLauncherViewDashboard;
  nav_row(m, header_top, &back, &to, 1);
}

void draw_divider(const LauncherTheme *th) {
  ImGui::Dummy(ImVec2(0, 8));
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float w = ImGui::GetContentRegionAvail().x;
  ImDrawList *dl = ImGui::GetWindowDrawList();
  const ImU32 left = color_u32(th->heading, 0.9f), right = color_u32(th->heading, 0.15f);
  dl->AddRectFilledMultiColor(p, ImVec2(p.x + w, p.y + 2), left, right, right, left);
  for (int i = 3; i >= 1; i--) {
    const float g = 2.0f * float(i);
    dl->AddRectFilled(ImVec2(p.x - g, p.y - g), ImVec2(p.x + w * 0.5f + g, p.y + 2 + g),
                      color_u32(th->heading, float(4 - i) * 0.05f / 3.0f), g);
  }
  ImGui::Dummy(ImVec2(w, 2));
  ImGui::Dummy(ImVec2(0, 12));
}

void pick_rom_patch(LauncherModel *m) {
  static const std::vector<std::string> kPatterns = {"*.ips", "*.ips32", "*.bps"};
  ui_pick_file(m, "Select ROM patch", kPatterns, "ROM patches", [m](const char *path) {
    if (path) launcher_model_set_rom_patch(m, path);
  });
}

void draw_rom_patch_box(LauncherModel *m, const LauncherTheme *th) {
  ImGui::BeginChild("##rom_patch", ImVec2(0, 170), true);
  eyebrow_tracked(launcher_i18n_text("ROM PATCH"));
  bool on = m->settings.rom_patch_enabled != 0;
  if (ImGui::Checkbox(launcher_i18n_text("Enable ROM patch"), &on))
    launcher_model_toggle_rom_patch(m);
  ImGui::SameLine(std::max(0.0f, ImGui::GetContentRegionAvail().x - 95 - 70 - 8));
  if (ImGui::Button(launcher_i18n_text("Browse..."), ImVec2(95, 28))) pick_rom_patch(m);
  ImGui::SameLine(0, 8);
  const bool empty = !m->settings.rom_patch_path[0];
  if (empty) ImGui::BeginDisabled();
  if (ImGui::Button(launcher_i18n_text("Clear"), ImVec2(70, 28))) launcher_model_clear_rom_patch(m);
  if (empty) ImGui::EndDisabled();
  char shown[512];
  elide_left(empty ? launcher_i18n_text("No patch selected") : m->settings.rom_patch_path,
             ImGui::GetContentRegionAvail().x, shown, sizeof shown);
  ImGui::PushStyleColor(ImGuiCol_Text, color(th->text_muted));
  ImGui::TextUnformatted(shown);
  ImGui::PopStyleColor();
  if (!empty && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", m->settings.rom_patch_path);
  if (m->patch_label && *m->patch_label) ImGui::TextWrapped("%s", m->patch_label);
  if (m->patch_status[0]) {
    ImGui::PushStyleColor(ImGuiCol_Text, color(th->accent));
    ImGui::TextWrapped("%s", m->patch_status);
    ImGui::PopStyleColor();
  }
  ImGui::EndChild();
}

void draw_failed_packages(const RevozeLauncherCModProvider *pv, const LauncherTheme *th) {
  if (!pv->failed_package_count || !pv->failed_package_get) return;
  const int n = pv->failed_package_count(pv->user);
  if (n <= 0) return;
  char title[128];
  snprintf(title, sizeof title,
           launcher_i18n_text(n == 1 ? "%d mod package could not be loaded"
                                     : "%d mod packages could not be loaded"),
           n);
  if (ImGui::CollapsingHeader(title, ImGuiTreeNodeFlags_DefaultOpen)) {
    ImGui::PushStyleColor(ImGuiCol_Text, color(th->text_muted));
    ImGui::TextWrapped("%s", launcher_i18n_text("These are not installed. Fix the manifest and "
                                                "restart, or run: sorvexmod validate <path>"));
    ImGui::PopStyleColor();
    for (int j = 0; j < n; j++) {
      RevozeLauncherCModDiagnostic d{};
      if (!pv->failed_package_get(pv->user, j, &d)) continue;
      ImGui::PushStyleColor(ImGuiCol_Text, color(th->bad));
      ImGui::TextWrapped("%s", d.message);
      ImGui::PopStyleColor();
      if (d.subject[0]) ImGui::TextWrapped("%s", d.subject);
    }
    ImGui::Spacing();
  }
  ImGui::Separator();
  ImGui::Spacing();
}

void draw_mods_page(LauncherModel *m, const LauncherTheme *th) {
  if (m->rom_patch_offered) draw_rom_patch_box(m, th);
  const RevozeLauncherCModProvider *pv = m->mod_provider;
  if (!pv) return;
  if (m->rom_patch_offered) ImGui::Dummy(ImVec2(0, 8));
  draw_failed_packages(pv, th);
  const bool features = pv->feature_count && pv->feature_get && pv->feature_option_get &&
                        pv->feature_enable && pv->feature_set_option;
  if (!features) {
    s_mods_tab = 1;
    draw_mod_packages(m, *th);
    return;
  }
  if (ImGui::RadioButton(launcher_i18n_text("Features"), s_mods_tab == 0)) s_mods_tab = 0;
  ImGui::SameLine();
  if (ImGui::RadioButton(launcher_i18n_text("Installed packages"), s_mods_tab == 1)) s_mods_tab = 1;
  ImGui::Spacing();
  if (s_mods_tab == 1)
    draw_mod_packages(m, *th);
  else
    draw_mod_features(m, *th);
}

void draw_credits_page(const LauncherModel *m, const LauncherTheme *th) {
  begin_fit_child("credits_page", 0, true, 0, kFitChildFillsRoom);
  eyebrow_tracked(launcher_i18n_text("CREDITS"));
  const bool given = m->credits_text && *m->credits_text;
  ImGui::PushStyleColor(ImGuiCol_Text, color(th->text));
  ImGui::PushTextWrapPos(0);
  ImGui::TextUnformatted(given ? m->credits_text
                               : launcher_i18n_text("Credits have not been supplied for this title."));
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
  end_fit_child();
}

void draw_body(LauncherModel *m, const LauncherTheme *th, float width) {
  switch (m->view) {
    case kLauncherViewDashboard:
      draw_dashboard(m, th, int(width));
      break;
    case kLauncherViewSettings:
      draw_settings(m, th);
      break;
    case kLauncherViewController:
      if (const LauncherPanel *panel = find_composed(
              m->profile ? m->profile->controller_panels : nullptr, "controller_config", m))
        panel->draw(m, th);
      break;
    case kLauncherViewMods:
      draw_mods_page(m, th);
      break;
    case kLauncherViewAssist:
      draw_assist_tools(m, *th);
      break;
    case kLauncherViewCredits:
      draw_credits_page(m, th);
      break;
    default:
      break;  // netplay views: not offered by this program's hosts
  }
}
}  // namespace

int root_dashboard_buttons(const LauncherModel *m, const char **labels, int *views) {
  int n = 0;
  labels[n] = "Settings", views[n++] = kLauncherViewSettings;
  if (m->mod_provider) labels[n] = "Mods", views[n++] = kLauncherViewMods;
  if (m->assist_offered) labels[n] = "Assist Tools", views[n++] = kLauncherViewAssist;
  if (m->credits_text && *m->credits_text) labels[n] = "Credits", views[n++] = kLauncherViewCredits;
  return n;
}

void draw_ui(LauncherModel *m, const LauncherTheme *th, float width) {
  const ImGuiViewport *vp = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(vp->Pos);
  ImGui::SetNextWindowSize(vp->Size);
  draw_crt_background(vp->Pos, vp->Size);
  ImGui::Begin("##launcher", nullptr,
               ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoTitleBar |
                   ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoBringToFrontOnFocus |
                   ImGuiWindowFlags_NoSavedSettings);
  const float header_top = ImGui::GetCursorPosY();
  ImGui::BeginGroup();
  draw_header_left(m, th);
  ImGui::EndGroup();
  const float below = ImGui::GetCursorPosY();
  draw_header_right(m, header_top);
  ImGui::SetCursorPosY(std::max(below, header_top + 6 + kNavHeight));
  draw_divider(th);
  const float body_h = std::max(80.0f, ImGui::GetContentRegionAvail().y - 92.0f);
  ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
  ImGui::BeginChild("body", ImVec2(0, body_h), false);
  draw_body(m, th, width);
  ImGui::EndChild();
  ImGui::PopStyleColor();
  draw_footer(m, th);
  if (!launch_job_running()) draw_root_modals(m, th);
  ImGui::End();
}
