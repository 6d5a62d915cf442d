#include "launcher/launcher_mod_visibility.h"

#include <cstring>
#include <exception>
#include <memory>

namespace {
const char kModFailed[] = "The mod operation failed.";

void set_text(char (&out)[1024], const char *text) {
  if (!text || !text[0]) text = kModFailed;
  strncpy(out, text, sizeof out - 1);
  out[sizeof out - 1] = 0;
}

// Calls fn for every feature the provider returns; fn answers false to stop.
template <typename Fn>
void for_each_feature(const RevozeLauncherCModProvider *p, Fn fn) {
  const int count = p->feature_count(p->user);
  auto record = std::make_unique<RevozeLauncherCModFeature>();
  for (int i = 0; i < count; i++) {
    memset(record.get(), 0, sizeof *record);
    if (!p->feature_get(p->user, i, record.get())) continue;
    if (!fn(*record)) return;
  }
}
}  // namespace

int launcher_mod_feature_concealed(const RevozeLauncherCModProvider *provider,
                                   const RevozeLauncherCModFeature *feature) {
  return provider && feature && feature->hidden && provider->conceal_hidden_features ? 1 : 0;
}

int launcher_mod_feature_listed(const RevozeLauncherCModProvider *provider,
                                const RevozeLauncherCModFeature *feature) {
  if (!feature) return 0;
  if (!feature->hidden) return 1;
  if (!provider || !provider->conceal_hidden_features) return feature->enabled ? 1 : 0;
  return 0;
}

int launcher_mod_package_listed(const RevozeLauncherCModProvider *p, const char *package_id) {
  if (!p || !p->feature_count || !p->feature_get || !package_id || !p->conceal_hidden_features)
    return 1;
  bool hidden_seen = false, visible_seen = false;
  for_each_feature(p, [&](const RevozeLauncherCModFeature &f) {
    if (strcmp(f.package_id, package_id) != 0) return true;
    if (!f.hidden) {
      visible_seen = true;
      return false;
    }
    hidden_seen = true;
    return true;
  });
  return visible_seen || !hidden_seen ? 1 : 0;
}

int launcher_mod_listed_feature_count(const RevozeLauncherCModProvider *p) {
  if (!p || !p->feature_count || !p->feature_get) return 0;
  int n = 0;
  for_each_feature(p, [&](const RevozeLauncherCModFeature &f) {
    n += launcher_mod_feature_listed(p, &f);
    return true;
  });
  return n;
}

void LauncherModCommitJob::start() {
  try {
    int r = commit_fn ? commit_fn(user_data, rom_path.c_str()) : 0;
    ok = r != 0;
    if (!ok) set_text(error, error_fn ? error_fn(user_data) : nullptr);
  } catch (const std::exception &e) {
    ok = false;
    set_text(error, e.what());
  } catch (...) {
    ok = false;
    set_text(error, "The mod operation raised an exception.");
  }
  done.store(true, std::memory_order_release);
}

bool LauncherModCommitJob::launch() {
  if (!active || !start_pending) return false;
  start_pending = false;
  try {
    thread = std::thread([this] { start(); });
  } catch (const std::exception &e) {
    // No thread: the commit fails at once.
    ok = false;
    set_text(error, e.what());
    done.store(true, std::memory_order_release);
  }
  return true;
}

bool LauncherModCommitJob::finish() {
  if (!active || !done.load(std::memory_order_acquire)) return false;
  if (thread.joinable()) thread.join();
  active = false;
  return true;
}

LauncherModCommitJob::~LauncherModCommitJob() {
  if (thread.joinable()) thread.join();
}

bool LauncherModPreparation::observe(const RevozeLauncherCModProvider *p, const char *rom_path,
                                     uint64_t gen) {
  try {
    rom_key = rom_path ? rom_path : "";
  } catch (const std::exception &e) {
    set_text(error, e.what());
    return false;
  }
  provider = p;
  generation = gen;
  observed = true;
  failed = false;
  return true;
}

int LauncherModPreparation::request(const RevozeLauncherCModProvider *p, const char *rom_path,
                                    bool launch) {
  error[0] = 0;
  int r;
  try {
    // The provider's preparation slot takes only its user data: it prepares
    // for the ROM its runtime was started with.
    r = p->prepare(p->user);
  } catch (const std::exception &e) {
    set_text(error, e.what());
    failed = true;
    return 3;
  } catch (...) {
    set_text(error, "The mod preparation callback raised an exception.");
    failed = true;
    return 3;
  }
  if (r == 1) return 1;
  if (r != 0) {
    set_text(error, p->error ? p->error(p->user) : nullptr);
    return 3;
  }
  launch_when_ready = launch;
  if (job.active || !p->commit) return 3;
  try {
    job.rom_path = rom_path ? rom_path : "";
  } catch (const std::exception &e) {
    set_text(job.error, e.what());
    return 3;
  }
  job.user_data = p->user;
  job.error[0] = 0;
  job.ok = false;
  job.commit_fn = p->commit;
  job.error_fn = p->error;
  job.done.store(false, std::memory_order_relaxed);
  job.active = true;
  job.start_pending = true;
  return 2;
}
