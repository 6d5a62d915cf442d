// The tile probe machinery of bank $07 as test code: the reset of the
// tile-flag words, the probe executor with its two attribute-to-handler maps,
// the fifty-five tile-behaviour handlers and invented contents for the small ROM
// tables they read. Tests of the probe executor and of the routines that probe
// put it into their image so the interpreter runs the same instructions.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

namespace tile_detection_code {

// Each handler with the attributes that lead to it through the indoor map
// ($07:D7D8) and through the outdoor map ($07:DA2A), "-" for none.
struct HandlerAttributes {
  uint16_t handler;
  const char *indoor;
  const char *outdoor;
};
inline const HandlerAttributes kMapTable[] = {
    {0xDC50, "01-04,0B,26,43,6C-6F", "01-03,26,43"},
    {0xDC54,
     "00,05-07,14-17,21,23-25,38-3C,41-42,45,47,49,4C-4F,5E-5F,61-62,64-66,A6-A7,BE-BF,D0-EF",
     "-"},
    {0xDC5D, "18-1B", "18-1B"},  {0xDC61, "10-13", "10-13"},
    {0xDC72, "1D", "1D"},        {0xDC7D, "1E-1F", "1E-1F"},
    {0xDC86, "22,30-37", "22,30-37"},
    {0xDC8B, "20,B0-BD", "20,B0-BD"},
    {0xDC98, "0C", "0C"},        {0xDC9E, "0E", "0E"},
    {0xDCA4, "0F", "0F"},        {0xDCAE, "C0-CF", "C0-CF"},
    {0xDCB6, "08", "08"},        {0xDCBC, "0A", "0A"},
    {0xDCC2, "1C", "1C"},        {0xDCC8, "90-97", "90-97"},
    {0xDCD4, "98-9F,A8-AF", "98-9F,A8-AF"},
    {0xDCE0, "A2-A3", "A2-A3"},  {0xDCEA, "82-83", "82-83"},
    {0xDD00, "A0-A1,A4-A5", "A0-A1,A4-A5"},
    {0xDD0A, "80-81,84-8D", "80-81,84-8D"},
    {0xDD1B, "09", "09"},        {0xDD41, "70-7F", "70-7F"},
    {0xDD5C, "-", "0B"},         {0xDD6A, "58-5D", "58-5D"},
    {0xDD9D, "3D", "3D"},        {0xDDA1, "3E-3F", "3E-3F"},
    {0xDDB1, "44", "44"},        {0xDDCA, "0D", "0D"},
    {0xDDE1, "27", "27"},        {0xDDEB, "F0-FF", "F0-FF"},
    {0xDDF7, "60", "-"},         {0xDE17, "67", "67"},
    {0xDE29, "68", "68"},        {0xDE2D, "69", "69"},
    {0xDE35, "6A", "6A"},        {0xDE3A, "6B", "6B"},
    {0xDE45, "63", "63"},        {0xDE4F, "8E-8F", "8E-8F"},
    {0xDE5B, "-",
     "00,05-07,14-17,21,23-25,38-3C,41,45,47,49,5E-62,64-66,6C-6F,A6-A7,BE-BF,D0-EF"},
    {0xDE61, "40", "04,40"},     {0xDE67, "48,4A", "48,4A"},
    {0xDE7E, "50-56", "50-56"},  {0xDEAD, "29", "29"},
    {0xDEBB, "28", "28"},        {0xDEC5, "2A-2B", "2A-2B"},
    {0xDECF, "2C,2E", "2C,2E"},  {0xDEDD, "2D,2F", "2D,2F"},
    {0xDEE7, "-", "4C-4D"},      {0xDEF1, "-", "4E-4F"},
    {0xDEFF, "4B", "4B"},        {0xDF09, "-", "42"},
    {0xDF11, "46", "46"},        {0xDF19, "57", "57"},
};

// The map as 256 handler addresses (0 where the list leaves a gap).
inline std::vector<uint16_t> map_of(bool outdoor) {
  std::vector<uint16_t> map(256, 0);
  for (const HandlerAttributes &h : kMapTable) {
    std::string list = outdoor ? h.outdoor : h.indoor;
    if (list == "-") continue;
    size_t at = 0;
    while (at < list.size()) {
      const size_t comma = list.find(',', at);
      const std::string item = list.substr(at, comma == std::string::npos ? std::string::npos
                                                                           : comma - at);
      const int first = int(std::strtol(item.substr(0, 2).c_str(), nullptr, 16));
      const int last =
          item.size() > 2 ? int(std::strtol(item.substr(3, 2).c_str(), nullptr, 16)) : first;
      for (int a = first; a <= last; ++a) map[size_t(a)] = h.handler;
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
  }
  return map;
}

// Invented table contents: $07:DC55 (4 words), $07:DD21 (16), $07:DE70 (7).
inline const uint16_t kSlopeWords[4] = {0x1111, 0x2202, 0x4404, 0x8808};
inline const uint16_t kPortWords[16] = {0x0001, 0x0102, 0x0204, 0x0308, 0x0410, 0x0520,
                                        0x0640, 0x0780, 0x8001, 0x9002, 0xA004, 0xB008,
                                        0xC010, 0xD020, 0xE040, 0xF080};
inline const uint16_t kSearchWords[7] = {0x0052, 0x0050, 0x0054, 0x0051, 0x0055, 0x0099, 0x0056};

inline const std::pair<uint32_t, const char *> kCode[] = {
    {0x07D798,
     "STZ $0C\nSTZ $0E\nSTZ $38\nSTZ $58\nSTZ $02C0\nSTZ $5F\nSTZ $62\nSTZ $0320\nSTZ $0341\n"
     "STZ $0343\nSTZ $0348\nSTZ $034C\nSTZ $0357\nSTZ $0359\nSTZ $035B\nSTZ $0366\nSTZ $036D\n"
     "STZ $036F\nSTZ $02E5\nSTZ $02E7\nSTZ $02EE\nSTZ $02F6\nSTZ $03F1\nRTS\n"},
    {0x07D9D8,
     "SEP #$30\nLDA $1B\nBNE in\nJMP $DC2A\n"
     "in: REP #$20\nLDA $49\nAND #$00FF\nSTA $49\nLDA $00\nAND #$FFF8\nASL\nASL\nASL\nSTA $06\n"
     "LDA $02\nAND #$003F\nCLC\nADC $06\nLDX $EE\nBEQ one\nCLC\nADC #$1000\n"
     "one: REP #$10\nTAX\nLDA $7F2000,X\nPHA\nLDA $037F\nAND #$00FF\nBEQ keep\nPLA\n"
     "LDA #$0000\nBRA attr\nkeep: PLA\nattr: AND #$00FF\nSTA $06\nSTA $0114\nSTX $BD\nASL\nTAX\n"
     "JMP ($D7D8,X)\n"},
    {0x07DC2A,
     "JSL $00882E\nREP #$30\nPHA\nLDA $037F\nAND #$00FF\nBEQ keep\nPLA\nLDA #$0000\nBRA attr\n"
     "keep: PLA\nattr: AND #$00FF\nSTA $06\nASL\nTAX\nJMP ($DA2A,X)\n"
     "JSL $1BBD7A\nBRA $DC2E\n"},
    {0x07DC50, ".a16\n.i16\nLDA $0A\nTSB $0E\nRTS\n"},
    {0x07DC5D,
     ".a16\n.i16\nLDA $0A\nTSB $38\nLDA $0A\nTSB $0C\nLDA $06\nAND #$0003\nASL\nTAY\n"
     "LDA $DC55,Y\nSTA $6E\nRTS\n"
     "LDA $06\nSTA $76\nLDA $0A\nTSB $02C0\nBRA $DC86\n"
     "LDA $06\nSTA $76\nLDA $0A\nTSB $02C0\n"
     "LDA $0A\nTSB $58\nRTS\n"
     "LDA $02F5\nAND #$00FF\nBNE ret\nLDA $0A\nTSB $59\nret: RTS\n"
     "LDA $0A\nTSB $0320\nRTS\n"
     "LDA $0A\nTSB $0348\nRTS\n"
     "LDA $0A\nASL\nASL\nASL\nASL\nTSB $0348\nRTS\n"
     "LDA $0A\nTSB $0E\nTSB $02F6\nRTS\n"
     "LDA $0A\nTSB $0341\nRTS\n"
     "LDA $0A\nTSB $0343\nRTS\n"
     "LDA $0A\nTSB $034C\nRTS\n"
     "LDA $EF\nAND #$FF00\nORA #$0001\nSTA $EF\nBRA $DCEA\n"
     "LDA $EF\nAND #$FF00\nORA #$0003\nSTA $EF\nBRA $DCEA\n"
     "LDA $EF\nAND #$FF00\nORA #$0002\nSTA $EF\n"
     "LDA $0A\nASL\nASL\nASL\nASL\nTSB $0E\nLDA $0A\nXBA\nTSB $0E\nLDA $06\nAND #$0001\nASL\n"
     "STA $62\nRTS\n"
     "LDA $EF\nAND #$FF00\nORA #$0002\nSTA $EF\n"
     "LDA $0A\nASL\nASL\nASL\nASL\nTSB $0E\nLDA $06\nAND #$0001\nASL\nSTA $62\nRTS\n"
     "LDA $0A\nTSB $0359\nRTS\n"},
    {0x07DD41,
     ".a16\n.i16\nLDA $0A\nAND #$0002\nBEQ mark\nLDA $06\nAND #$000F\nASL\nTAY\nLDA $DD21,Y\n"
     "TSB $5F\nmark: LDA $0A\nTSB $0E\nJSR $DDE5\nRTS\n"
     "LDA $06\nSTA $76\nLDA $0A\nASL\nASL\nASL\nASL\nTSB $0341\nRTS\n"
     "JSR $DDE5\nLDA $06\nSTA $76\nSEC\nSBC #$0058\nASL\nTAX\nLDA $06E0,X\nCMP #$8000\n"
     "BCC clear\nLDA $0A\nTSB $0E\nASL\nASL\nASL\nASL\nTSB $02E7\nAND #$0020\nBEQ done\n"
     "LDA $06\nSTA $02EA\ndone: RTS\n"
     "clear: LDA $0A\nTSB $02E5\nTSB $0E\nRTS\n"
     "LDA $06\nBRA in\n"
     "LDA $06\nin: STA $76\nLDA $0A\nTSB $58\nASL\nASL\nASL\nASL\nTSB $02C0\nRTS\n"
     "LDA $0FFC\nBNE f1\nLDA $0403\nAND #$0080\nBNE f1\nLDA $0A\nXBA\nTSB $02E7\nRTS\n"
     "f1: LDA $0A\nTSB $0E\nRTS\n"
     "LDA $0FFC\nBNE f2\nLDA $0403\nAND #$0080\nBNE f2\nLDA $0A\nASL\nASL\nASL\nASL\n"
     "TSB $02EE\nf2: RTS\n"
     "LDA $0A\nTSB $0E\n"
     "LDA $0A\nTSB $02F6\nRTS\n"
     "LDA $0A\nTSB $0E\nASL\nASL\nASL\nASL\nTSB $02F6\nRTS\n"
     "LDX $BD\nLDA $7F2040,X\nAND #$00FF\nCMP #$0060\nBNE other\nLDA $0A\nXBA\nTSB $02F6\nRTS\n"
     "other: LDA $0A\nXBA\nASL\nASL\nASL\nASL\nTSB $02F6\nRTS\n"
     "LDA $0A\nTSB $0E\nTSB $02F6\nLDA $0A\nXBA\nASL\nASL\nASL\nASL\nTSB $02E7\nRTS\n"
     "LDA $0A\nBRA f3\n"
     "LDA $0A\nASL\nASL\nASL\nASL\nBRA f3\n"
     "LDA $0A\nXBA\nBRA f3\n"
     "LDA $0A\nXBA\nASL\nASL\nASL\nASL\nf3: TSB $03F1\nRTS\n"
     "JSR $DDE5\nLDA $06\nSTA $76\nJMP $DD95\n"
     "JSR $DD0A\nLDA $0A\nXBA\nTSB $02EE\nSTZ $62\nRTS\n"
     "LDA $0A\nTSB $0343\nRTS\n"
     "LDA $0A\nTSB $0357\nRTS\n"
     "LDA $0A\nTSB $035B\nTSB $0343\nRTS\n"},
    {0x07DE7E,
     ".a16\n.i16\nLDX #$000C\nsearch: LDA $06\nCMP $DE70,X\nBEQ found\nDEX\nDEX\nBPL search\n"
     "RTS\nfound: CMP #$0050\nBEQ gate\nCMP #$0051\nBNE mark\ngate: LDA $0A\nXBA\nASL\nASL\n"
     "ASL\nASL\nTSB $02EE\nmark: LDA $0A\nTSB $0366\nSTX $036A\nJSR $DDE1\nRTS\n"
     "LDA $06\nSTA $76\nLDA $0A\nASL\nASL\nASL\nASL\nTSB $036D\nRTS\n"
     "LDA $06\nSTA $76\nLDA $0A\nTSB $036D\nRTS\n"
     "LDA $06\nSTA $76\nLDA $0A\nTSB $036E\nRTS\n"
     "LDA $06\nSTA $76\nLDA $0A\nASL\nASL\nASL\nASL\nTSB $036E\nRTS\n"
     "LDA $06\nSTA $76\nLDA $0A\nTSB $036F\nRTS\n"
     "LDA $06\nSTA $76\nLDA $0A\nTSB $0370\nRTS\n"
     "LDA $06\nSTA $76\nLDA $0A\nASL\nASL\nASL\nASL\nTSB $0370\nRTS\n"
     "LDA $0A\nASL\nASL\nASL\nASL\nTSB $0357\nRTS\n"
     "LDA $0A\nTSB $02E7\nTSB $0E\nRTS\n"
     "LDA $0A\nTSB $02EE\nTSB $0E\nRTS\n"
     "LDA $0A\nTSB $0E\nXBA\nASL\nASL\nASL\nASL\nTSB $02EE\nRTS\n"},
};

// Puts the machinery, its maps and tables into the image (before start()).
inline void install(GameFixture &fx) {
  for (const auto &[origin, source] : kCode) fx.code(origin, source);
  const std::vector<uint16_t> indoor = map_of(false), outdoor = map_of(true);
  for (int a = 0; a < 256; ++a) {
    fx.rom().put16(0x07D7D8 + uint32_t(a) * 2, indoor[size_t(a)]);
    fx.rom().put16(0x07DA2A + uint32_t(a) * 2, outdoor[size_t(a)]);
  }
  for (int i = 0; i < 4; ++i) fx.rom().put16(0x07DC55 + uint32_t(i) * 2, kSlopeWords[i]);
  for (int i = 0; i < 16; ++i) fx.rom().put16(0x07DD21 + uint32_t(i) * 2, kPortWords[i]);
  for (int i = 0; i < 7; ++i) fx.rom().put16(0x07DE70 + uint32_t(i) * 2, kSearchWords[i]);
}

}  // namespace tile_detection_code

extern "C++" {
extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;
}

namespace tile_detection_code {

// The game's rows with addresses in [first, last] (native where built); every
// other routine runs in the interpreter.
inline std::vector<DispatchEntry> rows_between(uint32_t first, uint32_t last) {
  std::vector<DispatchEntry> rows;
  for (uint32_t i = 0; i < g_dispatch_table_count; ++i)
    if (g_dispatch_table[i].pc24 >= first && g_dispatch_table[i].pc24 <= last)
      rows.push_back(g_dispatch_table[i]);
  return rows;
}

// Stand-ins for the outdoor attribute lookup ($00:882E: the attribute from the
// byte $10) and the item action ($1B:BD7A: the attribute from the byte $12).
inline void install_lookup_stand_ins(GameFixture &fx) {
  fx.code(0x00882E, "SEP #$30\nLDA $10\nLDX #$5A\nRTL\n");
  fx.code(0x1BBD7A, "LDA $12\nRTL\n");
}

}  // namespace tile_detection_code
