// The player's velocity step of bank $07 as 65C816 source, for tests that run
// it in the interpreter next to the native translation. Each text assembles at
// the origin its name gives; the tests supply the speed table ($07:E227) and
// the conveyor tables ($07:E5E4-$07:E5EF) themselves.
#pragma once

// $07:E245-$07:E36F: Ruza_HandleVelocity up to its run into $07:E373.
inline const char *kHandleVelocitySource = R"(
e245:   PHB
        PHK
        PLB
        LDA $11
        CMP #$02
        BNE chk7b
        LDA $10
        CMP #$0E
        BEQ frozen
chk7b:  LDA $0B7B
        BEQ moving
frozen: LDA $20
        STA $00
        STA $3E
        LDA $22
        STA $01
        STA $3F
        LDA $21
        STA $02
        STA $40
        LDA $23
        STA $03
        STA $41
        JMP $E3E0
moving: LDA $5D
        CMP #$04
        BEQ swim
        LDA $034A
        BEQ noice
        LDA $0372
        BEQ swim
        LDA #$18
        STA $00
        BRA clear
swim:   JMP $E42A
noice:  LDA $0372
        BEQ walk
        STZ $57
        LDA $02F1
        CMP #$10
        BCS walk
        JMP $E545
walk:   LDA $0316
        ORA $0317
        CMP #$0F
        BNE index
        BRL $E402
index:  LDA $5E
        LDY $0351
        BEQ storei
        CMP #$10
        BNE not10
        LDA #$16
        BRA storei
not10:  CMP #$0C
        BNE not0c
        LDA #$0E
        BRA storei
not0c:  LDA #$0C
storei: STA $00
clear:  STZ $0027
        STZ $0028
        STZ $0068
        STZ $0069
        LDX $00
        LDA $67
        AND #$0C
        BEQ axis1
        LDA $67
        AND #$03
        BEQ axis1
        INX
axis1:  LDA $5B
        BEQ pit0
        CMP #$03
        BNE plain
        LDA $57
        CMP #$30
        BCC below30
        LDA #$20
        BRA addtab
below30: ADC #$08
        BRA addtab
plain:  LDA $57
addtab: STA $57
        CLC
        ADC $E227,X
        BRA speed
pit0:   LDA $57
        BNE addend
        LDA $E227,X
        BRA speed
addend: LDX #$0A
        LDY $11
        CPY #$08
        BEQ stairs
        CPY #$10
        BEQ stairs
        LDX #$02
stairs: CMP #$01
        BNE not1
        LDA $E227,X
        INC A
        BRA speed
not1:   CMP #$10
        BCC step
        STZ $57
        STZ $5E
        LDA $E227,X
        BRA speed
step:   INC A
        STA $57
speed:  STA $0A
        STA $0B
        LDA #$03
        STA $0C
        LDA #$02
        STA $0D
        LDX #$01
sign:   LDA $67
        AND $0C
        BEQ next
        AND $0D
        BEQ keep
        LDA $0A,X
        EOR #$FF
        INC A
        STA $0A,X
keep:   LDA $0A,X
        STA $27,X
next:   ASL $0C
        ASL $0C
        ASL $0D
        ASL $0D
        DEX
        BPL sign
        LDA #$FF
        STA $0029
        STA $0024
        STA $0025
        STZ $002C
        BRA $E373
end:
)";

// $07:E370-$07:E405: Ruza_MovePosition, bank_07_E3DD and
// Ruza_HandleVelocityAndSandDrag.
inline const char *kMovePositionSource = R"(
e370:   PHB
        PHK
        PLB
e373:   LDA $20
        STA $00
        STA $3E
        LDA $22
        STA $01
        STA $3F
        LDA $21
        STA $02
        STA $40
        LDA $23
        STA $03
        STA $41
        LDA $5D
        CMP #$0A
        BEQ move
        LDA $02F5
        CMP #$02
        BEQ e3e0
