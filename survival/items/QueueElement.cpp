#include "survival/items/QueueElement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "survival/items/InventoryController.h"

namespace Thornvale::GUISystem {

namespace {

// How many of the ingredient `required` make `items` items, at most what a count can hold.
std::int32_t AmountFor(const RequiredItem& required, std::int32_t items) {
  const std::int64_t amount = std::int64_t{items} * required.m_Amount;
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(amount, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Members left out here take their defaults, so a copy has no inventory and Initialize works on
// it.
QueueElement::QueueElement(const QueueElement& other)
    : Behaviour(other),
      m_Icon(other.m_Icon),
      m_RemainedTime(other.m_RemainedTime),
      m_ProgressBar(other.m_ProgressBar) {}

void QueueElement::Initialize(const CraftData& craftData, engine::Ref<ItemContainer> inventory) {
  if (m_Initialized) {
    return;
  }
  const Recipe& recipe = craftData.Result->m_Recipe;
  if (inventory) {
    for (const RequiredItem& required : recipe.m_RequiredItems) {
      inventory->RemoveItems(required.m_Name, AmountFor(required, craftData.Amount));
    }
  }
  m_Result = craftData.Result;
  if (m_Icon) {
    m_Icon->sprite = m_Result->m_Icon;
  }
  Show(recipe.m_Duration, craftData.Amount);
  if (m_ProgressBar) {
    m_ProgressBar->fillAmount = 0.0f;
  }
  m_CraftData = craftData;
  m_Inventory = std::move(inventory);
  m_AmountToCraftRemained = craftData.Amount;
  m_Initialized = true;
}

void QueueElement::StartCrafting() {
  if (m_Initialized) {
    StartRoutine(Crafting());
  }
}

void QueueElement::Show(std::int32_t seconds, std::int32_t items) {
  if (m_RemainedTime) {
    m_RemainedTime->text = std::to_string(seconds) + "s (x" + std::to_string(items) + ")";
  }
}

void QueueElement::Finish() {
  m_Ended = true;
  Complete.Send();
  GetEngine().Destroy(GetObject());
}

engine::Routine QueueElement::Crafting() {
  if (m_AmountToCraftRemained < 1) {
    Finish();
    co_return;
  }
  const float duration = static_cast<float>(m_Result->m_Recipe.m_Duration);
  float remaining = duration;
  bool firstStep = true;
  for (;;) {
    if (!m_Inventory) {
      Finish();  // gone with its owner: nowhere to put what is made
      co_return;
    }
    if (!firstStep) {
      remaining = std::max(remaining - GetEngine().Time().DeltaTime(), 0.0f);
      Show(static_cast<std::int32_t>(std::ceil(remaining)), m_AmountToCraftRemained);
      if (m_ProgressBar) {
        m_ProgressBar->fillAmount = 1.0f - remaining / duration;
      }
    }
    firstStep = false;
    while (!(remaining > 0.0f)) {
      m_Inventory->TryAddItem(m_Result, 1);  // what does not fit is lost
      --m_AmountToCraftRemained;
      if (m_ProgressBar) {
        m_ProgressBar->fillAmount = 0.0f;
      }
      Show(0, m_AmountToCraftRemained);
      if (m_AmountToCraftRemained <= 0) {
        Finish();
        co_return;
      }
      remaining = duration;
    }
    co_await engine::NextFrame();
  }
}

void QueueElement::CancelCrafting() {
  // The row goes at the end of the frame; its crafting must not make another item before that.
  StopAllRoutines();
  auto* controller = InventoryController::Instance(GetEngine());
  if (m_AmountToCraftRemained > 0 && m_Inventory && controller && controller->m_Database) {
    for (const RequiredItem& required : m_Result->m_Recipe.m_RequiredItems) {
      if (auto item = controller->m_Database->FindItemByName(required.m_Name)) {
        m_Inventory->TryAddItem(item, AmountFor(required, m_AmountToCraftRemained));
      }
    }
  }
  m_AmountToCraftRemained = 0;
  m_Ended = true;
  Cancel.Send(this);
  GetEngine().Destroy(GetObject());
}

}  // namespace Thornvale::GUISystem
