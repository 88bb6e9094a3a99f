#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/graphics/Collider.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Listeners.h"
#include "paint/BrushSettings.h"
#include "paint/StrokeInput.h"
#include "paint/tools/FillWorkspace.h"

namespace Tinctor {

class PaintUndoManager;
class UStep;

using Bytes = std::vector<std::uint8_t>;

// The paint engine on the canvas object: owns the drawing as RGBA bytes, the mask, lock, clearing and
// undo buffers, the brush buffers and the texture that shows the drawing. Fields are public settings; the brush
// and fill settings are its BrushSettings (settings()); the canvas's pointer handler talks to it as StrokeInput.
class Tinctor : public engine::Component, public BrushSettings, public StrokeInput {
public:
  Tinctor() : BrushSettings(BrushSettings::Engine()) {}
  BrushSettings& settings() { return *this; }
  const BrushSettings& settings() const { return *this; }

  bool drawEnabled = false;
  PaintUndoManager* undoController = nullptr;
  std::int32_t paintLayerMask = 0;
  bool createCanvasMesh = false;
  Bytes lockMaskPixels;
  std::string targetTexture = "_MainTex";
  engine::FilterMode filterMode = engine::FilterMode::Point;
  std::shared_ptr<engine::Texture2D> maskTex;
  std::shared_ptr<engine::Texture2D> customBrush;
  Bytes customBrushBytes;
  std::int32_t customBrushWidthHalf = 0;
  Bytes patternBrushBytes;
  // The picture undo goes back to, as the page was set up. Never changed in place: a new page gets a new buffer,
  // so that films and undo snapshots of an untouched canvas hold this one instead of copies.
  std::shared_ptr<const Bytes> undoPixels = std::make_shared<const Bytes>();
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
  bool multitouchEnabled = false;
  engine::Vector2 pixelUV_older;
  std::vector<engine::Vector2> pixelUV_olders;
  std::int32_t brushSizeTmp = 24;
  bool useSmartFloodFill = false;
  bool drawIntended = false;
  bool floodFillDrawn = false;
  std::shared_ptr<engine::Texture2D> maskToShow;
  // Distance in canvas pixels between the stamps of the brush driver in CustomBrush and Stamp mode, measured
  // along the path the pointer travelled, so a stroke looks the same at every speed. 0 keeps one stamp per frame
  // with line walks between frames.
  float strokeSpacing = 0;
  // With strokeSpacing: the stamps' colour runs through the rainbow along the stroke, starting at the hue of
  // paintColor; one turn every rainbowLength pixels.
  bool rainbowStroke = false;
  float rainbowLength = 480;
  // With strokeSpacing: small sparkles (DrawSparkle) scattered over the stroke, at places that follow from the
  // stroke alone, so the same input gives the same glitter.
  bool glitterStroke = false;
  // Memory the fills reuse between calls (paint/tools/FillWorkspace.h); it holds nothing of the picture.
  Tools::FillWorkspace fillWorkspace;
  // Called after a tap of the fill tool filled a region.
  engine::Listeners<> filled;
  // Called when a stroke in Stamp mode lays its first stamp: once a stroke, however many stamps follow.
  engine::Listeners<> stamped;

