// Instruction layouts of the dungeon's interactive-tile routines of bank $01
// (doors, shutters, blast walls, tile objects, push blocks, lifting, the
// hammer and hidden items), as their native blocks follow them. Tests put
// these bytes into their image so that the interpreter can run the same
// routines, and check that each entry lies at its console address.
#pragma once
#include <cstdint>

namespace interactive_tiles_code {

// ---------------------------------------------------------------------------
// $01:D1F4 Bomb_CheckForDestructibles (8-bit accumulator on entry).
constexpr uint32_t kBombCheck = 0x01D1F4;
inline const char kBombCheck_src[] = R"(
.a8
        LDA $10
        CMP #$07
        BEQ dungeon
        JML $1BC0F8
dungeon: STZ $0F
        REP #$30
.a16
        LDA $00
        AND #$01F8
        ASL A
        ASL A
        ASL A
        STA $04
        LDA $02
        AND #$01F8
        LSR A
        LSR A
        LSR A
        ORA $04
        SEC
        SBC #$0082
        TAX
        LDY #$0002
row:    LDA $7F2000,X
        AND #$00FF
        CMP #$0062
        BEQ floor
        AND #$00F0
        CMP #$00F0
        BEQ door
        INX
        INX
        LDA $7F2000,X
        AND #$00FF
        CMP #$0062
        BEQ floor
        AND #$00F0
        CMP #$00F0
        BEQ door
        INX
        INX
        LDA $7F2000,X
        AND #$00FF
        CMP #$0062
        BEQ floor
        AND #$00F0
        CMP #$00F0
        BEQ door
        TXA
        CLC
        ADC #$007C
        TAX
        DEY
        BPL row
        SEP #$30
        RTL
.a16
.i16
floor:  LDA $A0
        CMP #$0065
        BNE hole
        LDA #$1000
        TSB $0402
hole:   LDA #$0000
        JSL $01DA71
        SEP #$30
.a8
        LDA #$1B
        STA $012F
        RTL
.a16
door:   LDA $7F2000,X
        AND #$000F
        ASL A
        TAY
        LDA $1980,Y
        AND #$00FE
        CMP #$0028
        BEQ bombable
        CMP #$002A
        BEQ bombable
        CMP #$002E
        BEQ bombable
        SEP #$30
        RTL
.a16
.i16
bombable: STX $068E
        LDA $0E
        ASL A
        TAX
        LDA $19A0,Y
        AND #$007E
        ASL A
        ASL A
        CLC
        ADC $062C
        STA $03B6,X
        LDA $19A0,Y
        AND #$1F80
        LSR A
        LSR A
        LSR A
        LSR A
        CLC
        ADC $062E
        STA $03BA,X
        SEP #$20
.a8
        LDX $0E
        LDA $19C0,Y
        AND #$03
        STA $03BE,X
        LDA #$1B
        STA $012F
        LDA #$09
        STA $11
        SEP #$30
        RTL
end:
)";

// ---------------------------------------------------------------------------
// $01:D2E8-$01:D38E: the door draw entry points, bank_01_D365 and
// Door_BlastWallExploding_Draw (16-bit accumulator).
constexpr uint32_t kDoorOpeningStep1 = 0x01D2E8;
constexpr uint32_t kShutterDoorSteps = 0x01D311;
constexpr uint32_t kEyeWatchDoor = 0x01D33A;
constexpr uint32_t kDoorPicture = 0x01D365;
constexpr uint32_t kBlastWallDraw = 0x01D373;
inline const char kDoorDraw_src[] = R"(
.a16
.i16
step1:  LDX $19A0,Y
        STX $08
        STY $0460
        STY $0694
        LDA $19C0,Y
        AND #$0003
        BNE s1_south
        JMP $FA54
s1_south: CMP #$0001
        BNE s1_west
        JMP $FB15
s1_west: CMP #$0002
        BNE s1_east
        JMP $FBCC
s1_east: JMP $FC8A
shutter: LDX $19A0,Y
        STX $08
        STY $0460
        STY $0694
        LDA $19C0,Y
        AND #$0003
        BNE sh_south
        JMP $FA4A
