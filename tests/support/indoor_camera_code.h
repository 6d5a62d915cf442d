// The indoor camera and door transitions of bank $07 as 65C816 source, for
// tests that run them in the interpreter next to the native translations.
// Each text assembles at the origin its name gives.
#pragma once

// $07:E8F0-$07:EA05: HandleIndoorCameraAndDoors, HandleDoorTransitions and
// ApplyLinksMovementToCamera.
inline const char *kIndoorCameraSource = R"(
e8f0:   LDA $1B
        BNE indoors
        RTS
indoors: LDA $6C
        BEQ camera
        JMP $E901
camera: JSL $07E9D3
        RTS
e901:   STZ $0068
        STZ $0069
        LDX $006C
        LDA $0026
        AND #$0C
        BEQ horiz
        CPX #$01
        BNE horiz
        LDA $0026
        AND #$04
        BEQ up
        REP #$20
        LDA $20
        CLC
        ADC #$001C
        STA $00
        AND #$00FC
        BNE horiz
        SEP #$20
        LDA $01
        SEC
        SBC $0040
        STA $0068
        BRA horiz
up:     REP #$20
        LDA $20
        SEC
        SBC #$0012
        STA $00
        SEP #$20
        LDA $01
        SEC
        SBC $0040
        STA $0068
horiz:  SEP #$20
        LDA $0026
        AND #$03
        BEQ dispatch
        CPX #$02
        BNE dispatch
        LDA $0026
        AND #$01
        BEQ left
        REP #$20
        LDA $22
        CLC
        ADC #$0015
        STA $00
        AND #$00FC
        BNE dispatch
        SEP #$20
        LDA $01
        SEC
        SBC $41
        STA $0069
        BRA dispatch
left:   REP #$20
        LDA $22
        SEC
        SBC #$0008
        STA $00
        SEP #$20
        LDA $01
        SEC
        SBC $41
        STA $0069
dispatch: SEP #$20
        LDA $0069
        BEQ vert
        STZ $030B
        STZ $0308
        STZ $0309
        STZ $0376
        LDA $0069
        BPL east
        JSL $02B6CD
        RTS
east:   JSL $02B62E
        RTS
vert:   LDA $0068
        BEQ done
        STZ $030B
        STZ $0308
        STZ $0309
        STZ $0376
        LDA $0068
        BPL south
        JSL $02B81C
        RTS
south:  JSL $02B76E
        RTS
done:   RTS
e9d3:   PHB
        PHK
        PLB
        LDA $21
        SEC
        SBC $40
        STA $68
        LDA $23
        SEC
        SBC $41
        STA $69
        LDA $69
        BEQ vcam
        BMI lcam
        JSL $02B8BD
        BRA vcam
lcam:   JSL $02B8F9
vcam:   LDA $68
        BEQ cdone
        BMI ucam
        JSL $02B909
        BRA cdone
ucam:   JSL $02B919
cdone:  PLB
        RTL
ea06:
)";

// $07:F42F-$07:F438: bank_07_F42F.
inline const char *kIndoorCameraLongSource = R"(
        PHB
        PHK
        PLB
        PHX
        JSR $E8F0
        PLX
        PLB
        RTL
)";
