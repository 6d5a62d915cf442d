// The launcher's native file pickers (the host's dialog layer: zenity or
// kdialog started with an argument vector), the filter check of a chosen file,
// the picker self-test, folder URLs and the guarded URL opener.
//
// Every dialog is modal and blocks the UI thread. Results go into a caller
// buffer, emptied first, cut to its capacity and always terminated. A bad
// buffer is a null pointer or a capacity of 0.
#pragma once
#include <cstddef>
#include <string>

bool launcher_native_file_picker_available();
// Open file "Select game file", no filter: 1 chosen, 0 cancelled or bad buffer.
int launcher_pick_rom(char *buffer, size_t capacity);
// The try forms return -1 for a bad buffer and also when no desktop dialog can
// run here, so the caller can fall back to the built-in browser.
// Folder ("Select folder" for a null title): 1 chosen, 0 cancelled, -1 bad buffer.
int launcher_try_pick_folder(const char *title, char *buffer, size_t capacity);
int launcher_pick_folder(const char *title, char *buffer, size_t capacity);
// Open file ("Select file"), checked against the patterns ("*.ext", "*" or
// "*.*"): 1 accepted, 0 cancelled or rejected (after a warning box), -1 bad buffer.
int launcher_try_pick_file(const char *title, const char *const *patterns, int count,
                           const char *description, char *buffer, size_t capacity);
int launcher_pick_file(const char *title, const char *const *patterns, int count,
                       const char *description, char *buffer, size_t capacity);
// Save file ("Save file"): 1 chosen, 0 cancelled, -1 bad buffer.
int launcher_try_pick_save_file(const char *title, const char *const *patterns, int count,
                                const char *description, char *buffer, size_t capacity);
int launcher_pick_save_file(const char *title, const char *const *patterns, int count,
                            const char *description, char *buffer, size_t capacity);
// 1 when a file name passes the patterns (always with no patterns).
int launcher_file_matches_patterns(const char *path, const char *const *patterns, int count);
// With REVOZE_UI_PICKER_SELFTEST on: runs the open dialog once, prints its
// three lines on stdout and answers true (the launcher then ends).
bool launcher_file_picker_selftest();

// The "file:" URL of an existing folder (UTF-8 path): true with url, or false
// with a one-line error.
bool launcher_directory_url(const char *folder, std::string &url, std::string &error);
// The "file:" URL text of a path, percent-encoded.
std::string launcher_directory_path_url(const std::string &path);

// Opens an "http://" or "https://" URL, or a "file:" URL of an existing local
// folder, with the system's URL opener (an argument vector, never a shell).
// Anything else is refused: false with the reason in error.
bool launcher_open_url(const char *url, std::string &error);
// Tests: replaces the system opener (null restores it); it answers 0 on success.
void launcher_set_url_opener(int (*opener)(const char *url));
