#pragma once
/// One row of the crafting queue: takes the ingredients for all its items when it is set up,
/// makes one item per recipe duration, and gives back what is not yet made when cancelled.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "survival/events/Message.h"
#include "survival/items/ItemContainer.h"
#include "survival/items/Recipe.h"

namespace Thornvale::GUISystem {

class QueueElement : public engine::Behaviour<QueueElement> {
 public:
  /// Sent with the row when it is cancelled.
  Message<QueueElement*> Cancel;
  /// Sent when its last item is made.
  Message<> Complete;

  engine::Ref<engine::Image> m_Icon;
  /// Shows "{seconds}s (x{items left})".
  engine::Ref<engine::Text> m_RemainedTime;
  /// Progress of the current item, 0 to 1, as its fill.
  engine::Ref<engine::Image> m_ProgressBar;

  QueueElement() = default;
  /// A copy (a new row from the template) starts with its own messages, not set up.
  QueueElement(const QueueElement& other);

  static void Describe(engine::TypeBuilder<QueueElement>& type) {
    type.Name("QueueElement")
        .Field("m_Icon", &QueueElement::m_Icon)
        .Field("m_RemainedTime", &QueueElement::m_RemainedTime)
        .Field("m_ProgressBar", &QueueElement::m_ProgressBar)
        .Field("m_AmountToCraftRemained", &QueueElement::m_AmountToCraftRemained)
        .Operation("CancelCrafting", &QueueElement::CancelCrafting);
  }

  /// Takes the ingredients of every item of `craftData` from `inventory` (whatever is there, up
  /// to the amounts) and shows the request; once only. A row whose inventory is gone ends
  /// without making anything.
  void Initialize(const CraftData& craftData, engine::Ref<ItemContainer> inventory);
  /// Starts making the items (when set up).
  void StartCrafting();
  /// Gives back the ingredients of the items not yet made, announces the cancel and removes the
  /// row.
  void CancelCrafting();

  std::int32_t AmountToCraftRemained() const { return m_AmountToCraftRemained; }
  /// True once the row completed or was cancelled; its object goes at the end of the frame.
  bool Ended() const { return m_Ended; }

 private:
  engine::Routine Crafting();
  void Show(std::int32_t seconds, std::int32_t items);
  void Finish();

  CraftData m_CraftData;
  std::shared_ptr<const ItemData> m_Result;
  engine::Ref<ItemContainer> m_Inventory;
  std::int32_t m_AmountToCraftRemained = 0;
  bool m_Initialized = false;
  bool m_Ended = false;
};

}  // namespace Thornvale::GUISystem
