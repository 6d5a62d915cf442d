#include "host/rom_patch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/crc32.h"
#include "support/patch_encoders.h"

namespace {
using Bytes = std::vector<uint8_t>;

using patch_encoders::Bps;
using patch_encoders::Ips;
using patch_encoders::put32;
using patch_encoders::put_number;

struct Result {
  int status;
  Bytes out;
};

Result apply_patch(const Bytes &src, const Bytes &patch, size_t limit = kRomPatchVariantLimit) {
  uint8_t *out = reinterpret_cast<uint8_t *>(1);
  size_t n = 99;
  Result r;
  r.status =
      vexal_rom_patch_apply(src.data(), src.size(), patch.data(), patch.size(), limit, &out, &n);
  if (r.status == kRomPatchOk) {
    r.out.assign(out, out + n);
    free(out);
  } else {
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(n, 0u);
  }
  return r;
}

Bytes pattern(size_t n, uint8_t seed = 1) {
  Bytes b(n);
  for (size_t i = 0; i < n; i++) b[i] = uint8_t(i * 31 + seed + (i >> 8));
  return b;
}
}  // namespace

TEST(RomPatchDetect, MagicsAndLengths) {
  Bytes ips = Ips().end();
  EXPECT_EQ(vexal_rom_patch_detect(ips.data(), 8), kRomPatchIps);
  EXPECT_EQ(vexal_rom_patch_detect(ips.data(), 7), kRomPatchNone);
  Bytes bps(16, 0);
  memcpy(bps.data(), "BPS1", 4);
  EXPECT_EQ(vexal_rom_patch_detect(bps.data(), 16), kRomPatchBps);
  EXPECT_EQ(vexal_rom_patch_detect(bps.data(), 15), kRomPatchNone);
  EXPECT_STREQ(vexal_rom_patch_status_text(0), "ok");
  EXPECT_STREQ(vexal_rom_patch_status_text(1), "patch is not a valid IPS or BPS file");
  EXPECT_STREQ(vexal_rom_patch_status_text(2), "patch was made for a different source ROM");
  EXPECT_STREQ(vexal_rom_patch_status_text(3), "patched result failed its own checksum");
  EXPECT_STREQ(vexal_rom_patch_status_text(4), "patched result exceeds the size limit");
  EXPECT_STREQ(vexal_rom_patch_status_text(5), "out of memory");
  EXPECT_STREQ(vexal_rom_patch_status_text(6), "unknown patch error");
  EXPECT_STREQ(vexal_rom_patch_status_text(-1), "unknown patch error");
}

TEST(RomPatchApply, ArgumentChecks) {
  Bytes src = pattern(64), p = Ips().end();
  uint8_t *out;
  size_t n;
  EXPECT_EQ(vexal_rom_patch_apply(src.data(), 64, p.data(), p.size(), 100, &out, nullptr), 1);
  EXPECT_EQ(vexal_rom_patch_apply(nullptr, 0, p.data(), p.size(), 100, &out, &n), 1);
  EXPECT_EQ(vexal_rom_patch_apply(src.data(), 64, nullptr, 8, 100, &out, &n), 1);
  EXPECT_EQ(vexal_rom_patch_apply(src.data(), 64, p.data(), p.size(), 100, nullptr, &n), 1);
  EXPECT_EQ(vexal_rom_patch_apply(src.data(), 64, p.data(), p.size(), 0, &out, &n), 1);
  EXPECT_EQ(vexal_rom_patch_apply(src.data(), 64, p.data(), 7, 100, &out, &n), 1);
  Bytes junk(32, 'x');
  EXPECT_EQ(apply_patch(src, junk).status, kRomPatchInvalid);
}

TEST(RomPatchIps, EmptyPatchCopiesTheSource) {
  Bytes src = pattern(1000);
  Result r = apply_patch(src, Ips().end());
  EXPECT_EQ(r.status, kRomPatchOk);
  EXPECT_EQ(r.out, src);
  EXPECT_EQ(apply_patch(src, Ips().end(), 999).status, kRomPatchTooLarge);
}

TEST(RomPatchIps, RecordsRunsAndGaps) {
  Bytes src = pattern(1 << 20);
  Bytes p = Ips()
                .record(0x10, {1, 2, 3})
                .run(0x20, 5, 0xEE)
                .record(0x200000, Bytes(16, 0x77))
                .run(0x200010, 0x10, 0x42)
                .end();
  Result r = apply_patch(src, p);
  ASSERT_EQ(r.status, kRomPatchOk);
  ASSERT_EQ(r.out.size(), 0x200020u);
  Bytes want = src;
  want.resize(0x200020, 0);
  want[0x10] = 1, want[0x11] = 2, want[0x12] = 3;
  for (int i = 0; i < 5; i++) want[0x20 + i] = 0xEE;
  for (int i = 0; i < 16; i++) want[0x200000 + i] = 0x77, want[0x200010 + i] = 0x42;
  EXPECT_EQ(r.out, want);  // bytes $100000-$1FFFFF are zero
}