sh_south: CMP #$0001
        BNE sh_west
        JMP $FB0B
sh_west: CMP #$0002
        BNE sh_east
        JMP $FBC2
sh_east: JMP $FC80
eye:    LDX $19A0,Y
        STX $08
        STY $0460
        STY $04
        STY $0694
        LDA $19C0,Y
        AND #$0003
        BNE ey_south
        JMP $FAD7
ey_south: CMP #$0001
        BNE ey_west
        JMP $FB8E
ey_west: CMP #$0002
        BNE ey_east
        JMP $FC45
ey_east: JMP $FD03
picture: LDX $19A0,Y
        STX $08
        STY $0460
        STY $0694
        JMP $FD92
blast:  STZ $045E
        STZ $0C
        STZ $0690
        LDY $0456
        STY $0460
        LDA $19A0,Y
        DEC A
        DEC A
        STA $19A0,Y
        STA $08
        TAX
        JMP $E000
end:
)";

// ---------------------------------------------------------------------------
// $01:D38F OperateShutterDoors.
constexpr uint32_t kOperateShutters = 0x01D38F;
inline const char kShutters_src[] = R"(
        REP #$30
.a16
        STZ $0C
        INC $0690
        LDA $0690
        CMP #$0004
        BEQ step2
        CMP #$0008
        BEQ step8
        JMP last
step8:  LDA #$0004
        LDX $0468
        BEQ step
        LDA #$0000
        BRA step
step2:  LDA #$0002
step:   STA $0692
        LDY #$0000
slot:   STY $068E
        LDA $1980,Y
        AND #$00FE
        CMP #$0044
        BEQ shutter
        CMP #$0018
        BNE next
shutter: LDA $068C
        AND $98C0,Y
        LDX $0468
        BNE isset
        TAX
        BNE next
        BRA change
isset:  TAX
        BEQ next
change: LDA $0690
        CMP #$0008
        BNE draw
        PHY
        LDA $0468
        SEP #$30
.a8
        BNE sound16
        LDA #$15
        STA $012F
        REP #$30
.a16
        PLY
        LDA $068C
        ORA $98C0,Y
        BRA bits
.a8
sound16: LDA #$16
        STA $012F
        REP #$30
.a16
        PLY
        LDA $068C
        AND $98E0,Y
bits:   STA $068C
draw:   JSR $D311
        JSR $F764
        LDA $0690
        CMP #$0008
        BNE next
        LDY $068E
        JSR $D51C
next:   LDA $068E
        INC A
        INC A
        TAY
        CPY #$0018
        BNE slot
        LDA $0C
        BEQ sub
        TAX
        LDA #$FFFF
        STA $7E1100,X
        SEP #$30
.a8
        LDA #$01
        STA $18
        STA $0710
last:   SEP #$20
        LDA $0690
        CMP #$10
        BNE exit
sub:    SEP #$20
        STZ $11
        STZ $18
exit:   SEP #$30
        RTL
end:
)";


// ---------------------------------------------------------------------------
// $01:D469 OpenCrackedDoor and $01:D476 bank_01_D476 (the door opening).
constexpr uint32_t kOpenCrackedDoor = 0x01D469;
constexpr uint32_t kUnlockDoorStep = 0x01D476;
inline const char kDoorOpening_src[] = R"(
        REP #$30
.a16
        LDA #$0010
        STA $0690
        LDY #$0004
        BRA mark
step:   REP #$30
        LDY #$0002
        INC $0690
        LDA $0690
        CMP #$0004
        BEQ draw
        INY
        INY
        CMP #$000C
        BNE last
mark:   LDX $068E
        LDA $7F2000,X
        AND #$0007
        ASL A
        TAX
        LDA $98C0,X
        TSB $068C
        TSB $0400
draw:   STY $0692
        STZ $0C
        LDX $068E
        LDA $7F2000,X
        AND #$000F
        ASL A
        TAY
        JSR $D2E8
        JSR $F764
        LDX $0C
        LDA #$FFFF
        STA $7E1100,X
        SEP #$30
.a8
        LDA #$15
        STA $012F
        LDA #$01
        STA $18
        REP #$30
