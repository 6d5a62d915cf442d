// The game's palette routines of bank $00 as 65C816 source, for tests that run
// them in the interpreter next to their native translations: the fade step and
// the colour steps over a range ($00:E90C-$00:EB28), the text-box palette reset
// and the palette history ($00:EB29-$00:EBC4), the intro and entrance fades and
// the additive and subtractive restores ($00:ED7C-$00:EE77), and the strict
// background restores ($00:F135-$00:F182). Each text assembles at the origin its
// name gives. The step tables at $00:E880-$00:E90B are data the tests supply.
#pragma once

// One colour of a fade range at X: skipped when its target word is 0, otherwise
// each component stepped as the mask table decides. Label prefix p.
#define PALETTE_RANGE_COLOUR(p)    \
  p "loop:  LDA $7EC500,X\n"       \
    "       STA $04\n"             \
    "       LDA $7EC300,X\n"       \
    "       BEQ " p "skip\n"       \
    "       AND #$001F\n"          \
    "       ASL A\n"               \
    "       ASL A\n"               \
    "       TAY\n"                 \
    "       LDA ($B7),Y\n"         \
    "       AND $0C\n"             \
    "       BNE " p "green\n"      \
    "       LDA $04\n"             \
    "       CLC\n"                 \
    "       ADC $06\n"             \
    "       STA $04\n"             \
  p "green: LDA $7EC300,X\n"       \
    "       AND #$03E0\n"          \
    "       LSR A\n"               \
    "       LSR A\n"               \
    "       LSR A\n"               \
    "       TAY\n"                 \
    "       LDA ($B7),Y\n"         \
    "       AND $0C\n"             \
    "       BNE " p "blue\n"       \
    "       LDA $04\n"             \
    "       CLC\n"                 \
    "       ADC $08\n"             \
    "       STA $04\n"             \
  p "blue:  LDA $7EC301,X\n"       \
    "       AND #$007C\n"          \
    "       TAY\n"                 \
    "       LDA ($B7),Y\n"         \
    "       AND $0C\n"             \
    "       BNE " p "store\n"      \
    "       LDA $04\n"             \
    "       CLC\n"                 \
    "       ADC $0A\n"             \
    "       STA $04\n"             \
  p "store: LDA $04\n"             \
    "       STA $7EC500,X\n"

