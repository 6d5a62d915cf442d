// Dungeon doors in the room tilemap buffer: the door's graphics index with the
// open-door substitution, the four directions' drawing, the frames of the
// opening steps, the door steps that draw, queue and re-attribute a partner
// door, and the clean entries; natively in every width they have and against
// the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

#define DOOR_ROUTINES(X)                                                                       \
  X(GetDoorDrawDataIndex_North_clean_door_index)                                               \
  X(DoorDoorStep1_North) X(GetDoorDrawDataIndex_North) X(DrawDoorToTileMap_North)              \
      X(Object_Draw_DoorUp_4x3) X(GetDoorDrawDataIndex_South_clean_door_index)                 \
          X(DoorDoorStep1_South) X(GetDoorDrawDataIndex_South) X(DrawDoorToTileMap_South)      \
              X(Object_Draw_DoorDown_4x3) X(GetDoorDrawDataIndex_West_clean_door_index)        \
                  X(DoorDoorStep1_West) X(GetDoorDrawDataIndex_West) X(DrawDoorToTileMap_West) \
                      X(GetDoorDrawDataIndex_East_clean_door_index) X(DoorDoorStep1_East)      \
                          X(GetDoorDrawDataIndex_East) X(DrawDoorToTileMap_East)               \
                              X(GetDoorGraphicsIndex)

#define DECLARE(Name)             \
  int Name##_M0X0(CpuState *cpu); \
  [[maybe_unused]] int Name##_M0X1(CpuState *cpu);
DOOR_ROUTINES(DECLARE)
#undef DECLARE

