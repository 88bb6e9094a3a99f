#pragma once

#include <optional>
#include <string>

#include "contentgen/Image.h"

namespace contentgen {

// Renders the SVG file at path with librsvg into a size x size image on transparency, its
// drawn part scaled to fill the square less margin on every side and centred. The art is
// drawn at its final scale, so edges stay sharp at any size. Empty (logged) when the file
// is missing, malformed or draws nothing.
std::optional<Image> RenderSvg(const std::string& path, int size, int margin);

}  // namespace contentgen
