#include "host/snapshot_guard.h"

#include <cstring>

#include "host/crc32.h"

namespace {

const uint8_t kTag[8] = {'R', 'S', 'G', 'U', 'A', 'R', 'D', 0x01};

void put_le(uint8_t *p, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = uint8_t(v >> (8 * i));
}

uint64_t get_le(const uint8_t *p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

void identity_field(const char *identity, uint8_t out[32]) {
  std::memset(out, 0, 32);
  std::memcpy(out, identity, std::strlen(identity));
}

}  // namespace

bool vexal_snapshot_guard_identity_valid(const char *identity) {
  if (!identity || !identity[0]) return false;
  return std::memchr(identity, 0, 32) != nullptr;
}

uint64_t vexal_snapshot_guard_finish(uint8_t *buffer, uint64_t capacity, uint64_t payloadLength,
                                     const char *identity) {
  if (!vexal_snapshot_guard_identity_valid(identity)) return 0;
  if (payloadLength > UINT64_MAX - kSnapshotGuardOverhead) return 0;
  const uint64_t total = payloadLength + kSnapshotGuardOverhead;
  if (!buffer) return total;
  if (capacity < total || total > SIZE_MAX) return 0;
  std::memcpy(buffer, kTag, 8);
  put_le(buffer + 8, payloadLength, 8);
  identity_field(identity, buffer + 16);
  const size_t covered = size_t(kSnapshotGuardHeader + payloadLength);
  put_le(buffer + covered, crc32_compute(buffer, covered), 4);
  return total;
}

bool vexal_snapshot_guard_open(const uint8_t *buffer, uint64_t length, const char *identity,
                               const uint8_t **payload, uint64_t *payloadLength) {
  if (!buffer || !payload || !payloadLength) return false;
  if (length < 8 || std::memcmp(buffer, kTag, 8) != 0) {
    if (identity) return false;
    *payload = buffer;
    *payloadLength = length;
    return true;
  }
  if (!vexal_snapshot_guard_identity_valid(identity)) return false;
  if (length < kSnapshotGuardOverhead) return false;
  const uint64_t n = length - kSnapshotGuardOverhead;
  if (get_le(buffer + 8, 8) != n) return false;
  uint8_t expected[32];
  identity_field(identity, expected);
  if (std::memcmp(buffer + 16, expected, 32) != 0) return false;
  const size_t covered = size_t(length - 4);
  if (crc32_compute(buffer, covered) != uint32_t(get_le(buffer + covered, 4))) return false;
  *payload = buffer + kSnapshotGuardHeader;
  *payloadLength = n;
  return true;
}