namespace {

using callee_log::Ret;

constexpr uint32_t kCleanN = 0x01FA4A, kStepN = 0x01FA54, kFrameN = 0x01FAA0, kDrawN = 0x01FAD7,
                   kUp = 0x01FAE3, kCleanS = 0x01FB0B, kStepS = 0x01FB15, kFrameS = 0x01FB61,
                   kDrawS = 0x01FB8E, kDown = 0x01FB9B, kCleanW = 0x01FBC2, kStepW = 0x01FBCC,
                   kFrameW = 0x01FC18, kDrawW = 0x01FC45, kCleanE = 0x01FC80, kStepE = 0x01FC8A,
                   kFrameE = 0x01FCD6, kDrawE = 0x01FD03, kIndex = 0x01FD79;

const DispatchEntry kRows[] = {
    {kCleanN,
     {GetDoorDrawDataIndex_North_clean_door_index_M0X0,
      GetDoorDrawDataIndex_North_clean_door_index_M0X1, nullptr, nullptr},
     0},
    {kStepN, {DoorDoorStep1_North_M0X0, nullptr, nullptr, nullptr}, 0},
    {kFrameN, {GetDoorDrawDataIndex_North_M0X0, nullptr, nullptr, nullptr}, 0},
    {kDrawN, {DrawDoorToTileMap_North_M0X0, DrawDoorToTileMap_North_M0X1, nullptr, nullptr}, 0},
    {kUp, {Object_Draw_DoorUp_4x3_M0X0, Object_Draw_DoorUp_4x3_M0X1, nullptr, nullptr}, 0},
    {kCleanS,
     {GetDoorDrawDataIndex_South_clean_door_index_M0X0,
      GetDoorDrawDataIndex_South_clean_door_index_M0X1, nullptr, nullptr},
     0},
    {kStepS, {DoorDoorStep1_South_M0X0, nullptr, nullptr, nullptr}, 0},
    {kFrameS, {GetDoorDrawDataIndex_South_M0X0, nullptr, nullptr, nullptr}, 0},
    {kDrawS, {DrawDoorToTileMap_South_M0X0, DrawDoorToTileMap_South_M0X1, nullptr, nullptr}, 0},
    {kDown, {Object_Draw_DoorDown_4x3_M0X0, Object_Draw_DoorDown_4x3_M0X1, nullptr, nullptr}, 0},
    {kCleanW,
     {GetDoorDrawDataIndex_West_clean_door_index_M0X0,
      GetDoorDrawDataIndex_West_clean_door_index_M0X1, nullptr, nullptr},
     0},
    {kStepW, {DoorDoorStep1_West_M0X0, nullptr, nullptr, nullptr}, 0},
    {kFrameW, {GetDoorDrawDataIndex_West_M0X0, nullptr, nullptr, nullptr}, 0},
    {kDrawW, {DrawDoorToTileMap_West_M0X0, DrawDoorToTileMap_West_M0X1, nullptr, nullptr}, 0},
    {kCleanE,
     {GetDoorDrawDataIndex_East_clean_door_index_M0X0,
      GetDoorDrawDataIndex_East_clean_door_index_M0X1, nullptr, nullptr},
     0},
    {kStepE, {DoorDoorStep1_East_M0X0, nullptr, nullptr, nullptr}, 0},
    {kFrameE, {GetDoorDrawDataIndex_East_M0X0, nullptr, nullptr, nullptr}, 0},
    {kDrawE, {DrawDoorToTileMap_East_M0X0, DrawDoorToTileMap_East_M0X1, nullptr, nullptr}, 0},
    {kIndex, {GetDoorGraphicsIndex_M0X0, GetDoorGraphicsIndex_M0X1, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// A door step of one direction: compare, partner and own routine.
std::string step_source(const char *mask, const char *threshold, bool below, bool after,
                        const char *distance, const char *further, const char *partner,
                        const char *own, const char *label) {
  const std::string l = label;
  const std::string move = after ? "CLC\nADC" : "SEC\nSBC";
  return "LDA $0460\nPHA\nAND #$000F\nSTA $04\nTXA\nAND #" + std::string(mask) + "\nCMP " +
         threshold + "\n" + (below ? "BCS " : "BCC ") + l + "_own\nTXA\n" + move + " #" + distance +
         "\nSTA $08\nPHX\nLDX $0460\nLDA $1980,X\nAND #$00FE\nCMP #$0042\nBCC " + l +
         "_xor\nLDA $08\n" + move + " #" + further + "\nSTA $08\n" + l +
         "_xor:\nLDA $0460\nEOR #$0010\nSTA $0460\nJSR " + partner +
         "\nJSR $F764\nLDY $0460\nJSR $BE35\nPLX\nSTX $08\n" + l + "_own:\nPLA\nSTA $0460\n" +
         (own ? std::string("BRA ") + own + "\n" : std::string());
}

// The frame choice of a draw-data routine up to its branch into the drawing.
std::string frame_source(bool tests_24_26, const char *table, const char *own, const char *draw,
                         const char *label) {
  const std::string l = label;
  std::string s = "LDX $0460\nLDA $1980,X\nAND #$00FE\nLDX $0692\nBEQ " + std::string(own) +
                  "\nCPX #$0004\nBEQ " + own + "\n";
  if (tests_24_26) s += "CMP #$0024\nBEQ " + l + "_plus4\nCMP #$0026\nBEQ " + l + "_plus4\n";
  s += "CMP #$0042\nBCC " + l + "_plus2_test\n" + l + "_plus4:\nINX\nINX\nINX\nINX\n" + l +
       "_plus2_test:\nCMP #$0018\nBEQ " + l + "_plus2\nCMP #$0044\nBNE " + l + "_lookup\n" + l +
       "_plus2:\nINX\nINX\n" + l + "_lookup:\nLDY " + table + ",X\nBRA " + draw + "\n";
  return s;
}

// The column loop: rows words a column from $9B52 + Y to base + X.
std::string loop_source(const char *label, int rows, uint32_t base) {
  std::string s = std::string(label) + ":\n";
  char line[64];
  for (int r = 0; r < rows; r++) {
    snprintf(line, sizeof line, "LDA $%04X,Y\nSTA $%06X,X\n", 0x9B52 + 2 * r, base + 0x80 * r);
    s += line;
  }
  snprintf(line, sizeof line, "TYA\nCLC\nADC #$%04X\nTAY\nINX\nINX\nDEC $0E\nBNE %s\nRTS\n",
           2 * rows, label);
  return s + line;
}

// $01:FA4A-$01:FD3D and $01:FD79-$01:FD91.
std::string door_source() {
  std::string s = ".a16\n.i16\n";
  s += "LDA $0460\nAND #$00FF\nSTA $04\nBRA frame_n\n";
  s += step_source("$1FFF", "$998A", false, false, "$0500", "$0300", "$FB61", nullptr, "n");
  s += "frame_n:\n" + frame_source(true, "$CF24", "draw_n", "from_n", "fn");
  s += "draw_n:\nJSR $FD79\nLDY $CD9E,X\nfrom_n:\nLDX $0460\nLDA $19A0,X\n";
  s += "up:\nTAX\nLDA #$0004\nSTA $0E\n" + loop_source("loop_n", 3, 0x7E2000);
  s += "clean_s:\nLDA $0460\nAND #$00FF\nSTA $04\nBRA frame_s\n";
  s += step_source("$1FFF", "$99A8", true, true, "$0500", "$0300", "$FAA0", nullptr, "s");
  s += "frame_s:\n" + frame_source(false, "$CF2C", "draw_s", "from_s", "fs");
  s += "draw_s:\nJSR $FD79\nLDY $CE06,X\nfrom_s:\nLDX $0460\nLDA $19A0,X\nTAX\n";
  s += "down:\nLDA #$0004\nSTA $0E\n" + loop_source("loop_s", 3, 0x7E2080);
  s += "clean_w:\nLDA $0460\nAND #$00FF\nSTA $04\nBRA frame_w\n";
  s += step_source("$07FF", "$99BA", false, false, "$0010", "$000C", "$FCD6", nullptr, "w");
  s += "frame_w:\n" + frame_source(false, "$CF34", "draw_w", "from_w", "fw");
  s += "draw_w:\nJSR $FD79\nLDY $CE66,X\nfrom_w:\nLDX $0460\nLDA $19A0,X\nTAX\n";
  s += "LDA #$0003\nSTA $0E\n" + loop_source("loop_w", 4, 0x7E2000);
  s += "clean_e:\nLDA $0460\nAND #$00FF\nSTA $04\nBRA frame_e\n";
  s += step_source("$07FF", "$99D2", true, true, "$0010", "$000C", "$FC18", nullptr, "e");
  s += "frame_e:\n" + frame_source(false, "$CF3C", "draw_e", "from_e", "fe");
  s += "draw_e:\nJSR $FD79\nLDY $CEC6,X\nfrom_e:\nLDX $0460\nLDA $19A0,X\nTAX\n";
  s += "LDA #$0003\nSTA $0E\n" + loop_source("loop_e", 4, 0x7E2002);
  return s;
}
const char *kIndexSource = R"(
        .a16
        .i16
        LDY $0460
        LDA $1980,Y
        AND #$00FE
        TAX
        LDY $04
        LDA $068C
        AND $98C0,Y
        BEQ done
        LDA $9A02,X
        TAX
done:   RTS
)";

// ROM of the door tables (bank $00; DB = $00 in the dungeon code).
uint8_t table_byte(uint32_t a) {
  return a & 1 ? 0x01 : uint8_t((a * 37) & 0xFE);
}
constexpr uint16_t kThresholdN = 0x0400, kThresholdS = 0x1000, kThresholdW = 0x0040,
                   kThresholdE = 0x0060;

void add_code(GameFixture &fx) {
  Asm816 a(kCleanN);
  ASSERT_TRUE(a.assemble(door_source()) && a.finish()) << a.error();
  for (size_t i = 0; i < a.bytes().size(); i++) fx.rom().put8(kCleanN + uint32_t(i), a.bytes()[i]);
  fx.code(kIndex, kIndexSource);
  for (uint32_t at = 0x00CD90; at < 0x00D100; at++) fx.rom().put8(at, table_byte(at));
  for (uint16_t off = 0; off < 0x0400; off += 2)
    fx.rom().put16(0x009B52 + off, uint16_t(0x6000 + off));
  for (int s = 0; s < 16; s++) fx.rom().put16(0x0098C0 + 2 * s, uint16_t(1 << s));
  for (uint16_t g = 0; g < 0x100; g += 2) fx.rom().put16(0x009A02 + g, uint16_t((g + 0x10) & 0xFE));
  fx.rom().put16(0x00998A, kThresholdN);
  fx.rom().put16(0x0099A8, kThresholdS);
  fx.rom().put16(0x0099BA, kThresholdW);
  fx.rom().put16(0x0099D2, kThresholdE);
  // The partner's upload records and attributes: stand-ins that record what
  // they were handed.
  fx.code(0x01F764,
          callee_log::stub(1, Ret::Rts,
                           ".a16\nLDA $08\nSTA $1F10\nLDA $0C\nCLC\nADC #$0030\nSTA $0C\n"));
  fx.code(0x01BE35, callee_log::stub(2, Ret::Rts, ".i16\nSTY $1F12\n"));
}

uint16_t table_word(uint32_t a) {
  return uint16_t(table_byte(a) | table_byte(a + 1) << 8);
}

struct Dir {
  const char *name;
  uint32_t draw, frame, step, clean;
  uint16_t offsets, frames;
  int columns, rows;
  uint32_t first;  // offset of the first written word from the position
};
const Dir kDirs[] = {
    {"north", kDrawN, kFrameN, kStepN, kCleanN, 0xCD9E, 0xCF24, 4, 3, 0x000},
    {"south", kDrawS, kFrameS, kStepS, kCleanS, 0xCE06, 0xCF2C, 4, 3, 0x080},
    {"west", kDrawW, kFrameW, kStepW, kCleanW, 0xCE66, 0xCF34, 3, 4, 0x000},
    {"east", kDrawE, kFrameE, kStepE, kCleanE, 0xCEC6, 0xCF3C, 3, 4, 0x002},
};

constexpr uint16_t kSlot = 0x0006;

void set_door(GameFixture &f, uint16_t slot, uint16_t type, uint16_t position, bool open) {
  f.cpu().DB = 0x00;
  f.wram16(0x7E0460, slot);
  f.wram16(0x7E0004, slot);
  f.wram16(0x7E1980 + slot, type);
  f.wram16(0x7E19A0 + slot, position);
  f.wram16(0x7E068C, uint16_t(open ? 1 << (slot / 2) : 0xFFFF & ~(1 << (slot / 2))));
  f.wram16(0x7E000E, 0x1234);
}

// The twelve words of a door at `position` drawn from tile offset `offset`
// (with 8-bit index registers the column's offset wraps within 256).
std::vector<std::pair<uint32_t, uint16_t>> door_words(const Dir &d, uint32_t position,
                                                      uint16_t offset, bool wrap = false) {
  std::vector<std::pair<uint32_t, uint16_t>> words;
  for (int c = 0; c < d.columns; c++) {
    const uint16_t column = uint16_t((offset + 2 * d.rows * c) & (wrap ? 0xFF : 0xFFFF));
    for (int r = 0; r < d.rows; r++)
      words.push_back({0x7E2000 + position + d.first + 0x80 * uint32_t(r) + 2 * uint32_t(c),
                       uint16_t(0x6000 + column + 2 * r)});
  }
  return words;
}

void expect_door(GameFixture &f, const Dir &d, uint32_t position, uint16_t offset,
                 bool wrap = false) {
  for (const auto &[at, word] : door_words(d, position, offset, wrap))
    EXPECT_EQ(f.wram16(at), word) << std::hex << at;
  int buffer_bytes = 0;
  for (const auto &[a, v] : f.wram_changes())
    if (a >= 0x7E2000 && a < 0x7E4000) buffer_bytes++;
  EXPECT_LE(buffer_bytes, 24);
  EXPECT_EQ(f.wram16(0x7E000E), 0);
}

class DoorTilemap : public ::testing::Test {
 protected:
  void SetUp() override {
    add_code(fx_);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST(DoorTilemapCode, AssembledLayoutMeetsTheEntries) {
  Asm816 a(kCleanN);
  ASSERT_TRUE(a.assemble(door_source()) && a.finish()) << a.error();
  const std::pair<const char *, uint32_t> labels[] = {
      {"frame_n", kFrameN}, {"draw_n", kDrawN},      {"from_n", 0x01FADD}, {"up", kUp},
      {"loop_n", 0x01FAE9}, {"clean_s", kCleanS},    {"frame_s", kFrameS}, {"draw_s", kDrawS},
      {"from_s", 0x01FB94}, {"down", kDown},         {"loop_s", 0x01FBA0}, {"clean_w", kCleanW},
      {"frame_w", kFrameW}, {"draw_w", kDrawW},      {"from_w", 0x01FC4B}, {"loop_w", 0x01FC57},
      {"clean_e", kCleanE}, {"frame_e", kFrameE},    {"draw_e", kDrawE},   {"from_e", 0x01FD09},
      {"loop_e", 0x01FD15}, {"fn_lookup", 0x01FAD2}, {"n_own", 0x01FA9C},  {"e_own", 0x01FCD2},
  };
  for (const auto &[name, at] : labels) EXPECT_EQ(a.label(name), at) << name;
  EXPECT_EQ(a.pc(), 0x01FD3Eu);
  Asm816 index(kIndex);
  ASSERT_TRUE(index.assemble(kIndexSource) && index.finish()) << index.error();
  EXPECT_EQ(index.label("done"), 0x01FD91u);
}

// Closed and open doors of each direction, in both widths.
TEST_F(DoorTilemap, DoorsAreDrawnWithTheirGraphics) {
  for (const Dir &d : kDirs)
    for (GameWidth w : {kM0X0, kM0X1})
      for (bool open : {false, true}) {
        SCOPED_TRACE(testing::Message() << d.name << " width " << w << " open " << open);
        fx_.start(kRows, kRowCount);
        const uint16_t type = 0x0135;  // drawn as $34
        const uint16_t position = 6 * 0x80 + 12 * 2;
        set_door(fx_, kSlot, type, position, open);
        fx_.set_width(w);
        fx_.call(d.draw, w);
        const uint16_t graphics = open ? (0x34 + 0x10) & 0xFE : 0x34;
        // With 8-bit index registers the position and the offset lose their
        // high bytes.
        const uint16_t mask = w == kM0X1 ? 0x00FF : 0xFFFF;
        const uint16_t offset = table_word(d.offsets + graphics) & mask;
        expect_door(fx_, d, position & mask, offset, w == kM0X1);
        EXPECT_EQ(fx_.cpu().Y, uint16_t(offset + 24) & mask);
        EXPECT_EQ(fx_.cpu().A, uint16_t(offset + 24) & mask);
        EXPECT_EQ(fx_.cpu().X, (position & mask) + (d.columns == 4 ? 8 : 6));
      }
}

// Steps 0 and 4 draw the door's own graphics; other steps a frame chosen by
// the step and the type (bit 0 of the type ignored).
TEST_F(DoorTilemap, FramesOfTheOpeningSteps) {
  struct Case {
    uint16_t type, step;
    int add_north, add_other;  // -1: the door's own graphics
  } cases[] = {
      {0x0043, 0x0002, 4, 4}, {0x0045, 0x0002, 6, 6},   {0x0019, 0x0006, 2, 2},
      {0x0025, 0x0002, 4, 0}, {0x0026, 0x0006, 4, 0},   {0x0040, 0x0002, 0, 0},
      {0x0041, 0x0006, 0, 0}, {0x0024, 0x0000, -1, -1}, {0x0024, 0x0004, -1, -1},
      {0x0024, 0x0104, 4, 0},
  };
  for (const Dir &d : kDirs)
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << d.name << " type " << c.type << " step " << c.step);
      fx_.start(kRows, kRowCount);
      const uint16_t position = 20 * 0x80 + 30 * 2;
      set_door(fx_, kSlot, c.type, position, false);
      fx_.wram16(0x7E0692, c.step);
      fx_.set_width(kM0X0);
      fx_.call(d.frame, kM0X0);
      const int add = d.frame == kFrameN ? c.add_north : c.add_other;
      const uint16_t offset =
          add < 0 ? table_word(d.offsets + (c.type & 0xFE)) : table_word(d.frames + c.step + add);
      expect_door(fx_, d, position, offset);
    }
}

// A door step: the partner (slot XOR $10) is drawn by the opposite direction,
// its block queued at the computed position and its attributes reloaded when
// the masked position passes the threshold; the door itself is drawn after.
TEST_F(DoorTilemap, DoorStepsHandleThePartner) {
  struct Case {
    const char *name;
    int dir;
    uint16_t position, type;
    bool partner;
    int queued;  // wraps at 16 bits
  } cases[] = {
      {"north at the threshold", 0, kThresholdN, 0x0010, true, kThresholdN - 0x0500},
      {"north below", 0, kThresholdN - 2, 0x0010, false, 0},
      {"north type $43", 0, 0x2000 + kThresholdN + 4, 0x0043, true,
       0x2000 + kThresholdN + 4 - 0x0800},
      {"south at the threshold", 1, kThresholdS, 0x0010, false, 0},
      {"south below", 1, kThresholdS - 0x80, 0x0042, true, kThresholdS - 0x80 + 0x0800},
      {"west at the threshold", 2, 0x0800 + kThresholdW, 0x0041, true, 0x0800 + kThresholdW - 0x10},
      {"east below", 3, kThresholdE - 4, 0x0044, true, kThresholdE - 4 + 0x1C},
      {"east above", 3, kThresholdE + 4, 0x0044, false, 0},
  };
  const int opposite[] = {1, 0, 3, 2};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Dir &d = kDirs[c.dir];
    const uint16_t slot = 0x0012, partner_slot = 0x0002;
    const uint16_t partner_position = 40 * 0x80 + 8;
    fx_.start(kRows, kRowCount);
    set_door(fx_, slot, c.type, c.position, false);
    fx_.wram16(0x7E1980 + partner_slot, 0x0030);
    fx_.wram16(0x7E19A0 + partner_slot, partner_position);
    fx_.wram16(0x7E0692, 0x0002);
    fx_.wram16(0x7E0008, 0x5555);
    fx_.wram16(0x7E000C, 0x0010);
    fx_.set_width(kM0X0);
    fx_.cpu().X = c.position;
    fx_.call(d.step, kM0X0);
    EXPECT_EQ(fx_.wram16(0x7E0460), slot);
    EXPECT_EQ(fx_.wram16(0x7E0004), 0x0002);
    EXPECT_EQ(fx_.cpu().X, c.position + (d.columns == 4 ? 8 : 6));
    if (c.partner) {
      EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{1, 2}));
      EXPECT_EQ(fx_.wram16(0x7E1F10), uint16_t(c.queued));
      EXPECT_EQ(fx_.wram16(0x7E1F12), partner_slot);
      EXPECT_EQ(fx_.wram16(0x7E000C), 0x0040);
      EXPECT_EQ(fx_.wram16(0x7E0008), c.position);
      const Dir &p = kDirs[opposite[c.dir]];
      // The partner's type $30 adds nothing to the step.
      for (const auto &[at, word] : door_words(p, partner_position, table_word(p.frames + 2)))
        EXPECT_EQ(fx_.wram16(at), word) << std::hex << at;
    } else {
      EXPECT_TRUE(callee_log::logged(fx_).empty());
      EXPECT_EQ(fx_.wram16(0x7E0008), 0x5555);
      EXPECT_EQ(fx_.wram16(0x7E000C), 0x0010);
    }
  }
}

