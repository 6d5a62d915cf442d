// More of the game's graphics routines of bank $00 as 65C816 source, for tests
// that run them in the interpreter next to their native translations: the item
// graphics, the sheet-set and transition loaders, the mirror-warp step and its
// tile-set routine, the slice queue and the transition conversion. Each text
// assembles at its first label; the labels sit at the routines' block starts.
#pragma once

// $00:D231-$00:D2BD LoadItemGFXIntoWRAM4BPPBuffer (8-bit index registers).
inline const char *kGfxItemSource = R"(
d231:   PHB
        PHK
        PLB
        REP #$20
        STZ $0A
        STZ $0C
        LDA #$0480
        STA $06
        SEP #$20
        LDA #$07
        JSR $D537
d246:   LDA #$07
        JSR $D537
d24b:   LDA #$03
        JSR $D537
d250:   LDY #$5F
        LDA #$04
        JSR $D54E
d257:   LDA #$03
        JSR $D553
d25c:   LDA #$01
        JSR $D553
d261:   LDA #$04
        JSR $D537
d266:   LDY #$60
        LDA #$0E
        JSR $D54E
d26d:   LDA #$07
        JSR $D553
d272:   LDY #$5F
        LDA #$02
        JSR $D54E
d279:   LDY #$54
        JSR $E766
d27e:   REP #$30
        LDA $00
        LDX #$1480
        PHA
        LDY #$0008
        JSR $D61C
d28c:   PLA
        CLC
        ADC #$0180
        LDY #$0008
        JSR $D61C
d297:   SEP #$30
        LDY #$60
        JSR $E766
d29e:   REP #$30
        LDA $00
        LDX #$2280
        PHA
        LDY #$0003
        JSR $D61C
d2ac:   PLA
        CLC
        ADC #$0180
        LDY #$0003
        JSR $D61C
d2b7:   SEP #$30
        JSR $D3C6
d2bc:   PLB
        RTL
)";

// $00:D3C6-$00:D406 LoadItemGFX_Auxiliary.
inline const char *kGfxItemAuxSource = R"(
d3c6:   LDY #$0F
        JSR $E783
d3cb:   REP #$30
        LDA $00
        LDY #$0010
        LDX #$2340
        JSR $D5CE
d3d8:   SEP #$30
        LDY #$58
        JSR $E766
d3df:   REP #$30
        LDA $00
        LDY #$0020
        LDX #$2540
        JSR $D5CE
d3ec:   SEP #$30
        LDY #$05
        JSR $E783
d3f3:   REP #$30
        LDA $00
        CLC
        ADC #$0480
        LDY #$0002
        LDX #$2DC0
        JSR $D5CE
d404:   SEP #$30
        RTS
)";

// $00:D66E-$00:D80D LoadTransAuxGFX, LoadTransAuxGFX_sprite, Gfx_LoadSpritesInner
// and ReloadPreviouslyLoadedSheets.
inline const char *kGfxSheetSetSource = R"(
d66e:   PHB
        PHK
        PLB
        STZ $00
        LDA #$60
        STA $01
        LDA #$7E
        STA $02
        REP #$30
        LDA $0AA2
        AND #$00FF
        ASL A
        ASL A
        STA $0E
        SEP #$20
d689:   LDX $0E
        LDA $DD97,X
        BEQ d69a
d690:   STA $7EC2F8
        SEP #$10
        TAY
        JSR $E78F
d69a:   SEP #$10
        LDA $01
        CLC
        ADC #$06
        STA $01
        REP #$10
d6a5:   LDX $0E
        LDA $DD98,X
        BEQ d6b6
        STA $7EC2F9
        SEP #$10
        TAY
        JSR $E78F
d6b6:   SEP #$10
        LDA $01
        CLC
        ADC #$06
        STA $01
        REP #$10
d6c1:   LDX $0E
        LDA $DD99,X
        BEQ d6d2
        STA $7EC2FA
        SEP #$10
        TAY
        JSR $E78F
d6d2:   SEP #$10
        LDA $01
        CLC
        ADC #$06
        STA $01
        REP #$10
d6dd:   LDX $0E
        LDA $DD9A,X
        BEQ d6ee
        STA $7EC2FB
        SEP #$10
        TAY
        JSR $E78F
d6ee:   SEP #$10
        LDA $01
        CLC
        ADC #$06
        STA $01
        BRA d706
d6f9:   PHB
        PHK
        PLB
        STZ $00
        LDA #$78
        STA $01
        LDA #$7E
        STA $02
d706:   REP #$30
        LDA $0AA3
        AND #$00FF
        ASL A
        ASL A
        STA $0E
        SEP #$20
d714:   LDX $0E
        LDA $DB57,X
        BEQ d71f
        STA $7EC2FC
d71f:   SEP #$10
        LDA $7EC2FC
        TAY
        JSR $E772
d729:   LDA $01
        CLC
        ADC #$06
        STA $01
        REP #$10
d732:   LDX $0E
        LDA $DB58,X
        BEQ d73d
        STA $7EC2FD
d73d:   SEP #$10
        LDA $7EC2FD
        TAY
        JSR $E772
        LDA $01
        CLC
        ADC #$06
        STA $01
        REP #$10
