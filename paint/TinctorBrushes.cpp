/*
 * Switches the paint engine between bitmap, vector, fill and line brushes by writing the shared
 * brush settings. Each setter changes only the fields its brush needs, so whatever it leaves out
 * carries over from the brush before. Brush and pattern images are unpacked into byte buffers by
 * the two reading methods, the brush row by row and the pattern column by column. The reading
 * methods also set the matching width and height fields, so setters that want other sizes write
 * them afterwards.
 */
#include <vector>

#include "engine/core/Log.h"
#include "paint/Tinctor.h"

namespace Tinctor {

namespace {

std::size_t BufferSize(int width, int height) {
  return width > 0 && height > 0 ? std::size_t{4} * static_cast<std::size_t>(width) * static_cast<std::size_t>(height)
                                 : 0;
}

// For image texels only; paint colours go through ToColor32 instead.
void StoreTruncated(const engine::Color& c, std::uint8_t* p) {
  p[0] = engine::FloatToByteTruncated(c.r);
  p[1] = engine::FloatToByteTruncated(c.g);
  p[2] = engine::FloatToByteTruncated(c.b);
  p[3] = engine::FloatToByteTruncated(c.a);
}

}  // namespace

// Leaves drawMode as it is, unlike the vector and fill setters, so after a fill brush the caller
// has to choose the mode itself.
bool Tinctor::SetBitmapBrush(const std::shared_ptr<engine::Texture2D>& brushTexture, BrushProperties brushType,
                             bool isAditiveBrush, bool brushCanDrawOnBlack, engine::Color brushColor,
                             bool usesLockMasks, bool useBrushAlpha,
                             const std::shared_ptr<engine::Texture2D>& brushPattern) {
  // Without an image the previous brush and its size stay; the other settings still apply.
  if (brushTexture) {
    customBrush = brushTexture;
    brushSize = brushTexture->width();
    ReadCurrentCustomBrush();
  } else {
    engine::Log::Error("TNC: SetBitmapBrush without a brush image, the previous brush image stays");
  }
  brushMode = brushType;
  useAdditiveColors = isAditiveBrush;
  canDrawOnBlack = brushCanDrawOnBlack;
  paintColor = engine::ToColor32(brushColor);
  useLockArea = usesLockMasks;
  useMaskLayerOnly = usesLockMasks;
  useThreshold = usesLockMasks;
  useCustomBrushAlpha = useBrushAlpha;
  // Without a tile the previous pattern bytes remain loaded.
  if (brushPattern) ReadCurrentCustomPattern(brushPattern);
  isLinePaint = false;
  return true;
}

bool Tinctor::SetVectorBrush(VectorBrush type, std::int32_t sizeX, std::int32_t sizeY, engine::Color brushColor,
                             const std::shared_ptr<engine::Texture2D>& pattern, bool isAditiveBrush,
                             bool brushCanDrawOnBlack, bool usesLockMasks, bool useBrushAlpha) {
  vectorBrushType = type;
  drawMode = DrawMode::Default;
  if (pattern) {
    // In this branch brushColor is ignored and paintColor keeps its earlier value.
    ReadCurrentCustomPattern(pattern);
    brushMode = BrushProperties::Pattern;
  } else {
    paintColor = engine::ToColor32(brushColor);
    brushMode = BrushProperties::Default;
  }
  // The rectangle is sizeY wide and sizeX high; the disc's radius is sizeX.
  brushSize = sizeX;
  // With sizeX = 10 and sizeY = 30 the rectangle is 30 wide and 10 high, while a disc has radius
  // 10.
  customBrushWidth = sizeY;
  customBrushHeight = sizeX;
  useAdditiveColors = isAditiveBrush;
  canDrawOnBlack = brushCanDrawOnBlack;
  useCustomBrushAlpha = useBrushAlpha;
  // Only the lock area follows the argument here; useMaskLayerOnly and useThreshold keep what the
  // last bitmap brush set.
  useLockArea = usesLockMasks;
  isLinePaint = false;
  return true;
}

bool Tinctor::SetFloodFIllBrush(engine::Color floodColor, bool usesLockMasks) {
  isLinePaint = false;
  drawMode = DrawMode::FloodFill;
  paintColor = engine::ToColor32(floodColor);
  useLockArea = usesLockMasks;
  return true;
}

void Tinctor::SetLineBrush(std::int32_t sizeOfBrush, std::int32_t edgeSize, engine::Color color,
                           const std::shared_ptr<engine::Texture2D>& lineCorePattern,
                           const std::shared_ptr<engine::Texture2D>& lineEdgePattern) {
  // The other three setters clear this flag, so a line brush lasts until one of them is called.
  isLinePaint = true;
  brushSize = sizeOfBrush;
  paintColor = engine::ToColor32(color);
  lineEdgeSize = edgeSize;
  useAdditiveColors = false;
  useLockArea = false;
  // The other brush setters do not turn the mask image on again; SetMaskTextureMode does.
  useMaskImage = false;
  if (lineCorePattern) {
    isPatternLine = true;
    ReadCurrentCustomPattern(lineCorePattern);
  } else {
    // Cleared explicitly, because patternBrushBytes may still hold the tile of an earlier brush.
    isPatternLine = false;
  }
  // A missing edge image is only logged: the edge size stays set and customBrush keeps its earlier
  // image. An image given with edge size 0 is still read.
  if (lineEdgeSize > 0 && !lineEdgePattern) {
    engine::Log::Error("Line edge set, but no pattern for line edge assigned!");
  } else if (lineEdgePattern) {
    customBrush = lineEdgePattern;
    ReadCurrentCustomBrush();
  }
  // After the edge image was read, so that its size does not stay in these two fields.
  customBrushWidth = sizeOfBrush;
  customBrushHeight = sizeOfBrush;
}

void Tinctor::ReadCurrentCustomBrush() {
  if (!customBrush) return;
  const int w = customBrush->width(), h = customBrush->height();
  customBrushWidth = w;
  customBrushHeight = h;
  customBrushBytes.assign(BufferSize(w, h), 0);
  // Row by row from the bottom, like the image's own pixel list.
  const std::vector<engine::Color> colors = customBrush->GetPixels();
  for (std::size_t i = 0; i < colors.size() && 4 * i + 3 < customBrushBytes.size(); ++i)
    StoreTruncated(colors[i], &customBrushBytes[4 * i]);
  // Integer division, so a 5-wide brush has a half width of 2.
  customBrushWidthHalf = w / 2;
}

void Tinctor::ReadCurrentCustomPattern(const std::shared_ptr<engine::Texture2D>& patternTexture) {
  if (!patternTexture) return;
  pattenTexture = patternTexture;
  const int w = patternTexture->width(), h = patternTexture->height();
  customPatternWidth = w;
  customPatternHeight = h;
  patternBrushBytes.assign(BufferSize(w, h), 0);
  const std::vector<engine::Color> colors = patternTexture->GetPixels();
  // A list shorter than the tile would be read past its end below, so the buffer stays zeroed,
  // although the size fields are already set.
  if (colors.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return;
  // Column by column: the pattern samplers step through the tile a column at a time.
  std::size_t next = 0;
  // Texel (x, y) ends up at byte 4 * (x * h + y). In a tile 2 wide and 3 high, texel (1, 0) goes
  // to byte 12, where row order would put it at byte 4. Code reading this buffer has to use the
  // same order.
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y, next += 4)
      StoreTruncated(colors[static_cast<std::size_t>(y) * w + x], &patternBrushBytes[next]);
}

}  // namespace Tinctor
