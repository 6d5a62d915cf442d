#include <gtest/gtest.h>

#include "launcher/launcher_theme.h"

namespace {
bool same(LauncherColor c, float r, float g, float b) {
  return c.r == r && c.g == g && c.b == b && c.a == 1.0f;
}

TEST(Theme, PaletteByPlatformKey) {
  for (const char *key : {static_cast<const char *>(nullptr), "", "vexal", "zzz"}) {
    const LauncherTheme t = launcher_theme_for(key);
    EXPECT_TRUE(same(t.accent, 0.604f, 0.361f, 1.0f)) << (key ? key : "(null)");
    EXPECT_EQ(t.scanlines_on, 1);
  }
  LauncherTheme t = launcher_theme_for("SORVEX");
  EXPECT_TRUE(same(t.accent, 0.18f, 0.49f, 1.0f));
  EXPECT_EQ(t.scanlines_on, 0);
  t = launcher_theme_for("pellor");
  EXPECT_TRUE(same(t.accent, 0.898f, 0.196f, 0.153f));
  EXPECT_EQ(t.scanlines_on, 1);
  t = launcher_theme_for("tvl");
  EXPECT_TRUE(same(t.heading, 0.204f, 0.451f, 0.878f));
  for (const char *dark : {"quiblet", "dyvane"})
    EXPECT_LT(launcher_theme_for(dark).cta_text.r, 0.1f) << dark;
  for (const char *light : {"sorvex", "tornet", "saffrel", "kalder", "tvl", "pellor", ""})
    EXPECT_EQ(launcher_theme_for(light).cta_text.r, 1.0f) << light;
}

TEST(Theme, SharedMetrics) {
  const LauncherTheme t = launcher_theme_for("kalder");
  EXPECT_EQ(t.font_size, 18.0f);
  EXPECT_EQ(t.row_height, 44.0f);
  EXPECT_EQ(t.focus_ring_width, 2.5f);
  EXPECT_EQ(t.scanline_color.a, 0.18f);
  EXPECT_TRUE(same(t.good, 0.275f, 0.89f, 0.608f));
}
}  // namespace
