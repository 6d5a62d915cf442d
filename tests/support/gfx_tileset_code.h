// The game's tile-set routines of bank $00 as 65C816 source, for tests that run
// them in the interpreter next to their native translations: the sprite sheet
// set swap, the tile-set initialisation, the default and file-select loaders,
// the sprite and background sheet loaders, the high 3bpp-to-4bpp expansion, the
// common sprite sheets and the decompressor's byte fetch. Each text assembles
// at the origin its first label gives.
#pragma once

// $00:E031-$00:E072 LoadNewSpriteGFXSet (the 16-bit expansions at $00:DF4F and
// $00:DFB8 are in kGfxExpandBank7FSource).
inline const char *kGfxSpriteSetSwapSource = R"(
e031:   LDA #$7E
        STA $02
        STA $05
        REP #$31
        LDA #$7800
        LDX #$0000
        LDY #$00C0
        JSR $DFB8
e045:   LDY #$0040
        LDA $7EC2FF
        AND #$00FF
        CMP #$0052
        BEQ e06b
e054:   CMP #$0053
        BEQ e06b
e059:   CMP #$005A
        BEQ e06b
e05e:   CMP #$005B
        BEQ e06b
e063:   LDA $03
        JSR $DFB8
e068:   SEP #$30
        RTL
        .a16
        .i16
e06b:   LDA $03
        JSR $DF4F
e070:   SEP #$30
        RTL
)";

// $00:E19B-$00:E2CF InitializeTilesets.
inline const char *kGfxInitializeTilesetsSource = R"(
e19b:   PHB
        PHK
        PLB
        LDA #$80
        STA $2115
        STZ $2116
        LDA #$44
        STA $2117
        JSR $E6B7
e1ae:   REP #$30
        LDA $0AA3
        AND #$00FF
        ASL A
        ASL A
        TAY
        SEP #$20
        LDA $DB57,Y
        BEQ e1c4
        STA $7EC2FC
e1c4:   LDA $7EC2FC
        STA $09
        LDA $DB58,Y
        BEQ e1d3
        STA $7EC2FD
e1d3:   LDA $7EC2FD
        STA $08
        LDA $DB59,Y
        BEQ e1e2
        STA $7EC2FE
e1e2:   LDA $7EC2FE
        STA $07
        LDA $DB5A,Y
        BEQ e1f1
        STA $7EC2FF
e1f1:   LDA $7EC2FF
        STA $06
        SEP #$10
        LDA #$7E
        STA $02
        LDY $09
        LDX #$78
        JSR $E583
e204:   LDY $08
        LDX #$7E
        JSR $E583
e20b:   LDY $07
        LDX #$84
        JSR $E583
e212:   LDY $06
        LDX #$8A
        JSR $E583
e219:   REP #$30
        LDA #$2000
        STA $2116
        LDA $0AA1
        AND #$00FF
        ASL A
        ASL A
        ASL A
        TAY
        LDA $0AA2
        AND #$00FF
        ASL A
        ASL A
        TAX
        SEP #$20
        LDA $E073,Y
        STA $0D
        LDA $E074,Y
        STA $0C
        LDA $E075,Y
        STA $0B
        LDA $DD97,X
        BNE e24d
        LDA $E076,Y
e24d:   STA $7EC2F8
        STA $0A
        LDA $DD98,X
        BNE e25b
        LDA $E077,Y
e25b:   STA $7EC2F9
        STA $09
        LDA $DD99,X
        BNE e269
        LDA $E078,Y
e269:   STA $7EC2FA
        STA $08
        LDA $DD9A,X
        BNE e277
        LDA $E079,Y
e277:   STA $7EC2FB
        STA $07
        LDA $E07A,Y
        STA $06
        SEP #$10
        LDA #$07
        STA $0F
        LDY $0D
        JSR $E609
e28d:   DEC $0F
        LDY $0C
        JSR $E609
e294:   DEC $0F
        LDY $0B
        JSR $E609
e29b:   DEC $0F
        LDA #$7E
        LDY $0A
        LDX #$60
        JSR $E60D
e2a6:   DEC $0F
        LDA #$7E
        LDY $09
        LDX #$66
        JSR $E60D
e2b1:   DEC $0F
        LDA #$7E
        LDY $08
        LDX #$6C
        JSR $E60D
e2bc:   DEC $0F
        LDA #$7E
        LDY $07
        LDX #$72
        JSR $E60D
e2c7:   DEC $0F
        LDY $06
        JSR $E609
e2ce:   PLB
        RTL
)";

// $00:E2D0-$00:E33A LoadDefaultGraphics.
inline const char *kGfxDefaultGraphicsSource = R"(
e2d0:   PHB
        PHK
        PLB
        LDA #$80
        STA $2115
        LDA $CFF3
        STA $02
        LDA $D0D2
        STA $01
        LDA $D1B1
        STA $00
        REP #$20
        LDA #$4000
        STA $2116
        LDY #$40
e2f1:   LDX #$0E
e2f3:   LDA [$00]
        STA $2118
        XBA
        ORA [$00]
        AND #$00FF
        STA $BF,X
        INC $00
        INC $00
        DEX
        DEX
        BPL e2f3
e308:   LDX #$0E
e30a:   LDA [$00]
        AND #$00FF
        STA $BD
        ORA $BF,X
        XBA
        ORA $BD
        STA $2118
        INC $00
        DEX
        DEX
        BPL e30a
e31f:   DEY
        BNE e2f1
e322:   LDA #$7000
        STA $2116
        LDY #$6A
        SEP #$20
        JSR $E33B
e32f:   LDY #$6B
        JSR $E33B
e334:   LDY #$69
        JSR $E33B
e339:   PLB
        RTL
)";

