#include "launcher/launcher_settings_ops.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "launcher/launcher_model.h"

namespace {
int clampi(int v, int lo, int hi) {
  return v < lo ? lo : v > hi ? hi : v;
}

// The value after v in a cycle, or other when v is not part of it.
int next_in(const int *cycle, int n, int v, int other) {
  for (int i = 0; i < n; i++)
    if (cycle[i] == v) return cycle[(i + 1) % n];
  return other;
}

bool listed(const int *cycle, int n, int v) {
  for (int i = 0; i < n; i++)
    if (cycle[i] == v) return true;
  return false;
}

// Next index of a list of n entries: a negative index goes to 1 modulo n, one
// beyond the list counts as the last.
int next_index(int v, int n) {
  if (n <= 0) return 0;
  if (v < 0) return 1 % n;
  return (std::min(v, n - 1) + 1) % n;
}

int screen_kind_count(const LauncherModel *m) {
  const LauncherSystemProfile *p = m->profile;
  return p && p->screen_kind_names && p->screen_kind_count > 0 ? p->screen_kind_count : 4;
}

bool has_renderer_ids(const LauncherModel *m) {
  return m->renderer_ids != nullptr;
}

void renderer_id_from_index(LauncherModel *m) {
  const char *id = "";
  if (m->renderer_count > 0 && m->settings.renderer_index >= 0 &&
      m->settings.renderer_index < m->renderer_count && m->renderer_ids[m->settings.renderer_index])
    id = m->renderer_ids[m->settings.renderer_index];
  launcher_copy_text(m->settings.renderer_id, sizeof m->settings.renderer_id, id);
}

bool internal_res_lists(const LauncherModel *m) {
  return m->internal_resolution_offered && m->internal_res_labels && m->internal_res_values;
}

bool adaptive_on(const LauncherModel *m) {
  return m->adaptive_view_offered && m->settings.adaptive_view;
}

const int kFreqs[] = {32000, 44100, 48000, 32040};
const int kWidths[] = {960, 1280, 1600, 1920};
const int kAa[] = {0, 2, 4, 8};
const int kFmv[] = {1, 2, 3, 4};
const int kFps[] = {0, 90, 120, 144, 165, 240};
const int kDepths[] = {50, 100, 150, 200};
const int kIntervals[] = {1, 4, 8, 12, 15, 30};
const int kIntervalsKept[] = {1, 4, 8, 12, 15};
const int kVsync[] = {1, 2, 3};
}  // namespace

// ---- Cycles ----

void launcher_model_cycle_scale(LauncherModel *m) {
  if (!m) return;
  int &v = m->settings.window_scale;
  v = (v >= 1 && v <= 5) ? v + 1 : 1;
}

void launcher_model_cycle_freq(LauncherModel *m) {
  if (m) m->settings.audio_freq = next_in(kFreqs, 4, m->settings.audio_freq, 32000);
}

void launcher_model_cycle_window_size(LauncherModel *m) {
  if (m) m->settings.window_width = next_in(kWidths, 4, m->settings.window_width, 1280);
}

void launcher_model_cycle_supersampling(LauncherModel *m) {
  if (!m) return;
  int &v = m->settings.supersampling;
  v = v <= 0 ? 2 : (v >= 4 ? 1 : v + 1);
}

void launcher_model_cycle_aa(LauncherModel *m) {
  if (m) m->settings.antialiasing = next_in(kAa, 4, m->settings.antialiasing, 0);
}

void launcher_model_cycle_fmv_filter(LauncherModel *m) {
  if (m && m->fmv_filter_offered)
    m->settings.fmv_filter = next_in(kFmv, 4, m->settings.fmv_filter, 1);
}

void launcher_model_cycle_interp_fps(LauncherModel *m) {
  if (m) m->settings.interp_fps = next_in(kFps, 6, m->settings.interp_fps, 90);
}

void launcher_model_cycle_rewind_depth(LauncherModel *m) {
  if (m && m->rewind_offered)
    m->settings.rewind_depth = next_in(kDepths, 4, m->settings.rewind_depth, 100);
}

