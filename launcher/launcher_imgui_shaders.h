// The shader preset catalogue (every .glsl and .glslp file under
// "assets/shaders" beside the executable, labelled from its relative path)
// and the Shader row of the display controls: a preset dropdown, Browse for
// any file, Folder to open the presets folder, and Clear.
#pragma once
#include <string>
#include <vector>

#include "launcher/launcher_imgui_settings.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

// The presets under root, sorted by label bytes; empty when root is missing.
std::vector<ShaderPresetEntry> shader_catalogue(const std::string &root);
// Rebuilds g_shader_presets from the presets folder beside the executable.
void refresh_shader_presets();
// The text stored when a preset is chosen: beside-the-executable form
// ("assets/shaders/...") for this console, else relative to the current folder.
std::string shader_setting_for(const LauncherModel *model, const std::string &entry_path);

void draw_shader_row(LauncherModel *model, const LauncherTheme *theme);
