#include "host/trace_writer.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <thread>

#include "host/diag_ring.h"
#include "platform/clock.h"
#include "platform/crash.h"

struct VexalTraceWriter {
  std::thread thread;
  std::atomic<uint32_t> stop{0};
  std::atomic<uint32_t> error{0};
  DiagByteRing ring;
  char prefix[2048];
  std::string header;
  uint64_t segmentLimit = 0;
  uint32_t keep = 0;
  int result = 0;
};

namespace {

enum : uint32_t { kErrNone, kErrQueueFull, kErrRowTooLarge, kErrFile };

const char *error_text(uint32_t code) {
  switch (code) {
    case kErrQueueFull:
      return "disk writer fell behind; bounded queue full";
    case kErrRowTooLarge:
      return "diagnostic row exceeds its bounded buffer";
    case kErrFile:
      return "cannot write diagnostic file";
    default:
      return nullptr;
  }
}

std::string segment_path(const VexalTraceWriter *w, uint32_t n) {
  char buf[2100];
  snprintf(buf, sizeof buf, "%s-%03u.csv", w->prefix, n);
  return buf;
}

struct Segment {
  FILE *file = nullptr;
  char *buffer = nullptr;
  uint64_t bytes = 0;
  uint32_t number = 0;
};

bool close_segment(Segment &s) {
  bool ok = true;
  if (s.file) ok = fclose(s.file) == 0;
  s.file = nullptr;
  delete[] s.buffer;
  s.buffer = nullptr;
  return ok;
}

bool open_segment(VexalTraceWriter *w, Segment &s, uint32_t n) {
  if (n > w->keep) {
    // Keeps the newest keep segments on disk.
    std::string old = segment_path(w, n - w->keep);
    if (remove(old.c_str()) != 0 && errno != ENOENT) return false;
  }
  s.file = fopen(segment_path(w, n).c_str(), "wb");
  if (!s.file) return false;
  s.buffer = new (std::nothrow) char[65536];
  if (s.buffer) setvbuf(s.file, s.buffer, _IOFBF, 65536);
  s.number = n;
  s.bytes = w->header.size();
  return fwrite(w->header.data(), 1, w->header.size(), s.file) == w->header.size();
}

void make_parent_dir(const char *prefix) {
  const char *slash = strrchr(prefix, '/');
  const char *back = strrchr(prefix, '\\');
  const char *cut = back > slash ? back : slash;
  if (!cut || cut == prefix) return;
  std::string dir(prefix, size_t(cut - prefix));
  mkdir(dir.c_str(), 0777);
}

int writer_thread(VexalTraceWriter *w) {
  plat_set_thread_name("vexal-trace-writer");
  plat_crash_thread_init();
  make_parent_dir(w->prefix);
  Segment seg;
  if (!open_segment(w, seg, 1)) {
    close_segment(seg);
    diag_set_error(w->error, kErrFile);
    return 1;
  }
  DiagByteRing &ring = w->ring;
  uint32_t pos = ring.consumer.load(std::memory_order_relaxed);
  uint64_t lastFlush = plat_perf_counter() / 1000000;
  bool unflushed = false;
  static thread_local char row[kTraceRowMax];
  auto flush_due = [&]() {
    const uint64_t now = plat_perf_counter() / 1000000;
    if (now - lastFlush < 1000) return true;
    lastFlush = now;
    unflushed = false;
    return fflush(seg.file) == 0;
  };
  bool running = true;
  while (running) {
    if (ring.has_data(pos)) {
      const uint32_t len = ring.get_u32(&pos);
      if (len == 0 || len > kTraceRowMax) {
        diag_set_error(w->error, kErrRowTooLarge);
        break;
      }
      ring.get(&pos, row, len);
      ring.release_to(pos);  // the producer gets the space back before the disk write
      if (seg.bytes >= w->segmentLimit) {
        const uint32_t next = seg.number + 1;
        if (!close_segment(seg) || !open_segment(w, seg, next)) {
          close_segment(seg);
          diag_set_error(w->error, kErrFile);
          return 1;
        }
      }
      if (fwrite(row, 1, len, seg.file) != len) {
        close_segment(seg);
        diag_set_error(w->error, kErrFile);
        return 1;
      }
      seg.bytes += len;
      unflushed = true;
      if (!flush_due()) {
        diag_set_error(w->error, kErrFile);
        break;
      }
      continue;
    }
    if (w->stop.load(std::memory_order_acquire) || w->error.load(std::memory_order_acquire)) {
      // Rows published before the stop request are all written first.
      if (!ring.has_data(pos)) running = false;
      continue;
    }
    plat_sleep_ms(2);
    if (unflushed && !flush_due()) {
      diag_set_error(w->error, kErrFile);
      break;
    }
  }
  if (!close_segment(seg)) diag_set_error(w->error, kErrFile);
  return w->error.load() ? 1 : 0;
}

}  // namespace

VexalTraceWriter *VexalTraceWriterOpen(const char *prefix, const char *header,
                                       uint64_t segmentLimit, uint32_t keep) {
  if (!prefix || !header || segmentLimit == 0 || keep == 0) return nullptr;
  if (strlen(prefix) >= 2048) return nullptr;
  VexalTraceWriter *w = new (std::nothrow) VexalTraceWriter;
  if (!w) return nullptr;
  if (!w->ring.init(kTraceRingBytes)) {
    delete w;
    return nullptr;
  }
  snprintf(w->prefix, sizeof w->prefix, "%s", prefix);
  w->header = header;
  w->segmentLimit = segmentLimit;
  w->keep = keep;
  try {
    w->thread = std::thread([w] { w->result = writer_thread(w); });
  } catch (...) {
    w->ring.destroy();
    delete w;
    return nullptr;
  }
  return w;
}

int VexalTraceWriterWrite(VexalTraceWriter *w, const void *row, size_t length) {
  if (!w || w->error.load(std::memory_order_acquire) || w->stop.load(std::memory_order_acquire))
    return 0;
  if (!row || length == 0 || length > kTraceRowMax) {
    diag_set_error(w->error, kErrRowTooLarge);
    return 0;
  }
  if (w->ring.free_space() < length + 4) {
    diag_set_error(w->error, kErrQueueFull);
    return 0;
  }
  w->ring.put_u32(uint32_t(length));
  w->ring.put(row, uint32_t(length));
  w->ring.publish();
  return 1;
}

const char *VexalTraceWriterError(VexalTraceWriter *w) {
  return w ? error_text(w->error.load(std::memory_order_acquire)) : nullptr;
}

const char *VexalTraceWriterClose(VexalTraceWriter *w) {
  if (!w) return nullptr;
  w->stop.store(1, std::memory_order_release);
  if (w->thread.joinable()) w->thread.join();
  const char *text = error_text(w->error.load());
  w->ring.destroy();
  delete w;
  return text;
}
