// The boss-room tags: the prize drop once the boss is beaten, the Vevaviv exit
// and the Dorir door, each idle until its condition holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int RoomTag_GetHeartForPrize_M1X1(CpuState *cpu);
int RoomTag_Vevaviv_M1X1(CpuState *cpu);
int RoomTag_DorirDoor_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::Writes;

constexpr uint32_t kHeart = 0x01C709, kVevaviv = 0x01C74E, kDorir = 0x01C767;
constexpr uint32_t kSpawnPrize = 0x05A51D, kRevertSwap = 0x0ED6BB, kPrepareExit = 0x00F945;
constexpr uint8_t kSpawnId = 1, kRevertId = 2, kExitId = 3;

const DispatchEntry kRows[] = {
    {kHeart, {nullptr, nullptr, nullptr, RoomTag_GetHeartForPrize_M1X1}, 0},
    {kVevaviv, {nullptr, nullptr, nullptr, RoomTag_Vevaviv_M1X1}, 0},
    {kDorir, {nullptr, nullptr, nullptr, RoomTag_DorirDoor_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The three routines' instructions, as the native blocks charge them.
const char *const kHeartSource = R"(
  LDA $0403
  AND #$80
  BNE beaten
  RTS
beaten:
  LDA $040C
  LSR A
  TAX
  LDA $7EF3CA
  BNE second
  LDA $7EF374
  AND $02A1A4,X
  BRA held
second:
  LDA $7EF37A
  AND $02A1A4,X
held:
  BNE end
  LDA #$80
  STA $04C2
  LDA.w $000E
  PHA
  LDA $040C
  LSR A
  TAX
  LDA $01C6FC,X
spawn:
  JSL $05A51D
  PLA
  STA $0E
end:
  LDX $0E
  STZ $AE,X
  RTS
)";
const char *const kVevavivSource = R"(
  LDA $7EF2DB
  AND #$20
  BNE done
  LDA $0403
  ASL A
  BCC done
revert:
  JSL $0ED6BB
  STZ $AE
exit:
  JSL $00F945
done:
  RTS
)";
const char *const kDorirSource = R"(
  LDX #$0F
slot:
  LDA $0DD0,X
  CMP #$04
  BEQ done
  LDA $0F60,X
  AND #$40
  BNE next
  LDA $0DD0,X
  BNE done
next:
  DEX
  BPL slot
  LDA $5D
  CMP #$01
  BEQ done
  LDA #$1A
  STA $02E4
  STA $11
  STZ $B0
  STZ $AE
  LDA #$01
  STA $03EF
  STZ $3A
  STZ $3C
  LDA #$64
  STA $C8
  LDA #$03
  STA $C9
done:
  RTS
)";

// Each routine fills the room up to the next one, and the long calls sit at
// their sites.
TEST(BossRoomTagsCode, InstructionsFillTheirAddresses) {
  struct Layout {
    const char *source;
    uint32_t origin, end;
    std::vector<std::pair<const char *, uint32_t>> sites;
  };
  const Layout layouts[] = {
      {kHeartSource, kHeart, 0x01C74E, {{"spawn", 0x01C742}, {"end", 0x01C749}}},
      {kVevavivSource, kVevaviv, kDorir, {{"revert", 0x01C75C}, {"exit", 0x01C762}}},
      {kDorirSource, kDorir, 0x01C7A2, {{"slot", 0x01C769}, {"done", 0x01C7A1}}},
  };
  for (const Layout &l : layouts) {
    Asm816 a(l.origin);
    a.set_widths(true, true);
    ASSERT_TRUE(a.assemble(l.source)) << a.error();
    ASSERT_TRUE(a.finish()) << a.error();
    EXPECT_EQ(a.pc(), l.end);
    for (const auto &[name, addr] : l.sites) EXPECT_EQ(a.label(name) | (l.origin & 0xFF0000), addr) << name;
  }
}

