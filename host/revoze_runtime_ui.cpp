#include "host/revoze_runtime_ui.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Item = RevozeRuntimeUiItem;

constexpr uint32_t kSavedFrames = 90;
constexpr uint32_t kPromptFrames = 180;
constexpr size_t kPrefixSize = 256;
constexpr size_t kMaxFolderPath = 191;

// Copies src into dst[cap], cut to cap - 1 characters and always terminated.
void copy_cut(char *dst, size_t cap, const char *src) {
  if (!dst || cap == 0) return;
  if (!src) src = "";
  size_t n = std::strlen(src);
  if (n > cap - 1) n = cap - 1;
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

const char *effective_path(const Item *item) {
  return (item->path && item->path[0]) ? item->path : "Settings";
}

bool path_valid(const char *p) {
  size_t n = std::strlen(p);
  if (n == 0) return true;
  if (p[0] == '/' || p[n - 1] == '/') return false;
  return std::strstr(p, "//") == nullptr;
}

bool same_id(const Item *a, const Item *b) {
  const char *x = a->id ? a->id : "";
  const char *y = b->id ? b->id : "";
  return std::strcmp(x, y) == 0;
}

bool section_valid(const RevozeRuntimeUi *ui) {
  return ui->section < ui->section_count;
}

// The page prefix: the section name, or section "/" folder path inside a folder.
void page_prefix(const RevozeRuntimeUi *ui, char *out) {
  const char *name = ui->sections[ui->section];
  if (ui->folder_path[0])
    std::snprintf(out, kPrefixSize, "%s/%s", name, ui->folder_path);
  else
    std::snprintf(out, kPrefixSize, "%s", name);
}

// Where an item's path stands relative to a page prefix: an item row, a folder
// row (with the component's start and length) or not on the page.
enum class Placement { None, ItemRow, FolderRow };

Placement place(const Item *item, const char *prefix, size_t plen, const char **comp,
                size_t *clen) {
  const char *path = effective_path(item);
  if (!path_valid(path) || std::strncmp(path, prefix, plen) != 0) return Placement::None;
  const char *rest = path + plen;
  if (rest[0] == 0) return Placement::ItemRow;
  if (rest[0] != '/' || rest[1] == 0) return Placement::None;
  const char *start = rest + 1;
  const char *end = std::strchr(start, '/');
  *comp = start;
  *clen = end ? (size_t)(end - start) : std::strlen(start);
  return *clen ? Placement::FolderRow : Placement::None;
}

struct PageRow {
  const Item *item = nullptr;    // item row
  const char *folder = nullptr;  // folder row: name start
  size_t folder_len = 0;
};

// Walks the current page. With want < 0 (as UINT64_MAX) it counts the rows;
// otherwise it stops at row `want` and fills *out. Returns the row count seen.
uint64_t page_walk(const RevozeRuntimeUi *ui, uint64_t want, PageRow *out) {
  if (!section_valid(ui)) return 0;
  char prefix[kPrefixSize];
  page_prefix(ui, prefix);
  const size_t plen = std::strlen(prefix);
  const Item *items = ui->desc.items;
  uint64_t rows = 0;
  for (uint64_t i = 0; i < ui->desc.item_count; ++i) {
    const char *comp = nullptr;
    size_t clen = 0;
    Placement p = place(&items[i], prefix, plen, &comp, &clen);
    if (p == Placement::None) continue;
    if (p == Placement::FolderRow) {
      bool seen = false;
      for (uint64_t j = 0; j < i && !seen; ++j) {
        const char *c2 = nullptr;
        size_t l2 = 0;
        if (place(&items[j], prefix, plen, &c2, &l2) == Placement::FolderRow && l2 == clen &&
            std::strncmp(c2, comp, clen) == 0)
          seen = true;
      }
      if (seen) continue;
    }
    if (rows == want) {
      if (out) {
        *out = PageRow{};
        if (p == Placement::ItemRow)
          out->item = &items[i];
        else {
          out->folder = comp;
          out->folder_len = clen;
        }
      }
      return rows + 1;
    }
    ++rows;
  }
  return rows;
}

uint64_t page_count(const RevozeRuntimeUi *ui) {
  return page_walk(ui, UINT64_MAX, nullptr);
}

bool page_row(const RevozeRuntimeUi *ui, uint64_t row, PageRow *out) {
  return page_walk(ui, row, out) == row + 1 && (out->item || out->folder);
}

bool item_enabled(const RevozeRuntimeUi *ui, const Item *item) {
  return !ui->desc.is_enabled || ui->desc.is_enabled(ui->desc.user, item);
}

// A row the cursor may rest on when disabled items are skipped.
bool row_selectable(const RevozeRuntimeUi *ui, uint64_t row) {
  PageRow r;
  if (!page_row(ui, row, &r)) return false;
  return r.folder || item_enabled(ui, r.item);
}

void select_first_row(RevozeRuntimeUi *ui) {
  ui->row = 0;
  if (!section_valid(ui)) return;
  uint64_t n = page_count(ui);
  if (n == 0 || !ui->desc.skip_disabled) return;
  for (uint64_t r = 0; r < n; ++r) {
    if (row_selectable(ui, r)) {
      ui->row = r;
      return;
    }
  }
}

void clear_folder(RevozeRuntimeUi *ui) {
  ui->folder_path[0] = 0;
  ui->folder_depth = 0;
}

void show_status(RevozeRuntimeUi *ui, const char *text, uint32_t frames) {
  copy_cut(ui->status_text, sizeof ui->status_text, text);
  ui->status_frames = ui->status_text[0] ? frames : 0;
  ui->status_carry = 0.f;
}

void show_saved(RevozeRuntimeUi *ui, const char *text) {
  show_status(ui, text, kSavedFrames);
  ui->pending_confirm = nullptr;
}

void set_open(RevozeRuntimeUi *ui, bool open) {
  if ((ui->open != 0) == open) return;
  ui->open = open ? 1 : 0;
  if (ui->desc.on_open_changed) ui->desc.on_open_changed(ui->desc.user, open ? 1 : 0);
}

// Press-twice check shared by confirmed actions and hosts: true when this press
// confirms the pending one; otherwise the prompt is shown and the item waits.
bool confirm_press(RevozeRuntimeUi *ui, const Item *item, const char *prompt) {
  if (ui->pending_confirm && ui->status_frames && same_id(ui->pending_confirm, item)) {
    ui->pending_confirm = nullptr;
    return true;
  }
  show_status(ui, prompt, kPromptFrames);
  ui->pending_confirm = item;
  return false;
}

const char *confirm_prompt_for(const RevozeRuntimeUi *ui, const Item *item) {
  if (!ui->confirm_texts) return nullptr;
  const Item *base = ui->desc.items;
  if (item < base || item >= base + ui->desc.item_count) return nullptr;
  return ui->confirm_texts[item - base];
}

void step_row(RevozeRuntimeUi *ui, int dir) {
  if (!section_valid(ui)) return;
  uint64_t n = page_count(ui);
  if (n == 0) return;
  uint64_t r = ui->row;
  auto next = [&](uint64_t x) {
    return dir < 0 ? (x == 0 || x >= n ? n - 1 : x - 1) : (x + 1) % n;
  };
  if (!ui->desc.skip_disabled) {
    ui->row = next(r);
    return;
  }
  for (uint64_t tries = 0; tries < n; ++tries) {
    r = next(r);
    if (row_selectable(ui, r)) {
      ui->row = r;
      return;
    }
  }
}

void adjust_value(RevozeRuntimeUi *ui, const Item *item, int delta, int repeat) {
  if (!ui->desc.set_value || !ui->desc.get_value) return;
  int32_t value = 0;
  if (!ui->desc.get_value(ui->desc.user, item, &value)) return;
  int64_t next;
  if (item->kind == REVOZE_RUNTIME_UI_TOGGLE) {
    if (repeat) return;
    next = value == 0 ? 1 : 0;
  } else if (item->kind == REVOZE_RUNTIME_UI_CHOICE) {
    int64_t n = item->choice_count ? (int64_t)item->choice_count
                                   : (int64_t)item->max - (int64_t)item->min + 1;
    if (n <= 0) return;
    int64_t s = delta < 0 ? -1 : 1;
    if (item->choice_values) {
      int64_t idx = 0;
      for (int64_t i = 0; i < n; ++i) {
        if (item->choice_values[i] == value) {
          idx = i;
          break;
        }
      }
      next = item->choice_values[(idx + s + n) % n];
    } else {
      next = item->min + (((int64_t)value - item->min + n + s) % n);
    }
  } else {
    int64_t st = item->step > 0 ? item->step : 1;
    if (delta < 0) st = -st;
    next = (int64_t)value + st;
    if (next < item->min) next = item->min;
    if (next > item->max) next = item->max;
  }
  if (next == value) return;
  if (ui->desc.set_value(ui->desc.user, item, (int32_t)next)) {
    show_saved(ui, "Saved");
    if (ui->desc.on_changed) ui->desc.on_changed(ui->desc.user);
  }
}

}  // namespace

