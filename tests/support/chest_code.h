// The chest routines of bank $01 as their native blocks charge them, for the
// chest and mini-game chest tests: OpenChestForItem ($01:EB66), OpenBigChest
// ($01:ED05), OpenMiniGameChest ($01:EDAB, its 32-byte prize table at $01:EED7
// filled with 0-$1F) and RoomTag_BuildChestStripes ($01:EF0F), with stand-ins
// for their callees: Main_ShowTextMessage (logs 1), Dungeon_FlagRoomData_Quadrants
// (logs 2), bank_01_F762 (logs 3, list length $30) and GetRandomNumber (A =
// the byte at $7E:1F80).
#pragma once
#include <cstdint>

#include "runtime/program_module.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int OpenChestForItem_M1X1(CpuState *cpu);
int OpenBigChest_M0X0(CpuState *cpu);
int OpenMiniGameChest_M1X0(CpuState *cpu);
int OpenMiniGameChest_M1X1(CpuState *cpu);
int RoomTag_BuildChestStripes_M0X0(CpuState *cpu);
int RoomTag_BuildChestStripes_M0X1(CpuState *cpu);

namespace chest_code {

constexpr uint32_t kOpen = 0x01EB66, kBig = 0x01ED05, kMini = 0x01EDAB, kStripes = 0x01EF0F;

inline const DispatchEntry kRows[] = {
    {kOpen, {nullptr, nullptr, nullptr, OpenChestForItem_M1X1}, 0},
    {kBig, {OpenBigChest_M0X0, nullptr, nullptr, nullptr}, 0},
    {kMini, {nullptr, nullptr, OpenMiniGameChest_M1X0, OpenMiniGameChest_M1X1}, 0},
    {kStripes,
     {RoomTag_BuildChestStripes_M0X0, RoomTag_BuildChestStripes_M0X1, nullptr, nullptr},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

inline const char *const kOpenSource = R"(
  PHB
  LDX #$00
  PHX
  PLB
  CMP #$63
  BNE not_mini
  JMP $EDAB
not_mini:
  REP #$30
  AND #$00FF
  SEC
  SBC #$0058
  STA $0E
  ASL A
  PHA
  TAY
  PHY
  LDA $06E0,Y
  BPL chest
  LDX $040C
  LDA $7EF366
  AND $98C0,X
  BNE unlocked
  LDA #$007A
  STA $1CF0
  SEP #$30
  JSL $0FFDAA
l_msg_back:
  REP #$30
fail:
  PLY
  PLA
  SEP #$30
  PLB
  CLC
  RTL
unlocked:
  .a16
  .i16
  LDA $0402
  ORA $9900,Y
  STA $0402
  LDA #$1529
  STA $012E
  LDA $06E0,Y
  AND #$7FFF
  TAX
  LDY $046A
  BRA copy
chest:
  AND #$7FFF
  TAX
  PHX
  LDA $0E
  INC A
  STA $0E
  LDX #$FFFD
  BRA search
not_found:
  PLX
  BRA fail
search:
  INX
  INX
  INX
  CPX #$01F8
  BEQ not_found
  LDA $01E96E,X
  AND #$7FFF
  CMP $A0
  BNE search
l_match:
  DEC $0E
  BNE search
l_found:
  LDA $01E970,X
  STA $0C
  LDA $01E96E,X
  BPL ordinary
  LDX $040C
  LDA $7EF366
  AND $98C0,X
  BNE big
  PLX
  PLY
  PLA
  LDA #$007A
  STA $1CF0
  SEP #$30
  JSL $0FFDAA
l_big_msg_back:
  PLB
  CLC
  RTL
big:
  .a16
  .i16
  PLX
  PLA
  JMP $ED05
ordinary:
  PLX
  LDA $0402
  ORA $9900,Y
  STA $0402
  LDY #$14A4
copy:
  LDA $9B52,Y
  STA $7E2000,X
  STA $02
  LDA $9B54,Y
  STA $7E2080,X
  STA $04
  LDA $9B56,Y
  STA $7E2002,X
  STA $06
  LDA $9B58,Y
  STA $7E2082,X
  STA $08
  PLY
  LDA #$2727
  STA $00
  LDA $06E0,Y
  BPL attr
  STZ $00
attr:
  AND #$7FFF
  LSR A
  TAX
  LDA $00
  STA $7F2000,X
  STA $7F2040,X
  LDX $1000
  LDA #$0000
  JSR $EF0F
s1:
  STA $1002,X
  LDA #$0080
  JSR $EF0F
s2:
  STA $1008,X
  LDA #$0002
  JSR $EF0F
s3:
  STA $100E,X
  LDA #$0082
  JSR $EF0F
s4:
  STA $1014,X
  LDA $02
  STA $1006,X
  LDA $04
  STA $100C,X
  LDA $06
  STA $1012,X
  LDA $08
  STA $1018,X
  LDA #$0100
  STA $1004,X
  STA $100A,X
  STA $1010,X
  STA $1016,X
  LDA #$FFFF
  STA $101A,X
  TXA
  CLC
  ADC #$0018
  STA $1000
  SEP #$30
  LDA #$01
  STA $14
  JSL $02B929
l_saved:
  LDA $012F
  BNE sfx_busy
  LDA #$0E
  STA $012F
sfx_busy:
  REP #$30
  PLY
  LDA $06E0,Y
  AND #$7FFF
  STA $72
  SEP #$30
  SEC
  PLB
  RTL
)";
inline const char *const kBigSource = R"(
  .a16
  .i16
  LDA $0402
  ORA $9900,Y
  STA $0402
  STX $08
  LDA #$0004
  STA $0E
  LDY #$14C4
column:
  LDA $9B52,Y
  STA $7E2000,X
  LDA $9B54,Y
  STA $7E2080,X
  LDA $9B56,Y
  STA $7E2100,X
  INX
  INX
  TYA
  CLC
  ADC #$0006
  TAY
  DEC $0E
  BNE column
b_queue:
  LDA $0C
  PHA
  JSR $F762
b_queued:
  LDX $0C
  LDA #$FFFF
  STA $1100,X
  PLA
  STA $0C
  PLY
  LDA $06E0,Y
  AND #$7FFF
  TAX
  INC A
  INC A
  STA $72
  TXA
  LSR A
  TAX
  LDA #$2727
  STA $7F2000,X
  STA $7F2002,X
  STA $7F2040,X
  STA $7F2042,X
  STA $7F2080,X
  STA $7F2082,X
  SEP #$30
  SEC
  PLB
  JSL $02B929
b_saved:
  LDA #$0E
  STA $012F
  LDA #$01
  STA $18
  STA $0B9E
  SEC
  RTL
)";
inline const char *const kMiniSource = R"(
  LDA $04C4
  BEQ none_left
  CMP #$FF
  BNE open
  STA $C8
  LDA #$62
  BRA message
none_left:
  LDA #$63
message:
  STA $1CF0
  LDA #$01
  STA $1CF1
  JSL $0FFDAA
m_shown:
  PLB
  CLC
  RTL
open:
  DEC $04C4
  REP #$30
  LDA $20
  SEC
  SBC #$0004
  STA $00
  AND #$01F8
  ASL A
  ASL A
  ASL A
  STA $06
  LDA $22
  CLC
  ADC #$0007
  STA $02
  AND #$01F8
  LSR A
  LSR A
  LSR A
  ORA $06
  TAX
  LDA #$6363
  CMP $7F2000,X
  BEQ found
m_left:
  DEX
  CMP $7F2000,X
  BEQ found
m_right:
  INX
  INX
found:
  LDA #$0202
  STA $7F2000,X
  STA $7F2040,X
  TXA
  ASL A
  STA $72
  CLC
  ADC #$0100
  TAX
  STA $0C
  LDY #$14A4
  LDA $9B52,Y
  STA $7E2000,X
  STA $02
  LDA $9B54,Y
  STA $7E2080,X
  STA $04
  LDA $9B56,Y
  STA $7E2002,X
  STA $06
  LDA $9B58,Y
  STA $7E2082,X
  STA $08
  LDX $1000
  LDA $0C
  JSR $EF0F
m1:
  STA $1002,X
  LDA $0C
  ADC #$0080
  JSR $EF0F
m2:
  STA $1008,X
  LDA $0C
  ADC #$0002
  JSR $EF0F
m3:
  STA $100E,X
  LDA $0C
  ADC #$0082
  JSR $EF0F
m4:
  STA $1014,X
  LDA $02
  STA $1006,X
  LDA $04
  STA $100C,X
  LDA $06
  STA $1012,X
  LDA $08
  STA $1018,X
  LDA #$0100
  STA $1004,X
  STA $100A,X
  STA $1010,X
  STA $1016,X
  LDA #$FFFF
  STA $101A,X
  TXA
  CLC
  ADC #$0018
  STA $1000
  SEP #$30
  SEC
  JSL $0DBA71
m_drawn:
  LDY $A0
  BEQ room_00
m_not00:
  CPY #$18
  BEQ room_18
m_eight:
  AND #$07
  CMP #$02
  BCC m_once
m_repeat:
  CMP $C8
  BNE m_once
m_step:
  INC A
  AND #$07
m_once:
  TAX
  CMP #$07
  BNE m_pick
m_seven:
  LDA #$40
  TSB $0403
  BEQ m_pick
m_given:
  LDX #$00
m_pick:
  LDA $01EDA3,X
  BRA m_store
room_18:
  AND #$0F
  ORA #$10
  BRA m_sixteen
room_00:
  AND #$0F
  BRA m_sixteen
prizes32:
  .db $00,$01,$02,$03,$04,$05,$06,$07,$08,$09,$0A,$0B,$0C,$0D,$0E,$0F
  .db $10,$11,$12,$13,$14,$15,$16,$17,$18,$19,$1A,$1B,$1C,$1D,$1E,$1F
m_sixteen:
  TAX
  LDA $01EED7,X
m_store:
  STX $C8
  STA $0C
  STZ $0D
  LDA #$01
  STA $14
  LDA #$0E
  STA $012F
  PLB
  SEC
  RTL
)";
inline const char *const kStripesSource = R"(
  .a16
  CLC
  ADC $06E0,Y
  STA $0E
  AND #$0040
  LSR A
  LSR A
  LSR A
  LSR A
  XBA
  STA $0A
  LDA $0E
  AND #$303F
  LSR A
  ORA $0A
  STA $0A
  LDA $0E
  AND #$0F80
  LSR A
  LSR A
  ORA $0A
  XBA
  RTS
)";

