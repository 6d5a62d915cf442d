// Fuzz target: the DEFLATE decoder. The first four bytes give the declared
// size (at most 1 MiB), the rest is the stream. Where zlib also decodes the
// stream, both must produce the same bytes.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "mods/mod_inflate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 4) return 0;
  uint32_t expected;
  std::memcpy(&expected, data, 4);
  expected &= (1u << 20) - 1;
  std::vector<uint8_t> stream(data + 4, data + size);  // exact size: overreads are caught
  std::vector<uint8_t> out;
  std::string error;
  bool ok = VididUdurav::inflate_deflate(stream.data(), stream.size(), expected, out, &error);
  if (!ok) {
    if (error.empty()) std::abort();  // every refusal says why
    return 0;
  }
  if (out.size() != expected) std::abort();
  std::vector<uint8_t> reference(expected + 1);
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return 0;
  z.next_in = stream.data();
  z.avail_in = uInt(stream.size());
  z.next_out = reference.data();
  z.avail_out = uInt(reference.size());
  int rc = inflate(&z, Z_FINISH);
  size_t produced = z.total_out;
  inflateEnd(&z);
  if (rc == Z_STREAM_END &&
      (produced != expected || std::memcmp(reference.data(), out.data(), expected) != 0))
    std::abort();
  return 0;
}
