// The launcher model: building it from the host's records, the views and the
// PLAY rule.
#include "launcher/launcher_model.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "launcher/launcher_discs.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_model_memcard.h"
#include "launcher/launcher_settings_ops.h"

void launcher_copy_text(char *out, size_t size, const char *text) {
  if (!out || !size) return;
  if (!text) text = "";
  size_t n = strlen(text);
  if (n > size - 1) n = size - 1;
  memmove(out, text, n);
  out[n] = 0;
}

const char *launcher_view_name(unsigned index) {
  static const char *const kViewNames[] = {"Dashboard", "Settings",     "Controller", "Netplay",
                                           "Mods",      "Assist Tools", "Credits",    "Lobby"};
  return index < 8 ? kViewNames[index] : "?";
}

namespace {
template <typename T>
T clamp_to(T v, T lo, T hi) {
  return v < lo ? lo : v > hi ? hi : v;
}

uint8_t flag(int32_t v) {
  return v ? 1 : 0;
}

// A host list with its count: stored only when the count is above 0.
template <typename L>
void take_list(L *out, int32_t *out_count, L list, int32_t count) {
  if (list && count > 0) {
    *out = list;
    *out_count = count;
  } else {
    *out = nullptr;
    *out_count = 0;
  }
}

bool is_netplay_view(int view) {
  return view == kLauncherViewNetplay || view == kLauncherViewLobby ||
         view == kLauncherViewNetplayMode || view == kLauncherViewAccount;
}

void enter_netplay_views(LauncherModel *m, int view) {
  if (!m->netplay_enabled || m->netplay_view_active) return;
  m->netplay_view_active = 1;
  if (m->netplay_view_cb) m->netplay_view_cb(1, view);
}

void copy_config(LauncherModel *m, const launcher_config *c) {
  launcher_copy_text(m->game_title, sizeof m->game_title,
                     c->game_title ? c->game_title : "Unknown Game");
  launcher_copy_text(m->game_region, sizeof m->game_region, c->game_region);
  launcher_copy_text(m->system_name, sizeof m->system_name, c->system_name);
  launcher_copy_text(m->content_cache_path, sizeof m->content_cache_path, c->content_cache_path);
  m->widescreen_offered = flag(c->widescreen_offered);
  m->msu1_offered = flag(c->msu1_offered);
  m->msu1_help = c->msu1_help;
  m->msu1_patch_path = c->msu1_patch_path;
  m->sram_offered = c->sram_path != nullptr;
  m->sram_path = c->sram_path;
  m->solar_offered = flag(c->solar_offered);
  m->resume_mode = flag(c->resume_mode);
  m->open_launcher_hotkey_offered = flag(c->open_launcher_hotkey_offered);
  m->integer_scale_offered = flag(c->integer_scale_offered);
  m->hdpack_offered = flag(c->hdpack_offered);

  m->password_text_path = c->password_text_path;
  m->password_label_fallback = c->password_label_fallback;
  m->password_record_path = c->password_record_path;
  m->password_label = c->password_label;
  m->password_file_size = c->password_file_size;
  m->password_record_offset = c->password_record_offset;
  m->lumrod_offered = flag(c->lumrod_offered);

  m->disc_identify_cb = c->disc_identify_cb;
  m->sbi_resolve_cb = c->sbi_resolve_cb;
  m->memcard_inspect_cb = c->memcard_inspect_cb;
  m->bios_check_cb = c->bios_check_cb;
  m->bios_inspect_cb = c->bios_inspect_cb;
  m->bios_inspect_user = c->bios_inspect_user;
  m->sidecars_via_host = flag(c->sidecars_via_host);
  m->sidecar_cb = c->sidecar_cb;
  m->multi_disc_sidecar_cb = c->multi_disc_sidecar_cb;
  m->sidecar_user = c->sidecar_user;

  m->setup_offered = flag(c->setup_offered);
  if (m->setup_offered) {
    m->setup_flag = c->setup_flag;
    m->setup_title = c->setup_title;
    m->setup_text = c->setup_text;
    for (int i = 0; i < 3; i++) m->setup_texts[i] = c->setup_texts[i];
    m->prepare_disc_cb = c->prepare_disc_cb;
    m->prepare_disc_progress_cb = c->prepare_disc_progress_cb;
    m->rebuild_cb = c->rebuild_cb;
    m->build_after_prepare = flag(c->build_after_prepare);
    m->relaunch_after_build = flag(c->relaunch_after_build);
    m->rebuild_status = c->rebuild_status;
    m->build_complete_text = c->build_complete_text;
    m->pgo_optimize_cb = c->pgo_optimize_cb;
    m->pgo_status = c->pgo_status;
    m->pgo_complete_text = c->pgo_complete_text;
    m->fmv_timing_cb = c->fmv_timing_cb;
    m->fmv_timing_status = c->fmv_timing_status;
    m->fmv_timing_done_text = c->fmv_timing_done_text;
    m->setup_requires_prepare = flag(c->setup_requires_prepare);
    m->toolchain_needed = flag(c->toolchain_needed);
    m->toolchain_present_cb = c->toolchain_present_cb;
    m->toolchain_ensure_cb = c->toolchain_ensure_cb;
    m->toolchain_version_cb = c->toolchain_version_cb;
    m->toolchain_missing_text_cb = c->toolchain_missing_text_cb;
  }
  m->bios_prepare_cb = c->bios_prepare_cb;
  m->bios_prepare_title = c->bios_prepare_title;
  m->bios_prepare_note = c->bios_prepare_note;
  m->bios_prepare_button = c->bios_prepare_button;
  m->bios_prepare_status = c->bios_prepare_status;
  m->bios_ready_text = c->bios_ready_text;

  m->boxart_path = c->boxart_path;
  m->ccradle_ports = clamp_to(c->ccradle_ports, 0, 4);
  m->ccradle_inspect_cb = c->ccradle_inspect_cb;
  take_list(&m->audio_device_names, &m->audio_device_count, c->audio_device_names,
            c->audio_device_count);
  m->renderer_labels = c->renderer_labels;
  m->renderer_ids = c->renderer_ids;
  m->renderer_count = c->renderer_count;
  m->renderer_note = c->renderer_note;
  m->internal_res_labels = c->internal_res_labels;
  m->internal_res_values = c->internal_res_values;
  m->internal_res_count = c->internal_res_count;
  m->internal_res_note = c->internal_res_note;
  m->render_thread_offered = flag(c->render_thread_offered);
  m->render_pipeline_offered = flag(c->render_pipeline_offered);
  m->quality_mask = c->quality_mask;
  m->quality_detected = c->quality_detected;
  m->display_texts[0] = c->display_texts[0];
  m->display_texts[1] = c->display_texts[1];
  m->dynamic_resolution_offered = flag(c->dynamic_resolution_offered);
  m->detected_hardware_text = c->detected_hardware_text;
  m->credits_text = c->credits_text;
  m->quality_apply_cb = c->quality_apply_cb;
  m->quality_detect_cb = c->quality_detect_cb;

  m->bind_tables_hidden = flag(c->bind_tables_hidden);
  m->mouse_offered = flag(c->mouse_offered);
  m->gyro_offered = flag(c->gyro_offered);
  m->sharp_filter_offered = flag(c->sharp_filter_offered);
  m->affine_smoothing_offered = flag(c->affine_smoothing_offered);
  m->frame_blend_offered = flag(c->frame_blend_offered);
  m->run_ahead_offered = flag(c->run_ahead_offered);
  m->shader_offered = flag(c->shader_offered);
  m->netplay_enabled = c->netplay_offered && c->netplay_callbacks;
  m->netplay_view_cb = c->netplay_view_cb;
  m->netplay_callbacks = c->netplay_callbacks;
  m->mod_provider = c->mod_provider;
  if (m->netplay_enabled && c->netplay_modes && c->netplay_mode_count > 0) {
    m->netplay_modes = c->netplay_modes;
    m->netplay_mode_count = clamp_to(c->netplay_mode_count, 0, 16);
  }

  m->rom_patch_offered = flag(c->rom_patch_offered);
  m->patch_label = c->patch_label;
  m->patch_cache_dir = c->patch_cache_dir;
  m->expected_patched_sha1 = c->expected_patched_sha1;

  take_list(&m->view_mode_names, &m->view_mode_count, c->view_mode_names, c->view_mode_count);
  m->view_mode_row_offered = flag(c->view_mode_row_offered);
  m->aspect_row_label = c->aspect_row_label;
  m->aspect_row_hint = c->aspect_row_hint;
  m->adaptive_view_offered = flag(c->adaptive_view_offered);
  take_list(&m->layout_names, &m->layout_count, c->layout_names, c->layout_count);

  m->assist_offered = flag(c->assist_offered);
  m->assist_text = c->assist_text;
  m->assist_text2 = c->assist_text2;
  m->virtual_stylus_offered = flag(c->virtual_stylus_offered);
  m->binds_in_settings = flag(c->binds_in_settings);
  m->assist_action_names = c->assist_action_names;
  m->assist_action_count = clamp_to(c->assist_action_count, 0, 8);
  if (!m->assist_action_names) m->assist_action_count = 0;
  m->assist_mask_action =
      c->assist_mask_action >= 1 && c->assist_mask_action <= m->assist_action_count
          ? c->assist_mask_action - 1
          : -1;
  m->ff_speed_min = c->ff_speed_min < 1 ? 2 : c->ff_speed_min;
  m->ff_speed_max = std::max(c->ff_speed_max, m->ff_speed_min);

  m->max_players = c->max_players == 0 ? 2 : clamp_to(c->max_players, 1, 8);
  m->rom_crc32 = c->rom_crc32;
  m->has_rom_crc32 = flag(c->has_rom_crc32);
  m->rom_sha256 = c->rom_sha256;
  m->has_rom_sha256 = c->rom_sha256 ? c->has_rom_sha256 : 0;
  m->rom_sha1_list = c->rom_sha1_list;
  m->rom_sha1_count = c->rom_sha1_list ? c->rom_sha1_count : 0;
  take_list(&m->rom_variants, &m->rom_variant_count, c->rom_variants, c->rom_variant_count);
  m->rom_hint = c->rom_hint;
  m->identify_cb = c->identify_cb;
  m->identify_user = c->identify_user;

  m->player_source_offered = flag(c->player_source_offered);
  m->pad_mode_offered = flag(c->pad_mode_offered);
  m->default_pad_mode = clamp_to(c->default_pad_mode, 0, 2);
  m->ccradle_offered = flag(c->ccradle_offered);
  m->aspect_mask = c->aspect_mask;
  m->window_size_offered = flag(c->window_size_offered);
  m->renderer_offered = flag(c->renderer_offered);
  m->internal_resolution_offered = flag(c->internal_resolution_offered);
  m->antialiasing_offered = flag(c->antialiasing_offered);
  m->texture_filter_offered = flag(c->texture_filter_offered);
  if (c->texture_filter_names && c->texture_filter_values && c->texture_filter_count > 0) {
    m->texture_filter_names = c->texture_filter_names;
    m->texture_filter_values = c->texture_filter_values;
    m->texture_filter_count = c->texture_filter_count;
  }
  m->fmv_filter_offered = flag(c->fmv_filter_offered);
  m->screen_model_offered = flag(c->screen_model_offered);
  m->scanlines_offered = flag(c->scanlines_offered);
  take_list(&m->game_list, &m->game_list_count, c->game_list, c->game_list_count);
  m->game_list_label = c->game_list_label;
  m->frame_interp_offered = flag(c->frame_interp_offered);
  m->spu_hq_offered = flag(c->spu_hq_offered);
  m->rewind_offered = flag(c->rewind_offered);
  m->vsync_offered = flag(c->vsync_offered);
  m->skip_fmv_offered = flag(c->skip_fmv_offered);
  m->turbo_loads_offered = flag(c->turbo_loads_offered);
  m->perspective_offered = flag(c->perspective_offered);
  m->bios_required = flag(c->bios_required);
  m->bios_name = c->bios_name;
  take_list(&m->bios_patterns, &m->bios_pattern_count, c->bios_patterns, c->bios_pattern_count);
  m->bios_text = c->bios_text;
  m->deadzone_steps = flag(c->deadzone_steps);
  m->identity_offered = flag(c->identity_offered);
  m->identity_text = c->identity_text;
  launcher_copy_text(m->content_noun, sizeof m->content_noun,
                     c->content_noun ? c->content_noun : "ROM");
  take_list(&m->language_names, &m->language_count, c->language_names, c->language_count);

  // Leading disc rows with a default path.
  int rows = 0;
  for (int i = 0; c->disc_slots && i < std::min(c->disc_slot_count, 8); i++) {
    if (!c->disc_slots[i].default_path || !*c->disc_slots[i].default_path) break;
    rows++;
  }
  m->disc_slots = rows ? c->disc_slots : nullptr;
  m->disc_slot_count = rows;
}

void normalise_settings(LauncherModel *m) {
  launcher_settings &s = m->settings;
  if (s.netplay_mode_index < 0 || s.netplay_mode_index >= m->netplay_mode_count)
    s.netplay_mode_index = 0;
  m->disc_selected = m->disc_slot_count > 0
                         ? clamp_to(s.disc_number - 1, 0, m->disc_slot_count - 1)
                         : -1;
  if (s.rewind_depth != 50 && s.rewind_depth != 100 && s.rewind_depth != 150 &&
      s.rewind_depth != 200)
    s.rewind_depth = 50;
  if (s.rewind_interval != 1 && s.rewind_interval != 4 && s.rewind_interval != 8 &&
      s.rewind_interval != 12 && s.rewind_interval != 15)
    s.rewind_interval = 15;
}

void netplay_defaults(LauncherModel *m) {
  const RevozeLauncherCNetplayCallbacks *cb = m->netplay_callbacks;
  launcher_settings &s = m->settings;
  if (!s.player_name[0] && cb && cb->saved_player_name) {
    const char *saved = cb->saved_player_name(cb->user_data);
    launcher_copy_text(s.player_name, sizeof s.player_name, saved);
  }
  launcher_copy_text(m->netplay_player_name, sizeof m->netplay_player_name, s.player_name);
  if (cb && cb->lobby_url)
    launcher_copy_text(m->lobby_url, sizeof m->lobby_url, cb->lobby_url(cb->user_data));
  if (s.player_name[0])
    snprintf(m->lobby_title, sizeof m->lobby_title, "%s's Lobby", s.player_name);
  launcher_copy_text(m->host_port, sizeof m->host_port, "7777");
  launcher_copy_text(m->host_ip, sizeof m->host_ip, "Detecting...");
  launcher_copy_text(m->join_address, sizeof m->join_address, "127.0.0.1");
  launcher_copy_text(m->join_port, sizeof m->join_port, "7777");
  m->input_delay = 6;
  m->input_prediction = 10;
  m->rollback_enabled = 1;
  m->selected_lobby = -1;
}

void room_size(LauncherModel *m) {
  const RevozeLauncherCNetplayCallbacks *cb = m->netplay_callbacks;
  int size = 0;
  if (cb && cb->room_max_players) size = cb->room_max_players(cb->user_data, 0);
  if (size >= 2) {
    size = std::min(size, 8);
  } else {
    size = std::min(m->max_players, 8);
    if (size == 1) size = 2;
  }
  m->netplay_max_players = size;
  if (cb && cb->set_room_max_players) {
    int r = cb->set_room_max_players(cb->user_data, size);
    if (r >= 0) m->rollback_enabled = r ? 1 : 0;
  }
}

void normalise_pad_modes(LauncherModel *m) {
  if (!m->player_source_offered) return;
  launcher_settings &s = m->settings;
  const LauncherSystemProfile *p = m->profile;
  for (int i = 0; i < 8; i++) {
    if (!m->pad_mode_offered) {
      s.pad_mode[i] = m->default_pad_mode;
    } else if (p && p->pad_modes && p->pad_mode_count > 0) {
      bool listed = false;
      for (int r = 0; r < p->pad_mode_count; r++) listed |= p->pad_modes[r].mode == s.pad_mode[i];
      if (!listed) s.pad_mode[i] = p->pad_modes[0].mode;
    } else {
      if (s.pad_mode[i] == 0) s.pad_mode[i] = 1;
      if (s.player_source[i] == 1) s.pad_mode[i] = 2;
    }
  }
}

bool in_list(const int32_t *values, int count, int32_t v) {
  for (int i = 0; values && i < count; i++)
    if (values[i] == v) return true;
  return false;
}

void normalise_display(LauncherModel *m) {
  launcher_settings &s = m->settings;
  if (m->view_mode_count > 0) {
    s.aspect_index = clamp_to(s.aspect_index, 0, m->view_mode_count - 1);
  } else if (m->aspect_mask) {
    if (s.aspect_index <= 0) {
      s.aspect_index = 0;
    } else {
      int capped = std::min(s.aspect_index, 2);
      if (launcher_model_aspect_offered(m, capped))
        s.aspect_index = capped;
      else
        s.aspect_index = (launcher_model_aspect_offered(m, 1) && s.aspect_index != 1) ? 1 : 0;
    }
  }
  s.layout_index = m->layout_count > 0 ? clamp_to(s.layout_index, 0, m->layout_count - 1) : 0;
  if (m->window_size_offered && s.window_width != 960 && s.window_width != 1280 &&
      s.window_width != 1600 && s.window_width != 1920)
    s.window_width = 960;
  if (m->internal_resolution_offered) {
    s.supersampling = clamp_to(s.supersampling, 1, 4);
    if (m->internal_res_values && m->internal_res_count > 0 &&
        !in_list(m->internal_res_values, m->internal_res_count, s.internal_resolution))
      s.internal_resolution = m->internal_res_values[0];
  }
  if (m->screen_model_offered) {
    int n = m->profile && m->profile->screen_kind_names && m->profile->screen_kind_count > 0
                ? m->profile->screen_kind_count
                : 4;
    s.screen_kind = clamp_to(s.screen_kind, 0, n - 1);
  }
  if (m->texture_filter_offered) {
    if (m->texture_filter_count > 0) {
      if (!in_list(m->texture_filter_values, m->texture_filter_count, s.texture_filter))
        s.texture_filter = m->texture_filter_values[0];
    } else {
      s.texture_filter = s.texture_filter ? 1 : 0;
    }
  }
  if (m->fmv_filter_offered && (s.fmv_filter < 1 || s.fmv_filter > 4)) s.fmv_filter = 4;
  launcher_model_apply_renderer_settings(m);
  if (m->frame_interp_offered) {
    static const int32_t kRates[] = {0, 90, 120, 144, 165, 240};
    if (!in_list(kRates, 6, s.interp_fps)) s.interp_fps = 0;
  }
  if (m->vsync_offered && (s.vsync < 1 || s.vsync > 3)) s.vsync = 1;
  s.language_index =
      m->language_count > 0 ? clamp_to(s.language_index, 0, m->language_count - 1) : 0;
}

void netplay_autostart(LauncherModel *m, const launcher_config *c) {
  const RevozeLauncherCNetplayCallbacks *cb = m->netplay_callbacks;
  if (!c->netplay_autostart || !m->netplay_enabled || !cb) return;
  int in_lobby = cb->in_lobby ? cb->in_lobby(cb->user_data) : 0;
  enter_netplay_views(m, kLauncherViewNetplay);
  m->view = kLauncherViewNetplay;
  m->lobby_connect_requested = 1;
  m->netplay_autostart_mark = 1;
  if (in_lobby) {
    const char *text = c->netplay_autostart_text;
    if (text && *text) {
      launcher_copy_text(m->direct_address, sizeof m->direct_address, text);
      m->lobby_is_direct = 1;
    } else {
      m->direct_address[0] = 0;
      m->lobby_is_direct = 0;
    }
    if (cb->rollback_enabled) m->rollback_enabled = cb->rollback_enabled(cb->user_data) ? 1 : 0;
    if (cb->input_delay) {
      int d = cb->input_delay(cb->user_data);
      m->input_delay = d <= 1 ? 6 : d;
    }
  } else {
    m->direct_address[0] = 0;
    m->lobby_is_direct = 0;
  }
}

void toolchain_state(LauncherModel *m) {
  if (!m->toolchain_needed) {
    m->toolchain_ready = 1;
    m->wizard_advance = 1;
    return;
  }
  if (m->toolchain_present_cb && m->toolchain_present_cb(m, 0)) {
    m->toolchain_ready = 1;
    m->toolchain_update_available = 0;
    if (m->toolchain_version_cb) {
      char installed[64] = {}, latest[64] = {};
      int update = m->toolchain_version_cb(installed, 64, latest, 64);
      launcher_copy_text(m->toolchain_installed_version, 64, installed);
      launcher_copy_text(m->toolchain_latest_version, 64, latest);
      if (update) m->toolchain_update_available = 1;
    }
  } else {
    m->toolchain_ready = 0;
    m->toolchain_update_available = 0;
    m->toolchain_installed_version[0] = m->toolchain_latest_version[0] = 0;
    const char *missing = m->toolchain_missing_text_cb ? m->toolchain_missing_text_cb() : nullptr;
    if (missing && *missing) launcher_copy_text(m->job_status, sizeof m->job_status, missing);
  }
  if (!m->setup_wizard_open)
    m->wizard_advance = 1;
  else if (!m->toolchain_ready)
    m->wizard_advance = 0;
  else
    m->wizard_advance = m->toolchain_update_available ? m->toolchain_keep : 1;
}

void capture_labels(LauncherModel *m) {
  int n = m->profile ? m->profile->pad_button_count : 12;
  if (m->profile && n < 1) return;
  n = clamp_to(n, 1, 24);
  for (int b = 0; b < std::min(n, 12); b++) {
    const char *name = m->profile && m->profile->pad_buttons ? m->profile->pad_buttons[b].name
                                                              : kVexalPadButtons[b].name;
    launcher_copy_text(m->button_labels[b], sizeof m->button_labels[b], name);
  }
  for (int p = 0; p < 8; p++)
    for (int b = 0; b < n; b++) {
      launcher_copy_text(m->key_labels[p][b], 32, "(unbound)");
      launcher_copy_text(m->alt_key_labels[p][b], 32, "(unbound)");
      launcher_copy_text(m->pad_labels[p][b], 32, "(unbound)");
    }
  memset(m->capture_label_pairs, 0, sizeof m->capture_label_pairs);
}
}  // namespace

