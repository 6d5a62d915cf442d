// The moderation list and its file. Every change rewrites the whole file
// through a crash-safe replacement.
#include "launcher/revoze_moderation.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "launcher/launcher_model_content.h"
#include "platform/fs.h"

namespace {
struct Entry {
  char id[40];
  char label[64];
  int level;
};
constexpr int kCapacity = 512;

bool g_loaded;
char g_path[1024];
int g_count;
Entry g_entries[kCapacity];

const char kHeader[] =
    "# Players you have chosen not to hear from, or not to meet.\n#\n# The key on the left is an "
    "opaque account id from the lobby server.\n# The name on the right is only a LABEL, so this "
    "file is readable --\n# it is never matched on, and it is whatever the player was last\n# "
    "called. Renaming does not escape this list, and nobody inherits an\n# entry by taking a "
    "name.\n#\n#   [ignored]  their chat is hidden\n#   [blocked]  hidden everywhere, and the "
    "matchmaker is asked not to\n#              pair you\n#\n# Written by the launcher; safe to "
    "edit by hand while it is closed.\n";

std::string trim(const std::string &s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) b++;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n'))
    e--;
  return s.substr(b, e - b);
}

Entry *find(const char *id) {
  if (!id || !id[0]) return nullptr;
  for (int i = 0; i < g_count; i++)
    if (!strcmp(g_entries[i].id, id)) return &g_entries[i];
  return nullptr;
}
}  // namespace

void revoze_moderation_load(const char *directory) {
  g_count = 0;
  g_loaded = true;
  snprintf(g_path, sizeof g_path, "%s/moderation.ini",
           directory && directory[0] ? directory : ".");
  FILE *f = plat_is_regular_file(g_path) ? fopen(g_path, "r") : nullptr;
  if (!f) return;
  char buf[512];
  int level = 0, skipped = 0;
  while (fgets(buf, sizeof buf, f)) {
    std::string line = trim(buf);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      level = line == "[ignored]" ? kModerationIgnored : line == "[blocked]" ? kModerationBlocked : 0;
      continue;
    }
    if (!level) continue;
    if (g_count >= kCapacity) break;
    size_t eq = line.find('=');
    std::string id = trim(line.substr(0, eq));
    std::string label = eq == std::string::npos ? "" : trim(line.substr(eq + 1));
    if (id.empty() || id.size() > 39) {
      skipped++;
      continue;
    }
    Entry &e = g_entries[g_count++];
    safe_copy(e.id, sizeof e.id, id.c_str());
    safe_copy(e.label, sizeof e.label, label.c_str());
    e.level = level;
  }
  fclose(f);
  if (skipped)
    fprintf(stderr, "[launcher] %s: skipped %d unreadable line(s)\n", g_path, skipped);
}

int revoze_moderation_save() {
  if (!g_loaded) return -1;
  std::string text = kHeader;
  for (int level : {kModerationIgnored, kModerationBlocked}) {
    bool header = false;
    for (int i = 0; i < g_count; i++) {
      if (g_entries[i].level != level) continue;
      if (!header) {
        text += level == kModerationIgnored ? "\n[ignored]\n" : "\n[blocked]\n";
        header = true;
      }
      text += std::string(g_entries[i].id) + " = " + g_entries[i].label + "\n";
    }
  }
  return plat_write_file_atomic(g_path, text.data(), text.size(), false) ? 0 : -1;
}

int revoze_moderation_level(const char *id) {
  const Entry *e = find(id);
  return e ? e->level : 0;
}

int revoze_moderation_is_ignored(const char *id) {
  return revoze_moderation_level(id) != 0;
}

int revoze_moderation_is_blocked(const char *id) {
  return revoze_moderation_level(id) == kModerationBlocked;
}

void revoze_moderation_set(const char *id, const char *label, int level) {
  if (!id || !id[0]) return;
  if (Entry *e = find(id)) {
    if (level == 0) {
      *e = g_entries[g_count - 1];
      g_count--;
    } else {
      e->level = level;
      if (label && label[0]) safe_copy(e->label, sizeof e->label, label);
    }
    revoze_moderation_save();
    return;
  }
  if (level == 0 || g_count >= kCapacity) return;
  Entry &e = g_entries[g_count++];
  safe_copy(e.id, sizeof e.id, id);
  safe_copy(e.label, sizeof e.label, label && label[0] ? label : "");
  e.level = level;
  revoze_moderation_save();
}

int revoze_moderation_count() {
  return g_count;
}

int revoze_moderation_get(int index, char *id, size_t id_size, char *label, size_t label_size,
                          int *level) {
  if (index < 0 || index >= g_count) return 0;
  const Entry &e = g_entries[index];
  if (id && id_size) safe_copy(id, id_size, e.id);
  if (label && label_size) safe_copy(label, label_size, e.label);
  if (level) *level = e.level;
  return 1;
}

size_t revoze_moderation_blocked_list(char *buffer, size_t size) {
  const bool write = buffer && size > 0;
  if (write) buffer[0] = 0;
  // The first id needs its length and a terminator; each later one its length
  // and two bytes more (a separator, and room kept for the terminator).
  size_t total = 0, written = 0, needed = 0;
  bool stopped = false;
  for (int i = 0; i < g_count; i++) {
    if (g_entries[i].level != kModerationBlocked) continue;
    const size_t len = strlen(g_entries[i].id);
    const bool first = total == 0;
    total += (first ? 0 : 1) + len;
    if (!write || stopped) continue;
    needed += len + (first ? 1 : 2);
    if (needed > size) {
      stopped = true;
      continue;
    }
    if (!first) buffer[written++] = ';';
    memcpy(buffer + written, g_entries[i].id, len);
    written += len;
    buffer[written] = 0;
  }
  return total;
}
