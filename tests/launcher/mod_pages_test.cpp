// The Mods view's pages over a scripted provider: search and order of the
// lists, option editors, author links, resource picks and the prompt for
// required files, Disable all, selection repair and the packages page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "launcher/launcher_imgui_features.h"
#include "launcher/launcher_imgui_modpages.h"
#include "launcher/launcher_imgui_mods.h"
#include "launcher/launcher_imgui_resources.h"
#include "launcher/launcher_theme.h"
#include "launcher_test_model.h"
#include "mod_provider_fake.h"
#include "support/imgui_headless.h"

namespace {
struct Pick {
  int kind;
  std::string title;
  std::vector<std::string> patterns;
  std::string label;  // "(null)" for none
  ModPickCallback callback;
};

class ModPages : public ::testing::Test {
 protected:
  void SetUp() override {
    t.m->mod_provider = &fake.table;
    theme = launcher_theme_for("vexal");
    mod_pages_set_pick_hook([this](int kind, const char *title,
                                   const std::vector<std::string> &patterns, const char *label,
                                   ModPickCallback cb) {
      picks.push_back({kind, title ? title : "(null)", patterns, label ? label : "(null)",
                       std::move(cb)});
    });
    mod_pages_set_url_hook([this](const char *url, std::string *) {
      urls.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    mod_pages_set_pick_hook(nullptr);
    mod_pages_set_url_hook(nullptr);
  }
  // The pages draw into the current window: give them one covering the display.
  static void in_window(const std::function<void()> &body) {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("Mods", nullptr, ImGuiWindowFlags_NoDecoration);
    body();
    ImGui::End();
  }
  ImguiHeadless::Draw features() {
    return [this] { in_window([this] { draw_mod_features(t.m, theme); }); };
  }
  ImguiHeadless::Draw packages() {
    return [this] { in_window([this] { draw_mod_packages(t.m, theme); }); };
  }
  // The ID of an item inside nested ID scopes of a child window.
  ImGuiID nested(const char *child, std::initializer_list<const char *> scopes,
                 const char *label) {
    ImGuiWindow *w = ui.window(child);
    if (!w) return 0;
    ImGuiID seed = w->ID;
    for (const char *s : scopes) seed = ImHashStr(s, 0, seed);
    return ImHashStr(label, 0, seed);
  }
  std::string status() const { return t.m->mod_status_text; }

  TestModel t;
  FakeModProvider fake;
  LauncherTheme theme{};
  ImguiHeadless ui;
  std::vector<Pick> picks;
  std::vector<std::string> urls;
};

RevozeLauncherCModFeature feature_rec(const char *group, const char *name, const char *pkg,
                                      const char *id) {
  RevozeLauncherCModFeature f{};
  snprintf(f.group, sizeof f.group, "%s", group);
  snprintf(f.name, sizeof f.name, "%s", name);
  snprintf(f.package_id, sizeof f.package_id, "%s", pkg);
  snprintf(f.id, sizeof f.id, "%s", id);
  return f;
}
}  // namespace

TEST(ModSearch, PackagesMatchLowerCasedJoinedFields) {
  RevozeLauncherCModPackage p{};
  snprintf(p.name, sizeof p.name, "Hero Palette");
  snprintf(p.id, sizeof p.id, "hero.pal");
  snprintf(p.author, sizeof p.author, "robin");
  snprintf(p.description, sizeof p.description, "Recolours the tunic.");
  const struct {
    const char *query;
    bool match;
  } cases[] = {{"", true},          {"ROBIN", true},          {"tunic hero", false},
               {"palette hero.pal", true}, {"robin recolours", true}, {"tunic!", false},
               {"  ", false}};
  for (const auto &c : cases) EXPECT_EQ(mod_text_matches(c.query, p), c.match) << c.query;
}

TEST(ModSearch, FeaturesAlsoMatchStatusAndTierWord) {
  RevozeLauncherCModFeature f = feature_rec("Visual", "Wide view", "pkg.a", "wide");
  snprintf(f.status, sizeof f.status, "Needs attention");
  EXPECT_TRUE(mod_feature_text_matches("attention", f));
  EXPECT_TRUE(mod_feature_text_matches("wide visual", f));
  EXPECT_FALSE(mod_feature_text_matches("experimental", f));
  f.reserved1 = 1;  // the maturity tier word joins the text
  EXPECT_TRUE(mod_feature_text_matches("experimental", f));
  f.reserved1 = 2;
  EXPECT_TRUE(mod_feature_text_matches("develop", f));
}

TEST(ModOrder, GroupThenNameThenPackageThenIdStably) {
  std::vector<ModFeatureListItem> rows;
  const RevozeLauncherCModFeature recs[] = {
      feature_rec("Visual", "Zoom", "b.pkg", "z"), feature_rec("Visual", "Zoom", "a.pkg", "z2"),
      feature_rec("", "Tweak", "c.pkg", "t"),      feature_rec("Visual", "Zoom", "a.pkg", "z1"),
      feature_rec("Audio", "Mix", "a.pkg", "m"),   feature_rec("Visual", "Zoom", "a.pkg", "z1")};
  for (int i = 0; i < 6; i++) rows.push_back({i, recs[i]});
  std::stable_sort(rows.begin(), rows.end(), mod_feature_less);
  std::vector<int> order;
  for (auto &r : rows) order.push_back(r.index);
  EXPECT_EQ(order, (std::vector<int>{2, 4, 3, 5, 1, 0}));
}

TEST_F(ModPages, IntegerOptionCommitsOnTheStepGridWithinRange) {
  auto &f = fake.add_feature("pkg", "feat", "Speed");
  auto o = FakeModProvider::option("speed", "Speed", 2, "abc");
  o.min = 0;
  o.max = 100;
  o.step = 10;
  f.options.push_back(o);
  f.rec.option_count = 1;
  auto draw = features();
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("Speed")) << ui.text();
  const ImGuiID field = nested("##mod_feature_detail", {"speed", "##integer"}, "##value");
  const struct {
    const char *typed, *committed;
  } cases[] = {{"57", "50"}, {"250", "100"}, {"-5", "0"}, {"30", "30"}};
  for (const auto &c : cases) {
    ASSERT_TRUE(ui.click(field, draw)) << c.typed;
    ui.key(ImGuiKey_A, true);  // select all, then type over it
    ui.key_mods(true, false, false);
    ui.frame(draw);
    ui.key(ImGuiKey_A, false);
    ui.key_mods(false, false, false);
    ui.type_text(c.typed);
    ui.frame(draw);
    ui.press_key(ImGuiKey_Enter, draw);
    ui.frame(draw);
    ASSERT_FALSE(fake.calls.empty()) << c.typed;
    EXPECT_EQ(fake.calls.back(), std::string("option pkg/feat/speed = ") + c.committed);
  }
  // Step buttons commit at once: "+" from 30 gives 40.
  const size_t before = fake.calls.size();
  ASSERT_TRUE(ui.click(nested("##mod_feature_detail", {"speed", "##integer"}, "+"), draw));
  ASSERT_EQ(fake.calls.size(), before + 1);
  EXPECT_EQ(fake.calls.back(), "option pkg/feat/speed = 40");
}

TEST_F(ModPages, BooleanAndChoiceOptionsAndRefusals) {
  auto &f = fake.add_feature("pkg", "feat", "Look");
  f.options.push_back(FakeModProvider::option("glow", "Glow", 0, "True"));
  f.options.push_back(FakeModProvider::option("tone", "Tone", 1, "sepia"));
  f.rec.option_count = 2;
  fake.choices.push_back({"warm", "Warm"});
  fake.choices.push_back({"cool", ""});
  auto draw = features();
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("sepia")) << ui.text();  // raw value when no choice matches
  ASSERT_TRUE(ui.click(nested("##mod_feature_detail", {"glow"}, "Glow"), draw));
  EXPECT_EQ(fake.calls.back(), "option pkg/feat/glow = true");  // "True" read as unticked

