#include "launcher/launcher_imgui_display.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "launcher/launcher_imgui_pickers.h"
#include "launcher/launcher_imgui_settings.h"
#include "launcher/launcher_imgui_shaders.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_settings_ops.h"

namespace {
struct VsyncChoice {
  int value;
  const char *label;
};
constexpr VsyncChoice kVsync[] = {{2, "Off"}, {1, "On"}, {3, "Adaptive"}};

const char *T(const char *text) {
  return launcher_i18n_text(text);
}

// A row's label in the muted colour, then the cursor placed for a control w
// wide at the right edge (at least the label gap away).
void row(const LauncherTheme &th, const char *label, float w) {
  const float avail = ImGui::GetContentRegionAvail().x - ImGui::CalcTextSize(T(label)).x;
  ImGui::AlignTextToFramePadding();
  ImGui::PushStyleColor(ImGuiCol_Text, theme_color(th.text_muted));
  ImGui::TextUnformatted(T(label));
  ImGui::PopStyleColor();
  ImGui::SameLine(0, std::max(th.gap_small, avail - w));
}

float frame_w() {
  return ImGui::GetFrameHeight();
}

bool check_row(const LauncherTheme &th, const char *label, const char *id, bool value,
               float w = 0) {
  row(th, label, w > 0 ? w : frame_w());
  bool v = value;
  return ImGui::Checkbox(id, &v);
}

// The button shows a model label; its ID is the row's own ("###" + label), so
// an empty or changing label keeps one stable ID.
bool button_row(const LauncherTheme &th, const char *label, const char *scope, const char *text,
                float w) {
  row(th, label, w);
  if (scope) ImGui::PushID(scope);
  const std::string shown = std::string(text ? text : "") + "###" + label;
  const bool pressed = ImGui::Button(shown.c_str(), ImVec2(w, 30));
  if (scope) ImGui::PopID();
  return pressed;
}

void tooltip(const char *text, bool when_disabled = false) {
  if (ImGui::IsItemHovered(when_disabled ? ImGuiHoveredFlags_AllowWhenDisabled : 0))
    ImGui::SetTooltip("%s", T(text));
}

void muted_line(const LauncherTheme &th, const char *text) {
  ImGui::PushStyleColor(ImGuiCol_Text, theme_color(th.text_muted));
  ImGui::TextWrapped("%s", text);
  ImGui::PopStyleColor();
}

void preset_block(LauncherModel *m, const LauncherTheme &th) {
  if (!launcher_model_quality_offered(m)) return;
  launcher_model_quality_track(m);
  const float gap = th.spacing_x;
  const float combo_w = std::max(110.0f, 150 - 92 - gap);
  row(th, "Graphics preset", gap + combo_w + 92);
  ImGui::SetNextItemWidth(combo_w);
  const int current = m->settings.quality_preset;
  const char *preview = current == 0 ? T("Detected") : T(launcher_model_quality_label(current));
  if (ImGui::BeginCombo("##quality_preset", preview)) {
    for (int p = 1; p <= 4; p++) {
      if (!(m->quality_mask & (1u << (p - 1)))) continue;
      char text[64];
      if (p == m->quality_detected)
        snprintf(text, sizeof text, "%s (%s)", T(launcher_model_quality_label(p)), T("detected"));
      else
        snprintf(text, sizeof text, "%s", T(launcher_model_quality_label(p)));
      if (ImGui::Selectable(text, p == current)) launcher_model_quality_select(m, p);
    }
    if (current == 5) {
      ImGui::BeginDisabled();
      ImGui::Selectable(T("Custom"), true);
      ImGui::EndDisabled();
    }
    ImGui::EndCombo();
  }
  tooltip("Sets every graphics option below for your hardware.\nChange any of them and the "
          "preset becomes Custom;\nyour choices are then kept until you pick a preset "
          "again.\nDynamic resolution still steps down if a frame runs late.");
  ImGui::SameLine(0, gap);
  const bool can_detect = m->quality_detect_cb != nullptr;
  if (!can_detect) ImGui::BeginDisabled();
  if (ImGui::Button(T("Re-detect"), ImVec2(92, 0))) launcher_model_quality_redetect(m);
  if (!can_detect) ImGui::EndDisabled();
  tooltip("Detect this computer again and apply the preset it suits.", true);
  const char *hardware = m->detected_hardware_text;
  if (hardware && *hardware) {
    char text[320];
    const int detected = m->quality_detected;
    if (detected >= 1 && detected <= 4)
      snprintf(text, sizeof text, "%s %s: %s", T("Detected"),
               T(launcher_model_quality_label(detected)), hardware);
    else
      snprintf(text, sizeof text, "%s", hardware);
    muted_line(th, text);
  }
  if (current == 5 && m->settings.quality_base >= 1 && m->settings.quality_base <= 4) {
    char text[96];
    snprintf(text, sizeof text, "%s %s", T("Custom, based on"),
             T(launcher_model_quality_label(m->settings.quality_base)));
    muted_line(th, text);
  }
}

void screen_layout_row(LauncherModel *m, const LauncherTheme &th) {
  if (m->layout_count <= 0) return;
  if (button_row(th, "Screen layout", "screen_layout", launcher_model_display_layout_label(m), 180))
    launcher_model_cycle_display_layout(m);
}

void integer_row(LauncherModel *m, const LauncherTheme &th) {
  if (!m->integer_scale_offered) return;
  if (check_row(th, "Integer scaling", "##intscale", m->settings.integer_scale != 0))
    launcher_model_toggle_integer_scale(m);
}

void linear_row(LauncherModel *m, const LauncherTheme &th) {
  if (check_row(th, "Linear filtering", "##filter", m->settings.linear_filtering != 0))
    launcher_model_toggle_filter(m);
}

void affine_row(LauncherModel *m, const LauncherTheme &th) {
  if (!m->affine_smoothing_offered) return;
  if (check_row(th, "Affine background smoothing", "##affine_filter",
                m->settings.affine_smoothing != 0))
    launcher_model_toggle_affine_filter(m);
}

void blend_row(LauncherModel *m, const LauncherTheme &th) {
  if (!m->frame_blend_offered) return;
  if (check_row(th, "Frame blending", "##frame_blend", m->settings.frame_blend != 0))
    launcher_model_toggle_frame_blend(m);
  tooltip("Average each frame with the previous one.\nSteadies alternate-frame flicker "
          "transparency\n(thrusters, explosions) as a CRT would; costs a\nlittle motion ghosting.");
}

void run_ahead_row(LauncherModel *m, const LauncherTheme &th) {
  if (m->run_ahead_offered) row_run_ahead(m, &th);
}

void pipeline_rows(LauncherModel *m, const LauncherTheme &th) {
  if (!launcher_model_render_pipeline_offered(m)) return;
  if (check_row(th, "Render thread", "##render_thread", m->settings.render_thread != 0, 150))
    m->settings.render_thread = !m->settings.render_thread;
  tooltip("Draws on a separate thread so the game keeps running while a frame renders.\nTurn off "
          "if you see stutter or glitches. Applies at next launch.");
  const bool children = launcher_model_render_pipeline_children_enabled(m) != 0;
  if (!children) ImGui::BeginDisabled();
  if (check_row(th, "Present thread", "##present_thread", m->settings.present_thread != 0, 150))
    m->settings.present_thread = !m->settings.present_thread;
  tooltip("Shows finished frames from another thread so waiting for the display never stalls "
          "drawing.\nNeeds Render thread. Applies at next launch.",
          true);
  if (check_row(th, "Smooth motion", "##frame_generation", m->settings.smooth_motion != 0, 150))
    m->settings.smooth_motion = !m->settings.smooth_motion;
  tooltip("Adds extra in-between frames up to your display's refresh rate, made from the "
          "camera.\nAdds up to one frame of delay. Needs Render thread. Applies at next launch.",
          true);
  if (!children) ImGui::EndDisabled();
}

// The last named component of a folder path, its trailing separator kept.
const char *last_component(const char *path) {
  const char *best = path;
  for (const char *p = path; *p; p++)
    if ((*p == '/' || *p == '\\') && p[1]) best = p + 1;
  return best;
}

void draw_simple(LauncherModel *m, const LauncherTheme &th) {
  row_window_scale(m, &th);
  pipeline_rows(m, th);
  row_fullscreen(m, &th);
  screen_layout_row(m, th);
  draw_aspect_row(m, &th);
  integer_row(m, th);
  if (m->sharp_filter_offered) {
    if (button_row(th, "Scaling filter", nullptr, launcher_model_scaling_filter_label(m), 180))
      launcher_model_cycle_scaling_filter(m);
  } else {
    linear_row(m, th);
  }
  affine_row(m, th);
  blend_row(m, th);
  run_ahead_row(m, th);
  if (m->vsync_offered) {
    if (check_row(th, "VSync", "##vsync", m->settings.vsync != 2)) launcher_model_toggle_vsync(m);
    tooltip("On: the swap waits for the panel \xE2\x80\x94 no tearing.\nOff: swap immediately "
            "\xE2\x80\x94 lowest display latency, may tear.\n\nThe runtime still paces frames to "
            "the console's own rate either way, so Off does not run the game fast.");
  }
  draw_shader_row(m, &th);
  if (m->hdpack_offered) {
    bool on = m->settings.hdpack_enabled != 0;
    if (ImGui::Checkbox(T("HD texture pack"), &on)) launcher_model_toggle_hdpack(m);
    ImGui::SameLine(0, 14);
    char shown[512];
    elide_left(m->settings.hdpack_dir[0] ? m->settings.hdpack_dir : T("(not set)"),
               std::max(50.0f, ImGui::GetContentRegionAvail().x - 78 - th.spacing_x), shown,
               sizeof shown);
    ImGui::PushStyleColor(ImGuiCol_Text, theme_color(th.text_muted));
    ImGui::TextUnformatted(shown);
    ImGui::PopStyleColor();
    ImGui::SameLine();
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x - 78);
    if (ImGui::Button(T("Browse"), ImVec2(78, 30)))
      ui_pick_folder(m, "Select HD pack folder (contains hires.txt)", [m](const char *path) {
        if (path) launcher_model_set_hdpack_dir(m, path);
      });
  }
}

