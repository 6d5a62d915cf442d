// Save-state stream and snapshots.
//
// A load never leaves the machine half-loaded: before the machine stream is
// read, the current machine (with the game's extra data) is saved into memory;
// when the load fails part-way or the loaded values do not pass their checks,
// that copy is loaded back. Files are written whole through a temporary file
// and renamed over the old one, which is kept as ".bak".
#include "runtime/savestate.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/audio_lock.h"
#include "host/snapshot_guard.h"
#include "hw/apu.h"
#include "hw/ppu.h"
#include "mods/mod_runtime_c.h"
#include "platform/fs.h"
#include "runtime/apu_bridge.h"
#include "runtime/cart.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/dma.h"
#include "runtime/machine_services.h"
#include "runtime/rtl_game.h"
#include "runtime/vexal.h"
#include "runtime/vexal_bus.h"

static_assert(sizeof(CpuState) == 56, "the residue keeps CpuState in 56 bytes");

namespace {

uint8_t s_rollback_load = 0;
uint8_t s_loaded_execution[kRollbackResidueBytes];
bool s_loaded_execution_valid = false;
bool s_loaded_execution_keeps_clock = false;
uint8_t s_blank_ring_saved[kDspRingImageBytes];

constexpr uint64_t kMaxStateFile = uint64_t(256) << 20;
constexpr uint8_t kGuardTag[8] = {'R', 'S', 'G', 'U', 'A', 'R', 'D', 1};

// Residue offsets.
constexpr size_t kResCpu = 8;
constexpr size_t kResPortSched = 64;
constexpr size_t kResMasterAnchor = 16504;
constexpr size_t kResPaceEstimate = 16512;
constexpr size_t kResLastSyncCycles = 16520;
constexpr size_t kResLastSyncMaster = 16528;
constexpr size_t kResFrameStart = 16536;
constexpr size_t kResMainEstimate = 16544;
constexpr size_t kResFrameCounter = 16552;
constexpr size_t kResFrameValid = 16556;
constexpr size_t kResBridge = 16560;
constexpr size_t kResMemsel = 17584;
constexpr size_t kResHdmaen = 17585;
constexpr size_t kResApuDriving = 17586;
constexpr size_t kResRefreshPhase = 17592;
constexpr size_t kResRefreshMark = 17600;
constexpr size_t kResHdmaPending = 17608;
constexpr size_t kResPpu = 17616;
constexpr size_t kResFrameClock = 18536;
static_assert(kResPpu + kPpuResidueBytes == kResFrameClock);
static_assert(kResFrameClock + 32 == kRollbackResidueBytes);
static_assert(kResPortSched + kApuPortSchedFieldBytes == kResMasterAnchor);

void put32(uint8_t *b, uint32_t v) {
  memcpy(b, &v, 4);
}
uint32_t get32(const uint8_t *b) {
  uint32_t v;
  memcpy(&v, b, 4);
  return v;
}

const RtlGameInfo *game() {
  return g_rtl_game_info;
}

const char *state_magic() {
  const Cart *cart = g_vexal ? g_vexal->cart : nullptr;
  const bool dsp1 = cart && (cart->type == kCartDsp1 || cart->type == kCartDsp1HiRom);
  return dsp1 ? "SLP1" : "SLTR";
}

const char *state_identity() {
  const RtlGameInfo *g = game();
  return g && g->state_identity ? g->state_identity() : nullptr;
}

bool pre_check(const void *arg) {
  const RtlGameInfo *g = game();
  return !(g && g->pre_save_load_check && !g->pre_save_load_check(arg));
}

// The header's magic and version are acceptable for this cartridge and game.
bool header_ok(const uint8_t *header, uint32_t *outVersion) {
  if (memcmp(header, state_magic(), 4) != 0) return false;
  const uint32_t version = get32(header + 4);
  if (version < kStateMinVersion || version > kStateVersion) return false;
  const RtlGameInfo *g = game();
  if (g && version < g->min_state_version) return false;
  *outVersion = version;
  return true;
}

// Saves the machine stream and the game's extra data at version 10 through
// info (position already past the header).
void save_machine(MemorySaveLoadInfo *info) {
  RtlApuLockGuard lock;
  vexal_saveload_set_version(kStateVersion);
  vexal_saveload(g_vexal, info);
  const RtlGameInfo *g = game();
  if (g && g->save_extra_state) g->save_extra_state(info);
}

// Loads the machine stream of the given version and, when bytes remain, the
// game's extra data.
void load_machine(MemorySaveLoadInfo *info, uint32_t version) {
  RtlApuLockGuard lock;
  vexal_saveload_set_version(version);
  vexal_saveload(g_vexal, info);
  const RtlGameInfo *g = game();
  if (g && g->load_extra_state && !info->failed && info->position < info->capacity)
    g->load_extra_state(info, version);
  vexal_saveload_set_version(kStateVersion);
}

// Values read from a state are brought into their ranges before use. Returns
// false when a value cannot be repaired (the state is then refused).
bool check_loaded_values() {
  VexalConsole *c = g_vexal;
  c->wramPortAddress &= 0x1FFFF;
  for (DmaChannel &ch : c->dma->channel) {
    ch.mode &= 7;
    ch.offIndex &= 3;
  }
  return c->hPos < kMasterClocksPerLine && c->vPos < kLinesPerFrame;
}

// The machine as it is now, for putting back after a failed load. Backups
// nest at most twice (a rollback load around a snapshot load); each depth keeps
// its buffer between loads, so once the size has settled a load saves the
// machine in one pass and allocates nothing.
std::vector<uint8_t> s_backup_pool[2];
int s_backup_depth = 0;

struct MachineBackup {
  std::vector<uint8_t> own;
  std::vector<uint8_t> *bytes;
  uint64_t size = 0;
  MachineBackup() : bytes(s_backup_depth < 2 ? &s_backup_pool[s_backup_depth] : &own) {
    s_backup_depth++;
  }
  ~MachineBackup() { s_backup_depth--; }
  MachineBackup(const MachineBackup &) = delete;
  MachineBackup &operator=(const MachineBackup &) = delete;

