// The game's dispatch table as built from its row list: order, bounds, the
// totals the routine descriptions support, and the agreement between the row
// list and the table the runtime searches.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <set>
#include <string>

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
  // Against the table's own totals: only the undecidable rows and variants differ.
  EXPECT_EQ(t.rows + 15, 4104u);
  EXPECT_EQ(t.nullRows + 15, 388u);
  EXPECT_EQ(t.planned[0] + 2, 764u);
  EXPECT_EQ(t.planned[1] + 2, 912u);
  EXPECT_EQ(t.planned[2] + 2, 1099u);
  EXPECT_EQ(t.planned[3], 3434u);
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
  EXPECT_NE(text.find("total  rows 4089 (native 3716, interpreted 373)"), std::string::npos)
      << text;
  printf("%s", text.c_str());
}

}  // namespace