// The dynamic-resolution switch (renderer 1 at a resolution other than
// native) and, while it is on, the lowest resolution it may step down to.
void dynamic_resolution_rows(LauncherModel *m, const LauncherTheme &th) {
  static const char *const labels[] = {"Native", "720p", "1080p", "1440p"};
  static const int32_t floors[] = {1, 720, 1080, 1440};
  launcher_settings &s = m->settings;
  if (!m->dynamic_resolution_offered || s.renderer_index != 1 || s.internal_resolution == 1)
    return;
  if (check_row(th, "Dynamic resolution", "##dynamic_resolution", s.dynamic_resolution != 0, 150))
    s.dynamic_resolution = s.dynamic_resolution ? 0 : 1;
  tooltip("Steps down when the game misses frame budgets, then returns to full resolution when "
          "there is room.");
  if (!s.dynamic_resolution) return;
  int current = 1;  // any value not in the list shows as 720p
  for (int i = 0; i < 4; i++)
    if (floors[i] == s.dynamic_resolution_floor) current = i;
  row(th, "Lowest resolution", 150);
  ImGui::SetNextItemWidth(150);
  if (ImGui::BeginCombo("##dynamic_resolution_min", T(labels[current]))) {
    for (int i = 0; i < 4; i++)
      if (ImGui::Selectable(T(labels[i]), i == current)) s.dynamic_resolution_floor = floors[i];
    ImGui::EndCombo();
  }
}

