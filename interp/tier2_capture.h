// Coverage capture of untranslated code: the on/off switch and where it comes
// from, the identity that names a capture, the journal (JSON lines) and the
// manifest (JSON) paths, the shared JSON header, the per-instruction cost table,
// and the site and work-RAM routine tables written into both files.
// Everything records nothing while capture is off. Main thread only.
#pragma once
#include <cstdint>
#include <cstdio>

// The mod runtime reaches these three through weak references.
extern "C" {
// Stores the mod selection as 0/1 and re-evaluates; returns the switch.
int tier2_capture_set_selection(int selection);
int tier2_capture_enabled();
int tier2_capture_exposed();
}

extern int32_t g_tier2_capture_active;

// ---- Switch ----
// exposed: --expose-coverage-mod given; config: -1 none; launch: 1 on, 0 off, -1 not given.
void tier2_capture_configure(int exposed, int config, int launch);
void tier2_capture_set_default_enabled(int on);
// "default", "mod", "config", "environment", "journal environment" or "launch".
const char *tier2_capture_setting_source();

// ---- Identity and files ----
int tier2_capture_has_identity();
uint64_t tier2_capture_next_sequence();
uint64_t tier2_capture_dropped_costs();
int tier2_capture_journal_failed();

// Reason text for a target without an exact native entry; mode = (m << 1) | x.
typedef const char *(*Tier2EntryProbe)(uint32_t target24, int mode);
void tier2_capture_set_entry_probe(Tier2EntryProbe fn);
const char *tier2_capture_entry_reason(uint32_t target24, int mode);
// Called before capture is switched off (writes the manifest).
typedef void (*Tier2CheckpointHook)();
void tier2_capture_set_checkpoint_hook(Tier2CheckpointHook fn);

void tier2_capture_set_identity(const char *romSha256, const char *moduleId,
                                const char *moduleDigest, const char *mapper);
void tier2_capture_set_build_digest(const char *digest);

const char *tier2_capture_manifest_path(const char *title);
const char *tier2_capture_journal_path(const char *title);
FILE *tier2_capture_journal(const char *title);
// Writes the opening of a journal line (discovery != 0) or of the manifest; the
// object stays open for the caller.
void tier2_capture_write_header(FILE *f, const char *title, int discovery);
void tier2_capture_flush();
void tier2_capture_close();
// Moves from over to (replacing it, flushed to disk); non-zero on success.
int tier2_capture_replace(const char *from, const char *to);

// ---- Instruction costs ----
// processor: 0 main CPU, 1 SA-1; mode = (m << 1) | x.
void tier2_capture_cpu_instruction(int processor, uint32_t pc24, int mode, int e, uint32_t cycles);
void tier2_capture_instruction(uint32_t pc24, int mode, int e, uint32_t cycles);
void tier2_capture_write_costs(FILE *f);
int tier2_capture_write_cost_checkpoint(const char *title);
int tier2_capture_append_discovery(const char *title, uint32_t site, uint32_t target,
                                   const char *modeName, const char *kindName, int outcome,
                                   int frame);

// Seconds clock of the checkpoints and capture ids (Unix time); null restores
// the system clock. Tests install their own.
typedef int64_t (*Tier2ClockFn)();
void tier2_capture_set_clock(Tier2ClockFn fn);
int64_t tier2_capture_now();
// Returns the whole capture module to its process-start state and forgets the
// cached environment (tests).
void tier2_capture_test_reset();

// ---- Sites and work-RAM routines ----
enum Tier2SiteKind : uint8_t {
  kTier2IndirectDispatch = 0,
  kTier2IndirectGoto = 1,
  kTier2BankMiss = 2,
  kTier2CallGap = 3,
  kTier2GotoGap = 4,
};
enum Tier2Outcome : int {
  kTier2Bail = 0,
  kTier2Completed = 1,
  kTier2Observed = 2,
  kTier2Yielded = 3
};

struct Tier2Site {
  uint32_t site;
  uint32_t target;
  uint8_t mode;  // (m << 1 | x) | e << 2
  uint8_t kind;
  uint64_t completedHits;
  uint64_t observedHits;
  uint64_t yieldedHits;
  uint64_t pendingHits;
  uint64_t sequence;
  uint32_t journalled;  // 1 pending, 2 bail, 4 completed, 8 observed, 16 yielded
  const char *reason;
  uint64_t bailHits;
  int32_t firstFrame;
  int32_t lastFrame;
};

constexpr uint32_t kTier2RamRoutineBytes = 512;
struct Tier2RamRoutine {
  uint32_t entry;
  uint32_t firstCaller;
  uint8_t mode;
  uint8_t nondeterministic;
  uint16_t likelyLength;  // 0 = 512
  uint32_t hash;
  uint64_t hits;
  int32_t firstFrame;
  uint8_t bytes[kTier2RamRoutineBytes];
};

constexpr uint32_t kTier2SiteLimit = 65536;
constexpr uint32_t kTier2RamRoutineLimit = 64;

extern Tier2Site *g_tier2_cov;
extern int32_t g_tier2_cov_count;
extern int32_t g_tier2_cov_capacity;
extern uint64_t g_tier2_cov_overflow;
extern uint64_t g_tier2_journal_failures;
extern Tier2RamRoutine g_ram_routines[kTier2RamRoutineLimit];
extern int32_t g_ram_routine_count;
extern uint64_t g_ram_routine_overflow;

// Site index, or -1. pending: -1 the tier entries' call before a run (counts a
// pending hit), otherwise only finds or creates the site.
int tier2_discover(uint32_t site, uint32_t target, uint8_t mode, uint8_t kind, int pending);
void tier2_record(uint32_t site, uint32_t target, uint8_t mode, uint8_t kind, int outcome);
// The run core's "observed" recording of call and goto gaps.
void tier2_record_observed(uint32_t site, uint32_t target, uint8_t mode, uint8_t kind);
void ram_routine_note(uint32_t target, uint32_t site, uint8_t mode);
// One tier-entry call.

void Tier2CoverageTick();
void Tier2CoverageReset();
void Tier2CoverageWriteDefaultManifest(const char *title);
void Tier2CoverageWriteManifest(const char *path, const char *title);
void Tier2CoverageDumpJson(FILE *f);

struct InterpExecutionShare {
  uint64_t interpInsns;
  uint64_t interpCycles;
  uint64_t cpuCycles;
  uint64_t masterCycles;
  int32_t frame;
  double interpCyclePct;
  double aotCyclePct;
};
void InterpExecutionShareGet(InterpExecutionShare *out);
void InterpExecutionShareDumpJson(FILE *f);
void interp_tier2_stats(int32_t *sites, uint64_t *completed, uint64_t *bails);
