#include "game/dispatch_report.h"

#include "game/dispatch_plan.h"

DispatchTotals dispatch_totals(int batch) {
  DispatchTotals t{};
  for (uint32_t i = 0; i < g_dispatch_plan_count; i++) {
    const DispatchRowPlan &r = g_dispatch_plan[i];
    if (batch != 0 && r.batch != batch) continue;
    t.rows++;
    if (r.planned)
      t.nativeRows++;
    else
      t.nullRows++;
    for (int v = 0; v < 4; v++) {
      t.planned[v] += (r.planned >> v) & 1;
      t.built[v] += (r.built >> v) & 1;
    }
  }
  return t;
}

static void print_line(FILE *out, const char *label, const DispatchTotals &t) {
  const uint32_t plan = t.planned[0] + t.planned[1] + t.planned[2] + t.planned[3];
  const uint32_t built = t.built[0] + t.built[1] + t.built[2] + t.built[3];
  fprintf(out,
          "%-6s rows %4u (native %4u, interpreted %3u)  variants built/planned: M0X0 %u/%u "
          "M0X1 %u/%u M1X0 %u/%u M1X1 %u/%u  all %u/%u\n",
          label, t.rows, t.nativeRows, t.nullRows, t.built[0], t.planned[0], t.built[1],
          t.planned[1], t.built[2], t.planned[2], t.built[3], t.planned[3], built, plan);
}

void dispatch_report(FILE *out) {
  for (int batch = 1; batch < 100; batch++) {
    const DispatchTotals t = dispatch_totals(batch);
    if (t.rows == 0) continue;
    char label[16];
    snprintf(label, sizeof label, "%02d", batch);
    print_line(out, label, t);
  }
  print_line(out, "total", dispatch_totals(0));
}
