#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/revoze_runtime_ui.h"
#include "menu_test_host.h"

namespace {

using Item = RevozeRuntimeUiItem;

Item make(const char *id, const char *path, uint32_t kind, int32_t min = 0, int32_t max = 1,
          int32_t step = 1) {
  Item it{};
  it.id = id;
  it.path = path;
  it.label = id;
  it.kind = kind;
  it.min = min;
  it.max = max;
  it.step = step;
  return it;
}

std::string row_label(RevozeRuntimeUi *ui, uint64_t i) {
  RevozeRuntimeUiViewRow r;
  if (!revoze_runtime_ui_view_row(ui, i, &r)) return "<none>";
  return std::string(r.item ? "item:" : "folder:") + r.label;
}

struct Menu {
  MenuTestHost host;
  RevozeRuntimeUi *ui = nullptr;
  Menu(const Item *items, uint64_t n, bool skip = false) {
    RevozeRuntimeUiDesc d = host.desc(items, n);
    d.skip_disabled = skip;
    ui = revoze_runtime_ui_create(&d);
  }
  ~Menu() { revoze_runtime_ui_destroy(ui); }
};

TEST(MenuModel, CreateRefusesMissingTable) {
  RevozeRuntimeUiDesc d{};
  EXPECT_EQ(revoze_runtime_ui_create(nullptr), nullptr);
  EXPECT_EQ(revoze_runtime_ui_create(&d), nullptr);
  Item one = make("a", "A", REVOZE_RUNTIME_UI_TOGGLE);
  d.items = &one;
  EXPECT_EQ(revoze_runtime_ui_create(&d), nullptr);  // count 0
  d.item_count = 1;
  RevozeRuntimeUi *ui = revoze_runtime_ui_create(&d);
  ASSERT_NE(ui, nullptr);
  EXPECT_FLOAT_EQ(ui->backdrop_dim, 0.5882353f);
  EXPECT_FLOAT_EQ(ui->menu_opacity, 1.0f);
  EXPECT_EQ(revoze_runtime_ui_is_open(ui), 0);
  revoze_runtime_ui_destroy(ui);
}

TEST(MenuModel, SectionsFoldersAndPages) {
  const Item items[] = {
      make("i1", "Display", REVOZE_RUNTIME_UI_TOGGLE),
      make("i2", "Display/Advanced", REVOZE_RUNTIME_UI_TOGGLE),
      make("i3", "Display", REVOZE_RUNTIME_UI_TOGGLE),
      make("i4", "Display/Advanced/Deep", REVOZE_RUNTIME_UI_TOGGLE),
      make("n1", nullptr, REVOZE_RUNTIME_UI_TOGGLE),
      make("n2", "", REVOZE_RUNTIME_UI_TOGGLE),
      make("b1", "/Lead", REVOZE_RUNTIME_UI_TOGGLE),
      make("b2", "Display//X", REVOZE_RUNTIME_UI_TOGGLE),
      make("b3", "Display/", REVOZE_RUNTIME_UI_TOGGLE),
      make("s1", "Settings", REVOZE_RUNTIME_UI_TOGGLE),
  };
  Menu m(items, std::size(items));
  ASSERT_NE(m.ui, nullptr);
  ASSERT_EQ(m.ui->section_count, 2u);
  EXPECT_STREQ(m.ui->sections[0], "Display");
  EXPECT_STREQ(m.ui->sections[1], "Settings");

  revoze_runtime_ui_enter_section(m.ui, 0);
  ASSERT_EQ(revoze_runtime_ui_view_row_count(m.ui), 3u);
  EXPECT_EQ(row_label(m.ui, 0), "item:i1");
  EXPECT_EQ(row_label(m.ui, 1), "folder:Advanced");
  EXPECT_EQ(row_label(m.ui, 2), "item:i3");
  EXPECT_EQ(row_label(m.ui, 3), "<none>");
  char name[16];
  EXPECT_EQ(revoze_runtime_ui_page_entry(m.ui, 1, name, sizeof name), nullptr);
  EXPECT_STREQ(name, "Advanced");
  EXPECT_EQ(revoze_runtime_ui_page_entry(m.ui, 1, name, 4), nullptr);
  EXPECT_STREQ(name, "Adv");

  ASSERT_EQ(revoze_runtime_ui_enter_folder(m.ui, 1), 1);
  EXPECT_STREQ(m.ui->folder_path, "Advanced");
  ASSERT_EQ(revoze_runtime_ui_page_entry_count(m.ui), 2u);
  EXPECT_EQ(row_label(m.ui, 0), "item:i2");
  EXPECT_EQ(row_label(m.ui, 1), "folder:Deep");
  char title[64];
  revoze_runtime_ui_page_title(m.ui, title, sizeof title);
  EXPECT_STREQ(title, "Display > Advanced");
  revoze_runtime_ui_page_title(m.ui, title, 10);
  EXPECT_STREQ(title, "Displa");
  EXPECT_EQ(revoze_runtime_ui_enter_folder(m.ui, 0), 0);  // an item row

  // Items with no or empty path land in "Settings".
  revoze_runtime_ui_enter_section(m.ui, 1);
  ASSERT_EQ(revoze_runtime_ui_view_row_count(m.ui), 3u);
  EXPECT_EQ(row_label(m.ui, 0), "item:n1");
  EXPECT_EQ(row_label(m.ui, 1), "item:n2");
  EXPECT_EQ(row_label(m.ui, 2), "item:s1");
  // Counting by exact path leaves out empty paths and folder items.
  EXPECT_EQ(revoze_runtime_ui_section_item_count(m.ui, 1), 1u);
  EXPECT_EQ(revoze_runtime_ui_section_item(m.ui, 1, 0), &items[9]);
  EXPECT_EQ(revoze_runtime_ui_section_item_count(m.ui, 0), 2u);
  EXPECT_EQ(revoze_runtime_ui_section_item(m.ui, 0, 1), &items[2]);
  EXPECT_EQ(revoze_runtime_ui_section_item(m.ui, 0, 2), nullptr);
  EXPECT_EQ(revoze_runtime_ui_section_item_count(m.ui, 7), 0u);
}

TEST(MenuModel, OpenCloseAndBack) {
  const Item items[] = {make("a", "A", REVOZE_RUNTIME_UI_TOGGLE),
                        make("b", "B", REVOZE_RUNTIME_UI_TOGGLE)};
  Menu m(items, 2);
  EXPECT_EQ(revoze_runtime_ui_handle_input(m.ui, REVOZE_RUNTIME_UI_INPUT_DOWN, 1, 0), 0);
  EXPECT_EQ(revoze_runtime_ui_handle_input(m.ui, REVOZE_RUNTIME_UI_INPUT_MENU, 1, 1), 0);
  EXPECT_EQ(revoze_runtime_ui_handle_input(m.ui, REVOZE_RUNTIME_UI_INPUT_MENU, 1, 0), 1);
  EXPECT_EQ(m.host.open_changes, (std::vector<int>{1}));
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_DOWN);
  EXPECT_EQ(m.ui->section, 1u);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_DOWN);
  EXPECT_EQ(m.ui->section, 0u);  // wraps
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_UP);
  EXPECT_EQ(m.ui->section, 1u);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_ACCEPT);
  EXPECT_EQ(m.ui->in_section, 1u);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_BACK);  // top of the page: back to the list
  EXPECT_EQ(m.ui->in_section, 0u);
  EXPECT_EQ(revoze_runtime_ui_is_open(m.ui), 1);
  EXPECT_EQ(m.ui->section, 1u);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_BACK, 1);  // repeats are ignored
  EXPECT_EQ(revoze_runtime_ui_is_open(m.ui), 1);
  EXPECT_EQ(revoze_runtime_ui_handle_input(m.ui, REVOZE_RUNTIME_UI_INPUT_BACK, 0, 0), 1);
  EXPECT_EQ(revoze_runtime_ui_handle_input(m.ui, 9, 1, 0), 1);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_BACK);
  EXPECT_EQ(revoze_runtime_ui_is_open(m.ui), 0);
  EXPECT_EQ(m.host.open_changes, (std::vector<int>{1, 0}));
  revoze_runtime_ui_close(m.ui);  // already closed: no callback
  revoze_runtime_ui_open(m.ui);
  revoze_runtime_ui_open(m.ui);
  EXPECT_EQ(m.host.open_changes, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(m.ui->section, 1u);  // survives closing
  EXPECT_EQ(revoze_runtime_ui_open_section(m.ui, "Nope"), 0);
  EXPECT_EQ(revoze_runtime_ui_open_section(m.ui, "A"), 1);
  EXPECT_EQ(m.ui->section, 0u);
  EXPECT_EQ(m.ui->in_section, 1u);
}

