// The Controller view's bind box on the Sorvex family: a gamepad player with
// a GUID edits the pad profile of its pad, anyone else the two key slots of
// each button in the keyboard store. Both tables lay the 24 inputs out as
// three columns of eight (d-pad and left stick, face buttons and right stick,
// shoulders and Start/Select/L3/R3).
#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "launcher/launcher_binds.h"
#include "launcher/launcher_binds_families.h"
#include "launcher/launcher_imgui_controller_parts.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_input.h"
#include "launcher/launcher_model_input.h"
#include "launcher/launcher_platform.h"

namespace {
constexpr int kButtons = 24;
constexpr int kColumns = 3;
constexpr int kRows = 8;
constexpr double kSavedShowSeconds = 2.5;

double s_profile_saved_until = 0;
double s_kb_profile_saved_until = 0;

const char *t(const char *text) {
  return launcher_i18n_text(text);
}

// The button shown in cell j (row-major) of the three-column grid.
int grid_button(int j) {
  return kSorvexGamepadBindOrder[(j % kColumns) * kRows + j / kColumns];
}

bool pad_with_guid(const LauncherModel *m, int p) {
  return m->settings.player_source[p] == 2 && m->settings.pad_guid[p][0];
}

bool bound(const char *label) {
  return label[0] && strcmp(label, "(unbound)");
}

// Starts waiting for the player's pad to come to rest when it is still held
// as a pad capture begins, so the press that started it does not bind.
void wait_rest_if_held(LauncherModel *m, int p) {
  const int32_t device = m->pad_device_id[p];
  if (m->capturing && device && !launcher_input_gamepad_at_rest(device)) m->map_all_wait_rest = 1;
}

float label_width(const LauncherModel *m) {
  float w = 90;
  for (int b = 0; b < kButtons; b++)
    w = std::max(w, ImGui::CalcTextSize(controller_button_name(m, b)).x);
  return w;
}

void begin_cell(const LauncherModel *m, const LauncherTheme &theme, int b, float label_w) {
  ImGui::TableNextColumn();
  ImGui::PushID(b);
  ImGui::AlignTextToFramePadding();
  ImGui::TextColored(theme_color(theme.text_muted), "%s", controller_button_name(m, b));
  ImGui::SameLine(label_w + 8);
}

void pad_table(LauncherModel *m, const LauncherTheme &theme, int p, float label_w) {
  const bool pending = m->capturing && m->capture_pad && !m->capture_assist;
  if (!ImGui::BeginTable("sorvex_pad_binds", kColumns)) return;
  for (int c = 0; c < kColumns; c++)
    ImGui::TableSetupColumn(nullptr, ImGuiTableColumnFlags_WidthFixed, label_w + 140 + 16);
  for (int j = 0; j < kButtons; j++) {
    const int b = grid_button(j);
    begin_cell(m, theme, b, label_w);
    const char *label = m->pad_labels[p][b][0] ? m->pad_labels[p][b] : "(unbound)";
    const char *waiting = m->map_all_wait_rest ? "[ release button... ]" : "[ press a button... ]";
    if (controller_capture_button(label, pending && m->capture_index == b, t(waiting), 140,
                                  theme)) {
      m->map_all_active = 0;
      m->map_all_wait_rest = 0;
      launcher_model_begin_pad_capture(m, b);
      wait_rest_if_held(m, p);
    }
    ImGui::PopID();
  }
  ImGui::EndTable();
}

// The names of the buttons whose other slots show this label, joined by ", ".
std::string also_bound_to(const LauncherModel *m, int p, int b, int slot, const char *label) {
  std::string names;
  for (int o = 0; o < kButtons; o++)
    for (int s = 0; s < 2; s++) {
      if (o == b && s == slot) continue;
      const char *other = s ? m->alt_key_labels[p][o] : m->key_labels[p][o];
      if (strcmp(other, label)) continue;
      const char *name = controller_button_name(m, o);
      if (names.find(name) != std::string::npos) continue;
      if (!names.empty()) names += ", ";
      names += name;
    }
  if (names.size() > 159) names.resize(159);
  return names;
}

void key_slot(LauncherModel *m, const LauncherTheme &theme, int p, int b, int slot,
              const int *counts) {
  const int P = p + 1;
  const char *stored = slot ? m->alt_key_labels[p][b] : m->key_labels[p][b];
  const bool is_bound = bound(stored);
  const int index = slot * kButtons + b;
  const bool duplicate = is_bound && counts[index] >= 2;
  const char *shown = is_bound ? stored : slot ? "-" : "(unbound)";
  const bool pending = m->capturing && !m->capture_pad && !m->capture_assist &&
                       m->capture_index == b && m->capture_slot == slot;
  ImGui::PushID(slot);
  if (slot) ImGui::SameLine(0, 6);
  const bool coloured = !pending && (duplicate || (slot && !is_bound));
  if (coloured)
    ImGui::PushStyleColor(ImGuiCol_Text, theme_color(duplicate ? theme.bad : theme.text_muted));
  if (controller_capture_button(shown, pending, t("[ press... ]"), 112, theme)) {
    m->map_all_active = 0;
    launcher_model_begin_capture_slot(m, b, slot);
  }
  if (coloured) ImGui::PopStyleColor();
  if (!m->capturing && is_bound && ImGui::IsItemHovered() &&
      ImGui::IsMouseReleased(ImGuiMouseButton_Right))
    launcher_binds_set_button_slot(m, P, b, slot, 0);
  if (ImGui::IsItemHovered()) {
    const char *which = slot ? "Alternate" : "Primary";
    if (duplicate)
      ImGui::SetTooltip(
          "%s bind: %s\nAlso bound to: %s\nClick to rebind (key or mouse button), "
          "right-click to clear",
          which, stored, also_bound_to(m, p, b, slot, stored).c_str());
    else
      ImGui::SetTooltip("%s bind: %s\nClick to rebind (key or mouse button), right-click to clear",
                        which, is_bound ? stored : "(unbound)");
  }
  ImGui::PopID();
}

void key_table(LauncherModel *m, const LauncherTheme &theme, int p, float label_w) {
  // How often each bound label occurs among the player's 48 slots.
  const char *labels[2 * kButtons];
  for (int b = 0; b < kButtons; b++) {
    labels[b] = m->key_labels[p][b];
    labels[kButtons + b] = m->alt_key_labels[p][b];
  }
  int counts[2 * kButtons] = {};
  for (int i = 0; i < 2 * kButtons; i++)
    if (bound(labels[i]))
      for (int j = 0; j < 2 * kButtons; j++)
        if (!strcmp(labels[i], labels[j])) counts[i]++;
  if (!ImGui::BeginTable("sorvex_key_binds", kColumns)) return;
  for (int c = 0; c < kColumns; c++)
    ImGui::TableSetupColumn(nullptr, ImGuiTableColumnFlags_WidthFixed, label_w + 112 * 2 + 6 + 16);
  for (int j = 0; j < kButtons; j++) {
    const int b = grid_button(j);
    begin_cell(m, theme, b, label_w);
    key_slot(m, theme, p, b, 0, counts);
    key_slot(m, theme, p, b, 1, counts);
    ImGui::PopID();
  }
  ImGui::EndTable();
}

void status_lines(const LauncherModel *m, const LauncherTheme &theme, bool pad) {
  const ImVec4 bad = theme_color(theme.bad);
  const char *suffix = m->map_all_active ? " — Map All" : "";
  const int index = m->capture_index;
  const char *name = index >= 0 && index < kButtons ? controller_button_name(m, index) : "?";
  if (m->capturing && !m->capture_assist && m->capture_pad) {
    if (m->map_all_wait_rest)
      ImGui::TextColored(bad, "Release Button (Esc cancels, Backspace unbinds)%s", suffix);
    else
      ImGui::TextColored(bad, "Map an input to %s (Esc cancels, Backspace unbinds)%s", name,
                         suffix);
  } else if (m->capturing && !m->capture_assist) {
    ImGui::TextColored(bad, "Map %s to %s (Esc cancels, Backspace unbinds)%s",
                       m->capture_slot == 1 ? "an alternate key / mouse button" : "a key", name,
                       suffix);
  }
  if (ImGui::GetTime() < (pad ? s_profile_saved_until : s_kb_profile_saved_until))
    ImGui::TextColored(theme_color(theme.heading), "%s", t("Input Profile Saved!"));
}
}  // namespace

