// A scripted host for the settings-menu tests: values by item id, call logs,
// and optional disabled ids.
#pragma once
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/revoze_runtime_ui.h"

struct MenuTestHost {
  std::map<std::string, int32_t> values;
  std::map<std::string, std::string> texts;
  std::set<std::string> disabled;
  std::vector<std::string> set_calls;       // "id=value"
  std::vector<std::string> activate_calls;  // ids
  std::vector<int> open_changes;
  int changed = 0;
  bool accept_set = true;

  static std::string id_of(const RevozeRuntimeUiItem *it) { return it->id ? it->id : ""; }

  static int get_value(void *u, const RevozeRuntimeUiItem *it, int32_t *v) {
    auto *h = (MenuTestHost *)u;
    auto f = h->values.find(id_of(it));
    if (f == h->values.end()) return 0;
    *v = f->second;
    return 1;
  }
  static int set_value(void *u, const RevozeRuntimeUiItem *it, int32_t v) {
    auto *h = (MenuTestHost *)u;
    h->set_calls.push_back(id_of(it) + "=" + std::to_string(v));
    if (!h->accept_set) return 0;
    h->values[id_of(it)] = v;
    return 1;
  }
  static int activate(void *u, const RevozeRuntimeUiItem *it) {
    ((MenuTestHost *)u)->activate_calls.push_back(id_of(it));
    return 1;
  }
  static int is_enabled(void *u, const RevozeRuntimeUiItem *it) {
    return ((MenuTestHost *)u)->disabled.count(id_of(it)) ? 0 : 1;
  }
  static void on_changed(void *u) { ((MenuTestHost *)u)->changed++; }
  static void on_open_changed(void *u, int open) {
    ((MenuTestHost *)u)->open_changes.push_back(open);
  }
  static int get_text(void *u, const RevozeRuntimeUiItem *it, char *buf, uint64_t size) {
    auto *h = (MenuTestHost *)u;
    auto f = h->texts.find(id_of(it));
    if (f == h->texts.end()) return 0;
    std::snprintf(buf, size, "%s", f->second.c_str());
    return 1;
  }
  static int set_text(void *u, const RevozeRuntimeUiItem *it, const char *text) {
    ((MenuTestHost *)u)->texts[id_of(it)] = text;
    return 1;
  }

  RevozeRuntimeUiDesc desc(const RevozeRuntimeUiItem *items, uint64_t count) {
    RevozeRuntimeUiDesc d{};
    d.items = items;
    d.item_count = count;
    d.user = this;
    d.get_value = get_value;
    d.set_value = set_value;
    d.activate = activate;
    d.is_enabled = is_enabled;
    d.on_changed = on_changed;
    d.on_open_changed = on_open_changed;
    d.get_text = get_text;
    d.set_text = set_text;
    return d;
  }
};

inline void press(RevozeRuntimeUi *ui, uint32_t action, int repeat = 0) {
  revoze_runtime_ui_handle_input(ui, action, 1, repeat);
}