TEST(MenuModel, DestroyOpenMenuReportsClose) {
  const Item items[] = {make("a", "A", REVOZE_RUNTIME_UI_TOGGLE)};
  MenuTestHost host;
  RevozeRuntimeUiDesc d = host.desc(items, 1);
  RevozeRuntimeUi *ui = revoze_runtime_ui_create(&d);
  revoze_runtime_ui_open(ui);
  revoze_runtime_ui_destroy(ui);
  EXPECT_EQ(host.open_changes, (std::vector<int>{1, 0}));
}

TEST(MenuModel, RowNavigationWrapsAndSkipsDisabled) {
  const Item items[] = {make("r0", "P", 0), make("r1", "P", 0), make("r2", "P", 0),
                        make("r3", "P", 0), make("r4", "P", 0)};
  Menu plain(items, 5);
  revoze_runtime_ui_open_section(plain.ui, "P");
  press(plain.ui, REVOZE_RUNTIME_UI_INPUT_UP);
  EXPECT_EQ(plain.ui->row, 4u);
  press(plain.ui, REVOZE_RUNTIME_UI_INPUT_DOWN);
  EXPECT_EQ(plain.ui->row, 0u);

  Menu skip(items, 5, true);
  skip.host.disabled = {"r3", "r4"};
  revoze_runtime_ui_open_section(skip.ui, "P");
  press(skip.ui, REVOZE_RUNTIME_UI_INPUT_UP);
  EXPECT_EQ(skip.ui->row, 2u);
  press(skip.ui, REVOZE_RUNTIME_UI_INPUT_DOWN);
  EXPECT_EQ(skip.ui->row, 0u);

  Menu none(items, 5, true);
  none.host.disabled = {"r0", "r1", "r2", "r3", "r4"};
  revoze_runtime_ui_open_section(none.ui, "P");
  EXPECT_EQ(none.ui->row, 0u);
  press(none.ui, REVOZE_RUNTIME_UI_INPUT_DOWN);
  EXPECT_EQ(none.ui->row, 0u);
  press(none.ui, REVOZE_RUNTIME_UI_INPUT_UP);
  EXPECT_EQ(none.ui->row, 0u);

  Menu first(items, 5, true);
  first.host.disabled = {"r0", "r1"};
  revoze_runtime_ui_open_section(first.ui, "P");
  EXPECT_EQ(first.ui->row, 2u);
}

