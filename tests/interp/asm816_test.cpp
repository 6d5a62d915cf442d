// The test assembler: every opcode of the interpreter's table assembles back to
// itself, and labels, forward references, widths and errors behave.
#include "support/asm816.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using M = Interp816Mode;

// Operand text for a mode, with values chosen so the written size selects it.
std::string operand_for(M mode) {
  switch (mode) {
    case M::Implied:
      return "";
    case M::Accumulator:
      return "A";
    case M::ImmM:
    case M::ImmX:
    case M::Imm8:
    case M::Signature:
      return "#$12";
    case M::Dp:
      return "$12";
    case M::DpX:
      return "$12,X";
    case M::DpY:
      return "$12,Y";
    case M::Sr:
      return "$12,S";
    case M::Abs:
      return "$1234";
    case M::AbsX:
      return "$1234,X";
    case M::AbsY:
      return "$1234,Y";
    case M::Long:
      return "$123456";
    case M::LongX:
      return "$123456,X";
    case M::DpInd:
      return "($12)";
    case M::DpIndX:
      return "($12,X)";
    case M::DpIndY:
      return "($12),Y";
    case M::DpIndLong:
      return "[$12]";
    case M::DpIndLongY:
      return "[$12],Y";
    case M::SrIndY:
      return "($12,S),Y";
    case M::Rel8:
      return "*+2+$12";
    case M::Rel16:
      return "*+3+$1234";
    case M::AbsInd:
      return "($1234)";
    case M::AbsIndX:
      return "($1234,X)";
    case M::AbsIndLong:
      return "[$1234]";
    case M::BlockMove:
      return "$12,$12";
  }
  return "";
}

TEST(Asm816, EveryOpcodeRoundTrips) {
  for (int op = 0; op < 256; op++) {
    const Interp816OpInfo &info = interp816_op_info(uint8_t(op));
    std::string text = std::string(info.mnemonic) + " " + operand_for(info.mode);
    std::string error;
    std::vector<uint8_t> bytes = Asm816::build(text, 0x008000, &error);
    ASSERT_FALSE(bytes.empty()) << text << ": " << error;
    EXPECT_EQ(bytes[0], op) << text;
    size_t want = 1 + size_t(interp816_operand_bytes(info.mode, true, true));
    EXPECT_EQ(bytes.size(), want) << text;
    if (bytes.size() > 1 && info.mode != M::Implied && info.mode != M::Accumulator) {
      // Every operand above ends in the byte $12 (little-endian high byte).
      EXPECT_EQ(bytes.back(), 0x12) << text;
    }
  }
}

TEST(Asm816, LabelsForwardReferencesAndBranches) {
  Asm816 a(0x018000);
  ASSERT_TRUE(a.assemble(R"(
start:  LDX #$00          ; 8-bit by default
loop:   INX
        CPX #10
        BNE loop
        BRA done          ; forward
        JSL far
        JSR sub
        BRL start
sub:    RTS
done:   JMP (table,X)
table:  .dw start, done
        .dl far
far = 0
)") == false);  // '=' assignments are not supported: reported as an error
  EXPECT_NE(a.error().find("line 14"), std::string::npos) << a.error();

  Asm816 b(0x018000);
  ASSERT_TRUE(b.assemble(R"(
start:  LDX #$00
loop:   INX
        CPX #10
        BNE loop
        BRA done
        JSL far
        JSR sub
        BRL start
sub:    RTS
done:   JMP (table,X)
table:  .dw start, done
        .dl far
far:    RTL
)")) << b.error();
  ASSERT_TRUE(b.finish()) << b.error();
  EXPECT_EQ(b.label("sub"), 0x018013u);
  EXPECT_EQ(b.label("done"), 0x018014u);
  EXPECT_EQ(b.label("table"), 0x018017u);
  EXPECT_EQ(b.label("far"), 0x01801Eu);
  const auto &v = b.bytes();
  ASSERT_EQ(v.size(), 0x1Fu);
  EXPECT_EQ(v[5], 0xD0);
  EXPECT_EQ(v[6], 0xFB);                      // back to $8002 from $8007
  EXPECT_EQ(v[8], 0x14 - 0x09);               // BRA done from $8009
  EXPECT_EQ(v[0x0A], 0x1E);                   // JSL far, low
  EXPECT_EQ(v[0x0C], 0x01);                   // bank
  EXPECT_EQ(v[0x0E], 0x13);                   // JSR sub
  EXPECT_EQ(v[0x11] | v[0x12] << 8, 0xFFED);  // BRL start from $8013
  EXPECT_EQ(v[0x15], 0x17);                   // JMP (table,X)
  EXPECT_EQ(v[0x1B], 0x1E);                   // .dl far
  EXPECT_EQ(v[0x1D], 0x01);
}

TEST(Asm816, WidthsFollowRepSepAndDirectives) {
  std::vector<uint8_t> v = Asm816::build(R"(
    LDA #$12
    REP #$30
    LDA #$1234
    LDX #$5678
    SEP #$20
    LDA #$12
    LDY #$9ABC
    .i8
    CPX #1
)",
                                         0);
  const std::vector<uint8_t> expect = {0xA9, 0x12, 0xC2, 0x30, 0xA9, 0x34, 0x12, 0xA2, 0x78, 0x56,
                                       0xE2, 0x20, 0xA9, 0x12, 0xA0, 0xBC, 0x9A, 0xE0, 0x01};
  EXPECT_EQ(v, expect);
}

TEST(Asm816, SizeSelectionAndSuffixes) {
  EXPECT_EQ(Asm816::build("LDA $0012", 0), (std::vector<uint8_t>{0xAD, 0x12, 0x00}));
  EXPECT_EQ(Asm816::build("LDA.l $12", 0), (std::vector<uint8_t>{0xAF, 0x12, 0x00, 0x00}));
  EXPECT_EQ(Asm816::build("LDA.b x\nx: NOP", 0x20), (std::vector<uint8_t>{0xA5, 0x22, 0xEA}));
  EXPECT_EQ(Asm816::build("STX $1234,Y", 0), std::vector<uint8_t>{});  // no abs,Y form
  EXPECT_EQ(Asm816::build("LDA #>$1234\nLDA #^$123456", 0),
            (std::vector<uint8_t>{0xA9, 0x12, 0xA9, 0x12}));
  EXPECT_EQ(Asm816::build("MVN $7E,$7F", 0), (std::vector<uint8_t>{0x54, 0x7F, 0x7E}));
  EXPECT_EQ(Asm816::build("PEA #$C2AE", 0), (std::vector<uint8_t>{0xF4, 0xAE, 0xC2}));
}

TEST(Asm816, ErrorsNameTheLine) {
  std::string error;
  EXPECT_TRUE(Asm816::build("NOP\nFOO $12", 0, &error).empty());
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  EXPECT_TRUE(Asm816::build("BRA far\n.db 0\nfar: NOP", 0, &error).size() == 4);
  std::string big = "BRA far\n";
  for (int i = 0; i < 200; i++) big += "NOP\n";
  big += "far: NOP";
  EXPECT_TRUE(Asm816::build(big, 0, &error).empty());
  EXPECT_NE(error.find("out of range"), std::string::npos) << error;
  EXPECT_TRUE(Asm816::build("JMP missing", 0, &error).empty());
  EXPECT_NE(error.find("undefined label missing"), std::string::npos) << error;
}

}  // namespace
