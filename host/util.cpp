#include "host/util.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/file_picker.h"
#include "host/host_report.h"
#include "platform/fs.h"

static char g_die_title[128] = "Error";

void DieSetTitle(const char *title) {
  if (title) snprintf(g_die_title, sizeof g_die_title, "%s", title);
}

void Die(const char *error) {
  if (!error) error = "(null)";
  host_report_fatal(error);
  host_message_box(kHostMessageError, g_die_title, error);
  fprintf(stderr, "Error: %s\n", error);
  exit(1);
}

uint8_t *ReadWholeFile(const char *path, size_t *length) {
  if (!path) return nullptr;
  PlatFileKind kind = plat_file_kind(path);
  if (kind == PlatFileKind::Missing) return nullptr;
  if (kind != PlatFileKind::Regular) {
    // fopen succeeds on a directory and blocks on a pipe; neither is a file to read.
    fprintf(stderr, "[host] '%s' is not a regular file - refused\n", path);
    return nullptr;
  }
  int64_t size = plat_file_size(path);
  if (size < 0) return nullptr;
  if (uint64_t(size) > kReadWholeFileMax) {
    fprintf(stderr, "[host] '%s' is larger than %llu bytes - refused\n", path,
            (unsigned long long)kReadWholeFileMax);
    return nullptr;
  }
  FILE *f = fopen(path, "rb");
  if (!f) return nullptr;
  uint8_t *buf = static_cast<uint8_t *>(malloc(size_t(size) + 1));
  if (!buf) {
    fclose(f);
    Die("malloc failed");
  }
  if (size && fread(buf, 1, size_t(size), f) != size_t(size)) {
    fclose(f);
    free(buf);
    Die("fread failed");
  }
  fclose(f);
  buf[size] = 0;
  if (length) *length = size_t(size);
  return buf;
}

static bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

char *NextDelim(char **cursor, int ch) {
  char *s = *cursor;
  if (!s) return nullptr;
  while (is_blank(*s)) s++;
  char *hit = strchr(s, ch);
  if (hit) {
    *hit = 0;
    *cursor = hit + 1;
  } else {
    *cursor = nullptr;
  }
  return s;
}

char *NextLineStripComments(char **cursor) {
  char *s = *cursor;
  if (!s) return nullptr;
  char *nl = strchr(s, '\n');
  if (nl) {
    *nl = 0;
    *cursor = nl + 1;
  } else {
    *cursor = nullptr;
  }
  if (char *hash = strchr(s, '#')) *hash = 0;
  size_t n = strlen(s);
  while (n && (s[n - 1] == ' ' || s[n - 1] == '\t' || s[n - 1] == '\r')) s[--n] = 0;
  while (is_blank(*s)) s++;
  return s;
}

char *SplitKeyValue(char *line) {
  char *eq = strchr(line, '=');
  if (!eq) return nullptr;
  char *kend = eq;
  while (kend > line && is_blank(kend[-1])) kend--;
  *kend = 0;
  char *v = eq + 1;
  while (is_blank(*v)) v++;
  return v;
}

char *NextPossiblyQuotedString(char **cursor) {
  char *s = *cursor;
  while (is_blank(*s)) s++;
  char *start, *end;
  if (*s == '"') {
    start = s + 1;
    end = strchr(start, '"');
    if (!end) end = start + strlen(start);
  } else {
    start = s;
    end = start;
    while (*end && !is_blank(*end)) end++;
  }
  char *next = end;
  if (*end) {
    *end = 0;
    next = end + 1;
  }
  while (is_blank(*next)) next++;
  *cursor = next;
  return start;
}

char *ReplaceFilenameWithNewPath(const char *path, const char *name) {
  size_t dirlen = 0;
  for (size_t i = 0; path[i]; i++)
    if (path[i] == '/' || path[i] == '\\') dirlen = i + 1;
  size_t nlen = strlen(name);
  char *out = static_cast<char *>(malloc(dirlen + nlen + 1));
  if (!out) Die("malloc failed");
  memcpy(out, path, dirlen);
  memcpy(out + dirlen, name, nlen + 1);
  return out;
}

const char *SkipPrefix(const char *text, const char *prefix) {
  size_t n = strlen(prefix);
  return strncmp(text, prefix, n) == 0 ? text + n : nullptr;
}

