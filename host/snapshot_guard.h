// Identity wrapper around a save state: tag, payload length, the identity of
// the build that wrote it and a CRC-32, so that a state of another build, a
// truncated state or a damaged state is refused before it is parsed.
//
// Layout (little-endian): "RSGUARD" 0x01 | u64 length N | 32-byte identity |
// N payload bytes | u32 CRC-32 of everything before it. Total N + 52 bytes.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t kSnapshotGuardHeader = 48;
constexpr size_t kSnapshotGuardOverhead = 52;

// True for an identity of 1 to 31 characters.
bool vexal_snapshot_guard_identity_valid(const char *identity);
// The payload already sits at buffer + 48; writes the header and checksum
// around it. Returns N + 52, or 0 when it refuses. A null buffer only
// measures (the capacity is then ignored).
uint64_t vexal_snapshot_guard_finish(uint8_t *buffer, uint64_t capacity, uint64_t payloadLength,
                                     const char *identity);
// Checks a wrapped state against identity and sets the payload's place.
// An untagged buffer is accepted, whole, only when identity is null. The out
// values are untouched on refusal.
bool vexal_snapshot_guard_open(const uint8_t *buffer, uint64_t length, const char *identity,
                               const uint8_t **payload, uint64_t *payloadLength);
