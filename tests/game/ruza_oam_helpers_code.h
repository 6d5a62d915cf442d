// The player-composition helpers of $0D:AAC3-$0D:AFDC as 65C816 source, for
// tests that run them in the interpreter beside their native translations, and
// the dispatch rows that name the native variants.
#pragma once
#include <cstdint>

#include "runtime/program_module.h"
#include "support/game_fixture.h"

int FindMostSignificantBit_M0X1(CpuState *cpu);
int FindMostSignificantBit_M1X1(CpuState *cpu);
int RuzaOam_SetWeaponVRAMOffsets_M0X0(CpuState *cpu);
int RuzaOam_SetWeaponVRAMOffsets_M0X1(CpuState *cpu);
int RuzaOam_SetWeaponVRAMOffsets_M1X0(CpuState *cpu);
int RuzaOam_SetWeaponVRAMOffsets_M1X1(CpuState *cpu);
int RuzaOam_SetEquipmentVRAMOffsets_M0X0(CpuState *cpu);
int RuzaOam_SetEquipmentVRAMOffsets_M0X1(CpuState *cpu);
int RuzaOam_SetEquipmentVRAMOffsets_M1X0(CpuState *cpu);
int RuzaOam_SetEquipmentVRAMOffsets_M1X1(CpuState *cpu);
int RuzaOam_CalculateSwordSparklePosition_M0X0(CpuState *cpu);
int RuzaOam_CalculateSwordSparklePosition_M0X1(CpuState *cpu);
int RuzaOam_UnusedWeaponSettings_M0X0(CpuState *cpu);
int RuzaOam_UnusedWeaponSettings_M0X1(CpuState *cpu);
int RuzaOam_UnusedWeaponSettings_M1X0(CpuState *cpu);
int RuzaOam_UnusedWeaponSettings_M1X1(CpuState *cpu);
int RuzaOam_DrawDungeonFallShadow_M1X1(CpuState *cpu);
int RuzaOam_DrawFootObject_M1X1(CpuState *cpu);
int RuzaOam_CalculateXOffsetRelativeRuza_M0X0(CpuState *cpu);
int RuzaOam_CalculateXOffsetRelativeRuza_M0X1(CpuState *cpu);
int RuzaOam_CalculateXOffsetRelativeRuza_M1X0(CpuState *cpu);
int RuzaOam_CalculateXOffsetRelativeRuza_M1X1(CpuState *cpu);

