// Text translation layer: the one live translation state, its C entry points
// and the three passes that write a table's patches into the running console.
// Writes go straight into the ROM buffer, work RAM and the VRAM array (not
// through the picture unit's ports), and only over memory that holds one of the
// patch's known versions, so a language change can swap one translation for
// another and "off" can put the ROM's source bytes back.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "hw/ppu.h"
#include "mods/c_text.h"
#include "mods/le_bytes.h"
#include "mods/mod_runtime_c.h"
#include "mods/text_xlate_state.h"
#include "mods/vexal_text_xlate_c.h"
#include "runtime/cart.h"
#include "runtime/vexal.h"

using namespace VididUdurav::text_xlate;
using VididUdurav::copy_c_text;
using VididUdurav::range_fits;

namespace {

constexpr uint64_t kWramSize = 0x20000;
constexpr uint64_t kVramBytes = 0x10000;

State &state() {
  static State s;
  return s;
}

void reset_state() {
  state() = State{};
}

// The language the passes work in.
std::string pass_language(const State &st) {
  return st.language.empty() ? st.default_lang : st.language;
}

bool same_bytes(const uint8_t *mem, const Bytes &b) {
  return std::equal(b.begin(), b.end(), mem);
}

void rom_pass(State &st, const std::string &lang) {
  Bytes scratch;
  for (const Patch &p : st.rom_patches) {
    if (!g_vexal) return;
    const Cart *cart = g_vexal->cart;
    const size_t n = p.source.size();
    if (!cart || !cart->rom || n == 0 || !range_fits(p.address, n, cart->romSize)) continue;
    const Bytes *r = patch_native_target(st, p, lang, scratch);
    if (!r) r = &p.source;  // no translation: the ROM gets its source bytes back
    if (r->size() != n) continue;
    uint8_t *target = cart->rom + p.address;
    if (patch_matches_any_target(st, p, target, n) && !same_bytes(target, *r)) {
      std::memcpy(target, r->data(), n);
      st.rom_applies++;
    }
  }
}

void ram_pass(State &st, const std::string &lang) {
  Bytes scratch;
  for (const Patch &p : st.ram_patches) {
    if (!g_vexal) return;
    uint8_t *wram = g_vexal->wram;
    const size_t n = p.source.size();
    if (!wram || n == 0) continue;
    // Bus addresses in banks $7E-$7F name work RAM; anything else is an offset.
    const uint64_t offset =
        p.address >= 0x7E0000 && p.address < 0x800000 ? p.address & 0x1FFFF : p.address;
    if (!range_fits(offset, n, kWramSize)) continue;
    const Bytes *r = patch_native_target(st, p, lang, scratch);
    if (!r || r->size() != n) continue;
    uint8_t *target = wram + offset;
    if (patch_matches_any_target(st, p, target, n) && !same_bytes(target, *r)) {
      std::memmove(target, r->data(), n);
      st.ram_applies++;
    }
  }
}

uint8_t vram_byte(const Ppu *ppu, uint32_t a) {
  const uint16_t w = ppu->vram[(a >> 1) & 0x7FFF];
  return uint8_t(a & 1 ? w >> 8 : w);
}

void set_vram_byte(Ppu *ppu, uint32_t a, uint8_t v) {
  uint16_t &w = ppu->vram[(a >> 1) & 0x7FFF];
  w = a & 1 ? uint16_t((w & 0x00FF) | v << 8) : uint16_t((w & 0xFF00) | v);
}

bool vram_guard_holds(const Ppu *ppu, const Patch &p) {
  if (!range_fits(p.guard_address, p.guard.size(), kVramBytes)) return false;
  for (size_t i = 0; i < p.guard.size(); i++)
    if (vram_byte(ppu, p.guard_address + uint32_t(i)) != p.guard[i]) return false;
  return true;
}

void vram_pass(State &st, const std::string &lang) {
  Bytes scratch, present;
  for (const Patch &p : st.vram_patches) {
    Ppu *ppu = g_ppu;
    if (!ppu) return;
    const size_t n = p.source.size();
    if (n == 0 || !range_fits(p.address, n, kVramBytes)) continue;
    const Bytes *r = patch_native_target(st, p, lang, scratch);
    if (!r || r->size() != n) continue;
    present.resize(n);
    for (size_t i = 0; i < n; i++) present[i] = vram_byte(ppu, p.address + uint32_t(i));
    // A guard stands in for the target test: the patch goes wherever the guard matches.
    const bool writable = p.guard.empty() ? patch_matches_any_target(st, p, present.data(), n)
                                          : vram_guard_holds(ppu, p);
    if (writable && present != *r) {
      for (size_t i = 0; i < n; i++) set_vram_byte(ppu, p.address + uint32_t(i), (*r)[i]);
      st.vram_applies++;
    }
  }
}

// JSON string body. Other control bytes become \u00XX so the report stays valid
// JSON whatever a table path holds.
std::string json_escape(const std::string &s) {
  std::string out;
  out.reserve(s.size() + 8);
  for (char c : s) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (uint8_t(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(uint8_t(c)));
          out += buf;
        } else {
          out.push_back(c);
        }
    }
  }
  return out;
}

