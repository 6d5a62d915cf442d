// Write-log diagnostics on the guest bus, all off unless their environment
// variable is set:
//  - the scoped write log (VIDIDUDURAV_WLOG): every bus write made while a scope
//    opened by the call stack or the interpreter's tier entries is active;
//  - the address-watch log (VIDIDUDURAV_WLOG_ADDR=lo:hi:path): every write to a
//    16-bit address in lo..hi, in any bank, optionally with the CPU state, and an
//    optional halt on a chosen work-RAM byte (VIDIDUDURAV_WLOG_ADDR_HALT).
#pragma once
#include <cstdint>

// Non-zero while some logger may want to see bus writes (including before the
// lazy configuration has run). The bus tests only this byte when logging is off.
extern uint8_t g_wlog_hot;

// Zero once the scoped log is known to be off; the call stack tests it on every
// push before anything else.
extern uint8_t g_wlog_scope_possible;

// Called by the bus for every write (width 1 or 2) while g_wlog_hot is set.
void wlog_bus_write(uint32_t bank, uint32_t addr, uint32_t value, int width);
// Work-RAM writes of the console bus and the WRAM port (17-bit offset).
void wlog_addr_note_direct(uint32_t address, uint8_t value, const char *source);

// Closes the logs and forgets their configuration, so the next use reads the
// environment again (tests).
void wlog_reconfigure();

// Scoped write log.
bool wlog_scope_configured();
bool wlog_scope_available();
void wlog_scope_enter(const char *tag);
void wlog_scope_exit();
