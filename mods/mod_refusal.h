// How a mod-layer step refuses: the message goes to the caller's error text
// (when the caller asked for one) and the step answers false. C entry points
// that hand back a static text through "const char **message" use set_message.
#pragma once
#include <string>
#include <utility>

namespace VididUdurav {

inline bool refuse(std::string &error, std::string message) {
  error = std::move(message);
  return false;
}

inline bool refuse(std::string *error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

inline void set_message(const char **message, const char *text) {
  if (message) *message = text;
}

}  // namespace VididUdurav
