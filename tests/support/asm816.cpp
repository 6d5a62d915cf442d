#include "support/asm816.h"

#include <cctype>
#include <cstdio>

namespace {

using M = Interp816Mode;

std::string trim(const std::string &s) {
  size_t a = 0, b = s.size();
  while (a < b && isspace(uint8_t(s[a]))) a++;
  while (b > a && isspace(uint8_t(s[b - 1]))) b--;
  return s.substr(a, b - a);
}

std::string upper(std::string s) {
  for (char &ch : s) ch = char(toupper(uint8_t(ch)));
  return s;
}

bool ends_with_ci(const std::string &s, const std::string &suffix) {
  return s.size() >= suffix.size() && upper(s.substr(s.size() - suffix.size())) == suffix;
}

bool is_ident_start(char ch) {
  return isalpha(uint8_t(ch)) || ch == '_' || ch == '.';
}
bool is_ident(char ch) {
  return isalnum(uint8_t(ch)) || ch == '_' || ch == '.';
}

// Size in bytes the expression asks for when no suffix forces one: a literal by
// its written digits, a byte-select prefix by 1, anything with a label by 2.
int natural_size(const std::string &expr) {
  std::string e = trim(expr);
  if (e.empty()) return 2;
  if (e[0] == '<' || e[0] == '>' || e[0] == '^') return 1;
  if (e[0] == '$') {
    size_t n = 1;
    while (n < e.size() && isxdigit(uint8_t(e[n]))) n++;
    if (n == e.size()) return n - 1 <= 2 ? 1 : n - 1 <= 4 ? 2 : 3;
    return 2;
  }
  if (isdigit(uint8_t(e[0]))) {
    for (char ch : e) {
      if (!isdigit(uint8_t(ch))) return 2;
    }
    long v = strtol(e.c_str(), nullptr, 10);
    return v <= 0xFF ? 1 : v <= 0xFFFF ? 2 : 3;
  }
  return 2;
}

}  // namespace

int asm816_find_opcode(const std::string &mnemonic, Interp816Mode mode) {
  std::string m = upper(mnemonic);
  for (int op = 0; op < 256; op++) {
    const Interp816OpInfo &info = interp816_op_info(uint8_t(op));
    if (info.mode == mode && m == info.mnemonic) return op;
  }
  return -1;
}

uint32_t Asm816::label(const std::string &name) const {
  auto it = labels_.find(name);
  return it == labels_.end() ? 0 : it->second;
}

bool Asm816::fail(const std::string &message) {
  if (error_.empty()) error_ = "line " + std::to_string(line_) + ": " + message;
  return false;
}

std::vector<uint8_t> Asm816::build(const std::string &source, uint32_t origin, std::string *error) {
  Asm816 a(origin);
  if (!a.assemble(source) || !a.finish()) {
    if (error) *error = a.error();
    return {};
  }
  return a.bytes();
}

bool Asm816::assemble(const std::string &source) {
  size_t pos = 0;
  while (pos <= source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string::npos) end = source.size();
    line_++;
    std::string text = source.substr(pos, end - pos);
    size_t semi = text.find(';');
    if (semi != std::string::npos) text.resize(semi);
    if (!statement(trim(text))) return false;
    pos = end + 1;
  }
  return true;
}

bool Asm816::statement(std::string text) {
  // Leading label.
  size_t i = 0;
  while (i < text.size() && is_ident(text[i])) i++;
  if (i > 0 && i < text.size() && text[i] == ':' && is_ident_start(text[0])) {
    std::string name = text.substr(0, i);
    if (labels_.count(name)) return fail("label defined twice: " + name);
    labels_[name] = pc();
    text = trim(text.substr(i + 1));
  }
  if (text.empty()) return true;
  size_t sp = 0;
  while (sp < text.size() && !isspace(uint8_t(text[sp]))) sp++;
  std::string word = text.substr(0, sp);
  std::string rest = trim(text.substr(sp));
  if (word[0] == '.') return directive(upper(word), rest);
  return instruction(word, rest);
}

