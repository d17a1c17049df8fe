// Item holders and the walks over them, equipment models, starting items and the item
// database.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "SurvivalScene.h"
#include "engine/services/Assets.h"
#include "survival/items/CharacterEquipment.h"
#include "survival/items/InventoryController.h"
#include "survival/items/ItemHolder.h"
#include "survival/items/StartupItems.h"

namespace Thornvale {
namespace {

std::shared_ptr<const ItemData> Item(std::int32_t id, const char* name, std::int32_t stack,
                                     const std::vector<const char*>& properties = {}) {
  auto item = std::make_shared<ItemData>();
  item->m_Id = id;
  item->m_Name = name;
  item->m_StackSize = stack;
  for (const char* property : properties) {
    item->m_PropertyValues.emplace_back(property);
  }
  return item;
}

class ItemHolderTest : public testing::Test {
 protected:
  ItemHolderTest() {
    // Counts every update the holder sends. Tests set the counter back to 0 after their setup so
    // that only the step under test is counted.
    holder.Updated.AddListener(nullptr, [this](ItemHolder*) { ++updates; });
  }

  const std::shared_ptr<const ItemData> a = Item(1, "A", 5);
  const std::shared_ptr<const ItemData> b = Item(2, "B", 5);
  ItemHolder holder;
  int updates = 0;
};

// The result is true as soon as something fits, even if not all of it does: 8 offered to a stack
// of 5 adds 5. Callers must read the added amount to know what is left over.
TEST_F(ItemHolderTest, TakesWhatFitsInOneStack) {
  std::int32_t added = -1;
  EXPECT_TRUE(holder.TryAddItem(a, 8, added));
  EXPECT_EQ(added, 5);
  EXPECT_EQ(holder.CurrentItem()->CurrentInStack(), 5);

  updates = 0;
  EXPECT_FALSE(holder.TryAddItem(a, 1, added));  // full: nothing added, still an update
  EXPECT_EQ(added, 0);
  EXPECT_GT(updates, 0);
}

// A different item is turned away before anything is touched, so no update is sent, unlike the
// full stack of the same item above.
TEST_F(ItemHolderTest, RefusesAnotherKindWithoutAnUpdate) {
  std::int32_t added = 0;
  holder.TryAddItem(a, 3, added);
  updates = 0;
  EXPECT_FALSE(holder.TryAddItem(b, 2, added));
  EXPECT_EQ(added, 0);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(holder.CurrentItem()->Name(), "A");
  EXPECT_EQ(holder.CurrentItem()->CurrentInStack(), 3);
}

// The call returns false, yet the holder is no longer empty: it has a stack with a count of 0.
// HasItem alone therefore does not prove that there is something to take.
TEST_F(ItemHolderTest, AddingNothingToAnEmptyHolderLeavesACountZeroStack) {
  std::int32_t added = -1;
  EXPECT_FALSE(holder.TryAddItem(a, 0, added));
  ASSERT_TRUE(holder.HasItem());
  EXPECT_EQ(holder.CurrentItem()->CurrentInStack(), 0);
}

TEST_F(ItemHolderTest, NegativeAmountsChangeNothing) {
  std::int32_t added = -1;
  EXPECT_FALSE(holder.TryAddItem(a, -5, added));
  EXPECT_EQ(added, 0);
  EXPECT_FALSE(holder.HasItem());

  holder.TryAddItem(a, 3, added);
  EXPECT_FALSE(holder.TryAddItem(a, -5, added));
  EXPECT_EQ(added, 0);
  std::int32_t removed = -1;
  holder.RemoveFromStack(-2, removed);
  EXPECT_EQ(removed, 0);
  holder.RemoveFromStack(-2);
  EXPECT_EQ(holder.CurrentItem()->CurrentInStack(), 3);
}

TEST_F(ItemHolderTest, HugeAmountsFillTheStackWithoutOverflow) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  std::int32_t added = 0;
  holder.TryAddItem(a, 3, added);
  EXPECT_TRUE(holder.TryAddItem(a, kMost, added));
  EXPECT_EQ(added, 2);
  EXPECT_EQ(holder.CurrentItem()->CurrentInStack(), 5);

