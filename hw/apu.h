// Audio unit record (SPC700, S-DSP, 64 KiB audio RAM) and its lifecycle.
#pragma once
#include <cstdint>

#include "runtime/saveload.h"

struct Apu;

Apu *apu_init();
void apu_free(Apu *apu);
void apu_reset(Apu *apu);
void apu_saveload(Apu *apu, SaveLoadInfo *info);
// Runs one audio-unit cycle.
void apu_cycle(Apu *apu);
