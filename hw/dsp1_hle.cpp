// DSP-1 command emulation: the command table, the fixed-point math of the
// supported commands, and the host-port protocol with its busy countdown.
#include "hw/dsp1_hle.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

struct Shape {
  uint8_t command, params, results;
};
constexpr Shape kShapes[] = {
    {0x00, 2, 1}, {0x20, 2, 1}, {0x02, 7, 4}, {0x04, 2, 2}, {0x10, 2, 2}, {0x06, 3, 3},
    {0x08, 3, 2}, {0x0C, 3, 2}, {0x0A, 1, 4}, {0x18, 4, 1}, {0x28, 3, 1}, {0x80, 0, 0},
};

const Shape *find_shape(uint8_t command) {
  for (const Shape &s : kShapes) {
    if (s.command == command) return &s;
  }
  return nullptr;
}

// Signed 16 x 16 product shifted right by 15, kept to 16 bits.
int16_t mul(int32_t a, int32_t b) {
  return int16_t((int32_t(int16_t(a)) * int32_t(int16_t(b))) >> 15);
}

// Shift that brings a 16-bit value's top significant bit to bit 14 (15 for 0
// and -1).
int normalise_shift(int16_t v) {
  const uint16_t t = uint16_t(v ^ (v >> 15));
  if (t == 0) return 15;
  int n = 0;
  while (!(t & (0x4000 >> n))) n++;
  return n;
}

int16_t shl(int16_t v, int n) {
  return int16_t(uint16_t(v) << n);
}

int16_t denormalise_clip(int16_t c, int e) {
  if (e > 0) return c > 0 ? int16_t(0x7FFF) : c < 0 ? int16_t(-0x7FFF) : int16_t(0);
  if (e == 0) return c;
  return -e >= 16 ? int16_t(0) : int16_t(c >> -e);
}

// Normalises a 32-bit value: the coefficient and the shift i (30 when the
// value is 0 or -1).
struct Wide {
  int16_t coefficient;
  int shift;
};
Wide wide_normalise(int32_t v) {
  const uint32_t t = uint32_t(v ^ (v >> 31));
  for (int i = 1; i <= 29; i++) {
    if (t & (1u << (29 - i))) {
      uint16_t c = uint16_t((uint32_t(v) << i) >> 15);
      if (i == 4) c = uint16_t(c - ((uint32_t(v) & 0x7FFF) >> 11));
      return {int16_t(c), i};
    }
  }
  return {int16_t(uint16_t((uint32_t(v) & 3) << 15)), 30};
}

// sin scaled by 32768: $7FFF at 32767.0 and above, -$8000 at -32768.0 and
// below, otherwise truncated toward zero.
int32_t scaled(double y) {
  const double v = y * 32768.0;
  if (v >= 32767.0) return 0x7FFF;
  if (v <= -32768.0) return -0x8000;
  return int32_t(v);
}

constexpr double kPi = 3.14159265358979323846;

double turn(int32_t a) {
  return double(a) * kPi / 32768.0;
}

uint64_t isqrt(uint64_t v) {
  uint64_t r = uint64_t(std::sqrt(double(v)));
  while (r * r > v) r--;
  while ((r + 1) * (r + 1) <= v) r++;
  return r;
}

bool compute_distance(const int16_t *p, int16_t *r) {
  const int32_t s = int32_t(uint32_t(p[0] * p[0]) + uint32_t(p[1] * p[1]) + uint32_t(p[2] * p[2]));
  if (s == 0) {
    r[0] = 0;
    return true;
  }
  int32_t m;
  int k;
  if (uint32_t(s ^ (s >> 31)) & (1u << 29)) {
    m = uint16_t(uint32_t(s) >> 15);
    k = 0;
  } else {
    const Wide w = wide_normalise(s);
    m = uint16_t(w.coefficient);
    k = w.shift;
    if (k & 1) m = uint16_t(int16_t(m) >> 1);
  }
  const int32_t j = m >> 9;
  if (j < 16 || j > 63) return false;
  const uint64_t q0 = isqrt((uint64_t(j) * 0x3FFF0005ull) >> 6);
  const uint64_t q1 = isqrt((uint64_t(j + 1) * 0x3FFF0005ull) >> 6);
  const uint16_t d = uint16_t(q1 - q0);
  uint16_t v = uint16_t(q0 + ((uint32_t(m & 0x1FF) * d) >> 9));
  if (j & 1) v = uint16_t(v - d);
  r[0] = int16_t(v >> (k >> 1));
  return true;
}

