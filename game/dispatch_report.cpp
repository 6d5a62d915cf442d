#include "game/dispatch_report.h"

#include "game/dispatch_spec.h"

DispatchTotals dispatch_totals(int piece) {
  DispatchTotals t{};
  for (uint32_t i = 0; i < g_dispatch_spec_count; i++) {
    const DispatchRowSpec &r = g_dispatch_spec[i];
    if (piece != 0 && r.piece != piece) continue;
    t.rows++;
    if (r.specified)
      t.nativeRows++;
    else
      t.nullRows++;
    for (int v = 0; v < 4; v++) {
      t.specified[v] += (r.specified >> v) & 1;
      t.built[v] += (r.built >> v) & 1;
    }
  }
  return t;
}

static void print_line(FILE *out, const char *label, const DispatchTotals &t) {
  const uint32_t spec = t.specified[0] + t.specified[1] + t.specified[2] + t.specified[3];
  const uint32_t built = t.built[0] + t.built[1] + t.built[2] + t.built[3];
  fprintf(out,
          "%-6s rows %4u (native %4u, interpreted %3u)  variants built/specified: M0X0 %u/%u "
          "M0X1 %u/%u M1X0 %u/%u M1X1 %u/%u  all %u/%u\n",
          label, t.rows, t.nativeRows, t.nullRows, t.built[0], t.specified[0], t.built[1],
          t.specified[1], t.built[2], t.specified[2], t.built[3], t.specified[3], built, spec);
}

void dispatch_report(FILE *out) {
  for (int piece = 1; piece < 100; piece++) {
    const DispatchTotals t = dispatch_totals(piece);
    if (t.rows == 0) continue;
    char label[16];
    snprintf(label, sizeof label, "%02d", piece);
    print_line(out, label, t);
  }
  print_line(out, "total", dispatch_totals(0));
}