void launcher_model_cycle_rewind_interval(LauncherModel *m) {
  if (m && m->rewind_offered)
    m->settings.rewind_interval = next_in(kIntervals, 6, m->settings.rewind_interval, 30);
}

void launcher_model_cycle_vsync(LauncherModel *m) {
  if (m && m->vsync_offered) m->settings.vsync = next_in(kVsync, 3, m->settings.vsync, 2);
}

int launcher_model_cycle_fullscreen(LauncherModel *m) {
  if (!m) return 0;
  int &v = m->settings.fullscreen;
  v = v < 0 ? 1 : v >= 2 ? 0 : v + 1;
  return v;
}

void launcher_model_cycle_screen_kind(LauncherModel *m) {
  if (m) m->settings.screen_kind = next_index(m->settings.screen_kind, screen_kind_count(m));
}

void launcher_model_cycle_display_layout(LauncherModel *m) {
  if (m && m->layout_names && m->layout_count > 0)
    m->settings.layout_index = next_index(m->settings.layout_index, m->layout_count);
}

void launcher_model_cycle_language(LauncherModel *m) {
  if (m && m->language_count > 0)
    m->settings.language_index = (m->settings.language_index + 1) % m->language_count;
}

int launcher_model_cycle_deadzone_pct(LauncherModel *m) {
  if (!m) return 0;
  int d = clampi(m->settings.deadzone_pct[0], 0, 50);
  d = d - d % 5 + 5;
  if (d > 50) d = 0;
  m->settings.deadzone_pct[0] = m->settings.deadzone_pct[1] = d;
  return d;
}

void launcher_model_cycle_scaling_filter(LauncherModel *m) {
  if (!m || !m->sharp_filter_offered) return;
  launcher_settings &s = m->settings;
  if (s.sharp_scaling) {  // Sharp fractional -> Nearest
    s.sharp_scaling = 0;
    s.linear_filtering = 0;
  } else if (s.linear_filtering) {  // Linear -> Sharp fractional
    s.linear_filtering = 0;
    s.sharp_scaling = 1;
  } else {  // Nearest -> Linear
    s.linear_filtering = 1;
  }
}

void launcher_model_cycle_view_mode(LauncherModel *m) {
  if (!m) return;
  launcher_settings &s = m->settings;
  if (m->view_mode_names && m->view_mode_count > 0) {
    if (adaptive_on(m)) {
      s.adaptive_view = 0;
      s.aspect_index = 0;
      return;
    }
    s.adaptive_view = 0;
    if (s.aspect_index >= 0 && s.aspect_index + 1 < m->view_mode_count) {
      s.aspect_index++;
    } else if (m->adaptive_view_offered) {
      s.adaptive_view = 1;
    } else {
      s.aspect_index = 0;
    }
    return;
  }
  if (m->aspect_mask) {
    if (adaptive_on(m)) {
      s.adaptive_view = 0;
      s.aspect_index = 0;
      return;
    }
    s.adaptive_view = 0;
    int i = s.aspect_index;
    int next = -1;
    for (int k = std::max(i + 1, 1); k <= 2 && next < 0; k++)
      if (launcher_model_aspect_offered(m, k)) next = k;
    if (i < 0) next = 0;
    if (next >= 0) {
      s.aspect_index = next;
    } else if (m->adaptive_view_offered) {
      s.adaptive_view = 1;
    } else {
      s.aspect_index = 0;
    }
    return;
  }
  // Native -> 16:9 fixed -> Adaptive -> Native, skipping what is not offered.
  if (s.widescreen) {
    s.widescreen = 0;
    s.adaptive_view = m->adaptive_view_offered ? 1 : 0;
  } else if (adaptive_on(m) || s.adaptive_view) {
    s.adaptive_view = 0;
  } else if (m->widescreen_offered) {
    s.widescreen = 1;
  } else if (m->adaptive_view_offered) {
    s.adaptive_view = 1;
  }
}

