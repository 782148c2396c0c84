/*
 * Each lifecycle override funnels into one helper that appends a line, so recorders sharing a
 * vector reveal the order of callbacks across objects.
 */
#pragma once
// A component that writes its lifecycle into a shared trace: "<name>.<Callback>".

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace hopscape::testing {

class Recorder : public Component, public IUpdate, public ILateUpdate {
 public:
  // The trace is borrowed and must outlive the component, as OnDestroy still writes to it.
  Recorder(std::vector<std::string>* trace, std::string label) : _trace(trace), _label(std::move(label)) {}
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  const std::string& Label() const { return _label; }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Label "a" with "Awake" appends "a.Awake".
  void Note(const char* what) { _trace->push_back(_label + "." + what); }

 private:
  std::vector<std::string>* _trace;
  std::string _label;
};

}  // namespace hopscape::testing