bool Asm816::directive(const std::string &name, const std::string &args) {
  if (name == ".A8" || name == ".A16") {
    m8_ = name == ".A8";
    return true;
  }
  if (name == ".I8" || name == ".I16") {
    x8_ = name == ".I8";
    return true;
  }
  Fix kind;
  if (name == ".DB" || name == ".BYTE") {
    kind = Fix::U8;
  } else if (name == ".DW" || name == ".WORD") {
    kind = Fix::U16;
  } else if (name == ".DL" || name == ".LONG") {
    kind = Fix::U24;
  } else {
    return fail("unknown directive " + name);
  }
  size_t pos = 0;
  while (pos <= args.size()) {
    size_t comma = args.find(',', pos);
    if (comma == std::string::npos) comma = args.size();
    std::string item = trim(args.substr(pos, comma - pos));
    if (item.empty()) return fail("empty value in " + name);
    emit_value(kind, item, pc(), pc());
    pos = comma + 1;
  }
  return true;
}

void Asm816::emit_value(Fix kind, const std::string &expr, uint32_t insn_addr, uint32_t next_addr) {
  int n = kind == Fix::U8 || kind == Fix::Rel8 ? 1 : kind == Fix::U24 ? 3 : 2;
  fixups_.push_back({bytes_.size(), kind, expr, insn_addr, next_addr, line_});
  bytes_.insert(bytes_.end(), size_t(n), 0);
}

