#include "launcher/launcher_imgui_settings.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "launcher/launcher_imgui_panels.h"
#include "launcher/launcher_imgui_pickers.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_settings_ops.h"

bool g_settings_two_col = false;
std::vector<ShaderPresetEntry> g_shader_presets;

namespace {

struct Choice {
  int value;
  const char *label;
};
const Choice kFullscreenChoices[] = {{0, "Off"}, {1, "Borderless"}, {2, "Exclusive"}};
const Choice kScaleChoices[] = {{1, "1x"}, {2, "2x"}, {3, "3x"}, {4, "4x"}, {5, "5x"}, {6, "6x"}};
const Choice kRunAheadChoices[] = {
    {0, "Off"}, {1, "1 frame"}, {2, "2 frames"}, {3, "3 frames"}, {4, "4 frames"}};

void row_label(const char *text, const LauncherTheme *t) {
  ImGui::AlignTextToFramePadding();
  ImGui::TextColored(theme_color(t->text_muted), "%s", text);
}

// Moves the cursor so a control of this width ends at the line's right edge.
void right_align(float control_w, const LauncherTheme *t) {
  ImGui::SameLine();
  const float gap = t->spacing_x;
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() +
                       std::max(gap, ImGui::GetContentRegionAvail().x - control_w));
}

template <size_t N>
const char *label_of(const Choice (&table)[N], int value) {
  for (const Choice &c : table)
    if (c.value == value) return c.label;
  return "";
}

// A combo over a choice table; returns the value to pass to the setter.
template <size_t N>
int choice_combo(const char *id, const Choice (&table)[N], int current, const char *preview) {
  int value = current;
  ImGui::SetNextItemWidth(150);
  if (ImGui::BeginCombo(id, preview)) {
    for (const Choice &c : table) {
      const bool selected = c.value == current;
      if (ImGui::Selectable(c.label, selected)) value = c.value;
      if (selected) ImGui::SetItemDefaultFocus();
    }
    ImGui::EndCombo();
  }
  return value;
}

bool clear_child(const char *id, float w, float h, bool fit) {
  ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
  const bool open = fit ? begin_fit_child(id, w, false) : ImGui::BeginChild(id, ImVec2(w, h));
  ImGui::PopStyleColor();
  return open;
}
void end_clear_child(bool fit) {
  if (fit)
    end_fit_child();
  else
    ImGui::EndChild();
}

// A button showing a label the model gives (which may be empty) under a fixed ID.
bool labelled_button(const char *label, const char *id, ImVec2 size) {
  ImGui::PushID(id);
  const bool pressed = ImGui::Button(label && label[0] ? label : "##empty", size);
  ImGui::PopID();
  return pressed;
}

bool tall_video(const LauncherModel *m) {
  return m->window_size_offered || launcher_model_renderer_offered(m) ||
         m->internal_resolution_offered || m->antialiasing_offered || m->texture_filter_offered ||
         m->screen_model_offered || m->scanlines_offered || m->fmv_filter_offered ||
         m->frame_interp_offered || m->skip_fmv_offered || m->perspective_offered ||
         m->rewind_offered || (m->view_mode_names && m->view_mode_count >= 1) || m->aspect_mask ||
         m->shader_offered || m->sharp_filter_offered || m->affine_smoothing_offered ||
         m->frame_blend_offered || m->vsync_offered || m->run_ahead_offered ||
         m->layout_count >= 1 || m->integer_scale_offered || m->hdpack_offered;
}

bool rich_audio(const LauncherModel *m) {
  return m->spu_hq_offered || m->language_count >= 1 || m->audio_device_count > 0;
}

}  // namespace

