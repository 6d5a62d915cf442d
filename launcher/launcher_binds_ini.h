// Line reading shared by the bind bridge's config.ini readers.
#pragma once
#include <string>
#include <vector>

// Reads the whole file and returns its lines split at "\n" with leading blanks
// and tabs and trailing blanks, tabs and carriage returns removed; empty lines
// are dropped. False (and nothing) when the file cannot be read.
bool launcher_binds_read_lines(const char *path, std::vector<std::string> &lines);
// The name of a "[name]" header line: the text after "[" up to the first "]"
// or the line's end.
std::string launcher_binds_header_name(const std::string &line);
// Equality ignoring ASCII case, lengths included.
bool launcher_binds_same_nocase(const std::string &a, const char *b);
// Blanks and tabs.
std::string launcher_binds_trim_blanks(const std::string &s);
