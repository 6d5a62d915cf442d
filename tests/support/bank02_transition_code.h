// The game's shared dungeon-transition steps of bank $02 as 65C816 source, for
// tests that run them in the interpreter next to their native translations.
// Each text assembles at the origin its name gives.
#pragma once

// $02:8AB3-$02:8AB9.
inline const char *kNotDarkRoomSource = "JSL $0091C4\nINC $B0\nRTS";

// $02:8AEF-$02:8B2D: layer bytes and torch background, then the player reset.
inline const char *kResetTorchSource = R"(
        LDY #$16
        LDX $0414
        LDA $02894C,X
        BPL sub
        LDY #$17
        LDA #$00
sub:    CPX #$02
        BNE store
        LDA #$03
store:  STY $1C
        STA $1D
        JSL $0DFA33
inner:  JSL $09AC6B
        LDA $0372
        BEQ done
        STZ $4D
        STZ $46
        LDA #$FF
        STA $29
        STA $C7
        LDA #$00
        STA $3D
        STA $5E
        STA $032B
        STA $0372
        STA $5D
done:   RTS
)";

// $02:8B67-$02:8B91.
inline const char *kRunFilteringSource = R"(
        LDA $7EC005
        ORA $7EC006
        BEQ pal
        LDX #$03
        LDA $7EC005
        BEQ light
        LDX $045A
light:  LDA $02A1E5,X
        STA $7EC017
        JSL $01FEC1
        LDA #$00
        STA $7EC00B
pal:    JSR $A1E9
rts:    RTS
)";

// $02:8CA9-$02:8CE1.
inline const char *kResetPropsSource = R"(
        STZ $0200
reset:  REP #$30
        LDA #$0000
        STA $7EC011
        STA $7EC009
        STA $7EC007
        LDA #$001F
        STA $7EC00B
        STZ $0AA6
        STZ $045A
        LDA $0458
        BEQ notorch
        LDA #$B302
        STA $99
notorch: SEP #$30
        STZ $0458
        JSR $8B0C
        JSR $C769
        INC $B0
        RTS
special:
)";

// $02:8D01-$02:8E26.
inline const char *kTransitionStepsSource = R"(
        JSL $00E914
        LDA $7EC007
        BEQ done
        JSL $00E914
done:   RTS
sprgfx: JSL $00E031
        JSL $09C114
        JMP $8B67
fat:    JSR $BB7B
        JSL $02B5DC
        LDY #$16
        LDX $0414
        LDA $02894C,X
        BPL layers
        LDY #$17
        LDA #$00
layers: STY $1C
        STA $1D
        INC $A4
        LDA #$01
        STA $57
        LDX #$30
        LDY #$17
        LDA $0462
        AND #$04
        BEQ sounds
        LDY #$19
        DEC $A4
        DEC $A4
        LDX #$20
sounds: STX $0464
        STY $012E
        LDA #$24
        STA $012F
        JSR $8EC9
        JMP $8AB3
finish: LDA $7EC009
        ORA $7EC007
        BNE wait
        LDA $0200
        CMP #$05
        BEQ cache
wait:   RTS
cache:  STZ $0200
        STZ $B0
        STZ $0418
        STZ $11
        STZ $0642
        STZ $0641
entry:  REP #$20
        LDA $E2
        STA $7EC180
        LDA $E8
        STA $7EC182
        LDA $20
        STA $7EC184
        LDA $22
        STA $7EC186
        LDA $0600
        STA $7EC188
        LDA $0604
        STA $7EC18A
        LDA $0608
        STA $7EC18C
        LDA $060C
        STA $7EC18E
        LDA $0610
        STA $7EC190
        LDA $0612
        STA $7EC192
        LDA $0614
        STA $7EC194
        LDA $0616
        STA $7EC196
        LDA $0618
        STA $7EC198
        LDA $061C
        STA $7EC19A
        LDA $A6
        STA $7EC19C
        LDA $A9
        STA $7EC19E
        SEP #$20
        LDA $2F
        STA $7EC1A6
        LDA $EE
        STA $7EC1A7
        LDA $0476
        STA $7EC1A8
        LDA $6C
        STA $7EC1A9
        LDA $A4
        STA $7EC1AA
        RTS
bgc34:  JSL $00DF1A
        LDA #$09
        STA $17
        STA $0710
        INC $B0
        RTS
bgc56:  LDA #$0A
        STA $17
        STA $0710
        INC $B0
        RTS
end:
)";

// $02:8EC9-$02:8ED7.
inline const char *kPlayBlipSource = "LDA #$01\nSTA $04A0\nLDA #$24\nSTA $012F\nJSL $02B8CB\nRTS";
