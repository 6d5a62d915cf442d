#include "host/glsl_shader.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "support/gl_test_context.h"
#include "support/temp_dir.h"

namespace {

// A pass whose fragment stage is `fragment` (declarations and main); the
// vertex stage passes the input's coordinates on.
std::string pass_source(const std::string &fragment, bool version_line = false) {
  return std::string(version_line ? "#version 330 core\n" : "") +
         "#if defined(VERTEX)\n"
         "in vec4 VertexCoord;\n"
         "in vec2 TexCoord;\n"
         "out vec2 tex;\n"
         "uniform mat4 MVPMatrix;\n"
         "void main() { gl_Position = MVPMatrix * VertexCoord; tex = TexCoord; }\n"
         "#elif defined(FRAGMENT)\n"
         "in vec2 tex;\n"
         "out vec4 FragColor;\n"
         "uniform sampler2D Texture;\n" +
         fragment + "\n#endif\n";
}

constexpr uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) {
  return r | g << 8 | b << 16 | a << 24;
}
uint32_t channel(uint32_t px, int i) {
  return (px >> (8 * i)) & 0xFF;
}

class GlslShaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gl_test_context()) GTEST_SKIP() << gl_test_context_reason();
  }
  void TearDown() override {
    if (chain_) GlslShader_Destroy(chain_);
    if (input_.texture) glDeleteTextures(1, &input_.texture);
  }
  // Emulates the renderer: a new picture goes into the record's texture, which
  // the chain may have swapped for a recycled one.
  void upload(int w, int h, const std::vector<uint32_t> &pixels) {
    gl_test_upload(&input_.texture, w, h, pixels);
    input_.width = uint16_t(w);
    input_.height = uint16_t(h);
  }
  GlslShader *load(const std::string &path) {
    chain_ = GlslShader_CreateFromFile(path.c_str());
    return chain_;
  }

  TempDir dir_;
  GlslShader *chain_ = nullptr;
  GlTextureRecord input_;
};

TEST_F(GlslShaderTest, TwoPassesAtScaleTwoDrawIntoTheViewport) {
  dir_.write("invert.glsl", pass_source("void main() { vec4 c = texture(Texture, tex);"
                                        " FragColor = vec4(1.0 - c.rgb, 1.0); }"));
  // The last pass reports the size of its input in alpha.
  dir_.write("show.glsl", pass_source("uniform vec2 InputSize;\n"
                                      "void main() { FragColor = vec4(texture(Texture, tex).rgb,"
                                      " InputSize.x / 255.0); }",
                                      true));
  std::string preset = dir_.write("two.glslp",
                                  "shaders = 2\nshader0 = invert.glsl\nscale_type0 = source\n"
                                  "scale0 = 2.0\nshader1 = show.glsl\nscale_type1 = absolute\n"
                                  "scale1 = 3\n");
  ASSERT_NE(load(preset), nullptr);
  std::vector<uint32_t> picture(8);
  for (int i = 0; i < 8; ++i) picture[size_t(i)] = rgba(uint32_t(i) * 30, 200, uint32_t(i) * 7);
  upload(4, 2, picture);

  GlTestTarget target(12, 6);
  target.bind();
  GlslShader_Render(chain_, &input_, 2, 1, 8, 4);
  std::vector<uint32_t> out = target.read();

  EXPECT_EQ(chain_->passes[1].output_width, 8);
  EXPECT_EQ(chain_->passes[1].output_height, 4);
  EXPECT_EQ(chain_->passes[2].output_width, 3);  // stored, but the viewport is drawn
  GLint bound = -1;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  EXPECT_NE(bound, 0);  // the caller's framebuffer is bound again
  // The viewport sits 2 columns in and 1 row up from the bottom (rows 1..4 from
  // the top); picture row 0 is at the top.
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 12; ++x) {
      uint32_t px = out[size_t(y * 12 + x)];
      if (x < 2 || x >= 10 || y < 1 || y >= 5) {
        EXPECT_EQ(px, 0u) << x << "," << y;
        continue;
      }
      uint32_t src = picture[size_t(((y - 1) / 2) * 4 + (x - 2) / 2)];
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(channel(px, 0), 255 - channel(src, 0));
      EXPECT_EQ(channel(px, 1), 255 - channel(src, 1));
      EXPECT_EQ(channel(px, 2), 255 - channel(src, 2));
      EXPECT_EQ(channel(px, 3), 8u);
    }
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GlslShaderTest, PassOutputsFramebufferFormatsAndWrapModes) {
  dir_.write("invert.glsl", pass_source("void main() { vec4 c = texture(Texture, tex);"
                                        " FragColor = vec4(1.0 - c.rgb, 1.0); }"));
  dir_.write("half.glsl", pass_source("void main() { FragColor = vec4(texture(Texture, tex).rgb"
                                      " * 0.5, 1.0); }"));
  // Pass1 is the first pass's output, PassPrev1 the previous pass's, Orig the
  // input picture; sampling far outside [0, 1] shows the clamp-to-edge wrap.
  dir_.write("mix.glsl", pass_source("uniform sampler2D Pass1Texture;\n"
                                     "uniform sampler2D PassPrev1Texture;\n"
                                     "uniform sampler2D OrigTexture;\n"
                                     "void main() {\n"
                                     "  FragColor = vec4(texture(Pass1Texture, tex).r,\n"
                                     "                   texture(PassPrev1Texture, tex).g,\n"
                                     "                   texture(Texture, tex + vec2(5.0)).b,\n"
                                     "                   texture(OrigTexture, tex).r);\n"
                                     "}"));
  std::string preset =
      dir_.write("three.glslp",
                 "shaders = 3\nshader0 = invert.glsl\nfloat_framebuffer0 = true\n"
                 "shader1 = half.glsl\nsrgb_framebuffer1 = true\nmipmap_input1 = true\n"
                 "filter_linear1 = true\nshader2 = mix.glsl\nwrap_mode2 = clamp\n");
  ASSERT_NE(load(preset), nullptr);
  upload(2, 2, std::vector<uint32_t>(4, rgba(40, 100, 200)));
  GlTestTarget target(2, 2);
  target.bind();
  GlslShader_Render(chain_, &input_, 0, 0, 2, 2);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  const uint32_t px = target.read()[3];
  EXPECT_NEAR(double(channel(px, 0)), 215.0, 1.0);
  EXPECT_NEAR(double(channel(px, 1)), 77.5, 2.0);
  EXPECT_NEAR(double(channel(px, 2)), 27.5, 2.0);
  EXPECT_NEAR(double(channel(px, 3)), 40.0, 1.0);
}

