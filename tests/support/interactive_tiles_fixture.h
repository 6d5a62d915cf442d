// A console image for the dungeon's interactive-tile routines: every routine
// of support/interactive_tiles_code.h and the overlay upload list at its
// address, the routines' native rows, and stand-ins for the routines of other
// subsystems they call. A stand-in counts its calls in the byte
// $7E:1F40 + id and may do a little of its routine's work (below).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/program_module.h"
#include "support/game_fixture.h"
#include "support/interactive_tiles_code.h"
#include "support/overlay_list_code.h"

#define INTERACTIVE_TILES_VARIANTS(X)                                                      \
  X(Bomb_CheckForDestructibles, 0x01D1F4, nullptr, nullptr, M1X0, M1X1)                   \
  X(DrawDoorOpening_Step1, 0x01D2E8, M0X0, M0X1, nullptr, nullptr)                        \
  X(DrawShutterDoorSteps, 0x01D311, M0X0, M0X1, nullptr, nullptr)                         \
  X(DrawEyeWatchDoor, 0x01D33A, M0X0, M0X1, nullptr, nullptr)                             \
  X(bank_01_D365, 0x01D365, M0X0, nullptr, nullptr, nullptr)                              \
  X(Door_BlastWallExploding_Draw, 0x01D373, M0X0, nullptr, nullptr, nullptr)              \
  X(OperateShutterDoors, 0x01D38F, M0X0, M0X1, M1X0, M1X1)                                \
  X(OpenCrackedDoor, 0x01D469, M0X0, M0X1, M1X0, M1X1)                                    \
  X(bank_01_D476, 0x01D476, M0X0, M0X1, M1X0, M1X1)                                       \
  X(bank_01_D510, 0x01D510, M0X0, nullptr, nullptr, nullptr)                              \
  X(Dungeon_LoadToggleDoorAttr_OtherEntry, 0x01D51C, M0X0, nullptr, nullptr, nullptr)     \
  X(Dungeon_LoadSingleDoorTileAttribute, 0x01D51F, M0X0, nullptr, nullptr, nullptr)       \
  X(DrawCompletelyOpenDoor, 0x01D5AA, M0X0, nullptr, nullptr, nullptr)                    \
  X(Dungeon_ClearAwayExplodingWall, 0x01D6C1, nullptr, nullptr, M1X0, M1X1)                 \
  X(Dungeon_CheckForAndIDLiftableTile, 0x01D748, M0X0, M0X1, M1X0, M1X1)                  \
  X(Dungeon_PushBlock_Handler, 0x01D81B, M0X0, M0X1, M1X0, M1X1)                          \
  X(RoomDraw_16x16Single, 0x01D828, M0X0, M0X1, nullptr, nullptr)                         \
  X(PushBlock_CheckForPit, 0x01D8D4, M0X0, nullptr, nullptr, nullptr)                     \
  X(bank_01_D98E, 0x01D98E, M0X0, M0X1, nullptr, nullptr)                                 \
  X(Dungeon_LiftAndReplaceLiftable, 0x01D9EC, M0X0, M0X1, M1X0, M1X1)                     \
  X(RoguesAttic_DrawLightenedHole, 0x01DA71, M0X0, nullptr, nullptr, nullptr)             \
  X(HandleItemTileAction_Dungeon, 0x01DABB, M0X0, M0X1, M1X0, M1X1)                       \
  X(ManipBlock_Something, 0x01DB41, M0X0, M0X1, nullptr, nullptr)                         \
  X(RevealPotItem, 0x01E6B2, M0X0, nullptr, nullptr, nullptr)