bool Asm816::instruction(const std::string &word, std::string operand) {
  // Size suffix.
  std::string mnemonic = word;
  int forced = 0;
  if (ends_with_ci(word, ".B")) forced = 1;
  if (ends_with_ci(word, ".W")) forced = 2;
  if (ends_with_ci(word, ".L")) forced = 3;
  if (forced) mnemonic = word.substr(0, word.size() - 2);
  mnemonic = upper(mnemonic);

  auto has = [&](M mode) { return asm816_find_opcode(mnemonic, mode) >= 0; };
  bool known = false;
  for (int op = 0; op < 256; op++) {
    if (mnemonic == interp816_op_info(uint8_t(op)).mnemonic) known = true;
  }
  if (!known) return fail("unknown mnemonic " + mnemonic);

  M mode;
  std::string expr;   // the main operand expression
  std::string expr2;  // block moves: destination bank
  std::string up = upper(operand);
  auto strip_suffix = [&](const std::string &suffix) {
    if (ends_with_ci(operand, suffix)) {
      operand = trim(operand.substr(0, operand.size() - suffix.size()));
      return true;
    }
    return false;
  };

  // Picks dp/abs/long (or their indexed forms) by size.
  auto by_size = [&](M dp, M abs, M lng) -> bool {
    int size = forced ? forced : natural_size(expr);
    if (!forced && size == 2 && !has(abs) && has(lng)) size = 3;
    M order[3] = {dp, abs, lng};
    for (int s = size; s <= 3; s++) {
      M cand = order[s - 1];
      if (int(cand) != 255 && has(cand)) {
        mode = cand;
        return true;
      }
      if (forced) break;
    }
    return fail("no addressing mode of " + mnemonic + " fits '" + operand + "'");
  };
  const M none = M(255);

  if (operand.empty() || up == "A") {
    if (has(M::Accumulator)) {
      mode = M::Accumulator;
    } else if (has(M::Implied)) {
      mode = M::Implied;
    } else if (has(M::Signature)) {
      mode = M::Signature;
      expr = "0";
    } else {
      return fail(mnemonic + " needs an operand");
    }
  } else if (operand[0] == '#') {
    expr = trim(operand.substr(1));
    if (has(M::ImmM)) {
      mode = M::ImmM;
    } else if (has(M::ImmX)) {
      mode = M::ImmX;
    } else if (has(M::Imm8)) {
      mode = M::Imm8;
    } else if (has(M::Signature)) {
      mode = M::Signature;
    } else if (has(M::Abs) && mnemonic == "PEA") {
      mode = M::Abs;
    } else {
      return fail(mnemonic + " has no immediate form");
    }
  } else if (has(M::BlockMove)) {
    size_t comma = operand.find(',');
    if (comma == std::string::npos) return fail(mnemonic + " needs src,dst");
    expr = trim(operand.substr(0, comma));
    expr2 = trim(operand.substr(comma + 1));
    mode = M::BlockMove;
  } else if (operand[0] == '[') {
    bool y = strip_suffix(",Y") || strip_suffix(", Y");
    if (operand.back() != ']') return fail("bad operand " + operand);
    expr = trim(operand.substr(1, operand.size() - 2));
    if (y) {
      mode = M::DpIndLongY;
    } else {
      mode = has(M::AbsIndLong) ? M::AbsIndLong : M::DpIndLong;
    }
  } else if (operand[0] == '(') {
    bool y = strip_suffix(",Y") || strip_suffix(", Y");
    if (operand.back() != ')') return fail("bad operand " + operand);
    std::string inner = trim(operand.substr(1, operand.size() - 2));
    std::string inner_up = upper(inner);
    if (ends_with_ci(inner, ",S")) {
      if (!y) return fail("(sr,S) needs ,Y");
      expr = trim(inner.substr(0, inner.size() - 2));
      mode = M::SrIndY;
    } else if (ends_with_ci(inner, ",X")) {
      if (y) return fail("bad operand " + operand);
      expr = trim(inner.substr(0, inner.size() - 2));
      mode = has(M::AbsIndX) ? M::AbsIndX : M::DpIndX;
    } else {
      expr = inner;
      if (y) {
        mode = M::DpIndY;
      } else {
        mode = has(M::AbsInd) ? M::AbsInd : M::DpInd;
      }
    }
  } else if (has(M::Rel8) || has(M::Rel16)) {
    expr = operand;
    mode = has(M::Rel8) ? M::Rel8 : M::Rel16;
  } else if (strip_suffix(",X")) {
    expr = operand;
    if (!by_size(M::DpX, M::AbsX, M::LongX)) return false;
  } else if (strip_suffix(",Y")) {
    expr = operand;
    if (!by_size(M::DpY, M::AbsY, none)) return false;
  } else if (strip_suffix(",S")) {
    expr = operand;
    mode = M::Sr;
  } else {
    expr = operand;
    if (!by_size(M::Dp, M::Abs, M::Long)) return false;
  }

  int opcode = asm816_find_opcode(mnemonic, mode);
  if (opcode < 0) return fail(mnemonic + " has no such addressing mode: '" + operand + "'");

  uint32_t insn = pc();
  int size = interp816_operand_bytes(mode, m8_, x8_);
  uint32_t next = insn + 1 + uint32_t(size);
  bytes_.push_back(uint8_t(opcode));
  switch (mode) {
    case M::Implied:
    case M::Accumulator:
      break;
    case M::Rel8:
      emit_value(Fix::Rel8, expr, insn, next);
      break;
    case M::Rel16:
      emit_value(Fix::Rel16, expr, insn, next);
      break;
    case M::BlockMove:
      emit_value(Fix::U8, expr2, insn, next);  // destination bank first
      emit_value(Fix::U8, expr, insn, next);
      break;
    default:
      emit_value(size == 1 ? Fix::U8 : size == 2 ? Fix::U16 : Fix::U24, expr, insn, next);
      break;
  }

  // REP/SEP with a constant operand change the widths of later immediates.
  if (mode == M::Imm8) {
    int64_t v;
    bool undefined = false;
    if (eval(expr, insn, true, &v, &undefined) && !undefined) {
      if (mnemonic == "REP") {
        if (v & 0x20) m8_ = false;
        if (v & 0x10) x8_ = false;
      } else {
        if (v & 0x20) m8_ = true;
        if (v & 0x10) x8_ = true;
      }
    }
  }
  return true;
}