// $00:E90C-$00:E9DE.
inline const char *kPaletteFadeSource =
    // $E90C: the fade step on even frames only.
    "e90c:  SEP #$20\n"
    "       LDA $1A\n"
    "       LSR A\n"
    "       BCC e914\n"
    "       RTL\n"
    // $E914: one fade step.
    "e914:  REP #$30\n"
    "       LDX #$E88C\n"
    "       LDA $7EC007\n"
    "       CMP #$0010\n"
    "       BCC e924\n"
    "       INX\n"
    "       INX\n"
    "e924:  STX $B7\n"
    "       AND #$000F\n"
    "       ASL A\n"
    "       TAX\n"
    "       LDA $98C0,X\n"
    "       STA $0C\n"
    "       PHB\n"
    "       PHK\n"
    "       PLB\n"
    "       LDA $7EC009\n"
    "       TAX\n"
    "       LDA $E880,X\n"
    "       STA $06\n"
    "       LDA $E884,X\n"
    "       STA $08\n"
    "       LDA $E888,X\n"
    "       STA $0A\n"
    "       LDX #$0040\n"
    "       JSR $E9E4\n"
    // Colour 0, whatever its target.
    "       LDA $7EC500\n"
    "       STA $04\n"
    "       LDA $7EC300\n"
    "       AND #$001F\n"
    "       ASL A\n"
    "       ASL A\n"
    "       TAY\n"
    "       LDA ($B7),Y\n"
    "       AND $0C\n"
    "       BNE e96a\n"
    "       LDA $04\n"
    "       CLC\n"
    "       ADC $06\n"
    "       STA $04\n"
    "e96a:  LDA $7EC300\n"
    "       AND #$03E0\n"
    "       LSR A\n"
    "       LSR A\n"
    "       LSR A\n"
    "       TAY\n"
    "       LDA ($B7),Y\n"
    "       AND $0C\n"
    "       BNE e982\n"
    "       LDA $04\n"
    "       CLC\n"
    "       ADC $08\n"
    "       STA $04\n"
    "e982:  LDA $7EC301\n"
    "       AND #$007C\n"
    "       TAY\n"
    "       LDA ($B7),Y\n"
    "       AND $0C\n"
    "       BNE e997\n"
    "       LDA $04\n"
    "       CLC\n"
    "       ADC $0A\n"
    "       STA $04\n"
    "e997:  LDA $04\n"
    "       STA $7EC500\n"
    "       PLB\n"
    "       LDA $7EC009\n"
    "       BNE e9ce\n"
    "       LDA $7EC007\n"
    "       INC A\n"
    "       STA $7EC007\n"
    "       CMP $7EC00B\n"
    "       BNE e9c9\n"
    "e9b3:  LDA $7EC009\n"
    "       EOR #$0002\n"
    "       STA $7EC009\n"
    "       LDA #$0000\n"
    "       STA $7EC007\n"
    "       SEP #$20\n"
    "       INC $B0\n"
    "e9c9:  SEP #$30\n"
    "       INC $15\n"
    "       RTL\n"
    "       .a16\n"
    "       .i16\n"
    "e9ce:  LDA $7EC007\n"
    "       CMP $7EC00B\n"
    "       BEQ e9b3\n"
    "       DEC A\n"
    "       STA $7EC007\n"
    "       BRA e9c9\n";

// $00:E9E4: the fade step's colours 32-215 and 224-239 (16-bit A and X).
inline const char *kPaletteFadeRangeSource =
    "       .a16\n"
    "       .i16\n"
    "e9e4:\n" PALETTE_RANGE_COLOUR("r1")
    "r1skip: INX\n"
    "       INX\n"
    "       CPX #$01B0\n"
    "       BCC r1loop\n"
    "       BNE ea42\n"
    "       LDX #$01C0\n"
    "ea42:  CPX #$01E0\n"
    "       BNE r1loop\n"
    "       RTS\n";

// $00:EACE: the colour step from X up to the end offset A (16-bit A and X).
inline const char *kPaletteColourRangeSource =
    "       .a16\n"
    "       .i16\n"
    "eace:  STA $0E\n" PALETTE_RANGE_COLOUR("r2")
    "r2skip: INX\n"
    "       INX\n"
    "       CPX $0E\n"
    "       BNE r2loop\n"
    "       RTS\n";

#undef PALETTE_RANGE_COLOUR

// $00:EB29-$00:EBC4.
inline const char *kPaletteTextBoxSource = R"(
eb29:   REP #$20
        LDA #$0000
        STA $7EC520
        STA $7EC522
        STA $7EC524
        STA $7EC526
        STA $7EC528
        STA $7EC52A
        STA $7EC52C
        STA $7EC52E
        STA $7EC007
        LDA #$0002
        STA $7EC009
        SEP #$20
        INC $15
        RTL
eb5e:   REP #$30
        LDX #$E88C
        LDA $7EC007
        CMP #$0010
        BCC eb6e
        INX
        INX
eb6e:   STX $B7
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
        LDX #$0020
        LDA #$0030
eb98:   JSR $EACE
        PLB
        LDA $7EC007
        INC A
        STA $7EC007
        CMP #$001F
        BNE ebc0
        LDA #$0000
        STA $7EC007
        LDA $7EC009
        EOR #$0002
        STA $7EC009
        BEQ ebc0
        INC $27
ebc0:   SEP #$30
        INC $15
        RTL
)";

