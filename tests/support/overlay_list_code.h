// The overlay upload list's instruction layout at $01:F762-$01:F7EE, as its
// native blocks follow it: tests of routines that queue 4x4 blocks put these
// bytes into their image so that the interpreter's run of a caller finds them.
#pragma once
#include <cstdint>

#include "runtime/program_module.h"

int bank_01_F762_M0X0(CpuState *cpu);
int Dungeon_PrepOverlayDma_nextPrep_M0X0(CpuState *cpu);
int Dungeon_PrepOverlayDma_nextPrep_M0X1(CpuState *cpu);
int Dungeon_PrepOverlayDma_watergate_M0X0(CpuState *cpu);
int Dungeon_PrepOverlayDma_watergate_M0X1(CpuState *cpu);

namespace overlay_list_code {

constexpr uint32_t kStartList = 0x01F762;
constexpr uint32_t kNextPrep = 0x01F764;
constexpr uint32_t kStrips = 0x01F77C;

// Rows of the three entry points, native as built.
inline const DispatchEntry kRows[] = {
    {kStartList, {bank_01_F762_M0X0, nullptr, nullptr, nullptr}, 0},
    {kNextPrep, {Dungeon_PrepOverlayDma_nextPrep_M0X0, Dungeon_PrepOverlayDma_nextPrep_M0X1, nullptr, nullptr}, 0},
    {kStrips, {Dungeon_PrepOverlayDma_watergate_M0X0, Dungeon_PrepOverlayDma_watergate_M0X1, nullptr, nullptr}, 0},
};

// Assembled at kStartList (16-bit accumulator; no index immediates).
inline const char kSource[] = R"(
.a16
start:  STZ $0C
next:   LDA #$0004
        STA $0A
        LDY $0C
        LDA #$0880
        STA $06
        LDA $08
        AND #$003F
        CMP #$003A
        BCC strip
        INC $06
strip:  LDX $08
        TXA
        AND #$0040
        BEQ bits
        LDA #$0400
bits:   STA $00
        TXA
        AND #$303E
        LSR A
        TSB $00
        TXA
        AND #$0F80
        LSR A
        LSR A
        ORA $00
        STA $1100,Y
        LDA $7E2000,X
        STA $1104,Y
        LDA $06
        STA $1102,Y
        LSR A
        BCS column
        LDA $7E2002,X
        STA $1106,Y
        LDA $7E2004,X
        STA $1108,Y
        LDA $7E2006,X
        STA $110A,Y
        LDA $08
        CLC
        ADC #$0080
        STA $08
        BRA advance
column: LDA $7E2080,X
        STA $1106,Y
        LDA $7E2100,X
        STA $1108,Y
        LDA $7E2180,X
        STA $110A,Y
        INC $08
        INC $08
advance: TYA
        CLC
        ADC #$000C
        TAY
        DEC $0A
        BNE strip
        STY $0C
done:   RTS
)";

}  // namespace overlay_list_code
