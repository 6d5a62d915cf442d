// The player's movement collision routines of bank $07 as 65C816 source for
// the differential tests, laid out so that every block starts at its console
// address: a label written Lhhhh must assemble at $07:hhhh (label_errors()
// checks it). Callees outside a test's rows run as the stand-ins the tests
// assemble.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"

namespace movement_code {

// Labels Lhhhh that do not assemble at bank:hhhh, one line each ("" when all do).
inline std::string label_errors(const std::string &source, uint32_t origin) {
  Asm816 a(origin);
  if (!a.assemble(source) || !a.finish()) return "assembly: " + a.error() + "\n";
  std::string out;
  // Every "Lhhhh:" that starts a word: L, four upper-case hex digits, a colon.
  const auto is_hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  const auto is_word = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  };
  for (size_t i = 0; i + 6 <= source.size(); i++) {
    if (source[i] != 'L' || (i > 0 && is_word(source[i - 1]))) continue;
    if (!is_hex(source[i + 1]) || !is_hex(source[i + 2]) || !is_hex(source[i + 3]) ||
        !is_hex(source[i + 4]) || source[i + 5] != ':')
      continue;
    const std::string digits = source.substr(i + 1, 4);
    const std::string name = "L" + digits;
    const uint32_t want = (origin & 0xFF0000) | uint32_t(std::stoul(digits, nullptr, 16));
    if (a.label(name) != want) {
      char line[64];
      snprintf(line, sizeof line, "%s at %06X\n", name.c_str(), a.label(name));
      out += line;
    }
  }
  return out;
}

// $07:B956-$07:B9F6: the slope-order routines and the two room checks.
inline const char *kEntrySource = R"(
LB956:  LDA $6B
        AND #$20
        BNE LB95F
LB95C:  JSR $BA0A
LB95F:  LDA $6B
        AND #$10
        BNE LB968
LB965:  JSR $C4D4
LB968:  RTS
LB969:  LDA $6B
        AND #$10
        BNE LB972
LB96F:  JSR $C4D4
LB972:  LDA $6B
        AND #$20
        BNE LB97B
LB978:  JSR $BA0A
LB97B:  RTS
LB97C:  LDA $046C
        BEQ LB9AD
LB981:  CMP #$04
        BEQ LB9AD
LB985:  CMP #$01
        BEQ LB9A7
LB989:  REP #$20
        LDA $E6
        SEC
        SBC $E8
        CLC
        ADC $20
        STA $20
        STA $0318
        LDA $E0
        SEC
        SBC $E2
        CLC
        ADC $22
        STA $22
        STA $031A
        SEP #$20
LB9A7:  LDA #$01
        STA $EE
        SEC
        RTS
LB9AD:  CLC
        RTS
        .db $00, $00, $00, $00
LB9B3:  LDA $046C
        CMP #$01
        BEQ LB9F4
LB9BA:  REP #$20
        LDA $20
        SEC
        SBC $0318
        STA $00
        LDA $22
        SEC
        SBC $031A
        STA $02
        LDA $E8
        SEC
        SBC $E6
        CLC
        ADC $20
        STA $20
        LDA $E2
        SEC
        SBC $E0
        CLC
        ADC $22
        STA $22
        SEP #$20
        LDA $67
        BEQ LB9F4
LB9E6:  LDA $30
        CLC
        ADC $00
        STA $30
        LDA $31
        CLC
        ADC $02
        STA $31
LB9F4:  STZ $EE
        RTS
)";

// StartMovementCollisionChecks_Y at $07:BA0A (axis 1) or _X at $07:C4D4.
inline std::string axis_check_source(bool vertical) {
  std::string s = R"(
        LDA $30
        BEQ done
        LDY #$00
        LDA $6C
        CMP #$01
        BNE delta
        LDA $20
        BPL probe
        BRA down
delta:  LDA $30
        BMI probe
down:   LDY #$02
probe:  TYA
        LSR A
        STA $66
        JSR $CDCB
        LDA $1B
        BEQ out
        JMP $BA35
out:    JMP $BEAF
done:   RTS
)";
  if (!vertical) {
    for (auto [from, to] : {std::pair<std::string, std::string>{"$30", "$31"}, {"#$01", "#$02"},
                            {"$20", "$22"}, {"#$00", "#$04"}, {"#$02\nprobe", "#$06\nprobe"},
                            {"$CDCB", "$CE2A"}, {"$BA35", "$C4FF"}, {"$BEAF", "$C8E9"}}) {
      for (size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, from.size(), to);
    }
  }
  return s;
}

