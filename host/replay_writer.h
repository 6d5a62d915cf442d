// Replay writer: records a run of play as a replay file set without stalling its
// producer. One producing thread queues commands (begin, snapshot, line, frame
// digests, remove, end) into a 16 MiB lock-free ring; a thread of its own turns
// them into the replay text P (one line per event), the concatenated snapshots
// P.sav and copies of the configuration (P.config.ini), the mod selection
// (P.mods.toml) and the mod list (P.mods.txt). Snapshot entries read
// "S <offset> <length> <fnv1a32>", frame entries "H <frame> <four fnv1a32>".
#pragma once
#include <cstddef>
#include <cstdint>

struct VexalReplayWriter;

constexpr uint32_t kReplayRingBytes = 16u << 20;
constexpr uint32_t kReplayHeaderBytes = 28;
constexpr uint32_t kReplayBeginBytes = 20576;

// Null when memory runs out or the thread cannot start.
VexalReplayWriter *VexalReplayWriterCreate();
// Every command returns 1 when queued and 0 otherwise, without waiting. Invalid
// arguments set the error "invalid or oversized replay write"; a full queue sets
// "replay disk writer fell behind; bounded queue full"; after any error every
// command is refused.
int VexalReplayWriterBegin(VexalReplayWriter *writer, const char *replayPath, const char *header,
                           const char *configPath, const char *modSelectionPath,
                           const char *modList);
int VexalReplayWriterSnapshot(VexalReplayWriter *writer, const void *bytes, size_t length);
// The text goes to the replay unchanged (the caller supplies the line end).
int VexalReplayWriterLine(VexalReplayWriter *writer, const char *text);
int VexalReplayWriterFrame(VexalReplayWriter *writer, uint32_t frame, const void *block1,
                           size_t length1, const void *block2, size_t length2, const void *block3,
                           size_t length3, const void *block4, size_t length4);
// Deletes a file on the writer thread; a missing file is fine.
int VexalReplayWriterRemove(VexalReplayWriter *writer, const char *path);
int VexalReplayWriterEnd(VexalReplayWriter *writer);
const char *VexalReplayWriterError(VexalReplayWriter *writer);
// Writes out the queue (unless a file error stopped the thread), stops the
// thread, frees the writer and returns the error text, or null.
const char *VexalReplayWriterDestroy(VexalReplayWriter *writer);

// FNV-1a-32 of a block (the digest of the replay entries).
uint32_t replay_fnv1a32(const void *bytes, size_t length, uint32_t hash = 0x811C9DC5u);
