#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/content_variants.h"
#include "variant_fixture.h"

namespace {

using namespace variant_test;

// Stand-in for the machine core: records the calls activation makes.
struct FakeMachine {
  std::string root;
  std::vector<std::string> calls;
  ContentVariantBootPolicy policy{};
  const RtlGameInfo *registered = nullptr;
};
FakeMachine g_m;
char g_driver_record_storage;
const RtlGameInfo *driver_record() {
  return reinterpret_cast<const RtlGameInfo *>(&g_driver_record_storage);
}

const ContentVariantMachine kFakeMachine = {
    [] { return g_m.root.c_str(); },
    [](const char *p) {
      g_m.calls.push_back(std::string("save root ") + p);
      g_m.root = p;
    },
    [] { g_m.calls.push_back("ensure"); },
    [](const ContentVariantBootPolicy *p) {
      g_m.calls.push_back(p ? "boot " + std::to_string(p->count) : std::string("boot none"));
      g_m.policy = p ? *p : ContentVariantBootPolicy{};
    },
    [] { g_m.calls.push_back("reset"); },
    [](const void *v) {
      g_m.calls.push_back(std::string("driver record ") + (v ? static_cast<const char *>(v) : ""));
      return driver_record();
    },
    [](const RtlGameInfo *info) {
      g_m.calls.push_back("register");
      g_m.registered = info;
    },
};

class VariantRegistry : public VariantFixture {
 protected:
  const ContentVariantMachine *machine() override { return &kFakeMachine; }
  void before() override {
    g_m = FakeMachine{};
    g_m.root = dir_.string();
  }
};

TEST_F(VariantRegistry, BuiltinDefaultsDuplicatesAndCapacity) {
  EXPECT_EQ(vexal_variant_register_builtin(nullptr, 0, 0, 0, 0, 0, 0, 0), nullptr);
  EXPECT_EQ(vexal_variant_register_builtin("", 0, 0, 0, 0, 0, 0, 0), nullptr);
  ContentVariant *v = vexal_variant_register_builtin("base", "", nullptr, "", 5, 1, 0x10, 3);
  ASSERT_NE(v, nullptr);
  EXPECT_STREQ(v->display_name, "base");
  EXPECT_STREQ(v->module, "main");
  EXPECT_STREQ(v->save_namespace, "base");
  EXPECT_STREQ(v->selector_group, "default");
  EXPECT_EQ(v->selector_order, 5);
  EXPECT_EQ(v->selector_wram_address, 0x10u);
  EXPECT_EQ(v->builtin, 1u);
  EXPECT_EQ(v->ready, 1u);
  EXPECT_EQ(vexal_variant_active(), v);

  testing::internal::CaptureStderr();
  EXPECT_EQ(vexal_variant_register_builtin("base", 0, 0, 0, 0, 0, 0, 0), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[variant] duplicate builtin id 'base'\n");

  for (int i = 1; i < 32; ++i)
    ASSERT_NE(
        vexal_variant_register_builtin(("v" + std::to_string(i)).c_str(), 0, 0, 0, 0, 0, 0, 0),
        nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(vexal_variant_register_builtin("v32", 0, 0, 0, 0, 0, 0, 0), nullptr);
  ContentVariantDeclaration d = declaration("late");
  EXPECT_EQ(vexal_variant_register_declared(&d), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[variant] registry full (32); 'v32' dropped\n"
            "[variant] registry full (32); 'late' dropped\n");
  EXPECT_EQ(vexal_variant_count(), 32u);
  EXPECT_EQ(vexal_variant_at(32), nullptr);
  EXPECT_EQ(vexal_variant_active(), v);
}

TEST_F(VariantRegistry, DeclarationDefaultsReplacementAndCollision) {
  ContentVariant *b = vexal_variant_register_builtin("base", 0, 0, 0, 0, 0, 0, 0);
  ContentVariantDeclaration d = declaration("hack");
  d.boot_poke_count = 12;
  d.boot_pokes[7].address = 0x7E0010;
  d.boot_pokes[7].value = 9;
  d.has_selector_wram = 1;
  ContentVariant *v = declare(d);
  ASSERT_NE(v, nullptr);
  EXPECT_STREQ(v->display_name, "hack");
  EXPECT_STREQ(v->save_namespace, "hack");
  EXPECT_STREQ(v->selector_group, "default");
  EXPECT_EQ(v->boot_poke_count, 8u);
  EXPECT_EQ(v->boot_pokes[7].address, 0x7E0010u);
  EXPECT_EQ(v->selector_wram_enabled, 1);
  EXPECT_EQ(v->builtin, 0u);
  EXPECT_EQ(v->ready, 0u);
  EXPECT_STREQ(v->status, "not yet checked");
  EXPECT_EQ(vexal_variant_active(), b);

  snprintf(d.display_name, sizeof d.display_name, "Hack Two");
  EXPECT_EQ(declare(d), v);  // replaced in place
  EXPECT_STREQ(v->display_name, "Hack Two");
  EXPECT_EQ(vexal_variant_count(), 2u);

  ContentVariantDeclaration clash = declaration("base");
  testing::internal::CaptureStderr();
  EXPECT_EQ(vexal_variant_register_declared(&clash), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[variant] package variant 'base' collides with the title's builtin variant; "
            "ignored\n");
  EXPECT_STREQ(b->module, "main");
}

TEST_F(VariantRegistry, UnsafeDirectoryNamesFromModsAreRefused) {
  for (const char *bad : {"..", "../up", "a/b", "a\\b", "Upper", ".hidden"}) {
    SCOPED_TRACE(bad);
    ContentVariantDeclaration d = declaration(bad);
    testing::internal::CaptureStderr();
    EXPECT_EQ(vexal_variant_register_declared(&d), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("unsafe id or save namespace"),
              std::string::npos);
    d = declaration("fine");
    snprintf(d.save_namespace, sizeof d.save_namespace, "%s", bad);
    testing::internal::CaptureStderr();
    EXPECT_EQ(vexal_variant_register_declared(&d), nullptr);
    testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(vexal_variant_count(), 0u);
  ContentVariantDeclaration ok = declaration("fine-1.2_x");
  snprintf(ok.save_namespace, sizeof ok.save_namespace, "ns.v2");
  EXPECT_NE(vexal_variant_register_declared(&ok), nullptr);
}

TEST_F(VariantRegistry, ClearingDeclaredKeepsBuiltinsAndTheirActiveFlag) {
  declare(declaration("a"));
  ContentVariant *b = vexal_variant_register_builtin("b", 0, 0, 0, 0, 0, 0, 0);
  vexal_variant_register_builtin("c", 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(vexal_variant_active(), b);
  vexal_variant_clear_declared();
  ASSERT_EQ(vexal_variant_count(), 2u);
  EXPECT_STREQ(vexal_variant_at(0)->id, "b");
  EXPECT_STREQ(vexal_variant_at(1)->id, "c");
  EXPECT_STREQ(vexal_variant_active()->id, "b");
}

TEST_F(VariantRegistry, SaveRoots) {
  ContentVariant *b = vexal_variant_register_builtin("base", 0, 0, 0, 0, 0, 0, 0);
  ContentVariantDeclaration d = declaration("hack");
  snprintf(d.save_namespace, sizeof d.save_namespace, "hackns");
  ContentVariant *h = declare(d);
  struct Case {
    const ContentVariant *v;
    int profile;
    const char *expect;
  } cases[] = {
      {b, 0, "root"},
      {b, 1, "root"},
      {b, 2, "root/variants/base/p2"},
      {b, 7, "root/variants/base/p3"},
      {h, 1, "root/variants/hackns/p1"},
      {h, -4, "root/variants/hackns/p1"},
  };
  for (const Case &c : cases) {
    char out[96];
    int n = vexal_variant_save_root(c.v, c.profile, "root", out, sizeof out);
    EXPECT_STREQ(out, c.expect);
    EXPECT_EQ(n, int(strlen(c.expect)));
  }
  char out[8] = "x";
  EXPECT_EQ(vexal_variant_save_root(nullptr, 1, "root", out, sizeof out), -1);
  EXPECT_STREQ(out, "");
}

TEST_F(VariantRegistry, LastSelectionFile) {
  ContentVariant *b = vexal_variant_register_builtin("base", 0, 0, 0, 0, 0, 0, 0);
  std::string root = path("saves");
  ASSERT_EQ(vexal_variant_store_last_selection(root.c_str(), b, 2), 1);
  EXPECT_EQ(read_text(root + "/variants/last-selection.txt"), "base\n2\n");
  char id[64] = "";
  int profile = 0;
  EXPECT_EQ(vexal_variant_load_last_selection(root.c_str(), id, sizeof id, &profile), 1);
  EXPECT_STREQ(id, "base");
  EXPECT_EQ(profile, 2);

  struct Case {
    const char *text;
    int result;
    const char *id;
    int profile;
  } cases[] = {
      {"base\r\n5\n", 1, "base", 1},
      {"base\n", 1, "base", 1},
      {"\n", 0, "", 0},
      {"gone\n3\n", 0, "gone", 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(root + "/variants/last-selection.txt") << c.text;
    char got[64] = "";
    int p = 0;
    EXPECT_EQ(vexal_variant_load_last_selection(root.c_str(), got, sizeof got, &p), c.result);
    EXPECT_STREQ(got, c.id);
    EXPECT_EQ(p, c.profile);
  }
  EXPECT_EQ(vexal_variant_load_last_selection(path("none").c_str(), id, sizeof id, &profile), 0);
}

TEST_F(VariantRegistry, ChecksOfDeclaredVariants) {
  std::string copier = path("source.smc");
  write_file(copier, rom_.file_bytes(true));  // 512-byte copier header in front
  write_file(path("bad.ips"), {'N', 'O', 'T', ' ', 'A', ' ', 'P', 'A', 'T', 'C', 'H'});
  struct Case {
    const char *name;
    std::function<void(ContentVariantDeclaration &)> edit;
    bool feature_on;
    std::string resource;
    bool launched;
    const char *status;
  };
  const Case cases[] = {
      {"ready", [](ContentVariantDeclaration &) {}, true, "", true, ""},
      {"feature off", [](ContentVariantDeclaration &) {}, false, "", true, "enable it in Mods"},
      {"module", [](ContentVariantDeclaration &d) { snprintf(d.module, 64, "nope"); }, true, "",
       true, "module 'nope' is not part of this build"},
      {"no resource path", [](ContentVariantDeclaration &d) { snprintf(d.source_rom, 64, "rom"); },
       true, "", true, "select the required ROM in Mods"},
      {"resource missing", [](ContentVariantDeclaration &d) { snprintf(d.source_rom, 64, "rom"); },
       true, "/nonexistent/x.smc", true, "ROM file not found"},
      {"resource with copier header",
       [](ContentVariantDeclaration &d) { snprintf(d.source_rom, 64, "rom"); }, true, copier, false,
       ""},
      {"no source", [](ContentVariantDeclaration &) {}, true, "", false, "no source ROM"},
      {"source digest", [](ContentVariantDeclaration &d) { d.source_sha256[0] ^= 1; }, true, "",
       true, "ROM does not match the required image"},
      {"patch missing",
       [&](ContentVariantDeclaration &d) {
         snprintf(d.patch_path, 1024, "%s/no.ips", "/nonexistent");
       },
       true, "", true, "patch file missing"},
      {"patch invalid",
       [&](ContentVariantDeclaration &d) {
         snprintf(d.patch_path, 1024, "%s", path("bad.ips").c_str());
       },
       true, "", true, "patch is not a valid IPS or BPS file"},
      {"patched digest", [](ContentVariantDeclaration &d) { d.patch_target_sha256[5] ^= 1; }, true,
       "", true, "patched ROM does not match its declared digest"},
      {"image vs module",
       [](ContentVariantDeclaration &d) {
         d.patch_path[0] = 0;  // unpatched copy of the source
       },
       true, "", true, "image does not match module 'testmod'"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ContentVariantDeclaration d = patched_declaration("hack");
    c.edit(d);
    ContentVariant *v = declare(d);
    ASSERT_NE(v, nullptr);
    g_feature_on = c.feature_on;
    g_resource = c.resource;
    vexal_variant_refresh(c.launched ? source_.data() : nullptr, c.launched ? source_.size() : 0);
    EXPECT_STREQ(v->status, c.status);
    EXPECT_EQ(v->ready, c.status[0] ? 0u : 1u);
    if (c.feature_on) {
      EXPECT_EQ(v->program_module, d.module[0] == 'n' ? nullptr : &module_);
    }
  }
}

TEST_F(VariantRegistry, ActivationOfADeclaredVariant) {
  ContentVariant *base = vexal_variant_register_builtin("base", 0, 0, 0, 0, 0, 0, 0);
  ContentVariantDeclaration d = patched_declaration("hack");
  snprintf(d.save_namespace, 64, "hackns");
  d.boot_poke_count = 1;
  d.boot_pokes[0].address = 0x7E0100;
  d.boot_pokes[0].value = 0x42;
  d.boot_entry = 0x008000;
  ContentVariant *v = declare(d);

  const uint8_t *image = nullptr;
  size_t length = 0;
  int owned = -1;
  char error[160];
  testing::internal::CaptureStderr();
  ASSERT_EQ(vexal_variant_prepare("hack", 2, source_.data(), source_.size(), &image, &length,
                                  &owned, error, sizeof error),
            1);
  std::string saves = dir_.string() + "/variants/hackns/p2";
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[variant] active 'hack' (module testmod) profile 2 saves=" + saves + "\n");
  EXPECT_STREQ(error, "");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(owned, 1);
  ASSERT_EQ(length, patched_.size());
  EXPECT_EQ(memcmp(image, patched_.data(), length), 0);
  free(const_cast<uint8_t *>(image));

  const std::vector<std::string> calls = {
      "boot 1", "reset", "driver record hack", "register", "save root " + saves, "ensure"};
  EXPECT_EQ(g_m.calls, calls);
  EXPECT_EQ(g_m.policy.pokes[0].address, 0x7E0100u);
  EXPECT_EQ(g_m.policy.pokes[0].value, 0x42);
  EXPECT_EQ(g_m.policy.entry, 0x008000u);
  EXPECT_EQ(g_m.registered, driver_record());
  EXPECT_EQ(vexal_variant_active(), v);
  EXPECT_EQ(vexal_variant_active_profile(), 2);
  EXPECT_EQ(v->ready, 1u);
  EXPECT_EQ(vexal_program_module_active(), &module_);
  EXPECT_TRUE(fs::is_directory(saves));
  EXPECT_EQ(read_text(dir_.string() + "/variants/last-selection.txt"), "hack\n2\n");

  // Back to the built-in variant: its bound record is registered, profile 1
  // saves to the base root kept from the first activation, the policy is cleared.
  char own_storage = 0;
  const RtlGameInfo *own = reinterpret_cast<const RtlGameInfo *>(&own_storage);
  vexal_variant_bind_game_info("main", own);
  g_m.calls.clear();
  testing::internal::CaptureStderr();
  ASSERT_EQ(vexal_variant_prepare("base", 0, source_.data(), source_.size(), &image, &length,
                                  &owned, error, sizeof error),
            1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(image, source_.data());
  EXPECT_EQ(owned, 0);
  EXPECT_EQ(vexal_variant_active(), base);
  EXPECT_EQ(vexal_variant_active_profile(), 1);
  const std::vector<std::string> back = {"boot none", "reset", "register",
                                         "save root " + dir_.string(), "ensure"};
  EXPECT_EQ(g_m.calls, back);
  EXPECT_EQ(g_m.registered, own);
  EXPECT_EQ(read_text(dir_.string() + "/variants/last-selection.txt"), "base\n1\n");
}

TEST_F(VariantRegistry, SavePathThatDoesNotFitIsRefused) {
  g_m.root = "/" + std::string(80, 'r');
  vexal_variant_register_builtin("base", 0, 0, 0, 0, 0, 0, 0);
  vexal_variant_register_builtin("long-variant-name", 0, 0, 0, 0, 0, 0, 0);
  const uint8_t *image = nullptr;
  char error[160];
  EXPECT_EQ(vexal_variant_prepare("long-variant-name", 2, source_.data(), source_.size(), &image,
                                  nullptr, nullptr, error, sizeof error),
            0);
  EXPECT_STREQ(error, "save directory path too long");
  EXPECT_STREQ(vexal_variant_active()->id, "base");
  EXPECT_TRUE(g_m.calls.empty());
}

TEST_F(VariantRegistry, FailedActivationsChangeNothing) {
  ContentVariant *base = vexal_variant_register_builtin("base", 0, 0, 0, 0, 0, 0, 0);
  ContentVariantDeclaration d = patched_declaration("hack");
  d.source_sha256[0] ^= 1;
  ContentVariant *v = declare(d);
  v->ready = 1;
  const uint8_t *image = nullptr;
  size_t length = 0;
  int owned = 0;
  char error[160];
  struct Case {
    const char *id;
    bool out;
    bool rom;
    const char *error;
  } cases[] = {
      {nullptr, true, true, "invalid variant request"},
      {"base", false, true, "invalid variant request"},
      {"nobody", true, true, "unknown variant"},
      {"base", true, false, "no launched ROM"},
      {"hack", true, true, "ROM does not match the required image"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(
        vexal_variant_prepare(c.id, 1, c.rom ? source_.data() : nullptr, c.rom ? source_.size() : 0,
                              c.out ? &image : nullptr, &length, &owned, error, sizeof error),
        0);
    EXPECT_STREQ(error, c.error);
    EXPECT_EQ(vexal_variant_active(), base);
  }
  EXPECT_EQ(v->ready, 0u);
  EXPECT_FALSE(fs::exists(dir_ / "variants"));
}

TEST_F(VariantRegistry, GameInfoBindings) {
  char storage[17];
  const RtlGameInfo *records[17];
  for (int i = 0; i < 17; ++i) {
    records[i] = reinterpret_cast<const RtlGameInfo *>(&storage[i]);
    vexal_variant_bind_game_info(("m" + std::to_string(i)).c_str(), records[i]);
  }
  vexal_variant_bind_game_info("", records[0]);
  vexal_variant_bind_game_info(nullptr, records[0]);
  ContentVariant *v = vexal_variant_register_builtin("v", 0, "m3", 0, 0, 0, 0, 0);
  EXPECT_EQ(vexal_variant_game_info_for(v), records[3]);
  vexal_variant_bind_game_info("m3", records[5]);
  EXPECT_EQ(vexal_variant_game_info_for(v), records[5]);
  ContentVariant *late = vexal_variant_register_builtin("late", 0, "m16", 0, 0, 0, 0, 0);
  EXPECT_EQ(vexal_variant_game_info_for(late), driver_record());  // the 17th was not bound
  EXPECT_EQ(g_m.calls.back(), "driver record late");
}

}  // namespace
