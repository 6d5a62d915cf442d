// Save-section packing shared by the audio unit's components. A component
// describes its section once as a sequence of fields; the same description packs
// the record into a byte image before the transfer and unpacks the image after
// it. When saving, the unpack restores the values just packed; when loading, it
// takes the stream's values. Multi-byte fields are little-endian.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "runtime/saveload.h"

static_assert(std::endian::native == std::endian::little,
              "save sections are copied as little-endian memory images");

struct SectionCodec {
  uint8_t *p;
  bool unpack;

  template <typename T>
  void field(T &value) {
    static_assert(std::is_integral_v<T>);
    if (unpack) {
      memcpy(&value, p, sizeof(T));
    } else {
      memcpy(p, &value, sizeof(T));
    }
    p += sizeof(T);
  }
  template <typename T, size_t N>
  void array(T (&values)[N]) {
    for (T &v : values) field(v);
  }
  // An array of records whose memory image is already the section's layout
  // (little-endian fields in order, no padding), copied in one block.
  template <typename T, size_t N>
  void block(T (&values)[N]) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (unpack) {
      memcpy(values, p, sizeof values);
    } else {
      memcpy(p, values, sizeof values);
    }
    p += sizeof values;
  }
  // Reserved bytes: written as zero, ignored on load.
  void reserved(size_t n) {
    if (!unpack) memset(p, 0, n);
    p += n;
  }
};

// True when the stream is being read: only a loading stream can peek.
inline bool sl_is_loading(SaveLoadInfo *info) {
  uint8_t probe;
  return info->peek != nullptr && info->peek(info, 0, &probe, 1);
}

// Runs `layout(codec, args...)` around one transfer of `size` bytes.
template <size_t Size, typename Layout>
inline void sl_section(SaveLoadInfo *info, Layout &&layout) {
  uint8_t image[Size];
  SectionCodec pack{image, false};
  layout(pack);
  sl_transfer(info, image, Size);
  SectionCodec load{image, true};
  layout(load);
}
