#include "host/launcher.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/crc32.h"
#include "host/file_picker.h"
#include "host/host_paths.h"
#include "host/sha256.h"
#include "platform/fs.h"

namespace {
const char *const kStatusCaptions[5] = {"", "Wrong ROM", "ROM not recognized", "Archive, not a ROM",
                                        "ROM unreadable"};

bool empty(const char *s) {
  return !s || !*s;
}

void to_hex(const uint8_t *d, int n, char *out) {
  static const char k[] = "0123456789abcdef";
  for (int i = 0; i < n; i++) {
    out[2 * i] = k[d[i] >> 4];
    out[2 * i + 1] = k[d[i] & 15];
  }
  out[2 * n] = 0;
}

void copy_cut(char *out, size_t size, const char *text) {
  size_t n = strlen(text);
  if (n > size - 1) n = size - 1;
  memcpy(out, text, n);
  out[n] = 0;
}

// The two ways a resolver judges a candidate, plus the optional last word on an
// accepted path.
struct Policy {
  virtual ~Policy() = default;
  virtual bool command_line(const char *path) = 0;
  virtual bool strict(const char *path) = 0;
  virtual void accepted(const char *) {}
};

int resolve(int argc, const char *const *argv, char *out, size_t size, Policy &policy) {
  if (!out || !size) return 0;
  out[0] = 0;
  const char *candidate = nullptr;
  for (int i = 1; argv && i < argc; i++) {
    const char *a = argv[i];
    if (a && a[0] && a[0] != '-') {
      candidate = a;
      break;
    }
  }
  bool ok = false;
  if (candidate) {
    if (!vididudurav_abspath(candidate, out, size)) copy_cut(out, size, candidate);
    ok = policy.command_line(out);
    if (!ok) out[0] = 0;
  } else if (vididudurav_rom_cache_read(out, size)) {
    ok = policy.strict(out);
    if (!ok) out[0] = 0;
  }
  while (!ok) {
    if (!vididudurav_pick_rom_file(out, size)) {
      out[0] = 0;
      fprintf(stderr, "[Launcher] No ROM selected - exiting.\n");
      return 0;
    }
    ok = policy.strict(out);
    if (!ok) out[0] = 0;
  }
  policy.accepted(out);
  vididudurav_rom_cache_write(out);
  printf("[Launcher] ROM: %s\n", out);
  return 1;
}

struct CrcPolicy : Policy {
  uint32_t expected;
  explicit CrcPolicy(uint32_t e) : expected(e) {}
  bool command_line(const char *path) override {
    if (!vididudurav_rom_verify_crc32(path, expected))
      fprintf(stderr, "[Launcher] Warning: CRC mismatch for '%s' - continuing anyway\n", path);
    return true;
  }
  bool strict(const char *path) override { return vididudurav_rom_verify_crc32(path, expected); }
};

struct IdentityPolicy : Policy {
  const RomIdentityRequest *request;
  explicit IdentityPolicy(const RomIdentityRequest *r) : request(r) {}
  bool command_line(const char *path) override { return validate_identity(path, 1, request); }
  bool strict(const char *path) override { return validate_identity(path, 0, request); }
};

struct AnyReadablePolicy : Policy {
  const uint8_t (*digests)[32];
  size_t count;
  AnyReadablePolicy(const uint8_t (*d)[32], size_t c) : digests(d), count(c) {}
  bool command_line(const char *) override { return true; }
  bool strict(const char *path) override {
    if (vididudurav_rom_is_readable(path)) return true;
    fprintf(stderr, "[Launcher] '%s' is not readable - pick again.\n", path);
    return false;
  }
  void accepted(const char *path) override {
    // A file that cannot be used at all is refused later with its reason.
    if (count > 0 && !vididudurav_rom_file_refusal(path, nullptr, 0) &&
        vididudurav_rom_match_sha256(path, digests, count) < 0)
      fprintf(stderr,
              "[Launcher] Warning: '%s' is not a recognized ROM for this build - loading anyway; "
              "the game may misbehave.\n",
              path);
  }
};

void mismatch(const char *text) {
  fprintf(stderr, "[Launcher] %s\n", text);
  host_message_box(kHostMessageWarning, "Wrong ROM", text);
}
}  // namespace

