#include "launcher/launcher_gl.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <vector>

#include "support/gl_test_context.h"
#include "support/temp_dir.h"

namespace {
// A 3 x 2 PNG: a key colour at the top-left, one pixel 4 away from it, others far.
std::string write_png(const TempDir &dir) {
  const unsigned char rgb[] = {10, 200, 30,  14, 196, 30,  255, 0, 0,  //
                               10, 200, 30,  0,  0,   255, 11,  201, 31};
  const std::string path = dir.file("key.png");
  EXPECT_NE(stbi_write_png(path.c_str(), 3, 2, 3, rgb, 9), 0);
  return path;
}

std::vector<int> alphas(const unsigned char *rgba, int n) {
  std::vector<int> a;
  for (int i = 0; i < n; i++) a.push_back(rgba[4 * i + 3]);
  return a;
}
}  // namespace

TEST(LauncherImages, DecodeAndColourKey) {
  TempDir dir;
  const std::string png = write_png(dir);
  int w = 0, h = 0;
  unsigned char *px = launcher_image_load_rgba(png.c_str(), &w, &h);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(px[4 * 2], 255);  // red pixel
  EXPECT_EQ(alphas(px, 6), (std::vector<int>{255, 255, 255, 255, 255, 255}));

  launcher_image_apply_colorkey(px, w, h, 0);
  EXPECT_EQ(alphas(px, 6), (std::vector<int>{0, 255, 255, 0, 255, 255}));
  launcher_image_apply_colorkey(px, w, h, 4);
  EXPECT_EQ(alphas(px, 6), (std::vector<int>{0, 0, 255, 0, 255, 0}));
  EXPECT_EQ(px[4], 14);  // colours stay
  launcher_image_free(px);

  // Null outputs still return the pixels; a missing or undecodable file gives null.
  px = launcher_image_load_rgba(png.c_str(), nullptr, nullptr);
  EXPECT_NE(px, nullptr);
  launcher_image_free(px);
  EXPECT_EQ(launcher_image_load_rgba(dir.file("none.png").c_str(), &w, &h), nullptr);
  EXPECT_EQ(launcher_image_load_rgba(dir.write("junk.png", "not an image").c_str(), &w, &h),
            nullptr);
  EXPECT_EQ(launcher_image_load_rgba("", &w, &h), nullptr);
}

TEST(LauncherImages, TexturesUploadAndFreeOnce) {
  TempDir dir;
  LauncherTexture missing = launcher_texture_load(dir.file("none.png").c_str());
  EXPECT_EQ(missing.id, 0u);
  EXPECT_EQ(missing.width, 0);
  launcher_texture_free(&missing);  // nothing to delete
  launcher_texture_free(nullptr);

  VEXAL_REQUIRE_GL();
  const std::string png = write_png(dir);
  LauncherTexture t = launcher_texture_load_colorkey(png.c_str(), -5);  // counts as 0
  ASSERT_NE(t.id, 0u);
  EXPECT_EQ(t.width, 3);
  EXPECT_EQ(t.height, 2);
  std::vector<unsigned char> back(3 * 2 * 4);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(alphas(back.data(), 6), (std::vector<int>{0, 255, 255, 0, 255, 255}));
  const uint32_t id = t.id;
  launcher_texture_free(&t);
  EXPECT_EQ(t.id, 0u);
  EXPECT_EQ(t.width, 3);
  EXPECT_FALSE(glIsTexture(id));
  launcher_texture_free(&t);
}
