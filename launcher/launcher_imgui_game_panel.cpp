#include "launcher/launcher_imgui_game_panel.h"

#include <imgui.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "launcher/launcher_discs.h"
#include "launcher/launcher_files.h"
#include "launcher/launcher_imgui_pickers.h"
#include "launcher/launcher_imgui_dashboard.h"
#include "launcher/launcher_imgui_panels.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_imgui_frame.h"
#include "launcher/launcher_imgui_save_panel.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_platform.h"

namespace {
constexpr float kArtMax = 368;
constexpr float kArtMin = 96;

bool regular_file(const char *path) {
  struct stat st;
  return path && *path && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool bios_missing(const LauncherModel *m) {
  return m->bios_required && !m->bios_usable;
}

bool disc_based(const LauncherModel *m) {
  return m->profile && m->profile->disc_based;
}

// The selected disc's number when a set of two or more discs is in use, else 0.
int disc_number(const LauncherModel *m) {
  if (launcher_model_disc_count(m) < 2) return 0;
  return launcher_model_disc_number(m, launcher_model_disc_selected(m));
}

bool native_dialog_missing() {
  return g_native_picker_failed || !launcher_native_file_picker_available();
}

float wrapped_height(const char *text, float width) {
  return ImGui::CalcTextSize(text, nullptr, false, width).y;
}

void draw_placeholder_art(const LauncherTheme *th, float panel_w, float art_h) {
  const float W = std::min(panel_w, 0.72f * art_h);
  const ImVec2 c = ImGui::GetCursorScreenPos();
  const ImVec2 a(c.x + (panel_w - W) * 0.5f, c.y);
  const ImVec2 b(a.x + W, a.y + art_h);
  ImDrawList *dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(a, b, theme_color_u32(th->panel_raised), 6);
  dl->AddRect(a, b, theme_color_u32(th->border), 6, 0, 1);
  const float E = 0.52f * W, F = 1.04f * E;
  const ImVec2 body(a.x + (W - E) * 0.5f, a.y + (art_h - F) * 0.5f);
  dl->AddRectFilled(body, ImVec2(body.x + E, body.y + F), theme_color_u32(th->control), 0.1f * E);
  for (int i = 0; i < 3; i++) {
    const float left = body.x + (0.2f + 0.24f * float(i)) * E;
    dl->AddRectFilled(ImVec2(left, body.y - 0.05f * F), ImVec2(left + 0.12f * E, body.y + 0.1f * F),
                      theme_color_u32(th->accent), 0.03f * E);
  }
  dl->AddRectFilled(ImVec2(body.x + 0.16f * E, body.y + 0.3f * F),
                    ImVec2(body.x + E - 0.16f * E, body.y + F - 0.16f * F),
                    theme_color_u32(th->heading), 0.04f * E);
}

void draw_art(const LauncherTheme *th, float panel_w, float art_h) {
  if (g_boxart.id && g_boxart.width > 0 && g_boxart.height > 0) {
    float h = art_h, w = h / float(g_boxart.height) * float(g_boxart.width);
    if (w > panel_w) {
      w = panel_w;
      h = w / float(g_boxart.width) * float(g_boxart.height);
    }
    const ImVec2 c = ImGui::GetCursorScreenPos();
    const ImVec2 a(c.x + (panel_w - w) * 0.5f, c.y);
    ImDrawList *dl = ImGui::GetWindowDrawList();
    dl->AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(g_boxart.id)), a,
                        ImVec2(a.x + w, a.y + h), ImVec2(0, 0), ImVec2(1, 1), IM_COL32_WHITE, 4);
    dl->AddRect(a, ImVec2(a.x + w, a.y + h), theme_color_u32(th->border), 4, 0, 1);
    ImGui::Dummy(ImVec2(panel_w, h));
  } else {
    draw_placeholder_art(th, panel_w, art_h);
    ImGui::Dummy(ImVec2(panel_w, art_h));
  }
  ImGui::Dummy(ImVec2(0, 10));
}

