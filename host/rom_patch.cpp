#include "host/rom_patch.h"

#include <cstdlib>
#include <cstring>

#include "host/crc32.h"

namespace {
uint32_t rd32le(const uint8_t *p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// A zero-filled working buffer that grows by doubling, never beyond the limit.
struct PatchBuffer {
  uint8_t *data = nullptr;
  size_t capacity = 0;
  size_t limit = 0;

  bool init(size_t needed) {
    size_t cap = 32768;
    while (cap < needed) cap *= 2;
    if (cap > limit) cap = limit;
    data = static_cast<uint8_t *>(calloc(cap ? cap : 1, 1));
    capacity = cap;
    return data != nullptr;
  }
  bool grow_to(size_t end) {
    if (end <= capacity) return true;
    size_t cap = capacity ? capacity : 1;
    while (cap < end) cap *= 2;
    if (cap > limit) cap = limit;
    uint8_t *p = static_cast<uint8_t *>(realloc(data, cap));
    if (!p) return false;
    memset(p + capacity, 0, cap - capacity);
    data = p;
    capacity = cap;
    return true;
  }
  void release() {
    free(data);
    data = nullptr;
  }
};

// How an IPS reading treats the format's loose ends. The host's reading knows
// IPS only, honours the truncation size after "EOF", refuses other trailing
// bytes, a run of length 0 and a patch without its end marker. The lenient
// reading (the launcher's patch cache) also knows IPS32, ignores everything
// after the end marker, lets a run of length 0 only extend the output, and
// accepts a patch that ends after a complete record.
struct IpsRules {
  size_t width;        // bytes of a record offset: 3 (IPS) or 4 (IPS32)
  const char *marker;  // "EOF" or "EEOF", width bytes
  bool lenient;
};

int apply_ips(const uint8_t *src, size_t src_len, const uint8_t *patch, size_t len, size_t limit,
              const IpsRules &rules, uint8_t **out, size_t *out_len) {
  if (limit < src_len || limit < 1) return kRomPatchTooLarge;
  const size_t w = rules.width;
  PatchBuffer buf;
  buf.limit = limit;
  if (!buf.init(src_len)) return kRomPatchNoMemory;
  if (src_len) memcpy(buf.data, src, src_len);
  size_t size = src_len;
  size_t pos = 5;
  int status = kRomPatchInvalid;
  for (;;) {
    if (len - pos >= w && !memcmp(patch + pos, rules.marker, w)) {
      size_t rest = len - pos - w;
      if (!rules.lenient) {
        if (rest == 3) {
          const uint8_t *t = patch + pos + 3;
          size_t cut = size_t(t[0]) << 16 | t[1] << 8 | t[2];
          if (cut < size) size = cut;
        } else if (rest != 0) {
          // Trailing bytes, or a record at offset $454F46 that the format cannot
          // tell apart from the end marker: refused rather than half-applied.
          break;
        }
      }
      *out = buf.data;
      *out_len = size;
      return kRomPatchOk;
    }
    if (len - pos < w + 2) break;
    const uint8_t *h = patch + pos;
    size_t offset = 0;
    for (size_t i = 0; i < w; i++) offset = offset << 8 | h[i];
    size_t count = size_t(h[w]) << 8 | h[w + 1];
    pos += w + 2;
    if (count) {
      if (len - pos < count) break;
      size_t end = offset + count;
      if (end > limit) {
        status = kRomPatchTooLarge;
        break;
      }
      if (!buf.grow_to(end)) {
        status = kRomPatchNoMemory;
        break;
      }
      memcpy(buf.data + offset, patch + pos, count);
      pos += count;
      if (end > size) size = end;
    } else {
      if (len - pos < 3) break;
      size_t run = size_t(patch[pos]) << 8 | patch[pos + 1];
      uint8_t fill = patch[pos + 2];
      pos += 3;
      if (run == 0 && !rules.lenient) break;
      size_t end = offset + run;
      if (end > limit) {
        status = kRomPatchTooLarge;
        break;
      }
      if (!buf.grow_to(end)) {
        status = kRomPatchNoMemory;
        break;
      }
      memset(buf.data + offset, fill, run);
      if (end > size) size = end;
    }
    if (len - pos < w) {
      if (!rules.lenient) break;
      *out = buf.data;
      *out_len = size;
      return kRomPatchOk;
    }
  }
  buf.release();
  return status;
}

// BPS variable-length number of at most max_bytes bytes, all before end; a
// value that would pass 2^64 - 1 is refused.
bool read_number(const uint8_t *patch, size_t &pos, size_t end, uint64_t &value, int max_bytes) {
  value = 0;
  uint64_t weight = 1;
  for (int i = 0; i < max_bytes; i++) {
    if (pos >= end) return false;
    uint8_t b = patch[pos++];
    uint64_t part = uint64_t(b & 0x7F);
    if (part && weight > UINT64_MAX / part) return false;
    part *= weight;
    if (value > UINT64_MAX - part) return false;
    value += part;
    if (b & 0x80) return true;
    if (weight > (UINT64_MAX >> 7)) return false;
    weight <<= 7;
    if (value > UINT64_MAX - weight) return false;
    value += weight;
  }
  return false;
}

// Moves a cursor by a signed BPS offset; false when it would leave 0..bound.
bool move_cursor(uint64_t &cursor, uint64_t encoded, uint64_t bound) {
  uint64_t magnitude = encoded >> 1;
  if (encoded & 1) {
    if (magnitude > cursor) return false;
    cursor -= magnitude;
  } else {
    if (magnitude > bound || cursor > bound - magnitude) return false;
    cursor += magnitude;
  }
  return true;
}

int apply_bps(const uint8_t *src, size_t src_len, const uint8_t *patch, size_t len, size_t limit,
              int number_bytes, uint8_t **out, size_t *out_len) {
  if (len <= 16) return kRomPatchInvalid;
  if (crc32_compute(patch, len - 4) != rd32le(patch + len - 4)) return kRomPatchInvalid;
  const size_t footer = len - 12;
  size_t pos = 4;
  uint64_t source_size, target_size, meta_size;
  if (!read_number(patch, pos, footer, source_size, number_bytes) ||
      !read_number(patch, pos, footer, target_size, number_bytes) || !read_number(patch, pos, footer, meta_size, number_bytes))
    return kRomPatchInvalid;
  if (meta_size > footer - pos) return kRomPatchInvalid;
  pos += size_t(meta_size);
  if (source_size != src_len || crc32_compute(src, src_len) != rd32le(patch + footer))
    return kRomPatchWrongSource;
  if (target_size > limit) return kRomPatchTooLarge;
  const size_t target = size_t(target_size);
  PatchBuffer buf;
  buf.limit = limit;
  if (!buf.init(target)) return kRomPatchNoMemory;
  uint8_t *dst = buf.data;
  size_t outpos = 0;
  uint64_t src_cursor = 0, dst_cursor = 0;
  int status = kRomPatchInvalid;
  while (pos < footer) {
    uint64_t cmd;
    if (!read_number(patch, pos, footer, cmd, number_bytes)) goto fail;
    {
      const uint64_t length = (cmd >> 2) + 1;
      if (target - outpos < length) goto fail;
      const size_t n = size_t(length);
      switch (cmd & 3) {
        case 0:  // source read
          if (outpos > src_len || src_len - outpos < n) goto fail;
          memcpy(dst + outpos, src + outpos, n);
          break;
        case 1:  // target read
          if (footer - pos < n) goto fail;
          memcpy(dst + outpos, patch + pos, n);
          pos += n;
          break;
        case 2: {  // source copy
          uint64_t off;
          if (!read_number(patch, pos, footer, off, number_bytes) || !move_cursor(src_cursor, off, src_len))
            goto fail;
          if (src_len - src_cursor < n) goto fail;
          memcpy(dst + outpos, src + src_cursor, n);
          src_cursor += n;
          break;
        }
        case 3: {  // target copy, byte by byte so an overlap repeats what it wrote
          uint64_t off;
          if (!read_number(patch, pos, footer, off, number_bytes) || !move_cursor(dst_cursor, off, outpos) ||
              dst_cursor >= outpos)
            goto fail;
          for (size_t i = 0; i < n; i++) dst[outpos + i] = dst[dst_cursor + i];
          dst_cursor += n;
          break;
        }
      }
      outpos += n;
    }
  }
  if (outpos != target) goto fail;
  if (crc32_compute(dst, target) != rd32le(patch + footer + 4)) {
    status = kRomPatchBadResult;
    goto fail;
  }
  *out = dst;
  *out_len = target;
  return kRomPatchOk;
fail:
  buf.release();
  return status;
}
const IpsRules kHostIps = {3, "EOF", false};
}  // namespace

int vexal_ips_apply_lenient(const uint8_t *source, size_t source_length, const uint8_t *patch,
                            size_t patch_length, size_t size_limit, uint8_t **out,
                            size_t *out_length) {
  static const IpsRules kIps = {3, "EOF", true};
  static const IpsRules kIps32 = {4, "EEOF", true};
  if (out) *out = nullptr;
  if (!out_length) return kRomPatchInvalid;
  *out_length = 0;
  if (!out || (!source && source_length) || !patch || patch_length < 5 || size_limit == 0)
    return kRomPatchInvalid;
  const IpsRules *rules = !memcmp(patch, "PATCH", 5)   ? &kIps
                          : !memcmp(patch, "IPS32", 5) ? &kIps32
                                                       : nullptr;
  if (!rules || patch_length < 5 + rules->width) return kRomPatchInvalid;
  return apply_ips(source, source_length, patch, patch_length, size_limit, *rules, out,
                   out_length);
}

int vexal_bps_apply(const uint8_t *source, size_t source_length, const uint8_t *patch,
                    size_t patch_length, size_t size_limit, uint8_t **out, size_t *out_length) {
  if (out) *out = nullptr;
  if (!out_length) return kRomPatchInvalid;
  *out_length = 0;
  if (!out || (!source && source_length) || !patch || patch_length <= 18 || size_limit == 0 ||
      memcmp(patch, "BPS1", 4))
    return kRomPatchInvalid;
  return apply_bps(source, source_length, patch, patch_length, size_limit, 10, out, out_length);
}

int vexal_rom_patch_detect(const uint8_t *data, size_t length) {
  if (!data) return kRomPatchNone;
  if (length >= 8 && !memcmp(data, "PATCH", 5)) return kRomPatchIps;
  if (length >= 16 && !memcmp(data, "BPS1", 4)) return kRomPatchBps;
  return kRomPatchNone;
}

int vexal_rom_patch_apply(const uint8_t *source, size_t source_length, const uint8_t *patch,
                          size_t patch_length, size_t size_limit, uint8_t **out,
                          size_t *out_length) {
  if (out) *out = nullptr;
  if (!out_length) return kRomPatchInvalid;
  *out_length = 0;
  if (!source || !patch || !out || size_limit == 0 || patch_length <= 7) return kRomPatchInvalid;
  if (!memcmp(patch, "PATCH", 5))
    return apply_ips(source, source_length, patch, patch_length, size_limit, kHostIps, out,
                     out_length);
  if (patch_length >= 16 && !memcmp(patch, "BPS1", 4))
    return apply_bps(source, source_length, patch, patch_length, size_limit, 9, out, out_length);
  return kRomPatchInvalid;
}

const char *vexal_rom_patch_status_text(int code) {
  switch (code) {
    case kRomPatchOk:
      return "ok";
    case kRomPatchInvalid:
      return "patch is not a valid IPS or BPS file";
    case kRomPatchWrongSource:
      return "patch was made for a different source ROM";
    case kRomPatchBadResult:
      return "patched result failed its own checksum";
    case kRomPatchTooLarge:
      return "patched result exceeds the size limit";
    case kRomPatchNoMemory:
      return "out of memory";
  }
  return "unknown patch error";
}

uint8_t *ApplyBps(const uint8_t *source, size_t source_length, const uint8_t *patch,
                  size_t patch_length, size_t *out_size) {
  if (out_size) *out_size = 0;
  if (!patch || patch_length < 16 || memcmp(patch, "BPS1", 4)) return nullptr;
  uint8_t *buf = nullptr;
  size_t n = 0;
  if (vexal_rom_patch_apply(source, source_length, patch, patch_length, kApplyBpsMaxTarget, &buf,
                            &n) != kRomPatchOk)
    return nullptr;
  // Exactly the target size, as the older entry promised.
  uint8_t *exact = static_cast<uint8_t *>(malloc(n ? n : 1));
  if (!exact) {
    free(buf);
    return nullptr;
  }
  memcpy(exact, buf, n);
  free(buf);
  if (out_size) *out_size = n;
  return exact;
}
