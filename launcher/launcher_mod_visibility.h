// Launcher-side rules over the mod provider table: which features and
// packages the mod pages list, and the launch-time preparation that runs the
// provider's commit on a worker thread while the launcher keeps drawing.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "mods/mod_launcher_provider.h"

int launcher_mod_feature_concealed(const RevozeLauncherCModProvider *provider,
                                   const RevozeLauncherCModFeature *feature);
int launcher_mod_feature_listed(const RevozeLauncherCModProvider *provider,
                                const RevozeLauncherCModFeature *feature);
int launcher_mod_package_listed(const RevozeLauncherCModProvider *provider, const char *package_id);
int launcher_mod_listed_feature_count(const RevozeLauncherCModProvider *provider);

// One background commit. The UI thread sets it up, starts the worker (launch)
// and, once done reads true, joins it (finish); the worker writes ok and error
// and last done (release order; read with acquire).
struct LauncherModCommitJob {
  std::thread thread;
  std::atomic<bool> done{false};
  bool active = false;
  bool start_pending = false;
  bool ok = false;
  int (*commit_fn)(void *user, const char *rom_path) = nullptr;
  const char *(*error_fn)(void *user) = nullptr;
  void *user_data = nullptr;
  std::string rom_path;
  char error[1024] = {0};

  // The worker body.
  void start();
  // Starts the worker when one is pending; true when it was started.
  bool launch();
  // Joins a finished worker and clears active; true when it did.
  bool finish();
  ~LauncherModCommitJob();
};

struct LauncherModPreparation {
  LauncherModCommitJob job;
  const RevozeLauncherCModProvider *provider = nullptr;
  std::string rom_key;
  uint64_t generation = 0;
  bool observed = false;
  bool launch_when_ready = false;
  bool failed = false;
  char error[1024] = {0};

  bool observe(const RevozeLauncherCModProvider *provider, const char *rom_path,
               uint64_t generation);
  // 1 ready, 2 a background commit was set up, 3 failure (reason in error or
  // in the job's error).
  int request(const RevozeLauncherCModProvider *provider, const char *rom_path,
              bool launch_when_ready);
};
