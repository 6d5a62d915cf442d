// Joypads: the two controller ports with an optional four-pad multitap on each
// (up to eight pads), the serial protocol of $4016/$4017 and the automatic read
// into $4218-$421F. Pad words are 12 bits in serial order (bit 0 B ... bit 11 R).
#pragma once
#include <cstdint>

#include "runtime/saveload.h"

struct VexalConsole;

constexpr uint32_t kJoypadBlobSize = 58;

void joypad_reset_state();
int joypad_player_count();
void joypad_set_pad(uint32_t index, uint16_t word);
uint16_t joypad_get_pad(uint32_t index);
void joypad_set_connected(uint32_t index, uint8_t flag);
uint8_t joypad_get_connected(uint32_t index);
void joypad_set_multitap(uint32_t port, uint8_t on);
uint8_t joypad_get_multitap(uint32_t port);

// $4016 write, $4201 write, $4213 read.
void joypad_write_strobe(VexalConsole *console, uint8_t value);
void joypad_write_iobit(VexalConsole *console, uint8_t value);
uint8_t joypad_read_iobit();
// $4016/$4017 read: bit 0 = D0, bit 1 = D1.
uint8_t joypad_read_port(VexalConsole *console, uint32_t port);

void joypad_auto_read(VexalConsole *console);
uint8_t joypad_auto_read_reg_addr(VexalConsole *console, uint16_t address);
// Bit reversal of a 16-bit pad word into the order the automatic read delivers.
uint16_t joypad_auto_read_word(uint16_t word);

void joypad_saveload(SaveLoadInfo *info);
void *joypad_state_blob(uint32_t *size);

// Variants nothing in the program calls.
uint8_t joypad_read_serial(VexalConsole *console, uint32_t port);
uint16_t joypad_auto_read_reg(uint16_t word, uint8_t high);