.a16
last:   LDA $0690
        CMP #$0010
        BNE exit
        JSR $D510
        LDX $068E
        LDA $7F2000,X
        AND #$00FF
        CMP #$00F0
        BCC done
        ASL A
        AND #$001E
        TAY
        LDA $1980,Y
        AND #$00FF
        CMP #$0020
        BCC done
        CMP #$0028
        BCS done
        JSR $D5AA
done:   SEP #$20
        STZ $11
exit:   SEP #$30
        RTL
end:
)";

// ---------------------------------------------------------------------------
// $01:D510 bank_01_D510, $01:D51C Dungeon_LoadToggleDoorAttr_OtherEntry and
// $01:D51F Dungeon_LoadSingleDoorTileAttribute (16-bit accumulator).
constexpr uint32_t kDoorFromAttribute = 0x01D510;
constexpr uint32_t kToggleDoorOtherEntry = 0x01D51C;
constexpr uint32_t kToggleDoorMarks = 0x01D51F;
inline const char kToggleDoors_src[] = R"(
.a16
.i16
        LDX $068E
        LDA $7F2000,X
        AND #$000F
        ASL A
        TAY
other:  JSR $BE35
marks:  LDA $044E
        BEQ dungeon
        LDY #$0000
layer:  LDX $06C0,Y
        LDA $7F2000,X
        AND #$00F0
        CMP #$0080
        BNE l_second
        LDA $7F2000,X
        ORA #$1010
        STA $7F2000,X
        STA $7F2040,X
        BRA l_next
l_second: LDA $7F3000,X
        ORA #$1010
        STA $7F3000,X
        STA $7F3040,X
l_next: INY
        INY
        CPY $044E
        BNE layer
dungeon: LDA $0450
        BEQ done
        LDY #$0000
toggle: LDX $06D0,Y
        LDA $7F2000,X
        AND #$00F0
        CMP #$0080
        BNE t_second
        LDA $7F2000,X
        ORA #$2020
        STA $7F2000,X
        STA $7F2040,X
        BRA t_next
t_second: LDA $7F3000,X
        ORA #$2020
        STA $7F3000,X
        STA $7F3040,X
t_next: INY
        INY
        CPY $0450
        BNE toggle
done:   RTS
end:
)";

// ---------------------------------------------------------------------------
// $01:D5AA DrawCompletelyOpenDoor (16-bit accumulator).
constexpr uint32_t kCompletelyOpenDoor = 0x01D5AA;
inline const char kCompletelyOpenDoor_src[] = R"(
.a16
.i16
        LDA #$3030
        STA $00
        LDY #$0000
        LDA $0438
        BEQ seg2
count1: LDA $00
        CLC
        ADC #$0101
        STA $00
        INY
        INY
        CPY $0438
        BNE count1
seg2:   CPY $047E
        BEQ seg3
        LDX $06B0,Y
        LDA #$5E5E
        STA $7F2001,X
        LDA $00
        STA $7F2041,X
        CLC
        ADC #$0101
        STA $00
        LDA #$0000
        STA $7F2081,X
        STA $7F20C1,X
        INY
        INY
        BRA seg2
seg3:   CPY $0482
        BEQ seg4
        LDX $06B0,Y
        LDA #$5F5F
        STA $7F2001,X
        LDA $00
        STA $7F2041,X
        CLC
        ADC #$0101
        STA $00
        LDA #$0000
        STA $7F2081,X
        STA $7F20C1,X
        INY
        INY
        BRA seg3
seg4:   CPY $04A2
        BEQ seg5
        LDA $00
        CLC
        ADC #$0101
        STA $00
        INY
        INY
        BRA seg4
seg5:   CPY $04A4
        BEQ renumber
        LDA $00
        CLC
        ADC #$0101
        STA $00
        INY
        INY
        BRA seg5
renumber: LDA $00
        AND #$0707
        ORA #$3434
        STA $00
seg6:   CPY $043A
        BEQ seg7
        LDA $00
        CLC
        ADC #$0101
        STA $00
        INY
        INY
        BRA seg6
