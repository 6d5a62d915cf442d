// The gamepad profile store: for one console family, which SDL gamepad input
// drives each of the family's pad inputs, once as a base mapping ("[mapping]")
// and once more per physical controller ("[mapping.<guid>]", keyed by SDL's
// joystick GUID text), with each controller's display name, whether the user
// chose it, and a stick deadzone in percent. Everything lives in one text file
// ("input.ini" unless a path is given) that the family's game runner reads as
// well; every change rewrites it at once. What differs between families comes
// from a read-only RuiPadSpec. Process-wide, UI thread only.
//
// Source tokens: SDL's gamepad name of a button ("a", "dpup", ...) or of an
// axis followed by "+" or "-", lowercase, at most 47 characters; empty is
// unbound and the file spells it "none".
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int RUI_PAD_MAX_STORES = 4;
constexpr int RUI_PAD_MAX_KEYS = 24;
constexpr int RUI_PAD_MAX_MAPS = 16;

struct RuiPadSpec {
  const char *const *key_names;       // key_count lowercase key names
  const char *const *default_tokens;  // each key's default source (null: none)
  int32_t key_count;                  // only the first 24 are used
  int32_t cardinal_count;             // d-pad keys
  int32_t default_deadzone;           // percent, for a new profile
  int32_t key_width;                  // key padding when written; below 1 computed
  const char *seed_text;              // head of a new file (may be null)
  const char *const *legacy_probes;   // null-terminated line prefixes, or null
  int32_t cardinal_first;             // index of the first d-pad key
};

// Every call takes the layout (never null) and the file path (null: "input.ini"
// in the working directory). A call with another path, or with none, rereads.
void rui_pad_binds_init(const RuiPadSpec *layout, const char *path);
void rui_pad_binds_remember(const RuiPadSpec *layout, const char *path, const char *guid,
                            const char *name, int deadzone);
void rui_pad_binds_save_profile(const RuiPadSpec *layout, const char *path, const char *guid,
                                const char *name, int custom, int deadzone);
void rui_pad_binds_rename(const RuiPadSpec *layout, const char *path, const char *guid,
                          const char *name);
void rui_pad_binds_delete(const RuiPadSpec *layout, const char *path, const char *guid);
// type 1: SDL gamepad button code; type 2: SDL gamepad axis code with the
// direction's sign; anything else unbinds the key.
void rui_pad_binds_set(const RuiPadSpec *layout, const char *path, const char *guid, int key,
                       int type, int code, int direction);
void rui_pad_binds_reset(const RuiPadSpec *layout, const char *path, const char *guid);
// The source shown for a key: the profile's, else the base's, else the
// default, else "(unbound)".
void rui_pad_binds_label(const RuiPadSpec *layout, const char *path, const char *guid, int key,
                         char *out, size_t size);
int rui_pad_binds_known_count(const RuiPadSpec *layout, const char *path);
// The index-th profile: its GUID and its name, or a name made from the GUID
// ("Controller …<last 8>") when it has none; 1 when there is such a profile.
int rui_pad_binds_known_at(const RuiPadSpec *layout, const char *path, int index, char *guid_out,
                           size_t guid_size, char *name_out, size_t name_size);
void rui_pad_binds_name(const RuiPadSpec *layout, const char *path, const char *guid, char *out,
                        size_t size);
int rui_pad_binds_name_is_custom(const RuiPadSpec *layout, const char *path, const char *guid);
int rui_pad_binds_deadzone(const RuiPadSpec *layout, const char *path, const char *guid);

// The reference path up to its last "/" or "\\", then file_name.
void rui_pad_binds_sibling_path(const char *reference, const char *file_name, char *out,
                                size_t size);

// Frees every store slot, so that the next call of each layout claims a slot and
// reads its file afresh (for a launcher started again in one process).
void rui_pad_binds_release_all();