TEST(RomPatchIps, TruncationOnlyShortens) {
  Bytes src = pattern(1 << 20);
  Result cut = apply_patch(src, Ips().end_truncate(0x8000));
  ASSERT_EQ(cut.status, kRomPatchOk);
  EXPECT_EQ(cut.out, Bytes(src.begin(), src.begin() + 0x8000));
  Result longer = apply_patch(src, Ips().end_truncate(0x200000));
  ASSERT_EQ(longer.status, kRomPatchOk);
  EXPECT_EQ(longer.out.size(), size_t(1) << 20);
  // A record past the end and a cut inside it.
  Result both = apply_patch(pattern(16), Ips().record(0x30, {9}).end_truncate(0x20));
  ASSERT_EQ(both.status, kRomPatchOk);
  EXPECT_EQ(both.out.size(), 0x20u);
}

TEST(RomPatchIps, Failures) {
  Bytes src = pattern(4096);
  struct Case {
    const char *what;
    Bytes patch;
    size_t limit;
    int status;
  } cases[] = {
      {"record ends above the limit", Ips().record(0xFFF, {1, 2}).end(), 0x1000, 4},
      {"record ends at the limit", Ips().record(0xFFF, {1}).end(), 0x1000, 0},
      {"run ends above the limit", Ips().run(0x1000, 1, 0).end(), 0x1000, 4},
      {"run length 0", Ips().run(0x10, 0, 0).end(), 1 << 20, 1},
      {"no EOF", Ips().record(0x10, {1}).b, 1 << 20, 1},
      {"two bytes after EOF",
       [] {
         Bytes p = Ips().end();
         p.insert(p.end(), {0, 0});
         return p;
       }(),
       1 << 20, 1},
      {"four bytes after EOF",
       [] {
         Bytes p = Ips().end_truncate(16);
         p.push_back(0);
         return p;
       }(),
       1 << 20, 1},
      {"record data cut short",
       [] {
         Bytes p = Ips().record(0x10, {1, 2, 3, 4}).b;
         p.resize(p.size() - 2);
         p.insert(p.end(), {'E', 'O', 'F'});
         return p;
       }(),
       1 << 20, 1},
      {"header cut short",
       [] {
         Bytes p = Ips().b;
         p.insert(p.end(), {0, 0, 1, 0, 'E', 'O', 'F'});
         return p;
       }(),
       1 << 20, 1},
      // A record whose offset spells "EOF" cannot be told from the end marker.
      {"record at $454F46", Ips().record(0x454F46, Bytes(16, 1)).end(), 16 << 20, 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(apply_patch(src, c.patch, c.limit).status, c.status) << c.what;
}

TEST(RomPatchIps, WorkingBufferNeverExceedsTheLimit) {
  // A 40000-byte limit: the 32 KiB buffer grows once, to the limit, not to 64 KiB.
  Bytes src = pattern(100);
  Result r = apply_patch(src, Ips().record(39999, {5}).end(), 40000);
  ASSERT_EQ(r.status, kRomPatchOk);
  EXPECT_EQ(r.out.size(), 40000u);
  EXPECT_EQ(r.out[39999], 5);
  EXPECT_EQ(apply_patch(src, Ips().record(40000, {5}).end(), 40000).status, kRomPatchTooLarge);
}

TEST(RomPatchBps, EveryActionAndRelativeOffsets) {
  Bytes src = pattern(4096, 7);
  // target: source[0..99], "hello", a run of 'o' copied from the target over its
  // own output, source[2000..2049], source[1000..1009] (a backwards source move),
  // target[0..9], then 100 source bytes read in place.
  Bytes target(src.begin(), src.begin() + 100);
  Bytes hello = {'h', 'e', 'l', 'l', 'o'};
  target.insert(target.end(), hello.begin(), hello.end());
  for (int i = 0; i < 7; i++) target.push_back('o');
  target.insert(target.end(), src.begin() + 2000, src.begin() + 2050);
  target.insert(target.end(), src.begin() + 1000, src.begin() + 1010);
  Bytes head(target.begin(), target.begin() + 10);
  target.insert(target.end(), head.begin(), head.end());
  size_t at = target.size();
  target.insert(target.end(), src.begin() + at, src.begin() + at + 100);

  Bps p(src.size(), target.size(), "meta data");
  p.source_read(100)
      .target_read(hello)
      .target_copy(7, 104)     // cursor 0 -> 104, the last 'o', one behind the output
      .source_copy(50, 2000)   // source cursor 0 -> 2000, then 2050
      .source_copy(10, -1050)  // 2050 -> 1000
      .target_copy(10, -111)   // 111 -> 0
      .source_read(100);
  Bytes patch = p.finish(src, target);
  Result r = apply_patch(src, patch);
  ASSERT_EQ(r.status, kRomPatchOk);
  EXPECT_EQ(r.out, target);

  size_t n = 0;
  uint8_t *old = ApplyBps(src.data(), src.size(), patch.data(), patch.size(), &n);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(Bytes(old, old + n), target);
  free(old);
}

TEST(RomPatchBps, TheThreeChecksums) {
  Bytes src = pattern(256), target = pattern(300, 9);
  Bps p(src.size(), target.size());
  p.target_read(target);
  Bytes good = p.finish(src, target);
  ASSERT_EQ(apply_patch(src, good).status, kRomPatchOk);

  Bytes other = src;
  other[5] ^= 1;
  EXPECT_EQ(apply_patch(other, good).status, kRomPatchWrongSource);  // source CRC
  Bytes shorter(src.begin(), src.end() - 1);
  EXPECT_EQ(apply_patch(shorter, good).status, kRomPatchWrongSource);  // source size

  Bytes flipped = good;
  flipped[20] ^= 0x10;
  EXPECT_EQ(apply_patch(src, flipped).status, kRomPatchInvalid);  // patch CRC

  Bytes wrong_target = target;
  wrong_target[0] ^= 1;
  EXPECT_EQ(apply_patch(src, p.finish(src, wrong_target)).status, kRomPatchBadResult);

  size_t n = 7;
  EXPECT_EQ(ApplyBps(other.data(), other.size(), good.data(), good.size(), &n), nullptr);
  EXPECT_EQ(n, 0u);
}

TEST(RomPatchBps, Failures) {
  Bytes src = pattern(256);
  auto build = [&](size_t target_size, auto &&commands) {
    Bps p(src.size(), target_size);
    commands(p);
    Bytes t(target_size, 0);
    return p.finish(src, t);
  };
  struct Case {
    const char *what;
    Bytes patch;
    size_t limit;
    int status;
  } cases[] = {
      {"target copy at position 0", build(4, [](Bps &p) { p.target_copy(4, 0); }), 1 << 20, 1},
      {"target above the limit", build(100, [](Bps &p) { p.source_read(100); }), 99, 4},
      {"source read past the source", build(300, [](Bps &p) { p.source_read(300); }), 1 << 20, 1},
      {"write past the target", build(10, [](Bps &p) { p.source_read(11); }), 1 << 20, 1},
      {"output shorter than the target", build(10, [](Bps &p) { p.source_read(9); }), 1 << 20, 1},
      {"source copy before the start", build(4, [](Bps &p) { p.source_copy(4, -1); }), 1 << 20, 1},
      {"source copy past the end", build(4, [](Bps &p) { p.source_copy(4, 253); }), 1 << 20, 1},
      {"huge source offset", build(4, [](Bps &p) { p.source_copy(4, int64_t(1) << 60); }), 1 << 20,
       1},
      {"target copy past the output", build(8, [](Bps &p) { p.source_read(2).target_copy(6, 2); }),
       1 << 20, 1},
      {"target read past the footer",
       [&] {
         Bps p(src.size(), 100);
         p.cmd(1, 100);
         return p.finish(src, Bytes(100, 0));
       }(),
       1 << 20, 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(apply_patch(src, c.patch, c.limit).status, c.status) << c.what;

  // Nothing between header and footer.
  Bytes bare = {'B', 'P', 'S', '1'};
  put32(bare, 0);
  put32(bare, 0);
  put32(bare, crc32_compute(bare.data(), bare.size()));
  EXPECT_EQ(apply_patch(src, bare).status, kRomPatchInvalid);

  // Metadata running into the footer.
  Bytes meta = {'B', 'P', 'S', '1'};
  put_number(meta, src.size());
  put_number(meta, 1);
  put_number(meta, 50);
  meta.insert(meta.end(), 3, 'm');
  put32(meta, crc32_compute(src.data(), src.size()));
  put32(meta, 0);
  put32(meta, crc32_compute(meta.data(), meta.size()));
  EXPECT_EQ(apply_patch(src, meta).status, kRomPatchInvalid);

  // A ten-byte number is refused.
  Bytes longnum = {'B', 'P', 'S', '1', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80};
  put32(longnum, 0);
  put32(longnum, 0);
  put32(longnum, crc32_compute(longnum.data(), longnum.size()));
  EXPECT_EQ(apply_patch(src, longnum).status, kRomPatchInvalid);
}

TEST(RomPatchBps, NumbersUpToNineBytes) {
  // A target size needing nine bytes decodes, then trips the size limit.
  Bytes src = pattern(8);
  Bytes p = {'B', 'P', 'S', '1'};
  put_number(p, src.size());
  put_number(p, uint64_t(1) << 62);
  put_number(p, 0);
  put32(p, crc32_compute(src.data(), src.size()));
  put32(p, 0);
  put32(p, crc32_compute(p.data(), p.size()));
  EXPECT_EQ(apply_patch(src, p).status, kRomPatchTooLarge);
  size_t n;
  EXPECT_EQ(ApplyBps(src.data(), src.size(), p.data(), p.size(), &n), nullptr);
}
