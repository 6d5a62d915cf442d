#include "launcher/launcher_model_memcard.h"

#include <cstring>

#include "launcher/launcher_memcard.h"

namespace {

// What a host's card callback fills.
struct MemcardInspection {
  int32_t valid;
  uint8_t pad[4];
  uint8_t block_used[15];  // blocks 1..15
  uint8_t pad2;
};
static_assert(sizeof(MemcardInspection) == 24, "memory-card inspection layout");

bool card_ok(const LauncherModel *m, int card) {
  return m && (card == 0 || card == 1);
}

void forget(LauncherModel *m, int card) {
  m->memcard_new[card] = 0;
  m->memcard_inspected[card] = 0;
  m->memcard_valid[card] = 0;
}

}  // namespace

void lm_inspect_memcard(LauncherModel *m, int card) {
  if (!card_ok(m, card)) return;
  const char *path = m->settings.memcard_path[card];
  if (!path[0]) return;
  if (m->memcard_inspect_cb) {
    MemcardInspection info;
    memset(&info, 0, sizeof info);
    if (!m->memcard_inspect_cb(path, &info)) return;
    uint16_t mask = 0;
    for (int n = 0; n < 15; n++)
      if (info.block_used[n]) mask |= uint16_t(1u << n);
    m->memcard_used_mask[card] = mask;
    m->memcard_inspected[card] = 1;
    m->memcard_valid[card] = info.valid ? 1 : 0;
    return;
  }
  // No host callback: the image is read here, bounded and checked; a file
  // that is no card reads as an invalid card with nothing in use.
  uint16_t mask = 0;
  const bool valid = revozeui_memcard_check_file(path, &mask, nullptr, 0) == 0;
  m->memcard_used_mask[card] = valid ? mask : 0;
  m->memcard_inspected[card] = 1;
  m->memcard_valid[card] = valid ? 1 : 0;
}

uint16_t launcher_model_memcard_blocks_used(const LauncherModel *m, int card) {
  if (!card_ok(m, card)) return 0;
  if (m->memcard_inspected[card]) return m->memcard_used_mask[card];
  if (m->memcard_new[card] || m->memcard_inspect_cb) return 0;
  if (m->profile && m->profile->memcard_preview_cb &&
      m->profile->memcard_preview_cb(const_cast<LauncherModel *>(m), card))
    return m->memcard_used_mask[card];
  return card == 0 ? 37 : 9;  // the demonstration cards of an empty slot
}

void launcher_model_set_memcard_path(LauncherModel *m, int card, const char *path) {
  if (!card_ok(m, card)) return;
  launcher_copy_text(m->settings.memcard_path[card], sizeof m->settings.memcard_path[card], path);
  forget(m, card);
  lm_inspect_memcard(m, card);
}

void launcher_model_new_memcard(LauncherModel *m, int card, const char *path) {
  if (!card_ok(m, card) || !path || !*path) return;
  if (revozeui_memcard_format_file(path) != 0) return;
  launcher_copy_text(m->settings.memcard_path[card], sizeof m->settings.memcard_path[card], path);
  forget(m, card);
  lm_inspect_memcard(m, card);
  m->memcard_new[card] = 1;
}

void launcher_model_toggle_memcard(LauncherModel *m, int card) {
  if (card_ok(m, card))
    m->settings.memcard_inserted[card] = m->settings.memcard_inserted[card] ? 0 : 1;
}
