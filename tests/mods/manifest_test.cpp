#include <gtest/gtest.h>

#include "mod_test_util.h"

using namespace VididUdurav;
using modtest::base_manifest;

namespace {

struct ManifestCase {
  const char *name;
  std::string text;  // whole manifest
  std::string error;
};

void PrintTo(const ManifestCase &c, std::ostream *os) {
  *os << c.name;
}

std::string with(const std::string &extra) {
  return base_manifest() + extra;
}

const std::string kOtherFeature = "[[feature]]\nid = \"alt\"\nname = \"Alt\"\n";

std::vector<ManifestCase> cases() {
  return {
      {"OnlyPackageTable", "format_version = 1\nid = \"p\"\nversion = \"1\"\nname = \"P\"\n",
       "manifest is missing required package fields"},
      {"FormatVersionTwo", "# header\n\nformat_version = 2\n",
       "invalid or unsupported manifest field 'format_version' on line 3"},
      {"PackageKeyAfterFeature", with("author = \"x\"\n"),
       "invalid or unsupported manifest field 'author' on line 11"},
      {"SingleBracketHeader", with("[feature]\n"), "invalid manifest line 11"},
      {"LineWithoutEquals", with("\n# note\nid\n"), "invalid manifest line 13"},
      {"UnknownSection", with("[[bogus]]\n"), "unsupported manifest section [[bogus]]"},
      {"ChoiceBeforeOption", with("[[option.choice]]\n"), "option.choice appears before option"},
      {"UnknownChoiceDefault",
       with("[[option]]\nfeature = \"main\"\nid = \"mode\"\nlabel = \"Mode\"\ntype = \"choice\"\n"
            "default = \"x\"\n[[option.choice]]\nvalue = \"a\"\nlabel = \"A\"\n"),
       "Mode has an unknown choice"},
      {"IntegerWithoutDefault",
       with("[[option]]\nfeature = \"main\"\nid = \"n\"\nlabel = \"Count\"\ntype = \"integer\"\n"
            "min = 1\nmax = 8\nstep = 1\n"),
       "Count is outside its allowed range"},
      {"BooleanDefaultWrong",
       with("[[option]]\nfeature = \"main\"\nid = \"b\"\nlabel = \"Flag\"\ndefault = 3\n"),
       "Flag must be true or false"},
      {"UnknownOptionType",
       with("[[option]]\nfeature = \"main\"\nid = \"b\"\nlabel = \"Flag\"\ntype = \"float\"\n"),
       "invalid or unsupported manifest field 'type' on line 15"},
      {"ChoiceWithEmptyLabel",
       with("[[option]]\nfeature = \"main\"\nid = \"m\"\nlabel = \"M\"\ntype = \"choice\"\n"
            "default = \"a\"\n[[option.choice]]\nvalue = \"a\"\n"),
       "choice option has no valid choices"},
      {"OptionOfUnknownFeature", with("[[option]]\nfeature = \"zzz\"\nid = \"b\"\nlabel = \"F\"\n"),
       "manifest has an invalid option"},
      {"NinePokes",
       with("[[variant]]\nfeature = \"main\"\nid = \"v\"\nmodule = \"m\"\n"
            "boot_pokes = \"1=1,2=2,3=3,4=4,5=5,6=6,7=7,8=8,9=9\"\n"),
       "invalid or unsupported manifest field 'boot_pokes' on line 15"},
      {"PokeWithoutEquals",
       with("[[variant]]\nfeature = \"main\"\nid = \"v\"\nmodule = \"m\"\nboot_pokes = \"0x10\"\n"),
       "invalid or unsupported manifest field 'boot_pokes' on line 15"},
      {"PokeValueTooLarge",
       with("[[variant]]\nfeature = \"main\"\nid = \"v\"\nmodule = \"m\"\n"
            "boot_pokes = \"0x10=0x1FF\"\n"),
       "invalid or unsupported manifest field 'boot_pokes' on line 15"},
      {"SelectorWramTooHigh",
       with("[[variant]]\nfeature = \"main\"\nid = \"v\"\nmodule = \"m\"\n"
            "selector_wram = \"0x20000=1\"\n"),
       "invalid or unsupported manifest field 'selector_wram' on line 15"},
      {"BootEntryTooHigh",
       with("[[variant]]\nfeature = \"main\"\nid = \"v\"\nmodule = \"m\"\n"
            "boot_entry = 0x1000000\n"),
       "invalid or unsupported manifest field 'boot_entry' on line 15"},
      {"PluginBeforeItsFeature",
       with("[[plugin]]\nfeature = \"alt\"\nid = \"velna-ombr.msu1\"\n" + kOtherFeature),
       "plugin has an invalid feature or id"},
      {"PluginWithBadId", with("[[plugin]]\nfeature = \"main\"\nid = \"Bad Id\"\n"),
       "plugin has an invalid feature or id"},
      {"DuplicateVariantAcrossFeatures",
       with(kOtherFeature + "[[variant]]\nfeature = \"main\"\nid = \"v\"\nmodule = \"m\"\n" +
            "[[variant]]\nfeature = \"alt\"\nid = \"v\"\nmodule = \"m\"\n"),
       "manifest has an invalid or duplicate variant"},
      {"SaveNamespaceLeavesRoot",
       with("[[variant]]\nfeature = \"main\"\nid = \"v\"\nmodule = \"m\"\n"
            "save_namespace = \"../../etc\"\n"),
       "variant 'v' has an invalid save_namespace"},
      {"SaveNamespaceAbsolute",
       with("[[variant]]\nfeature = \"main\"\nid = \"v\"\nmodule = \"m\"\n"
            "save_namespace = \"/tmp\"\n"),
       "variant 'v' has an invalid save_namespace"},
      {"VersionLeavesStore", base_manifest("pkg", "../evil"),
       "manifest has an invalid package version"},
      {"BadEscape", with("description = \"a\\q\"\n"),
       "invalid or unsupported manifest field 'description' on line 11"},
      {"BackslashBeforeClosingQuote", with("description = \"a\\\"\n"),
       "invalid or unsupported manifest field 'description' on line 11"},
      {"SingleQuotedString", with("name = 'Alt # not a string'\n"),
       "invalid or unsupported manifest field 'name' on line 11"},
      {"UpperCaseTargetDigest", base_manifest("pkg", "1.0", std::string(64, 'A')),
       "manifest has an invalid target"},
      {"DuplicateFeature", with("[[feature]]\nid = \"main\"\nname = \"Again\"\n"),
       "manifest has an invalid or duplicate feature"},
      {"BadSharedKey",
       with("[[resource]]\nfeature = \"main\"\nid = \"r\"\nlabel = \"R\"\nshared_key = \"A\"\n"),
       "manifest has an invalid shared resource key or sha256"},
      {"DuplicateResource",
       with("[[resource]]\nfeature = \"main\"\nid = \"r\"\nlabel = \"R\"\n"
            "[[external_rom]]\nfeature = \"main\"\nid = \"r\"\nlabel = \"R2\"\n"),
       "manifest has an invalid resource"},
      {"BadResourceSha1",
       with("[[resource]]\nfeature = \"main\"\nid = \"r\"\nlabel = \"R\"\n"
            "normalized_sha1 = \"abc\"\n"),
       "manifest has an invalid resource sha1"},
      {"ZeroSize", with("[[resource]]\nfeature = \"main\"\nid = \"r\"\nlabel = \"R\"\nsize = 0\n"),
       "invalid or unsupported manifest field 'size' on line 15"},
      {"PatchLeavesPackage",
       with("[[patch]]\nfeature = \"main\"\nid = \"p\"\nfile = \"../x.ips\"\n"),
       "manifest has an invalid patch"},
      {"PatchBadTarget",
       with("[[patch]]\nfeature = \"main\"\nid = \"p\"\nfile = \"x.ips\"\n"
            "target_sha256 = \"00\"\n"),
       "manifest has an invalid patch target_sha256"},
      {"VariantUnknownSourceRom",
       with("[[variant]]\nfeature = \"main\"\nid = \"v\"\nmodule = \"m\"\nsource_rom = \"r\"\n"),
       "variant 'v' names a source_rom that is not an external_rom of its feature"},
      {"VariantUnknownPatch",
       with(kOtherFeature + "[[patch]]\nfeature = \"alt\"\nid = \"p\"\nfile = \"x.ips\"\n" +
            "[[variant]]\nfeature = \"main\"\nid = \"v\"\nmodule = \"m\"\npatch = \"p\"\n"),
       "variant 'v' names a patch that is not declared by its feature"},
      {"WrongResolver", with("[[target]]\nresolver = \"declarative\"\n"),
       "invalid or unsupported manifest field 'resolver' on line 12"},
  };
}

class ManifestErrors : public testing::TestWithParam<ManifestCase> {};

TEST_P(ManifestErrors, RejectsWithExactText) {
  const ManifestCase &c = GetParam();
  TempDir tmp;
  const std::filesystem::path path = std::filesystem::path(tmp.path()) / "manifest.toml";
  modtest::write_text(path, c.text);
  Package p;
  std::string error;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(read_manifest(path, p, &error));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(error, c.error);
}

INSTANTIATE_TEST_SUITE_P(Table, ManifestErrors, testing::ValuesIn(cases()),
                         [](const auto &info) { return std::string(info.param.name); });

Package read_ok(const std::string &text) {
  TempDir tmp;
  const std::filesystem::path path = std::filesystem::path(tmp.path()) / "manifest.toml";
  modtest::write_text(path, text);
  Package p;
  std::string error;
  EXPECT_TRUE(read_manifest(path, p, &error)) << error;
  return p;
}

}  // namespace

