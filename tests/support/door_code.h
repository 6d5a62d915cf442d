// The door routines of bank $01 as the console holds them (assembler source at
// their entry addresses) and stand-ins for the routines they call, for the door
// tests: each stand-in logs its id (support/callee_log.h) after its work.
#pragma once
#include <cstdint>
#include <string>

#include "support/callee_log.h"

namespace door_code {

// Entry addresses.
constexpr uint32_t kPrioritizeCurDoor = 0x01A8FA;
constexpr uint32_t kShuttersNorth = 0x01A932;
constexpr uint32_t kSouthType04 = 0x01AA2F;
constexpr uint32_t kShuttersSouth = 0x01AA80;
constexpr uint32_t kCurtainNorth = 0x01AC3B;
constexpr uint32_t kLowerShuttersSouth = 0x01ADD4;
constexpr uint32_t kHighPriorityNorth = 0x01AF8B;
constexpr uint32_t kHighPrioritySouth = 0x01AFD4;
constexpr uint32_t kFlagDoors = 0x01B0DA;
constexpr uint32_t kPartsHighPriorityY = 0x01B1A4;
constexpr uint32_t kDraw4x4 = 0x0197ED;
constexpr uint32_t kNormalWest = 0x01AB1F;
constexpr uint32_t kDoorEast = 0x01AB99;
constexpr uint32_t kNormalEast = 0x01ABC8;
constexpr uint32_t kShuttersEast = 0x01ABE2;
constexpr uint32_t kHighRangeWest = 0x01AE40;
constexpr uint32_t kLowerShuttersEast = 0x01AEF0;
constexpr uint32_t kHighPriorityWest = 0x01B017;
constexpr uint32_t kHighPriorityEast = 0x01B05C;
constexpr uint32_t kDungeonToggle = 0x01B092;
constexpr uint32_t kLayerToggle = 0x01B09F;
constexpr uint32_t kPartsHighPriorityX = 0x01B1E7;

// Stand-in log ids.
constexpr uint8_t kFlagDoorsId = 1, kDraw4x4Id = 2, kPartsHighPriorityYId = 3;
constexpr uint8_t kHighPriorityWestId = 4, kHighPriorityEastId = 5, kDungeonToggleId = 6,
                  kLayerToggleId = 7, kPartsHighPriorityXId = 8;

const char kPrioritizeCurDoor_src[] = R"(
.a16
        LDX $0460
        LDA $199E,X
        ORA #$2000
        STA $199E,X
        RTS
)";

#define DOOR_CODE_MARK_ROW                                                               \
  "LDA $7E2000,X\nORA #$2000\nSTA $7E2000,X\nLDA $7E2002,X\nORA #$2000\nSTA $7E2002,X\n" \
  "LDA $7E2004,X\nORA #$2000\nSTA $7E2004,X\nLDA $7E2006,X\nORA #$2000\nSTA $7E2006,X\n"

const char kHighPriorityNorth_src[] = ".a16\nSTA $02\nAND #$F07F\nTAX\nrow: " DOOR_CODE_MARK_ROW
                                      "TXA\nCLC\nADC #$0080\nTAX\nCPX $02\nBNE row\nret: RTS\n";
const char kHighPrioritySouth_src[] = "REP #$30\nTAX\nrow: " DOOR_CODE_MARK_ROW
                                      "TXA\nCLC\nADC #$0080\nTAX\nAND #$0F80\nBNE row\nret: RTS\n";

// The registration's arguments and the type substitution, shared by the bodies.
#define DOOR_CODE_REGISTER(wall) "STY $08\nLDX $0460\nLDA #$000" #wall "\nJSR $B0DA\n"
#define DOOR_CODE_SUBSTITUTE \
  "subst: STA $0E\nLDA $197E,X\nAND #$FF00\nORA $0E\nSTA $197E,X\nLDY $0E\n"

const char kShuttersNorth_src[] = ".a16\n.i16\n" DOOR_CODE_REGISTER(0)
    "carry: BCC done\n"
    "LDA #$0018\nCPY #$0036\nBEQ subst\n"
    "second: LDA #$0000\nCPY #$0038\nBNE lookup\n" DOOR_CODE_SUBSTITUTE
    "lookup: LDX $CD9E,Y\nLDY $08\nLDA #$0004\nSTA $0E\n"
    "column: LDA $9B52,X\nSTA [$BF],Y\nLDA $9B54,X\nSTA [$CB],Y\nLDA $9B56,X\nSTA [$D7],Y\n"
    "TXA\nCLC\nADC #$0006\nTAX\nINY\nINY\nDEC $0E\nBNE column\n"
    "done: RTS\n";

const char kSouthType04_src[] =
    ".a16\n.i16\n"
    "TYA\nCLC\nADC #$0200\nJSR $B1A4\n"
    "flag: LDX $0460\nLDA #$0001\nJSR $B0DA\n"
    "draw: LDY $08\nLDX #$26F6\nJMP $97ED\n";

