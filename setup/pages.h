// The editor's three pages: their prompts, the fields in the order they are visited, how each
// field shows its setting and turns the typed text back into it, and the drawing of a page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "formats/profile.h"
#include "setup/field_input.h"

namespace setup {

constexpr int kPageCount = 3;
constexpr std::uint8_t kTextAttr = 0x07;   // prompts
constexpr std::uint8_t kValueAttr = 0x0F;  // values and the title bar

// What the editor works on: the settings and the fill-character digit shown on page 3.
struct EditState {
  formats::Profile profile;
  char fill_digit = '2';
};

struct PageField {
  FieldLayout layout;
  int shown_width;  // characters of the value that the page shows
  std::function<std::string(const EditState&)> text;
  // Takes the field's value into the settings; gives the text the field is left showing.
  std::function<std::string(EditState&, const FieldResult&)> take;
};

// The fields of page 1 to 3, in the order the editor visits them.
const std::vector<PageField>& page_fields(int page);

// Clears the screen and draws the page with the current values.
void draw_page(const EditState& s, int page);

}  // namespace setup
