#pragma once

#include <memory>
#include <optional>

#include "engine/graphics/Image.h"
#include "engine/core/Math.h"
#include "engine/platform/Platform.h"

struct SDL_Renderer;

namespace engine {

class Engine;
class RenderTexture;
class Texture2D;

// Draws scenes with an SDL renderer (a window's, or a software renderer on an offscreen surface).
// Objects are drawn in hierarchy order, the active scene first, through the main camera: mesh renderers
// with their material's "_MainTex", UIImage, RawImage and Text in their rectangles, honouring active flags,
// enabled components, transforms (rotation about z included) and CanvasGroup alpha down the tree.
// Every engine texture gets one SDL texture, uploaded again only when its version() changed; every text one
// texture per string and size (white glyphs, tinted while drawing), freed after some frames unused.
//
// Each frame is first written down as a list of drawing calls, the cheapest SDL has for each thing with the
// same pixels: rectangle fills for axis-aligned untextured quads, copies for axis-aligned textured ones and
// for text, triangles only for rotated, mirrored or other shapes. When the list equals the previous frame's
// nothing is drawn; when the output keeps its pixels between frames (an offscreen surface) only the region
// where the two lists differ is drawn again. A canvas painted by blocks (Texture2D::ApplyRegion) and drawn
// scaled by the software renderer is kept scaled at its size on screen, rescaled only where a block reaches
// with the software stretch's own arithmetic (Stretch), so that a brush stroke redraws a brush-sized part.
// The children of an object with many children are drawn from records of what their drawing read and added, made
// again only for a child whose inputs changed, so still stickers cost a comparison each instead of being worked out.
class Renderer {
public:
  // Takes over the SDL renderer; it is destroyed with this object.
  explicit Renderer(SDL_Renderer* renderer);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  ScreenSize OutputSize() const;
  // Draws one frame into the renderer's output (without presenting it). Returns false when the frame would
  // look exactly like the last one drawn, which then stands.
  bool DrawFrame(Engine& engine);
  // The next frame is drawn whole, changed or not (the output lost its pixels, or a caller wants it drawn).
  void Invalidate();
  // Whether the output keeps what was drawn until the next frame (an offscreen surface does, a window's
  // back buffer does not), so that a frame may draw only what changed.
  void SetOutputKeepsPixels(bool keeps);
  // Draws every quad as triangles and every text as white glyphs tinted by the vertices, always whole: the
  // plain path that the fast ones must match pixel for pixel (tests).
  void SetReferenceDrawing(bool reference);
  // Reads a rectangle of the output (screen pixels, origin bottom-left), bottom row first.
  std::optional<Image> ReadPixels(Rect screenRect);
  // Draws the texture over the whole render texture and reads the result back into its pixels.
  bool Blit(const Texture2D& source, RenderTexture& target);

  // Counters for tests and benchmarks.
  long textureUploads() const;
  long drawnFrames() const;
  // The part of the output the last drawn frame drew (screen pixels, origin bottom-left).
  Rect lastDrawnRegion() const;
  int cachedTextures() const;
  int cachedTexts() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