TEST(MenuModel, ChoiceWrapsWithAndWithoutValues) {
  Item plain = make("c", "P", REVOZE_RUNTIME_UI_CHOICE, 0, 2);
  static const int32_t vals[] = {0, 2};
  Item listed = make("v", "P", REVOZE_RUNTIME_UI_CHOICE, 0, 2);
  listed.choice_values = vals;
  listed.choice_count = 2;
  const Item items[] = {plain, listed};
  Menu m(items, 2);
  m.host.values = {{"c", 2}, {"v", 1}};
  revoze_runtime_ui_open_section(m.ui, "P");
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_RIGHT);
  EXPECT_EQ(m.host.values["c"], 0);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_LEFT);
  EXPECT_EQ(m.host.values["c"], 2);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_DOWN);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_RIGHT);  // 1 is unlisted: index 0 assumed
  EXPECT_EQ(m.host.values["v"], 2);
  m.host.values["v"] = 1;
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_LEFT);
  EXPECT_EQ(m.host.values["v"], 2);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_LEFT);
  EXPECT_EQ(m.host.values["v"], 0);
}

TEST(MenuModel, RangeClampsAndRepeats) {
  const Item items[] = {make("r", "P", REVOZE_RUNTIME_UI_RANGE, 1, 8, 0)};
  Menu m(items, 1);
  m.host.values = {{"r", 7}};
  revoze_runtime_ui_open_section(m.ui, "P");
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_RIGHT);
  EXPECT_EQ(m.host.values["r"], 8);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_RIGHT);
  EXPECT_EQ(m.host.set_calls, (std::vector<std::string>{"r=8"}));  // no call at the top
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_LEFT, 1);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_LEFT, 1);
  EXPECT_EQ(m.host.values["r"], 6);
  EXPECT_EQ(m.host.changed, 3);
  EXPECT_STREQ(m.ui->status_text, "Saved");
  EXPECT_EQ(m.ui->status_frames, 90u);
}

