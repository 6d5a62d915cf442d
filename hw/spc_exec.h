// The SPC700 instruction set over a pluggable bus. Bus is any type with
// `uint8_t read(uint16_t)` and `void write(uint16_t, uint8_t)`; the audio unit
// instantiates it over its own bus (fully inlined), tests over flat memory.
// Every operand, read-modify-write and stack access is one bus access of the
// address concerned; there are no dummy reads or writes.
#pragma once
#include <cstdint>

#include "hw/spc.h"

template <class Bus>
struct SpcExec {
  Spc *s;
  Bus &bus;

  uint8_t rd(uint16_t address) { return bus.read(address); }
  void wr(uint16_t address, uint8_t value) { bus.write(address, value); }
  uint8_t imm() { return rd(s->pc++); }
  uint16_t imm16() {
    uint16_t lo = imm();
    return static_cast<uint16_t>(lo | (imm() << 8));
  }
  uint16_t dp(uint8_t offset) const { return static_cast<uint16_t>((s->p ? 0x100 : 0) | offset); }
  // A 16-bit value in the direct page; the high byte wraps within the page.
  uint16_t rdDpWord(uint8_t offset) {
    uint16_t lo = rd(dp(offset));
    return static_cast<uint16_t>(lo | (rd(dp(static_cast<uint8_t>(offset + 1))) << 8));
  }
  void wrDpWord(uint8_t offset, uint16_t value) {
    wr(dp(offset), static_cast<uint8_t>(value));
    wr(dp(static_cast<uint8_t>(offset + 1)), static_cast<uint8_t>(value >> 8));
  }
  uint16_t rdWord(uint16_t address) {
    uint16_t lo = rd(address);
    return static_cast<uint16_t>(lo | (rd(static_cast<uint16_t>(address + 1)) << 8));
  }

  // Addressing modes: each consumes its operand bytes and returns the address.
  uint16_t aDp() { return dp(imm()); }
  uint16_t aDpX() { return dp(static_cast<uint8_t>(imm() + s->x)); }
  uint16_t aDpY() { return dp(static_cast<uint8_t>(imm() + s->y)); }
  uint16_t aAbs() { return imm16(); }
  uint16_t aAbsX() { return static_cast<uint16_t>(imm16() + s->x); }
  uint16_t aAbsY() { return static_cast<uint16_t>(imm16() + s->y); }
  uint16_t aIndX() const { return dp(s->x); }
  uint16_t aIndY() const { return dp(s->y); }
  uint16_t aDpXInd() { return rdDpWord(static_cast<uint8_t>(imm() + s->x)); }
  uint16_t aDpIndY() { return static_cast<uint16_t>(rdDpWord(imm()) + s->y); }

  void nz(uint8_t v) {
    s->n = v >> 7;
    s->z = v == 0;
  }
  void push(uint8_t v) { wr(static_cast<uint16_t>(0x100 | s->sp--), v); }
  uint8_t pop() { return rd(static_cast<uint16_t>(0x100 | ++s->sp)); }
  void pushPc() {
    push(static_cast<uint8_t>(s->pc >> 8));
    push(static_cast<uint8_t>(s->pc));
  }
  void branch(bool taken) {
    int8_t rel = static_cast<int8_t>(imm());
    if (taken) {
      s->pc = static_cast<uint16_t>(s->pc + rel);
      s->cyclesUsed += 2;
    }
  }

