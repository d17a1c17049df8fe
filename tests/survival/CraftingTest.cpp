// The crafting queue: order of the rows, the countdown text, refunds, the limit, and the
// category menu's highlight.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "SurvivalScene.h"
#include "survival/items/CraftingMenu.h"
#include "survival/items/CraftingQueue.h"
#include "survival/items/InventoryController.h"

namespace Thornvale::GUISystem {
namespace {

// Drives the crafting queue and the category menu through small scenes built in code, then checks
// the bag, the row texts and the log. A craft request goes out through the inventory controller's
// CraftItem attempt. The queue answers it, takes the ingredients from the bag and shows a row
// under the rows object. Simulated time then turns the rows into items in the same bag, so the
// tests move the clock and compare counts. The menu fixture is separate and shares nothing with
// the queue. Scenes are set up inside Load, and a frame runs before anything is checked.
class CraftingTest : public test::SurvivalScene {
 protected:
  CraftingTest() {
    Load([this] {
      engine::Object& player = engine.CreateObject("Player");
      inventory = &player.AddComponent<InventoryController>(8, 2, 1);
      engine::Object& screen = engine.CreateObject("Crafting");
      engine::Object& rows = engine.CreateObject("Rows", &screen);
      // The template row hangs under the screen, not under Rows. Texts() searches only below Rows,
      // so the template is never counted as a queued row.
      engine::Object& row = engine.CreateObject("Row", &screen);
      auto& element = row.AddComponent<QueueElement>();
      element.m_RemainedTime = engine.CreateObject("Time", &row).AddComponent<engine::Text>();
      element.m_ProgressBar = engine.CreateObject("Bar", &row).AddComponent<engine::Image>();
      queue = &screen.AddComponent<CraftingQueue>();
      // Without this reference the queue logs an error and refuses every request, as
      // CraftingQueueSetupTest shows.
      queue->m_Inventory = &Bag();
      queue->m_QueueElementTemplate = element;
      queue->m_QueueParent = rows;
      parent = &rows;
    });
    // A frame runs before the database pointer is copied and stock is handed out, because both go
    // through the controller's own database.
    Frames(1);
    database = inventory->m_Database;
    // The expected counts in the tests are worked out from this stock. Three axes, for example,
    // leave 20 - 3 * 2 = 14 wood and 20 - 3 = 17 stone.
    Give("Wood", 20);
    Give("Stone", 20);
    Give("Rope", 10);
  }

  ItemContainer& Bag() { return *inventory->FindContainer(InventoryController::kInventory); }
  void Give(const char* name, std::int32_t amount) {
    Bag().TryAddItem(inventory->m_Database->FindItemByName(name), amount);
  }
  // Returns whether the queue accepted the request. Some tests ignore the result and rely on later
  // counts to show that the row existed.
  bool Craft(const char* name, std::int32_t amount) {
    return inventory->CraftItem.Try(CraftData{database->FindItemByName(name), amount});
  }
  // The rows in sibling order (newest first), by their text.
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (QueueElement* row : parent->GetComponentsInChildren<QueueElement>()) {
      texts.push_back(row->m_RemainedTime->text);
    }
    return texts;
  }

  InventoryController* inventory = nullptr;
  std::shared_ptr<const ItemDatabase> database;
  CraftingQueue* queue = nullptr;
  engine::Object* parent = nullptr;
};

// Ingredients for the whole row go when the request is accepted, before any frame runs, while the
// items arrive one by one as each countdown ends.
TEST_F(CraftingTest, TakesTheIngredientsAtOnceAndCountsDownEachItem) {
  ASSERT_TRUE(Craft("Stone Axe", 3));  // 5 s each: 2 wood and 1 stone per axe
  EXPECT_EQ(Bag().Count("Wood"), 14);
  EXPECT_EQ(Bag().Count("Stone"), 17);
  EXPECT_EQ(Texts(), std::vector<std::string>{"5s (x3)"});
  Seconds(0.5);
  EXPECT_EQ(Texts(), std::vector<std::string>{"5s (x3)"});
  Seconds(1.0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"4s (x3)"});
  // About 4.95 s have now passed, so some 0.05 s is left. It still reads 1s because the remaining
  // time is rounded up, just as 3.5 s read 4s above.
  Seconds(3.45);
  EXPECT_EQ(Texts(), std::vector<std::string>{"1s (x3)"});
  // Steps single frames so that the loop stops in the very frame the first axe appears. The 0s
  // text checked below lasts only for that frame. The limit of 60 keeps a broken queue from
  // hanging the test.
  for (int frame = 0; frame < 60 && Bag().Count("Stone Axe") == 0; ++frame) {
    Frames(1);
  }
  ASSERT_EQ(Bag().Count("Stone Axe"), 1);
  // Right after the first axe is made.
  EXPECT_EQ(Texts(), std::vector<std::string>{"0s (x2)"});
  Frames(1);
  EXPECT_EQ(Texts(), std::vector<std::string>{"5s (x2)"});
  // The second axe is due about 5 s from here and the third about 10 s from here, so 9.9 s must
  // give two axes and the next 0.2 s the third.
  Seconds(9.9);
  EXPECT_EQ(Bag().Count("Stone Axe"), 2);
  Seconds(0.2);
  EXPECT_EQ(Bag().Count("Stone Axe"), 3);
  Frames(1);
  EXPECT_TRUE(Texts().empty());
}

