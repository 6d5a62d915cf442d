// Room-object shape and tile-object routines of bank $01 as the console holds
// them (assembler source at their entry addresses), the tilemap pointer set-up
// and an expected work-RAM diff builder, for the room-object tests. The object
// tile data at $00:9B52 holds invented words $8011 + word number.
#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

namespace room_object_code {

// $01:9895 RoomDraw_Rightwards2x2.
inline const char k2x2[] =
    "LDA $9B52,X\nSTA [$BF],Y\nLDA $9B54,X\nSTA [$CB],Y\nLDA $9B56,X\nSTA [$C2],Y\n"
    "LDA $9B58,X\nSTA [$CE],Y\nINY\nINY\nINY\nINY\nRTS\n";
// $01:B395-$01:B3E0.
inline const char kPotCode[] =
    ".a16\n.i16\n"
    "PHX\nLDX $042C\nINC $042C\nINC $042C\nLDA #$1111\nSTA $0500,X\nLDA $BA\nSTA $0520,X\n"
    "TYA\nSTA $0540,X\nLDA $BF\nCMP #$4000\nBNE words\n"
    "second: TYA\nORA #$2000\nSTA $0540,X\n"
    "words: LDA #$0D0E\nSTA $0560,X\nLDA #$0D1E\nSTA $0580,X\nLDA #$4D0E\nSTA $05A0,X\n"
    "LDA #$4D1E\nSTA $05C0,X\nPLX\nLDA $7EF3CA\nBEQ draw\n"
    "other: LDX #$0E92\ndraw: JMP $9895\nend:\n";
// $01:B429-$01:B473.
inline const char kPieceCode[] =
    ".a16\n.i16\n"
    "PHX\nLDX $042C\nSTA $0500,X\nINC $042C\nINC $042C\nLDA $BA\nSTA $0520,X\nTYA\n"
    "STA $0540,X\nLDA $BF\nCMP #$4000\nBNE words\n"
    "second: TYA\nORA #$2000\nSTA $0540,X\n"
    "words: PHY\nLDY $0E\nLDA $9B52,Y\nSTA $0560,X\nLDA $9B54,Y\nSTA $0580,X\nLDA $9B56,Y\n"
    "STA $05A0,X\nLDA $9B58,Y\nSTA $05C0,X\nTYA\nCLC\nADC #$0008\nSTA $0E\nPLY\nPLX\n"
    "JMP $9895\n";
// $01:B493-$01:B53B.
inline const char kPegBlockTorch[] =
    ".a16\n.i16\n"
    "PHX\nLDX $042C\nINC $042C\nINC $042C\nLDA #$4040\nSTA $0500,X\nLDA $BA\nSTA $0520,X\n"
    "TYA\nSTA $0540,X\nLDA $BF\nCMP #$4000\nBNE pwords\n"
    "psecond: TYA\nORA #$2000\nSTA $0540,X\n"
    "pwords: LDA #$19D8\nSTA $0560,X\nLDA #$19D9\nSTA $0580,X\nLDA #$59D8\nSTA $05A0,X\n"
    "LDA #$59D9\nSTA $05C0,X\nPLX\nJMP $9895\n"
    "block: LDX $042C\nINC $042C\nINC $042C\nSTZ $0500,X\nLDA $BA\nSTA $0520,X\nTYA\n"
    "STA $0540,X\nAND #$3FFF\nTAY\nLDA [$BF],Y\nSTA $0560,X\nLDA [$CB],Y\nSTA $0580,X\n"
    "LDA [$C2],Y\nSTA $05A0,X\nLDA [$CE],Y\nSTA $05C0,X\nLDX #$0E52\nJMP $9895\n"
    "torch: LDY $042E\nSTA $0540,Y\nDEX\nDEX\nTXA\nSTA $0520,Y\nINC $042E\nINC $042E\n"
    "LDX #$0EC2\nLDA $08\nASL A\nBCC tdraw\n"
    "lit: LDX #$0ECA\nLDA $045A\nCMP #$0003\nBCS tdraw\n"
    "count: INC $045A\n"
    "tdraw: STX $0C\nLDA $08\nAND #$3FFF\nTAY\nJMP $9895\ntend:\n";

// $01:B220-$01:B253 RoomDraw_Downwards4x2VariableSpacing.
inline const char kDownwards4x2[] =
    "STA $0E\n"
    "block: LDA $9B52,X\nSTA [$BF],Y\nLDA $9B54,X\nSTA [$C2],Y\nLDA $9B56,X\nSTA [$C5],Y\n"
    "LDA $9B58,X\nSTA [$C8],Y\nLDA $9B5A,X\nSTA [$CB],Y\nLDA $9B5C,X\nSTA [$CE],Y\n"
    "LDA $9B5E,X\nSTA [$D1],Y\nLDA $9B60,X\nSTA [$D4],Y\nTYA\nCLC\nADC $0E\nTAY\nDEC $B2\n"
    "BNE block\nret: RTS\n";
// $01:B279-$01:B292 RoomDraw_DrawObject2x2and1.
inline const char kColumn5[] =
    "LDA $9B52,X\nSTA [$BF],Y\nLDA $9B54,X\nSTA [$CB],Y\nLDA $9B56,X\nSTA [$D7],Y\n"
    "LDA $9B58,X\nSTA [$DA],Y\nLDA $9B5A,X\nSTA [$DD],Y\nret: RTS\n";
// $01:B2CE-$01:B305: bank_01_B2CE, RoomDraw_RightwardShelfEnd,
// RoomDraw_RightwardBarSegment.
inline const char kRunShelfBar[] =
    ".a16\n.i16\n"
    "LDA $B2\nSTA $0A\nLDA $9B52,X\n"
    "run: STA [$BF],Y\nINY\nINY\nDEC $0A\nBNE run\n"
    "done: LDA $08\nCLC\nret: RTS\n"
    "shelf: LDA $9B52,X\nSTA [$BF],Y\nLDA $9B54,X\nSTA [$CB],Y\nLDA $9B56,X\nSTA [$D7],Y\n"
    "LDA $9B58,X\nSTA [$DA],Y\nshelf_ret: RTS\n"
    "bar: LDA $9B52,X\nSTA [$BF],Y\nLDA $9B54,X\nSTA [$CB],Y\nLDA $9B56,X\nSTA [$D7],Y\n"
    "bar_ret: RTS\n";
// $01:B33A-$01:B375 DrawBigGraySegment.
inline const char kBigGray[] =
    ".a16\n"
    "PHX\nLDX $042C\nSTA $0500,X\nINC $042C\nINC $042C\nLDA $BA\nSTA $0520,X\nTYA\n"
    "STA $0540,X\nLDA $BF\nCMP #$4000\nBNE words\n"
    "second: TYA\nORA #$2000\nSTA $0540,X\n"
    "words: LDA [$BF],Y\nSTA $0560,X\nLDA [$CB],Y\nSTA $0580,X\nLDA [$C2],Y\nSTA $05A0,X\n"
    "LDA [$CE],Y\nSTA $05C0,X\nPLX\nJMP $9895\nend:\n";

// $01:B0AC-$01:B0D9 as the console holds them.
inline const char kDecoders[] =
    ".a16\n"
    "LDA #$0001\n"
    "aplus15: STA $0E\nLDA $B2\nASL A\nASL A\nORA $B4\nADC $0E\nSTA $B2\nSTZ $B4\n"
    "ret15: RTS\n"
    "or26: LDA $B2\nASL A\nASL A\nORA $B4\nBNE s26\nLDA #$001A\ns26: STA $B2\nret26: RTS\n"
    "or32: LDA $B2\nASL A\nASL A\nORA $B4\nBNE s32\nLDA #$0020\ns32: STA $B2\nret32: RTS\n";

// $01:B3E1-$01:B428 RoomDraw_BombableFloor (runs on into $01:B429).
inline const char kBombableFloor[] =
    ".a16\n.i16\n"
    "LDA $A0\nCMP #$0065\nBNE pieces\n"
    "room: LDA $0402\nAND #$1000\nBEQ pieces\n"
    "framed: STZ $B2\nSTZ $B4\nLDX #$05AA\nJMP $8DDC\n"
    "pieces: STY $08\nLDA #$05BA\nSTA $0E\nLDX #$0220\nLDA #$3030\nJSR $B429\n"
    "second: LDX #$0228\nLDA #$3131\nJSR $B429\n"
    "third: LDA $08\nCLC\nADC #$0100\nTAY\nLDX #$0230\nLDA #$3232\nJSR $B429\n"
    "fourth: LDX #$0238\nLDA #$3333\nend:\n";
// $01:8DDC-$01:8E66, the framed square of the bombable floor.
inline const char kFramedSquare[] =
    ".a16\n.i16\n"
    "LDA #$0004\nJSR $B0AF\n"
    "b8de2: STA $B4\nSTA $0E\nPHY\n"
    "fill: JSR $B2CE\n"
    "b8dea: STA $0C\nADC #$0080\nSTA $08\nTAY\nDEC $0E\nBNE fill\n"
    "b8df6: PLY\nSTY $08\nLDA #$0002\nSTA $0E\nLDX #$063C\n"
    "edge_row: LDA $B2\nDEC A\nDEC A\nSTA $0A\nLDA $9B52,X\nSTA [$BF],Y\nLDA $9B54,X\n"
    "middle: STA [$C2],Y\nINY\nINY\nDEC $0A\nBNE middle\n"
    "b8e17: LDA $9B56,X\nSTA [$C2],Y\nTXA\nCLC\nADC #$0006\nTAX\nLDY $0C\nDEC $0E\n"
    "BNE edge_row\n"
    "b8e28: LDA $08\nCLC\nADC #$0080\nLDY $B2\nDEY\nSTY $B4\nDEC $B4\n"
    "last: INC A\nINC A\nDEY\nBNE last\n"
    "b8e3a: STA $0C\nLDA #$0002\nSTA $0E\nLDA $08\nCLC\nADC #$0080\nTAY\nLDX #$0648\n"
    "edge_col: LDA $B4\nSTA $0A\n"
    "cell: LDA $9B52,X\nSTA [$BF],Y\nTYA\nCLC\nADC #$0080\nTAY\nDEC $0A\nBNE cell\n"
    "b8e5e: INX\nINX\nLDY $0C\nDEC $0E\nBNE edge_col\n"
    "ret: RTS\n";

// Assembles every source above at its address.
inline void load_all(GameFixture &fx) {
  fx.code(0x019895, k2x2);
  fx.code(0x018DDC, kFramedSquare);
  fx.code(0x01B0AC, kDecoders);
  fx.code(0x01B220, kDownwards4x2);
  fx.code(0x01B279, kColumn5);
  fx.code(0x01B2CE, kRunShelfBar);
  fx.code(0x01B33A, kBigGray);
  fx.code(0x01B395, kPotCode);
  fx.code(0x01B3E1, kBombableFloor);
  fx.code(0x01B429, kPieceCode);
  fx.code(0x01B493, kPegBlockTorch);
}

// The invented object tile data: word at $9B52 + offset.
inline uint16_t tile(uint32_t offset) {
  return uint16_t(0x8011 + offset / 2);
}
inline void fill_tile_data(GameFixture &fx) {
  for (uint32_t i = 0; i < 0x800; i++) fx.rom().put16(0x009B52 + 2 * i, tile(2 * i));
}

// Tilemap pointer cells relative to Y (dp, byte offset).
inline constexpr std::pair<uint8_t, uint16_t> kPointers[11] = {
    {0xBF, 0x000}, {0xC2, 0x002}, {0xC5, 0x004}, {0xC8, 0x006}, {0xCB, 0x080}, {0xCE, 0x082},
    {0xD1, 0x084}, {0xD4, 0x086}, {0xD7, 0x100}, {0xDA, 0x180}, {0xDD, 0x200}};
// Aims the eleven pointers at buffer `base` ($2000 or $4000) of bank $7E and
// fills both buffers with marker words.
inline void aim_pointers(GameFixture &f, uint16_t base) {
  for (const auto &[dp, off] : kPointers) {
    const uint16_t p = uint16_t(base + off);
    f.wram_bytes(0x7E0000 + dp, {uint8_t(p), uint8_t(p >> 8), 0x7E});
  }
  for (uint32_t a = 0x7E2000; a < 0x7E6000; a += 2) f.wram16(a, uint16_t(0xC300 | (a >> 5)));
}

// Expected work-RAM bytes written by a call; snapshot() before the call, then
// changes() leaves out bytes written with the value they had.
class ExpectedWram {
 public:
  explicit ExpectedWram(GameFixture &fx) : fx_(fx) {}
  void word(uint32_t a, uint16_t v) {
    bytes_[a] = uint8_t(v);
    bytes_[a + 1] = uint8_t(v >> 8);
  }
  void byte(uint32_t a, uint8_t v) { bytes_[a] = v; }
  void snapshot() {
    for (auto &[a, v] : bytes_) before_[a] = fx_.wram8(a);
  }
  std::vector<std::pair<uint32_t, uint8_t>> changes() const {
    std::vector<std::pair<uint32_t, uint8_t>> out;
    for (const auto &[a, v] : bytes_)
      if (before_.at(a) != v) out.emplace_back(a, v);
    return out;
  }

 private:
  GameFixture &fx_;
  std::map<uint32_t, uint8_t> bytes_, before_;
};

}  // namespace room_object_code
