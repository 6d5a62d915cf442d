// The host's dialog layer: message boxes and the open-file picker.
//
// Message boxes block until answered on a desktop. Headless runs never block:
// the box becomes one stderr line "[msgbox] <caption>: <text>". A run is
// headless when VIDIDUDURAV_HEADLESS is on (set, non-empty, not beginning with
// "0") or when neither DISPLAY nor WAYLAND_DISPLAY is set.
//
// The native open-file picker runs zenity or kdialog (whichever is found on
// PATH, started with an argument vector, never through a shell). Tests install
// a scripted picker with file_picker_set_override.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

enum HostMessageKind { kHostMessageError = 0, kHostMessageWarning = 1, kHostMessageInfo = 2 };

bool host_dialogs_headless();
void host_message_box(HostMessageKind kind, const char *caption, const char *text);
typedef void (*HostMessageBoxFn)(HostMessageKind kind, const char *caption, const char *text,
                                 void *user);
// Replaces the message box (null restores the default).
void host_message_box_set_handler(HostMessageBoxFn fn, void *user);

struct FilePickFilter {
  const char *description;  // "Vexal ROMs (*.vxc;*.smc)"
  const char *patterns;     // "*.vxc;*.smc"
};
// What the dialog asks for: a file to open, a file name to save to, or a folder.
enum FilePickMode { kFilePickOpenFile = 0, kFilePickSaveFile = 1, kFilePickFolder = 2 };
struct FilePickRequest {
  const char *title;
  const FilePickFilter *filters;
  int filter_count;
  FilePickMode mode = kFilePickOpenFile;
};

enum FilePickResult { kFilePickPicked = 1, kFilePickCancelled = 0, kFilePickUnavailable = -1 };
// A picker fills out (NUL-terminated, at most size - 1 characters) and returns
// kFilePickPicked, or returns kFilePickCancelled / kFilePickUnavailable.
typedef FilePickResult (*FilePickerFn)(const FilePickRequest &request, char *out, size_t size,
                                       void *user);
void file_picker_set_override(FilePickerFn fn, void *user);
FilePickResult file_picker_open(const FilePickRequest &request, char *out, size_t size);

// The native picker itself (zenity, else kdialog, found on PATH), without the
// headless test.
FilePickResult file_picker_native(const FilePickRequest &request, char *out, size_t size);

// Argument vector the native picker program would get (for zenity or kdialog),
// argv[0] included.
enum FilePickerTool { kPickerZenity, kPickerKdialog };
std::vector<std::string> file_picker_build_argv(FilePickerTool tool,
                                                const FilePickRequest &request);

// The ROM picker: "Select Vexal ROM" with the filters "Vexal ROMs (*.vxc;*.smc)"
// and "All Files (*.*)". 1 with the chosen path, 0 when the user cancels or no
// picker can be shown (with a stderr line saying so).
int vididudurav_pick_rom_file(char *buffer, size_t size);
