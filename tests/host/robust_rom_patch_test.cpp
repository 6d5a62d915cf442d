// Damaged IPS and BPS patches and damaged ROM files given to the identity
// check: each returns a result or a refusal, never a fault.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/crc32.h"
#include "host/rom_identity.h"
#include "host/rom_patch.h"
#include "support/mutator.h"
#include "support/rom_image.h"
#include "support/temp_dir.h"

namespace {
using Bytes = std::vector<uint8_t>;

void put_number(Bytes &b, uint64_t v) {
  for (;;) {
    const uint8_t x = v & 0x7F;
    v >>= 7;
    if (v == 0) {
      b.push_back(0x80 | x);
      return;
    }
    b.push_back(x);
    v--;
  }
}
void put32(Bytes &b, uint32_t v) {
  for (int i = 0; i < 4; i++) b.push_back(uint8_t(v >> (8 * i)));
}

Bytes pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; i++) b[i] = uint8_t(i * 29 + (i >> 7));
  return b;
}

Bytes ips_patch() {
  Bytes b = {'P', 'A', 'T', 'C', 'H'};
  // A record, a run, a record past the end, then EOF with a truncation size.
  b.insert(b.end(), {0x00, 0x00, 0x10, 0x00, 0x04, 1, 2, 3, 4});
  b.insert(b.end(), {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x40, 0xAA});
  b.insert(b.end(), {0x00, 0x20, 0x00, 0x00, 0x02, 9, 9});
  b.insert(b.end(), {'E', 'O', 'F', 0x00, 0x10, 0x00});
  return b;
}

void fix_patch_crc(Bytes &p) {
  if (p.size() < 4) return;
  p.resize(p.size() - 4);
  put32(p, crc32_compute(p.data(), p.size()));
}

// A BPS patch from source to a target with every command kind.
Bytes bps_patch(const Bytes &source, Bytes *targetOut) {
  Bytes target(source.begin(), source.begin() + 64);  // source read
  const Bytes lit = {7, 7, 7, 7, 7, 7, 7, 7};         // target read
  target.insert(target.end(), lit.begin(), lit.end());
  target.insert(target.end(), source.begin() + 16, source.begin() + 48);     // source copy
  for (int i = 0; i < 24; i++) target.push_back(target[target.size() - 8]);  // target copy
  Bytes b = {'B', 'P', 'S', '1'};
  put_number(b, source.size());
  put_number(b, target.size());
  put_number(b, 3);
  b.insert(b.end(), {'m', 'e', 't'});
  put_number(b, (63u << 2) | 0);
  put_number(b, (7u << 2) | 1);
  b.insert(b.end(), lit.begin(), lit.end());
  put_number(b, (31u << 2) | 2);
  put_number(b, 16u << 1);
  put_number(b, (23u << 2) | 3);
  put_number(b, ((target.size() - 24 - 8) - 0) << 1 | 0);  // from start of target +n
  put32(b, crc32_compute(source.data(), source.size()));
  put32(b, crc32_compute(target.data(), target.size()));
  put32(b, crc32_compute(b.data(), b.size()));
  *targetOut = target;
  return b;
}

// Applies a (possibly damaged) patch through both entries and checks what
// every outcome must hold: a result within its limit that agrees between the
// two entries, or a refusal with no buffer. Returns the status.
int apply(const Bytes &src, const Bytes &patch, size_t limit) {
  uint8_t *out = nullptr;
  size_t n = 99;
  const int st =
      vexal_rom_patch_apply(src.data(), src.size(), patch.data(), patch.size(), limit, &out, &n);
  EXPECT_GE(st, kRomPatchOk);
  EXPECT_LE(st, kRomPatchNoMemory);
  Bytes result;
  if (st == kRomPatchOk) {
    EXPECT_NE(out, nullptr);
    EXPECT_LE(n, limit);
    if (out) result.assign(out, out + n);  // reads every byte (ASan checks the bound)
  } else {
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(n, 0u);
  }
  free(out);
  size_t size = 7;
  uint8_t *old = ApplyBps(src.data(), src.size(), patch.data(), patch.size(), &size);
  if (old) {
    EXPECT_EQ(vexal_rom_patch_detect(patch.data(), patch.size()), kRomPatchBps);
    EXPECT_LE(size, kApplyBpsMaxTarget);
    const Bytes target(old, old + size);
    // A BPS target within the limit is the same through either entry.
    if (size <= limit) {
      EXPECT_EQ(st, kRomPatchOk);
      EXPECT_EQ(result, target);
    }
  } else {
    EXPECT_EQ(size, 0u);
  }
  free(old);
  return st;
}

TEST(RobustRomPatch, ValidSeedsApply) {
  const Bytes src = pattern(0x200);
  Bytes target;
  const Bytes bps = bps_patch(src, &target);
  uint8_t *out = nullptr;
  size_t n = 0;
  ASSERT_EQ(vexal_rom_patch_apply(src.data(), src.size(), bps.data(), bps.size(),
                                  kRomPatchVariantLimit, &out, &n),
            kRomPatchOk);
  EXPECT_EQ(Bytes(out, out + n), target);
  free(out);
  const Bytes ips = ips_patch();
  ASSERT_EQ(vexal_rom_patch_apply(src.data(), src.size(), ips.data(), ips.size(),
                                  kRomPatchVariantLimit, &out, &n),
            kRomPatchOk);
  free(out);
}