const char kShuttersSouth_src[] = ".a16\n.i16\n" DOOR_CODE_REGISTER(1)
    "carry: BCC done\n"
    "LDA #$0000\nCPY #$001E\nBEQ subst\n"
    "second: CPY #$0036\nBEQ subst\n"
    "third: LDA #$0018\nCPY #$0038\nBNE lookup\n" DOOR_CODE_SUBSTITUTE
    "lookup: LDX $CE06,Y\nLDY $08\nLDA #$0004\nSTA $0E\n"
    "column: LDA $9B52,X\nSTA [$CB],Y\nLDA $9B54,X\nSTA [$D7],Y\nLDA $9B56,X\nSTA [$DA],Y\n"
    "TXA\nCLC\nADC #$0006\nTAX\nINY\nINY\nDEC $0E\nBNE column\n"
    "done: RTS\n";

const char kCurtainNorth_src[] = ".a16\n.i16\n" DOOR_CODE_REGISTER(0)
    "carry: BCC fixed\n"
    "LDX $CD9E,Y\nLDY $08\nJSR $97ED\n"
    "ret: RTS\n"
    "fixed: LDY $08\nLDX #$078A\nJMP $97ED\n";

const char kLowerShuttersSouth_src[] = ".a16\n.i16\n" DOOR_CODE_REGISTER(1)
    "first: LDA #$0040\nCPY #$0048\nBEQ subst\n"
    "second: LDA #$0044\nCPY #$004A\nBNE lookup\n" DOOR_CODE_SUBSTITUTE
    "lookup: LDA $CE06,Y\nTAY\nLDX $08\nLDA #$0004\nSTA $0E\n"
    "column: LDA $9B52,Y\nSTA $7E4080,X\nLDA $9B54,Y\nSTA $7E4100,X\nLDA $9B56,Y\nSTA $7E2180,X\n"
    "TYA\nCLC\nADC #$0006\nTAY\nINX\nINX\nDEC $0E\nBNE column\n"
    "mark: LDA $08\nCLC\nADC #$0200\nJSR $AFD4\n"
    "flag: LDX $0460\nLDA $199E,X\nORA #$2000\nSTA $199E,X\nRTS\n";

#define DOOR_CODE_FOUR_ROW_COLUMN                                                          \
  "column: LDA $9B52,X\nSTA [$BF],Y\nLDA $9B54,X\nSTA [$CB],Y\nLDA $9B56,X\nSTA [$D7],Y\n" \
  "LDA $9B58,X\nSTA [$DA],Y\nTXA\nCLC\nADC #$0008\nTAX\nINY\nINY\nDEC $0E\nBNE column\n"
#define DOOR_CODE_TILEMAP_COLUMN(r0, r1, r2, r3)                               \
  "LDA $9B52,Y\nSTA " r0 ",X\nLDA $9B54,Y\nSTA " r1 ",X\nLDA $9B56,Y\nSTA " r2 \
  ",X\n"                                                                       \
  "LDA $9B58,Y\nSTA " r3 ",X\nTYA\nCLC\nADC #$0008\nTAY\nINX\nINX\n"

const char kNormalWest_src[] = ".a16\n.i16\n"
    "LDA $02\nCMP #$000C\nBCC own\n"
    "pair: PHY\nLDA $0460\nPHA\nORA #$0010\nSTA $0460\nLDY $99BA,X\nLDA $04\nJSR $ABC8\n"
    "back: PLA\nSTA $0460\nPLY\nLDA $04\nSTA $0A\n"
    "own: " DOOR_CODE_REGISTER(2)
    "carry: BCC done\n"
    "LDA #$0018\nCPY #$0036\nBEQ subst\n"
    "second: LDA #$0000\nCPY #$0038\nBNE lookup\n" DOOR_CODE_SUBSTITUTE
    "lookup: LDX $CE66,Y\nLDY $08\nLDA #$0003\nSTA $0E\n" DOOR_CODE_FOUR_ROW_COLUMN
    "done: RTS\n";

// The east entry as reconstructed: its later paths lie past $01:ABC8, so it is
// assembled into an image of its own (without RoomDraw_NormalRangedDoors_East).
const char kDoorEast_src[] =
    ".a16\n.i16\n"
    "LDY $99C6,X\nSTY $08\nCMP #$0016\nBNE n16\n"
    "layer: TYA\nCLC\nADC #$0088\nJMP $B09F\n"
    "n16: CMP #$0006\nBNE n06\n"
    "slot: LDA #$0003\nJSR $B0DA\n"
    "raise: LDA $08\nCLC\nADC #$0004\nJMP $B05C\n"
    "n06: CMP #$0014\nBNE n14\n"
    "dungeon: TYA\nCLC\nADC #$0088\nJMP $B092\n"
    "n14: CMP #$0040\nBCC ordinary\n"
    "high: JMP $AEF0\n"
    "ordinary: JMP $ABC8\n";

const char kNormalEast_src[] =
    ".a16\n.i16\n"
    "CMP #$0002\nBNE n02\nTYA\nCLC\nADC #$0008\nJSR $B1E7\n"
    "parts: BRA $ABE2\n"
    "n02: CMP #$0008\nBNE $ABE2\n"
    "flagged: JSR $ABE2\n"
    "prio: JMP $A8FA\n";

