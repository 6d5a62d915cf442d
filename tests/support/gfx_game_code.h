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

// $00:D537-$00:D584: the paired strip entries (entered with 8-bit registers).
inline const char *kGfxExpandBank7ESource = R"(
d537:   STA $0A
        LDY #$00
        LDA $CFF3,Y
        STA $02
        STA $05
        LDA $D0D2,Y
        STA $01
        LDA $D1B1,Y
        STA $00
        BRA d561
d54e:   PHA
        JSR $E766
        PLA
d553:   STA $0A
        STZ $00
        LDA #$40
        STA $01
        LDA #$7F
        STA $02
        STA $05
d561:   REP #$31
        LDY $0C
        LDA $00
        ADC $D21D,Y
        LDX $06
        LDY $0A
        PHA
        JSR $D61C
        PLA
        CLC
        ADC #$0180
        LDY $0A
        JSR $D61C
        INC $0C
        INC $0C
        STX $06
        SEP #$30
        RTS
)";

// $00:D5CE-$00:D66D: the expansions into the bank-$7E sprite buffer (16-bit).
inline const char *kGfxExpandBank7ESource2 = R"(
d5ce:   .a16
        .i16
        STY $0E
d5d0:   STA $00
        CLC
        ADC #$0010
        STA $03
        LDY #$0003
d5db:   LDA [$00]
        STA $7E9000,X
        INC $00
        INC $00
        LDA [$03]
        AND #$00FF
        STA $7E9010,X
        INC $03
        INX
        INX
        LDA [$00]
        STA $7E9000,X
        INC $00
        INC $00
        LDA [$03]
        AND #$00FF
        STA $7E9010,X
        INC $03
        INX
        INX
        DEY
        BPL d5db
d60c:   TXA
        CLC
        ADC #$0010
        TAX
        LDA $03
        DEC $0E
        BNE d5d0
d618:   RTS
d619:   LDY #$0006
d61c:   STY $0E
d61e:   STA $00
        CLC
        ADC #$0010
        STA $03
        LDY #$0007
d629:   LDA [$00]
        STA $7E9000,X
        XBA
        ORA [$00]
        AND #$00FF
        STA $08
        INC $00
        INC $00
        LDA [$03]
        AND #$00FF
        STA $BD
        ORA $08
        XBA
        ORA $BD
        STA $7E9010,X
        INC $03
        INX
        INX
        DEY
        BPL d629
d652:   TXA
        CLC
        ADC #$0010
        TAX
        LDA $03
        AND #$0078
        BNE d667
d65f:   LDA $03
        CLC
        ADC #$0180
        STA $03
d667:   LDA $03
        DEC $0E
        BNE d61e
d66d:   RTS
)";

// $00:DF4F-$00:E030: the expansions into scratch_buffer_7F0000 (16-bit).
inline const char *kGfxExpandBank7FSource = R"(
        .a16
        .i16
df4f:   STY $0C
df51:   STA $00
        CLC
        ADC #$0010
        STA $03
        LDY #$0003
df5c:   LDA [$00]
        STA $7F0000,X
        XBA
        ORA [$00]
        AND #$00FF
        STA $08
        INC $00
        INC $00
        LDA [$03]
        AND #$00FF
        STA $0A
        ORA $08
        XBA
        ORA $0A
        STA $7F0010,X
        INC $03
        INX
        INX
        LDA [$00]
        STA $7F0000,X
        XBA
        ORA [$00]
        AND #$00FF
        STA $08
        INC $00
        INC $00
        LDA [$03]
        AND #$00FF
        STA $0A
        ORA $08
        XBA
        ORA $0A
        STA $7F0010,X
        INC $03
        INX
        INX
        DEY
        BPL df5c
dfab:   TXA
        CLC
        ADC #$0010
        TAX
        LDA $03
        DEC $0C
        BNE df51
dfb7:   RTS
dfb8:   STY $0C
dfba:   STA $00
        CLC
        ADC #$0010
        STA $03
        LDY #$0001
