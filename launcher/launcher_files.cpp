// Native pickers through the host's dialog layer, with the launcher's filter
// check, self-test, folder URLs and the guarded URL opener.
#include "launcher/launcher_files.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "host/file_picker.h"
#include "platform/fs.h"

namespace {
int (*s_url_opener)(const char *url);

bool bad_buffer(const char *buffer, size_t capacity) {
  return !buffer || capacity == 0;
}

const char *or_default(const char *title, const char *fallback) {
  return title && title[0] ? title : fallback;
}

// Runs one dialog into buffer; 1 chosen, 0 cancelled, -1 when no desktop
// dialog can run here (no zenity or kdialog, or headless): the callers then
// open the launcher's built-in browser instead of leaving the user stuck.
int run_dialog(FilePickMode mode, const char *title, const char *const *patterns, int count,
               const char *description, char *buffer, size_t capacity) {
  buffer[0] = 0;
  std::string joined;
  for (int i = 0; patterns && i < count; i++) {
    if (!patterns[i] || !patterns[i][0]) continue;
    if (!joined.empty()) joined += ';';
    joined += patterns[i];
  }
  FilePickFilter filter = {description && description[0] ? description : joined.c_str(),
                           joined.c_str()};
  FilePickRequest request = {title, &filter, joined.empty() ? 0 : 1, mode};
  const FilePickResult result = file_picker_open(request, buffer, capacity);
  if (result != kFilePickPicked) {
    buffer[0] = 0;
    return result == kFilePickUnavailable ? -1 : 0;
  }
  return 1;
}

int pick_checked(const char *title, const char *const *patterns, int count,
                 const char *description, char *buffer, size_t capacity) {
  if (count < 0) count = 0;
  const char *shown = or_default(title, "Select file");
  const int chosen =
      run_dialog(kFilePickOpenFile, shown, patterns, count, description, buffer, capacity);
  if (chosen <= 0) return chosen;
  if (patterns && count > 0 && !launcher_file_matches_patterns(buffer, patterns, count)) {
    host_message_box(kHostMessageWarning, shown,
                     "That file type is not allowed for this picker.\nPlease choose a file "
                     "matching the filter (for Sorvex discs, select the .cue sheet).");
    buffer[0] = 0;
    return 0;
  }
  return 1;
}

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool starts_with_ci(const char *text, const char *prefix) {
  for (; *prefix; text++, prefix++)
    if (tolower(static_cast<unsigned char>(*text)) != *prefix) return false;
  return true;
}

int sdl_open(const char *url) {
  return SDL_OpenURL(url);
}
}  // namespace

bool launcher_native_file_picker_available() {
  return true;
}

int launcher_file_matches_patterns(const char *path, const char *const *patterns, int count) {
  if (!patterns || count <= 0) return 1;
  const char *name = path;
  for (const char *p = path; *p; p++)
    if (*p == '/' || *p == '\\') name = p + 1;
  const char *ext = strrchr(name, '.');
  for (int i = 0; i < count; i++) {
    const char *pat = patterns[i];
    if (!pat || !pat[0]) continue;
    if (!strcmp(pat, "*") || !strcmp(pat, "*.*")) return 1;
    if (pat[0] == '*' && pat[1] == '.' && pat[2] && ext && strlen(ext) == strlen(pat + 1) &&
        !strcasecmp(ext, pat + 1))
      return 1;
  }
  return 0;
}

int launcher_pick_rom(char *buffer, size_t capacity) {
  if (bad_buffer(buffer, capacity)) return 0;
  return run_dialog(kFilePickOpenFile, "Select game file", nullptr, 0, nullptr, buffer,
                    capacity) > 0;
}

int launcher_try_pick_folder(const char *title, char *buffer, size_t capacity) {
  if (bad_buffer(buffer, capacity)) return -1;
  return run_dialog(kFilePickFolder, or_default(title, "Select folder"), nullptr, 0, nullptr,
                    buffer, capacity);
}

int launcher_pick_folder(const char *title, char *buffer, size_t capacity) {
  int r = launcher_try_pick_folder(title, buffer, capacity);
  return r > 0 ? 1 : 0;
}

int launcher_try_pick_file(const char *title, const char *const *patterns, int count,
                           const char *description, char *buffer, size_t capacity) {
  if (bad_buffer(buffer, capacity)) return -1;
  return pick_checked(title, patterns, count, description, buffer, capacity);
}

int launcher_pick_file(const char *title, const char *const *patterns, int count,
                       const char *description, char *buffer, size_t capacity) {
  int r = launcher_try_pick_file(title, patterns, count, description, buffer, capacity);
  return r > 0 ? 1 : 0;
}

