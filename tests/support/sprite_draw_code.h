// The instructions of the shared sprite drawing routines of bank $06 (speed
// reversals, guards, single-entry drawers, shadow and the OAM coordinate
// preparation), assembled by the tests so the interpreter can run the same
// routines the native code translates.
#pragma once
#include <utility>
#include <vector>

namespace sprite_draw_code {

// (origin, source) pairs.
inline const std::vector<std::pair<uint32_t, const char *>> &sources() {
  static const std::vector<std::pair<uint32_t, const char *>> kSources = {
      {0x06D9C0, R"(
        LDA $0E70,X
        AND #$03
        BEQ vert
        JSR $D9D8
vert:   LDA $0E70,X
        AND #$0C
        BEQ done
        JSR $D9E2
done:   RTS
        JSR $D9E2
        LDA $0D50,X
        EOR #$FF
        INC A
        STA $0D50,X
        RTS
        LDA $0D40,X
        EOR #$FF
        INC A
        STA $0D40,X
plain:  RTS
        LDA $0DD0,X
        CMP #$09
        BNE early
        LDA $0FC1
        BNE early
        LDA $11
        BNE early
        LDA $0CAA,X
        BMI plain
        LDA $0F00,X
        BEQ plain
early:  PLA
        PLA
        RTS
)"},
      {0x06DBF0, R"(
        PHB
        PHK
        PLB
        JSR $DC10
        PLB
        RTL
        PHB
        PHK
        PLB
        JSR $DCEF
        PLB
        RTL
)"},
      {0x06DC10, R"(
        JSR $E41E
        LDA $00
        STA ($90),Y
        LDA $01
        CMP #$01
        LDA #$01
        ROL A
        STA ($92)
        REP #$20
        LDA $02
        INY
        CLC
        ADC #$0010
        CMP #$0100
        SEP #$20
        BCS tail
        SBC #$0F
        STA ($90),Y
        PHY
        LDY $0E20,X
        LDA $DB04,Y
        CLC
        ADC $0DC0,X
        TAY
        LDA $DA09,Y
        PLY
        INY
        STA ($90),Y
        LDA $05
        INY
        STA ($90),Y
tail:   LDA $0E60,X
        AND #$10
        BNE shadow
        RTS
        PHB
        PHK
        PLB
        JSR shadow
        PLB
        RTL
        PHB
        PHK
        PLB
        JSR custom
        PLB
        RTL
shadow: LDA #$0A
custom: CLC
        ADC $0D00,X
        STA $02
        LDA $0D20,X
        ADC #$00
        STA $03
        LDA $0F00,X
        BNE none
        LDA $0DD0,X
        CMP #$0A
        BNE vis
        LDA $7FFA1C,X
        CMP #$03
        BEQ none
vis:    REP #$20
        LDA $02
        SEC
        SBC $E8
        STA $02
        CLC
        ADC #$0010
        CMP #$0100
        SEP #$20
        BCS none
        LDA $0E40,X
        AND #$1F
        ASL A
        ASL A
        TAY
        LDA $00
        STA ($90),Y
        LDA $0E60,X
        AND #$20
        BEQ large
        INY
        LDA $02
        INC A
        STA ($90),Y
        INY
        LDA #$38
        STA ($90),Y
        INY
        LDA $05
        AND #$30
        ORA #$08
        STA ($90),Y
        TYA
        LSR A
        LSR A
        TAY
        LDA $01
        AND #$01
        STA ($92),Y
        RTS
large:  INY
        LDA $02
        STA ($90),Y
        INY
        LDA #$6C
        STA ($90),Y
        INY
        LDA $05
        AND #$30
        ORA #$08
        STA ($90),Y
        TYA
        LSR A
        LSR A
        TAY
        LDA $01
        AND #$01
        ORA #$02
        STA ($92),Y
        RTS
none:   RTS
        NOP
        JSR $E41E
        LDA $00
        STA ($90),Y
        LDA $01
        CMP #$01
        LDA #$00
        ROL A
        STA ($92)
        REP #$20
        LDA $02
        INY
        CLC
        ADC #$0010
        CMP #$0100
        SEP #$20
        BCS stail
        SBC #$0F
        STA ($90),Y
        PHY
        LDY $0E20,X
        LDA $DB04,Y
        CLC
        ADC $0DC0,X
        TAY
        LDA $DA09,Y
        PLY
        INY
        STA ($90),Y
        LDA $05
        INY
        STA ($90),Y
stail:  LDA $0E60,X
        AND #$10
        BEQ sret
        LDA #$02
        JMP custom
sret:   RTS
        PHB
        PHK
        PLB
        JSR thin
        PLB
        RTL
thin:   JSR $E41E
        LDA $00
        STA ($90),Y
        LDY #$04
        STA ($90),Y
        LDA $01
        CMP #$01
        LDA #$00
        ROL A
        LDY #$00
        STA ($92),Y
        INY
        STA ($92),Y
        REP #$20
        LDA $02
        LDY #$01
        STA ($90),Y
        CLC
        ADC #$0010
        CMP #$0100
        BCC up
        LDA #$00F0
        STA ($90),Y
up:     LDA $02
        CLC
        ADC #$0008
        LDY #$05
        STA ($90),Y
        CLC
        ADC #$0010
        CMP #$0100
        BCC low
        LDA #$00F0
        STA ($90),Y
low:    SEP #$20
        LDY $0E20,X
        LDA $DB04,Y
        CLC
        ADC $0DC0,X
        TAY
        LDA $DA09,Y
        LDY #$02
        STA ($90),Y
        CLC
        ADC #$10
        LDY #$06
        STA ($90),Y
        LDA $05
        LDY #$03
        STA ($90),Y
        LDY #$07
        STA ($90),Y
        JMP tail
)"},
      {0x06E416, R"(
        JSR $E41A
        RTL
        JSR prep
        RTS
prep:   STZ $0F00,X
        REP #$20
        LDA $0FD8
        SEC
        SBC $E2
        STA $00
        CLC
        ADC #$0040
        CMP #$0170
        SEP #$20
        BCS hmiss
        LDA $0F70,X
        STA $04
        STZ $05
        REP #$20
        LDA $0FDA
        SEC
        SBC $E8
        PHA
        SEC
        SBC $04
        STA $02
        PLA
        CLC
        ADC #$0040
        CMP #$0170
        SEP #$20
        BCC on
        LDA $0F60,X
        AND #$20
        BEQ off
on:     CLC
tail:   LDA $0F50,X
        EOR $0B89,X
        STA $05
        STZ $04
        LDA $00
        STA $0FA8
        LDA $02
        STA $0FA9
        LDY #$00
        RTS
hmiss:  REP #$20
        LDA $0FDA
        SEC
        SBC $E8
        SEC
        SBC $04
        STA $02
        SEP #$20
off:    INC $0F00,X
        LDA $0CAA,X
        BMI drop
        JSL $09F1F8
drop:   PLA
        PLA
        SEC
        BRA tail
)"},
  };
  return kSources;
}

}  // namespace sprite_draw_code
