#include "host/revoze_runtime_ui_imgui.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

LauncherTheme &launcher_theme_by_name(LauncherTheme &out, const char *key) {
  out = launcher_theme_for(key);
  return out;
}

namespace {

ImVec4 col(const LauncherColor &c, float alpha_scale = 1.0f) {
  return ImVec4(c.r, c.g, c.b, c.a * alpha_scale);
}
ImU32 col32(const LauncherColor &c, float alpha_scale = 1.0f) {
  return ImGui::GetColorU32(col(c, alpha_scale));
}

bool is_touch(const RevozeRuntimeUi *ui) {
  return (ui->desc.layout_flags & kRevozeRuntimeUiLayoutTouch) != 0;
}

// Metrics scaled for the touch layout: rows between 92 and 124 pixels high.
void scale_for_touch(LauncherTheme &t, float m) {
  const float k = std::clamp(0.085f * m, 92.0f, 124.0f) / t.row_height;
  t.spacing_y *= k;
  t.spacing_x *= k;
  t.window_padding *= k;
  t.frame_rounding *= k;
  t.window_rounding *= k;
  t.row_height *= k;
}

// Makes section j current (folder cleared, first row selected) without
// moving the focus to its page.
void make_section_current(RevozeRuntimeUi *ui, uint64_t j) {
  const uint32_t focus = ui->in_section;
  revoze_runtime_ui_enter_section(ui, j);
  ui->in_section = focus;
}

void select_row(RevozeRuntimeUi *ui, uint64_t row) {
  ui->row = row;
  ui->in_section = 1;
}

void count_down_status(RevozeRuntimeUi *ui) {
  float d = 60.0f * ImGui::GetIO().DeltaTime;
  if (!(d > 0.0f)) return;
  d += ui->status_carry;
  if (d >= float(ui->status_frames)) {
    ui->status_frames = 0;
    ui->status_carry = 0.0f;
    return;
  }
  const float whole = std::floor(d);
  ui->status_frames -= uint32_t(whole);
  ui->status_carry = d - whole;
}

}  // namespace

void revoze_runtime_ui_imgui_value(const RevozeRuntimeUi *ui, const RevozeRuntimeUiItem *item,
                                   char *out, int size) {
  if (!out || size <= 0) return;
  char text[128];
  int32_t v = 0;
  if (item->kind == REVOZE_RUNTIME_UI_ACTION) {
    snprintf(text, sizeof text, "OPEN");
  } else if (item->kind == REVOZE_RUNTIME_UI_TEXT) {
    revoze_runtime_ui_current_text(ui, item, text, sizeof text);
    if (!text[0]) snprintf(text, sizeof text, "(not set)");
  } else if (!revoze_runtime_ui_current_value(ui, item, &v)) {
    snprintf(text, sizeof text, "Unavailable");
  } else if (item->kind == REVOZE_RUNTIME_UI_TOGGLE) {
    snprintf(text, sizeof text, "%s", v ? "On" : "Off");
  } else if (item->kind == REVOZE_RUNTIME_UI_CHOICE && item->choice_labels) {
    const char *label = nullptr;
    if (item->choice_values) {
      for (uint64_t i = 0; i < item->choice_count && !label; i++)
        if (item->choice_values[i] == v)
          label = item->choice_labels[i] ? item->choice_labels[i] : "";
    } else {
      const int64_t index = int64_t(v) - item->min;
      if (index >= 0 && uint64_t(index) < item->choice_count)
        label = item->choice_labels[index] ? item->choice_labels[index] : "";
    }
    snprintf(text, sizeof text, "%s", label ? label : "Unavailable");
  } else if (item->id && strcmp(item->id, "input.gyro_sensitivity") == 0) {
    snprintf(text, sizeof text, "%.2fx", double(v) / 100.0);
  } else {
    snprintf(text, sizeof text, "%d", int(v));
  }
  snprintf(out, size_t(size), "%s", text);
}

void draw_sections(RevozeRuntimeUi *ui, const LauncherTheme &theme, bool single_column) {
  for (uint64_t j = 0; j < ui->section_count; j++) {
    ImGui::PushID(int(j));
    const bool current = j == ui->section;
    const bool clicked =
        ImGui::Selectable(ui->sections[j], current, 0, ImVec2(0.0f, theme.row_height));
    const bool hovered = ImGui::IsItemHovered();
    if (single_column) {
      if (clicked)
        revoze_runtime_ui_enter_section(ui, j);
      else if (hovered && !current)
        make_section_current(ui, j);
    } else if ((clicked || hovered) && !current) {
      make_section_current(ui, j);
    }
    ImGui::PopID();
  }
}

