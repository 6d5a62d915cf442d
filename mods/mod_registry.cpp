// Plugin and callback registries. Registration happens from static
// constructors and activation functions; the frame tick and the audio-port
// write filter run on the main thread's hot paths and only walk a vector.
#include "mods/mod_registry.h"

#include <algorithm>

#include "mods/mod_runtime.h"
#include "mods/mod_runtime_c.h"

namespace VididUdurav {

std::map<std::string, RegisteredPlugin> &registered_plugins() {
  static std::map<std::string, RegisteredPlugin> plugins;
  return plugins;
}
std::vector<CallbackFn> &reset_callbacks() {
  static std::vector<CallbackFn> list;
  return list;
}
std::vector<CallbackFn> &frame_callbacks() {
  static std::vector<CallbackFn> list;
  return list;
}
std::vector<ApuWriteFn> &apu_write_callbacks() {
  static std::vector<ApuWriteFn> list;
  return list;
}
uint32_t &synthetic_sram_size() {
  static uint32_t size = 0;
  return size;
}

int register_activation_plugin(const char *id, ActivateFn activate) {
  if (!id || !activate || !valid_id(id)) return 0;
  auto &plugins = registered_plugins();
  auto it = plugins.find(id);
  if (it != plugins.end()) return it->second.activate == activate ? 1 : 0;
  plugins.emplace(id, RegisteredPlugin{activate, false});
  return 1;
}

int register_presentation_plugin(const char *id, ActivateFn activate) {
  if (!register_activation_plugin(id, activate)) return 0;
  registered_plugins()[id].presentation = true;
  return 1;
}

template <class Fn>
static int add_unique(std::vector<Fn> &list, Fn fn) {
  if (!fn) return 0;
  if (std::find(list.begin(), list.end(), fn) == list.end()) list.push_back(fn);
  return 1;
}

int register_reset_callback(CallbackFn fn) {
  return add_unique(reset_callbacks(), fn);
}
int register_frame_callback(CallbackFn fn) {
  return add_unique(frame_callbacks(), fn);
}
int register_apu_write_callback(ApuWriteFn fn) {
  return add_unique(apu_write_callbacks(), fn);
}

int request_synthetic_sram(uint32_t size) {
  if (size < 1024 || size > 0x20000 || (size & (size - 1)) != 0) return 0;
  uint32_t &stored = synthetic_sram_size();
  if (stored != 0 && stored != size) return 0;
  stored = size;
  return 1;
}

}  // namespace VididUdurav

using namespace VididUdurav;

extern "C" {

int vexal_mod_register_activation_plugin(const char *pluginId, void (*activate)()) {
  return mod_guarded("vexal_mod_register_activation_plugin", 0,
                     [&] { return register_activation_plugin(pluginId, activate); });
}

int vexal_mod_register_presentation_plugin(const char *pluginId, void (*activate)()) {
  return mod_guarded("vexal_mod_register_presentation_plugin", 0,
                     [&] { return register_presentation_plugin(pluginId, activate); });
}

int vexal_mod_register_reset_callback(void (*fn)()) {
  return mod_guarded("vexal_mod_register_reset_callback", 0,
                     [&] { return register_reset_callback(fn); });
}

int vexal_mod_register_frame_callback(void (*fn)()) {
  return mod_guarded("vexal_mod_register_frame_callback", 0,
                     [&] { return register_frame_callback(fn); });
}

int vexal_mod_register_apu_write_callback(int (*fn)(uint16_t address, uint8_t value)) {
  return mod_guarded("vexal_mod_register_apu_write_callback", 0,
                     [&] { return register_apu_write_callback(fn); });
}

int vexal_mod_request_synthetic_sram_c(uint32_t size) {
  return mod_guarded("vexal_mod_request_synthetic_sram_c", 0,
                     [&] { return request_synthetic_sram(size); });
}

uint32_t vexal_mod_runtime_synthetic_sram_size_c() {
  return synthetic_sram_size();
}

void vexal_mod_runtime_frame_tick_c() {
  // A callback that throws is reported and the later callbacks of the frame
  // still run, so one faulty plugin cannot silence the others.
  auto &list = frame_callbacks();
  for (size_t i = 0; i < list.size(); ++i) {
    CallbackFn fn = list[i];
    mod_guarded("vexal_mod_runtime_frame_tick_c", 0, [&] {
      fn();
      return 1;
    });
  }
}

int vexal_mod_runtime_filter_apu_write_c(uint16_t address, uint8_t value) {
  return mod_guarded("vexal_mod_runtime_filter_apu_write_c", 0, [&] {
    auto &list = apu_write_callbacks();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i](address, value) != 0) return 1;
    return 0;
  });
}

}  // extern "C"
