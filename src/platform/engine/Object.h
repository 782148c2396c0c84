#pragma once
// Object: the base of everything the engine can name, find and destroy: scene objects, their
// components, and loaded assets such as materials and render textures. Each object has a slot in
// one process-wide table; a Ref<T> holds (slot, generation), so "does it still exist?" is one
// array read and a stale handle never reaches a reused slot.

#include <cstdint>
#include <string>
#include <vector>

namespace hopscape {

/// Slot index and generation of a live object; the zero id names nothing.
struct ObjectId {
  std::uint32_t Index = 0;
  std::uint32_t Generation = 0;
  friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return _name; }
  virtual void SetName(std::string name) { _name = std::move(name); }
  ObjectId Id() const { return _id; }

  /// Destroys `object` at the end of the current frame (nothing when null or already going).
  static void Destroy(Object* object);
  /// Destroys `object` now: callbacks run, and every Ref to it reads as gone afterwards.
  static void DestroyImmediate(Object* object);

  /// The live object of an id, or null (O(1); here, since every Ref reads through it).
  static Object* Resolve(ObjectId id) {
    const auto& slots = Table().Slots;
    if (id.Index == 0 || id.Index >= slots.size()) return nullptr;
    const Slot& s = slots[id.Index];
    return s.Generation == id.Generation ? s.Live : nullptr;
  }
  /// Every live object of type T, in slot order (restart and diagnostics; not for frames).
  template <class T>
  static std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    ForEachLive([&found](Object* o) {
      if (auto* t = dynamic_cast<T*>(o)) found.push_back(t);
    });
    return found;
  }
  /// Number of live objects (tests and diagnostics).
  static std::size_t LiveCount();
  /// Objects made so far, ever: unchanged means nothing new has appeared since it was last read.
  static std::uint64_t MadeCount();

 protected:
  explicit Object(std::string name);
  /// Does the destruction; the default deletes objects that own themselves (assets).
  virtual void DestroyNow() = 0;
  /// True once destruction has begun (its callbacks may still be running).
  bool BeingDestroyed() const { return _beingDestroyed; }
  void MarkBeingDestroyed() { _beingDestroyed = true; }
  /// Ends the object's existence for every Ref now; its memory is freed later, at a point where
  /// no callback of it can still be on the stack.
  void Retire();

 private:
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
  static ObjectTable& Table() {
    static ObjectTable table;
    return table;
  }

  template <class F>
  static void ForEachLive(F&& f);
  static void ForEachLiveImpl(void (*visit)(void*, Object*), void* context);

  std::string _name;
  ObjectId _id;
  bool _beingDestroyed = false;
  bool _destroyQueued = false;
  bool _retired = false;
  friend class World;
};

template <class F>
void Object::ForEachLive(F&& f) {
  ForEachLiveImpl([](void* ctx, Object* o) { (*static_cast<std::remove_reference_t<F>*>(ctx))(o); }, &f);
}

}  // namespace hopscape
