// The small operations through which the screens change the model's working
// settings (cycles, toggles, sets and deltas), the queries and label texts of
// the settings rows, the graphics quality presets and Restore Defaults. An
// operation on a setting the host does not offer does nothing. Labels that
// format a number return a buffer of their own, valid until their next call.
#pragma once

struct LauncherModel;

// Cycles.
void launcher_model_cycle_scale(LauncherModel *m);
void launcher_model_cycle_freq(LauncherModel *m);
void launcher_model_cycle_window_size(LauncherModel *m);
void launcher_model_cycle_supersampling(LauncherModel *m);
void launcher_model_cycle_aa(LauncherModel *m);
void launcher_model_cycle_fmv_filter(LauncherModel *m);
void launcher_model_cycle_interp_fps(LauncherModel *m);
void launcher_model_cycle_rewind_depth(LauncherModel *m);
void launcher_model_cycle_rewind_interval(LauncherModel *m);
void launcher_model_cycle_vsync(LauncherModel *m);
int launcher_model_cycle_fullscreen(LauncherModel *m);
void launcher_model_cycle_screen_kind(LauncherModel *m);
void launcher_model_cycle_display_layout(LauncherModel *m);
void launcher_model_cycle_language(LauncherModel *m);
int launcher_model_cycle_deadzone_pct(LauncherModel *m);
void launcher_model_cycle_scaling_filter(LauncherModel *m);
void launcher_model_cycle_view_mode(LauncherModel *m);
void launcher_model_cycle_aspect(LauncherModel *m);

// Sets and deltas.
void launcher_model_set_scale(LauncherModel *m, int scale);
void launcher_model_set_run_ahead(LauncherModel *m, int frames);
void launcher_model_volume_delta(LauncherModel *m, int delta);
int launcher_model_ws_cells_delta(LauncherModel *m, int delta);
void launcher_model_set_vsync(LauncherModel *m, int value);
void launcher_model_set_fullscreen(LauncherModel *m, int value);
void launcher_model_set_scanline_strength_pct(LauncherModel *m, int pct);
void launcher_model_set_shader_path(LauncherModel *m, const char *path);
void launcher_model_clear_shader_path(LauncherModel *m);
void launcher_model_set_internal_resolution(LauncherModel *m, int index);
void launcher_model_set_renderer(LauncherModel *m, int index);
void launcher_model_set_renderer_id(LauncherModel *m, const char *id);
void launcher_model_apply_renderer_settings(LauncherModel *m);
void launcher_model_toggle_renderer(LauncherModel *m);
void launcher_model_quality_select(LauncherModel *m, int preset);
void launcher_model_quality_redetect(LauncherModel *m);
void launcher_model_quality_track(LauncherModel *m);

// Toggles.
void launcher_model_toggle_filter(LauncherModel *m);
void launcher_model_toggle_affine_filter(LauncherModel *m);
void launcher_model_toggle_frame_blend(LauncherModel *m);
void launcher_model_toggle_widescreen(LauncherModel *m);
void launcher_model_toggle_adaptive_view(LauncherModel *m);
void launcher_model_toggle_texture_filter(LauncherModel *m);
int launcher_model_toggle_geometry_correction(LauncherModel *m);
void launcher_model_toggle_perspective_texturing(LauncherModel *m);
void launcher_model_toggle_scanlines(LauncherModel *m);
void launcher_model_toggle_frame_interp(LauncherModel *m);
void launcher_model_toggle_spu_hq(LauncherModel *m);
void launcher_model_toggle_rewind_enabled(LauncherModel *m);
void launcher_model_toggle_vsync(LauncherModel *m);
void launcher_model_toggle_skip_fmv(LauncherModel *m);
int launcher_model_toggle_turbo_loads(LauncherModel *m);
int launcher_model_toggle_fullscreen(LauncherModel *m);

// Queries.
int launcher_model_aspect_offered(const LauncherModel *m, int kind);
int launcher_model_renderer_count(const LauncherModel *m);
int launcher_model_renderer_offered(const LauncherModel *m);
const char *launcher_model_renderer_id(const LauncherModel *m);
const char *launcher_model_renderer_note(const LauncherModel *m);
int launcher_model_render_pipeline_offered(const LauncherModel *m);
int launcher_model_render_pipeline_children_enabled(const LauncherModel *m);
int launcher_model_quality_offered(const LauncherModel *m);
int launcher_model_internal_resolution_offered(const LauncherModel *m);
int launcher_model_internal_resolution_count(const LauncherModel *m);
int launcher_model_internal_resolution_index(const LauncherModel *m);
const char *launcher_model_internal_resolution_note(const LauncherModel *m);
void launcher_model_apply_internal_resolution_settings(LauncherModel *m);
int launcher_model_normalize_texture_filter(const LauncherModel *m, int value);
int launcher_model_geometry_correction_inert(const LauncherModel *m);
int launcher_model_scanline_strength_pct(const LauncherModel *m);
int launcher_model_can_restore_defaults(const LauncherModel *m);

// Labels.
const char *launcher_model_scale_label(const LauncherModel *m);
const char *launcher_model_freq_label(const LauncherModel *m);
const char *launcher_model_scaling_filter_label(const LauncherModel *m);
const char *launcher_model_view_mode_label(const LauncherModel *m);
const char *launcher_model_aspect_label(const LauncherModel *m);
const char *launcher_model_display_layout_label(const LauncherModel *m);
const char *launcher_model_ws_cells_label(const LauncherModel *m);
const char *launcher_model_window_size_label(const LauncherModel *m);
const char *launcher_model_renderer_label(const LauncherModel *m);
const char *launcher_model_renderer_label_at(const LauncherModel *m, int index);
const char *launcher_model_internal_resolution_label_at(const LauncherModel *m, int index);
const char *launcher_model_internal_resolution_label(const LauncherModel *m);
const char *launcher_model_quality_label(int index);
const char *launcher_model_supersampling_label(const LauncherModel *m);
const char *launcher_model_aa_label(const LauncherModel *m);
const char *launcher_model_texture_filter_label(const LauncherModel *m);
const char *launcher_model_fmv_filter_label(const LauncherModel *m);
const char *launcher_model_screen_kind_label(const LauncherModel *m);
const char *launcher_model_interp_fps_label(const LauncherModel *m);
const char *launcher_model_rewind_depth_label(const LauncherModel *m);
const char *launcher_model_rewind_interval_label(const LauncherModel *m);
const char *launcher_model_vsync_label(const LauncherModel *m);
const char *launcher_model_fullscreen_label(const LauncherModel *m);
const char *launcher_model_language_label(const LauncherModel *m);
const char *launcher_model_deadzone_pct_label(const LauncherModel *m);

// Restore Defaults.
void launcher_model_request_restore_defaults(LauncherModel *m);
void launcher_model_cancel_restore_defaults(LauncherModel *m);
void launcher_model_restore_defaults(LauncherModel *m);