// Invented tables: dungeon 2k has the mask 1 << k and the prize item $30 + k.
constexpr uint8_t mask_of(uint8_t dungeon) { return uint8_t(1u << (dungeon / 2)); }
constexpr uint8_t prize_of(uint8_t dungeon) { return uint8_t(0x30 + dungeon / 2); }

class BossRoomTags : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> masks, prizes;
    for (uint8_t d = 0; d < 16; d += 2) {
      masks.push_back(mask_of(d));
      prizes.push_back(prize_of(d));
    }
    fx_.rom().put_bytes(0x02A1A4, masks);
    fx_.rom().put_bytes(0x01C6FC, prizes);
    fx_.code(kHeart, kHeartSource);
    fx_.code(kVevaviv, kVevavivSource);
    fx_.code(kDorir, kDorirSource);
    // The spawner records the prize item it was handed and spoils $0E.
    fx_.code(kSpawnPrize, callee_log::stub(kSpawnId, Ret::Rtl, "STA $1F10\nLDA #$EE\nSTA $0E\n"));
    fx_.code(kRevertSwap, callee_log::stub(kRevertId, Ret::Rtl));
    fx_.code(kPrepareExit, callee_log::stub(kExitId, Ret::Rtl));
    fx_.start(kRows, kRowCount);
  }
  static void room(GameFixture &f, uint8_t slot) {
    f.wram8(0x7E000E, slot);
    f.wram8(0x7E00AE, 0x3C);
    f.wram8(0x7E00AF, 0x3D);
    f.wram8(0x7E04C2, 0x00);
    f.wram8(0x7E1F00, 0);
    f.wram8(0x7E1F10, 0);
    f.cpu().DB = 0x01;
    f.set_width(kM1X1);
  }
  GameFixture fx_;
};

struct HeartCase {
  uint8_t flags0403, dungeon, world, pendants, crystals, slot;
  bool ends, spawns;
};