// $00:E384-$00:E398 bank_00_E384.
inline const char *kGfxCommonSpritesToVramSource = R"(
e384:   PHB
        PHK
        PLB
        LDA #$80
        STA $2115
        STZ $2116
        LDA #$44
        STA $2117
        JSR $E6B7
e397:   PLB
        RTL
)";

// $00:E4E9-$00:E555 LoadFileSelectGraphics.
inline const char *kGfxFileSelectGraphicsSource = R"(
e4e9:   LDA #$02
        STA $2101
        LDA #$80
        STA $2115
        STZ $2116
        LDA #$50
        STA $2117
        PHB
        PHK
        PLB
        LDY #$5E
        JSR $E766
e503:   REP #$20
        LDY #$3F
        JSR $E5AF
e50a:   LDY #$5F
        JSR $E766
e50f:   REP #$20
        LDY #$3F
        JSR $E5AF
        .a8
e516:   PLB
        LDA #$0E
        STA $02
        REP #$30
        LDA #$7000
        STA $2116
        LDA #$8000
        STA $00
        LDX #$07FF
e52b:   LDA [$00]
        STA $2118
        INC $00
        INC $00
        DEX
        BPL e52b
e537:   SEP #$30
        PHB
        PHK
        PLB
        LDY #$6B
        JSR $E766
e541:   REP #$30
        LDX #$02FF
e546:   LDA [$00]
        STA $2118
        INC $00
        INC $00
        DEX
        BPL e546
e552:   SEP #$30
        PLB
        RTL
)";

// $00:E583-$00:E63B LoadSpriteGraphics, Do3To4High, LoadBackgroundGraphics and
// bank_00_E60D (Do3To4Low follows at $00:E63C, kGfxDo3To4LowSource).
inline const char *kGfxSheetLoadersSource = R"(
e583:   STZ $00
        STX $01
        PHY
        JSR $E772
e58b:   REP #$20
        LDY #$3F
        PLX
        CPX #$52
        BEQ e5af
e594:   CPX #$53
        BEQ e5af
e598:   CPX #$5A
        BEQ e5af
e59c:   CPX #$5B
        BEQ e5af
e5a0:   CPX #$5C
        BEQ e5af
e5a4:   CPX #$5E
        BEQ e5af
e5a8:   CPX #$5F
        BEQ e5af
e5ac:   JMP $E63C
        .a16
        .i8
e5af:   LDX #$0E
e5b1:   LDA [$00]
        STA $2118
        XBA
        ORA [$00]
        AND #$00FF
        STA $BF,X
        INC $00
        INC $00
        DEX
        DEX
        LDA [$00]
        STA $2118
        XBA
        ORA [$00]
        AND #$00FF
        STA $BF,X
        INC $00
        INC $00
        DEX
        DEX
        BPL e5b1
e5d9:   LDX #$0E
e5db:   LDA [$00]
        AND #$00FF
        STA $BD
        ORA $BF,X
        XBA
        ORA $BD
        STA $2118
        INC $00
        DEX
        DEX
        LDA [$00]
        AND #$00FF
        STA $BD
        ORA $BF,X
        XBA
        ORA $BD
        STA $2118
        INC $00
        DEX
        DEX
        BPL e5db
e603:   DEY
        BPL e5af
e606:   SEP #$20
        RTS
e609:   LDA #$7F
        LDX #$40
e60d:   STZ $00
        STX $01
        STA $02
        JSR $E78F
e616:   REP #$20
        LDY #$3F
        LDX $0AA1
        CPX #$20
        BCC e636
e621:   LDX $0F
        CPX #$07
        BEQ e5af
e627:   CPX #$02
        BEQ e5af
e62b:   CPX #$04
        BEQ e5af
e62f:   CPX #$03
        BNE e63c
e633:   JMP $E5AF
e636:   LDX $0F
        CPX #$04
        BCS e633
e63c:
)";

// $00:E6B7-$00:E75B LoadCommonSprites (entered with 8-bit A, or 16-bit A for
// its second variant: the three table loads are then word loads).
inline const char *kGfxCommonSpritesSource = R"(
e6b7:   LDY $0AA4
        LDA $CFF3,Y
        STA $02
        LDA $D0D2,Y
        STA $01
        LDA $D1B1,Y
        STA $00
        REP #$20
        LDY #$40
e6cd:   LDX #$0E
e6cf:   LDA [$00]
        STA $2118
        XBA
        ORA [$00]
        AND #$00FF
        STA $BF,X
        INC $00
        INC $00
        DEX
        DEX
        LDA [$00]
        STA $2118
        XBA
        ORA [$00]
        AND #$00FF
        STA $BF,X
        INC $00
        INC $00
        DEX
        DEX
        BPL e6cf
e6f7:   LDX #$0E
e6f9:   LDA [$00]
        AND #$00FF
        STA $BD
        ORA $BF,X
        XBA
        ORA $BD
        STA $2118
        INC $00
        DEX
        DEX
        LDA [$00]
        AND #$00FF
        STA $BD
        ORA $BF,X
        XBA
        ORA $BD
        STA $2118
        INC $00
        DEX
        DEX
        BPL e6f9
e721:   DEY
        BNE e6cd
e724:   SEP #$20
        LDA $10
        CMP #$01
        BNE e744
e72c:   STZ $0F
        LDY #$5E
        STY $06
        LDA #$7F
        STA $02
        LDX #$40
        JSR $E583
e73b:   LDY #$5F
        STY $06
        LDX #$40
        JMP $E583
e744:   LDY #$06
        LDA $CFF3,Y
        STA $02
        LDA $D0D2,Y
        STA $01
        LDA $D1B1,Y
        STA $00
        LDY #$7F
        REP #$20
        JMP $E63C
e75c:
)";