// The restores' colour loop; ADD is "CLC\nADC" or "SEC\nSBC". Label prefix p.
#define PALETTE_RESTORE(p, ADD)   \
  p ":    STA $0E\n"              \
  p "loop: LDA $7EC500,X\n"       \
    "       TAY\n"                \
    "       AND #$001F\n"         \
    "       STA $08\n"            \
    "       TYA\n"                \
    "       AND #$03E0\n"         \
    "       STA $0A\n"            \
    "       TYA\n"                \
    "       AND #$7C00\n"         \
    "       STA $0C\n"            \
    "       LDA $7EC300,X\n"      \
    "       AND #$001F\n"         \
    "       CMP $08\n"            \
    "       BEQ " p "green\n"     \
    "       TYA\n"                \
    "       " ADD " #$0001\n"     \
    "       TAY\n"                \
  p "green: LDA $7EC300,X\n"      \
    "       AND #$03E0\n"         \
    "       CMP $0A\n"            \
    "       BEQ " p "blue\n"      \
    "       TYA\n"                \
    "       " ADD " #$0020\n"     \
    "       TAY\n"                \
  p "blue: LDA $7EC300,X\n"       \
    "       AND #$7C00\n"         \
    "       CMP $0C\n"            \
    "       BEQ " p "store\n"     \
    "       TYA\n"                \
    "       " ADD " #$0400\n"     \
    "       TAY\n"                \
  p "store: TYA\n"                \
    "       STA $7EC500,X\n"      \
    "       INX\n"                \
    "       INX\n"                \
    "       CPX $0E\n"            \
    "       BNE " p "loop\n"      \
    "       RTS\n"

// $00:ED7C-$00:EE77: the intro and entrance fades, then the additive
// ($00:EDCA) and the subtractive ($00:EE21) restore.
inline const char *kPaletteRestoreSource =
    "ed7c:  REP #$30\n"
    "       LDA #$01A0\n"
    "       LDX #$0100\n"
    "       JSR edca\n"
    "       LDX #$00C0\n"
    "       LDA #$0100\n"
    "       BRA eda0\n"
    "ed8f:  REP #$30\n"
    "       LDA #$00C0\n"
    "       LDX #$0040\n"
    "       JSR edca\n"
    "       LDX #$0040\n"
    "       LDA #$00C0\n"
    "eda0:  JSR edca\n"
    "       SEP #$30\n"
    "       LDA $7EC007\n"
    "       DEC A\n"
    "       STA $7EC007\n"
    "       INC $15\n"
    "       RTL\n"
    "edb1:  REP #$30\n"
    "       LDA #$00C0\n"
    "       LDX #$00B0\n"
    "       JSR edca\n"
    "       LDX #$00D0\n"
    "       LDA #$00E0\n"
    "       JSR ee21\n"
    "       SEP #$30\n"
    "       INC $15\n"
    "       RTL\n"
    "       .a16\n"
    "       .i16\n"
    PALETTE_RESTORE("edca", "CLC\n       ADC")
    PALETTE_RESTORE("ee21", "SEC\n       SBC");

#undef PALETTE_RESTORE

// $00:F132-$00:F182: the strict background restores, after the plain return
// (SEP #$30, RTL) at $F132 that the subtractive one takes when its fade has
// ended.
inline const char *kPaletteStrictSource = R"(
f132:   SEP #$30
        RTL
f135:   REP #$30
        LDA $7EC009
        CMP #$00FF
        BEQ f132
        PHB
        PHK
        PLB
        LDX #$0040
        LDA #$0100
        JSR $EE21
        PLB
        LDA $7EC007
        INC A
        STA $7EC007
        CMP #$0020
        BNE f164
        LDA #$00FF
        STA $7EC009
        STZ $1D
f164:   SEP #$30
        INC $15
        RTL
f169:   REP #$30
        PHB
        PHK
        PLB
        LDX #$0040
        LDA #$0100
        JSR $EDCA
        PLB
        LDA $7EC007
        INC A
        STA $7EC007
        BRA f164
)";
