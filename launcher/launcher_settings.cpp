// The launcher-owned keys of config.ini: reading them over the host's settings
// before the model is built, and writing back only those the user changed.
#include "launcher/launcher_settings.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "launcher/launcher_binds.h"
#include "launcher/launcher_config.h"
#include "platform/fs.h"

namespace {
using T = LauncherSettingType;
#define FIELD(f) offsetof(launcher_settings, f), sizeof(launcher_settings::f)
#define FIELD_AT(f, i) offsetof(launcher_settings, f[i]), sizeof(int32_t)
#define OFFER(f) offsetof(launcher_config, f)
constexpr size_t kAlways = kLauncherSettingAlways;
}  // namespace

const LauncherSettingRow kSettings[kLauncherSettingCount] = {
    {"Graphics", "WindowScale", FIELD(window_scale), kAlways, T::Int, 1, 8},
    {"Graphics", "Fullscreen", FIELD(fullscreen), kAlways, T::Int, 0, 2},
    {"Graphics", "IgnoreAspectRatio", FIELD(ignore_aspect_ratio), kAlways, T::Bool, 0, 1},
    {"Graphics", "LinearFiltering", FIELD(linear_filtering), kAlways, T::Bool, 0, 1},
    {"Graphics", "OutputMethod", FIELD(output_method), kAlways, T::Output, 0, 2},
    {"Graphics", "Shader", FIELD(shader_path), OFFER(shader_offered), T::String, 0, 0},
    {"Graphics", "DisplayAspect", FIELD(aspect_index), OFFER(display_aspect_offered), T::Aspect, 0,
     2},
    {"Graphics", "FrameBlend", FIELD(frame_blend), OFFER(frame_blend_offered), T::Bool, 0, 1},
    {"Graphics", "VSync", FIELD(vsync), OFFER(vsync_offered), T::VSync, 1, 3},
    {"Graphics", "Renderer", FIELD(renderer_id), OFFER(renderer_offered), T::String, 0, 0},
    {"Sound", "EnableAudio", FIELD(enable_audio), kAlways, T::Bool, 0, 1},
    {"Sound", "AudioFreq", FIELD(audio_freq), kAlways, T::Int, 8000, 96000},
    {"Sound", "Volume", FIELD(volume), kAlways, T::Int, 0, 100},
    {"Sound", "Msu1Enabled", FIELD(msu1_enabled), OFFER(msu1_offered), T::Bool, 0, 1},
    {"Sound", "Msu1Dir", FIELD(msu1_dir), OFFER(msu1_offered), T::String, 0, 0},
    {"General", "SkipLauncher", FIELD(skip_launcher), kAlways, T::Bool, 0, 1},
    {"General", "RunAhead", FIELD(run_ahead), OFFER(run_ahead_offered), T::Int, 0, 4},
    {"Rewind", "Enabled", FIELD(rewind_enabled), OFFER(rewind_offered), T::Bool, 0, 1},
    {"Rewind", "Depth", FIELD(rewind_depth), OFFER(rewind_offered), T::Int, 1, 600},
    {"Rewind", "Interval", FIELD(rewind_interval), OFFER(rewind_offered), T::Int, 1, 60},
    {"Controller", "SourceP1", FIELD_AT(player_source, 0), kAlways, T::Int, 0, 2},
    {"Controller", "SourceP2", FIELD_AT(player_source, 1), kAlways, T::Int, 0, 2},
    {"GamepadMap", "Deadzone", FIELD_AT(deadzone_pct, 0), kAlways, T::Int, 0, 100},
    {"GamepadMap", "DeadzoneP2", FIELD_AT(deadzone_pct, 1), kAlways, T::Int, 0, 100},
    {"Controller", "GuidP1", offsetof(launcher_settings, pad_guid[0]), 40, kAlways, T::String, 0,
     0},
    {"Controller", "GuidP2", offsetof(launcher_settings, pad_guid[1]), 40, kAlways, T::String, 0,
     0},
};

int equal(const char *a, const char *b) {
  if (!a || !b) return 0;
  size_t n = strlen(a);
  if (strlen(b) != n) return 0;
  for (size_t i = 0; i < n; i++)
    if (tolower(static_cast<unsigned char>(a[i])) != tolower(static_cast<unsigned char>(b[i])))
      return 0;
  return 1;
}

int launcher_settings_supported(const launcher_config *config) {
  return config && config->system_name && equal(config->system_name, "VEXAL");
}

