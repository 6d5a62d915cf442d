#include "host/glsl_preset_parse.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>

#include "platform/fs.h"

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// Only regular files: a directory makes the stream throw on its first read,
// and a device such as /dev/zero never ends.
bool read_file(const std::string &path, std::string *out) {
  if (!plat_is_regular_file(path)) return false;
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  try {
    out->assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  } catch (const std::exception &) {
    return false;
  }
  return !f.bad();
}

bool ends_with(const std::string &s, const char *suffix) {
  size_t n = strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

bool equals_no_case(const std::string &a, const char *b) {
  size_t n = strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// "0"/"1"/"false"/"true"/"no"/"yes"/"off"/"on" in any case; -1 otherwise.
int parse_bool(const std::string &v) {
  static const char *const kFalse[] = {"0", "false", "no", "off"};
  static const char *const kTrue[] = {"1", "true", "yes", "on"};
  for (const char *t : kFalse)
    if (equals_no_case(v, t)) return 0;
  for (const char *t : kTrue)
    if (equals_no_case(v, t)) return 1;
  return -1;
}

void set_bool(uint8_t *field, const std::string &v) {
  int b = parse_bool(v);
  if (b >= 0) *field = uint8_t(b);
}

std::string trim(const std::string &s) {
  size_t a = 0, b = s.size();
  while (a < b && is_blank(s[a])) ++a;
  while (b > a && (is_blank(s[b - 1]) || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

// Splits at ';', dropping blanks around each name and empty names.
std::vector<std::string> split_names(const std::string &v) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= v.size()) {
    size_t end = v.find(';', start);
    if (end == std::string::npos) end = v.size();
    std::string name = trim(v.substr(start, end - start));
    if (!name.empty()) names.push_back(name);
    start = end + 1;
  }
  return names;
}

uint8_t scale_type_of(const std::string &v) {
  if (equals_no_case(v, "source")) return kGlslScaleSource;
  if (equals_no_case(v, "viewport")) return kGlslScaleViewport;
  if (equals_no_case(v, "absolute")) return kGlslScaleAbsolute;
  return kGlslScaleUnset;
}

uint32_t wrap_mode_of(const std::string &v) {
  if (v == "repeat") return kGlslRepeat;
  if (v == "clamp_to_edge") return kGlslClampToEdge;
  if (v == "clamp") return kGlslClamp;
  return kGlslClampToBorder;
}

float to_float(const std::string &v) {
  return strtof(v.c_str(), nullptr);
}
int to_int(const std::string &v) {
  return int(strtol(v.c_str(), nullptr, 10));
}

// The pass a key "name<N>" addresses: N decimal digits only, below the pass
// count; null otherwise.
GlslPassConfig *pass_for_key(GlslPreset *preset, const std::string &key, const char *name) {
  size_t n = strlen(name);
  if (key.size() <= n || key.compare(0, n, name) != 0) return nullptr;
  long index = 0;
  for (size_t i = n; i < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') return nullptr;
    index = index * 10 + (key[i] - '0');
    if (index >= kGlslMaxPasses) return nullptr;
  }
  if (index >= long(preset->passes.size())) return nullptr;
  return &preset->passes[size_t(index)];
}

bool apply_pass_key(GlslPreset *preset, const std::string &key, const std::string &v) {
  GlslPassConfig *p;
  if ((p = pass_for_key(preset, key, "shader"))) {
    p->shader_path = v;
  } else if ((p = pass_for_key(preset, key, "scale_type"))) {
    p->scale_type_x = p->scale_type_y = scale_type_of(v);
  } else if ((p = pass_for_key(preset, key, "scale_type_x"))) {
    p->scale_type_x = scale_type_of(v);
  } else if ((p = pass_for_key(preset, key, "scale_type_y"))) {
    p->scale_type_y = scale_type_of(v);
  } else if ((p = pass_for_key(preset, key, "float_framebuffer"))) {
    set_bool(&p->float_framebuffer, v);
  } else if ((p = pass_for_key(preset, key, "srgb_framebuffer"))) {
    set_bool(&p->srgb_framebuffer, v);
  } else if ((p = pass_for_key(preset, key, "mipmap_input"))) {
    set_bool(&p->mipmap_input, v);
  } else if ((p = pass_for_key(preset, key, "scale"))) {
    p->scale_x = p->scale_y = to_float(v);
  } else if ((p = pass_for_key(preset, key, "scale_x"))) {
    p->scale_x = to_float(v);
  } else if ((p = pass_for_key(preset, key, "scale_y"))) {
    p->scale_y = to_float(v);
  } else if ((p = pass_for_key(preset, key, "wrap_mode"))) {
    p->wrap_mode = wrap_mode_of(v);
  } else if ((p = pass_for_key(preset, key, "frame_count_mod"))) {
    p->frame_count_mod = to_int(v);
  } else if ((p = pass_for_key(preset, key, "filter_linear"))) {
    p->filter = parse_bool(v) == 1 ? kGlslLinear : kGlslNearest;
  } else if (pass_for_key(preset, key, "alias")) {
    // Accepted and ignored.
  } else {
    return false;
  }
  return true;
}

bool apply_texture_key(GlslPreset *preset, const std::string &key, const std::string &v) {
  for (GlslTextureConfig &t : preset->textures) {
    if (key.compare(0, t.name.size(), t.name) != 0) continue;
    std::string rest = key.substr(t.name.size());
    if (rest.empty()) {
      t.path = v;
    } else if (rest == "_wrap_mode") {
      t.wrap_mode = wrap_mode_of(v);
    } else if (rest == "_mipmap") {
      set_bool(&t.mipmap, v);
    } else if (rest == "_linear") {
      t.filter = parse_bool(v) == 1 ? kGlslLinear : kGlslNearest;
    } else {
      continue;
    }
    return true;
  }
  return false;
}

// Next blank-separated token, or the text between double quotes.
std::string next_token(const std::string &s, size_t *pos) {
  size_t i = *pos;
  while (i < s.size() && is_blank(s[i])) ++i;
  std::string token;
  if (i < s.size() && s[i] == '"') {
    size_t end = s.find('"', i + 1);
    if (end == std::string::npos) end = s.size();
    token = s.substr(i + 1, end - i - 1);
    i = end < s.size() ? end + 1 : end;
  } else {
    size_t start = i;
    while (i < s.size() && !is_blank(s[i])) ++i;
    token = s.substr(start, i - start);
  }
  while (i < s.size() && is_blank(s[i])) ++i;
  *pos = i;
  return token;
}

void declare_parameter(GlslPreset *preset, const std::string &rest) {
  size_t pos = 0;
  std::string name = next_token(rest, &pos);
  if (name.empty()) return;
  next_token(rest, &pos);  // description
  float initial = to_float(next_token(rest, &pos));
  float minimum = to_float(next_token(rest, &pos));
  float maximum = to_float(next_token(rest, &pos));
  GlslParamConfig *p = glsl_preset_param(preset, name);
  if (!p->value_set) p->value = initial;
  p->minimum = minimum;
  p->maximum = maximum;
}

enum class SourceRead { kOk, kUnreadable, kTooDeep };

// Appends the file's lines to out. An include that cannot be read is reported
// and left out, the rest of the file still counts; includes nested too deeply
// (a cycle) end the whole read.
SourceRead read_source(const std::string &path, GlslPreset *preset, std::string *out, int depth) {
  if (depth > kGlslMaxIncludeDepth) {
    fprintf(stderr, "Includes nested too deeply in file '%s'\n", path.c_str());
    return SourceRead::kTooDeep;
  }
  std::string text;
  if (!read_file(path, &text)) {
    fprintf(stderr, "Unable to read file '%s'\n", path.c_str());
    return SourceRead::kUnreadable;
  }
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    size_t end = nl == std::string::npos ? text.size() : nl;
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.compare(0, 8, "#include") == 0) {
      std::string rest = trim(line.substr(8));
      size_t pos = 0;
      std::string name = next_token(rest, &pos);
      if (read_source(glsl_path_beside(path, name), preset, out, depth + 1) == SourceRead::kTooDeep)
        return SourceRead::kTooDeep;
    } else if (line.compare(0, 17, "#pragma parameter") == 0) {
      declare_parameter(preset, trim(line.substr(17)));
    } else {
      out->append(line);
      out->push_back('\n');
    }
  }
  return SourceRead::kOk;
}

}  // namespace