bool compute_projection_parameters(Dsp1HleMath &s, const int16_t *p, int16_t *r) {
  s.valid = 0;
  const int16_t ds = p[3], de = p[4], azimuth = p[5], zenith = p[6];
  if (zenith < -0x3800 || zenith > 0x3800) return false;
  s.sinAzimuth = dsp1_sin(azimuth);
  s.cosAzimuth = dsp1_cos(azimuth);
  s.sinZenith = dsp1_sin(zenith);
  s.cosZenith = dsp1_cos(zenith);
  s.normalX = mul(-s.sinAzimuth, s.sinZenith);
  s.normalY = mul(s.sinZenith, s.cosAzimuth);
  s.normalZ = mul(s.cosZenith, 0x7FFF);
  const int16_t cx = int16_t(p[0] + mul(ds, s.normalX));
  const int16_t cy = int16_t(p[1] + mul(ds, s.normalY));
  const int16_t cz = int16_t(p[2] + mul(ds, s.normalZ));
  s.eyeX = int16_t(cx - mul(de, s.normalX));
  s.eyeY = int16_t(cy - mul(de, s.normalY));
  s.eyeZ = int16_t(cz - mul(de, s.normalZ));
  s.eyeDist = de;
  int n = normalise_shift(de);
  s.eyeDistCoef = shl(de, n);
  s.eyeDistExp = int16_t(-n);
  n = normalise_shift(cz);
  s.centreZCoef = shl(cz, n);
  s.centreZExp = int16_t(-n);

  const Dsp1Inverse i1 = inverse(s.cosZenith, 0);
  const int16_t u = mul(i1.coefficient, s.centreZCoef);
  const int z1 = normalise_shift(u);
  const int16_t q = mul(denormalise_clip(shl(u, z1), i1.exponent + s.centreZExp - z1), s.sinZenith);

  s.rasterOffset = mul(de, s.cosZenith);
  const Dsp1Inverse i2 = inverse(s.sinZenith, 0);
  const int z2 = normalise_shift(s.rasterOffset);
  const int16_t w = mul(shl(s.rasterOffset, z2), i2.coefficient);
  const int z3 = normalise_shift(w);

  r[0] = 0;
  r[1] = denormalise_clip(int16_t(-shl(w, z3)), i2.exponent - z2 - z3);
  r[2] = int16_t(cx + mul(s.sinAzimuth, q));
  r[3] = int16_t(cy - mul(q, s.cosAzimuth));

  const Dsp1Inverse sec = inverse(s.cosZenith, 0);
  s.secZenithCoef = sec.coefficient;
  s.secZenithExp = sec.exponent;
  s.valid = 1;
  return true;
}

