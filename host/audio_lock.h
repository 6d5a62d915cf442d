// The recursive audio mutex shared by the emulation thread and the audio
// device's callback.
#pragma once

void RtlApuLock();
void RtlApuUnlock();

// Scoped form of the lock.
struct RtlApuLockGuard {
  RtlApuLockGuard() { RtlApuLock(); }
  ~RtlApuLockGuard() { RtlApuUnlock(); }
  RtlApuLockGuard(const RtlApuLockGuard &) = delete;
  RtlApuLockGuard &operator=(const RtlApuLockGuard &) = delete;
};
