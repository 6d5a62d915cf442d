// Room overlay application: the overlay's list looked up and drawn, then every
// object's 4x4 area queued for upload and re-attributed, the record list closed
// and handed to the next NMI.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int bank_01_B83E_M0X0(CpuState *cpu);
int bank_01_B83E_M0X1(CpuState *cpu);
int bank_01_B83E_M1X0(CpuState *cpu);
int bank_01_B83E_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kApplyOverlay = 0x01B83E;

const DispatchEntry kRows[] = {
    {kApplyOverlay, {bank_01_B83E_M0X0, bank_01_B83E_M0X1, bank_01_B83E_M1X0, bank_01_B83E_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *const kApplyOverlay_src = R"(
  REP #$30
  LDA $BA
  BNE walk
  STZ $045E
  LDA $04BA
  ASL A
  CLC
  ADC $04BA
  TAX
  LDA $04ECC1,X
  STA $B8
  LDA $04ECC0,X
  STA $B7
  JSR $F967
drawn:
  REP #$30
  STZ $BA
  STZ $045E
walk:
  STZ $0C
next:
  LDY $BA
  LDA [$B7],Y
  CMP #$FFFF
  BEQ done
object:
  STA $00
  SEP #$20
  LDA [$B7],Y
  AND #$FC
  STA $08
  INY
  INY
  LDA $01
  LSR A
  LSR A
  LSR A
  ROR $08
  STA $09
  INY
  STY $BA
  REP #$20
  LDA $08
  PHA
  JSR $F764
queued:
  PLA
  JSR $FE41
again:
  BRA next
done:
  LDY $0C
  LDA #$FFFF
  STA $1100,Y
  SEP #$30
  LDA #$01
  STA $18
  STZ $11
ret:
  RTL
)";

// Stand-ins of the three callees (interpreted on both sides), each leaving a
// trace: the drawer records the list pointer it was given, counts its calls
// and moves dp $BA on as the real one does; the record builder writes the
// area's position as a 48-byte record; the attribute pass logs its A.
const char *const kDrawOverlay_src = R"(
  REP #$30
  LDA $B7
  STA $0310
  LDA $B9
  AND #$00FF
  STA $0312
  INC $0314
  LDA #$0033
  STA $BA
  SEP #$30
  RTS
)";
const char *const kPrepOverlayDma_src = R"(
  REP #$30
  LDY $0C
  LDA $08
  STA $1100,Y
  TYA
  CLC
  ADC #$0030
  STA $0C
  STZ $08
  RTS
)";
const char *const kOverlayApply_src = R"(
  REP #$30
  LDX $0316
  STA $0320,X
  INX
  INX
  STX $0316
  RTS
)";

TEST(RoomOverlayLayout, BlocksFitTheirAddresses) {
  Asm816 a(kApplyOverlay);
  ASSERT_TRUE(a.assemble(kApplyOverlay_src) && a.finish()) << a.error();
  EXPECT_EQ(a.label("drawn"), 0x01B85Fu);
  EXPECT_EQ(a.label("walk"), 0x01B866u);
  EXPECT_EQ(a.label("next"), 0x01B868u);
  EXPECT_EQ(a.label("object"), 0x01B871u);
  EXPECT_EQ(a.label("queued"), 0x01B891u);
  EXPECT_EQ(a.label("again"), 0x01B895u);
  EXPECT_EQ(a.label("done"), 0x01B897u);
  EXPECT_EQ(a.label("ret"), 0x01B8A7u);
}

// Overlay 5's pointer at $04:ECCF; overlay 0's at $04:ECC0.
constexpr uint32_t kListA = 0x05A123;  // three objects
constexpr uint32_t kListB = 0x068000;  // empty

class RoomOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kApplyOverlay, kApplyOverlay_src);
    fx_.code(0x01F967, kDrawOverlay_src);
    fx_.code(0x01F764, kPrepOverlayDma_src);
    fx_.code(0x01FE41, kOverlayApply_src);
    fx_.rom().put_bytes(0x04ECC0, {0x00, 0x80, 0x06});
    fx_.rom().put_bytes(0x04ECCF, {0x23, 0xA1, 0x05});
    // Column 5 row 10, the same with the unused bits set, then column 63 row 63.
    fx_.rom().put_bytes(kListA, {0x14, 0x28, 0x99, 0x17, 0x2B, 0x98, 0xFC, 0xFF, 0x97, 0xFF, 0xFF});
    fx_.rom().put_bytes(kListB, {0xFF, 0xFF});
    fx_.start(kRows, kRowCount);
  }
  void set_up(GameFixture &f, uint16_t overlay) {
    f.wram16(0x7E04BA, overlay);
    f.wram16(0x7E045E, 0x1234);
    f.wram8(0x7E0011, 0x07);
  }
  GameFixture fx_;
};

