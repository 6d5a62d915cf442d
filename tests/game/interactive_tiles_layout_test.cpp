// The instruction layouts of the interactive-tile routines: every entry and
// every shared tail at its console address, and each stretch of code ending
// before the next routine or table.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/interactive_tiles_code.h"

namespace {

using namespace interactive_tiles_code;

struct Layout {
  uint32_t origin;
  const char *source;
  std::vector<std::pair<std::string, uint32_t>> labels;
  uint32_t limit;  // the first address past the stretch
};

TEST(InteractiveTilesLayout, EntriesAndTailsAtTheirAddresses) {
  const Layout layouts[] = {
      {kBombCheck, kBombCheck_src, {}, kDoorOpeningStep1},
      {kDoorOpeningStep1, kDoorDraw_src,
       {{"shutter", kShutterDoorSteps}, {"eye", kEyeWatchDoor}, {"picture", kDoorPicture},
        {"blast", kBlastWallDraw}},
       kOperateShutters},
      {kOperateShutters, kShutters_src, {}, kOpenCrackedDoor},
      {kOpenCrackedDoor, kDoorOpening_src, {{"step", kUnlockDoorStep}, {"mark", 0x01D48D}},
       kDoorFromAttribute},
      {kDoorFromAttribute, kToggleDoors_src,
       {{"other", kToggleDoorOtherEntry}, {"marks", kToggleDoorMarks}}, kCompletelyOpenDoor},
      {kCompletelyOpenDoor, kCompletelyOpenDoor_src, {}, kClearExplodingWall},
      {kClearExplodingWall, kClearExplodingWall_src, {}, kLiftableCheck},
      {kLiftableCheck, kLiftableCheck_src, {}, 0x01D7C0},  // the push delta table
      {kPushBlockLoop, kPushBlocks_src,
       {{"handler", kPushBlockHandler}, {"single", kSingle16x16}, {"tail", kStripeTail},
        {"pit", kCheckForPit}, {"address", kSlotVideoAddress}},
       0x01D9BA},  // the probe tables
      {kLiftAndReplace, kLifting_src,
       {{"hole", kLightenedHole}, {"pixels", 0x01DAAE}, {"nothing", kNothingExit},
        {"item", kItemTileAction}, {"manip", kBlockPixels}},
       0x01DB69},  // the secret-list pointers
      {kRevealPotItem, kRevealPotItem_src, {}, 0x01E7A9},
      {kDoorPictureRest, kDoorPictureRest_src, {}, 0x01FDDB},
  };
  for (const Layout &l : layouts) {
    SCOPED_TRACE(testing::Message() << std::hex << l.origin);
    Asm816 a(l.origin);
    ASSERT_TRUE(a.assemble(l.source) && a.finish()) << a.error();
    for (const auto &[name, address] : l.labels) EXPECT_EQ(a.label(name), address) << name;
    EXPECT_LE(a.pc(), l.limit);
  }
}

}  // namespace