void launcher_model_cycle_aspect(LauncherModel *m) {
  if (!m) return;
  launcher_settings &s = m->settings;
  if (adaptive_on(m) && s.fullscreen != 0) return;
  if (m->view_mode_names && m->view_mode_count > 0) {
    s.aspect_index = next_index(s.aspect_index, m->view_mode_count);
    return;
  }
  if (!m->aspect_mask) return;
  int i = clampi(s.aspect_index, 0, 2);
  if (i == 0)
    s.aspect_index = launcher_model_aspect_offered(m, 1)   ? 1
                     : launcher_model_aspect_offered(m, 2) ? 2
                                                           : 0;
  else if (i == 1)
    s.aspect_index = launcher_model_aspect_offered(m, 2) ? 2 : 0;
  else
    s.aspect_index = 0;
}

// ---- Sets and deltas ----

void launcher_model_set_scale(LauncherModel *m, int scale) {
  if (m) m->settings.window_scale = clampi(scale, 1, 6);
}

void launcher_model_set_run_ahead(LauncherModel *m, int frames) {
  if (m && m->run_ahead_offered) m->settings.run_ahead = clampi(frames, 0, 4);
}

void launcher_model_volume_delta(LauncherModel *m, int delta) {
  if (m) m->settings.volume = clampi(m->settings.volume + delta, 0, 100);
}

int launcher_model_ws_cells_delta(LauncherModel *m, int delta) {
  if (!m || !m->profile || !m->profile->widescreen_cells) return 0;
  int cells = m->settings.ws_cells ? m->settings.ws_cells : 8;
  m->settings.ws_cells = clampi(cells + delta, 1, 16);
  return m->settings.ws_cells;
}

void launcher_model_set_vsync(LauncherModel *m, int value) {
  if (m && m->vsync_offered && value >= 1 && value <= 3) m->settings.vsync = value;
}

void launcher_model_set_fullscreen(LauncherModel *m, int value) {
  if (m) m->settings.fullscreen = clampi(value, 0, 2);
}

void launcher_model_set_scanline_strength_pct(LauncherModel *m, int pct) {
  if (m && m->scanlines_offered) m->settings.scanline_strength_pct = clampi(pct, 1, 100);
}

void launcher_model_set_shader_path(LauncherModel *m, const char *path) {
  if (!m || !m->shader_offered) return;
  launcher_settings &s = m->settings;
  launcher_copy_text(s.shader_path, sizeof s.shader_path, path);
  if (!s.shader_path[0]) return;
  s.output_method = 2;  // presets run on the OpenGL renderer
  s.renderer_index = 1;
  const char *id = m->renderer_ids && m->renderer_count >= 2 && m->renderer_ids[1]
                       ? m->renderer_ids[1]
                       : "";
  launcher_copy_text(s.renderer_id, sizeof s.renderer_id, id);
}

void launcher_model_clear_shader_path(LauncherModel *m) {
  if (m && m->shader_offered) m->settings.shader_path[0] = 0;
}

void launcher_model_set_internal_resolution(LauncherModel *m, int index) {
  if (m && internal_res_lists(m) && index >= 0 && index < m->internal_res_count)
    m->settings.internal_resolution = m->internal_res_values[index];
}

void launcher_model_apply_renderer_settings(LauncherModel *m) {
  if (!m || !m->renderer_offered) return;
  launcher_settings &s = m->settings;
  if (has_renderer_ids(m)) {
    int index = -1;
    if (s.renderer_id[0])
      for (int i = 0; i < m->renderer_count && index < 0; i++)
        if (m->renderer_ids[i] && strcmp(m->renderer_ids[i], s.renderer_id) == 0) index = i;
    s.renderer_index = index < 0 ? 0 : index;
    renderer_id_from_index(m);
    return;
  }
  if (m->renderer_labels && m->renderer_count > 0) {
    if (s.renderer_index < 0 || s.renderer_index >= m->renderer_count) {
      s.renderer_index = 0;
      for (int i = 0; i < m->renderer_count; i++)
        if (m->renderer_labels[i] && strstr(m->renderer_labels[i], "OpenGL")) {
          s.renderer_index = i;
          break;
        }
    }
  } else {
    s.renderer_index = s.renderer_index ? 1 : 0;
  }
}

