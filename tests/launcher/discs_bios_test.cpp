// The disc set (selection by content, sibling discs, subchannel files, the
// disc identity) and the BIOS choice (check, proposal, trial, confirmation,
// what blocks PLAY), over files in a temporary folder and scripted host
// callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "launcher/launcher_discs.h"
#include "launcher/launcher_model_content.h"
#include "platform/process.h"
#include "tests/launcher/launcher_test_cwd.h"
#include "tests/launcher/launcher_test_model.h"
#include "tests/support/temp_dir.h"

namespace {


class Discs : public ::testing::Test {
 protected:
  void SetUp() override {
    profile_ = kSystemProfileVexal;
    profile_.disc_based = 1;
    m_->profile = &profile_;
  }
  void use_slots(const LauncherDiscSlot *slots, int count) {
    m_->disc_slots = slots;
    m_->disc_slot_count = count;
    m_->disc_selected = 0;
  }
  InTempDir cwd_;
  LauncherSystemProfile profile_;
  TestModel t_;
  LauncherModel *m_ = t_.m;
  std::string file(const char *name) { return cwd_.dir().write(name, std::string("disc")); }
};

TEST_F(Discs, NoDiscSetMeansNoSelectionEvenWithContent) {
  launcher_model_set_rom(m_, file("game.cue").c_str());
  EXPECT_EQ(launcher_model_disc_count(m_), 0);
  EXPECT_EQ(launcher_model_disc_selected(m_), -1);
  EXPECT_STREQ(launcher_model_disc_label(m_, 0), "");
  EXPECT_STREQ(launcher_model_disc_path(m_, 0), "");
  EXPECT_EQ(launcher_model_disc_number(m_, 0), 0);
  EXPECT_EQ(launcher_model_autofill_sibling_discs(m_), 0);
}

TEST_F(Discs, QueriesUseRowNumbersLabelsAndDefaultPaths) {
  const LauncherDiscSlot slots[] = {{0, nullptr, "dir/Game (Disc 1).cue"},
                                    {7, "Bonus", "dir\\sub/Bonus.cue"}};
  use_slots(slots, 2);
  EXPECT_EQ(launcher_model_disc_number(m_, 0), 1);
  EXPECT_EQ(launcher_model_disc_number(m_, 1), 7);
  EXPECT_STREQ(launcher_model_disc_label(m_, 0), "Disc 1");
  EXPECT_STREQ(launcher_model_disc_label(m_, 1), "Bonus");
  EXPECT_STREQ(launcher_model_disc_suggested_name(m_, 0), "Game (Disc 1).cue");
  EXPECT_STREQ(launcher_model_disc_suggested_name(m_, 1), "Bonus.cue");
  EXPECT_STREQ(launcher_model_disc_path(m_, 1), "dir\\sub/Bonus.cue");
  EXPECT_EQ(launcher_model_disc_ready(m_, 0), 0);
  EXPECT_EQ(launcher_model_disc_number(m_, 2), 0);
  EXPECT_EQ(launcher_model_disc_number(m_, -1), 0);
}

TEST_F(Discs, ContentWithADiscsStemSelectsItWithoutChangingItsPath) {
  const LauncherDiscSlot slots[] = {{0, nullptr, "Game (Disc 1).cue"},
                                    {0, nullptr, "Game (Disc 2).cue"}};
  use_slots(slots, 2);
  launcher_model_set_rom(m_, file("GAME (disc 2).bin").c_str());
  EXPECT_EQ(launcher_model_disc_selected(m_), 1);
  EXPECT_STREQ(m_->disc_paths[1], "");
  EXPECT_EQ(m_->settings.disc_number, 2);

  // Content that matches no disc becomes the selected disc's own path.
  const std::string other = file("Other.cue");
  launcher_model_set_rom(m_, other.c_str());
  EXPECT_EQ(launcher_model_disc_selected(m_), 1);
  EXPECT_EQ(std::string(m_->disc_paths[1]), other);
}

TEST_F(Discs, SiblingDiscsAreFoundByTheirNumberedNames) {
  const LauncherDiscSlot slots[] = {{0, nullptr, "x1"}, {0, nullptr, "x2"}, {0, nullptr, "x3"}};
  use_slots(slots, 3);
  const std::string d1 = file("Game (Disc 1).bin");
  file("Game (Disc 2).bin");  // disc 3 has no file
  launcher_copy_text(m_->disc_paths[0], 512, d1.c_str());
  EXPECT_EQ(launcher_model_autofill_sibling_discs(m_), 1);
  EXPECT_EQ(std::string(m_->disc_paths[1]), cwd_.dir().file("Game (Disc 2).bin"));
  EXPECT_STREQ(m_->disc_paths[2], "");

  // "Disc 10" holds no token of disc 1.
  TestModel other;
  other.m->profile = &profile_;
  other.m->disc_slots = slots;
  other.m->disc_slot_count = 2;
  const std::string ten = file("Saga (Disc 10).bin");
  file("Saga (Disc 20).bin");
  file("Saga (Disc 2).bin");
  launcher_copy_text(other.m->disc_paths[0], 512, ten.c_str());
  EXPECT_EQ(launcher_model_autofill_sibling_discs(other.m), 0);
  EXPECT_STREQ(other.m->disc_paths[1], "");
}

TEST_F(Discs, TheCdTokenWithoutASpaceFillsTheNextDisc) {
  const LauncherDiscSlot slots[] = {{0, nullptr, "a"}, {0, nullptr, "b"}};
  use_slots(slots, 2);
  const std::string d1 = file("game_CD1.cue");
  file("game_CD2.cue");
  launcher_copy_text(m_->disc_paths[0], 512, d1.c_str());
  EXPECT_EQ(launcher_model_autofill_sibling_discs(m_), 1);
  // The word keeps its letter case from the template.
  EXPECT_EQ(std::string(m_->disc_paths[1]), cwd_.dir().file("game_CD2.cue"));
}

int sbi_answer(const char *disc, const char *sbi, char *out, int size, char *status, int ssize) {
  snprintf(out, size_t(size), "%s+%s", disc, sbi);
  snprintf(status, size_t(ssize), "resolved");
  return 1;
}

TEST_F(Discs, SubchannelFilesAreResolvedByTheHost) {
  const LauncherDiscSlot slots[] = {{0, nullptr, "one.cue"}, {0, nullptr, "two.cue"}};
  use_slots(slots, 2);
  launcher_model_set_disc_path(m_, 1, "two.SBI");
  EXPECT_STREQ(m_->status_error,
               "Select a supported disc first, then select its matching SBI file.");
  EXPECT_STREQ(m_->disc_paths[1], "");
  m_->sbi_resolve_cb = sbi_answer;
  launcher_model_set_disc_path(m_, 1, "two.sbi");
  EXPECT_STREQ(m_->disc_paths[1], "two.cue+two.sbi");
  EXPECT_STREQ(m_->status_error, "resolved");
}

int identify_verified(const char *, void *out) {
  auto *id = static_cast<LauncherDiscIdentity *>(out);
  memset(id->serial, 'S', sizeof id->serial);  // no terminator from the host
  id->verdict = 1;
  id->netplay_ready = 1;
  snprintf(id->netplay_identity, sizeof id->netplay_identity, "toc-1234");
  return 1;
}

TEST_F(Discs, DiscIdentityComesFromTheHostElseADefault) {
  const std::string disc = file("game.cue");
  launcher_copy_text(m_->game_region, sizeof m_->game_region, "(Europe)");
  launcher_model_set_rom(m_, disc.c_str());
  EXPECT_STREQ(m_->disc_identity.serial, "DRVA-50718");
  EXPECT_STREQ(m_->disc_identity.region, "(Europe");  // seven characters
  EXPECT_EQ(m_->disc_identity.verdict, 1);
  EXPECT_EQ(launcher_model_can_launch(m_), 1);

  m_->disc_identify_cb = identify_verified;
  launcher_model_set_rom(m_, disc.c_str());
  EXPECT_EQ(std::string(m_->disc_identity.serial), std::string(15, 'S'));
  m_->netplay_enabled = 1;
  EXPECT_EQ(launcher_model_netplay_disc_ok(m_), 1);

  launcher_model_set_rom(m_, nullptr);
  EXPECT_EQ(m_->disc_identity.verdict, 0);
  EXPECT_EQ(launcher_model_can_launch(m_), 0);
  EXPECT_EQ(launcher_model_netplay_disc_ok(m_), 0);
}

// BIOS.

struct BiosHost {
  int result = 1;
  LauncherBiosInspection record{};
  int calls = 0;
};
BiosHost *g_bios;

int inspect(void *, const char *, const char *, void *out) {
  g_bios->calls++;
  memcpy(out, &g_bios->record, sizeof g_bios->record);
  return g_bios->result;
}

class Bios : public Discs {
 protected:
  void SetUp() override {
    Discs::SetUp();
    g_bios = &host_;
    m_->bios_required = 1;
    launcher_model_set_rom(m_, file("game.cue").c_str());
  }
  BiosHost host_;
};

TEST(BiosWithoutBios, NothingIsMissingAndNothingBlocks) {
  TestModel t;
  launcher_model_refresh_bios_status(t.m);
  EXPECT_EQ(t.m->bios_usable, 1);
  EXPECT_EQ(launcher_model_bios_missing(t.m), 0);
  EXPECT_EQ(launcher_model_bios_blocks_play(t.m), 0);
  EXPECT_EQ(launcher_model_bios_applies(t.m), 0);
}

TEST_F(Bios, WithoutCallbacksAnEmptyPathUsesTheBuiltInReplacement) {
  launcher_model_refresh_bios_status(m_);
  EXPECT_EQ(m_->bios_usable, 1);
  EXPECT_STREQ(m_->bios_status, "Using OpenBIOS.");

  launcher_model_set_bios_path(m_, "missing.bin");
  EXPECT_EQ(std::string(m_->settings.bios_path), cwd_.dir().file("missing.bin"));
  EXPECT_EQ(m_->bios_usable, 0);
  EXPECT_STREQ(m_->bios_status, "BIOS file not found.");
  EXPECT_EQ(launcher_model_bios_missing(m_), 1);
  EXPECT_EQ(launcher_model_bios_blocks_play(m_), 1);
  EXPECT_EQ(launcher_model_can_launch(m_), 0);

  // A host that names its own BIOS does not block on a merely unusable file.
  m_->bios_name = "HostBIOS";
  EXPECT_EQ(launcher_model_bios_blocks_play(m_), 0);
}

TEST_F(Bios, ProposingTheCurrentPathInOtherCaseChangesNothing) {
  m_->bios_inspect_cb = inspect;
  host_.record.valid = 1;
  launcher_model_request_bios_path(m_, file("Scph.bin").c_str());
  EXPECT_EQ(std::string(m_->settings.bios_path), cwd_.dir().file("Scph.bin"));
  const int calls = host_.calls;
  std::string upper = cwd_.dir().file("SCPH.BIN");
  launcher_model_request_bios_path(m_, upper.c_str());
  EXPECT_EQ(host_.calls, calls);
  EXPECT_EQ(std::string(m_->settings.bios_path), cwd_.dir().file("Scph.bin"));
}

TEST_F(Bios, AnUnusableFileIsRefusedAndTheOldPathKept) {
  m_->bios_inspect_cb = inspect;
  host_.record.valid = 0;
  launcher_model_request_bios_path(m_, file("junk.bin").c_str());
  EXPECT_STREQ(m_->settings.bios_path, "");
  EXPECT_EQ(m_->bios_refused, 1);
  EXPECT_STREQ(m_->bios_status, "That file is not a usable BIOS.");
  snprintf(host_.record.text, sizeof host_.record.text, "Wrong region.");
  launcher_model_request_bios_path(m_, file("junk2.bin").c_str());
  EXPECT_STREQ(m_->bios_status, "Wrong region.");
}

TEST_F(Bios, ABiosThatNeedsPreparingIsConfirmedOutsideTheWizardAndTriedInside) {
  m_->bios_inspect_cb = inspect;
  host_.record.needs_prepare = 1;
  const std::string retail = file("retail.bin");
  launcher_model_request_bios_path(m_, retail.c_str());
  EXPECT_EQ(m_->bios_confirm_open, 1);
  EXPECT_EQ(std::string(m_->bios_proposed_path), retail);
  EXPECT_STREQ(m_->settings.bios_path, "");
  EXPECT_STREQ(m_->bios_status,
               "This retail BIOS is not compiled into the current build. Generate & rebuild to "
               "add it (or Use OpenBIOS).");
  launcher_model_bios_confirm_cancel(m_);
  EXPECT_EQ(m_->bios_confirm_open, 0);
  EXPECT_STREQ(m_->bios_proposed_path, "");

  // Inside the wizard: taken on trial, the previous path remembered.
  m_->setup_wizard_open = 1;
  launcher_model_request_bios_path(m_, retail.c_str());
  EXPECT_EQ(m_->bios_switch_pending, 1);
  EXPECT_EQ(std::string(m_->settings.bios_path), retail);
  EXPECT_STREQ(m_->bios_previous_path, "");
  EXPECT_EQ(m_->bios_needs_prepare, 1);
  EXPECT_EQ(launcher_model_bios_blocks_play(m_), 1);
  lm_bios_abandon_trial(m_);
  EXPECT_STREQ(m_->settings.bios_path, "");
  EXPECT_EQ(m_->bios_switch_pending, 0);

  // The prompt before play answers by going back to the replacement BIOS.
  launcher_model_set_bios_path(m_, retail.c_str());
  launcher_model_bios_play_prompt(m_);
  EXPECT_EQ(m_->bios_prompt_open, 1);
  launcher_model_bios_play_use_openbios(m_);
  EXPECT_EQ(m_->bios_prompt_open, 0);
  EXPECT_STREQ(m_->settings.bios_path, "");
}

TEST_F(Bios, AFailedInspectionReadsAsVerificationFailure) {
  m_->bios_inspect_cb = inspect;
  host_.result = 0;
  launcher_model_set_bios_path(m_, file("x.bin").c_str());
  EXPECT_STREQ(m_->bios_status, "BIOS verification failed.");
  EXPECT_EQ(m_->bios_usable, 0);
  // Proposed, the same answer is a file that needs preparing.
  launcher_model_request_bios_path(m_, file("y.bin").c_str());
  EXPECT_EQ(m_->bios_confirm_open, 1);
  EXPECT_STREQ(m_->bios_status, "BIOS verification failed.");
}

}  // namespace

namespace {

TEST(DiscsInit, CountsLeadingRowsWithADefaultPathAndChecksTheBios) {
  InTempDir cwd;
  static const LauncherDiscSlot slots[] = {
      {0, "First", "one.cue"}, {0, "Second", "two.cue"}, {0, "Gap", ""}, {0, "Late", "four.cue"}};
  launcher_config c;
  memset(&c, 0, sizeof c);
  c.disc_slots = slots;
  c.disc_slot_count = 4;
  c.bios_required = 1;
  launcher_settings s;
  memset(&s, 0, sizeof s);
  s.disc_number = 2;
  auto m = std::make_unique<LauncherModel>();
  launcher_model_init(m.get(), &s, &c, nullptr);
  EXPECT_EQ(launcher_model_disc_count(m.get()), 2);
  EXPECT_EQ(launcher_model_disc_selected(m.get()), 1);
  EXPECT_STREQ(launcher_model_disc_label(m.get(), 1), "Second");
  EXPECT_EQ(m->bios_usable, 1);
  EXPECT_STREQ(m->bios_status, "Using OpenBIOS.");
}

}  // namespace