RevozeRuntimeUi *revoze_runtime_ui_create(const RevozeRuntimeUiDesc *desc) {
  if (!desc || !desc->items || desc->item_count == 0) return nullptr;
  auto *ui = (RevozeRuntimeUi *)std::calloc(1, sizeof(RevozeRuntimeUi));
  if (!ui) return nullptr;
  ui->desc = *desc;
  ui->backdrop_dim = 0.5882353f;
  ui->menu_opacity = 1.0f;
  ui->sections = (char **)std::calloc(desc->item_count, sizeof(char *));
  if (!ui->sections) {
    std::free(ui);
    return nullptr;
  }
  for (uint64_t i = 0; i < desc->item_count; ++i) {
    const char *path = effective_path(&desc->items[i]);
    if (!path_valid(path)) continue;
    const char *slash = std::strchr(path, '/');
    size_t len = slash ? (size_t)(slash - path) : std::strlen(path);
    bool known = false;
    for (uint64_t s = 0; s < ui->section_count && !known; ++s)
      known = std::strlen(ui->sections[s]) == len && std::strncmp(ui->sections[s], path, len) == 0;
    if (known) continue;
    char *copy = (char *)std::malloc(len + 1);
    if (!copy) continue;  // the section is left out; its items stay unreachable
    std::memcpy(copy, path, len);
    copy[len] = 0;
    ui->sections[ui->section_count++] = copy;
  }
  return ui;
}

