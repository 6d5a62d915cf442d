#include "host/snapshot_guard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/crc32.h"

namespace {
const char kId[] = "velna-ombr-us/0.6.6";

std::vector<uint8_t> wrap(const std::string &body, const char *identity = kId) {
  std::vector<uint8_t> buf(body.size() + 52);
  std::memcpy(buf.data() + 48, body.data(), body.size());
  EXPECT_EQ(vexal_snapshot_guard_finish(buf.data(), buf.size(), body.size(), identity),
            body.size() + 52);
  return buf;
}

bool open(const std::vector<uint8_t> &buf, const char *identity, std::string *body = nullptr) {
  const uint8_t *p = nullptr;
  uint64_t n = 0;
  bool ok = vexal_snapshot_guard_open(buf.data(), buf.size(), identity, &p, &n);
  if (ok && body) body->assign(reinterpret_cast<const char *>(p), size_t(n));
  return ok;
}
}  // namespace

TEST(SnapshotGuard, IdentityRule) {
  EXPECT_TRUE(vexal_snapshot_guard_identity_valid("x"));
  EXPECT_TRUE(vexal_snapshot_guard_identity_valid(std::string(31, 'i').c_str()));
  EXPECT_FALSE(vexal_snapshot_guard_identity_valid(std::string(32, 'i').c_str()));
  EXPECT_FALSE(vexal_snapshot_guard_identity_valid(""));
  EXPECT_FALSE(vexal_snapshot_guard_identity_valid(nullptr));
}

TEST(SnapshotGuard, LayoutAndRoundTrip) {
  auto buf = wrap("state body");
  EXPECT_EQ(std::memcmp(buf.data(), "RSGUARD\x01", 8), 0);
  EXPECT_EQ(buf[8], 10);
  for (int i = 9; i < 16; ++i) EXPECT_EQ(buf[i], 0);
  EXPECT_STREQ(reinterpret_cast<const char *>(buf.data() + 16), kId);
  for (size_t i = 16 + sizeof kId; i < 48; ++i) EXPECT_EQ(buf[i], 0);
  uint32_t crc = crc32_compute(buf.data(), 58);
  EXPECT_EQ(buf[58] | buf[59] << 8 | buf[60] << 16 | uint32_t(buf[61]) << 24, crc);
  std::string body;
  ASSERT_TRUE(open(buf, kId, &body));
  EXPECT_EQ(body, "state body");
}

TEST(SnapshotGuard, EmptyPayloadAndMeasuring) {
  auto buf = wrap("");
  EXPECT_EQ(buf.size(), 52u);
  std::string body = "x";
  EXPECT_TRUE(open(buf, kId, &body));
  EXPECT_EQ(body, "");
  EXPECT_EQ(vexal_snapshot_guard_finish(nullptr, 0, 1000, kId), 1052u);
  EXPECT_EQ(vexal_snapshot_guard_finish(nullptr, 0, UINT64_MAX - 52, kId), UINT64_MAX);
  EXPECT_EQ(vexal_snapshot_guard_finish(nullptr, 0, UINT64_MAX - 51, kId), 0u);
  EXPECT_EQ(vexal_snapshot_guard_finish(nullptr, 0, 1, ""), 0u);
  std::vector<uint8_t> small(60, 0xEE);
  EXPECT_EQ(vexal_snapshot_guard_finish(small.data(), 60, 9, kId), 0u);  // needs 61
  EXPECT_EQ(small, std::vector<uint8_t>(60, 0xEE));                      // nothing written
}

TEST(SnapshotGuard, RefusesForeignTruncatedAndDamagedStates) {
  auto buf = wrap("some state bytes");
  EXPECT_FALSE(open(buf, "velna-ombr-jp"));
  EXPECT_FALSE(open(buf, std::string(32, 'i').c_str()));
  EXPECT_FALSE(open(buf, nullptr));
  EXPECT_FALSE(open(buf, ""));
  auto shorter = buf;
  shorter.pop_back();
  EXPECT_FALSE(open(shorter, kId));
  auto longer = buf;
  longer.push_back(0);
  EXPECT_FALSE(open(longer, kId));
  std::vector<uint8_t> stub(buf.begin(), buf.begin() + 40);
  EXPECT_FALSE(open(stub, kId));
  // Identity field with the right text but a stray byte after its terminator.
  auto stray = buf;
  stray[16 + sizeof kId] = 'Z';
  for (int i = 0; i < 4; ++i) stray[stray.size() - 4 + i] = 0;
  uint32_t crc = crc32_compute(stray.data(), stray.size() - 4);
  for (int i = 0; i < 4; ++i) stray[stray.size() - 4 + i] = uint8_t(crc >> (8 * i));
  EXPECT_FALSE(open(stray, kId));
  // Every single-bit flip, the checksum included, is caught.
  for (size_t byte = 0; byte < buf.size(); ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      auto flipped = buf;
      flipped[byte] ^= uint8_t(1u << bit);
      const uint8_t *p = reinterpret_cast<const uint8_t *>(1);
      uint64_t n = 77;
      EXPECT_FALSE(vexal_snapshot_guard_open(flipped.data(), flipped.size(), kId, &p, &n))
          << byte << ":" << bit;
      EXPECT_EQ(n, 77u);
    }
  }
}

TEST(SnapshotGuard, UntaggedBuffers) {
  std::vector<uint8_t> raw = {1, 2, 3};
  const uint8_t *p = nullptr;
  uint64_t n = 0;
  ASSERT_TRUE(vexal_snapshot_guard_open(raw.data(), raw.size(), nullptr, &p, &n));
  EXPECT_EQ(p, raw.data());
  EXPECT_EQ(n, 3u);
  EXPECT_FALSE(vexal_snapshot_guard_open(raw.data(), raw.size(), "", &p, &n));
  EXPECT_FALSE(vexal_snapshot_guard_open(raw.data(), raw.size(), kId, &p, &n));
  EXPECT_FALSE(vexal_snapshot_guard_open(nullptr, 0, nullptr, &p, &n));
  EXPECT_FALSE(vexal_snapshot_guard_open(raw.data(), raw.size(), nullptr, nullptr, &n));
}
