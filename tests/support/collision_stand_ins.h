// Stand-ins for what the four halves of the player's movement collision call
// or jump to: each logs its id (support/callee_log.h) and plays a scripted
// answer from a few work-RAM bytes, so a test steers every decision of a
// callee and reads back what it was handed.
//
//   $7E:1E30 bit 0  carry of bank_07_C16D (1 = the hop may start)
//   $7E:1E31        slope flags left by FlagMovingIntoSlopes_Y/_X
//   $7E:1E32 bit 0  carry of AncillaAdd_Splash (1 = no slot)
//   $7E:1E33        A returned by bank_07_8028
//   $7E:1E34        last sound handed to bank_07_8028 / bank_07_802F
//   $7E:1E36        scratch_0E seen by HandlePushingBonkingSnaps_Y/_X
//   $7E:1E37, 1E38  A and Y handed to the ancilla spawners
//   $7E:1E39        X returned by Ruza_HoppingHorizontally_FindTile_X
//   $7E:1E3A        Y handed to Ruza_HoppingHorizontally_FindTile_X
//   $7E:1E3B bit 0  carry of InitializePushBlock (1 = the block does not move)
//   $7E:1E3C        X handed to InitializePushBlock
//   $7E:1E3D        moving_block_var_5F0 / _5E4 that InitializePushBlock sets
//   $7E:1E3E        A handed to OpenChestForItem
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "support/callee_log.h"
#include "support/game_fixture.h"

