// Text translation layer, C++ side: the translation state read from one table
// file, the table parser, the text encoder and the language chain. The C entry
// points of vexal_text_xlate_c.h own the one live state; everything here works
// on a state it is handed, so tests and tools can use their own.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace VididUdurav::text_xlate {

using Bytes = std::vector<uint8_t>;

// One character of text and the console bytes that stand for it.
struct Glyph {
  std::string text;  // UTF-8 bytes of one character
  Bytes bytes;
};

// One text patch: the bytes a target holds untranslated and their replacements.
struct Patch {
  std::string
      section;  // header that created it: rom_patch, ram_patch, entry, glyph_label, vram_patch
  uint32_t address = 0;  // ROM offset, work-RAM bus address or offset, or VRAM byte address
  Bytes source;
  std::map<std::string, Bytes> native;       // language -> replacement bytes
  std::map<std::string, std::string> texts;  // language -> replacement text
  uint32_t guard_address = 0;                // VRAM byte address of the guard bytes
  Bytes guard;  // bytes that must stand there before a VRAM patch is written
};

struct State {
  std::string table_path;
  std::string default_lang = "en";
  std::string language = "off";
  std::map<std::string, std::string> language_fallbacks;
  std::string last_error;
  std::vector<Glyph> glyphs;
  std::vector<Patch> rom_patches;
  std::vector<Patch> ram_patches;
  std::vector<Patch> vram_patches;
  bool active = false;
  bool rom_pass_pending = true;
  bool vram_dirty = true;
  uint64_t ram_applies = 0;
  uint64_t rom_applies = 0;
  uint64_t vram_applies = 0;
};

// ---- Table file ----

// Space, tab, line feed, vertical tab, form feed and carriage return.
bool is_space(char c);
std::string trim(std::string_view s);
// Decimal, or hexadecimal after "0x"/"0X"; the whole text, at most 32 bits.
bool parse_u32(std::string_view value, uint32_t &out);
// A double-quoted string with the escapes \" \\ \n \r \t.
bool parse_string(std::string_view value, std::string &out);
// A quoted string of hexadecimal digit pairs; white space, '-', ':' and '_' ignored.
bool parse_hex(std::string_view value, Bytes &out);

// Reads the table at path into st, appending to what it holds. False with the
// error text on a file that cannot be opened or a malformed line; what the lines
// before the error set stays in st.
bool parse_table(State &st, const std::string &path, std::string &error);
// The same rules over a table already in memory.
bool parse_table_text(State &st, std::string_view text, std::string &error);

// ---- Languages and encoding ----

// The language followed by its fallbacks (at most 8, never "off"); an empty
// language starts from the table's default language.
std::vector<std::string> language_chain(const State &st, const std::string &language);
// Encodes UTF-8 text through the glyphs; ASCII without a glyph passes through.
bool encode_text(const State &st, std::string_view text, Bytes &out, std::string &error);
// The patch's replacement bytes for a language (from its native bytes or its
// encoded text, following the chain), or null. An encoding failure goes to
// st.last_error and hands over to the next language. The result points into the
// patch or at scratch.
const Bytes *patch_native_target(State &st, const Patch &patch, const std::string &language,
                                 Bytes &scratch);
// True when the bytes hold one of the patch's known versions: its source, any
// native replacement, or any text that encodes.
bool patch_matches_any_target(const State &st, const Patch &patch, const uint8_t *bytes,
                              size_t length);

}  // namespace VididUdurav::text_xlate
