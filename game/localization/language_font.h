#pragma once
// Which font a text takes for the current language.
#include <memory>

namespace vx {

class Font;
class Text;

namespace LanguageFont {
// "Fonts/" + the current language, when the game has that font.
std::shared_ptr<Font> standard();
// "Fonts/Russian" when the language is exactly "Russian" (the lever's own rule).
std::shared_ptr<Font> russianOnly();
// Labels made at run time: "fonts/font"; touch labels then try "fonts/" + the language.
std::shared_ptr<Font> label(bool languageFallback);
// Sets the standard font on `text` when there is one; otherwise the scene's font stays.
void apply(Text& text);
}  // namespace LanguageFont

}  // namespace vx