// $07:CDCB-$07:CFCB: the four movement probes, the long entry, the probe of
// the four tiles round the player and the foot probe.
inline const char *kProbeSource = R"(
LCDCB:  REP #$20
        JSR $D798
LCDD0:  STZ $59
        LDA $20
        CLC
        ADC $CD7B,Y
        STA $51
        AND $EC
        STA $00
        LDA $22
        CLC
        ADC $CD83,Y
        AND $EC
        LSR A
        LSR A
        LSR A
        STA $02
        LDA $22
        CLC
        ADC $CD8B,Y
        AND $EC
        LSR A
        LSR A
        LSR A
        STA $04
        LDA $22
        CLC
        ADC $CD93,Y
        AND $EC
        LSR A
        LSR A
        LSR A
        STA $74
        REP #$10
        LDA #$0001
        STA $0A
        JSR $D9D8
LCE0F:  LDA $04
        STA $02
        LDA #$0002
        STA $0A
        JSR $D9D8
LCE1B:  LDA $74
        STA $02
        LDA #$0004
        STA $0A
        JSR $D9D8
LCE27:  SEP #$30
        RTS
LCE2A:  REP #$20
        JSR $D798
LCE2F:  STZ $59
        LDA $22
        CLC
        ADC $CD7B,Y
        AND $EC
        LSR A
        LSR A
        LSR A
        STA $02
        LDA $20
        CLC
        ADC $CD83,Y
        AND $EC
        STA $00
        LDA $20
        CLC
        ADC $CD8B,Y
        STA $51
        AND $EC
        STA $04
        LDA $20
        CLC
        ADC $CD93,Y
        STA $53
        AND $EC
        STA $08
        REP #$10
        LDA #$0001
        STA $0A
        JSR $D9D8
LCE6A:  LDA $04
        STA $00
        LDA #$0002
        STA $0A
        JSR $D9D8
LCE76:  LDA $08
        STA $00
        LDA #$0004
        STA $0A
        JSR $D9D8
LCE82:  SEP #$30
        RTS
LCE85:  REP #$20
        JSR $D798
LCE8A:  STZ $59
        LDA $20
        CLC
        ADC $CDA3,Y
        AND $EC
        STA $00
        LDA $22
        CLC
        ADC $CDAB,Y
        AND $EC
        LSR A
        LSR A
        LSR A
        STA $02
        LDA $22
        CLC
        ADC $CDB3,Y
        AND $EC
        LSR A
        LSR A
        LSR A
        STA $04
        REP #$10
        LDA #$0001
        STA $0A
        JSR $D9D8
LCEBA:  LDA $04
        STA $02
        LDA #$0002
        STA $0A
        JSR $D9D8
LCEC6:  SEP #$30
        RTS
LCEC9:  REP #$20
        JSR $D798
LCECE:  STZ $59
        LDA $22
        CLC
        ADC $CDA3,Y
        AND $EC
        LSR A
        LSR A
        LSR A
        STA $02
        LDA $20
        CLC
        ADC $CDAB,Y
        AND $EC
        STA $00
        LDA $20
        CLC
        ADC $CDB3,Y
        AND $EC
        STA $04
        REP #$10
        LDA #$0001
        STA $0A
        JSR $D9D8
LCEFB:  LDA $04
        STA $00
        LDA #$0002
        STA $0A
        JSR $D9D8
LCF07:  SEP #$30
        RTS
LCF0A:  PHB
        PHK
        PLB
        JSR $CF12
LCF10:  PLB
        RTL
LCF12:  STZ $59
        REP #$20
        JSR $D798
LCF19:  LDA $22
        CLC
        ADC $CD83
        AND $EC
        LSR A
        LSR A
        LSR A
        STA $02
        LDA $22
        CLC
        ADC $CD93
        AND $EC
        LSR A
        LSR A
        LSR A
        STA $04
        LDA $20
        CLC
        ADC $CD87
        AND $EC
        STA $00
        STA $74
        LDA $20
        CLC
        ADC $CD97
        AND $EC
        STA $08
        REP #$10
        LDA #$0008
        STA $0A
        JSR $D9D8
LCF53:  LDA $08
        STA $00
        LDA #$0002
        STA $0A
        JSR $D9D8
