#include "platform/engine/Object.h"

#include <cassert>

#include "platform/engine/World.h"

namespace hopscape {

namespace {
struct Slot {
  Object* Live = nullptr;
  std::uint32_t Generation = 1;
};

// Slot 0 is never used, so the zero id names nothing.
struct ObjectTable {
  std::vector<Slot> Slots{1};
  std::vector<std::uint32_t> Free;
  std::size_t Live = 0;
  std::uint64_t Made = 0;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}
}  // namespace

Object::Object(std::string name) : _name(std::move(name)) {
  auto& t = Table();
  std::uint32_t index;
  if (!t.Free.empty()) {
    index = t.Free.back();
    t.Free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.Slots.size());
    t.Slots.emplace_back();
  }
  t.Slots[index].Live = this;
  _id = ObjectId{index, t.Slots[index].Generation};
  ++t.Live;
  ++t.Made;
}

Object::~Object() { Retire(); }

void Object::Retire() {
  if (_retired) return;
  _retired = true;
  auto& t = Table();
  auto& slot = t.Slots[_id.Index];
  assert(slot.Live == this);
  slot.Live = nullptr;
  ++slot.Generation;
  t.Free.push_back(_id.Index);
  --t.Live;
}

Object* Object::Resolve(ObjectId id) {
  const auto& slots = Table().Slots;
  if (id.Index == 0 || id.Index >= slots.size()) return nullptr;
  const Slot& s = slots[id.Index];
  return s.Generation == id.Generation ? s.Live : nullptr;
}

std::size_t Object::LiveCount() { return Table().Live; }

std::uint64_t Object::MadeCount() { return Table().Made; }

void Object::ForEachLiveImpl(void (*visit)(void*, Object*), void* context) {
  auto& slots = Table().Slots;
  for (std::size_t i = 1; i < slots.size(); ++i)
    if (slots[i].Live) visit(context, slots[i].Live);
}

void Object::Destroy(Object* object) {
  if (!object || object->_beingDestroyed || object->_destroyQueued) return;
  object->_destroyQueued = true;
  World::Current().QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
  if (!object || object->_beingDestroyed) return;
  object->DestroyNow();
}

}  // namespace hopscape