void revoze_runtime_ui_destroy(RevozeRuntimeUi *ui) {
  if (!ui) return;
  if (ui->open && ui->desc.on_open_changed) ui->desc.on_open_changed(ui->desc.user, 0);
  for (uint64_t s = 0; s < ui->section_count; ++s) std::free(ui->sections[s]);
  std::free(ui->sections);
  std::free(ui->owned_items);
  std::free(ui->owned_choice_labels);
  std::free(ui->owned_choice_values);
  std::free(ui->confirm_texts);
  std::free(ui);
}

int revoze_runtime_ui_is_open(const RevozeRuntimeUi *ui) {
  return ui && ui->open ? 1 : 0;
}

void revoze_runtime_ui_open(RevozeRuntimeUi *ui) {
  if (!ui) return;
  ui->in_section = 0;
  ui->row = 0;
  clear_folder(ui);
  set_open(ui, true);
}

void revoze_runtime_ui_close(RevozeRuntimeUi *ui) {
  if (!ui) return;
  ui->text_editing = 0;
  if (ui->pending_confirm) {
    ui->pending_confirm = nullptr;
    ui->status_text[0] = 0;
    ui->status_frames = 0;
  }
  if (!ui->open) return;
  ui->in_section = 0;
  clear_folder(ui);
  set_open(ui, false);
}

int revoze_runtime_ui_handle_input(RevozeRuntimeUi *ui, uint32_t action, int pressed, int repeat) {
  if (!ui) return 0;
  if (!ui->open) {
    if (action == REVOZE_RUNTIME_UI_INPUT_MENU && pressed && !repeat) {
      revoze_runtime_ui_open(ui);
      return 1;
    }
    return 0;
  }
  if (!pressed || action > REVOZE_RUNTIME_UI_INPUT_ACCEPT) return 1;
  const bool on_page = ui->in_section != 0;
  switch (action) {
    case REVOZE_RUNTIME_UI_INPUT_MENU:
      if (!repeat) revoze_runtime_ui_close(ui);
      break;
    case REVOZE_RUNTIME_UI_INPUT_BACK:
      if (repeat) break;
      if (!on_page)
        revoze_runtime_ui_close(ui);
      else if (ui->folder_path[0])
        revoze_runtime_ui_leave_folder(ui);
      else
        revoze_runtime_ui_leave_section(ui);
      break;
    case REVOZE_RUNTIME_UI_INPUT_UP:
    case REVOZE_RUNTIME_UI_INPUT_DOWN: {
      int dir = action == REVOZE_RUNTIME_UI_INPUT_UP ? -1 : 1;
      if (on_page) {
        step_row(ui, dir);
      } else if (ui->section_count == 0) {
        ui->section = 0;
      } else if (dir < 0) {
        ui->section = (ui->section == 0 || ui->section >= ui->section_count) ? ui->section_count - 1
                                                                             : ui->section - 1;
      } else {
        ui->section = ui->section + 1 >= ui->section_count ? 0 : ui->section + 1;
      }
      break;
    }
    case REVOZE_RUNTIME_UI_INPUT_LEFT:
    case REVOZE_RUNTIME_UI_INPUT_RIGHT:
      if (on_page)
        revoze_runtime_ui_adjust_current(ui, action == REVOZE_RUNTIME_UI_INPUT_LEFT ? -1 : 1, 0,
                                         repeat);
      break;
    case REVOZE_RUNTIME_UI_INPUT_ACCEPT:
      if (on_page)
        revoze_runtime_ui_adjust_current(ui, 1, 1, repeat);
      else if (!repeat && section_valid(ui))
        revoze_runtime_ui_enter_section(ui, ui->section);
      break;
  }
  return 1;
}