// Only the oldest row counts down. The items are due at about 2 s (bandage), 7 s (axe), 9 s and 11
// s (bandages), and each wait ends slightly after one of these times.
TEST_F(CraftingTest, WaitingRowsRunInTheOrderTheyWereAskedFor) {
  Craft("Bandage", 1);    // 2 s
  Craft("Stone Axe", 1);  // 5 s
  Craft("Bandage", 2);
  Frames(1);
  // The newest row comes first in the list, so it reads as the reverse of the order in which the
  // rows run.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"2s (x2)", "5s (x1)", "2s (x1)"}));
  Seconds(2.1);
  EXPECT_EQ(Bag().Count("Bandage"), 1);
  EXPECT_EQ(Bag().Count("Stone Axe"), 0);
  Seconds(5.0);
  EXPECT_EQ(Bag().Count("Stone Axe"), 1);
  EXPECT_EQ(Bag().Count("Bandage"), 1);
  Seconds(4.1);
  EXPECT_EQ(Bag().Count("Bandage"), 3);
}

// Cancelling gives back the ingredients of the items not yet made, for waiting and running rows
// alike.
TEST_F(CraftingTest, CancellingRefundsWhatIsNotMadeAndStartsTheNextRow) {
  Craft("Stone Axe", 3);
  Craft("Bandage", 3);
  Frames(1);
  // A bandage costs one rope, so three of them bring 10 down to 7.
  ASSERT_EQ(Bag().Count("Rope"), 7);
  auto rows = parent->GetComponentsInChildren<QueueElement>();
  ASSERT_EQ(rows.size(), 2u);
  rows[0]->CancelCrafting();  // the waiting bandages: all three refunded
  EXPECT_EQ(Bag().Count("Rope"), 10);

  Craft("Bandage", 1);
  Seconds(5.1);  // one axe made
  ASSERT_EQ(Bag().Count("Stone Axe"), 1);
  ASSERT_EQ(Bag().Count("Wood"), 14);
  // The rows are looked up again because the list has changed since the first cancel. The last
  // entry is the oldest row, here the running axes with two still to make.
  parent->GetComponentsInChildren<QueueElement>().back()->CancelCrafting();
  EXPECT_EQ(Bag().Count("Wood"), 18);  // two axes' worth back
  EXPECT_EQ(Bag().Count("Stone"), 19);
  Seconds(2.1);
  EXPECT_EQ(Bag().Count("Bandage"), 1);  // the waiting row started
  EXPECT_EQ(Bag().Count("Stone Axe"), 1);
}

// No frame runs between the requests, so no row can finish and free a place. Eight bandages use 8
// of the 10 rope, and a ninth that was charged before being refused would leave 1 instead of 2.
TEST_F(CraftingTest, ANinthRowIsRefusedAndTakesNothing) {
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(Craft("Bandage", 1));
  }
  EXPECT_FALSE(Craft("Bandage", 1));
  EXPECT_EQ(Bag().Count("Rope"), 2);
}

// The stock does not decide whether a request is accepted: with all the rope gone, the bandage is
// still queued and made in its usual 2 s.
TEST_F(CraftingTest, MissingIngredientsStillCraft) {
  Bag().RemoveItems("Rope", 10);
  EXPECT_TRUE(Craft("Bandage", 1));
  Seconds(2.1);
  EXPECT_EQ(Bag().Count("Bandage"), 1);
}

