// Recoil and incapacitation of bank $07 as 65C816 source ($07:E1BE-$07:E226:
// Ruza_HandleRecoiling and Player_HandleIncapacitated_Inner2), for tests that
// run it in the interpreter next to the native translation.
#pragma once

inline const char *kRecoilSource = R"(
e1be:   STZ $67
        LDY #$08
        LDA $27
        BEQ horiz
        BMI up
        LDY #$04
up:     JSR $E1D7
horiz:  LDY #$02
        LDA $28
        BEQ e1de
        BMI e1d7
        LDY #$01
e1d7:   TYA
        ORA $67
        STA $67
        STA $26
e1de:   LDA $6B
        AND #$0C
        BEQ door
        LDA $6B
        AND #$03
        BEQ door
        LDA $5D
        CMP #$02
        BNE door
        LDA $28
        EOR #$FF
        INC A
        STA $28
        LDA $27
        EOR #$FF
        INC A
        STA $27
door:   LDA $6C
        CMP #$01
        BNE two
        LDA $26
        AND #$0C
        STA $26
        LDA $67
        AND #$0C
        STA $67
        STZ $28
two:    LDA $6C
        CMP #$02
        BNE e226
        LDA $26
        AND #$03
        STA $26
        LDA $67
        AND #$03
        STA $67
        STZ $27
e226:   RTS
)";
