#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

#include "launcher/launcher_model_content.h"
#include "launcher_test_model.h"
#include "support/temp_dir.h"

namespace {
// A record built here: tag, version, digits, check byte.
std::vector<uint8_t> record(const std::vector<uint8_t> &digits, uint8_t version = 1,
                            int check_delta = 0) {
  std::vector<uint8_t> r(22, 0);
  memcpy(r.data(), "QTRPASS", 8);
  r[8] = version;
  uint32_t h = 0x9Au ^ digits[0];
  for (size_t i = 0; i < 12; i++) {
    r[9 + i] = digits[i];
    if (i) h = (h * 33u) ^ digits[i];
  }
  r[21] = uint8_t(h + uint32_t(check_delta));
  return r;
}
const std::vector<uint8_t> kDigits = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4};
}  // namespace

TEST(LauncherPassword, RecordFileReloadAndCommit) {
  TempDir dir;
  TestModel t;
  const std::string path = dir.file("game.sav");
  t.m->password_record_path = path.c_str();
  t.m->password_record_offset = 4000;  // beyond the 2048-byte default size

  // Committing into a missing file creates it zero-filled with the record.
  launcher_model_password_commit(t.m, " 1234-5678 1234\n");
  EXPECT_STREQ(t.m->password_text, "1234-5678-1234");
  const std::string bytes = dir.read("game.sav");
  ASSERT_EQ(bytes.size(), 4022u);
  const std::vector<uint8_t> want = record(kDigits);
  EXPECT_EQ(bytes.substr(4000), std::string(want.begin(), want.end()));
  EXPECT_EQ(bytes.substr(0, 4000), std::string(4000, '\0'));

  // Refused texts change nothing.
  for (const char *bad : {"1234-5678-1239", "1234-5678-123", "1234-5678-12345", "0234-5678-1234",
                          "1234x5678-1234", ""}) {
    launcher_model_password_commit(t.m, bad);
    EXPECT_EQ(dir.read("game.sav"), bytes) << bad;
  }

  // A wrong check byte, version 2 or a digit 0 reads as no password.
  t.m->password_record_offset = 0;
  struct Case {
    std::vector<uint8_t> bytes;
    const char *text;
  } cases[] = {{record(kDigits), "1234-5678-1234"},
               {record(kDigits, 1, 1), ""},
               {record(kDigits, 2), ""},
               {record({0, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4}), ""},
               {std::vector<uint8_t>(10, 'Q'), ""}};
  for (const Case &c : cases) {
    dir.write("game.sav", c.bytes);
    launcher_model_password_reload(t.m);
    EXPECT_STREQ(t.m->password_text, c.text);
  }
}

TEST(LauncherPassword, TextFileTakesAnyText) {
  TempDir dir;
  TestModel t;
  const std::string path = dir.file("pass.txt");
  t.m->password_text_path = path.c_str();
  launcher_model_password_reload(t.m);
  EXPECT_STREQ(t.m->password_text, "");
  launcher_model_password_commit(t.m, "anything at all 9");
  EXPECT_EQ(dir.read("pass.txt"), "anything at all 9\n");
  EXPECT_STREQ(t.m->password_text, "anything at all 9");
  dir.write("pass.txt", "line one\r\nline two\n");
  launcher_model_password_reload(t.m);
  EXPECT_STREQ(t.m->password_text, "line one");
}
