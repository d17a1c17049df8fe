#pragma once
/// A named property of an item stack (durability, "Disable Underwear", ...) whose changes are
/// announced.

#include <string>

#include "survival/events/Message.h"

namespace Thornvale::ItemProperty {

class Value {
 public:
  std::string m_Name;
  /// Sent with the value after every change of its number.
  Message<const Value&> Changed;

  explicit Value(std::string name, float number = 0.0f)
      : m_Name(std::move(name)), m_Number(number) {}
  /// A copy has the name and number and no listeners of its own.
  Value(const Value& other) : m_Name(other.m_Name), m_Number(other.m_Number) {}
  Value& operator=(const Value&) = delete;

  float Number() const { return m_Number; }
  void SetNumber(float number) {
    m_Number = number;
    Changed.Send(*this);
  }

 private:
  float m_Number;
};

}  // namespace Thornvale::ItemProperty
