// DSP-1 command emulation: the fixed-point math against hand-worked values and
// double-precision references, and the host protocol with its latencies, raster
// streaming, failure report and save states.
#include "hw/dsp1_hle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "hw/dsp1.h"
#include "support/mem_saveload.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<int16_t> run(uint8_t command, std::vector<int16_t> params, Dsp1HleMath *state = nullptr,
                         bool *ok = nullptr) {
  int16_t r[4] = {};
  int n = -1;
  const bool good =
      state ? dsp1_hle_execute_state(state, command, params.data(), int(params.size()), r, 4, &n)
            : dsp1_hle_execute(command, params.data(), int(params.size()), r, 4, &n);
  if (ok) *ok = good;
  if (!good) return {};
  return std::vector<int16_t>(r, r + n);
}

// ---- Command table ----

TEST(Dsp1HleMath, CommandShapes) {
  struct Case {
    uint8_t command;
    int params, results;
  } cases[] = {{0x00, 2, 1}, {0x20, 2, 1}, {0x02, 7, 4}, {0x04, 2, 2}, {0x10, 2, 2}, {0x06, 3, 3},
               {0x08, 3, 2}, {0x0C, 3, 2}, {0x0A, 1, 4}, {0x18, 4, 1}, {0x28, 3, 1}, {0x80, 0, 0}};
  int known = 0;
  for (int c = 0; c < 256; c++) {
    int p = -1, r = -1;
    if (dsp1_hle_command_shape(uint8_t(c), &p, &r)) known++;
  }
  EXPECT_EQ(known, 12);
  for (const Case &k : cases) {
    int p = -1, r = -1;
    ASSERT_TRUE(dsp1_hle_command_shape(k.command, &p, nullptr));
    ASSERT_TRUE(dsp1_hle_command_shape(k.command, nullptr, &r));
    EXPECT_EQ(p, k.params);
    EXPECT_EQ(r, k.results);
  }
}

TEST(Dsp1HleMath, RefusedCalls) {
  int16_t p[7] = {1, 2, 3, 4, 5, 6, 7};
  int16_t r[4];
  int n = 0;
  Dsp1HleMath fresh{};
  EXPECT_FALSE(dsp1_hle_execute(0x01, p, 2, r, 4, &n));        // not a command
  EXPECT_FALSE(dsp1_hle_execute(0x00, p, 3, r, 4, &n));        // wrong count
  EXPECT_FALSE(dsp1_hle_execute(0x04, p, 2, r, 1, &n));        // too little room
  EXPECT_FALSE(dsp1_hle_execute(0x00, nullptr, 2, r, 4, &n));  // no input
  EXPECT_FALSE(dsp1_hle_execute(0x00, p, 2, nullptr, 4, &n));  // no output
  EXPECT_FALSE(dsp1_hle_execute(0x00, p, 2, r, 4, nullptr));   // no count
  EXPECT_FALSE(dsp1_hle_execute(0x06, p, 3, r, 4, &n));        // needs the state
  EXPECT_FALSE(dsp1_hle_execute(0x0A, p, 1, r, 4, &n));
  EXPECT_FALSE(dsp1_hle_execute_state(&fresh, 0x06, p, 3, r, 4, &n));  // state not valid
  EXPECT_FALSE(dsp1_hle_execute(0x80, p, 1, r, 4, &n));
  EXPECT_TRUE(dsp1_hle_execute(0x80, nullptr, 0, r, 0, &n));
  EXPECT_EQ(n, 0);
}

// ---- Arithmetic ----