void draw_settings(LauncherModel *m, const LauncherTheme *t) {
  if (!m || !t) return;
  if (m->settings_saved_on_exit) {
    ImGui::TextDisabled("%s", "Changes are saved when you press Play or close the launcher.");
    ImGui::Spacing();
  }
  const float gap = t->spacing_x;
  const float avail = ImGui::GetContentRegionAvail().x;
  const float half = (avail - gap) * 0.5f;
  const float need = ImGui::CalcTextSize("Affine background smoothing").x + 150 + 3 * gap;
  const bool two = half >= need;
  g_settings_two_col = two;
  const float cw = two ? half : avail;
  const bool tall = tall_video(m);
  const bool rich = rich_audio(m);

  const char *const *list = m->profile ? m->profile->settings_panels : nullptr;
  const LauncherPanel *video = find_composed(list, "video", m);
  const LauncherPanel *audio = find_composed(list, "audio", m);
  const LauncherPanel *hotkeys = find_composed(list, "hotkeys", m);
  const bool sorvex = m->profile && m->profile->key && strcmp(m->profile->key, "sorvex") == 0;
  const ImVec2 origin = ImGui::GetCursorScreenPos();

  float L = 0;
  if (video) {
    const bool fit = !(two && !tall);
    if (clear_child("set_l", cw, 240, fit)) video->draw(m, t);
    end_clear_child(fit);
    L = ImGui::GetItemRectMax().y;
  }
  ImVec2 R0 = ImGui::GetCursorScreenPos();
  float B = 0;
  if (audio) {
    if (video && two) {
      ImGui::SameLine(0, gap);
    } else if (video) {
      ImGui::SetCursorScreenPos(ImVec2(origin.x, L + gap));
    }
    R0 = ImGui::GetCursorScreenPos();
    const bool fit = rich || !two;
    if (clear_child("set_r", cw, 240, fit)) audio->draw(m, t);
    end_clear_child(fit);
    B = ImGui::GetItemRectMax().y;
  }
  bool extra_drawn = false;
  bool hotkeys_drawn = false;
  for (const char *const *e = list; e && *e; e++) {
    const char *id = *e;
    if (!id[0] || !strcmp(id, "video") || !strcmp(id, "audio")) continue;
    const bool is_hotkeys = !strcmp(id, "hotkeys");
    if (is_hotkeys && !sorvex) continue;
    const LauncherPanel *row = find_composed(list, id, m);
    if (!row || (!is_hotkeys && row->column != 1)) continue;
    if (audio) {
      ImGui::SetCursorScreenPos(ImVec2(R0.x, B + gap));
      char name[48];
      snprintf(name, sizeof name, "set_r_%s", id);
      if (clear_child(name, cw, 0, true)) row->draw(m, t);
      end_clear_child(true);
    } else {
      row->draw(m, t);
    }
    B = ImGui::GetItemRectMax().y;
    extra_drawn = true;
    if (is_hotkeys) hotkeys_drawn = true;
  }
  if (audio && extra_drawn) ImGui::SetCursorScreenPos(ImVec2(origin.x, std::max(L, B) + gap));
  if (hotkeys && !hotkeys_drawn) hotkeys->draw(m, t);
}

void panel_audio_draw(LauncherModel *m, const LauncherTheme *t) {
  if (!m || !t) return;
  if (rich_audio(m) || !g_settings_two_col) {
    if (begin_fit_child("audio", 0, true)) draw_audio_controls(m, t);
    end_fit_child();
  } else {
    if (ImGui::BeginChild("audio", ImVec2(0, 0), true,
                          ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse))
      draw_audio_controls(m, t);
    ImGui::EndChild();
  }
}