LCF5F:  LDA $74
        STA $00
        LDA $04
        STA $02
        LDA #$0004
        STA $0A
        JSR $D9D8
LCF6F:  LDA $08
        STA $00
        LDA #$0001
        STA $0A
        JSR $D9D8
LCF7B:  SEP #$30
        RTS
LCF7E:  STZ $59
        REP #$20
        JSR $D798
LCF85:  LDA $22
        CLC
        ADC #$0000
        AND $EC
        LSR A
        LSR A
        LSR A
        STA $02
        LDA $22
        CLC
        ADC #$0008
        AND $EC
        LSR A
        LSR A
        LSR A
        STA $04
        LDA $24
        AND #$00FF
        CMP #$00FF
        BNE LCFAC
LCFA9:  LDA #$0000
LCFAC:  CLC
        ADC $20
        AND $EC
        STA $00
        REP #$10
        LDA #$0001
        STA $0A
        JSR $D9D8
LCFBD:  LDA $04
        STA $02
        LDA #$0002
        STA $0A
        JSR $D9D8
LCFC9:  SEP #$30
        RTS
)";

// Replaces each {name} in text by its value.
inline std::string fill(std::string text,
                        const std::vector<std::pair<std::string, std::string>> &values) {
  for (const auto &[name, value] : values) {
    const std::string key = "{" + name + "}";
    for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  }
  return text;
}
inline std::string hex4(uint32_t v) {
  char b[8];
  snprintf(b, sizeof b, "%04X", v & 0xFFFF);
  return b;
}

// The common end of the pushing twins from the corner test at `base` ($BE0F
// or $C849): labels {Lxx} are base + xx.
inline std::string pushing_tail_source(uint16_t base, const std::string &delta,
                                       const std::string &cross, const std::string &slide) {
  std::vector<std::pair<std::string, std::string>> v = {
      {"D", delta}, {"C", cross}, {"S", slide}};
  for (int off : {0x00, 0x08, 0x0C, 0x12, 0x15, 0x17, 0x19, 0x23, 0x29, 0x2C, 0x2F, 0x31, 0x37,
                  0x3A, 0x3C, 0x3E, 0x48, 0x4E, 0x51, 0x54, 0x56, 0x59, 0x5C, 0x63, 0x6F, 0x74,
                  0x7E, 0x83, 0x8A, 0x8E, 0x94, 0x9F}) {
    char name[8];
    snprintf(name, sizeof name, "L%02X", off);
    v.push_back({name, "L" + hex4(base + off)});
  }
  return fill(R"(
{L00}:  LDA $0E
        AND #$05
        CMP #$05
        BEQ {L29}
{L08}:  AND #$04
        BEQ {L31}
{L0C}:  LDY #$01
        LDA {D}
        BMI {L15}
{L12}:  EOR #$FF
        INC A
{L15}:  BPL {L19}
{L17}:  LDY #$FF
{L19}:  STY $00
        STZ $01
        LDA $0E
        AND #$02
        BNE {L5C}
{L23}:  LDA {C}
        AND #$07
        BNE {L56}
{L29}:  JSR $C1A1
{L2C}:  JSR $91F1
{L2F}:  BRA {L5C}
{L31}:  LDY #$01
        LDA {D}
        BPL {L3A}
{L37}:  EOR #$FF
        INC A
{L3A}:  BPL {L3E}
{L3C}:  LDY #$FF
{L3E}:  STY $00
        STZ $01
        LDA $0E
        AND #$02
        BNE {L5C}
{L48}:  LDA {C}
        AND #$07
        BNE {L56}
{L4E}:  JSR $C1A1
{L51}:  JSR $91F1
{L54}:  BRA {L5C}
{L56}:  JSR {S}
{L59}:  JMP $D485
{L5C}:  LDA $66
        ASL A
        CMP $2F
        BNE {L94}
{L63}:  LDA $0315
        AND #$01
        ASL A
        TSB $48
        LDA $3C
        BNE {L74}
{L6F}:  DEC $0371
        BPL {L9F}
{L74}:  LDY $0315
        LDA $02F6
        AND #$20
        BEQ {L83}
{L7E}:  TYA
        ASL A
        ASL A
        ASL A
        TAY
{L83}:  TYA
        ORA $48
        STA $48
        BRA {L94}
{L8A}:  LDA $EE
        BNE {L9F}
{L8E}:  LDA $48
        AND #$F6
        STA $48
{L94}:  LDA #$20
        STA $0371
        LDA $48
        AND #$FD
        STA $48
{L9F}:  RTS
)",
              v);
}

