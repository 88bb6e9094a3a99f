/*
 * Turns each stored palette from the engine's resources into a PaletteAsset, keeping their order.
 */
#include "screen/PaletteAsset.h"

#include "engine/resources/Resources.h"

std::vector<PaletteAsset> LoadPaletteAssets() {
  std::vector<PaletteAsset> out;
  for (const engine::Resources::Palette& p : engine::Resources::LoadPalettes()) out.push_back({p.shades});
  return out;
}
