// The Settings view: the video, audio and hotkeys panels the profile lists,
// in one or two columns; the audio panel; the display choice rows the video
// panel places; and the order and matching of GLSL shader presets.
#pragma once
#include <string>
#include <vector>

#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

// The Settings view is in two columns this frame (read by the video and audio panels).
extern bool g_settings_two_col;

struct ShaderPresetEntry {
  std::string label;  // path below the shader folder, without extension
  std::string path;
};
extern std::vector<ShaderPresetEntry> g_shader_presets;

void draw_settings(LauncherModel *model, const LauncherTheme *theme);
void draw_audio_controls(LauncherModel *model, const LauncherTheme *theme);
// Label and right-aligned 150-wide combo; the setter runs every frame.
void row_fullscreen(LauncherModel *model, const LauncherTheme *theme);
void row_window_scale(LauncherModel *model, const LauncherTheme *theme);
void row_run_ahead(LauncherModel *model, const LauncherTheme *theme);
void draw_aspect_row(LauncherModel *model, const LauncherTheme *theme);

// Preset order: labels ascending, byte by byte.
bool shader_preset_less(const ShaderPresetEntry &a, const ShaderPresetEntry &b);
void sort_shader_presets(std::vector<ShaderPresetEntry> &presets);
// The preset and the settings' shader path name the same file (the settings
// path as it is, or under the program's directory).
bool shader_path_matches(const std::string &preset_path, const char *settings_path);