void draw_headline(LauncherModel *m, const LauncherTheme *th, float panel_w) {
  char headline[64];
  launcher_model_rom_headline(m, headline, sizeof headline);
  const bool ok = launcher_model_rom_verified(m);
  const float line = ImGui::GetTextLineHeight();
  const float total = line + 6 + ImGui::CalcTextSize(headline).x;
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (panel_w - total) * 0.5f));
  state_mark(ok, *th);
  ImGui::SameLine(0, 6);
  ImGui::PushStyleColor(ImGuiCol_Text, theme_color(ok ? th->good : th->bad));
  ImGui::TextUnformatted(headline);
  ImGui::PopStyleColor();
  if (m->rom_explanation[0]) {
    ImGui::Dummy(ImVec2(0, 4));
    ImGui::PushStyleColor(ImGuiCol_Text, theme_color(th->text_muted));
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + panel_w);
    ImGui::TextUnformatted(m->rom_explanation);
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    if (ImGui::SmallButton(launcher_i18n_text("Copy details"))) {
      char report[2048];
      launcher_model_rom_report(m, report, sizeof report);
      ImGui::SetClipboardText(report);
    }
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip("%s", launcher_i18n_text("Copy this file's checksums and the required ROM"));
  }
  ImGui::Dummy(ImVec2(0, 10));
}

void draw_file_table(const LauncherModel *m, const LauncherTheme *th) {
  if (!ImGui::BeginTable("##game_info", 2)) return;
  ImGui::TableSetupColumn("key", ImGuiTableColumnFlags_WidthFixed, 76);
  ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch);
  auto row = [&](const char *key, const char *value) {
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    ImGui::PushStyleColor(ImGuiCol_Text, theme_color(th->text_muted));
    ImGui::TextUnformatted(launcher_i18n_text(key));
    ImGui::PopStyleColor();
    ImGui::TableSetColumnIndex(1);
    ImGui::TextUnformatted(value);
  };
  if (!disc_based(m) && m->game_region[0]) row("Region", m->game_region);
  row("File", m->rom_chosen ? m->rom_display_name : "(none)");
  ImGui::EndTable();
}

void make_content(LauncherModel *m, PickRequest &r) {
  r.on_done = [m](const char *path) {
    if (path) launcher_model_set_rom(m, path);
  };
}

void browse_builtin(LauncherModel *m) {
  const char *const *patterns = nullptr;
  int count = 0;
  const char *desc = nullptr;
  content_pick_filters(m, &patterns, &count, &desc);
  char title[64];
  snprintf(title, sizeof title, "Select %s", lm_content_noun(m));
  PickRequest r = rom_pick_request(m, title, patterns, count, desc, false);
  make_content(m, r);
  open_builtin_picker(m, std::move(r));
}

void draw_browse(LauncherModel *m, const LauncherTheme *th, float panel_w) {
  ImGui::Dummy(ImVec2(0, 12));
  char label[48], title[64];
  game_panel_browse_texts(m, label, sizeof label, title, sizeof title);
  if (ImGui::Button(label, ImVec2(panel_w, 34))) {
    const char *const *patterns = nullptr;
    int count = 0;
    const char *desc = nullptr;
    content_pick_filters(m, &patterns, &count, &desc);
    request_rom_picker(m, title, patterns, count, desc, false);
  }
  if (!native_dialog_missing()) return;
  ImGui::PushStyleColor(ImGuiCol_Text, theme_color(th->text_muted));
  ImGui::TextWrapped("%s", launcher_i18n_text(g_native_picker_failed
                                                  ? "The desktop file picker could not run."
                                                  : "No desktop file picker (zenity/kdialog) found."));
  ImGui::PopStyleColor();
  char builtin[64];
  snprintf(builtin, sizeof builtin, "%s %s (built-in)", launcher_i18n_text("Browse For"),
           lm_content_noun(m));
  if (ImGui::Button(builtin, ImVec2(panel_w, 28))) browse_builtin(m);
}