void resolution_rows(LauncherModel *m, const LauncherTheme &th) {
  if (launcher_model_renderer_offered(m)) {
    row(th, "Renderer", 150);
    ImGui::SetNextItemWidth(150);
    if (ImGui::BeginCombo("##renderer", launcher_model_renderer_label(m))) {
      for (int i = 0; i < launcher_model_renderer_count(m); i++) {
        const char *label = launcher_model_renderer_label_at(m, i);
        if (!label || !*label) continue;
        if (ImGui::Selectable(label, i == m->settings.renderer_index))
          launcher_model_set_renderer(m, i);
      }
      ImGui::EndCombo();
    }
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", launcher_model_renderer_label(m));
    const char *note = launcher_model_renderer_note(m);
    if (note && *note) muted_line(th, note);
  }
  if (launcher_model_internal_resolution_offered(m)) {
    row(th, "Internal resolution", 150);
    ImGui::SetNextItemWidth(150);
    if (ImGui::BeginCombo("##internal_resolution", launcher_model_internal_resolution_label(m))) {
      for (int i = 0; i < launcher_model_internal_resolution_count(m); i++) {
        const char *label = launcher_model_internal_resolution_label_at(m, i);
        if (!label || !*label) continue;
        if (ImGui::Selectable(label, i == launcher_model_internal_resolution_index(m)))
          launcher_model_set_internal_resolution(m, i);
      }
      ImGui::EndCombo();
    }
    tooltip("Renders the game at this height, not an upscale.\nCost grows with the square of the "
            "scale.\nMatch display uses your monitor's full resolution.\nApplies when the game "
            "starts.\nNetplay: your view only; other players are unaffected.");
    const char *note = launcher_model_internal_resolution_note(m);
    if (note && *note) muted_line(th, note);
  } else if (m->internal_resolution_offered) {
    if (button_row(th, "Supersampling", "supersampling", launcher_model_supersampling_label(m), 150))
      launcher_model_cycle_supersampling(m);
    tooltip("Internal-resolution SSAA.\nOffline: full software/GL supersampling.\nNetplay "
            "(OpenGL): present quality via GPU FBO;\nCPU VRAM authority stays at 1x for "
            "snaps/digests.");
  }
  dynamic_resolution_rows(m, th);
}