TEST(Manifest, MissingFileNamesPath) {
  Package p;
  std::string error;
  EXPECT_FALSE(read_manifest("/nonexistent/manifest.toml", p, &error));
  EXPECT_EQ(error, "cannot open manifest: /nonexistent/manifest.toml");
}

TEST(Manifest, ReadsEverySectionAndFillsDefaults) {
  Package p = read_ok(
      "# a comment line\n"
      "format_version = 1 # trailing comment\n"
      "id = \"demo.pack\"\nversion = \"2.0\"\nname = \"Demo # not a comment\"\n"
      "resolver = \"declarative\"\nsave_compatibility = \"any\"\n"
      "description = \"line\\nnext \\\"q\\\" \\\\ \\t\"\n"
      "[[target]]\ngame_id = \"velna-ombr-us\"\nrom_sha256 = \"" +
      modtest::kRomSha +
      "\"\n"
      "[[feature]] # opens a feature\nid = \"main\"\nname = \"Main\"\ndefault_enabled = true\n"
      "[[feature]]\nid = \"hud\"\nname = \"HUD\"\ngroup = \"Look\"\npresentation_only = true\n"
      "[[plugin]]\nfeature = \"main\"\nid = \"velna-ombr.widescreen\"\n"
      "[[plugin]]\nfeature = \"main\"\nid = \"velna-ombr.msu1\"\n"
      "[[option]]\nfeature = \"main\"\nid = \"count\"\nlabel = \"Count\"\ntype = \"integer\"\n"
      "min = -4\nmax = 20\nstep = 4\ndefault = +008\n"
      "[[option]]\nfeature = \"hud\"\nid = \"style\"\nlabel = \"Style\"\ntype = \"choice\"\n"
      "default = \"b\"\n[[option.choice]]\nvalue = \"a\"\nlabel = \"A\"\n"
      "[[option.choice]]\nvalue = \"b\"\nlabel = \"B\"\n"
      "[[resource]]\nfeature = \"main\"\nid = \"music\"\nlabel = \"Music\"\nformat = \"folder\"\n"
      "identity = \"vexal.msu1.pack\"\nrequired = false\n"
      "[[external_rom]]\nfeature = \"main\"\nid = \"rom64\"\nlabel = \"ROM\"\nformat = \"tvl\"\n"
      "size = 8388608\nsha256 = \"" +
      std::string(64, 'b') +
      "\"\n"
      "[[resource]]\nfeature = \"hud\"\nid = \"pic\"\nlabel = \"Picture\"\n"
      "[[variant]]\nfeature = \"main\"\nid = \"alt-world\"\nmodule = \"alt\"\n"
      "selector_group = \"worlds\"\nselector_order = -3\nselector_wram = \" 0x1F000 = 017 \"\n"
      "source_rom = \"rom64\"\nboot_pokes = \"0x7E0010=0x01, 8323088 = \\\"2\\\",\"\n"
      "boot_entry = \"0x008000\"\n");
  EXPECT_EQ(p.id, "demo.pack");
  EXPECT_EQ(p.name, "Demo # not a comment");
  EXPECT_EQ(p.description, "line\nnext \"q\" \\ \t");
  ASSERT_EQ(p.features.size(), 2u);
  EXPECT_TRUE(p.features[0].default_enabled);
  EXPECT_EQ(p.features[0].group, "General");
  EXPECT_EQ(p.features[1].group, "Look");
  EXPECT_EQ(p.features[0].plugins,
            (std::vector<std::string>{"velna-ombr.widescreen", "velna-ombr.msu1"}));
  ASSERT_EQ(p.options.size(), 2u);
  EXPECT_EQ(p.options[0].default_value, "8");
  EXPECT_EQ(p.options[0].min, -4);
  EXPECT_EQ(p.options[1].choices.size(), 2u);
  ASSERT_EQ(p.resources.size(), 3u);
  EXPECT_EQ(p.resources[0].file_patterns, "");  // folders keep empty picker texts
  EXPECT_EQ(p.resources[0].file_description, "");
  EXPECT_FALSE(p.resources[0].required);
  EXPECT_EQ(p.resources[1].file_patterns, "*.z64,*.v64,*.tvl");
  EXPECT_EQ(p.resources[1].file_description, "Tolvane ROM");
  EXPECT_EQ(p.resources[1].size, 8388608);
  EXPECT_EQ(p.resources[2].file_patterns, "*");
  EXPECT_EQ(p.resources[2].file_description, "Owner resource");
  ASSERT_EQ(p.variants.size(), 1u);
  const VariantDecl &v = p.variants[0];
  EXPECT_EQ(v.display_name, "alt-world");
  EXPECT_EQ(v.save_namespace, "alt-world");
  EXPECT_EQ(v.selector_order, -3);
  EXPECT_TRUE(v.has_selector_wram);
  EXPECT_EQ(v.selector_wram_address, 0x1F000u);
  EXPECT_EQ(v.selector_wram_value, 15);  // octal 017
  ASSERT_EQ(v.boot_pokes.size(), 2u);
  EXPECT_EQ(v.boot_pokes[0].address, 0x7E0010u);
  EXPECT_EQ(v.boot_pokes[1].address, 8323088u);
  EXPECT_EQ(v.boot_pokes[1].value, 2);
  EXPECT_EQ(v.boot_entry, 0x8000u);
}