TEST_F(GlslShaderTest, HistoryKeepsFourEarlierPictures) {
  std::string file =
      dir_.write("prev3.glsl", pass_source("uniform sampler2D Prev3Texture;\n"
                                           "uniform vec2 Prev3InputSize;\n"
                                           "void main() {\n"
                                           "  if (Prev3InputSize.x == 0.0) FragColor = vec4(1.0,"
                                           " 0.0, 1.0, 1.0);\n"
                                           "  else FragColor = texture(Prev3Texture, tex);\n"
                                           "}"));
  ASSERT_NE(load(file), nullptr);
  EXPECT_EQ(chain_->history_count, 4);
  GlTestTarget target(2, 2);
  std::vector<uint32_t> seen;
  uint32_t first_texture = 0;
  for (uint32_t f = 0; f < 8; ++f) {
    upload(2, 2, std::vector<uint32_t>(4, rgba(f * 20, 100, 50)));
    if (f == 0) first_texture = input_.texture;
    target.bind();
    GlslShader_Render(chain_, &input_, 0, 0, 2, 2);
    seen.push_back(target.read()[0]);
    if (f == 0) {
      EXPECT_NE(input_.texture, first_texture);  // a recycled, empty texture came back
      EXPECT_EQ(input_.width, 0);
    }
  }
  for (uint32_t f = 0; f < 8; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(seen[f], f < 4 ? rgba(255, 0, 255) : rgba((f - 4) * 20, 100, 50));
  }
}