seg7:   CPY $0480
        BEQ seg8
        LDX $06B0,Y
        LDA #$5E5E
        STA $7F2001,X
        LDA $00
        STA $7F2041,X
        CLC
        ADC #$0101
        STA $00
        LDA #$0000
        STA $7F2081,X
        STA $7F20C1,X
        INY
        INY
        BRA seg7
seg8:   CPY $0484
        BEQ done
        LDX $06B0,Y
        LDA #$5F5F
        STA $7F2001,X
        LDA $00
        STA $7F2041,X
        CLC
        ADC #$0101
        STA $00
        LDA #$0000
        STA $7F2081,X
        STA $7F20C1,X
        INY
        INY
        BRA seg8
done:   RTS
end:
)";

// ---------------------------------------------------------------------------
// $01:D6C1 Dungeon_ClearAwayExplodingWall (8-bit accumulator on entry).
constexpr uint32_t kClearExplodingWall = 0x01D6C1;
inline const char kClearExplodingWall_src[] = R"(
.a8
        LDA #$06
        STA $02E4
        STA $0FC1
        LDA $7F0000
        CMP #$06
        BEQ step
        RTL
step:   REP #$30
.a16
        JSR $D373
        JSR $F811
        LDA #$FFFF
        STA $1100,Y
        STA $0710
        INC $0454
        INC $0454
        LDA $0454
        CMP #$0015
        BNE flag
        LDY $0456
        LDA $98C0,Y
        TSB $068C
        TSB $0400
        LDX $0456
        LDA $19C0,X
        LDX #$0001
        LDY #$0100
        AND #$0002
        BEQ layout
        LDY #$0001
        LDX #$0000
layout: TYA
        TSB $0452
        LDA $A6,X
        ORA #$0002
        STA $A6,X
        LDA $A6
        STA $7EC19C
        LDY $0456
        JSR $BFC1
        STZ $0454
        STZ $0456
        SEP #$30
        JSL $02B929
        STZ $02E4
        STZ $0FC1
flag:   SEP #$30
.a8
        LDA #$03
        STA $18
        RTL
end:
)";

// ---------------------------------------------------------------------------
// $01:D748 Dungeon_CheckForAndIDLiftableTile (any widths on entry).
constexpr uint32_t kLiftableCheck = 0x01D748;
inline const char kLiftableCheck_src[] = R"(
        REP #$30
.a16
        LDA $2F
        AND #$00FF
        TAX
        LDA $20
        CLC
        ADC $01D9BA,X
        AND #$01F8
        ASL A
        ASL A
        ASL A
        STA $06
        LDA $22
        CLC
        ADC $01D9C2,X
        AND #$01F8
        LSR A
        LSR A
        LSR A
        TSB $06
        LDA $EE
        AND #$00FF
        BEQ probe
        LDA #$1000
        TSB $06
probe:  LDX $06
        LDA $7F2000,X
        AND #$00F0
        CMP #$0070
        BNE other
        LDA $7F2000,X
        AND #$000F
        ASL A
        TAX
        LDA $0500,X
        BEQ other
        LDY #$0055
        AND #$F0F0
        CMP #$2020
        BEQ found
        LDA $0500,X
        AND #$000F
        ASL A
        TAX
        LDA $01D9E2,X
        TAY
found:  TYA
        SEC
        SEP #$30
        RTL
.a16
other:  LDX $06
        LDA $7F2000,X
        SEP #$30
        CLC
        RTL
end:
)";

// ---------------------------------------------------------------------------
// $01:D7C8 the slot loop of Dungeon_PushBlock_Handler, whose entry is at
// $01:D81B; then RoomDraw_16x16Single ($01:D828) with the stripe tail at
// $01:D87F, PushBlock_CheckForPit ($01:D8D4) and bank_01_D98E ($01:D98E).
constexpr uint32_t kPushBlockLoop = 0x01D7C8;
constexpr uint32_t kPushBlockHandler = 0x01D81B;
constexpr uint32_t kSingle16x16 = 0x01D828;
constexpr uint32_t kStripeTail = 0x01D87F;
constexpr uint32_t kCheckForPit = 0x01D8D4;
constexpr uint32_t kSlotVideoAddress = 0x01D98E;
inline const char kPushBlocks_src[] = R"(
.a16
.i16
loop:   LDA $0500,Y
        BEQ next
        CMP #$0001
        BNE sliding
        JSR $D828
        LDX $0474
        LDA $0540,Y
        CLC
        ADC $01D7C0,X
        STA $0540,Y
        BRA advance
