#include "engine/host/ObjectFinder.h"

#include "engine/core/Component.h"
#include "engine/core/EchoText.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

bool InScope(const Object& object, Scope scope) {
  return scope == Scope::Loaded || object.ActiveInHierarchy();
}

// Depth first from the loaded roots: the order `dump` prints, so candidate lists read alike.
void Collect(Object& object, Scope scope, std::vector<Object*>& into) {
  if (!InScope(object, scope)) {
    return;  // nothing below an inactive object is active either
  }
  into.push_back(&object);
  for (Object* child : object.Children()) {
    Collect(*child, scope, into);
  }
}

std::vector<Object*> ObjectsIn(const Engine& engine, Scope scope) {
  std::vector<Object*> objects;
  for (Object* root : engine.RootObjects()) {
    Collect(*root, scope, objects);
  }
  return objects;
}

// Empty pieces are kept: "A//B" gives "A", "" and "B", and an empty path gives one empty name. The
// result thus holds at least one name, which the callers' `names.back()` relies on. The views
// point into `path`, which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> names;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    names.push_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) {
      return names;
    }
    start = slash + 1;
  }
}

// Matching the earlier names against the nearest fitting ancestors first is enough: any
// ancestor chain that fits also fits when each name takes the nearest ancestor it can.
bool Matches(const Object& object, const std::vector<std::string_view>& names) {
  if (object.Name() != names.back()) {
    return false;
  }
  // Counts the ancestor names still to be found, last to first. For "A/C" against the object A/B/C
  // it starts at 1, passes over B, drops to 0 at A and matches.
  std::size_t left = names.size() - 1;
  for (const Object* at = object.Parent(); at && left > 0; at = at->Parent()) {
    if (at->Name() == names[left - 1]) {
      --left;
    }
  }
  return left == 0;
}

std::vector<Object*> MatchesIn(const std::vector<Object*>& objects,
                               const std::vector<std::string_view>& names) {
  std::vector<Object*> matches;
  for (Object* object : objects) {
    if (Matches(*object, names)) {
      matches.push_back(object);
    }
  }
  return matches;
}

// Paths come from scripts: cut and escaped as every echoed outside value is.
std::string Quoted(std::string_view text) { return "'" + OneLine(Excerpt(text)) + "'"; }

std::string NoMatch(const Engine& engine, std::string_view path,
                    const std::vector<std::string_view>& names, Scope scope) {
  const std::vector<Object*> loaded = ObjectsIn(engine, Scope::Loaded);
  // The object may exist but be switched off, so the full path is tried again on all loaded
  // objects. After that only the last name is compared, which brings up objects whose ancestors
  // were misspelt.
  if (scope == Scope::Active) {
    const std::vector<Object*> inactive = MatchesIn(loaded, names);
    if (!inactive.empty()) {
      return "no active object at " + Quoted(path) + "; inactive: " + PathList(inactive);
    }
  }
  std::vector<Object*> named;
  for (Object* object : loaded) {
    if (object->Name() == names.back()) {
      named.push_back(object);
    }
  }
  if (named.empty()) {
    return "no object at " + Quoted(path) + ": nothing is named " + Quoted(names.back());
  }
  return "no object at " + Quoted(path) + "; objects named " + Quoted(names.back()) + ": " +
         PathList(named);
}

std::string TypeNames(const Object& object) {
  std::string names;
  for (const auto& component : object.Components()) {
    if (!names.empty()) {
      names += ", ";
    }
    names += component->Type().name;
  }
  return names.empty() ? "(none)" : names;
}

// The first component that passes wins, so two of one type on the same object do not count as
// ambiguous.
Component* OwnComponent(const Object& object, const detail::ComponentTest& test) {
  for (const auto& component : object.Components()) {
    if (test(*component)) {
      return component.get();
    }
  }
  return nullptr;
}

}  // namespace

std::string PathList(const std::vector<Object*>& objects) {
  std::string list;
  for (Object* object : objects) {
    if (!list.empty()) {
      list += ", ";
    }
    list += object->Path();
  }
  return list;
}

Result<Object*> FindObject(const Engine& engine, std::string_view path, Scope scope) {
  const std::vector<std::string_view> names = SplitPath(path);
  for (std::string_view name : names) {
    // Refuses "", "/A", "A/" and "A//B" with an error about the path's form, rather than a
    // misleading "no object".
    if (name.empty()) {
      return Failure{"bad path " + Quoted(path) + ": object names joined by single '/'"};
    }
  }
  const std::vector<Object*> matches = MatchesIn(ObjectsIn(engine, scope), names);
  if (matches.empty()) {
    return Failure{NoMatch(engine, path, names, scope)};
  }
  if (matches.size() > 1) {
    return Failure{Quoted(path) + " matches " + std::to_string(matches.size()) +
                   " objects: " + PathList(matches) + "; name an ancestor too"};
  }
  return matches.front();
}

// True for several matches as well, and a malformed path gives no error here, so a caller still
// needs FindObject to get the one object.
bool AnyObjectAt(const Engine& engine, std::string_view path) {
  return !MatchesIn(ObjectsIn(engine, Scope::Loaded), SplitPath(path)).empty();
}

Result<Component*> FindComponent(const Object& object, std::string_view typeName, Scope scope) {
  const auto named = [typeName](const Component& c) { return c.Type().name == typeName; };
  return detail::FindComponentWhere(object, typeName, named, scope);
}

namespace detail {

Result<Component*> FindComponentWhere(const Object& object, std::string_view typeName,
                                      const ComponentTest& test, Scope scope) {
  // The scope filters only the objects below, so an inactive object still yields its own component
  // under Scope::Active.
  if (Component* own = OwnComponent(object, test)) {
    return own;
  }
  std::vector<Object*> below;
  std::vector<Component*> found;
  for (Object* child : object.Children()) {
    Collect(*child, scope, below);
  }
  // Grows in step with `found`, one entry per object, so that the error for several matches can
  // say where they are.
  std::vector<Object*> carriers;
  for (Object* candidate : below) {
    if (Component* component = OwnComponent(*candidate, test)) {
      carriers.push_back(candidate);
      found.push_back(component);
    }
  }
  if (found.size() == 1) {
    return found.front();
  }
  if (found.empty()) {
    return Failure{Quoted(object.Path()) + " has no " + std::string(typeName) +
                   " on it or below; on it: " + TypeNames(object)};
  }
  return Failure{std::to_string(found.size()) + " objects below " + Quoted(object.Path()) +
                 " carry a " + std::string(typeName) + ": " + PathList(carriers)};
}

}  // namespace detail

}  // namespace engine