void controller_sorvex_bind_box(LauncherModel *m, const LauncherTheme &theme, int p) {
  const int P = p + 1;
  const bool pad = pad_with_guid(m, p);
  launcher_binds_refresh(m);
  if (begin_fit_child("cfg_binds", 0, true)) {
    const float label_w = label_width(m);
    if (pad) {
      ImGui::TextColored(theme_color(theme.heading), t("GAMEPAD BINDINGS - PLAYER %d"), P);
      pad_table(m, theme, p, label_w);
    } else {
      ImGui::TextColored(theme_color(theme.heading), t("KEYBOARD BINDINGS - PLAYER %d"), P);
      ImGui::SameLine();
      ImGui::TextColored(theme_color(theme.text_muted), "%s",
                         t("  (click to rebind, right-click to clear; yellow = bound more than "
                           "once)"));
      key_table(m, theme, p, label_w);
    }
    if (ImGui::Button(t("Map All Bindings"))) {
      launcher_model_begin_map_all(m);
      if (pad) wait_rest_if_held(m, p);
    }
    ImGui::SameLine();
    if (ImGui::Button(t("Reset to Defaults"))) launcher_binds_reset_player(m, P);
    ImGui::SameLine();
    const float right = ImGui::GetWindowContentRegionMax().x - 120;
    if (right > ImGui::GetCursorPosX()) ImGui::SetCursorPosX(right);
    if (ImGui::Button(t("Save Profile"), ImVec2(120, 0))) {
      if (pad) {
        launcher_binds_save_sorvex_gamepad(m, P);
        s_profile_saved_until = ImGui::GetTime() + kSavedShowSeconds;
      } else {
        launcher_binds_save_sorvex_keyboard(m, P);
        s_kb_profile_saved_until = ImGui::GetTime() + kSavedShowSeconds;
      }
    }
    status_lines(m, theme, pad);
  }
  end_fit_child();
}