d750:   LDX $0E
        LDA $DB59,X
        BEQ d75b
        STA $7EC2FE
d75b:   SEP #$10
        LDA $7EC2FE
        TAY
        JSR $E772
        LDA $01
        CLC
        ADC #$06
        STA $01
        REP #$10
d76e:   LDX $0E
        LDA $DB5A,X
        BEQ d779
        STA $7EC2FF
d779:   SEP #$10
        LDA $7EC2FF
        TAY
        JSR $E772
d783:   STZ $0412
        PLB
        RTL
d788:   PHB
        PHK
        PLB
        STZ $00
        LDA #$60
        STA $01
        LDA #$7E
        STA $02
d795:   LDA $7EC2F8
        TAY
        JSR $E78F
d79d:   LDA $01
        CLC
        ADC #$06
        STA $01
        LDA $7EC2F9
        TAY
        JSR $E78F
        LDA $01
        CLC
        ADC #$06
        STA $01
        LDA $7EC2FA
        TAY
        JSR $E78F
        LDA $01
        CLC
        ADC #$06
        STA $01
        LDA $7EC2FB
        TAY
        JSR $E78F
d7ca:   STZ $00
        LDA #$78
        STA $01
        LDA #$7E
        STA $02
d7d4:   LDA $7EC2FC
        TAY
        JSR $E772
        LDA $01
        CLC
        ADC #$06
        STA $01
        LDA $7EC2FD
        TAY
        JSR $E772
        LDA $01
        CLC
        ADC #$06
        STA $01
        LDA $7EC2FE
        TAY
        JSR $E772
        LDA $01
        CLC
        ADC #$06
        STA $01
        LDA $7EC2FF
        TAY
        JSR $E772
d809:   STZ $0412
        PLB
        RTL
)";

// $00:D864-$00:D891 AnimateMirrorWarp (the jump at $D88F is to the step routine).
inline const char *kGfxMirrorWarpSource = R"(
d864:   STZ $00
        LDA #$40
        STA $01
        LDX $0200
        LDA $00D855,X
        STA $17
        STA $0710
        LDA $00D837,X
        STA $0E
        LDA $00D846,X
        STA $0F
        LDX #$00
        LDA $8A
        AND #$40
        BEQ d88c
d88a:   LDX #$08
d88c:   INC $0200
d88f:   JMP ($000E)
)";

// $00:D8FE-$00:D9B8 AnimateMirrorWarp_DecompressNewTileSets.
inline const char *kGfxMirrorWarpTileSetSource = R"(
d8fe:   PHB
        PHK
        PLB
        PHX
        REP #$30
        LDA $0AA1
        AND #$00FF
        ASL A
        ASL A
        ASL A
        TAX
        LDA $0AA2
        AND #$00FF
        ASL A
        ASL A
        TAY
        SEP #$20
d919:   LDA $DD97,Y
        BNE d921
        LDA $E076,X
d921:   STA $7EC2F8
d925:   LDA $DD98,Y
        BNE d92d
        LDA $E077,X
d92d:   STA $7EC2F9
d931:   LDA $DD99,Y
        BNE d939
        LDA $E078,X
d939:   STA $7EC2FA
d93d:   LDA $DD9A,Y
        BNE d945
        LDA $E079,X
d945:   STA $7EC2FB
        REP #$20
        LDA $0AA3
        AND #$00FF
        ASL A
        ASL A
        TAY
        SEP #$20
d956:   LDA $DB57,Y
        BEQ d95f
        STA $7EC2FC
d95f:   LDA $DB58,Y
        BEQ d968
        STA $7EC2FD
d968:   LDA $DB59,Y
        BEQ d971
        STA $7EC2FE
d971:   LDA $DB5A,Y
        BEQ d97a
        STA $7EC2FF
d97a:   SEP #$10
        PLX
        LDA $00D8EF,X
        STA $08
        LDA $00D8EE,X
        TAY
        LDA #$7F
        JSR $E78B
d98d:   LDA $01
        CLC
        ADC #$06
        STA $01
        LDY $08
        JSR $E78F
d999:   PLB
        LDA #$7F
        STA $02
        STA $05
        REP #$30
        LDY #$0040
        LDA #$4000
        LDX #$0000
        JSR $DF4F
d9ae:   LDY #$0040
        LDA $03
        JSR $DFB8
d9b6:   SEP #$30
        RTL
)";

// $00:DEFF-$00:DF4E Graphics_IncrementalVRAMUpload and PrepTransAuxGfx.
inline const char *kGfxTransitionSource = R"(
deff:   LDX $0412
        CPX #$10
        BEQ df19
df06:   LDA $00DEDF,X
        STA $19
        STZ $0118
        LDA $00DEEF,X
        STA $0119
        INC $0412
df19:   RTL
df1a:   LDA #$7E
        STA $02
        STA $05
        REP #$30
        LDY #$0040
        LDA #$6000
        LDX #$0000
        JSR $DF4F
df2e:   LDY #$00C0
        LDA $0AA2
        AND #$00FF
        CMP #$0020
        BCC df47
df3c:   LDY #$0080
        LDA $03
        JSR $DF4F
df44:   LDY #$0040
df47:   LDA $03
        JSR $DFB8
df4c:   SEP #$30
        RTL
)";