  bool save_into_buffer() {
    MemorySaveLoadInfo m;
    memory_sli_init(&m, bytes->data(), bytes->size(), true);
    save_machine(&m);
    if (m.failed || m.position == 0) return false;
    size = m.position;
    return true;
  }
  bool take() {
    if (!bytes->empty() && save_into_buffer()) return true;
    MemorySaveLoadInfo m;
    memory_sli_init(&m, nullptr, 0, true);
    save_machine(&m);
    if (m.failed || m.position == 0) return false;
    try {
      bytes->assign(size_t(m.position), 0);
    } catch (...) {
      bytes->clear();
      return false;
    }
    return save_into_buffer();
  }
  void restore() {
    MemorySaveLoadInfo m;
    memory_sli_init(&m, bytes->data(), size, false);
    load_machine(&m, kStateVersion);
  }
};

// Loads a container payload (header checked by the caller). On failure the
// machine is left as it was.
bool load_payload(const uint8_t *payload, uint64_t size, uint32_t version) {
  MachineBackup backup;
  if (!backup.take()) return false;
  MemorySaveLoadInfo m;
  memory_sli_init(&m, const_cast<uint8_t *>(payload), size, false);
  m.position = 8;
  load_machine(&m, version);
  if (m.failed || !check_loaded_values()) {
    backup.restore();
    return false;
  }
  {
    RtlApuLockGuard lock;
    RtlAudioRendererResetForLoad();
  }
  return true;
}

void after_successful_load(uint32_t version) {
  g_vexal->masterAnchor = g_cpu.master;
  if (!s_rollback_load) vexal_mod_audio_stop_all();
  PpuResetWidescreenOamHistory(g_vexal->ppu);
  const RtlGameInfo *g = game();
  if (g && g->after_load) g->after_load(version);
  s_state_generation++;
}

Dsp *console_dsp() {
  return g_vexal && g_vexal->apu ? g_vexal->apu->dsp : nullptr;
}

// Runs fn with the audio output ring emptied, then puts the live ring back.
template <typename Fn>
auto with_blank_ring(Fn fn) {
  static const uint8_t kEmpty[kDspRingImageBytes] = {};
  {
    RtlApuLockGuard lock;
    dsp_output_ring_save(console_dsp(), s_blank_ring_saved);
    dsp_output_ring_restore(console_dsp(), kEmpty);
  }
  auto result = fn();
  {
    RtlApuLockGuard lock;
    dsp_output_ring_restore(console_dsp(), s_blank_ring_saved);
  }
  return result;
}

}  // namespace

