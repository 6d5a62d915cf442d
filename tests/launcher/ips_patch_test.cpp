#include "launcher/ips_patch.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/patch_encoders.h"

using patch_encoders::Bps;
using patch_encoders::Bytes;
using patch_encoders::Ips;

namespace {
// 1 and the output, or 0 with nothing allocated.
struct Out {
  int ok;
  Bytes bytes;
};

Out apply(int (*fn)(const uint8_t *, uint64_t, const uint8_t *, uint64_t, uint8_t **, uint64_t *),
          const Bytes &src, const Bytes &patch) {
  uint8_t *out = nullptr;
  uint64_t n = 12345;
  Out r;
  r.ok = fn(src.empty() ? nullptr : src.data(), src.size(), patch.data(), patch.size(), &out, &n);
  if (r.ok) {
    r.bytes.assign(out, out + n);
    free(out);
  } else {
    EXPECT_EQ(out, nullptr);
  }
  return r;
}

Bytes pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; i++) b[i] = uint8_t(i * 7 + 3);
  return b;
}
}  // namespace

TEST(LauncherIps, DetectFormat) {
  struct Case {
    const char *bytes;
    size_t size;
    int format;
  } cases[] = {{"BPS1", 4, kIpsFormatBps},   {"PATC", 4, kIpsFormatNone},
               {"PATCH", 5, kIpsFormatIps},  {"IPS32", 5, kIpsFormatIps32},
               {"BPS", 3, kIpsFormatNone},   {"XXXXX", 5, kIpsFormatNone}};
  for (const Case &c : cases)
    EXPECT_EQ(ips_detect_format(reinterpret_cast<const uint8_t *>(c.bytes), c.size), c.format)
        << c.bytes;
  EXPECT_EQ(ips_detect_format(nullptr, 8), kIpsFormatNone);
}

TEST(LauncherIps, RecordsRunsGapsAndTheLooseEnds) {
  const Bytes src = pattern(16);
  // "PATCH" "EOF" alone copies the source.
  Out r = apply(ips_apply, src, Ips().end());
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.bytes, src);

  // A record past the end grows the output, the gap reads as zeros.
  r = apply(ips_apply, src, Ips().record(20, {0xAA, 0xBB}).run(2, 3, 0x55).end());
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.bytes.size(), 22u);
  EXPECT_EQ(r.bytes[2], 0x55);
  EXPECT_EQ(r.bytes[4], 0x55);
  EXPECT_EQ(r.bytes[5], src[5]);
  EXPECT_EQ(r.bytes[16], 0);
  EXPECT_EQ(r.bytes[19], 0);
  EXPECT_EQ(r.bytes[21], 0xBB);

  // A run of length 0 writes nothing but extends the output to its offset.
  r = apply(ips_apply, src, Ips().run(24, 0, 0x77).end());
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.bytes.size(), 24u);
  EXPECT_EQ(r.bytes[23], 0);

  // A truncation size after "EOF" is ignored: never shortened.
  r = apply(ips_apply, src, Ips().record(0, {1}).end_truncate(4));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.bytes.size(), src.size());

  // No "EOF" after a complete record: accepted; ending inside a record: refused.
  Bytes no_end = Ips().record(1, {9, 9}).b;
  r = apply(ips_apply, src, no_end);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.bytes[1], 9);
  Bytes cut = no_end;
  cut.pop_back();
  EXPECT_FALSE(apply(ips_apply, src, cut).ok);

  // An empty source patches into an empty image.
  r = apply(ips_apply, {}, Ips().record(2, {4}).end());
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.bytes, (Bytes{0, 0, 4}));
}

TEST(LauncherIps, Ips32UsesWideOffsetsAndItsOwnMarker) {
  const Bytes src = pattern(8);
  Out r = apply(ips_apply, src, Ips(true).record(0x10, {1, 2}).end());
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.bytes.size(), 0x12u);
  EXPECT_EQ(r.bytes[0x11], 2);
  // "PATCH" with four-byte offsets is read as three-byte ones: the record
  // lands elsewhere, so the output differs from the IPS32 reading.
  Bytes as_ips = Ips(true).record(0x10, {1, 2}).end();
  memcpy(as_ips.data(), "PATCH", 5);
  Out wrong = apply(ips_apply, src, as_ips);
  EXPECT_TRUE(!wrong.ok || wrong.bytes != r.bytes);
  // Too short for IPS32 (9 bytes needed), or no known magic.
  EXPECT_FALSE(apply(ips_apply, src, Bytes{'I', 'P', 'S', '3', '2', 'E', 'E', 'O'}).ok);
  EXPECT_FALSE(apply(ips_apply, src, Bytes{'B', 'P', 'S', '1', 0, 0, 0, 0, 0}).ok);
  EXPECT_FALSE(apply(ips_apply, src, Bytes{'P', 'A', 'T', 'C', 'H', 'E', 'O'}).ok);
}

