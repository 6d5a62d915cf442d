// The shader preset catalogue (every .glsl and .glslp file under
// "assets/shaders" beside the executable, labelled from its relative path)
// and the Shader row of the display controls: a preset dropdown, Browse for
// any file, Folder to open the presets folder, and Clear.
#pragma once
#include <string>
#include <vector>

#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

struct ShaderPresetEntry {
  std::string label;
  std::string path;  // full path, forward slashes
};

extern std::vector<ShaderPresetEntry> g_shader_presets;

// The presets under root, sorted by label bytes; empty when root is missing.
std::vector<ShaderPresetEntry> shader_catalogue(const std::string &root);
// Rebuilds g_shader_presets from the presets folder beside the executable.
void refresh_shader_presets();
// True when the entry's file is the setting's file, directly or with the
// setting taken beside the executable; false for an empty setting.
bool shader_path_matches(const std::string &entry_path, const char *setting);
// The text stored when a preset is chosen: beside-the-executable form
// ("assets/shaders/...") for this console, else relative to the current folder.
std::string shader_setting_for(const LauncherModel *model, const std::string &entry_path);

void draw_shader_row(LauncherModel *model, const LauncherTheme *theme);
