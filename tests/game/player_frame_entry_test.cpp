// The player's frame entry, the damage application and state dispatch of the
// control handler, the gravestone and Doridar-block pass, and the player's
// stereo-panned sound effects: natively and against the interpreter running
// the same instructions, with logging stand-ins for the callees.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Ruza_Main_M0X1(CpuState *cpu);
int Ruza_Main_M1X1(CpuState *cpu);
int bank_07_8028_M1X1(CpuState *cpu);
int bank_07_802F_M1X1(CpuState *cpu);
int PlaySfx_SetPan_M0X1(CpuState *cpu);
int PlaySfx_SetPan_M1X1(CpuState *cpu);
int Ruza_ControlHandler_M1X1(CpuState *cpu);
int HandleDoridarAndGraves_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kMain = 0x078000, kQueue2 = 0x078028, kQueue3 = 0x07802F, kSetPan = 0x078036,
                   kControl = 0x07807F, kGraves = 0x078689;

// The frame entry alone, its callees interpreted stand-ins.
const DispatchEntry kMainRows[] = {
    {kMain, {nullptr, Ruza_Main_M0X1, nullptr, Ruza_Main_M1X1}, 0},
};
const DispatchEntry kRows[] = {
    {kMain, {nullptr, Ruza_Main_M0X1, nullptr, Ruza_Main_M1X1}, 0},
    {kQueue2, {nullptr, nullptr, nullptr, bank_07_8028_M1X1}, 0},
    {kQueue3, {nullptr, nullptr, nullptr, bank_07_802F_M1X1}, 0},
    {kSetPan, {nullptr, PlaySfx_SetPan_M0X1, nullptr, PlaySfx_SetPan_M1X1}, 0},
    {kControl, {nullptr, nullptr, nullptr, Ruza_ControlHandler_M1X1}, 0},
    {kGraves, {nullptr, nullptr, nullptr, HandleDoridarAndGraves_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:8000-$07:8020.
const char *kMainSource = R"(
        PHB
        PHK
        PLB
        REP #$20
        LDA $22
        STA $0FC2
        LDA $20
        STA $0FC4
        SEP #$20
        STZ $0FC1
        LDA $02E4
        BNE locked
        JSR $807F
locked: JSR $8689
        PLB
        RTL
)";

// $07:8028-$07:8040.
const char *kSfxSource = R"(
        JSR $8036
        STA $012E
        RTS
        JSR $8036
        STA $012F
        RTS
        STA $0CF8
        JSL $0DBB67
        ORA $0CF8
        RTS
)";

// $07:807F-$07:8108.
const char *kControlSource = R"(
        LDA $0373
        BEQ cape
        LDA $55
        BEQ no_cape
        STZ $0373
        STZ $4D
        STZ $46
        BRA cape
no_cape:
        LDA $037B
        BNE cape
        LDA $0373
        STA $00
        STZ $0373
        LDA $0C4A
        CMP #$05
        BNE timer
        LDA $0300
        BNE timer
        LDA $3D
        BEQ timer
        STZ $0C4A
        STZ $035F
timer:  LDA $031F
        BNE sound
        LDA #$3A
        STA $031F
sound:  LDA #$26
        JSR $8028
        INC $0CFC
        LDA $7EF36D
        SEC
        SBC $00
        BEQ death
        CMP #$A8
        BCS death
        BRA store
death:  LDA $1C
        STA $7EC211
        LDA $1D
        STA $7EC212
        LDA $10
        STA $010C
        LDA #$12
        STA $10
        LDA #$01
        STA $11
        LDA #$00
        STA $031F
        STA $7EF372
store:  STA $7EF36D
cape:   LDA $5D
        BEQ dispatch
        JSR $AE8F
dispatch:
        LDA $5D
        ASL A
        TAX
        JMP ($8041,X)
)";

// $07:8689-$07:86B4.
const char *kGravesSource = R"(
        LDA $1B
        BNE doridar
        LDA $03E9
        BEQ doridar
        LDX #$04
grave:  LDA $0C4A,X
        CMP #$24
        BNE grave_next
        JSL $08ED89
grave_next:
        DEX
        BPL grave
doridar:
        LDX #$04
block:  LDA $0C4A,X
        CMP #$2C
        BNE block_next
        JSL $08E7E6
        BRA done
block_next:
        DEX
        BPL block
