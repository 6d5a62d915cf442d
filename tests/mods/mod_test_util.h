// Helpers for the mod runtime tests: temporary package stores, manifests and
// a host-service table that records what the runtime hands to the host.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mods/mod_host_services.h"
#include "mods/mod_runtime.h"
#include "support/temp_dir.h"

namespace modtest {

inline const std::string kGame = "velna-ombr-us";
inline const std::string kRomSha(64, 'a');

inline void write_text(const std::filesystem::path &path, const std::string &text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::string read_text(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Package table, one target for the test game and one feature "main": ten lines.
inline std::string base_manifest(const std::string &id = "pkg", const std::string &version = "1.0",
                                 const std::string &sha = kRomSha) {
  return "format_version = 1\n"
         "id = \"" +
         id +
         "\"\n"
         "version = \"" +
         version +
         "\"\n"
         "name = \"Package " +
         id +
         "\"\n"
         "[[target]]\n"
         "game_id = \"" +
         kGame +
         "\"\n"
         "rom_sha256 = \"" +
         sha +
         "\"\n"
         "[[feature]]\n"
         "id = \"main\"\n"
         "name = \"Main\"\n";
}

inline void install(const std::filesystem::path &root, const std::string &id,
                    const std::string &version, const std::string &manifest) {
  write_text(root / "packages" / id / version / "manifest.toml", manifest);
}

// Records what the runtime hands to the host's variant registry.
struct HostRecorder {
  static inline std::vector<ContentVariantDeclaration> variants;
  static inline int clears = 0;
  static inline int capture_selection = -1;
  static void clear() {
    ++clears;
    variants.clear();
  }
  static const char *add(const ContentVariantDeclaration *d) {
    variants.push_back(*d);
    return variants.back().id;
  }
  static int set_capture(int s) {
    capture_selection = s ? 1 : 0;
    return 0;
  }
  static int capture_enabled() { return capture_selection == 1; }
  static void install() {
    variants.clear();
    clears = 0;
    capture_selection = -1;
    ModHostServices s{};
    s.variant_clear_declared = clear;
    s.variant_register_declared = add;
    s.capture_set_selection = set_capture;
    s.capture_enabled = capture_enabled;
    mod_set_host_services(&s);
  }
};

inline bool init(const std::filesystem::path &root, std::string *error = nullptr) {
  HostRecorder::install();
  return VididUdurav::mod_runtime_initialize(root, kGame, kRomSha, error);
}

}  // namespace modtest