void launcher_model_init(LauncherModel *m, const launcher_settings *settings,
                         const launcher_config *c, const char *rom_path) {
  if (!m) return;
  memset(static_cast<void *>(m), 0, sizeof *m);
  if (c) {
    copy_config(m, c);
  } else {
    launcher_copy_text(m->game_title, sizeof m->game_title, "Unknown Game");
    launcher_copy_text(m->content_noun, sizeof m->content_noun, "ROM");
    m->max_players = 2;
    m->assist_mask_action = -1;
    m->ff_speed_min = m->ff_speed_max = 2;
  }
  launcher_settings &s = m->settings;
  if (settings) s = *settings;
  normalise_settings(m);

  // Patches: an enabled patch needs a file; the last preparation is forgotten.
  if (m->rom_patch_offered) {
    if (!s.rom_patch_path[0]) s.rom_patch_enabled = 0;
  } else {
    s.rom_patch_enabled = 0;
    s.rom_patch_path[0] = 0;
  }
  s.patched_source_path[0] = 0;
  s.patched_sha1[0] = 0;
  s.patched_crc32[0] = 0;

  s.fast_forward_speed = s.fast_forward_speed <= 0
                             ? m->ff_speed_min
                             : clamp_to(s.fast_forward_speed, m->ff_speed_min, m->ff_speed_max);

  if (c && c->assist_key_defaults && c->assist_pad_defaults) {
    memcpy(m->assist_key_defaults, c->assist_key_defaults, sizeof m->assist_key_defaults);
    memcpy(m->assist_pad_defaults, c->assist_pad_defaults, sizeof m->assist_pad_defaults);
    for (int a = 0; a < m->assist_action_count; a++) {
      if (s.assist_key_binds[a] == 0) s.assist_key_binds[a] = m->assist_key_defaults[a];
      if (s.assist_pad_binds[a] == 0) s.assist_pad_binds[a] = m->assist_pad_defaults[a];
    }
  } else {
    memcpy(m->assist_key_defaults, s.assist_key_binds, sizeof m->assist_key_defaults);
    memcpy(m->assist_pad_defaults, s.assist_pad_binds, sizeof m->assist_pad_defaults);
  }

  if (m->sharp_filter_offered) {
    s.linear_filtering = s.linear_filtering ? 1 : 0;
    if (s.linear_filtering) s.sharp_scaling = 0;
  }
  if (m->frame_blend_offered) s.frame_blend = s.frame_blend ? 1 : 0;
  if (m->run_ahead_offered) s.run_ahead = clamp_to(s.run_ahead, 0, 4);

  memset(&s.netplay_launch, 0, sizeof s.netplay_launch);
  netplay_defaults(m);

  if (c && c->default_settings) {
    m->default_settings = *c->default_settings;
    m->defaults_available = 1;
  }
  s.adaptive_view = m->adaptive_view_offered ? (s.adaptive_view ? 1 : 0) : 0;
  for (int i = 0; i < 2; i++) s.memcard_inserted[i] = s.memcard_inserted[i] >= 0 ? 1 : 0;

  int profile_limit = 2;
  m->profile = launcher_choose_profile(c, &profile_limit);
  m->max_players = std::min(m->max_players, profile_limit);
  room_size(m);
  normalise_pad_modes(m);
  for (int port = 0; port < 4; port++) lm_inspect_ccradle(m, port);
  normalise_display(m);

  if (m->deadzone_steps) {
    int d = clamp_to(s.deadzone_pct[0] - s.deadzone_pct[0] % 5, 0, 50);
    s.deadzone_pct[0] = s.deadzone_pct[1] = d;
  }
  if (m->mouse_offered) {
    if (s.mouse_sensitivity <= 0) {
      s.player_source[0] = 1;
      s.kbm_enabled = 1;
      s.mouse_sensitivity = 0.06f;
      s.mouse_invert_x = 0;
      s.mouse_invert_y = 1;
      s.mouse_binds[0] = 0;
      s.mouse_binds[1] = 2;
      s.mouse_binds[2] = -1;
    } else {
      s.mouse_sensitivity = clamp_to(s.mouse_sensitivity, 0.01f, 0.5f);
    }
  }
  if (m->gyro_offered)
    s.gyro_sensitivity =
        s.gyro_sensitivity <= 0 ? 1.0f : clamp_to(s.gyro_sensitivity, 0.25f, 4.0f);
  if (m->profile && m->profile->widescreen_cells)
    s.ws_cells = s.ws_cells == 0 ? 8 : clamp_to(s.ws_cells, 1, 16);

  // Content: the path given when it opens, else the first cache file that
  // names an existing file.
  char path[1024];
  lm_restore_cached_content(m, rom_path, path);
  launcher_model_set_rom(m, rom_path || path[0] ? path : nullptr);
  launcher_model_password_reload(m);
  for (int card = 0; card < 2; card++) lm_inspect_memcard(m, card);

  m->view = kLauncherViewDashboard;
  m->launcher_result = kLauncherResultRunning;
  m->config_player = 0;
  m->wizard_advance = 1;
  m->toolchain_download = 1;
  m->job_running = 0;
  m->job_phase = 0;
  m->job_progress = -1;
  m->prepare_done = 0;
  m->built_output_path[0] = 0;

  if (c) {
    if (!m->toolchain_needed) {
      m->toolchain_present_cb = nullptr;
      m->toolchain_version_cb = nullptr;
      m->toolchain_missing_text_cb = nullptr;
      m->toolchain_ensure_cb = nullptr;
    }
    launcher_model_refresh_bios_status(m);
    netplay_autostart(m, c);
    if (m->setup_offered &&
        (!m->rom_chosen || strcmp(m->rom_size_text, "--") == 0 || c->setup_wizard_forced ||
         (m->bios_required && !m->bios_present)))
      m->setup_wizard_open = 1;
  }
  toolchain_state(m);
  capture_labels(m);
}

