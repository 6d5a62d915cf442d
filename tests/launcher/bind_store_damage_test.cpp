// Every family's bind file is outside input: a file that is too large, holds
// binary data or is not a regular file is refused with a message, the store
// keeps its defaults, and a store that keeps the file's other lines never
// replaces a file it could not read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "launcher/kalder_binds.h"
#include "launcher/pad_binds.h"
#include "launcher/pellor_binds.h"
#include "launcher/quiblet_binds.h"
#include "launcher/sorvex_binds.h"
#include "launcher/sorvex_pad_binds.h"
#include "launcher/tvl_binds.h"
#include "support/temp_dir.h"

namespace {
struct Store {
  const char *tag;
  std::function<void(const char *)> init;
  std::function<bool(const char *)> default_in_force;
  std::function<void(const char *)> change;  // null: the store owns the whole file
};

std::vector<Store> stores() {
  return {
      {"pad_binds",
       [](const char *p) {
         rui_pad_binds_release_all();
         rui_sorvex_pad_binds_init(p);
       },
       [](const char *p) {
         char out[32];
         rui_sorvex_pad_binds_label(p, "", 6, out, sizeof out);
         return std::string(out) == "a";
       },
       [](const char *p) { rui_sorvex_pad_binds_rename(p, "g", "Pad"); }},
      {"sorvex_binds", [](const char *p) { rui_sorvex_binds_init(p); },
       [](const char *p) { return rui_sorvex_binds_get(p, 0, 6) == 27; }, nullptr},
      {"tvl_binds", [](const char *p) { rui_tvl_binds_init(p); },
       [](const char *p) {
         int kind = 0, value = 0;
         rui_tvl_binds_get(p, 0, 0, 0, &kind, &value);
         return kind == 1 && value == 27;
       },
       nullptr},
      {"kalder_binds", [](const char *p) { rui_kalder_binds_init(p); },
       [](const char *p) { return rui_kalder_binds_get_key(p, 0, 4) == 29; },
       [](const char *p) { rui_kalder_binds_set_key(p, 0, 0, 4); }},
      {"pellor_binds", [](const char *p) { rui_pellor_binds_init(p); },
       [](const char *p) { return rui_pellor_binds_get(p, 0, 4) == 29; }, nullptr},
      {"quiblet_binds", [](const char *p) { rui_quiblet_binds_init(p); },
       [](const char *p) { return rui_quiblet_binds_get(p, 4) == 29; },
       [](const char *p) { rui_quiblet_binds_set(p, 0, 4); }},
  };
}
}  // namespace

TEST(BindStoreDamage, EveryStoreRefusesDamagedFilesAndKeepsThem) {
  const struct {
    const char *what;
    std::string content;
    const char *reason;
  } damages[] = {
      {"oversized", "a = b\n" + std::string(262144, ' ') + "\n", "larger than 262144 bytes"},
      {"binary", std::string("a = b\n\0\xff\xfe", 9), "holds binary data"},
  };
  for (const Store &s : stores()) {
    for (const auto &d : damages) {
      SCOPED_TRACE(std::string(s.tag) + " " + d.what);
      TempDir dir;
      const std::string path = dir.write("binds.txt", d.content);
      testing::internal::CaptureStderr();
      s.init(path.c_str());
      if (s.change) s.change(path.c_str());
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_EQ(
          err.rfind("[" + std::string(s.tag) + "] " + path + ": not read: " + d.reason + "\n", 0),
          0u)
          << err;
      if (s.change) {
        EXPECT_NE(err.find("[" + std::string(s.tag) + "] " + path + ": left as it is\n"),
                  std::string::npos);
      }
      EXPECT_EQ(dir.read("binds.txt"), d.content);
      testing::internal::CaptureStderr();
      s.init(path.c_str());
      EXPECT_TRUE(s.default_in_force(path.c_str()));
      testing::internal::GetCapturedStderr();
    }
    SCOPED_TRACE(std::string(s.tag) + " folder");
    TempDir dir;
    const std::string folder = dir.file("binds.d");
    plat_mkdir_p(folder);
    testing::internal::CaptureStderr();
    s.init(folder.c_str());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[" + std::string(s.tag) + "] " + folder +
                                                          ": not read: not a regular file\n"),
              std::string::npos);
    EXPECT_TRUE(plat_is_directory(folder));
    EXPECT_TRUE(s.default_in_force(folder.c_str()));
  }
  rui_pad_binds_release_all();
}