namespace collision_stand_ins {

enum Id : uint8_t {
  kCancelDash = 0x01,
  kResetSwordAndItemUsage,
  kResetSwimmingState,
  kForceUnequipCape,
  kSound20,  // bank_07_8028
  kSound0A,  // bank_07_802F
  kHopWaterY,
  kHopWaterX,
  kHopDelay,  // bank_07_C16D
  kPushBonkSnapY,
  kPushBonkSnapX,
  kLandingNorth,
  kLandingDiagonalNorth,
  kSlopesY,
  kSlopesX,
  kSplash,
  kGraveStone,
  kTileRebound,
  kHopFindTileX,
  kHopFindTileY,
  kHopFindSouth,
  kNudgeInDoor,
  kSnapOnX,
  kSnapScratchX,
  kDoorAxisX,
  kDoorAxisY,
  kAddInVelocityY,
  kAddInVelocityYFalling,
  kSnapScratchY,
  kOpenChest,
  kDeleteGemTile,
  kLayerChange,
  kFreeBlockSlot,
  kInitPushBlock,
  kDrawPushBlock,
};

// A logged stand-in with code before the log and code after it (before the
// return); the log keeps P and X.
inline std::string logged(uint8_t id, callee_log::Ret ret, const std::string &before,
                          const std::string &after = "") {
  std::string s = callee_log::stub(id, ret, before.empty() ? before : before + "\n");
  const std::string r = ret == callee_log::Ret::Rtl ? "RTL" : "RTS";
  s.erase(s.rfind(r));
  return s + after + "\n" + r + "\n";
}

// A stand-in at addr24: a JMP there (entries lie closer together than the
// stand-ins are long) to its code at $A000 + $40 x id of the same bank.
inline void place(GameFixture &fx, uint32_t addr24, uint8_t id, const std::string &source) {
  const uint32_t body = (addr24 & 0xFF0000) | (0xA000u + 0x40u * id);
  char jump[16];
  snprintf(jump, sizeof jump, "JMP $%04X", unsigned(body & 0xFFFF));
  fx.code(addr24, jump);
  fx.code(body, source);
}

inline void install(GameFixture &fx) {
  using callee_log::Ret;
  place(fx, 0x079195, kCancelDash, logged(kCancelDash, Ret::Rts, ""));
  place(fx, 0x079D84, kResetSwordAndItemUsage, logged(kResetSwordAndItemUsage, Ret::Rts, ""));
  place(fx, 0x07983A, kResetSwimmingState, logged(kResetSwimmingState, Ret::Rtl, ""));
  place(fx, 0x07AE54, kForceUnequipCape, logged(kForceUnequipCape, Ret::Rts, ""));
  place(fx, 0x078028, kSound20, logged(kSound20, Ret::Rts, "STA $1E34", "LDA $1E33"));
  place(fx, 0x07802F, kSound0A, logged(kSound0A, Ret::Rts, "STA $1E34"));
  place(fx, 0x07C2C3, kHopWaterY, logged(kHopWaterY, Ret::Rts, ""));
  place(fx, 0x07CC3C, kHopWaterX, logged(kHopWaterX, Ret::Rts, ""));
  place(fx, 0x07C16D, kHopDelay, logged(kHopDelay, Ret::Rts, "LDA $1E30\nLSR A"));
  place(fx, 0x07BDB1, kPushBonkSnapY, logged(kPushBonkSnapY, Ret::Rts, "LDA $0E\nSTA $1E36"));
  place(fx, 0x07C7FC, kPushBonkSnapX, logged(kPushBonkSnapX, Ret::Rts, "LDA $0E\nSTA $1E36"));
  place(fx, 0x07C36C, kLandingNorth, logged(kLandingNorth, Ret::Rts, ""));
  place(fx, 0x07C46D, kLandingDiagonalNorth, logged(kLandingDiagonalNorth, Ret::Rts, ""));
  place(fx, 0x07E076, kSlopesY, logged(kSlopesY, Ret::Rts, "LDA $1E31\nSTA $6B"));
  place(fx, 0x07E112, kSlopesX, logged(kSlopesX, Ret::Rts, "LDA $1E31\nSTA $6B"));
  place(fx, 0x0998FC, kSplash, logged(kSplash, Ret::Rtl, "STA $1E37\nSTY $1E38\nLDA $1E32\nLSR A"));
  // The spawner's own use of scratch_0E shows whether the caller keeps it.
  place(fx, 0x0999E9, kGraveStone, logged(kGraveStone, Ret::Rtl, "STA $1E37\nSTY $1E38\nSTZ $0E"));
  place(fx, 0x079222, kTileRebound, logged(kTileRebound, Ret::Rts, ""));
  place(fx, 0x078D2B, kHopFindTileX,
        logged(kHopFindTileX, Ret::Rts, "STY $1E3A\nINC $22\nLDX $1E39"));
  place(fx, 0x078B9B, kHopFindTileY, logged(kHopFindTileY, Ret::Rts, "INC $23"));
  place(fx, 0x078AD1, kHopFindSouth, logged(kHopFindSouth, Ret::Rts, "INC $23"));
  place(fx, 0x07D667, kNudgeInDoor, logged(kNudgeInDoor, Ret::Rts, ""));
  place(fx, 0x07CB84, kSnapOnX, logged(kSnapOnX, Ret::Rts, ""));
  place(fx, 0x07CB9F, kSnapScratchX, logged(kSnapScratchX, Ret::Rts, ""));
  place(fx, 0x07CBDD, kDoorAxisX, logged(kDoorAxisX, Ret::Rts, ""));
  place(fx, 0x07C23D, kDoorAxisY, logged(kDoorAxisY, Ret::Rts, ""));
  place(fx, 0x07C29F, kAddInVelocityY, logged(kAddInVelocityY, Ret::Rts, ""));
  place(fx, 0x07C1E4, kAddInVelocityYFalling, logged(kAddInVelocityYFalling, Ret::Rts, ""));
  place(fx, 0x07C1FF, kSnapScratchY, logged(kSnapScratchY, Ret::Rts, ""));
  place(fx, 0x01EB66, kOpenChest, logged(kOpenChest, Ret::Rtl, "STA $1E3E\nSTZ $0E\nSTZ $0F"));
  place(fx, 0x01E8BD, kDeleteGemTile, logged(kDeleteGemTile, Ret::Rtl, ""));
  place(fx, 0x01FF05, kLayerChange, logged(kLayerChange, Ret::Rtl, ""));
  // The first free slot of two (slot 1 first) takes the block number + 1.
  place(fx, 0x07ED2C, kFreeBlockSlot,
        logged(kFreeBlockSlot, Ret::Rts,
               "LDX #$01\nlook: LDA $05FC,X\nBEQ free\nDEX\nBPL look\nSEC\nBRA done\n"
               "free: TYA\nINC A\nSTA $05FC,X\nCLC\ndone:"));
  place(fx, 0x07ED3F, kInitPushBlock,
        logged(kInitPushBlock, Ret::Rts,
               "STX $1E3C\nLDA $0E\nASL A\nTAY\nLDA $1E3D\nSTA $05F0,Y\nSTA $05E4,Y\n"
               "LDA $1E3B\nLSR A"));
  place(fx, 0x07F0D9, kDrawPushBlock, logged(kDrawPushBlock, Ret::Rts, ""));
}

}  // namespace collision_stand_ins