TEST_F(CraftingTest, RowsThatTakeNoTimeStillHandOnToTheNextRow) {
  // This item is in no database. CraftData carries the item itself, so the queue needs no lookup
  // by name, and the recipe keeps its default values.
  auto instant = std::make_shared<ItemData>();
  instant->m_Name = "Twig";
  instant->m_Id = 99;
  instant->m_StackSize = 10;
  Craft("Bandage", 1);
  EXPECT_TRUE(inventory->CraftItem.Try(CraftData{instant, 2}));
  Seconds(2.1);  // the bandage, then the twigs at once
  EXPECT_EQ(Bag().Count("Twig"), 2);
  // A second round on the same queue shows that the instant row did not leave it stuck: another
  // bandage has to run before the last twig can be made.
  Craft("Bandage", 1);
  EXPECT_TRUE(inventory->CraftItem.Try(CraftData{instant, 1}));
  Seconds(2.1);
  EXPECT_EQ(Bag().Count("Twig"), 3);
}

TEST_F(CraftingTest, RequestsForNoItemsOrFewerAreRefusedAndTakeNothing) {
  for (std::int32_t amount : {0, -2}) {
    EXPECT_FALSE(Craft("Bandage", amount)) << amount;
    EXPECT_EQ(Bag().Count("Rope"), 10) << amount;
    EXPECT_TRUE(Texts().empty()) << amount;
  }
}

TEST_F(CraftingTest, AHugeRequestTakesAllTheIngredientsThereAre) {
  ASSERT_TRUE(Craft("Stone Axe", std::numeric_limits<std::int32_t>::max()));
  EXPECT_EQ(Bag().Count("Wood"), 0);
  EXPECT_EQ(Bag().Count("Stone"), 0);
}

// Requests made in the frame a row ends: the ended row, which goes only at the end of the frame,
// must not hold up the queue.
enum class SameFrame { AfterACancel, TwoInstantRows, FromACompleteListener };

class SameFrameRequestTest : public CraftingTest, public testing::WithParamInterface<SameFrame> {
 protected:
  std::shared_ptr<ItemData> Twig() {
    auto instant = std::make_shared<ItemData>();
    instant->m_Name = "Twig";
    instant->m_Id = 99;
    instant->m_StackSize = 10;
    return instant;
  }
};

TEST_P(SameFrameRequestTest, StartsAtOnceAndLaterRequestsFollow) {
  switch (GetParam()) {
    case SameFrame::AfterACancel:
      ASSERT_TRUE(Craft("Stone Axe", 1));
      parent->GetComponentsInChildren<QueueElement>().front()->CancelCrafting();
      break;
    case SameFrame::TwoInstantRows:
      ASSERT_TRUE(inventory->CraftItem.Try(CraftData{Twig(), 1}));
      ASSERT_TRUE(inventory->CraftItem.Try(CraftData{Twig(), 1}));
      EXPECT_EQ(Bag().Count("Twig"), 2);
      break;
    case SameFrame::FromACompleteListener: {
      ASSERT_TRUE(Craft("Bandage", 1));
      QueueElement* first = parent->GetComponentsInChildren<QueueElement>().front();
      first->Complete.AddListener(nullptr, [this] { Craft("Bandage", 1); });
      Seconds(2.1);
      EXPECT_EQ(Bag().Count("Bandage"), 1);
      break;
    }
  }
  const std::int32_t before = Bag().Count("Bandage");
  ASSERT_TRUE(Craft("Bandage", 1));
  ASSERT_TRUE(Craft("Bandage", 1));
  Seconds(2.1);
  EXPECT_EQ(Bag().Count("Bandage"), before + 1);
  Seconds(4.2);
  const std::int32_t asked = GetParam() == SameFrame::FromACompleteListener ? 4 : 2;
  EXPECT_EQ(Bag().Count("Bandage"), asked);
}

INSTANTIATE_TEST_SUITE_P(Cases, SameFrameRequestTest,
                         testing::Values(SameFrame::AfterACancel, SameFrame::TwoInstantRows,
                                         SameFrame::FromACompleteListener),
                         [](const testing::TestParamInfo<SameFrame>& info) {
                           switch (info.param) {
                             case SameFrame::AfterACancel:
                               return "AfterACancel";
                             case SameFrame::TwoInstantRows:
                               return "TwoInstantRows";
                             case SameFrame::FromACompleteListener:
                               return "FromACompleteListener";
                           }
                           return "";
                         });

