#pragma once
/// Named facts of an agent's world, and the preconditions and effects of its actions.

#include <any>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace Thornvale::AI {

class StateData {
 public:
  using Dictionary = std::map<std::string, std::any>;

  /// A new, empty dictionary.
  StateData() : m_Dictionary(std::make_shared<Dictionary>()) {}
  /// Works on `conditions` itself, not a copy.
  explicit StateData(std::shared_ptr<Dictionary> conditions)
      : m_Dictionary(std::move(conditions)) {}
  /// A deep copy: the entries are the copy's own, so changing one side leaves the other alone.
  StateData(const StateData& other)
      : m_Dictionary(std::make_shared<Dictionary>(*other.m_Dictionary)) {}
  StateData& operator=(const StateData& other) {
    m_Dictionary = std::make_shared<Dictionary>(*other.m_Dictionary);
    return *this;
  }

  const Dictionary& Entries() const { return *m_Dictionary; }
  const std::shared_ptr<Dictionary>& SharedDictionary() const { return m_Dictionary; }

  /// Inserts a new key; adding a key that is already there is an error of the caller, reported
  /// to `log`, and the first entry is kept.
  void Add(const std::string& key, std::any value, engine::Log& log);
  void Clear() { m_Dictionary->clear(); }
  /// True when `key` holds the bool `value`.
  bool Holds(const std::string& key, bool value) const;

  /// Sets `data[key]` to `value`, inserting or replacing.
  static void OverrideValue(const std::string& key, std::any value, StateData& data);
  static void OverrideValue(const Dictionary::value_type& entry, StateData& data) {
    OverrideValue(entry.first, entry.second, data);
  }
  /// Applies every entry of `overrider` to `data`; keys absent from it stay.
  static void OverrideValues(const StateData& overrider, StateData& data);

 private:
  std::shared_ptr<Dictionary> m_Dictionary;
};

}  // namespace Thornvale::AI
