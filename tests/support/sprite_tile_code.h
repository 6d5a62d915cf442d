// The instructions of the sprite tile probe of bank $06 and the direction
// probes built on it, assembled by the tests so the interpreter can run the
// same routines the native code translates.
#pragma once
#include <cstdint>

namespace sprite_tile_code {

// Direction probes and their push-back steps, $06:E5B8-$06:E623.
constexpr uint32_t kDirectionOrigin = 0x06E5B8;
inline const char *kDirection = R"(
        JSR $E72F
        BCC hret
        LDA $E723,Y
        ORA $0E70,X
        STA $0E70,X
        LDA $0E30,X
        AND #$07
        CMP #$05
        BCS hret
        LDA $0EA0,X
        BEQ hpush
        JSR hpush
        JSR hpush
hpush:  LDA $0D10,X
        CLC
        ADC $E727,Y
        STA $0D10,X
        LDA $0D30,X
        ADC $E72B,Y
        STA $0D30,X
hret:   RTS
        JSR $E72F
        BCC vret
        LDA $E723,Y
        ORA $0E70,X
        STA $0E70,X
        LDA $0E30,X
        AND #$07
        CMP #$05
        BCS vret
        LDA $0EA0,X
        BEQ vpush
        JSR vpush
        JSR vpush
vpush:  LDA $0D00,X
        CLC
        ADC $E727,Y
        STA $0D00,X
        LDA $0D20,X
        ADC $E72B,Y
        STA $0D20,X
vret:   RTS
)";

// Sprite_CheckTileInDirection and Sprite_CheckTileProperty with its exits,
// $06:E72F-$06:E87A.
constexpr uint32_t kProbeOrigin = 0x06E72F;
inline const char *kProbe = R"(
        STY $08
        LDA $0B6B,X
        AND #$F0
        LSR A
        LSR A
        ADC $08
        ASL A
        TAY
probe:  LDA $1B
        BEQ outdoor
        REP #$20
        LDA $0FDA
        CLC
        ADC #$0008
        AND #$01FF
        CLC
        ADC $E6B7,Y
        SEC
        SBC #$0008
        STA $00
        CMP #$0200
        BCS bounds
        LDA $0FD8
        ADC #$0008
        AND #$01FF
        CLC
        ADC $E64B,Y
        SEC
        SBC #$0008
        STA $02
        CMP #$0200
        BRA bounds
outdoor: REP #$20
        LDA $0FDA
        CLC
        ADC $E6B7,Y
        STA $00
        SEC
        SBC $0FBE
        CMP $0FBA
        BCS bounds
        LDA $0FD8
        CLC
        ADC $E64B,Y
        STA $02
        SEC
        SBC $0FBC
        CMP $0FB8
bounds: SEP #$20
        BCC inside
        JSR $E872
        LDA $0E40,X
        ASL A
        BMI gone
        SEC
        RTS
gone:   STZ $0DD0,X
        CLC
        RTS
inside: JSR $E883
        TAY
        LDA $0CAA,X
        AND #$08
        BEQ types
        PHX
        TYX
        LDY $08
        LDA $0DB971,X
        PLX
        CMP #$04
        BEQ alt4
        CMP #$00
        BEQ apass
        LDA $0FA5
        CMP #$10
        BCC ablock
        CMP #$14
        BCS ablock
        JSR $E8FE
        LDY $08
        RTS
ablock: SEC
        RTS
alt4:   LDA $1B
        BNE apass
        LDA #$04
        STA $0E90,X
apass:  CLC
        RTS
types:  LDA $0BE0,X
        AND #$40
        BEQ general
        LDA $0E20,X
        CMP #$D2
        BEQ only9
        CMP #$8A
        BEQ only9
        CMP #$94
        BNE others
        LDA $0E90,X
        BNE general
        BRA only89
others: CMP #$E3
        BEQ only89
        CMP #$8C
        BEQ only89
        CMP #$9A
        BEQ only89
        CMP #$81
        BNE general
only89: CPY #$08
        BEQ pass
        CPY #$09
        BEQ pass
        BRA blockd
only9:  CPY #$09
        BEQ pass
general: PHX
        TYX
        LDA $1DF6CF,X
        PLX
        LDY $08
        CMP #$00
        BEQ pass
        LDA $0FA5
        CMP #$10
        BCC flat
        CMP #$14
        BCS flat
        JSR $E8FE
        BRA exit
flat:   CMP #$44
        BEQ a44
        CMP #$20
        BNE blockd
        LDA $0B6B,X
        AND #$01
        BEQ blockd
        LDA $0EA0,X
        BNE pass
        BRA blockd
a44:    LDA $0EA0,X
        BEQ blockd
        LDA $0CE2,X
        BMI blockd
        LDA #$04
        JSL $06ECE0
        LDA $0EF0,X
        BEQ blockd
        LDA #$99
        STA $0EF0,X
        STZ $0EA0,X
        BRA blockd
blockd: SEP #$20
        SEC
        BRA exit
pass:   CLC
exit:   LDY $08
        RTS
)";

}  // namespace sprite_tile_code