std::string glsl_path_beside(const std::string &path, const std::string &name) {
  if (!name.empty() && name[0] == '/') return name;
  size_t sep = path.find_last_of("/\\");
  if (sep == std::string::npos) return name;
  return path.substr(0, sep + 1) + name;
}

GlslParamConfig *glsl_preset_param(GlslPreset *preset, const std::string &name) {
  for (GlslParamConfig &p : preset->params)
    if (p.name == name) return &p;
  preset->params.push_back(GlslParamConfig{});
  preset->params.back().name = name;
  return &preset->params.back();
}

float glsl_param_clamp(const GlslParamConfig &param, float value) {
  if (value < param.minimum) value = param.minimum;
  if (value > param.maximum) value = param.maximum;
  return value;
}

void glsl_preset_clamp_params(GlslPreset *preset) {
  for (GlslParamConfig &p : preset->params) p.value = glsl_param_clamp(p, p.value);
}

bool glsl_preset_parse_text(const char *text, const char *name, GlslPreset *preset) {
  std::string all(text ? text : "");
  size_t start = 0;
  int line_no = 0;
  bool have_shaders = false;
  bool have_textures = false;  // only the first textures line counts
  while (start < all.size()) {
    size_t nl = all.find('\n', start);
    size_t end = nl == std::string::npos ? all.size() : nl;
    std::string line = all.substr(start, end - start);
    start = end + 1;
    ++line_no;
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    line = trim(line);
    if (line.empty()) continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      fprintf(stderr, "%s:%d: Expecting key=value\n", name, line_no);
      continue;
    }
    std::string key = trim(line.substr(0, eq));
    std::string value = trim(line.substr(eq + 1));
    if (!value.empty() && value[0] == '"') {
      size_t close = value.find('"', 1);
      value = value.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    if (!have_shaders) {
      if (key != "shaders") {
        fprintf(stderr, "%s:%d: Expecting 'shaders'\n", name, line_no);
        break;
      }
      int n = to_int(value);
      if (n < 1 || n > kGlslMaxPasses) break;
      preset->passes.assign(size_t(n), GlslPassConfig{});
      have_shaders = true;
      continue;
    }
    if (apply_pass_key(preset, key, value)) continue;
    if (key == "textures") {
      if (!have_textures) {
        have_textures = true;
        for (const std::string &t : split_names(value)) {
          if (preset->textures.size() >= size_t(kGlslMaxTextures)) break;
          preset->textures.push_back(GlslTextureConfig{});
          preset->textures.back().name = t;
        }
      }
      continue;
    }
    if (key == "parameters") {
      for (const std::string &p : split_names(value)) glsl_preset_param(preset, p);
      continue;
    }
    if (apply_texture_key(preset, key, value)) continue;
    bool is_param = false;
    for (GlslParamConfig &p : preset->params) {
      if (p.name != key) continue;
      p.value = to_float(value);
      p.value_set = true;
      is_param = true;
      break;
    }
    if (is_param) continue;
    fprintf(stderr, "%s:%d: Unknown key '%s'\n", name, line_no, key.c_str());
  }
  return !preset->passes.empty();
}