std::string stats_json(const State &st) {
  const std::vector<std::string> chain = language_chain(st, st.language);
  const std::string effective =
      !chain.empty() ? chain.back() : (!st.language.empty() ? st.language : st.default_lang);
  std::string j = "{\"ok\":true,\"language\":\"" + json_escape(st.language) +
                  "\",\"effective_language\":\"" + json_escape(effective) + "\",\"table\":\"" +
                  json_escape(st.table_path) + "\"";
  const auto num = [&j](const char *name, uint64_t v) {
    j += ",\"";
    j += name;
    j += "\":" + std::to_string(v);
  };
  num("rom_patches", st.rom_patches.size());
  num("ram_patches", st.ram_patches.size());
  num("vram_patches", st.vram_patches.size());
  num("glyphs", st.glyphs.size());
  num("language_fallbacks", st.language_fallbacks.size());
  num("rom_applies", st.rom_applies);
  num("ram_applies", st.ram_applies);
  num("vram_applies", st.vram_applies);
  j += "}";
  return j;
}

}  // namespace

extern "C" int vexal_text_xlate_init_c(const char *tablePath, const char *language) {
  reset_state();
  State &st = state();
  if (!tablePath || !*tablePath) {
    st.last_error = "missing translation table path";
    return 0;
  }
  try {
    st.table_path = tablePath;
    st.language = language && *language ? language : "off";
    if (!parse_table(st, st.table_path, st.last_error)) return 0;
  } catch (const std::bad_alloc &) {
    reset_state();
    state().last_error = "out of memory loading translation table";
    return 0;
  }
  st.active = true;
  st.vram_dirty = true;
  return 1;
}

extern "C" void vexal_text_xlate_shutdown_c() {
  reset_state();
}

extern "C" void vexal_text_xlate_set_language_c(const char *language) {
  State &st = state();
  st.language = language && *language ? language : "off";
  st.rom_pass_pending = true;
  st.vram_dirty = true;
}

extern "C" void vexal_text_xlate_identity_c(char *out, int capacity) {
  if (!out || capacity <= 0) return;
  const State &st = state();
  const std::string &id = st.active && !st.language.empty() ? st.language : std::string("off");
  copy_c_text(out, size_t(capacity), id);
}

extern "C" const char *vexal_text_xlate_last_error_c() {
  return state().last_error.c_str();
}

extern "C" int vexal_text_xlate_debug_json_c(const char *command, char *out, int capacity) {
  if (!out || capacity <= 0) return 0;
  std::string text;
  try {
    if (!command || std::strcmp(command, "stats") == 0)
      text = stats_json(state());
    else
      text = "{\"ok\":false,\"error\":\"unsupported xlate command\"}";
  } catch (const std::bad_alloc &) {
    out[0] = '\0';
    return 0;
  }
  copy_c_text(out, size_t(capacity), text);
  return int(std::min<size_t>(text.size(), 0x7FFFFFFF));
}

extern "C" void vexal_text_xlate_on_frame_c() {
  State &st = state();
  if (!st.active) return;
  try {
    const std::string lang = pass_language(st);
    if (st.rom_pass_pending) {
      st.rom_pass_pending = false;
      rom_pass(st, lang);
    }
    ram_pass(st, lang);
    if (st.vram_dirty) {
      st.vram_dirty = false;
      vram_pass(st, lang);
    }
  } catch (const std::bad_alloc &) {
    // Out of memory in the middle of a pass: what was written stays; the rest
    // waits for a later frame.
  }
}

extern "C" void vexal_text_xlate_on_vram_write_c(uint32_t) {
  State &st = state();
  if (st.active) st.vram_dirty = true;
}