  ItemHolder sand;
  sand.TryAddItem(Item(5, "Sand", kMost), 3, added);
  EXPECT_TRUE(sand.TryAddItem(Item(5, "Sand", kMost), kMost, added));
  EXPECT_EQ(added, kMost - 3);
  EXPECT_EQ(sand.CurrentItem()->CurrentInStack(), kMost);
}

// The two overloads differ once the stack runs out. The one that reports the removed amount also
// clears the holder, while the other leaves the item in place with a count of 0.
TEST_F(ItemHolderTest, RemovingAllEmptiesOnlyWithTheCountingForm) {
  std::int32_t added = 0;
  std::int32_t removed = 0;
  holder.TryAddItem(a, 4, added);
  holder.RemoveFromStack(4, removed);
  EXPECT_EQ(removed, 4);
  EXPECT_FALSE(holder.HasItem());

  holder.TryAddItem(a, 4, added);
  // Asking for 6 of 4 stops at 0 and does not go negative.
  holder.RemoveFromStack(6);
  ASSERT_TRUE(holder.HasItem());
  EXPECT_EQ(holder.CurrentItem()->CurrentInStack(), 0);
}

TEST_F(ItemHolderTest, ItemChangesAreResentAndAReplacedItemIsForgotten) {
  std::int32_t added = 0;
  holder.TryAddItem(Item(3, "Axe", 1, {"Durability"}), 1, added);
  // This pointer keeps the axe alive after the holder drops it, so it can still be changed below.
  std::shared_ptr<SavableItem> axe = holder.CurrentItem();
  updates = 0;
  axe->FindProperty("Durability")->SetNumber(0.5f);
  // The axe's count is already 1, but setting it again still sends an update. With the durability
  // change that makes two.
  axe->SetCurrentInStack(1);
  EXPECT_EQ(updates, 2);

  // Taking the item out also ends the holder's listening, so later changes to the axe no longer
  // reach the holder's listeners.
  holder.SetItem(nullptr);
  updates = 0;
  axe->SetCurrentInStack(1);
  EXPECT_EQ(updates, 0);
}

TEST(SavableItemTest, ClampsItsStackAndKnowsItsProperties) {
  engine::Log log;
  engine::LogCapture capture(log);
  // The requested count of 9 is cut to the stack size of 3.
  SavableItem item(Item(4, "Tunic", 3, {"Disable Underwear"}), 9);
  EXPECT_EQ(item.CurrentInStack(), 3);
  EXPECT_TRUE(item.HasProperty("Disable Underwear", log));
  // Property names are compared with upper and lower case kept apart.
  EXPECT_FALSE(item.HasProperty("disable underwear", log));

  // An item made without data has no properties to search. It logs the problem and answers false.
  SavableItem loaded;
  EXPECT_FALSE(loaded.HasProperty("Disable Underwear", log));
  EXPECT_EQ(capture.Count("[SavableItem] - This SavableItem is not initialized, probably it was "
                          "loaded and not initialized! (call OnLoad() after loading / "
                          "deserializing)."),
            1);
}

TEST(CollectionUtilsTest, AddsFirstFitAndRemovesAcrossHolders) {
  const auto a = Item(1, "A", 5);
  const auto b = Item(2, "B", 5);
  ItemHolder first;
  ItemHolder second;
  ItemHolder third;
  std::vector<ItemHolder*> holders{&first, &second};
  std::int32_t added = 0;
  CollectionUtils::AddItem(a, 8, holders, added);
  EXPECT_EQ(added, 8);
  EXPECT_EQ(first.CurrentItem()->CurrentInStack(), 5);
  EXPECT_EQ(second.CurrentItem()->CurrentInStack(), 3);
  CollectionUtils::AddItem(a, 5, holders, added);
  EXPECT_EQ(added, 2);  // the rest finds no room

  // 4 of A, 3 of B, 8 of A (two stacks' worth in one holder of a bigger kind).
  const auto bigA = Item(1, "A", 10);
  ItemHolder x;
  ItemHolder y;
  ItemHolder z;
  x.TryAddItem(bigA, 4, added);
  y.TryAddItem(b, 3, added);
  z.TryAddItem(bigA, 8, added);
  std::int32_t removed = 0;
  CollectionUtils::RemoveItems("A", 10, {&x, &y, &z}, removed);
  EXPECT_EQ(removed, 10);
  EXPECT_FALSE(x.HasItem());
  EXPECT_EQ(y.CurrentItem()->CurrentInStack(), 3);
  EXPECT_EQ(z.CurrentItem()->CurrentInStack(), 2);

  // Negative amounts neither add nor remove.
  CollectionUtils::AddItem(bigA, -3, {&x, &y, &z}, added);
  EXPECT_EQ(added, 0);
  EXPECT_FALSE(x.HasItem());
  CollectionUtils::RemoveItems("A", -3, {&x, &y, &z}, removed);
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(z.CurrentItem()->CurrentInStack(), 2);
}

class InventoryTest : public test::SurvivalScene {
 protected:
  InventoryTest() {
    // A small database made here replaces the controller's own before the first frame, so these
    // tests do not depend on the packaged items.
    auto database = std::make_shared<ItemDatabase>();
    database->m_Categories.push_back(
        {"Clothing",
         {Item(20, "Tunic", 1, {"Disable Underwear"}), Item(21, "Cloak", 1, {"Disable Underwear"}),
          Item(22, "Hat", 1), Item(23, "Wood", 20)}});
    Load([this, database] {
      engine::Object& player = engine.CreateObject("Player");
      inventory = &player.AddComponent<InventoryController>(4, 2, 3);
      inventory->m_Database = database;
      tunic = &engine.CreateObject("TunicModel", &player);
      cloak = &engine.CreateObject("CloakModel", &player);
      underwear = &engine.CreateObject("Underwear", &player);
      // The models start hidden and the underwear visible, which is how the character looks with
      // nothing worn.
      for (engine::Object* model : {tunic, cloak}) {
        model->SetActive(false);
      }
      equipment = &player.AddComponent<CharacterEquipment>();
      // A piece is tied to its item by name and switches the model on while that item is worn. The
      // hat has no entry, so wearing it shows nothing.
      equipment->m_EquipmentPieces = {{nullptr, "Tunic", *tunic}, {nullptr, "Cloak", *cloak}};
      equipment->m_Underwear = *underwear;
      startup = &player.AddComponent<Debugging::StartupItems>();
    });
  }

