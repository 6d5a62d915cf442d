// The dungeon module's inter-room transition ($02:8A26-$02:8BD6) and the room
// music routines ($02:8BD7, $02:8C78) as 65C816 source, with stand-ins for
// every routine they call or continue in, and a dispatch table holding only
// their native variants: the interpreter runs the stand-ins on both sides of a
// comparison, so a test sees exactly what the routines under test do.
//
// Each stand-in leaves a count in work RAM ($7E:1F10-$7E:1F3F, named below) and
// returns with the widths its real routine returns with.
#pragma once
#include <cstdint>

#include "support/game_fixture.h"

int Module07_02_SupertileTransition_M0X1(CpuState *cpu);
int Module07_02_SupertileTransition_M1X1(CpuState *cpu);
int Module07_02_00_InitializeTransition_M0X0(CpuState *cpu);
int Module07_02_00_InitializeTransition_M0X1(CpuState *cpu);
int Module07_02_00_InitializeTransition_M1X0(CpuState *cpu);
int Module07_02_00_InitializeTransition_M1X1(CpuState *cpu);
int Dungeon_InterRoomTrans_State3_M0X0(CpuState *cpu);
int Dungeon_InterRoomTrans_State3_M0X1(CpuState *cpu);
int Dungeon_InterRoomTrans_State3_M1X0(CpuState *cpu);
int Dungeon_InterRoomTrans_State3_M1X1(CpuState *cpu);
int Dungeon_InterRoomTrans_State10_M0X0(CpuState *cpu);
int Dungeon_InterRoomTrans_State10_M0X1(CpuState *cpu);
int Dungeon_InterRoomTrans_State10_M1X0(CpuState *cpu);
int Dungeon_InterRoomTrans_State10_M1X1(CpuState *cpu);
int Dungeon_SpiralStaircase11_M0X0(CpuState *cpu);
int Dungeon_SpiralStaircase11_M0X1(CpuState *cpu);
int Dungeon_SpiralStaircase11_M1X0(CpuState *cpu);
int Dungeon_SpiralStaircase11_M1X1(CpuState *cpu);
int Dungeon_InterRoomTrans_State9_M0X0(CpuState *cpu);
int Dungeon_InterRoomTrans_State9_M0X1(CpuState *cpu);
int Dungeon_InterRoomTrans_State9_M1X0(CpuState *cpu);
int Dungeon_InterRoomTrans_State9_M1X1(CpuState *cpu);
int Dungeon_SpiralStaircase12_M0X0(CpuState *cpu);
int Dungeon_SpiralStaircase12_M0X1(CpuState *cpu);
int Dungeon_SpiralStaircase12_M1X0(CpuState *cpu);
int Dungeon_SpiralStaircase12_M1X1(CpuState *cpu);
int Dungeon_InterRoomTrans_State4_M0X0(CpuState *cpu);
int Dungeon_InterRoomTrans_State4_M0X1(CpuState *cpu);
int Dungeon_InterRoomTrans_State4_M1X0(CpuState *cpu);
int Dungeon_InterRoomTrans_State4_M1X1(CpuState *cpu);
int Dungeon_InterRoomTrans_State12_M1X0(CpuState *cpu);
int Dungeon_InterRoomTrans_State12_M1X1(CpuState *cpu);
int Dungeon_Staircase14_M0X0(CpuState *cpu);
int Dungeon_Staircase14_M0X1(CpuState *cpu);
int Dungeon_Staircase14_M1X0(CpuState *cpu);
int Dungeon_Staircase14_M1X1(CpuState *cpu);
int Dungeon_InterRoomTrans_State7_M1X0(CpuState *cpu);
int Dungeon_InterRoomTrans_State7_M1X1(CpuState *cpu);
int Module07_02_FadedFilter_M0X0(CpuState *cpu);
int Module07_02_FadedFilter_M0X1(CpuState *cpu);
int Module07_02_FadedFilter_M1X0(CpuState *cpu);
int Module07_02_FadedFilter_M1X1(CpuState *cpu);
int Dungeon_InterRoomTrans_State15_M0X0(CpuState *cpu);
int Dungeon_InterRoomTrans_State15_M0X1(CpuState *cpu);
int Dungeon_InterRoomTrans_State15_M1X0(CpuState *cpu);
int Dungeon_InterRoomTrans_State15_M1X1(CpuState *cpu);
int Dungeon_PlayMusicIfDefeated_M0X1(CpuState *cpu);
int Dungeon_PlayMusicIfDefeated_M1X1(CpuState *cpu);
int Module07_0E_01_HandleMusicAndResetProps_M0X1(CpuState *cpu);
int Module07_0E_01_HandleMusicAndResetProps_M1X1(CpuState *cpu);

