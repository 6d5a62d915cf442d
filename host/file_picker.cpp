#include "host/file_picker.h"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char **environ;

namespace {
HostMessageBoxFn g_box_fn;
void *g_box_user;
FilePickerFn g_picker_fn;
void *g_picker_user;

bool env_on(const char *name) {
  const char *v = getenv(name);
  return v && v[0] && v[0] != '0';
}

bool env_set(const char *name) {
  const char *v = getenv(name);
  return v && v[0];
}

// "*.vxc;*.smc" -> "*.vxc *.smc"; "*.*" means every file.
std::string patterns_spaced(const char *patterns) {
  std::string out;
  for (const char *p = patterns; *p; p++) out += (*p == ';') ? ' ' : *p;
  size_t at;
  while ((at = out.find("*.*")) != std::string::npos) out.replace(at, 3, "*");
  return out;
}

// Full path of an executable found on PATH, or empty.
std::string find_on_path(const char *name) {
  const char *path = getenv("PATH");
  if (!path || !*path) path = "/usr/local/bin:/usr/bin:/bin";
  std::string all(path);
  size_t start = 0;
  while (start <= all.size()) {
    size_t colon = all.find(':', start);
    if (colon == std::string::npos) colon = all.size();
    std::string dir = all.substr(start, colon - start);
    if (dir.empty()) dir = ".";
    std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = colon + 1;
  }
  return {};
}

// Runs the program with the argument vector, returns its exit status (-1 when it
// could not be started) and what it wrote on standard output.
int run_capture(const std::string &program, const std::vector<std::string> &args,
                std::string &out) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char *> argv;
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return -1;
  }
  char buf[4096];
  for (;;) {
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (out.size() < 65536) out.append(buf, size_t(n));
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

FilePickResult file_picker_native(const FilePickRequest &request, char *out, size_t size) {
  FilePickerTool tool = kPickerZenity;
  std::string program = find_on_path("zenity");
  if (program.empty()) {
    tool = kPickerKdialog;
    program = find_on_path("kdialog");
  }
  if (program.empty()) {
    fprintf(stderr, "[Launcher] no native picker (neither zenity nor kdialog was found)\n");
    return kFilePickUnavailable;
  }
  std::string text;
  int status = run_capture(program, file_picker_build_argv(tool, request), text);
  if (status < 0) {
    fprintf(stderr, "[Launcher] no native picker (could not start %s)\n", program.c_str());
    return kFilePickUnavailable;
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (status != 0 || text.empty() || text.size() >= size) return kFilePickCancelled;
  memcpy(out, text.c_str(), text.size() + 1);
  return kFilePickPicked;
}

namespace {
FilePickResult native_pick(const FilePickRequest &request, char *out, size_t size) {
  if (host_dialogs_headless()) {
    fprintf(stderr, "[Launcher] no native picker: running headless\n");
    return kFilePickUnavailable;
  }
  return file_picker_native(request, out, size);
}
}  // namespace

bool host_dialogs_headless() {
  static const bool headless =
      env_on("VIDIDUDURAV_HEADLESS") || (!env_set("DISPLAY") && !env_set("WAYLAND_DISPLAY"));
  return headless;
}

void host_message_box_set_handler(HostMessageBoxFn fn, void *user) {
  g_box_fn = fn;
  g_box_user = user;
}

void host_message_box(HostMessageKind kind, const char *caption, const char *text) {
  if (!caption) caption = "";
  if (!text) text = "";
  if (g_box_fn) {
    g_box_fn(kind, caption, text, g_box_user);
    return;
  }
  if (!host_dialogs_headless()) {
    Uint32 flags = kind == kHostMessageError     ? SDL_MESSAGEBOX_ERROR
                   : kind == kHostMessageWarning ? SDL_MESSAGEBOX_WARNING
                                                 : SDL_MESSAGEBOX_INFORMATION;
    if (SDL_ShowSimpleMessageBox(flags, caption, text, nullptr) == 0) return;
  }
  // One line: the box text's line breaks become spaces.
  std::string line(text);
  for (char &c : line)
    if (c == '\n' || c == '\r') c = ' ';
  fprintf(stderr, "[msgbox] %s: %s\n", caption, line.c_str());
}

void file_picker_set_override(FilePickerFn fn, void *user) {
  g_picker_fn = fn;
  g_picker_user = user;
}

std::vector<std::string> file_picker_build_argv(FilePickerTool tool,
                                                const FilePickRequest &request) {
  std::vector<std::string> argv;
  const char *title = request.title ? request.title : "";
  if (tool == kPickerZenity) {
    argv = {"zenity", "--file-selection", std::string("--title=") + title};
    if (request.mode == kFilePickSaveFile) {
      argv.push_back("--save");
      argv.push_back("--confirm-overwrite");
    } else if (request.mode == kFilePickFolder) {
      argv.push_back("--directory");
    }
    if (request.mode != kFilePickFolder)
      for (int i = 0; i < request.filter_count; i++)
        argv.push_back(std::string("--file-filter=") + request.filters[i].description + " | " +
                       patterns_spaced(request.filters[i].patterns));
  } else {
    std::string filter;
    for (int i = 0; i < request.filter_count; i++) {
      if (i) filter += '\n';
      filter += patterns_spaced(request.filters[i].patterns) + "|" + request.filters[i].description;
    }
    if (request.mode == kFilePickFolder)
      argv = {"kdialog", "--title", title, "--getexistingdirectory", "."};
    else
      argv = {"kdialog", "--title", title,
              request.mode == kFilePickSaveFile ? "--getsavefilename" : "--getopenfilename", ".",
              filter};
  }
  return argv;
}

FilePickResult file_picker_open(const FilePickRequest &request, char *out, size_t size) {
  if (!out || !size) return kFilePickCancelled;
  out[0] = 0;
  FilePickResult r = g_picker_fn ? g_picker_fn(request, out, size, g_picker_user)
                                 : native_pick(request, out, size);
  if (r != kFilePickPicked || !out[0]) {
    out[0] = 0;
    return r == kFilePickPicked ? kFilePickCancelled : r;
  }
  out[size - 1] = 0;
  return r;
}

int vididudurav_pick_rom_file(char *buffer, size_t size) {
  static const FilePickFilter kFilters[] = {{"Vexal ROMs (*.vxc;*.smc)", "*.vxc;*.smc"},
                                            {"All Files (*.*)", "*.*"}};
  FilePickRequest request = {"Select Vexal ROM", kFilters, 2};
  return file_picker_open(request, buffer, size) == kFilePickPicked;
}