TEST(Dsp1HleMath, MultiplyTable) {
  struct Case {
    uint8_t command;
    int16_t a, b, r;
  } cases[] = {
      {0x00, 0x4000, 0x4000, 0x2000},
      {0x00, 0x7FFF, 0x7FFF, 0x7FFE},
      {0x00, -0x8000, -0x8000, -0x8000},  // +1.0 does not fit: wraps
      {0x00, 0x4000, -0x4000, -0x2000},
      {0x00, 1, 1, 0},
      {0x00, -1, 1, -1},  // the shift rounds down
      {0x20, 1, 1, 1},
      {0x20, 0x4000, 0x4000, 0x2001},
      {0x20, 0, 0, 1},
      {0x20, -1, 1, -1},
  };
  for (const Case &k : cases) {
    EXPECT_EQ(run(k.command, {k.a, k.b}), std::vector<int16_t>{k.r})
        << std::hex << int(k.command) << " " << k.a << " " << k.b;
  }
}

TEST(Dsp1HleMath, InverseEdgesAndZeroDivisor) {
  struct Case {
    int16_t c, e, y, f;
  } cases[] = {
      {0, 0, 0x7FFF, 0x2F},      {0, -5, 0x7FFF, 0x2F},    {0, 12, 0x7FFF, 0x2F},
      {0x4000, 0, 0x7FFF, 1},    {0x4000, 3, 0x7FFF, -2},  {-0x4000, 0, -0x4000, 2},
      {-0x8000, 3, -0x4000, -2}, {0x2000, 0, 0x7FFF, 2},   {-0x1000, 0, -0x4000, 4},
      {0x6000, 0, 0x5556, 1},    {-0x6000, 0, -0x5556, 1},
  };
  for (const Case &k : cases) {
    const Dsp1Inverse v = inverse(k.c, k.e);
    EXPECT_EQ(v.coefficient, k.y) << k.c << " " << k.e;
    EXPECT_EQ(v.exponent, k.f) << k.c << " " << k.e;
    EXPECT_EQ(run(0x10, {k.c, k.e}), (std::vector<int16_t>{k.y, k.f}));
  }
}

// The reciprocal of c x 2^e (c a fraction of 32768) against double precision.
TEST(Dsp1HleMath, InverseIsAccurateAcrossTheRange) {
  for (int c = -0x7FFF; c <= 0x7FFF; c += 7) {
    if (c == 0) continue;
    for (int e : {-3, 0, 4}) {
      const Dsp1Inverse v = inverse(int16_t(c), int16_t(e));
      const double got = v.coefficient / 32768.0 * std::ldexp(1.0, v.exponent);
      const double want = 1.0 / (c / 32768.0 * std::ldexp(1.0, e));
      EXPECT_NEAR(got / want, 1.0, 1.0 / 4096) << c << " " << e;
    }
  }
}

TEST(Dsp1HleMath, SineAndCosine) {
  EXPECT_EQ(dsp1_sin(0), 0);
  EXPECT_EQ(dsp1_cos(0), 0x7FFF);
  EXPECT_EQ(dsp1_sin(-0x8000), 0);
  EXPECT_EQ(dsp1_cos(-0x8000), -0x8000);
  EXPECT_EQ(dsp1_sin(0x4000), 0x7FFF);
  EXPECT_EQ(dsp1_cos(0x4000), 0);
  EXPECT_EQ(dsp1_sin(-0x4000), -0x7FFF);
  // Exact at the table points (multiples of $100); between them a first-order
  // step from the nearest point below, which is off by up to 12 near the peaks.
  for (int a = -0x7FFF; a <= 0x7FFF; a++) {
    const double s = std::sin(a * kPi / 32768) * 32768, c = std::cos(a * kPi / 32768) * 32768;
    const double tolerance = (a & 0xFF) ? 12.0 : 1.0;
    ASSERT_NEAR(dsp1_sin(int16_t(a)), std::min(s, 32767.0), tolerance) << a;
    ASSERT_NEAR(dsp1_cos(int16_t(a)), std::min(c, 32767.0), tolerance) << a;
  }
}

