// Text and file utilities of the host: whole-file reads, in-place tokenising of
// writable NUL-terminated text (the functions write NUL bytes into the buffer and
// return pointers into it), case-insensitive comparison, boolean parsing, a
// growable byte array and two lookups in packed memory blocks.
#pragma once
#include <cstddef>
#include <cstdint>

// Largest file ReadWholeFile reads; larger files are refused before allocation.
constexpr uint64_t kReadWholeFileMax = uint64_t(64) << 20;

// Ends the program after a fatal host error: the host report records the
// message, an error box titled with the window title shows it (or its stderr
// line when headless), "Error: %s\n" goes to stderr and the exit code is 1.
[[noreturn]] void Die(const char *error);
// Title of the error box shown by Die (the window title); copied.
void DieSetTitle(const char *title);

// Reads a whole regular file into a new buffer with a NUL after the bytes; null
// when the file cannot be opened, is not a regular file or is larger than
// kReadWholeFileMax (the last two with a stderr line). The caller frees it.
uint8_t *ReadWholeFile(const char *path, size_t *length);

// Next token up to ch (leading blanks skipped, ch replaced by NUL); the cursor
// moves behind it, or becomes null when there is no further ch.
char *NextDelim(char **cursor, int ch);
// Next line without its "#" comment, trailing blanks and leading blanks; null at
// the end of the text.
char *NextLineStripComments(char **cursor);
// Cuts "key = value": ends the key at "=" (trailing blanks removed) and returns
// the value (leading blanks skipped), or null when there is no "=".
char *SplitKeyValue(char *line);
// Next blank-separated token, or the text between double quotes.
char *NextPossiblyQuotedString(char **cursor);
// New buffer: the directory part of path (through its last "/" or "\") followed
// by name. The caller frees it.
char *ReplaceFilenameWithNewPath(const char *path, const char *name);
// Position behind prefix when text starts with it (exact case), else null.
const char *SkipPrefix(const char *text, const char *prefix);
int StringEqualsNoCase(const char *a, const char *b);
const char *StringStartsWithNoCase(const char *text, const char *prefix);
// Replaces *pointer with a new copy of text, freeing the old one.
void StrSet(char **pointer, const char *text);
// "0"/"1"/"false"/"true"/"no"/"yes"/"off"/"on" (any case). With out: 1 and *out
// set when accepted, else 0. Without out: the value (0 when not accepted).
int ParseBool(const char *text, uint8_t *out);

struct ByteArray {
  uint8_t *data = nullptr;
  uint64_t size = 0;
  uint64_t capacity = 0;
};
void ByteArray_Resize(ByteArray *array, uint64_t size);
void ByteArray_AppendData(ByteArray *array, const void *bytes, uint64_t n);
void ByteArray_AppendByte(ByteArray *array, uint8_t byte);
void ByteArray_Destroy(ByteArray *array);

struct MemBlk {
  const uint8_t *ptr;
  size_t size;
};
// Item of an indexed block (offset table, items, optional remap table, count
// and descriptor); {null, 0} when the index is out of range or malformed.
MemBlk FindIndexInMemblk(MemBlk block, size_t index);
// Pointer for a 24-bit address in an address block (count, sorted addresses,
// offsets), or null.
const uint8_t *FindAddrInMemblk(MemBlk block, uint32_t address);