bool glsl_preset_load(const char *path, GlslPreset *preset) {
  *preset = GlslPreset{};
  std::string p(path ? path : "");
  if (ends_with(p, ".glsl")) {
    preset->single_file = true;
    preset->passes.assign(1, GlslPassConfig{});
    preset->passes[0].shader_path = p;
    return true;
  }
  std::string text;
  if (p.empty() || !read_file(p, &text) || !glsl_preset_parse_text(text.c_str(), path, preset)) {
    fprintf(stderr, "Unable to read file '%s'\n", p.c_str());
    *preset = GlslPreset{};
    return false;
  }
  return true;
}

bool glsl_read_shader_file(const char *path, GlslPreset *preset, std::string *out) {
  out->clear();
  if (read_source(path ? path : "", preset, out, 0) != SourceRead::kOk) {
    out->clear();
    return false;
  }
  return true;
}

GlslStageSource glsl_stage_source(const std::string &source, bool vertex) {
  GlslStageSource s;
  if (source.compare(0, 8, "#version") == 0) {
    size_t nl = source.find('\n');
    size_t cut = nl == std::string::npos ? source.size() : nl + 1;
    s.version = source.substr(0, cut);
    s.body = source.substr(cut);
  } else {
    s.version = "#version 330\n";
    s.body = source;
  }
  s.defines = vertex ? "#define VERTEX\n#define PARAMETER_UNIFORM\n"
                     : "#define FRAGMENT\n#define PARAMETER_UNIFORM\n";
  return s;
}

int glsl_pass_output_extent(uint8_t scale_type, float scale, int previous, int viewport,
                            bool last) {
  double v;
  switch (scale_type) {
    case kGlslScaleViewport:
      v = double(viewport) * scale;
      break;
    case kGlslScaleAbsolute:
      v = scale;
      break;
    case kGlslScaleSource:
      v = double(previous) * scale;
      break;
    default:
      v = last ? double(viewport) : double(previous) * scale;
      break;
  }
  if (!(v >= 1.0)) return 1;  // also NaN
  if (v > 16384.0) return 16384;
  return int(v);
}
