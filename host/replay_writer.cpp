#include "host/replay_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <thread>

#include "host/diag_ring.h"
#include "platform/clock.h"
#include "platform/crash.h"

struct VexalReplayWriter {
  std::thread thread;
  std::atomic<uint32_t> stop{0};
  std::atomic<uint32_t> error{0};
  DiagByteRing ring;
  int result = 0;
};

namespace {

enum : uint32_t { kErrQueueFull = 1, kErrInvalid = 2, kErrFile = 3 };
enum : uint32_t { kCmdBegin, kCmdSnapshot, kCmdLine, kCmdFrame, kCmdRemove, kCmdEnd };

// Largest command (header and payload) the ring can ever hold.
constexpr uint64_t kMaxCommand = kReplayRingBytes - 1;
// Begin record fields, in order.
constexpr uint32_t kFieldSizes[5] = {1280, 512, 1200, 1200, 16384};
constexpr size_t kPathMax = 1400;

const char *error_text(uint32_t code) {
  switch (code) {
    case kErrQueueFull:
      return "replay disk writer fell behind; bounded queue full";
    case kErrInvalid:
      return "invalid or oversized replay write";
    case kErrFile:
      return "replay file write failed";
    default:
      return nullptr;
  }
}

// Producer side -------------------------------------------------------------

int refuse_invalid(VexalReplayWriter *w) {
  if (w) diag_set_error(w->error, kErrInvalid);
  return 0;
}

bool accepting(VexalReplayWriter *w) {
  return w && !w->error.load(std::memory_order_acquire) && !w->stop.load(std::memory_order_acquire);
}

bool reserve(VexalReplayWriter *w, uint64_t bytes) {
  if (w->ring.free_space() < bytes) {
    diag_set_error(w->error, kErrQueueFull);
    return false;
  }
  return true;
}

void put_header(VexalReplayWriter *w, uint32_t type, uint32_t payload, uint32_t frame,
                const uint32_t blocks[4]) {
  const uint32_t words[7] = {type, payload, frame, blocks[0], blocks[1], blocks[2], blocks[3]};
  for (uint32_t v : words) w->ring.put_u32(v);
}

void put_zeros(DiagByteRing &ring, uint32_t n) {
  static const uint8_t zeros[1024] = {};
  while (n) {
    uint32_t k = n < sizeof zeros ? n : uint32_t(sizeof zeros);
    ring.put(zeros, k);
    n -= k;
  }
}

// One command with a single payload block.
int queue_simple(VexalReplayWriter *w, uint32_t type, const void *bytes, uint32_t n) {
  if (!accepting(w) || !reserve(w, uint64_t(n) + kReplayHeaderBytes)) return 0;
  const uint32_t blocks[4] = {n, 0, 0, 0};
  put_header(w, type, n, 0, blocks);
  if (n) w->ring.put(bytes, n);
  w->ring.publish();
  return 1;
}

// Writer thread ---------------------------------------------------------------

struct ReplayFiles {
  FILE *text = nullptr;
  FILE *sav = nullptr;
  char *textBuf = nullptr;
  char *savBuf = nullptr;
  uint64_t snapshotOffset = 0;
  bool dirty = false;
  uint64_t lastFlushMs = 0;
};

FILE *open_buffered(const std::string &path, char **buffer) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return nullptr;
  *buffer = new (std::nothrow) char[65536];
  if (*buffer) setvbuf(f, *buffer, _IOFBF, 65536);
  return f;
}

bool close_files(ReplayFiles &r) {
  bool ok = true;
  if (r.sav && fclose(r.sav) != 0) ok = false;
  if (r.text && fclose(r.text) != 0) ok = false;
  r.sav = r.text = nullptr;
  delete[] r.savBuf;
  delete[] r.textBuf;
  r.savBuf = r.textBuf = nullptr;
  return ok;
}

// Copies src to dst in 8 KiB blocks; a missing source is fine.
bool copy_file(const char *src, const std::string &dst) {
  FILE *in = fopen(src, "rb");
  if (!in) return errno == ENOENT;
  FILE *out = fopen(dst.c_str(), "wb");
  if (!out) {
    fclose(in);
    return false;
  }
  char block[8192];
  size_t n;
  bool ok = true;
  while (ok && (n = fread(block, 1, sizeof block, in)) > 0) ok = fwrite(block, 1, n, out) == n;
  if (ferror(in)) ok = false;
  if (fclose(in) != 0) ok = false;
  if (fclose(out) != 0) ok = false;
  return ok;
}

// Streams n payload bytes out of the ring: digests them and, when out is given,
// writes them there.
bool stream_payload(const DiagByteRing &ring, uint32_t *pos, uint32_t n, uint32_t *digest,
                    FILE *out) {
  uint8_t chunk[65536];
  bool ok = true;
  while (n) {
    uint32_t k = n < sizeof chunk ? n : uint32_t(sizeof chunk);
    ring.get(pos, chunk, k);
    if (digest) *digest = replay_fnv1a32(chunk, k, *digest);
    if (out && ok) ok = fwrite(chunk, 1, k, out) == k;
    n -= k;
  }
  return ok;
}

