#include "mods/text_fields.h"

namespace VididUdurav {

std::string_view trim_field(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && is_field_space(text[b])) ++b;
  while (e > b && is_field_space(text[e - 1])) --e;
  return text.substr(b, e - b);
}

std::string_view cut_line_comment(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '\\') {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == '#' && !quoted) {
      return line.substr(0, i);
    }
  }
  return line;
}

bool parse_quoted_field(std::string_view raw, std::string &out) {
  const std::string_view t = trim_field(raw);
  if (t.size() < 2 || t.front() != '"' || t.back() != '"') return false;
  const std::string_view body = t.substr(1, t.size() - 2);
  std::string s;
  s.reserve(body.size());
  for (size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c != '\\') {
      s.push_back(c);
      continue;
    }
    if (++i >= body.size()) return false;  // a backslash just before the closing quote
    switch (body[i]) {
      case '"':
        s.push_back('"');
        break;
      case '\\':
        s.push_back('\\');
        break;
      case 'n':
        s.push_back('\n');
        break;
      case 'r':
        s.push_back('\r');
        break;
      case 't':
        s.push_back('\t');
        break;
      default:
        return false;
    }
  }
  out = std::move(s);
  return true;
}

}  // namespace VididUdurav
