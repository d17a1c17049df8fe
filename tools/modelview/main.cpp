// modelview: a preview sheet of a model, for eyes. Row one shows the rest pose from the side,
// the front, above and three-quarters; each animation then gets a row of four side views
// across its length (the last one at its end).
//   modelview data/models/Bear.glb bear.png

#include <algorithm>
#include <exception>
#include <iostream>

#include "tools/modelview/Picture.h"
#include "tools/modelview/PosedModel.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: modelview MODEL.glb SHEET.png\n";
    return 2;
  }
  try {
    constexpr int kCell = 240;
    const modelview::PosedModel model = modelview::LoadPosedModel(argv[1]);
    const auto rest = model.Triangles(model.Pose());
    const modelview::Bounds bounds = modelview::BoundsOf(rest);
    const glm::vec3 size = bounds.Size();
    const float across = 1.3f * std::max({size.x, size.y, size.z});
    const glm::vec3 centre = (bounds.low + bounds.high) * 0.5f;
    const int rows = 1 + static_cast<int>(model.Animations().size());
    modelview::Picture sheet(4 * kCell, rows * kCell, {1, 1, 1});
    const modelview::View views[] = {modelview::View::Side, modelview::View::Front,
                                     modelview::View::Top, modelview::View::ThreeQuarter};
    for (int column = 0; column < 4; ++column) {
      Paste(sheet, Draw(rest, views[column], centre, across, kCell - 4, column < 2), column * kCell,
            0);
    }
    for (std::size_t a = 0; a < model.Animations().size(); ++a) {
      const float length = model.Animations()[a].length;
      for (int column = 0; column < 4; ++column) {
        const float time = length * static_cast<float>(column) / 3.0f;
        const auto posed = model.Triangles(model.Pose(static_cast<int>(a), time));
        Paste(sheet, Draw(posed, modelview::View::Side, centre, across, kCell - 4, true),
              column * kCell, static_cast<int>(a + 1) * kCell);
      }
      std::cout << "row " << a + 2 << ": " << model.Animations()[a].name << " (" << length
                << " s)\n";
    }
    std::cout << "bounds " << bounds.low.x << " " << bounds.low.y << " " << bounds.low.z << " .. "
              << bounds.high.x << " " << bounds.high.y << " " << bounds.high.z << "\n";
    return modelview::WritePng(argv[2], sheet) ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "modelview: " << error.what() << "\n";
    return 1;
  }
}
