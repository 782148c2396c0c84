#pragma once
// LayoutRebuilder: runs automatic layout over a tree of UI elements (see LayoutInterfaces.h for
// the order of the passes). A layout root is the outermost element of a chain of layout groups:
// rebuilding it settles everything it drives.

namespace hopscape {

class RectTransform;

class LayoutRebuilder {
 public:
  /// Lays out `layoutRoot` and everything its layout groups drive, now. Screens call it after
  /// changing texts when they read sizes in the same frame.
  static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
  /// Queues the layout `rect` belongs to for the rebuild at the end of the frame; many marks
  /// in one frame cost one rebuild.
  static void MarkLayoutForRebuild(RectTransform& rect);
  /// The outermost element above `rect` reached through parents that hold an enabled layout
  /// group (`rect` itself when its parent holds none).
  static RectTransform& FindLayoutRoot(RectTransform& rect);
};

}  // namespace hopscape
