/*
 * Keeps a canvas object's drawing as RGBA bytes in pixels and mirrors them into the texture tex.
 * InitializeEverything settles the canvas size and fills the buffers, and the installing methods
 * later swap in another drawing or mask. Tools write to pixels, report the touched area through
 * MarkChanged and set textureNeedsUpdate, after which UpdateTexture sends just that area or the
 * whole buffer. Clearing and installing upload everything and go through NoteWholeUpload, which
 * restarts the tracking of changed and translucent pixels. That tracking only holds while pixels,
 * tex, texWidth and texHeight agree, so they have to change together.
 */
#include "paint/Tinctor.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <cstdlib>
#include <string_view>

#include "engine/graphics/Collider.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/core/Transform.h"

namespace Tinctor {

namespace {

using engine::Log;
using engine::Texture2D;

constexpr int kFingerSlots = 20;

// Widened before multiplying, because 30000 x 30000 x 4 would not fit an int. A zero or negative
// side gives 0 and so an empty buffer.
std::size_t BufferSize(int width, int height) {
  return width > 0 && height > 0 ? std::size_t{4} * static_cast<std::size_t>(width) * static_cast<std::size_t>(height)
                                 : 0;
}

// Null when the game object, its mesh renderer or the material is absent, so callers test the
// result before using it.
engine::Material* MaterialOf(const Tinctor& paint) {
  auto* renderer = paint.gameObject() ? paint.gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
  return renderer ? renderer->material.get() : nullptr;
}

std::shared_ptr<Texture2D> NewCanvasTexture(int width, int height) {
  return std::make_shared<Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
}

// Texel (x, y) of the image goes to byte 4 * (y * width + x) of a width x height buffer, channels truncated.
// Only the part both cover is read, so a texture of another size never reads or writes outside either.
void ReadTexels(const Texture2D& texture, Bytes& out, int width, int height) {
  // An empty pixel list leaves out untouched; the callers zero it beforehand, so they end up with
  // zeros.
  const std::vector<engine::Color> colors = texture.GetPixels();
  if (colors.empty()) return;
  const int w = std::min(width, texture.width());
  const int h = std::min(height, texture.height());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The source index uses the texture's own width and the target index the buffer's. Texel (1,
      // 1) of a 2-wide texture is colour 3, and in a 4-wide buffer it lands at byte 20.
      const engine::Color& c = colors[static_cast<std::size_t>(y) * texture.width() + x];
      std::uint8_t* p = &out[4 * (static_cast<std::size_t>(y) * width + x)];
      p[0] = engine::FloatToByteTruncated(c.r);
      p[1] = engine::FloatToByteTruncated(c.g);
      p[2] = engine::FloatToByteTruncated(c.b);
      p[3] = engine::FloatToByteTruncated(c.a);
    }
}

// Leaves the change tracking alone, so an upload into tex has to be followed by NoteWholeUpload.
void Upload(Texture2D& texture, const Bytes& bytes) {
  texture.LoadRawTextureData(bytes);
  texture.Apply(false);
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

// The canvas size settles in stages: tex or the mask proposes one, then a picture already on the
// material overrides it. With a 512 x 512 mask and a 1024 x 768 picture the canvas is 1024 x 768,
// and the mask fills only the first 512 columns and rows of its buffer.
void Tinctor::InitializeEverything() {
  pixelUVs.assign(kFingerSlots, engine::Vector2{});
  pixelUVOlds.assign(kFingerSlots, engine::Vector2{});
  pixelUV_olders.assign(kFingerSlots, engine::Vector2{});

  if (createCanvasMesh) {
    CreateCanvasQuad();
  } else {
    if (!gameObject()->GetComponent<engine::MeshCollider>())
      Log::Error("MeshCollider is missing, won't be able to raycast to canvas object");
    auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh) Log::Warning("Mesh or MeshFilter is missing, won't be able to see the canvas object");
  }

  engine::Material* material = MaterialOf(*this);
  if (!useMaskImage) {
    texWidth = tex ? tex->width() : 0;
    texHeight = tex ? tex->height() : 0;
  } else if (!maskTex) {
    Log::Warning("maskImage is not assigned. Setting 'useMaskImage' to false");
    useMaskImage = false;
  } else if (material && (StartsWith(material->name, "CanvasWithAlpha") || StartsWith(material->name, "CanvasDefault"))) {
    Log::Warning("CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling 'useMaskImage'");
    Log::Warning(
        "CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling 'useMaskLayerOnly'");
    useMaskLayerOnly = false;
    useMaskImage = false;
    maskTex.reset();
  } else {
    texWidth = maskTex->width();
    texHeight = maskTex->height();
    if (material) material->SetTexture("_MaskTex", maskTex);
  }

  // A canvas object without a material still gets its texture and buffers; it only cannot show them.
  if (!material || !material->HasProperty(targetTexture))
    Log::Error("Fatal error: Current shader doesn't have a property: '" + targetTexture + "'");

  std::shared_ptr<engine::Texture> picture = material ? material->GetTexture(targetTexture) : nullptr;
  if (!picture) {
    tex = NewCanvasTexture(texWidth, texHeight);
    if (material) material->SetTexture(targetTexture, tex);
    pixels.assign(BufferSize(texWidth, texHeight), 0);
  } else {
    // From now on ClearImage restores this picture instead of filling with clearColor.
    usingClearingImage = true;
    texWidth = picture->width();
    texHeight = picture->height();
    pixels.assign(BufferSize(texWidth, texHeight), 0);
    tex = NewCanvasTexture(texWidth, texHeight);
    // Has to run after tex exists, since it copies into tex, and before tex is bound, since it
    // fetches the picture from the material's slot. Binding first would make it read the blank
    // texture.
    ReadClearingImage();
    material->SetTexture(targetTexture, tex);
  }

  ClearImage();
  tex->filterMode = filterMode;
  tex->wrapMode = engine::TextureWrapMode::Clamp;
  // Read only now because the material's picture may have changed the size the mask buffer has to
  // match.
  if (useMaskImage) ReadMaskImage();
  // Taken after ClearImage, so the undo base is the cleared canvas and not the zeroed buffer.
  if (undoEnabled) undoPixels = std::make_shared<const Bytes>(pixels);
  if (useLockArea) lockMaskPixels.assign(BufferSize(texWidth, texHeight), 0);
  ReadCurrentCustomBrush();
}

void Tinctor::CreateCanvasQuad() {
  auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
  engine::RectTransform* rect = rectTransform();
  if (!filter || !rect) {
    Log::Warning("Mesh or MeshFilter is missing, won't be able to see the canvas object");
    return;
  }
  // Like a mesh filter that makes its own mesh on first use.
  if (!filter->mesh) filter->mesh = std::make_shared<engine::Mesh>();
  engine::Mesh& mesh = *filter->mesh;
  mesh.Clear();

  const engine::Vector3 scale = transform()->lossyScale();
  const engine::Vector3 position = transform()->position();
  // The corners are read with the object at the origin so that its position does not end up in the
  // vertices; the position is put back right after.
  transform()->SetPosition({0, 0, 0});
  const std::array<engine::Vector3, 4> corners = rect->GetWorldCorners();
  transform()->SetPosition(position);

  // A zero scale leaves its component as it is instead of producing infinities.
  auto unscale = [](float v, float s) { return s != 0 ? v / s : v; };
  for (const engine::Vector3& c : corners)
    mesh.vertices.push_back({unscale(c.x, scale.x), unscale(c.y, scale.y), unscale(c.z, scale.z)});
  // Uvs and triangles pair with the corners by index, so they rely on the corners running around
  // the rectangle. The first corner shows the texture's (0, 0) and the third its (1, 1).
  mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh.triangles = {0, 1, 2, 0, 2, 3};
  mesh.RecalculateNormals();
  mesh.tangents.assign(4, engine::Vector4{1, 0, 0, -1});

  // Added once the mesh is filled, and shared with the filter, so ray casts hit the same quad that
  // is drawn. The early return above adds no collider.
  auto* collider = gameObject()->AddComponent<engine::MeshCollider>();
  collider->sharedMesh = filter->mesh;
}

// The drawing's filter mode is set only when one is given; the wrap mode stays the new texture's default.
static void InstallDrawing(Tinctor& paint, const Texture2D& texture, const engine::FilterMode* mode) {
  // The size goes first: the new texture, the buffer and the tracking in NoteWholeUpload all take
  // it from these fields.
  paint.texWidth = texture.width();
  paint.texHeight = texture.height();
  paint.tex = NewCanvasTexture(paint.texWidth, paint.texHeight);
  paint.pixels.assign(BufferSize(paint.texWidth, paint.texHeight), 0);
  ReadTexels(texture, paint.pixels, paint.texWidth, paint.texHeight);
  if (mode) paint.tex->filterMode = *mode;
  paint.UploadWholeTexture();
  if (engine::Material* material = MaterialOf(paint)) material->SetTexture(paint.targetTexture, paint.tex);
  if (paint.createCanvasMesh) {
    // The drawing moves from the mesh renderer to the raw image, which receives the new tex
    // because the old one is no longer updated.
    if (auto* renderer = paint.gameObject()->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
    if (auto* image = paint.gameObject()->GetComponent<engine::RawImage>()) {
      image->texture = paint.tex;
      image->SetEnabled(true);
    }
  }
  // A fresh buffer instead of a write into the old one, which other holders may still share.
  if (paint.undoEnabled) paint.undoPixels = std::make_shared<const Bytes>(paint.pixels);
}

bool Tinctor::SetDrawingTexture(const std::shared_ptr<Texture2D>& texture) {
  if (texture)
    InstallDrawing(*this, *texture, nullptr);
  else
    Log::Error("TNC: SetDrawingTexture without a texture, the canvas stays as it is");
  return true;
}

bool Tinctor::SetMandalaTexture(const std::shared_ptr<Texture2D>& texture, engine::FilterMode mode) {
  if (texture)
    InstallDrawing(*this, *texture, &mode);
  else
    Log::Error("TNC: SetMandalaTexture without a texture, the canvas stays as it is");
  return true;
}

bool Tinctor::SetDrawingMask(const std::shared_ptr<Texture2D>& texture) {
  if (!texture) {
    Log::Error("TNC: SetDrawingMask without a texture, the mask stays as it is");
    return true;
  }
  // The buffer takes the image's own size here, whereas ReadMaskImage fits the mask to the canvas
  // size.
  maskPixels.assign(BufferSize(texture->width(), texture->height()), 0);
  ReadTexels(*texture, maskPixels, texture->width(), texture->height());
  return true;
}

bool Tinctor::SetMandalaMask(const std::shared_ptr<Texture2D>& texture, engine::FilterMode mode) {
  if (!texture) {
    Log::Error("TNC: SetMandalaMask without a texture, the mask stays as it is");
    return true;
  }
  const int w = texture->width(), h = texture->height();
  maskToShow = NewCanvasTexture(w, h);
  maskToShow->filterMode = mode;
  maskPixels.assign(BufferSize(w, h), 0);
  const std::vector<engine::Color> colors = texture->GetPixels();
  // Buffer and image have the same size, so one running index serves both; the second condition
  // stops at the buffer's end should the list be longer.
  for (std::size_t i = 0; i < colors.size() && 4 * i + 3 < maskPixels.size(); ++i) {
    const engine::Color& c = colors[i];
    std::uint8_t* p = &maskPixels[4 * i];
    // Each channel is decided separately and exactly 0.3 counts as off: a red of 0.5 becomes 255
    // and one of 0.2 becomes 0. Soft edges turn hard this way.
    p[0] = c.r > 0.3f ? 255 : 0;
    p[1] = c.g > 0.3f ? 255 : 0;
    p[2] = c.b > 0.3f ? 255 : 0;
    p[3] = c.a > 0.3f ? 255 : 0;
  }
  Upload(*maskToShow, maskPixels);
  // Only the display depends on the child. maskPixels is already filled, so the mask data is in
  // place even when there is nothing to show it on.
  engine::Transform* child = transform()->GetChild(0);
  auto* image = child ? child->gameObject()->GetComponent<engine::RawImage>() : nullptr;
  if (image)
    image->texture = maskToShow;
  else
    Log::Warning("TNC: The canvas object has no first child with a raw image, the mask is not shown");
  return true;
}

void Tinctor::SetMaskTextureMode() {
  useMaskImage = true;
  useLockArea = true;
  // Uses texWidth and texHeight, so the canvas size has to be known before this mode is switched
  // on.
  ReadMaskImage();
  if (engine::Material* material = MaterialOf(*this)) material->SetTexture("_MaskTex", maskTex);
}

void Tinctor::ReadMaskImage() {
  // Zeroed first, so a missing mask, or the part of the canvas a smaller mask does not cover,
  // reads as 0.
  maskPixels.assign(BufferSize(texWidth, texHeight), 0);
  if (!maskTex) {
    Log::Warning("TNC: maskTex is not assigned, the mask image is empty");
    return;
  }
  ReadTexels(*maskTex, maskPixels, texWidth, texHeight);
}

void Tinctor::ReadClearingImage() {
  clearPixels.assign(BufferSize(texWidth, texHeight), 0);
  engine::Material* material = MaterialOf(*this);
  // The cast gives null both for an empty slot and for a texture of another kind; either way
  // clearPixels stays zeroed.
  auto picture = std::dynamic_pointer_cast<Texture2D>(material ? material->GetTexture(targetTexture) : nullptr);
  if (!picture || !tex) {
    Log::Error("TNC: The canvas material's picture is not a readable texture, the clearing image stays empty");
    return;
  }
  // A raw copy of the same format needs no readable source, like a copy done by the graphics card.
  if (picture->format() == engine::TextureFormat::RGBA32 && picture->width() == tex->width() &&
      picture->height() == tex->height())
    tex->LoadRawTextureData(picture->GetRawTextureData());
  else if (picture->width() == tex->width() && picture->height() == tex->height())
    tex->SetPixels32(picture->GetPixels32());
  tex->Apply();
  // Read back from tex and not from the picture, so both copy routes above end in bytes taken from
  // the same RGBA32 texture.
  ReadTexels(*tex, clearPixels, texWidth, texHeight);
}

void Tinctor::ClearImage() {
  if (usingClearingImage) {
    ClearImageWithImage();
    return;
  }
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    pixels[i] = clearColor.r;
    pixels[i + 1] = clearColor.g;
    pixels[i + 2] = clearColor.b;
    pixels[i + 3] = clearColor.a;
  }
  UploadWholeTexture();
}

void Tinctor::ClearImageWithImage() {
  // Copies no more than the shorter buffer holds, so neither is overrun when the sizes differ.
  std::copy_n(clearPixels.begin(), std::min(clearPixels.size(), pixels.size()), pixels.begin());
  if (!tex) return;
  Upload(*tex, clearPixels);
  // Upload was called directly, so the tracking has to be reset here.
  NoteWholeUpload();
}

void Tinctor::UpdateTexture() {
  if (!textureNeedsUpdate) return;
  textureNeedsUpdate = false;
  if (!tex) return;
  // Only the marked area is sent when nothing but the tools can have changed the pixels since the last whole
  // upload: the same buffer and texture, of the canvas size.
  const bool partial = !changed_.empty() && uploadedPixels_ == pixels.data() && uploadedTex_ == tex.get() &&
                       tex->width() == texWidth && tex->height() == texHeight &&
                       tex->format() == engine::TextureFormat::RGBA32 && pixels.size() == BufferSize(texWidth, texHeight);
  // A set flag without any marked area also ends here, which is how code that never calls
  // MarkChanged still gets its pixels shown.
  if (!partial) {
    UploadWholeTexture();
    return;
  }
  const Area a = changed_;
  changed_ = Area{};
  std::span<std::uint8_t> raw = tex->MutableRawTextureData();
  // Bounds are inclusive, hence the + 1: x0 = 10 and x1 = 14 are 5 pixels, or 20 bytes. On a
  // canvas 100 wide, row 2 of that area starts at byte 840.
  const std::size_t rowBytes = 4 * static_cast<std::size_t>(a.x1 - a.x0 + 1);
  for (std::int32_t y = a.y0; y <= a.y1; ++y) {
    const std::size_t at = 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(texWidth) + a.x0);
    std::memcpy(raw.data() + at, pixels.data() + at, rowBytes);
  }
  // The area's own scan replaces what was known of it when it held every translucent pixel; otherwise the
  // two only add up (an over-estimate, which just means blending an opaque picture).
  const Area found = TranslucentIn(a);
  if (translucent_.empty() || (a.x0 <= translucent_.x0 && a.y0 <= translucent_.y0 && a.x1 >= translucent_.x1 &&
                               a.y1 >= translucent_.y1))
    translucent_ = found;
  else
    translucent_.Add(found);
  tex->ApplyRegion({a.x0, a.y0, a.x1 - a.x0 + 1, a.y1 - a.y0 + 1});
  tex->knownOpaque = translucent_.empty();
}

// Does not set textureNeedsUpdate; the caller does. Pixels changed outside the marked area are not
// sent by a partial upload, so a writer marks everything it touches or calls UploadWholeTexture.
void Tinctor::MarkChanged(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
  x0 = std::max<std::int64_t>(x0, 0);
  y0 = std::max<std::int64_t>(y0, 0);
  x1 = std::min<std::int64_t>(x1, static_cast<std::int64_t>(texWidth) - 1);
  y1 = std::min<std::int64_t>(y1, static_cast<std::int64_t>(texHeight) - 1);
  // On a canvas 100 wide, x from -5 to 3 was clipped to 0 to 3, while 120 to 130 became 120 to 99
  // and is dropped here. Clipping in 64 bits first makes the narrowing below lossless.
  if (x1 < x0 || y1 < y0) return;
  changed_.Add({static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0), static_cast<std::int32_t>(x1),
                static_cast<std::int32_t>(y1)});
}