namespace {
// Reads a whole ROM file; on a refusal describes why in why (one line, no
// prefix) and returns false.
bool read_rom_file(const char *path, std::vector<uint8_t> &bytes, char *why, size_t why_size) {
  bytes.clear();
  if (vididudurav_rom_file_refusal(path, why, why_size)) return false;
  if (!plat_read_file(path, bytes, kRomFileMaxBytes) || bytes.empty()) {
    snprintf(why, why_size, "Cannot open '%s'", path);
    return false;
  }
  return true;
}

bool load_image(const char *path, LauncherRomImage *image, bool quiet) {
  if (!image) return false;
  *image = LauncherRomImage{nullptr, nullptr, 0};
  std::vector<uint8_t> bytes;
  char why[1200];
  if (!read_rom_file(path, bytes, why, sizeof why)) {
    if (!quiet) fprintf(stderr, "[Launcher] %s\n", why);
    return false;
  }
  uint8_t *buf = static_cast<uint8_t *>(malloc(bytes.size()));
  if (!buf) return false;
  memcpy(buf, bytes.data(), bytes.size());
  size_t skip = rom_copier_header_size(bytes.size());
  *image = LauncherRomImage{buf, buf + skip, bytes.size() - skip};
  return true;
}
}  // namespace

int vididudurav_rom_file_refusal(const char *path, char *why, size_t why_size) {
  char scratch[8];
  if (!why || !why_size) {
    why = scratch;
    why_size = sizeof scratch;
  }
  why[0] = 0;
  if (!path) path = "";
  const PlatFileKind kind = plat_file_kind(path);
  if (kind == PlatFileKind::Missing) {
    snprintf(why, why_size, "Cannot open '%s'", path);
  } else if (kind != PlatFileKind::Regular) {
    snprintf(why, why_size, "'%s' is not a regular file", path);
  } else {
    const int64_t size = plat_file_size(path);
    FILE *f = size < 0 ? nullptr : fopen(path, "rb");
    if (!f) {
      snprintf(why, why_size, "Cannot open '%s'", path);
    } else if (uint64_t(size) > kRomFileMaxBytes) {
      snprintf(why, why_size, "'%s' is larger than %llu bytes", path,
               (unsigned long long)kRomFileMaxBytes);
    } else if (size == 0) {
      snprintf(why, why_size, "'%s' is empty", path);
    }
    if (f) fclose(f);
  }
  return why[0] != 0;
}

int rom_image_load(const char *path, LauncherRomImage *image) {
  return load_image(path, image, false);
}

void rom_image_free(LauncherRomImage *image) {
  if (!image) return;
  free(image->buffer);
  *image = LauncherRomImage{nullptr, nullptr, 0};
}

int vididudurav_rom_is_readable(const char *path) {
  // Only regular files: opening a pipe would block and a directory is no ROM.
  if (!path || !plat_is_regular_file(path)) return 0;
  FILE *f = fopen(path, "rb");
  if (!f) return 0;
  fclose(f);
  return 1;
}

int validate_identity(const char *path, int lenient, const RomIdentityRequest *request) {
  static const RomIdentityRequest kNone = {};
  const RomIdentityRequest &r = request ? *request : kNone;
  const char *game = empty(r.game_name) ? "This game" : r.game_name;
  char message[1536];
  int status = vexal_rom_identity_check_file(path, r.table, r.count, r.expected_sha256_hex, game,
                                             r.hint, nullptr, message, sizeof message);
  if (status == kRomIdentityVerified) return 1;
  const char *caption = (status >= 1 && status <= 4) ? kStatusCaptions[status] : "Wrong ROM";
  fprintf(stderr, "[Launcher] %s: '%s'\n[Launcher] %s\n", caption, path ? path : "", message);
  if (lenient) {
    fprintf(stderr, "[Launcher] Warning: continuing anyway with an unverified ROM\n");
    return 1;
  }
  if (status != kRomIdentityUnreadable || vididudurav_rom_is_readable(path)) {
    char box[1700];
    snprintf(box, sizeof box, "%s\n\nPlease select the correct ROM file.", message);
    host_message_box(kHostMessageWarning, caption, box);
  }
  return 0;
}

int vididudurav_rom_verify_crc32(const char *path, uint32_t expected) {
  if (expected == 0) return 1;
  LauncherRomImage img;
  if (!rom_image_load(path, &img)) return 0;
  uint32_t got = crc32_compute(img.data, img.size);
  rom_image_free(&img);
  if (got == expected) return 1;
  char text[256];
  snprintf(text, sizeof text,
           "ROM CRC32 mismatch.\n\nExpected: %08X\nGot:      %08X\n\nPlease select the correct ROM "
           "file.",
           expected, got);
  mismatch(text);
  return 0;
}

int vididudurav_rom_verify_sha256(const char *path, const uint8_t *expected) {
  if (!expected) return 1;
  LauncherRomImage img;
  if (!rom_image_load(path, &img)) return 0;
  uint8_t got[32];
  sha256_compute(img.data, img.size, got);
  rom_image_free(&img);
  if (!memcmp(got, expected, 32)) return 1;
  char want_hex[65], got_hex[65], text[512];
  to_hex(expected, 32, want_hex);
  to_hex(got, 32, got_hex);
  snprintf(text, sizeof text,
           "ROM SHA-256 mismatch.\n\nExpected:\n%s\n\nGot:\n%s\n\nPlease select the correct ROM "
           "file.",
           want_hex, got_hex);
  mismatch(text);
  return 0;
}

