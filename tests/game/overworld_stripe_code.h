// The overworld stripe routines of bank $02 as the console holds them
// ($02:F1FC-$02:F549), jump tables included, for tests that run them in the
// interpreter beside the native code; and a synthetic overworld: a map16
// buffer, map16 tile definitions and the offset words the stripe builders read.
#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

namespace ow_stripe {

constexpr uint32_t kOrigin = 0x02F1FC;

const char kSource[] = R"(
.dw t_none, t_east, t_west, t_none, t_south, t_none, t_none, t_none, t_north
transition:
SEP #$30
LDA $0416
ASL A
TAX
JMP ($F1FC,X)
t_north:
REP #$30
STZ $0E
JSR $F2F1
t_finish:
LDY $0E
LDA #$FFFF
STA $1100,Y
STA $1102,Y
CPY #$0000
BEQ t_widths
SEP #$20
LDA #$03
STA $17
t_widths:
SEP #$30
RTS
t_south:
REP #$30
STZ $0E
JSR $F325
BRA t_finish
t_west:
REP #$30
STZ $0E
JSR $F363
BRA t_finish
t_east:
REP #$30
STZ $0E
JSR $F39D
BRA t_finish
.dw t_none, e_east, e_west, t_none, e_south, e_south2, e_south2, t_none
.dw e_north, e_north2, e_north2, t_none, t_none, t_none, t_none, t_none
scroll:
REP #$30
STZ $0E
SEP #$30
LDA $0416
ASL A
TAX
JSR ($F253,X)
REP #$30
s_close:
LDY $0E
LDA #$FFFF
STA $1100,Y
STA $1102,Y
CPY #$0000
BEQ s_widths
SEP #$20
LDA #$03
STA $17
s_widths:
SEP #$30
s_last:
LDA $0416
STA $0418
RTS
t_none:
STZ $11
RTS
e_east:
JSR $F37F
STZ $0416
RTS
e_west:
JSR $F345
STZ $0416
RTS
e_south:
JSR $F311
STZ $0416
RTS
e_south2:
JSR $F311
SEP #$30
LDA $0416
AND #$03
STA $0416
RTS
e_north:
JSR $F2DD
STZ $0416
RTS
e_north2:
JSR $F2DD
SEP #$30
LDA $0416
AND #$03
STA $0416
RTS
check_n:
REP #$30
LDA $84
CMP #$0080
BMI n_ret
LDX $8A
LDA $02F88D,X
AND #$00FF
BNE n_step
step_n:
LDY $0E
LDA #$0080
STA $1100,Y
INY
INY
STY $0E
JSR $F482
n_step:
LDA $84
SEC
SBC #$0080
STA $84
LDA $88
DEC A
AND #$001F
STA $88
n_ret:
RTS
check_s:
REP #$30
LDA $84
CMP #$1800
BCS s_ret
LDX $8A
LDA $02F88D,X
AND #$00FF
BNE s_step
step_s:
LDY $0E
LDA #$0080
STA $1100,Y
INY
INY
STY $0E
JSR $F482
s_step:
LDA $84
CLC
ADC #$0080
STA $84
LDA $88
INC A
AND #$001F
STA $88
s_ret:
RTS
check_w:
REP #$30
LDA $84
w_loop:
CMP #$0080
BCC w_test
SBC #$0080
BRA w_loop
w_test:
CMP #$0000
BEQ w_ret
LDX $8A
LDA $02F88D,X
AND #$00FF
BNE w_step
step_w:
LDY $0E
LDA #$8040
STA $1100,Y
INY
INY
STY $0E
JSR $F3B9
w_step:
DEC $84
DEC $84
LDA $86
DEC A
AND #$001F
STA $86
w_ret:
RTS
check_e:
REP #$30
LDA $84
e_loop:
CMP #$0080
BCC e_test
SBC #$0080
BRA e_loop
e_test:
CMP #$0060
BCS e_ret
LDX $8A
LDA $02F88D,X
AND #$00FF
BNE e_step
step_e:
LDY $0E
LDA #$8040
STA $1100,Y
INY
INY
STY $0E
JSR $F3B9
e_step:
INC $84
INC $84
LDA $86
INC A
AND #$001F
STA $86
e_ret:
RTS
build_x:
LDA $0416
AND #$0002
TAX
LDA $84
SEC
SBC $02F883,X
TAY
LDA $88
ASL A
TAX
LDA #$2000
STA $00
LDA #$007E
STA $02
LDA #$0010
STA $03
x_gather:
LDA [$00],Y
STA $0500,X
INX
INX
TXA
AND #$003F
TAX
TYA
CLC
ADC #$0080
TAY
LDA [$00],Y
STA $0500,X
INX
INX
TXA
AND #$003F
TAX
TYA
CLC
ADC #$0080
TAY
DEC $03
BNE x_gather
STZ $00
LDA $86
STA $02
CMP #$0010
BCC x_addr
AND #$000F
STA $02
LDA #$0400
STA $00
x_addr:
LDA $02
ASL A
CLC
ADC $00
STA $00
CLC
ADC #$0800
STA $0C
LDA $02F889
x_call:
JSR $F435
LDA $0C
STA $00
LDA $02F88B
conv_x:
STA $02
LDY $0E
LDA $00
STA $1100,Y
INC A
STA $1142,Y
INY
INY
LDA #$0010
STA $06
x_conv:
LDX $02
LDA $0500,X
INX
INX
STX $02
ASL A
ASL A
ASL A
TAX
LDA $0F8000,X
STA $1100,Y
LDA $0F8002,X
STA $1142,Y
INY
INY
LDA $0F8004,X
STA $1100,Y
LDA $0F8006,X
STA $1142,Y
INY
INY
DEC $06
BNE x_conv
x_end:
TYA
CLC
ADC #$0042
STA $0E
RTS
build_y:
LDA $0416
AND #$0004
LSR A
TAX
LDA $84
SEC
SBC $02F885,X
TAY
LDA $86
ASL A
TAX
LDA #$2000
STA $00
LDA #$007E
STA $02
LDA #$0010
STA $03
y_gather:
LDA [$00],Y
STA $0500,X
INX
INX
TXA
AND #$003F
TAX
INY
INY
LDA [$00],Y
STA $0500,X
INX
INX
TXA
AND #$003F
TAX
INY
INY
DEC $03
BNE y_gather
STZ $00
LDA $88
STA $02
CMP #$0010
BCC y_addr
AND #$000F
STA $02
LDA #$0800
STA $00
y_addr:
LDA $02
ASL A
ASL A
ASL A
ASL A
ASL A
ASL A
CLC
ADC $00
STA $00
CLC
ADC #$0400
STA $0C
LDY $0E
LDA $00
STA $1100,Y
INY
INY
LDA $02F889
y_call:
JSR $F50A
LDY $0E
LDA $0C
STA $1100,Y
INY
INY
LDA $02F88B
conv_y:
STA $02
LDA #$0010
STA $06
y_conv:
LDX $02
LDA $0500,X
INX
INX
STX $02
ASL A
ASL A
ASL A
TAX
LDA $0F8000,X
STA $1100,Y
LDA $0F8004,X
STA $1140,Y
INY
INY
LDA $0F8002,X
STA $1100,Y
LDA $0F8006,X
STA $1140,Y
INY
INY
DEC $06
BNE y_conv
y_end:
TYA
CLC
ADC #$0040
STA $0E
RTS
)";