  fake.error = "Locked by the lobby.";
  ASSERT_TRUE(ui.click(nested("##mod_feature_detail", {"glow"}, "Glow"), draw));
  EXPECT_EQ(fake.calls.back(), "option pkg/feat/glow = false");
  EXPECT_EQ(status(), "Locked by the lobby.");
  fake.error.clear();
  fake.features[0].options[1] = FakeModProvider::option("tone", "Tone", 1, "cool");
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("cool")) << ui.text();  // a choice with no label shows its value
}

TEST_F(ModPages, LockedOptionsAreNeverSent) {
  auto &f = fake.add_feature("pkg", "feat", "Look");
  auto o = FakeModProvider::option("glow", "Glow", 0, "false");
  o.zero1 = 1;
  f.options.push_back(o);
  f.rec.option_count = 1;
  auto draw = features();
  ui.frame(draw);
  ui.click(nested("##mod_feature_detail", {"glow"}, "Glow"), draw);
  EXPECT_TRUE(std::none_of(fake.calls.begin(), fake.calls.end(),
                           [](const std::string &c) { return c.rfind("option", 0) == 0; }));
}

TEST_F(ModPages, TextOptionCommitsWhenEditingEnds) {
  auto &f = fake.add_feature("pkg", "feat", "Name");
  f.options.push_back(FakeModProvider::option("title", "Title", 3, "Hero"));
  f.rec.option_count = 1;
  auto draw = features();
  ui.frame(draw);
  const ImGuiID field = nested("##mod_feature_detail", {"title"}, "##text");
  ASSERT_TRUE(ui.click(field, draw));
  ui.type_text("ine");
  ui.frame(draw);
  ui.frame(draw);
  EXPECT_TRUE(fake.calls.empty());
  ui.press_key(ImGuiKey_Enter, draw);
  ui.frame(draw);
  ASSERT_EQ(fake.calls.size(), 1u);
  EXPECT_EQ(fake.calls.back(), "option pkg/feat/title = Heroine");
}

