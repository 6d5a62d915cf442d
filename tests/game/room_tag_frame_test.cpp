// The empty room tags: tag 0 and tag $1B return at once from every entry width,
// changing nothing but S.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/game_fixture.h"

int Dung_TagRoutine_0x00_M0X0(CpuState *cpu);
int Dung_TagRoutine_0x00_M0X1(CpuState *cpu);
int Dung_TagRoutine_0x00_M1X0(CpuState *cpu);
int Dung_TagRoutine_0x00_M1X1(CpuState *cpu);
int Dung_TagRoutine_0x1B_M0X0(CpuState *cpu);
int Dung_TagRoutine_0x1B_M0X1(CpuState *cpu);
int Dung_TagRoutine_0x1B_M1X0(CpuState *cpu);
int Dung_TagRoutine_0x1B_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x01C328,
     {Dung_TagRoutine_0x00_M0X0, Dung_TagRoutine_0x00_M0X1, Dung_TagRoutine_0x00_M1X0,
      Dung_TagRoutine_0x00_M1X1},
     0},
    {0x01CBFF,
     {Dung_TagRoutine_0x1B_M0X0, Dung_TagRoutine_0x1B_M0X1, Dung_TagRoutine_0x1B_M1X0,
      Dung_TagRoutine_0x1B_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

TEST(EmptyRoomTags, ReturnAtOnceChangingNothingButS) {
  for (uint32_t entry : {0x01C328u, 0x01CBFFu}) {
    GameFixture fx;
    fx.code(entry, "RTS");
    fx.start(kRows, kRowCount);
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << entry << " width " << w);
      ASSERT_TRUE(fx.has_native(entry, w));
      fx.set_width(w);
      fx.cpu().A = 0x1234;
      fx.cpu().X = w & 1 ? 0x0056 : 0x5678;
      fx.cpu().Y = w & 1 ? 0x009A : 0x9ABC;
      fx.cpu().DB = 0x7E;
      const CpuState before = fx.cpu();
      fx.call(entry, w);  // checks result 0, name stack and S back at the caller's
      fx.expect_wram_changes({});
      EXPECT_EQ(fx.cpu().A, before.A);
      EXPECT_EQ(fx.cpu().X, before.X);
      EXPECT_EQ(fx.cpu().Y, before.Y);
      EXPECT_EQ(fx.cpu().P, before.P);
      EXPECT_EQ(fx.cpu().DB, before.DB);
      const auto set_up = [w](GameFixture &f) { f.set_width(w); };
      EXPECT_EQ(fx.compare_with_interpreter(entry, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

}  // namespace
