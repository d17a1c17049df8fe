#include "survival/items/CraftingQueue.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "survival/events/FrameworkLog.h"
#include "survival/items/InventoryController.h"

namespace Thornvale::GUISystem {

CraftingQueue::CraftingQueue(const CraftingQueue& other)
    : Behaviour(other),
      m_Inventory(other.m_Inventory),
      m_QueueElementTemplate(other.m_QueueElementTemplate),
      m_QueueParent(other.m_QueueParent),
      m_MaxElements(other.m_MaxElements) {}

void CraftingQueue::Start() {
  if (!m_Inventory) {
    LogError(GetEngine().GetLog(), "CraftingQueue",
             "The inventory is not assigned as a reference in the inspector!");
    return;
  }
  if (m_QueueElementTemplate) {
    m_QueueElementTemplate->GetObject().SetActive(false);
  }
  if (auto* controller = InventoryController::Instance(GetEngine())) {
    controller->CraftItem.SetTryer(this, &CraftingQueue::Try_CraftItem);
  }
}

bool CraftingQueue::Try_CraftItem(const CraftData& craftData) {
  // A row that ended in this frame is still there until the frame ends, but no longer counts:
  // counted, it would leave a request made meanwhile waiting for a row that never completes.
  const auto rows = GetObject().GetComponentsInChildren<QueueElement>();
  const auto n = static_cast<std::int32_t>(std::count_if(
      rows.begin(), rows.end(), [](const QueueElement* row) { return !row->Ended(); }));
  if (craftData.Amount < 1 || n >= m_MaxElements || !m_Inventory || !m_QueueElementTemplate ||
      !craftData.Result) {
    return false;
  }
  engine::Object& copy =
      GetEngine().Instantiate(m_QueueElementTemplate->GetObject(), m_QueueParent.Get());
  copy.SetActive(true);
  copy.SetParent(m_QueueParent.Get(), false);
  copy.SetSiblingIndex(0);
  copy.GetTransform().SetLocalPosition(glm::vec3(0.0f));
  copy.GetTransform().SetLocalScale(glm::vec3(1.0f));
  QueueElement& row = *copy.GetComponent<QueueElement>();
  row.Initialize(craftData, m_Inventory);
  row.Cancel.AddListener(this, &CraftingQueue::On_CraftingCanceled);
  if (n == 0) {
    Run(row);
  } else {
    m_Queue.insert(m_Queue.begin(), row);
  }
  return true;
}

void CraftingQueue::Run(QueueElement& row) {
  // Listen before starting: a row whose items take no time completes inside StartCrafting.
  row.Complete.AddListener(this, &CraftingQueue::StartNext);
  m_ActiveElement = row;
  row.StartCrafting();
}

void CraftingQueue::StartNext() {
  if (m_Queue.empty()) {
    return;
  }
  engine::Ref<QueueElement> oldest = m_Queue.back();
  m_Queue.pop_back();
  if (oldest) {
    Run(*oldest);
  }
}

// A waiting row is just taken out; the running row is not in m_Queue, so cancelling it starts the
// next one instead.
void CraftingQueue::On_CraftingCanceled(QueueElement* row) {
  auto found = std::find(m_Queue.begin(), m_Queue.end(), engine::Ref<QueueElement>(row));
  if (found != m_Queue.end()) {
    m_Queue.erase(found);
  }
  if (m_ActiveElement.Get() == row) {
    StartNext();
  }
}

}  // namespace Thornvale::GUISystem