TEST(MenuModel, ToggleFlipsButNotOnRepeat) {
  const Item items[] = {make("t", "P", REVOZE_RUNTIME_UI_TOGGLE)};
  Menu m(items, 1);
  m.host.values = {{"t", 0}};
  revoze_runtime_ui_open_section(m.ui, "P");
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_LEFT);
  EXPECT_EQ(m.host.values["t"], 1);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_RIGHT);
  EXPECT_EQ(m.host.values["t"], 0);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_ACCEPT);
  EXPECT_EQ(m.host.values["t"], 1);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_RIGHT, 1);
  EXPECT_EQ(m.host.values["t"], 1);
}

TEST(MenuModel, RefusedSetShowsNothing) {
  const Item items[] = {make("t", "P", REVOZE_RUNTIME_UI_TOGGLE)};
  Menu m(items, 1);
  m.host.values = {{"t", 0}};
  m.host.accept_set = false;
  revoze_runtime_ui_open_section(m.ui, "P");
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_RIGHT);
  EXPECT_EQ(m.host.set_calls.size(), 1u);
  EXPECT_EQ(m.ui->status_frames, 0u);
  EXPECT_EQ(m.host.changed, 0);
  // An unreadable value is not changed at all; a disabled item neither.
  m.host.values.clear();
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_RIGHT);
  m.host.values = {{"t", 0}};
  m.host.disabled = {"t"};
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_RIGHT);
  EXPECT_EQ(m.host.set_calls.size(), 1u);
}

TEST(MenuModel, PressTwiceAction) {
  const Item items[] = {make("quit", "P", REVOZE_RUNTIME_UI_ACTION, 0, 0, 0),
                        make("other", "P", REVOZE_RUNTIME_UI_ACTION, 0, 0, 0)};
  Menu m(items, 2);
  const char *prompts[] = {"Press again to quit", nullptr};
  m.ui->confirm_texts = (const char **)std::calloc(2, sizeof(char *));
  std::memcpy(m.ui->confirm_texts, prompts, sizeof prompts);
  revoze_runtime_ui_open_section(m.ui, "P");
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_ACCEPT);
  EXPECT_TRUE(m.host.activate_calls.empty());
  EXPECT_STREQ(m.ui->status_text, "Press again to quit");
  EXPECT_EQ(m.ui->status_frames, 180u);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_ACCEPT);
  EXPECT_EQ(m.host.activate_calls, (std::vector<std::string>{"quit"}));
  EXPECT_STREQ(m.ui->status_text, "Done");
  EXPECT_EQ(m.ui->status_frames, 90u);
  // After the prompt has counted down, the next press asks again.
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_ACCEPT);
  m.ui->status_frames = 0;
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_ACCEPT);
  EXPECT_EQ(m.host.activate_calls.size(), 1u);
  EXPECT_STREQ(m.ui->status_text, "Press again to quit");
  // A status message drops the pending confirmation.
  revoze_runtime_ui_set_status(m.ui, "Hello");
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_ACCEPT);
  EXPECT_EQ(m.host.activate_calls.size(), 1u);
  // An action without prompt runs at once; repeats never run it.
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_DOWN);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_ACCEPT, 1);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_ACCEPT);
  EXPECT_EQ(m.host.activate_calls, (std::vector<std::string>{"quit", "other"}));
  // Closing drops a pending confirmation and its status.
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_UP);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_ACCEPT);
  ASSERT_NE(m.ui->pending_confirm, nullptr);
  revoze_runtime_ui_close(m.ui);
  EXPECT_EQ(m.ui->pending_confirm, nullptr);
  EXPECT_EQ(m.ui->status_frames, 0u);
  EXPECT_STREQ(m.ui->status_text, "");
}