TEST(LauncherBps, ActionsAndRefusals) {
  const Bytes src = pattern(32);
  Bytes target(src.begin(), src.begin() + 8);
  target.insert(target.end(), {0xA1, 0xA2});
  target.insert(target.end(), {0xA2, 0xA2, 0xA2});  // target copy repeating the last byte
  target.insert(target.end(), src.begin() + 20, src.begin() + 24);
  Bps bps(src.size(), target.size());
  bps.source_read(8).target_read({0xA1, 0xA2}).target_copy(3, 9).source_copy(4, 20);
  Bytes patch = bps.finish(src, target);
  Out r = apply(bps_apply, src, patch);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.bytes, target);
  r = apply(rom_patch_apply, src, patch);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.bytes, target);

  // Wrong source: refused.
  Bytes other = src;
  other[0] ^= 1;
  EXPECT_FALSE(apply(bps_apply, other, patch).ok);
  // 18 bytes: refused whatever they hold.
  EXPECT_FALSE(apply(bps_apply, src, Bytes(patch.begin(), patch.begin() + 18)).ok);
  // A target copy whose cursor equals the output position.
  {
    Bytes t = {1, 2};
    Bps b(src.size(), 3);
    b.target_read(t).target_copy(1, 2);
    Bytes t3 = {1, 2, 0};
    EXPECT_FALSE(apply(bps_apply, src, b.finish(src, t3)).ok);
  }
  // The target is full but action bytes remain before the footer.
  {
    Bytes t = {5};
    Bps b(src.size(), 1);
    b.target_read(t).source_read(1);
    EXPECT_FALSE(apply(bps_apply, src, b.finish(src, t)).ok);
  }
  // A wrong target CRC.
  {
    Bytes t = {5};
    Bps b(src.size(), 1);
    b.target_read(t);
    Bytes bad = b.finish(src, Bytes{6});
    EXPECT_FALSE(apply(bps_apply, src, bad).ok);
  }
}

TEST(LauncherPatchRobustness, TruncatedPatchesAreRefusedUnlessAtARecordEnd) {
  const Bytes src = pattern(64);
  // IPS: records end at 5 + 3+2+3 = 13 and 13 + 3+2+3 = 21; then "EOF".
  const Bytes ips = Ips().record(4, {1, 2, 3}).run(40, 9, 0xCC).end();
  for (size_t n = 0; n < ips.size(); n++) {
    Bytes cut(ips.begin(), ips.begin() + long(n));
    // A complete record followed by fewer bytes than an offset is accepted.
    const bool at_record_end = (n >= 13 && n <= 15) || (n >= 21 && n <= 23);
    Out r = apply(ips_apply, src, cut);
    EXPECT_EQ(r.ok != 0, at_record_end) << n;
    if (n >= 21 && r.ok) {
      EXPECT_EQ(r.bytes[44], 0xCC);
    }
  }
  // BPS: any truncation breaks the patch checksum.
  Bytes target = src;
  target[3] = 0x99;
  const Bytes bps = Bps(src.size(), target.size())
                        .source_read(3)
                        .target_read({0x99})
                        .source_copy(60, 4)
                        .finish(src, target);
  for (size_t n = 0; n < bps.size(); n++)
    EXPECT_FALSE(apply(bps_apply, src, Bytes(bps.begin(), bps.begin() + long(n))).ok) << n;
  // Every single-byte change of the BPS patch is refused.
  for (size_t i = 0; i < bps.size(); i++) {
    Bytes bad = bps;
    bad[i] ^= 0x20;
    EXPECT_FALSE(apply(bps_apply, src, bad).ok) << i;
  }
}
