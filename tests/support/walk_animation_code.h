// The walking animation of bank $07 as 65C816 source, for tests that run it in
// the interpreter next to the native translation. Each text assembles at the
// origin its name gives; the threshold and mask tables ($07:E671-$07:E69C,
// $07:E842-$07:E887) are the tests' own.
#pragma once

// $07:E69D-$07:E841: bank_07_E69D, Ruza_HandleMovingAnimation_FullLongEntry,
// Ruza_HandleMovingAnimation_StartWithDash with the step cycles, and
// Ruza_HandleMovingAnimationSwimming.
inline const char *kWalkAnimationSource = R"(
e69d:   PHB
        PHK
        PLB
        LDA #$04
        STA $26
        BRA e6a9
e6a6:   PHB
        PHK
        PLB
e6a9:   LDA $5D
        CMP #$04
        BNE e6b2
e6af:   JMP $E7FA
e6b2:   LDA $26
        BNE e6b9
        BRL ret
e6b9:   LDA $26
        LDY $034A
        BEQ dirs
        LDA $0340
dirs:   STA $00
e6c5:   LDA $50
        BNE e707
        LDA $6A
        BEQ free
        LDA $6C
        BEQ held
        AND #$FE
        ASL A
        TAY
        BRA choose
held:   LDA $002F
        LSR A
        TAX
        LDA $0000
        AND $E671,X
        BNE e707
free:   LDY #$04
        LDA $0000
        AND #$0C
        BEQ choose
        LDY #$00
choose: CPY #$04
        BNE vert
        LDA #$01
        BRA test
vert:   LDA #$04
test:   AND $0000
        BEQ face
        INY
        INY
face:   STY $2F
        BRA e707
e704:   PHB
        PHK
        PLB
e707:   LDA $0372
        BEQ e70f
e70c:   JMP $E88F
e70f:   LDA $2F
        LSR A
        TAX
        LDA $5E
        CMP #$06
        BEQ more
        LDA $034A
        BNE ice
        BRA e730
ice:    LDA $F0
        AND #$0F
        BNE more
        STZ $2E
        BRL ret
more:   TXA
        CLC
        ADC #$04
        TAX
e730:   LDA $5D
        CMP #$17
        BNE e739
        JMP e7ce
e739:   LDA $11
        CMP #$0E
        BEQ e765
        CMP #$12
        BEQ row0c
        CMP #$13
        BEQ row0c
        LDA $0308
        AND #$80
        BNE e765
        LDA $48
        AND #$8D
        BEQ ground
        LDX #$0C
        BRA e765
ground: LDA $0351
        BNE e765
        LDA $3C
        BNE e765
        BRA e791
row0c:  LDX #$0C
e765:   LDA $002E
        CMP #$06
        BCS reset6
        LDA $02F5
        CMP #$02
        BEQ reset6
        LDA $E675,X
        STA $00
        INC $2D
        LDA $2D
        CMP $00
        BCC ret6
        STZ $002D
        LDA $002E
        INC A
        CMP #$06
        BNE store6
reset6: LDA #$00
store6: STA $2E
ret6:   PLB
        RTL
e791:   LDX $2E
        LDA $5E
        CMP #$06
        BNE ice8
        TXA
        CLC
        ADC #$08
        TAX
ice8:   LDA $034A
        BEQ plat8
        TXA
        CLC
        ADC #$08
        TAX
plat8:  LDA $02F5
        CMP #$02
        BEQ ret
        LDA $E685,X
        STA $00
        INC $002D
        LDA $002D
        CMP $00
        BCC ret
        STZ $002D
        LDA $2E
        INC A
        CMP #$09
        BNE store8
        LDA #$01
store8: STA $2E
ret:    PLB
        RTL
e7ce:   LDA $002E
        CMP #$04
        BCS reset4
        LDA $02F5
        CMP #$02
        BEQ reset4
        LDA $E675,X
        STA $00
        INC $2D
        LDA $2D
        CMP $00
        BCC ret4
        STZ $002D
        LDA $002E
        INC A
        CMP #$04
        BNE store4
reset4: LDA #$00
store4: STA $2E
ret4:   PLB
        RTL
e7fa:   LDA $0340
        BEQ sret
        LDA $0050
        BNE sret
        LDA $006A
        BEQ sfree
        LDA $006C
        BEQ sheld
        AND #$FE
        ASL A
        TAY
        BRA schoose
sheld:  LDA $002F
        LSR A
        TAX
        LDA $0340
        AND $E671,X
        BNE sret
sfree:  LDY #$04
        LDA $0340
        AND #$0C
        BEQ schoose
        LDY #$00
schoose: CPY #$04
        BNE svert
        LDA #$01
        BRA stest
svert:  LDA #$04
stest:  AND $0340
        BEQ sface
        INY
        INY
sface:  STY $002F
sret:   PLB
        RTL
e842:
)";

// $07:E88F-$07:E8EF: Ruza_HandleMovingAnimation_Dash.
inline const char *kDashAnimationSource = R"(
e88f:   LDX #$06
        LDA $0374
        BEQ bracket
find:   CMP $E881,X
        BCC bracket
        DEX
        BPL find
        LDX #$00
bracket: LDA $3C
        CMP #$09
        BCS six
        LDA $0351
        BNE six
        TXA
        ASL A
        ASL A
        ASL A
        TAX
        LDA $E842,X
        STA $00
        INC $002D
        LDA $002D
        CMP $0000
        BCC ret
        STZ $002D
        LDA $2E
        INC A
        CMP #$09
        BNE store8
        LDA #$01
store8: STA $2E
        BRA ret
six:    LDA $E87A,X
        STA $0000
        INC $002D
        LDA $002D
        CMP $0000
        BCC ret
        STZ $2D
        LDA $2E
        INC A
        CMP #$06
        BCC store6
        LDA #$00
store6: STA $2E
ret:    PLB
        RTL
e8f0:
)";
