#pragma once
// ITriggerListener: what a component implements to hear trigger overlaps of the colliders on its
// own object. The physics world finds listeners on the collider's object when it delivers, so a
// component added at any time hears the next notification.

namespace hopscape {

class Collider2D;

class ITriggerListener {
 public:
  virtual ~ITriggerListener() = default;
  /// A collider on this object and `other` began to overlap, one of them being a trigger. Called
  /// after the physics step that found it.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  /// They stopped overlapping, or one of them left the physics world (disabled, its object
  /// deactivated or destroyed). `other` may already be destroyed when a listener earlier in the
  /// same delivery destroyed it: its Ref then reads as gone, but it may still be read until the
  /// frame ends.
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace hopscape