#define DUNGEON_TRANSITION_ROW4(pc, Name) \
  { pc, {Name##_M0X0, Name##_M0X1, Name##_M1X0, Name##_M1X1}, 0 }
inline const DispatchEntry kDungeonTransitionRows[] = {
    {0x028A26,
     {nullptr, Module07_02_SupertileTransition_M0X1, nullptr,
      Module07_02_SupertileTransition_M1X1},
     0},
    DUNGEON_TRANSITION_ROW4(0x028A4F, Module07_02_00_InitializeTransition),
    DUNGEON_TRANSITION_ROW4(0x028A87, Dungeon_InterRoomTrans_State3),
    DUNGEON_TRANSITION_ROW4(0x028AA5, Dungeon_InterRoomTrans_State10),
    DUNGEON_TRANSITION_ROW4(0x028AAF, Dungeon_SpiralStaircase11),
    DUNGEON_TRANSITION_ROW4(0x028ABA, Dungeon_InterRoomTrans_State9),
    DUNGEON_TRANSITION_ROW4(0x028AC4, Dungeon_SpiralStaircase12),
    DUNGEON_TRANSITION_ROW4(0x028AC8, Dungeon_InterRoomTrans_State4),
    {0x028ACF,
     {nullptr, nullptr, Dungeon_InterRoomTrans_State12_M1X0, Dungeon_InterRoomTrans_State12_M1X1},
     0},
    DUNGEON_TRANSITION_ROW4(0x028AED, Dungeon_Staircase14),
    {0x028B2E,
     {nullptr, nullptr, Dungeon_InterRoomTrans_State7_M1X0, Dungeon_InterRoomTrans_State7_M1X1},
     0},
    DUNGEON_TRANSITION_ROW4(0x028B92, Module07_02_FadedFilter),
    DUNGEON_TRANSITION_ROW4(0x028BAE, Dungeon_InterRoomTrans_State15),
    {0x028BD7,
     {nullptr, Dungeon_PlayMusicIfDefeated_M0X1, nullptr, Dungeon_PlayMusicIfDefeated_M1X1},
     0},
    {0x028C78,
     {nullptr, Module07_0E_01_HandleMusicAndResetProps_M0X1, nullptr,
      Module07_0E_01_HandleMusicAndResetProps_M1X1},
     0},
};
#undef DUNGEON_TRANSITION_ROW4
constexpr uint32_t kDungeonTransitionRowCount =
    sizeof kDungeonTransitionRows / sizeof kDungeonTransitionRows[0];

// $02:8A26-$02:8A5A: the driver and its first step.
inline const char *kSupertileDriverSource = R"(
        REP #$20
        LDA $22
        STA $0FC2
        LDA $20
        STA $0FC4
        SEP #$20
        LDA $B0
        BEQ anim
        CMP #$07
        BCC attr
        JSL $00DEFF
attr:   JSL $01B8B4
anim:   JSL $07E6A6
        LDA $B0
        ASL A
        TAX
        JMP ($8A06,X)
init:   LDA $0458
        PHA
        JSR $8CAC
        PLA
        STA $0458
        RTS
)";

// $02:8A87-$02:8AB2: states 3 and 10 and the fade entry before the quadrant
// step at $02:8AB3.
inline const char *kInterRoomStates3To11Source = R"(
state3: LDA $7EC005
        ORA $7EC006
        BEQ layout
        STZ $1D
layout: JSL $02B5DC
        JSL $00E031
        JSR $BB7B
        JSL $0091C4
        INC $B0
        RTS
state10:
        LDA $7EC005
        ORA $7EC006
        BEQ *+6
spiral11:
        JSL $00E914
)";

// $02:8ABA-$02:8AEE: states 9, 4 and 12 and their fade and step entries,
// before the torch reset at $02:8AEF.
inline const char *kInterRoomStates9To14Source = R"(
state9: LDA $7EC005
        ORA $7EC006
        BEQ state4
spiral12:
        JSL $00E914
state4: JSL $00913F
        INC $B0
        RTS
state12:
        LDA $11
        CMP #$02
        BNE stair14
        LDA $0200
        CMP #$05
        BNE *+$53
        JSR $C12C
        LDA $7EC005
        ORA $7EC006
        BEQ stair14
        JSL $00E914
