// The triangle rasteriser on small sample grids: coverage worked out from the
// sample centres, winding and culling, depth, texel addressing and the
// fragment's material shading and write modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "mods/host_mesh_raster.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Grid {
  int w, h;
  std::vector<float> depth;
  std::vector<uint32_t> colour;
  std::vector<uint8_t> coverage;
  HostMesh mesh{};
  HostMeshTexture texture{};
  std::vector<uint32_t> texels;
  HostMeshDrawParams params{};
  HostMeshDrawStats stats{};

  Grid(int width, int height)
      : w(width), h(height), depth(size_t(width) * height, kInf), colour(size_t(width) * height, 0),
        coverage(size_t(width) * height, 0) {
    host_mesh_draw_params_init(&params);
    params.mesh = &mesh;
  }
  void set_texture(int tw, int th, std::vector<uint32_t> words, uint8_t wrapS = 0, uint8_t wrapT = 0) {
    texels = std::move(words);
    texture = HostMeshTexture{uint16_t(tw), uint16_t(th), wrapS, wrapT, 0, 0, texels.data()};
    mesh.textures = &texture;
    mesh.texture_count = 1;
  }
  HostMeshRasterTarget target() {
    return HostMeshRasterTarget{&params, 1, 0, 0, w, h, depth.data(), colour.data(), coverage.data()};
  }
  void draw(const HostMeshMaterial &m, const HostMeshRasterVertex &a, const HostMeshRasterVertex &b,
            const HostMeshRasterVertex &c) {
    raster_triangle(target(), m, a, b, c, stats);
  }
  // One character per sample: '.' uncovered, else the letter of its colour.
  std::string picture(const std::vector<std::pair<uint32_t, char>> &legend) const {
    std::string out;
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) {
        char ch = '.';
        if (coverage[size_t(r) * w + c]) {
          ch = '?';
          for (auto [word, letter] : legend)
            if (colour[size_t(r) * w + c] == word) ch = letter;
        }
        out += ch;
      }
      out += '\n';
    }
    return out;
  }
};

HostMeshRasterVertex rv(float X, float Y, float z = 1.0f, float u = 0, float v = 0,
                        float r = 1, float g = 1, float b = 1, float a = 1) {
  const float w = 1.0f / z;
  return HostMeshRasterVertex{0, 0, z, X, Y, w, u * w, v * w, r * w, g * w, b * w, a * w};
}

HostMeshMaterial material(uint32_t flags, uint32_t rgbaA = 0xFFFFFFFFu, uint32_t rgbaB = 0xFFFFFFFFu,
                          int32_t texture = -1) {
  HostMeshMaterial m{flags, texture, {}, {}};
  std::memcpy(m.colour_a, &rgbaA, 4);  // bytes red, green, blue, alpha
  std::memcpy(m.colour_b, &rgbaB, 4);
  return m;
}

constexpr uint32_t kRedBytes = 0xFF0000FFu;    // red 255, alpha 255
constexpr uint32_t kGreenBytes = 0xFF00FF00u;  // green 255, alpha 255
constexpr uint32_t kRed = 0xFFFF0000u;         // sample words: 0xAARRGGBB
constexpr uint32_t kGreen = 0xFF00FF00u;

TEST(HostMeshRaster, CoverageByCentresAndSharedEdge) {
  Grid g(6, 6);
  g.draw(material(kMeshColourA, kRedBytes), rv(0, 0), rv(4, 0), rv(0, 4));
  EXPECT_EQ(g.picture({{kRed, 'R'}}),
            "RRRR..\n"
            "RRR...\n"
            "RR....\n"
            "R.....\n"
            "......\n"
            "......\n");
  // The other half of the square: centres on the diagonal belong to both, and
  // at equal depth the later triangle wins them.
  g.draw(material(kMeshColourA, kGreenBytes), rv(4, 0), rv(4, 4), rv(0, 4));
  EXPECT_EQ(g.picture({{kRed, 'R'}, {kGreen, 'G'}}),
            "RRRG..\n"
            "RRGG..\n"
            "RGGG..\n"
            "GGGG..\n"
            "......\n"
            "......\n");
  EXPECT_EQ(g.stats.triangles_rasterised, 2);
}

