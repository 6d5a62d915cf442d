#include "host/host_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/ppudma_trace.h"

// The host report keeps process-wide state, so one test walks through it in order.
TEST(HostReport, BreadcrumbsRingAndFatal) {
  static uint64_t fake_ms = 5000000;
  host_report_set_clock([] { return fake_ms; });
  testing::internal::CaptureStderr();
  host_report_init("Velna (Revozeiled)", "0.6.6");
  std::string first = testing::internal::GetCapturedStderr();
  EXPECT_EQ(first, "[host +0.000s] host_report: Velna (Revozeiled) 0.6.6\n");
  fake_ms += 61234;
  testing::internal::CaptureStderr();
  host_report_breadcrumb("later %d", 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[host +61.234s] later 1\n");
  EXPECT_STREQ(host_report_game_name(), "Velna (Revozeiled)");

  testing::internal::CaptureStderr();
  host_report_breadcrumb("%s", std::string(300, 'x').c_str());
  std::string line = testing::internal::GetCapturedStderr();
  EXPECT_EQ(line, "[host +61.234s] " + std::string(191, 'x') + "\n");

  const uint32_t base = host_report_breadcrumb_count();
  EXPECT_EQ(base, 3u);
  testing::internal::CaptureStderr();
  for (int i = 1; i <= 197; i++) host_report_breadcrumb("crumb %d", i);
  EXPECT_EQ(host_report_has_fatal(), 0);
  host_report_fatal(nullptr);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(host_report_breadcrumb_count(), 201u);
  EXPECT_EQ(host_report_has_fatal(), 1);
  char msg[kHostReportMessageMax];
  host_report_fatal_message(msg, sizeof msg);
  EXPECT_STREQ(msg, "(null)");

  // Only the last 160 stay: sequence numbers 41..200.
  uint32_t t;
  EXPECT_FALSE(host_report_breadcrumb_get(40, &t, msg, sizeof msg));
  ASSERT_TRUE(host_report_breadcrumb_get(41, &t, msg, sizeof msg));
  EXPECT_STREQ(msg, "crumb 39");
  ASSERT_TRUE(host_report_breadcrumb_get(199, &t, msg, sizeof msg));
  EXPECT_STREQ(msg, "crumb 197");
  ASSERT_TRUE(host_report_breadcrumb_get(200, &t, msg, sizeof msg));
  EXPECT_STREQ(msg, "FATAL: (null)");
  EXPECT_FALSE(host_report_breadcrumb_get(201, &t, msg, sizeof msg));
  EXPECT_EQ(t, 61234u);
  host_report_set_clock(nullptr);
}

TEST(PpuDmaTrace, InertInterface) {
  ppudma_frame_snapshot(5);
  ppudma_note_interrupt(1);
  ppudma_note_interrupt();
  EXPECT_EQ(ppudma_frame_count(), 0);
  EXPECT_EQ(ppudma_dma_count(), 0);
  EXPECT_EQ(ppudma_dma_at(0), nullptr);
  EXPECT_EQ(ppudma_frame_at(0), nullptr);
  PpuDmaLogRecord recs[4];
  int evicted = 7;
  EXPECT_EQ(ppudma_dma_collect(5, recs, 4, &evicted), 0);
  EXPECT_EQ(evicted, 0);
  EXPECT_EQ(ppudma_dma_collect(5, recs, 4, nullptr), 0);
  char *buf = nullptr;
  size_t n = 0;
  FILE *f = open_memstream(&buf, &n);
  ppudma_dump_json(f);
  fclose(f);
  EXPECT_EQ(std::string(buf, n),
            "  \"ppu_frames\": {\"disabled\":true,\"snaps\":[]},\n"
            "  \"wram_probes\": {\"disabled\":true},\n"
            "  \"dma_events\": {\"disabled\":true,\"events\":[]},\n");
  free(buf);
}
