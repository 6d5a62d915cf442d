// The game's graphics routines of bank $00 as 65C816 source, for tests that run
// them in the interpreter next to their native translations: the decompressor
// entries $00:E75C-$00:E842 and the byte fetch $00:E843, the 3bpp-to-4bpp
// expansions, the font and Mode 7 transfers and the attract-mode loaders. Each
// text assembles at the origin its name gives.
#pragma once

// $00:E75C-$00:E851.
inline const char *kGfxDecompressorSource = R"(
e75c:   STZ $00
        LDA #$46
        STA $01
        LDA #$7F
        BRA e76e
e766:   STZ $00
        LDA #$40
        STA $01
        LDA #$7F
e76e:   STA $02
        STA $05
e772:   LDA $CFF3,Y
        STA $CA
        LDA $D0D2,Y
        STA $C9
        LDA $D1B1,Y
        STA $C8
        BRA e79e
e783:   STZ $00
        LDA #$40
        STA $01
        LDA #$7F
e78b:   STA $02
        STA $05
e78f:   LDA $CF80,Y
        STA $CA
        LDA $D05F,Y
        STA $C9
        LDA $D13E,Y
        STA $C8
e79e:   REP #$10
        LDY #$0000
e7a3:   JSR e843
        CMP #$FF
        BNE e7ad
        SEP #$10
        RTS
e7ad:   STA $CD
        AND #$E0
        CMP #$E0
        BEQ e7bf
        PHA
        LDA $CD
        REP #$20
        AND #$001F
        BRA e7d1
e7bf:   .a8
        LDA $CD
        ASL A
        ASL A
        ASL A
        AND #$E0
        PHA
        LDA $CD
        AND #$03
        XBA
        JSR e843
        REP #$20
e7d1:   INC A
        STA $CB
        SEP #$20
        PLA
        BEQ e7ef
        BMI e825
        ASL A
        BPL e7fe
        ASL A
        BPL e80b
        JSR e843
        LDX $CB
e7e6:   STA [$00],Y
        INC A
        INY
        DEX
        BNE e7e6
        BRA e7a3
e7ef:   JSR e843
        STA [$00],Y
        INY
        LDX $CB
        DEX
        STX $CB
        BNE e7ef
        BRA e7a3
e7fe:   JSR e843
        LDX $CB
e803:   STA [$00],Y
        INY
        DEX
        BNE e803
        BRA e7a3
e80b:   JSR e843
        XBA
        JSR e843
        LDX $CB
e814:   XBA
        STA [$00],Y
        INY
        DEX
        BEQ e822
        XBA
        STA [$00],Y
        INY
        DEX
        BNE e814
e822:   JMP e7a3
e825:   JSR e843
        XBA
        JSR e843
        XBA
        TAX
e82e:   PHY
        TXY
        LDA [$00],Y
        TYX
        PLY
        STA [$00],Y
        INY
        INX
        REP #$20
        DEC $CB
        SEP #$20
        BNE e82e
        JMP e7a3
        .i16
e843:   LDA [$C8]
        LDX $C8
        INX
        BNE e84f
        LDX #$8000
        INC $CA
e84f:   STX $C8
        RTS
)";
