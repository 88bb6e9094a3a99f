#pragma once

#include <cstdint>

namespace Tinctor {
class Tinctor;
}

namespace Tinctor::Tools {

// The bucket fills of FloodFillTools, by name.
enum class FillVariant : std::uint8_t {
  FloodFill,
  FloodFillWithTreshold,
  FloodFillMaskOnly,
  FloodFillMaskOnlyWithThreshold,
  FloodFillAutoMaskWithThreshold,
};

// The paint screen's modes and tools, as far as they decide how a fill compares colours.
enum class PaintMode : std::uint8_t { Mandala, Magic, Blank };
enum class PaintTool : std::uint8_t { Fill, Brush, Eraser };

// How the engine's fill switches stand while a tool is in use: the fill a tap would run, whether colours
// compare with paintThreshold (useThreshold), whether the mask bounds the area (useMaskLayerOnly) and whether
// strokes are held in the area under their start (useLockArea).
struct FillChoice {
  PaintMode mode;
  PaintTool tool;
  FillVariant fill;
  bool useThreshold;
  bool useMaskLayerOnly;
  bool useLockArea;
};

// Every mode with every tool. The bucket on a drawing fills the region of the drawing's mask exactly (masks are
// binarised, so a tolerance would add nothing); on blank paper it fills the region of one colour. Brushes keep
// the mask and tolerance switches the bitmap brush gives them but never lock, and the eraser ignores the mask.
inline constexpr FillChoice kFillChoices[] = {
    {PaintMode::Mandala, PaintTool::Fill, FillVariant::FloodFillMaskOnly, false, true, true},
    {PaintMode::Mandala, PaintTool::Brush, FillVariant::FloodFillMaskOnlyWithThreshold, true, true, false},
    {PaintMode::Mandala, PaintTool::Eraser, FillVariant::FloodFill, false, false, false},
    {PaintMode::Magic, PaintTool::Fill, FillVariant::FloodFillMaskOnly, false, true, true},
    {PaintMode::Magic, PaintTool::Brush, FillVariant::FloodFillMaskOnlyWithThreshold, true, true, false},
    {PaintMode::Magic, PaintTool::Eraser, FillVariant::FloodFill, false, false, false},
    {PaintMode::Blank, PaintTool::Fill, FillVariant::FloodFill, false, false, true},
    {PaintMode::Blank, PaintTool::Brush, FillVariant::FloodFill, false, false, false},
    {PaintMode::Blank, PaintTool::Eraser, FillVariant::FloodFill, false, false, false},
};

// Returns the row of the mode and tool.
const FillChoice& ChoiceFor(PaintMode mode, PaintTool tool);
// Sets the engine's useThreshold, useMaskLayerOnly and useLockArea as the row says.
void ApplyChoice(const FillChoice& choice, ::Tinctor::Tinctor& engine);

// The fill the switches select: useSmartFloodFill first, then useThreshold with useMaskLayerOnly.
constexpr FillVariant FillVariantOf(bool useSmartFloodFill, bool useThreshold, bool useMaskLayerOnly) {
  if (useSmartFloodFill) return FillVariant::FloodFillAutoMaskWithThreshold;
  if (useThreshold) return useMaskLayerOnly ? FillVariant::FloodFillMaskOnlyWithThreshold : FillVariant::FloodFillWithTreshold;
  return useMaskLayerOnly ? FillVariant::FloodFillMaskOnly : FillVariant::FloodFill;
}
// The fill the engine's switches select now.
FillVariant FillVariantOf(const ::Tinctor::Tinctor& engine);
// Runs the variant at the seed pixel.
void RunFill(FillVariant variant, std::int32_t x, std::int32_t y, ::Tinctor::Tinctor& engine);

}  // namespace Tinctor::Tools