TEST_F(CraftingTest, ARowWhoseInventoryIsGoneEndsWithoutAddingAnything) {
  ASSERT_TRUE(Craft("Stone Axe", 2));
  Seconds(1.0);
  engine.Destroy(inventory->GetObject());
  Frames(2);
  EXPECT_TRUE(Texts().empty());
  Seconds(11.0);  // long enough for both axes: nothing is made for the gone inventory
}

TEST(CraftingQueueSetupTest, WithoutAnInventoryEveryRequestFails) {
  game::test::GameTestEngine game;
  engine::Engine& engine = game.Engine();
  auto& inventory = engine.CreateObject("Player").AddComponent<InventoryController>();
  // The queue's inventory reference is left unset on purpose. The problem is logged once, and the
  // request below then fails.
  engine.CreateObject("Crafting").AddComponent<CraftingQueue>();
  game.Frames(1);
  EXPECT_EQ(game.Log().Count(
                "[CraftingQueue] - The inventory is not assigned as a reference in the inspector!"),
            1);
  EXPECT_FALSE(
      inventory.CraftItem.Try(CraftData{inventory.m_Database->FindItemByName("Bandage"), 1}));
}

class CraftingMenuTest : public test::SurvivalScene {
 protected:
  // Builds the menu with or without tabs. The Tabs object is there in both cases, so only the
  // missing category components trigger the warning.
  void Build(bool withCategories) {
    Load([this, withCategories] {
      engine::Object& menuObject = engine.CreateObject("Menu");
      engine::Object& tabs = engine.CreateObject("Tabs", &menuObject);
      if (withCategories) {
        for (const char* name : {"Tools", "Clothing"}) {
          engine::Object& tab = engine.CreateObject(name, &tabs);
          // The two tabs get different x positions, 10 for Tools and 90 for Clothing, so the
          // highlight's x alone tells which tab it is on.
          tab.GetTransform().SetPosition({name[0] == 'T' ? 10.0f : 90.0f, 50.0f, 0.0f});
          categories.push_back(&tab.AddComponent<CraftingCategory>());
          // The added exclamation mark makes the display name differ from the object's name, so
          // the label test can tell which of the two is shown.
          categories.back()->m_DisplayName = std::string(name) + "!";
        }
      }
      highlight = &engine.CreateTemplate("Highlight");
      label = &engine.CreateObject("Label").AddComponent<engine::Text>();
      menu = &menuObject.AddComponent<CraftingMenu>();
      menu->m_SelectionHighlight = *highlight;
      menu->m_CategoryName = *label;
      // Without tabs the vector is empty, and indexing it would be undefined behaviour.
      if (withCategories) {
        menu->m_FirstSelected = *categories[0];
      }
    });
    Frames(1);
  }

  std::vector<CraftingCategory*> categories;
  engine::Object* highlight = nullptr;
  engine::Text* label = nullptr;
  CraftingMenu* menu = nullptr;
};

TEST_F(CraftingMenuTest, TheHighlightFollowsTheSelectionAndReselectingNotifiesNobody) {
  Build(true);
  engine::Object* background = menu->SpawnedBackground();
  ASSERT_NE(background, nullptr);
  EXPECT_TRUE(background->ActiveSelf());
  EXPECT_EQ(background->Parent()->Children().front(), background);
  EXPECT_EQ(background->GetTransform().Position().x, 10.0f);
  EXPECT_EQ(label->text, "Tools!");

  int heard = 0;
  // Added after Build has run its frame, so the initial selection is not counted.
  menu->SelectedCategory.AddChangeListener(nullptr, [&heard] { ++heard; });
  categories[1]->OnPress();
  EXPECT_EQ(heard, 1);
  // The first Get reads the observed value, the second the pointer inside that reference.
  EXPECT_EQ(menu->SelectedCategory.Get().Get(), categories[1]);
  EXPECT_EQ(background->GetTransform().Position().x, 90.0f);
  // Moves the highlight away by hand. Pressing the selected tab again sends no change notice, so
  // the highlight's return shows that its placement does not depend on one.
  background->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  categories[1]->OnPress();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(background->GetTransform().Position().x, 90.0f);  // moved back all the same
}

TEST_F(CraftingMenuTest, WithoutCategoriesItWarnsAndMakesNoHighlight) {
  Build(false);
  EXPECT_EQ(game.Log().Count(
                "[CraftingMenu] - No categories were found as children, this menu is useless!"),
            1);
  EXPECT_EQ(menu->SpawnedBackground(), nullptr);
}

}  // namespace
}  // namespace Thornvale::GUISystem