void compute_project(const Dsp1HleMath &s, const int16_t *p, int16_t *r) {
  const int16_t eye[3] = {s.eyeX, s.eyeY, s.eyeZ};
  int16_t axis[3];
  int exponent[3];
  for (int i = 0; i < 3; i++) {
    const Wide w = wide_normalise(int32_t(p[i]) - int32_t(eye[i]));
    axis[i] = int16_t(w.coefficient >> 1);
    exponent[i] = w.shift - 1;
  }
  int refE = exponent[0];
  for (int e : exponent) refE = e < refE ? e : refE;
  for (int i = 0; i < 3; i++) {
    const int d = exponent[i] - refE;
    if (d <= 0) {
      axis[i] = mul(axis[i], 0x7FFF);
    } else if (d > 15) {
      axis[i] = 0;
    } else {
      axis[i] = int16_t(axis[i] >> d);
    }
  }
  const int16_t px = axis[0], py = axis[1], pz = axis[2];
  const int16_t dot =
      int16_t(-int16_t(mul(s.normalX, px) + mul(s.normalY, py) + mul(s.normalZ, pz)));
  const int sh = 16 - refE;
  int64_t a = int64_t(dot);
  a = sh >= 0 ? int64_t(uint64_t(a) << sh) : a >> -sh;
  int32_t aux =
      a == -1 ? int32_t(uint16_t(s.eyeDist)) : int32_t(int64_t(uint16_t(s.eyeDist)) + (a >> 1));
  int16_t c;
  int fa;
  if (uint32_t(aux ^ (aux >> 31)) & (1u << 29)) {
    c = int16_t(aux >> 15);
    fa = -15;
  } else {
    const Wide w = wide_normalise(aux);
    c = w.coefficient;
    fa = w.shift - 15;
  }
  const Dsp1Inverse i4 = inverse(c, 0);
  const int16_t k = mul(i4.coefficient, s.eyeDistCoef);

  const int16_t h =
      mul(int16_t(mul(px, mul(s.cosAzimuth, 0x7FFF)) + mul(py, mul(s.sinAzimuth, 0x7FFF))), k);
  int z = normalise_shift(h);
  r[0] = denormalise_clip(shl(h, z), s.eyeDistExp + sh + fa - z);

  const int16_t v =
      mul(int16_t(mul(px, mul(s.cosZenith, -s.sinAzimuth)) +
                  mul(py, mul(s.cosZenith, s.cosAzimuth)) + mul(pz, mul(-s.sinZenith, 0x7FFF))),
          k);
  z = normalise_shift(v);
  r[1] = denormalise_clip(shl(v, z), s.eyeDistExp + sh + fa - z);

  z = normalise_shift(k);
  r[2] = denormalise_clip(shl(k, z), i4.exponent + s.eyeDistExp + fa - z - 7);
}

void compute_raster(const Dsp1HleMath &s, const int16_t *p, int16_t *r) {
  const Dsp1Inverse inv = inverse(int16_t(mul(p[0], s.sinZenith) + s.rasterOffset), 7);
  const int f = inv.exponent + s.centreZExp;
  const int16_t w1 = mul(inv.coefficient, s.centreZCoef);
  const int z1 = normalise_shift(w1);
  const int16_t a = denormalise_clip(shl(w1, z1), f - z1);
  r[0] = mul(a, s.cosAzimuth);
  r[2] = mul(a, s.sinAzimuth);
  const int16_t w2 = mul(s.secZenithCoef, w1);
  const int z2 = normalise_shift(w2);
  const int16_t b = denormalise_clip(shl(w2, z2), f + s.secZenithExp - z2);
  r[1] = mul(b, -s.sinAzimuth);
  r[3] = mul(b, s.cosAzimuth);
}

uint32_t projection_latency(const int16_t *p) {
  switch (uint16_t(p[0])) {
    case 0x0880:
      return 529;
    case 0x0800:
      return 483;
    case 0x0EE0:
      if (uint16_t(p[5]) == 0x8000) return 505;
      if (uint16_t(p[5]) == 0x00C0) return 517;
      return 521;
    default:
      return 503;
  }
}

uint32_t project_latency(const int16_t *last02, const int16_t *p) {
  const uint16_t A = uint16_t(last02[0]), Z = uint16_t(last02[5]);
  const uint16_t x = uint16_t(p[0]), y = uint16_t(p[1]);
  if (A == 0x0800) return y < 0x0B10 ? 336 : 334;
  if (A != 0x0EE0) return 338;
  if (x <= 0x0430) return Z == 0x00C0 ? 327 : Z == 0x8000 ? 339 : 334;
  if (x == 0x0E60) {
    if (Z == 0x00C0) return (y & 0x80) ? 351 : 353;
    return Z == 0x8000 ? 353 : 356;
  }
  if (x == 0x0EE0) {
    if (Z == 0x00C0) return (y == 0x0BD0 || y == 0x0B10) ? 346 : y == 0x0A50 ? 342 : 344;
    if (Z == 0x8000) return 321;
    return y == 0x0BD0 ? 298 : 338;
  }
  return 338;
}

