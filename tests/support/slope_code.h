// The slope flags of bank $07 as 65C816 source ($07:E076-$07:E1BD:
// FlagMovingIntoSlopes_Y and FlagMovingIntoSlopes_X), for tests that run them
// in the interpreter next to the native translations. The tables at
// $07:E052-$07:E075 are the tests' own.
#pragma once

inline const char *kSlopeSource = R"(
e076:   LDA $0051
        AND #$07
        STA $0000
        LDX $0022
        LDA $000C
        AND #$04
        BEQ ycol
        DEX
ycol:   LDA $006E
        ASL A
        ASL A
        STA $0001
        TXA
        AND #$07
        CLC
        ADC $0001
        TAX
        LDA $0038
        AND #$05
        BNE ysecond
        LDA $E052,X
        SEC
        SBC $0000
        STA $00
        BRA ytest
ysecond: LDA $006E
        AND #$02
        BEQ yminus
        LDA $00
        ORA #$08
        BRA yrow
yminus: LDA #$08
        SEC
        SBC $00
yrow:   STA $02
        LDA $E052,X
        SEC
        SBC $02
        LDY $30
        BEQ yret
        BPL ydepth
        EOR #$FF
        INC A
ydepth: STA $00
ytest:  LDA $30
        BEQ yret
        BPL ydown
        LDA $00
        BEQ yret
        BMI yret
        REP #$20
        AND #$00FF
        CLC
        ADC $20
        STA $20
        SEP #$20
        LDA #$08
        BRA yflags
ydown:  LDA $00
        BPL yret
        REP #$20
        ORA #$FF00
        CLC
        ADC $20
        STA $20
        SEP #$20
        LDA #$04
yflags: STA $6B
        LDY #$03
        LDA $000C
        AND #$04
        BEQ ybits
        DEY
ybits:  LDA $E072,Y
        ORA #$10
        TSB $6B
yret:   RTS
e112:   LDA $0022
        LDY $006E
        CPY #$06
        BNE xcol
        DEC A
xcol:   AND #$07
        STA $0000
        LDA $000C
        AND #$04
        BEQ xrow51
        LDA $0053
        BRA xrow
xrow51: LDA $0051
xrow:   AND #$07
        TAX
        LDA $006E
        ASL A
        ASL A
        STA $0001
        TXA
        CLC
        ADC $0001
        TAX
        LDA $0038
        AND #$05
        BNE xsecond
        LDA $E052,X
        SEC
        SBC $00
        STA $00
        BRA xtest
xsecond: LDA $0022
        AND #$07
        LDY $006E
        CPY #$04
        BCC xother
        EOR #$FF
        CLC
        ADC #$09
        STA $02
        LDA $E052,X
        SEC
        SBC $02
        BRA xsign
xother: EOR #$FF
        INC A
xsign:  LDY $31
        BEQ xret
        BPL xdepth
        EOR #$FF
        INC A
xdepth: STA $00
xtest:  LDA $31
        BEQ xret
        BPL xright
        LDA $00
        BEQ xret
        BMI xret
        REP #$20
        AND #$00FF
        CLC
        ADC $22
        STA $22
        SEP #$20
        LDA #$02
        BRA xflags
xright: LDA $00
        BPL xret
        REP #$20
        ORA #$FF00
        CLC
        ADC $22
        STA $22
        SEP #$20
        LDA #$01
xflags: STA $6B
        LDY #$01
        LDA $006E
        AND #$02
        BEQ xbits
        DEY
xbits:  LDA $E072,Y
        ORA #$20
        TSB $6B
xret:   RTS
e1be:
)";