done:   RTS
)";

// The handlers of PlayerStateTable; each stand-in stores $40 + the first state
// that names it to $1F30 (short: the handlers of $867B and $8689 lie close).
constexpr uint16_t kHandlers[31] = {
    0x8109, 0x92D3, 0x86B5, 0xA804, 0x963B, 0x8872, 0x86B5, 0x996C, 0xA50F, 0xA5F7, 0xA6D6,
    0x894E, 0x8B74, 0x8DC6, 0x8E15, 0x8C69, 0x8C69, 0x8F86, 0x915E, 0xAB7C, 0xA9B1, 0x99AC,
    0x9A5A, 0x83A1, 0x8481, 0x8570, 0x85FB, 0x867B, 0x8365, 0xB416, 0xA804,
};
uint8_t handler_id(uint8_t state) {
  for (uint8_t s = 0; s < 31; s++)
    if (kHandlers[s] == kHandlers[state]) return uint8_t(0x40 + s);
  return 0;
}
constexpr uint8_t kIdControl = 1, kIdGraves = 2, kIdCape = 3, kIdFarTarget = 4;
constexpr uint32_t kPan = 0x7E1F10;  // the pan the stand-in returns
constexpr uint32_t kGraveSeen = 0x7E1F20, kBlockSeen = 0x7E1F28, kHandlerRan = 0x7E1F30;

void add_code(GameFixture &fx, bool stub_control) {
  fx.code(kMain, kMainSource);
  fx.code(kQueue2, kSfxSource);
  std::string table = ".dw";
  for (int s = 0; s < 31; s++)
    table += (s ? ", $" : " $") + [&] {
      char b[8];
      snprintf(b, sizeof b, "%04X", kHandlers[s]);
      return std::string(b);
    }();
  fx.code(0x078041, table);
  fx.code(kControl, stub_control ? callee_log::stub(kIdControl, Ret::Rts) : kControlSource);
  fx.code(kGraves, stub_control ? callee_log::stub(kIdGraves, Ret::Rts) : kGravesSource);
  for (uint8_t s = 0; s < 31; s++) {
    char stub[64];
    snprintf(stub, sizeof stub, "LDA #$%02X\nSTA $1F30\nRTS", 0x40 + s);
    if (handler_id(s) == 0x40 + s) fx.code(0x070000 | kHandlers[s], stub);
  }
  fx.code(0x07AE8F, callee_log::stub(kIdCape, Ret::Rts));
  // Pan: 8-bit accumulator, the pan byte in A, like the sprite engine's routine.
  fx.code(0x0DBB67, "SEP #$20\nLDA $1F10\nRTL");
  // The movers record the slot they were handed; the gravestone mover hands
  // back X unchanged.
  fx.code(0x08ED89, "LDA #$01\nSTA $1F20,X\nRTL");
  fx.code(0x08E7E6, "LDA #$01\nSTA $1F28,X\nRTL");
  // The word at $8041 + $40 is read from the control handler's own bytes.
  fx.code(0x07F003, callee_log::stub(kIdFarTarget, Ret::Rts));
}

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

