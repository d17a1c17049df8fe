#pragma once
// A component that writes each lifecycle call to a shared journal, for order tests.

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace coretest {

using Journal = std::vector<std::string>;

class Probe : public engine::Behaviour<Probe> {
 public:
  Probe() = default;
  Probe(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  static void Describe(engine::TypeBuilder<Probe>& type) { type.Name("Probe"); }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) {
    if (journal_) {
      journal_->push_back(label_ + "." + what);
    }
  }
  Journal* journal_ = nullptr;
  std::string label_;
};

/// Declares nothing and overrides no Update: must never be ticked.
class Idle : public engine::Behaviour<Idle> {
 public:
  static void Describe(engine::TypeBuilder<Idle>& type) { type.Name("Idle"); }
};

}  // namespace coretest
