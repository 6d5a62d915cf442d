// Trace writer: takes diagnostic rows from one producing thread without ever
// blocking it and writes them, on a thread of its own, into CSV segments
// "<prefix>-NNN.csv" of bounded size, keeping only the most recent segments.
// Each segment starts with the header text; rows carry their own line ends.
#pragma once
#include <cstddef>
#include <cstdint>

struct VexalTraceWriter;

constexpr uint32_t kTraceRingBytes = 4u << 20;
constexpr uint32_t kTraceRowMax = 8192;

// Null when an argument is null or 0, the prefix has 2,048 characters or more,
// memory runs out or the thread cannot start.
VexalTraceWriter *VexalTraceWriterOpen(const char *prefix, const char *header,
                                       uint64_t segmentLimit, uint32_t keep);
// 1 when the row was queued. A refused row sets the writer's error, after which
// it accepts nothing more.
int VexalTraceWriterWrite(VexalTraceWriter *writer, const void *row, size_t length);
// Text of the first error, or null.
const char *VexalTraceWriterError(VexalTraceWriter *writer);
// Writes out what was queued, stops the thread, frees the writer and returns the
// error text, or null.
const char *VexalTraceWriterClose(VexalTraceWriter *writer);
