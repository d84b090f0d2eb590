// Text inside XML and HTML markup (the chart's SVG, the web page): its special characters as
// entities, so that any text stands as text.
#pragma once

#include <string>
#include <string_view>

namespace reports {

// "&", "<", ">" and the double quote as entities; everything else as it is.
std::string xml_escaped(std::string_view text);

}  // namespace reports
