#pragma once
// The stage the physics and character benchmarks share: 500 colliders under one stage object,
// 100 floor tiles, 150 platforms (a third one-way), 50 ramps and 200 trigger hit boxes, spread over
// 200 x 20 units, placed by a seeded generator so every run measures the same stage.

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/SlopeCollider2D.h"

namespace hopscape::bench {

inline float Uniform(Pcg32& rng, float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(rng.Next()) / 4294967296.0f;
}

inline GameObject& Place(Transform& stage, const char* name, float x, float y, int layer) {
  auto& o = GameObject::Create(name, &stage);
  o.SetLayer(layer);
  o.GetTransform().SetLocalPosition({x, y, 0});
  return o;
}

inline void BuildStage(Pcg32& rng) {
  auto& stage = GameObject::Create("Stage").GetTransform();
  for (int i = 0; i < 100; ++i)
    Place(stage, "tile", -99.0f + 2.0f * static_cast<float>(i), -0.5f, Layers::PLATFORMS)
        .AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {2, 1}});
  for (int i = 0; i < 150; ++i)
    Place(stage, "platform", Uniform(rng, -98, 98), Uniform(rng, 3, 19), Layers::PLATFORMS)
        .AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {3, 0.4f}, .OneWay = i % 3 == 0});
  for (int i = 0; i < 50; ++i)
    Place(stage, "ramp", Uniform(rng, -98, 98), Uniform(rng, 3, 19), Layers::DEFAULT)
        .AddComponent<SlopeCollider2D>(SlopeCollider2DDef{.Size = {3, 1}, .RisesToRight = i % 2 == 0});
  for (int i = 0; i < 200; ++i)
    Place(stage, "hitbox", Uniform(rng, -99, 99), Uniform(rng, 0.5f, 19), Layers::ENEMY_VULNERABLE_HITBOX)
        .AddComponent<BoxCollider2D>(BoxCollider2DDef{.Size = {1, 1}, .IsTrigger = true});
}

}  // namespace hopscape::bench
