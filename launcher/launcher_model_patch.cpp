// ROM patches of the launcher model: the user's patch (IPS, IPS32 or BPS),
// applied just before play to the verified ROM and published as a
// patched-ROM cache file named by the two SHA-1s, and the host's MSU-1 patch,
// which writes a patched copy beside the ROM.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "launcher/crc32.h"
#include "launcher/ips_patch.h"
#include "launcher/launcher_model_content.h"
#include "launcher/sha1.h"
#include "platform/fs.h"

namespace {
void set_status(LauncherModel *m, const char *text) {
  safe_copy(m->patch_status, sizeof m->patch_status, text);
}

void clear_patched_result(LauncherModel *m) {
  m->patched_rom_path[0] = 0;
  m->patched_rom_sha1[0] = 0;
}

std::string sha1_hex_of(const uint8_t *data, size_t size) {
  uint8_t digest[20];
  char hex[41];
  revozeui_sha1_compute(data, size, digest);
  revozeui_sha1_hex(digest, hex);
  return hex;
}

// The ROM name's extension (dot included) when it has at most 12 characters,
// else ".rom".
std::string cache_extension(const char *rom_path) {
  const char *name = lm_file_name_part(rom_path);
  const char *dot = strrchr(name, '.');
  if (!dot || strlen(dot) > 12) return ".rom";
  return dot;
}

struct Buffer {
  uint8_t *data = nullptr;
  size_t size = 0;
  ~Buffer() { free(data); }
  void release() {
    free(data);
    data = nullptr;
  }
};
}  // namespace

void launcher_model_set_rom_patch(LauncherModel *m, const char *path) {
  if (!m || !m->rom_patch_offered) return;
  safe_copy(m->settings.rom_patch_path, sizeof m->settings.rom_patch_path, path);
  m->settings.rom_patch_enabled = m->settings.rom_patch_path[0] != 0;
  clear_patched_result(m);
  m->patch_status[0] = 0;
}

void launcher_model_clear_rom_patch(LauncherModel *m) {
  if (!m) return;
  m->settings.rom_patch_enabled = 0;
  m->settings.rom_patch_path[0] = 0;
  m->settings.patched_source_path[0] = 0;
  m->settings.patched_sha1[0] = 0;
  m->settings.patched_crc32[0] = 0;
  clear_patched_result(m);
  m->patch_status[0] = 0;
}

void launcher_model_toggle_rom_patch(LauncherModel *m) {
  if (!m || !m->rom_patch_offered) return;
  if (m->settings.rom_patch_path[0]) {
    m->settings.rom_patch_enabled = !m->settings.rom_patch_enabled;
    clear_patched_result(m);
  } else {
    m->settings.rom_patch_enabled = 0;
    set_status(m, "Select a patch file first.");
  }
}