void Tinctor::UploadWholeTexture() {
  textureNeedsUpdate = false;
  if (!tex) return;
  Upload(*tex, pixels);
  NoteWholeUpload();
}

void Tinctor::NoteWholeUpload() {
  changed_ = Area{};
  if (!tex) return;
  // The two addresses serve as identities for the comparison in UpdateTexture: a replaced buffer
  // or texture shows up as a different address and forces a whole upload.
  uploadedPixels_ = pixels.data();
  uploadedTex_ = tex.get();
  // When the buffer does not match the canvas it cannot be scanned, so a one-pixel area stands in:
  // it is not empty, and the texture is not declared opaque.
  translucent_ = pixels.size() == BufferSize(texWidth, texHeight) ? TranslucentIn({0, 0, texWidth - 1, texHeight - 1})
                                                                   : Area{0, 0, 0, 0};
  if (tex->format() == engine::TextureFormat::RGBA32 && tex->width() == texWidth && tex->height() == texHeight)
    tex->knownOpaque = translucent_.empty();
}

void Tinctor::Area::Add(const Area& a) {
  if (a.empty()) return;
  // An empty area has its corner at (0, 0), so merging it by min would stretch the box to the
  // origin: adding (5, 5) to (7, 7) would give (0, 0) to (7, 7).
  if (empty()) {
    *this = a;
    return;
  }
  x0 = std::min(x0, a.x0);
  y0 = std::min(y0, a.y0);
  x1 = std::max(x1, a.x1);
  y1 = std::max(y1, a.y1);
}

