#include <gtest/gtest.h>

#include "support/json.h"

TEST(JsonSupport, ParsesNestedDocumentsInOrder) {
  JsonValue v;
  std::string err;
  ASSERT_TRUE(json_parse(R"({"b": [1, -2.5, "x\u00e9\n"], "a": {"t": true, "n": null}})", v, &err))
      << err;
  EXPECT_EQ(v.members[0].first, "b");
  EXPECT_EQ(v["b"][0].integer, 1);
  EXPECT_DOUBLE_EQ(v["b"][1].number, -2.5);
  EXPECT_EQ(v["b"][2].text, "x\xC3\xA9\n");
  EXPECT_TRUE(v["a"]["t"].boolean);
  EXPECT_TRUE(v["a"]["n"].is_null());
  EXPECT_TRUE(v["missing"].is_null());
}

TEST(JsonSupport, RejectsMalformedText) {
  JsonValue v;
  for (const char *bad : {"{", "[1,]", "{\"a\" 1}", "\"abc", "1 2", "{\"a\":\"\x01\"}"}) {
    EXPECT_FALSE(json_parse(bad, v)) << bad;
  }
}
