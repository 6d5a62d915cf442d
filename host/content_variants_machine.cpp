// Binds content-variant activation to the machine core's save root, generic
// frame driver and game registration.
#include "host/content_variants.h"
#include "runtime/battery_save.h"
#include "runtime/generic_frame_driver.h"
#include "runtime/rtl_game.h"

namespace {

void set_boot_policy(const ContentVariantBootPolicy *policy) {
  if (!policy) {
    vexal_generic_frame_driver_set_boot_policy(nullptr);
    return;
  }
  VexalBootPolicy p{};
  static_assert(sizeof p.pokes == sizeof policy->pokes);
  for (int i = 0; i < 8; ++i) {
    p.pokes[i].address = policy->pokes[i].address;
    p.pokes[i].value = policy->pokes[i].value;
  }
  p.count = policy->count;
  p.entry = policy->entry;
  vexal_generic_frame_driver_set_boot_policy(&p);
}

void register_game(const RtlGameInfo *info) {
  RtlRegisterGame(info);
  if (info && info->driver_reset) info->driver_reset();
}

}  // namespace

const ContentVariantMachine &vexal_variant_program_machine() {
  static const ContentVariantMachine m = {
      RtlSaveRoot,
      RtlSetSaveRoot,
      RtlEnsureSaveDir,
      set_boot_policy,
      vexal_generic_frame_driver_reset,
      vexal_generic_frame_driver_game_info,
      register_game,
  };
  return m;
}
