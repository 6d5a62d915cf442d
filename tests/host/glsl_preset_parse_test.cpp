#include "host/glsl_preset_parse.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/temp_dir.h"

namespace {

struct Parsed {
  bool ok;
  GlslPreset preset;
  std::string errors;
};

Parsed parse(const std::string &text) {
  Parsed r;
  testing::internal::CaptureStderr();
  r.ok = glsl_preset_parse_text(text.c_str(), "test.glslp", &r.preset);
  r.errors = testing::internal::GetCapturedStderr();
  return r;
}

struct PassCase {
  const char *text;
  std::function<void(const GlslPreset &)> check;
};

TEST(GlslPresetParse, PassKeys) {
  const PassCase cases[] = {
      {"shaders = 2\nshader0 = a.glsl\nshader1 = \"b c.glsl\"\n",
       [](const GlslPreset &p) {
         ASSERT_EQ(p.passes.size(), 2u);
         EXPECT_EQ(p.passes[0].shader_path, "a.glsl");
         EXPECT_EQ(p.passes[1].shader_path, "b c.glsl");
         EXPECT_EQ(p.passes[0].scale_type_x, kGlslScaleUnset);
         EXPECT_FLOAT_EQ(p.passes[0].scale_x, 1.0f);
         EXPECT_EQ(p.passes[0].wrap_mode, kGlslClampToBorder);
         EXPECT_EQ(p.passes[0].filter, 0u);
       }},
      {"shaders=1\nscale_type0 = Source\nscale0 = 2.0\n",
       [](const GlslPreset &p) {
         EXPECT_EQ(p.passes[0].scale_type_x, kGlslScaleSource);
         EXPECT_EQ(p.passes[0].scale_type_y, kGlslScaleSource);
         EXPECT_FLOAT_EQ(p.passes[0].scale_x, 2.0f);
         EXPECT_FLOAT_EQ(p.passes[0].scale_y, 2.0f);
       }},
      {"shaders=1\nscale_type_x0 = VIEWPORT\nscale_type_y0 = absolute\nscale_x0 = 0.5\n"
       "scale_y0 = 224\n",
       [](const GlslPreset &p) {
         EXPECT_EQ(p.passes[0].scale_type_x, kGlslScaleViewport);
         EXPECT_EQ(p.passes[0].scale_type_y, kGlslScaleAbsolute);
         EXPECT_FLOAT_EQ(p.passes[0].scale_x, 0.5f);
         EXPECT_FLOAT_EQ(p.passes[0].scale_y, 224.0f);
       }},
      {"shaders=1\nscale_type0 = sideways\n",
       [](const GlslPreset &p) { EXPECT_EQ(p.passes[0].scale_type_x, kGlslScaleUnset); }},
      {"shaders=5\nwrap_mode0 = repeat\nwrap_mode1 = clamp_to_edge\nwrap_mode2 = clamp\n"
       "wrap_mode3 = mirrored_repeat\n",
       [](const GlslPreset &p) {
         EXPECT_EQ(p.passes[0].wrap_mode, kGlslRepeat);
         EXPECT_EQ(p.passes[1].wrap_mode, kGlslClampToEdge);
         EXPECT_EQ(p.passes[2].wrap_mode, kGlslClamp);
         EXPECT_EQ(p.passes[3].wrap_mode, kGlslClampToBorder);
         EXPECT_EQ(p.passes[4].wrap_mode, kGlslClampToBorder);
       }},
      {"shaders=3\nfilter_linear0 = true\nfilter_linear1 = false\nframe_count_mod2 = 4\n",
       [](const GlslPreset &p) {
         EXPECT_EQ(p.passes[0].filter, kGlslLinear);
         EXPECT_EQ(p.passes[1].filter, kGlslNearest);
         EXPECT_EQ(p.passes[2].filter, 0u);
         EXPECT_EQ(p.passes[2].frame_count_mod, 4);
       }},
      {"shaders=2\nfloat_framebuffer0 = true\nsrgb_framebuffer1 = YES\nmipmap_input1 = on\n"
       "mipmap_input0 = maybe\nalias0 = first\n",
       [](const GlslPreset &p) {
         EXPECT_EQ(p.passes[0].float_framebuffer, 1);
         EXPECT_EQ(p.passes[1].srgb_framebuffer, 1);
         EXPECT_EQ(p.passes[1].mipmap_input, 1);
         EXPECT_EQ(p.passes[0].mipmap_input, 0);
       }},
      {"# preset\nshaders = 1 # one pass\n\n   shader0 = a.glsl   \r\n",
       [](const GlslPreset &p) { EXPECT_EQ(p.passes[0].shader_path, "a.glsl"); }},
  };
  for (const PassCase &c : cases) {
    SCOPED_TRACE(c.text);
    Parsed r = parse(c.text);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.errors, "");
    c.check(r.preset);
  }
}