stair14:
        INC $B0
)";

// $02:8B2E-$02:8B66: state 7, before the filtering step at $02:8B67.
inline const char *kInterRoomState7Source = R"(
        REP #$10
        LDX $E2
        STX $E0
        LDX $E8
        STX $E6
        LDX $A0
        CPX #$0036
        BEQ done
        CPX #$0038
        BEQ done
        LDY #$0016
        LDX $0414
        LDA $02894C,X
        BEQ compare
        LDY #$0116
compare:
        CPY $1C
        BEQ done
        LDA $1C
        CMP #$17
        BEQ store
        ORA $1D
        CMP #$17
        BEQ done
store:  STY $1C
done:   SEP #$10
)";

// $02:8B92-$02:8BD6: the fade step and state 15, before the room music.
inline const char *kFadeAndState15Source = R"(
faded:  LDA $7EC005
        ORA $7EC006
        BNE fade
        INC $B0
        RTS
fade:   JSL $00E914
        LDA $7EC007
        BEQ faded_done
        JSL $00E914
faded_done:
        RTS
state15:
        JSR $8D71
        LDA $0468
        BNE music
        LDA $A0
        CMP #$AC
        BNE shutters
        LDA $0403
        AND #$20
        BNE shutters
        LDA $0403
        AND #$10
        BEQ music
shutters:
        INC $0468
        STZ $068E
        STZ $0690
        LDA #$05
        STA $11
music:
)";

// $02:8BD7-$02:8C04.
inline const char *kPlayMusicIfDefeatedSource = R"(
        REP #$20
        LDX #$14
        LDA $A0
        CMP #$0012
        BEQ store
        LDX #$10
        CMP #$0002
        BEQ store
        LDX #$18
search: DEX
        DEX
        BMI done
        CMP $028954,X
        BNE search
        SEP #$20
        JSL $09AF32
        BCS done
        LDX #$15
store:  STX $012C
done:   SEP #$20
        RTS
)";

// $02:8C78-$02:8CA8, which runs on into the shared reset step at $02:8CA9.
inline const char *kSpiralMusicSource = R"(
        REP #$20
        LDA $A0
        CMP #$0007
        BEQ pendant
        CMP #$0017
        BNE timer
        LDX $0130
        CPX #$11
        BEQ timer
pendant:
        LDA $7EF374
        LSR A
        BCS timer
        LDX #$F1
        STX $012C
timer:  SEP #$20
        LDX #$58
        LDA $0462
        AND #$04
        BEQ store_timer
        LDX #$6A
store_timer:
        STX $0464
)";

// Counters of the stand-ins.
namespace transition_marks {
constexpr uint32_t kScreenTests = 0x7E1F10;   // Sprite_CheckIfScreenIsClear
constexpr uint32_t kScreenEnemy = 0x7E1F11;   // its input: bit 0 clear = an enemy
constexpr uint32_t kResetInterface = 0x7E1F12;  // $02:8CA9
constexpr uint32_t kLayout = 0x7E1F20;        // Dungeon_AdjustForRoomLayout
constexpr uint32_t kSpriteSet = 0x7E1F21;     // LoadNewSpriteGFXSet
constexpr uint32_t kMirror = 0x7E1F22;        // MirrorBg1Bg2Offs
constexpr uint32_t kWaterQuadrant = 0x7E1F23;  // WaterFlood_BuildOneQuadrantForVRAM
constexpr uint32_t kQuadrantUpload = 0x7E1F24;  // Dungeon_PrepareNextRoomQuadrantUpload
constexpr uint32_t kFades = 0x7E1F25;         // bank_00_E914
constexpr uint32_t kFadeEnds = 0x7E1F26;      // its input: non-zero = the fade ends now
constexpr uint32_t kLanding = 0x7E1F27;       // SubtileTransitionCalculateLanding
constexpr uint32_t kNotDark = 0x7E1F28;       // Dungeon_InterRoomTrans_notDarkRoom
constexpr uint32_t kTorchReset = 0x7E1F29;    // Dungeon_ResetTorchBackgroundAndPlayer
constexpr uint32_t kFiltering = 0x7E1F2A;     // DungeonTransition_RunFiltering
constexpr uint32_t kCacheEntry = 0x7E1F2B;    // ResetThenCacheRoomEntryProperties
constexpr uint32_t kGfxUpload = 0x7E1F2C;     // Graphics_IncrementalVRAMUpload
constexpr uint32_t kAttributes = 0x7E1F2D;    // Dungeon_LoadAttribute_Selectable
constexpr uint32_t kUploadsBeforeAttributes = 0x7E1F2E;  // kGfxUpload when it last ran
constexpr uint32_t kAnimation = 0x7E1F2F;     // Ruza_HandleMovingAnimation_FullLongEntry
constexpr uint32_t kResetProps = 0x7E1F30;    // ResetTransitionPropsAndAdvanceSubmodule
constexpr uint32_t kLoadRoom = 0x7E1F31;      // Module07_02_01_LoadNextRoom
constexpr uint32_t kScroll = 0x7E1F32;        // DungeonTransition_ScrollRoom
constexpr uint32_t kWalkOut = 0x7E1F33;       // Dungeon_InterRoomTrans_State13
}  // namespace transition_marks

