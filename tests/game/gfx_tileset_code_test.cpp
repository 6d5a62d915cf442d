// The tile-set routines' instructions as the tests assemble them: every block
// address the native code names falls on an instruction of the same layout, and
// each routine ends where the next one begins.
#include "support/gfx_tileset_code.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/asm816.h"

namespace {

struct Source {
  const char *text;
  uint32_t origin;
  uint32_t end;  // the first address after the routine
};

const Source kSources[] = {
    {kGfxSpriteSetSwapSource, 0x00E031, 0x00E073},
    {kGfxInitializeTilesetsSource, 0x00E19B, 0x00E2D0},
    {kGfxDefaultGraphicsSource, 0x00E2D0, 0x00E33B},
    {kGfxCommonSpritesToVramSource, 0x00E384, 0x00E399},
    {kGfxFileSelectGraphicsSource, 0x00E4E9, 0x00E556},
    {kGfxSheetLoadersSource, 0x00E583, 0x00E63C},
    {kGfxCommonSpritesSource, 0x00E6B7, 0x00E75C},
};

// Every label of the form "e1c4:" at the start of a line must sit at $00:E1C4.
TEST(GfxTilesetCode, LabelsSitAtTheirAddresses) {
  for (const Source &s : kSources) {
    SCOPED_TRACE(testing::Message() << std::hex << s.origin);
    Asm816 a(s.origin);
    ASSERT_TRUE(a.assemble(s.text) && a.finish()) << a.error();
    EXPECT_EQ(a.pc(), s.end);
    const std::string text = s.text;
    int labels = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
      const std::string line = text.substr(at + 1, 5);
      if (line.size() < 5 || line[0] != 'e' || line[4] != ':') continue;
      const std::string label = line.substr(0, 4);
      EXPECT_EQ(a.label(label), strtoul(label.c_str(), nullptr, 16)) << label;
      labels++;
    }
    EXPECT_GT(labels, 1);
  }
}

}  // namespace
