#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace Tinctor {

class PaintUndoManager;
class UStep;

enum class DrawMode : std::int32_t { Default = 0, CustomBrush = 1, FloodFill = 2, Pattern = 3, Stamp = 4 };
enum class BrushProperties : std::int32_t { Clear = 0, Default = 1, Simple = 2, Pattern = 3 };
enum class VectorBrush : std::int32_t { Circle = 0, Rectangular = 1 };

using Bytes = std::vector<std::uint8_t>;

// The paint engine on the canvas object: owns the drawing as RGBA bytes, the mask, lock, clearing and
// undo buffers, the brush buffers and the texture that shows the drawing. Fields are public settings.
class Tinctor : public engine::Component {
public:
  bool drawEnabled = false;
  PaintUndoManager* undoController = nullptr;
  BrushProperties brushMode = BrushProperties::Default;
  std::int32_t paintLayerMask = 0;
  bool createCanvasMesh = false;
  bool connectBrushStokes = true;
  engine::Color32 paintColor{255, 0, 0, 255};
  std::int32_t brushSize = 24;
  bool useAdditiveColors = true;
  float brushAlphaStrength = 0.5f;
  DrawMode drawMode = DrawMode::CustomBrush;
  bool useLockArea = false;
  bool useMaskLayerOnly = false;
  bool useThreshold = false;
  std::uint8_t paintThreshold = 128;
  Bytes lockMaskPixels;
  bool canDrawOnBlack = true;
  std::string targetTexture = "_MainTex";
  engine::FilterMode filterMode = engine::FilterMode::Point;
  engine::Color32 clearColor{255, 255, 255, 255};
  bool useMaskImage = false;
  std::shared_ptr<engine::Texture2D> maskTex;
  std::shared_ptr<engine::Texture2D> customBrush;
  bool useCustomBrushAlpha = true;
  Bytes customBrushBytes;
  std::int32_t customBrushWidth = 0;
  std::int32_t customBrushHeight = 0;
  std::int32_t customBrushWidthHalf = 0;
  Bytes patternBrushBytes;
  std::int32_t customPatternWidth = 0;
  std::int32_t customPatternHeight = 0;
  Bytes undoPixels;
  bool undoEnabled = false;
  std::shared_ptr<UStep> drawUndoStep;
  Bytes pixels;
  Bytes maskPixels;
  Bytes clearPixels;
  std::shared_ptr<engine::Texture2D> tex;
  std::int32_t texWidth = 0;
  std::int32_t texHeight = 0;
  engine::Touch touch;
  engine::RaycastHit hit;
  bool wentOutside = false;
  bool usingClearingImage = false;
  engine::Vector2 pixelUV;
  engine::Vector2 pixelUVOld;
  std::vector<engine::Vector2> pixelUVs;
  std::vector<engine::Vector2> pixelUVOlds;
  engine::Vector2 pixelUVStamp{5000, 5000};
  bool textureNeedsUpdate = false;
  std::shared_ptr<engine::Texture2D> pattenTexture;
  engine::Transform* raySource = nullptr;
  bool useAlternativeRay = false;
  bool multitouchEnabled = false;
  bool isLinePaint = false;
  std::int32_t lineEdgeSize = 0;
  engine::Vector2 pixelUV_older;
  std::vector<engine::Vector2> pixelUV_olders;
  VectorBrush vectorBrushType = VectorBrush::Circle;
  bool isPatternLine = false;
  std::int32_t brushSizeTmp = 24;
  bool useSmartFloodFill = false;
  bool drawIntended = false;
  bool floodFillDrawn = false;
  std::shared_ptr<engine::Texture2D> maskToShow;

  // Canvas and buffers.
  void Start() override { InitializeEverything(); }
  void InitializeEverything();
  void CreateCanvasQuad();
  bool SetDrawingTexture(const std::shared_ptr<engine::Texture2D>& texture);
  bool SetMandalaTexture(const std::shared_ptr<engine::Texture2D>& texture, engine::FilterMode mode);
  bool SetDrawingMask(const std::shared_ptr<engine::Texture2D>& texture);
  bool SetMandalaMask(const std::shared_ptr<engine::Texture2D>& texture, engine::FilterMode mode);
  void SetMaskTextureMode();
  void ReadMaskImage();
  void ReadClearingImage();
  void ClearImage();
  void ClearImageWithImage();
  void UpdateTexture();
  bool CompareThreshold(std::uint8_t a, std::uint8_t b) const;
  void CopyUndoPixels(Bytes& destination) const;

  // Marks the lock area around pixel (x, y) with the lock-area fill the switches choose.
  void CreateAreaLockMask(std::int32_t x, std::int32_t y);
};

}  // namespace Tinctor