sliding: CMP #$0002
        BNE falling
        SEP #$30
        JSL $07EDB5
        REP #$30
        LDY $042C
        LDA $0500,Y
        CMP #$0003
        BNE next
        JSR $D8D4
        BRA advance
falling: CMP #$0004
        BNE next
        SEP #$30
        JSL $07EDF9
        BRA next
advance: LDX $042C
        INC $0500,X
next:   INC $042C
        INC $042C
handler: REP #$30
        LDY $042C
        CPY $0478
        BNE loop
        SEP #$30
        RTL
.a16
single: LDX $1000
        LDA $0560,Y
        STA $1006,X
        LDA $0580,Y
        STA $100C,X
        LDA $05A0,Y
        STA $1012,X
        LDA $05C0,Y
        STA $1018,X
        LDA $0540,Y
        AND #$3FFF
        TAX
        LDA $0560,Y
        STA $7E2000,X
        LDA $0580,Y
        STA $7E2080,X
        LDA $05A0,Y
        STA $7E2002,X
        LDA $05C0,Y
        STA $7E2082,X
        AND #$03FF
        TAX
        LDA $7EFE00,X
        AND #$00FF
        STA $00
        STA $01
        LDA $0540,Y
        AND #$3FFF
        LSR A
        TAX
        LDA $00
tail:   STA $7F2000,X
        STA $7F2040,X
        LDX $1000
        LDA #$0000
        JSR $D98E
        STA $1002,X
        LDA #$0080
        JSR $D98E
        STA $1008,X
        LDA #$0002
        JSR $D98E
        STA $100E,X
        LDA #$0082
        JSR $D98E
        STA $1014,X
        LDA #$0100
        STA $1004,X
        STA $100A,X
        STA $1010,X
        STA $1016,X
        LDA #$FFFF
        STA $101A,X
        TXA
        CLC
        ADC #$0018
        STA $1000
        SEP #$20
.a8
        LDA #$01
        STA $14
        REP #$30
        RTS
.a16
pit:    LDA $0540,Y
        ASL A
        BMI noswitch
        LDA $0641
        EOR #$0001
        STA $0641
noswitch: LDA $0540,Y
        LSR A
        TAX
        LDA $7F2000,X
        AND #$00FF
        CMP #$0020
        BNE landed
        SEP #$20
        STA $012E
        REP #$20
        LDY $042C
        LDA $0520,Y
        TAX
        LDA $7EC000
        AND #$00FF
        STA $7EF940,X
        LDA $0540,Y
        STA $7EF942,X
        RTS
landed: PHA
        PHX
        LDX $1000
        LDA #$0922
        STA $1006,X
        LDA #$0923
        STA $1012,X
        LDA #$0932
        STA $100C,X
        LDA #$0933
        STA $1018,X
        LDA $0540,Y
        AND #$3FFF
        TAX
        LDA #$0922
        STA $7E2000,X
        LDA #$0923
        STA $7E2002,X
        LDA #$0932
        STA $7E2080,X
        LDA #$0933
        STA $7E2082,X
        TYA
        STA $72
        SEP #$20
.a8
        LDA $05FD
        DEC A
        ASL A
        CMP $72
        BNE slot0
        STZ $05FD
        BRA freed
slot0:  STZ $05FC
freed:  REP #$20
.a16
        PLX
        PLA
        CMP #$0023
        BNE rest
        LDA $0468
        EOR #$0001
        STA $0466
        LDA #$0004
        BRA state
rest:   LDA #$FFFF
state:  STA $0500,Y
        LDA #$2727
        JMP $D87F
address: STA $0E
        LDA $0540,Y
        AND #$3FFF
        CLC
        ADC $0E
        STA $0E
        AND #$0040
        BEQ low
        LDA #$0400
