// File access shared by the bind stores of the console families. Their files
// are written by the user, the game runners and other tools, so they are read
// as outside input: bounded in size, refused when they are not text, and
// replaced crash-safely when written. Refusals and failed writes are told on
// stderr as "[<tag>] <path>: <reason>"; the stores themselves report nothing
// to their callers.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The largest bind file a store reads or rewrites.
constexpr size_t kBindFileMax = size_t(256) << 10;

enum class BindFileRead { Missing, Ok, Refused };

// Reads the file whole into text. Missing: no such file. Refused (with its
// message): not a regular file, larger than kBindFileMax, unreadable, or
// holding a NUL byte.
BindFileRead bind_file_read(const char *tag, const char *path, std::string &text);

// The pieces a line reader with a buffer of chunk + 1 bytes would give: the
// text is split after every line feed, and a line longer than chunk bytes
// (its line feed counted) comes in several pieces. Line feeds are removed.
std::vector<std::string> bind_file_chunks(const std::string &text, size_t chunk);

// The text split at line feeds, with one carriage return before each line
// feed removed; the empty piece after a final line feed is not a line.
std::vector<std::string> bind_file_split_lines(const std::string &text);

// Replaces the file crash-safely; false (with a message) when it failed.
bool bind_file_write(const char *tag, const char *path, const std::string &text);

// True for a blank, tab, carriage return, line feed, vertical tab or form feed.
bool bind_space(char c);
// Lowercases ASCII letters.
std::string bind_lower(std::string s);
// Removes white space at both ends.
std::string bind_trim(const std::string &s);
// The leading decimal integer of a text (white space and a sign allowed
// first); 0 when there are no digits. Saturates at the 32-bit range.
long bind_leading_int(const char *text);
