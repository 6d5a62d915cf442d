#include "launcher/launcher_imgui_assist.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "launcher/keybinds.h"
#include "launcher/launcher_imgui_controller.h"
#include "launcher/launcher_imgui_cradle.h"
#include "launcher/launcher_imgui_panels.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_model_input.h"
#include "launcher/launcher_platform.h"

namespace {
char s_zip_buf[16];
bool s_zip_editing = false;
char s_cc_buf[8];
bool s_cc_editing = false;

const char *t(const char *text) {
  return launcher_i18n_text(text);
}

void right_align(float width) {
  const float x = ImGui::GetWindowContentRegionMax().x - width;
  if (x > ImGui::GetCursorPosX()) ImGui::SetCursorPosX(x);
}

// One editable solar text row: the value, or its field with Save and Cancel.
void solar_text_row(LauncherModel *m, const LauncherTheme &theme, const char *label,
                    const char *field, char *buf, size_t size, bool &editing, const char *value,
                    const char *empty_text, bool empty_muted, float min_width, const char *suffix,
                    void (*commit)(LauncherModel *, const char *)) {
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(label);
  ImGui::SameLine();
  char save[32], cancel[32], edit[32];
  snprintf(save, sizeof save, "Save%s", suffix);
  snprintf(cancel, sizeof cancel, "Cancel%s", suffix);
  snprintf(edit, sizeof edit, "Edit%s", suffix);
  if (editing) {
    const float sy = ImGui::GetStyle().ItemSpacing.y;
    ImGui::SetNextItemWidth(std::max(min_width, ImGui::GetContentRegionAvail().x - 156 - 2 * sy));
    const bool enter =
        ImGui::InputText(field, buf, size, ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::SameLine();
    if (ImGui::Button(save, ImVec2(78, 28)) || enter) {
      commit(m, buf);
      editing = false;
    }
    ImGui::SameLine();
    if (ImGui::Button(cancel, ImVec2(78, 28))) editing = false;
  } else {
    if (value[0])
      ImGui::TextColored(theme_color(theme.text), "%s", value);
    else
      ImGui::TextColored(theme_color(empty_muted ? theme.text_muted : theme.text), "%s",
                         empty_text);
    ImGui::SameLine();
    right_align(78);
    if (ImGui::Button(edit, ImVec2(78, 28))) {
      launcher_copy_text(buf, size, value);
      editing = true;
    }
  }
}
}  // namespace

void draw_assist_tools(LauncherModel *m, const LauncherTheme &theme) {
  if (!m) return;
  ImGui::BeginChild("assist_tools_page");
  eyebrow_tracked("ASSIST TOOLS / CHEATS");
  bool on = m->settings.assist_enabled != 0;
  if (ImGui::Checkbox("Enable Assist Tools / Cheats", &on)) m->settings.assist_enabled = on;
  ImGui::Dummy(ImVec2(0, 6));
  ImGui::PushStyleColor(ImGuiCol_Text, theme_color(theme.text_muted));
  ImGui::TextWrapped("%s", m->assist_text && m->assist_text[0]
                               ? m->assist_text
                               : "This optional host mode enables game-specific convenience "
                                 "features. The game window should disclose when it is active.");
  ImGui::PopStyleColor();
  if (m->ff_speed_min < m->ff_speed_max) {
    ImGui::Dummy(ImVec2(0, 8));
    ImGui::TextColored(theme_color(theme.heading), "FAST-FORWARD SPEED");
    ImGui::TextColored(theme_color(theme.text_muted),
                       "Target emulation speed while Fast-forward is held or latched.");
    ImGui::SetNextItemWidth(360);
    ImGui::SliderInt("##assist_fast_forward_speed", &m->settings.fast_forward_speed,
                     m->ff_speed_min, m->ff_speed_max, "%dx", ImGuiSliderFlags_AlwaysClamp);
  }
  if (m->binds_in_settings) {
    ImGui::Dummy(ImVec2(0, 8));
    if (m->assist_action_count >= 1 && m->assist_action_names) {
      ImGui::TextColored(theme_color(theme.heading), "%s",
                         m->assist_offered ? "ASSIST CONTROLS" : "HOST SHORTCUTS");
      ImGui::TextColored(theme_color(theme.text_muted), "%s",
                         m->assist_offered
                             ? "Global controls; they only operate while Assist Tools is enabled."
                             : "Press a controller button or chord.");
      const bool pad_column = assist_pad_column_available(m);
      const bool sorvex = m->profile && m->profile->key && !strcmp(m->profile->key, "sorvex");
      if (ImGui::BeginTable("assist_binds", pad_column ? 3 : 2)) {
        ImGui::TableSetupColumn("Action", ImGuiTableColumnFlags_WidthFixed, 150);
        ImGui::TableSetupColumn("Keyboard", ImGuiTableColumnFlags_WidthFixed, 180);
        if (pad_column) ImGui::TableSetupColumn("Controller", ImGuiTableColumnFlags_WidthFixed, 180);
        for (int r = 0; r < m->assist_action_count && r < 8; r++) {
          ImGui::PushID(r);
          ImGui::TableNextRow();
          ImGui::TableNextColumn();
          ImGui::TextUnformatted(m->assist_action_names[r]);
          ImGui::TableNextColumn();
          const bool pending = m->capturing && m->capture_assist && m->capture_index == r;
          const bool key_pending = pending && !m->capture_pad;
          if (pending_accent_button(key_pending ? "[ press a key... ]"
                                                : launcher_scancode_name(
                                                      m->settings.assist_key_binds[r], "(unbound)"),
                                    "key", key_pending, ImVec2(170, 0), theme))
            launcher_model_begin_assist_capture(m, r, 0);
          if (pad_column) {
            ImGui::TableNextColumn();
            char label[96], text[128];
            const int code = m->settings.assist_pad_binds[r];
            settings_pad_label(code, label, sizeof label);
            if (sorvex && code >= 1 && code <= 999)
              snprintf(text, sizeof text, "select + %s", label);
            else
              snprintf(text, sizeof text, "%s", label);
            const bool pad_pending = pending && m->capture_pad;
            if (pending_accent_button(pad_pending ? "[ press a button... ]" : text, "pad",
                                      pad_pending, ImVec2(170, 0), theme))
              launcher_model_begin_assist_capture(m, r, 1);
          }
          ImGui::PopID();
        }
        ImGui::EndTable();
      }
      if (pad_column)
        draw_assist_pad_chord_hint(m, theme);
      else
        ImGui::TextColored(
            theme_color(theme.text_muted), "%s",
            m->settings.player_source[0] == 2
                ? "Controller shortcuts hidden: Player 1's gamepad is not connected."
                : "Controller shortcuts hidden: set Player 1's input source to a gamepad.");
      if (ImGui::Button(m->assist_offered ? "Reset Assist Controls" : "Reset Host Shortcuts"))
        launcher_model_reset_assist_bindings(m);
      if (m->capturing && m->capture_assist)
        ImGui::TextColored(theme_color(theme.bad), "%s",
                           "Listening... (Esc cancels, Backspace unbinds)");
    }
  }
  ImGui::EndChild();
}

unsigned hotkeys_shown(const LauncherModel *m) {
  unsigned set = m && m->profile ? m->profile->hotkey_mask & 0x3FFFFu : 0x7FFu;
  if (m && m->solar_offered) set |= (1u << 11) | (1u << 12) | (1u << 13);
  if (m && m->open_launcher_hotkey_offered) set |= 1u << 16;
  return set;
}

int hotkey_columns(float width) {
  return std::clamp(int(width / 280), 1, 3);
}

void panel_hotkeys_draw(LauncherModel *m, const LauncherTheme *theme) {
  if (!m || !theme) return;
  begin_fit_child("hotkeys", 0, true);
  eyebrow_tracked("HOTKEYS");
  const unsigned shown = hotkeys_shown(m);
  float label_w = 0;
  for (int i = 0; i < 18; i++)
    if (shown & (1u << i))
      label_w = std::max(label_w, ImGui::CalcTextSize(t(launcher_hotkey_name(i))).x);
  if (ImGui::BeginTable("hk", hotkey_columns(ImGui::GetContentRegionAvail().x))) {
    for (int i = 0; i < 18; i++) {
      if (!(shown & (1u << i))) continue;
      ImGui::TableNextColumn();
      ImGui::PushID(i);
      ImGui::AlignTextToFramePadding();
      ImGui::TextColored(theme_color(theme->text_muted), "%s", t(launcher_hotkey_name(i)));
      ImGui::SameLine(label_w + 16);
      const bool pending = m->hotkey_capturing && m->hotkey_capture_index == i;
      const char *text = pending ? t("[ press... ]")
                         : m->hotkey_labels[i][0] ? m->hotkey_labels[i]
                                                  : t("(unbound)");
      if (pending_accent_button(text, "hk", pending, ImVec2(130, 0), *theme))
        launcher_model_begin_hk_capture(m, i);
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  end_fit_child();
}

namespace {
// A checkbox over a model flag; a change calls the toggle only when the state
// shown differs from what the model reports.
void model_checkbox(LauncherModel *m, const char *label, int (*enabled)(const LauncherModel *),
                    void (*toggle)(LauncherModel *)) {
  bool on = enabled(m) != 0;
  if (ImGui::Checkbox(label, &on) && on != (enabled(m) != 0)) toggle(m);
}

void wrapped_tooltip(const char *text) {
  if (!ImGui::IsItemHovered()) return;
  ImGui::BeginTooltip();
  ImGui::PushTextWrapPos(320);
  ImGui::TextUnformatted(text);
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}
}  // namespace

void panel_input_draw(LauncherModel *m, const LauncherTheme *theme) {
  if (!m || !theme) return;
  begin_fit_child("input", 0, true);
  eyebrow_tracked("INPUT");
  bool above = false;
  if (launcher_model_multitap_available(m)) {
    model_checkbox(m, "Multitap", launcher_model_multitap_enabled, launcher_model_toggle_multitap);
    wrapped_tooltip(
        "Enable KRT-4410 multitap for 3+ player seats. Off limits Play Local to two native "
        "controller ports. Netplay lobbies with 3 or more players always use multitap.");
    above = true;
  }
  if (launcher_model_multitap_analog_available(m)) {
    if (above) ImGui::Dummy(ImVec2(0, theme->spacing_y));
    model_checkbox(m, "Multitap analog (hack)", launcher_model_multitap_analog_enabled,
                   launcher_model_toggle_multitap_analog);
    wrapped_tooltip(
        "Allow Ondrel sticks on multitap tap seats (not faithful \xE2\x80\x94 many titles expect "
        "digital taps). Saved to game.toml / settings. Netplay hosts can enforce this for the "
        "lobby.");
    above = true;
  }
  if (launcher_model_virtual_stylus_available(m)) {
    if (above) ImGui::Dummy(ImVec2(0, theme->spacing_y));
    model_checkbox(m, "Virtual Stylus", launcher_model_virtual_stylus_enabled,
                   launcher_model_toggle_virtual_stylus);
  }
  end_fit_child();
}

void draw_cradle_card(LauncherModel *m, const LauncherTheme &theme, int port, float width) {
  if (!m || port < 0 || port >= 4) return;
  const CradleKind &kind = cradle_kind_of(m, port);
  char id[16];
  snprintf(id, sizeof id, "pk%d", port);
  ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
  const bool outer = begin_fit_child(id, width, false);
  ImGui::PopStyleColor();
  if (outer) {
    snprintf(id, sizeof id, "cradle%d", port);
    if (begin_fit_child(id, width, true)) {
      ImGui::PushID(port);
      char title[96];
      snprintf(title, sizeof title, "%s %d - %s", t("PLAYER"), port + 1, t(kind.label));
      for (char *c = title; *c; c++)
        if (*c >= 'a' && *c <= 'z') *c = char(*c - 'a' + 'A');
      eyebrow_tracked(title);
      if (kind.body) kind.body(m, theme, port);
      ImGui::PopID();
    }
    end_fit_child();
  }
  end_fit_child();
}

void panel_ccradle_draw(LauncherModel *m, const LauncherTheme *theme) {
  if (!m || !theme) return;
  int ports[4], count = 0;
  const int limit = std::min(launcher_model_cradle_ports(m), 4);
  for (int p = 0; p < limit; p++)
    if (cradle_kind_of(m, p).body) ports[count++] = p;
  if (count == 0) return;
  const float gap = theme->spacing_x;
  const float avail = ImGui::GetContentRegionAvail().x;
  const int columns = std::clamp(int((avail + gap) / (300 + gap)), 1, count);
  float card_w = (avail - float(columns - 1) * gap) / float(columns);
  if (card_w < 1) card_w = avail;
  for (int i = 0; i < count; i++) {
    if (i > 0 && i % columns == 0)
      ImGui::Dummy(ImVec2(0, gap));
    else if (i > 0)
      ImGui::SameLine(0, gap);
    draw_cradle_card(m, *theme, ports[i], card_w);
  }
}

void panel_solar_draw(LauncherModel *m, const LauncherTheme *theme) {
  if (!m || !theme) return;
  begin_fit_child("solar", 0, true);
  eyebrow_tracked("SOLAR SENSOR");
  const bool live = m->settings.solar_source == 0;
  ImGui::AlignTextToFramePadding();
  ImGui::TextColored(theme_color(theme->text_muted), "%s", t("Light source"));
  ImGui::SameLine();
  right_align(96 * 2 + ImGui::GetStyle().ItemSpacing.x);
  if (ImGui::Button(live ? "Live \xE2\x9C\x93###live" : "Live###live", ImVec2(96, 28)))
    launcher_model_set_solar_source(m, 0);
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Read the current sunlight where you are.");
  ImGui::SameLine();
  if (ImGui::Button(live ? "Fixed###fixed" : "Fixed \xE2\x9C\x93###fixed", ImVec2(96, 28)))
    launcher_model_set_solar_source(m, 1);
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Hold a chosen level. Makes no network request.");
  ImGui::Dummy(ImVec2(0, 4));
  if (!live) {
    ImGui::TextUnformatted("Level");
    ImGui::SameLine();
    right_align(200);
    int level = m->settings.solar_manual_step;
    ImGui::SetNextItemWidth(200);
    if (ImGui::SliderInt("##solarlevel", &level, 0, 8, "%d / 8"))
      launcher_model_set_solar_manual_step(m, level);
  } else {
    solar_text_row(m, *theme, "Postal code", "##solarzip", s_zip_buf, sizeof s_zip_buf,
                   s_zip_editing, m->settings.solar_zip, "(not set \xE2\x80\x94 sensor stays dark)",
                   true, 80, "", launcher_model_set_solar_zip);
    ImGui::Dummy(ImVec2(0, 4));
    solar_text_row(m, *theme, "Country", "##solarcc", s_cc_buf, sizeof s_cc_buf, s_cc_editing,
                   m->settings.solar_country, "us", true, 60, "##cc",
                   launcher_model_set_solar_country);
    ImGui::Dummy(ImVec2(0, 4));
    ImGui::TextUnformatted("Full sun");
    ImGui::SameLine();
    right_align(200);
    int full = m->settings.solar_full_sun > 0 ? m->settings.solar_full_sun : 900;
    ImGui::SetNextItemWidth(200);
    if (ImGui::SliderInt("##solarfullsun", &full, 300, 1200, "%d W/m\xC2\xB2"))
      launcher_model_set_solar_full_sun(m, full);
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip(
          "Irradiance that reads as a full gauge. Lower it in winter or at high latitude.");
  }
  end_fit_child();
}
