// The screen-edge check and the outdoor camera cache of bank $07 as 65C816
// source, for tests that run them in the interpreter next to the native
// translations.
#pragma once

// $07:F439-$07:F46E: Ruza_CheckForEdgeScreenTransition.
inline const char *kEdgeTransitionSource = R"(
        PHB
        PHK
        PLB
        LDA $5D
        CMP #$03
        BEQ refuse
        CMP #$08
        BEQ refuse
        CMP #$09
        BEQ refuse
        CMP #$0A
        BEQ refuse
        LDA $46
        BNE refuse
        CLC
        PLB
        RTL
refuse: STZ $27
        STZ $28
        LDA #$03
        STA $02C6
        REP #$20
        LDA $0FC2
        STA $22
        LDA $0FC4
        STA $20
        SEP #$20
        SEC
        PLB
        RTL
end:
)";

// $07:F514-$07:F51C: CacheCameraPropertiesIfOutdoors.
inline const char *kCameraCacheSource = R"(
        LDA $1B
        BNE done
        JSL $01FF28
done:   RTS
)";
