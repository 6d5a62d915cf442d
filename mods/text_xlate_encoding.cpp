// Which language's data a patch uses, and text turned into console bytes
// through the table's glyphs. Nothing is cached: the table can change between
// calls and the passes that use this are small.
#include <algorithm>

#include "mods/text_xlate_state.h"

namespace VididUdurav::text_xlate {

namespace {

constexpr size_t kMaxChain = 8;

// Length of the character starting at text[i], by its lead byte alone; a lead
// byte too near the end of the text stands for itself.
size_t char_length(std::string_view text, size_t i) {
  const uint8_t c = uint8_t(text[i]);
  size_t n = 1;
  if ((c & 0xE0) == 0xC0)
    n = 2;
  else if ((c & 0xF0) == 0xE0)
    n = 3;
  else if ((c & 0xF8) == 0xF0)
    n = 4;
  return n <= text.size() - i ? n : 1;
}

}  // namespace

std::vector<std::string> language_chain(const State &st, const std::string &language) {
  std::vector<std::string> chain;
  std::string current = language.empty() ? st.default_lang : language;
  while (chain.size() < kMaxChain) {
    if (current.empty() || current == "off") break;
    if (std::find(chain.begin(), chain.end(), current) != chain.end()) break;
    chain.push_back(current);
    const auto it = st.language_fallbacks.find(current);
    if (it == st.language_fallbacks.end()) break;
    current = it->second;
  }
  return chain;
}

bool encode_text(const State &st, std::string_view text, Bytes &out, std::string &error) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    const size_t n = char_length(text, i);
    const std::string_view ch = text.substr(i, n);
    i += n;
    const Glyph *glyph = nullptr;
    for (const Glyph &g : st.glyphs) {
      if (g.text == ch) {
        glyph = &g;
        break;
      }
    }
    if (glyph) {
      out.insert(out.end(), glyph->bytes.begin(), glyph->bytes.end());
    } else if (n == 1 && uint8_t(ch[0]) < 0x80) {
      out.push_back(uint8_t(ch[0]));
    } else {
      error = "missing glyph mapping for '" + std::string(ch) + "'";
      return false;
    }
  }
  return true;
}

const Bytes *patch_native_target(State &st, const Patch &patch, const std::string &language,
                                 Bytes &scratch) {
  if (language.empty() || language == "off") return nullptr;
  for (const std::string &lang : language_chain(st, language)) {
    if (const auto it = patch.native.find(lang); it != patch.native.end()) return &it->second;
    if (const auto it = patch.texts.find(lang); it != patch.texts.end()) {
      std::string error;
      if (encode_text(st, it->second, scratch, error)) return &scratch;
      st.last_error = error;
    }
  }
  return nullptr;
}

bool patch_matches_any_target(const State &st, const Patch &patch, const uint8_t *bytes,
                              size_t length) {
  const auto same = [&](const Bytes &b) {
    return b.size() == length && std::equal(b.begin(), b.end(), bytes);
  };
  if (same(patch.source)) return true;
  for (const auto &entry : patch.native)
    if (same(entry.second)) return true;
  Bytes encoded;
  std::string ignored;
  for (const auto &entry : patch.texts)
    if (encode_text(st, entry.second, encoded, ignored) && same(encoded)) return true;
  return false;
}

}  // namespace VididUdurav::text_xlate
