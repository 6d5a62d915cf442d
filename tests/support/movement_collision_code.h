// The player's movement collision routines of bank $07 as 65C816 source for
// the differential tests, laid out so that every block starts at its console
// address: a label written Lhhhh must assemble at $07:hhhh (label_errors()
// checks it). Callees outside a test's rows run as the stand-ins the tests
// assemble.
#pragma once
#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>

#include "support/asm816.h"

namespace movement_code {

// Labels Lhhhh that do not assemble at bank:hhhh, one line each ("" when all do).
inline std::string label_errors(const std::string &source, uint32_t origin) {
  Asm816 a(origin);
  if (!a.assemble(source) || !a.finish()) return "assembly: " + a.error() + "\n";
  std::string out;
  const std::regex label(R"(\bL([0-9A-F]{4}):)");
  for (std::sregex_iterator it(source.begin(), source.end(), label), end; it != end; ++it) {
    const std::string name = "L" + (*it)[1].str();
    const uint32_t want = (origin & 0xFF0000) | uint32_t(std::stoul((*it)[1].str(), nullptr, 16));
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

}  // namespace movement_code