// ---- Transfer interface ----

void memory_sli_init(MemorySaveLoadInfo *info, uint8_t *base, uint64_t capacity, bool saving) {
  memset(info, 0, sizeof *info);
  info->transfer = memory_sli_func;
  info->peek = saving ? nullptr : memory_sli_peek;
  info->base = base;
  info->capacity = capacity;
  info->saving = saving ? 1 : 0;
}

void file_sli_init(FileSaveLoadInfo *info, FILE *file, bool saving) {
  memset(info, 0, sizeof *info);
  info->transfer = file_sli_func;
  info->peek = saving ? nullptr : file_sli_peek;
  info->file = file;
  info->saving = saving ? 1 : 0;
}

void memory_sli_func(SaveLoadInfo *self, void *buffer, size_t length) {
  MemorySaveLoadInfo *m = static_cast<MemorySaveLoadInfo *>(self);
  if (m->failed) return;
  if (m->position + length < m->position) {
    m->failed = 1;
    return;
  }
  if (m->base) {
    if (m->capacity < m->position + length) {
      m->failed = 1;
      return;
    }
    if (m->saving) {
      if (length) memcpy(m->base + m->position, buffer, length);
    } else {
      if (length) memcpy(buffer, m->base + m->position, length);
    }
  } else if (!m->saving) {
    m->failed = 1;
    return;
  }
  if (m->watch && buffer == m->watch && length == m->watchLength && m->watchOut)
    *m->watchOut = m->position;
  m->position += length;
}

bool memory_sli_peek(SaveLoadInfo *self, size_t offset, void *destination, size_t length) {
  MemorySaveLoadInfo *m = static_cast<MemorySaveLoadInfo *>(self);
  if (m->saving || m->failed || !m->base || m->position > m->capacity) return false;
  const uint64_t remaining = m->capacity - m->position;
  if (offset > remaining || length > remaining - offset) return false;
  memcpy(destination, m->base + m->position + offset, length);
  return true;
}

void file_sli_func(SaveLoadInfo *self, void *buffer, size_t length) {
  FileSaveLoadInfo *f = static_cast<FileSaveLoadInfo *>(self);
  if (f->failed || !f->file) {
    f->failed = 1;
    return;
  }
  const size_t n =
      f->saving ? fwrite(buffer, 1, length, f->file) : fread(buffer, 1, length, f->file);
  if (n != length) f->failed = 1;
}

bool file_sli_peek(SaveLoadInfo *self, size_t offset, void *destination, size_t length) {
  FileSaveLoadInfo *f = static_cast<FileSaveLoadInfo *>(self);
  if (f->saving || f->failed || !f->file) return false;
  const long pos = ftell(f->file);
  if (pos < 0 || offset > size_t(2147483647) - size_t(pos)) return false;
  if (fseek(f->file, pos + long(offset), SEEK_SET) != 0) return false;
  const size_t n = fread(destination, 1, length, f->file);
  const bool back = fseek(f->file, pos, SEEK_SET) == 0;
  return n == length && back;
}

