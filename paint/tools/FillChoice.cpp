/*
 * Turns a paint mode and tool into the engine's fill switches, and the switches back into the fill
 * to run. ChoiceFor finds the row and ApplyChoice copies its switches to the engine; FillVariantOf
 * reads the live switches, and RunFill dispatches on a variant.
 */
#include "paint/tools/FillChoice.h"

#include <iterator>

#include "paint/Tinctor.h"
#include "paint/tools/FloodFillTools.h"

namespace Tinctor::Tools {

namespace {

// A row's variant is the one its switches select, so the table cannot name one fill and run another.
constexpr bool RowsAgree() {
  // The table has no column for useSmartFloodFill, so its rows are checked with that switch off.
  for (const FillChoice& c : kFillChoices)
    if (c.fill != FillVariantOf(false, c.useThreshold, c.useMaskLayerOnly)) return false;
  return true;
}
static_assert(RowsAgree());
static_assert(std::size(kFillChoices) == 9, "one row for every mode and tool");

}  // namespace

const FillChoice& ChoiceFor(PaintMode mode, PaintTool tool) {
  for (const FillChoice& c : kFillChoices)
    if (c.mode == mode && c.tool == tool) return c;
  // Reached only by a pair without a row, such as a value cast from outside the enums.
  return kFillChoices[0];
}

void ApplyChoice(const FillChoice& choice, ::Tinctor::Tinctor& engine) {
  // useSmartFloodFill stays as it was; while on, it overrides the row's fill.
  engine.useThreshold = choice.useThreshold;
  engine.useMaskLayerOnly = choice.useMaskLayerOnly;
  engine.useLockArea = choice.useLockArea;
}

FillVariant FillVariantOf(const ::Tinctor::Tinctor& e) {
  return FillVariantOf(e.useSmartFloodFill, e.useThreshold, e.useMaskLayerOnly);
}

void RunFill(FillVariant variant, std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine) {
  switch (variant) {
    case FillVariant::FloodFill: FloodFillTools::FloodFill(x, y, engine); return;
    case FillVariant::FloodFillWithTreshold: FloodFillTools::FloodFillWithTreshold(x, y, engine); return;
    case FillVariant::FloodFillMaskOnly: FloodFillTools::FloodFillMaskOnly(x, y, engine); return;
    case FillVariant::FloodFillMaskOnlyWithThreshold: FloodFillTools::FloodFillMaskOnlyWithThreshold(x, y, engine); return;
    case FillVariant::FloodFillAutoMaskWithThreshold: FloodFillTools::FloodFillAutoMaskWithThreshold(x, y, engine); return;
  }
}

}  // namespace Tinctor::Tools
