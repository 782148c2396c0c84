#pragma once
// The pieces the dialog templates are built from, and their look: a dimmed backdrop over the
// screen, the stage's UI art (the night-violet panel that grows with its text, the gold and the
// violet buttons that sink when pressed), light text. One place for the look, so a restyle
// touches this file only; every dialog built from these pieces wears it.

#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

namespace hopscape {
class GameObject;
class Text;
}  // namespace hopscape

namespace hopscape::content {

/// Colours, and sizes in reference pixels.
namespace DialogLook {
inline constexpr Color BACKDROP{0.02f, 0.02f, 0.07f, 0.72f};
inline constexpr Color PANEL{0.10f, 0.11f, 0.18f, 0.97f};
inline constexpr Color TITLE{1.0f, 0.86f, 0.42f, 1};
inline constexpr Color BODY{0.93f, 0.94f, 0.99f, 1};
inline constexpr Color DIM{0.68f, 0.71f, 0.82f, 1};
/// The colours of the art, for pieces drawn without it.
inline constexpr Color PRIMARY{1.0f, 0.76f, 0.24f, 1};
inline constexpr Color SECONDARY{0.45f, 0.33f, 0.85f, 1};
inline constexpr Color LABEL{1, 1, 1, 1};
inline constexpr Color PRIMARY_LABEL{0.11f, 0.09f, 0.21f, 1};  ///< dark on the gold button
inline constexpr std::string_view PANEL_ART = "Sprites/UI/Panel";
inline constexpr std::string_view PRIMARY_ART = "Sprites/UI/Button";
inline constexpr std::string_view SECONDARY_ART = "Sprites/UI/ButtonSecondary";
inline constexpr std::string_view PRIMARY_PRESSED_ART = "Sprites/UI/ButtonPressed";
inline constexpr std::string_view SECONDARY_PRESSED_ART = "Sprites/UI/ButtonSecondaryPressed";
inline constexpr float PANEL_WIDTH = 1040;
inline constexpr float TITLE_SIZE = 60;
inline constexpr float BODY_SIZE = 38;
inline constexpr float SMALL_SIZE = 30;
inline constexpr float BUTTON_WIDTH = 280;  ///< at least; longer labels widen it
inline constexpr float BUTTON_PADDING = 36;  ///< beside the label
inline constexpr float BUTTON_SPACING = 24;  ///< between buttons; three fit the panel
inline constexpr float BUTTON_HEIGHT = 104;
inline constexpr float LABEL_SIZE = 40;
}  // namespace DialogLook

enum class ButtonStyle { Primary, Secondary };

/// Makes `root` a full-screen dialog: a UI object with its own canvas and a backdrop that keeps
/// the pointer from what lies under it.
void MakeDialogRoot(GameObject& root);
/// The panel in the middle of the dialog: a column that grows with its content.
GameObject& AddPanel(GameObject& root);
/// A row of the panel: centred, wrapping text.
Text& AddTitle(GameObject& panel, std::string name, std::string_view text);
Text& AddBody(GameObject& panel, std::string name, std::string_view text, const Color& color = DialogLook::BODY,
              float size = DialogLook::BODY_SIZE);
/// A picture in the panel at its art's own size.
GameObject& AddPicture(GameObject& panel, std::string name, std::string_view sprite);
/// The row the buttons sit in, centred.
GameObject& AddButtonRow(GameObject& panel);
/// A button with a centred label; `label` receives the label when asked for.
Button& AddButton(GameObject& row, std::string name, std::string_view text, ButtonStyle style,
                  Text** label = nullptr);

/// Makes `button` the one the back key (escape, a controller's B) clicks in its dialog; the
/// dialog's first main button is the confirm key's without asking.
void MarkBackButton(Button& button);

/// Calls `method` of `dialog` on every click of `button` (while the dialog exists).
template <class D>
void Bind(Button& button, D& dialog, void (D::*method)()) {
  button.OnClick().AddListener([target = Ref<D>(&dialog), method] {
    if (D* d = target.Get()) (d->*method)();
  });
}

}  // namespace hopscape::content