low:    STA $00
        LDA $0E
        LSR A
        AND #$181F
        TSB $00
        LDA $0E
        AND #$0F80
        LSR A
        LSR A
        ORA $00
        XBA
        RTS
end:
)";

// ---------------------------------------------------------------------------
// $01:D9EC Dungeon_LiftAndReplaceLiftable, $01:DA71
// RoguesAttic_DrawLightenedHole (with the shared 8-bit exit at $01:DAB6),
// $01:DABB HandleItemTileAction_Dungeon and $01:DB41 ManipBlock_Something.
constexpr uint32_t kLiftAndReplace = 0x01D9EC;
constexpr uint32_t kLightenedHole = 0x01DA71;
constexpr uint32_t kNothingExit = 0x01DAB6;
constexpr uint32_t kItemTileAction = 0x01DABB;
constexpr uint32_t kBlockPixels = 0x01DB41;
inline const char kLifting_src[] = R"(
        REP #$30
.a16
        LDA $2F
        AND #$00FF
        TAX
        LDA $20
        CLC
        ADC $01D9BA,X
        STA $00
        STA $00C8
        AND #$01F8
        ASL A
        ASL A
        ASL A
        STA $06
        LDA $22
        CLC
        ADC $01D9C2,X
        STA $02
        STA $00CA
        AND #$01F8
        LSR A
        LSR A
        LSR A
        TSB $06
        LDA $EE
        AND #$00FF
        BEQ probe
        LDA #$1000
        TSB $06
probe:  LDX $06
        LDA $7F2000,X
        AND #$000F
        ASL A
        TAY
        LDA $0500,Y
        AND #$F0F0
        CMP #$1010
        BNE notlift
        LDA $0500,Y
        PHA
        STY $042C
        LDA $0540,Y
        JSR $E6B2
        LDY $042C
        JSR $D828
        PLA
        AND #$000F
        ASL A
        TAX
        LDA $01D9E2,X
        STA $06
        BRA pixels
notlift: CMP #$2020
        BNE nothing
        LDA $0500,Y
        AND #$000F
        ASL A
        STA $00
        TYA
        SEC
        SBC $00
hole:   STA $042C
        PHA
        TAY
        PHY
        LDA $0540,Y
        JSR $E6B2
        PLY
        JSR $D828
        INC $042C
        INC $042C
        LDY $042C
        JSR $D828
        INC $042C
        INC $042C
        LDY $042C
        JSR $D828
        INC $042C
        INC $042C
        LDY $042C
        JSR $D828
        LDA #$5555
        STA $06
        PLA
        STA $042C
pixels: JSR $DB41
        LDA $06
        SEP #$30
        RTL
nothing: SEP #$30
.a8
        LDA #$00
        RTL
item:   REP #$30
.a16
        LDA $0301
        AND #$0002
        BEQ nothing
        LDA $00
        AND #$01F8
        ASL A
        ASL A
        ASL A
        ADC $02
        STA $06
        LDA $EE
        AND #$00FF
        BEQ struck
        LDA $06
        ORA #$1000
        STA $06
struck: LDX $06
        LDA $7F2000,X
        AND #$00F0
        CMP #$0070
        BNE nothing
        LDA $7F2000,X
        AND #$000F
        ASL A
        TAY
        LDA $0500,Y
        AND #$F0F0
        CMP #$4040
        BEQ peg
        CMP #$1010
        BNE nothing
        STY $042C
        LDA $0540,Y
        JSR $E6B2
        LDY $042C
        JSR $D828
        JSR $DB41
        SEP #$30
.a8
        LDA $0B9C
        ORA #$80
        STA $0B9C
        LDA #$01
        JSL $06812D
        JML $0991C3
.a16
peg:    LDA $0500,Y
        PHA
        STY $042C
        JSR $D828
        PLA
        SEP #$30
.a8
        LDA #$11
        STA $012E
        LDA #$00
        RTL
.a16
manip:  LDY $042C
        LDA $0540,Y
        AND #$007E
        ASL A
        ASL A
        STA $00
        LDA $22
        AND #$FE00
        TSB $00
        LDA $0540,Y
        AND #$1F80
        LSR A
        LSR A
        LSR A
        LSR A
        STA $02
        LDA $20
        AND #$FE00
        TSB $02
        RTS