// $07:BDB1-$07:BEAE HandlePushingBonkingSnaps_Y.
inline std::string pushing_y_source() {
  return std::string(R"(
LBDB1:  LDA $0E
        AND #$07
        BNE LBDBA
LBDB7:  JMP $BE99
LBDBA:  LDA $5D
        CMP #$04
        BNE LBDD1
LBDC0:  LDA $0310
        BNE LBDC8
LBDC5:  JSR $9873
LBDC8:  LDA $6A
        BEQ LBDD1
LBDCC:  JSR $C1E4
LBDCF:  BRA LBE0F
LBDD1:  LDA $0E
        AND #$02
        BNE LBDDF
LBDD7:  LDA $0E
        AND #$05
        CMP #$05
        BNE LBDEB
LBDDF:  LDA $0E
        PHA
        JSR $C1A1
LBDE5:  JSR $91F1
LBDE8:  PLA
        STA $0E
LBDEB:  LDA #$01
        STA $0302
        LDA $0E
        AND #$02
        CMP #$02
        BNE LBDFD
LBDF8:  JSR $C1E4
LBDFB:  BRA LBE0F
LBDFD:  LDA $6A
        CMP #$01
        BNE LBE06
LBE03:  JMP $BEA3
LBE06:  JSR $C1E4
LBE09:  LDA $6A
        CMP #$02
        BEQ LBE03
)") + pushing_tail_source(0xBE0F, "$30", "$22", "$C229");
}

// $07:C7FC-$07:C8E8 HandlePushingBonkingSnaps_X.
inline std::string pushing_x_source() {
  return std::string(R"(
LC7FC:  LDA $0E
        AND #$07
        BNE LC805
LC802:  JMP $C8D3
LC805:  LDA $5D
        CMP #$04
        BNE LC813
LC80B:  LDA $0312
        BNE LC813
LC810:  JSR $9873
LC813:  LDA $0E
        AND #$02
        BEQ LC825
LC819:  LDA $0E
        PHA
        JSR $C1A1
LC81F:  JSR $91F1
LC822:  PLA
        STA $0E
LC825:  LDA #$01
        STA $0302
        LDA $0E
        AND #$07
        CMP #$07
        BNE LC837
LC832:  JSR $CB84
LC835:  BRA LC849
LC837:  LDA $6A
        CMP #$02
        BNE LC840
LC83D:  JMP $C8DD
LC840:  JSR $CB84
LC843:  LDA $6A
        CMP #$01
        BEQ LC83D
)") + pushing_tail_source(0xC849, "$31", "$20", "$CBC9");
}

// $07:C1E4-$07:C23C: Ruza_AddInVelocityYFalling, CalculateSnapScratch_Y and
// bank_07_C229; with `horizontal` the twins at $07:CB84-$07:CBDC (SnapOnX,
// CalculateSnapScratch_X and bank_07_CBC9).
inline std::string snap_source(bool horizontal) {
  const std::string snap = horizontal ? R"(
LCB84:  REP #$20
        LDA $22
        AND #$0007
        LDY $31
        BPL LCB93
LCB8F:  SEC
        SBC #$0008
LCB93:  EOR #$FFFF
        INC A
        CLC
        ADC $22
        STA $22
        SEP #$20
        RTS
)"
                                      : R"(
LC1E4:  REP #$20
        LDA $51
        AND #$0007
        LDY $30
        BPL LC1F3
LC1EF:  SEC
        SBC #$0008
LC1F3:  EOR #$FFFF
        INC A
        CLC
        ADC $20
        STA $20
        SEP #$20
        RTS
)";
  const uint16_t e = horizontal ? 0xCB9F : 0xC1FF;
  std::vector<std::pair<std::string, std::string>> v = {
      {"D", horizontal ? "$31" : "$30"}, {"C", horizontal ? "$20" : "$22"}};
  for (int off : {0x00, 0x06, 0x0C, 0x0F, 0x11, 0x13, 0x19, 0x1F, 0x22, 0x24, 0x26, 0x2A, 0x33,
                  0x36}) {
    char name[8];
    snprintf(name, sizeof name, "L%02X", off);
    v.push_back({name, "L" + hex4(e + off)});
  }
  return snap + fill(R"(
{L00}:  LDA $0E
        AND #$04
        BEQ {L19}
{L06}:  LDY #$01
        LDA {D}
        BMI {L0F}
{L0C}:  EOR #$FF
        INC A
{L0F}:  BPL {L13}
{L11}:  LDY #$FF
{L13}:  STY $00
        STZ $01
        BRA {L2A}
{L19}:  LDY #$01
        LDA {D}
        BPL {L22}
{L1F}:  EOR #$FF
        INC A
{L22}:  BPL {L26}
{L24}:  LDY #$FF
{L26}:  STY $00
        STZ $01
{L2A}:  REP #$20
        LDA $00
        CMP #$0080
        BCC {L36}
{L33}:  ORA #$FF00
{L36}:  CLC
        ADC {C}
        STA {C}
        SEP #$20
        RTS
)",
                     v);
}