class PlayerFrame : public ::testing::Test {
 protected:
  void start(bool stub_control) {
    add_code(fx_, stub_control);
    if (stub_control)
      fx_.start(kMainRows, 1);
    else
      fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST(PlayerFrameCode, AssembledLayoutMeetsTheBlockAddresses) {
  Asm816 main(kMain);
  ASSERT_TRUE(main.assemble(kMainSource) && main.finish()) << main.error();
  EXPECT_EQ(main.label("locked"), 0x07801Cu);
  EXPECT_EQ(main.pc(), 0x078021u);
  Asm816 sfx(kQueue2);
  ASSERT_TRUE(sfx.assemble(kSfxSource) && sfx.finish()) << sfx.error();
  EXPECT_EQ(sfx.pc(), 0x078041u);
  Asm816 control(kControl);
  ASSERT_TRUE(control.assemble(kControlSource) && control.finish()) << control.error();
  EXPECT_EQ(control.label("no_cape"), 0x078091u);
  EXPECT_EQ(control.label("timer"), 0x0780B4u);
  EXPECT_EQ(control.label("death"), 0x0780D5u);
  EXPECT_EQ(control.label("store"), 0x0780F7u);
  EXPECT_EQ(control.label("cape"), 0x0780FBu);
  EXPECT_EQ(control.label("dispatch"), 0x078102u);
  EXPECT_EQ(control.pc(), 0x078109u);
  Asm816 graves(kGraves);
  ASSERT_TRUE(graves.assemble(kGravesSource) && graves.finish()) << graves.error();
  EXPECT_EQ(graves.label("grave"), 0x078694u);
  EXPECT_EQ(graves.label("grave_next"), 0x07869Fu);
  EXPECT_EQ(graves.label("block"), 0x0786A4u);
  EXPECT_EQ(graves.label("done"), 0x0786B4u);
}

// The frame entry: positions copied, the freeze lifted, the control handler
// skipped while control is locked, the follow-up always run; DB restored.
TEST_F(PlayerFrame, MainCopiesThePositionAndHonoursTheControlLock) {
  for (GameWidth w : {kM0X1, kM1X1})
    for (uint8_t lock : {0x00, 0x01}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " lock " << int(lock));
      start(true);
      fx_.wram16(0x7E0020, 0x1234);
      fx_.wram16(0x7E0022, 0x0ABC);
      fx_.wram8(0x7E0FC1, 0x01);
      fx_.wram8(0x7E02E4, lock);
      fx_.cpu().DB = 0x7E;
      callee_log::Writes expected;
      expected.word(0x7E0FC2, 0x0ABC).word(0x7E0FC4, 0x1234).byte(0x7E0FC1, 0x00);
      expected.log(lock ? std::vector<uint8_t>{kIdGraves}
                        : std::vector<uint8_t>{kIdControl, kIdGraves});
      const Changes changes = expected.changes(fx_);
      fx_.call(kMain, w, GameFixture::Via::Jsl);
      fx_.expect_wram_changes(changes);
      EXPECT_EQ(fx_.cpu().DB, 0x7E);
      EXPECT_EQ(fx_.cpu().m, 1);
    }
}

TEST_F(PlayerFrame, MainMatchesTheInterpreter) {
  start(true);
  for (GameWidth w : {kM0X1, kM1X1})
    for (uint8_t lock : {0x00, 0x80}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " lock " << int(lock));
      const auto set_up = [lock](GameFixture &f) {
        f.wram16(0x7E0020, 0x0102);
        f.wram16(0x7E0022, 0xFEDC);
        f.wram8(0x7E02E4, lock);
        f.cpu().D = 0x0001;  // the direct-page penalty
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kMain, w, set_up, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
}

// A player with the damage pending in $0373 and the given health.
struct Damage {
  const char *name;
  uint8_t health, damage;
  uint8_t cape, invulnerable;
  uint8_t hurt_timer;
};

void set_damage(GameFixture &f, const Damage &d) {
  f.cpu().DB = 0x07;
  f.wram8(0x7E0373, d.damage);
  f.wram8(0x7EF36D, d.health);
  f.wram8(0x7E0055, d.cape);
  f.wram8(0x7E037B, d.invulnerable);
  f.wram8(0x7E031F, d.hurt_timer);
  f.wram8(0x7E004D, 0x01);
  f.wram8(0x7E0046, 0x10);
  f.wram8(0x7E001C, 0x13);
  f.wram8(0x7E001D, 0x04);
  f.wram8(0x7E0010, 0x07);
  f.wram8(0x7E0011, 0x00);
  f.wram8(0x7EF372, 0x20);
  f.wram8(0x7E012E, 0x99);  // a waiting sound is replaced
  f.wram8(kPan, 0x80);
}

TEST_F(PlayerFrame, DamageIsAppliedOrDiscardedOrKeptPending) {
  const Damage cases[] = {
      {"survives", 0x40, 0x08, 0, 0, 0},
      {"health equal to the damage dies", 0x10, 0x10, 0, 0, 0x05},
      {"underflow to $A4 survives", 0x08, 0x64, 0, 0, 0},
      {"underflow to $F8 dies", 0x08, 0x10, 0, 0, 0},
      {"running hurt timer kept", 0x40, 0x08, 0, 0, 0x05},
      {"cape discards", 0x40, 0x08, 1, 0, 0},
      {"invulnerable keeps it pending", 0x40, 0x08, 0, 1, 0},
  };
  for (const Damage &d : cases) {
    SCOPED_TRACE(d.name);
    start(false);
    set_damage(fx_, d);
    callee_log::Writes w;
    w.byte(kHandlerRan, handler_id(0));
    if (d.cape) {
      w.byte(0x7E0373, 0).byte(0x7E004D, 0).byte(0x7E0046, 0);
    } else if (!d.invulnerable) {
      const uint8_t left = uint8_t(d.health - d.damage);
      const bool dies = left == 0 || left >= 0xA8;
      w.byte(0x7E0000, d.damage).byte(0x7E0373, 0);
      w.byte(0x7E0CF8, 0x26).byte(0x7E0CFC, 1);
      w.byte(0x7E031F, d.hurt_timer ? d.hurt_timer : 0x3A);
      w.byte(0x7EF36D, dies ? 0 : left);
      if (dies) {
        w.byte(0x7EC211, 0x13).byte(0x7EC212, 0x04).byte(0x7E0010, 0x12).byte(0x7E0011, 0x01);
        w.byte(0x7E031F, 0).byte(0x7EF372, 0);
      }
    }
    const Changes changes = w.changes(fx_);
    fx_.wram8(0x7E010C, 0x55);
    fx_.call(kControl, kM1X1);
    fx_.expect_wram_changes(changes);
    // The sound queue and the saved module lie in the stack page, which the
    // diff leaves out.
    const bool hit = !d.cape && !d.invulnerable;
    const uint8_t left = uint8_t(d.health - d.damage);
    EXPECT_EQ(fx_.wram8(0x7E012E), hit ? 0x26 | 0x80 : 0x99);
    EXPECT_EQ(fx_.wram8(0x7E010C), hit && (left == 0 || left >= 0xA8) ? 0x07 : 0x55);
  }
}

TEST_F(PlayerFrame, DamageMatchesTheInterpreter) {
  start(false);
  const Damage cases[] = {
      {"survives", 0x40, 0x08, 0, 0, 0},     {"dies", 0x08, 0x10, 0, 0, 0x05},
      {"dies at zero", 0x10, 0x10, 0, 0, 0}, {"cape", 0x40, 0x08, 1, 0, 0},
      {"invulnerable", 0x40, 0x08, 0, 1, 0},
  };
  for (const Damage &d : cases)
    for (uint8_t state : {0x00, 0x02}) {
      SCOPED_TRACE(d.name);
      const auto set_up = [&d, state](GameFixture &f) {
        set_damage(f, d);
        f.wram8(0x7E005D, state);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kControl, kM1X1, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
}

// The boomerang in slot 0 is called back only while no item animation step
// runs and its timer is non-zero.
TEST_F(PlayerFrame, BoomerangRecallConditions) {
  struct Case {
    uint8_t type, step, timer;
    bool recalled;
  } cases[] = {
      {0x05, 0x00, 0x03, true},
      {0x05, 0x01, 0x03, false},
      {0x05, 0x00, 0x00, false},
      {0x06, 0x00, 0x03, false},
  };
  for (const Case &c : cases) {
    start(false);
    set_damage(fx_, {"", 0x40, 0x08, 0, 0, 0});
    fx_.wram8(0x7E0C4A, c.type);
    fx_.wram8(0x7E0300, c.step);
    fx_.wram8(0x7E003D, c.timer);
    fx_.wram8(0x7E035F, 0x01);
    fx_.call(kControl, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0C4A), c.recalled ? 0 : c.type);
    EXPECT_EQ(fx_.wram8(0x7E035F), c.recalled ? 0 : 1);
  }
}

// The state dispatch, with the cape check outside state $00; the 8-bit shift
// folds states $80-$9E onto $00-$1E, and an index past the table takes its
// target from the bytes that follow it.
TEST_F(PlayerFrame, StateDispatchReachesEveryHandler) {
  start(false);
  for (int state = 0; state < 31; state++) {
    SCOPED_TRACE(state);
    const auto set_up = [state](GameFixture &f) {
      f.cpu().DB = 0x07;
      f.wram8(0x7E005D, uint8_t(state));
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kControl, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
  struct Case {
    uint8_t state;
    uint8_t handler;
    std::vector<uint8_t> log;
  } cases[] = {
      {0x00, handler_id(0), {}},           {0x06, handler_id(6), {kIdCape}},
      {0x10, handler_id(0x10), {kIdCape}}, {0x80, handler_id(0), {kIdCape}},
      {0x9E, handler_id(0x1E), {kIdCape}}, {0x20, 0x00, {kIdCape, kIdFarTarget}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.state));
    start(false);
    fx_.cpu().DB = 0x07;
    fx_.wram8(0x7E005D, c.state);
    fx_.call(kControl, kM1X1);
    EXPECT_EQ(callee_log::logged(fx_), c.log);
    EXPECT_EQ(fx_.wram8(kHandlerRan), c.handler);
    EXPECT_EQ(fx_.cpu().X, uint16_t(c.state << 1 & 0xFF));
  }
}

// Gravestones: every slot outdoors while one moves, highest first; Doridar
// blocks: only the highest slot, indoors and outdoors.
TEST_F(PlayerFrame, GravestonesAndDoridarBlocks) {
  struct Case {
    const char *name;
    uint8_t indoors, moving;
    bool graves_moved;
  } cases[] = {
      {"outdoors moving", 0, 1, true},
      {"outdoors still", 0, 0, false},
      {"indoors moving", 1, 1, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const auto set_up = [&c](GameFixture &f) {
      f.cpu().DB = 0x07;
      f.wram8(0x7E001B, c.indoors);
      f.wram8(0x7E03E9, c.moving);
      f.wram_bytes(0x7E0C4A, {0x05, 0x2C, 0x24, 0x2C, 0x24});
    };
    start(false);
    set_up(fx_);
    fx_.call(kGraves, kM1X1);
    Changes expected;
    if (c.graves_moved) {
      expected.emplace_back(kGraveSeen + 2, 1);
      expected.emplace_back(kGraveSeen + 4, 1);
    }
    expected.emplace_back(kBlockSeen + 3, 1);
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.compare_with_interpreter(kGraves, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// The sound queues: id OR pan into queue 2 or 3, replacing what waits there;
// the 16-bit entry of the pan merge keeps the id as a word.
TEST_F(PlayerFrame, SoundEffectsCarryThePlayersPan) {
  struct Case {
    uint32_t entry;
    uint32_t queue;
    uint8_t id, pan;
  } cases[] = {
      {kQueue2, 0x7E012E, 0x26, 0x80},
      {kQueue3, 0x7E012F, 0x2B, 0x40},
      {kQueue2, 0x7E012E, 0xC1, 0x80},  // bits of the pan already set stay set
      {kQueue3, 0x7E012F, 0x05, 0x00},
  };
  for (const Case &c : cases) {
    start(false);
    fx_.cpu().DB = 0x07;
    fx_.wram8(kPan, c.pan);
    fx_.wram8(0x7E012E, 0x11);
    fx_.wram8(0x7E012F, 0x22);
    fx_.set_width(kM1X1);
    fx_.cpu().A = 0x5500 | c.id;
    fx_.call(c.entry, kM1X1);
    fx_.expect_wram_changes({{0x7E0CF8, c.id}});
    EXPECT_EQ(fx_.wram8(c.queue), uint8_t(c.id | c.pan));
    EXPECT_EQ(fx_.wram8(c.queue ^ 1), c.queue == 0x7E012E ? 0x22 : 0x11);
    EXPECT_EQ(fx_.cpu().A, 0x5500 | (c.id | c.pan));
  }
  start(false);
  fx_.cpu().DB = 0x07;
  fx_.wram8(kPan, 0x40);
  fx_.set_width(kM0X1);
  fx_.cpu().A = 0x1203;
  fx_.call(kSetPan, kM0X1);
  fx_.expect_wram_changes({{0x7E0CF8, 0x03}, {0x7E0CF9, 0x12}});
  EXPECT_EQ(fx_.cpu().A, 0x1243);
  EXPECT_EQ(fx_.cpu().m, 1);
}

TEST_F(PlayerFrame, SoundEffectsMatchTheInterpreter) {
  start(false);
  for (uint32_t entry : {kQueue2, kQueue3, kSetPan})
    for (GameWidth w : {kM0X1, kM1X1}) {
      // The queue routines have only the 8-bit entry: at M0X1 the interpreter
      // runs them and their call reaches the pan merge's 16-bit entry.
      const auto set_up = [](GameFixture &f) {
        f.cpu().DB = 0x07;
        f.wram8(kPan, 0x80);
        f.cpu().A = 0x7F00 | 0x24;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(entry, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
}

}  // namespace
