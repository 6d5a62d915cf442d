// The game's sprite-line, white-flash, boss-shell and warp-shadow palette
// filters of bank $00 as 65C816 source, for tests that run them in the
// interpreter next to their native translations, and the HDMA table fill they
// call, written from its documented behaviour (the colour step and the
// restores they call are in palette_game_code.h). Each text assembles at the
// origin its name gives; labels are the block addresses.
#pragma once

// $00:EBC5-$00:ED7B: the sprite-line filters, the shell filter and the
// warp-shadow filter (their steps end in the palette history's tail at
// $00:EB98). The three words at $00:ECC4 (the warp shadows' first colour
// offsets) are zero here: tests put their own.
inline const char *kSpriteLineShellSource = R"(
ebc5:   LDA #$02
        STA $1D
        LDA #$30
        STA $9A
        BRA ebd3
ebcf:   LDA #$01
        STA $1D
ebd3:   REP #$20
        LDA #$0000
        LDX #$0E
ebda:   STA $7EC6A0,X
        DEX
        DEX
        BPL ebda
ebe2:   STA $7EC007
        LDA #$0002
        STA $7EC009
        SEP #$20
        INC $15
        RTL
ebf2:   REP #$20
        LDX #$0E
ebf6:   LDA $7EC4A0,X
        STA $7EC6A0,X
        DEX
        DEX
        BPL ebf6
ec02:   SEP #$20
        STZ $1D
        LDA #$20
        STA $9A
        INC $15
ec0c:   RTL
ec0d:   JSL $00EC17
ec11:   LDA $7EC007
        BEQ ec0c
ec17:   REP #$30
        LDX #$E88C
        LDA $7EC007
        CMP #$0010
        BCC ec27
ec25:   INX
        INX
ec27:   STX $B7
        AND #$000F
        ASL A
        TAX
        LDA $0098C0,X
        STA $0C
        PHB
        PHK
        PLB
        LDA $7EC009
        TAX
        LDA $E880,X
        STA $06
        LDA $E884,X
        STA $08
        LDA $E888,X
        STA $0A
        LDX #$01A0
        LDA #$01B0
        JMP $EB98
ec54:   .i8
        REP #$20
        LDX #$0E
ec58:   LDA $7EC380,X
        STA $7EC580,X
        DEX
        DEX
        BPL ec58
ec64:   LDA #$0000
        STA $7EC007
        STA $7EC009
        SEP #$20
        INC $15
        INC $B0
        RTL
ec76:   STZ $1D
        RTL
ec79:   LDA $B0
        BEQ ec54
        JSL $00EC87
ec81:   LDA $7EC007
        BEQ ec76
ec87:   REP #$30
        LDX #$E88C
        LDA $7EC007
        CMP #$0010
        BCC ec97
ec95:   INX
        INX
ec97:   STX $B7
        AND #$000F
        ASL A
        TAX
        LDA $0098C0,X
        STA $0C
        PHB
        PHK
        PLB
        LDA $7EC009
        TAX
        LDA $E880,X
        STA $06
        LDA $E884,X
        STA $08
        LDA $E888,X
        STA $0A
        LDX #$0080
        LDA #$0090
        JMP $EB98
ecc4:   .dw $0000, $0000, $0000
ecca:   .a8
        .i8
        PHX
        TXA
        ASL A
        TAX
        REP #$20
        LDA $7EC019,X
        STA $7EC007
        LDA $7EC01F,X
        STA $7EC009
        LDA $00ECC4,X
        STA $00
        CLC
        ADC #$0010
        STA $02
        REP #$10
        JSR ed19
ecf1:   LDA $7EC007
        BEQ ecfa
ecf7:   JSR ed19
ecfa:   SEP #$30
        PLX
        PHX
        TXA
        ASL A
        TAX
        REP #$20
        LDA $7EC007
        STA $7EC019,X
        LDA $7EC009
        STA $7EC01F,X
        SEP #$20
        PLX
        INC $15
        RTL
ed19:   .a16
        .i16
        LDY #$E88C
        LDA $7EC007
        CMP #$0010
        BCC ed27