TEST_F(GlslShaderTest, ParametersClampAndFrameCountWraps) {
  dir_.write("param.glsl",
             "#pragma parameter GAIN \"Gain\" 0.5 0.0 1.0\n" +
                 pass_source("#ifdef PARAMETER_UNIFORM\nuniform float GAIN;\n#else\n"
                             "#define GAIN 0.5\n#endif\n"
                             "uniform int FrameCount;\n"
                             "void main() { FragColor = vec4(GAIN, float(FrameCount) / 255.0,"
                             " 0.0, 1.0); }"));
  std::string preset = dir_.write("p.glslp",
                                  "shaders = 1\nshader0 = param.glsl\nframe_count_mod0 = 4\n"
                                  "parameters = GAIN\nGAIN = 3.0\n");
  ASSERT_NE(load(preset), nullptr);
  float gain = 0;
  ASSERT_TRUE(GlslShader_GetParameter(chain_, "GAIN", &gain));
  EXPECT_FLOAT_EQ(gain, 1.0f);
  upload(1, 1, {rgba(0, 0, 0)});
  GlTestTarget target(1, 1);
  auto frame = [&] {
    target.bind();
    GlslShader_Render(chain_, &input_, 0, 0, 1, 1);
    return target.read()[0];
  };
  const uint32_t counts[] = {0, 1, 2, 3, 0, 1};
  for (uint32_t c : counts) {
    uint32_t px = frame();
    EXPECT_EQ(channel(px, 0), 255u);
    EXPECT_EQ(channel(px, 1), c);
  }
  EXPECT_TRUE(GlslShader_SetParameter(chain_, "GAIN", 0.25f));
  EXPECT_NEAR(double(channel(frame(), 0)), 64.0, 1.0);
  EXPECT_TRUE(GlslShader_SetParameter(chain_, "GAIN", -5.0f));
  EXPECT_EQ(channel(frame(), 0), 0u);
  EXPECT_FALSE(GlslShader_SetParameter(chain_, "NOPE", 1.0f));
}

TEST_F(GlslShaderTest, ImageTexturesIncludingLuminance) {
  const uint8_t lut[8] = {10, 20, 30, 255, 200, 210, 220, 255};  // 2x1 RGBA
  const uint8_t grey[1] = {0x80};                                // 1x1 luminance
  ASSERT_TRUE(stbi_write_png(dir_.file("lut.png").c_str(), 2, 1, 4, lut, 8));
  ASSERT_TRUE(stbi_write_png(dir_.file("grey.png").c_str(), 1, 1, 1, grey, 1));
  dir_.write("tex.glsl", pass_source("uniform sampler2D LUT;\nuniform sampler2D MASK;\n"
                                     "void main() {\n"
                                     "  vec4 l = texture(LUT, vec2(0.75, 0.5));\n"
                                     "  vec4 m = texture(MASK, vec2(0.5, 0.5));\n"
                                     "  FragColor = vec4(l.r, m.g, m.b, m.a);\n"
                                     "}"));
  std::string preset = dir_.write("t.glslp",
                                  "shaders = 1\nshader0 = tex.glsl\ntextures = LUT;MASK;GONE\n"
                                  "LUT = lut.png\nMASK = grey.png\nGONE = missing.png\n");
  testing::internal::CaptureStderr();
  ASSERT_NE(load(preset), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Unable to read PNG '" + dir_.file("missing.png") + "'\n");
  upload(1, 1, {rgba(0, 0, 0)});
  GlTestTarget target(1, 1);
  target.bind();
  GlslShader_Render(chain_, &input_, 0, 0, 1, 1);
  EXPECT_EQ(target.read()[0], rgba(200, 0x80, 0x80, 255));
}

TEST_F(GlslShaderTest, SingleGlslFileIsAOnePassChain) {
  std::string file = dir_.write("only.glsl", pass_source("void main() { vec4 c = texture(Texture,"
                                                         " tex); FragColor = vec4(c.bgr, 1.0); }"));
  ASSERT_NE(load(file), nullptr);
  EXPECT_EQ(chain_->pass_count, 1);
  upload(1, 2, {rgba(1, 2, 3), rgba(4, 5, 6)});
  GlTestTarget target(1, 2);
  target.bind();
  GlslShader_Render(chain_, &input_, 0, 0, 1, 2);
  std::vector<uint32_t> out = target.read();
  EXPECT_EQ(out[0], rgba(3, 2, 1));
  EXPECT_EQ(out[1], rgba(6, 5, 4));
}

TEST_F(GlslShaderTest, LoadFailures) {
  dir_.write("ok.glsl", pass_source("void main() { FragColor = texture(Texture, tex); }"));
  dir_.write("broken.glsl", pass_source("void main() { FragColor = nonsense; }"));
  struct Case {
    const char *preset;
    const char *message;
  } cases[] = {
      {"shaders = 2\nshader0 = ok.glsl\n", "shader1 attribute missing\n"},
      {"shaders = 1\nshader0 = nowhere.glsl\n", "Couldn't read shader in file"},
      {"shaders = 1\nshader0 = broken.glsl\n", "Error compiling fragment shader in file"},
      {"shader0 = ok.glsl\n", "Expecting 'shaders'"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.preset);
    std::string path = dir_.write("f.glslp", c.preset);
    testing::internal::CaptureStderr();
    EXPECT_EQ(GlslShader_CreateFromFile(path.c_str()), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos);
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
