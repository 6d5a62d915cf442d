#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "host/trace_writer.h"

namespace {

int write_text(VexalTraceWriter *w, const std::string &row) {
  return VexalTraceWriterWrite(w, row.data(), row.size());
}

TEST(TraceWriter, OpenRefusesBadArguments) {
  TempDir dir;
  const std::string p = dir.file("t");
  EXPECT_EQ(VexalTraceWriterOpen(nullptr, "h\n", 10, 1), nullptr);
  EXPECT_EQ(VexalTraceWriterOpen(p.c_str(), nullptr, 10, 1), nullptr);
  EXPECT_EQ(VexalTraceWriterOpen(p.c_str(), "h\n", 0, 1), nullptr);
  EXPECT_EQ(VexalTraceWriterOpen(p.c_str(), "h\n", 10, 0), nullptr);
  EXPECT_EQ(VexalTraceWriterOpen(std::string(2048, 'a').c_str(), "h\n", 10, 1), nullptr);
  EXPECT_EQ(VexalTraceWriterWrite(nullptr, "x", 1), 0);
  EXPECT_EQ(VexalTraceWriterError(nullptr), nullptr);
  EXPECT_EQ(VexalTraceWriterClose(nullptr), nullptr);
}

TEST(TraceWriter, RowsGoToTheSegmentInOrder) {
  TempDir dir;
  // The parent directory is created, one level.
  const std::string prefix = dir.file("sub/trace");
  VexalTraceWriter *w = VexalTraceWriterOpen(prefix.c_str(), "a,b\n", 1 << 20, 2);
  ASSERT_NE(w, nullptr);
  std::string want = "a,b\n";
  for (int i = 0; i < 1000; i++) {
    std::string row = std::to_string(i) + "," + std::to_string(i * 3) + "\n";
    ASSERT_EQ(write_text(w, row), 1);
    want += row;
  }
  EXPECT_EQ(VexalTraceWriterError(w), nullptr);
  EXPECT_EQ(VexalTraceWriterClose(w), nullptr);
  EXPECT_EQ(dir.read("sub/trace-001.csv"), want);
  EXPECT_FALSE(plat_is_regular_file(dir.file("sub/trace-002.csv")));
}

TEST(TraceWriter, RowSizeLimit) {
  TempDir dir;
  VexalTraceWriter *w = VexalTraceWriterOpen(dir.file("t").c_str(), "h\n", 1 << 20, 1);
  ASSERT_NE(w, nullptr);
  std::string big(kTraceRowMax, 'x');
  EXPECT_EQ(write_text(w, big), 1);
  EXPECT_EQ(write_text(w, big + "y"), 0);
  EXPECT_STREQ(VexalTraceWriterError(w), "diagnostic row exceeds its bounded buffer");
  EXPECT_EQ(write_text(w, "later\n"), 0);  // nothing more after an error
  EXPECT_EQ(VexalTraceWriterWrite(w, nullptr, 0), 0);
  EXPECT_STREQ(VexalTraceWriterClose(w), "diagnostic row exceeds its bounded buffer");
  // What was queued before the error is still written.
  EXPECT_EQ(dir.read("t-001.csv"), "h\n" + big);
}

TEST(TraceWriter, SegmentsRotateAndOnlyTheNewestAreKept) {
  TempDir dir;
  const std::string header = "frame,value\n";
  // 40-byte segments: the header (12 bytes) plus rows of 10 until the limit is reached.
  VexalTraceWriter *w = VexalTraceWriterOpen(dir.file("r").c_str(), header.c_str(), 40, 3);
  ASSERT_NE(w, nullptr);
  for (int i = 0; i < 15; i++) {
    char row[16];
    snprintf(row, sizeof row, "%04d,abcd\n", i);
    ASSERT_EQ(write_text(w, row), 1);
  }
  EXPECT_EQ(VexalTraceWriterClose(w), nullptr);
  // Each segment takes three rows (12 -> 22 -> 32 -> 42): segments 1 to 5.
  for (const char *gone : {"r-001.csv", "r-002.csv", "r-006.csv"})
    EXPECT_FALSE(plat_is_regular_file(dir.file(gone))) << gone;
  EXPECT_EQ(dir.read("r-003.csv"), header + "0006,abcd\n0007,abcd\n0008,abcd\n");
  EXPECT_EQ(dir.read("r-004.csv").size(), 42u);
  EXPECT_EQ(dir.read("r-005.csv"), header + "0012,abcd\n0013,abcd\n0014,abcd\n");
}

TEST(TraceWriter, LimitNotAboveTheHeaderGivesOneRowPerSegment) {
  TempDir dir;
  VexalTraceWriter *w = VexalTraceWriterOpen(dir.file("s").c_str(), "hdr\n", 4, 10);
  ASSERT_NE(w, nullptr);
  for (const char *row : {"r1\n", "r2\n", "r3\n"}) ASSERT_EQ(write_text(w, row), 1);
  EXPECT_EQ(VexalTraceWriterClose(w), nullptr);
  EXPECT_EQ(dir.read("s-001.csv"), "hdr\n");
  EXPECT_EQ(dir.read("s-002.csv"), "hdr\nr1\n");
  EXPECT_EQ(dir.read("s-004.csv"), "hdr\nr3\n");
}

TEST(TraceWriter, PrefixWithoutDirectoryStaysInTheWorkingDirectory) {
  TempDir dir;
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(2);
    VexalTraceWriter *w = VexalTraceWriterOpen("plain", "h\n", 100, 1);
    if (!w || !write_text(w, "x\n")) _exit(3);
    _exit(VexalTraceWriterClose(w) ? 4 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.read("plain-001.csv"), "h\nx\n");
}

TEST(TraceWriter, UnwritableSegmentIsAFileError) {
  TempDir dir;
  // Only one directory level is created, so this segment cannot be opened.
  VexalTraceWriter *w = VexalTraceWriterOpen(dir.file("a/b/t").c_str(), "h\n", 100, 1);
  ASSERT_NE(w, nullptr);
  write_text(w, "x\n");
  EXPECT_STREQ(VexalTraceWriterClose(w), "cannot write diagnostic file");
}

TEST(TraceWriter, ProducerOutrunningTheDiskFillsTheQueue) {
  TempDir dir;
  // Segment 1 is a FIFO nobody reads yet: the writer thread blocks opening it.
  const std::string fifo = dir.file("q-001.csv");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  VexalTraceWriter *w = VexalTraceWriterOpen(dir.file("q").c_str(), "h\n", 1ull << 40, 1);
  ASSERT_NE(w, nullptr);
  std::string row(kTraceRowMax, 'z');
  int accepted = 0;
  while (write_text(w, row)) accepted++;
  EXPECT_EQ(accepted, int((kTraceRingBytes - 1) / (kTraceRowMax + 4)));
  EXPECT_STREQ(VexalTraceWriterError(w), "disk writer fell behind; bounded queue full");
  EXPECT_EQ(write_text(w, "small\n"), 0);
  // Let the writer through: everything accepted still reaches the file.
  size_t got = 0;
  std::thread reader([&] {
    int fd = open(fifo.c_str(), O_RDONLY);
    char buf[65536];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) got += size_t(n);
    close(fd);
  });
  EXPECT_STREQ(VexalTraceWriterClose(w), "disk writer fell behind; bounded queue full");
  reader.join();
  EXPECT_EQ(got, 2 + size_t(accepted) * kTraceRowMax);
}

}  // namespace