// Every sample centre that passes the three edge tests is covered, however far
// off the grid the vertices lie, and no other sample is.
TEST(HostMeshRaster, CoverageMatchesTheEdgeTestsForFarVertices) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> nearCoord(-8.0f, 40.0f);
  std::uniform_real_distribution<float> farCoord(-2.0e8f, 2.0e8f);
  for (int i = 0; i < 400; ++i) {
    float X[3], Y[3];
    for (int k = 0; k < 3; ++k) {
      const bool far = (rng() % 3) == 0;
      X[k] = far ? farCoord(rng) : nearCoord(rng);
      Y[k] = far ? farCoord(rng) : nearCoord(rng);
    }
    float area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0.0f) continue;
    if (area < 0.0f) std::swap(X[1], X[2]), std::swap(Y[1], Y[2]);
    // With far vertices the rounded area of the swapped order need not be the
    // exact negative; keep only triangles the rasteriser takes in this order.
    area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (!(area > 0.0f)) continue;
    Grid g(32, 32);
    g.draw(material(kMeshNoDepthTest), rv(X[0], Y[0]), rv(X[1], Y[1]), rv(X[2], Y[2]));
    // Only samples inside the triangle's bounding box are tested at all (which
    // matters where rounding puts a centre on an edge of a huge triangle).
    auto inBox = [&](int c, int r) {
      return c >= std::floor(std::min({X[0], X[1], X[2]})) && c <= std::ceil(std::max({X[0], X[1], X[2]})) &&
             r >= std::floor(std::min({Y[0], Y[1], Y[2]})) && r <= std::ceil(std::max({Y[0], Y[1], Y[2]}));
    };
    for (int r = 0; r < 32; ++r) {
      for (int c = 0; c < 32; ++c) {
        const float px = c + 0.5f, py = r + 0.5f;
        const float e0 = (X[2] - X[1]) * (py - Y[1]) - (Y[2] - Y[1]) * (px - X[1]);
        const float e1 = (X[0] - X[2]) * (py - Y[2]) - (Y[0] - Y[2]) * (px - X[2]);
        const float e2 = (X[1] - X[0]) * (py - Y[0]) - (Y[1] - Y[0]) * (px - X[0]);
        const bool inside = e0 >= 0.0f && e1 >= 0.0f && e2 >= 0.0f;
        ASSERT_EQ(g.coverage[size_t(r) * 32 + c] != 0, inside && inBox(c, r)) << "triangle " << i << " sample " << c << "," << r;
      }
    }
  }
}

TEST(HostMeshRaster, WindingAndCulling) {
  struct Case {
    uint32_t flags, flip;
    bool clockwise;  // as seen with Y down
    bool drawn;
  };
  const Case cases[] = {
      {0, 0, true, true},
      {0, 0, false, true},
      {kMeshCullBack, 0, true, false},  // clockwise is back-facing
      {kMeshCullBack, 0, false, true},
      {kMeshCullFront, 0, false, false},
      {kMeshCullFront, 0, true, true},
      {kMeshCullBack, 1, true, true},  // the flip swaps the faces
      {kMeshCullFront, 1, true, false},
      {kMeshCullBack | kMeshCullFront, 0, true, false},
      {kMeshCullBack | kMeshCullFront, 0, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " flip " << c.flip << " cw " << c.clockwise);
    Grid g(4, 4);
    g.params.winding_flip = c.flip;
    if (c.clockwise)
      g.draw(material(c.flags), rv(0, 0), rv(4, 0), rv(0, 4));
    else
      g.draw(material(c.flags), rv(0, 0), rv(0, 4), rv(4, 0));
    EXPECT_EQ(g.stats.triangles_rasterised, c.drawn ? 1 : 0);
    EXPECT_EQ(g.coverage[0], c.drawn ? 1 : 0);
  }
}

TEST(HostMeshRaster, DegenerateAndOffGridTrianglesDoNotCount) {
  Grid g(4, 4);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  g.draw(material(0), rv(0, 0), rv(1, 1), rv(2, 2));
  g.draw(material(0), rv(0, 0), rv(nan, 0), rv(0, 4));
  g.draw(material(0), rv(0, 0), rv(kInf, 0), rv(0, 4));
  g.draw(material(0), rv(10, 0), rv(14, 0), rv(10, 4));
  g.draw(material(0), rv(-9, -9), rv(-5, -9), rv(-9, -5));
  EXPECT_EQ(g.stats.triangles_rasterised, 0);
  for (uint8_t c : g.coverage) EXPECT_EQ(c, 0);
}

