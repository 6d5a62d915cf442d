// In-game settings menu model. The host describes its settings as a flat item
// table (id, section path, label, help, kind) plus value callbacks; the menu
// groups the items into sections and nested folders, keeps the navigation
// state, turns abstract input actions into value changes, runs actions (with
// optional press-twice confirmation), and keeps a status line and a toast.
// It draws nothing: renderers read it through the view queries below.
//
// No global state; everything lives in one RevozeRuntimeUi per menu. Not safe
// for concurrent use: callbacks run on the caller's thread inside the call.
#pragma once
#include <cstdint>

enum : uint32_t {
  REVOZE_RUNTIME_UI_TOGGLE = 0,
  REVOZE_RUNTIME_UI_RANGE = 1,
  REVOZE_RUNTIME_UI_CHOICE = 2,
  REVOZE_RUNTIME_UI_ACTION = 3,
  REVOZE_RUNTIME_UI_TEXT = 4,
};

enum : uint32_t {
  REVOZE_RUNTIME_UI_INPUT_MENU = 0,
  REVOZE_RUNTIME_UI_INPUT_BACK = 1,
  REVOZE_RUNTIME_UI_INPUT_UP = 2,
  REVOZE_RUNTIME_UI_INPUT_DOWN = 3,
  REVOZE_RUNTIME_UI_INPUT_LEFT = 4,
  REVOZE_RUNTIME_UI_INPUT_RIGHT = 5,
  REVOZE_RUNTIME_UI_INPUT_ACCEPT = 6,
};

struct RevozeRuntimeUiItem {
  const char *id;    // stable identifier; NULL counts as ""
  const char *path;  // "Section" or "Section/Folder/..."; NULL or "" = "Settings"
  const char *label;
  const char *help;
  uint32_t kind;
  int32_t min;
  int32_t max;
  int32_t step;
  const char *const *choice_labels;
  uint64_t choice_count;
  const int32_t *choice_values;  // NULL: choice i has value min + i
};

struct RevozeRuntimeUiDesc {
  const char *title;     // NULL shows as "Settings"
  const char *subtitle;  // may be NULL
  const RevozeRuntimeUiItem *items;
  uint64_t item_count;
  void *user;
  int (*get_value)(void *user, const RevozeRuntimeUiItem *item, int32_t *value);
  int (*set_value)(void *user, const RevozeRuntimeUiItem *item, int32_t value);
  int (*activate)(void *user, const RevozeRuntimeUiItem *item);
  int (*is_enabled)(void *user, const RevozeRuntimeUiItem *item);
  void (*on_changed)(void *user);
  void (*on_open_changed)(void *user, int open);
  int (*get_text)(void *user, const RevozeRuntimeUiItem *item, char *buf, uint64_t size);
  int (*set_text)(void *user, const RevozeRuntimeUiItem *item, const char *text);
  const char *theme_key;
  const char *select_hint;
  const char *back_hint;
  uint32_t layout_flags;
  bool skip_disabled;
};

inline constexpr int kRevozeRuntimeUiMaxFolderDepth = 8;

struct RevozeRuntimeUi {
  RevozeRuntimeUiDesc desc;  // copy of the creation descriptor
  char **sections;
  uint64_t section_count;
  uint64_t section;
  uint64_t row;
  uint32_t open;
  uint32_t in_section;
  char folder_path[192];
  uint64_t folder_depth;
  uint64_t folder_rows[kRevozeRuntimeUiMaxFolderDepth];
  uint32_t status_frames;
  float status_carry;
  char status_text[48];
  // Buffers handed over by the standard-pages builder; freed on destroy.
  RevozeRuntimeUiItem *owned_items;
  const char **owned_choice_labels;
  int32_t *owned_choice_values;
  const char **confirm_texts;  // parallel to the item table; non-NULL = press twice
  const RevozeRuntimeUiItem *pending_confirm;
  uint32_t text_editing;
  char text_buffer[128];
  float backdrop_dim;
  float menu_opacity;
  char toast_title[96];
  char toast_body[320];
};

