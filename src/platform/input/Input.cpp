/*
 * Steps the three buttons once per input phase through a frame-loop hook.
 */
#include "platform/input/Input.h"

namespace hopscape {

Input::Input(World& world) : _world(world) {
  _hook = _world.Loop().AddHook(FramePhase::Input, [this] { Advance(); });
}

// The hook captures this, so it must not outlive the object.
Input::~Input() { _world.Loop().RemoveHook(_hook); }

Input& Input::Current() { return World::Current().GetSystem<Input>(); }

void Input::Advance() {
  _jump.Advance();
  _back.Advance();
  _submit.Advance();
}

}  // namespace hopscape