TEST(HostMeshRaster, DepthTestAndFlags) {
  Grid g(2, 2);
  const HostMeshRasterVertex far0 = rv(0, 0, 5), far1 = rv(4, 0, 5), far2 = rv(0, 4, 5);
  const HostMeshRasterVertex near0 = rv(0, 0, 3), near1 = rv(4, 0, 3), near2 = rv(0, 4, 3);
  g.draw(material(kMeshColourA, kRedBytes), near0, near1, near2);
  g.draw(material(kMeshColourA, kGreenBytes), far0, far1, far2);
  EXPECT_EQ(g.colour[0], kRed);  // farther one fails the test
  EXPECT_FLOAT_EQ(g.depth[0], 3.0f);
  g.draw(material(kMeshColourA | kMeshNoDepthTest | kMeshNoDepthWrite, kGreenBytes), far0, far1, far2);
  EXPECT_EQ(g.colour[0], kGreen);
  EXPECT_FLOAT_EQ(g.depth[0], 3.0f);  // depth kept
  g.draw(material(kMeshColourA, kRedBytes), near0, near1, near2);  // equal depth passes
  EXPECT_EQ(g.colour[0], kRed);
}

TEST(HostMeshRaster, TexelAddressing) {
  std::vector<uint32_t> row8(8), row4(4), col4(4);
  for (uint32_t i = 0; i < 8; ++i) row8[i] = i;
  for (uint32_t i = 0; i < 4; ++i) row4[i] = i, col4[i] = 100 * i;
  struct Case {
    const char *what;
    uint32_t w, h, wrapS, wrapT, maskS, maskT;
    const uint32_t *texels;
    int32_t s, t;
    uint32_t expected;
  };
  const Case cases[] = {
      {"repeat, negative", 8, 1, 0, 0, 0, 0, row8.data(), -1, 0, 7},
      {"repeat, past the end", 8, 1, 0, 0, 0, 0, row8.data(), 9, 0, 1},
      {"repeat mask 2 on 8 wide", 8, 1, 0, 0, 2, 0, row8.data(), 5, 0, 1},
      {"repeat mask 4 on 8 wide holds the last texel", 8, 1, 0, 0, 4, 0, row8.data(), 12, 0, 7},
      {"clamp below", 8, 1, 2, 0, 0, 0, row8.data(), -5, 0, 0},
      {"clamp above", 8, 1, 2, 0, 0, 0, row8.data(), 11, 0, 7},
      {"mirror -1", 4, 1, 1, 0, 0, 0, row4.data(), -1, 0, 0},
      {"mirror -5", 4, 1, 1, 0, 0, 0, row4.data(), -5, 0, 3},
      {"vertical repeat", 1, 4, 0, 0, 0, 0, col4.data(), 0, 5, 100},
      {"vertical mirror", 1, 4, 0, 1, 0, 0, col4.data(), 0, 6, 100},
      {"vertical clamp", 1, 4, 0, 2, 0, 0, col4.data(), 3, -2, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(texel(c.w, c.h, c.wrapS, c.wrapT, c.maskS, c.maskT, c.texels, c.s, c.t), c.expected)
        << c.what;
  const uint32_t mirrored[8] = {0, 1, 2, 3, 3, 2, 1, 0};
  for (int32_t s = 0; s < 8; ++s) EXPECT_EQ(texel(4, 1, 1, 0, 0, 0, row4.data(), s, 0), mirrored[s]) << s;
}

// One sample, covered by a large triangle whose attributes are the same at
// every vertex.
struct Fragment {
  Grid g{1, 1};
  Fragment() {
    std::vector<uint32_t> blues(8);
    for (uint32_t i = 0; i < 8; ++i) blues[i] = 0xFF000000u | (10 * i);
    g.set_texture(8, 1, blues);
  }
  void draw(const HostMeshMaterial &m, float u = 0.5f, float v = 0.5f, float r = 1, float gr = 1,
            float b = 1, float a = 1) {
    g.draw(m, rv(-1, -1, 2, u, v, r, gr, b, a), rv(3, -1, 2, u, v, r, gr, b, a),
           rv(-1, 3, 2, u, v, r, gr, b, a));
  }
  void preset(uint32_t word) {
    g.colour[0] = word;
    g.coverage[0] = 1;
  }
};

TEST(HostMeshRaster, NearestAndBilinearFetches) {
  struct Case {
    uint32_t flags;
    float u;
    uint32_t blue;
  };
  const Case cases[] = {
      {kMeshTextured, 3.99f, 30},
      {kMeshTextured, 4.0f, 40},
      {kMeshTextured | kMeshBilinear, 3.5f, 30},  // fs = 0: column 3 only
      {kMeshTextured | kMeshBilinear, 4.0f, 35},  // halfway between 30 and 40
  };
  for (const Case &c : cases) {
    Fragment f;
    f.draw(material(c.flags, 0xFFFFFFFFu, 0xFFFFFFFFu, 0), c.u);
    EXPECT_EQ(f.g.colour[0], 0xFF000000u | c.blue) << c.u << " flags " << c.flags;
  }
}

TEST(HostMeshRaster, PerspectiveCorrectAttributesAndDepth) {
  Grid g(8, 8);
  std::vector<uint32_t> blues(8);
  for (uint32_t i = 0; i < 8; ++i) blues[i] = 0xFF000000u | (10 * i);
  g.set_texture(8, 1, blues);
  // Centre (3.5, 0.5): weights 0.5, 0.4375, 0.0625; w = 0.5 + 0.4375/3 + 0.0625
  // = 0.708333, z = 1.411765, u = 0.4375 x 6/3 x z = 1.2353 -> column 1 (an
  // affine interpolation would give 2.625).
  g.draw(material(kMeshTextured, 0xFFFFFFFFu, 0xFFFFFFFFu, 0), rv(0, 0, 1, 0, 0.5f),
         rv(8, 0, 3, 6, 0.5f), rv(0, 8, 1, 0, 0.5f));
  EXPECT_EQ(g.colour[3], 0xFF00000Au);
  EXPECT_NEAR(g.depth[3], 1.411765f, 1e-5);
}

TEST(HostMeshRaster, AlphaDecisions) {
  {  // alpha test: 127/255 is below one half, 128/255 is not
    Fragment f;
    f.g.texels[0] = 0x7F0000FFu;
    f.g.texels[1] = 0x800000FFu;
    f.draw(material(kMeshTextured | kMeshAlphaTest, 0xFFFFFFFFu, 0xFFFFFFFFu, 0), 0.5f);
    EXPECT_EQ(f.g.coverage[0], 0);
    f.draw(material(kMeshTextured | kMeshAlphaTest, 0xFFFFFFFFu, 0xFFFFFFFFu, 0), 1.5f);
    EXPECT_EQ(f.g.colour[0], 0xFF0000FFu);
  }
  {  // opaque material: a fully transparent texel leaves the sample alone
    Fragment f;
    f.g.texels[0] = 0x000000FFu;
    f.g.texels[1] = 0x010000FFu;
    f.draw(material(kMeshTextured, 0xFFFFFFFFu, 0xFFFFFFFFu, 0), 0.5f);
    EXPECT_EQ(f.g.coverage[0], 0);
    EXPECT_EQ(f.g.depth[0], kInf);
    f.draw(material(kMeshTextured, 0xFFFFFFFFu, 0xFFFFFFFFu, 0), 1.5f);
    EXPECT_EQ(f.g.colour[0], 0xFF0000FFu);
    EXPECT_FLOAT_EQ(f.g.depth[0], 2.0f);
  }
  {  // blended alpha that rounds to 0 stores no colour but still writes depth
    Fragment f;
    f.g.params.colour_multiplier[3] = 0.001f;
    f.draw(material(kMeshAlphaBlend));
    EXPECT_EQ(f.g.coverage[0], 0);
    EXPECT_FLOAT_EQ(f.g.depth[0], 2.0f);
    Fragment keep;
    keep.g.params.colour_multiplier[3] = 0.001f;
    keep.draw(material(kMeshAlphaBlend | kMeshNoDepthWrite));
    EXPECT_EQ(keep.g.depth[0], kInf);
  }
  {  // blended fragment on an empty sample keeps its alpha
    Fragment f;
    f.g.params.colour_multiplier[3] = 0.5f;
    f.draw(material(kMeshAlphaBlend | kMeshColourA, kGreenBytes));
    EXPECT_EQ(f.g.colour[0], 0x8000FF00u);  // alpha trunc(127.5 + 0.5) = 128
  }
  {  // negative alpha: discarded when opaque, zero when blended
    Fragment f;
    f.g.params.colour_multiplier[3] = -1.0f;
    f.draw(material(0));
    EXPECT_EQ(f.g.depth[0], kInf);
    f.draw(material(kMeshAlphaBlend));
    EXPECT_EQ(f.g.coverage[0], 0);
    EXPECT_FLOAT_EQ(f.g.depth[0], 2.0f);
  }
}

TEST(HostMeshRaster, BlendModesOverACoveredSample) {
  struct Case {
    const char *what;
    uint32_t flags;
    uint32_t colourA;  // bytes red, green, blue, alpha
    uint32_t stored;
    float alpha;
    uint32_t expected;
  };
  const Case cases[] = {
      {"additive saturates", kMeshAdditive | kMeshColourA, kRedBytes, 0xFFCC0000u, 0.5f, 0xFFFF0000u},
      {"additive adds colour x alpha", kMeshAdditive | kMeshColourA, kRedBytes, 0xFF000000u, 0.5f,
       0xFF800000u},
      {"additive wins over blend", kMeshAdditive | kMeshAlphaBlend | kMeshColourA, kRedBytes,
       0xFF000000u, 0.5f, 0xFF800000u},
      {"alpha blend mixes", kMeshAlphaBlend | kMeshColourA, 0xFF000000u, 0xFFCC0000u, 0.5f,
       0xFF660000u},
      {"opaque overwrites", kMeshColourA, kGreenBytes, 0xFFCC0000u, 0.5f, 0xFF00FF00u},
  };
  for (const Case &c : cases) {
    Fragment f;
    f.preset(c.stored);
    f.g.params.colour_multiplier[3] = c.alpha;
    f.draw(material(c.flags, c.colourA));
    EXPECT_EQ(f.g.colour[0], c.expected) << c.what;
  }
}

TEST(HostMeshRaster, MaterialShading) {
  struct Case {
    const char *what;
    uint32_t flags;
    uint32_t colourA, colourB;
    uint32_t texel0;
    float vr, vg, vb, va;
    float multiplier[4];
    uint32_t expected;
  };
  const Case cases[] = {
      {"gradient from a grey texel ignores bits 3 and 5",
       kMeshTextured | kMeshGradient | kMeshColourA | kMeshColourB, 0xFFFFFFFFu, 0xFF000000u,
       0xFF808080u, 1, 1, 1, 1, {1, 1, 1, 1}, 0xFF808080u},
      {"gradient between two colours", kMeshGradient, 0xFF0000FFu, 0xFF00FF00u, 0, 1, 1, 1, 1,
       {1, 1, 1, 1}, 0xFFFF0000u},
      {"colour A then B multiply", kMeshColourA | kMeshColourB, 0xFFFFFFFFu, 0xFF0000FFu, 0, 1, 1, 1,
       1, {1, 1, 1, 1}, 0xFFFF0000u},
      {"vertex colour", kMeshVertexColour, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0.5f, 1, 0.25f, 1,
       {1, 1, 1, 1}, 0xFF80FF40u},
      {"lit without bit 1 shows no vertex colour", kMeshLit, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 0, 0, 1,
       {1, 1, 1, 1}, 0xFFFFFFFFu},
      {"multiplier scales and clamps", 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 1, 1, 1, 1, {0.5f, 2, 0, 1},
       0xFF80FF00u},
      {"alpha from A and B times the blend", kMeshAlphaA | kMeshAlphaB | kMeshAlphaBlend,
       0x80FFFFFFu, 0x80FFFFFFu, 0, 1, 1, 1, 1, {1, 1, 1, 1}, 0x40FFFFFFu},
  };
  for (const Case &c : cases) {
    Fragment f;
    f.g.texels[0] = c.texel0;
    std::memcpy(f.g.params.colour_multiplier, c.multiplier, sizeof c.multiplier);
    f.draw(material(c.flags, c.colourA, c.colourB, (c.flags & kMeshTextured) ? 0 : -1), 0.5f, 0.5f,
           c.vr, c.vg, c.vb, c.va);
    EXPECT_EQ(f.g.colour[0], c.expected) << c.what;
  }
}

}  // namespace