void draw_audio_controls(LauncherModel *m, const LauncherTheme *t) {
  if (!m || !t) return;
  eyebrow_tracked(launcher_i18n_text("AUDIO"));
  if (!(m->profile && m->profile->fixed_sample_rate)) {
    row_label(launcher_i18n_text("Sample rate"), t);
    right_align(150, t);
    if (labelled_button(launcher_i18n_text(launcher_model_freq_label(m)), "freq", ImVec2(150, 30)))
      launcher_model_cycle_freq(m);
  }

  row_label(launcher_i18n_text("Volume"), t);
  right_align(150, t);
  ImGui::PushID("vol");
  const bool minus = ImGui::Button("-", ImVec2(32, 30));
  ImGui::SameLine(0, 6);
  const ImVec2 field = ImGui::GetCursorScreenPos();
  char vol[16];
  snprintf(vol, sizeof vol, "%d%s", m->settings.volume, "%");
  const ImVec2 ts = ImGui::CalcTextSize(vol);
  ImGui::GetWindowDrawList()->AddText(ImVec2(field.x + (74 - ts.x) * 0.5f, field.y + (30 - ts.y) * 0.5f),
                                      ImGui::GetColorU32(ImGuiCol_Text), vol);
  ImGui::Dummy(ImVec2(74, 30));
  ImGui::SameLine(0, 0);
  ImGui::SetCursorScreenPos(ImVec2(field.x + 74 + 6, field.y));
  const bool plus = ImGui::Button("+", ImVec2(32, 30));
  ImGui::PopID();
  if (plus)
    launcher_model_volume_delta(m, +5);
  else if (minus)
    launcher_model_volume_delta(m, -5);

  if (m->audio_device_count > 0 && m->audio_device_names) {
    row_label(launcher_i18n_text("Output device"), t);
    ImGui::SameLine(0, t->spacing_x);
    ImGui::SetNextItemWidth(-1);
    if (ImGui::BeginCombo("##audiodev", launcher_model_audio_device_label(m))) {
      const char *current = m->settings.audio_device;
      if (ImGui::Selectable(launcher_i18n_text("(system default)"), current[0] == 0))
        launcher_model_set_audio_device(m, nullptr);
      for (int i = 0; i < m->audio_device_count; i++) {
        const char *name = m->audio_device_names[i];
        if (!name || !name[0]) continue;
        ImGui::PushID(i);
        if (ImGui::Selectable(name, strcmp(name, current) == 0)) launcher_model_set_audio_device(m, name);
        ImGui::PopID();
      }
      ImGui::EndCombo();
    }
  }

  if (m->spu_hq_offered) {
    row_label(launcher_i18n_text("High-quality SPU"), t);
    right_align(ImGui::GetFrameHeight(), t);
    bool on = m->settings.spu_hq != 0;
    if (ImGui::Checkbox("##spuhq", &on)) launcher_model_toggle_spu_hq(m);
  }

  if (m->msu1_offered) {
    bool on = m->settings.msu1_enabled != 0;
    if (ImGui::Checkbox(launcher_i18n_text("Enable MSU-1 music"), &on)) launcher_model_toggle_msu1(m);
    if (m->msu1_help && m->msu1_help[0]) {
      ImGui::SameLine(0, 6);
      ImGui::TextColored(theme_color(t->accent), "%s", "(?)");
      if (ImGui::IsItemHovered()) {
        ImGui::BeginTooltip();
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 360);
        ImGui::TextUnformatted(m->msu1_help);
        ImGui::PopTextWrapPos();
        ImGui::EndTooltip();
      }
    }
    ImGui::SameLine(0, 14);
    char shown[192];
    const float room = std::max(50.0f, ImGui::GetContentRegionAvail().x - 78 - t->spacing_y);
    elide_left(m->settings.msu1_dir[0] ? m->settings.msu1_dir : "(not set)", room, shown, sizeof shown);
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(theme_color(t->text_muted), "%s", shown);
    ImGui::SameLine();
    ImGui::SetCursorPosX(ImGui::GetWindowContentRegionMax().x - 78);
    if (ImGui::Button(launcher_i18n_text("Browse"), ImVec2(78, 30)))
      ui_pick_folder(m, "Select MSU-1 music folder", pick_sets_msu1_dir(m));
  }

  if (m->language_count >= 1) {
    ImGui::Dummy(ImVec2(0, 6));
    eyebrow_tracked(launcher_i18n_text("LOCALIZATION"));
    row_label(launcher_i18n_text("Language"), t);
    right_align(150, t);
    if (labelled_button(launcher_i18n_text(launcher_model_language_label(m)), "language",
                        ImVec2(150, 30)))
      launcher_model_cycle_language(m);
  }
}

