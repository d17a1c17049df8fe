#pragma once
/// The tryer of crafting requests: queues up to a number of rows, runs one at a time, oldest
/// waiting row next.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "survival/items/ItemContainer.h"
#include "survival/items/QueueElement.h"
#include "survival/items/Recipe.h"

namespace Thornvale::GUISystem {

class CraftingQueue : public engine::Behaviour<CraftingQueue> {
 public:
  /// Where ingredients come from and results go (a container of the inventory controller).
  engine::Ref<ItemContainer> m_Inventory;
  /// Template of one row, an inactive object of the scene.
  engine::Ref<QueueElement> m_QueueElementTemplate;
  /// Parent of the rows.
  engine::Ref<engine::Object> m_QueueParent;
  /// Most rows at a time, the running one included.
  std::int32_t m_MaxElements = 8;

  CraftingQueue() = default;
  /// A copy starts with an empty queue.
  CraftingQueue(const CraftingQueue& other);

  static void Describe(engine::TypeBuilder<CraftingQueue>& type) {
    type.Name("CraftingQueue")
        .Field("m_QueueElementTemplate", &CraftingQueue::m_QueueElementTemplate)
        .Field("m_QueueParent", &CraftingQueue::m_QueueParent)
        .Field("m_MaxElements", &CraftingQueue::m_MaxElements);
  }

  /// Takes on the inventory controller's CraftItem.
  void Start() override;
  /// Refuses requests for fewer than one item, and any when the queue is full or its inventory
  /// is gone; otherwise adds a row (which takes the ingredients) and starts it when nothing else
  /// runs.
  bool Try_CraftItem(const CraftData& craftData);

 private:
  void StartNext();
  void Run(QueueElement& row);
  void On_CraftingCanceled(QueueElement* row);

  std::vector<engine::Ref<QueueElement>> m_Queue;  // waiting rows, newest first
  engine::Ref<QueueElement> m_ActiveElement;
};

}  // namespace Thornvale::GUISystem