// The routines' bytes, the stand-ins, the step table as the transition's
// lifecycle gives it, an invented layer table ($02:894C: $00, $01, $03, $81,
// $00, $02, $00, $00) and an invented room list for the music ($02:8954).
inline void add_dungeon_transition_code(GameFixture &fx) {
  fx.code(0x028A06,
          ".dw $8A4F, $8A5B, $8B92, $8A87, $8AC8, $8AB3, $8AC8, $8B2E, $BE03, $8ABA, $8AA5, "
          "$8ABA, $8ACF, $C162, $8B92, $8BAE");
  fx.code(0x028A26, kSupertileDriverSource);
  fx.code(0x028A87, kInterRoomStates3To11Source);
  fx.code(0x028ABA, kInterRoomStates9To14Source);
  fx.code(0x028B2E, kInterRoomState7Source);
  fx.code(0x028B92, kFadeAndState15Source);
  fx.code(0x028BD7, kPlayMusicIfDefeatedSource);
  fx.code(0x028C78, kSpiralMusicSource);
  fx.code(0x02894C, ".db $00, $01, $03, $81, $00, $02, $00, $00");
  fx.code(0x028954,
          ".dw $0040, $0051, $0062, $0073, $0084, $0095, $00A6, $00B7, $00C8, $00D9, $00EA, "
          "$0112");
  // Stand-ins in bank $02 (routines with little room jump to $02:F000 on).
  fx.code(0x028A5B, "INC $1F31\nINC $B0\nRTS");
  fx.code(0x028AB3, "JMP $F000");
  fx.code(0x02F000, "SEP #$30\nINC $1F28\nINC $B0\nRTS");
  fx.code(0x028AEF, "SEP #$30\nINC $1F29\nRTS");
  fx.code(0x028B2D, "RTS");
  fx.code(0x028B67, "SEP #$30\nINC $1F2A\nINC $B0\nRTS");
  fx.code(0x028CA9, "JMP $F010");
  fx.code(0x02F010, "STZ $0200\nINC $1F12\nINC $B0\nRTS");
  fx.code(0x028CAC, "SEP #$30\nSTZ $0458\nINC $1F30\nINC $B0\nRTS");
  fx.code(0x028D71, "SEP #$20\nSTZ $B0\nSTZ $11\nINC $1F2B\nRTS");
  fx.code(0x02B5DC, "SEP #$30\nINC $1F20\nRTL");
  fx.code(0x02BB7B, "INC $1F22\nRTS");
  fx.code(0x02BE03, "INC $1F32\nINC $B0\nRTS");
  fx.code(0x02C12C, "INC $1F27\nRTS");
  fx.code(0x02C162, "INC $1F33\nINC $B0\nRTS");
  // Elsewhere.
  fx.code(0x00913F, "SEP #$30\nINC $1F24\nRTL");
  fx.code(0x0091C4, "INC $1F23\nRTL");
  fx.code(0x00DEFF, "INC $1F2C\nRTL");
  fx.code(0x00E031, "INC $1F21\nRTL");
  fx.code(0x00E914,
          "SEP #$30\nINC $1F25\nLDA $1F26\nBEQ going\nINC $B0\nLDA #$00\nSTA $7EC007\n"
          "going: RTL");
  fx.code(0x01B8B4, "LDA $1F2C\nSTA $1F2E\nINC $1F2D\nRTL");
  fx.code(0x07E6A6, "INC $1F2F\nRTL");
  fx.code(0x09AF32, "INC $1F10\nLDA $1F11\nLSR A\nRTL");
}