void row_fullscreen(LauncherModel *m, const LauncherTheme *t) {
  if (!m || !t) return;
  row_label("Fullscreen", t);
  right_align(150, t);
  const int cur = m->settings.fullscreen;
  const int value = choice_combo("##fullscreen", kFullscreenChoices, cur, label_of(kFullscreenChoices, cur));
  launcher_model_set_fullscreen(m, value);
}

void row_window_scale(LauncherModel *m, const LauncherTheme *t) {
  if (!m || !t) return;
  row_label("Window scale", t);
  right_align(150, t);
  const int cur = std::max(m->settings.window_scale, 1);
  const char *preview = m->settings.window_scale < 2 ? "1x" : label_of(kScaleChoices, m->settings.window_scale);
  const int value = choice_combo("##window_scale", kScaleChoices, cur, preview);
  launcher_model_set_scale(m, value);
}

void row_run_ahead(LauncherModel *m, const LauncherTheme *t) {
  if (!m || !t) return;
  row_label("Run-ahead", t);
  right_align(150, t);
  const int cur = m->settings.run_ahead;
  const int value = choice_combo("##run_ahead", kRunAheadChoices, cur, label_of(kRunAheadChoices, cur));
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("%s",
                      "Emulate ahead and show a frame from the future, so\nthe game's own input lag "
                      "is hidden. Each frame of depth\ncosts one extra emulated frame -- start at "
                      "1.\n\nLocal only: the runtime turns it off during netplay,\nwhere a peer's "
                      "input cannot be predicted.");
  launcher_model_set_run_ahead(m, value);
}

void draw_aspect_row(LauncherModel *m, const LauncherTheme *t) {
  if (!m || !t) return;
  if (!((m->view_mode_names && m->view_mode_count > 0) || m->aspect_mask)) return;
  float block = 180;
  if (m->view_mode_row_offered) block += ImGui::CalcTextSize("EXPERIMENTAL").x + 8;
  row_label(m->aspect_row_label && m->aspect_row_label[0] ? m->aspect_row_label : "Aspect ratio", t);
  right_align(block, t);
  ImGui::PushID("aspect_ratio");
  if (labelled_button(launcher_model_aspect_label(m), "cycle", ImVec2(180, 30)))
    launcher_model_cycle_aspect(m);
  if (m->view_mode_row_offered) {
    ImGui::SameLine(0, 8);
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(theme_color(t->bad), "%s", "EXPERIMENTAL");
  }
  if (m->aspect_row_hint && m->aspect_row_hint[0] && ImGui::IsItemHovered())
    ImGui::SetTooltip("%s", m->aspect_row_hint);
  ImGui::PopID();
}

bool shader_preset_less(const ShaderPresetEntry &a, const ShaderPresetEntry &b) {
  return std::lexicographical_compare(
      a.label.begin(), a.label.end(), b.label.begin(), b.label.end(),
      [](char x, char y) { return (unsigned char)x < (unsigned char)y; });
}

void sort_shader_presets(std::vector<ShaderPresetEntry> &presets) {
  std::sort(presets.begin(), presets.end(), shader_preset_less);
}

bool shader_path_matches(const std::string &preset_path, const char *settings_path) {
  if (!settings_path || !settings_path[0]) return false;
  namespace fs = std::filesystem;
  auto same = [&](const std::string &other) {
    std::error_code ec;
    const bool eq = fs::equivalent(fs::path(preset_path), fs::path(other), ec);
    return !ec && eq;
  };
  return same(settings_path) || same(asset(settings_path));
}