TEST(Dsp1HleMath, TriangleAndRotateAgainstDoubles) {
  for (int16_t angle : {0, 0x1000, 0x2000, 0x5A5A, -0x3000, 0x7F00}) {
    const double t = angle * kPi / 32768;
    for (int16_t len : {0x4000, 0x7FFF, -0x2345}) {
      const std::vector<int16_t> tri = run(0x04, {angle, len});
      ASSERT_EQ(tri.size(), 2u);
      EXPECT_NEAR(tri[0], len * std::sin(t), 3.0) << angle << " " << len;
      EXPECT_NEAR(tri[1], len * std::cos(t), 3.0) << angle << " " << len;
    }
    const int16_t x = 0x1234, y = -0x0800;
    const std::vector<int16_t> rot = run(0x0C, {angle, x, y});
    ASSERT_EQ(rot.size(), 2u);
    EXPECT_NEAR(rot[0], y * std::sin(t) + x * std::cos(t), 3.0) << angle;
    EXPECT_NEAR(rot[1], y * std::cos(t) - x * std::sin(t), 3.0) << angle;
  }
}

TEST(Dsp1HleMath, RadiusAndRangeWrapAsThirtyTwoAndSixteenBits) {
  EXPECT_EQ(run(0x08, {0x100, 0x200, 0x300}), (std::vector<int16_t>{0x0000, 0x001C}));
  EXPECT_EQ(run(0x08, {1, 0, 0}), (std::vector<int16_t>{2, 0}));
  // 6 x 2^30 wraps to 2^31.
  EXPECT_EQ(run(0x08, {-0x8000, -0x8000, -0x8000}), (std::vector<int16_t>{0, -0x8000}));
  EXPECT_EQ(run(0x18, {0x100, 0, 0, 0}), std::vector<int16_t>{2});
  EXPECT_EQ(run(0x18, {0, 0, 0, 0x100}), std::vector<int16_t>{-2});
  EXPECT_EQ(run(0x18, {0x4000, 0x4000, 0, 0x4000}), std::vector<int16_t>{0x2000});
  // 3 x $3FFF0001 >> 15 = $17FFA: only the low 16 bits come back.
  EXPECT_EQ(run(0x18, {0x7FFF, 0x7FFF, 0x7FFF, 0}), std::vector<int16_t>{0x7FFA});
}

TEST(Dsp1HleMath, DistanceAgainstSquareRoot) {
  EXPECT_EQ(run(0x28, {0, 0, 0}), std::vector<int16_t>{0});
  EXPECT_EQ(run(0x28, {0x4000, 0, 0}), std::vector<int16_t>{0x3FFF});
  // An odd table index steps back one table interval: $4300 comes out as
  // 16887 + (274 x 490 >> 9) - 490 = 16659.
  EXPECT_EQ(run(0x28, {0x4300, 0, 0}), std::vector<int16_t>{16659});
  // A sum normalised by a shift of 4 loses (sum AND $7FFF) >> 11 from its
  // coefficient: $1801 squared gives $4800, index 36 exactly, 24575 >> 2.
  EXPECT_EQ(run(0x28, {0x1801, 0, 0}), std::vector<int16_t>{6143});
  srand(7);
  for (int i = 0; i < 2000; i++) {
    const int16_t x = int16_t(rand() % 0x5000 - 0x2800), y = int16_t(rand() % 0x5000 - 0x2800),
                  z = int16_t(rand() % 0x5000 - 0x2800);
    const double want = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    bool ok = false;
    const std::vector<int16_t> r = run(0x28, {x, y, z}, nullptr, &ok);
    ASSERT_TRUE(ok) << x << " " << y << " " << z;
    ASSERT_NEAR(r[0], want, want / 25 + 2) << x << " " << y << " " << z;
  }
  // Sums past 2^30 leave the root table: the command fails.
  bool ok = true;
  run(0x28, {0x7FFF, 0x7FFF, 0}, nullptr, &ok);
  EXPECT_FALSE(ok);
  run(0x28, {0x7FFF, 0x7FFF, 0x7FFF}, nullptr, &ok);
  EXPECT_FALSE(ok);
}

