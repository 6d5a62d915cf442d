// Content operations of the launcher model: verifying the chosen content
// against the host's requirement, the content cache and sidecar files, the
// ROM patches and the accessories and side content. Like every model
// operation they take the model first, do nothing on a null model and leave
// failures as model state with a one-line text.
#pragma once
#include <cstddef>
#include <cstdint>

#include "launcher/launcher_model.h"

// --- Content verification ---------------------------------------------------
// Chooses the content (null or empty: nothing) and computes its size text,
// digests, verdict, identification and explanation.
void launcher_model_set_rom(LauncherModel *model, const char *path);
// The verdict's headline, formatted with the content noun; the formatter's count.
int launcher_model_rom_headline(const LauncherModel *model, char *buffer, size_t size);
// The multi-line report; its length, 0 (nothing written) for no buffer.
size_t launcher_model_rom_report(const LauncherModel *model, char *buffer, size_t size);
const char *launcher_model_rom_path(const LauncherModel *model);
// The patched-ROM path when one was prepared, else the content path; "" for no model.
const char *launcher_model_effective_rom_path(const LauncherModel *model);
bool launcher_model_rom_verified(const LauncherModel *model);
// True when any digest is required or any known dump is accepted.
int launcher_model_rom_has_fingerprint(const LauncherModel *model);
// The requirement phrase (at most 639 characters) into a 640-byte buffer.
void lm_rom_requirement(const LauncherModel *model, char *text);

// Text and path utilities of the content operations.
// Appends after the current contents; a full buffer is left as it is and its
// length returned, else the formatter's result.
int lm_appendf(char *buffer, size_t size, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
// Copies at most size - 1 bytes, always terminated; the count copied.
size_t safe_copy(char *buffer, size_t size, const char *text);
// 1 when equal with ASCII letters folded to lower case.
int lps_streq_ci(const char *a, const char *b);
// The part of a path after its last '/' or '\\' (the whole path without one).
const char *lm_file_name_part(const char *path);
// The content noun the host gave, "ROM" when it gave none.
const char *lm_content_noun(const LauncherModel *model);
// The lower-cased file-name stem (at most 127 characters) into out[128]; its length.
size_t lm_path_stem(const char *path, char *out);

// --- Content cache and sidecar files ----------------------------------------
// 1 with the cached path in out (1024 bytes) when the cache file yields a path
// that exists: the name as given, then beside the executable.
int lm_try_cached_rom_name(const char *name, char *out);
// 1 when the file-name parts are equal ignoring ASCII case; 0 when either is empty.
int lm_same_cache_name(const char *a, const char *b);
// 1 with the cache file's location in out; 0 for an empty name or no room.
int lm_cache_candidate_path(const char *directory, const char *name, char *out, size_t size);
// Writes text as one line (crash-safe) or, for an empty text, deletes the file.
void lm_write_sidecar_in_dir(const char *directory, const char *name, const char *text);
// The content path to restore at start: path_in when it opens, else the first
// cache file (the configured name, rom.cfg, disc.cfg) that names an existing
// file, else path_in. out holds 1024 bytes.
void lm_restore_cached_content(const LauncherModel *model, const char *path_in, char *out);
void lm_persist_cart_rom(LauncherModel *model);
void lm_persist_setup_sidecars(LauncherModel *model);
// Copies the working settings out (when settings_out is given) and records the
// committed content in the content cache file.
void launcher_model_commit(LauncherModel *model, launcher_settings *settings_out);
// 1 with a malloc'ed buffer (the caller frees it; an empty file gives 1 byte
// and size 0); 0 when the file is not read completely.
int lm_read_whole_file(const char *path, uint8_t **data, size_t *size);
// Copies source over destination, crash-safe: the destination is replaced
// only by a complete copy. 1 on success.
int lm_copy_file(const char *source, const char *destination);

// --- ROM patches --------------------------------------------------------------
void launcher_model_set_rom_patch(LauncherModel *model, const char *path);
void launcher_model_clear_rom_patch(LauncherModel *model);
void launcher_model_toggle_rom_patch(LauncherModel *model);
// 1 ready to play with the effective ROM path, 0 refused (patch_status says why).
int launcher_model_prepare_rom_patch(LauncherModel *model);
void launcher_model_apply_msu1_patch(LauncherModel *model);
void launcher_model_skip_msu1_patch(LauncherModel *model);

// --- Accessories and side content ---------------------------------------------
int launcher_model_visible_player_count(const LauncherModel *model);
int launcher_model_netplay_room_max_players(const LauncherModel *model, int lan);
void launcher_model_set_audio_device(LauncherModel *model, const char *name);
const char *launcher_model_audio_device_label(const LauncherModel *model);
void launcher_model_import_sram(LauncherModel *model, const char *path);
void launcher_model_clear_sram(LauncherModel *model);
void launcher_model_toggle_msu1(LauncherModel *model);
void launcher_model_set_msu1_dir(LauncherModel *model, const char *dir);
void launcher_model_toggle_integer_scale(LauncherModel *model);
void launcher_model_toggle_hdpack(LauncherModel *model);
void launcher_model_set_hdpack_dir(LauncherModel *model, const char *dir);
int launcher_model_virtual_stylus_available(const LauncherModel *model);
int launcher_model_virtual_stylus_enabled(const LauncherModel *model);
void launcher_model_toggle_virtual_stylus(LauncherModel *model);
void launcher_model_set_solar_zip(LauncherModel *model, const char *text);
void launcher_model_set_solar_country(LauncherModel *model, const char *text);
void launcher_model_set_solar_source(LauncherModel *model, int source);
void launcher_model_set_solar_manual_step(LauncherModel *model, int step);
void launcher_model_set_solar_full_sun(LauncherModel *model, int level);
// The multitap of consoles that have one (more than two players on the Sorvex
// profile); turning it off keeps the Controller view on a visible player.
int launcher_model_multitap_available(const LauncherModel *model);
int launcher_model_multitap_enabled(const LauncherModel *model);
void launcher_model_toggle_multitap(LauncherModel *model);
int launcher_model_multitap_analog_available(const LauncherModel *model);
int launcher_model_multitap_analog_enabled(const LauncherModel *model);
void launcher_model_toggle_multitap_analog(LauncherModel *model);
// Cart Cradle adapter ports (0..4). Every port operation ignores a port that
// is negative or not below launcher_model_cradle_ports; a changed path
// re-runs the port's inspection.
int launcher_model_cradle_ports(const LauncherModel *model);
void launcher_model_set_ccradle_rom(LauncherModel *model, int port, const char *path);
void launcher_model_set_ccradle_save(LauncherModel *model, int port, const char *path);
void launcher_model_clear_ccradle(LauncherModel *model, int port);
// 1 when the port's adapter is on: switched on, or following a set ROM path.
int launcher_model_ccradle_enabled(const LauncherModel *model, int port);
void launcher_model_toggle_ccradle(LauncherModel *model, int port);
// The Lumrod light gun's two options (when the host offers the light gun).
void launcher_model_toggle_lumrod_mouse(LauncherModel *model);
void launcher_model_toggle_lumrod_crosshair(LauncherModel *model);
// The password row: reloads the text from the host's file; commits a new one
// (twelve digits 1..8 for a record file, any text for a text file).
void launcher_model_password_reload(LauncherModel *model);
void launcher_model_password_commit(LauncherModel *model, const char *text);
