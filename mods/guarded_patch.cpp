#include "mods/guarded_patch.h"

#include <cstring>

#include "mods/le_bytes.h"

#include "runtime/cart.h"
#include "runtime/vexal.h"

namespace {

GuardedPatch *s_registry[kGuardedPatchRegistryCapacity];
uint32_t s_registered = 0;
uint32_t s_suspend_depth = 0;

bool usable(const GuardedPatch *p) {
  return p && p->target && p->length >= 1 && p->length <= kGuardedPatchMaxLength;
}

// Compares the target with the given bytes; a mismatch is counted.
bool holds(GuardedPatch *p, const uint8_t *bytes) {
  if (std::memcmp(p->target, bytes, p->length) == 0) return true;
  p->mismatch_count++;
  return false;
}

uint32_t record(GuardedPatch *p, uint32_t status) {
  p->last_status = status;
  return status;
}

}  // namespace

extern "C" {

uint32_t guarded_patch_init(GuardedPatch *patch, const char *name, uint8_t *target, uint64_t length,
                            const uint8_t *expected, const uint8_t *patchBytes) {
  if (!patch) return kGuardedPatchInvalid;
  std::memset(patch, 0, sizeof *patch);
  patch->name = name ? name : "guarded_patch";
  if (!target || !expected || !patchBytes || length < 1 || length > kGuardedPatchMaxLength)
    return record(patch, kGuardedPatchInvalid);
  patch->target = target;
  patch->length = length;
  std::memcpy(patch->expected, expected, length);
  std::memcpy(patch->patch, patchBytes, length);
  return record(patch, kGuardedPatchOk);
}

uint32_t guarded_patch_init_in_image(GuardedPatch *patch, const char *name, uint8_t *image,
                                     uint64_t imageSize, uint64_t offset, uint64_t length,
                                     const uint8_t *expected, const uint8_t *patchBytes) {
  bool inside = image && VididUdurav::range_fits(offset, length, imageSize);
  if (!inside) {
    if (!patch) return kGuardedPatchInvalid;
    std::memset(patch, 0, sizeof *patch);
    patch->name = name ? name : "guarded_patch";
    return record(patch, kGuardedPatchInvalid);
  }
  return guarded_patch_init(patch, name, image + offset, length, expected, patchBytes);
}

uint32_t guarded_patch_init_rom(GuardedPatch *patch, const char *name, uint64_t romOffset,
                                uint64_t length, const uint8_t *expected, const uint8_t *patchBytes) {
  const Cart *cart = g_vexal ? g_vexal->cart : nullptr;
  uint8_t *rom = cart ? cart->rom : nullptr;
  const uint64_t size = rom ? cart->romSize : 0;
  return guarded_patch_init_in_image(patch, name, rom, size, romOffset, length, expected, patchBytes);
}

uint32_t guarded_patch_apply(GuardedPatch *p) {
  if (!usable(p)) return kGuardedPatchInvalid;
  if (p->applied && !p->suspended) return record(p, kGuardedPatchAlreadyApplied);
  if (!holds(p, p->expected)) return record(p, kGuardedPatchExpectedMismatch);
  std::memcpy(p->target, p->patch, p->length);
  p->apply_count++;
  p->applied = 1;
  p->suspended = 0;
  return record(p, kGuardedPatchOk);
}

uint32_t guarded_patch_revert(GuardedPatch *p) {
  if (!usable(p)) return kGuardedPatchInvalid;
  if (!p->applied || p->suspended) return record(p, kGuardedPatchNotApplied);
  uint32_t status = holds(p, p->patch) ? kGuardedPatchOk : kGuardedPatchPatchMismatch;
  std::memcpy(p->target, p->expected, p->length);
  p->applied = 0;
  p->suspended = 0;
  return record(p, status);
}

uint32_t guarded_patch_verify(GuardedPatch *p) {
  if (!usable(p)) return kGuardedPatchInvalid;
  if (p->applied && !p->suspended)
    return record(p, holds(p, p->patch) ? kGuardedPatchOk : kGuardedPatchPatchMismatch);
  return record(p, holds(p, p->expected) ? kGuardedPatchOk : kGuardedPatchExpectedMismatch);
}

uint32_t guarded_patch_register(GuardedPatch *patch) {
  if (!usable(patch)) return kGuardedPatchInvalid;
  for (uint32_t i = 0; i < s_registered; ++i)
    if (s_registry[i] == patch) return kGuardedPatchOk;
  if (s_registered >= kGuardedPatchRegistryCapacity) return kGuardedPatchRegistryFull;
  s_registry[s_registered++] = patch;
  return kGuardedPatchOk;
}

void guarded_patch_unregister(GuardedPatch *patch) {
  for (uint32_t i = 0; i < s_registered; ++i) {
    if (s_registry[i] != patch) continue;
    s_registry[i] = s_registry[s_registered - 1];
    s_registry[s_registered - 1] = nullptr;
    s_registered--;
    return;
  }
}

void guarded_patch_suspend_all() {
  if (s_suspend_depth++ != 0) return;
  for (uint32_t i = 0; i < s_registered; ++i) {
    GuardedPatch *p = s_registry[i];
    if (!usable(p) || !p->applied || p->suspended) continue;
    if (!holds(p, p->patch)) record(p, kGuardedPatchPatchMismatch);
    std::memcpy(p->target, p->expected, p->length);
    p->suspended = 1;
  }
}

void guarded_patch_resume_all() {
  if (s_suspend_depth == 0) return;
  if (--s_suspend_depth != 0) return;
  for (uint32_t i = 0; i < s_registered; ++i) {
    GuardedPatch *p = s_registry[i];
    if (!usable(p) || !p->applied || !p->suspended) continue;
    if (holds(p, p->expected)) {
      std::memcpy(p->target, p->patch, p->length);
      p->suspended = 0;
      record(p, kGuardedPatchOk);
    } else {
      // The memory changed under the suspension: drop the patch, leave the bytes.
      record(p, kGuardedPatchExpectedMismatch);
      p->applied = 0;
      p->suspended = 0;
    }
  }
}

void guarded_patch_revert_all() {
  for (uint32_t i = 0; i < s_registered; ++i) {
    GuardedPatch *p = s_registry[i];
    if (!usable(p) || !p->applied || p->suspended) continue;
    record(p, holds(p, p->patch) ? kGuardedPatchOk : kGuardedPatchPatchMismatch);
    std::memcpy(p->target, p->expected, p->length);
  }
  for (uint32_t i = 0; i < s_registered; ++i) {
    s_registry[i]->applied = 0;
    s_registry[i]->suspended = 0;
  }
  s_suspend_depth = 0;
}

uint32_t guarded_patch_registered_count() { return s_registered; }

GuardedPatch *guarded_patch_registered_at(uint32_t index) {
  return index < s_registered ? s_registry[index] : nullptr;
}

const char *guarded_patch_status_name(uint32_t status) {
  switch (status) {
    case kGuardedPatchOk: return "ok";
    case kGuardedPatchAlreadyApplied: return "already-applied";
    case kGuardedPatchNotApplied: return "not-applied";
    case kGuardedPatchExpectedMismatch: return "expected-mismatch";
    case kGuardedPatchPatchMismatch: return "patch-mismatch";
    case kGuardedPatchInvalid: return "invalid";
    case kGuardedPatchRegistryFull: return "registry-full";
    default: return "unknown";
  }
}

}  // extern "C"
