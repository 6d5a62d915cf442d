// The Rurivezoz pit's set-up and the fire pit that runs on into it: the kind
// byte, the spawned Rurivezoz with its link, timer and palette byte, and the
// pit set up alone when no slot is free; natively in every built width and
// against the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int SpritePrep_FireRurivezoz_M1X0(CpuState *cpu);
int SpritePrep_FireRurivezoz_M1X1(CpuState *cpu);
int SpritePrep_RurivezozPit_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;
using callee_log::Writes;

constexpr uint32_t kFire = 0x068B3E, kPit = 0x068B4A;
const DispatchEntry kRows[] = {
    {kFire, {nullptr, nullptr, SpritePrep_FireRurivezoz_M1X0, SpritePrep_FireRurivezoz_M1X1}, 0},
    {kPit, {nullptr, nullptr, nullptr, SpritePrep_RurivezozPit_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// Both routines and two invented palette bytes after them.
const char *kSource = R"(
        LDA #$63
        STA $0E20,X
        JSL $0DB818
        DEC $0ED0,X
        INC $0ED0,X
        LDA #$00
        STA $0DF0,X
        LDA #$06
        STA $0DC0,X
        JSR $8BA7
        LDA #$64
        JSL $1DF65D
        BMI done
        JSL $09AE64
        LDA #$60
        STA $0DF0,Y
        TYA
        STA $0EB0,X
        LDA $0ED0,X
        STA $0ED0,Y
        PHX
        TAX
        LDA $8B7F,X
        STA $0F50,Y
        PLX
done:   RTS
        .db $21, $3B
)";
constexpr uint8_t kPalette[] = {0x21, 0x3B};

enum : uint8_t { kIdProperties = 1, kIdSpawn, kIdCoords };
constexpr uint32_t kSpawnResult = 0x7E1F46, kSpawnA = 0x7E1F41, kCoordsY = 0x7E1F48,
                   kPropertiesType = 0x7E1F45;
constexpr uint8_t kSlot = 4, kNoSlot = 0xFF;

struct Case {
  const char *what;
  uint32_t entry;
  GameWidth width;
  uint8_t kind;
  uint8_t spawned;
};

TEST(RurivezozPitInitialisers, SetUpThePitAndItsRurivezoz) {
  const Case cases[] = {
      {"pit", kPit, kM1X1, 0x00, 0x0C},
      {"pit, kind 1 reads past the two palette bytes", kPit, kM1X1, 0x01, 0x0F},
      {"pit, no free slot", kPit, kM1X1, 0x00, kNoSlot},
      {"fire pit", kFire, kM1X1, 0x00, 0x0A},
      {"fire pit, kind 1", kFire, kM1X1, 0x01, 0x00},
      {"fire pit, 16-bit index", kFire, kM1X0, 0x01, 0x0B},
      {"fire pit, 16-bit index, no free slot", kFire, kM1X0, 0x00, kNoSlot},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture fx;
    fx.code(kFire, kSource);
    fx.code(0x068BA7, "INC $0BA0,X\nRTS");
    fx.code(0x0DB818, stub(kIdProperties, Ret::Rtl, "LDA $0E20,X\nSTA $1F45\n"));
    // The spawner answers with the slot at $1F46 ($FF or $FFFF: none free, N set).
    fx.code(0x1DF65D, stub(kIdSpawn, Ret::Rtl, "STA $1F41\nLDY $1F46\n"));
    fx.code(0x09AE64, stub(kIdCoords, Ret::Rtl, "STY $1F48\n"));
    // The byte read for kind 2 (a pit entered with kind 1).
    fx.rom().put_bytes(0x068B81, {0x5C});
    fx.start(kRows, kRowCount);
    const auto set_up = [&c](GameFixture &f) {
      f.wram16(kSpawnResult, c.spawned == kNoSlot ? 0xFFFF : c.spawned);
      f.wram8(0x7E0E20 + kSlot, 0x10);
      f.wram8(0x7E0ED0 + kSlot, c.kind);
      f.wram8(0x7E0DF0 + kSlot, 0x55);
      f.wram8(0x7E0DC0 + kSlot, 0x01);
      f.wram8(0x7E0BA0 + kSlot, 0x00);
      f.wram8(0x7E0EB0 + kSlot, 0x77);
      if (c.spawned != kNoSlot) {
        f.wram8(0x7E0DF0 + c.spawned, 0x05);
        f.wram8(0x7E0ED0 + c.spawned, 0x99);
        f.wram8(0x7E0F50 + c.spawned, 0xEE);
      }
      f.set_width(c.width);
      f.cpu().A = 0;
      f.cpu().X = kSlot;
      f.cpu().DB = 0x06;
    };
    set_up(fx);

    const bool fire = c.entry == kFire;
    const uint8_t kind = fire ? c.kind : uint8_t(c.kind + 1);
    Writes w;
    w.byte(0x7E0ED0 + kSlot, kind)
        .byte(0x7E0DF0 + kSlot, 0x00)
        .byte(0x7E0DC0 + kSlot, 0x06)
        .byte(0x7E0BA0 + kSlot, 0x01)
        .byte(kSpawnA, 0x64);
    std::vector<uint8_t> log;
    if (fire) {
      w.byte(0x7E0E20 + kSlot, 0x63).byte(kPropertiesType, 0x63);
      log.push_back(kIdProperties);
    }
    log.push_back(kIdSpawn);
    if (c.spawned != kNoSlot) {
      log.push_back(kIdCoords);
      w.byte(kCoordsY, c.spawned)
          .byte(0x7E0EB0 + kSlot, c.spawned)
          .byte(0x7E0DF0 + c.spawned, 0x60)
          .byte(0x7E0ED0 + c.spawned, kind)
          .byte(0x7E0F50 + c.spawned, kind < 2 ? kPalette[kind] : 0x5C);
    }
    w.log(log);
    const auto expected = w.changes(fx);
    fx.call(c.entry, c.width);
    fx.expect_wram_changes(expected);
    EXPECT_EQ(fx.cpu().X, kSlot);

    EXPECT_EQ(fx.compare_with_interpreter(c.entry, c.width, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
