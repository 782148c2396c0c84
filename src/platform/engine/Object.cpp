/*
 * Gives objects their slots in the process-wide table and takes them back. The constructor reuses
 * a freed slot or adds one; Retire empties it, and runs from the destructor if it has not run
 * before. Destroy queues the object with the World, while DestroyImmediate calls DestroyNow
 * directly.
 */
#include "platform/engine/Object.h"

#include <cassert>

#include "platform/engine/World.h"

namespace hopscape {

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
  // A Ref to slot 5, generation 1 stops matching here; the slot's next object gets generation 2.
  ++slot.Generation;
  t.Free.push_back(_id.Index);
  --t.Live;
}

std::size_t Object::LiveCount() { return Table().Live; }

std::uint64_t Object::MadeCount() { return Table().Made; }

void Object::ForEachLiveImpl(void (*visit)(void*, Object*), void* context) {
  auto& slots = Table().Slots;
  // Slot 0 is reserved. Indexing and rereading the size keep the loop valid when visit creates
  // objects.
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
