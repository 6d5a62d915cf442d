// Battery save and save paths.
#include "runtime/battery_save.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "runtime/cpu_state.h"
#include "runtime/machine_services.h"
#include "runtime/rtl_game.h"
#include "runtime/savestate.h"

namespace {

char s_save_root[96] = "saves";
char s_quick_save_root[96] = "";

void set_root(char *root, const char *path, const char *fallback) {
  if (!path || !path[0]) {
    snprintf(root, 96, "%s", fallback);
    return;
  }
  snprintf(root, 96, "%s", path);
  size_t n = strlen(root);
  while (n > 1 && (root[n - 1] == '/' || root[n - 1] == '\\')) root[--n] = 0;
}

void make_dir(const char *path) {
  if (!path[0]) return;
  mkdir(path, 0755);  // an existing directory is fine
}

void ensure_root(const char *root) {
  if (strncmp(root, "saves/", 6) == 0 || strncmp(root, "saves\\", 6) == 0) make_dir("saves");
  make_dir(root);
}

// Writes through "<path>.tmp" and keeps the previous file as "<path>.bak"; a
// failure leaves the previous file in place and reports the step that failed.
int write_crash_safe(const char *path, const void *data, size_t length) {
  const std::string p(path), tmp = p + ".tmp", bak = p + ".bak";
  switch (plat_write_file_staged(p, data, length, true)) {
    case PlatWriteStage::Ok:
      return 1;
    case PlatWriteStage::Open:
    case PlatWriteStage::Write:
      fprintf(stderr, "Unable to write %s\n", tmp.c_str());
      break;
    case PlatWriteStage::Rotate:
      fprintf(stderr, "Unable to rotate %s to %s\n", path, bak.c_str());
      break;
    case PlatWriteStage::Publish:
      fprintf(stderr, "Unable to publish %s\n", path);
      break;
  }
  return 0;
}

}  // namespace

void RtlSetSaveRoot(const char *path) {
  set_root(s_save_root, path, "saves");
}
const char *RtlSaveRoot() {
  return s_save_root;
}
void RtlSetQuickSaveRoot(const char *path) {
  set_root(s_quick_save_root, path, "");
}
const char *RtlQuickSaveRoot() {
  return s_quick_save_root;
}

void RtlEnsureSaveDir() {
  ensure_root(s_save_root);
  if (s_quick_save_root[0] && strcmp(s_quick_save_root, s_save_root) != 0)
    ensure_root(s_quick_save_root);
}

int RtlSaveSlotPath(int slot, char *buffer, size_t size) {
  const RtlGameInfo *g = g_rtl_game_info;
  const char *prefix = g && g->save_prefix ? g->save_prefix : nullptr;
  const char *identity = g && g->identity ? g->identity : nullptr;
  if (slot == kQuickSaveSlot) {
    const char *root = s_quick_save_root[0] ? s_quick_save_root : s_save_root;
    if (prefix) return snprintf(buffer, size, "%s/%squick.sav", root, prefix);
    if (identity) return snprintf(buffer, size, "%s/%s_quick.sav", root, identity);
    return snprintf(buffer, size, "%s/quick.sav", root);
  }
  if (prefix) return snprintf(buffer, size, "%s/%s%d.sav", s_save_root, prefix, slot);
  if (identity) return snprintf(buffer, size, "%s/%s_save%d.sav", s_save_root, identity, slot);
  return snprintf(buffer, size, "%s/save%d.sav", s_save_root, slot);
}

int RtlSramFilePath(char *buffer, size_t size) {
  return snprintf(buffer, size, "%s/save.srm", s_save_root);
}

bool RtlSaveLoad(int isSave, int slot) {
  RtlEnsureSaveDir();
  char path[128];
  RtlSaveSlotPath(slot, path, sizeof path);
  if (isSave == 1) {
    printf("*** %s slot %d: %s\n", "Saving", slot, path);
    host_report_breadcrumb("savestate %s: %s", "save", path);
    return RtlSaveSnapshot(path);
  }
  printf("*** %s slot %d: %s\n", "Loading", slot, path);
  host_report_breadcrumb("savestate %s: %s", "load", path);
  return RtlLoadSnapshot(path);
}

void RtlReadSram() {
  if (!g_sram || g_sram_size <= 0) return;
  RtlMigrateLegacySram(g_rtl_game_info ? g_rtl_game_info->identity : nullptr);
  char path[128];
  RtlSramFilePath(path, sizeof path);
  const PlatFileKind kind = plat_file_kind(path);
  if (kind == PlatFileKind::Missing) return;
  // A directory or a named pipe (whose open would wait for a writer) is no save.
  FILE *f = kind == PlatFileKind::Regular ? fopen(path, "rb") : nullptr;
  if (!f) {
    fprintf(stderr, "Error reading %s\n", path);
    return;
  }
  if (fread(g_sram, 1, size_t(g_sram_size), f) != size_t(g_sram_size))
    fprintf(stderr, "Error reading %s\n", path);
  fclose(f);
}

int RtlWriteSram() {
  if (!g_sram || g_sram_size <= 0) return 1;
  RtlEnsureSaveDir();
  char path[128];
  RtlSramFilePath(path, sizeof path);
  return write_crash_safe(path, g_sram, size_t(g_sram_size));
}

int RtlTryWriteSram() {
  return RtlWriteSram();
}

int RtlWriteSramImage(const char *path, const void *data, size_t length) {
  if (!path || !path[0] || (!data && length)) return 0;
  return write_crash_safe(path, data, length);
}

void RtlMigrateLegacySram(const char *identity) {
  if (!identity || !identity[0] || strcmp(s_save_root, "saves") != 0) return;
  const char *newName = "saves/save.srm";
  if (plat_file_kind(newName) != PlatFileKind::Missing) return;
  char legacy[64];
  snprintf(legacy, sizeof legacy, "saves/%s.srm", identity);
  if (strcmp(legacy, newName) == 0) return;
  std::vector<uint8_t> bytes;
  if (!plat_read_file(legacy, bytes)) return;
  RtlEnsureSaveDir();
  // Written whole through a temporary file, so a crash never leaves a partial
  // save.srm that would stop the migration from being tried again.
  if (!plat_write_file_atomic(newName, bytes.data(), bytes.size(), false)) return;
  fprintf(stderr, "[saves] migrated legacy %s -> %s\n", legacy, newName);
}