TEST(MenuModel, HostConfirmMatchesById) {
  const Item a = make("same", "P", REVOZE_RUNTIME_UI_ACTION);
  const Item b = make("same", "Q", REVOZE_RUNTIME_UI_ACTION);
  const Item c = make(nullptr, "P", REVOZE_RUNTIME_UI_ACTION);
  const Item d = make(nullptr, "Q", REVOZE_RUNTIME_UI_ACTION);
  const Item items[] = {a};
  Menu m(items, 1);
  EXPECT_EQ(revoze_runtime_ui_confirm(m.ui, nullptr, nullptr), 0);
  EXPECT_EQ(revoze_runtime_ui_confirm(m.ui, &a, nullptr), 0);
  EXPECT_STREQ(m.ui->status_text, "Press again to confirm");
  EXPECT_EQ(revoze_runtime_ui_confirm(m.ui, &b, nullptr), 1);
  EXPECT_EQ(revoze_runtime_ui_confirm(m.ui, &c, "Sure?"), 0);
  EXPECT_EQ(revoze_runtime_ui_confirm(m.ui, &d, "Sure?"), 1);  // two NULL ids match
  EXPECT_EQ(revoze_runtime_ui_confirm(m.ui, &a, ""), 0);       // empty prompt: no countdown
  EXPECT_EQ(m.ui->status_frames, 0u);
  EXPECT_EQ(revoze_runtime_ui_confirm(m.ui, &a, ""), 0);
}

TEST(MenuModel, FolderLimitsAndReturnRow) {
  // A chain of nine nested folders below the first row.
  const Item items[] = {make("top", "S", 0), make("deep", "S/a/b/c/d/e/f/g/h/i", 0)};
  Menu m(items, 2);
  revoze_runtime_ui_open_section(m.ui, "S");
  EXPECT_EQ(revoze_runtime_ui_view_row_count(m.ui), 2u);
  for (int depth = 0; depth < 8; ++depth) {
    uint64_t folder_row = depth == 0 ? 1 : 0;
    ASSERT_EQ(revoze_runtime_ui_enter_folder(m.ui, folder_row), 1) << depth;
  }
  EXPECT_STREQ(m.ui->folder_path, "a/b/c/d/e/f/g/h");
  EXPECT_EQ(revoze_runtime_ui_enter_folder(m.ui, 0), 0);  // depth 8
  for (int depth = 8; depth > 1; --depth) EXPECT_EQ(revoze_runtime_ui_leave_folder(m.ui), 1);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_BACK);
  EXPECT_STREQ(m.ui->folder_path, "");
  EXPECT_EQ(m.ui->row, 1u);  // the folder's row in its parent page
  EXPECT_EQ(revoze_runtime_ui_leave_folder(m.ui), 0);
  // Enter through ACCEPT on the folder row.
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_ACCEPT);
  EXPECT_STREQ(m.ui->folder_path, "a");
}

TEST(MenuModel, FolderPathLengthLimit) {
  std::string name(100, 'x');
  std::string path = "S/" + name + "/" + name;
  const Item items[] = {make("deep", path.c_str(), 0)};
  Menu m(items, 1);
  revoze_runtime_ui_open_section(m.ui, "S");
  ASSERT_EQ(revoze_runtime_ui_enter_folder(m.ui, 0), 1);
  EXPECT_EQ(revoze_runtime_ui_enter_folder(m.ui, 0), 0);  // 100 + 1 + 100 > 191
  EXPECT_EQ(m.ui->folder_depth, 1u);
}

TEST(MenuModel, ValueTexts) {
  static const char *const labels[] = {"Lo", "Mid", "Hi"};
  static const int32_t vals[] = {10, 20, 30};
  Item choice = make("c", "P", REVOZE_RUNTIME_UI_CHOICE, 5, 7);
  choice.choice_labels = labels;
  choice.choice_count = 3;
  Item valued = make("v", "P", REVOZE_RUNTIME_UI_CHOICE, 0, 2);
  valued.choice_labels = labels;
  valued.choice_values = vals;
  valued.choice_count = 3;
  const Item items[] = {make("t", "P", REVOZE_RUNTIME_UI_TOGGLE),
                        choice,
                        valued,
                        make("a", "P", REVOZE_RUNTIME_UI_ACTION),
                        make("r", "P", REVOZE_RUNTIME_UI_RANGE, -5, 5),
                        make("x", "P", REVOZE_RUNTIME_UI_TEXT),
                        make("u", "P", 0)};
  Menu m(items, std::size(items));
  m.host.values = {{"t", 3}, {"c", 6}, {"v", 30}, {"r", -4}, {"x", 9}};
  m.host.texts = {{"x", "hello"}};
  auto value = [&](int i) {
    char buf[96];
    revoze_runtime_ui_item_value(m.ui, &items[i], buf, sizeof buf);
    return std::string(buf);
  };
  EXPECT_EQ(value(0), "On");
  EXPECT_EQ(value(1), "Mid");
  EXPECT_EQ(value(2), "Hi");
  EXPECT_EQ(value(3), ">");
  EXPECT_EQ(value(4), "-4");
  EXPECT_EQ(value(5), "9");
  EXPECT_EQ(value(6), "?");  // unreadable
  m.host.values["c"] = 8;
  m.host.values["v"] = 25;
  EXPECT_EQ(value(1), "?");
  EXPECT_EQ(value(2), "?");
  // View rows: text items show the text; disabled items report it.
  revoze_runtime_ui_open_section(m.ui, "P");
  m.host.disabled = {"r"};
  RevozeRuntimeUiViewRow row;
  ASSERT_EQ(revoze_runtime_ui_view_row(m.ui, 5, &row), 1);
  EXPECT_STREQ(row.value, "hello");
  ASSERT_EQ(revoze_runtime_ui_view_row(m.ui, 4, &row), 1);
  EXPECT_EQ(row.enabled, 0u);
  EXPECT_EQ(revoze_runtime_ui_view_row(m.ui, 7, &row), 0);
}

