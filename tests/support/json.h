// A small JSON reader for tests: test-vector files and the program's own JSON
// reports are parsed into a tree of JsonValue.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  int64_t integer = 0;  // the number when it was written as an integer
  std::string text;
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;  // in file order

  bool is_null() const { return kind == Kind::Null; }
  // Member by key; a static null value when absent or not an object.
  const JsonValue &operator[](const std::string &key) const;
  const JsonValue &operator[](size_t index) const;
  size_t size() const { return kind == Kind::Array ? items.size() : members.size(); }
  bool has(const std::string &key) const;
};

// Parses a whole document. On failure returns false and describes the error
// (with its byte offset) in *error when given.
bool json_parse(const std::string &text, JsonValue &out, std::string *error = nullptr);
bool json_parse_file(const std::string &path, JsonValue &out, std::string *error = nullptr);