void draw_items(RevozeRuntimeUi *ui, const LauncherTheme &theme, bool touch) {
  const uint64_t count = revoze_runtime_ui_page_entry_count(ui);
  const float cw = touch ? std::max(76.0f, 0.9f * theme.row_height) : 38.0f;
  const float cg = touch ? 12.0f : 6.0f;
  const float line = ImGui::GetTextLineHeight();
  for (uint64_t i = 0; i < count; i++) {
    ImGui::PushID(int(i));
    char folder[96];
    const RevozeRuntimeUiItem *item = revoze_runtime_ui_page_entry(ui, i, folder, sizeof folder);
    const bool selected = ui->in_section && i == ui->row;
    if (!item) {
      char label[112];
      snprintf(label, sizeof label, "%s  >", folder);
      const bool clicked = ImGui::Selectable(label, selected, 0, ImVec2(0.0f, theme.row_height));
      if (clicked) {
        select_row(ui, i);
        if (revoze_runtime_ui_enter_folder(ui, i)) {
          ImGui::PopID();
          return;
        }
      } else if (ImGui::IsItemHovered()) {
        select_row(ui, i);
      }
      ImGui::PopID();
      continue;
    }

    const bool enabled = revoze_runtime_ui_item_enabled(ui, item) != 0;
    char value[128];
    revoze_runtime_ui_imgui_value(ui, item, value, sizeof value);
    const bool help = item->help && item->help[0];
    const float rh = theme.row_height + (help ? theme.spacing_y : 0.0f);
    const bool overlap =
        item->kind == REVOZE_RUNTIME_UI_RANGE || item->kind == REVOZE_RUNTIME_UI_TEXT;
    const float fh =
        touch ? std::max(0.72f * rh, ImGui::GetFrameHeight()) : ImGui::GetFrameHeight();

    ImGui::BeginDisabled(!enabled);
    const ImVec2 top_left = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    const float right = top_left.x + width;
    if (ImGui::Selectable("##setting", selected,
                          overlap ? ImGuiSelectableFlags_AllowItemOverlap : 0, ImVec2(width, rh))) {
      select_row(ui, i);
      if (item->kind != REVOZE_RUNTIME_UI_RANGE) revoze_runtime_ui_adjust_current(ui, 1, 1, 0);
    } else if (ImGui::IsItemHovered()) {
      select_row(ui, i);
    }
    const ImVec2 below = ImGui::GetCursorScreenPos();
    ImDrawList *draw = ImGui::GetWindowDrawList();
    draw->AddText(ImVec2(top_left.x + theme.spacing_x, top_left.y + theme.spacing_y),
                  enabled ? col32(theme.text) : col32(theme.text_muted, 0.65f),
                  item->label ? item->label : "");
    const float reserved =
        item->kind == REVOZE_RUNTIME_UI_RANGE ? 2 * cw + cg + theme.spacing_y : 0.0f;
    const bool editing = item->kind == REVOZE_RUNTIME_UI_TEXT && ui->text_editing && selected;
    if (!editing) {
      const float vw = ImGui::CalcTextSize(value).x;
      draw->AddText(ImVec2(right - theme.spacing_x - vw - reserved, top_left.y + theme.spacing_y),
                    selected && enabled ? col32(theme.heading) : col32(theme.text_muted), value);
    }
    if (help)
      draw->AddText(ImVec2(top_left.x + theme.spacing_x, top_left.y + theme.spacing_y + line + 2),
                    col32(theme.text_muted), item->help);

    if (editing && enabled) {
      const float tw = touch ? std::clamp(0.42f * width, 240.0f, 520.0f) : 200.0f;
      ImGui::SetCursorScreenPos(ImVec2(right - theme.spacing_x - tw, top_left.y + (rh - fh) / 2));
      ImGui::SetNextItemWidth(tw);
      if (!ImGui::IsAnyItemActive()) ImGui::SetKeyboardFocusHere();
      const bool entered = ImGui::InputText(
          "##edit", ui->text_buffer, sizeof ui->text_buffer,
          ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll);
      if (entered) {
        revoze_runtime_ui_commit_text(ui, item, ui->text_buffer);
        ui->text_editing = 0;
      } else if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), true) ||
                 (ImGui::IsAnyItemActive() && !ImGui::IsItemActive())) {
        ui->text_editing = 0;
      }
      ImGui::SetCursorScreenPos(below);
    }
    if (item->kind == REVOZE_RUNTIME_UI_RANGE && enabled) {
      const float x = right - theme.spacing_y - 2 * cw - cg;
      const float y = top_left.y + (rh - fh) / 2;
      ImGui::SetCursorScreenPos(ImVec2(x, y));
      if (ImGui::Button("-", ImVec2(cw, fh))) {
        select_row(ui, i);
        revoze_runtime_ui_adjust_current(ui, -1, 1, 0);
      }
      ImGui::SetCursorScreenPos(ImVec2(x + cw + cg, y));
      if (ImGui::Button("+", ImVec2(cw, fh))) {
        select_row(ui, i);
        revoze_runtime_ui_adjust_current(ui, 1, 1, 0);
      }
      ImGui::SetCursorScreenPos(below);
    }
    ImGui::EndDisabled();
    ImGui::PopID();
  }
}