// Rooms' item records (room word, item) from $01:E96E; every other record
// names room $0777.
struct Record {
  int index;
  uint16_t room;
  uint8_t item;
};

inline void build(GameFixture &fx, const std::vector<Record> &records) {
  fx.code(kOpen, kOpenSource);
  fx.code(kBig, kBigSource);
  fx.code(kMini, kMiniSource);
  fx.code(kStripes, kStripesSource);
  using callee_log::Ret;
  using callee_log::stub;
  fx.code(0x0FFDAA, stub(1, Ret::Rtl));
  fx.code(0x02B929, stub(2, Ret::Rtl));
  fx.code(0x01F762, stub(3, Ret::Rts, "REP #$20\nLDA #$0030\nSTA $0C\n"));
  fx.code(0x0DBA71, "LDA $1F80\nRTL");
  for (uint32_t r = 0; r < 168; ++r) fx.rom().put_bytes(0x01E96E + 3 * r, {0x77, 0x07, 0xEE});
  for (const Record &r : records)
    fx.rom().put_bytes(0x01E96E + 3 * uint32_t(r.index),
                       {uint8_t(r.room), uint8_t(r.room >> 8), r.item});
  for (uint32_t i = 0; i < 16; ++i) fx.rom().put16(0x009900 + 2 * i, uint16_t(1u << i));
  fx.rom().put16(0x0098C0, 0x0001);
  fx.rom().put16(0x0098C2, 0x0002);
  fx.rom().put16(0x0098C4, 0x0004);
  // Opened chest (+$14A4), floor at +$0100, big chest (+$14C4, 4 columns of 3).
  const uint16_t chest[4] = {0xC101, 0xC102, 0xC103, 0xC104};
  for (uint32_t k = 0; k < 4; ++k) fx.rom().put16(0x009B52 + 0x14A4 + 2 * k, chest[k]);
  for (uint32_t k = 0; k < 4; ++k) fx.rom().put16(0x009B52 + 0x0100 + 2 * k, uint16_t(0xF100 + k));
  for (uint32_t k = 0; k < 12; ++k) fx.rom().put16(0x009B52 + 0x14C4 + 2 * k, uint16_t(0xB000 + k));
  fx.rom().put_bytes(0x01EDA3, {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7});
  fx.start(kRows, kRowCount);
}

}  // namespace chest_code