void RtlStateStreamFail(SaveLoadInfo *info) {
  if (!info) return;
  if (info->transfer == memory_sli_func) static_cast<MemorySaveLoadInfo *>(info)->failed = 1;
  if (info->transfer == file_sli_func) static_cast<FileSaveLoadInfo *>(info)->failed = 1;
}

int64_t RtlStateBytesRemaining(SaveLoadInfo *info) {
  if (!info) return -1;
  if (info->transfer == memory_sli_func) {
    const MemorySaveLoadInfo *m = static_cast<MemorySaveLoadInfo *>(info);
    if (m->saving || m->failed || m->position > m->capacity) return -1;
    return int64_t(m->capacity - m->position);
  }
  if (info->transfer == file_sli_func) {
    FileSaveLoadInfo *f = static_cast<FileSaveLoadInfo *>(info);
    if (f->saving || f->failed || !f->file) return -1;
    const long pos = ftell(f->file);
    if (pos < 0 || fseek(f->file, 0, SEEK_END) != 0) return -1;
    const long end = ftell(f->file);
    if (fseek(f->file, pos, SEEK_SET) != 0 || end < 0) return -1;
    return int64_t(end - pos);
  }
  return -1;
}

// ---- Snapshots ----

namespace {

// Saves into memory (null buffer: measures). checkFirst asks the game's
// pre-save check with the buffer first.
uint64_t save_to_memory(uint8_t *buffer, uint64_t size, bool checkFirst) {
  if (!g_vexal || (checkFirst && !pre_check(buffer))) return 0;
  const char *name = state_identity();
  uint64_t start = 0;
  if (name) {
    if (!vexal_snapshot_guard_identity_valid(name)) return 0;
    if (buffer && size <= 47) return 0;
    start = kSnapshotGuardHeader;
  }
  MemorySaveLoadInfo m;
  memory_sli_init(&m, buffer, size, true);
  m.position = start + 8;
  if (buffer) {
    if (size < start + 8) {
      m.failed = 1;
    } else {
      memcpy(buffer + start, state_magic(), 4);
      put32(buffer + start + 4, kStateVersion);
    }
  }
  save_machine(&m);
  if (m.failed) return 0;
  if (name) return vexal_snapshot_guard_finish(buffer, size, m.position - start, name);
  return m.position;
}

}  // namespace

uint64_t RtlSaveSnapshotToMemory(uint8_t *buffer, uint64_t size) {
  return save_to_memory(buffer, size, true);
}

// A wrapped state is built through the memory entry point (so the game's check
// also sees the buffer); a plain one was checked with its path only. Both are
// written whole through a temporary file.
bool RtlSaveSnapshot(const char *path) {
  if (!path || !path[0] || !pre_check(path)) return false;
  const bool wrapped = state_identity() != nullptr;
  PlatWriteStage stage = PlatWriteStage::Write;
  const uint64_t n = save_to_memory(nullptr, 0, wrapped);
  std::vector<uint8_t> bytes;
  try {
    if (n != 0) bytes.resize(size_t(n));
  } catch (...) {
    bytes.clear();
  }
  if (n != 0 && bytes.size() == n && save_to_memory(bytes.data(), n, wrapped) == n)
    stage = plat_write_file_staged(path, bytes.data(), bytes.size(), true);
  if (stage == PlatWriteStage::Ok) return true;
  if (!wrapped) {
    if (stage == PlatWriteStage::Open) {
      printf("Failed fopen for save: %s\n", path);
    } else {
      printf("Save write error: %s\n", path);
    }
  }
  return false;
}