  uint8_t adc(uint8_t a, uint8_t b) {
    int r = a + b + s->c;
    s->v = ((~(a ^ b) & (a ^ r)) & 0x80) != 0;
    s->h = ((a ^ b ^ r) & 0x10) != 0;
    s->c = r > 0xFF;
    nz(static_cast<uint8_t>(r));
    return static_cast<uint8_t>(r);
  }
  uint8_t sbc(uint8_t a, uint8_t b) { return adc(a, static_cast<uint8_t>(~b)); }
  void cmp(uint8_t a, uint8_t b) {
    int r = a - b;
    s->c = r >= 0;
    nz(static_cast<uint8_t>(r));
  }
  // The arithmetic-logic group by kind: 0 OR, 1 AND, 2 EOR, 3 CMP, 4 ADC, 5 SBC.
  uint8_t alu(int kind, uint8_t a, uint8_t b) {
    switch (kind) {
      case 0:
        a |= b;
        break;
      case 1:
        a &= b;
        break;
      case 2:
        a ^= b;
        break;
      case 3:
        cmp(a, b);
        return a;
      case 4:
        return adc(a, b);
      default:
        return sbc(a, b);
    }
    nz(a);
    return a;
  }
  void aluA(int kind, uint8_t v) { s->a = alu(kind, s->a, v); }
  // Memory destination: the source value was read before the destination.
  void aluM(int kind, uint16_t address, uint8_t v) {
    uint8_t m = rd(address);
    uint8_t r = alu(kind, m, v);
    if (kind != 3) wr(address, r);
  }
  // Shift and step group by kind: 0 ASL, 1 ROL, 2 LSR, 3 ROR, 4 DEC, 5 INC.
  uint8_t shift(int kind, uint8_t v) {
    uint8_t r;
    switch (kind) {
      case 0:
        s->c = v >> 7;
        r = static_cast<uint8_t>(v << 1);
        break;
      case 1:
        r = static_cast<uint8_t>((v << 1) | s->c);
        s->c = v >> 7;
        break;
      case 2:
        s->c = v & 1;
        r = v >> 1;
        break;
      case 3:
        r = static_cast<uint8_t>((v >> 1) | (s->c << 7));
        s->c = v & 1;
        break;
      case 4:
        r = static_cast<uint8_t>(v - 1);
        break;
      default:
        r = static_cast<uint8_t>(v + 1);
        break;
    }
    nz(r);
    return r;
  }
  void shiftM(int kind, uint16_t address) { wr(address, shift(kind, rd(address))); }

  // Absolute bit operand: 13-bit address and 3-bit bit number.
  void memBit(uint16_t &address, int &bit) {
    uint16_t w = imm16();
    address = w & 0x1FFF;
    bit = w >> 13;
  }
  uint16_t ya() const { return static_cast<uint16_t>((s->y << 8) | s->a); }
  void setYa(uint16_t v) {
    s->a = static_cast<uint8_t>(v);
    s->y = static_cast<uint8_t>(v >> 8);
  }
  void nz16(uint16_t v) {
    s->n = v >> 15;
    s->z = v == 0;
  }

  void execute(uint8_t op);
};

