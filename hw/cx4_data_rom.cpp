// The CX4's data ROM: 1,024 constants built from their closed forms (reciprocals,
// square roots, sine, arcsine, tangent, cosine), optionally cross-checked
// against a 3,072-byte dump the user placed beside the program.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hw/coproc_firmware.h"
#include "hw/cx4.h"
#include "runtime/core_env.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr uint32_t kMask24 = 0xFFFFFF;
constexpr uint32_t kDumpBytes = kCx4DataRomEntries * 3;

uint32_t floor24(double v) {
  return uint32_t(int64_t(std::floor(v))) & kMask24;
}

// Largest r with r * r <= v.
uint64_t isqrt(uint64_t v) {
  uint64_t r = uint64_t(std::sqrt(double(v)));
  while (r * r > v) r--;
  while ((r + 1) * (r + 1) <= v) r++;
  return r;
}

void build(uint32_t *t) {
  t[0] = 0xFFFFFF;
  for (uint32_t i = 1; i < 256; i++) t[i] = (0x800000u / i) & kMask24;
  t[256] = 0;
  for (uint32_t i = 1; i < 256; i++) t[256 + i] = uint32_t(isqrt(uint64_t(i) << 40)) & kMask24;
  for (uint32_t i = 0; i < 128; i++) {
    const double angle = double(i) * kPi / 256.0;
    t[512 + i] = floor24(std::sin(angle) * 16777216.0);
    t[640 + i] = floor24(std::asin(double(i) / 128.0) * 5340353.715440872);
    t[768 + i] = floor24(std::tan(angle) * 65536.0);
    const double c = std::floor(std::cos(angle) * 16777216.0);
    t[896 + i] = c > 16777215.0 ? 0xFFFFFF : floor24(c);
  }
  t[832] = 0x010000;
}

const std::string &env_dump_name() {
  static const std::string name = [] {
    const char *v = core_env_text("VIDIDUDURAV_CX4_ROM");
    return std::string(v ? v : "");
  }();
  return name;
}

// One candidate file: false when it cannot be used; on use, a differing file
// replaces the built table.
bool check_file(Cx4 *c, const std::string &name) {
  FILE *f = fopen(name.c_str(), "rb");
  if (!f) return false;
  uint8_t bytes[kDumpBytes];
  const size_t got = fread(bytes, 1, kDumpBytes, f);
  fclose(f);
  if (got < kDumpBytes) {
    fprintf(stderr, "[cx4] %s is %u bytes, expected 3072 — ignoring\n", name.c_str(),
            unsigned(got));
    return false;
  }
  uint32_t file[kCx4DataRomEntries];
  uint32_t differ = 0, first = 0;
  for (uint32_t i = 0; i < kCx4DataRomEntries; i++) {
    file[i] =
        uint32_t(bytes[3 * i]) | uint32_t(bytes[3 * i + 1]) << 8 | uint32_t(bytes[3 * i + 2]) << 16;
    if (file[i] != c->dataRom[i] && differ++ == 0) first = i;
  }
  if (differ == 0) {
    fprintf(stderr, "[cx4] data ROM synthesis VERIFIED bit-exact against %s (1024/1024)\n",
            name.c_str());
    return true;
  }
  fprintf(stderr,
          "\n[cx4] ***  SYNTHESIS MISMATCH  ***\n"
          "[cx4] %u of 1024 synthesized entries differ from %s (first at %u:\n"
          "[cx4] synth=%#08x file=%#08x). Trusting the FILE and continuing.\n"
          "[cx4] This means the closed-form model is wrong on this platform's\n"
          "[cx4] libm — please report it to the project's issue tracker with this log.\n\n",
          differ, name.c_str(), first, c->dataRom[first], file[first]);
  memcpy(c->dataRom, file, sizeof file);
  return true;
}

}  // namespace

void cx4_synthesize_data_rom(Cx4 *cx4) {
  if (!cx4) return;
  build(cx4->dataRom);
  cx4->dataRomReady = 1;
}

int cx4_load_firmware(Cx4 *cx4, const char *path) {
  if (!cx4) return 0;
  cx4_synthesize_data_rom(cx4);
  static const char *const kDefaultNames[] = {"cx4.rom", "cx4.data.rom", "firmware/cx4.rom"};
  static const char *const kBesideNames[] = {"cx4.rom"};
  const std::string &env = env_dump_name();
  const char *beside = path && *path && strlen(path) <= 1007 ? path : nullptr;
  if (coproc_find_firmware(env.empty() ? nullptr : env.c_str(), kDefaultNames, beside, kBesideNames,
                           [cx4](const char *name) { return check_file(cx4, name); }))
    return 1;
  fprintf(stderr,
          "[cx4] data ROM synthesized from closed forms (no cx4.rom present to cross-check "
          "against; none is required)\n");
  return 1;
}