int launcher_model_prepare_rom_patch(LauncherModel *m) {
  if (!m) return 1;
  launcher_settings &s = m->settings;
  if (!m->rom_patch_offered || !s.rom_patch_enabled) {
    clear_patched_result(m);
    safe_copy(s.patched_source_path, sizeof s.patched_source_path, m->rom_path);
    s.patched_sha1[0] = 0;
    s.patched_crc32[0] = 0;
    return 1;
  }
  if (!m->rom_chosen || m->verdict != kVerdictVerified || !m->rom_sha1_hex[0]) {
    set_status(m, "The source ROM must verify before applying a patch.");
    return 0;
  }
  if (!s.rom_patch_path[0] || !m->patch_cache_dir || !m->patch_cache_dir[0]) {
    set_status(m, "Patch file or cache directory is unavailable.");
    return 0;
  }
  Buffer rom, patch;
  if (!lm_read_whole_file(m->rom_path, &rom.data, &rom.size) ||
      !lm_read_whole_file(s.rom_patch_path, &patch.data, &patch.size)) {
    set_status(m, "Could not read the source ROM or patch file.");
    return 0;
  }
  Buffer out;
  uint64_t out_size = 0;
  int ok = rom_patch_apply(rom.data, rom.size, patch.data, patch.size, &out.data, &out_size);
  out.size = size_t(out_size);
  rom.release();
  if (!ok) {
    set_status(m, "Patch rejected: wrong source, invalid data, or checksum failure.");
    return 0;
  }
  const std::string patch_hex = sha1_hex_of(patch.data, patch.size);
  const std::string patched_hex = sha1_hex_of(out.data, out.size);
  patch.release();
  if (m->expected_patched_sha1 && m->expected_patched_sha1[0] &&
      patched_hex != m->expected_patched_sha1) {
    set_status(m, "This executable was built for a different patch release.");
    return 0;
  }
  snprintf(s.patched_crc32, sizeof s.patched_crc32, "%08x",
           revozeui_crc32_compute(out.data, out.size));

  const std::string dir = m->patch_cache_dir;
  const char *sep = (dir.back() == '/' || dir.back() == '\\') ? "" : "/";
  const std::string cache = dir + sep + m->rom_sha1_hex + "-" + patch_hex +
                            cache_extension(m->rom_path);
  if (cache.size() >= 512) {
    set_status(m, "The patched-ROM cache path is too long.");
    return 0;
  }
  // A temporary file flushed and renamed over the cache name: a crash never
  // leaves a half-written patched ROM under the final name.
  switch (plat_write_file_staged(cache, out.data, out.size, false)) {
    case PlatWriteStage::Ok:
      break;
    case PlatWriteStage::Open:
    case PlatWriteStage::Write:
      set_status(m, "Could not write the patched-ROM cache.");
      return 0;
    default:
      set_status(m, "Could not publish the patched-ROM cache.");
      return 0;
  }
  safe_copy(m->patched_rom_path, sizeof m->patched_rom_path, cache.c_str());
  safe_copy(m->patched_rom_sha1, sizeof m->patched_rom_sha1, patched_hex.c_str());
  safe_copy(s.patched_source_path, sizeof s.patched_source_path, m->rom_path);
  safe_copy(s.patched_sha1, sizeof s.patched_sha1, patched_hex.c_str());
  set_status(m, "Patch prepared and checksum-verified.");
  return 1;
}

void launcher_model_apply_msu1_patch(LauncherModel *m) {
  if (!m || !m->msu1_patch_pending || !m->rom_chosen || !m->msu1_patch_path ||
      !m->msu1_patch_path[0])
    return;
  Buffer rom, patch;
  if (!lm_read_whole_file(m->rom_path, &rom.data, &rom.size)) return;
  if (!lm_read_whole_file(m->msu1_patch_path, &patch.data, &patch.size)) return;
  Buffer out;
  uint64_t out_size = 0;
  if (!ips_apply(rom.data, rom.size, patch.data, patch.size, &out.data, &out_size)) {
    fprintf(stderr, "launcher: IPS patch failed (%s)\n", m->msu1_patch_path);
    return;
  }
  out.size = size_t(out_size);
  // game.rom -> game.msu1.rom in the same folder.
  const char *path = m->rom_path;
  const char *name = lm_file_name_part(path);
  const char *dot = strrchr(name, '.');
  const int dir_len = int(name - path);
  const int stem_len = dot ? int(dot - name) : int(strlen(name));
  char output[600];
  int n = snprintf(output, sizeof output, "%.*s%.*s.msu1%s", dir_len, path, stem_len, name,
                   dot ? dot : "");
  if (n < 0 || size_t(n) >= sizeof output) {
    fprintf(stderr, "launcher: cannot write %s\n", output);
    return;
  }
  switch (plat_write_file_staged(output, out.data, out.size, false)) {
    case PlatWriteStage::Ok:
      break;
    case PlatWriteStage::Open:
      fprintf(stderr, "launcher: cannot write %s\n", output);
      return;
    default:
      fprintf(stderr, "launcher: short write to %s\n", output);
      return;
  }
  fprintf(stderr, "launcher: wrote MSU-1 patched ROM: %s\n", output);
  m->msu1_patch_done = 1;
  launcher_model_set_rom(m, output);
}

void launcher_model_skip_msu1_patch(LauncherModel *m) {
  if (!m || !m->msu1_patch_pending) return;
  m->msu1_patch_pending = 0;
  m->msu1_patch_done = 1;
}