void draw_bios_line(const LauncherModel *m, const LauncherTheme *th, float panel_w) {
  if (!m->bios_name || !bios_missing(m)) return;
  ImGui::Dummy(ImVec2(0, 10));
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + panel_w);
  ImGui::PushStyleColor(ImGuiCol_Text, theme_color(th->bad));
  ImGui::Text("%s %s", m->bios_name, launcher_i18n_text("required"));
  ImGui::PopStyleColor();
  ImGui::PushStyleColor(ImGuiCol_Text, theme_color(th->text_muted));
  if (m->bios_status[0]) ImGui::TextUnformatted(m->bios_status);
  ImGui::TextUnformatted(launcher_i18n_text("Select it in Settings > System."));
  ImGui::PopStyleColor();
  ImGui::PopTextWrapPos();
}

void draw_msu1_offer(LauncherModel *m, const LauncherTheme *th, float panel_w) {
  if (!m->msu1_patch_pending) return;
  ImGui::Dummy(ImVec2(0, 10));
  ImGui::PushStyleColor(ImGuiCol_ChildBg, theme_color(th->panel_raised));
  ImGui::PushStyleColor(ImGuiCol_Border, theme_color(th->bad));
  begin_fit_child("msu1_patch_block", panel_w, true, 0, kFitChildFillsRoom);
  ImGui::PushStyleColor(ImGuiCol_Text, theme_color(th->bad));
  ImGui::TextUnformatted(launcher_i18n_text("MSU-1 patch available"));
  ImGui::PopStyleColor();
  ImGui::PushStyleColor(ImGuiCol_Text, theme_color(th->text_muted));
  ImGui::TextWrapped("%s", m->msu1_help && *m->msu1_help
                               ? m->msu1_help
                               : launcher_i18n_text(
                                     "An MSU-1 patch exists for this game. Patch a copy beside "
                                     "your ROM (the original is never modified)?"));
  ImGui::PopStyleColor();
  ImGui::Dummy(ImVec2(0, 8));
  const float w = ImGui::GetContentRegionAvail().x;
  if (ImGui::Button(launcher_i18n_text("Patch ROM"), ImVec2(w, 32)))
    launcher_model_apply_msu1_patch(m);
  ImGui::Dummy(ImVec2(0, th->gap_small));
  if (ImGui::Button(launcher_i18n_text("Skip (Play Unpatched)"), ImVec2(w, 32)))
    launcher_model_skip_msu1_patch(m);
  end_fit_child();
  ImGui::PopStyleColor(2);
}
}  // namespace

PickRequest rom_pick_request(const LauncherModel *m, const char *title,
                             const char *const *patterns, int count, const char *description,
                             bool embedded) {
  PickRequest r;
  r.kind = 0;
  r.title = title && *title ? title : "Select game file";
  for (int i = 0; patterns && i < count; i++)
    if (patterns[i]) r.filters.emplace_back(patterns[i]);
  r.filter_label = description ? description : "";
  const char *hint = getenv("REVOZE_DISC_HINT");
  if (m && regular_file(m->rom_path))
    r.start_path = m->rom_path;
  else if (regular_file(hint))
    r.start_path = hint;
  r.embedded = embedded;
  return r;
}

void request_rom_picker(LauncherModel *m, const char *title, const char *const *patterns,
                        int count, const char *description, bool embedded) {
  PickRequest r = rom_pick_request(m, title, patterns, count, description, embedded);
  make_content(m, r);
  ui_pick(m, std::move(r));
}

void content_pick_filters(const LauncherModel *m, const char *const **patterns, int *count,
                          const char **description) {
  *patterns = nullptr;
  *count = 0;
  *description = nullptr;
  // The host configuration carries no patterns of its own here: the profile's apply.
  const LauncherSystemProfile *pf = m ? m->profile : nullptr;
  if (pf && pf->content_patterns && pf->content_pattern_count >= 1) {
    *patterns = pf->content_patterns;
    *count = pf->content_pattern_count;
    *description = pf->content_filter_label;
  }
}