TEST(MenuModel, TextEditing) {
  const Item items[] = {make("name", "P", REVOZE_RUNTIME_UI_TEXT)};
  Menu m(items, 1);
  m.host.texts = {{"name", "Velna"}};
  revoze_runtime_ui_open_section(m.ui, "P");
  EXPECT_EQ(revoze_runtime_ui_wants_text_input(m.ui), 0);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_RIGHT);  // not an activation
  EXPECT_EQ(revoze_runtime_ui_wants_text_input(m.ui), 0);
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_ACCEPT);
  EXPECT_EQ(revoze_runtime_ui_wants_text_input(m.ui), 1);
  EXPECT_STREQ(m.ui->text_buffer, "Velna");
  EXPECT_EQ(revoze_runtime_ui_commit_text(m.ui, &items[0], "Ombr"), 1);
  EXPECT_EQ(m.host.texts["name"], "Ombr");
  EXPECT_STREQ(m.ui->status_text, "Saved");
  EXPECT_EQ(m.host.changed, 1);
  EXPECT_EQ(revoze_runtime_ui_commit_text(m.ui, &items[0], nullptr), 0);
  char buf[4];
  revoze_runtime_ui_current_text(m.ui, &items[0], buf, sizeof buf);
  EXPECT_STREQ(buf, "Omb");
  revoze_runtime_ui_close(m.ui);
  EXPECT_EQ(revoze_runtime_ui_wants_text_input(m.ui), 0);
}

TEST(MenuModel, StatusToastAndBackdrop) {
  const Item items[] = {make("a", "P", 0)};
  Menu m(items, 1);
  std::string long_text(80, 's');
  revoze_runtime_ui_set_status(m.ui, long_text.c_str());
  EXPECT_EQ(std::strlen(m.ui->status_text), 47u);
  EXPECT_EQ(m.ui->status_frames, 180u);
  revoze_runtime_ui_set_status(m.ui, nullptr);
  EXPECT_EQ(m.ui->status_frames, 0u);
  EXPECT_EQ(revoze_runtime_ui_toast_visible(m.ui), 0);
  std::string body(400, 'b');
  revoze_runtime_ui_set_toast(m.ui, nullptr, body.c_str());
  EXPECT_EQ(revoze_runtime_ui_toast_visible(m.ui), 1);
  EXPECT_EQ(std::strlen(m.ui->toast_body), 319u);
  revoze_runtime_ui_set_toast(m.ui, "", nullptr);
  EXPECT_EQ(revoze_runtime_ui_toast_visible(m.ui), 0);
  revoze_runtime_ui_set_backdrop(m.ui, -1.f, 2.f);
  EXPECT_EQ(m.ui->backdrop_dim, 0.f);
  EXPECT_EQ(m.ui->menu_opacity, 1.f);
}

TEST(MenuModel, NullMenuIsHarmless) {
  EXPECT_EQ(revoze_runtime_ui_handle_input(nullptr, 0, 1, 0), 0);
  revoze_runtime_ui_open(nullptr);
  revoze_runtime_ui_close(nullptr);
  revoze_runtime_ui_destroy(nullptr);
  EXPECT_EQ(revoze_runtime_ui_view_row_count(nullptr), 0u);
  EXPECT_EQ(revoze_runtime_ui_open_section(nullptr, "A"), 0);
  char buf[8] = "x";
  revoze_runtime_ui_page_title(nullptr, buf, sizeof buf);
  EXPECT_STREQ(buf, "");
}

}  // namespace
