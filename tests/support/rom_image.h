// Synthetic console images for tests: a ROM filled by the test, with a valid
// header, vectors and code or tables placed at console addresses.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class RomLayout { LoRom, HiRom };

class RomImage {
 public:
  // size: bytes of the image (a multiple of 32 KiB for LoROM, 64 KiB for HiROM).
  explicit RomImage(RomLayout layout = RomLayout::LoRom, uint32_t size = 0x100000);

  RomLayout layout() const { return layout_; }
  uint32_t size() const { return uint32_t(rom_.size()); }
  uint8_t *data() { return rom_.data(); }
  const uint8_t *data() const { return rom_.data(); }

  // File offset of the header block ($7FC0 LoROM, $FFC0 HiROM).
  uint32_t header_offset() const { return layout_ == RomLayout::LoRom ? 0x7FC0 : 0xFFC0; }

  // Header fields (offsets from the header block).
  RomImage &title(const std::string &text);          // $00-$14, padded with spaces
  RomImage &map_mode(uint8_t speedAndMap);           // $15, e.g. $20 LoROM, $21 HiROM, $30 fast
  RomImage &chipset(uint8_t coprocessorAndChips);    // $16, e.g. $00 ROM only, $02 ROM+RAM+battery
  RomImage &rom_size_code(uint8_t code);             // $17: 1 KiB << code
  RomImage &ram_size_code(uint8_t code);             // $18: 1 KiB << code, 0 none
  RomImage &region(uint8_t code);                    // $19
  RomImage &maker(uint8_t code);                     // $1A
  RomImage &version(uint8_t v);                      // $1B
  RomImage &header_byte(int offsetFromHeader, uint8_t v);  // any byte, may be negative (ext. header)

  // Vectors in bank $00. Emulation: COP $FFF4, ABORT $FFF8, NMI $FFFA, RESET $FFFC,
  // IRQ/BRK $FFFE. Native: COP $FFE4, BRK $FFE6, ABORT $FFE8, NMI $FFEA, IRQ $FFEE.
  RomImage &reset_vector(uint16_t addr);
  RomImage &nmi_vector(uint16_t addr);   // native NMI
  RomImage &irq_vector(uint16_t addr);   // native IRQ
  RomImage &vector(uint16_t vectorAddress, uint16_t target);

  // ROM file offset of a console address (ROM area only); -1 when it does not map.
  int64_t offset_of(uint32_t addr24) const;
  RomImage &put8(uint32_t addr24, uint8_t v);
  RomImage &put16(uint32_t addr24, uint16_t v);
  RomImage &put24(uint32_t addr24, uint32_t v);
  RomImage &put_bytes(uint32_t addr24, const std::vector<uint8_t> &bytes);
  uint8_t get8(uint32_t addr24) const;

  // Recomputes checksum ($1E) and its complement ($1C) over the whole image.
  RomImage &finalize();
  uint16_t checksum() const;

  // The image as a file would hold it, optionally behind a 512-byte copier header.
  std::vector<uint8_t> file_bytes(bool copierPrefix = false) const;

 private:
  RomLayout layout_;
  std::vector<uint8_t> rom_;
};