uint32_t latency(const Dsp1HleState &h) {
  switch (h.command) {
    case 0x02:
      return projection_latency(h.params);
    case 0x06:
      return project_latency(h.lastProjection, h.params);
    case 0x10:
      return 40;
    case 0x08:
    case 0x18:
      return 6;
    case 0x0A:
      return 130;
    case 0x28:
      return 65;
    case 0x80:
      return 2;
    default:
      return 4;
  }
}

uint8_t journal_status(const Dsp1Status &sr) {
  return uint8_t(sr.drc << 2 | sr.drs << 4 | sr.rqm << 7);
}

// The master clock an access happens at: the time of the last sync (0 before
// the first).
uint64_t access_master(const Dsp1 *d) {
  return d->lastMaster == UINT64_MAX ? 0 : d->lastMaster;
}

Dsp1JournalEntry &journal_begin(Dsp1 *d, uint8_t data, bool write) {
  Dsp1JournalEntry &e = d->journal[d->journalCount++ & 31];
  e = Dsp1JournalEntry{};
  e.master = access_master(d);
  e.data = data;
  e.write = write;
  return e;
}

void journal_finish(Dsp1 *d, Dsp1JournalEntry &e) {
  const Dsp1HleState &h = d->hle;
  e.status = journal_status(d->sr);
  e.phase = h.phase;
  e.command = h.command;
  e.inputByte = h.inputByte;
  e.outputByte = h.outputByte;
}

// Accesses at one master-clock count are back to back: each takes 6 cycles
// off a running countdown.
void note_access(Dsp1 *d) {
  Dsp1HleState &h = d->hle;
  const uint64_t now = access_master(d);
  if (h.accessRecorded && h.lastAccessMaster == now && h.countdown) {
    if (h.countdown <= 6) {
      h.countdown = 0;
      d->sr.rqm = 1;
    } else {
      h.countdown -= 6;
    }
  }
  h.lastAccessMaster = now;
  h.accessRecorded = 1;
}

void end_exchange(Dsp1 *d) {
  Dsp1HleState &h = d->hle;
  h.phase = 0;
  h.command = 0;
  h.paramCount = h.resultCount = 0;
  h.inputByte = h.outputByte = 0;
  d->sr.drc = 1;
  h.countdown = 3;
  d->sr.rqm = 0;
}

void busy(Dsp1 *d, uint32_t cycles) {
  d->hle.countdown = cycles;
  d->sr.rqm = 0;
}

}  // namespace

bool dsp1_hle_active(const Dsp1 *d) {
  return d && d->hleActive;
}
bool dsp1_hle_failed(const Dsp1 *d) {
  return d && d->hle.phase == 3;
}
uint8_t dsp1_hle_failed_command(const Dsp1 *d) {
  return d ? d->hle.failedCommand : 0;
}

bool dsp1_hle_command_shape(uint8_t command, int *paramCount, int *resultCount) {
  const Shape *s = find_shape(command);
  if (!s) return false;
  if (paramCount) *paramCount = s->params;
  if (resultCount) *resultCount = s->results;
  return true;
}

void dsp1_hle_state_reset(Dsp1HleMath *state) {
  if (state) memset(state, 0, sizeof *state);
}

