#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"
#include "paint/Tinctor.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

class SubMenusController;

// Prepares the paint engine when the paint screen opens (paper, the chosen drawing as mask, the game mode's
// filter and overlay) and turns the choices of colour, shade, brush family and size into engine settings.
// Lives on "PaintSetUpManager".
class PaintSetUp : public engine::Component {
public:
  using Family = std::vector<std::shared_ptr<engine::Sprite>>;

  // The paper: 1024 x 1024 of this colour; the colour in use when the screen opens.
  static constexpr int kPaperSize = 1024;
  static constexpr engine::Color32 kPaperColor{229, 226, 174, 255};
  static constexpr engine::Color32 kStartColor{255, 197, 197, 255};
  // Families from this index on draw in CustomBrush mode, the ones before it in Stamp mode.
  static constexpr int kFirstCustomBrushFamily = 6;
  // Size steps of a family (sprites, largest first) and of the slider (0 .. kSizeSteps - 1).
  static constexpr int kSizeSteps = 5;
  // The family whose round image the eraser takes, and the families that paint a rainbow and glitter.
  static constexpr int kEraserFamily = 4;
  static constexpr int kRainbowFamily = 10;
  static constexpr int kGlitterFamily = 11;

  Tinctor::Tinctor* paintEngine = nullptr;
  // The side menus, set by the scene: their shade strip and palettes.
  SubMenusController* subMenus = nullptr;
  engine::Slider* brushSize = nullptr;
  Family bmp1, bmp2, bmp3, bmp4, bmp5, bmp6, bmp7, bmp8, bmp9, bmp10, bmp11, bmp12;
  std::shared_ptr<engine::Texture2D> currentBrush;
  std::vector<Family> bmps;
  engine::Color currentColor;
  engine::GameObject* currentShade = nullptr;
  Tinctor::DrawMode currentDrawMode = Tinctor::DrawMode::Stamp;
  std::int32_t bmpsIndex = 0;
  std::int32_t bmpIndex = 0;
  bool maskForBrush = false;
  // The eraser is the tool in use: the size slider sizes it and the families wait for the brush tool.
  bool erasing = false;

  // Called once: gathers the families, takes the brush of family 0 at the slider's size, starts on the fill
  // bucket in the start colour and sets the canvas up for the game mode.
  void Start() override;

  // Clears the canvas to fresh paper in the engine's filter mode.
  void SetUpQuadPaint();
  // Returns a new texture of the size filled with c, point filtered.
  static std::shared_ptr<engine::Texture2D> GenerateColoredTex(int width, int height, engine::Color c);

  // The fill tool in the current colour, honouring the drawing's lines.
  void SetUpFloodFillBrush();
  // The brush tool with the current brush and colour.
  void SetUpBitmapBrush();
  // The eraser at the slider's size: gives the paper back, under the drawing's lines too.
  void SetUpEraser();
  // Shows palette index in the shade strip and takes the same shade position from it.
  void ChangePalette(int index);
  // Makes the shade button go the colour in use; a locked shade gives shade 0 of the strip instead.
  void ChangeColor(engine::GameObject* go);
  // Chooses brush family index (0 to 9) at the current size.
  void ChangeBitmap(int index);
  // Reads the size step from the slider (its value truncated toward zero).
  void UpdateBmpIndex();
  // Takes the brush of the current family and size step and switches to the brush tool.
  void UpdateBrushSize();
  void EnableDrawing();

  // Sets the canvas up for GlobalVariables::gameMode: filter, paper, mask, mask-only switch and overlay.
  void SelectGameMode();

private:
  SubMenusController* SubMenus() const;
  // The brush sprite of the current family and size step as a readable texture; nothing (logged) when the
  // family lacks it.
  std::shared_ptr<engine::Texture2D> BrushForCurrentSize() const;
  std::shared_ptr<engine::Texture2D> BrushFor(int family) const;
  // How the current family lays its stamps down: spacing along the stroke, blending, rainbow and glitter.
  void ApplyFamilyStyle();
  void SetUpBlankPaper();
};
