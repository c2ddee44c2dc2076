/*
 * Loads a font from XML text into the engine's object list. The font is added first, then each
 * child tag of the first root tag is applied to it as a property by name and value, and it is
 * removed again if any of these throws. Lookup by name accepts only objects of the font class
 * itself, and the picture list gathers each font's picture.
 */
#include "engine/ui/font_engine.h"

#include <string>

#include "engine/core/xml_error.h"
#include "engine/core/xml_parser.h"
#include "engine/ui/ui_error.h"

namespace sw::ui {

void FontEngine::LoadFont(std::string_view text) {
  core::XmlParser document;
  try {
    document.LoadFromText(text);
  } catch (const core::XmlError& error) {
    // Parse errors come out as UiError, tagged with where they arose.
    throw UiError(std::string("[TKepFontEngine.LoadFont] ") + error.what());
  }
  const core::XmlTag* root = document.Tags().empty() ? nullptr : document.Tags().front().get();
  auto font = std::make_unique<Font>();
  Font& added = *font;
  // Added before its properties are set; an empty document leaves a font with no properties in the
  // list.
  const int index = AddObject(std::move(font));
  try {
    if (root == nullptr) return;
    for (const auto& property : root->Tags())
      SetProperty(added, property->Name(), property->Value());
  } catch (...) {
    // A font that failed half-way would draw with half a table.
    DeleteObjectAt(index);
    throw;
  }
}

Font* FontEngine::FindFont(std::string_view name) const {
  NamedObject* found = FindObject(name);
  // Compares the class record exactly, so an object of any other class under the same name gives
  // null.
  return found != nullptr && &found->Class() == &Font::StaticClass() ? static_cast<Font*>(found)
                                                                     : nullptr;
}

std::vector<std::string> FontEngine::GetPictureList() const {
  std::vector<std::string> pictures;
  for (const auto& object : Objects()) {
    const Font* font = FindFont(object->Name());
    // Objects that are not fonts, and fonts with no picture, add nothing.
    if (font != nullptr && !font->Picture().empty()) pictures.push_back(font->Picture());
  }
  return pictures;
}

}  // namespace sw::ui