static int lower_ascii(int c) {
  return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

int StringEqualsNoCase(const char *a, const char *b) {
  for (;; a++, b++) {
    if (lower_ascii((unsigned char)*a) != lower_ascii((unsigned char)*b)) return 0;
    if (!*a) return 1;
  }
}

const char *StringStartsWithNoCase(const char *text, const char *prefix) {
  for (; *prefix; text++, prefix++)
    if (lower_ascii((unsigned char)*text) != lower_ascii((unsigned char)*prefix)) return nullptr;
  return text;
}

void StrSet(char **pointer, const char *text) {
  char *copy = text ? strdup(text) : nullptr;
  if (text && !copy) Die("malloc failed");
  free(*pointer);
  *pointer = copy;
}

int ParseBool(const char *text, uint8_t *out) {
  static const char *const kWords[] = {"0", "false", "no", "off", "1", "true", "yes", "on"};
  for (int i = 0; i < 8; i++) {
    if (StringEqualsNoCase(text, kWords[i])) {
      int value = i >= 4;
      if (!out) return value;
      *out = uint8_t(value);
      return 1;
    }
  }
  return 0;
}

void ByteArray_Resize(ByteArray *array, uint64_t size) {
  if (size > array->capacity) {
    uint64_t cap = array->capacity + array->capacity / 2 + 8;
    if (cap < size) cap = size;
    void *p = cap <= SIZE_MAX ? realloc(array->data, size_t(cap)) : nullptr;
    if (!p) Die("memory allocation failed");
    array->data = static_cast<uint8_t *>(p);
    array->capacity = cap;
  }
  array->size = size;
}

void ByteArray_AppendData(ByteArray *array, const void *bytes, uint64_t n) {
  uint64_t at = array->size;
  ByteArray_Resize(array, at + n);
  if (n) memcpy(array->data + at, bytes, size_t(n));
}

void ByteArray_AppendByte(ByteArray *array, uint8_t byte) {
  ByteArray_AppendData(array, &byte, 1);
}

void ByteArray_Destroy(ByteArray *array) {
  free(array->data);
  array->data = nullptr;
  array->size = array->capacity = 0;
}

static uint32_t rd16(const uint8_t *p) {
  return p[0] | p[1] << 8;
}
static uint32_t rd24(const uint8_t *p) {
  return p[0] | p[1] << 8 | p[2] << 16;
}
static uint32_t rd32(const uint8_t *p) {
  return rd16(p) | rd16(p + 2) << 16;
}

MemBlk FindIndexInMemblk(MemBlk block, size_t index) {
  const MemBlk none = {nullptr, 0};
  size_t s = block.size;
  if (s <= 1) return none;
  const uint8_t *p = block.ptr;
  uint32_t desc = rd16(p + s - 2);
  size_t c, data_end;
  if (desc & 0x4000) {
    if (s < 4) return none;
    size_t count = rd16(p + s - 4);
    size_t d = desc & 0xFFF;
    if (index > d) return none;
    if (count < 256) {
      if (d > s - 4 || s - 4 - d < 1) return none;
      data_end = s - d - 5;
      index = p[data_end + index];
    } else {
      if (2 * d > s - 4 || s - 4 - 2 * d < 2) return none;
      data_end = s - 2 * d - 6;
      index = rd16(p + data_end + 2 * index);
    }
    // The offset table of c entries describes c + 1 items.
    if (count == 0) return none;
    c = count - 1;
  } else {
    c = desc & 0xFFF;
    data_end = s - 2;
  }
  size_t w = (desc & 0x8000) ? 2 : 4;
  if (index > c || w * c > data_end) return none;
  auto entry = [&](size_t k) -> size_t { return w == 2 ? rd16(p + w * k) : rd32(p + w * k); };
  size_t base = w * c;
  size_t start = index == 0 ? base : base + entry(index - 1);
  size_t end = index == c ? data_end : base + entry(index);
  if (end > data_end || start > end) return none;
  return MemBlk{p + start, end - start};
}

const uint8_t *FindAddrInMemblk(MemBlk block, uint32_t address) {
  size_t s = block.size;
  if (s <= 1) return nullptr;
  const uint8_t *p = block.ptr;
  size_t c = rd16(p);
  if (s < 6 * c + 2) return nullptr;
  size_t lo = 0, hi = c;
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (rd24(p + 2 + 3 * mid) < address)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo == c || rd24(p + 2 + 3 * lo) != address) {
    if (lo == 0) return nullptr;
    lo--;
  }
  uint64_t off = uint64_t(rd24(p + 2 + 3 * c + 3 * lo)) + (address - rd24(p + 2 + 3 * lo));
  return off < s ? p + off : nullptr;
}
