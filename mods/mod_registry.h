// Process-wide registries that let compiled-in plugins hook into the host:
// activation plugins by identifier, reset callbacks, frame callbacks,
// audio-port write filters and one synthetic battery-RAM request.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace VididUdurav {

using ActivateFn = void (*)();
using CallbackFn = void (*)();
using ApuWriteFn = int (*)(uint16_t address, uint8_t value);

struct RegisteredPlugin {
  ActivateFn activate = nullptr;
  bool presentation = false;
};

std::map<std::string, RegisteredPlugin> &registered_plugins();
std::vector<CallbackFn> &reset_callbacks();
std::vector<CallbackFn> &frame_callbacks();
std::vector<ApuWriteFn> &apu_write_callbacks();
uint32_t &synthetic_sram_size();

// The registration rules; the C entry points wrap these. Each returns 1 when
// the registration holds afterwards, 0 when it is refused.
int register_activation_plugin(const char *id, ActivateFn activate);
int register_presentation_plugin(const char *id, ActivateFn activate);
int register_reset_callback(CallbackFn fn);
int register_frame_callback(CallbackFn fn);
int register_apu_write_callback(ApuWriteFn fn);
int request_synthetic_sram(uint32_t size);

}  // namespace VididUdurav