void launcher_model_toggle_renderer(LauncherModel *m) {
  if (!m) return;
  launcher_settings &s = m->settings;
  if (has_renderer_ids(m)) {
    if (m->renderer_count > 0) {
      s.renderer_index = (s.renderer_index + 1) % m->renderer_count;
      if (s.renderer_index < 0) s.renderer_index = 0;
      renderer_id_from_index(m);
    }
  } else if (m->renderer_labels && m->renderer_count > 0) {
    s.renderer_index = (s.renderer_index + 1) % m->renderer_count;
    if (s.renderer_index < 0) s.renderer_index = 0;
  } else {
    s.renderer_index = s.renderer_index ? 0 : 1;
  }
}

void launcher_model_set_renderer(LauncherModel *m, int index) {
  if (!m || !launcher_model_renderer_offered(m)) return;
  launcher_settings &s = m->settings;
  if (has_renderer_ids(m)) {
    if (m->renderer_count > 0) {
      s.renderer_index = clampi(index, 0, m->renderer_count - 1);
      renderer_id_from_index(m);
    }
    return;
  }
  if (index > 0) index = 1;
  if (m->renderer_labels && m->renderer_count > 0) index = std::min(index, m->renderer_count - 1);
  s.renderer_index = std::max(index, 0);
  s.renderer_id[0] = 0;
}

void launcher_model_set_renderer_id(LauncherModel *m, const char *id) {
  if (!m || !m->renderer_offered || !has_renderer_ids(m) || !id || !*id) return;
  for (int i = 0; i < m->renderer_count; i++)
    if (m->renderer_ids[i] && strcmp(m->renderer_ids[i], id) == 0) {
      m->settings.renderer_index = i;
      renderer_id_from_index(m);
      return;
    }
}

void launcher_model_quality_select(LauncherModel *m, int preset) {
  if (!m || !launcher_model_quality_offered(m) || preset < 1 || preset > 4) return;
  if (!(m->quality_mask & (1u << (preset - 1)))) return;
  m->quality_apply_cb(preset, &m->settings);
  m->settings.quality_preset = preset;
  m->settings.quality_base = preset;
  m->quality_snapshot = m->settings;
  m->quality_snapshot_valid = 1;
}

void launcher_model_quality_redetect(LauncherModel *m) {
  if (!m || !launcher_model_quality_offered(m) || !m->quality_detect_cb) return;
  int preset = m->quality_detect_cb(m);
  if (preset < 1 || preset > 4) return;
  m->quality_detected = preset;
  launcher_model_quality_select(m, preset);
}

void launcher_model_quality_track(LauncherModel *m) {
  if (!m || !launcher_model_quality_offered(m)) return;
  launcher_settings &s = m->settings;
  if (s.quality_preset < 1 || s.quality_preset > 4) return;
  if (!m->quality_snapshot_valid) {
    m->quality_snapshot = s;
    m->quality_snapshot_valid = 1;
    return;
  }
  const launcher_settings &q = m->quality_snapshot;
  const bool changed =
      s.internal_resolution != q.internal_resolution || s.supersampling != q.supersampling ||
      s.dynamic_resolution != q.dynamic_resolution ||
      s.dynamic_resolution_floor != q.dynamic_resolution_floor ||
      s.render_thread != q.render_thread || s.present_thread != q.present_thread ||
      s.smooth_motion != q.smooth_motion || s.antialiasing != q.antialiasing ||
      s.texture_filter != q.texture_filter || s.fmv_filter != q.fmv_filter ||
      s.geometry_correction != q.geometry_correction ||
      s.perspective_textures != q.perspective_textures || s.frame_interp != q.frame_interp ||
      s.interp_fps != q.interp_fps;
  if (changed) {
    s.quality_base = s.quality_preset;
    s.quality_preset = 5;
  }
}

// ---- Toggles ----