int vididudurav_rom_match_sha256(const char *path, const uint8_t (*digests)[32], size_t count,
                                 bool quiet) {
  LauncherRomImage img;
  if (!load_image(path, &img, true)) return -1;  // the refusal is reported once, by the caller
  uint8_t got[32];
  sha256_compute(img.data, img.size, got);
  rom_image_free(&img);
  for (size_t i = 0; digests && i < count; i++)
    if (!memcmp(got, digests[i], 32)) return int(i);
  char hex[65];
  to_hex(got, 32, hex);
  // Start-up asks about one file more than once: its mismatch is reported once.
  static std::string reported;
  const std::string key = std::string(path) + '\n' + hex;
  if (!quiet && key != reported)
    fprintf(stderr, "[Launcher] ROM SHA-256 %s matches no known hash.\n", hex);
  if (!quiet) reported = key;
  return -1;
}

int vididudurav_rom_cache_read(char *buffer, size_t size) {
  if (!buffer || !size) return 0;
  buffer[0] = 0;
  char path[1024];
  vididudurav_rom_cfg_path(path, sizeof path);
  std::vector<uint8_t> bytes;
  if (!plat_read_file(path, bytes, 1 << 16)) return 0;
  size_t n = 0;
  while (n < bytes.size() && bytes[n] != '\n' && n < size - 1) n++;
  memcpy(buffer, bytes.data(), n);
  buffer[n] = 0;
  while (n && (buffer[n - 1] == '\r' || buffer[n - 1] == '\n')) buffer[--n] = 0;
  return n > 0;
}

int vididudurav_rom_cache_write(const char *rom_path) {
  if (empty(rom_path)) return 0;
  char path[1024];
  vididudurav_rom_cfg_path(path, sizeof path);
  std::string line = std::string(rom_path) + "\n";
  return plat_write_file_atomic(path, line.data(), line.size(), false);
}

int vididudurav_launcher_resolve_rom(int argc, const char *const *argv, char *buffer, size_t size,
                                     uint32_t expected_crc32) {
  CrcPolicy policy(expected_crc32);
  return resolve(argc, argv, buffer, size, policy);
}

int vididudurav_launcher_resolve_rom_sha256(int argc, const char *const *argv, char *buffer,
                                            size_t size, const uint8_t *expected_sha256) {
  char hex[65] = "";
  if (expected_sha256) to_hex(expected_sha256, 32, hex);
  RomIdentityRequest request = {hex, nullptr, 0, nullptr, nullptr};
  IdentityPolicy policy(&request);
  return resolve(argc, argv, buffer, size, policy);
}

int vididudurav_launcher_resolve_rom_identity(int argc, const char *const *argv, char *buffer,
                                              size_t size, const RomIdentityRequest *request) {
  static const RomIdentityRequest kAny = {};
  IdentityPolicy policy(request ? request : &kAny);
  return resolve(argc, argv, buffer, size, policy);
}

int vididudurav_launcher_resolve_rom_sha256_multi(int argc, const char *const *argv, char *buffer,
                                                  size_t size, const uint8_t (*digests)[32],
                                                  size_t count) {
  AnyReadablePolicy policy(digests, count);
  return resolve(argc, argv, buffer, size, policy);
}

int vididudurav_copy_rom_into_game_dir(char *rom_path, size_t size) {
  if (empty(rom_path) || !size) return 0;
  std::string src(rom_path);
  size_t cut = src.find_last_of("/\\");
  std::string name = cut == std::string::npos ? src : src.substr(cut + 1);
  if (name.empty()) return 0;
  char dest[1024];
  if (!vididudurav_exe_dir_path(name.c_str(), dest, sizeof dest)) return 0;
  // Compare files, not spellings: a second name for the same file (a link, a
  // relative path) must not be copied onto itself.
  if (src == dest || plat_same_file(src, dest)) return 0;
  std::vector<uint8_t> bytes;
  if (!plat_read_file(src, bytes, kRomFileMaxBytes)) return 0;
  if (strlen(dest) + 1 > size) return 0;
  if (!plat_write_file_atomic(dest, bytes.data(), bytes.size(), false)) return 0;
  memcpy(rom_path, dest, strlen(dest) + 1);
  printf("[Launcher] Copied ROM into the game directory: %s\n", rom_path);
  vididudurav_rom_cache_write(rom_path);
  return 1;
}