namespace {
bool offered(const LauncherSettingRow &row, const launcher_config *config) {
  if (row.offer_offset == kAlways) return true;
  int32_t flag;
  memcpy(&flag, reinterpret_cast<const char *>(config) + row.offer_offset, sizeof flag);
  return flag != 0;
}

const char *config_file(const launcher_config *config) {
  return config->config_path && *config->config_path ? config->config_path : "config.ini";
}

std::string trim(const std::string &s) {
  size_t a = 0, b = s.size();
  while (a < b && isspace(static_cast<unsigned char>(s[a]))) a++;
  while (b > a && isspace(static_cast<unsigned char>(s[b - 1]))) b--;
  return s.substr(a, b - a);
}

bool parse_int(const std::string &text, int32_t min, int32_t max, int32_t *out) {
  if (text.empty()) return false;
  errno = 0;
  char *end = nullptr;
  long v = strtol(text.c_str(), &end, 10);
  if (errno || end == text.c_str() || *end || v < min || v > max) return false;
  *out = int32_t(v);
  return true;
}

// The value a typed row's text stands for; false when it stands for none.
bool convert(const LauncherSettingRow &row, const std::string &text, int32_t *out) {
  const char *t = text.c_str();
  switch (row.type) {
    case T::Int:
      return parse_int(text, row.min, row.max, out);
    case T::Bool:
      if (equal(t, "true")) return *out = 1, true;
      if (equal(t, "false")) return *out = 0, true;
      return parse_int(text, 0, 1, out);
    case T::Output:
      if (equal(t, "SDL")) return *out = 0, true;
      if (equal(t, "SDL-Software")) return *out = 1, true;
      if (equal(t, "OpenGL")) return *out = 2, true;
      return false;
    case T::VSync:
      if (equal(t, "adaptive")) return *out = 3, true;
      if (equal(t, "0") || equal(t, "false")) return *out = 2, true;
      if (equal(t, "1") || equal(t, "true")) return *out = 1, true;
      return false;
    case T::Aspect:
      if (equal(t, "4:3") || equal(t, "CRT") || equal(t, "0")) return *out = 0, true;
      if (equal(t, "8:7") || equal(t, "SquarePixels") || equal(t, "1")) return *out = 1, true;
      if (equal(t, "1:1") || equal(t, "SquareFrame") || equal(t, "2")) return *out = 2, true;
      return false;
    case T::String:
      return false;
  }
  return false;
}

void write_form(const LauncherSettingRow &row, int32_t v, char *out, size_t size) {
  static const char *const kOutput[] = {"SDL", "SDL-Software", "OpenGL"};
  static const char *const kAspect[] = {"4:3", "8:7", "1:1"};
  switch (row.type) {
    case T::Output:
      snprintf(out, size, "%s", kOutput[v]);
      return;
    case T::VSync:
      snprintf(out, size, "%s", v == 1 ? "1" : v == 2 ? "0" : "adaptive");
      return;
    case T::Aspect:
      snprintf(out, size, "%s", kAspect[v]);
      return;
    default:
      snprintf(out, size, "%d", v);
  }
}

const LauncherSettingRow *find_row(const std::string &section, const std::string &key,
                                   const launcher_config *config) {
  if (section.empty()) return nullptr;
  for (const LauncherSettingRow &row : kSettings)
    if (equal(row.section, section.c_str()) && equal(row.key, key.c_str()) &&
        offered(row, config))
      return &row;
  return nullptr;
}
}  // namespace

void launcher_settings_load(launcher_settings *settings, const launcher_config *config) {
  if (!settings || !launcher_settings_supported(config)) return;
  const char *path = config_file(config);
  const PlatFileKind kind = plat_file_kind(path);
  if (kind == PlatFileKind::Missing) return;
  FILE *f = kind == PlatFileKind::Regular ? fopen(path, "rb") : nullptr;
  if (!f) {
    fprintf(stderr, "[launcher] cannot read %s; the current settings stay\n", path);
    return;
  }
  std::string section;
  char buf[2048];
  int reported = 0;
  while (fgets(buf, sizeof buf, f)) {
    size_t n = strlen(buf);
    if (n == sizeof buf - 1 && buf[n - 1] != '\n' && !feof(f)) {
      // Longer than 2047 characters: the whole line is skipped.
      int c;
      while ((c = fgetc(f)) != EOF && c != '\n') {
      }
      continue;
    }
    std::string line = trim(std::string(buf, n));
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      section = close == std::string::npos ? "" : trim(line.substr(1, close - 1));
      if (section.size() > 63) section.resize(63);
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = trim(line.substr(0, eq));
    std::string value = trim(line.substr(eq + 1));
    const LauncherSettingRow *row = find_row(section, key, config);
    if (!row) continue;
    char *field = reinterpret_cast<char *>(settings) + row->field_offset;
    if (row->type == T::String) {
      if (value.size() < row->width) memcpy(field, value.c_str(), value.size() + 1);
      continue;
    }
    size_t cut = value.find_first_of("#;");
    if (cut != std::string::npos) value = trim(value.substr(0, cut));
    int32_t v;
    if (convert(*row, value, &v)) {
      memcpy(field, &v, sizeof v);
    } else if (reported++ < 8) {
      // A damaged value keeps the host's setting.
      fprintf(stderr, "[launcher] %s: [%s] %s = \"%s\" is not a valid value; kept the current one\n",
              path, row->section, row->key, value.c_str());
    }
  }
  fclose(f);
}

void launcher_settings_save(const launcher_settings *current, const launcher_settings *snapshot,
                            const launcher_config *config) {
  if (!current || !snapshot || !launcher_settings_supported(config)) return;
  const char *path = config_file(config);
  for (const LauncherSettingRow &row : kSettings) {
    if (!offered(row, config)) continue;
    const char *now = reinterpret_cast<const char *>(current) + row.field_offset;
    const char *before = reinterpret_cast<const char *>(snapshot) + row.field_offset;
    if (row.type == T::String) {
      if (!memchr(now, 0, row.width) || !memchr(before, 0, row.width)) continue;
      if (!strcmp(now, before) || strpbrk(now, "\r\n")) continue;
      launcher_ini_kv_write(path, row.section, row.key, now);
      continue;
    }
    int32_t a, b;
    memcpy(&a, now, sizeof a);
    memcpy(&b, before, sizeof b);
    if (a == b || a < row.min || a > row.max) continue;
    char text[32];
    write_form(row, a, text, sizeof text);
    launcher_ini_kv_write(path, row.section, row.key, text);
  }
  for (int p = 0; p < 2; p++) {
    if (current->player_source[p] == snapshot->player_source[p]) continue;
    launcher_ini_kv_write(path, "GamepadMap", p == 0 ? "EnableGamepad1" : "EnableGamepad2",
                          current->player_source[p] == 2 ? "true" : "false");
  }
}
