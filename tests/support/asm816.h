// A small 65C816 assembler for tests, built from the interpreter's opcode table.
//
// Source: one statement per line; ';' starts a comment. A statement is an optional
// label ("name:") followed by an instruction or a directive.
//
// Operands (WDC syntax):
//   (none) or A     implied / accumulator      #expr          immediate
//   expr            dp, abs, long or branch     expr,X expr,Y  indexed
//   expr,S          stack relative              (expr,S),Y     stack relative indirect
//   (expr) (expr,X) (expr),Y [expr] [expr],Y    indirect forms (JMP/JSR/JML too)
//   MVN src,dst / MVP src,dst                   bank bytes, encoded destination first
// Expressions: $hex, %binary, decimal, labels (also forward), '*' (the instruction's
// own address), joined by + and -, with an optional prefix < (low byte), > (high
// byte) or ^ (bank byte).
// Operand size: a literal's written digits choose it ($12 dp, $1234 abs, $123456
// long); a label is absolute (16-bit) unless the instruction only has a long form;
// a mnemonic suffix .b, .w or .l forces dp, abs or long.
// Immediate widths follow the assembler's m and x state: REP/SEP with a constant
// operand update it, and so do the directives .a8 .a16 .i8 .i16. The state starts
// 8-bit.
// Directives: .db/.byte, .dw/.word, .dl/.long (lists of expressions).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "interp/interp816.h"

// Opcode for a mnemonic and addressing mode in the interpreter's table; -1 if none.
int asm816_find_opcode(const std::string &mnemonic, Interp816Mode mode);

class Asm816 {
 public:
  explicit Asm816(uint32_t origin = 0x008000) : origin_(origin) {}

  // Assembles lines of source; may be called several times before finish().
  // Returns false (see error()) on the first error.
  bool assemble(const std::string &source);
  // Resolves forward references; false on an undefined label or a branch out of range.
  bool finish();

  // One-call form: assembles, finishes, and returns the bytes (empty on error).
  static std::vector<uint8_t> build(const std::string &source, uint32_t origin,
                                    std::string *error = nullptr);

  void set_widths(bool m8, bool x8) {
    m8_ = m8;
    x8_ = x8;
  }
  uint32_t origin() const { return origin_; }
  // The 24-bit address of the next byte to be assembled.
  uint32_t pc() const { return origin_ + uint32_t(bytes_.size()); }
  const std::vector<uint8_t> &bytes() const { return bytes_; }
  const std::string &error() const { return error_; }
  bool has_label(const std::string &name) const { return labels_.count(name) != 0; }
  uint32_t label(const std::string &name) const;

 private:
  enum class Fix { U8, U16, U24, Rel8, Rel16 };
  struct Fixup {
    size_t offset;  // where the value goes in bytes_
    Fix kind;
    std::string expr;
    uint32_t insn_addr;  // the instruction's address (for '*')
    uint32_t next_addr;  // address after the instruction (for branches)
    int line;
  };

  bool statement(std::string text);
  bool instruction(const std::string &mnemonic, std::string operand);
  bool directive(const std::string &name, const std::string &args);
  bool eval(const std::string &expr, uint32_t insn_addr, bool allow_undefined, int64_t *out,
            bool *undefined);
  bool fail(const std::string &message);
  void emit_value(Fix kind, const std::string &expr, uint32_t insn_addr, uint32_t next_addr);
  bool store(const Fixup &f, int64_t value);

  uint32_t origin_;
  bool m8_ = true;
  bool x8_ = true;
  int line_ = 0;
  std::vector<uint8_t> bytes_;
  std::map<std::string, uint32_t> labels_;
  std::vector<Fixup> fixups_;
  std::string error_;
};
