// Builds ZIP archives for the archive tests, well-formed or deliberately
// broken: every field the reader looks at can be overridden. Deflated entries
// are compressed with zlib, used here only as a reference implementation.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ziptest {

inline std::vector<uint8_t> zlib_deflate_raw(const std::string &data, int level,
                                             int strategy = Z_DEFAULT_STRATEGY) {
  z_stream s{};
  if (deflateInit2(&s, level, Z_DEFLATED, -15, 8, strategy) != Z_OK)
    throw std::runtime_error("deflateInit2");
  std::vector<uint8_t> out(deflateBound(&s, uLong(data.size())) + 16);
  s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
  s.avail_in = uInt(data.size());
  s.next_out = out.data();
  s.avail_out = uInt(out.size());
  int rc = deflate(&s, Z_FINISH);
  out.resize(s.total_out);
  deflateEnd(&s);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
  return out;
}

inline uint32_t zlib_crc(const std::string &data) {
  return uint32_t(crc32(0L, reinterpret_cast<const Bytef *>(data.data()), uInt(data.size())));
}

struct Entry {
  std::string name;
  std::string data;
  bool deflate = false;
  int level = 6;
  std::optional<std::vector<uint8_t>> payload;  // replaces the compressed bytes
  std::optional<uint32_t> crc, compressed_size, uncompressed_size, local_offset;
  std::optional<uint16_t> method, flags;
};

struct Archive {
  std::vector<Entry> entries;
  std::string comment;
  std::optional<uint16_t> count;
  std::optional<uint32_t> directory_size, directory_offset;

  Archive &add(std::string name, std::string data, bool deflate = false) {
    Entry e;
    e.name = std::move(name);
    e.data = std::move(data);
    e.deflate = deflate;
    entries.push_back(std::move(e));
    return *this;
  }

  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> out;
    auto p16 = [&](uint32_t v) {
      out.push_back(uint8_t(v));
      out.push_back(uint8_t(v >> 8));
    };
    auto p32 = [&](uint32_t v) {
      p16(v & 0xFFFF);
      p16(v >> 16);
    };
    struct Placed {
      uint32_t offset, crc, csize, usize;
      uint16_t method, flags;
    };
    std::vector<Placed> placed;
    for (const Entry &e : entries) {
      std::vector<uint8_t> payload = e.payload ? *e.payload
                                     : e.deflate
                                         ? zlib_deflate_raw(e.data, e.level)
                                         : std::vector<uint8_t>(e.data.begin(), e.data.end());
      Placed p{uint32_t(out.size()),
               e.crc.value_or(zlib_crc(e.data)),
               e.compressed_size.value_or(uint32_t(payload.size())),
               e.uncompressed_size.value_or(uint32_t(e.data.size())),
               e.method.value_or(e.deflate ? 8 : 0),
               e.flags.value_or(0)};
      p32(0x04034B50);
      p16(20);
      p16(p.flags);
      p16(p.method);
      p16(0);
      p16(0);
      p32(p.crc);
      p32(p.csize);
      p32(p.usize);
      p16(uint32_t(e.name.size()));
      p16(0);
      out.insert(out.end(), e.name.begin(), e.name.end());
      out.insert(out.end(), payload.begin(), payload.end());
      if (e.local_offset) p.offset = *e.local_offset;
      placed.push_back(p);
    }
    uint32_t dir = uint32_t(out.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      const Entry &e = entries[i];
      const Placed &p = placed[i];
      p32(0x02014B50);
      p16(20);
      p16(20);
      p16(p.flags);
      p16(p.method);
      p16(0);
      p16(0);
      p32(p.crc);
      p32(p.csize);
      p32(p.usize);
      p16(uint32_t(e.name.size()));
      p16(0);
      p16(0);
      p16(0);
      p16(0);
      p32(0);
      p32(p.offset);
      out.insert(out.end(), e.name.begin(), e.name.end());
    }
    uint32_t dir_size = uint32_t(out.size()) - dir;
    p32(0x06054B50);
    p16(0);
    p16(0);
    p16(count.value_or(uint16_t(entries.size())));
    p16(count.value_or(uint16_t(entries.size())));
    p32(directory_size.value_or(dir_size));
    p32(directory_offset.value_or(dir));
    p16(uint32_t(comment.size()));
    out.insert(out.end(), comment.begin(), comment.end());
    return out;
  }
};

}  // namespace ziptest