end:
)";

// ---------------------------------------------------------------------------
// $01:E6B2 RevealPotItem (16-bit accumulator and index).
constexpr uint32_t kRevealPotItem = 0x01E6B2;
inline const char kRevealPotItem_src[] = R"(
.a16
.i16
        STA $04
        LDA $0B9C
        AND #$FF00
        STA $0B9C
        LDA $A0
        ASL A
        TAX
        LDA $01DB69,X
        STA $00
        LDA #$0001
        STA $02
        LDY #$FFFD
        LDX #$FFFF
search: INY
        INY
        INY
        LDA [$00],Y
        CMP #$FFFF
        BEQ done
        INX
        AND #$7FFF
        CMP $04
        BNE search
        INY
        INY
        LDA [$00],Y
        AND #$00FF
        BEQ done
        CMP #$0080
        BCS tiles
        STA $0E
        CMP #$0008
        BEQ code
        TXY
        LDA $A0
        ASL A
        TAX
        STZ $00
        SEC
rotate: ROL $00
        DEY
        BPL rotate
        LDA $7EF580,X
        AND $00
        BNE done
        LDA $7EF580,X
        ORA $00
        STA $7EF580,X
        LDA $0E
code:   ORA $0B9C
        STA $0B9C
done:   RTS
tiles:  CMP #$0088
        BNE group
        LDY $042C
        LDA #$0D0B
        STA $0560,Y
        LDA #$0D1B
        STA $0580,Y
        LDA #$4D0B
        STA $05A0,Y
        LDA #$4D1B
        STA $05C0,Y
        RTS
group:  LDX $06
        LDA $7F2000,X
        AND #$000F
        ASL A
        TAY
        LDA $0500,Y
        AND #$000F
        ASL A
        STA $00
        TYA
        SEC
        SBC $00
        STA $042C
        TAY
        LDA #$0004
        STA $00
        SEP #$20
.a8
        LDA #$1B
        STA $012F
        REP #$20
.a16
        LDX #$05BA
copy:   LDA $009B52,X
        STA $0560,Y
        LDA $009B54,X
        STA $0580,Y
        LDA $009B56,X
        STA $05A0,Y
        LDA $009B58,X
        STA $05C0,Y
        TXA
        CLC
        ADC #$0008
        TAX
        INY
        INY
        DEC $00
        BNE copy
        RTS
end:
)";

// ---------------------------------------------------------------------------
// The rest of bank_01_D365 and of Door_BlastWallExploding_Draw, which their
// entries reach by a jump (16-bit accumulator).
constexpr uint32_t kDoorPictureRest = 0x01FD92;
inline const char kDoorPictureRest_src[] = R"(
.a16
.i16
        LDX #$0056
        LDY $CD9E,X
        LDX $0460
        LDA $19A0,X
        TAX
        LDA #$0004
        STA $0E
column: LDA $9B52,Y
        STA $7E2000,X
        LDA $9B54,Y
        STA $7E2080,X
        LDA $9B56,Y
        STA $7E2100,X
        LDA $9B58,Y
        STA $7E2180,X
        TYA
        CLC
        ADC #$0008
        TAY
        INX
        INX
        DEC $0E
        BNE column
        RTS
end:
)";
constexpr uint32_t kBlastWallRest = 0x01E000;
inline const char kBlastWallRest_src[] = R"(
.a16
.i16
        LDY #$31EA
        JSR $FDDB
        LDA $0454
        DEC A
        STA $0E
        BEQ pair
        LDA $9B52,Y
fill:   STA $7E2000,X
        STA $7E2080,X
        STA $7E2100,X
        STA $7E2180,X
        STA $7E2200,X
        STA $7E2280,X
        STA $7E2300,X
        STA $7E2380,X
        STA $7E2400,X
        STA $7E2480,X
        STA $7E2500,X
        STA $7E2580,X
        INX
        INX
        DEC $0E
        BNE fill
pair:   INY
        INY
        LDA #$0002
        STA $0E
        JMP $FDE0
end:
)";

}  // namespace interactive_tiles_code