void launcher_model_set_view(LauncherModel *m, int view) {
  if (!m || view < 0 || view > 9) return;
  if (view == kLauncherViewDashboard) {
    if (m->netplay_view_active) {
      m->netplay_view_active = 0;
      if (m->netplay_view_cb) m->netplay_view_cb(0, view);
    }
    if (m->view == kLauncherViewNetplay) m->netplay_autostart_mark = 0;
    m->view = 0;
    return;
  }
  if (is_netplay_view(view)) enter_netplay_views(m, view);
  if (m->view == kLauncherViewNetplay && view != kLauncherViewNetplay)
    m->netplay_autostart_mark = 0;
  m->view = view;
}

void launcher_model_open_config(LauncherModel *m, int player) {
  if (!m) return;
  m->view = kLauncherViewController;
  m->config_player = clamp_to(player, 0, 7);
}

int launcher_model_can_launch(const LauncherModel *m) {
  if (!m || !m->rom_chosen || strcmp(m->rom_size_text, "--") == 0) return 0;
  if (m->rom_patch_offered && m->settings.rom_patch_enabled && !m->settings.rom_patch_path[0])
    return 0;
  if (m->profile && m->profile->disc_based) {
    if (lm_disc_verdict_forbids(m)) return 0;
  } else if (launcher_model_rom_has_fingerprint(m) && m->verdict != kVerdictVerified) {
    return 0;
  }
  if (m->bios_required && !m->bios_usable) return 0;
  if (m->job_running) return 0;
  return 1;
}