// $07:C29F Ruza_AddInVelocityY.
inline const char *kVelocitySource = R"(
LC29F:  REP #$20
        LDA $30
        AND #$00FF
        CMP #$0080
        BCC LC2AE
LC2AB:  ORA #$FF00
LC2AE:  EOR #$FFFF
        INC A
        CLC
        ADC $20
        STA $20
        SEP #$20
        RTS
)";

// $07:C16D-$07:C1E3: the hop delay, the put-back, bonk and smash, and the
// debris lookup.
inline const char *kBonkSource = R"(
LC16D:  LDA $4D
        CMP #$01
        BEQ LC189
LC173:  LDA $0372
        BNE LC184
LC178:  DEC $0375
        BPL LC189
LC17D:  LDA #$13
        STA $0375
        SEC
        RTS
LC184:  JSR $C189
LC187:  SEC
        RTS
LC189:  REP #$20
        LDA $0FC4
        STA $0020
        LDA $0FC2
        STA $0022
        SEP #$20
        STZ $002A
        STZ $002B
LC19F:  CLC
        RTS
LC1A1:  LDA $0372
        BEQ LC19F
LC1A6:  LDA $02F1
        CMP #$40
        BEQ LC19F
LC1AD:  LDA $02EF
        AND #$70
        BEQ LC19F
LC1B4:  JSL $1BC076
LC1B8:  BCC LC1BD
LC1BA:  JSR $C1C3
LC1BD:  JSL $1BC063
LC1C1:  BCC LC1E3
LC1C3:  LDX #$08
LC1C5:  CMP $B1AD,X
        BEQ LC1CF
LC1CA:  DEX
        BPL LC1C5
LC1CD:  BRA LC1E3
LC1CF:  CPX #$02
        BEQ LC1D7
LC1D3:  CPX #$04
        BNE LC1DE
LC1D7:  PHX
        LDA #$32
        JSR $802F
LC1DD:  PLX
LC1DE:  TXA
        JSL $06812D
LC1E3:  RTS
)";

// Ruza_HopInOrOutOfWater_Y at $07:C2C3 or _X at $07:CC3C.
inline std::string water_hop_source(bool vertical) {
  const uint16_t e = vertical ? 0xC2C3 : 0xCC3C;
  std::vector<std::pair<std::string, std::string>> v = {
      {"T1", "$" + hex4(e - 9)}, {"T2", "$" + hex4(e - 6)}, {"T3", "$" + hex4(e - 3)},
      {"TEST", vertical ? "" : "AND #$01"},
      {"AXIS", vertical ? "STX $27\n        STZ $28" : "STX $28\n        STZ $27"},
      {"CLEAR", vertical ? "STZ $24\n        STZ $25" : ""}};
  const int mark = vertical ? 0x3D : 0x3B, negate = vertical ? 0x1B : 0x1D;
  for (auto [name, off] : {std::pair<const char *, int>{"L00", 0}, {"L04", 4}, {"L08", 8},
                           {"L0F", 0x0F}, {"L11", 0x11}, {"LNEG", negate}, {"LSTORE", negate + 5},
                           {"LMARK", mark}, {"LSTATE", mark + 7}}) {
    v.push_back({name, "L" + hex4(e + off)});
  }
  return fill(R"(
{L00}:  LDA $1B
        BNE {L08}
{L04}:  LDX #$02
        BRA {L11}
{L08}:  LDX $1D
        LDA $047A
        BEQ {L11}
{L0F}:  LDX #$00
{L11}:  STX $00
        LDA {T1},X
        TAX
        LDA $66
        {TEST}
        BNE {LSTORE}
{LNEG}: TXA
        EOR #$FF
        INC A
        TAX
{LSTORE}: {AXIS}
        LDX $00
        LDA {T2},X
        STA $29
        STA $02C7
        {CLEAR}
        LDA {T3},X
        STA $46
        LDA $4D
        CMP #$02
        BEQ {LSTATE}
{LMARK}: LDA #$01
        STA $4D
        STZ $0360
{LSTATE}: LDA #$06
        STA $5D
        RTS
)",
              v);
}

