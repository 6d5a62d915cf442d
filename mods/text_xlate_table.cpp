// Translation table reader: a line-oriented file of double-bracket section
// headers and key = value lines with quoted strings, numbers and hexadecimal
// byte strings. Unknown keys, unknown sections and values that do not parse are
// skipped; only a file that cannot be opened or a line that is neither a header
// nor a key line stops the parse.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "mods/text_fields.h"
#include "mods/text_xlate_state.h"

namespace VididUdurav::text_xlate {

bool is_space(char c) { return is_field_space(c); }

std::string trim(std::string_view s) { return std::string(trim_field(s)); }

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

enum class Section { Top, Glyph, Patch, Ignored };

struct Cursor {
  Section kind = Section::Top;
  std::vector<Patch> *patches = nullptr;  // the list of the current patch section
};

void open_section(State &st, const std::string &name, Cursor &cur) {
  cur.patches = nullptr;
  if (name.empty()) {
    cur.kind = Section::Top;
    return;
  }
  if (name == "glyph") {
    st.glyphs.push_back(Glyph{});
    cur.kind = Section::Glyph;
    return;
  }
  if (name == "rom_patch") {
    cur.patches = &st.rom_patches;
  } else if (name == "ram_patch" || name == "entry" || name == "glyph_label") {
    cur.patches = &st.ram_patches;
  } else if (name == "vram_patch") {
    cur.patches = &st.vram_patches;
  } else {
    cur.kind = Section::Ignored;
    return;
  }
  Patch p;
  p.section = name;
  cur.patches->push_back(std::move(p));
  cur.kind = Section::Patch;
}

void apply_top_key(State &st, const std::string &key, const std::string &value) {
  std::string s;
  if (key == "default_lang" && parse_string(value, s)) {
    st.default_lang = s;
  } else if (key.compare(0, 9, "fallback_") == 0 && parse_string(value, s)) {
    st.language_fallbacks[key.substr(9)] = s;
  } else if (key.size() > 9 && ends_with(key, "_fallback") && parse_string(value, s)) {
    st.language_fallbacks[key.substr(0, key.size() - 9)] = s;
  }
}

void apply_glyph_key(Glyph &g, const std::string &key, const std::string &value) {
  std::string s;
  Bytes b;
  if ((key == "char" || key == "utf8") && parse_string(value, s)) {
    g.text = s;
  } else if ((key == "hex" || key == "bytes_hex") && parse_hex(value, b)) {
    g.bytes = std::move(b);
  }
}

// The first rule whose key matches and whose value parses takes the line.
void apply_patch_key(Patch &p, const std::string &key, const std::string &value) {
  uint32_t n = 0;
  Bytes b;
  std::string s;
  if ((key == "address" || key == "addr") && parse_u32(value, n)) {
    p.address = n;
  } else if ((key == "source_hex" || key == "src_hex") && parse_hex(value, b)) {
    p.source = std::move(b);
  } else if (key == "guard_address" && parse_u32(value, n)) {
    p.guard_address = n;
  } else if (key == "guard_hex" && parse_hex(value, b)) {
    p.guard = std::move(b);
  } else if (key.size() > 4 && ends_with(key, "_hex") && parse_hex(value, b)) {
    p.native[key.substr(0, key.size() - 4)] = std::move(b);
  } else if (parse_string(value, s)) {
    p.texts[key] = std::move(s);
  }
}

// One line, already numbered; false with the error text on a malformed line.
bool parse_line(State &st, std::string_view raw, uint64_t number, Cursor &cur, std::string &error) {
  const std::string line = trim(cut_line_comment(raw));
  if (line.empty()) return true;
  if (line.size() >= 4 && line.compare(0, 2, "[[") == 0 && ends_with(line, "]]")) {
    open_section(st, trim(std::string_view(line).substr(2, line.size() - 4)), cur);
    return true;
  }
  const size_t eq = line.find('=');
  if (eq == std::string::npos) {
    error = "invalid translation line " + std::to_string(number);
    return false;
  }
  const std::string key = trim(std::string_view(line).substr(0, eq));
  const std::string value = trim(std::string_view(line).substr(eq + 1));
  switch (cur.kind) {
    case Section::Top:
      apply_top_key(st, key, value);
      break;
    case Section::Glyph:
      apply_glyph_key(st.glyphs.back(), key, value);
      break;
    case Section::Patch:
      apply_patch_key(cur.patches->back(), key, value);
      break;
    case Section::Ignored:
      break;
  }
  return true;
}

// A glyph needs both its character and its bytes.
void drop_incomplete_glyphs(State &st) {
  std::vector<Glyph> kept;
  kept.reserve(st.glyphs.size());
  for (Glyph &g : st.glyphs)
    if (!g.text.empty() && !g.bytes.empty()) kept.push_back(std::move(g));
  st.glyphs = std::move(kept);
}

}  // namespace

bool parse_u32(std::string_view value, uint32_t &out) {
  const std::string v = trim(value);
  if (v.empty()) return false;
  unsigned base = 10;
  size_t i = 0;
  if (v.size() >= 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
    base = 16;
    i = 2;
  }
  if (i == v.size()) return false;
  uint64_t n = 0;
  for (; i < v.size(); i++) {
    const int d = hex_digit(v[i]);
    if (d < 0 || unsigned(d) >= base) return false;
    n = n * base + unsigned(d);
    if (n > 0xFFFFFFFFull) return false;
  }
  out = uint32_t(n);
  return true;
}

bool parse_string(std::string_view value, std::string &out) {
  return parse_quoted_field(value, out);
}

bool parse_hex(std::string_view value, Bytes &out) {
  std::string s;
  if (!parse_string(value, s)) return false;
  std::string digits;
  digits.reserve(s.size());
  for (char c : s) {
    if (is_space(c) || c == '-' || c == ':' || c == '_') continue;
    if (hex_digit(c) < 0) return false;
    digits.push_back(c);
  }
  if (digits.size() % 2 != 0) return false;
  Bytes b(digits.size() / 2);
  for (size_t i = 0; i < b.size(); i++)
    b[i] = uint8_t(hex_digit(digits[2 * i]) << 4 | hex_digit(digits[2 * i + 1]));
  out = std::move(b);
  return true;
}

bool parse_table_text(State &st, std::string_view text, std::string &error) {
  Cursor cur;
  uint64_t number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (!parse_line(st, text.substr(start, end - start), ++number, cur, error)) return false;
    start = end + 1;
  }
  drop_incomplete_glyphs(st);
  return true;
}

bool parse_table(State &st, const std::string &path, std::string &error) {
  // A folder opens like a file here but reads as nothing: refuse it as unopenable.
  std::error_code ec;
  std::ifstream in;
  if (!std::filesystem::is_directory(path, ec)) in.open(path, std::ios::in);
  if (!in.is_open()) {
    error = "cannot open translation table: " + path;
    return false;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return parse_table_text(st, text, error);
}

}  // namespace VididUdurav::text_xlate