Dsp1Inverse inverse(int16_t c, int16_t e) {
  if (c == 0) return {0x7FFF, 0x002F};
  if (c == -0x8000) return {-0x4000, int16_t(1 - e)};
  if (c == 0x4000) return {0x7FFF, int16_t(1 - e)};
  if (c == -0x4000) return {-0x4000, int16_t(2 - e)};
  const bool negative = c < 0;
  int32_t x = negative ? -c : c;
  int32_t exp = e;
  while (x < 0x4000) {
    x *= 2;
    exp--;
    if (x == 0x4000) {
      return negative ? Dsp1Inverse{-0x4000, int16_t(2 - exp)}
                      : Dsp1Inverse{0x7FFF, int16_t(1 - exp)};
    }
  }
  int32_t g0 = int32_t(((uint32_t((x >> 1) - 0x2000) & 0x7FFFFFC0u) + 0x20002000u) /
                       uint32_t(((x - 0x4000) & ~0x7F) + 0x4000));
  if (g0 > 0x7FFF) g0 = 0x7FFF;
  int32_t m = (((x * g0) >> 15) * -g0 >> 15) + g0;
  m = int16_t(uint16_t(m * 2));
  int32_t y = int16_t(uint16_t(2 * ((((x * m) >> 15) * -m >> 15) + m)));
  if (negative) y = -y;
  return {int16_t(y), int16_t(1 - exp)};
}

int16_t dsp1_sin(int16_t a) {
  if (a == -0x8000) return 0;
  if (a < 0) return int16_t(-dsp1_sin(int16_t(-a)));
  const int32_t a0 = a & 0xFF00;
  const int32_t base = scaled(std::sin(turn(a0)));
  const int32_t slope = scaled(std::sin(turn(int16_t(uint16_t(a0 + 0x4000)))));
  const int32_t d = ((a & 0xFF) * 102944) >> 15;
  const int32_t r = base + ((d * slope) >> 15);
  return int16_t(r > 0x7FFF ? 0x7FFF : r);
}

int16_t dsp1_cos(int16_t a) {
  if (a == -0x8000) return -0x8000;
  const int32_t u = a < 0 ? -a : a;
  const int32_t u0 = u & 0xFF00;
  const int32_t s0 = scaled(std::sin(turn(u0)));
  const int32_t d = ((u & 0xFF) * 102944) >> 15;
  const int32_t f = (d * s0) >> 15;
  const double c = std::sin(turn(u0 + 0x4000)) * 32768.0;
  if (c >= 32767.0) return int16_t(0x7FFF - f);
  const int32_t r = scaled(c / 32768.0) - f;
  return int16_t(r < -0x8000 ? -0x7FFF : r);
}

bool dsp1_hle_execute_state(Dsp1HleMath *state, uint8_t command, const int16_t *p, int count,
                            int16_t *r, int capacity, int *resultCount) {
  const Shape *shape = find_shape(command);
  if (!shape || count != shape->params || capacity < shape->results || !r || !resultCount ||
      (!p && shape->params)) {
    return false;
  }
  switch (command) {
    case 0x00:
    case 0x20:
      r[0] = mul(p[0], p[1]);
      if (command == 0x20) r[0] = int16_t(r[0] | 1);
      break;
    case 0x04:
      r[0] = mul(p[1], dsp1_sin(p[0]));
      r[1] = mul(p[1], dsp1_cos(p[0]));
      break;
    case 0x0C: {
      const int16_t s = dsp1_sin(p[0]), c = dsp1_cos(p[0]);
      r[0] = int16_t(mul(p[2], s) + mul(p[1], c));
      r[1] = int16_t(mul(p[2], c) - mul(p[1], s));
      break;
    }
    case 0x08: {
      const uint32_t sum = uint32_t(p[0] * p[0]) + uint32_t(p[1] * p[1]) + uint32_t(p[2] * p[2]);
      const uint32_t v = sum * 2;
      r[0] = int16_t(uint16_t(v));
      r[1] = int16_t(uint16_t(v >> 16));
      break;
    }
    case 0x18: {
      const int64_t v =
          int64_t(p[0]) * p[0] + int64_t(p[1]) * p[1] + int64_t(p[2]) * p[2] - int64_t(p[3]) * p[3];
      r[0] = int16_t(uint16_t(uint64_t(v >> 15)));
      break;
    }
    case 0x10: {
      const Dsp1Inverse v = inverse(p[0], p[1]);
      r[0] = v.coefficient;
      r[1] = v.exponent;
      break;
    }
    case 0x28:
      if (!compute_distance(p, r)) return false;
      break;
    case 0x02: {
      Dsp1HleMath scratch{};
      if (!compute_projection_parameters(state ? *state : scratch, p, r)) return false;
      break;
    }
    case 0x06:
      if (!state || !state->valid) return false;
      compute_project(*state, p, r);
      break;
    case 0x0A:
      if (!state || !state->valid) return false;
      compute_raster(*state, p, r);
      break;
    default:  // $80: nothing to compute
      break;
  }
  *resultCount = shape->results;
  return true;
}