#define INTERACTIVE_TILES_DECLARE_(v) INTERACTIVE_TILES_DECLARE_##v
#define INTERACTIVE_TILES_DECLARE_nullptr(Name)
#define INTERACTIVE_TILES_DECLARE_M0X0(Name) int Name##_M0X0(CpuState *cpu);
#define INTERACTIVE_TILES_DECLARE_M0X1(Name) int Name##_M0X1(CpuState *cpu);
#define INTERACTIVE_TILES_DECLARE_M1X0(Name) int Name##_M1X0(CpuState *cpu);
#define INTERACTIVE_TILES_DECLARE_M1X1(Name) int Name##_M1X1(CpuState *cpu);
#define INTERACTIVE_TILES_DECLARE(Name, pc, a, b, c, d)                           \
  INTERACTIVE_TILES_DECLARE_(a)(Name) INTERACTIVE_TILES_DECLARE_(b)(Name)         \
      INTERACTIVE_TILES_DECLARE_(c)(Name) INTERACTIVE_TILES_DECLARE_(d)(Name)
INTERACTIVE_TILES_VARIANTS(INTERACTIVE_TILES_DECLARE)

namespace interactive_tiles_code {

#define INTERACTIVE_TILES_FN_(v, Name) INTERACTIVE_TILES_FN_##v(Name)
#define INTERACTIVE_TILES_FN_nullptr(Name) nullptr
#define INTERACTIVE_TILES_FN_M0X0(Name) Name##_M0X0
#define INTERACTIVE_TILES_FN_M0X1(Name) Name##_M0X1
#define INTERACTIVE_TILES_FN_M1X0(Name) Name##_M1X0
#define INTERACTIVE_TILES_FN_M1X1(Name) Name##_M1X1
#define INTERACTIVE_TILES_ROW(Name, pc, a, b, c, d)                                   \
  {pc,                                                                                \
   {INTERACTIVE_TILES_FN_(a, Name), INTERACTIVE_TILES_FN_(b, Name),                   \
    INTERACTIVE_TILES_FN_(c, Name), INTERACTIVE_TILES_FN_(d, Name)},                  \
   0},

// The native rows, in address order, with the overlay list's three.
inline const std::vector<DispatchEntry> &native_rows() {
  static const std::vector<DispatchEntry> rows = [] {
    std::vector<DispatchEntry> r = {INTERACTIVE_TILES_VARIANTS(INTERACTIVE_TILES_ROW)};
    for (const DispatchEntry &e : overlay_list_code::kRows) r.push_back(e);
    return r;
  }();
  return rows;
}

// Stand-in ids (call counters at $7E:1F40 + id).
enum Stub : uint8_t {
  kDoorStep1North, kDoorStep1South, kDoorStep1West, kDoorStep1East,
  kShutterNorth, kShutterSouth, kShutterWest, kShutterEast,
  kWholeNorth, kWholeSouth, kWholeWest, kWholeEast,
  kSingleDoorAttribute, kBlastWallAttribute, kStripeExplodingWall, kClearOnePair,
  kClearOnePairLoop, kFlagRoomData, kOverworldBomb, kPushBlockSlide, kPushBlockFalling,
  kSmashedTerrain, kBushPoof, kStubCount
};
constexpr uint32_t kStubCounters = 0x7E1F40;
// What the door drawers and attribute writers were handed: X at $7E:1F60,
// Y at $7E:1F62 (the last call's).
constexpr uint32_t kStubX = 0x7E1F60, kStubY = 0x7E1F62;

// Each stand-in lives at $01:F000 + $40 x id and is reached through a jump
// placed at its routine's address (some entries lie only bytes apart).
inline std::string stub_source(uint8_t id, const std::string &body, bool rtl) {
  char head[96];
  snprintf(head, sizeof head, "PHP\nSEP #$20\nINC $%04X\nPLP\n", 0x1F40 + id);
  return std::string(head) + body + (rtl ? "\nRTL\n" : "\nRTS\n");
}

inline void place_stub(GameFixture &fx, uint32_t at, uint8_t id, const std::string &body, bool rtl) {
  const uint32_t bank = at & 0xFF0000;
  const uint32_t home = bank | (0xF000 + 0x40u * id);
  char jump[32];
  snprintf(jump, sizeof jump, "JMP $%04X\n", home & 0xFFFF);
  fx.code(at, jump);
  fx.code(home, stub_source(id, body, rtl));
}

// Puts every routine and stand-in into the image (before start()).
inline void load_image(GameFixture &fx) {
  fx.code(kBombCheck, kBombCheck_src);
  fx.code(kDoorOpeningStep1, kDoorDraw_src);
  fx.code(kOperateShutters, kShutters_src);
  fx.code(kOpenCrackedDoor, kDoorOpening_src);
  fx.code(kDoorFromAttribute, kToggleDoors_src);
  fx.code(kCompletelyOpenDoor, kCompletelyOpenDoor_src);
  fx.code(kClearExplodingWall, kClearExplodingWall_src);
  fx.code(kLiftableCheck, kLiftableCheck_src);
  fx.code(kPushBlockLoop, kPushBlocks_src);
  fx.code(kLiftAndReplace, kLifting_src);
  fx.code(kRevealPotItem, kRevealPotItem_src);
  fx.code(kDoorPictureRest, kDoorPictureRest_src);
  fx.code(kBlastWallRest, kBlastWallRest_src);
  fx.code(overlay_list_code::kStartList, overlay_list_code::kSource);
  const std::string record = ".a16\n.i16\nSTX $1F60\nSTY $1F62";
  const uint32_t drawers[12] = {0x01FA54, 0x01FB15, 0x01FBCC, 0x01FC8A, 0x01FA4A, 0x01FB0B,
                                0x01FBC2, 0x01FC80, 0x01FAD7, 0x01FB8E, 0x01FC45, 0x01FD03};
  for (uint8_t i = 0; i < 12; i++) place_stub(fx, drawers[i], i, record, false);
  place_stub(fx, 0x01BE35, kSingleDoorAttribute, record, false);
  place_stub(fx, 0x01BFC1, kBlastWallAttribute, record, false);
  // The wall's columns: one 32-byte record group per call, Y = the new length.
  place_stub(fx, 0x01F811, kStripeExplodingWall,
             ".a16\n.i16\nLDA $0C\nCLC\nADC #$0020\nSTA $0C\nTAY", false);
  // One edge pair: X + 4, Y + 48, as the routine returns them.
  place_stub(fx, 0x01FDDB, kClearOnePair,
             ".a16\n.i16\nINX\nINX\nINX\nINX\nTYA\nCLC\nADC #$0030\nTAY", false);
  place_stub(fx, 0x01FDE0, kClearOnePairLoop, ".a16\n.i16\nSTX $1F60\nSTY $1F62", false);
  place_stub(fx, 0x02B929, kFlagRoomData, "", true);
  place_stub(fx, 0x1BC0F8, kOverworldBomb, "", true);
  place_stub(fx, 0x07EDB5, kPushBlockSlide, "", true);
  place_stub(fx, 0x07EDF9, kPushBlockFalling, "", true);
  place_stub(fx, 0x06812D, kSmashedTerrain, "", true);
  place_stub(fx, 0x0991C3, kBushPoof, "", true);
}

inline uint8_t stub_calls(const GameFixture &fx, uint8_t id) {
  return fx.wram8(kStubCounters + id);
}

// Fixture: the image loaded and the native rows selected.
class InteractiveTiles : public ::testing::Test {
 protected:
  void SetUp() override {
    load_image(fx_);
    fx_.start(native_rows().data(), uint32_t(native_rows().size()));
  }
  // Native run against the interpreter running the same bytes, same cycles.
  void expect_same_as_interpreter(uint32_t pc, GameWidth w,
                                  const std::function<void(GameFixture &)> &set_up,
                                  GameFixture::Via via = GameFixture::Via::Jsr) {
    EXPECT_EQ(fx_.compare_with_interpreter(pc, w, set_up, via), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
  GameFixture fx_;
};

}  // namespace interactive_tiles_code