move:   LDA $4D
        BEQ flat
        LDX #$02
        BRA axis
flat:   LDX #$01
axis:   TXA
        ASL A
        TAY
        LDA $27,X
        ASL A
        ASL A
        ASL A
        ASL A
        CLC
        ADC $2A,X
        STA $2A,X
        LDA $27,X
        PHP
        LSR A
        LSR A
        LSR A
        LSR A
        CMP #$08
        BCC whole
        ORA #$F0
whole:  PLP
        ADC $0020,Y
        STA $0020,Y
        LDA #$00
        BIT $27,X
        BPL high
        LDA #$FF
high:   ADC $0021,Y
        STA $0021,Y
        DEX
        BPL axis
e3d5:   JSR $E595
        JSR $E5F0
        BRA e3e0
e3dd:   PHB
        PHK
        PLB
e3e0:   REP #$20
        LDA $20
        CLC
        ADC $0B7E
        STA $20
        LDA $22
        CLC
        ADC $0B7C
        STA $22
        SEP #$20
        LDA $20
        SEC
        SBC $00
        STA $30
        LDA $22
        SEC
        SBC $01
        STA $31
e402:   SEP #$20
        PLB
        RTL
)";

// $07:E545-$07:E594: the fixed dash speed of Ruza_HandleVelocity.
inline const char *kDashSpeedSource = R"(
e545:   REP #$20
        STZ $00
        LDA $F0
        AND #$000F
        BEQ zero
        LDA #$0180
        LDY $0351
        BEQ store
        LDA #$0150
store:  STA $00
zero:   STZ $27
        STZ $08
        STZ $0A
        LDA $0067
        LSR A
        BCS right
        LSR A
        BCS left
        LSR A
        BCS down
        LSR A
        BCS up
        SEP #$20
        PLB
        RTL
        .a16
right:  LDX #$0A
        BRA plus
left:   LDX #$0A
        BRA minus
down:   LDX #$08
        BRA plus
up:     LDX #$08
minus:  LDA $00
        EOR #$FFFF
        INC A
        BRA axis
plus:   LDA $00
axis:   STA $00,X
        SEP #$20
        JMP $E4D3
)";

// $07:E595-$07:E5E3: Ruza_HandleMovingFloor and Ruza_ApplyMovingFloorVelocity.
inline const char *kMovingFloorSource = R"(
e595:   LDA $046C
        BEQ e5e3
        LDA $24
        BEQ ground
        CMP #$FF
        BNE e5e3
ground: LDA $0322
        AND #$03
        CMP #$03
        BNE e5e3
        LDA $5D
        CMP #$13
        BEQ e5e3
        LDY #$08
        LDA $0310
        BEQ horiz
        BMI up
        LDY #$04
up:     TYA
        TSB $67
horiz:  LDY #$02
        LDA $0312
        BEQ e5cd
        BMI left
        LDY #$01
left:   TYA
        TSB $67
e5cd:   STZ $6A
        REP #$20
        LDA $20
        CLC
        ADC $0310
        STA $20
        LDA $22
        CLC
        ADC $0312
        STA $22
        SEP #$20
e5e3:   RTS
)";

// $07:E5F0-$07:E670: Ruza_ApplyConveyor (its tables at $07:E5E4-$07:E5EF are
// the tests' own; the early returns use the RTS at $07:E5E3).
inline const char *kConveyorSource = R"(
e5f0:   LDA $03F3
        BEQ $E5E3
        LDA $24
        BEQ ground
        CMP #$FF
        BNE $E5E3
ground: LDA $0376
        AND #$01
        BNE $E5E3
        LDA $5D
        CMP #$13
        BEQ $E5E3
        LDA $4D
        BNE $E5E3
        LDA $03F3
        DEC A
        TAX
        LDA $0372
        BEQ push
        LDA $02F1
        CMP #$20
        BNE push
        LDA $E5E4,X
        AND $67
        BNE $E5E3
