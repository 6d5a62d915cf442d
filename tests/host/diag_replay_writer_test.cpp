#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "host/replay_writer.h"

namespace {

std::string hex8(uint32_t v) {
  char b[16];
  snprintf(b, sizeof b, "%08x", v);
  return b;
}

int begin(VexalReplayWriter *w, const std::string &path, const std::string &config = "/nonexistent",
          const std::string &mods = "/nonexistent", const char *list = "") {
  return VexalReplayWriterBegin(w, path.c_str(), "# replay v1\n", config.c_str(), mods.c_str(),
                                list);
}

TEST(ReplayWriter, Fnv1a32) {
  EXPECT_EQ(replay_fnv1a32("", 0), 0x811C9DC5u);
  EXPECT_EQ(replay_fnv1a32("a", 1), 0xE40C292Cu);
  EXPECT_EQ(replay_fnv1a32("foobar", 6), 0xBF9CF968u);
  EXPECT_EQ(replay_fnv1a32("bar", 3, replay_fnv1a32("foo", 3)), 0xBF9CF968u);
}

TEST(ReplayWriter, SnapshotsLinesAndFrames) {
  TempDir dir;
  const std::string config = dir.write("config.ini", "[General]\nAutosave = 1\n");
  const std::string p = dir.file("run.rpl");
  VexalReplayWriter *w = VexalReplayWriterCreate();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(begin(w, p, config, dir.file("missing.toml"), "mod-a 1.0\nmod-b 2.1\n"), 1);
  std::vector<uint8_t> a(100), b(50);
  for (size_t i = 0; i < a.size(); i++) a[i] = uint8_t(i * 7);
  for (size_t i = 0; i < b.size(); i++) b[i] = uint8_t(255 - i);
  ASSERT_EQ(VexalReplayWriterSnapshot(w, a.data(), a.size()), 1);
  ASSERT_EQ(VexalReplayWriterLine(w, "P 12 0x0080\n"), 1);
  ASSERT_EQ(VexalReplayWriterSnapshot(w, b.data(), b.size()), 1);
  ASSERT_EQ(VexalReplayWriterFrame(w, 7, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), 1);
  ASSERT_EQ(VexalReplayWriterFrame(w, 8, "ab", 2, nullptr, 0, "c", 1, a.data(), a.size()), 1);
  ASSERT_EQ(VexalReplayWriterSnapshot(w, nullptr, 0), 1);
  ASSERT_EQ(VexalReplayWriterEnd(w), 1);
  EXPECT_EQ(VexalReplayWriterDestroy(w), nullptr);

  const std::string e = "811c9dc5";
  EXPECT_EQ(dir.read("run.rpl"),
            "# replay v1\n"
            "S 0 100 " +
                hex8(replay_fnv1a32(a.data(), a.size())) +
                "\n"
                "P 12 0x0080\n"
                "S 100 50 " +
                hex8(replay_fnv1a32(b.data(), b.size())) +
                "\n"
                "H 7 " +
                e + " " + e + " " + e + " " + e +
                "\n"
                "H 8 " +
                hex8(replay_fnv1a32("ab", 2)) + " " + e + " " + hex8(replay_fnv1a32("c", 1)) + " " +
                hex8(replay_fnv1a32(a.data(), a.size())) +
                "\n"
                "S 150 0 811c9dc5\n");
  std::string sav = dir.read("run.rpl.sav");
  ASSERT_EQ(sav.size(), 150u);
  EXPECT_EQ(sav.substr(0, 100), std::string(a.begin(), a.end()));
  EXPECT_EQ(dir.read("run.rpl.config.ini"), "[General]\nAutosave = 1\n");
  EXPECT_FALSE(plat_is_regular_file(dir.file("run.rpl.mods.toml")));
  EXPECT_EQ(dir.read("run.rpl.mods.txt"), "mod-a 1.0\nmod-b 2.1\n");
}

TEST(ReplayWriter, BeginAgainStartsANewReplay) {
  TempDir dir;
  VexalReplayWriter *w = VexalReplayWriterCreate();
  ASSERT_NE(w, nullptr);
  const std::string mods = dir.write("mods.toml", "enabled = [\"x\"]\n");
  ASSERT_EQ(begin(w, dir.file("one"), "/nonexistent", mods), 1);
  ASSERT_EQ(VexalReplayWriterSnapshot(w, "12345", 5), 1);
  ASSERT_EQ(begin(w, dir.file("two")), 1);
  ASSERT_EQ(VexalReplayWriterSnapshot(w, "678", 3), 1);
  ASSERT_EQ(VexalReplayWriterRemove(w, dir.file("one.sav").c_str()), 1);
  ASSERT_EQ(VexalReplayWriterRemove(w, dir.file("never-there").c_str()), 1);
  EXPECT_EQ(VexalReplayWriterDestroy(w), nullptr);
  EXPECT_EQ(dir.read("one"), "# replay v1\nS 0 5 " + hex8(replay_fnv1a32("12345", 5)) + "\n");
  EXPECT_EQ(dir.read("one.mods.toml"), "enabled = [\"x\"]\n");
  EXPECT_FALSE(plat_is_regular_file(dir.file("one.sav")));
  // Offsets restart at each begin.
  EXPECT_EQ(dir.read("two"), "# replay v1\nS 0 3 " + hex8(replay_fnv1a32("678", 3)) + "\n");
  EXPECT_EQ(dir.read("two.sav"), "678");
}

TEST(ReplayWriter, CommandsWithoutAnOpenReplayStopTheThread) {
  struct Case {
    const char *name;
    int (*before)(VexalReplayWriter *, const std::string &);
  } cases[] = {
      {"never begun", [](VexalReplayWriter *, const std::string &) { return 1; }},
      {"after end",
       [](VexalReplayWriter *w, const std::string &d) {
         return int(begin(w, d + "/r") && VexalReplayWriterEnd(w));
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    VexalReplayWriter *w = VexalReplayWriterCreate();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(c.before(w, dir.path()), 1);
    ASSERT_EQ(VexalReplayWriterLine(w, "x\n"), 1);
    for (int i = 0; i < 1000 && !VexalReplayWriterError(w); i++) usleep(1000);
    EXPECT_STREQ(VexalReplayWriterError(w), "replay file write failed");
    EXPECT_EQ(VexalReplayWriterLine(w, "y\n"), 0);
    EXPECT_STREQ(VexalReplayWriterDestroy(w), "replay file write failed");
  }
}

TEST(ReplayWriter, InvalidArgumentsSetTheFirstError) {
  VexalReplayWriter *w = VexalReplayWriterCreate();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(VexalReplayWriterLine(w, nullptr), 0);  // no error for a null line
  EXPECT_EQ(VexalReplayWriterError(w), nullptr);
  // A path of short components under a folder that does not exist: the queued
  // removal finds nothing to remove, so no file error can race the refusal below.
  std::string longest = "/nonexistent-replay-folder";
  while (longest.size() + 2 <= 1399) longest += "/p";
  longest.resize(1399, 'p');
  EXPECT_EQ(VexalReplayWriterRemove(w, longest.c_str()), 1);
  EXPECT_EQ(VexalReplayWriterRemove(w, (longest + "p").c_str()), 0);
  EXPECT_STREQ(VexalReplayWriterError(w), "invalid or oversized replay write");
  EXPECT_EQ(VexalReplayWriterEnd(w), 0);
  EXPECT_STREQ(VexalReplayWriterDestroy(w), "invalid or oversized replay write");

  const char dummy[4] = {};
  struct Case {
    const char *name;
    int (*call)(VexalReplayWriter *, const void *);
  } cases[] = {
      {"snapshot 16,777,188 bytes",
       [](VexalReplayWriter *w, const void *p) {
         return VexalReplayWriterSnapshot(w, p, 16777188);
       }},
      {"null snapshot bytes",
       [](VexalReplayWriter *w, const void *) { return VexalReplayWriterSnapshot(w, nullptr, 4); }},
      {"null frame block",
       [](VexalReplayWriter *w, const void *p) {
         return VexalReplayWriterFrame(w, 1, p, 1, nullptr, 1, nullptr, 0, nullptr, 0);
       }},
      {"frame blocks too large together",
       [](VexalReplayWriter *w, const void *p) {
         return VexalReplayWriterFrame(w, 1, p, 8388600, p, 8388600, nullptr, 0, nullptr, 0);
       }},
      {"begin path too long",
       [](VexalReplayWriter *w, const void *) {
         return VexalReplayWriterBegin(w, std::string(1280, 'a').c_str(), "", "", "", "");
       }},
      {"begin mod list too long",
       [](VexalReplayWriter *w, const void *) {
         return VexalReplayWriterBegin(w, "a", "", "", "", std::string(16384, 'm').c_str());
       }},
      {"begin null header",
       [](VexalReplayWriter *w, const void *) {
         return VexalReplayWriterBegin(w, "a", nullptr, "", "", "");
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    VexalReplayWriter *v = VexalReplayWriterCreate();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(c.call(v, dummy), 0);
    EXPECT_STREQ(VexalReplayWriterDestroy(v), "invalid or oversized replay write");
  }
  EXPECT_EQ(VexalReplayWriterSnapshot(nullptr, dummy, 1), 0);
  EXPECT_EQ(VexalReplayWriterDestroy(nullptr), nullptr);
}

TEST(ReplayWriter, FullQueueRefusesWithoutLosingWhatWasQueued) {
  TempDir dir;
  // The replay text is a FIFO nobody reads yet: the writer blocks in begin.
  const std::string p = dir.file("slow");
  ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
  VexalReplayWriter *w = VexalReplayWriterCreate();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(begin(w, p), 1);
  std::vector<uint8_t> snap(1 << 20, 0x5A);
  int accepted = 0;
  while (VexalReplayWriterSnapshot(w, snap.data(), snap.size())) accepted++;
  EXPECT_GE(accepted, 14);
  EXPECT_LE(accepted, 16);
  EXPECT_STREQ(VexalReplayWriterError(w), "replay disk writer fell behind; bounded queue full");
  EXPECT_EQ(VexalReplayWriterLine(w, "x\n"), 0);
  std::string text;
  std::thread reader([&] {
    int fd = open(p.c_str(), O_RDONLY);
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, size_t(n));
    close(fd);
  });
  EXPECT_STREQ(VexalReplayWriterDestroy(w), "replay disk writer fell behind; bounded queue full");
  reader.join();
  EXPECT_EQ(dir.read("slow.sav").size(), size_t(accepted) << 20);
  const std::string digest = hex8(replay_fnv1a32(snap.data(), snap.size()));
  EXPECT_EQ(text.rfind("# replay v1\nS 0 1048576 " + digest + "\n", 0), 0u) << text.substr(0, 80);
}

}  // namespace
