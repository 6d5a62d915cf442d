// The save-state transfer interface: one save-load routine per component serves
// both directions through it.
#pragma once
#include <cstddef>
#include <cstdint>

struct SaveLoadInfo {
  // Copies length bytes from buffer into the stream when saving, or from the
  // stream into buffer when loading.
  void (*transfer)(SaveLoadInfo *self, void *buffer, size_t length);
  // Loading only: copies bytes lying offset bytes ahead without consuming them;
  // null on a stream being written.
  bool (*peek)(SaveLoadInfo *self, size_t offset, void *destination, size_t length);
};

inline void sl_transfer(SaveLoadInfo *info, void *buffer, size_t length) {
  info->transfer(info, buffer, length);
}
template <typename T>
inline void sl_field(SaveLoadInfo *info, T &field) {
  info->transfer(info, &field, sizeof(T));
}
// Several fixed fields in a row, each transferred as sl_field does, in order.
template <typename... T>
inline void sl_fields(SaveLoadInfo *info, T &...fields) {
  (sl_field(info, fields), ...);
}
