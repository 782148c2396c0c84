#pragma once
// The pieces the menu screens (main menu, leaderboard, statistics, shop) are built from, in the
// stage's look: the lunar night behind them, dark panels, bold outlined titles and the stage's
// orange buttons. Laid out on the 1920 x 1080 reference canvas; elements anchor to the edges and
// the centre, so a wider screen only spreads them.

#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Fonts.h"

namespace hopscape {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace hopscape

namespace hopscape::content {

namespace ScreenLook {
inline constexpr Color PANEL{0.10f, 0.08f, 0.25f, 0.92f};
inline constexpr Color ROW{0.16f, 0.13f, 0.36f, 0.85f};
inline constexpr Color GOLD{1.0f, 0.86f, 0.42f, 1};
inline constexpr Color TEXT{0.94f, 0.94f, 1.0f, 1};
inline constexpr Color DIM{0.70f, 0.70f, 0.86f, 1};
inline constexpr Color OUTLINE{0.08f, 0.06f, 0.22f, 1};
inline constexpr Color FLAT_BUTTON{0.29f, 0.24f, 0.58f, 1};
inline constexpr Color BADGE{0.93f, 0.22f, 0.27f, 1};
inline constexpr float TITLE_SIZE = 88;
inline constexpr float HEADING_SIZE = 52;
inline constexpr float BODY_SIZE = 38;
inline constexpr float SMALL_SIZE = 30;
}  // namespace ScreenLook

enum class ScreenButtonStyle { Main, Flat };

/// A new scene's canvas with the night sky, stars, moon and earth behind everything.
RectTransform& BuildScreenCanvas();
/// A UI object under `parent`, anchored at `anchor` (fractions of the parent), its pivot there too,
/// placed `position` from it and `size` large.
RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size);
GameObject& AddElement(RectTransform& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size);
/// An element stretched over its whole parent.
GameObject& AddFill(RectTransform& parent, std::string name);
/// A text that takes no pointer; titles are bold and outlined.
Text& AddText(RectTransform& parent, std::string name, std::string_view text, float size, const Color& color,
              Alignment alignment = Alignment::MiddleCenter, FontStyle style = FontStyle::Normal);
Text& AddTitleText(RectTransform& parent, std::string name, std::string_view text, float size = ScreenLook::TITLE_SIZE);
/// A dark rounded panel.
Image& AddPanel(RectTransform& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size);
/// A button with a centred label.
Button& AddScreenButton(RectTransform& parent, std::string name, std::string_view label, ScreenButtonStyle style,
                        Vector2 anchor, Vector2 position, Vector2 size);
/// An image of the sprite at `path`.
Image& AddPicture(RectTransform& parent, std::string name, std::string_view path, Vector2 anchor, Vector2 position,
                  Vector2 size);

/// Calls `method` of `target` on every click of `button` while the target exists.
template <class T>
void OnClick(Button& button, T& target, void (T::*method)());

}  // namespace hopscape::content

#include "platform/ui/Button.h"

template <class T>
void hopscape::content::OnClick(Button& button, T& target, void (T::*method)()) {
  button.OnClick().AddListener([ref = Ref<T>(&target), method] {
    if (T* t = ref.Get()) (t->*method)();
  });
}