void launcher_model_toggle_filter(LauncherModel *m) {
  if (!m) return;
  m->settings.linear_filtering = !m->settings.linear_filtering;
  if (m->settings.linear_filtering && m->sharp_filter_offered) m->settings.sharp_scaling = 0;
}

void launcher_model_toggle_affine_filter(LauncherModel *m) {
  if (m && m->affine_smoothing_offered)
    m->settings.affine_smoothing = !m->settings.affine_smoothing;
}

void launcher_model_toggle_frame_blend(LauncherModel *m) {
  if (m && m->frame_blend_offered) m->settings.frame_blend = !m->settings.frame_blend;
}

void launcher_model_toggle_widescreen(LauncherModel *m) {
  if (m && m->widescreen_offered) m->settings.widescreen = !m->settings.widescreen;
}

void launcher_model_toggle_adaptive_view(LauncherModel *m) {
  if (m && m->adaptive_view_offered) m->settings.adaptive_view = !m->settings.adaptive_view;
}

void launcher_model_toggle_texture_filter(LauncherModel *m) {
  if (!m) return;
  int &v = m->settings.texture_filter;
  if (m->texture_filter_values && m->texture_filter_count > 0) {
    const int n = m->texture_filter_count;
    int at = -1;
    for (int i = 0; i < n && at < 0; i++)
      if (m->texture_filter_values[i] == v) at = i;
    v = at < 0 ? m->texture_filter_values[0] : m->texture_filter_values[(at + 1) % n];
  } else {
    v = v ? 0 : 1;
  }
}

int launcher_model_toggle_geometry_correction(LauncherModel *m) {
  if (!m) return 0;
  m->settings.geometry_correction = !m->settings.geometry_correction;
  return m->settings.geometry_correction;
}

void launcher_model_toggle_perspective_texturing(LauncherModel *m) {
  if (m) m->settings.perspective_textures = !m->settings.perspective_textures;
}

void launcher_model_toggle_scanlines(LauncherModel *m) {
  if (!m || !m->scanlines_offered) return;
  m->settings.scanlines = !m->settings.scanlines;
  if (m->settings.scanlines && m->settings.scanline_strength_pct == 0)
    m->settings.scanline_strength_pct = 50;
}

void launcher_model_toggle_frame_interp(LauncherModel *m) {
  if (m) m->settings.frame_interp = !m->settings.frame_interp;
}

void launcher_model_toggle_spu_hq(LauncherModel *m) {
  if (m) m->settings.spu_hq = !m->settings.spu_hq;
}

void launcher_model_toggle_rewind_enabled(LauncherModel *m) {
  if (m && m->rewind_offered) m->settings.rewind_enabled = !m->settings.rewind_enabled;
}

void launcher_model_toggle_vsync(LauncherModel *m) {
  if (m && m->vsync_offered) m->settings.vsync = m->settings.vsync == 2 ? 1 : 2;
}

void launcher_model_toggle_skip_fmv(LauncherModel *m) {
  if (m) m->settings.skip_fmv = !m->settings.skip_fmv;
}

int launcher_model_toggle_turbo_loads(LauncherModel *m) {
  if (!m) return 0;
  m->settings.turbo_loads = !m->settings.turbo_loads;
  return m->settings.turbo_loads;
}

int launcher_model_toggle_fullscreen(LauncherModel *m) {
  if (!m) return 0;
  m->settings.fullscreen = m->settings.fullscreen == 0 ? 1 : 0;
  return m->settings.fullscreen;
}

// ---- Queries ----

int launcher_model_aspect_offered(const LauncherModel *m, int kind) {
  if (kind == 0) return 1;
  if (!m) return 0;
  if (kind == 1) return (m->aspect_mask >> 1) & 1;
  if (kind == 2) return (m->aspect_mask >> 2) & 1;
  return 0;
}

int launcher_model_renderer_count(const LauncherModel *m) {
  if (!m) return 0;
  if (has_renderer_ids(m)) return std::max(m->renderer_count, 0);
  if (!m->renderer_labels || m->renderer_count <= 0) return 2;
  return m->renderer_count;
}