void revoze_runtime_ui_adjust_current(RevozeRuntimeUi *ui, int delta, int activate, int repeat) {
  if (!ui || !section_valid(ui)) return;
  PageRow r;
  if (!page_row(ui, ui->row, &r)) return;
  if (r.folder) {
    if (activate && !repeat && r.folder_len) revoze_runtime_ui_enter_folder(ui, ui->row);
    return;
  }
  const Item *item = r.item;
  if (!item_enabled(ui, item)) return;
  switch (item->kind) {
    case REVOZE_RUNTIME_UI_ACTION: {
      if (!activate || repeat || !ui->desc.activate) return;
      const char *prompt = confirm_prompt_for(ui, item);
      if (prompt && !confirm_press(ui, item, prompt)) return;
      if (ui->desc.activate(ui->desc.user, item)) show_saved(ui, "Done");
      return;
    }
    case REVOZE_RUNTIME_UI_TEXT:
      if (!activate || repeat) return;
      ui->text_buffer[0] = 0;
      if (ui->desc.get_text) {
        if (!ui->desc.get_text(ui->desc.user, item, ui->text_buffer, sizeof ui->text_buffer))
          ui->text_buffer[0] = 0;
        ui->text_buffer[sizeof ui->text_buffer - 1] = 0;
      }
      ui->text_editing = 1;
      return;
    default:
      adjust_value(ui, item, delta, repeat);
      return;
  }
}

void revoze_runtime_ui_enter_section(RevozeRuntimeUi *ui, uint64_t index) {
  if (!ui || index >= ui->section_count) return;
  ui->section = index;
  ui->in_section = 1;
  clear_folder(ui);
  select_first_row(ui);
}

int revoze_runtime_ui_open_section(RevozeRuntimeUi *ui, const char *name) {
  if (!ui || !name) return 0;
  uint64_t s = 0;
  while (s < ui->section_count && std::strcmp(ui->sections[s], name) != 0) ++s;
  if (s == ui->section_count) return 0;
  revoze_runtime_ui_open(ui);
  revoze_runtime_ui_enter_section(ui, s);
  return 1;
}

void revoze_runtime_ui_leave_section(RevozeRuntimeUi *ui) {
  if (!ui) return;
  ui->in_section = 0;
  ui->row = 0;
  clear_folder(ui);
}

int revoze_runtime_ui_enter_folder(RevozeRuntimeUi *ui, uint64_t row) {
  if (!ui || ui->folder_depth >= kRevozeRuntimeUiMaxFolderDepth || !section_valid(ui)) return 0;
  PageRow r;
  if (!page_row(ui, row, &r) || !r.folder || r.folder_len == 0) return 0;
  size_t old = std::strlen(ui->folder_path);
  size_t add = (old ? 1 : 0) + r.folder_len;
  if (old + add > kMaxFolderPath) return 0;
  // The name points into the item table, not into folder_path, so appending is safe.
  if (old) ui->folder_path[old++] = '/';
  std::memcpy(ui->folder_path + old, r.folder, r.folder_len);
  ui->folder_path[old + r.folder_len] = 0;
  ui->folder_rows[ui->folder_depth++] = row;
  select_first_row(ui);
  return 1;
}

