// Damaged shader presets and pass sources, and damaged identity-wrapped save
// states: each is read or refused, never a fault.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/crc32.h"
#include "host/glsl_preset_parse.h"
#include "host/snapshot_guard.h"
#include "support/mutator.h"
#include "support/temp_dir.h"

namespace {

const std::string kPreset =
    "# preset\nshaders = 3 # passes\nshader0 = a.glsl\nshader1 = \"b c.glsl\"\nshader2 = "
    "pass.glsl\n"
    "scale_type0 = Source\nscale0 = 2.0\nscale_type_x1 = VIEWPORT\nscale_type_y1 = absolute\n"
    "scale_x1 = 0.5\nscale_y1 = 224\nwrap_mode0 = repeat\nfilter_linear2 = true\n"
    "frame_count_mod2 = 4\nfloat_framebuffer0 = true\nsrgb_framebuffer1 = YES\n"
    "mipmap_input1 = on\nalias0 = first\n"
    "textures = \"LUT; MASK\"\nLUT = images/lut.png\nLUT_linear = true\nLUT_wrap_mode = repeat\n"
    "MASK = mask.png\nMASK_mipmap = true\nparameters = GAIN;BIAS; GAIN\nGAIN = 3.0\n";

// Uses a preset as the renderer would and checks what any preset read must
// hold: pass and texture counts within their limits, parameters clamped into
// their ranges, every pass size within 1..16384.
void use(GlslPreset &p) {
  EXPECT_LE(p.passes.size(), size_t(kGlslMaxPasses));
  EXPECT_LE(p.textures.size(), size_t(kGlslMaxTextures));
  glsl_preset_clamp_params(&p);
  for (const GlslParamConfig &q : p.params) {
    if (q.minimum <= q.maximum) {
      EXPECT_GE(q.value, q.minimum) << q.name;
      EXPECT_LE(q.value, q.maximum) << q.name;
    }
  }
  int prev = 256;
  for (size_t i = 0; i < p.passes.size(); i++) {
    const GlslPassConfig &c = p.passes[i];
    prev = glsl_pass_output_extent(c.scale_type_x, c.scale_x, prev, 1024, i + 1 == p.passes.size());
    const int y = glsl_pass_output_extent(c.scale_type_y, c.scale_y, prev, 768, false);
    for (int extent : {prev, y}) {
      EXPECT_GE(extent, 1);
      EXPECT_LE(extent, 16384);
    }
  }
}

TEST(RobustGlslPreset, MutatedPresetText) {
  Mutator m(0x6151);
  TempDir dir;
  int read = 0;
  for (int i = 0; i < 1500; i++) {
    std::string text = m.mutate(kPreset);
    if (i % 100 == 0) text += "shaders = 4294967295\nshader99999999999 = x\nscale0 = 1e39\n";
    if (i % 100 == 1)
      text += "shaders = -1\nscale_x0 = nan\nparameters = " + std::string(3000, ';');
    GlslPreset p;
    testing::internal::CaptureStderr();
    const bool ok = glsl_preset_parse_text(text.c_str(), "test.glslp", &p);
    testing::internal::GetCapturedStderr();
    // Read when it gave passes; the file reader names a refusal (below).
    EXPECT_EQ(ok, !p.passes.empty());
    read += ok;
    if (i % 10 == 0) {
      GlslPreset q;
      const std::string path = dir.write("p.glslp", text);
      testing::internal::CaptureStderr();
      EXPECT_EQ(glsl_preset_load(path.c_str(), &q), ok);
      const std::string said = testing::internal::GetCapturedStderr();
      if (!ok) {
        EXPECT_NE(said.find("Unable to read file '" + path + "'"), std::string::npos) << said;
        EXPECT_TRUE(q.passes.empty());
      }
      use(q);
    }
    use(p);
  }
  EXPECT_GT(read, 0);
  EXPECT_LT(read, 1500);
}

// Hostile lines: each is refused or contained, with its message; a preset
// file without passes is refused by name.
TEST(RobustGlslPreset, HostileLinesAreRefusedWithTheirMessage) {
  TempDir dir;
  const std::string path = dir.file("x.glslp");
  const std::string refused = "Unable to read file '" + path + "'\n";
  struct Case {
    const char *text;
    bool read;
    std::string said;
  } cases[] = {
      {"shaders = 4294967295\n", false, refused},
      {"shaders = -1\n", false, refused},
      {"shaders = 21\n", false, refused},
      {"scale0 = 2\n", false, path + ":1: Expecting 'shaders'\n" + refused},
      {"shaders = 1\nshader99999999999 = x\n", true,
       path + ":2: Unknown key 'shader99999999999'\n"},
      {"shaders = 1\nshader0\n", true, path + ":2: Expecting key=value\n"},
      {"shaders = 1\nscale0 = 1e39\nscale_x0 = nan\n", true, ""},
  };
  for (const Case &c : cases) {
    dir.write("x.glslp", c.text);
    GlslPreset p;
    testing::internal::CaptureStderr();
    EXPECT_EQ(glsl_preset_load(path.c_str(), &p), c.read) << c.text;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << c.text;
    EXPECT_EQ(p.passes.size(), c.read ? 1u : 0u);
    use(p);
  }
}

TEST(RobustGlslPreset, MutatedPassSourcesWithIncludes) {
  TempDir dir;
  const std::string inc = "float common_value;\n#include \"deeper.inc\"\n";
  const std::string main =
      "#version 330\n#pragma parameter GAIN \"Gain amount\" 0.5 0.0 1.0\n"
      "#pragma parameter \"BIAS\" Bias 0.25 -1.0 2.0 0.05\n#include lib/common.inc\n"
      "void main() {}\n";
  Mutator m(0x50CE);
  int read = 0;
  for (int i = 0; i < 400; i++) {
    dir.write("lib/common.inc", m.mutate(inc));
    dir.write("lib/deeper.inc", i % 5 ? "float d;\n" : "#include \"common.inc\"\n");
    const std::string path = dir.write("pass.glsl", m.mutate(main));
    GlslPreset p;
    std::string out;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const bool ok = glsl_read_shader_file(path.c_str(), &p, &out);
    testing::internal::GetCapturedStdout();
    const std::string said = testing::internal::GetCapturedStderr();
    if (ok) {
      // Include and parameter lines never reach the compiled source.
      for (size_t at = 0; at < out.size(); at = out.find('\n', at) + 1) {
        EXPECT_NE(out.compare(at, 8, "#include"), 0) << out;
        EXPECT_NE(out.compare(at, 17, "#pragma parameter"), 0) << out;
        if (out.find('\n', at) == std::string::npos) break;
      }
      glsl_stage_source(out, true);
      glsl_stage_source(out, false);
      read++;
    } else {
      // Only a cycle ends the read: the file itself is always there.
      EXPECT_NE(said.find("Includes nested too deeply in file '"), std::string::npos) << said;
    }
    use(p);
  }
  EXPECT_GT(read, 0);
}

// Regression: an include naming a directory made the stream throw out of the
// reader, and one naming a device never ended.
TEST(RobustGlslPreset, IncludesOfDirectoriesAndDevicesAreRefused) {
  TempDir dir;
  dir.write("lib/x.inc", "float x;\n");
  for (const char *line : {"#include lib\n", "#include .\n", "#include /dev/zero\n"}) {
    const std::string path = dir.write("pass.glsl", std::string("#version 330\n") + line);
    GlslPreset p;
    std::string out;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(glsl_read_shader_file(path.c_str(), &p, &out)) << line;
    const std::string said =
        testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Unable to read file"), std::string::npos) << line;
    EXPECT_EQ(out, "#version 330\n");
  }
  GlslPreset p;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(glsl_preset_load(dir.file("lib").c_str(), &p));
  EXPECT_FALSE(glsl_preset_load("/dev/zero", &p));
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
}

void put_crc(std::vector<uint8_t> &b) {
  if (b.size() < 4) return;
  const uint32_t crc = crc32_compute(b.data(), b.size() - 4);
  memcpy(b.data() + b.size() - 4, &crc, 4);
}

TEST(RobustSnapshotGuard, MutatedWrappers) {
  std::vector<uint8_t> good(kSnapshotGuardOverhead + 300);
  for (size_t i = 0; i < 300; i++) good[kSnapshotGuardHeader + i] = uint8_t(i * 3);
  ASSERT_EQ(vexal_snapshot_guard_finish(good.data(), good.size(), 300, "game-1.0"), good.size());
  Mutator m(0x6A4D);
  for (int i = 0; i < 3000; i++) {
    std::vector<uint8_t> b = m.mutate(good);
    if (i & 1) put_crc(b);  // past the checksum, into the length and identity checks
    if (i % 16 == 2 && b.size() >= 16) {
      const uint64_t huge[] = {~uint64_t(0), ~uint64_t(0) - 47, uint64_t(1) << 63,
                               ~uint64_t(0) - 51};
      memcpy(b.data() + 8, &huge[m.below(4)], 8);
      if (m.below(2)) put_crc(b);
    }
    const uint8_t *payload = nullptr;
    uint64_t length = 0;
    for (const char *id : {"game-1.0", static_cast<const char *>(nullptr), "other"}) {
      if (vexal_snapshot_guard_open(b.data(), b.size(), id, &payload, &length)) {
        ASSERT_GE(payload, b.data());
        ASSERT_LE(payload + length, b.data() + b.size());
      }
    }
  }
  for (size_t n = 0; n <= good.size(); n++) {
    const uint8_t *payload = nullptr;
    uint64_t length = 0;
    EXPECT_EQ(vexal_snapshot_guard_open(good.data(), n, "game-1.0", &payload, &length),
              n == good.size());
  }
}

}  // namespace