TEST_F(DoorTilemap, CleanEntriesUseTheWholeSlotOffset) {
  for (const Dir &d : kDirs)
    for (GameWidth w : {kM0X0, kM0X1}) {
      SCOPED_TRACE(testing::Message() << d.name << " width " << w);
      fx_.start(kRows, kRowCount);
      set_door(fx_, 0x0014, 0x0030, 0x0300, false);
      fx_.wram16(0x7E0692, 0x0000);
      fx_.wram16(0x7E068C, 1 << 10);  // the bit of offset $14, not of 4
      fx_.set_width(w);
      fx_.call(d.clean, w);
      EXPECT_EQ(fx_.wram16(0x7E0004), 0x0014);
      const uint16_t mask = w == kM0X1 ? 0x00FF : 0xFFFF;
      expect_door(fx_, d, 0x0300 & mask, table_word(d.offsets + ((0x30 + 0x10) & 0xFE)) & mask,
                  w == kM0X1);
    }
}

TEST_F(DoorTilemap, MatchesTheInterpreter) {
  struct Case {
    uint32_t entry;
    GameWidth w;
    uint16_t step, type, position;
  };
  std::vector<Case> cases;
  for (const Dir &d : kDirs) {
    for (GameWidth w : {kM0X0, kM0X1}) {
      cases.push_back({d.draw, w, 0, 0x0023, 0x01C0});
      // The draw-data routines assume 16-bit index registers past their step
      // test: the 8-bit clean entries are taken with step 0 only.
      cases.push_back({d.clean, w, uint16_t(w == kM0X1 ? 0 : 2), 0x0045, 0x0A4C});
    }
    cases.push_back({d.frame, kM0X0, 3, 0x0024, 0x0804});
    cases.push_back({d.frame, kM0X0, 4, 0x0019, 0x0804});
    for (uint16_t position : {0x0000, 0x0410, 0x0FF0, 0x1F80})
      cases.push_back({d.step, kM0X0, 2, 0x0042, position});
  }
  cases.push_back({kUp, kM0X1, 0, 0, 0x0180});
  cases.push_back({kDown, kM0X0, 0, 0, 0x0180});
  cases.push_back({kIndex, kM0X1, 0, 0x0133, 0});
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << " " << c.w << " " << c.position);
    const auto set_up = [&c](GameFixture &f) {
      set_door(f, 0x0012, c.type, c.position, c.type & 1);
      f.wram16(0x7E1982, 0x0026);
      f.wram16(0x7E19A2, 0x0A00);
      f.wram16(0x7E0692, c.step);
      f.wram16(0x7E000C, 0x0004);
      f.set_width(c.w);
      f.cpu().X = c.position;
      f.cpu().A = c.position;
      f.cpu().Y = 0x0024;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(c.entry, c.w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