dfc5:   LDA [$00]
        STA $7F0000,X
        INC $00
        INC $00
        LDA [$03]
        AND #$00FF
        STA $7F0010,X
        INC $03
        INX
        INX
        LDA [$00]
        STA $7F0000,X
        INC $00
        INC $00
        LDA [$03]
        AND #$00FF
        STA $7F0010,X
        INC $03
        INX
        INX
        LDA [$00]
        STA $7F0000,X
        INC $00
        INC $00
        LDA [$03]
        AND #$00FF
        STA $7F0010,X
        INC $03
        INX
        INX
        LDA [$00]
        STA $7F0000,X
        INC $00
        INC $00
        LDA [$03]
        AND #$00FF
        STA $7F0010,X
        INC $03
        INX
        INX
        DEY
        BPL dfc5
e024:   TXA
        CLC
        ADC #$0010
        TAX
        LDA $03
        DEC $0C
        BNE dfba
e030:   RTS
)";

// $00:E63C-$00:E6B6 Do3To4Low (16-bit accumulator, 8-bit index).
inline const char *kGfxDo3To4LowSource = R"(
        .a16
        .i8
e63c:   LDA [$00]
        STA $2118
        INC $00
        INC $00
        LDA [$00]
        STA $2118
        INC $00
        INC $00
        LDA [$00]
        STA $2118
        INC $00
        INC $00
        LDA [$00]
        STA $2118
        INC $00
        INC $00
        LDA [$00]
        STA $2118
        INC $00
        INC $00
        LDA [$00]
        STA $2118
        INC $00
        INC $00
        LDA [$00]
        STA $2118
        INC $00
        INC $00
        LDA [$00]
        STA $2118
        INC $00
        INC $00
        LDX #$01
e686:   LDA [$00]
        AND #$00FF
        STA $2118
        INC $00
        LDA [$00]
        AND #$00FF
        STA $2118
        INC $00
        LDA [$00]
        AND #$00FF
        STA $2118
        INC $00
        LDA [$00]
        AND #$00FF
        STA $2118
        INC $00
        DEX
        BPL e686
e6b1:   DEY
        BPL e63c
e6b4:   SEP #$20
        RTS
)";

// $00:E3FA-$00:E4E8 Graphics_LoadChrHalfSlot (8-bit registers at entry); its
// early return is the RTL at $00:E3D1, which the test image must hold.
inline const char *kGfxChrHalfSlotSource = R"(
e3fa:   LDX $0AAA
        BEQ $E3D1
e3ff:   PHB
        PHK
        PLB
        LDA $E3E5,X
        BMI e42b
e407:   STA $0AB1
        CPX #$01
        BNE e420
e40e:   LDA #$0A
        STA $0AB1
        LDA #$02
        STA $0AA9
        JSL $1BED6E
e41c:   INC $15
        BRA e42b
e420:   LDA #$02
        STA $0AA9
        JSL $1BED72
e429:   INC $15
e42b:   LDX $0AAA
        LDY #$44
        STZ $08
        STZ $09
        INC $0AAA
        LDA $0AAA
        LSR A
        BCC e451
e43d:   STZ $0AAA
        CPX #$12
        BEQ e451
e444:   LDA #$03
        STA $09
        LDY #$46
        CPX #$02
        BNE e451
e44e:   STZ $0112
e451:   STY $0116
        LDA #$0B
        STA $17
        LDY $E3D1,X
        CPY #$01
        BNE e462
e45f:   LDY $0AA4
e462:   LDA $CFF3,Y
        STA $02
        STA $05
        LDA $D0D2,Y
        STA $01
        LDA $D1B1,Y
        STA $00
        REP #$31
        LDY #$0020
        STY $0C
        LDX #$0000
        LDA $00
        ADC $08
e481:   STA $00
        CLC
        ADC #$0010
        BNE e48e
e489:   LDA #$8000
        INC $05
