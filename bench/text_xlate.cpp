// Text translation layer: the VRAM hook on every data-port byte, with and
// without an active table, and one frame of passes over a table of 64 work-RAM
// and 64 VRAM text patches (texts re-encoded through 96 glyphs every frame).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "hw/ppu.h"
#include "mods/vexal_text_xlate_c.h"
#include "runtime/cpu_state.h"
#include "runtime/revoze_hw.h"
#include "runtime/vexal.h"

namespace {

struct Console {
  Console() {
    memset(g_ram, 0, sizeof g_ram);
    cpu_state_init(&g_cpu, g_ram);
    console = vexal_init(g_ram);
    g_vexal = console;
  }
  ~Console() {
    g_vexal = nullptr;
    vexal_free(console);
  }
  VexalConsole *console;
};

// A table file in /tmp, removed at the end of the benchmark.
struct Table {
  Table() {
    char name[] = "/tmp/vexal_xlate_bench_XXXXXX";
    const int fd = mkstemp(name);
    path = name;
    std::string text = "fallback_pt = \"fr\"\n";
    for (int g = 0; g < 96; g++) {
      char line[96];
      std::snprintf(line, sizeof line, "[[glyph]]\nchar = \"\xC3%c\"\nhex = \"%02X\"\n",
                    char(0x80 + (g & 0x3F)), 0x80 + g);
      text += line;
    }
    for (int p = 0; p < 64; p++) {
      char line[256];
      std::snprintf(
          line, sizeof line,
          "[[ram_patch]]\naddress = 0x%X\nsource_hex = \"4142434445464748\"\n"
          "fr = \"\xC3\xA9t\xC3\xA9 ok!!\"\nen = \"summer!!\"\nde_hex = \"0102030405060708\"\n"
          "[[vram_patch]]\naddress = 0x%X\nsource_hex = \"4142434445464748\"\n"
          "fr = \"\xC3\xA9t\xC3\xA9 ok!!\"\nen = \"summer!!\"\n",
          0x7E2000 + p * 16, 0x4000 + p * 16);
      text += line;
    }
    if (FILE *f = fdopen(fd, "wb")) {
      fwrite(text.data(), 1, text.size(), f);
      fclose(f);
    }
  }
  ~Table() {
    vexal_text_xlate_shutdown_c();
    unlink(path.c_str());
  }
  std::string path;
};

void BM_VramPortByte(benchmark::State &state) {
  Console c;
  Table t;
  if (state.range(0) && !vexal_text_xlate_init_c(t.path.c_str(), "pt")) {
    state.SkipWithError(vexal_text_xlate_last_error_c());
    return;
  }
  uint8_t v = 0;
  for (auto _ : state) WriteReg(0x2118, v++);
  state.SetLabel(state.range(0) ? "table active" : "no table");
}
BENCHMARK(BM_VramPortByte)->Arg(0)->Arg(1);

void BM_FramePasses(benchmark::State &state) {
  Console c;
  Table t;
  if (!vexal_text_xlate_init_c(t.path.c_str(), "pt")) {
    state.SkipWithError(vexal_text_xlate_last_error_c());
    return;
  }
  for (auto _ : state) {
    // The game rewrote its text since the last frame: every patch applies again.
    for (int p = 0; p < 64; p++) {
      std::memcpy(g_ram + 0x2000 + p * 16, "ABCDEFGH", 8);
      std::memcpy(reinterpret_cast<uint8_t *>(g_ppu->vram) + 0x4000 + p * 16, "ABCDEFGH", 8);
    }
    vexal_text_xlate_on_vram_write_c(0);
    vexal_text_xlate_on_frame_c();
  }
  // Every patch must have been written on the last frame for the figure to count.
  if (g_ram[0x2000] != 0xA9 || (g_ppu->vram[0x2000] & 0xFF) != 0xA9)
    state.SkipWithError("patches were not applied");
}
BENCHMARK(BM_FramePasses);

}  // namespace