bool Asm816::eval(const std::string &expr_in, uint32_t insn_addr, bool allow_undefined,
                  int64_t *out, bool *undefined) {
  std::string e = trim(expr_in);
  char select = 0;
  if (!e.empty() && (e[0] == '<' || e[0] == '>' || e[0] == '^')) {
    select = e[0];
    e = trim(e.substr(1));
  }
  int64_t total = 0;
  size_t i = 0;
  int sign = 1;
  bool expect_term = true;
  while (i < e.size()) {
    char ch = e[i];
    if (isspace(uint8_t(ch))) {
      i++;
      continue;
    }
    if (!expect_term) {
      if (ch != '+' && ch != '-') return fail("bad expression '" + expr_in + "'");
      sign = ch == '-' ? -1 : 1;
      expect_term = true;
      i++;
      continue;
    }
    if (ch == '-') {  // unary minus
      sign = -sign;
      i++;
      continue;
    }
    int64_t term = 0;
    if (ch == '$' || ch == '%') {
      int base = ch == '$' ? 16 : 2;
      size_t j = ++i;
      while (j < e.size() && (base == 16 ? isxdigit(uint8_t(e[j])) : (e[j] == '0' || e[j] == '1')))
        j++;
      if (j == i) return fail("bad number in '" + expr_in + "'");
      term = strtoll(e.substr(i, j - i).c_str(), nullptr, base);
      i = j;
    } else if (isdigit(uint8_t(ch))) {
      size_t j = i;
      while (j < e.size() && isdigit(uint8_t(e[j]))) j++;
      term = strtoll(e.substr(i, j - i).c_str(), nullptr, 10);
      i = j;
    } else if (ch == '*') {
      term = insn_addr;
      i++;
    } else if (is_ident_start(ch)) {
      size_t j = i;
      while (j < e.size() && is_ident(e[j])) j++;
      std::string name = e.substr(i, j - i);
      auto it = labels_.find(name);
      if (it == labels_.end()) {
        if (!allow_undefined) return fail("undefined label " + name);
        *undefined = true;
      } else {
        term = it->second;
      }
      i = j;
    } else {
      return fail("bad expression '" + expr_in + "'");
    }
    total += sign * term;
    sign = 1;
    expect_term = false;
  }
  if (expect_term) return fail("bad expression '" + expr_in + "'");
  if (select == '<') total &= 0xFF;
  if (select == '>') total = (total >> 8) & 0xFF;
  if (select == '^') total = (total >> 16) & 0xFF;
  *out = total;
  return true;
}

bool Asm816::store(const Fixup &f, int64_t v) {
  uint8_t *p = &bytes_[f.offset];
  switch (f.kind) {
    case Fix::U8:
      p[0] = uint8_t(v);
      break;
    case Fix::U16:
      p[0] = uint8_t(v);
      p[1] = uint8_t(v >> 8);
      break;
    case Fix::U24:
      p[0] = uint8_t(v);
      p[1] = uint8_t(v >> 8);
      p[2] = uint8_t(v >> 16);
      break;
    case Fix::Rel8: {
      // Branches stay in the program bank: the offset is taken within 16 bits.
      int64_t off = int16_t(uint16_t(v - f.next_addr));
      if (off < -128 || off > 127) {
        line_ = f.line;
        return fail("branch out of range to '" + f.expr + "'");
      }
      p[0] = uint8_t(off);
      break;
    }
    case Fix::Rel16: {
      uint16_t off = uint16_t(v - f.next_addr);
      p[0] = uint8_t(off);
      p[1] = uint8_t(off >> 8);
      break;
    }
  }
  return true;
}

bool Asm816::finish() {
  for (const Fixup &f : fixups_) {
    int64_t v;
    bool undefined = false;
    line_ = f.line;
    if (!eval(f.expr, f.insn_addr, false, &v, &undefined)) return false;
    if (!store(f, v)) return false;
  }
  fixups_.clear();
  return error_.empty();
}