TEST_F(ModPages, AuthorLinksFollowTheTextOrder) {
  RevozeLauncherCModFeature &f = fake.add_feature("pkg", "feat", "Wide").rec;
  snprintf(f.author, sizeof f.author, "Ann and Bo, with Cy");
  // Bo's link first in the list, Ann's second; Cy's has no address.
  snprintf(f.author_links[0], 64, "Bo");
  snprintf(f.author_links[0] + 64, 256, "https://bo.example/");
  snprintf(f.author_links[1], 64, "Ann");
  snprintf(f.author_links[1] + 64, 256, "https://ann.example/");
  snprintf(f.author_links[2], 64, "Cy");
  f.author_link_count = 3;
  auto draw = features();
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("by: Ann and Bo, with Cy")) << ui.text();
  ImGuiWindow *pane = ui.window("##mod_feature_detail");
  ASSERT_NE(pane, nullptr);
  auto link = [&](int index, const char *name) {
    return ImHashStr(name, 0, ImHashData(&index, sizeof index, pane->ID));
  };
  ASSERT_TRUE(ui.click(link(1, "Ann"), draw));
  ASSERT_TRUE(ui.click(link(0, "Bo"), draw));
  EXPECT_FALSE(ui.item_rect(link(2, "Cy"), draw).has_value());  // plain text
  EXPECT_EQ(urls, (std::vector<std::string>{"https://ann.example/", "https://bo.example/"}));
}

TEST_F(ModPages, ResourcePickSplitsPatternsAndReportsTheProvidersVerdict) {
  auto &f = fake.add_feature("pkg", "feat", "Music");
  auto r = FakeModProvider::resource("rom", "Other game ROM", 1);
  snprintf(r.file_patterns, sizeof r.file_patterns, "*.sfc, *.smc,,*.bin");
  f.resources.push_back(r);
  std::vector<std::string> done;
  auto completion = [&](const char *path, bool ok) {
    done.push_back(std::string(path ? path : "(null)") + (ok ? " ok" : " no"));
  };
  pick_mod_feature_resource(t.m, "pkg", "feat", r, completion);
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].kind, 0);
  EXPECT_EQ(picks[0].title, "Other game ROM");
  EXPECT_EQ(picks[0].patterns, (std::vector<std::string>{"*.sfc", " *.smc", "*.bin"}));
  EXPECT_EQ(picks[0].label, "(null)");
  picks[0].callback("/games/other.sfc");
  EXPECT_EQ(status(), "Other game ROM verified. Changes apply on PLAY.");
  EXPECT_EQ(fake.calls.back(), "path rom = /games/other.sfc");

  fake.refuse_paths = true;
  fake.error = "Not the expected dump.";
  pick_mod_feature_resource(t.m, "pkg", "feat", r, completion);
  picks[1].callback("/games/wrong.sfc");
  EXPECT_EQ(status(), "Not the expected dump.");
  launcher_copy_text(t.m->mod_status_text, 256, "kept");
  pick_mod_feature_resource(t.m, "pkg", "feat", r, completion);
  picks[2].callback(nullptr);
  EXPECT_EQ(status(), "kept");
  EXPECT_EQ(done, (std::vector<std::string>{"/games/other.sfc ok", "/games/wrong.sfc no",
                                            "(null) no"}));
}