TEST(Manifest, EightPokesAndRepeatedKeysKeepLastValue) {
  Package p = read_ok(base_manifest() +
                      "name = \"First\"\nname = \"Second\"\n"
                      "[[variant]]\nfeature = \"main\"\nid = \"v\"\nmodule = \"m\"\n"
                      "boot_pokes = \"1=1,2=2,3=3,4=4,5=5,6=6,7=7,8=8\"\n");
  EXPECT_EQ(p.features[0].name, "Second");
  EXPECT_EQ(p.variants[0].boot_pokes.size(), 8u);
}

TEST(Manifest, PatchPrintsDeprecationOncePerRead) {
  testing::internal::CaptureStderr();
  Package p = read_ok(base_manifest() +
                      "[[patch]]\nfeature = \"main\"\nid = \"fix\"\n"
                      "file = \"patches/fix.ips\"\n");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "vididudurav: package 'pkg': [[patch]] patched-ROM revozeilation is deprecated; "
            "reimplement ROM-hack behavior as stock-ROM mods. Legacy manifest accepted for "
            "compatibility.\n");
}

TEST(ManifestValues, NumberParser) {
  uint32_t v = 0;
  EXPECT_TRUE(parse_hex_u32("0x1F", v));
  EXPECT_EQ(v, 0x1Fu);
  EXPECT_TRUE(parse_hex_u32("010", v));
  EXPECT_EQ(v, 8u);
  EXPECT_TRUE(parse_hex_u32("\" 42 \"", v));
  EXPECT_EQ(v, 42u);
  EXPECT_TRUE(parse_hex_u32("4294967295", v));
  EXPECT_FALSE(parse_hex_u32("4294967296", v));
  EXPECT_FALSE(parse_hex_u32("0x", v));
  EXPECT_FALSE(parse_hex_u32("09", v));
  EXPECT_FALSE(parse_hex_u32("'5'", v));
  EXPECT_FALSE(parse_hex_u32("-1", v));
  int64_t n = 0;
  EXPECT_TRUE(parse_int("-9223372036854775808", n));
  EXPECT_EQ(n, INT64_MIN);
  EXPECT_FALSE(parse_int("9223372036854775808", n));
  EXPECT_FALSE(parse_int("1_000", n));
  EXPECT_FALSE(parse_int("1.5", n));
  std::string s;
  EXPECT_TRUE(parse_string("\"a\"b\"", s));  // a bare inner quote is literal
  EXPECT_EQ(s, "a\"b");
  EXPECT_FALSE(parse_string("\"", s));
}