struct RevozeRuntimeUiViewRow {
  const RevozeRuntimeUiItem *item;  // NULL for section and folder rows
  char label[96];
  char value[96];
  uint32_t enabled;
};

RevozeRuntimeUi *revoze_runtime_ui_create(const RevozeRuntimeUiDesc *desc);
void revoze_runtime_ui_destroy(RevozeRuntimeUi *ui);
int revoze_runtime_ui_is_open(const RevozeRuntimeUi *ui);
void revoze_runtime_ui_open(RevozeRuntimeUi *ui);
void revoze_runtime_ui_close(RevozeRuntimeUi *ui);
int revoze_runtime_ui_handle_input(RevozeRuntimeUi *ui, uint32_t action, int pressed, int repeat);
void revoze_runtime_ui_adjust_current(RevozeRuntimeUi *ui, int delta, int activate, int repeat);
void revoze_runtime_ui_enter_section(RevozeRuntimeUi *ui, uint64_t index);
int revoze_runtime_ui_open_section(RevozeRuntimeUi *ui, const char *name);
void revoze_runtime_ui_leave_section(RevozeRuntimeUi *ui);
int revoze_runtime_ui_enter_folder(RevozeRuntimeUi *ui, uint64_t row);
int revoze_runtime_ui_leave_folder(RevozeRuntimeUi *ui);
uint64_t revoze_runtime_ui_page_entry_count(const RevozeRuntimeUi *ui);
const RevozeRuntimeUiItem *revoze_runtime_ui_page_entry(const RevozeRuntimeUi *ui, uint64_t row,
                                                        char *name, uint64_t size);
uint64_t revoze_runtime_ui_section_item_count(const RevozeRuntimeUi *ui, uint64_t section);
const RevozeRuntimeUiItem *revoze_runtime_ui_section_item(const RevozeRuntimeUi *ui,
                                                          uint64_t section, uint64_t n);
void revoze_runtime_ui_page_title(const RevozeRuntimeUi *ui, char *out, uint64_t size);
int revoze_runtime_ui_item_enabled(const RevozeRuntimeUi *ui, const RevozeRuntimeUiItem *item);
int revoze_runtime_ui_current_value(const RevozeRuntimeUi *ui, const RevozeRuntimeUiItem *item,
                                    int32_t *value);
void revoze_runtime_ui_current_text(const RevozeRuntimeUi *ui, const RevozeRuntimeUiItem *item,
                                    char *buf, uint64_t size);
int revoze_runtime_ui_commit_text(RevozeRuntimeUi *ui, const RevozeRuntimeUiItem *item,
                                  const char *text);
int revoze_runtime_ui_wants_text_input(const RevozeRuntimeUi *ui);
void revoze_runtime_ui_set_backdrop(RevozeRuntimeUi *ui, float dim, float opacity);
void revoze_runtime_ui_set_status(RevozeRuntimeUi *ui, const char *text);
int revoze_runtime_ui_confirm(RevozeRuntimeUi *ui, const RevozeRuntimeUiItem *item,
                              const char *prompt);
void revoze_runtime_ui_set_toast(RevozeRuntimeUi *ui, const char *title, const char *body);
int revoze_runtime_ui_toast_visible(const RevozeRuntimeUi *ui);
uint64_t revoze_runtime_ui_view_row_count(const RevozeRuntimeUi *ui);
uint64_t revoze_runtime_ui_view_selected_row(const RevozeRuntimeUi *ui);
int revoze_runtime_ui_view_row(const RevozeRuntimeUi *ui, uint64_t index,
                               RevozeRuntimeUiViewRow *row);
// The value text of an item as the rows show it (">" for actions, "On"/"Off",
// choice labels, "?" when unreadable, otherwise the decimal value); at most 95
// characters, cut to size - 1.
void revoze_runtime_ui_item_value(const RevozeRuntimeUi *ui, const RevozeRuntimeUiItem *item,
                                  char *out, uint64_t size);
