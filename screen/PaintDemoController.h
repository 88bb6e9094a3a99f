#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/graphics/Texture.h"

namespace engine {
class GameObject;
}

namespace Tinctor {
class Tinctor;
class PaintUndoManager;
}  // namespace Tinctor

// The engine demo screen's driver: each public operation is bound to one button and calls the paint engine's
// setters with fixed example values, showing how they are meant to be combined. The references and textures
// are set by the scene before start.
class PaintDemoController : public engine::Component {
public:
  Tinctor::Tinctor* paintEngine = nullptr;
  std::shared_ptr<engine::Texture2D> paintSurface;
  std::shared_ptr<engine::Texture2D> maskTexture;
  std::shared_ptr<engine::Texture2D> brushExample1;
  std::shared_ptr<engine::Texture2D> brushExample2;
  std::shared_ptr<engine::Texture2D> brushExample3;
  std::shared_ptr<engine::Texture2D> patternExample1;
  std::shared_ptr<engine::Texture2D> patternExample2;
  std::shared_ptr<engine::Texture2D> patternExample3;
  std::shared_ptr<engine::Sprite> patternSprite;
  std::shared_ptr<engine::Sprite> patternSprite2;

private:
  bool lockMode = false;

public:
  Tinctor::PaintUndoManager* undoManager = nullptr;
  std::shared_ptr<engine::Texture2D> unreadableTex2D;
  engine::GameObject* rotatedTextureDisplay = nullptr;
  float rotationAngle = 32;

  // Called once before the first frame: makes patternExample2 from patternSprite2 and resets the canvas.
  void Start() override;

  // Empties the undo history and its snapshot files, then installs paintSurface again.
  void DoReset();
  // Installs paintSurface with every lock switch off and drawing enabled.
  void SetUpQuadPaint();
  // A blue bitmap brush from brushExample1: plain, with a pattern from patternSprite, with patternExample2.
  void SetUpBitmapBrushType1();
  void SetUpBitmapBrushType2();
  void SetUpBitmapBrushType3();
  // A red rectangle 128 wide and 32 high.
  void SetUpVectorBrushType();
  // A patterned rectangle 32 wide and 128 high.
  void SetUpVectorBrushType2();
  // A blue fill bucket that does not start on black.
  void SetUppFlooodFillBrush();
  // A red line brush of size 10, plain or with a core pattern from patternSprite.
  void DrawLine2();
  void DrawLine3();
  // Switches the lock mask maskTexture on (all three lock switches) or off again.
  void ToogleLockMask();
  // Switches the multi-touch driver on or off; brush strokes are connected either way.
  void ToogleMultitouch();
  void DoUndo();
  void DoRedo();
  // Reads unreadableTex2D back through the renderer and installs the copy as paintSurface.
  void ReadUnreadableTex();
  // Shows paintSurface rotated by rotationAngle in the raw image of rotatedTextureDisplay.
  void RotateTexture();

  // Returns true while the lock mask is switched on.
  bool IsLockModeOn() const { return lockMode; }

private:
  // Logs which reference an operation misses; the operation then does nothing.
  bool HasEngine(const char* operation) const;
  bool HasUndoManager(const char* operation) const;
  // The texture of a sprite through its texture rectangle; nothing (logged) without a sprite.
  std::shared_ptr<engine::Texture2D> PatternFrom(const std::shared_ptr<engine::Sprite>& sprite,
                                                 const char* what) const;
};