namespace ruza_oam {

inline const DispatchEntry kHelperRows[] = {
    {0x0DAAC3, {nullptr, FindMostSignificantBit_M0X1, nullptr, FindMostSignificantBit_M1X1}, 0},
    {0x0DAB6E,
     {RuzaOam_SetWeaponVRAMOffsets_M0X0, RuzaOam_SetWeaponVRAMOffsets_M0X1,
      RuzaOam_SetWeaponVRAMOffsets_M1X0, RuzaOam_SetWeaponVRAMOffsets_M1X1},
     0},
    {0x0DABE6,
     {RuzaOam_SetEquipmentVRAMOffsets_M0X0, RuzaOam_SetEquipmentVRAMOffsets_M0X1,
      RuzaOam_SetEquipmentVRAMOffsets_M1X0, RuzaOam_SetEquipmentVRAMOffsets_M1X1},
     0},
    {0x0DACD5,
     {RuzaOam_CalculateSwordSparklePosition_M0X0, RuzaOam_CalculateSwordSparklePosition_M0X1,
      nullptr, nullptr},
     0},
    {0x0DADB6,
     {RuzaOam_UnusedWeaponSettings_M0X0, RuzaOam_UnusedWeaponSettings_M0X1,
      RuzaOam_UnusedWeaponSettings_M1X0, RuzaOam_UnusedWeaponSettings_M1X1},
     0},
    {0x0DAE3B, {nullptr, nullptr, nullptr, RuzaOam_DrawDungeonFallShadow_M1X1}, 0},
    {0x0DAED1, {nullptr, nullptr, nullptr, RuzaOam_DrawFootObject_M1X1}, 0},
    {0x0DAFC0,
     {RuzaOam_CalculateXOffsetRelativeRuza_M0X0, RuzaOam_CalculateXOffsetRelativeRuza_M0X1,
      RuzaOam_CalculateXOffsetRelativeRuza_M1X0, RuzaOam_CalculateXOffsetRelativeRuza_M1X1},
     0},
};
constexpr uint32_t kHelperRowCount = sizeof kHelperRows / sizeof kHelperRows[0];

inline const char kFindMostSignificantBit[] =
    "LDX #$07\nshift: ASL A\nBCS done\nDEX\nBPL shift\ndone: RTS\n";

inline const char kSetWeaponVRAMOffsets[] =
    "REP #$30\nLDY $02\nLDA $8AF1,Y\nAND #$00FF\nCMP #$00FF\nBEQ none\n"
    "STA $06\nTAX\nLDA $AB22,X\nAND #$00FF\nSTA $0C\nTXA\nLDY $AACC,X\nCMP #$001D\nBCS upper\n"
    "TYA\nAND #$00FF\nSTA $0A\nLDA $0107\nAND #$FF00\nORA $0A\nSTA $0107\nCLC\nRTS\n"
    "upper: LDA $0301\nAND #$0005\nBEQ keep\nTXA\nSEC\nSBC #$001D\nTAX\nLDY $AB18,X\n"
    "keep: TYA\nAND #$00FF\nSTA $0A\nLDA $0109\nAND #$FF00\nORA $0A\nSTA $0109\nCLC\nRTS\n"
    "none: SEC\nRTS\n";

inline const char kSetEquipmentVRAMOffsets[] =
    "REP #$30\nSTZ $0C\nLDY $02\nLDA $8CF0,Y\nAND #$00FF\nCMP #$00FF\nBEQ none\n"
    "STA $06\nTAX\nLDY $ABCA,X\nAND #$00F8\nBNE upper\n"
    "TYA\nAND #$00FF\nSTA $0A\nLDA $0108\nAND #$FF00\nORA $0A\nSTA $0108\nBRA large\n"
    "upper: LDA $0301\nAND #$0005\nBEQ keep\nTXA\nSEC\nSBC #$0008\nTAX\nLDY $ABDC,X\n"
    "keep: TYA\nAND #$00FF\nSTA $0A\nLDA $0109\nAND #$FF00\nORA $0A\nSTA $0109\n"
    "AND #$0007\nBNE done\n"
    "large: LDA #$0002\nSTA $0C\ndone: CLC\nRTS\nnone: SEC\nRTS\n";

inline const char kSwordSparkle[] =
    ".a16\nLDA $0A\nPHA\nPHY\nLDA $5D\nBNE fail\n"
    "LDA $7EF359\nAND #$00FF\nBEQ fail\nCMP #$00FF\nBEQ fail\nCMP #$0001\nBEQ fail\n"
    "LDA $3A\nAND #$0080\nBEQ fail\nLDA $3C\nAND #$00FF\nCMP #$0009\nBCC go\n"
    "fail: JMP exit\n"
    "go: ASL A\nSTA $0A\nLDA $2F\nAND #$00FF\nLSR A\nSTA $0E\nASL A\nASL A\nASL A\nCLC\n"
    "ADC $0E\nASL A\nCLC\nADC $0A\nTAY\nLDA $AC45,Y\nCMP #$FFFF\nBEQ exit\n"
    "AND #$CFFF\nORA $64\nSTA $0802,X\nLDA $0346\nBNE place\n"
    "LDA $0802,X\nAND #$F1FF\nORA #$0600\nSTA $0802,X\n"
    "place: TYA\nLSR A\nTAY\nSEP #$20\nLDA $AC8D,Y\nCLC\nADC $01\nSTA $0B\n"
    "LDA $ACB1,Y\nCLC\nADC $00\nSTA $0A\nLDA $AC8D,Y\nSTA $44\nLDA $ACB1,Y\nSTA $45\n"
    "jsr: JSR $AFC0\n"
    "REP #$20\nLDA $0A\nSTA $0800,X\nINX\nINX\nINX\nINX\nPHX\nTXA\nSEC\nSBC #$0004\n"
    "LSR A\nLSR A\nTAX\nLDA #$0000\nORA $03FA\nSTA $0A20,X\nPLX\n"
    "exit: STZ $0E\nPLY\nPLA\nSTA $0A\nRTS\nend:\n";

inline const char kUnusedWeaponSettings[] =
    "SEP #$30\nLSR A\nLSR A\nJSR $AAC3\nLDA $ADB4,X\nCLC\nADC $030E\nASL A\nASL A\n"
    "STA $06\nSTZ $07\nLDA #$42\nSTA $0109\nREP #$30\nLDX $72\nLDA $A110,X\nSTA $74\n"
    "LDA $04\nAND #$00FF\nTAY\nLDA ($74),Y\nAND #$00FF\nCLC\nADC $0352\nTAX\nLDY $06\nSTZ $06\n"
    "pass: SEP #$20\nLDA $01\nCLC\nADC $AD94,Y\nSTA $0B\nLDA $00\nCLC\nADC $ADA4,Y\nSTA $0A\n"
    "PHY\nLDA $AD84,Y\nCMP #$FF\nBEQ next\n"
    "REP #$20\nAND #$00FF\nTAY\nLDA $AD82,Y\nAND #$CFFF\nORA $64\nSTA $0802,X\nLDA $0A\n"
    "STA $0800,X\nPHX\nTXA\nLSR A\nLSR A\nTAX\nSEP #$20\nSTZ $0A20,X\nPLX\nINX\nINX\nINX\nINX\n"
    "next: PLY\nINY\nINC $06\nLDA $06\nCMP #$04\nBNE pass\nREP #$30\nRTS\nend:\n";

inline const char kDungeonFallShadow[] =
    "LDA $51\nSEC\nSBC #$0C\nSEC\nSBC $20\nLDX #$00\nCMP #$F0\nBCS shape\nCMP #$30\n"
    "BCC shape\nINX\nCMP #$60\nBCC shape\nINX\n"
    "shape: LDA $AE38,X\nSTA $06\nLDA $51\nSEC\nSBC #$0C\nSEC\nSBC $E8\nCLC\nADC #$1D\n"
    "STA $07\nLDA $00\nCLC\nADC $06\nSTA $06\nSTZ $04\nREP #$30\nTXA\nASL A\nASL A\nPHA\n"
    "LDX $72\nLDA $A11C,X\nSTA $74\nLDA $03\nAND #$00FF\nTAY\nLDA ($74),Y\nAND #$00FF\n"
    "CLC\nADC $0352\nTAX\nPLY\n"
    "tile: REP #$20\nLDA $85CF,Y\nCMP #$FFFF\nBEQ clear\nAND #$CFFF\nORA $035D\n"
    "STA $0802,X\nLDA $06\nSTA $0800,X\n"
    "clear: PHX\nTXA\nLSR A\nLSR A\nTAX\nSEP #$20\nSTZ $0A20,X\nPLX\nLDA $06\nCLC\nADC #$08\n"
    "STA $06\nINY\nINY\nINX\nINX\nINX\nINX\nINC $04\nLDA $04\nCMP #$02\nBNE tile\n"
    "SEP #$10\nRTS\nend:\n";

inline const char kFootObject[] =
    "LDA $0356\nINC A\nAND #$0F\nSTA $0356\nCMP #$09\nBCC placed\nSTZ $0356\nLDA $0355\n"
    "INC A\nAND #$03\nSTA $0355\nCMP #$03\nBNE placed\nSTZ $0355\n"
    "placed: LDA $7EF35A\nTAX\nLDA $0323\nLSR A\nCLC\nADC $AECD,X\nTAX\nLDA $01\nCLC\n"
    "ADC $98DB,X\nSTA $07\nLDA $00\nCLC\nADC $98E7,X\nSTA $06\nLDA $0355\nASL A\nASL A\n"
    "STA $8D\nLDX $72\nLDA $A11C,X\nSTA $74\nLDA $A11D,X\nSTA $75\nLDY $04\nLDA ($74),Y\n"
    "PHA\nLDA $0351\nCMP #$02\nBNE own\n"
    "LDA $2E\nCMP #$03\nBCC step\nSEC\nSBC #$03\n"
    "step: ASL A\nASL A\nSTA $8D\nCLC\nADC #$20\nBRA draw\n"
    "own: LDA $8D\nCLC\nADC #$14\n"
    "draw: TAY\nPLA\nREP #$30\nAND #$00FF\nCLC\nADC $0352\nTAX\nLDA $85CF,Y\nAND #$CFFF\n"
    "ORA $035D\nSTA $0802,X\nLDA $85D1,Y\nORA $035D\nSTA $0806,X\nLDA $06\nSTA $0800,X\n"
    "STA $0804,X\nSEP #$20\nCLC\nADC #$08\nSTA $0804,X\nREP #$20\nTXA\nLSR A\nLSR A\nTAX\n"
    "STZ $0A20,X\nSEP #$30\nRTS\nend:\n";

inline const char kXOffsetRelativeRuza[] =
    "REP #$20\nAND #$00FF\nCMP #$0080\nBCC add\nORA #$FF00\n"
    "add: CLC\nADC $22\nSEC\nSBC $E2\nXBA\nAND #$0001\nSTA $03FA\nSEP #$20\nRTS\n";

// All eight routines into the image at their console addresses.
inline void put_helpers(GameFixture &fx) {
  fx.code(0x0DAAC3, kFindMostSignificantBit);
  fx.code(0x0DAB6E, kSetWeaponVRAMOffsets);
  fx.code(0x0DABE6, kSetEquipmentVRAMOffsets);
  fx.code(0x0DACD5, kSwordSparkle);
  fx.code(0x0DADB6, kUnusedWeaponSettings);
  fx.code(0x0DAE3B, kDungeonFallShadow);
  fx.code(0x0DAED1, kFootObject);
  fx.code(0x0DAFC0, kXOffsetRelativeRuza);
}

}  // namespace ruza_oam
