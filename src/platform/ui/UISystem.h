#pragma once
// UISystem: the world's UI bookkeeping. It knows the enabled canvases, graphics, layout groups
// and scroll views (dense lists the components join in OnEnable and leave in OnDisable), keeps
// the layouts waiting for a rebuild, and does the UI's work once per frame in the EndOfFrame
// phase, after deferred destruction and before rendering:
//   1. canvases follow a changed screen;
//   2. layout groups whose children or size changed since their last layout ask for a rebuild;
//   3. every waiting layout is rebuilt, each root once;
//   4. scroll views keep their content in bounds and report a changed position.

#include <cstddef>
#include <span>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/render/Screen.h"

namespace hopscape {

class Canvas;
class Graphic;
class LayoutGroup;
class RectTransform;
class ScrollRect;

/// A dense list of components; each member keeps its slot so leaving is O(1). Order is not kept.
template <class T>
class UIRegistry {
 public:
  /// Adds `item`, writing its slot into `slot` (nothing when it is in already).
  void Add(T& item, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(_items.size());
    _items.push_back(&item);
    _slots.push_back(&slot);
  }
  /// Removes the member whose slot is `slot` and sets the slot to -1.
  void Remove(int& slot) {
    if (slot < 0 || slot >= static_cast<int>(_items.size())) return;
    const auto last = _items.size() - 1;
    _items[static_cast<std::size_t>(slot)] = _items[last];
    _slots[static_cast<std::size_t>(slot)] = _slots[last];
    *_slots[static_cast<std::size_t>(slot)] = slot;
    _items.pop_back();
    _slots.pop_back();
    slot = -1;
  }
  /// The members, in no particular order.
  std::span<T* const> Items() const { return _items; }
  std::size_t Size() const { return _items.size(); }

 private:
  std::vector<T*> _items;
  std::vector<int*> _slots;
};

class UISystem final : public WorldSystem {
 public:
  /// Hooks into the world's EndOfFrame phase. Built by World::GetSystem.
  explicit UISystem(World& world);
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  /// The current world's system, built on first use.
  static UISystem& Current();
  /// The current world's system if it has one (never builds one: safe while tearing down).
  static UISystem* Find();

  /// The enabled components of each kind (components join and leave them themselves).
  UIRegistry<Canvas>& Canvases() { return _canvases; }
  UIRegistry<Graphic>& Graphics() { return _graphics; }
  UIRegistry<LayoutGroup>& LayoutGroups() { return _layoutGroups; }
  UIRegistry<ScrollRect>& ScrollRects() { return _scrollRects; }

  /// Queues `layoutRoot` for the rebuild at the end of this frame (once, however often asked).
  void QueueLayoutRoot(RectTransform& layoutRoot);
  /// Layout roots waiting for the end of the frame (tests and diagnostics).
  std::size_t QueuedLayoutRoots() const { return _queued.size(); }

  /// Applies the screen to every root canvas when it changed since it was last applied, or
  /// always with `force`. The input phase and the end of the frame call it.
  void SyncScreen(bool force = false);

  /// The end-of-frame work (see the top of this file). The frame loop calls it; tests and
  /// benchmarks may call it between frames.
  void Update();

 private:
  World& _world;
  int _hook = 0;
  UIRegistry<Canvas> _canvases;
  UIRegistry<Graphic> _graphics;
  UIRegistry<LayoutGroup> _layoutGroups;
  UIRegistry<ScrollRect> _scrollRects;
  std::vector<Ref<GameObject>> _queued;
  std::vector<Ref<GameObject>> _rebuilding;
  std::vector<Ref<ScrollRect>> _scrollWalk;
  ScreenFacts _applied;
  bool _appliedOnce = false;
};

}  // namespace hopscape