bool RtlLoadSnapshotFromMemory(const uint8_t *buffer, uint64_t size) {
  if (!g_vexal || !pre_check(buffer)) return false;
  const char *name = state_identity();
  const uint8_t *payload = nullptr;
  uint64_t payloadSize = 0;
  if (!buffer || !vexal_snapshot_guard_open(buffer, size, name, &payload, &payloadSize))
    return false;
  if (!payload || payloadSize < 8) return false;
  uint32_t version = 0;
  if (!header_ok(payload, &version)) return false;
  const RtlGameInfo *g = game();
  if (g && g->validate_state && !g->validate_state(payload, payloadSize)) return false;
  if (!load_payload(payload, payloadSize, version)) return false;
  after_successful_load(version);
  return true;
}

bool RtlLoadSnapshot(const char *path) {
  if (!g_vexal || !path || !pre_check(path)) return false;
  std::vector<uint8_t> bytes;
  if (!plat_read_file(path, bytes, kMaxStateFile)) return false;
  const RtlGameInfo *g = game();
  const bool wrapped = bytes.size() >= 8 && memcmp(bytes.data(), kGuardTag, 8) == 0;
  if (wrapped || (g && (g->state_identity || g->validate_state)))
    return RtlLoadSnapshotFromMemory(bytes.data(), bytes.size());
  uint32_t version = 0;
  if (bytes.size() < 8 || !header_ok(bytes.data(), &version)) {
    printf(
        "Save file %s: incompatible magic/version or DSP-1 implementation (legacy untagged DSP-1 "
        "states are unsupported)\n",
        path);
    return false;
  }
  if (!load_payload(bytes.data(), bytes.size(), version)) {
    printf("Save read error: %s\n", path);
    return false;
  }
  after_successful_load(version);
  return true;
}

uint64_t RtlSnapshotGuestLayout(uint32_t *outVersion, uint64_t *outWramOffset) {
  if (outVersion) *outVersion = kStateVersion;
  if (!g_vexal) return 0;
  MemorySaveLoadInfo m;
  memory_sli_init(&m, nullptr, 0, true);
  m.position = 8;
  uint64_t wramOffset = 0;
  m.watch = g_vexal->wram;
  m.watchLength = kWramSize;
  m.watchOut = &wramOffset;
  {
    RtlApuLockGuard lock;
    const uint32_t version = vexal_saveload_get_version();
    const uint8_t e = g_vexal->cpu->E;
    vexal_saveload_set_version(kStateVersion);
    vexal_saveload(g_vexal, &m);
    vexal_saveload_set_version(version);
    g_vexal->cpu->E = e;
  }
  if (m.failed || wramOffset == 0) return 0;
  if (outWramOffset) *outWramOffset = wramOffset;
  return m.position;
}

uint64_t RtlSnapshotGuestSize(uint32_t *outVersion) {
  return RtlSnapshotGuestLayout(outVersion, nullptr);
}

uint64_t RtlStateGeneration() {
  return s_state_generation;
}
uint8_t RtlIsRollbackLoad() {
  return s_rollback_load;
}

// ---- Rollback residue ----

void rtl_rb_residue_capture(uint8_t *out) {
  memset(out, 0, kRollbackResidueBytes);
  memcpy(out, "RBRS", 4);
  put32(out + 4, 7);
  memcpy(out + kResCpu, &g_cpu, sizeof(CpuState));
  VexalConsole *c = g_vexal;
  if (c) apu_port_sched_save(c->apu, out + kResPortSched);
  const uint64_t anchor = c ? c->masterAnchor : 0;
  memcpy(out + kResMasterAnchor, &anchor, 8);
  memcpy(out + kResPaceEstimate, &g_apu_pace_cycles_estimate, 8);
  memcpy(out + kResLastSyncCycles, &g_apu_last_sync_cycles, 8);
  memcpy(out + kResLastSyncMaster, &g_apu_last_sync_master, 8);
  memcpy(out + kResFrameStart, &g_apu_frame_start_master, 8);
  memcpy(out + kResMainEstimate, &g_main_cpu_cycles_estimate, 8);
  memcpy(out + kResFrameCounter, &vexal_frame_counter, 4);
  out[kResFrameValid] = g_apu_frame_time_valid;
  interp_bridge_rb_state_save(out + kResBridge);
  out[kResMemsel] = g_memsel;
  out[kResHdmaen] = g_vididudurav_last_hdmaen;
  out[kResApuDriving] = g_interp_apu_driving != 0;
  uint64_t phase = 0, mark = 0;
  vexal_refresh_state_get(&phase, &mark);
  memcpy(out + kResRefreshPhase, &phase, 8);
  memcpy(out + kResRefreshMark, &mark, 8);
  if (c) {
    out[kResHdmaPending] = dma_hdma_pending_init_get(c->dma);
    ppu_rb_residue_get(c->ppu, out + kResPpu);
  }
  memcpy(out + kResFrameClock, g_apu_frame_clock, 32);
}