void draw_full(LauncherModel *m, const LauncherTheme &th) {
  if (m->window_size_offered) {
    if (button_row(th, "Window size", nullptr, launcher_model_window_size_label(m), 150))
      launcher_model_cycle_window_size(m);
  } else {
    row_window_scale(m, &th);
  }
  integer_row(m, th);
  resolution_rows(m, th);
  row_fullscreen(m, &th);
  screen_layout_row(m, th);
  draw_aspect_row(m, &th);
  if (m->sharp_filter_offered) {
    if (button_row(th, "Scaling filter", nullptr, launcher_model_scaling_filter_label(m), 150))
      launcher_model_cycle_scaling_filter(m);
  } else if (m->texture_filter_offered) {
    if (button_row(th, "Texture filtering", nullptr, launcher_model_texture_filter_label(m), 150))
      launcher_model_toggle_texture_filter(m);
  } else {
    linear_row(m, th);
  }
  blend_row(m, th);
  if (m->antialiasing_offered &&
      button_row(th, "Antialiasing", "antialiasing", launcher_model_aa_label(m), 150))
    launcher_model_cycle_aa(m);
  if (m->fmv_filter_offered) {
    if (!m->antialiasing_offered || m->settings.antialiasing != 0) {
      if (button_row(th, "FMV filtering", "fmv_filter", launcher_model_fmv_filter_label(m), 150))
        launcher_model_cycle_fmv_filter(m);
    } else {
      ImGui::BeginDisabled();
      button_row(th, "FMV filtering", "fmv_filter", T("Nearest"), 150);
      ImGui::EndDisabled();
      if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        ImGui::SetTooltip("%s", T("Antialiasing is off, so video is presented with hard pixels."));
    }
  }
  affine_row(m, th);
  draw_shader_row(m, &th);
  if (m->perspective_offered) {
    if (check_row(th, "Perspective textures", "##persptex", m->settings.perspective_textures != 0))
      launcher_model_toggle_perspective_texturing(m);
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip("%s", T("Interpolates textures with perspective, which stops large floors "
                                "and walls from warping as the camera moves.\n\nApplied only to "
                                "polygons the runtime can prove came from the 3D pipeline, so 2D "
                                "art and menus are left alone."));
  }
  if (m->screen_model_offered &&
      button_row(th, "Screen model", nullptr, launcher_model_screen_kind_label(m), 220))
    launcher_model_cycle_screen_kind(m);
  if (m->scanlines_offered) {
    ImGui::AlignTextToFramePadding();
    muted_line(th, T("Scanlines"));
    ImGui::SameLine(0, th.gap_small);
    bool on = m->settings.scanlines != 0;
    if (ImGui::Checkbox("##scanlines", &on)) launcher_model_toggle_scanlines(m);
    tooltip("Darkens the gaps between display lines for a CRT look.\nApplied at the console's own "
            "scanline pitch; cleanest when the\nwindow is at least twice the console's line "
            "count tall.");
    if (m->settings.scanlines) {
      ImGui::AlignTextToFramePadding();
      muted_line(th, T("Scanline strength"));
      ImGui::SameLine(0, th.gap_small);
      ImGui::PushID("scanline_strength");
      int pct = launcher_model_scanline_strength_pct(m);
      ImGui::SetNextItemWidth(150);
      if (ImGui::SliderInt("##scanline_strength", &pct, 1, 100, "%d%%"))
        launcher_model_set_scanline_strength_pct(m, pct);
      ImGui::PopID();
    }
  }
  if (m->frame_interp_offered && m->settings.renderer_index != 0) {
    if (check_row(th, "Frame interpolation", "##fi", m->settings.frame_interp != 0))
      launcher_model_toggle_frame_interp(m);
    if (m->settings.frame_interp &&
        button_row(th, "Presentation target", nullptr, launcher_model_interp_fps_label(m), 150))
      launcher_model_cycle_interp_fps(m);
  }
  if (m->vsync_offered) {
    row(th, "VSync", 150);
    ImGui::SetNextItemWidth(150);
    if (ImGui::BeginCombo("##vsync_mode", launcher_model_vsync_label(m))) {
      for (const VsyncChoice &c : kVsync)
        if (ImGui::Selectable(T(c.label), c.value == m->settings.vsync))
          launcher_model_set_vsync(m, c.value);
      ImGui::EndCombo();
    }
    tooltip("On: the swap waits for the panel \xE2\x80\x94 no tearing.\nOff: swap immediately "
            "\xE2\x80\x94 lowest display latency, may tear.\nAdaptive: vsync while the game keeps "
            "up, immediate when it drops below the refresh rate.\n\nThe runtime still paces "
            "frames to the console's own rate either way, so Off does not run the game fast.");
  }
  if (m->skip_fmv_offered &&
      check_row(th, "Skip FMVs", "##skipfmv", m->settings.skip_fmv != 0))
    launcher_model_toggle_skip_fmv(m);
  if (m->rewind_offered) {
    if (check_row(th, "Rewind", "##rewind_enabled", m->settings.rewind_enabled != 0))
      launcher_model_toggle_rewind_enabled(m);
    tooltip("Preview earlier moments and continue from one (F8, or Select+R3).\nTurning rewind off "
            "clears the stored history.");
    const bool on = m->settings.rewind_enabled != 0;
    if (!on) ImGui::BeginDisabled();
    if (button_row(th, "Rewind buffer", nullptr, launcher_model_rewind_depth_label(m), 150))
      launcher_model_cycle_rewind_depth(m);
    tooltip("How many local rewind snapshots to keep (50 / 100 / 150 / 200).\nKeeping more "
            "history uses more memory.\nTakes effect on the next launch.");
    if (button_row(th, "Rewind interval", nullptr, launcher_model_rewind_interval_label(m), 150))
      launcher_model_cycle_rewind_interval(m);
    tooltip("Frames between rewind snapshots (1 / 4 / 8 / 12 / 15).\nSmaller intervals give finer "
            "control when choosing a moment.\nTakes effect on the next launch.");
    if (!on) ImGui::EndDisabled();
  }
  run_ahead_row(m, th);
  if (m->hdpack_offered) {
    bool on = m->settings.hdpack_enabled != 0;
    if (ImGui::Checkbox(T("HD textures"), &on)) launcher_model_toggle_hdpack(m);
    ImGui::SameLine(0, 14);
    const char *dir = m->settings.hdpack_dir;
    char shown[192];
    elide_left(dir[0] ? last_component(dir) : T("(none selected)"),
               ImGui::GetContentRegionAvail().x, shown, sizeof shown);
    ImGui::PushStyleColor(ImGuiCol_Text, theme_color(th.text_muted));
    ImGui::TextUnformatted(shown);
    ImGui::PopStyleColor();
    if (dir[0] && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", dir);
  }
}

bool offers_any_video_row(const LauncherModel *m) {
  return display_full_layout(m) || m->integer_scale_offered || m->sharp_filter_offered ||
         m->affine_smoothing_offered || m->frame_blend_offered || m->run_ahead_offered ||
         m->vsync_offered || m->shader_offered || m->hdpack_offered || m->aspect_mask ||
         m->view_mode_count > 0 || m->layout_count > 0;
}
}  // namespace

bool display_full_layout(const LauncherModel *m) {
  return m->window_size_offered || launcher_model_renderer_offered(m) ||
         m->internal_resolution_offered || m->antialiasing_offered || m->texture_filter_offered ||
         m->screen_model_offered || m->scanlines_offered || m->fmv_filter_offered ||
         m->frame_interp_offered || m->skip_fmv_offered || m->perspective_offered ||
         m->rewind_offered;
}

void draw_display_controls(LauncherModel *m, const LauncherTheme &th) {
  eyebrow_tracked(T("DISPLAY"));
  preset_block(m, th);
  if (display_full_layout(m))
    draw_full(m, th);
  else
    draw_simple(m, th);
}

void panel_video_draw(LauncherModel *m, const LauncherTheme *th) {
  if (g_settings_two_col && !offers_any_video_row(m)) {
    if (ImGui::BeginChild("disp", ImVec2(0, 0), true,
                          ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse))
      draw_display_controls(m, *th);
    ImGui::EndChild();
    return;
  }
  if (begin_fit_child("disp", 0, true, 0, kFitChildFillsRoom)) draw_display_controls(m, *th);
  end_fit_child();
}