bool dsp1_hle_execute(uint8_t command, const int16_t *params, int count, int16_t *results,
                      int capacity, int *resultCount) {
  return dsp1_hle_execute_state(nullptr, command, params, count, results, capacity, resultCount);
}

void dsp1_hle_reset(Dsp1 *d) {
  if (!d) return;
  memset(&d->hle, 0, sizeof d->hle);
  d->sr.drc = 1;
  d->sr.drs = 0;
  d->sr.rqm = 1;
}

void dsp1_hle_fail(Dsp1 *d, uint8_t command) {
  Dsp1HleState &h = d->hle;
  h.phase = 3;
  h.failedCommand = command;
  h.countdown = 0;
  d->sr.drc = 1;
  d->sr.drs = 0;
  d->sr.rqm = 0;
  // The access that failed is the latest entry: it shows the failed state.
  if (d->journalCount) journal_finish(d, d->journal[(d->journalCount - 1) & 31]);
  const uint64_t n = d->journalCount < 32 ? d->journalCount : 32;
  for (uint64_t i = d->journalCount - n; i < d->journalCount; i++) {
    const Dsp1JournalEntry &e = d->journal[i & 31];
    fprintf(stderr,
            "[dsp1-host] master=%llu %c=%02x sr=%02x phase=%u command=%02x input_byte=%u "
            "output_byte=%u\n",
            (unsigned long long)e.master, e.write ? 'W' : 'R', e.data, e.status, e.phase, e.command,
            e.inputByte, e.outputByte);
  }
  fprintf(stderr,
          "[dsp1] HLE stopped on unsupported or invalid command %02x; rebuild with "
          "VIDIDUDURAV_DSP1_IMPL=LLE and provide firmware\n",
          command);
}

void dsp1_hle_run_command(Dsp1 *d) {
  Dsp1HleState &h = d->hle;
  if (h.command == 0x02) memcpy(h.lastProjection, h.params, sizeof h.params);
  int produced = 0;
  if (!dsp1_hle_execute_state(&h.math, h.command, h.params, h.paramCount, h.results, 4,
                              &produced)) {
    dsp1_hle_fail(d, h.command);
    return;
  }
  if (h.resultCount) {
    h.phase = 2;
    d->sr.drc = 0;
  } else {
    h.phase = 0;
    h.command = 0;
    h.paramCount = h.resultCount = 0;
    h.inputByte = 0;
    d->sr.drc = 1;
  }
  d->sr.drs = 0;
  d->sr.rqm = 1;
  h.outputByte = 0;
  h.wroteDuringResults = 0;
}