bool do_begin(const DiagByteRing &ring, uint32_t *pos, ReplayFiles &r) {
  std::string buffer(kReplayBeginBytes, '\0');
  char *record = buffer.data();
  ring.get(pos, record, kReplayBeginBytes);
  const char *fields[5];
  uint32_t at = 0;
  for (int i = 0; i < 5; i++) {
    record[at + kFieldSizes[i] - 1] = 0;
    fields[i] = record + at;
    at += kFieldSizes[i];
  }
  bool ok = close_files(r);
  const std::string p = fields[0];
  if (p.size() + 12 > kPathMax) return false;
  r.text = open_buffered(p, &r.textBuf);
  r.sav = open_buffered(p + ".sav", &r.savBuf);
  r.snapshotOffset = 0;
  if (!r.text || !r.sav) return false;
  const size_t hl = strlen(fields[1]);
  ok = fwrite(fields[1], 1, hl, r.text) == hl && ok;
  ok = copy_file(fields[2], p + ".config.ini") && ok;
  ok = copy_file(fields[3], p + ".mods.toml") && ok;
  FILE *list = fopen((p + ".mods.txt").c_str(), "wb");
  if (!list) return false;
  const size_t ll = strlen(fields[4]);
  ok = fwrite(fields[4], 1, ll, list) == ll && ok;
  ok = fclose(list) == 0 && ok;
  r.dirty = true;
  return ok;
}

bool flush_rule(ReplayFiles &r) {
  if (!r.dirty) return true;
  const uint64_t now = plat_perf_counter() / 1000000;
  if (now - r.lastFlushMs <= 99) return true;
  r.lastFlushMs = now;
  r.dirty = false;
  bool ok = true;
  if (r.text && fflush(r.text) != 0) ok = false;
  if (r.sav && fflush(r.sav) != 0) ok = false;
  return ok;
}

// Runs one command; false on a file failure.
bool run_command(const DiagByteRing &ring, uint32_t *pos, const uint32_t h[7], ReplayFiles &r) {
  const uint32_t len = h[1];
  switch (h[0]) {
    case kCmdBegin:
      return len == kReplayBeginBytes && do_begin(ring, pos, r);
    case kCmdSnapshot: {
      uint32_t digest = 0x811C9DC5u;
      const bool open = r.text && r.sav;
      bool ok = stream_payload(ring, pos, len, &digest, open ? r.sav : nullptr) && open;
      if (!ok) return false;
      ok = fprintf(r.text, "S %zu %u %08x\n", size_t(r.snapshotOffset), len, digest) > 0;
      r.snapshotOffset += len;
      r.dirty = true;
      return ok;
    }
    case kCmdLine: {
      const bool ok = stream_payload(ring, pos, len, nullptr, r.text) && r.text;
      r.dirty = true;
      return ok;
    }
    case kCmdFrame: {
      uint32_t d[4];
      for (int i = 0; i < 4; i++) {
        d[i] = 0x811C9DC5u;
        stream_payload(ring, pos, h[3 + i], &d[i], nullptr);
      }
      if (!r.text) return false;
      r.dirty = true;
      return fprintf(r.text, "H %u %08x %08x %08x %08x\n", h[2], d[0], d[1], d[2], d[3]) > 0;
    }
    case kCmdRemove: {
      char path[kPathMax + 1];
      if (len == 0 || len > sizeof path) return false;
      ring.get(pos, path, len);
      path[len - 1] = 0;
      return remove(path) == 0 || errno == ENOENT;
    }
    case kCmdEnd:
      return close_files(r);
    default:
      return false;
  }
}

int writer_thread(VexalReplayWriter *w) {
  plat_set_thread_name("vexal-replay-writer");
  plat_crash_thread_init();
  DiagByteRing &ring = w->ring;
  uint32_t pos = ring.consumer.load(std::memory_order_relaxed);
  ReplayFiles files;
  files.lastFlushMs = plat_perf_counter() / 1000000;
  for (;;) {
    if (!ring.has_data(pos)) {
      if (w->stop.load(std::memory_order_acquire) || w->error.load(std::memory_order_acquire))
        break;
      plat_sleep_ms(2);
      if (!flush_rule(files)) {
        diag_set_error(w->error, kErrFile);
        break;
      }
      continue;
    }
    uint32_t h[7];
    for (uint32_t &word : h) word = ring.get_u32(&pos);
    const bool ok = run_command(ring, &pos, h, files);
    if (!ok) {
      diag_set_error(w->error, kErrFile);
      break;
    }
    ring.release_to(pos);
    if (h[0] != kCmdEnd && !flush_rule(files)) {
      diag_set_error(w->error, kErrFile);
      break;
    }
  }
  if (!close_files(files)) diag_set_error(w->error, kErrFile);
  return w->error.load() ? 1 : 0;
}

}  // namespace

