#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace hopscape {

namespace {

bool SameFacts(const ScreenFacts& a, const ScreenFacts& b) {
  return a.Width == b.Width && a.Height == b.Height && a.SafeArea == b.SafeArea && a.Dpi == b.Dpi;
}

}  // namespace

UISystem::UISystem(World& world) : _world(world) {
  _hook = _world.Loop().AddHook(FramePhase::EndOfFrame, [this] { Update(); });
}

UISystem::~UISystem() { _world.Loop().RemoveHook(_hook); }

UISystem* UISystem::Find() {
  World* world = World::TryCurrent();
  return world ? world->Find<UISystem>() : nullptr;
}

UISystem& UISystem::Current() { return World::Current().GetSystem<UISystem>(); }

void UISystem::QueueLayoutRoot(RectTransform& layoutRoot) {
  const Ref<GameObject> root(&layoutRoot.GetGameObject());
  if (std::find(_queued.begin(), _queued.end(), root) == _queued.end()) _queued.push_back(root);
}

void UISystem::SyncScreen(bool force) {
  const ScreenFacts screen = Screen::Facts();
  if (!force && _appliedOnce && SameFacts(screen, _applied)) return;
  _applied = screen;
  _appliedOnce = true;
  for (Canvas* canvas : _canvases.Items()) canvas->Apply(screen);
}

void UISystem::Update() {
  SyncScreen();

  for (LayoutGroup* group : _layoutGroups.Items())
    if (group->NeedsLayout())
      if (RectTransform* rect = RectTransform::Of(group->GetGameObject())) QueueLayoutRoot(LayoutRebuilder::FindLayoutRoot(*rect));

  // Swapped out: a rebuild may mark again (a text whose size a fitter changed), which waits
  // for the next frame instead of looping here.
  _rebuilding.swap(_queued);
  _queued.clear();
  // Roots never drive one another: a root's parent holds no layout group, and a rebuild only
  // goes down through groups.
  for (const Ref<GameObject>& queued : _rebuilding) {
    GameObject* root = queued.Get();
    if (!root || !root->ActiveInHierarchy()) continue;
    if (RectTransform* rect = RectTransform::Of(*root)) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  }
  _rebuilding.clear();

  // Listeners of a scroll view may disable or destroy scroll views: walk a copy, by Ref.
  _scrollWalk.assign(_scrollRects.Items().begin(), _scrollRects.Items().end());
  for (const Ref<ScrollRect>& scroll : _scrollWalk)
    if (ScrollRect* s = scroll.Get(); s && s->IsActiveAndEnabled()) s->Refresh();
  _scrollWalk.clear();
}

}  // namespace hopscape
