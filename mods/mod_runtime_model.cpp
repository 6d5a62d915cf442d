// The mod runtime's single record, the identifier and option-value rules and
// the exception boundary shared by every outside entry point.
#include <cstdio>

#include "mods/mod_runtime.h"
#include "mods/mod_runtime_c.h"

namespace VididUdurav {

Runtime &state() {
  static Runtime runtime;
  return runtime;
}

std::recursive_mutex &runtime_mutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

bool valid_id(const std::string &id) {
  if (id.empty() || id.size() > 96) return false;
  if (id.front() == '.' || id.back() == '.') return false;
  for (unsigned char c : id) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
    if (!ok) return false;
  }
  return true;
}

static bool parse_decimal_strict(const std::string &text, int64_t &out) {
  // A whole decimal integer with an optional sign and nothing around it.
  if (text.empty()) return false;
  size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (i == text.size()) return false;
  for (size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  return parse_int(text, out);
}

bool validate_option_value(const Option &option, const std::string &value, std::string *error) {
  const char *suffix = nullptr;
  switch (option.type) {
    case kOptionBoolean:
      if (value != "true" && value != "false") suffix = " must be true or false";
      break;
    case kOptionChoice: {
      bool found = false;
      for (const Choice &c : option.choices) found = found || c.value == value;
      if (!found) suffix = " has an unknown choice";
      break;
    }
    default: {
      int64_t v = 0;
      bool ok = parse_decimal_strict(value, v) && v >= option.min && v <= option.max &&
                option.step > 0 && ((__int128)v - option.min) % option.step == 0;
      if (!ok) suffix = " is outside its allowed range";
      break;
    }
  }
  if (!suffix) return true;
  return refuse(error, option.label + suffix);
}

void mod_boundary_exception(const char *entry, const char *message) {
  std::fprintf(stderr, "mods: %s failed: %s\n", entry, message);
  try {
    state().last_error = std::string("Mods are unavailable: ") + message;
  } catch (...) {
    // Out of memory while recording the message: the printed line stays.
  }
}

std::string package_key(const std::string &id, const std::string &version) {
  return id + "@" + version;
}

}  // namespace VididUdurav

extern "C" const char *vexal_mod_runtime_last_error_c() {
  std::lock_guard<std::recursive_mutex> lock(VididUdurav::runtime_mutex());
  return VididUdurav::state().last_error.c_str();
}
