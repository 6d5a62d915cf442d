// The OAM entry correction at $06:FEB4-$06:FF6C as 65C816 source, for tests
// whose interpreter runs reach it (the drawings that finish with it).
#pragma once

inline constexpr char kOamCorrectionCode[] =
    "PHB\nPHK\nPLB\nJSR $FEBC\nPLB\nRTL\n"
    // $FEBC
    "JSR $FF26\nPHX\nREP #$10\nLDX $90\nSTX $0C\nLDX $92\nSTX $0E\n"
    "entry: LDX $0E\nLDA $0B\nBPL size\nLDA $00,X\nAND #$02\n"
    "size: STA $00,X\nLDY #$0000\nLDX $0C\nLDA $00,X\nSEC\nSBC $07\nBPL xoff\nDEY\n"
    "xoff: CLC\nADC $02\nSTA $04\nTYA\nADC $03\nSTA $05\nJSR $FF49\nBCC yent\n"
    "LDX $0E\nINC $00,X\n"
    "yent: LDY #$0000\nLDX $0C\nINX\nLDA $00,X\nSEC\nSBC $06\nBPL yoff\nDEY\n"
    "yoff: CLC\nADC $00\nSTA $09\nTYA\nADC $01\nSTA $0A\nJSR $FF56\nBCC next\n"
    "LDA #$F0\nSTA $00,X\n"
    "next: INX\nINX\nINX\nSTX $0C\nINC $0E\nDEC $08\nBPL entry\nSEP #$10\nPLX\nRTS\n"
    // $FF26
    ".i8\nSTY $0B\nSTA $08\nLDA $0D00,X\nSTA $00\nSEC\nSBC $E8\nSTA $06\nLDA $0D20,X\nSTA $01\n"
    "LDA $0D10,X\nSTA $02\nSEC\nSBC $E2\nSTA $07\nLDA $0D30,X\nSTA $03\nRTS\n"
    // $FF49
    "REP #$20\nLDA $04\nSEC\nSBC $E2\nCMP #$0100\nSEP #$20\nRTS\n"
    // $FF56
    "REP #$20\nLDA $09\nPHA\nCLC\nADC #$0010\nSTA $09\nSEC\nSBC $E8\nCMP #$0100\nPLA\nSTA $09\n"
    "SEP #$20\nRTS\n";