e48e:   STA $03
        LDY #$0007
e493:   LDA [$00]
        STA $7F1000,X
        XBA
        ORA [$00]
        AND #$00FF
        STA $08
        INC $00
        INC $00
        BNE e4b2
e4a7:   LDA $03
        INC A
        STA $00
        INC $02
        LDA $02
        STA $05
e4b2:   LDA [$03]
        AND #$00FF
        STA $0A
        ORA $08
        XBA
        ORA $0A
        STA $7F1010,X
        INC $03
        BNE e4d4
e4c6:   LDA #$8000
        STA $00
        LDA #$8010
        STA $03
        INC $02
        INC $05
e4d4:   INX
        INX
        DEY
        BPL e493
e4d9:   TXA
        CLC
        ADC #$0010
        TAX
        LDA $03
        DEC $0C
        BNE e481
e4e5:   SEP #$30
        PLB
        RTL
)";

// Sheet loaders with their instructions as given: each text assembles at its
// first label.
// $00:D2C8-$00:D336: sword and shield graphics.
inline const char *kGfxSwordShieldSource = R"(
d2c8:   PHB
        PHK
        PLB
        LDY #$5F
        JSR $E75C
d2d0:   LDY #$5E
        JSR $E766
d2d5:   REP #$21
        LDA $7EF359
        AND #$00FF
        ASL A
        TAY
        LDA $00
        ADC $D2BE,Y
        REP #$10
        LDX #$0000
        LDY #$000C
        PHA
        JSR $D61C
d2f1:   PLA
        CLC
        ADC #$0180
        LDY #$000C
        JSR $D61C
d2fc:   SEP #$30
        PLB
        RTL
        .dw $0000, $0000, $0000, $0000
d308:   PHB
        PHK
        PLB
        LDY #$5F
        JSR $E75C
d310:   LDY #$5E
        JSR $E766
d315:   REP #$21
        LDA $7EF35A
        ASL A
        TAY
        LDA $00
        ADC $D300,Y
        REP #$10
        LDX #$0300
        PHA
        JSR $D619
d32b:   PLA
        CLC
        ADC #$0180
        JSR $D619
d333:   SEP #$30
        PLB
        RTL
d337:   PHB
        PHK
        PLB
        JSR $E783
d33d:   REP #$30
        LDA $00
        LDY #$0030
        LDX #$1680
        JSR $D5CE
d34a:   SEP #$30
        LDY #$5C
        JSR $E783
d351:   REP #$30
        LDA $00
        LDY #$0030
        LDX #$1C80
        JSR $D5CE
d35e:   LDX #$0000
d361:   LDA $7EA880,X
        PHA
        LDA $7EAC80,X
        STA $7EA880,X
        LDA $7EAE80,X
        STA $7EAC80,X
        LDA $7EAA80,X
        STA $7EAE80,X
        PLA
        STA $7EAA80,X
        INX
        INX
        CPX #$0200
        BNE d361
d38a:   LDA #$3B00
        STA $0134
        SEP #$30
        PLB
        RTL
d394:   PHB
        PHK
        PLB
        PHY
        JSR $E783
d39b:   REP #$30
        LDA $00
        LDY #$0040
        LDX #$1680
        JSR $D5CE
d3a8:   SEP #$30
        PLY
        INY
        JSR $E783
d3af:   REP #$30
        LDA $00
        LDY #$0020
        LDX #$1E80
        JSR $D5CE
d3bc:   LDA #$3C00
        STA $0134
        SEP #$30
        PLB
        RTL
)";

// $00:D423-$00:D536: follower graphics and the picture slot (the follower
// table $D407 lies before it and $D469 between).
inline const char *kGfxFollowerPictureSource = R"(
d423:   PHB
        PHK
        PLB
        LDY #$64
        LDA $7EF3CC
        CMP #$01
        BEQ d442
d430:   LDY #$66
        LDA $7EF3CC
        CMP #$09
        BCC d442
