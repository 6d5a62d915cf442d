// DSP-1: the NEC uPD77C25 signal processor of DSP-1 cartridge boards, running the
// 8192-byte firmware (program ROM and data ROM) that the user supplies, in step
// with the master clock, and its two host ports (data and status) as the main
// CPU sees them.
//
// The cartridge creates one record and reaches it through the operations of
// hw/coproc.h; this header adds the record itself and what tests and tools
// inspect. The record also carries the firmware-free command emulation of
// hw/dsp1_hle.h, switched by a flag that this build never sets.
#pragma once
#include <cstddef>
#include <cstdint>

#include "hw/coproc.h"
#include "hw/coproc_clock.h"

// The flags of one accumulator.
struct Dsp1Flags {
  uint8_t ov0, ov1, z, c, s0, s1;
};

// The status register, one byte per bit (bits 2-6 always read 0).
struct Dsp1Status {
  uint8_t p0;    // bit 0
  uint8_t p1;    // bit 1
  uint8_t ei;    // bit 7
  uint8_t sic;   // bit 8: serial-in control
  uint8_t soc;   // bit 9: serial-out control
  uint8_t drc;   // bit 10: the data port is 8 bits wide when set
  uint8_t dma;   // bit 11
  uint8_t drs;   // bit 12: first byte of a 16-bit transfer done
  uint8_t usf0;  // bit 13
  uint8_t usf1;  // bit 14
  uint8_t rqm;   // bit 15: the data register waits for the host
};

// One host data-port access of the command emulation (16 bytes).
struct Dsp1JournalEntry {
  uint64_t master;  // master clock of the access
  uint8_t data;
  uint8_t write;   // 1 write, 0 read
  uint8_t status;  // DRC in bit 2, DRS in bit 4, RQM in bit 7, after the access
  uint8_t phase;
  uint8_t command;
  uint8_t inputByte;
  uint8_t outputByte;
  uint8_t spare;
};
static_assert(sizeof(Dsp1JournalEntry) == 16);

// The state of the geometry commands, kept between commands (38 bytes).
struct Dsp1HleMath {
  int16_t sinAzimuth, cosAzimuth, sinZenith, cosZenith;
  int16_t normalX, normalY, normalZ;
  int16_t eyeX, eyeY, eyeZ;
  int16_t eyeDistCoef, eyeDistExp, eyeDist;
  int16_t centreZCoef, centreZExp;
  int16_t rasterOffset;
  int16_t secZenithCoef, secZenithExp;
  uint8_t valid;
  uint8_t zero;
};
static_assert(sizeof(Dsp1HleMath) == 38);

// The command emulation's block: 104 bytes saved raw, so its layout (with
// little-endian fields and zero reserved bytes) is part of the save-state format.
struct Dsp1HleState {
  Dsp1HleMath math;            // 0
  int16_t params[7];           // 38
  int16_t results[4];          // 52
  uint8_t phase;               // 60: 0 idle, 1 parameters, 2 results, 3 failed
  uint8_t command;             // 61
  uint8_t paramCount;          // 62
  uint8_t resultCount;         // 63
  uint8_t inputByte;           // 64
  uint8_t outputByte;          // 65
  uint8_t wroteDuringResults;  // 66
  uint8_t failedCommand;       // 67
  uint32_t countdown;          // 68: busy time left, in DSP cycles
  int16_t lastProjection[7];   // 72: parameters of the last $02 command
  uint8_t reserved86[2];       // 86
  uint64_t lastAccessMaster;   // 88
  uint8_t accessRecorded;      // 96
  uint8_t reserved97[7];       // 97
};
static_assert(sizeof(Dsp1HleState) == 104);
static_assert(offsetof(Dsp1HleState, params) == 38 && offsetof(Dsp1HleState, phase) == 60 &&
              offsetof(Dsp1HleState, countdown) == 68 &&
              offsetof(Dsp1HleState, lastProjection) == 72 &&
              offsetof(Dsp1HleState, lastAccessMaster) == 88 &&
              offsetof(Dsp1HleState, accessRecorded) == 96);

struct Dsp1 {
  uint32_t programRom[2048];  // 24-bit words
  uint16_t dataRom[1024];
  uint16_t dataRam[256];
  uint16_t stack[16];
  uint16_t pc;  // 11 bits
  uint16_t rp;  // 10 bits: data-ROM pointer
  uint16_t dp;  // 8 bits: data-RAM pointer
  uint8_t sp;   // 4 bits
  uint16_t si, so;
  int16_t k, l;   // multiplier inputs
  uint16_t m, n;  // product halves
  uint16_t a, b, tr, trb, dr;
  Dsp1Status sr;
  uint8_t siAck, soAck;  // serial acknowledges: never set here, branches test them
  Dsp1Flags flagA, flagB;

  uint8_t firmwareLoaded;
  uint8_t hleActive;  // the command emulation runs in place of the firmware
  uint32_t missingReports;
  uint8_t busy;     // set while the sync loop runs
  uint8_t traceOn;  // timing trace (from the environment at creation)

  uint64_t lastMaster;
  uint32_t remainder;  // of the master-clock to DSP-cycle conversion
  int64_t budget;      // DSP cycles owed

  uint64_t instructions;
  uint64_t hostReads;
  uint64_t hostWrites;
  uint64_t commandCounts[256];

  // Timing trace.
  uint64_t traceLastTransfer;  // instruction count at the last host transfer
  uint8_t traceCommand;
  uint32_t traceStage;  // host transfers since the command byte
  uint16_t traceInputs[7];
  uint8_t traceInputCount;

  Dsp1JournalEntry journal[32];
  uint64_t journalCount;
  Dsp1HleState hle;  // last, as the save-state format describes it
};

// Master clocks and DSP cycles per second.
constexpr uint64_t kDsp1CyclesPerSecond = 7600000;
constexpr uint64_t kDsp1MasterPerSecond = kCoprocMasterHz;

// Loads a firmware image from memory (exactly 8192 bytes, either byte order);
// name only labels the report. Returns 1 when loaded.
int dsp1_load_firmware_image(Dsp1 *dsp1, const uint8_t *bytes, size_t size, const char *name);

uint8_t dsp1_read_data_ram(Dsp1 *dsp1, uint32_t byteAddress);
void dsp1_write_data_ram(Dsp1 *dsp1, uint32_t byteAddress, uint8_t value);
int dsp1_firmware_loaded(Dsp1 *dsp1);
uint64_t dsp1_instructions_executed(Dsp1 *dsp1);
uint64_t dsp1_host_reads(Dsp1 *dsp1);
uint64_t dsp1_host_writes(Dsp1 *dsp1);
uint64_t dsp1_command_count(Dsp1 *dsp1, uint8_t command);
// "LLE": this build always runs the firmware.
const char *dsp1_build_implementation();
// The status register packed to 16 bits.
uint16_t status_pack(const Dsp1Status &sr);
