#include "launcher/revoze_moderation.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {
std::string id_at(int i) {
  char id[40];
  revoze_moderation_get(i, id, sizeof id, nullptr, 0, nullptr);
  return id;
}
}  // namespace

// First in this file, and no other test loads the list: nothing is loaded yet.
TEST(LauncherModeration, SaveBeforeAnyLoadIsRefused) {
  EXPECT_EQ(revoze_moderation_save(), -1);
  revoze_moderation_set("early", "Early", 2);
  EXPECT_EQ(revoze_moderation_save(), -1);
}

TEST(LauncherModeration, LoadSkipsWhatItMustAndSaveRewritesTheFile) {
  TempDir dir;
  dir.write("moderation.ini",
            "# comment\nbefore = section\n[ignored]\n  acct-1 = Alice \r\nacct-2 =\n= nobody\n"
            "[Blocked]\nacct-x = Case\n[blocked]\nacct-3 = Carol\n"
            "0123456789012345678901234567890123456789 = too long\n");
  testing::internal::CaptureStderr();
  revoze_moderation_load(dir.path().c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[launcher] " + dir.path() + "/moderation.ini: skipped 2 unreadable line(s)\n");
  ASSERT_EQ(revoze_moderation_count(), 3);
  char id[40], label[64];
  int level = -1;
  ASSERT_EQ(revoze_moderation_get(0, id, sizeof id, label, sizeof label, &level), 1);
  EXPECT_STREQ(id, "acct-1");
  EXPECT_STREQ(label, "Alice");
  EXPECT_EQ(level, kModerationIgnored);
  revoze_moderation_get(1, id, sizeof id, label, sizeof label, &level);
  EXPECT_STREQ(label, "");
  EXPECT_EQ(revoze_moderation_get(3, id, sizeof id, label, sizeof label, &level), 0);
  EXPECT_EQ(revoze_moderation_level("acct-x"), 0);
  EXPECT_EQ(revoze_moderation_is_blocked("acct-3"), 1);
  EXPECT_EQ(revoze_moderation_is_ignored("acct-3"), 1);
  EXPECT_EQ(revoze_moderation_level(""), 0);

  // Removing the first moves the last into its place; a new blocked id is added.
  revoze_moderation_set("acct-1", "ignored", 0);
  EXPECT_EQ(id_at(0), "acct-3");
  revoze_moderation_set("acct-3", "", 1);  // blocked becomes ignored, label kept
  EXPECT_EQ(revoze_moderation_is_blocked("acct-3"), 0);
  revoze_moderation_set("acct-9", "Dan", 2);
  const std::string header_end = "edit by hand while it is closed.\n";
  const std::string text = dir.read("moderation.ini");
  ASSERT_NE(text.find(header_end), std::string::npos);
  EXPECT_EQ(text.substr(text.find(header_end) + header_end.size()),
            "\n[ignored]\nacct-3 = Carol\nacct-2 = \n\n[blocked]\nacct-9 = Dan\n");
  EXPECT_EQ(text.rfind("# Players you have chosen not to hear from", 0), 0u);

  // A save that cannot be written answers -1 and keeps the change in memory.
  revoze_moderation_load(dir.file("no/such/dir").c_str());
  EXPECT_EQ(revoze_moderation_count(), 0);
  revoze_moderation_set("z", "Zed", 2);
  EXPECT_EQ(revoze_moderation_save(), -1);
  EXPECT_EQ(revoze_moderation_is_blocked("z"), 1);
}

TEST(LauncherModeration, BlockedListKeepsWholeIds) {
  TempDir dir;
  revoze_moderation_load(dir.path().c_str());
  revoze_moderation_set("abcd", "", 2);
  revoze_moderation_set("ig", "", 1);
  revoze_moderation_set("xy", "", 2);
  char buf[16];
  EXPECT_EQ(revoze_moderation_blocked_list(buf, 5), 7u);
  EXPECT_STREQ(buf, "abcd");
  EXPECT_EQ(revoze_moderation_blocked_list(buf, sizeof buf), 7u);
  EXPECT_STREQ(buf, "abcd;xy");
  EXPECT_EQ(revoze_moderation_blocked_list(buf, 9), 7u);  // 5 + 4 bytes
  EXPECT_STREQ(buf, "abcd;xy");
  EXPECT_EQ(revoze_moderation_blocked_list(buf, 8), 7u);
  EXPECT_STREQ(buf, "abcd");
  EXPECT_EQ(revoze_moderation_blocked_list(nullptr, 0), 7u);
  EXPECT_EQ(revoze_moderation_blocked_list(buf, 3), 7u);
  EXPECT_STREQ(buf, "");
}
