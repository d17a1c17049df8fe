/*
 * Adds materials and nodes to a model and hands back their indices, by which primitives, channels
 * and child lists refer to them. Entries are only appended, so an index stays valid.
 */
#include "tools/modelgen/Model.h"

#include <stdexcept>

namespace modelgen {

int Model::AddMaterial(const std::string& materialName, glm::dvec3 color, double roughness,
                       double metallic) {
  // The struct holds metallic before roughness, the reverse of the parameters.
  materials.push_back({materialName, glm::dvec4(color, 1.0), metallic, roughness});
  return static_cast<int>(materials.size()) - 1;
}

int Model::AddNode(const std::string& nodeName, int parent, glm::dvec3 translation,
                   glm::dquat rotation) {
  // Throws for a second root or a parentless start; other parents must be indices returned
  // earlier, so parents precede their children.
  if ((parent < 0) != nodes.empty()) {
    throw std::logic_error(name + ": node " + nodeName + " needs a parent unless it is the root");
  }
  if (FindNode(nodeName) >= 0) {
    throw std::logic_error(name + ": two nodes named " + nodeName);
  }
  const int index = static_cast<int>(nodes.size());
  nodes.push_back({nodeName, parent, translation, rotation, {}, {}});
  if (parent >= 0) {
    nodes[static_cast<std::size_t>(parent)].children.push_back(index);
  }
  return index;
}

int Model::FindNode(const std::string& nodeName) const {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].name == nodeName) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace modelgen
