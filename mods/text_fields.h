// Helpers for the line-oriented key = value files the mod layer reads (package
// manifests, the selection file, translation tables) and for the mod-set lists
// exchanged with netplay peers: white space, trimming, "#" comments and quoted
// strings. Each file's own reader decides what a line means.
#pragma once
#include <string>
#include <string_view>

namespace VididUdurav {

// Space, tab, line feed, vertical tab, form feed and carriage return.
constexpr bool is_field_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The text without leading and trailing white space.
std::string_view trim_field(std::string_view text);

// The line up to a "#" that stands outside double quotes; inside quotes a
// backslash hides the character after it, so \" never ends the string.
std::string_view cut_line_comment(std::string_view line);

// A double-quoted string (white space around it allowed) with the escapes
// \" \\ \n \r \t; out is left alone when the text is not one.
bool parse_quoted_field(std::string_view raw, std::string &out);

}  // namespace VididUdurav