int launcher_try_pick_save_file(const char *title, const char *const *patterns, int count,
                                const char *description, char *buffer, size_t capacity) {
  if (bad_buffer(buffer, capacity)) return -1;
  return run_dialog(kFilePickSaveFile, or_default(title, "Save file"), patterns,
                    count < 0 ? 0 : count, description, buffer, capacity);
}

int launcher_pick_save_file(const char *title, const char *const *patterns, int count,
                            const char *description, char *buffer, size_t capacity) {
  int r = launcher_try_pick_save_file(title, patterns, count, description, buffer, capacity);
  return r > 0 ? 1 : 0;
}

bool launcher_file_picker_selftest() {
  const char *v = getenv("REVOZE_UI_PICKER_SELFTEST");
  if (!v || !v[0] || !strcmp(v, "0") || !strcmp(v, "false")) return false;
  printf("[picker-selftest] native_available=%d\n", 1);
  char path[4096];
  int r = launcher_pick_rom(path, sizeof path);
  printf("[picker-selftest] result=%d path=[%s]\n", r, r ? path : "");
  printf("[picker-selftest] builtin_fallback=%s\n", "no");
  fflush(stdout);
  return true;
}

std::string launcher_directory_path_url(const std::string &path) {
  std::string text = path;
  for (char &c : text)
    if (c == '\\') c = '/';
  const bool network = text.size() >= 2 && text[0] == '/' && text[1] == '/';
  text = std::filesystem::path(text).lexically_normal().generic_string();
  if (network && text.rfind("//", 0) != 0) text = (text.rfind("/", 0) == 0 ? "/" : "//") + text;
  std::string url = text.rfind("//", 0) == 0 ? "file:" : text.rfind("/", 0) == 0 ? "file://"
                                                                                   : "file:///";
  static const char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < text.size(); i++) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (unreserved(c) || (c == ':' && i == 1 && i + 1 < text.size() && text[i + 1] == '/')) {
      url += char(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

bool launcher_directory_url(const char *folder, std::string &url, std::string &error) {
  url.clear();
  error.clear();
  if (!folder || !folder[0]) {
    error = "No folder selected.";
    return false;
  }
  // Paths are UTF-8 byte strings here; the text must be valid UTF-8.
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(folder); *p;) {
    int extra = *p < 0x80 ? 0 : (*p >> 5) == 6 ? 1 : (*p >> 4) == 14 ? 2 : (*p >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      error = "Invalid folder path: invalid UTF-8 sequence";
      return false;
    }
    p++;
    for (int k = 0; k < extra; k++, p++)
      if ((*p & 0xC0) != 0x80) {
        error = "Invalid folder path: invalid UTF-8 sequence";
        return false;
      }
  }
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  std::filesystem::file_status st = std::filesystem::status(absolute, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    error = ec.message();
    return false;
  }
  if (!std::filesystem::is_directory(st)) {
    error = "The selected folder does not exist.";
    return false;
  }
  url = launcher_directory_path_url(absolute.string());
  return true;
}

bool launcher_open_url(const char *url, std::string &error) {
  error.clear();
  if (!url || !url[0]) {
    error = "No address to open.";
    return false;
  }
  for (const char *p = url; *p; p++)
    if (static_cast<unsigned char>(*p) <= 0x20 || *p == 0x7F) {
      error = "The address contains spaces or control characters.";
      return false;
    }
  bool allowed = false;
  if ((starts_with_ci(url, "http://") && url[7]) || (starts_with_ci(url, "https://") && url[8])) {
    allowed = true;
  } else if (starts_with_ci(url, "file:///")) {
    // A local folder only: the decoded path must name an existing directory.
    std::string path;
    for (const char *p = url + 7; *p; p++) {
      if (*p == '%') {
        int hi = hex_value(p[1]), lo = hi < 0 ? -1 : hex_value(p[2]);
        if (lo < 0) {
          error = "The folder address is malformed.";
          return false;
        }
        path += char(hi * 16 + lo);
        p += 2;
      } else {
        path += *p;
      }
    }
    if (path.find('\0') != std::string::npos || !plat_is_directory(path)) {
      error = "Only existing local folders can be opened.";
      return false;
    }
    allowed = true;
  }
  if (!allowed) {
    error = "Only web addresses (http, https) and local folders can be opened.";
    return false;
  }
  int (*opener)(const char *) = s_url_opener ? s_url_opener : sdl_open;
  if (opener(url) != 0) {
    const char *why = s_url_opener ? "" : SDL_GetError();
    error = why && why[0] ? why : "The system could not open the address.";
    return false;
  }
  return true;
}

void launcher_set_url_opener(int (*opener)(const char *url)) {
  s_url_opener = opener;
}