int revoze_runtime_ui_leave_folder(RevozeRuntimeUi *ui) {
  if (!ui || !ui->folder_path[0]) return 0;
  char *slash = std::strrchr(ui->folder_path, '/');
  if (slash)
    *slash = 0;
  else
    ui->folder_path[0] = 0;
  if (ui->folder_depth) {
    ui->row = ui->folder_rows[--ui->folder_depth];
  } else {
    ui->row = 0;
  }
  return 1;
}

uint64_t revoze_runtime_ui_page_entry_count(const RevozeRuntimeUi *ui) {
  return ui ? page_count(ui) : 0;
}

const RevozeRuntimeUiItem *revoze_runtime_ui_page_entry(const RevozeRuntimeUi *ui, uint64_t row,
                                                        char *name, uint64_t size) {
  if (name && size) name[0] = 0;
  if (!ui) return nullptr;
  PageRow r;
  if (!page_row(ui, row, &r)) return nullptr;
  if (r.folder && name && size) {
    size_t n = r.folder_len < size - 1 ? r.folder_len : (size_t)(size - 1);
    std::memcpy(name, r.folder, n);
    name[n] = 0;
  }
  return r.item;
}

uint64_t revoze_runtime_ui_section_item_count(const RevozeRuntimeUi *ui, uint64_t section) {
  if (!ui || section >= ui->section_count) return 0;
  uint64_t n = 0;
  for (uint64_t i = 0; i < ui->desc.item_count; ++i) {
    const char *p = ui->desc.items[i].path;
    if (p && std::strcmp(p, ui->sections[section]) == 0) ++n;
  }
  return n;
}

const RevozeRuntimeUiItem *revoze_runtime_ui_section_item(const RevozeRuntimeUi *ui,
                                                          uint64_t section, uint64_t n) {
  if (!ui || section >= ui->section_count) return nullptr;
  for (uint64_t i = 0; i < ui->desc.item_count; ++i) {
    const char *p = ui->desc.items[i].path;
    if (p && std::strcmp(p, ui->sections[section]) == 0 && n-- == 0) return &ui->desc.items[i];
  }
  return nullptr;
}

void revoze_runtime_ui_page_title(const RevozeRuntimeUi *ui, char *out, uint64_t size) {
  if (!out || size == 0) return;
  out[0] = 0;
  if (!ui || !section_valid(ui)) return;
  char full[kPrefixSize];
  page_prefix(ui, full);
  uint64_t w = 0;
  for (const char *p = full; *p && w + 4 < size; ++p) {
    if (*p == '/') {
      std::memcpy(out + w, " > ", 3);
      w += 3;
    } else {
      out[w++] = *p;
    }
  }
  out[w] = 0;
}

int revoze_runtime_ui_item_enabled(const RevozeRuntimeUi *ui, const RevozeRuntimeUiItem *item) {
  return item_enabled(ui, item) ? 1 : 0;
}

int revoze_runtime_ui_current_value(const RevozeRuntimeUi *ui, const RevozeRuntimeUiItem *item,
                                    int32_t *value) {
  if (!value || !ui->desc.get_value) return 0;
  int32_t v = 0;
  if (!ui->desc.get_value(ui->desc.user, item, &v)) return 0;
  *value = v;
  return 1;
}

void revoze_runtime_ui_current_text(const RevozeRuntimeUi *ui, const RevozeRuntimeUiItem *item,
                                    char *buf, uint64_t size) {
  if (!buf || size == 0) return;
  buf[0] = 0;
  if (!ui || !item || !ui->desc.get_text) return;
  if (!ui->desc.get_text(ui->desc.user, item, buf, size)) buf[0] = 0;
  buf[size - 1] = 0;
}

int revoze_runtime_ui_commit_text(RevozeRuntimeUi *ui, const RevozeRuntimeUiItem *item,
                                  const char *text) {
  if (!ui || !item || !text || !ui->desc.set_text) return 0;
  if (!ui->desc.set_text(ui->desc.user, item, text)) return 0;
  show_saved(ui, "Saved");
  if (ui->desc.on_changed) ui->desc.on_changed(ui->desc.user);
  return 1;
}

int revoze_runtime_ui_wants_text_input(const RevozeRuntimeUi *ui) {
  return ui && ui->open && ui->text_editing ? 1 : 0;
}

void revoze_runtime_ui_set_backdrop(RevozeRuntimeUi *ui, float dim, float opacity) {
  if (!ui) return;
  auto clamp01 = [](float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); };
  ui->backdrop_dim = clamp01(dim);
  ui->menu_opacity = clamp01(opacity);
}