ed25:   INY
        INY
ed27:   STY $B7
        AND #$000F
        ASL A
        TAX
        LDA $0098C0,X
        STA $0C
        PHB
        PHK
        PLB
        LDA $7EC009
        TAX
        LDA $E880,X
        STA $06
        LDA $E884,X
        STA $08
        LDA $E888,X
        STA $0A
        LDX $00
        PHX
        LDA $02
        PHA
        JSR $EACE
ed54:   PLA
        STA $02
        PLX
        STX $00
        PLB
        LDA $7EC007
        INC A
        STA $7EC007
        CMP #$001F
        BNE ed7b
ed69:   LDA #$0000
        STA $7EC007
        LDA $7EC009
        EOR #$0002
        STA $7EC009
ed7b:   RTS
ed7c:
)";

// $00:EE78-$00:EF96: the white flashes. The bytes of other routines between
// them are zeros here.
inline const char *kWhiteFlashSource = R"(
ee78:   REP #$20
        LDA #$7FFF
        LDX #$00
ee7f:   STA $7EC300,X
        STA $7EC340,X
        STA $7EC380,X
        STA $7EC3C0,X
        STA $7EC400,X
        STA $7EC440,X
        STA $7EC480,X
        STA $7EC4C0,X
        INX
        INX
        CPX #$40
        BNE ee7f
eea5:   LDA $7EC500
        STA $7EC540
        LDA #$0000
        STA $7EC007
        LDA #$0002
        STA $7EC009
        LDA $8A
        CMP #$001B
        BNE eed5
eec2:   LDA #$0000
        STA $7EC300
        STA $7EC340
        STA $7EC500
        STA $7EC540
eed5:   SEP #$20
        LDA #$08
        STA $06BB
        STZ $06BA
        RTL
        .db $00, $00, $00, $00
eee4:   SEP #$30
        RTL
        .db $00, $00, $00, $00, $00, $00, $00, $00, $00, $00
eef1:   REP #$30
        LDA $7EC009
        CMP #$00FF
        BEQ eee4
eefc:   CMP #$0002
        BNE ef15
ef01:   LDX #$0040
        LDA #$01B0
        JSR $EDCA
ef0a:   LDX #$01C0
        LDA #$01E0
        JSR $EDCA
ef13:   BRA ef27
ef15:   LDX #$0040
        LDA #$01B0
        JSR $EE21
ef1e:   LDX #$01C0
        LDA #$01E0
        JSR $EE21
ef27:   LDA $7EC540
        STA $7EC500
        LDA $7EC009
        BNE ef56
ef35:   LDA $7EC007
        INC A
        STA $7EC007
        CMP #$0042
        BNE ef51
ef43:   LDA #$00FF
        STA $7EC009
        SEP #$20
        LDA #$20
        STA $06BB
ef51:   SEP #$30
ef53:   INC $15
        RTL
ef56:   .a16
        LDA $7EC007
        INC A
        STA $7EC007
        CMP #$001F
        BNE ef51
ef64:   LDA $7EC009
        EOR #$0002
        STA $7EC009
        SEP #$30
        LDA $10
        CMP #$15
        BNE ef89
ef77:   STZ $420C
        STZ $9B
        LDX #$3E
        REP #$20
        LDA #$0778
        JSL $00FE3E
ef87:   INC $15
ef89:   RTL
ef8a:   REP #$30
        LDX #$0040
        LDA #$0200
        JSR $EDCA
ef95:   BRA ef27
ef97:
)";

// $00:FE3E: fills the seven 64-byte stripes of $1B00-$1CBF from offset X (8-bit)
// down with the word in A, then enables HDMA channels 6 and 7 in the shadow.
inline const char *kHdmaFillSource = R"(
        .a16
        .i8
fill:   STA $1B00,X
        STA $1B40,X
        STA $1B80,X
        STA $1BC0,X
        STA $1C00,X
        STA $1C40,X
        STA $1C80,X
        DEX
        DEX
        BPL fill
        SEP #$20
        LDA #$C0
        STA $9B
        RTL
)";