// Offset words of the builders ($02:F883-$02:F88C): the start of a column (east
// or none, west) and of a row (north or none, south) relative to $84, and the
// ring offsets of the two stripe halves. Invented values.
constexpr uint16_t kColumnEast = 0x0100, kColumnWestRowNorth = 0x0006, kRowSouth = 0x0A04;
constexpr uint16_t kFirstHalf = 0x0000, kSecondHalf = 0x0020;

// Map16 number at buffer row r, column c of the synthetic map (below $400).
inline uint16_t map16_at(int r, int c) {
  return uint16_t((r * 37 + c * 5 + 3) & 0x3FF);
}
// Tile-map word of corner q (0 top-left, 1 top-right, 2 bottom-left, 3
// bottom-right) of map16 number n in the synthetic definitions.
inline uint16_t tile_word(uint16_t n, int q) {
  return uint16_t(0x4000 | n << 2 | q);
}

// Code, offset words, map16 definitions and the area table (areas 0-15: byte
// `area_byte(a)`) into the image; call before start().
inline void put_rom(GameFixture &fx, uint8_t (*area_byte)(int) = nullptr) {
  fx.code(kOrigin, kSource);
  fx.rom().put16(0x02F883, kColumnEast);
  fx.rom().put16(0x02F885, kColumnWestRowNorth);
  fx.rom().put16(0x02F887, kRowSouth);
  fx.rom().put16(0x02F889, kFirstHalf);
  fx.rom().put16(0x02F88B, kSecondHalf);
  for (int a = 0; a < 0x40; a++) fx.rom().put8(0x02F88D + a, area_byte ? area_byte(a) : 0);
  for (uint16_t n = 0; n < 0x400; n++)
    for (int q = 0; q < 4; q++) fx.rom().put16(0x0F8000 + 8u * n + 2u * q, tile_word(n, q));
}

// The synthetic map16 buffer into work RAM, D = 0, DB = $7E.
inline void put_map(GameFixture &fx) {
  for (int r = 0; r < 64; r++)
    for (int c = 0; c < 64; c++) fx.wram16(0x7E2000 + r * 0x80 + c * 2, map16_at(r, c));
  fx.cpu().D = 0;
  fx.cpu().DB = 0x7E;
}

// Expected work-RAM bytes after a call: byte() and word() note them; before the
// call take() records the values they have, and diff() is then the exact change
// list for expect_wram_changes (the noted bytes that differ from before).
class Expect {
 public:
  Expect &byte(uint32_t a, uint8_t v) {
    want_[a] = v;
    return *this;
  }
  Expect &word(uint32_t a, uint16_t v) {
    want_[a] = uint8_t(v);
    want_[a + 1] = uint8_t(v >> 8);
    return *this;
  }
  void take(const GameFixture &fx) {
    for (const auto &[a, v] : want_) before_[a] = fx.wram8(a);
  }
  std::vector<std::pair<uint32_t, uint8_t>> diff() const {
    std::vector<std::pair<uint32_t, uint8_t>> out;
    for (const auto &[a, v] : want_)
      if (before_.at(a) != v) out.emplace_back(a, v);
    return out;
  }

 private:
  std::map<uint32_t, uint8_t> want_, before_;
};

}  // namespace ow_stripe