TEST_F(RoomOverlay, DrawsQueuesAndAttributesEveryObject) {
  set_up(fx_, 5);
  fx_.call(kApplyOverlay, kM0X0, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({
      {0x7E0000, 0xFC}, {0x7E0001, 0xFF},                      // last object's first word
      {0x7E000C, 0x90},                                        // three records of 48 bytes
      {0x7E0011, 0x00}, {0x7E0018, 0x01},                      // submodule, upload request
      {0x7E00B7, 0x23}, {0x7E00B8, 0xA1}, {0x7E00B9, 0x05},    // list pointer
      {0x7E00BA, 0x09},                                        // offset of the end word
      {0x7E045E, 0x00}, {0x7E045F, 0x00},                      // overlay_var_45E
      {0x7E0310, 0x23}, {0x7E0311, 0xA1}, {0x7E0312, 0x05},    // drawer saw the pointer
      {0x7E0314, 0x01},                                        // drawn once
      {0x7E0316, 0x06},                                        // three attribute passes
      {0x7E0320, 0x0A}, {0x7E0321, 0x05}, {0x7E0322, 0x0A}, {0x7E0323, 0x05},
      {0x7E0324, 0xFE}, {0x7E0325, 0x1F},
      {0x7E1100, 0x0A}, {0x7E1101, 0x05}, {0x7E1130, 0x0A}, {0x7E1131, 0x05},
      {0x7E1160, 0xFE}, {0x7E1161, 0x1F}, {0x7E1190, 0xFF}, {0x7E1191, 0xFF},
  });
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
  EXPECT_EQ(fx_.cpu().A, 0xFF01);
}

TEST_F(RoomOverlay, EmptyOverlayOnlyClosesTheList) {
  set_up(fx_, 0);
  fx_.call(kApplyOverlay, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E0314), 1);       // drawn (nothing in it)
  EXPECT_EQ(fx_.wram16(0x7E0310), 0x8000);  // overlay 0's pointer
  EXPECT_EQ(fx_.wram16(0x7E0312), 0x06);
  EXPECT_EQ(fx_.wram16(0x7E0316), 0);       // no attribute pass
  EXPECT_EQ(fx_.wram16(0x7E1100), 0xFFFF);
  EXPECT_EQ(fx_.wram8(0x7E0018), 1);
  EXPECT_EQ(fx_.wram8(0x7E0011), 0);
  EXPECT_EQ(fx_.wram16(0x7E00BA), 0);
}

// A walk already under way (dp $BA = 6): no look-up, no drawing, the earlier
// objects skipped, overlay_var_45E kept, the records again from $1100.
TEST_F(RoomOverlay, ResumedWalkSkipsTheDrawing) {
  set_up(fx_, 5);
  fx_.wram_bytes(0x7E00B7, {0x23, 0xA1, 0x05});
  fx_.wram16(0x7E00BA, 6);
  fx_.call(kApplyOverlay, kM0X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E0314), 0);
  EXPECT_EQ(fx_.wram16(0x7E045E), 0x1234);
  EXPECT_EQ(fx_.wram16(0x7E0316), 2);
  EXPECT_EQ(fx_.wram16(0x7E0320), 0x1FFE);
  EXPECT_EQ(fx_.wram16(0x7E1100), 0x1FFE);
  EXPECT_EQ(fx_.wram16(0x7E1130), 0xFFFF);
  EXPECT_EQ(fx_.wram16(0x7E00BA), 9);
}

TEST_F(RoomOverlay, EveryWidthMatchesTheInterpreter) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (uint16_t resume : {0, 3}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " resume " << resume);
      const auto setup = [this, resume](GameFixture &f) {
        set_up(f, 5);
        f.wram_bytes(0x7E00B7, {0x23, 0xA1, 0x05});
        f.wram16(0x7E00BA, resume);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kApplyOverlay, w, setup, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

}  // namespace
