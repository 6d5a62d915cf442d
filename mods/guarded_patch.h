// Guarded byte patches: a short run of bytes is replaced only while the memory
// still holds the bytes the patch expects, and can be put back. A process-wide
// registry of up to 64 patches lets all applied patches be suspended (their
// expected bytes restored), resumed or reverted together. No locking: the
// patches and the registry belong to one thread.
#pragma once
#include <cstdint>

constexpr uint32_t kGuardedPatchMaxLength = 256;
constexpr uint32_t kGuardedPatchRegistryCapacity = 64;

enum GuardedPatchStatus : uint32_t {
  kGuardedPatchOk = 0,
  kGuardedPatchAlreadyApplied = 1,
  kGuardedPatchNotApplied = 2,
  kGuardedPatchExpectedMismatch = 3,
  kGuardedPatchPatchMismatch = 4,
  kGuardedPatchInvalid = 5,
  kGuardedPatchRegistryFull = 6,
};

struct GuardedPatch {
  const char *name;  // caller's text, not copied; "guarded_patch" when none given
  uint8_t *target;
  uint64_t length;  // 1..256
  uint8_t expected[kGuardedPatchMaxLength];
  uint8_t patch[kGuardedPatchMaxLength];
  uint32_t applied;    // 1 while applied, also while suspended
  uint32_t suspended;  // 1 while a suspension has put the expected bytes back
  uint32_t apply_count;
  uint32_t mismatch_count;
  uint32_t last_status;
};

extern "C" {
uint32_t guarded_patch_init(GuardedPatch *patch, const char *name, uint8_t *target, uint64_t length,
                            const uint8_t *expected, const uint8_t *patchBytes);
// Bounded form for patches into an image such as the loaded ROM: the run
// offset..offset+length-1 must lie inside the image of imageSize bytes, else
// the record is cleared and 5 ("invalid") is returned.
uint32_t guarded_patch_init_in_image(GuardedPatch *patch, const char *name, uint8_t *image,
                                     uint64_t imageSize, uint64_t offset, uint64_t length,
                                     const uint8_t *expected, const uint8_t *patchBytes);
// The same over the ROM image of the running console (offsets into the image
// as mapped); 5 without a loaded cartridge.
uint32_t guarded_patch_init_rom(GuardedPatch *patch, const char *name, uint64_t romOffset,
                                uint64_t length, const uint8_t *expected, const uint8_t *patchBytes);
uint32_t guarded_patch_apply(GuardedPatch *patch);
uint32_t guarded_patch_revert(GuardedPatch *patch);
uint32_t guarded_patch_verify(GuardedPatch *patch);
uint32_t guarded_patch_register(GuardedPatch *patch);
void guarded_patch_unregister(GuardedPatch *patch);
void guarded_patch_suspend_all();
void guarded_patch_resume_all();
void guarded_patch_revert_all();
uint32_t guarded_patch_registered_count();
GuardedPatch *guarded_patch_registered_at(uint32_t index);
const char *guarded_patch_status_name(uint32_t status);
}
