// The damage chain of the sprites ($06:ED25-$06:EEC7) as console instructions,
// with stand-ins for what it calls, for tests of the chain and of the entries
// that hand hits to it. The damage values at $0D:B8F1 are invented: 0x11 + 3i,
// with class 3 subclass 2 harmless and class 4 subclass 5 a freeze. The
// stand-ins: properties loader (health $33), poof (counts at $7E:1F40), sound
// queue 3 (id | $C0 into a free $012F), sound queue 2 (id into $7E:1F41), pan
// ($40), breaking state (state 6), weapon tink (counts at $7E:1F42).
#pragma once
#include <cstdint>
#include <vector>

#include "support/game_fixture.h"

inline constexpr char kDamageChainCode[] = R"(
func15:  STA $0CF2
         LDY #$20
         CMP #$08
         BNE f15_go
         LDY #$35
f15_go:  TYA
         BRA apply
         .db $01,$02,$03,$04,$05,$06,$07,$08,$09,$0A,$0B,$0C
sword:   LDA $0E60,X
         AND #$40
         BNE sw_ret
         LDA $0372
         STA $7FFA4C,X
         PHX
         LDA $7EF359
         DEC A
         LDY $0372
         BNE sw_look
         LDY $3C
         BPL sw_chg
         ORA #$04
         BRA sw_look
sw_chg:  CPY #$09
         BCC sw_look
         ORA #$08
sw_look: TAX
         LDA $06ED33,X
         STA $0CF2
         LDA $0301
         AND #$0A
         BEQ sw_cool
         LDA #$03
         STA $0CF2
sw_cool: LDA #$04
         STA $02E3
         PLX
         LDA #$10
         STA $47
         LDA #$9D
         BRA apply
sw_ret:  RTL
apply:   STA $00
         STZ $0CF3
         LDA $0E60,X
         AND #$40
         BNE sw_ret
         LDA #$00
         XBA
         LDA $0E20,X
         CMP #$D8
         BCS sw_ret
         REP #$20
         ASL A
         ASL A
         ASL A
         ASL A
         CLC
         ADC $0CF2
         PHX
         REP #$10
         TAX
         SEP #$20
         LDA $7F6000,X
         STA $02
         SEP #$10
         LDA $0CF2
         ASL A
         ASL A
         ASL A
         ORA $02
         TAX
         LDA $0DB8F1,X
         PLX
give:    CMP #$F9
         BNE g_nf9
         LDA #$E3
func18:  STA $0E20,X
         JSL $0DB818
         JSL $05AB9C
         STZ $012F
         LDA #$32
         JSL $0DBB8A
none:    STZ $0EF0,X
         STZ $0CE2,X
         RTL
g_nf9:   CMP #$FA
         BNE g_nfa
         LDA #$8F
         JSL $06EDCB
         LDA #$02
         STA $0D80,X
         LDA #$20
         STA $0F80,X
         LDA #$08
         STA $0F50,X
         STZ $0EA0,X
         STZ $0EF0,X
         STZ $0E50,X
         LDA #$01
         STA $0CD2,X
         STA $0BE0,X
         RTL
g_nfa:   CMP $0CE2,X
         BCC g_kept
         STA $0CE2,X
g_kept:  CMP #$00
         BNE g_hit
         LDA $0CF2
         CMP #$0A
         BEQ none
         LDA $0B6B,X
         AND #$04
         BNE recoil
         STZ $02E3
         JMP none
g_hit:   CMP #$FE
         BCC g_live
         LDA $0DD0,X
         CMP #$0B
         BEQ none
g_live:  LDA $0E20,X
         CMP #$9A
         BNE g_n9a
         LDA $0CE2,X
         CMP #$F0
         BCS g_dmg
         LDA #$09
         STA $0DD0,X
         LDA #$04
         STA $0D80,X
         LDA #$0F
         STA $0DF0,X
         LDA #$28
         JSL $0DBB7C
         RTL
breaks:  LDA #$05
         JSL $0DBB7C
         JSR $E25A
         JSL $06F6CA
         RTL
g_n9a:   CMP #$1B
         BEQ breaks
g_dmg:   LDA.w $0000
         STA $0EF0,X
         LDA $0E20,X
         CMP #$92
         BNE g_snd
         LDA $0DB0,X
         CMP #$03
         BCC recoil
g_snd:   LDY #$21
         LDA $0B6B,X
         AND #$02
         BNE g_sid
         LDY #$1C
         LDA $0BE0,X
         AND #$10
         BNE g_sid
         LDY #$08
g_sid:   STY $01
         JSL $0DBBA1
         ORA $01
         STA $012F
recoil:  LDY #$00
         LDA $0CF2
         CMP #$0D
         BCS r_set
         LDY #$14
         LDA $0E20,X
         CMP #$09
         BEQ r_set
         LDY #$0B
         CMP #$53
         BEQ r_set
         CMP #$18
         BEQ r_set
         LDY #$0F
r_set:   TYA
         STA $0EA0,X
         RTL
)";

inline void put_damage_chain(GameFixture &fx) {
  fx.code(0x06ED25, kDamageChainCode);
  std::vector<uint8_t> values(128);
  for (size_t i = 0; i < values.size(); ++i) values[i] = uint8_t(0x11 + i * 3);
  values[3 * 8 + 2] = 0x00;  // class 3, subclass 2: harmless
  values[4 * 8 + 5] = 0xFE;  // class 4, subclass 5: freeze
  fx.rom().put_bytes(0x0DB8F1, values);
  fx.code(0x0DB818, "LDA #$33\nSTA $0E50,X\nRTL");
  fx.code(0x05AB9C, "INC $1F40\nRTL");
  fx.code(0x0DBB8A, "LDY $012F\nBNE s3\nORA #$C0\nSTA $012F\ns3: RTL");
  fx.code(0x0DBB7C, "STA $1F41\nRTL");
  fx.code(0x0DBBA1, "LDA #$40\nRTL");
  fx.code(0x06E25A, "LDA #$06\nSTA $0DD0,X\nRTS");
  fx.code(0x06F6CA, "INC $1F42\nRTL");
}
