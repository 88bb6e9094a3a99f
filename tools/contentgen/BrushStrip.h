#pragma once

#include <vector>

#include "contentgen/Geometry.h"
#include "contentgen/Glyphs.h"
#include "contentgen/Image.h"

namespace contentgen {

// How far apart the paint screen puts a family's stamps, as a share of the brush width; the
// screen's own table holds the same numbers.
float FamilySpacing(int family);
// "heart", "star", ... "glitter"; empty for an unknown family.
const char* BrushFamilyName(int family);

// Where the paint screen stamps a brush for a pointer seen at `pointer`, one place a frame:
// the first stamp where the stroke starts, then one every `spacing` pixels along the path the
// pointer travelled, however far it moved in a frame (at least a pixel apart).
std::vector<Vec2> SpacedStamps(const std::vector<Vec2>& pointer, double spacing);

// The review strip of every brush family: each one painted along a slow and a fast stroke on
// the paper, a row a family, captioned with its name.
Image MakeBrushStrip(const GlyphRenderer& font);

}  // namespace contentgen