TEST(GlslPresetParse, Messages) {
  struct Case {
    const char *text;
    bool ok;
    const char *errors;
  } cases[] = {
      {"shader0 = a.glsl\nshaders = 1\n", false, "test.glslp:1: Expecting 'shaders'\n"},
      {"shaders = 21\nshader0 = a.glsl\n", false, ""},
      {"shaders = 0\n", false, ""},
      {"shaders = 1\njunk line\n", true, "test.glslp:2: Expecting key=value\n"},
      {"shaders = 1\nshader1 = b.glsl\n", true, "test.glslp:2: Unknown key 'shader1'\n"},
      {"shaders = 1\nscale0x = 2\n", true, "test.glslp:2: Unknown key 'scale0x'\n"},
      {"shaders = 1\n\n# c\nGAIN = 2\n", true, "test.glslp:4: Unknown key 'GAIN'\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Parsed r = parse(c.text);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.errors, c.errors);
  }
}

TEST(GlslPresetParse, TexturesAndParameters) {
  Parsed r = parse(
      "shaders = 1\nshader0 = a.glsl\n"
      "textures = \"LUT; MASK\"\n"
      "LUT = images/lut.png\nLUT_linear = true\nLUT_wrap_mode = repeat\n"
      "MASK = mask.png\nMASK_mipmap = true\n"
      "textures = OTHER\n"
      "parameters = GAIN;BIAS; GAIN\n"
      "GAIN = 3.0\n"
      "LUTX = 1\n");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.errors, "test.glslp:12: Unknown key 'LUTX'\n");
  ASSERT_EQ(r.preset.textures.size(), 2u);
  EXPECT_EQ(r.preset.textures[0].name, "LUT");
  EXPECT_EQ(r.preset.textures[0].path, "images/lut.png");
  EXPECT_EQ(r.preset.textures[0].filter, kGlslLinear);
  EXPECT_EQ(r.preset.textures[0].wrap_mode, kGlslRepeat);
  EXPECT_EQ(r.preset.textures[0].mipmap, 0);
  EXPECT_EQ(r.preset.textures[1].filter, kGlslNearest);
  EXPECT_EQ(r.preset.textures[1].wrap_mode, kGlslClampToBorder);
  EXPECT_EQ(r.preset.textures[1].mipmap, 1);
  ASSERT_EQ(r.preset.params.size(), 2u);
  EXPECT_EQ(r.preset.params[0].name, "GAIN");
  EXPECT_TRUE(r.preset.params[0].value_set);
  EXPECT_FLOAT_EQ(r.preset.params[0].value, 3.0f);
  EXPECT_FALSE(r.preset.params[1].value_set);
}

TEST(GlslPresetParse, AtMostTenTextures) {
  Parsed r = parse("shaders = 1\ntextures = a;b;c;d;e;f;g;h;i;j;k;l\n");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.preset.textures.size(), 10u);
}

TEST(GlslPresetParse, OnlyTheFirstTexturesLineCounts) {
  Parsed r = parse("shaders = 1\ntextures = \"\"\ntextures = LUT\n");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.errors, "");
  EXPECT_TRUE(r.preset.textures.empty());
}

TEST(GlslPresetParse, LoadFiles) {
  TempDir dir;
  GlslPreset p;
  ASSERT_TRUE(glsl_preset_load(dir.file("crt.glsl").c_str(), &p));
  EXPECT_TRUE(p.single_file);
  ASSERT_EQ(p.passes.size(), 1u);
  EXPECT_EQ(p.passes[0].shader_path, dir.file("crt.glsl"));
  EXPECT_EQ(p.passes[0].wrap_mode, kGlslClampToBorder);

  std::string preset = dir.write("x.glslp", "shaders = 1\nshader0 = a.glsl\n");
  ASSERT_TRUE(glsl_preset_load(preset.c_str(), &p));
  EXPECT_FALSE(p.single_file);

  for (std::string bad : {dir.file("missing.glslp"), dir.write("e.glslp", "shaders = 21\n")}) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(glsl_preset_load(bad.c_str(), &p));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to read file '" + bad + "'\n");
    EXPECT_TRUE(p.passes.empty());
  }
}

