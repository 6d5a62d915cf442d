// The iris spotlight routines of bank $00 as 65C816 source, for tests that run
// them in the interpreter next to their native translations. Each text
// assembles at the origin its name gives; the ROM tables between them
// ($00:F2FB-$00:F311 and the circle profile $00:F44B-$00:F4CB) are the tests'
// own.
#pragma once

// $00:F28B-$00:F2FA: the closing and opening starts and the shared set-up.
inline const char *kIrisStartSource = R"(
f28b:   REP #$10
        LDY #$0000
        LDX #$007E
        BRA f29d
f295:   REP #$10
        LDY #$0002
        LDX #$0000
f29d:   STY $067E
        STX $067C
        STZ $420C
        REP #$20
        LDA #$2641
        STA $4360
        STA $4370
        LDA #$F2FB
        STA $4362
        STA $4372
        SEP #$20
        STZ $4364
        STZ $4374
        STZ $4367
        STZ $4377
        LDA #$33
        STA $96
        LDA #$03
        STA $97
        LDA #$33
        STA $98
        LDA $1C
        STA $1E
        LDA $1D
        STA $1F
        LDA $1B
        BNE f2ec
f2e0:   LDA #$20
        STA $9C
        LDA #$40
        STA $9D
        LDA #$80
        STA $9E
f2ec:   SEP #$10
        JSL $00F312
f2f2:   LDA #$80
        STA $9B
        LDA #$0F
        STA $13
f2fa:   RTL
)";

// $00:F312-$00:F44A: the per-frame rebuild and the table reset.
inline const char *kIrisTableSource = R"(
f312:   PHB
        PHK
        PLB
        REP #$30
        LDA $20
        SEC
        SBC $E8
        CLC
        ADC #$000C
        STA $0E
        SEC
        SBC $067C
        STA $0674
        LDA $0E
        CLC
        ADC $067C
        STA $0676
        LDA $22
        SEC
        SBC $E2
        CLC
        ADC #$0008
        STA $0670
        LDA $067C
        STA $067A
        LDA $0E
        ASL A
        CMP #$00E0
        BCS f34f
f34c:   LDA #$00E0
f34f:   STA $06
        SEC
        SBC $0E
        STA $0A
        LDA $0E
        SEC
        SBC $0A
        STA $04
f35d:   LDA #$00FF
        STA $08
        LDA $06
        CMP $0676
        BCS f374
f369:   LDA $067A
        BEQ f371
f36e:   DEC $067A
f371:   JSR $F4CC
f374:   LDA $04
        ASL A
        CMP #$01C0
        BCS f383
f37c:   TAX
        LDA $08
        STA $7F7000,X
f383:   LDA $06
        ASL A
        CMP #$01C0
        BCS f392
f38b:   TAX
        LDA $08
        STA $7F7000,X
f392:   LDA $04
        CMP $0E
        BEQ f39f
f398:   INC $04
        DEC $06
        JMP f35d
f39f:   LDA $2137
        LDA $213F
        LDA $213D
        AND #$00FF
        CMP #$00C0
        BCC f39f
f3b0:   LDX #$0000
f3b3:   LDA $7F7000,X
        STA $1B00,X
        INX
        INX
        CPX #$01C0
        BNE f3b3
f3c1:   LDX $067E
        LDA $067C
        CLC
        ADC $F302,X
        STA $067C
        CMP $F30A,X
        BEQ f3d7
f3d3:   SEP #$30
        PLB
        RTL
f3d7:   .a16
        .i16
        SEP #$20
        LDA $067E
        BNE f3e7
f3de:   LDA #$80
        STA $13
        STA $2100
        BRA f3eb
f3e7:   JSL $00F427
f3eb:   SEP #$30
        STZ $B0
        STZ $11
        LDA $10
        CMP #$07
        BEQ f3fb
f3f7:   CMP #$10
        BNE f416
f3fb:   LDA $1B
        BNE f40c
f3ff:   LDX $8A
        LDA $7F5B00,X
        LSR A
        LSR A
        LSR A
        LSR A
        STA $012D
f40c:   LDA $0132
        CMP #$FF
        BEQ f416
f413:   STA $012C
f416:   LDA $010C
        STA $10
        CMP #$06
        BNE f423
f41f:   JSL $09C44E
f423:   SEP #$30
        PLB
        RTL
f427:   REP #$30
        LDX #$003E
        LDA #$FF00
f42f:   STA $1B00,X
        STA $1B40,X
        STA $1B80,X
        STA $1BC0,X
        STA $1C00,X
        STA $1C40,X
        STA $1C80,X
        DEX
        DEX
        BPL f42f
f448:   SEP #$30
        RTL
f44b:
)";

// $00:F4CC-$00:F53D: the window of one line pair.
inline const char *kIrisCircleSource = R"(
f4cc:   SEP #$30
        STA $4205
        STZ $4204
        LDA $067C
        STA $4206
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        REP #$20
        LDA $4214
        LSR A
        SEP #$20
        TAX
        LDY $F44B,X
        STY $0A
        STY $4202
        LDA $067C
        STA $4203
        STZ $01
        STZ $0B
        LDA $4217
        STA $00
        REP #$30
        ASL $00
        LDA $0A
        BEQ f53d
f50a:   LDA $00
        CLC
        ADC $0670
        STA $02
        LDA $0670
        SEC
        SBC $00
        STZ $00
        BMI f526
f51c:   CMP #$0100
        BCC f524
f521:   LDA #$00FF
f524:   STA $00
f526:   LDA $02
        CMP #$0100
        BCC f530
f52d:   LDA #$00FF
f530:   XBA
        ORA $00
        CMP #$FFFF
        BNE f53b
f538:   LDA #$00FF
f53b:   STA $08
f53d:   RTS
f53e:
)";