void dsp1_hle_write(Dsp1 *d, uint8_t port, uint8_t value) {
  if (!d || (port & 1)) return;
  Dsp1JournalEntry &e = journal_begin(d, value, true);
  note_access(d);
  Dsp1HleState &h = d->hle;
  switch (h.phase) {
    case 0: {
      d->commandCounts[value]++;
      const Shape *shape = find_shape(value);
      if (!shape) {
        h.command = value;
        dsp1_hle_fail(d, value);
        break;
      }
      memset(h.params, 0, sizeof h.params);
      h.inputByte = h.outputByte = 0;
      h.wroteDuringResults = 0;
      h.command = value;
      h.paramCount = shape->params;
      h.resultCount = shape->results;
      if (shape->params) {
        h.phase = 1;
        d->sr.drc = 0;
        d->sr.drs = 0;
      } else {
        dsp1_hle_run_command(d);
      }
      if (h.phase != 3) busy(d, 2);
      break;
    }
    case 1: {
      const unsigned index = h.inputByte / 2u;
      if (index >= 7) break;
      uint16_t &param = reinterpret_cast<uint16_t &>(h.params[index]);
      if (!(h.inputByte & 1)) {
        param = uint16_t((param & 0xFF00) | value);
        d->sr.drs = 1;
        h.inputByte++;
        break;
      }
      param = uint16_t((param & 0x00FF) | value << 8);
      d->sr.drs = 0;
      h.inputByte++;
      if (h.inputByte < 2u * h.paramCount) {
        busy(d, 2);
        break;
      }
      dsp1_hle_run_command(d);
      if (h.phase != 3) busy(d, latency(h));
      break;
    }
    case 2: {
      h.wroteDuringResults = 1;
      h.outputByte++;
      d->sr.drs = h.outputByte & 1;
      if (h.outputByte >= 2u * h.resultCount) {
        end_exchange(d);
      } else {
        busy(d, 2);
      }
      break;
    }
    default:
      break;
  }
  journal_finish(d, e);
}

uint8_t dsp1_hle_read(Dsp1 *d, uint8_t port) {
  if (!d) return 0;
  if (port & 1) {
    uint8_t v = uint8_t(status_pack(d->sr) >> 8);
    if (d->sr.drc) v &= uint8_t(~0x10);
    return v;
  }
  Dsp1JournalEntry &e = journal_begin(d, 0, false);
  note_access(d);
  Dsp1HleState &h = d->hle;
  uint8_t value = 0;
  if (h.phase == 2 && d->sr.rqm && h.outputByte < 2u * h.resultCount) {
    const uint16_t result = uint16_t(h.results[h.outputByte / 2]);
    if (!(h.outputByte & 1)) {
      value = uint8_t(result);
      d->sr.drs = 1;
      h.outputByte++;
    } else {
      value = uint8_t(result >> 8);
      d->sr.drs = 0;
      h.outputByte++;
      if (h.outputByte < 2u * h.resultCount) {
        busy(d, 2);
      } else if (h.command == 0x0A && !h.wroteDuringResults) {
        // The next raster line follows without a new command.
        h.params[0] = int16_t(h.params[0] + 1);
        dsp1_hle_run_command(d);
        if (h.phase != 3) busy(d, 121);
      } else {
        end_exchange(d);
      }
    }
  }
  e.data = value;
  journal_finish(d, e);
  return value;
}

void dsp1_hle_advance(Dsp1 *d, uint64_t cycles) {
  Dsp1HleState &h = d->hle;
  if (!h.countdown || !cycles) return;
  if (cycles >= h.countdown) {
    h.countdown = 0;
    d->sr.rqm = 1;
  } else {
    h.countdown -= uint32_t(cycles);
  }
}

void dsp1_hle_after_load(Dsp1 *d) {
  Dsp1HleState &h = d->hle;
  int params = 0, results = 0;
  if (h.phase > 3 ||
      ((h.phase == 1 || h.phase == 2) && !dsp1_hle_command_shape(h.command, &params, &results))) {
    // Not a state the protocol can be in: start over idle.
    const Dsp1HleMath math = h.math;
    memset(&h, 0, sizeof h);
    h.math = math;
    return;
  }
  if (h.phase == 1 || h.phase == 2) {
    h.paramCount = uint8_t(params);
    h.resultCount = uint8_t(results);
    if (h.inputByte > 2 * params) h.inputByte = uint8_t(2 * params);
    if (h.outputByte > 2 * results) h.outputByte = uint8_t(2 * results);
  }
  h.math.valid &= 1;
}
