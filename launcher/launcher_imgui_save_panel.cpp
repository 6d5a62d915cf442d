#include "launcher/launcher_imgui_save_panel.h"

#include <imgui.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "launcher/launcher_imgui_pickers.h"
#include "launcher/launcher_imgui_dashboard.h"
#include "launcher/launcher_imgui_memcard.h"
#include "launcher/launcher_imgui_panels.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_platform.h"

char s_pw_buf[128];
bool s_pw_editing = false;

namespace {
constexpr float kButtonW = 84;
constexpr float kButtonH = 30;
constexpr const char *kEllipsis = "\xE2\x80\xA6";

void muted(const LauncherTheme *th, const char *text) {
  ImGui::PushStyleColor(ImGuiCol_Text, theme_color(th->text_muted));
  ImGui::TextUnformatted(text);
  ImGui::PopStyleColor();
}

void draw_password_row(LauncherModel *m, const LauncherTheme *th) {
  const float gap = th->spacing_x;
  const char *label = m->password_label && *m->password_label ? m->password_label
                      : m->password_label_fallback && *m->password_label_fallback
                          ? m->password_label_fallback
                          : launcher_i18n_text("Password");
  muted(th, label);
  ImGui::SameLine(0, th->gap_small);
  if (s_pw_editing) {
    const float w = ImGui::GetContentRegionAvail().x;
    ImGui::SetNextItemWidth(std::max(80.0f, w - 168 - 2 * gap));
    ImGui::InputText("##pwedit", s_pw_buf, sizeof s_pw_buf);
    ImGui::SameLine(0, gap);
    if (ImGui::Button(launcher_i18n_text("Save"), ImVec2(kButtonW, kButtonH))) {
      launcher_model_password_commit(m, s_pw_buf);
      s_pw_editing = false;
    }
    ImGui::SameLine(0, gap);
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(kButtonW, kButtonH)))
      s_pw_editing = false;
  } else {
    if (m->password_text[0])
      ImGui::TextUnformatted(m->password_text);
    else
      muted(th, launcher_i18n_text("(Not set)"));
    ImGui::SameLine();
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x - kButtonW);
    if (ImGui::Button(launcher_i18n_text("Edit"), ImVec2(kButtonW, kButtonH))) {
      launcher_copy_text(s_pw_buf, sizeof s_pw_buf, m->password_text);
      s_pw_editing = true;
    }
  }
}

void draw_sram_row(LauncherModel *m, const LauncherTheme *th) {
  const float gap = th->spacing_x;
  char name[128];
  const long size = save_row_file(m->sram_path, name, sizeof name);
  const float row_x = ImGui::GetCursorPosX();
  ImGui::AlignTextToFramePadding();
  muted(th, launcher_i18n_text("Save"));
  ImGui::SameLine(row_x + 76);
  const float room = ImGui::GetContentRegionAvail().x - (gap + 168) - th->gap_small;
  if (size < 0) {
    muted(th, launcher_i18n_text("no save yet"));
  } else {
    char shown[160];
    save_row_fit_name(name, room, shown, sizeof shown);
    ImGui::TextUnformatted(shown);
  }
  ImGui::SameLine();
  // Right-aligned; when the row is too narrow for them after the name, the
  // buttons go to the next line under the value.
  float room_left = ImGui::GetContentRegionAvail().x - 168 - gap;
  if (room_left < 0) {
    ImGui::NewLine();
    ImGui::SetCursorPosX(row_x + 76);
    room_left = std::max(0.0f, ImGui::GetContentRegionAvail().x - 168 - gap);
  }
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + room_left);
  if (ImGui::Button(launcher_i18n_text("Import"), ImVec2(kButtonW, kButtonH))) {
    static const std::vector<std::string> kPatterns = {"*.srm", "*.sav"};
    ui_pick_file(m, "Import SRAM save", kPatterns, "Battery save (.srm .sav)",
                 [m](const char *path) {
                   if (path) launcher_model_import_sram(m, path);
                 });
  }
  ImGui::SameLine(0, gap);
  if (size < 0) ImGui::BeginDisabled();
  if (ImGui::Button(launcher_i18n_text("Clear"), ImVec2(kButtonW, kButtonH)))
    launcher_model_clear_sram(m);
  if (size < 0) ImGui::EndDisabled();
}
}  // namespace

long save_row_file(const char *path, char *name, size_t name_size) {
  launcher_copy_text(name, name_size, "");
  if (!path || !*path) return -1;
  const char *slash = strrchr(path, '/');
  const char *back = strrchr(path, '\\');
  if (back && (!slash || back > slash)) slash = back;
  launcher_copy_text(name, name_size, slash ? slash + 1 : path);
  // A folder opens for reading here too, but it is no save.
  struct stat st;
  if (stat(path, &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  FILE *f = fopen(path, "rb");
  if (!f) return -1;
  long size = -1;
  if (fseek(f, 0, SEEK_END) == 0) size = ftell(f);
  fclose(f);
  return size;
}

void save_row_fit_name(const char *name, float width, char *out, size_t size) {
  launcher_copy_text(out, size, name);
  if (width <= 0 || ImGui::CalcTextSize(name).x <= width) return;
  for (int n = int(strlen(name)); n >= 0; n--) {
    snprintf(out, size, "%.*s%s", n, name, kEllipsis);
    if (ImGui::CalcTextSize(out).x <= width) return;
  }
  launcher_copy_text(out, size, kEllipsis);
}

void draw_save_row(LauncherModel *m, const LauncherTheme *th) {
  const bool password = m->password_text_path || m->password_record_path;
  if (password) {
    draw_password_row(m, th);
    if (!m->sram_offered) return;
    ImGui::Dummy(ImVec2(0, 4));
  }
  draw_sram_row(m, th);
}

void panel_save_draw(LauncherModel *m, const LauncherTheme *th) {
  // Memory cards belong to the disc console; every other profile shows the
  // battery-save and password rows.
  if (m->profile && m->profile->save_kind == 2) {
    draw_memcard_slots(m, th);
    g_save_fill_h = false;
    return;
  }
  if (begin_fit_child("save", 0, true, 0, kFitChildFillsRoom)) {
    eyebrow_tracked(launcher_i18n_text("SAVES"));
    draw_save_row(m, th);
  }
  end_fit_child();
  g_save_fill_h = false;
}