// ChangeAxisOfPerpendicularDoorMovement_Y at $07:C23D or _X at $07:CBDD.
inline std::string door_axis_source(bool vertical) {
  if (vertical) {
    return R"(
LC23D:  LDA #$02
        TSB $50
        LDA $0E
        LSR A
        LSR A
        LSR A
        LSR A
        ORA $0E
        AND #$0F
        STA $00
        AND #$07
        BNE LC255
LC251:  STZ $6C
        BRA LC29E
LC255:  LDA $22
        CMP #$80
        BCC LC270
LC25B:  LDY #$01
        LDA $30
        BMI LC264
LC261:  EOR #$FF
        INC A
LC264:  BPL LC268
LC266:  LDY #$FF
LC268:  STY $00
        STZ $01
        LDY #$04
        BRA LC283
LC270:  LDY #$01
        LDA $30
        BPL LC279
LC276:  EOR #$FF
        INC A
LC279:  BPL LC27D
LC27B:  LDY #$FF
LC27D:  STY $00
        STZ $01
        LDY #$06
LC283:  LDA $50
        AND #$01
        BNE LC28B
LC289:  STY $2F
LC28B:  REP #$20
        LDA $00
        CMP #$0080
        BCC LC297
LC294:  ORA #$FF00
LC297:  CLC
        ADC $22
        STA $22
        SEP #$20
LC29E:  RTS
)";
  }
  return R"(
LCBDD:  LDA #$02
        TSB $50
        LDA $0E
        LSR A
        LSR A
        LSR A
        LSR A
        ORA $0E
        AND #$0F
        STA $00
        AND #$07
        BNE LCBF5
LCBF1:  STZ $6C
        BRA LCC32
LCBF5:  LDA $20
        CMP #$80
        BCC LCC0A
LCBFB:  LDA $31
        BMI LCC02
LCBFF:  EOR #$FF
        INC A
LCC02:  STA $00
        STZ $01
        LDY #$00
        BRA LCC17
LCC0A:  LDA $31
        BPL LCC11
LCC0E:  EOR #$FF
        INC A
LCC11:  STA $00
        STZ $01
        LDY #$02
LCC17:  LDA $50
        AND #$01
        BNE LCC1F
LCC1D:  STY $2F
LCC1F:  REP #$20
        LDA $00
        CMP #$0080
        BCC LCC2B
LCC28:  ORA #$FF00
LCC2B:  CLC
        ADC $20
        STA $20
        SEP #$20
LCC32:  RTS
)";
}

// $07:C36C-$07:C408 Ruza_FindValidLandingTile_North (five bytes at $07:C3AE,
// branched over, stand where the instruction layout leaves room).
inline const char *kLandingNorthSource = R"(
LC36C:  LDA $20
        STA $32
        PHA
        LDA $21
        STA $33
        PHA
LC376:  REP #$20
        LDA $20
        SEC
        SBC #$0010
        STA $20
        SEP #$20
LC382:  LDA $66
        ASL A
        TAY
        JSR $CDCB
LC389:  LDA $0343
        ORA $035B
        ORA $0357
        ORA $0341
        AND #$07
        CMP #$07
        BNE LC376
LC39B:  LDA $0341
        AND #$07
        BEQ LC3BC
LC3A2:  LDA #$01
        STA $0345
        LDA $26
        STA $0340
        BRA LC3B3
        .db $EA, $EA, $EA, $EA, $EA
LC3B3:  JSL $07983A
LC3B7:  STZ $0376
        STZ $5E
LC3BC:  REP #$20
        LDA $20
        SEC
        SBC #$0010
        STA $20
        LDA $32
        SEC
        SBC $20
        STA $32
        SEP #$20
LC3CF:  PLA
        STA $21
        PLA
        STA $20
LC3D5:  LDA $32
        LSR A
        LSR A
        LSR A
        TAY
LC3DB:  LDA $C30C,Y
        TAX
        LDA $66
        BNE LC3E8
