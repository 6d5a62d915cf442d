#include "host/audio_lock.h"

#include <mutex>

namespace {
std::recursive_mutex &audio_mutex() {
  static std::recursive_mutex mutex;
  return mutex;
}
}  // namespace

void RtlApuLock() {
  audio_mutex().lock();
}
void RtlApuUnlock() {
  audio_mutex().unlock();
}
