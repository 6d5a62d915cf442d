// Writes the battery save soon after the game changes it, so a crash or a
// killed process does not lose the player's saves. Once a frame the battery
// RAM is compared with the copy last written; a change is written when the RAM
// has been quiet for kBatteryQuietFrames frames, or at the latest
// kBatteryMaxDelayFrames frames after the first unwritten change (a game that
// writes every frame still gets saved). The write itself is the crash-safe one
// of the battery save (temporary file, old file kept as ".bak").
#pragma once
#include <cstdint>

constexpr uint32_t kBatteryQuietFrames = 30;
constexpr uint32_t kBatteryMaxDelayFrames = 600;

// Takes the current battery RAM as written (after it was read at start-up).
void battery_flush_start(const uint8_t *sram, int32_t size);
// Once a frame; calls write() when a change is due and returns true then.
typedef int (*BatteryWriteFn)();
bool battery_flush_tick(const uint8_t *sram, int32_t size, BatteryWriteFn write);
// The RAM was written by other means (shutdown): forget pending changes.
void battery_flush_mark_written(const uint8_t *sram, int32_t size);