TEST_F(BossRoomTags, HeartForPrizeDropsThePrizeNotHeld) {
  const HeartCase cases[] = {
      {0x7F, 6, 0x00, 0x00, 0x00, 0, false, false},  // boss not beaten: idle
      {0x80, 6, 0x00, 0x00, 0xFF, 0, true, true},    // first world: pendant not held
      {0x80, 6, 0x00, 0x08, 0x00, 1, true, false},   // pendant held
      {0x80, 6, 0x40, 0xFF, 0x00, 1, true, true},    // second world: crystal not held
      {0x80, 6, 0x40, 0x00, 0x08, 0, true, false},   // crystal held
      {0xC1, 14, 0x40, 0x00, 0x7F, 1, true, true},   // another dungeon's bit held only
  };
  for (const HeartCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "dungeon " << int(c.dungeon) << " world " << int(c.world)
                                    << " slot " << int(c.slot));
    fx_.start(kRows, kRowCount);
    room(fx_, c.slot);
    fx_.wram8(0x7E0403, c.flags0403);
    fx_.wram8(0x7E040C, c.dungeon);
    fx_.wram8(0x7EF3CA, c.world);
    fx_.wram8(0x7EF374, c.pendants);
    fx_.wram8(0x7EF37A, c.crystals);
    Writes w;
    if (c.ends) w.byte(0x7E00AE + c.slot, 0);
    if (c.spawns) w.byte(0x7E04C2, 0x80).byte(0x7E1F10, prize_of(c.dungeon)).log({kSpawnId});
    const auto changes = w.changes(fx_);
    fx_.call(kHeart, kM1X1);
    fx_.expect_wram_changes(changes);
    EXPECT_EQ(fx_.wram8(0x7E000E), c.slot);  // restored after the spawner spoiled it
    const auto set_up = [&](GameFixture &f) {
      room(f, c.slot);
      f.wram8(0x7E0403, c.flags0403);
      f.wram8(0x7E040C, c.dungeon);
      f.wram8(0x7EF3CA, c.world);
      f.wram8(0x7EF374, c.pendants);
      f.wram8(0x7EF37A, c.crystals);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kHeart, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

struct VevavivCase {
  uint8_t pyramid, flags0403;
  bool acts;
};

TEST_F(BossRoomTags, VevavivPreparesTheExitOnceBeaten) {
  const VevavivCase cases[] = {
      {0x00, 0x00, false}, {0x00, 0x7F, false}, {0x00, 0x80, true},
      {0xDF, 0xFF, true},  {0x20, 0x80, false}, {0x20, 0xFF, false},
  };
  for (uint8_t slot : {0, 1}) {
    for (const VevavivCase &c : cases) {
      SCOPED_TRACE(testing::Message() << "F2DB " << int(c.pyramid) << " 0403 " << int(c.flags0403)
                                      << " slot " << int(slot));
      const auto set_up = [&](GameFixture &f) {
        room(f, slot);
        f.wram8(0x7EF2DB, c.pyramid);
        f.wram8(0x7E0403, c.flags0403);
      };
      fx_.start(kRows, kRowCount);
      set_up(fx_);
      Writes w;
      if (c.acts) w.byte(0x7E00AE, 0).log({kRevertId, kExitId});  // slot 0's tag, either slot
      const auto changes = w.changes(fx_);
      fx_.call(kVevaviv, kM1X1);
      fx_.expect_wram_changes(changes);
      EXPECT_EQ(fx_.compare_with_interpreter(kVevaviv, kM1X1, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

struct DorirCase {
  const char *what;
  int slot;                  // sprite slot set up, or -1 for none
  uint8_t state, flags0F60;  // its $0DD0 and $0F60 bytes
  uint8_t player_state;
  bool opens;
};

TEST_F(BossRoomTags, DorirDoorOpensOnceTheRoomIsEmpty) {
  const DorirCase cases[] = {
      {"empty room", -1, 0, 0, 0, true},
      {"empty room, player state 1", -1, 0, 0, 1, false},
      {"empty room, player state 2", -1, 0, 0, 2, true},
      {"live sprite in slot 0", 0, 0x09, 0x00, 0, false},
      {"live sprite in slot 15", 15, 0x01, 0x00, 0, false},
      {"ignored sprite", 7, 0x09, 0x40, 0, true},
      {"ignored sprite in state 4", 7, 0x04, 0x40, 0, false},
      {"sprite in state 4", 3, 0x04, 0x00, 0, false},
      {"other bits of $0F60 do not ignore", 2, 0x09, 0xBF, 0, false},
  };
  for (const DorirCase &c : cases) {
    SCOPED_TRACE(c.what);
    const auto set_up = [&](GameFixture &f) {
      room(f, 1);
      for (uint32_t i = 0; i < 16; i++) {
        f.wram8(0x7E0DD0 + i, 0);
        f.wram8(0x7E0F60 + i, uint8_t(i & 1 ? 0x40 : 0x00));
      }
      if (c.slot >= 0) {
        f.wram8(0x7E0DD0 + uint32_t(c.slot), c.state);
        f.wram8(0x7E0F60 + uint32_t(c.slot), c.flags0F60);
      }
      f.wram8(0x7E005D, c.player_state);
      for (uint32_t a : {0x7E02E4u, 0x7E0011u, 0x7E00B0u, 0x7E03EFu, 0x7E003Au, 0x7E003Cu,
                         0x7E00C8u, 0x7E00C9u})
        f.wram8(a, 0x55);
    };
    fx_.start(kRows, kRowCount);
    set_up(fx_);
    Writes w;
    if (c.opens)
      w.byte(0x7E02E4, 0x1A).byte(0x7E0011, 0x1A).byte(0x7E00B0, 0).byte(0x7E00AE, 0)
          .byte(0x7E03EF, 1).byte(0x7E003A, 0).byte(0x7E003C, 0).byte(0x7E00C8, 0x64)
          .byte(0x7E00C9, 0x03);
    const auto changes = w.changes(fx_);
    fx_.call(kDorir, kM1X1);
    fx_.expect_wram_changes(changes);
    EXPECT_EQ(fx_.wram8(0x7E00AF), 0x3D);  // the running slot 1 keeps its tag
    EXPECT_EQ(fx_.compare_with_interpreter(kDorir, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
