// Handing text to C callers: a copy into the caller's buffer of size bytes,
// cut to fit and always terminated. Nothing is written without a buffer.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

namespace VididUdurav {

inline void copy_c_text(char *out, size_t size, const std::string &text) {
  if (out && size) std::snprintf(out, size, "%s", text.c_str());
}

}  // namespace VididUdurav