void rtl_rb_residue_apply(const uint8_t *in) {
  uint8_t *wram = g_cpu.wram;
  VexalConsole *c = g_vexal;
  const uint64_t chipClock = c ? cart_master_clock(c->cart) : 0;
  memcpy(&g_cpu, in + kResCpu, sizeof(CpuState));
  g_cpu.wram = wram;
  if (c) {
    cart_coprocessor_clock_moved(c->cart, chipClock);
    apu_port_sched_restore(c->apu, in + kResPortSched);
    memcpy(&c->masterAnchor, in + kResMasterAnchor, 8);
  }
  memcpy(&g_apu_pace_cycles_estimate, in + kResPaceEstimate, 8);
  memcpy(&g_apu_last_sync_cycles, in + kResLastSyncCycles, 8);
  memcpy(&g_apu_last_sync_master, in + kResLastSyncMaster, 8);
  memcpy(&g_apu_frame_start_master, in + kResFrameStart, 8);
  memcpy(&g_main_cpu_cycles_estimate, in + kResMainEstimate, 8);
  memcpy(&vexal_frame_counter, in + kResFrameCounter, 4);
  g_apu_frame_time_valid = in[kResFrameValid] ? 1 : 0;
  g_interp_apu_driving = in[kResApuDriving] ? 1 : 0;
  g_memsel = in[kResMemsel];
  g_vididudurav_last_hdmaen = in[kResHdmaen];
  uint64_t phase, mark;
  memcpy(&phase, in + kResRefreshPhase, 8);
  memcpy(&mark, in + kResRefreshMark, 8);
  vexal_refresh_state_set(phase, mark);
  interp_bridge_rb_state_load(in + kResBridge);
  if (c) {
    dma_hdma_pending_init_set(c->dma, in[kResHdmaPending]);
    ppu_rb_residue_set(c->ppu, in + kResPpu);
  }
  memcpy(g_apu_frame_clock, in + kResFrameClock, 32);
}

uint64_t RtlRollbackSnapshotBound() {
  const RtlGameInfo *g = game();
  const uint64_t extra = g && g->execution_state_size ? g->execution_state_size() : 0;
  return kRollbackSnapshotBoundBase + extra;
}

uint64_t RtlRollbackSaveToMemory(uint8_t *buffer, uint64_t size) {
  if (!buffer || !g_vexal) return 0;
  const uint64_t n = RtlSaveSnapshotToMemory(buffer, size);
  if (n == 0 || size < n + kRollbackTailBytes) return 0;
  uint64_t e = 0;
  const RtlGameInfo *g = game();
  if (g && g->save_execution_state) {
    e = g->save_execution_state(buffer + n, size - n - kRollbackTailBytes);
    if (e == 0 || e > size - n - kRollbackTailBytes) return 0;
  }
  put32(buffer + n + e, uint32_t(e));
  {
    RtlApuLockGuard lock;
    rtl_rb_residue_capture(buffer + n + e + 4);
  }
  return n + e + kRollbackTailBytes;
}