TEST(GlslPresetParse, ShaderSourceIncludesAndPragmas) {
  TempDir dir;
  dir.write("lib/common.inc", "float common_value;\n#include \"deeper.inc\"\n");
  dir.write("lib/deeper.inc", "float deeper_value;");
  std::string main = dir.write("pass.glsl",
                               "#version 330\n"
                               "#pragma parameter GAIN \"Gain amount\" 0.5 0.0 1.0\n"
                               "#pragma parameter \"BIAS\" Bias 0.25 -1.0 2.0 0.05\n"
                               "#include lib/common.inc\n"
                               "void main() {}\n");
  GlslPreset preset;
  glsl_preset_param(&preset, "GAIN")->value = 3.0f;
  preset.params[0].value_set = true;
  std::string out;
  ASSERT_TRUE(glsl_read_shader_file(main.c_str(), &preset, &out));
  EXPECT_EQ(out, "#version 330\nfloat common_value;\nfloat deeper_value;\nvoid main() {}\n");
  ASSERT_EQ(preset.params.size(), 2u);
  EXPECT_FLOAT_EQ(preset.params[0].value, 3.0f);  // the preset's value wins
  EXPECT_FLOAT_EQ(preset.params[0].minimum, 0.0f);
  EXPECT_FLOAT_EQ(preset.params[0].maximum, 1.0f);
  EXPECT_EQ(preset.params[1].name, "BIAS");
  EXPECT_FLOAT_EQ(preset.params[1].value, 0.25f);
  EXPECT_FLOAT_EQ(preset.params[1].minimum, -1.0f);
  EXPECT_FLOAT_EQ(preset.params[1].maximum, 2.0f);

  glsl_preset_clamp_params(&preset);
  EXPECT_FLOAT_EQ(preset.params[0].value, 1.0f);
}

TEST(GlslPresetParse, IncludeCycleFailsAndAMissingIncludeIsLeftOut) {
  TempDir dir;
  std::string a = dir.write("a.glsl", "#include b.glsl\n");
  dir.write("b.glsl", "#include a.glsl\n");
  GlslPreset preset;
  std::string out;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(glsl_read_shader_file(a.c_str(), &preset, &out));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Includes nested too deeply"),
            std::string::npos);
  EXPECT_EQ(out, "");

  std::string c = dir.write("c.glsl", "x\n#include nowhere.inc\ny\n");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(glsl_read_shader_file(c.c_str(), &preset, &out));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Unable to read file '" + dir.file("nowhere.inc") + "'\n");
  EXPECT_EQ(out, "x\ny\n");

  testing::internal::CaptureStderr();
  EXPECT_FALSE(glsl_read_shader_file(dir.file("gone.glsl").c_str(), &preset, &out));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Unable to read file '" + dir.file("gone.glsl") + "'\n");
  EXPECT_EQ(out, "");
}

TEST(GlslPresetParse, StageSource) {
  GlslStageSource v = glsl_stage_source("#version 330 core\nvoid main(){}\n", true);
  EXPECT_EQ(v.version, "#version 330 core\n");
  EXPECT_EQ(v.defines, "#define VERTEX\n#define PARAMETER_UNIFORM\n");
  EXPECT_EQ(v.body, "void main(){}\n");
  GlslStageSource f = glsl_stage_source("void main(){}\n", false);
  EXPECT_EQ(f.version, "#version 330\n");
  EXPECT_EQ(f.defines, "#define FRAGMENT\n#define PARAMETER_UNIFORM\n");
  EXPECT_EQ(f.body, "void main(){}\n");
  GlslStageSource only = glsl_stage_source("#version 140", false);
  EXPECT_EQ(only.version, "#version 140");
  EXPECT_EQ(only.body, "");
}

TEST(GlslPresetParse, OutputExtent) {
  struct Case {
    uint8_t type;
    float scale;
    int previous, viewport;
    bool last;
    int expect;
  } cases[] = {
      {kGlslScaleSource, 2.0f, 256, 1000, false, 512},
      {kGlslScaleSource, 2.0f, 256, 1000, true, 512},
      {kGlslScaleViewport, 0.5f, 256, 1001, false, 500},
      {kGlslScaleAbsolute, 320.7f, 256, 1000, false, 320},
      {kGlslScaleUnset, 3.0f, 256, 1000, false, 768},
      {kGlslScaleUnset, 3.0f, 256, 1000, true, 1000},
      {kGlslScaleSource, 0.0f, 256, 1000, false, 1},
      {kGlslScaleAbsolute, 1e9f, 256, 1000, false, 16384},
  };
  for (const Case &c : cases)
    EXPECT_EQ(glsl_pass_output_extent(c.type, c.scale, c.previous, c.viewport, c.last), c.expect);
}

TEST(GlslPresetParse, PathBeside) {
  EXPECT_EQ(glsl_path_beside("dir/sub\\p.glslp", "x.glsl"), "dir/sub\\x.glsl");
  EXPECT_EQ(glsl_path_beside("p.glslp", "x.glsl"), "x.glsl");
  EXPECT_EQ(glsl_path_beside("dir/p.glslp", "/abs/x.glsl"), "/abs/x.glsl");
}

}  // namespace
