#include "support/json.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {
const JsonValue kNull;

struct Parser {
  const std::string &s;
  size_t pos = 0;
  std::string err;

  void ws() {
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\n' || s[pos] == '\r' || s[pos] == '\t'))
      pos++;
  }
  bool fail(const std::string &what) {
    if (err.empty()) err = what + " at offset " + std::to_string(pos);
    return false;
  }
  bool literal(const char *word) {
    size_t n = strlen(word);
    if (s.compare(pos, n, word) != 0) return fail(std::string("expected ") + word);
    pos += n;
    return true;
  }
  static void put_utf8(std::string &out, uint32_t cp) {
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  bool hex4(uint32_t &v) {
    if (pos + 4 > s.size()) return fail("short \\u escape");
    v = 0;
    for (int i = 0; i < 4; i++) {
      char c = s[pos++];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= uint32_t(c - '0');
      else if (c >= 'a' && c <= 'f') v |= uint32_t(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= uint32_t(c - 'A' + 10);
      else return fail("bad \\u escape");
    }
    return true;
  }
  bool string(std::string &out) {
    if (s[pos] != '"') return fail("expected string");
    pos++;
    while (pos < s.size() && s[pos] != '"') {
      char c = s[pos++];
      if (uint8_t(c) < 0x20) return fail("control character in string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos >= s.size()) return fail("unterminated escape");
      char e = s[pos++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t cp;
          if (!hex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00 && s.compare(pos, 2, "\\u") == 0) {
            pos += 2;
            uint32_t lo;
            if (!hex4(lo)) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          }
          put_utf8(out, cp);
          break;
        }
        default: return fail("bad escape");
      }
    }
    if (pos >= s.size()) return fail("unterminated string");
    pos++;
    return true;
  }
  bool number(JsonValue &v) {
    size_t start = pos;
    if (s[pos] == '-') pos++;
    bool integral = true;
    while (pos < s.size() && ((s[pos] >= '0' && s[pos] <= '9') || s[pos] == '.' || s[pos] == 'e' ||
                              s[pos] == 'E' || s[pos] == '+' || s[pos] == '-')) {
      if (s[pos] == '.' || s[pos] == 'e' || s[pos] == 'E') integral = false;
      pos++;
    }
    std::string t = s.substr(start, pos - start);
    if (t.empty() || t == "-") return fail("bad number");
    v.kind = JsonValue::Kind::Number;
    v.number = strtod(t.c_str(), nullptr);
    v.integer = integral ? strtoll(t.c_str(), nullptr, 10) : int64_t(v.number);
    return true;
  }
  bool value(JsonValue &v, int depth) {
    if (depth > 200) return fail("nesting too deep");
    ws();
    if (pos >= s.size()) return fail("unexpected end");
    char c = s[pos];
    if (c == '{') {
      v.kind = JsonValue::Kind::Object;
      pos++;
      ws();
      if (pos < s.size() && s[pos] == '}') {
        pos++;
        return true;
      }
      for (;;) {
        ws();
        std::string key;
        if (pos >= s.size() || !string(key)) return fail("expected key");
        ws();
        if (pos >= s.size() || s[pos] != ':') return fail("expected ':'");
        pos++;
        JsonValue member;
        if (!value(member, depth + 1)) return false;
        v.members.emplace_back(std::move(key), std::move(member));
        ws();
        if (pos < s.size() && s[pos] == ',') {
          pos++;
          continue;
        }
        if (pos < s.size() && s[pos] == '}') {
          pos++;
          return true;
        }
        return fail("expected ',' or '}'");
      }
    }
    if (c == '[') {
      v.kind = JsonValue::Kind::Array;
      pos++;
      ws();
      if (pos < s.size() && s[pos] == ']') {
        pos++;
        return true;
      }
      for (;;) {
        JsonValue item;
        if (!value(item, depth + 1)) return false;
        v.items.push_back(std::move(item));
        ws();
        if (pos < s.size() && s[pos] == ',') {
          pos++;
          continue;
        }
        if (pos < s.size() && s[pos] == ']') {
          pos++;
          return true;
        }
        return fail("expected ',' or ']'");
      }
    }
    if (c == '"') {
      v.kind = JsonValue::Kind::String;
      return string(v.text);
    }
    if (c == 't') {
      v.kind = JsonValue::Kind::Bool;
      v.boolean = true;
      return literal("true");
    }
    if (c == 'f') {
      v.kind = JsonValue::Kind::Bool;
      return literal("false");
    }
    if (c == 'n') return literal("null");
    return number(v);
  }
};
}  // namespace

const JsonValue &JsonValue::operator[](const std::string &key) const {
  if (kind != Kind::Object) return kNull;
  for (const auto &m : members)
    if (m.first == key) return m.second;
  return kNull;
}

const JsonValue &JsonValue::operator[](size_t index) const {
  if (kind != Kind::Array || index >= items.size()) return kNull;
  return items[index];
}

bool JsonValue::has(const std::string &key) const {
  if (kind != Kind::Object) return false;
  for (const auto &m : members)
    if (m.first == key) return true;
  return false;
}

bool json_parse(const std::string &text, JsonValue &out, std::string *error) {
  Parser p{text, 0, {}};
  out = JsonValue{};
  bool ok = p.value(out, 0);
  if (ok) {
    p.ws();
    if (p.pos != text.size()) ok = p.fail("trailing characters");
  }
  if (!ok && error) *error = p.err;
  return ok;
}

bool json_parse_file(const std::string &path, JsonValue &out, std::string *error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  return json_parse(ss.str(), out, error);
}
