// The instructions of the sprite types whose code lies among the shared
// sprite routines of bank $06 (Deduzodadad babies, the damage exchange, the
// Divevivi, the Vezizor head and the leaping fish), assembled by the tests so
// the interpreter can run the same routines the native code translates.
#pragma once
#include <cstdint>

namespace sprite_types_code {

// $06:D80E-$06:D891: the babies and the damage exchange.
constexpr uint32_t kBabiesOrigin = 0x06D80E;
inline const char *kBabies = R"(
        LDA #$0C
        JSL $0DBB7C
        LDA #$05
        STA $0D
spawn:  LDA #$10
        JSL $1DF65D
        BMI next
        JSL $09AE64
        PHX
        LDX $0D
        LDA $D802,X
        STA $0D50,Y
        LDA $D808,X
        STA $0D40,Y
        LDA #$30
        STA $0F80,Y
        LDA #$FF
        STA $0E80,Y
        PLX
next:   DEC $0D
        BPL spawn
        RTS
)";
constexpr uint32_t kBabyOrigin = 0x06D853;
inline const char *kBaby = R"(
        LDA $0E80,X
        BNE alive
        STZ $0DD0,X
alive:  CMP #$40
        BCS draw
        AND #$01
        BNE nodraw
draw:   JSR $DCEF
nodraw: JSR $D9EC
        DEC $0E80,X
        JSR $FF78
        DEC $0F80,X
        JSR $E96C
        LDA $0F70,X
        BPL air
        STZ $0F70,X
        LDA #$10
        STA $0F80,X
air:    JSR $E92C
        JSR $E4AB
        JSR $D9C0
exchange: JSR $F2B4
        JSR $F145
        RTS
)";

// $06:D89A-$06:D9BF: the Divevivi (its tables are put in by the tests).
constexpr uint32_t kDivevividOrigin = 0x06D89A;
inline const char *kDivevivi = R"(
        LDA $0E00,X
        BEQ plain
        LSR A
        AND #$03
        TAY
        LDA $0B89,X
        AND #$F1
        ORA $D896,Y
        STA $0B89,X
plain:  JSL $1AFA0C
        JSR $D953
        LDA $0E80,X
        LSR A
        LSR A
        LSR A
        AND #$03
        TAY
        LDA $D892,Y
        LDY $0E00,X
        BEQ frame
        CLC
        ADC #$03
frame:  STA $0DC0,X
        JSR $D9EC
        JSR $FF78
        INC $0E80,X
        LDA $0DF0,X
        BNE run
        JSR $D906
run:    LDA $0E00,X
        BNE still
        JSR $E92C
still:  JSR $E4AB
        JSR $D9C0
        JMP $D88B
)";
constexpr uint32_t kSelectOrigin = 0x06D906;
inline const char *kSelect = R"(
        JSL $0DBA71
        AND #$07
        TAY
        LDA $D8EE,Y
        STA $0D50,X
        LDA $D8F6,Y
        STA $0D40,X
        LDA $D8FE,Y
        STA $0DF0,X
        RTS
)";
constexpr uint32_t kDrawOrigin = 0x06D953;
inline const char *kDraw = R"(
        JSR $E41E
        PHX
        LDA $0DC0,X
        STA $06
        ASL A
        CLC
        ADC $06
        STA $06
        LDX #$02
piece:  PHX
        TXA
        ASL A
        TAX
        REP #$20
        LDA $00
        CLC
        ADC $D920,X
        STA ($90),Y
        AND #$0100
        STA $0E
        LDA $02
        CLC
        ADC $D926,X
        INY
        STA ($90),Y
        CLC
        ADC #$0010
        CMP #$0100
        SEP #$20
        BCC yok
        LDA #$F0
        STA ($90),Y
yok:    TXA
        LSR A
        ADC $06
        TAX
        INY
        LDA $D92C,X
        STA ($90),Y
        BNE tile
        DEY
        LDA #$F0
        STA ($90),Y
        INY
tile:   LDA $D93E,X
        ORA $05
        INY
        STA ($90),Y
        PLX
        PHY
        TYA
        LSR A
        LSR A
        TAY
        LDA $D950,X
        ORA $0F
        STA ($92),Y
        PLY
        INY
        DEX
        BPL piece
        PLX
        JMP $DC64
)";

// $06:DDB7: the Vezizor head (its tables at $06:DDAF are put in by the tests).
constexpr uint32_t kHeadOrigin = 0x06DDB7;
inline const char *kHead = R"(
        LDA $EE
        STA $0F20,X
        LDA $0E00,X
        BEQ region
        LDA #$08
        JSL $0DBA88
region: LDA $0E80,X
        LSR A
        LSR A
        LSR A
        AND #$03
        TAY
        LDA $0F50,X
        AND #$BF
        ORA $DDAF,Y
        STA $0F50,X
        LDA $DDB3,Y
        STA $0DC0,X
        LDA #$30
        STA $0B89,X
        JSR $DC10
        JSR $D9EC
        JSR $FF78
        JSR $D88B
        LDA $0EA0,X
        BEQ move
        JSR $CF5D
move:   JSR $E92C
        INC $0E80,X
        LDA $0DF0,X
        BEQ retreat
        AND #$01
        BNE done
        LDA #$10
        JSR $E991
        BRA steer
retreat: TXA
        EOR $1A
        AND #$03
        BNE done
        LDA #$10
        JSR $E991
        LDA $00
        EOR #$FF
        INC A
        STA $00
        LDA $01
        EOR #$FF
        INC A
        STA $01
steer:  LDA $0D40,X
        CMP $00
        BEQ xs
        BPL ydown
        INC $0D40,X
        BRA xs
ydown:  DEC $0D40,X
xs:     LDA $0D50,X
        CMP $01
        BEQ done
        BPL xdown
        INC $0D50,X
        RTS
xdown:  DEC $0D50,X
done:   RTS
)";

// $06:E286: the leaping fish.
constexpr uint32_t kFishOrigin = 0x06E286;
inline const char *kFish = R"(
        LDA #$D2
        JSL $1DF65D
        BMI done
        JSL $09AE64
        LDA #$02
        STA $0D80,Y
        LDA #$30
        STA $0DF0,Y
        LDA $0E20,X
        CMP #$D2
        BNE done
        STA $0D90,Y
done:   RTS
)";

}  // namespace sprite_types_code