int launcher_model_renderer_offered(const LauncherModel *m) {
  if (!m) return 0;
  if (m->renderer_offered && has_renderer_ids(m)) return m->renderer_count > 0;
  return m->renderer_offered;
}

const char *launcher_model_renderer_id(const LauncherModel *m) {
  return m ? m->settings.renderer_id : "";
}

const char *launcher_model_renderer_note(const LauncherModel *m) {
  return m ? m->renderer_note : nullptr;
}

int launcher_model_render_pipeline_offered(const LauncherModel *m) {
  return m && m->render_pipeline_offered && m->settings.renderer_index == 1;
}

int launcher_model_render_pipeline_children_enabled(const LauncherModel *m) {
  return launcher_model_render_pipeline_offered(m) && m->settings.render_thread;
}

int launcher_model_quality_offered(const LauncherModel *m) {
  return m && (m->quality_mask & 0xF) && m->quality_apply_cb;
}

int launcher_model_internal_resolution_offered(const LauncherModel *m) {
  return m && internal_res_lists(m) && m->internal_res_count > 0;
}

int launcher_model_internal_resolution_count(const LauncherModel *m) {
  return m && internal_res_lists(m) ? std::max(m->internal_res_count, 0) : 0;
}

int launcher_model_internal_resolution_index(const LauncherModel *m) {
  if (!launcher_model_internal_resolution_offered(m)) return -1;
  for (int i = 0; i < m->internal_res_count; i++)
    if (m->internal_res_values[i] == m->settings.internal_resolution) return i;
  return -1;
}

const char *launcher_model_internal_resolution_note(const LauncherModel *m) {
  return launcher_model_internal_resolution_offered(m) ? m->internal_res_note : nullptr;
}

void launcher_model_apply_internal_resolution_settings(LauncherModel *m) {
  if (launcher_model_internal_resolution_offered(m) &&
      launcher_model_internal_resolution_index(m) < 0)
    m->settings.internal_resolution = m->internal_res_values[0];
}

int launcher_model_normalize_texture_filter(const LauncherModel *m, int value) {
  if (!m || !m->texture_filter_values || m->texture_filter_count <= 0) return value ? 1 : 0;
  for (int i = 0; i < m->texture_filter_count; i++)
    if (m->texture_filter_values[i] == value) return value;
  return m->texture_filter_values[0];
}

int launcher_model_geometry_correction_inert(const LauncherModel *m) {
  if (!m || !m->settings.geometry_correction) return 0;
  if (launcher_model_internal_resolution_offered(m)) return m->settings.internal_resolution == 1;
  return m->settings.supersampling < 2;
}

int launcher_model_scanline_strength_pct(const LauncherModel *m) {
  const int v = m ? m->settings.scanline_strength_pct : 0;
  return v >= 1 && v <= 100 ? v : 50;
}

int launcher_model_can_restore_defaults(const LauncherModel *m) {
  return m ? m->defaults_available : 0;
}

// ---- Labels ----

const char *launcher_model_scale_label(const LauncherModel *m) {
  static char buf[8];
  snprintf(buf, sizeof buf, "%dx", m ? clampi(m->settings.window_scale, 1, 999999) : 1);
  return buf;
}

const char *launcher_model_freq_label(const LauncherModel *m) {
  static char buf[16];
  snprintf(buf, sizeof buf, "%d Hz", m ? m->settings.audio_freq : 0);
  return buf;
}

const char *launcher_model_scaling_filter_label(const LauncherModel *m) {
  if (m && m->settings.sharp_scaling) return "Sharp fractional";
  if (m && m->settings.linear_filtering) return "Linear";
  return "Nearest";
}

const char *launcher_model_aspect_label(const LauncherModel *m) {
  static const char *const kNames[] = {"4:3 (Native)", "16:9 (Widescreen)", "21:9 (Ultrawide)"};
  if (!m) return kNames[0];
  if (m->view_mode_names && m->view_mode_count > 0) {
    const char *n = m->view_mode_names[clampi(m->settings.aspect_index, 0, m->view_mode_count - 1)];
    return n ? n : "";
  }
  return kNames[clampi(m->settings.aspect_index, 0, 2)];
}

