// Save states: the transfer interface over memory or a file, the container
// around the machine stream (magic, version, the game's extra data, the
// optional identity wrapper), snapshots to memory and files, the rollback
// snapshot with its residue, and queries about the stream.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "runtime/saveload.h"

constexpr uint32_t kStateVersion = 10;
constexpr uint32_t kStateMinVersion = 6;
constexpr uint32_t kRollbackResidueBytes = 18568;
constexpr uint32_t kRollbackResidueV6Bytes = 18536;
// Residue plus the 32-bit execution-state length before it.
constexpr uint32_t kRollbackTailBytes = kRollbackResidueBytes + 4;
constexpr uint64_t kRollbackSnapshotBoundBase = 1067148;

// Memory variant. base null while saving measures only.
struct MemorySaveLoadInfo : SaveLoadInfo {
  uint8_t *base;
  uint64_t capacity;
  uint64_t position;
  uint8_t saving;
  uint8_t failed;
  const void *watch;
  uint64_t watchLength;
  uint64_t *watchOut;
};

// File variant.
struct FileSaveLoadInfo : SaveLoadInfo {
  FILE *file;
  uint8_t saving;
  uint8_t failed;
};

// Components tell loading from saving by a non-null peek, so a saving
// interface carries none.
void memory_sli_init(MemorySaveLoadInfo *info, uint8_t *base, uint64_t capacity, bool saving);
void file_sli_init(FileSaveLoadInfo *info, FILE *file, bool saving);
void memory_sli_func(SaveLoadInfo *self, void *buffer, size_t length);
bool memory_sli_peek(SaveLoadInfo *self, size_t offset, void *destination, size_t length);
void file_sli_func(SaveLoadInfo *self, void *buffer, size_t length);
bool file_sli_peek(SaveLoadInfo *self, size_t offset, void *destination, size_t length);

void RtlStateStreamFail(SaveLoadInfo *info);
int64_t RtlStateBytesRemaining(SaveLoadInfo *info);

// Snapshots.
uint64_t RtlSaveSnapshotToMemory(uint8_t *buffer, uint64_t size);
bool RtlSaveSnapshot(const char *path);
bool RtlLoadSnapshotFromMemory(const uint8_t *buffer, uint64_t size);
bool RtlLoadSnapshot(const char *path);
uint64_t RtlSnapshotGuestSize(uint32_t *outVersion);
uint64_t RtlSnapshotGuestLayout(uint32_t *outVersion, uint64_t *outWramOffset);
uint64_t RtlStateGeneration();
uint8_t RtlIsRollbackLoad();

// Rollback snapshots (run-ahead, netplay).
uint64_t RtlRollbackSnapshotBound();
uint64_t RtlRollbackSaveToMemory(uint8_t *buffer, uint64_t size);
bool RtlRollbackLoadFromMemory(const uint8_t *buffer, uint64_t size);
uint64_t RtlNetplaySnapshotToMemory(uint8_t *buffer, uint64_t size);
uint64_t RtlNetplaySnapshotHashedBytes(uint64_t size);
bool RtlSaveSnapshotRingBlanked(const char *path);

// The residue as a section of a transfer stream.
void RtlSaveExecutionState(SaveLoadInfo *info);
bool RtlLoadExecutionState(SaveLoadInfo *info);
void RtlApplyExecutionState();

// Residue capture and apply (kRollbackResidueBytes bytes).
void rtl_rb_residue_capture(uint8_t *out);
void rtl_rb_residue_apply(const uint8_t *in);
