// The lock-free single-producer single-consumer byte ring shared by the trace
// and replay writers: the producer copies entries in without ever blocking and
// publishes them with one atomic store; the writer thread takes them out and
// hands the space back with another. Positions are kept modulo the ring size.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

struct DiagByteRing {
  uint8_t *data = nullptr;
  uint32_t size = 0;                   // a power of two
  std::atomic<uint32_t> consumer{0};   // written by the writer thread only
  std::atomic<uint32_t> published{0};  // written by the producer only
  uint32_t producer = 0;               // the producer's own position

  bool init(uint32_t bytes) {
    data = static_cast<uint8_t *>(malloc(bytes));
    size = data ? bytes : 0;
    return data != nullptr;
  }
  void destroy() {
    free(data);
    data = nullptr;
  }
  uint32_t mask() const { return size - 1; }
  // Bytes the producer may still add (one byte stays free to tell full from empty).
  uint32_t free_space() const {
    return (consumer.load(std::memory_order_acquire) - producer - 1) & mask();
  }
  // Producer: copies n bytes at its position, wrapping at the end.
  void put(const void *bytes, uint32_t n) {
    const uint8_t *p = static_cast<const uint8_t *>(bytes);
    const uint32_t first = n < size - producer ? n : size - producer;
    memcpy(data + producer, p, first);
    memcpy(data, p + first, n - first);
    producer = (producer + n) & mask();
  }
  void put_u32(uint32_t v) {
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    put(b, 4);
  }
  // Producer: makes everything put so far visible to the writer thread.
  void publish() { published.store(producer, std::memory_order_release); }

  // Writer thread: reads n bytes at *pos, wrapping, and advances *pos.
  void get(uint32_t *pos, void *out, uint32_t n) const {
    uint8_t *o = static_cast<uint8_t *>(out);
    const uint32_t first = n < size - *pos ? n : size - *pos;
    memcpy(o, data + *pos, first);
    memcpy(o + first, data, n - first);
    *pos = (*pos + n) & mask();
  }
  uint32_t get_u32(uint32_t *pos) const {
    uint8_t b[4];
    get(pos, b, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  }
  bool has_data(uint32_t pos) const { return published.load(std::memory_order_acquire) != pos; }
  // Writer thread: hands the space up to pos back to the producer.
  void release_to(uint32_t pos) { consumer.store(pos, std::memory_order_release); }
};

// First error wins: set from 0 only.
inline void diag_set_error(std::atomic<uint32_t> &error, uint32_t code) {
  uint32_t expected = 0;
  error.compare_exchange_strong(expected, code);
}
