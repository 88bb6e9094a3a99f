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
// Every engine texture gets one SDL texture, uploaded again only when its version() changed.
class Renderer {
public:
  // Takes over the SDL renderer; it is destroyed with this object.
  explicit Renderer(SDL_Renderer* renderer);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  ScreenSize OutputSize() const;
  // Draws one frame into the renderer's output (without presenting it).
  void DrawFrame(Engine& engine);
  // Reads a rectangle of the output (screen pixels, origin bottom-left), bottom row first.
  std::optional<Image> ReadPixels(Rect screenRect);
  // Draws the texture over the whole render texture and reads the result back into its pixels.
  bool Blit(const Texture2D& source, RenderTexture& target);

  // Counters for tests and benchmarks.
  long textureUploads() const;
  int cachedTextures() const;
  int cachedTexts() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