TEST(RobustRomPatch, EveryTruncationOfEachPatch) {
  const Bytes src = pattern(0x200);
  Bytes target;
  for (const Bytes &p : {ips_patch(), bps_patch(src, &target)}) {
    for (size_t n = 0; n <= p.size(); n++) {
      Bytes cut(p.begin(), p.begin() + long(n));
      apply(src, cut, kRomPatchVariantLimit);
      fix_patch_crc(cut);
      apply(src, cut, kRomPatchVariantLimit);
    }
  }
}

TEST(RobustRomPatch, MutatedIpsAndBpsPatches) {
  const Bytes src = pattern(0x200);
  Bytes target;
  const Bytes bps = bps_patch(src, &target);
  const Bytes ips = ips_patch();
  Mutator m(0x1B5);
  for (int i = 0; i < 1500; i++) {
    const size_t limit = (i & 1) ? kRomPatchVariantLimit : 0x1000;
    apply(src, m.mutate(ips), limit);
    Bytes b = m.mutate(bps);
    if (i & 2) fix_patch_crc(b);  // past the patch checksum, into the commands
    apply(src, b, limit);
    apply(Bytes(src.begin(), src.begin() + long(m.below(src.size()))), b, limit);
  }
}

TEST(RobustRomPatch, HugeSizesInHeadersAreRefusedWithoutHugeAllocations) {
  const Bytes src = pattern(0x200);
  for (uint64_t size : {uint64_t(1) << 62, uint64_t(kApplyBpsMaxTarget) + 1, uint64_t(1) << 40}) {
    // A huge target size is too large; a huge metadata length runs past the patch.
    for (const bool huge_metadata : {false, true}) {
      Bytes b = {'B', 'P', 'S', '1'};
      put_number(b, src.size());
      put_number(b, size);
      put_number(b, huge_metadata ? size : 0);
      put32(b, crc32_compute(src.data(), src.size()));
      put32(b, 0);
      put32(b, crc32_compute(b.data(), b.size()));
      const int want = huge_metadata ? kRomPatchInvalid : kRomPatchTooLarge;
      EXPECT_EQ(apply(src, b, kRomPatchVariantLimit), want) << size;
      size_t out_size = 7;
      EXPECT_EQ(ApplyBps(src.data(), src.size(), b.data(), b.size(), &out_size), nullptr) << size;
      EXPECT_EQ(out_size, 0u);
    }
  }
}

TEST(RobustRomIdentity, MutatedImagesAndFiles) {
  RomImage img(RomLayout::LoRom, 0x8000);
  img.title("ROBUST").finalize();
  const Bytes good = img.file_bytes();
  static const std::string kA(64, 'a');
  const RomRevision table[] = {{"r1", kA.c_str(), nullptr, "12345678", "n"},
                               {nullptr, nullptr, nullptr, nullptr, nullptr}};
  const std::string expected(64, 'b');
  Mutator m(0x1D);
  TempDir dir;
  const std::string path = dir.path() + "/rom.sfc";
  char msg[512];
  char desc[256];
  for (int i = 0; i < 200; i++) {
    Bytes b = m.mutate(good);
    if (i % 4 == 0) b.resize(m.below(0x200));  // tiny files, archive magics inside
    if (i % 8 == 1) memcpy(b.data(), "PK\3\4", std::min<size_t>(4, b.size()));
    // No image matches the expected digest: each is refused with a message,
    // and the same whether read from memory or from a file.
    RomIdentityResult r;
    const int st = vexal_rom_identity_check_image(b.data(), b.size(), table, 2, expected.c_str(),
                                                  "Game", "hint", &r, msg, sizeof msg);
    EXPECT_NE(st, kRomIdentityVerified);
    EXPECT_LE(st, kRomIdentityUnreadable);
    EXPECT_GT(strlen(msg), 0u);
    const std::string long_msg = msg;
    EXPECT_EQ(vexal_rom_identity_check_image(b.data(), b.size(), table, 2, expected.c_str(),
                                             nullptr, nullptr, &r, nullptr, 0),
              st);
    vexal_rom_describe_header(b.data(), b.size(), desc, sizeof desc);
    EXPECT_LT(strlen(desc), sizeof desc);
    vexal_rom_describe_header(b.data(), b.size(), desc, 1);
    EXPECT_STREQ(desc, "");
    dir.write("rom.sfc", b);
    EXPECT_EQ(vexal_rom_identity_check_file(path.c_str(), table, 2, expected.c_str(), "Game",
                                            "hint", &r, msg, sizeof msg),
              st);
    if (!b.empty()) {
      EXPECT_EQ(std::string(msg), long_msg);
    }
  }
}

}  // namespace

namespace {

// Regression: a ROM path naming a named pipe made the identity check wait for
// a writer forever; it is now unreadable at once, as is a directory.
TEST(RobustRomIdentity, PipesAndDirectoriesAreUnreadable) {
  TempDir dir;
  const std::string pipe = dir.file("rom.sfc");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string expected(64, 'b');
  for (const std::string &path : {pipe, dir.path()}) {
    RomIdentityResult r;
    char msg[512];
    vexal_rom_identity_check_file(path.c_str(), nullptr, 0, expected.c_str(), "Game", nullptr, &r,
                                  msg, sizeof msg);
    EXPECT_EQ(r.status, kRomIdentityUnreadable) << path;
  }
}

}  // namespace