d43a:   LDY #$59
        CMP #$0C
        BCC d442
d440:   LDY #$58
d442:   JSR $E75C
d445:   LDY #$65
        JSR $E766
d44a:   REP #$30
        LDA $7EF3CC
        AND #$00FF
        ASL A
        TAX
        LDA $00
        CLC
        ADC $00D407,X
        LDX #$2940
        LDY #$0020
        JSR $D5CE
d465:   SEP #$30
        PLB
        RTL
)";
inline const char *kGfxPictureSlotSource = R"(
d4db:   PHB
        PHK
        PLB
        PHA
        STZ $00
        LDA #$40
        STA $01
        LDA #$7F
        STA $02
        STA $05
        BRA d50f
d4ed:   PHB
        PHK
        PLB
        PHA
        LDY #$5D
        CMP #$23
        BEQ d507
d4f7:   CMP #$37
        BCS d507
d4fb:   LDY #$5C
        CMP #$0C
        BEQ d507
d501:   CMP #$24
        BCS d507
d505:   LDY #$5B
d507:   JSR $E75C
d50a:   LDY #$5A
        JSR $E766
d50f:   PLA
        REP #$21
        AND #$00FF
        ASL A
        TAX
        LDA $00
        ADC $D469,X
        REP #$10
        LDX #$2D40
        LDY #$0002
        PHA
        JSR $D61C
d528:   PLA
        CLC
        ADC #$0180
        LDY #$0002
        JSR $D61C
d533:   SEP #$30
        PLB
        RTL
)";

// $00:D80E-$00:D836 Attract_DecompressStoryGFX.
inline const char *kGfxStorySource = R"(
d80e:   PHB
        PHK
        PLB
        STZ $00
        LDA #$40
        STA $01
        LDA #$7F
        STA $02
        STA $05
        LDA #$67
        STA $0E
d821:   LDY $0E
        JSR $E772
d826:   LDA $01
        CLC
        ADC #$08
        STA $01
        INC $0E
        LDA $0E
        CMP #$69
        BNE d821
d835:   PLB
        RTL
)";

// $00:E33B-$00:E3D1: the third-background sheet to VRAM and the Mode 7
// characters.
inline const char *kGfxVramSheetSource = R"(
e33b:   JSR $E766
e33e:   REP #$30
        LDX #$00FF
e343:   LDA [$00]
        STA $2118
        INC $00
        INC $00
        LDA [$00]
        STA $2118
        INC $00
        INC $00
        LDA [$00]
        STA $2118
        INC $00
        INC $00
        LDA [$00]
        STA $2118
        INC $00
        INC $00
        DEX
        BPL e343
e36a:   SEP #$30
        RTS
e36d:   PHB
        PHK
        PLB
        LDA #$80
        STA $2115
        STZ $2116
        LDA #$78
        STA $2117
        LDY #$67
        JSR e33b
e382:   PLB
        RTL
        .db $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00
e399:   LDA #$18
        STA $02
        LDA #$80
        STA $2115
        STZ $2116
        STZ $2117
        REP #$10
        LDY #$C000
        STY $00
        LDY #$0000
e3b2:   LDA [$00],Y
        STA $2119
        INY
        LDA [$00],Y
        STA $2119
        INY
        LDA [$00],Y
        STA $2119
        INY
        LDA [$00],Y
        STA $2119
        INY
        CPY #$4000
        BNE e3b2
e3cf:   SEP #$10
        RTL
)";

// $00:E556-$00:E582 TransferFontToVRAM.
inline const char *kGfxFontSource = R"(
e556:   LDA #$02
        STA $2101
        LDA #$80
        STA $2115
        LDA #$0E
        STA $02
        REP #$30
        LDA #$7000
        STA $2116
        LDA #$8000
        STA $00
        LDX #$07FF
e574:   LDA [$00]
        STA $2118
        INC $00
        INC $00
        DEX
        BPL e574
e580:   SEP #$30
        RTL
)";