TEST_F(ModPages, OnlyExactFolderKindsPickFolders) {
  const struct {
    const char *kind;
    int pick;
  } cases[] = {{"directory", 2}, {"folder", 2}, {"Folder", 0}, {"dir", 0}, {"", 0}};
  for (const auto &c : cases) {
    auto r = FakeModProvider::resource("data", "Data", 1);
    snprintf(r.format, sizeof r.format, "%s", c.kind);
    snprintf(r.file_description, sizeof r.file_description, "Data files");
    picks.clear();
    pick_mod_feature_resource(t.m, "pkg", "feat", r, nullptr);
    ASSERT_EQ(picks.size(), 1u) << c.kind;
    EXPECT_EQ(picks[0].kind, c.pick) << c.kind;
    EXPECT_EQ(picks[0].label, c.pick == 2 ? "(null)" : "Data files") << c.kind;
  }
}

TEST_F(ModPages, SwitchingOnAFeatureAsksForEachMissingRequiredFile) {
  auto &f = fake.add_feature("pkg", "feat", "Music");
  f.resources.push_back(FakeModProvider::resource("a", "First", 1));
  f.resources.push_back(FakeModProvider::resource("b", "Second", 1, "/have/second"));
  f.resources.push_back(FakeModProvider::resource("o", "Optional", 0));
  f.resources.push_back(FakeModProvider::resource("c", "Third", 1));
  auto draw = features();
  ui.frame(draw);
  const ImGuiID box = nested("##mod_feature_list", {"##general", "pkg", "feat"}, "##enabled");
  ASSERT_TRUE(ui.click(box, draw));
  EXPECT_EQ(fake.calls.front(), "enable pkg/feat 1");
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].title, "First");
  picks[0].callback("/x/first");
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_EQ(picks[1].title, "Third");
  picks[1].callback("/x/third");
  EXPECT_EQ(picks.size(), 2u);
  EXPECT_EQ(status(), "Third verified. Changes apply on PLAY.");

  // A cancel names the file and ends the walk.
  f.resources[0].path[0] = 0;
  picks.clear();
  prompt_missing_mod_resources(t.m, "pkg", "feat", 0);
  ASSERT_EQ(picks.size(), 1u);
  picks[0].callback(nullptr);
  EXPECT_EQ(picks.size(), 1u);
  EXPECT_EQ(status(), "First not selected. Select it under Files before PLAY.");
}

TEST_F(ModPages, FilesSectionOffersClearOnlyForChosenOptionalFiles) {
  auto &f = fake.add_feature("pkg", "feat", "Music");
  f.resources.push_back(FakeModProvider::resource("req", "Needed", 1, "/a/b/needed.bin"));
  f.resources.push_back(FakeModProvider::resource("opt", "Extra", 0, "C:\\x\\extra.dat"));
  f.resources.push_back(FakeModProvider::resource("none", "Unset", 0));
  auto draw = features();
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("Needed")) << ui.text();
  EXPECT_TRUE(ui.shows_text("needed.bin"));
  EXPECT_TRUE(ui.shows_text("Extra (optional)"));
  EXPECT_TRUE(ui.shows_text("extra.dat"));
  EXPECT_TRUE(ui.shows_text("Not selected"));
  const char *pane = "##mod_feature_detail";
  EXPECT_FALSE(ui.item_rect(nested(pane, {"req"}, "Clear selection"), draw).has_value());
  EXPECT_FALSE(ui.item_rect(nested(pane, {"none"}, "Clear selection"), draw).has_value());
  ASSERT_TRUE(ui.click(nested(pane, {"opt"}, "Clear selection"), draw));
  EXPECT_EQ(fake.calls.back(), "path opt = ");
  EXPECT_EQ(status(), "Extra selection cleared. Changes apply on PLAY.");
  ASSERT_TRUE(ui.click(nested(pane, {"none"}, "Select file"), draw));
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].title, "Unset");
}

