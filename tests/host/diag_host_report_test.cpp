// The host report's JSON members, escaping and crash copies.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/host_report.h"
#include "support/temp_dir.h"
#include "support/json.h"

namespace {

std::string escaped(const char *text, size_t size) {
  std::string buf(size, '\xEE');
  json_escape(text, buf.data(), size);
  return std::string(buf.c_str());
}

TEST(JsonEscape, Rules) {
  struct Case {
    const char *text;
    size_t size;
    const char *want;
  } cases[] = {
      {"plain", 64, "plain"},
      {"a\\b\"c", 64, "a\\\\b\\\"c"},
      {"l1\nl2\r\t", 64, "l1\\nl2\\r\\t"},
      {"\x01\x1f", 64, "\\u0001\\u001f"},
      {"\xc3\xa9\x7f", 64, "\xc3\xa9\x7f"},  // bytes of 127 and above are copied
      {nullptr, 8, ""},
      // A character is written only while position + 6 is below the size.
      {"abcdefgh", 8, "ab"},
      {"abcdefgh", 10, "abcd"},
      {"\x01xyz", 8, "\\u0001"},
      {"\x01xyz", 6, ""},
      {"a\x01xyz", 13, "a\\u0001"},
  };
  for (const Case &c : cases) EXPECT_EQ(escaped(c.text, c.size), c.want) << c.want;
  char one[1] = {'x'};
  json_escape("abc", one, 1);
  EXPECT_EQ(one[0], 0);
}

// Runs in a child: the breadcrumbs and the fatal state are process-wide.
TEST(HostReportJson, MembersAndBreadcrumbs) {
  TempDir dir;
  const std::string out = dir.file("members.txt");
  pid_t pid = fork();
  if (pid == 0) {
    freopen("/dev/null", "w", stderr);
    host_report_init("Game \"Title\"", "0.6.6");
    for (int i = 0; i < 170; i++) host_report_breadcrumb("crumb %d", i);
    host_report_fatal("bad\nthing");
    FILE *f = fopen(out.c_str(), "w");
    host_report_dump_json(f);
    fclose(f);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string text = dir.read("members.txt");
  // Every member is on lines of its own, two spaces in, followed by a comma.
  EXPECT_EQ(text.rfind("  \"build\": {", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 2), ",\n");
  JsonValue v;
  std::string error;
  ASSERT_TRUE(json_parse("{\n" + text + "  \"end\": 0\n}", v, &error)) << error << text;
  std::vector<std::string> keys;
  for (auto &m : v.members) keys.push_back(m.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"build", "os", "sdl", "modules", "breadcrumbs", "fatal",
                                            "end"}));
  EXPECT_EQ(v["fatal"].text, "bad\nthing");
  EXPECT_EQ(v["build"]["game"].text, "Game \"Title\"");
  EXPECT_EQ(v["os"]["platform"].text, "linux");
  EXPECT_TRUE(v["os"].has("cpu_brand"));
  EXPECT_GT(v["os"]["ram_total_mb"].integer, 0);
  EXPECT_EQ(v["sdl"]["video_driver"].text, "(none)");
  ASSERT_GT(v["modules"].size(), 0u);
  EXPECT_NE(v["modules"][0]["path"].text.find("vexal_tests_host"), std::string::npos);
  EXPECT_EQ(v["breadcrumbs"]["write_idx"].integer, 172);
  const JsonValue &events = v["breadcrumbs"]["events"];
  ASSERT_EQ(events.size(), 160u);
  EXPECT_EQ(events[158]["msg"].text, "crumb 169");
  EXPECT_EQ(events[159]["msg"].text, "FATAL: bad\nthing");
  EXPECT_EQ(events[0]["msg"].text, "crumb 11");
}

TEST(HostReportJson, CrashCopyAndMinidump) {
  TempDir dir;
  EXPECT_EQ(host_report_write_minidump(nullptr), nullptr);
  const std::string src = dir.write("report.json", std::string(10000, 'r'));
  host_report_set_output_directory("");  // ignored
  host_report_set_output_directory(dir.path().c_str());
  const char *copy = host_report_preserve_crash_copy(src.c_str());
  ASSERT_NE(copy, nullptr);
  const std::string path = copy;
  EXPECT_EQ(path.rfind(dir.path() + "/crash_report_", 0), 0u);
  EXPECT_EQ(path.size(), dir.path().size() + strlen("/crash_report_20261217_201500.json"));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat_read_file(path, bytes));
  EXPECT_EQ(bytes.size(), 10000u);
  EXPECT_EQ(host_report_preserve_crash_copy(dir.file("missing.json").c_str()), nullptr);
  EXPECT_EQ(host_report_preserve_crash_copy(nullptr), nullptr);
  host_report_set_output_directory(dir.file("no/such/dir").c_str());
  EXPECT_EQ(host_report_preserve_crash_copy(src.c_str()), nullptr);
  host_report_set_output_directory(".");
}

}  // namespace
