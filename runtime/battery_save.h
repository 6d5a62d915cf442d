// Battery save and save paths: the save root and quick-save root, slot file
// names, reading "save.srm" at start-up, writing it crash-safely at exit, the
// one-time migration of the older file name, and numbered-slot save and load.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kQuickSaveSlot = 12;

void RtlSetSaveRoot(const char *path);
const char *RtlSaveRoot();
void RtlSetQuickSaveRoot(const char *path);
const char *RtlQuickSaveRoot();
void RtlEnsureSaveDir();
// Writes the slot's file name into buffer; returns the formatted length.
int RtlSaveSlotPath(int slot, char *buffer, size_t size);
int RtlSramFilePath(char *buffer, size_t size);
// isSave 1 saves the slot, anything else loads it.
bool RtlSaveLoad(int isSave, int slot);

void RtlReadSram();
// 1 on success or without battery RAM, 0 on failure.
int RtlWriteSram();
int RtlTryWriteSram();
int RtlWriteSramImage(const char *path, const void *data, size_t length);
void RtlMigrateLegacySram(const char *identity);