void lobby_pick_game_rom(LauncherModel *m) {
  const char *const *patterns = nullptr;
  int count = 0;
  const char *desc = nullptr;
  content_pick_filters(m, &patterns, &count, &desc);
  char title[64];
  snprintf(title, sizeof title, "Select %s", lm_content_noun(m));
  request_rom_picker(m, title, patterns, count, desc, false);
}

void game_panel_browse_texts(const LauncherModel *m, char *label, size_t label_size, char *title,
                             size_t title_size) {
  const int disc = disc_number(m);
  const char *sbi = m->sbi_resolve_cb ? " / SBI" : "";
  char base[64];
  if (disc > 0)
    snprintf(base, sizeof base, "%s %s %d", launcher_i18n_text("Browse For"), lm_content_noun(m),
             disc);
  else
    snprintf(base, sizeof base, "%s %s", launcher_i18n_text("Browse For"), lm_content_noun(m));
  snprintf(label, label_size, "%s%s", base, sbi);
  if (disc > 0)
    snprintf(title, title_size, "Select %s %d", lm_content_noun(m), disc);
  else
    snprintf(title, title_size, "Select %s%s", lm_content_noun(m), sbi);
}

float game_panel_art_height(const LauncherModel *m, float visible_h, float pad_y, float panel_w) {
  float need = disc_based(m) ? 318 : 198;
  if (m->disc_slot_count > 1) need += 62;
  if (m->sram_offered) need += 96;
  if (m->password_text_path || m->password_record_path) need += 96;
  if (m->bios_name && bios_missing(m)) need += 110;
  if (m->msu1_patch_pending) need += 198;
  if (native_dialog_missing()) need += 84;
  if (m->status_error[0])
    need += wrapped_height(m->status_error, panel_w) + ImGui::GetStyle().ItemSpacing.y;
  if (!disc_based(m) && m->rom_explanation[0])
    need += wrapped_height(m->rom_explanation, panel_w) + 40;
  const float art = visible_h - 2 * pad_y - need;
  if (art < kArtMin) return 0;
  return std::min(art, kArtMax);
}

void draw_game_panel(LauncherModel *m, const LauncherTheme *th, bool fill_height) {
  const bool shown = fill_height ? ImGui::BeginChild("game", ImVec2(0, 0), true)
                                  : begin_fit_child("game", 0, true, 0, kFitChildFillsRoom);
  auto end = [&] {
    if (fill_height)
      ImGui::EndChild();
    else
      end_fit_child();
  };
  if (!shown) return end();
  const float panel_w = ImGui::GetContentRegionAvail().x;
  const float art_h =
      game_panel_art_height(m, g_game_visible_h, ImGui::GetStyle().WindowPadding.y, panel_w);
  if (art_h > 0) draw_art(th, panel_w, art_h);
  if (disc_based(m)) {
    draw_verdict_block(m, th, panel_w);
    ImGui::Dummy(ImVec2(0, 10));
  } else {
    draw_headline(m, th, panel_w);
  }
  draw_file_table(m, th);
  draw_browse(m, th, panel_w);
  draw_bios_line(m, th, panel_w);
  if (m->status_error[0]) {
    ImGui::PushStyleColor(ImGuiCol_Text, theme_color(th->bad));
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + panel_w);
    ImGui::TextUnformatted(m->status_error);
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
  }
  draw_msu1_offer(m, th, panel_w);
  if (m->sram_offered || m->password_text_path || m->password_record_path) {
    ImGui::Dummy(ImVec2(0, 8));
    ImGui::PushStyleColor(ImGuiCol_Separator, theme_color(th->border));
    ImGui::Separator();
    ImGui::PopStyleColor();
    ImGui::Dummy(ImVec2(0, 6));
    draw_save_row(m, th);
  }
  end();
}

void panel_game_draw(LauncherModel *m, const LauncherTheme *th) {
  draw_game_panel(m, th, g_game_fill_h);
}