bool RtlRollbackLoadFromMemory(const uint8_t *buffer, uint64_t size) {
  if (!buffer || !g_vexal || size <= kRollbackTailBytes) return false;
  const uint8_t *residue = buffer + size - kRollbackResidueBytes;
  if (memcmp(residue, "RBRS", 4) != 0 || get32(residue + 4) != 7) return false;
  const uint64_t e = get32(residue - 4);
  if (e > size - kRollbackTailBytes) return false;
  static uint8_t ring[kDspRingImageBytes];
  {
    RtlApuLockGuard lock;
    dsp_output_ring_save(console_dsp(), ring);
  }
  // With game execution state the machine is kept, so a refusal by the game's
  // hook can put it back.
  MachineBackup backup;
  if (e != 0 && !backup.take()) return false;
  const uint8_t wasRollback = s_rollback_load;
  const uint64_t generation = s_state_generation;
  s_rollback_load = 1;
  bool ok = RtlLoadSnapshotFromMemory(buffer, size - kRollbackTailBytes - e);
  s_rollback_load = wasRollback;
  s_state_generation = generation;
  const RtlGameInfo *g = game();
  if (ok && e != 0) {
    ok = g && g->load_execution_state &&
         g->load_execution_state(buffer + size - kRollbackTailBytes - e, e) != 0;
    if (!ok) backup.restore();
  }
  RtlApuLockGuard lock;
  dsp_output_ring_restore(console_dsp(), ring);
  if (ok) rtl_rb_residue_apply(residue);
  return ok;
}

uint64_t RtlNetplaySnapshotToMemory(uint8_t *buffer, uint64_t size) {
  return with_blank_ring([&] { return RtlRollbackSaveToMemory(buffer, size); });
}

uint64_t RtlNetplaySnapshotHashedBytes(uint64_t size) {
  return size < kRollbackResidueBytes ? 0 : size - kRollbackResidueBytes;
}

bool RtlSaveSnapshotRingBlanked(const char *path) {
  return with_blank_ring([&] { return RtlSaveSnapshot(path); });
}

// ---- Execution state as a stream section ----

void RtlSaveExecutionState(SaveLoadInfo *info) {
  if (!info) return;
  static uint8_t residue[kRollbackResidueBytes];
  rtl_rb_residue_capture(residue);
  memset(residue + kResCpu + offsetof(CpuState, wram), 0, sizeof(void *));
  uint8_t len[4];
  put32(len, kRollbackResidueBytes);
  sl_transfer(info, len, 4);
  sl_transfer(info, residue, kRollbackResidueBytes);
  cx4_saveload_clock(g_vexal && g_vexal->cart ? g_vexal->cart->cx4 : nullptr, info);
}

bool RtlLoadExecutionState(SaveLoadInfo *info) {
  s_loaded_execution_valid = false;
  if (!info) return false;
  uint8_t len[4] = {};
  sl_transfer(info, len, 4);
  const uint32_t length = get32(len);
  if (length != kRollbackResidueBytes && length != kRollbackResidueV6Bytes) return false;
  memset(s_loaded_execution, 0, sizeof s_loaded_execution);
  sl_transfer(info, s_loaded_execution, length);
  cx4_saveload_clock(g_vexal && g_vexal->cart ? g_vexal->cart->cx4 : nullptr, info);
  s_loaded_execution_keeps_clock = length == kRollbackResidueV6Bytes;
  const uint32_t version = get32(s_loaded_execution + 4);
  s_loaded_execution_valid = memcmp(s_loaded_execution, "RBRS", 4) == 0 &&
                             version + (s_loaded_execution_keeps_clock ? 1 : 0) == 7;
  return s_loaded_execution_valid;
}

void RtlApplyExecutionState() {
  if (!s_loaded_execution_valid) return;
  if (s_loaded_execution_keeps_clock)
    memcpy(s_loaded_execution + kResFrameClock, g_apu_frame_clock, 32);
  rtl_rb_residue_apply(s_loaded_execution);
  s_loaded_execution_valid = false;
}
