// Publication of the content variants that selected packages declare to the
// host's variant registry, as fixed-size declaration records.
#include <cstring>

#include "mods/mod_host_services.h"
#include "mods/mod_runtime.h"

namespace VididUdurav {

namespace {

template <size_t N>
void put_text(char (&field)[N], const std::string &text) {
  size_t n = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), n);
  field[n] = 0;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes 64 hexadecimal digits; stops at the first non-digit and then leaves
// the flag clear with the bytes decoded so far.
void put_digest(uint8_t (&bytes)[32], uint32_t &complete, const std::string &hex) {
  if (hex.size() != 64) return;
  for (size_t i = 0; i < 32; ++i) {
    int hi = hex_value(hex[2 * i]), lo = hex_value(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return;
    bytes[i] = uint8_t(hi << 4 | lo);
  }
  complete = 1;
}

}  // namespace

void publish_variants(Runtime &runtime) {
  const ModHostServices &host = mod_host_services();
  if (host.variant_clear_declared) host.variant_clear_declared();
  for (const Package *p : selected_packages(runtime)) {
    for (const VariantDecl &v : p->variants) {
      ContentVariantDeclaration d;
      std::memset(&d, 0, sizeof d);
      put_text(d.id, v.id);
      put_text(d.display_name, v.display_name);
      put_text(d.module, v.module);
      put_text(d.save_namespace, v.save_namespace);
      put_text(d.selector_group, v.selector_group);
      d.selector_order = int32_t(uint32_t(uint64_t(v.selector_order)));
      d.has_selector_wram = v.has_selector_wram ? 1 : 0;
      d.selector_wram_address = v.selector_wram_address;
      d.selector_wram_value = v.selector_wram_value;
      put_text(d.package_id, p->id);
      put_text(d.feature_id, v.feature);
      put_text(d.source_rom, v.source_rom);
      if (!v.source_rom.empty())
        if (const Resource *r = find_resource(*p, v.feature, v.source_rom))
          put_digest(d.source_sha256, d.has_source_sha256, r->sha256);
      if (!v.patch.empty()) {
        for (const PatchDecl &pd : p->patches) {
          if (pd.feature != v.feature || pd.id != v.patch) continue;
          put_text(d.patch_path, (p->directory / pd.file).string());
          put_digest(d.patch_target_sha256, d.has_patch_target_sha256, pd.target_sha256);
          break;
        }
      }
      size_t pokes = std::min<size_t>(v.boot_pokes.size(), 8);
      for (size_t i = 0; i < pokes; ++i) {
        d.boot_pokes[i].address = v.boot_pokes[i].address;
        d.boot_pokes[i].value = v.boot_pokes[i].value;
      }
      d.boot_poke_count = uint32_t(pokes);
      d.boot_entry = v.boot_entry;
      if (host.variant_register_declared) host.variant_register_declared(&d);
    }
  }
}

}  // namespace VididUdurav