TEST_F(ModPages, DisableAllIsAllOrNothing) {
  for (const char *id : {"a", "b", "c", "d", "e"}) fake.add_feature("pkg", id, id).rec.enabled = 1;
  fake.features[1].rec.enabled = 0;  // a, c, d, e are on
  fake.refuse_enable_at = 2;         // the third switch-off (d) fails
  fake.error = "d is required by e.";
  auto draw = features();
  ASSERT_TRUE(ui.click("Disable all", draw));
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"enable pkg/a 0", "enable pkg/c 0",
                                                  "enable pkg/d 0", "enable pkg/c 1",
                                                  "enable pkg/a 1"}));
  EXPECT_EQ(status(), "d is required by e.");
  for (int i : {0, 2, 3, 4}) EXPECT_EQ(fake.features[size_t(i)].rec.enabled, 1) << i;

  fake.features.clear();
  fake.calls.clear();
  ASSERT_TRUE(ui.click("Disable all", draw));
  EXPECT_TRUE(fake.calls.empty());
  EXPECT_EQ(status(), "All mod features disabled. Changes apply on PLAY.");
}

TEST_F(ModPages, FeatureSelectionIsRepairedButSurvivesASearch) {
  fake.add_feature("pkg", "z", "Zoom", "Visual");
  fake.add_feature("pkg", "a", "Audio boost", "Audio");
  fake.add_feature("pkg", "h", "Hidden", "Visual").rec.hidden = 1;  // off and hidden: not listed
  auto draw = features();
  t.m->selected_mod_feature = 7;  // past the end: clamped to 2, which is not listed
  ui.frame(draw);
  EXPECT_EQ(t.m->selected_mod_feature, 1);  // the first sorted row (Audio)
  t.m->selected_mod_feature = 0;
  launcher_copy_text(t.m->mod_search, sizeof t.m->mod_search, "audio");
  ui.frame(draw);
  EXPECT_EQ(t.m->selected_mod_feature, 0);
  EXPECT_TRUE(ui.shows_text("Zoom"));  // the detail pane still shows it
  launcher_copy_text(t.m->mod_search, sizeof t.m->mod_search, "nothing like it");
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("No matching features.")) << ui.text();
  fake.features.clear();
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("No mod features installed."));
  EXPECT_TRUE(ui.shows_text("Install or select a feature to configure it."));
  EXPECT_EQ(t.m->selected_mod_feature, 0);
}

TEST_F(ModPages, CameraFeatureOffersTheControllerPageOnlyWhenOn) {
  auto &f = fake.add_feature("pkg", "cam", "Free camera");
  f.rec.reserved0 = 1;  // adds live camera input
  auto draw = features();
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("Enable this feature to expose its camera bindings"));
  EXPECT_FALSE(ui.item_rect("Review Camera Bindings", draw).has_value());
  f.rec.enabled = 1;
  ASSERT_TRUE(ui.click("Review Camera Bindings", draw));
  EXPECT_EQ(t.m->view, kLauncherViewController);
  EXPECT_EQ(t.m->config_player, 0);
}

TEST_F(ModPages, InstallUsesTheProvidersExtensionOrTheFallback) {
  fake.add_package("pkg.one", "One");
  auto draw = packages();
  ASSERT_TRUE(ui.click("Install .vexalmod", draw));
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].patterns, (std::vector<std::string>{"*.vexalmod"}));
  EXPECT_EQ(picks[0].label, "VididUdurav mod package (.vexalmod)");
  EXPECT_EQ(picks[0].title, "Install Mod Package");
  picks[0].callback("/dl/new.vexalmod");
  EXPECT_EQ(fake.calls.back(), "install /dl/new.vexalmod");
  EXPECT_EQ(status(), "Package installed. Changes apply when you press PLAY.");
  fake.error = "Not a mod package.";
  picks[0].callback("/dl/bad.zip");
  EXPECT_EQ(status(), "Not a mod package.");
  picks[0].callback(nullptr);  // a cancel changes nothing
  EXPECT_EQ(fake.calls.back(), "install /dl/bad.zip");

  fake.table.archive_extension = "";
  ASSERT_TRUE(ui.click("Install .sorvexmod", draw));
  EXPECT_EQ(picks.back().patterns, (std::vector<std::string>{"*.sorvexmod"}));
  EXPECT_EQ(picks.back().label, "SorvexRevoze mod package (.sorvexmod)");
}