const char *launcher_model_view_mode_label(const LauncherModel *m) {
  if (!m) return "Native";
  if (adaptive_on(m)) return "Adaptive";
  if ((m->view_mode_names && m->view_mode_count > 0) || m->aspect_mask)
    return launcher_model_aspect_label(m);
  return m->settings.widescreen ? "16:9 fixed" : "Native";
}

const char *launcher_model_display_layout_label(const LauncherModel *m) {
  if (!m || !m->layout_names || m->layout_count <= 0) return "Default";
  const char *n = m->layout_names[clampi(m->settings.layout_index, 0, m->layout_count - 1)];
  return n ? n : "Default";
}

const char *launcher_model_ws_cells_label(const LauncherModel *m) {
  static char buf[16];
  int cells = m ? m->settings.ws_cells : 0;
  snprintf(buf, sizeof buf, "%d cells", cells == 0 ? 8 : clampi(cells, 1, 16));
  return buf;
}

const char *launcher_model_window_size_label(const LauncherModel *m) {
  static char buf[32];
  int w = m ? m->settings.window_width : 0;
  if (w <= 0) w = 960;
  const int index = m ? m->settings.aspect_index : 0;
  const int h = index <= 0 ? w * 3 / 4 : index == 1 ? w * 9 / 16 : w * 9 / 21;
  snprintf(buf, sizeof buf, "%d \xC3\x97 %d", w, h);
  return buf;
}

const char *launcher_model_renderer_label_at(const LauncherModel *m, int index) {
  if (!m) return "";
  if (has_renderer_ids(m)) {
    if (index < 0 || index >= m->renderer_count) return "";
    const char *label = m->renderer_labels ? m->renderer_labels[index] : nullptr;
    if (label && *label) return label;
    return m->renderer_ids[index] ? m->renderer_ids[index] : "";
  }
  if (m->renderer_labels && m->renderer_count > 0) {
    if (index < 0 || index >= m->renderer_count) return "";
    return m->renderer_labels[index] ? m->renderer_labels[index] : "";
  }
  if (m->profile && m->profile->renderer_names)
    return m->profile->renderer_names[index == 0 ? 0 : 1];
  return index == 0 ? "Software" : "OpenGL";
}

const char *launcher_model_renderer_label(const LauncherModel *m) {
  if (!m) return "";
  int index = m->settings.renderer_index;
  if (!has_renderer_ids(m) && m->renderer_labels && m->renderer_count > 0)
    index = clampi(index, 0, m->renderer_count - 1);
  return launcher_model_renderer_label_at(m, index);
}

const char *launcher_model_internal_resolution_label_at(const LauncherModel *m, int index) {
  if (!m || !internal_res_lists(m) || index < 0 || index >= m->internal_res_count) return "";
  return m->internal_res_labels[index] ? m->internal_res_labels[index] : "";
}

const char *launcher_model_internal_resolution_label(const LauncherModel *m) {
  const int i = launcher_model_internal_resolution_index(m);
  return i < 0 ? "" : launcher_model_internal_resolution_label_at(m, i);
}

const char *launcher_model_quality_label(int index) {
  static const char *const kNames[] = {"", "Low", "Medium", "High", "Ultra", "Custom"};
  return index >= 0 && index <= 5 ? kNames[index] : "";
}

const char *launcher_model_supersampling_label(const LauncherModel *m) {
  static char buf[24];
  const int v = m ? m->settings.supersampling : 1;
  snprintf(buf, sizeof buf, "%dx", v > 1 ? std::min(v, 4) : 1);
  return buf;
}

const char *launcher_model_aa_label(const LauncherModel *m) {
  switch (m ? m->settings.antialiasing : 0) {
    case 0:
      return "Off";
    case 2:
      return "2x";
    case 4:
      return "4x";
    case 8:
      return "8x";
    default:
      return "On";
  }
}

