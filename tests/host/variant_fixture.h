// Shared set-up of the content-variant tests: a temporary directory, a
// synthetic ROM with an IPS patch and a program module matching the patched
// image, and stand-ins for the mod runtime's feature and resource queries.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/content_variants.h"
#include "host/sha256.h"
#include "runtime/program_module.h"
#include "support/rom_image.h"
#include "support/temp_dir.h"

namespace variant_test {

namespace fs = std::filesystem;

// Mod-runtime answers the checks see.
inline bool g_feature_on = true;
inline std::string g_resource;

inline int fake_feature_enabled(const char *, const char *) {
  return g_feature_on ? 1 : 0;
}
inline int fake_resource_path(const char *, const char *, const char *, char *out, uint32_t size) {
  snprintf(out, size, "%s", g_resource.c_str());
  return g_resource.empty() ? 0 : 1;
}
inline const ContentVariantModQueries kFakeQueries = {fake_feature_enabled, fake_resource_path};

inline ContentVariantDeclaration declaration(const char *id, const char *module = "testmod") {
  ContentVariantDeclaration d;
  memset(&d, 0, sizeof d);
  snprintf(d.id, sizeof d.id, "%s", id);
  snprintf(d.module, sizeof d.module, "%s", module);
  snprintf(d.package_id, sizeof d.package_id, "pkg");
  snprintf(d.feature_id, sizeof d.feature_id, "feat");
  return d;
}

inline ContentVariant *declare(const ContentVariantDeclaration &d) {
  return vexal_variant_find(vexal_variant_register_declared(&d));
}

// IPS patch writing `bytes` at `offset`.
inline std::vector<uint8_t> ips(uint32_t offset, const std::vector<uint8_t> &bytes) {
  std::vector<uint8_t> p = {'P', 'A', 'T', 'C', 'H'};
  p.push_back(uint8_t(offset >> 16));
  p.push_back(uint8_t(offset >> 8));
  p.push_back(uint8_t(offset));
  p.push_back(uint8_t(bytes.size() >> 8));
  p.push_back(uint8_t(bytes.size()));
  p.insert(p.end(), bytes.begin(), bytes.end());
  p.insert(p.end(), {'E', 'O', 'F'});
  return p;
}

inline void write_file(const std::string &path, const std::vector<uint8_t> &bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::string read_text(const std::string &path) {
  std::ifstream f(path);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class VariantFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = tmp_.path();
    vexal_variant_registry_reset();
    vexal_variant_set_mod_queries(&kFakeQueries);
    vexal_variant_set_machine(machine());
    g_feature_on = true;
    g_resource.clear();
    modules_before_ = vexal_program_module_count();
    module_before_ = vexal_program_module_active();
    before();

    rom_.title("VARIANT TEST").finalize();
    source_.assign(rom_.data(), rom_.data() + rom_.size());
    patched_ = source_;
    patched_[0x1234] = 0xAB;
    patched_[0x1235] = 0xCD;
    write_file(path("variant.ips"), ips(0x1234, {0xAB, 0xCD}));

    module_ = ProgramModule{};
    module_.id = "testmod";
    module_.description = "test module";
    module_.romSize = uint32_t(patched_.size());
    sha256_compute(patched_.data(), patched_.size(), module_.romSha256);
    ASSERT_EQ(vexal_program_module_register(&module_), 1);
  }
  void TearDown() override {
    vexal_variant_registry_reset();
    vexal_variant_set_mod_queries(nullptr);
    vexal_variant_set_machine(nullptr);
    vexal_program_module_select(module_before_);
    vexal_program_module_truncate(modules_before_);
    after();
  }
  // The machine table the variants use (null: the program's own), and what a
  // test saves and restores around it.
  virtual const ContentVariantMachine *machine() = 0;
  virtual void before() {}
  virtual void after() {}
  std::string path(const std::string &name) const { return (dir_ / name).string(); }

  // A declared variant whose image is the launched ROM with the IPS patch.
  ContentVariantDeclaration patched_declaration(const char *id) {
    ContentVariantDeclaration d = declaration(id);
    snprintf(d.patch_path, sizeof d.patch_path, "%s", path("variant.ips").c_str());
    sha256_compute(source_.data(), source_.size(), d.source_sha256);
    d.has_source_sha256 = 1;
    sha256_compute(patched_.data(), patched_.size(), d.patch_target_sha256);
    d.has_patch_target_sha256 = 1;
    return d;
  }

  TempDir tmp_;  // removed after each test
  fs::path dir_;
  RomImage rom_{RomLayout::LoRom, 0x20000};
  std::vector<uint8_t> source_, patched_;
  ProgramModule module_{};
  uint32_t modules_before_ = 0;
  ProgramModule *module_before_ = nullptr;
};

}  // namespace variant_test