uint32_t replay_fnv1a32(const void *bytes, size_t length, uint32_t hash) {
  const uint8_t *p = static_cast<const uint8_t *>(bytes);
  for (size_t i = 0; i < length; i++) {
    hash ^= p[i];
    hash *= 0x01000193u;
  }
  return hash;
}

VexalReplayWriter *VexalReplayWriterCreate() {
  VexalReplayWriter *w = new (std::nothrow) VexalReplayWriter;
  if (!w) return nullptr;
  if (!w->ring.init(kReplayRingBytes)) {
    delete w;
    return nullptr;
  }
  try {
    w->thread = std::thread([w] { w->result = writer_thread(w); });
  } catch (...) {
    w->ring.destroy();
    delete w;
    return nullptr;
  }
  return w;
}

int VexalReplayWriterBegin(VexalReplayWriter *w, const char *replayPath, const char *header,
                           const char *configPath, const char *modSelectionPath,
                           const char *modList) {
  const char *texts[5] = {replayPath, header, configPath, modSelectionPath, modList};
  size_t lengths[5];
  for (int i = 0; i < 5; i++) {
    if (!texts[i]) return refuse_invalid(w);
    lengths[i] = strlen(texts[i]);
    if (lengths[i] >= kFieldSizes[i]) return refuse_invalid(w);
  }
  if (!accepting(w) || !reserve(w, kReplayHeaderBytes + kReplayBeginBytes)) return 0;
  const uint32_t blocks[4] = {kReplayBeginBytes, 0, 0, 0};
  put_header(w, kCmdBegin, kReplayBeginBytes, 0, blocks);
  for (int i = 0; i < 5; i++) {
    w->ring.put(texts[i], uint32_t(lengths[i]));
    put_zeros(w->ring, kFieldSizes[i] - uint32_t(lengths[i]));
  }
  w->ring.publish();
  return 1;
}

int VexalReplayWriterSnapshot(VexalReplayWriter *w, const void *bytes, size_t length) {
  if (uint64_t(length) + kReplayHeaderBytes > kMaxCommand || (!bytes && length))
    return refuse_invalid(w);
  return queue_simple(w, kCmdSnapshot, bytes, uint32_t(length));
}

int VexalReplayWriterLine(VexalReplayWriter *w, const char *text) {
  if (!text) return 0;
  const size_t length = strlen(text);
  if (uint64_t(length) + kReplayHeaderBytes > kMaxCommand) return refuse_invalid(w);
  return queue_simple(w, kCmdLine, text, uint32_t(length));
}

int VexalReplayWriterFrame(VexalReplayWriter *w, uint32_t frame, const void *block1, size_t length1,
                           const void *block2, size_t length2, const void *block3, size_t length3,
                           const void *block4, size_t length4) {
  const void *blocks[4] = {block1, block2, block3, block4};
  const size_t lengths[4] = {length1, length2, length3, length4};
  uint64_t sum = 0;
  for (int i = 0; i < 4; i++) {
    if (lengths[i] > kMaxCommand || (lengths[i] && !blocks[i])) return refuse_invalid(w);
    sum += lengths[i];
  }
  if (sum + kReplayHeaderBytes > kMaxCommand) return refuse_invalid(w);
  if (!accepting(w) || !reserve(w, sum + kReplayHeaderBytes)) return 0;
  const uint32_t sizes[4] = {uint32_t(length1), uint32_t(length2), uint32_t(length3),
                             uint32_t(length4)};
  put_header(w, kCmdFrame, uint32_t(sum), frame, sizes);
  for (int i = 0; i < 4; i++)
    if (sizes[i]) w->ring.put(blocks[i], sizes[i]);
  w->ring.publish();
  return 1;
}

int VexalReplayWriterRemove(VexalReplayWriter *w, const char *path) {
  if (!path || strlen(path) >= kPathMax) return refuse_invalid(w);
  return queue_simple(w, kCmdRemove, path, uint32_t(strlen(path) + 1));
}

int VexalReplayWriterEnd(VexalReplayWriter *w) {
  return queue_simple(w, kCmdEnd, nullptr, 0);
}

const char *VexalReplayWriterError(VexalReplayWriter *w) {
  return w ? error_text(w->error.load(std::memory_order_acquire)) : nullptr;
}

const char *VexalReplayWriterDestroy(VexalReplayWriter *w) {
  if (!w) return nullptr;
  w->stop.store(1, std::memory_order_release);
  if (w->thread.joinable()) w->thread.join();
  const char *text = error_text(w->error.load());
  w->ring.destroy();
  delete w;
  return text;
}
