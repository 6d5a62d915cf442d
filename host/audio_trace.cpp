#include "host/audio_trace.h"

void audio_trace_set_producer(int) {}