const char *launcher_model_texture_filter_label(const LauncherModel *m) {
  if (m && m->texture_filter_names && m->texture_filter_count > 0) {
    int at = 0;
    for (int i = 0; m->texture_filter_values && i < m->texture_filter_count; i++)
      if (m->texture_filter_values[i] == m->settings.texture_filter) {
        at = i;
        break;
      }
    return m->texture_filter_names[at] ? m->texture_filter_names[at] : "";
  }
  return m && m->settings.texture_filter ? "Bilinear" : "Nearest";
}

const char *launcher_model_fmv_filter_label(const LauncherModel *m) {
  switch (m ? m->settings.fmv_filter : 0) {
    case 1:
      return "Nearest";
    case 2:
      return "Bilinear";
    case 3:
      return "Sharp";
    default:
      return "Bicubic";
  }
}

const char *launcher_model_screen_kind_label(const LauncherModel *m) {
  static const char *const kNames[] = {"Raw", "CRT", "Composite", "Calvitube"};
  const LauncherSystemProfile *p = m ? m->profile : nullptr;
  const int v = m ? m->settings.screen_kind : 0;
  if (p && p->screen_kind_names && p->screen_kind_count > 0)
    return p->screen_kind_names[clampi(v, 0, p->screen_kind_count - 1)];
  return kNames[clampi(v, 0, 3)];
}

const char *launcher_model_interp_fps_label(const LauncherModel *m) {
  static char buf[24];
  const int v = m ? m->settings.interp_fps : 0;
  if (v == 0) return "Display refresh";
  snprintf(buf, sizeof buf, "%d fps", v);
  return buf;
}

const char *launcher_model_rewind_depth_label(const LauncherModel *m) {
  static char buf[16];
  const int v = m ? m->settings.rewind_depth : 0;
  snprintf(buf, sizeof buf, "%d", listed(kDepths, 4, v) ? v : 50);
  return buf;
}

const char *launcher_model_rewind_interval_label(const LauncherModel *m) {
  static char buf[16];
  const int v = m ? m->settings.rewind_interval : 0;
  snprintf(buf, sizeof buf, "%d", listed(kIntervals, 6, v) ? v : 15);
  return buf;
}

const char *launcher_model_vsync_label(const LauncherModel *m) {
  const int v = m ? m->settings.vsync : 1;
  return v == 2 ? "Off" : v == 3 ? "Adaptive" : "On";
}

const char *launcher_model_fullscreen_label(const LauncherModel *m) {
  static const char *const kNames[] = {"Off", "Borderless", "Exclusive"};
  return kNames[clampi(m ? m->settings.fullscreen : 0, 0, 2)];
}

const char *launcher_model_language_label(const LauncherModel *m) {
  if (!m || !m->language_names || m->language_count <= 0) return "";
  const char *n = m->language_names[clampi(m->settings.language_index, 0, m->language_count - 1)];
  return n ? n : "";
}

const char *launcher_model_deadzone_pct_label(const LauncherModel *m) {
  static char buf[8];
  snprintf(buf, sizeof buf, "%d%%", clampi(m ? m->settings.deadzone_pct[0] : 0, 0, 50));
  return buf;
}

// ---- Restore Defaults ----

void launcher_model_request_restore_defaults(LauncherModel *m) {
  if (m && m->defaults_available) m->restore_prompt_open = 1;
}

void launcher_model_cancel_restore_defaults(LauncherModel *m) {
  if (m) m->restore_prompt_open = 0;
}

void launcher_model_restore_defaults(LauncherModel *m) {
  if (!m || !m->defaults_available) return;
  launcher_settings &s = m->settings;
  s = m->default_settings;
  if (!listed(kDepths, 4, s.rewind_depth)) s.rewind_depth = 50;
  if (!listed(kIntervalsKept, 5, s.rewind_interval)) s.rewind_interval = 15;
  s.run_ahead = clampi(s.run_ahead, 0, 4);
  m->restore_prompt_open = 0;
}
