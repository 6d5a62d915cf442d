#include "support/rom_image.h"

#include <stdexcept>

RomImage::RomImage(RomLayout layout, uint32_t size) : layout_(layout), rom_(size, 0) {
  title("VEXAL TEST IMAGE");
  map_mode(layout == RomLayout::LoRom ? 0x20 : 0x21);
  chipset(0x00);
  uint8_t code = 0;
  while ((1024u << code) < size && code < 15) code++;
  rom_size_code(code);
  ram_size_code(0);
  region(1);
  maker(0x01);
  version(0);
  reset_vector(0x8000);
  nmi_vector(0x8000);
  irq_vector(0x8000);
  finalize();
}

RomImage &RomImage::header_byte(int offsetFromHeader, uint8_t v) {
  int64_t off = int64_t(header_offset()) + offsetFromHeader;
  if (off < 0 || off >= int64_t(rom_.size())) throw std::out_of_range("header byte");
  rom_[size_t(off)] = v;
  return *this;
}

RomImage &RomImage::title(const std::string &text) {
  for (int i = 0; i < 21; i++) header_byte(i, i < int(text.size()) ? uint8_t(text[i]) : ' ');
  return *this;
}
RomImage &RomImage::map_mode(uint8_t v) { return header_byte(0x15, v); }
RomImage &RomImage::chipset(uint8_t v) { return header_byte(0x16, v); }
RomImage &RomImage::rom_size_code(uint8_t v) { return header_byte(0x17, v); }
RomImage &RomImage::ram_size_code(uint8_t v) { return header_byte(0x18, v); }
RomImage &RomImage::region(uint8_t v) { return header_byte(0x19, v); }
RomImage &RomImage::maker(uint8_t v) { return header_byte(0x1A, v); }
RomImage &RomImage::version(uint8_t v) { return header_byte(0x1B, v); }

RomImage &RomImage::vector(uint16_t vectorAddress, uint16_t target) {
  return put16(vectorAddress, target);
}
RomImage &RomImage::reset_vector(uint16_t addr) { return vector(0xFFFC, addr); }
RomImage &RomImage::nmi_vector(uint16_t addr) { return vector(0xFFEA, addr); }
RomImage &RomImage::irq_vector(uint16_t addr) { return vector(0xFFEE, addr); }

int64_t RomImage::offset_of(uint32_t addr24) const {
  uint32_t bank = (addr24 >> 16) & 0xFF, addr = addr24 & 0xFFFF;
  if (bank == 0x7E || bank == 0x7F) return -1;
  int64_t off;
  if (layout_ == RomLayout::LoRom) {
    if (addr < 0x8000 && !(bank & 0x40)) return -1;
    off = int64_t(bank & 0x7F) * 0x8000 + (addr & 0x7FFF);
  } else {
    if (addr < 0x8000 && !(bank & 0x40)) return -1;
    off = int64_t(bank & 0x3F) * 0x10000 + addr;
  }
  if (off >= int64_t(rom_.size())) return -1;
  return off;
}

RomImage &RomImage::put8(uint32_t addr24, uint8_t v) {
  int64_t off = offset_of(addr24);
  if (off < 0) throw std::out_of_range("address outside the ROM image");
  rom_[size_t(off)] = v;
  return *this;
}
RomImage &RomImage::put16(uint32_t addr24, uint16_t v) {
  uint32_t bank = addr24 & 0xFF0000;
  put8(addr24, uint8_t(v));
  return put8(bank | ((addr24 + 1) & 0xFFFF), uint8_t(v >> 8));
}
RomImage &RomImage::put24(uint32_t addr24, uint32_t v) {
  uint32_t bank = addr24 & 0xFF0000;
  put16(addr24, uint16_t(v));
  return put8(bank | ((addr24 + 2) & 0xFFFF), uint8_t(v >> 16));
}
RomImage &RomImage::put_bytes(uint32_t addr24, const std::vector<uint8_t> &bytes) {
  uint32_t bank = addr24 & 0xFF0000;
  for (size_t i = 0; i < bytes.size(); i++) put8(bank | ((addr24 + i) & 0xFFFF), bytes[i]);
  return *this;
}
uint8_t RomImage::get8(uint32_t addr24) const {
  int64_t off = offset_of(addr24);
  if (off < 0) throw std::out_of_range("address outside the ROM image");
  return rom_[size_t(off)];
}

uint16_t RomImage::checksum() const {
  uint32_t h = header_offset();
  return uint16_t(rom_[h + 0x1E] | (rom_[h + 0x1F] << 8));
}

RomImage &RomImage::finalize() {
  uint32_t h = header_offset();
  rom_[h + 0x1C] = 0xFF;
  rom_[h + 0x1D] = 0xFF;
  rom_[h + 0x1E] = 0x00;
  rom_[h + 0x1F] = 0x00;
  uint32_t sum = 0;
  for (uint8_t b : rom_) sum += b;
  uint16_t cs = uint16_t(sum);
  uint16_t complement = uint16_t(cs ^ 0xFFFF);
  rom_[h + 0x1C] = uint8_t(complement);
  rom_[h + 0x1D] = uint8_t(complement >> 8);
  rom_[h + 0x1E] = uint8_t(cs);
  rom_[h + 0x1F] = uint8_t(cs >> 8);
  return *this;
}

std::vector<uint8_t> RomImage::file_bytes(bool copierPrefix) const {
  std::vector<uint8_t> out;
  if (copierPrefix) out.assign(512, 0);
  out.insert(out.end(), rom_.begin(), rom_.end());
  return out;
}