push:   STZ $6A
        LDA $E5E4,X
        TSB $67
        LDA $E5E8,X
        STA $72
        LDA $E5EC,X
        STA $73
        LDX #$01
axis:   TXA
        ASL A
        TAY
        LDA $72,X
        ASL A
        ASL A
        ASL A
        ASL A
        CLC
        ADC $041C,X
        STA $041C,X
        LDA $72,X
        PHP
        LSR A
        LSR A
        LSR A
        LSR A
        CMP #$08
        BCC whole
        ORA #$F0
whole:  PLP
        ADC $0020,Y
        STA $0020,Y
        LDA #$00
        BIT $72,X
        BPL high
        LDA #$FF
high:   ADC $0021,Y
        STA $0021,Y
        DEX
        BPL axis
        SEP #$20
e670:   RTS
)";

// $07:E42A-$07:E544: HandleSwimStrokeAndSubpixels and
// Player_SomethingWithVelocity_TiredOrSwim (the tables at $07:E406-$07:E429
// and the word at $07:9639 are the tests' own). Assembled for the M1X1 entry.
inline const char *kSwimStrokeSource = R"(
e42a:   STZ $0027
        STZ $0028
        REP #$20
        LDX #$02
axis:   STZ $08,X
        DEC $0326,X
        BPL timed
        LDA #$0001
        STA $032B,X
        STZ $0326,X
timed:  LDA $032B,X
        ASL A
        TAY
        LDA $034A
        AND #$00FF
        BEQ accel
        ASL A
        ASL A
        ASL A
        STA $00
        TYA
        CLC
        ADC $00
        TAY
accel:  LDA $E406,Y
        CLC
        ADC $033C,X
        BEQ stopped
        BMI stopped
        PHA
        TXA
        CLC
        ADC $0338,X
        ASL A
        TAY
        LDA $E422,Y
        TSB $67
        PLA
        CMP $0334,X
        BCC store
        LDA $0334,X
        BRA store
stopped: LDA $E41E,X
        AND $67
        STA $67
        STA $26
        LDA $032B,X
        CMP #$0002
        BNE rest
        STZ $032B,X
        LDA $9639
        STA $0334,X
        LDA #$0002
        BRA store
rest:   STZ $0334,X
        STZ $032B,X
        LDA #$0000
store:  STA $033C,X
        STA $08,X
        LDA $6A
        BEQ sign
        LDA $08,X
        LSR A
        LSR A
        STA $00
        LDA $08,X
        SEC
        SBC $00
        STA $08,X
sign:   LDA $0338,X
        AND #$00FF
        BNE next
        LDA $08,X
        EOR #$FFFF
        INC A
        STA $08,X
next:   DEX
        DEX
        BMI e4d3
        JMP axis
e4d3:   SEP #$20
        LDA $20
        STA $00
        STA $3E
        LDA $22
        STA $01
        STA $3F
        LDA $21
        STA $02
        STA $40
        LDA $23
        STA $03
        STA $41
        LDX #$02
        LDY #$01
move:   LDA $08,X
        CLC
        ADC $002A,Y
        STA $002A,Y
        LDA $09,X
        BIT #$F8
        BEQ low
        ORA #$F0
low:    ADC $20,X
        STA $20,X
        LDA $09,X
        AND #$F8
        BEQ high
        LDA #$FF
high:   ADC $21,X
        STA $21,X
        LSR $08,X
        LSR $08,X
        LSR $08,X
        LSR $08,X
        LDA $09,X
        BPL speed
        EOR #$FF
        INC A
speed:  ASL A
        ASL A
        ASL A
        ASL A
        ORA $0008,X
        STA $0027,Y
        DEX
        DEX
        DEY
        BPL move
        LDA $046C
        CMP #$04
        BNE fixed
e537:   JSR $E5CD
fixed:  STZ $0068
        STZ $0069
        SEP #$30
        JMP $E3E0
e545:
)";