LC3E3:  TXA
        EOR #$FF
        INC A
        TAX
LC3E8:  STX $27
        STZ $28
LC3EC:  LDA $C32C,Y
        STA $29
        STA $02C7
        STZ $24
        STZ $25
LC3F8:  LDA $C34C,Y
        STA $46
LC3FD:  LDA #$02
        STA $4D
        STZ $0360
        LDA #$06
        STA $5D
LC408:  RTS
)";

// $07:C46D-$07:C4D3 Ruza_FindValidLandingTile_DiagonalNorth.
inline const char *kLandingDiagonalSource = R"(
LC46D:  LDA $3E
        PHA
        LDA $22
        PHA
        LDA $23
        PHA
        LDX $66
        PHX
LC479:  LDY #$01
        CPX #$02
        BNE LC481
LC47F:  LDY #$FF
LC481:  STY $28
LC483:  LDA #$00
        STA $66
        JSR $8E7B
LC48A:  PLX
        PLA
        STA $23
        PLA
        STA $22
        PLA
        STA $3E
LC494:  REP #$20
        LDA $32
        SEC
        SBC $20
        LSR A
        LSR A
        LSR A
        TAY
        LDA $32
        STA $20
        SEP #$20
LC4A5:  LDA $C409,Y
        EOR #$FF
        INC A
        STA $27
LC4AD:  LDA $C429,Y
        CPX #$02
        BNE LC4B7
LC4B4:  EOR #$FF
        INC A
LC4B7:  STA $28
LC4B9:  LDA $C449,Y
        STA $29
        STA $02C7
        STZ $24
        STZ $25
        STZ $0364
LC4C8:  LDA #$02
        STA $4D
        STZ $0360
        LDA #$0D
        STA $5D
LC4D3:  RTS
)";

// $07:CCAB-$07:CD7A Ruza_HandleDiagonalKickback.
inline const char *kKickbackSource = R"(
LCCAB:  LDA $30
        BEQ LCCB3
LCCAF:  LDA $31
        BNE LCCB6
LCCB3:  JMP $CD76
LCCB6:  LDA $20
        STA $02DE
        LDA $21
        STA $02DF
        LDA $22
        STA $02DC
        LDA $23
        STA $02DD
LCCCA:  LDY #$04
        LDA $31
        BMI LCCD2
LCCD0:  LDY #$06
LCCD2:  JSR $CE2A
LCCD5:  LDA $0C
        AND #$05
        BEQ LCCB3
LCCDB:  JSR $E112
LCCDE:  LDA $6B
        AND #$0F
        BNE LCCE7
LCCE4:  JMP $CD76
LCCE7:  REP #$20
        LDA $22
        SEC
        SBC $02DC
        STA $00
        LDA $02DC
        STA $22
        SEP #$20
        LDA $00
        STA $31
LCCFC:  LDY #$00
        LDA $30
        BMI LCD04
LCD02:  LDY #$02
LCD04:  JSR $CDCB
LCD07:  LDA $0C
        AND #$05
        BEQ LCD76
LCD0D:  JSR $E076
LCD10:  LDA $6B
        AND #$0F
        BEQ LCD76
LCD16:  LDA $6B
        STA $6D
        REP #$20
        LDA $20
        SEC
        SBC $02DE
        STA $00
        SEP #$20
        LDA $00
        STA $30
LCD2A:  LDY $31
        BMI LCD33
LCD2E:  LDA $CC83,Y
        BRA LCD3B
LCD33:  TYA
        EOR #$FF
        INC A
        TAY
        LDA $CC8D,Y
LCD3B:  REP #$20
        AND #$00FF
        CMP #$0080
        BCC LCD48
LCD45:  ORA #$FF00
LCD48:  CLC
        ADC $22
        STA $22
        SEP #$20
LCD4F:  LDY $30
        BMI LCD58
LCD53:  LDA $CC97,Y
        BRA LCD60
LCD58:  TYA
        EOR #$FF
        INC A
        TAY
        LDA $CCA1,Y
LCD60:  REP #$20
        AND #$00FF
        CMP #$0080
        BCC LCD6D
LCD6A:  ORA #$FF00
LCD6D:  CLC
        ADC $20
        STA $20
        SEP #$20
LCD74:  BRA LCD78
LCD76:  STZ $6D
LCD78:  STZ $6B
        RTS
)";

}  // namespace movement_code