  // Gives an equipment holder by index. The index is not checked, so it must stay below the
  // container's size.
  ItemHolder& Slot(int index) {
    return *inventory->FindContainer(InventoryController::kEquipment)->Holders()[index];
  }
  void Wear(int slot, const char* name) {
    // Puts the item straight into the holder, replacing what was there, so one Wear call can take
    // off one piece and put on another.
    Slot(slot).SetItem(
        std::make_shared<SavableItem>(inventory->m_Database->FindItemByName(name), 1));
  }

  InventoryController* inventory = nullptr;
  CharacterEquipment* equipment = nullptr;
  Debugging::StartupItems* startup = nullptr;
  engine::Object* tunic = nullptr;
  engine::Object* cloak = nullptr;
  engine::Object* underwear = nullptr;
};

// The underwear is hidden while at least one worn item has the "Disable Underwear" property.
// Taking off the tunic alone is not enough, since every worn item counts.
TEST_F(InventoryTest, WornPiecesShowAndTheUnderwearComesBackWhenNothingForbidsIt) {
  Frames(1);
  Wear(0, "Tunic");
  Wear(1, "Cloak");
  EXPECT_TRUE(tunic->ActiveSelf());
  EXPECT_TRUE(cloak->ActiveSelf());
  EXPECT_FALSE(underwear->ActiveSelf());

  Slot(0).SetItem(nullptr);
  EXPECT_FALSE(tunic->ActiveSelf());
  EXPECT_FALSE(underwear->ActiveSelf());  // the cloak still forbids it
  Wear(1, "Hat");                         // no piece shows a hat: only the cloak goes
  EXPECT_FALSE(cloak->ActiveSelf());
  EXPECT_TRUE(underwear->ActiveSelf());
}

TEST_F(InventoryTest, APieceWhoseHolderWentWithItsControllerForbidsNothing) {
  Frames(1);
  Wear(0, "Tunic");
  ASSERT_FALSE(underwear->ActiveSelf());
  engine.Destroy(*inventory);  // the character outlives the controller that dressed it
  Frames(1);
  EXPECT_FALSE(equipment->m_EquipmentPieces[0].CorrespondingHolder);
  ItemHolder loose;
  equipment->On_EquipmentChanged(&loose);
  EXPECT_TRUE(underwear->ActiveSelf());
}

TEST_F(InventoryTest, StartupItemsFillTheInventoryThenTheHotbar) {
  // The lists must be set before the first frame, when they are handed out. "Nothing" is no item
  // in the database, and the entries around it are still handled.
  startup->m_InventoryItems = {{"Wood", 25}, {"Nothing", 3}, {"Hat", 0}};
  startup->m_HotbarItems = {{"Hat", 0}};
  Frames(1);
  const ItemContainer& bag = *inventory->FindContainer(InventoryController::kInventory);
  EXPECT_EQ(bag.Count("Wood"), 25);
  // 25 wood with a stack size of 20 gives 20 in the first holder and 5 in the second.
  EXPECT_EQ(bag.Holders()[1]->CurrentItem()->CurrentInStack(), 5);
  // A count of 0 asks the first holder only: full of wood here, so nothing changes.
  EXPECT_FALSE(bag.Holders()[2]->HasItem());
  // In the empty hotbar it leaves a count-0 stack in the first holder.
  const ItemHolder& first = *inventory->FindContainer(InventoryController::kHotbar)->Holders()[0];
  ASSERT_TRUE(first.HasItem());
  EXPECT_EQ(first.CurrentItem()->Name(), "Hat");
  EXPECT_EQ(first.CurrentItem()->CurrentInStack(), 0);
}

TEST_F(InventoryTest, AnUnknownCollectionIsReportedAndADisabledControllerAddsNothing) {
  Frames(1);
  std::int32_t added = 0;
  EXPECT_FALSE(inventory->AddItemToCollection("Wood", 1, "Backpack", added));
  EXPECT_EQ(game.Log().Count(
                "[InventoryController] - No collection with the name 'Backpack' was found! No item "
                "added."),
            1);
  // Wood exists and so does the collection, so this refusal comes only from the controller being
  // disabled.
  inventory->SetEnabled(false);
  EXPECT_FALSE(inventory->AddItemToCollection("Wood", 1, "Inventory", added));
  EXPECT_EQ(added, 0);
}

// Reads the real database that comes with the game, so renaming the Stone Axe or changing its
// recipe there will fail this test.
TEST(ItemDatabaseTest, ThePackagedDatabaseReadsAndABadOneNamesTheField) {
  game::test::GameTestEngine game;
  auto database = ItemDatabase::Instance(game.Engine());
  ASSERT_NE(database, nullptr);
  auto axe = database->FindItemByName("Stone Axe");
  ASSERT_NE(axe, nullptr);
  EXPECT_EQ(axe->m_Category, "Tools");
  EXPECT_EQ(axe->m_Recipe.m_Duration, 5);
  ASSERT_EQ(axe->m_Recipe.m_RequiredItems.size(), 2u);
  EXPECT_EQ(axe->m_Recipe.m_RequiredItems[0].m_Name, "Wood");
  EXPECT_EQ(database->FindItemByName("stone axe"), nullptr);

  const auto bad = nlohmann::json::parse(
      R"({"type": "ItemDatabase", "categories": [{"name": "Tools", "items": [{"name": "Axe", "id": 1, "stackSize": 0}]}]})");
  EXPECT_THROW(
      {
        try {
          ItemDatabase::FromJson(bad, "items.json");
        } catch (const engine::DataError& error) {
          // rfind with position 0 matches only at the start of the text, so the message must open
          // with the file and the full path of the bad field.
          EXPECT_EQ(
              std::string(error.what()).rfind("items.json: categories[0].items[0].stackSize:", 0),
              0u)
              << error.what();
          // Thrown again so that EXPECT_THROW sees the exception. Without it the message check
          // would run, but the outer check would report that nothing was thrown.
          throw;
        }
      },
      engine::DataError);
}

}  // namespace
}  // namespace Thornvale
