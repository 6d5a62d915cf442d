// The game's dispatch table as built from its row list: order, bounds, the
// totals the routine descriptions support, and the agreement between the row
// list and the table the runtime searches.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/dispatch_plan.h"
#include "game/dispatch_report.h"
#include "runtime/program_module.h"

namespace {

// Totals the routine descriptions give row by row. The table is meant to hold
// 4,104 rows, 388 of them without native code, and M0X0 764, M0X1 912,
// M1X0 1,099, M1X1 3,434 variants; 15 of the rows without native code are
// named nowhere (their addresses are unknown), and two more variants each of
// M0X0, M0X1 and M1X0 are counted but belong to no row that can be identified.
constexpr uint32_t kRows = 4089;
constexpr uint32_t kNativeRows = 3716;
constexpr uint32_t kNullRows = 373;
constexpr uint32_t kVariants[4] = {762, 910, 1097, 3434};

TEST(DispatchTable, RowsAreStrictlyAscendingWithinTheGameBanks) {
  ASSERT_EQ(g_dispatch_table_count, kRows);
  EXPECT_EQ(g_dispatch_table[0].pc24, 0x008000u);
  EXPECT_EQ(g_dispatch_table[g_dispatch_table_count - 1].pc24, 0x1EFF8Du);
  for (uint32_t i = 1; i < g_dispatch_table_count; i++)
    ASSERT_LT(g_dispatch_table[i - 1].pc24, g_dispatch_table[i].pc24) << "row " << i;
}

TEST(DispatchTable, TotalsMatchTheRoutineDescriptions) {
  const DispatchTotals t = dispatch_totals(0);
  EXPECT_EQ(t.rows, kRows);
  EXPECT_EQ(t.nativeRows, kNativeRows);
  EXPECT_EQ(t.nullRows, kNullRows);
  for (int v = 0; v < 4; v++) EXPECT_EQ(t.planned[v], kVariants[v]) << "variant " << v;
}

// The built counts are the table's native entries, and the batches add up to
// the whole table.
TEST(DispatchTable, TotalsCountTheTableAndEveryBatch) {
  const DispatchTotals all = dispatch_totals(0);
  uint32_t native[4] = {};
  for (uint32_t i = 0; i < g_dispatch_table_count; i++)
    for (int v = 0; v < 4; v++) native[v] += g_dispatch_table[i].variant[v] != nullptr;
  DispatchTotals sum{};
  for (int batch = 1; batch < 100; batch++) {
    const DispatchTotals t = dispatch_totals(batch);
    sum.rows += t.rows;
    sum.nativeRows += t.nativeRows;
    sum.nullRows += t.nullRows;
    for (int v = 0; v < 4; v++) {
      sum.planned[v] += t.planned[v];
      sum.built[v] += t.built[v];
    }
  }
  EXPECT_EQ(sum.rows, all.rows);
  EXPECT_EQ(sum.nativeRows, all.nativeRows);
  EXPECT_EQ(sum.nullRows, all.nullRows);
  for (int v = 0; v < 4; v++) {
    EXPECT_EQ(all.built[v], native[v]) << "variant " << v;
    EXPECT_GT(all.built[v], 0u) << "variant " << v;
    EXPECT_EQ(sum.planned[v], all.planned[v]) << "variant " << v;
    EXPECT_EQ(sum.built[v], all.built[v]) << "variant " << v;
  }
}

TEST(DispatchTable, TableAndRowListAgree) {
  ASSERT_EQ(g_dispatch_plan_count, g_dispatch_table_count);
  std::set<std::string> names;
  for (uint32_t i = 0; i < g_dispatch_plan_count; i++) {
    const DispatchRowPlan &s = g_dispatch_plan[i];
    const DispatchEntry &e = g_dispatch_table[i];
    ASSERT_EQ(s.pc24, e.pc24);
    EXPECT_EQ(e.inlineArgBytes, 0);
    EXPECT_EQ(s.built & ~s.planned, 0) << s.name << ": built but not planned";
    for (int v = 0; v < 4; v++)
      EXPECT_EQ(e.variant[v] != nullptr, ((s.built >> v) & 1) != 0) << s.name << " variant " << v;
    EXPECT_TRUE(names.insert(s.name).second) << "duplicate name " << s.name;
    EXPECT_GE(s.batch, 2);
    EXPECT_LE(s.batch, 53);
  }
}

TEST(DispatchTable, UnnamedRowsCarryTheirAddressAsName) {
  for (uint32_t i = 0; i < g_dispatch_plan_count; i++) {
    const DispatchRowPlan &s = g_dispatch_plan[i];
    const std::string name = s.name;
    if (name.rfind("bank_", 0) != 0) continue;
    char want[16];
    snprintf(want, sizeof want, "bank_%02X_%04X", s.pc24 >> 16, s.pc24 & 0xFFFF);
    EXPECT_EQ(name, want);
  }
}

TEST(DispatchTable, TheMainModuleCarriesTheWholeTable) {
  EXPECT_EQ(g_program_module.dispatch, g_dispatch_table);
  EXPECT_EQ(g_program_module.dispatchCount, g_dispatch_table_count);
}

// A row without a built variant still exists: the lookup finds the row (so a
// return there is interpreted, not skipped) but no native code.
TEST(DispatchTable, PlannedButUnbuiltRowsAreInterpretedNotSkipped) {
  cpu_select_program(nullptr, 0, nullptr, 0);
  EXPECT_STREQ(cpu_dispatch_entry_reason(0x1AF5A5, 3), "missing_exact_variant");
  EXPECT_STREQ(cpu_dispatch_entry_reason(0x1AF5A6, 3), "missing_entry");
}

// The report: one line per batch that has rows, in batch order, each with that
// batch's counts, and a total line that is their sum.
TEST(DispatchTable, PerBatchReport) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  ASSERT_NE(f, nullptr);
  dispatch_report(f);
  fclose(f);
  const std::string text(buf, len);
  free(buf);
  EXPECT_NE(text.find("02     rows   92"), std::string::npos) << text;

