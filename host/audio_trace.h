// Audio trace: statistics and dumps of the audio path.
#pragma once

// Marks whether the emulation thread is currently producing audio (1) or not (0).
void audio_trace_set_producer(int producing);
