// Content cache and sidecar files: one-line text files ("rom.cfg", and for
// disc and BIOS hosts "disc.cfg" and "bios.cfg") that remember the chosen
// content for the next start. Every write is a crash-safe replacement; a file
// whose text would be empty is deleted. Errors are silent.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/host_paths.h"
#include "launcher/launcher_model_content.h"
#include "platform/fs.h"

namespace {
bool is_sep(char c) {
  return c == '/' || c == '\\';
}

// The executable's directory without its separator, or "" when unknown.
std::string exe_dir() {
  char exe[1024];
  if (!vididudurav_exe_path(exe, sizeof exe)) return {};
  std::string p(exe);
  size_t cut = p.find_last_of('\\');
  if (cut == std::string::npos) cut = p.find_last_of('/');
  return cut == std::string::npos ? std::string() : p.substr(0, cut);
}

bool opens_for_reading(const char *path) {
  if (!path || !path[0] || !plat_is_regular_file(path)) return false;
  FILE *f = fopen(path, "rb");
  if (!f) return false;
  fclose(f);
  return true;
}

// First line of a cache file, without its line end; empty when none.
std::string first_line(const char *path) {
  if (!plat_is_regular_file(path)) return {};
  FILE *f = fopen(path, "r");
  if (!f) return {};
  char line[1024];
  std::string out;
  if (fgets(line, sizeof line, f)) {
    size_t n = strlen(line);
    while (n && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = 0;
    out = line;
  }
  fclose(f);
  return out;
}

bool try_cache_file(const char *location, char *out) {
  std::string line = first_line(location);
  if (line.empty() || !opens_for_reading(line.c_str())) return false;
  safe_copy(out, 1024, line.c_str());
  return true;
}

void write_text_file(const std::string &path, const std::string &text) {
  if (text.empty()) {
    plat_remove(path);
    return;
  }
  std::string line = text + "\n";
  plat_write_file_atomic(path, line.data(), line.size(), false);
}

const char *cache_name(const LauncherModel *m) {
  return m->content_cache_path[0] ? m->content_cache_path : "rom.cfg";
}
}  // namespace

int lm_cache_candidate_path(const char *directory, const char *name, char *out, size_t size) {
  if (!name || !name[0] || !out || !size) return 0;
  bool own_location = strchr(name, '/') || strchr(name, '\\') ||
                      (strlen(name) > 2 && name[1] == ':') || !directory || !directory[0];
  int n = own_location ? snprintf(out, size, "%s", name)
                       : snprintf(out, size, "%s/%s", directory, name);
  if (n < 0 || size_t(n) >= size) {
    out[0] = 0;
    return 0;
  }
  return 1;
}

int lm_try_cached_rom_name(const char *name, char *out) {
  if (!name || !name[0] || !out) return 0;
  if (try_cache_file(name, out)) return 1;
  char location[1024];
  std::string dir = exe_dir();
  if (!dir.empty() && lm_cache_candidate_path(dir.c_str(), name, location, sizeof location) &&
      try_cache_file(location, out))
    return 1;
  return 0;
}

int lm_same_cache_name(const char *a, const char *b) {
  if (!a || !b || !a[0] || !b[0]) return 0;
  auto name = [](const char *p) {
    const char *n = p;
    for (; *p; p++)
      if (is_sep(*p)) n = p + 1;
    return n;
  };
  return lps_streq_ci(name(a), name(b));
}

void lm_restore_cached_content(const LauncherModel *m, const char *path_in, char *out) {
  safe_copy(out, 1024, path_in);
  if (!m || opens_for_reading(path_in)) return;
  const char *configured = cache_name(m);
  char found[1024];
  if (lm_try_cached_rom_name(configured, found) ||
      (!lm_same_cache_name(configured, "rom.cfg") && lm_try_cached_rom_name("rom.cfg", found)) ||
      (!lm_same_cache_name(configured, "disc.cfg") && lm_try_cached_rom_name("disc.cfg", found)))
    safe_copy(out, 1024, found);
}

void lm_write_sidecar_in_dir(const char *directory, const char *name, const char *text) {
  if (!name || !name[0]) return;
  std::string location;
  if (directory && directory[0]) {
    location = directory;
    if (!is_sep(location.back())) location += '/';
  }
  location += name;
  if (location.size() >= 1100) return;
  write_text_file(location, text ? text : "");
}

void lm_persist_cart_rom(LauncherModel *m) {
  if (!m || m->setup_offered || m->disc_slot_count >= 2 || (m->profile && m->profile->disc_based))
    return;
  if (!m->rom_path[0] || !opens_for_reading(m->rom_path)) return;
  if (launcher_model_rom_has_fingerprint(m) && !(m->rom_chosen && m->verdict == kVerdictVerified))
    return;
  char absolute[1024];
  if (!vididudurav_abspath(m->rom_path, absolute, sizeof absolute)) return;
  const char *name = cache_name(m);
  char location[1024];
  if (lm_cache_candidate_path(nullptr, name, location, sizeof location))
    write_text_file(location, absolute);
  std::string dir = exe_dir();
  if (!dir.empty() && lm_cache_candidate_path(dir.c_str(), name, location, sizeof location))
    write_text_file(location, absolute);
}

void lm_persist_setup_sidecars(LauncherModel *m) {
  if (!m) return;
  const std::string content = m->rom_path;
  const bool uses_bios = m->bios_required;
  const std::string bios = uses_bios ? m->settings.bios_path : "";
  const int discs = m->disc_slot_count;
  auto disc_path = [m](int i) -> std::string {
    if (i < 8 && m->disc_paths[i][0]) return m->disc_paths[i];
    if (m->disc_slots && m->disc_slots[i].default_path) return m->disc_slots[i].default_path;
    return {};
  };
  std::string disc_text = content;
  if (discs >= 2) {
    std::string joined;
    bool fits = true, any_opens = false;
    for (int i = 0; i < discs; i++) {
      std::string p = disc_path(i);
      if (joined.size() + 2 + p.size() > 4159) {
        fits = false;
        break;
      }
      if (i) joined += '\n';
      joined += p;
      any_opens = any_opens || opens_for_reading(p.c_str());
    }
    if (fits && any_opens) disc_text = joined;
  }

  if (!m->sidecars_via_host) {
    std::vector<std::string> dirs = {"", exe_dir()};
    const char *built = m->built_output_path;
    const char *cut = nullptr;
    for (const char *p = built; *p; p++)
      if (is_sep(*p)) cut = p;
    if (cut && cut > built && size_t(cut - built) < 1024) dirs.emplace_back(built, cut);
    for (size_t d = 0; d < dirs.size(); d++) {
      if (d == 1 && dirs[1].empty()) continue;
      lm_write_sidecar_in_dir(dirs[d].c_str(), "rom.cfg", content.c_str());
      lm_write_sidecar_in_dir(dirs[d].c_str(), "disc.cfg", disc_text.c_str());
      lm_write_sidecar_in_dir(dirs[d].c_str(), "bios.cfg", bios.c_str());
    }
  }
  if (discs >= 2 && m->multi_disc_sidecar_cb) {
    const int count = discs < 8 ? discs : 8;
    std::vector<std::string> paths;
    for (int i = 0; i < count; i++) paths.push_back(disc_path(i));
    const char *ptrs[8];
    for (int i = 0; i < count; i++) ptrs[i] = paths[i].c_str();
    m->multi_disc_sidecar_cb(m->sidecar_user, ptrs, count, bios.c_str());
  } else if (m->sidecar_cb) {
    m->sidecar_cb(m->sidecar_user, content.c_str(), bios.c_str());
  }
}

void launcher_model_commit(LauncherModel *m, launcher_settings *settings_out) {
  if (!m) return;
  if (settings_out) *settings_out = m->settings;
  lm_persist_cart_rom(m);
}

int lm_read_whole_file(const char *path, uint8_t **data, size_t *size) {
  if (!path || !data || !size) return 0;
  std::vector<uint8_t> bytes;
  if (!plat_read_file(path, bytes)) return 0;
  uint8_t *buffer = static_cast<uint8_t *>(malloc(bytes.empty() ? 1 : bytes.size()));
  if (!buffer) return 0;
  if (!bytes.empty()) memcpy(buffer, bytes.data(), bytes.size());
  *data = buffer;
  *size = bytes.size();
  return 1;
}

int lm_copy_file(const char *source, const char *destination) {
  if (!source || !destination) return 0;
  std::vector<uint8_t> bytes;
  if (!plat_read_file(source, bytes)) return 0;
  return plat_write_file_atomic(destination, bytes.data(), bytes.size(), false) ? 1 : 0;
}