void draw_toast(RevozeRuntimeUi *ui, const LauncherTheme &theme) {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  if (display.x <= 0 || display.y <= 0) return;
  ImGui::SetNextWindowPos(ImVec2(display.x / 2, theme.window_padding), ImGuiCond_Always,
                          ImVec2(0.5f, 0.0f));
  ImGui::SetNextWindowBgAlpha(0.92f * ui->menu_opacity);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, theme.window_rounding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(theme.window_padding, theme.spacing_x));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, col(theme.panel));
  ImGui::PushStyleColor(ImGuiCol_Border, col(theme.heading, 0.85f));
  ImGui::PushStyleColor(ImGuiCol_Text, col(theme.text));
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing |
                                 ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize;
  if (ImGui::Begin("##revoze-runtime-ui-toast", nullptr, flags)) {
    const bool title = ui->toast_title[0] != 0, body = ui->toast_body[0] != 0;
    if (title) ImGui::TextColored(col(theme.heading), "%s", ui->toast_title);
    if (title && body) ImGui::Separator();
    if (body) ImGui::TextUnformatted(ui->toast_body);
  }
  ImGui::End();
  ImGui::PopStyleColor(3);
  ImGui::PopStyleVar(3);
}

void revoze_runtime_ui_render_imgui(RevozeRuntimeUi *ui) {
  if (!ui || !ImGui::GetCurrentContext()) return;
  LauncherTheme theme;
  launcher_theme_by_name(theme, ui->desc.theme_key);
  if (!ui->open) {
    if (revoze_runtime_ui_toast_visible(ui)) draw_toast(ui, theme);
    return;
  }
  ImGuiIO &io = ImGui::GetIO();
  const float W = io.DisplaySize.x, H = io.DisplaySize.y;
  if (W <= 0 || H <= 0) return;

  const int dim = int(255.0f * ui->backdrop_dim + 0.5f);
  ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(W, H),
                                                IM_COL32(0, 0, 0, std::clamp(dim, 0, 255)));

  const bool touch = is_touch(ui);
  const float m = std::min(W, H);
  ImVec2 size;
  float column_threshold;
  if (touch) {
    scale_for_touch(theme, m);
    const float margin = std::max(20.0f, 0.025f * m);
    size = ImVec2(W - 2 * margin, H - 2 * margin);
    column_threshold = 900.0f;
  } else {
    size = ImVec2(std::min(W - 48, 780.0f), std::min(H - 48, 680.0f));
    column_threshold = 640.0f;
  }
  ImGui::SetNextWindowPos(ImVec2(W / 2, H / 2), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(size, ImGuiCond_Always);

  const ImGuiStyle &style = ImGui::GetStyle();
  const float bar = touch ? std::max(30.0f, 1.5f * theme.window_padding) : style.ScrollbarSize;
  const float grab = touch ? std::max(30.0f, 1.5f * theme.window_padding) : style.GrabMinSize;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, theme.window_rounding);
  ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, theme.frame_rounding);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, theme.frame_rounding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding,
                      ImVec2(theme.window_padding, theme.window_padding));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(theme.spacing_y, theme.spacing_y));
  ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, bar);
  ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, grab);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, col(theme.bg_top, 0.98f * ui->menu_opacity));
  ImGui::PushStyleColor(ImGuiCol_ChildBg, col(theme.panel, 0.96f * ui->menu_opacity));
  ImGui::PushStyleColor(ImGuiCol_Border, col(theme.border));
  ImGui::PushStyleColor(ImGuiCol_Text, col(theme.text));
  ImGui::PushStyleColor(ImGuiCol_TextDisabled, col(theme.text_muted));
  ImGui::PushStyleColor(ImGuiCol_Header, col(theme.hover));
  ImGui::PushStyleColor(ImGuiCol_HeaderHovered, col(theme.panel_raised));
  ImGui::PushStyleColor(ImGuiCol_HeaderActive, col(theme.cta_base));
  ImGui::PushStyleColor(ImGuiCol_Button, col(theme.control));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, col(theme.hover));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, col(theme.cta_base));

  ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                           ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                           ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  if (!ui->text_editing) flags |= ImGuiWindowFlags_NoNavInputs;
  if (ImGui::Begin("##revoze-runtime-ui", nullptr, flags)) {
    if (touch) {
      const float t = std::clamp(0.036f * m, 34.0f, 48.0f);
      const ImFont *font = ImGui::GetFont();
      const float base = font->FontSize * font->Scale * io.FontGlobalScale;
      ImGui::SetWindowFontScale(base > 0 ? std::clamp(t / base, 1.0f, 4.0f) : 1.0f);
    }
    const float window_w = ImGui::GetWindowWidth();
    const float inner_pad = ImGui::GetStyle().WindowPadding.x;

    ImGui::TextColored(col(theme.heading), "%s", ui->desc.title ? ui->desc.title : "Settings");
    if (ui->desc.subtitle && ui->desc.subtitle[0]) {
      ImGui::SameLine(window_w - inner_pad - ImGui::CalcTextSize(ui->desc.subtitle).x);
      ImGui::TextDisabled("%s", ui->desc.subtitle);
    }
    ImGui::Separator();

    const float bh = touch ? std::max(0.82f * theme.row_height, ImGui::GetFrameHeight()) : 0.0f;
    const float avail = ImGui::GetContentRegionAvail().y;
    const float ch =
        touch ? avail - (2 * theme.spacing_y + bh)
              : avail - (ImGui::GetTextLineHeightWithSpacing() + theme.window_padding + 2);
    char title[256];
    revoze_runtime_ui_page_title(ui, title, sizeof title);
    if (window_w >= column_threshold) {
      const float sections_w = touch ? std::clamp(0.2f * window_w, 280.0f, 520.0f) : 190.0f;
      ImGui::BeginChild("##sections", ImVec2(sections_w, ch), true);
      draw_sections(ui, theme, false);
      ImGui::EndChild();
      ImGui::SameLine();
      ImGui::BeginChild("##items", ImVec2(0.0f, ch), true);
      if (ui->folder_path[0]) {
        if (ImGui::SmallButton("< Back")) revoze_runtime_ui_leave_folder(ui);
        ImGui::SameLine();
      }
      ImGui::TextColored(col(theme.heading), "%s", title);
      ImGui::Separator();
      draw_items(ui, theme, touch);
      ImGui::EndChild();
    } else {
      ImGui::BeginChild("##content", ImVec2(0.0f, ch), true);
      if (ui->in_section) {
        if (ImGui::SmallButton("< Back")) {
          if (!revoze_runtime_ui_leave_folder(ui)) revoze_runtime_ui_leave_section(ui);
        }
        ImGui::SameLine();
        ImGui::TextUnformatted(title);
        ImGui::Separator();
        draw_items(ui, theme, touch);
      } else {
        draw_sections(ui, theme, true);
      }
      ImGui::EndChild();
    }

    ImGui::Separator();
    if (touch) {
      ImGui::TextDisabled("Tap a section or setting");
    } else {
      ImGui::TextDisabled("%s  Select    %s  Back    D-pad / Arrows  Navigate",
                          ui->desc.select_hint ? ui->desc.select_hint : "Select",
                          ui->desc.back_hint ? ui->desc.back_hint : "Back");
    }
    if (ui->status_frames) {
      ImGui::SameLine();
      ImGui::TextColored(col(theme.heading), "%s", ui->status_text);
      count_down_status(ui);
    }
    float resume_w = ImGui::CalcTextSize("Resume").x + 2 * theme.window_padding;
    if (touch) resume_w = std::max(resume_w, 320.0f);
    ImGui::SameLine(window_w - inner_pad - resume_w);
    if (ImGui::Button("Resume", ImVec2(resume_w, bh))) revoze_runtime_ui_close(ui);
  }
  ImGui::End();
  ImGui::PopStyleColor(11);
  ImGui::PopStyleVar(7);
  if (revoze_runtime_ui_toast_visible(ui)) draw_toast(ui, theme);
}
