// MSU-1: a seekable data file and PCM tracks behind $2000-$2007, and the mixer
// that adds the playing track to the host's audio output.
#include "hw/msu1.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <vector>

#include "host/audio_lock.h"
#include "mods/mod_runtime_c.h"
#include "platform/fs.h"
#include "runtime/audio_output.h"


namespace {

namespace fs = std::filesystem;

struct Msu1 {
  uint8_t enabled;
  uint8_t autoBase;  // the base is to be taken from the ROM path
  uint8_t baseReady;
  std::string base;  // without extension
  FILE *track;
  uint32_t loopPoint;  // in frames
  uint32_t dataStart;  // 8 when the track has a header, else 0
  uint8_t playing, repeat, trackMissing;
  uint8_t volume;
  uint16_t trackLowLatch;  // last $2004 byte
  FILE *data;
  uint8_t dataOpened;  // the one attempt to open the data file was made
  uint8_t seek[4];     // $2000-$2003
};

constexpr uint32_t kResolverPathBytes = 1056;
constexpr int kMaxCarry = 8;
constexpr int kMaxPackNames = 16;
// Frames of mix buffer kept from the start so a usual output block never
// allocates on the audio thread.
constexpr size_t kMixReserveFrames = 8192;

Msu1 g;
Msu1TrackResolver s_track_resolver;
void *s_track_context;
std::vector<int16_t> s_mix_buf;  // interleaved stereo frames
int16_t s_mix_carry[kMaxCarry * 2];
int s_mix_carry_count;
double s_mix_phase;

std::optional<std::string> s_host_config;

// VIDIDUDURAV_MSU1, read once.
const std::optional<std::string> &env_setting() {
  static const std::optional<std::string> value = []() -> std::optional<std::string> {
    const char *v = getenv("VIDIDUDURAV_MSU1");
    if (!v) return std::nullopt;
    return std::string(v);
  }();
  return value;
}

bool is_separator(char c) {
  return c == '/' || c == '\\';
}

bool equals_nocase(const std::string &a, const char *b) {
  size_t n = strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (tolower(static_cast<unsigned char>(a[i])) != tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool is_auto_value(const std::string &v) {
  return equals_nocase(v, "1") || equals_nocase(v, "on") || equals_nocase(v, "auto") ||
         equals_nocase(v, "true");
}

// Pack name of a track file "<name>-<digits>.pcm" (".pcm" in any case), or
// empty when the file name is not one.
std::string pack_name_of(const std::string &file) {
  if (file.size() <= 6) return {};
  std::string ext = file.substr(file.size() - 4);
  if (!equals_nocase(ext, ".pcm")) return {};
  size_t end = file.size() - 4;
  size_t digits = end;
  while (digits > 0 && isdigit(static_cast<unsigned char>(file[digits - 1]))) --digits;
  if (digits == end || digits < 2 || file[digits - 1] != '-') return {};
  return file.substr(0, digits - 1);
}

// When the base names a directory, the base becomes "<dir>/<name>" for the
// pack name with the most track files in it (names in sorted order, so a tie
// goes to the first name alphabetically); with no track files the base stays
// the directory.
void resolve_base_if_dir(std::string &base) {
  if (!plat_is_directory(base)) return;
  while (base.size() > 1 && is_separator(base.back())) base.pop_back();
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  std::vector<std::pair<std::string, int>> packs;
  for (const std::string &name : names) {
    std::string prefix = pack_name_of(name);
    if (prefix.empty()) continue;
    auto found =
        std::find_if(packs.begin(), packs.end(), [&](const auto &p) { return p.first == prefix; });
    if (found != packs.end())
      found->second++;
    else if (static_cast<int>(packs.size()) < kMaxPackNames)
      packs.emplace_back(prefix, 1);
  }
  if (packs.empty()) return;
  auto best = packs.begin();
  for (auto it = packs.begin(); it != packs.end(); ++it)
    if (it->second > best->second) best = it;
  base = plat_path_join(base, best->first);
  printf("[MSU-1] pack base auto-detected: %s (%d tracks)\n", base.c_str(), best->second);
  fflush(stdout);
}

void close_track() {
  if (g.track) fclose(g.track);
  g.track = nullptr;
}

void close_files() {
  close_track();
  if (g.data) fclose(g.data);
  g.data = nullptr;
}

void reset_mix_carry() {
  s_mix_carry_count = 0;
  s_mix_phase = 0.0;
}

// Opens a regular file for reading; anything else (a directory, a pipe that
// could block) counts as missing.
FILE *open_regular(const std::string &path) {
  if (!plat_is_regular_file(path)) return nullptr;
  return fopen(path.c_str(), "rb");
}

void open_data_once() {
  if (g.dataOpened) return;
  g.dataOpened = 1;
  g.data = open_regular(g.base + ".msu");
}

// The directory the base lives in: every track file must lie inside it.
fs::path base_directory() {
  fs::path dir = fs::path(g.base).parent_path();
  if (dir.empty()) dir = ".";
  return dir;
}

// True when path, taken relative to dir when it is relative, lies inside dir
// after "." and ".." are resolved.
bool lies_inside(const fs::path &dir, const fs::path &path) {
  std::error_code ec;
  fs::path root = fs::absolute(dir, ec).lexically_normal();
  if (ec) return false;
  fs::path full = fs::absolute(path.is_absolute() ? path : dir / path, ec).lexically_normal();
  if (ec) return false;
  if (!root.has_filename()) root = root.parent_path();  // "dir/" names dir
  auto r = root.begin(), f = full.begin();
  for (; r != root.end(); ++r, ++f)
    if (f == full.end() || *r != *f) return false;
  return f != full.end() && !f->empty();
}

// The file of a track: the resolver's answer when one is installed (only
// inside the base's directory), else "<base>-<track>.pcm". Empty when none.
std::string track_path(uint32_t track) {
  if (s_track_resolver) {
    char buf[kResolverPathBytes];
    memset(buf, 0xFF, sizeof buf);
    if (!s_track_resolver(s_track_context, track, buf, sizeof buf)) return {};
    if (!memchr(buf, 0, sizeof buf) || buf[0] == 0) return {};
    fs::path dir = base_directory();
    fs::path answer(buf);
    if (!lies_inside(dir, answer)) return {};
    return (answer.is_absolute() ? answer : dir / answer).string();
  }
  char num[16];
  snprintf(num, sizeof num, "-%u.pcm", track);
  return g.base + num;
}

void select_track(uint32_t track) {
  close_track();
  g.playing = 0;
  g.trackMissing = 0;
  reset_mix_carry();
  std::string path = track_path(track);
  g.track = path.empty() ? nullptr : open_regular(path);
  if (!g.track) {
    g.trackMissing = 1;
    return;
  }
  uint8_t header[8];
  if (fread(header, 1, 8, g.track) == 8 && memcmp(header, "MSU1", 4) == 0) {
    g.loopPoint = static_cast<uint32_t>(header[4] | header[5] << 8 | header[6] << 16 |
                                        static_cast<uint32_t>(header[7]) << 24);
    g.dataStart = 8;
  } else {
    g.loopPoint = 0;
    g.dataStart = 0;
    fseeko(g.track, 0, SEEK_SET);
  }
}

// Reads up to count stereo frames of the track into dst; returns frames read.
size_t read_track_frames(int16_t *dst, size_t count) {
  size_t got = fread(dst, 4, count, g.track);
  if constexpr (std::endian::native == std::endian::big) {
    for (size_t i = 0; i < got * 2; ++i)
      dst[i] = static_cast<int16_t>(__builtin_bswap16(static_cast<uint16_t>(dst[i])));
  }
  return got;
}

// Seeks the track to its loop point. 64-bit: the byte offset of a loop point
// past about a billion frames does not fit 32 bits.
bool seek_to_loop() {
  uint64_t offset = uint64_t(g.dataStart) + uint64_t(4) * g.loopPoint;
  clearerr(g.track);
  return fseeko(g.track, static_cast<off_t>(offset), SEEK_SET) == 0;
}

// Fills dst with count source frames: from the track, looping with repeat,
// silence once it has run out.
void fill_from_track(int16_t *dst, size_t count) {
  size_t got = read_track_frames(dst, count);
  // A repeating track loops as often as the loop region keeps yielding frames,
  // so a loop shorter than one block still repeats.
  while (got < count && g.repeat && seek_to_loop()) {
    size_t more = read_track_frames(dst + got * 2, count - got);
    if (more == 0) break;
    got += more;
  }
  if (got < count) {
    g.playing = 0;
    std::fill(dst + got * 2, dst + count * 2, int16_t(0));
  }
}

int16_t clamp16(int v) {
  return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

bool ready() {
  return g.enabled && g.baseReady;
}

}  // namespace

int msu1_init() {
  RtlApuLockGuard lock;
  close_files();
  g = Msu1{};
  g.volume = 255;
  reset_mix_carry();
  if (s_mix_buf.capacity() < kMixReserveFrames * 2) s_mix_buf.reserve(kMixReserveFrames * 2);

  char pack[4096];
  std::optional<std::string> value;
  bool fromPack = vexal_mod_runtime_msu1_pack_path_c(pack, sizeof pack) == 1 && pack[0];
  if (fromPack)
    value = std::string(pack);
  else if (env_setting() && !env_setting()->empty())
    value = env_setting();
  else
    value = s_host_config;
  if (!value || value->empty() || *value == "0") return 0;

  g.enabled = 1;
  if (!fromPack && is_auto_value(*value)) {
    g.autoBase = 1;
  } else {
    g.base = *value;
    g.baseReady = 1;
    resolve_base_if_dir(g.base);
  }
  printf("[MSU-1] enabled: base='%s'\n", g.baseReady ? g.base.c_str() : "(awaiting ROM path)");
  fflush(stdout);
  return 1;
}

void msu1_set_config(const char *value) {
  RtlApuLockGuard lock;
  if (value && *value)
    s_host_config = std::string(value);
  else
    s_host_config.reset();
}

void msu1_set_rom_path(const char *path) {
  RtlApuLockGuard lock;
  if (!g.enabled || !g.autoBase || g.baseReady || !path || !*path) return;
  std::string base(path);
  size_t dot = base.rfind('.');
  size_t sep = base.find_last_of("/\\");
  if (dot != std::string::npos && (sep == std::string::npos || dot > sep)) base.resize(dot);
  g.base = base;
  g.baseReady = 1;
}

void msu1_shutdown() {
  RtlApuLockGuard lock;
  close_files();
  g = Msu1{};
  g.volume = 255;
  reset_mix_carry();
}

bool msu1_enabled() {
  RtlApuLockGuard lock;
  return ready();
}

std::string msu1_base_path() {
  RtlApuLockGuard lock;
  return g.baseReady ? g.base : std::string();
}

void msu1_set_track_resolver(Msu1TrackResolver fn, void *context) {
  RtlApuLockGuard lock;
  s_track_resolver = fn;
  s_track_context = context;
}

uint8_t msu1_read(uint16_t address) {
  RtlApuLockGuard lock;
  if (!ready()) return 0;
  switch (address & 7) {
    case 0:
      return static_cast<uint8_t>(1 | g.trackMissing << 3 | g.playing << 4 | g.repeat << 5);
    case 1: {
      open_data_once();
      if (!g.data) return 0;
      int c = fgetc(g.data);
      return c == EOF ? 0 : static_cast<uint8_t>(c);
    }
    default:
      return static_cast<uint8_t>(kMsuId[(address & 7) - 2]);
  }
}

void msu1_write(uint16_t address, uint8_t value) {
  RtlApuLockGuard lock;
  if (!ready()) return;
  switch (address & 7) {
    case 0:
    case 1:
    case 2:
      g.seek[address & 7] = value;
      break;
    case 3: {
      g.seek[3] = value;
      open_data_once();
      if (g.data) {
        uint32_t offset = static_cast<uint32_t>(g.seek[0] | g.seek[1] << 8 | g.seek[2] << 16 |
                                                static_cast<uint32_t>(g.seek[3]) << 24);
        clearerr(g.data);
        fseeko(g.data, static_cast<off_t>(offset), SEEK_SET);
      }
      break;
    }
    case 4:
      g.trackLowLatch = value;
      break;
    case 5:
      select_track(uint32_t(value) * 256 + g.trackLowLatch);
      break;
    case 6:
      g.volume = value;
      break;
    case 7:
      g.repeat = (value >> 1) & 1;
      g.playing = (value & 1) && g.track && !g.trackMissing;
      break;
  }
}

void msu1_mix(int16_t *frames, int count) {
  msu1_mix_at_rate(frames, count, RtlAudioOutputRate());
}

void msu1_mix_at_rate(int16_t *frames, int count, double outputRate) {
  RtlApuLockGuard lock;
  if (!ready() || !g.playing || !g.track || count <= 0 || !frames) return;
  const double a = outputRate < 1.0 ? 1.0 : double(kMsuTrackRate) / outputRate;
  const double b = s_mix_phase;
  const double end = count * a + b;  // source position after the block
  // Source frames up to the last output frame's interpolation partner. Below
  // half the track rate a block consumes more than that; the phase then keeps
  // the excess and the next block starts that far into its source frames.
  const size_t consumed = static_cast<size_t>(std::floor(end));
  size_t n = std::max<size_t>(2, static_cast<size_t>(std::floor((count - 1) * a + b)) + 2);
  n = std::max(n, static_cast<size_t>(s_mix_carry_count));
  if (s_mix_buf.size() < n * 2) {
    try {
      s_mix_buf.resize(n * 2);
    } catch (const std::bad_alloc &) {
      return;
    }
  }
  int16_t *src = s_mix_buf.data();
  std::copy(s_mix_carry, s_mix_carry + s_mix_carry_count * 2, src);
  fill_from_track(src + s_mix_carry_count * 2, n - s_mix_carry_count);

  if (g.volume > 0) {
    const int vol = g.volume;
    for (int i = 0; i < count; ++i) {
      double p = i * a + b;
      size_t k = static_cast<size_t>(p);
      double t = p - double(k);
      size_t k0 = std::min(k, n - 1), k1 = std::min(k + 1, n - 1);
      for (int ch = 0; ch < 2; ++ch) {
        int s0 = src[k0 * 2 + ch], s1 = src[k1 * 2 + ch];
        int v = static_cast<int>(s0 + (s1 - s0) * t);
        int16_t &out = frames[i * 2 + ch];
        out = clamp16(out + vol * v / 255);
      }
    }
  }

  const size_t c = std::min(n, consumed);
  s_mix_carry_count = static_cast<int>(std::min<size_t>(kMaxCarry, n - c));
  std::copy(src + c * 2, src + (c + s_mix_carry_count) * 2, s_mix_carry);
  s_mix_phase = end - double(c);
}
