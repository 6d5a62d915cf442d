#include "launcher/launcher_imgui_pickers.h"

#include "launcher/launcher_files.h"
#include "launcher/launcher_model_content.h"
#include "launcher/launcher_settings_ops.h"

char g_pick_buf[512] = "";
bool g_native_picker_failed = false;

void ui_pick(LauncherModel *model, PickRequest request) {
  if (!launcher_native_file_picker_available()) {
    open_builtin_picker(model, std::move(request));
    return;
  }
  std::vector<const char *> patterns;
  for (const std::string &f : request.filters) patterns.push_back(f.c_str());
  const char *title = request.title.empty() ? nullptr : request.title.c_str();
  const char *label = request.filter_label.empty() ? nullptr : request.filter_label.c_str();
  const int count = (int)patterns.size();
  const char *const *list = patterns.empty() ? nullptr : patterns.data();
  int result = -1;
  switch (request.kind) {
    case 0:
      result = launcher_try_pick_file(title, list, count, label, g_pick_buf, sizeof g_pick_buf);
      break;
    case 1:
      result = launcher_try_pick_save_file(title, list, count, label, g_pick_buf, sizeof g_pick_buf);
      break;
    case 2:
      result = launcher_try_pick_folder(title, g_pick_buf, sizeof g_pick_buf);
      break;
    default:
      break;
  }
  if (result == 1 || result == 0) {
    if (request.on_done) request.on_done(result == 1 ? g_pick_buf : nullptr);
    return;
  }
  g_native_picker_failed = true;
  open_builtin_picker(model, std::move(request));
}

void ui_pick_file(LauncherModel *model, const char *title, std::vector<std::string> filters,
                  const char *filter_label, PickDone on_done) {
  PickRequest r;
  r.kind = 0;
  r.title = title ? title : "";
  r.filters = std::move(filters);
  r.filter_label = filter_label ? filter_label : "";
  r.on_done = std::move(on_done);
  ui_pick(model, std::move(r));
}

void ui_pick_folder(LauncherModel *model, const char *title, PickDone on_done) {
  PickRequest r;
  r.kind = 2;
  r.title = title ? title : "";
  r.on_done = std::move(on_done);
  ui_pick(model, std::move(r));
}

namespace {
template <void (*Op)(LauncherModel *, const char *)>
PickDone hand_to(LauncherModel *model) {
  return [model](const char *path) {
    if (path) Op(model, path);
  };
}
}  // namespace

PickDone pick_sets_rom(LauncherModel *m) { return hand_to<launcher_model_set_rom>(m); }
PickDone pick_sets_rom_patch(LauncherModel *m) { return hand_to<launcher_model_set_rom_patch>(m); }
PickDone pick_sets_shader(LauncherModel *m) { return hand_to<launcher_model_set_shader_path>(m); }
PickDone pick_sets_hdpack_dir(LauncherModel *m) { return hand_to<launcher_model_set_hdpack_dir>(m); }
PickDone pick_sets_msu1_dir(LauncherModel *m) { return hand_to<launcher_model_set_msu1_dir>(m); }
PickDone pick_imports_sram(LauncherModel *m) { return hand_to<launcher_model_import_sram>(m); }