// ---- Projection ----

struct View {
  int16_t base[3] = {0x0100, -0x0200, 0x0040};
  int16_t ds = 0x0400, de = 0x0300, azimuth = 0x1000, zenith = 0x2000;
  std::vector<int16_t> params() const {
    return {base[0], base[1], base[2], ds, de, azimuth, zenith};
  }
  double az() const { return azimuth * kPi / 32768; }
  double ze() const { return zenith * kPi / 32768; }
  // Centre of the screen plane: the base point moved ds along the view normal.
  double centre(int axis) const {
    const double n[3] = {-std::sin(az()) * std::sin(ze()), std::sin(ze()) * std::cos(az()),
                         std::cos(ze())};
    return base[axis] + ds * n[axis];
  }
};

TEST(Dsp1HleMath, ProjectionNeedsAZenithWithinRange) {
  for (int16_t zenith : {int16_t(0x3801), int16_t(-0x3801), int16_t(0x7000)}) {
    View v;
    v.zenith = zenith;
    Dsp1HleMath s{};
    s.valid = 1;
    bool ok = true;
    run(0x02, v.params(), &s, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(s.valid, 0);  // a failed $02 leaves no usable state
    run(0x0A, {0}, &s, &ok);
    EXPECT_FALSE(ok);
  }
  for (int16_t zenith : {int16_t(0x3800), int16_t(-0x3800), int16_t(0)}) {
    View v;
    v.zenith = zenith;
    bool ok = false;
    EXPECT_EQ(run(0x02, v.params(), nullptr, &ok).size(), 4u);
    EXPECT_TRUE(ok);
  }
}

// The view's geometry, worked in doubles: the eye sits at the screen-plane
// centre moved de along the normal; the point de in front of it (the screen
// point) lands in the middle of the screen at the scale of the screen distance,
// a step along the screen's horizontal or vertical axis moves only that
// coordinate by the step, and a point farther away comes out smaller.
TEST(Dsp1HleMath, ProjectedPointsFollowTheViewGeometry) {
  const View v;
  Dsp1HleMath s{};
  ASSERT_EQ(run(0x02, v.params(), &s).size(), 4u);
  ASSERT_EQ(s.valid, 1);
  const double n[3] = {-std::sin(v.az()) * std::sin(v.ze()), std::sin(v.ze()) * std::cos(v.az()),
                       std::cos(v.ze())};
  const double horiz[3] = {std::cos(v.az()), std::sin(v.az()), 0};
  const double vert[3] = {std::cos(v.ze()) * -std::sin(v.az()), std::cos(v.ze()) * std::cos(v.az()),
                          -std::sin(v.ze())};
  auto project = [&](const double *axis, double d, double depth = 0) {
    std::vector<int16_t> p(3);
    for (int i = 0; i < 3; i++) {
      const double screenPoint = v.centre(i) - v.de * n[i];
      p[i] = int16_t(std::lround(screenPoint + d * axis[i] - depth * n[i]));
    }
    return run(0x06, p, &s);
  };
  const std::vector<int16_t> mid = project(horiz, 0);
  ASSERT_EQ(mid.size(), 3u);
  EXPECT_NEAR(mid[0], 0, 1);
  EXPECT_NEAR(mid[1], 0, 1);
  EXPECT_NEAR(mid[2], 0x100, 2);
  for (double d : {0x20, 0x80, 0x100}) {
    const std::vector<int16_t> right = project(horiz, d), left = project(horiz, -d);
    EXPECT_NEAR(right[0], d, 2) << d;
    EXPECT_NEAR(left[0], -d, 2) << d;
    EXPECT_NEAR(right[1], 0, 1) << d;
    const std::vector<int16_t> down = project(vert, d), up = project(vert, -d);
    EXPECT_NEAR(down[1], d, 2) << d;
    EXPECT_NEAR(up[1], -d, 2) << d;
    EXPECT_NEAR(down[0], 0, 1) << d;
  }
  // Twice the screen distance away: half the size.
  const std::vector<int16_t> far = project(horiz, 0x80, v.de);
  EXPECT_NEAR(far[0], 0x40, 2);
  EXPECT_NEAR(far[2], 0x80, 2);
}

// ---- Host protocol ----

struct HleRig {
  Dsp1 *d = dsp1_create();
  uint64_t clock = 5000;
  HleRig() {
    d->hleActive = 1;
    dsp1_reset(d);
    dsp1_sync(d, clock);
  }
  ~HleRig() { dsp1_destroy(d); }
  HleRig(const HleRig &) = delete;
  HleRig &operator=(const HleRig &) = delete;
  void tick() { dsp1_sync(d, ++clock); }
  void put(uint8_t v) {
    tick();
    dsp1_write(d, 0, v);
  }
  void put16(int16_t v) {
    put(uint8_t(v));
    put(uint8_t(uint16_t(v) >> 8));
  }
  uint8_t get() {
    tick();
    return dsp1_read(d, 0);
  }
  uint8_t status() { return dsp1_read(d, 1); }
  // DSP cycles until RQM rises (each master clock is worth less than a cycle).
  uint32_t wait() {
    uint32_t n = 0;
    while (!(status() & 0x80)) {
      const bool passes = d->remainder + kDsp1CyclesPerSecond >= kDsp1MasterPerSecond;
      dsp1_sync(d, ++clock);
      if (passes) n++;
      if (n > 100000) break;
    }
    return n;
  }
  int16_t get16() {
    wait();
    const uint8_t lo = get();
    return int16_t(lo | get() << 8);
  }
};

TEST(Dsp1HleProtocol, MultiplyExchangeWithItsLatencies) {
  HleRig r;
  EXPECT_EQ(r.status(), 0x84);  // idle: RQM, 8-bit port
  r.put(0x00);
  EXPECT_EQ(r.status(), 0x00);  // busy, 16-bit port
  EXPECT_EQ(r.wait(), 2u);
  r.put(0x00);
  EXPECT_EQ(r.status(), 0x90);  // first byte done
  r.put(0x40);
  EXPECT_EQ(r.status(), 0x00);
  EXPECT_EQ(r.wait(), 2u);
  r.put16(0x4000);
  EXPECT_EQ(r.wait(), 4u);  // the multiply's latency
  EXPECT_EQ(r.get(), 0x00);
  EXPECT_EQ(r.status(), 0x90);
  EXPECT_EQ(r.get(), 0x20);
  EXPECT_EQ(r.status(), 0x04);  // exchange over: 8-bit port, busy a moment
  EXPECT_EQ(r.wait(), 3u);
  EXPECT_EQ(r.status(), 0x84);
  EXPECT_EQ(dsp1_command_count(r.d, 0x00), 1u);
  EXPECT_EQ(r.get(), 0x00);  // idle reads return 0
}

TEST(Dsp1HleProtocol, CommandLatencies) {
  struct Case {
    uint8_t command;
    std::vector<int16_t> params;
    uint32_t cycles;
  } cases[] = {
      {0x10, {0x4000, 0}, 40},
      {0x08, {1, 2, 3}, 6},
      {0x18, {1, 2, 3, 4}, 6},
      {0x28, {0x4000, 0, 0}, 65},
      {0x0C, {0, 1, 2}, 4},
      {0x02, {0x0880, 0, 0, 0x100, 0x100, 0, 0}, 529},
      {0x02, {0x0800, 0, 0, 0x100, 0x100, 0, 0}, 483},
      {0x02, {0x0EE0, 0, 0, 0x100, 0x100, -0x8000, 0}, 505},
      {0x02, {0x0EE0, 0, 0, 0x100, 0x100, 0x00C0, 0}, 517},
      {0x02, {0x0EE0, 0, 0, 0x100, 0x100, 0x1234, 0}, 521},
      {0x02, {0x0123, 0, 0, 0x100, 0x100, 0, 0}, 503},
  };
  for (const Case &k : cases) {
    HleRig r;
    r.put(k.command);
    r.wait();
    for (size_t i = 0; i < k.params.size(); i++) {
      if (i) r.wait();
      r.put16(k.params[i]);
    }
    EXPECT_EQ(r.wait(), k.cycles) << std::hex << int(k.command) << " " << k.params[0];
  }
  // $80 takes no parameter and is done 2 cycles after its byte.
  HleRig r;
  r.put(0x80);
  EXPECT_EQ(r.status(), 0x04);
  EXPECT_EQ(r.wait(), 2u);
  EXPECT_EQ(r.status(), 0x84);
}

// $06's latency depends on the last $02's parameters 0 and 5 and its own x, y.
TEST(Dsp1HleProtocol, ProjectLatencyFollowsTheLastProjectionParameters) {
  struct Case {
    int16_t a, z, x, y;
    uint32_t cycles;
  } cases[] = {
      {0x0800, 0, 0, 0x0B0F, 336},
      {0x0800, 0, 0, 0x0B10, 334},
      {0x0EE0, 0x00C0, 0x0430, 0, 327},
      {0x0EE0, -0x8000, 0x0100, 0, 339},
      {0x0EE0, 0x0001, 0x0100, 0, 334},
      {0x0EE0, 0x00C0, 0x0E60, 0x0080, 351},
      {0x0EE0, 0x00C0, 0x0E60, 0x0000, 353},
      {0x0EE0, -0x8000, 0x0E60, 0, 353},
      {0x0EE0, 0x0001, 0x0E60, 0, 356},
      {0x0EE0, 0x00C0, 0x0EE0, 0x0B10, 346},
      {0x0EE0, 0x00C0, 0x0EE0, 0x0A50, 342},
      {0x0EE0, 0x00C0, 0x0EE0, 0x0001, 344},
      {0x0EE0, -0x8000, 0x0EE0, 0x0001, 321},
      {0x0EE0, 0x0001, 0x0EE0, 0x0BD0, 298},
      {0x0EE0, 0x0001, 0x0EE0, 0x0001, 338},
      {0x0EE0, 0x0001, 0x0500, 0, 338},
      {0x0100, 0x0001, 0x0500, 0, 338},
  };
  for (const Case &k : cases) {
    HleRig r;
    r.put(0x02);
    for (int16_t p :
         {k.a, int16_t(0), int16_t(0), int16_t(0x100), int16_t(0x100), k.z, int16_t(0x1000)}) {
      r.wait();
      r.put16(p);
    }
    for (int i = 0; i < 4; i++) r.get16();
    r.wait();
    r.put(0x06);
    for (int16_t p : {k.x, k.y, int16_t(0x20)}) {
      r.wait();
      r.put16(p);
    }
    ASSERT_FALSE(dsp1_hle_failed(r.d));
    EXPECT_EQ(r.wait(), k.cycles) << std::hex << k.a << " " << k.z << " " << k.x << " " << k.y;
  }
}

TEST(Dsp1HleProtocol, BackToBackAccessesShortenTheWait) {
  HleRig r;
  r.tick();
  // Everything at one master clock: each access takes 6 cycles off the wait.
  dsp1_write(r.d, 0, 0x10);
  for (uint8_t b : {0x00, 0x40, 0x00, 0x00}) dsp1_write(r.d, 0, b);  // inverse($4000, 0)
  EXPECT_EQ(r.d->hle.countdown, 40u);
  for (int i = 0; i < 6; i++) EXPECT_EQ(dsp1_read(r.d, 0), 0);  // 34, 28 ... 4 left
  EXPECT_EQ(r.d->hle.countdown, 4u);
  EXPECT_EQ(dsp1_read(r.d, 0), 0xFF);  // the 7th ends the wait and reads
  EXPECT_EQ(dsp1_read(r.d, 0), 0x7F);
  EXPECT_EQ(dsp1_read(r.d, 0), 0x01);  // the 2-cycle gap is skipped the same way
  EXPECT_EQ(dsp1_read(r.d, 0), 0x00);
  EXPECT_EQ(r.status(), 0x04);
  // A wait of exactly 6 ends at the next access: radius(1, 0, 0) = 2.
  r.tick();
  for (uint8_t b : {0x08, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}) dsp1_write(r.d, 0, b);
  EXPECT_EQ(r.d->hle.countdown, 6u);
  EXPECT_EQ(dsp1_read(r.d, 0), 0x02);
  EXPECT_EQ(r.d->hle.countdown, 0u);
}

TEST(Dsp1HleProtocol, RasterKeepsDeliveringLineAfterLine) {
  const View v;
  Dsp1HleMath ref{};
  ASSERT_EQ(run(0x02, v.params(), &ref).size(), 4u);
  HleRig r;
  r.put(0x02);
  for (int16_t p : v.params()) {
    r.wait();
    r.put16(p);
  }
  const std::vector<int16_t> want02 = run(0x02, v.params());
  for (int i = 0; i < 4; i++) EXPECT_EQ(r.get16(), want02[i]);
  r.wait();
  r.put(0x0A);
  r.wait();
  r.put16(0x0040);
  EXPECT_EQ(r.wait(), 130u);
  for (int16_t line = 0x40; line < 0x44; line++) {
    const std::vector<int16_t> want = run(0x0A, {line}, &ref);
    for (int i = 0; i < 4; i++) EXPECT_EQ(r.get16(), want[i]) << line << " " << i;
    if (line == 0x40) {
      EXPECT_EQ(r.status(), 0x00);  // the next line is being computed
      EXPECT_EQ(r.wait(), 121u);
    }
  }
  // A host write during delivery counts as a delivered byte and ends the run
  // after the line.
  r.wait();
  const std::vector<int16_t> last = run(0x0A, {0x44}, &ref);
  EXPECT_EQ(r.get(), uint8_t(last[0]));
  r.put(0xEE);
  for (int i = 2; i < 8; i++) {
    r.wait();
    EXPECT_EQ(r.get(), uint8_t(uint16_t(last[i / 2]) >> ((i & 1) * 8))) << i;
  }
  EXPECT_EQ(r.status(), 0x04);
  EXPECT_EQ(r.wait(), 3u);
  EXPECT_EQ(r.d->hle.phase, 0);
}

TEST(Dsp1HleProtocol, UnknownCommandStopsWithTheJournal) {
  HleRig r;
  r.put(0x00);
  r.wait();
  r.put16(0x1000);
  r.wait();
  r.put16(0x2000);
  r.get16();
  r.wait();
  testing::internal::CaptureStderr();
  r.put(0x1F);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(dsp1_hle_failed(r.d));
  EXPECT_EQ(dsp1_hle_failed_command(r.d), 0x1F);
  // Eight accesses, oldest first, the failing write last.
  EXPECT_EQ(err.find("[dsp1-host] master="), 0u) << err;
  EXPECT_NE(err.find(" W=00 sr=00 phase=1 command=00 input_byte=0 output_byte=0\n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find(" R=00 sr=90 phase=2 command=00 input_byte=4 output_byte=1\n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find(" W=1f sr=04 phase=3 command=1f input_byte=0 output_byte=0\n"
                     "[dsp1] HLE stopped on unsupported or invalid command 1f; rebuild with "
                     "VIDIDUDURAV_DSP1_IMPL=LLE and provide firmware\n"),
            std::string::npos)
      << err;
  size_t lines = 0;
  for (char c : err) lines += c == '\n';
  EXPECT_EQ(lines, 9u);
  // Nothing more is accepted until a reset.
  EXPECT_EQ(r.wait(), 100001u);
  r.put(0x00);
  EXPECT_EQ(r.status(), 0x04);
  EXPECT_EQ(r.get(), 0);
  dsp1_reset(r.d);
  EXPECT_FALSE(dsp1_hle_failed(r.d));
  EXPECT_EQ(r.status(), 0x84);
}

// The journal keeps the last 32 accesses; a failure prints them oldest first.
TEST(Dsp1HleProtocol, FailureReportShowsTheLast32Accesses) {
  HleRig r;
  for (int16_t i = 1; i <= 5; i++) {  // 7 accesses each
    r.wait();
    r.put(0x00);
    r.wait();
    r.put16(int16_t(i * 0x0800));
    r.wait();
    r.put16(0x4000);
    EXPECT_EQ(r.get16(), int16_t(i * 0x0400));
  }
  r.wait();
  testing::internal::CaptureStderr();
  r.put(0x33);
  const std::string err = testing::internal::GetCapturedStderr();
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = err.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(err.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), 33u);
  // Access 5 of 36 comes first: the last parameter byte of the first
  // multiply ($40, the high byte of $4000), which started the computation.
  EXPECT_NE(lines[0].find(" W=40 sr=00 phase=2 command=00 input_byte=4 output_byte=0"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[31].find(" W=33 sr=04 phase=3 command=33"), std::string::npos) << lines[31];
  EXPECT_EQ(lines[32].rfind("[dsp1] HLE stopped on unsupported or invalid command 33", 0), 0u);
}

TEST(Dsp1HleProtocol, ProjectBeforeProjectionParametersFails) {
  HleRig r;
  r.put(0x06);
  for (int i = 0; i < 3; i++) {
    r.wait();
    testing::internal::CaptureStderr();
    r.put16(0x10);
    testing::internal::GetCapturedStderr();
  }
  EXPECT_TRUE(dsp1_hle_failed(r.d));
  EXPECT_EQ(dsp1_hle_failed_command(r.d), 0x06);
  EXPECT_EQ(r.status() & 0x80, 0);
}

TEST(Dsp1HleProtocol, SaveRunLoadRunGivesTheSameBytes) {
  const View v;
  auto script = [&](HleRig &r, int from, int to, std::vector<uint8_t> &out) {
    // A projection, then raster lines: one step per byte or wait.
    std::vector<std::pair<int, uint8_t>> steps;  // 0 write, 1 read, 2 wait
    steps.push_back({0, 0x02});
    for (int16_t p : v.params()) {
      steps.push_back({2, 0});
      steps.push_back({0, uint8_t(p)});
      steps.push_back({0, uint8_t(uint16_t(p) >> 8)});
    }
    for (int i = 0; i < 4; i++) {
      steps.push_back({2, 0});
      steps.push_back({1, 0});
      steps.push_back({1, 0});
    }
    steps.push_back({2, 0});
    steps.push_back({0, 0x0A});
    steps.push_back({2, 0});
    steps.push_back({0, 0x10});
    steps.push_back({0, 0x00});
    for (int i = 0; i < 40; i++) {
      steps.push_back({2, 0});
      steps.push_back({1, 0});
    }
    for (int i = from; i < to && i < int(steps.size()); i++) {
      if (steps[i].first == 0) r.put(steps[i].second);
      if (steps[i].first == 1) out.push_back(r.get());
      if (steps[i].first == 2) out.push_back(uint8_t(r.wait()));
    }
  };
  HleRig first;
  std::vector<uint8_t> before, expected;
  script(first, 0, 40, before);
  MemSaveLoad saved;
  dsp1_saveload(first.d, &saved);
  script(first, 40, 200, expected);

  HleRig second;
  saved.begin_load();
  dsp1_saveload(second.d, &saved);
  EXPECT_FALSE(saved.overrun);
  second.tick();  // anchors the loaded record
  std::vector<uint8_t> again;
  script(second, 40, 200, again);
  EXPECT_EQ(again, expected);
  EXPECT_GT(expected.size(), 60u);
}

}  // namespace