// Reads pixels without bounds checks. Both callers first make sure that the buffer has the canvas
// size and that the area lies inside it.
Tinctor::Area Tinctor::TranslucentIn(const Area& a) const {
  Area found;
  if (a.empty()) return found;
  for (std::int32_t y = a.y0; y <= a.y1; ++y) {
    const std::uint8_t* row = pixels.data() + 4 * static_cast<std::size_t>(y) * static_cast<std::size_t>(texWidth);
    // Whole words and-ed together first: most rows are opaque throughout.
    std::uint32_t all = 0xffffffffu;
    for (std::int32_t x = a.x0; x <= a.x1; ++x) {
      std::uint32_t word;
      std::memcpy(&word, row + 4 * static_cast<std::size_t>(x), 4);
      all &= word;
    }
    // On a little-endian machine the top byte of the word is alpha. The and-ed value stays 0xff
    // only if every alpha in the row is 255; a single 254 already makes it 254.
    if ((all >> 24) == 0xff) continue;
    // The two scans need no limit, because this row is known to hold an alpha below 255 at which
    // both stop.
    std::int32_t first = a.x0, last = a.x1;
    while (row[4 * static_cast<std::size_t>(first) + 3] == 0xff) ++first;
    while (row[4 * static_cast<std::size_t>(last) + 3] == 0xff) --last;
    found.Add({first, y, last, y});
  }
  return found;
}

// With a threshold of 10, 100 and 110 match but 100 and 111 do not.
bool Tinctor::CompareThreshold(std::uint8_t a, std::uint8_t b) const {
  return std::abs(static_cast<int>(a) - static_cast<int>(b)) <= static_cast<int>(paintThreshold);
}

// Compares the full contents, so an untouched canvas costs a pass over every byte. Sharing the
// buffer works because undoPixels is replaced and not edited in place.
std::shared_ptr<const Bytes> Tinctor::UnchangedBasePicture() const {
  if (undoEnabled && undoPixels && *undoPixels == pixels) return undoPixels;
  return nullptr;
}

void Tinctor::CopyUndoPixels(Bytes& destination) const {
  if (!undoPixels) return;
  const Bytes& base = *undoPixels;
  if (destination.size() < base.size())
    Log::Error("TNC: CopyUndoPixels: the destination is shorter than the undo picture, only its front is copied");
  // Bytes of a longer destination beyond the undo picture keep their values.
  std::copy_n(base.begin(), std::min(base.size(), destination.size()), destination.begin());
}

}  // namespace Tinctor