  struct Line {
    std::string label;
    unsigned rows, native, interpreted, built[4], planned[4], builtAll, plannedAll;
  };
  std::vector<Line> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    ASSERT_NE(end, std::string::npos) << "unterminated line";
    const std::string s = text.substr(at, end - at);
    at = end + 1;
    Line l;
    char label[8];
    ASSERT_EQ(sscanf(s.c_str(),
                     "%7s rows %u (native %u, interpreted %u)  variants built/planned: M0X0 %u/%u "
                     "M0X1 %u/%u M1X0 %u/%u M1X1 %u/%u  all %u/%u",
                     label, &l.rows, &l.native, &l.interpreted, &l.built[0], &l.planned[0],
                     &l.built[1], &l.planned[1], &l.built[2], &l.planned[2], &l.built[3],
                     &l.planned[3], &l.builtAll, &l.plannedAll),
              14)
        << s;
    l.label = label;
    lines.push_back(l);
  }
  // The batches of the row list, counted here from the rows themselves.
  std::map<int, Line> want;
  for (uint32_t i = 0; i < g_dispatch_plan_count; i++) {
    const DispatchRowPlan &r = g_dispatch_plan[i];
    Line &w = want[r.batch];
    w.rows++;
    (r.planned ? w.native : w.interpreted)++;
    for (int v = 0; v < 4; v++) {
      w.planned[v] += (r.planned >> v) & 1;
      w.built[v] += (r.built >> v) & 1;
    }
  }
  ASSERT_EQ(lines.size(), want.size() + 1);
  Line total{};
  size_t k = 0;
  for (const auto &[batch, w] : want) {
    const Line &l = lines[k++];
    char label[8];
    snprintf(label, sizeof label, "%02d", batch);
    EXPECT_EQ(l.label, label);
    EXPECT_EQ(l.rows, w.rows) << label;
    EXPECT_EQ(l.native, w.native) << label;
    EXPECT_EQ(l.interpreted, w.interpreted) << label;
    unsigned builtAll = 0, plannedAll = 0;
    for (int v = 0; v < 4; v++) {
      EXPECT_EQ(l.built[v], w.built[v]) << label << " variant " << v;
      EXPECT_EQ(l.planned[v], w.planned[v]) << label << " variant " << v;
      builtAll += w.built[v];
      plannedAll += w.planned[v];
      total.built[v] += l.built[v];
      total.planned[v] += l.planned[v];
    }
    EXPECT_EQ(l.builtAll, builtAll) << label;
    EXPECT_EQ(l.plannedAll, plannedAll) << label;
    total.rows += l.rows;
    total.native += l.native;
    total.interpreted += l.interpreted;
  }
  const Line &last = lines.back();
  EXPECT_EQ(last.label, "total");
  EXPECT_EQ(last.rows, total.rows);
  EXPECT_EQ(last.rows, kRows);
  EXPECT_EQ(last.native, total.native);
  EXPECT_EQ(last.interpreted, total.interpreted);
  for (int v = 0; v < 4; v++) {
    EXPECT_EQ(last.built[v], total.built[v]) << "variant " << v;
    EXPECT_EQ(last.planned[v], total.planned[v]) << "variant " << v;
  }
}

}  // namespace
