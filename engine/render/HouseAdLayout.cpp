/*
 * Places a house ad in screen pixels with y up: a centred card with a close button in its top
 * right corner, or a banner at the top or bottom edge.
 */
#include "engine/render/HouseAdLayout.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

HouseAdLayout LayOutHouseAd(glm::vec2 screen, const std::string& placement, glm::vec2 bannerSize) {
  HouseAdLayout layout;
  if (placement == "FullScreen") {
    layout.fullScreen = true;
    const glm::vec2 size = screen * glm::vec2(0.7f, 0.7f);
    layout.card = {(screen.x - size.x) * 0.5f, (screen.y - size.y) * 0.5f, size.x, size.y};
    const float side = std::max(36.0f, screen.y * 0.07f);
    layout.close = {layout.card.x + layout.card.width - side - 10.0f,
                    layout.card.y + layout.card.height - side - 10.0f, side, side};
    return layout;
  }
  // On a 1920 by 1080 screen this is 1.5, so a 320 by 50 banner becomes 480 by 75.
  const float density = screen.y / 720.0f;
  const glm::vec2 size = glm::min(bannerSize * density, screen);
  const float y = placement == "Top" ? screen.y - size.y : 0.0f;
  layout.card = {(screen.x - size.x) * 0.5f, y, size.x, size.y};
  return layout;
}

}  // namespace engine