TEST_F(ModPages, PackagesPageSelectionVersionsAndRemoval) {
  auto draw = packages();
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("No matching packages.")) << ui.text();
  EXPECT_TRUE(ui.shows_text("Install or select a package to configure it."));

  auto &one = fake.add_package("pkg.one", "One", "2.0");
  one.rec.removable = 1;
  one.versions = {{"1.0", 0, 1}, {"2.0", 1, 1}};
  fake.add_package("pkg.two", "Two", "1.0").versions = {{"1.0", 1, 1}};
  t.m->selected_mod_package = 5;
  ui.frame(draw);
  EXPECT_EQ(t.m->selected_mod_package, 0);
  EXPECT_TRUE(ui.item_rect("##mod_version", draw).has_value());
  t.m->selected_mod_package = 1;
  launcher_copy_text(t.m->mod_search, sizeof t.m->mod_search, "one");
  ui.frame(draw);
  EXPECT_EQ(t.m->selected_mod_package, 1);  // hidden by the search only: kept
  EXPECT_FALSE(ui.item_rect("##mod_version", draw).has_value());  // one version: no combo
  t.m->mod_search[0] = 0;

  t.m->selected_mod_package = 0;
  ASSERT_TRUE(ui.click("Remove", draw));
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("Remove One 2.0 from this installation?")) << ui.text();
  ImGuiWindow *popup = ui.window("Remove mod package?");
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(ui.click(ImguiHeadless::id_in(popup, "Remove"), draw));
  EXPECT_EQ(fake.calls.back(), "remove pkg.one 2.0");
  EXPECT_EQ(t.m->selected_mod_package, 0);
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("Two")) << ui.text();
}

TEST_F(ModPages, LaunchCommitStopsPlayWithTheProvidersReason) {
  launcher_copy_text(t.m->rom_path, sizeof t.m->rom_path, "/roms/game.vxc");
  t.m->rom_chosen = 1;
  EXPECT_TRUE(mod_commit_launch(t.m));
  ASSERT_FALSE(fake.calls.empty());
  EXPECT_EQ(fake.calls.back().rfind("commit ", 0), 0u);
  fake.refuse_commit = true;
  EXPECT_FALSE(mod_commit_launch(t.m));
  EXPECT_EQ(status(), "The mod operation failed.");
  fake.error = "Two mods patch the same routine.";
  EXPECT_FALSE(mod_commit_launch(t.m));
  EXPECT_EQ(status(), "Two mods patch the same routine.");
  t.m->mod_provider = nullptr;
  EXPECT_TRUE(mod_commit_launch(t.m));
}

TEST_F(ModPages, ASearchOpensClosedSectionsAndTheyStayOpen) {
  fake.add_feature("pkg", "zoom", "Zoom", "Visual");
  fake.add_feature("pkg", "mix", "Mixer", "Audio");
  auto draw = features();
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("Zoom")) << ui.text();
  ImGuiWindow *list = ui.window("##mod_feature_list");
  ASSERT_NE(list, nullptr);
  const ImGuiID visual = ImHashStr("Visual###section", 0, ImHashStr("Visual", 0, list->ID));
  ASSERT_TRUE(ui.click(visual, draw));  // the player closes the section
  ui.frame(draw);
  EXPECT_FALSE(ui.shows_text("Zoom\npkg Pack")) << ui.text();
  launcher_copy_text(t.m->mod_search, sizeof t.m->mod_search, "o");
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("Zoom\npkg Pack")) << ui.text();
  t.m->mod_search[0] = 0;
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("Zoom\npkg Pack")) << ui.text();
}