void revoze_runtime_ui_set_status(RevozeRuntimeUi *ui, const char *text) {
  if (!ui) return;
  show_status(ui, text, kPromptFrames);
  ui->pending_confirm = nullptr;
}

int revoze_runtime_ui_confirm(RevozeRuntimeUi *ui, const RevozeRuntimeUiItem *item,
                              const char *prompt) {
  if (!ui || !item) return 0;
  return confirm_press(ui, item, prompt ? prompt : "Press again to confirm") ? 1 : 0;
}

void revoze_runtime_ui_set_toast(RevozeRuntimeUi *ui, const char *title, const char *body) {
  if (!ui) return;
  copy_cut(ui->toast_title, sizeof ui->toast_title, title);
  copy_cut(ui->toast_body, sizeof ui->toast_body, body);
}

int revoze_runtime_ui_toast_visible(const RevozeRuntimeUi *ui) {
  return ui && (ui->toast_title[0] || ui->toast_body[0]) ? 1 : 0;
}

uint64_t revoze_runtime_ui_view_row_count(const RevozeRuntimeUi *ui) {
  if (!ui) return 0;
  return ui->in_section ? page_count(ui) : ui->section_count;
}

uint64_t revoze_runtime_ui_view_selected_row(const RevozeRuntimeUi *ui) {
  if (!ui) return 0;
  return ui->in_section ? ui->row : ui->section;
}

void revoze_runtime_ui_item_value(const RevozeRuntimeUi *ui, const RevozeRuntimeUiItem *item,
                                  char *out, uint64_t size) {
  if (!out || size == 0) return;
  char text[96];
  int32_t v = 0;
  if (!ui || !item) {
    copy_cut(text, sizeof text, "?");
  } else if (item->kind == REVOZE_RUNTIME_UI_ACTION) {
    copy_cut(text, sizeof text, ">");
  } else if (!ui->desc.get_value || !ui->desc.get_value(ui->desc.user, item, &v)) {
    copy_cut(text, sizeof text, "?");
  } else if (item->kind == REVOZE_RUNTIME_UI_TOGGLE) {
    copy_cut(text, sizeof text, v ? "On" : "Off");
  } else if (item->kind == REVOZE_RUNTIME_UI_CHOICE && item->choice_labels) {
    const char *label = nullptr;
    if (item->choice_values) {
      for (uint64_t i = 0; i < item->choice_count && !label; ++i)
        if (item->choice_values[i] == v)
          label = item->choice_labels[i] ? item->choice_labels[i] : "";
    } else {
      int64_t idx = (int64_t)v - item->min;
      if (idx >= 0 && (uint64_t)idx < item->choice_count)
        label = item->choice_labels[idx] ? item->choice_labels[idx] : "";
    }
    copy_cut(text, sizeof text, label ? label : "?");
  } else {
    std::snprintf(text, sizeof text, "%d", (int)v);
  }
  copy_cut(out, size, text);
}

int revoze_runtime_ui_view_row(const RevozeRuntimeUi *ui, uint64_t index,
                               RevozeRuntimeUiViewRow *row) {
  if (!ui || !row) return 0;
  PageRow r;
  if (ui->in_section) {
    if (!section_valid(ui) || !page_row(ui, index, &r)) return 0;
  } else if (index >= ui->section_count) {
    return 0;
  }
  std::memset(row, 0, sizeof *row);
  row->enabled = 1;
  if (!ui->in_section) {
    copy_cut(row->label, sizeof row->label, ui->sections[index]);
    return 1;
  }
  if (r.folder) {
    size_t n = r.folder_len < sizeof row->label - 1 ? r.folder_len : sizeof row->label - 1;
    std::memcpy(row->label, r.folder, n);
    row->label[n] = 0;
    return 1;
  }
  row->item = r.item;
  copy_cut(row->label, sizeof row->label, r.item->label);
  row->enabled = (uint32_t)revoze_runtime_ui_item_enabled(ui, r.item);
  if (r.item->kind == REVOZE_RUNTIME_UI_TEXT) {
    if (ui->desc.get_text) {
      if (!ui->desc.get_text(ui->desc.user, r.item, row->value, sizeof row->value))
        row->value[0] = 0;
      row->value[sizeof row->value - 1] = 0;
    }
  } else {
    revoze_runtime_ui_item_value(ui, r.item, row->value, sizeof row->value);
  }
  return 1;
}