const char kShuttersEast_src[] = ".a16\n.i16\n" DOOR_CODE_REGISTER(3)
    "carry: BCC done\n"
    "LDA #$0000\nCPY #$0036\nBEQ subst\n"
    "second: LDA #$0018\nCPY #$0038\nBNE lookup\n" DOOR_CODE_SUBSTITUTE
    "lookup: LDX $CEC6,Y\nLDY $08\nINY\nINY\nLDA #$0003\nSTA $0E\n" DOOR_CODE_FOUR_ROW_COLUMN
    "done: RTS\n";

const char kHighRangeWest_src[] = ".a16\n.i16\n"
    "LDX $02\nCPX #$000C\nBCC own\n"
    "pair: PHY\nLDA $0460\nPHA\nORA #$0010\nSTA $0460\nLDY $99BA,X\nJSR $AEF0\n"
    "back: PLA\nSTA $0460\nPLY\n"
    "own: " DOOR_CODE_REGISTER(2)
    "first: LDA #$0044\nCPY #$0048\nBEQ subst\n"
    "second: LDA #$0040\nCPY #$004A\nBNE lookup\n" DOOR_CODE_SUBSTITUTE
    "lookup: LDA $CE66,Y\nTAY\nLDX $08\n" DOOR_CODE_TILEMAP_COLUMN("$7E2000", "$7E2080", "$7E2100", "$7E2180")
    "LDA #$0002\nSTA $0E\n"
    "lower: " DOOR_CODE_TILEMAP_COLUMN("$7E4000", "$7E4080", "$7E4100", "$7E4180") "DEC $0E\nBNE lower\n"
    "mark: LDA $08\nJSR $B017\n"
    "flag: LDX $0460\nLDA $199E,X\nORA #$2000\nSTA $199E,X\nRTS\n";

const char kLowerShuttersEast_src[] = ".a16\n.i16\n" DOOR_CODE_REGISTER(3)
    "first: LDA #$0040\nCPY #$0048\nBEQ subst\n"
    "second: LDA #$0044\nCPY #$004A\nBNE lookup\n" DOOR_CODE_SUBSTITUTE
    "lookup: LDA $CEC6,Y\nTAY\nLDX $08\nLDA #$0002\nSTA $0E\n"
    "lower: " DOOR_CODE_TILEMAP_COLUMN("$7E4002", "$7E4082", "$7E4102", "$7E4182") "DEC $0E\nBNE lower\n"
    "upper: LDA $9B52,Y\nSTA $7E2002,X\nLDA $9B54,Y\nSTA $7E2082,X\nLDA $9B56,Y\nSTA $7E2102,X\n"
    "LDA $9B58,Y\nSTA $7E2182,X\nLDA $08\nCLC\nADC #$0008\nJSR $B05C\n"
    "flag: LDX $0460\nLDA $199E,X\nORA #$2000\nSTA $199E,X\nRTS\n";

// A stand-in that records A at `at` (a work-RAM address below $2000), keeps
// X and Y whole and logs `id`.
inline std::string records_a_stand_in(uint8_t id, uint16_t at) {
  char prefix[64];
  snprintf(prefix, sizeof prefix, ".a16\n.i16\nSTA $%04X\nPHX\nPHY\n", at);
  std::string s = callee_log::stub(id, callee_log::Ret::Rts, prefix);
  s.insert(s.rfind("RTS"), "PLY\nPLX\n");
  return s;
}

// Registration stand-in: fills slot X of the door table (direction A, position
// Y, type word slot << 8 | dp $04), advances door_slot_index to X + 2, and
// returns the final type from $7E:1F20 in Y and bit 0 of $7E:1F22 as the carry.
inline std::string flag_doors_stand_in() {
  return callee_log::stub(kFlagDoorsId, callee_log::Ret::Rts,
                          ".a16\n.i16\nSTA $19C0,X\nTYA\nSTA $19A0,X\nTXA\nLSR A\nXBA\n"
                          "ORA $04\nSTA $1980,X\nINX\nINX\nSTX $0460\nLDY $1F20\n"
                          "LDA $1F22\nLSR A\n");
}
// RoomDraw_4x4 stand-in: records X at $7E:1F30 and Y at $7E:1F32.
inline std::string draw_4x4_stand_in() {
  return callee_log::stub(kDraw4x4Id, callee_log::Ret::Rts, "STX $1F30\nSTY $1F32\n");
}
// RoomDraw_MakeDoorPartsHighPriority_Y stand-in: records A at $7E:1F34 and
// keeps Y whole (the log's 8-bit index registers would drop its high byte).
inline std::string parts_high_priority_y_stand_in() {
  std::string s =
      callee_log::stub(kPartsHighPriorityYId, callee_log::Ret::Rts, ".a16\n.i16\nSTA $1F34\nPHY\n");
  s.insert(s.rfind("RTS"), "PLY\n");
  return s;
}

}  // namespace door_code
