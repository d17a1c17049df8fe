#pragma once
/// A readable listing of what a scene holds right now, for scripts and for debugging.

#include <ostream>

namespace engine {
class Engine;
}

namespace engine {

/// Writes the scene name, then every active object depth first (indented two spaces per
/// depth), each followed by its components as `- Type name=value ...` in declaration order.
void DumpScene(const Engine& engine, std::ostream& out);

}  // namespace engine
