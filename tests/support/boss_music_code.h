// The instructions of the boss-room music routine at $02:9165 as the console
// holds them, for tests whose routines call it.
#pragma once

constexpr char kBossMusicCode[] =
    "REP #$20\nLDX #$1C\nLDA $A0\nCMP #$0010\nBEQ play\nLDX #$15\nCMP #$0007\nBEQ check\n"
    "LDX #$11\nCMP #$0017\nBNE done\nCPX $0130\nBEQ done\n"
    "check:\nLDA $0130\nAND #$00FF\nCMP #$00F1\nBEQ play\nLDA $7EF374\nLSR A\nBCS done\n"
    "play:\nSTX $012C\ndone:\nSEP #$20\nRTS\n";