template <class Bus>
void SpcExec<Bus>::execute(uint8_t op) {
  const int kind = op >> 5;
  const bool odd = (op & 0x10) != 0;
  uint16_t address;
  uint8_t v;
  int bit;
  switch (op) {
    // Column 0: flags and conditional branches.
    case 0x00:
      break;  // NOP
    case 0x10:
      branch(!s->n);
      break;  // BPL
    case 0x20:
      s->p = 0;
      break;  // CLRP
    case 0x30:
      branch(s->n);
      break;  // BMI
    case 0x40:
      s->p = 1;
      break;  // SETP
    case 0x50:
      branch(!s->v);
      break;  // BVC
    case 0x60:
      s->c = 0;
      break;  // CLRC
    case 0x70:
      branch(s->v);
      break;  // BVS
    case 0x80:
      s->c = 1;
      break;  // SETC
    case 0x90:
      branch(!s->c);
      break;  // BCC
    case 0xA0:
      s->i = 1;
      break;  // EI
    case 0xB0:
      branch(s->c);
      break;  // BCS
    case 0xC0:
      s->i = 0;
      break;  // DI
    case 0xD0:
      branch(!s->z);
      break;  // BNE
    case 0xE0:
      s->v = s->h = 0;
      break;  // CLRV
    case 0xF0:
      branch(s->z);
      break;  // BEQ

    // Column 1: TCALL n.
    case 0x01:
    case 0x11:
    case 0x21:
    case 0x31:
    case 0x41:
    case 0x51:
    case 0x61:
    case 0x71:
    case 0x81:
    case 0x91:
    case 0xA1:
    case 0xB1:
    case 0xC1:
    case 0xD1:
    case 0xE1:
    case 0xF1:
      pushPc();
      s->pc = rdWord(static_cast<uint16_t>(0xFFDE - 2 * (op >> 4)));
      break;

    // Column 2: SET1 / CLR1 dp.bit.
    case 0x02:
    case 0x12:
    case 0x22:
    case 0x32:
    case 0x42:
    case 0x52:
    case 0x62:
    case 0x72:
    case 0x82:
    case 0x92:
    case 0xA2:
    case 0xB2:
    case 0xC2:
    case 0xD2:
    case 0xE2:
    case 0xF2:
      address = aDp();
      v = rd(address);
      wr(address,
         odd ? static_cast<uint8_t>(v & ~(1 << kind)) : static_cast<uint8_t>(v | (1 << kind)));
      break;

    // Column 3: BBS / BBC dp.bit, rel.
    case 0x03:
    case 0x13:
    case 0x23:
    case 0x33:
    case 0x43:
    case 0x53:
    case 0x63:
    case 0x73:
    case 0x83:
    case 0x93:
    case 0xA3:
    case 0xB3:
    case 0xC3:
    case 0xD3:
    case 0xE3:
    case 0xF3:
      v = rd(aDp());
      branch((((v >> kind) & 1) != 0) != odd);
      break;

    // Column 4-7 of rows C-F: moves between A and memory.
    case 0xC4:
      wr(aDp(), s->a);
      break;
    case 0xD4:
      wr(aDpX(), s->a);
      break;
    case 0xE4:
      s->a = rd(aDp());
      nz(s->a);
      break;
    case 0xF4:
      s->a = rd(aDpX());
      nz(s->a);
      break;
    case 0xC5:
      wr(aAbs(), s->a);
      break;
    case 0xD5:
      wr(aAbsX(), s->a);
      break;
    case 0xE5:
      s->a = rd(aAbs());
      nz(s->a);
      break;
    case 0xF5:
      s->a = rd(aAbsX());
      nz(s->a);
      break;
    case 0xC6:
      wr(aIndX(), s->a);
      break;
    case 0xD6:
      wr(aAbsY(), s->a);
      break;
    case 0xE6:
      s->a = rd(aIndX());
      nz(s->a);
      break;
    case 0xF6:
      s->a = rd(aAbsY());
      nz(s->a);
      break;
    case 0xC7:
      wr(aDpXInd(), s->a);
      break;
    case 0xD7:
      wr(aDpIndY(), s->a);
      break;
    case 0xE7:
      s->a = rd(aDpXInd());
      nz(s->a);
      break;
    case 0xF7:
      s->a = rd(aDpIndY());
      nz(s->a);
      break;

    case 0xC8:
      cmp(s->x, imm());
      break;
    case 0xD8:
      wr(aDp(), s->x);
      break;
    case 0xE8:
      s->a = imm();
      nz(s->a);
      break;
    case 0xF8:
      s->x = rd(aDp());
      nz(s->x);
      break;
    case 0xC9:
      wr(aAbs(), s->x);
      break;
    case 0xD9:
      wr(aDpY(), s->x);
      break;
    case 0xE9:
      s->x = rd(aAbs());
      nz(s->x);
      break;
    case 0xF9:
      s->x = rd(aDpY());
      nz(s->x);
      break;

    // Column A: bit operations on C and word operations on YA.
    case 0x0A:
      memBit(address, bit);
      s->c |= (rd(address) >> bit) & 1;
      break;  // OR1
    case 0x2A:
      memBit(address, bit);
      s->c |= ((rd(address) >> bit) & 1) ^ 1;
      break;  // OR1 /
    case 0x4A:
      memBit(address, bit);
      s->c &= (rd(address) >> bit) & 1;
      break;  // AND1
    case 0x6A:
      memBit(address, bit);
      s->c &= ((rd(address) >> bit) & 1) ^ 1;
      break;  // AND1 /
    case 0x8A:
      memBit(address, bit);
      s->c ^= (rd(address) >> bit) & 1;
      break;  // EOR1
    case 0xAA:
      memBit(address, bit);
      s->c = (rd(address) >> bit) & 1;
      break;    // MOV1 C
    case 0xCA:  // MOV1 m,C
      memBit(address, bit);
      v = rd(address);
      wr(address, static_cast<uint8_t>((v & ~(1 << bit)) | (s->c << bit)));
      break;
    case 0xEA:  // NOT1
      memBit(address, bit);
      wr(address, static_cast<uint8_t>(rd(address) ^ (1 << bit)));
      break;
    case 0x1A:
    case 0x3A: {  // DECW / INCW
      uint8_t offset = imm();
      uint16_t w = static_cast<uint16_t>(rdDpWord(offset) + (op == 0x3A ? 1 : -1));
      wrDpWord(offset, w);
      nz16(w);
      break;
    }
    case 0x5A: {  // CMPW YA,dp
      int r = ya() - rdDpWord(imm());
      s->c = r >= 0;
      nz16(static_cast<uint16_t>(r));
      break;
    }
    case 0x7A:
    case 0x9A: {  // ADDW / SUBW YA,dp: two byte additions chained through C
      uint16_t w = rdDpWord(imm());
      uint8_t lo, hi;
      if (op == 0x7A) {
        s->c = 0;
        lo = adc(s->a, static_cast<uint8_t>(w));
        hi = adc(s->y, static_cast<uint8_t>(w >> 8));
      } else {
        s->c = 1;
        lo = sbc(s->a, static_cast<uint8_t>(w));
        hi = sbc(s->y, static_cast<uint8_t>(w >> 8));
      }
      s->a = lo;
      s->y = hi;
      nz16(ya());
      break;
    }
    case 0xBA:
      setYa(rdDpWord(imm()));
      nz16(ya());
      break;  // MOVW YA,dp
    case 0xDA:
      wrDpWord(imm(), ya());
      break;    // MOVW dp,YA
    case 0xFA:  // MOV dp,dp
      v = rd(aDp());
      wr(aDp(), v);
      break;

    // Rows C-F of columns B-C.
    case 0xCB:
      wr(aDp(), s->y);
      break;
    case 0xDB:
      wr(aDpX(), s->y);
      break;
    case 0xEB:
      s->y = rd(aDp());
      nz(s->y);
      break;
    case 0xFB:
      s->y = rd(aDpX());
      nz(s->y);
      break;
    case 0xCC:
      wr(aAbs(), s->y);
      break;
    case 0xDC:
      s->y = shift(4, s->y);
      break;
    case 0xEC:
      s->y = rd(aAbs());
      nz(s->y);
      break;
    case 0xFC:
      s->y = shift(5, s->y);
      break;

    // Column D: stack and register moves.
    case 0x0D:
      push(spc_getPsw(s));
      break;
    case 0x1D:
      s->x = shift(4, s->x);
      break;
    case 0x2D:
      push(s->a);
      break;
    case 0x3D:
      s->x = shift(5, s->x);
      break;
    case 0x4D:
      push(s->x);
      break;
    case 0x5D:
      s->x = s->a;
      nz(s->x);
      break;
    case 0x6D:
      push(s->y);
      break;
    case 0x7D:
      s->a = s->x;
      nz(s->a);
      break;
    case 0x8D:
      s->y = imm();
      nz(s->y);
      break;
    case 0x9D:
      s->x = s->sp;
      nz(s->x);
      break;
    case 0xAD:
      cmp(s->y, imm());
      break;
    case 0xBD:
      s->sp = s->x;
      break;
    case 0xCD:
      s->x = imm();
      nz(s->x);
      break;
    case 0xDD:
      s->a = s->y;
      nz(s->a);
      break;
    case 0xED:
      s->c ^= 1;
      break;
    case 0xFD:
      s->y = s->a;
      nz(s->y);
      break;

    // Column E.
    case 0x0E:
    case 0x4E: {  // TSET1 / TCLR1 abs
      address = aAbs();
      v = rd(address);
      nz(static_cast<uint8_t>(s->a - v));
      wr(address, op == 0x0E ? static_cast<uint8_t>(v | s->a) : static_cast<uint8_t>(v & ~s->a));
      break;
    }
    case 0x1E:
      cmp(s->x, rd(aAbs()));
      break;
    case 0x3E:
      cmp(s->x, rd(aDp()));
      break;
    case 0x5E:
      cmp(s->y, rd(aAbs()));
      break;
    case 0x7E:
      cmp(s->y, rd(aDp()));
      break;
    case 0x2E:
      v = rd(aDp());
      branch(s->a != v);
      break;  // CBNE dp,rel
    case 0xDE:
      v = rd(aDpX());
      branch(s->a != v);
      break;    // CBNE dp+X,rel
    case 0x6E:  // DBNZ dp,rel
      address = aDp();
      v = static_cast<uint8_t>(rd(address) - 1);
      wr(address, v);
      branch(v != 0);
      break;
    case 0xFE:
      s->y--;
      branch(s->y != 0);
      break;  // DBNZ Y,rel
    case 0x8E:
      spc_setPsw(s, pop());
      break;
    case 0xAE:
      s->a = pop();
      break;
    case 0xCE:
      s->x = pop();
      break;
    case 0xEE:
      s->y = pop();
      break;
    case 0x9E: {  // DIV YA,X
      uint16_t dividend = ya();
      uint8_t oldA = s->a;
      s->h = (s->y & 0xF) >= (s->x & 0xF);
      if (s->x) {
        unsigned q = dividend / s->x;
        s->y = static_cast<uint8_t>(dividend % s->x);
        s->a = static_cast<uint8_t>(q);
        s->v = q > 255;
      } else {
        s->a = 0xFF;
        s->y = oldA;
        s->v = 1;
      }
      nz(s->a);
      break;
    }
    case 0xBE:  // DAS
      if (!s->c || s->a > 0x99) {
        s->a = static_cast<uint8_t>(s->a - 0x60);
        s->c = 0;
      }
      if (!s->h || (s->a & 15) > 9) s->a = static_cast<uint8_t>(s->a - 6);
      nz(s->a);
      break;
    case 0xDF:  // DAA
      if (s->c || s->a > 0x99) {
        s->a = static_cast<uint8_t>(s->a + 0x60);
        s->c = 1;
      }
      if (s->h || (s->a & 15) > 9) s->a = static_cast<uint8_t>(s->a + 6);
      nz(s->a);
      break;

    // Column F: control flow and the rest.
    case 0x0F:  // BRK
      pushPc();
      push(spc_getPsw(s));
      s->b = 1;
      s->i = 0;
      s->pc = rdWord(0xFFDE);
      break;
    case 0x1F:
      s->pc = rdWord(aAbsX());
      break;  // JMP [abs+X]
    case 0x2F:
      s->pc = static_cast<uint16_t>(s->pc + 1 + static_cast<int8_t>(rd(s->pc)));
      break;
    case 0x3F:  // CALL
      address = aAbs();
      pushPc();
      s->pc = address;
      break;
    case 0x4F:  // PCALL
      v = imm();
      pushPc();
      s->pc = static_cast<uint16_t>(0xFF00 | v);
      break;
    case 0x5F:
      s->pc = aAbs();
      break;
    case 0x6F: {  // RET
      uint16_t lo = pop();
      s->pc = static_cast<uint16_t>(lo | (pop() << 8));
      break;
    }
    case 0x7F: {  // RETI
      spc_setPsw(s, pop());
      uint16_t lo = pop();
      s->pc = static_cast<uint16_t>(lo | (pop() << 8));
      break;
    }
    case 0x8F:  // MOV dp,#imm
      v = imm();
      wr(aDp(), v);
      break;
    case 0x9F:
      s->a = static_cast<uint8_t>((s->a >> 4) | (s->a << 4));
      nz(s->a);
      break;  // XCN
    case 0xAF:
      wr(aIndX(), s->a);
      s->x++;
      break;
    case 0xBF:
      s->a = rd(aIndX());
      s->x++;
      nz(s->a);
      break;
    case 0xCF:
      setYa(static_cast<uint16_t>(s->y * s->a));
      nz(s->y);
      break;    // MUL
    case 0xEF:  // SLEEP
    case 0xFF:
      s->stopped = 1;
      break;  // STOP

    default:
      switch (op & 0x0F) {
        // Rows 0-B, columns 4-9: OR AND EOR CMP ADC SBC by row pair.
        case 0x4:
          aluA(kind, rd(odd ? aDpX() : aDp()));
          break;
        case 0x5:
          aluA(kind, rd(odd ? aAbsX() : aAbs()));
          break;
        case 0x6:
          aluA(kind, rd(odd ? aAbsY() : aIndX()));
          break;
        case 0x7:
          aluA(kind, rd(odd ? aDpIndY() : aDpXInd()));
          break;
        case 0x8:
          if (!odd) {
            aluA(kind, imm());
          } else {
            v = imm();
            aluM(kind, aDp(), v);
          }
          break;
        case 0x9:
          if (!odd) {
            v = rd(aDp());
            aluM(kind, aDp(), v);
          } else {
            v = rd(aIndY());
            aluM(kind, aIndX(), v);
          }
          break;
        // Rows 0-B, columns B-C: ASL ROL LSR ROR DEC INC by row pair.
        case 0xB:
          shiftM(kind, odd ? aDpX() : aDp());
          break;
        case 0xC:
          if (odd) {
            s->a = shift(kind, s->a);
          } else {
            shiftM(kind, aAbs());
          }
          break;
        default:
          break;
      }
      break;
  }
}

// Fetches and runs one instruction on the given bus, without the trace or the
// stopped check; returns the cycles used.
template <class Bus>
inline uint8_t spc_stepOn(Spc *spc, Bus &bus) {
  uint8_t op = bus.read(spc->pc);
  spc->pc = static_cast<uint16_t>(spc->pc + 1);
  spc->cyclesUsed = kSpcCyclesPerOpcode[op];
  SpcExec<Bus>{spc, bus}.execute(op);
  return spc->cyclesUsed;
}