  // Canvas and buffers.
  void Start() override { InitializeEverything(); }
  // Called once at start-up: sizes the canvas, creates tex and the buffers, clears the canvas, reads the brush.
  void InitializeEverything();
  // Builds a four-vertex quad over the object's rectangle in its own units and adds a mesh collider for it.
  void CreateCanvasQuad();
  // Installs a drawing as the canvas (and the undo base picture); always returns true.
  bool SetDrawingTexture(const std::shared_ptr<engine::Texture2D>& texture);
  // The same, with the filter mode of the new tex.
  bool SetMandalaTexture(const std::shared_ptr<engine::Texture2D>& texture, engine::FilterMode mode);
  // Reads a mask image into maskPixels at full colour; always returns true.
  bool SetDrawingMask(const std::shared_ptr<engine::Texture2D>& texture);
  // Reads a binarised mask into maskPixels and shows it on the first child's raw image; always returns true.
  bool SetMandalaMask(const std::shared_ptr<engine::Texture2D>& texture, engine::FilterMode mode);
  // Turns on the mask image and the lock area, reads maskTex and binds it as "_MaskTex".
  void SetMaskTextureMode();
  // Reads maskTex into maskPixels at canvas size.
  void ReadMaskImage();
  // Copies the material's picture into tex and into clearPixels.
  void ReadClearingImage();
  // Clears the canvas to the clearing image, or to clearColor without one, and uploads it.
  void ClearImage();
  // Copies clearPixels into pixels and uploads them.
  void ClearImageWithImage();
  // Uploads pixels into tex when textureNeedsUpdate is set, once per change: only the area the rasterisers and
  // fills marked since the last upload, or everything when something else changed the pixels.
  void UpdateTexture();
  // Called by the rasterisers and fills with the pixels they may change (inclusive bounds, clipped here).
  void MarkChanged(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
  // Sends the whole of pixels to tex now (undo and redo change everything).
  void UploadWholeTexture();
  // Returns true when |a - b| <= paintThreshold.
  bool CompareThreshold(std::uint8_t a, std::uint8_t b) const;
  // Copies undoPixels to the front of destination.
  void CopyUndoPixels(Bytes& destination) const;
  // undoPixels while undo is on and the canvas still equals it, so a copy of the canvas can share it; else nothing.
  std::shared_ptr<const Bytes> UnchangedBasePicture() const;

  // Brush configuration. Colours are clamped to 0..1 and rounded to bytes; texels read from images are truncated.
  // Switches to a bitmap brush: brushSize becomes the image's width; one argument sets all three lock switches.
  bool SetBitmapBrush(const std::shared_ptr<engine::Texture2D>& brushTexture, BrushProperties brushType,
                      bool isAditiveBrush, bool brushCanDrawOnBlack, engine::Color brushColor, bool usesLockMasks,
                      bool useBrushAlpha, const std::shared_ptr<engine::Texture2D>& brushPattern);
  // Switches to a vector brush: a disc of radius sizeX, or a rectangle sizeY wide and sizeX high.
  bool SetVectorBrush(VectorBrush type, std::int32_t sizeX, std::int32_t sizeY, engine::Color brushColor,
                      const std::shared_ptr<engine::Texture2D>& pattern, bool isAditiveBrush, bool brushCanDrawOnBlack,
                      bool usesLockMasks, bool useBrushAlpha);
  // Switches to the fill bucket; the fill's other switches stay as they are.
  bool SetFloodFIllBrush(engine::Color floodColor, bool usesLockMasks);
  // Switches to the line brush, with an optional pattern for its core and an image for its edge.
  void SetLineBrush(std::int32_t sizeOfBrush, std::int32_t edgeSize, engine::Color color,
                    const std::shared_ptr<engine::Texture2D>& lineCorePattern,
                    const std::shared_ptr<engine::Texture2D>& lineEdgePattern);
  // Reads customBrush into customBrushBytes row by row; does nothing without a brush image.
  void ReadCurrentCustomBrush();
  // Reads the tile into patternBrushBytes column by column; does nothing without a tile.
  void ReadCurrentCustomPattern(const std::shared_ptr<engine::Texture2D>& patternTexture);

  // Marks the lock area around pixel (x, y) with the lock-area fill the switches choose.
  void CreateAreaLockMask(std::int32_t x, std::int32_t y);

  // Stroke drivers. They find the canvas pixel under the pointer by a ray cast, draw only through the recording
  // path (paint/undo/StrokeRecorder.h) so that undo gives back exactly what they painted, and hand each finished
  // stroke to undoController. They see the pointer only through the frame they are handed.

  // The pointer in one frame, as the drivers see it.
  struct PointerFrame {
    // Mouse button 0 (on a touch screen the first finger, which the input reports as button 0).
    bool pressed = false;
    bool held = false;
    bool released = false;
    engine::Vector3 screenPoint;
    // Every finger on the screen, in the input's order.
    std::span<const engine::Touch> touches;
    int touchCount() const { return static_cast<int>(touches.size()); }
    bool firstTouchStationary() const { return !touches.empty() && touches[0].phase == engine::TouchPhase::Stationary; }
    // The input's state of this frame.
    static PointerFrame Of(const engine::Input& input);
  };
  // Every frame while drawEnabled: reads the pointer once and hands it to TouchPaint, MousePaint2 (line brush) or
  // MousePaint3, then uploads once.
  void Update() override;
  // The brush driver of the single pointer: stamps, connecting lines, spaced stamps, the lock area at press.
  void MousePaint3(const PointerFrame& pointer);
  // The line driver of the single pointer; brushSize holds the widened size from press to release.
  void MousePaint2(const PointerFrame& pointer);
  // The multi-touch driver: each finger paints its own stroke; the fingers of a gesture share one step.
  void TouchPaint(const PointerFrame& pointer);
  // The fill of a tap in fill mode at the canvas pixel under the screen point, uploaded at once.
  void DrawOnPointerUp(engine::Vector3 screenPoint);
  // Returns true when the canvas pixel under the screen position belongs to the lock area.
  bool IsRaycastInsideMask(engine::Vector3 screenPosition);

  // StrokeInput, for the canvas's pointer handler.
  bool TapPaints() const override { return drawMode == DrawMode::FloodFill; }
  void ArmStroke() override { drawEnabled = true; }
  void SetStrokeIntended(bool intended) override { drawIntended = intended; }
  void Tap(engine::Vector2 screenPoint) override { DrawOnPointerUp({screenPoint.x, screenPoint.y, 0}); }

  // Casts the canvas ray from the main camera through the screen point into hit; true when it hits this canvas.
  bool CanvasRaycast(engine::Vector3 screenPoint);
  // The canvas position of hit in pixel units, not rounded.
  engine::Vector2 HitCanvasPosition() const;
  // Pixel coordinate of a canvas position component: truncated toward zero.
  static std::int32_t PixelOf(float v);
  // Log text of a draw mode: its enumerator name, or its number when it has none.
  static std::string DrawModeName(DrawMode mode);

private:
  void BrushStamp();
  // The stamp of draw mode Default at (x, y): the pattern circle, the rectangle or the circle by brush mode
  // and vector brush; nothing for the other brush modes.
  void DefaultModeStamp(std::int32_t x, std::int32_t y);
  void Connect();
  // Record::StartStep with the type the single-pointer drivers give the current draw mode.
  void StartStrokeStep();
  void RecordPosition(engine::Vector2 position);
  // The line brush's discs and its segment from old to cur, repainting older..old (edge first, core on top).
  void EdgeDisc(engine::Vector2 at);
  void CoreDisc(engine::Vector2 at);
  void LineSegment(engine::Vector2 cur, engine::Vector2 old, engine::Vector2 older);
  // brushSize + lineEdgeSize while a line stroke lasts; a release or a gesture end without a widening in effect
  // leaves brushSize alone, and a size set meanwhile is not undone.
  // Returns false when the widening is already in effect.
  bool WidenLine();
  void RestoreLine(std::int32_t setSize);
  // The spaced stroke of strokeSpacing: the first stamp at the stroke's start, then one every strokeSpacing along
  // each segment the pointer moved.
  void SpacedStrokeStart(engine::Vector2 at);
  void SpacedStrokeSegment(engine::Vector2 from, engine::Vector2 to);
  void SpacedStamp(engine::Vector2 at);
  // Stamp mode, once a stamp went down at `at`: the stroke's first stamp raises stamped, and every one is recorded.
  void StampLanded(engine::Vector2 at);
  // On release: the sparkles still owed to the last stamps.
  void SpacedStrokeEnd();
  // How many stamps behind the brush a sparkle goes down; the sparkle of stamp k of the stroke.
  std::uint32_t SparkleLag() const;
  void Sparkle(std::uint32_t stamp);
  void TouchStamp(std::int32_t finger, bool catchUp);
  bool TouchRaycast(const engine::Touch& t);
  void EnsureFingerSlots();

  // A rectangle of canvas pixels, inclusive; empty when x1 < x0.
  struct Area {
    std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0 || y1 < y0; }
    void Add(const Area& a);
  };
  // Finds the pixels of the area whose alpha is not 255.
  Area TranslucentIn(const Area& area) const;
  // tex shows pixels as they are now: forget the changed area, learn whether the picture is opaque.
  void NoteWholeUpload();

  Area changed_;      // changed by the rasterisers and fills since the last upload
  Area translucent_;  // holds every pixel whose alpha is not 255 (it may be larger than needed)
  const std::uint8_t* uploadedPixels_ = nullptr;  // the buffer and texture of the last whole upload
  const engine::Texture2D* uploadedTex_ = nullptr;

  bool strokeStamped_ = false;  // the stroke under way has laid a stamp
  bool lineWidened_ = false;
  std::int32_t widenedSize_ = 0;
  bool fingerIdWarned_ = false;

  bool spacedOpen_ = false;      // a spaced stroke has started and placed its first stamp
  bool spacedWaiting_ = false;   // Stamp mode: the first stamp waits until the pointer leaves the last one
  float spacedCarry_ = 0;        // distance travelled since the last stamp
  float spacedTravel_ = 0;       // distance travelled since the stroke began
  std::uint32_t spacedStamps_ = 0;
  std::uint32_t spacedSeed_ = 0;
  engine::Vector2 spacedPress_;  // where the pointer went down (or came back onto the canvas)
  static constexpr std::uint32_t kSparkleLag = 16;
  engine::Vector2 spacedPlaces_[kSparkleLag];  // the places of the last stamps, by stamp number
};

}  // namespace Tinctor
