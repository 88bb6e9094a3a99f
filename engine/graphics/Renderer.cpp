#include "engine/graphics/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/graphics/AreaAverage.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Stretch.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Log.h"
#include "engine/core/TypeCache.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/ui/Text.h"
#include "engine/graphics/Texture.h"

namespace engine {

namespace {

// RGBA bytes in memory on a little-endian machine: textures and the offscreen surface share it, so that
// drawing never converts pixel formats.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ABGR8888;
// Text textures unused for this many frames are freed (a frame-rate label makes a new one every frame).
constexpr long kTextKeepFrames = 120;
constexpr int kMaxFontPixels = 512;

// SDL_ttf keeps its library state for the whole process; every renderer shares it.
bool InitTtfOnce() {
  static const bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error(std::string("Renderer: SDL_ttf could not start: ") + TTF_GetError());
    return false;
  }();
  return ok;
}

SDL_Color ToSdl(Color c) {
  return {FloatToByteRounded(c.r), FloatToByteRounded(c.g), FloatToByteRounded(c.b), FloatToByteRounded(c.a)};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool SameLifetime(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

struct TextKey {
  std::string font;
  int pixels;
  std::string text;
  int wrap;
  int align;
  bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
  size_t operator()(const TextKey& k) const {
    size_t h = std::hash<std::string>()(k.text);
    h ^= std::hash<std::string>()(k.font) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= static_cast<size_t>(k.pixels) * 31u + static_cast<size_t>(k.wrap) * 131u + static_cast<size_t>(k.align);
    return h;
  }
};

}  // namespace

struct Renderer::Impl {
  struct TextureEntry {
    SDL_Texture* sdl = nullptr;
    std::weak_ptr<const void> lifetime;
    std::uint64_t version = 0;
    std::uint64_t stamp = 0;  // changes with the content, so drawn frames can tell it changed
    int width = 0, height = 0;
    bool target = false;
    bool opaque = false;  // every texel has alpha 255: drawn without blending when the tint is opaque too
    bool paintedInPlace = false;  // refreshed by blocks at least once: a canvas being painted
    FilterMode filter = FilterMode::Bilinear;
  };
  // A texture drawn scaled by the software renderer, kept at its size on screen: SDL's stretch can only be redrawn
  // whole with the same pixels, while this copy is drawn as a plain copy, which clips exactly, and is scaled again
  // (with the same arithmetic, see Stretch) only where the texture changed.
  //
  // SDL blends a nearest stretch while it samples, rounding otherwise than when it blends a plain copy. A nearest
  // one that blends is therefore kept twice as wide, every pixel twice, and drawn at half its width: SDL then
  // takes the second of each pair, exactly, and blends as it did, and still clips exactly.
  struct ScaledEntry {
    SDL_Texture* sdl = nullptr;
    std::weak_ptr<const void> lifetime;  // the texture's
    std::unique_ptr<Stretch> scale;
    Stretch::Filter filter = Stretch::Filter::Linear;
    bool doubled = false;
    std::uint64_t version = 0;  // the canvas's version it shows
    std::uint64_t stamp = 0;
    std::uint64_t previousStamp = 0;  // before the latest refresh, when that refresh changed only `changed`
    SDL_Rect changed{};               // destination pixels the latest partial refresh changed
    long lastUsed = 0;
  };
  // The copy of a raw image's texture resampled to its size on screen (RawImage::areaAveraged), one per texture:
  // a new size replaces it, so a zoom leaves no trail of copies behind.
  struct AreaEntry {
    SDL_Texture* sdl = nullptr;
    std::weak_ptr<const void> lifetime;  // the texture's
    int width = 0, height = 0;
    std::uint64_t version = 0;  // the texture's version it shows
    std::uint64_t stamp = 0;
    long lastUsed = 0;
  };
  struct TextEntry {
    SDL_Texture* sdl = nullptr;  // nullptr: the text could not be rendered (not retried while cached)
    int width = 0, height = 0;
    long lastUsed = 0;
    std::uint64_t stamp = 0;
  };

  // One drawing call of a frame, in render coordinates (origin top-left).
  struct Command {
    enum class Kind : std::uint8_t { Fill, Copy, Geometry };
    Kind kind = Kind::Fill;
    bool clipToArea = true;  // scene objects stay inside the camera's area; the bars and background do not
    bool clipSafe = false;   // drawn under any clip it gives the same pixels inside it as drawn whole
    bool covers = false;     // replaces every pixel of its bounds with opaque ones: what lies under it is hidden
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_Color color{};  // the fill colour, or the texture's colour and alpha modulation of a copy
    SDL_Texture* texture = nullptr;
    std::uint64_t stamp = 0;
    SDL_FRect dst{};
    SDL_Rect src{};
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    SDL_Rect bounds{};  // every pixel it may touch
    // A copy whose texture changed since the command with stamp `partFrom` only in `part` (render coordinates).
    std::uint64_t partFrom = 0;
    SDL_Rect part{};
    std::tuple<const Texture*, int, int> scalable{};  // a stretch that could be kept scaled (ScaledEntry)
    // A copy of a ScaledEntry: the texture and size it shows, and the texture's stamp then. It looks exactly as
    // SDL's stretch of that texture and stamp did.
    std::tuple<const Texture*, int, int> keptScaled{};
    std::uint64_t keptStamp = 0;
  };
  // What one frame draws, in order.
  struct DisplayList {
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void Clear() {
      commands.clear();
      vertices.clear();
      indices.clear();
    }
  };

  SDL_Renderer* sdl;
  std::unordered_map<const Texture*, TextureEntry> textures;
  struct FrameEntry {
    const Texture2D* texture = nullptr;
    long frame = 0;
    TextureEntry* entry = nullptr;
  };
  std::array<FrameEntry, 64> frameEntries{};
  bool writingList = false;  // DrawFrame is writing this frame's list
  std::unordered_map<TextKey, TextEntry, TextKeyHash> texts;
  using ScaledKey = std::tuple<const Texture*, int, int>;  // a texture and its size on screen
  // Keyed by doubled too: images of one texture at one size, one tinted and one not, each keep their own copy
  // instead of making it again for each other every frame.
  std::map<std::pair<ScaledKey, bool>, ScaledEntry> scaled;
  std::unordered_map<const Texture*, AreaEntry> areaCopies;
  // Textures not painted in place are kept scaled only once their stretch made a frame redraw more than changed
  // (they lie over a canvas being painted, say): the frame that happened at, per texture and size. Everything
  // else (animated sizes above all) stays with SDL's stretch, at no cost.
  std::map<ScaledKey, long> wantScaled;
  ScaledKey declined{};  // the texture DrawScaled just declined to keep scaled, for the copy drawn instead
  // Bumped whenever a key joins or leaves `scaled` or `wantScaled`, which DrawScaled's choice depends on, and whenever
  // an entry of `scaled` goes (an entry's address stays valid until then).
  std::uint64_t scaledKeys = 0, scaledErasures = 0;

  // What a component is to the renderer.
  enum class Kind : std::uint8_t { Other, CanvasGroup, Image, RawImage, Text, Mesh };
  TypeCache<Kind> kinds;

  // A child of an object with many children (the stickers on a picture, the buttons of a grid) as drawn in an earlier
  // frame: everything its drawing read, and the commands it added. While all it reads stays the same, its commands
  // are added again instead of being worked out, so a still sticker costs a comparison of its inputs.
  struct KeptUse {
    ScaledEntry* entry;
    SDL_Texture* sdl;
    std::uint64_t stamp;
  };
  struct ChildRecord {
    bool valid = false;
    std::vector<unsigned char> inputs;
    std::vector<Command> commands;  // vertices and indices counted from this record's own
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<KeptUse> kept;  // kept-scaled copies it draws, whose lastUsed its replay renews
    std::uint64_t scaledErasures = 0;
  };
  struct ChildrenRecord {
    std::uint64_t epoch = 0;
    float alpha = 0;
    Matrix4x4 world;
    long lastUsed = 0;
    std::vector<ChildRecord> children;
  };
  static constexpr std::size_t kRecordedChildren = 16;
  std::unordered_map<const GameObject*, ChildrenRecord> records;
  // What a child reads, written as bytes one value after another.
  struct Inputs {
    std::vector<unsigned char> bytes;
    std::size_t size = 0;
    template <typename T>
    void Put(const T& value) {
      static_assert(std::is_trivially_copyable_v<T>);
      if (size + sizeof value > bytes.size()) bytes.resize(2 * bytes.size() + sizeof value + 256);
      std::memcpy(bytes.data() + size, &value, sizeof value);
      size += sizeof value;
    }
    bool Same(const std::vector<unsigned char>& recorded) const {
      return recorded.size() == size && std::memcmp(recorded.data(), bytes.data(), size) == 0;
    }
  };
  Inputs inputs;                            // of the child being looked at
  std::vector<KeptUse>* keptLog = nullptr;  // while a child is drawn for its record
  // Changes whenever the view, the output or the drawing path does, which every record depends on.
  std::uint64_t epoch = 1;
  struct ViewState {
    CameraView view;
    int outputWidth = 0, outputHeight = 0;
    SDL_Rect area{};
    bool referenceDrawing = false;
  };
  std::optional<ViewState> lastViewState;
  // Bit for bit, as the drawing reads them.
  static bool SameViewState(const ViewState& a, const ViewState& b) {
    static_assert(sizeof(CameraView) == sizeof(Vector3) + 2 * sizeof(float) + 2 * sizeof(int), "no padding");
    return std::memcmp(&a.view, &b.view, sizeof a.view) == 0 && a.outputWidth == b.outputWidth &&
           a.outputHeight == b.outputHeight && std::memcmp(&a.area, &b.area, sizeof a.area) == 0 &&
           a.referenceDrawing == b.referenceDrawing;
  }
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  std::set<std::string> missingFonts;
  long frame = 0;
  long uploads = 0;
  long drawnFrames = 0;
  std::uint64_t stamps = 0;
  int outputWidth = 0, outputHeight = 0;
  CameraView view;
  // The scratch shape of the object being added, before it becomes a command.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  DisplayList current, previous;
  bool referenceDrawing = false;
  bool outputKeepsPixels = false;
  bool drawAll = true;
  bool software = false;  // SDL's software renderer: scaled canvases are kept scaled (ScaledEntry)
  SDL_Rect area{};        // the camera's area in render coordinates, this frame
  SDL_Rect lastDrawn{};

  explicit Impl(SDL_Renderer* r) : sdl(r) {
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  ~Impl() {
    for (auto& [_, e] : textures) SDL_DestroyTexture(e.sdl);
    for (auto& [_, e] : scaled) SDL_DestroyTexture(e.sdl);
    for (auto& [_, e] : areaCopies) SDL_DestroyTexture(e.sdl);
    for (auto& [_, e] : texts)
      if (e.sdl) SDL_DestroyTexture(e.sdl);
    for (auto& [_, f] : fonts)
      if (f) TTF_CloseFont(f);
    SDL_DestroyRenderer(sdl);
  }

  // World position to SDL's render coordinates (origin top-left).
  SDL_FPoint ToRender(Vector3 world) const {
    Vector3 s = view.WorldToScreenPoint(world);
    return {s.x, static_cast<float>(outputHeight) - s.y};
  }

  void ApplyFilter(TextureEntry& e, FilterMode mode) {
    if (e.filter == mode) return;
    e.filter = mode;
    SDL_SetTextureScaleMode(e.sdl, mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }

  // SDL textures hold the top row first, engine textures the bottom row first: rows are flipped here, which
  // costs nothing over a straight copy.
  // Returns true when every texel is opaque.
  bool Upload(const Texture2D& t, SDL_Texture* target) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(target, nullptr, &pixels, &pitch) != 0) {
      Log::Error(std::string("Renderer: cannot update a texture: ") + SDL_GetError());
      return false;
    }
    const int w = t.width(), h = t.height();
    std::span<const std::uint8_t> raw = t.GetRawTextureData();
    auto* out = static_cast<std::uint8_t*>(pixels);
    for (int row = 0; row < h; ++row) {
      std::uint8_t* dst = out + static_cast<size_t>(h - 1 - row) * pitch;
      switch (t.format()) {
        case TextureFormat::RGBA32:
          std::memcpy(dst, raw.data() + static_cast<size_t>(row) * w * 4, static_cast<size_t>(w) * 4);
          break;
        case TextureFormat::RGB24: {
          const std::uint8_t* src = raw.data() + static_cast<size_t>(row) * w * 3;
          for (int x = 0; x < w; ++x) {
            dst[x * 4] = src[x * 3];
            dst[x * 4 + 1] = src[x * 3 + 1];
            dst[x * 4 + 2] = src[x * 3 + 2];
            dst[x * 4 + 3] = 255;
          }
          break;
        }
        case TextureFormat::ARGB32: {
          const std::uint8_t* src = raw.data() + static_cast<size_t>(row) * w * 4;
          for (int x = 0; x < w; ++x) {
            dst[x * 4] = src[x * 4 + 1];
            dst[x * 4 + 1] = src[x * 4 + 2];
            dst[x * 4 + 2] = src[x * 4 + 3];
            dst[x * 4 + 3] = src[x * 4];
          }
          break;
        }
      }
    }
    SDL_UnlockTexture(target);
    ++uploads;
    return t.knownOpaque ? *t.knownOpaque : IsOpaque(t);
  }

  // Refreshes only a block of an RGBA texture (the SDL texture keeps the rest). Returns true when the texture
  // is known to stay opaque: its owner says so, or it was opaque and the block is.
  bool UploadBlock(const Texture2D& t, SDL_Texture* target, Texture2D::Block b, bool wasOpaque) {
    const int w = t.width(), h = t.height();
    const SDL_Rect rect{b.x, h - (b.y + b.height), b.width, b.height};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(target, &rect, &pixels, &pitch) != 0) {
      Log::Error(std::string("Renderer: cannot update a texture: ") + SDL_GetError());
      return false;
    }
    std::span<const std::uint8_t> raw = t.GetRawTextureData();
    auto* out = static_cast<std::uint8_t*>(pixels);
    bool opaque = wasOpaque;
    for (int row = 0; row < b.height; ++row) {
      const std::uint8_t* src = raw.data() + (static_cast<size_t>(b.y + row) * w + b.x) * 4;
      std::memcpy(out + static_cast<size_t>(b.height - 1 - row) * pitch, src, static_cast<size_t>(b.width) * 4);
      if (opaque && !t.knownOpaque)
        for (int x = 0; x < b.width; ++x) opaque = opaque && src[4 * x + 3] == 0xff;
    }
    SDL_UnlockTexture(target);
    ++uploads;
    return t.knownOpaque ? *t.knownOpaque : opaque;
  }

  // Blending costs the software renderer several times a plain copy, so opaque textures skip it. Whole
  // texels are and-ed together: the alpha byte of the result is 255 only if it is 255 in every texel.
  static bool IsOpaque(const Texture2D& t) {
    if (t.format() == TextureFormat::RGB24) return true;
    std::span<const std::uint8_t> raw = t.GetRawTextureData();
    std::uint32_t all = 0xffffffffu;
    for (size_t i = 0; i + 4 <= raw.size(); i += 4) {
      std::uint32_t word;
      std::memcpy(&word, raw.data() + i, 4);
      all &= word;
    }
    std::uint8_t bytes[4];
    std::memcpy(bytes, &all, 4);
    return bytes[t.format() == TextureFormat::RGBA32 ? 3 : 0] == 0xff;
  }

  TextureEntry* Entry(const Texture& t, bool target) {
    auto it = textures.find(&t);
    if (it != textures.end() &&
        (!SameLifetime(it->second.lifetime, t.lifetime()) || it->second.width != t.width() ||
         it->second.height != t.height() || it->second.target != target)) {
      SDL_DestroyTexture(it->second.sdl);
      textures.erase(it);
      it = textures.end();
    }
    if (it != textures.end()) return &it->second;
    if (t.width() <= 0 || t.height() <= 0) return nullptr;
    SDL_Texture* created = SDL_CreateTexture(sdl, kPixelFormat,
                                             target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STREAMING,
                                             t.width(), t.height());
    if (!created) {
      Log::Error("Renderer: cannot create a " + std::to_string(t.width()) + " x " + std::to_string(t.height()) +
                 " texture: " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(created, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(created, SDL_ScaleModeLinear);
    TextureEntry e;
    e.sdl = created;
    e.lifetime = t.lifetime();
    e.width = t.width();
    e.height = t.height();
    e.target = target;
    e.version = 0;
    e.stamp = ++stamps;
    return &textures.emplace(&t, e).first->second;
  }

  // The SDL texture showing an engine texture, uploaded when its version changed.
  TextureEntry* TextureFor(const Texture2D& t) {
    // While a frame's list is written no texture changes, so a texture asked for again (the stickers of one kind)
    // has the entry it was given: looking it up again would only find it up to date.
    FrameEntry& known = frameEntries[(reinterpret_cast<std::uintptr_t>(&t) >> 4) % frameEntries.size()];
    if (known.texture == &t && known.frame == frame && writingList) return known.entry;
    TextureEntry* e = Entry(t, false);
    if (!e) return nullptr;
    known = {&t, frame, e};
    if (e->version != t.version()) {
      // A texture that keeps only the renderer's copy holds its bytes just until that copy does. Its owner made
      // it as a changeable object and lent it out for drawing, so it may be changed here.
      const bool renderersCopyOnly = t.keepsOnlyTheRenderersCopy();
      if (renderersCopyOnly) const_cast<Texture2D&>(t).RestorePixels();
      const std::optional<Texture2D::Block> changed =
          e->version == 0 || t.format() != TextureFormat::RGBA32 ? std::nullopt : t.ChangedSince(e->version);
      if (!changed || changed->width > 0) e->stamp = ++stamps;  // an empty block changed nothing on screen
      if (!changed) {
        e->opaque = Upload(t, e->sdl);
      } else if (changed->width > 0) {
        e->opaque = UploadBlock(t, e->sdl, *changed, e->opaque);
        e->paintedInPlace = true;
      }
      e->version = t.version();
      if (renderersCopyOnly) const_cast<Texture2D&>(t).ReleasePixels();
    }
    ApplyFilter(*e, t.filterMode);
    return e;
  }

  TextureEntry* TextureFor(const Texture& t) {
    if (auto* t2 = dynamic_cast<const Texture2D*>(&t)) return TextureFor(*t2);
    if (dynamic_cast<const RenderTexture*>(&t)) {
      TextureEntry* e = Entry(t, true);
      if (!e) return nullptr;
      ApplyFilter(*e, t.filterMode);
      return e;
    }
    return nullptr;
  }

  SDL_Texture* SdlTextureFor(const Texture& t) {
    TextureEntry* e = TextureFor(t);
    return e ? e->sdl : nullptr;
  }

  void ForgetDeadTextures() {
    for (auto it = textures.begin(); it != textures.end();) {
      if (it->second.lifetime.expired()) {
        SDL_DestroyTexture(it->second.sdl);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
    if (std::erase_if(wantScaled, [this](const auto& wanted) { return frame - wanted.second > 1; }) > 0) ++scaledKeys;
    for (auto it = scaled.begin(); it != scaled.end();) {
      if (it->second.lifetime.expired() || frame - it->second.lastUsed > kTextKeepFrames) {
        SDL_DestroyTexture(it->second.sdl);
        it = scaled.erase(it);
        ++scaledKeys;
        ++scaledErasures;
      } else {
        ++it;
      }
    }
    for (auto it = areaCopies.begin(); it != areaCopies.end();) {
      if (it->second.lifetime.expired() || frame - it->second.lastUsed > kTextKeepFrames) {
        SDL_DestroyTexture(it->second.sdl);
        it = areaCopies.erase(it);
      } else {
        ++it;
      }
    }
    std::erase_if(records, [this](const auto& record) { return frame - record.second.lastUsed > kTextKeepFrames; });
    for (auto it = texts.begin(); it != texts.end();) {
      if (frame - it->second.lastUsed > kTextKeepFrames) {
        if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }

  SDL_Vertex Vertex(Vector3 world, Vector2 uv, SDL_Color c) const {
    // Engine uvs have v growing upward; SDL textures start at the top row.
    return {ToRender(world), c, {uv.x, 1 - uv.y}};
  }

  SDL_Rect Clamp(SDL_Rect r) const {
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    int x1 = std::min(r.x + r.w, outputWidth), y1 = std::min(r.y + r.h, outputHeight);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }

  static bool Whole(float v) { return v == std::floor(v) && std::fabs(v) < 1e7f; }

  // The pixels a shape between these render coordinates may touch: exactly its pixels when its edges lie on
  // pixel edges, otherwise with a pixel to spare for rounding.
  SDL_Rect BoundsOf(float x0, float y0, float x1, float y1) const {
    if (!(x0 <= x1) || !(y0 <= y1)) return {};
    if (Whole(x0) && Whole(y0) && Whole(x1) && Whole(y1)) {
      int ix0 = static_cast<int>(x0), iy0 = static_cast<int>(y0);
      return Clamp({ix0, iy0, static_cast<int>(x1) - ix0, static_cast<int>(y1) - iy0});
    }
    constexpr float kFar = 1e6f;
    x0 = std::clamp(x0, -kFar, kFar);
    x1 = std::clamp(x1, -kFar, kFar);
    y0 = std::clamp(y0, -kFar, kFar);
    y1 = std::clamp(y1, -kFar, kFar);
    int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
    int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
    return Clamp({ix0, iy0, ix1 - ix0, iy1 - iy0});
  }

  void AddFill(SDL_FRect d, SDL_Color c, bool clipToArea) {
    Command cmd;
    cmd.kind = Command::Kind::Fill;
    cmd.clipToArea = clipToArea;
    cmd.clipSafe = true;
    // An opaque colour replaces the pixels whether blended or not; not blending is several times faster.
    cmd.blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    cmd.color = c;
    cmd.dst = d;
    cmd.bounds = BoundsOf(d.x, d.y, d.x + d.w, d.y + d.h);
    cmd.covers = c.a == 255 && Whole(d.x) && Whole(d.y) && Whole(d.x + d.w) && Whole(d.y + d.h);
    current.commands.push_back(cmd);
  }

  void AddCopy(SDL_Texture* texture, std::uint64_t stamp, SDL_BlendMode blend, SDL_Rect src, SDL_FRect d,
               SDL_Color c) {
    Command cmd;
    cmd.kind = Command::Kind::Copy;
    cmd.texture = texture;
    cmd.stamp = stamp;
    cmd.blend = blend;
    SDL_GetTextureScaleMode(texture, &cmd.scale);
    cmd.color = c;
    cmd.src = src;
    cmd.dst = d;
    // A copy at its own size onto whole pixels is a plain blit, which clips exactly; a scaled one may sample
    // differently when clipped, so it is only ever drawn whole.
    cmd.clipSafe = d.w == static_cast<float>(src.w) && d.h == static_cast<float>(src.h) && d.x == std::floor(d.x) &&
                   d.y == std::floor(d.y);
    cmd.bounds = BoundsOf(d.x, d.y, d.x + d.w, d.y + d.h);
    cmd.covers = cmd.clipSafe && blend == SDL_BLENDMODE_NONE;
    cmd.scalable = std::exchange(declined, {});
    current.commands.push_back(cmd);
  }

  void AddGeometry(SDL_Texture* texture, std::uint64_t stamp, SDL_BlendMode blend) {
    Command cmd;
    cmd.kind = Command::Kind::Geometry;
    cmd.texture = texture;
    cmd.stamp = stamp;
    cmd.blend = blend;
    if (texture) SDL_GetTextureScaleMode(texture, &cmd.scale);
    cmd.firstVertex = static_cast<int>(current.vertices.size());
    cmd.vertexCount = static_cast<int>(vertices.size());
    cmd.firstIndex = static_cast<int>(current.indices.size());
    cmd.indexCount = static_cast<int>(indices.size());
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
      x0 = std::min(x0, v.position.x);
      x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y);
      y1 = std::max(y1, v.position.y);
    }
    cmd.bounds = BoundsOf(x0, y0, x1, y1);
    current.vertices.insert(current.vertices.end(), vertices.begin(), vertices.end());
    current.indices.insert(current.indices.end(), indices.begin(), indices.end());
    current.commands.push_back(cmd);
  }

  // The corners of a quad on screen (indexed by (x is max) + 2 * (y is max): top-left, top-right, bottom-left,
  // bottom-right), when the scratch shape is two triangles covering an axis-aligned rectangle.
  bool RectangleCorners(int (&corner)[4]) const {
    if (vertices.size() != 4 || indices.size() != 6) return false;
    int used = 0;
    for (int i : indices) used |= 1 << i;
    if (used != 0xf) return false;
    float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
    for (const SDL_Vertex& v : vertices) {
      minX = std::min(minX, v.position.x);
      maxX = std::max(maxX, v.position.x);
      minY = std::min(minY, v.position.y);
      maxY = std::max(maxY, v.position.y);
    }
    if (!(minX < maxX) || !(minY < maxY)) return false;
    for (int& c : corner) c = -1;
    for (int i = 0; i < 4; ++i) {
      const SDL_FPoint p = vertices[i].position;
      if ((p.x != minX && p.x != maxX) || (p.y != minY && p.y != maxY)) return false;
      int k = (p.x == maxX ? 1 : 0) + (p.y == maxY ? 2 : 0);
      if (corner[k] >= 0) return false;
      corner[k] = i;
    }
    // Two triangles over the same four corners cover the rectangle only if they share a diagonal.
    auto shares = [this](int a, int b) {
      int count = 0;
      for (int t = 0; t < 2; ++t) {
        bool hasA = false, hasB = false;
        for (int k = 0; k < 3; ++k) {
          hasA |= indices[t * 3 + k] == a;
          hasB |= indices[t * 3 + k] == b;
        }
        count += hasA && hasB;
      }
      return count == 2;
    };
    return shares(corner[0], corner[3]) || shares(corner[1], corner[2]);
  }

  // The software renderer copies an axis-aligned quad as a rectangle, several times faster than two
  // triangles, when both triangles share the diagonal from its top-left to its bottom-right corner. It then
  // reads the texture coordinates of those two corners only, so a quad whose uvs are not laid out along its
  // edges is split along the other diagonal and drawn as triangles.
  void PreferRectangleSplit() {
    int corner[4];
    if (!RectangleCorners(corner)) return;
    auto uv = [this](int c) { return vertices[c].tex_coord; };
    bool uvAlongEdges = uv(corner[0]).x == uv(corner[2]).x && uv(corner[1]).x == uv(corner[3]).x &&
                        uv(corner[0]).y == uv(corner[1]).y && uv(corner[2]).y == uv(corner[3]).y;
    if (uvAlongEdges)
      indices = {corner[0], corner[1], corner[3], corner[0], corner[3], corner[2]};
    else
      indices = {corner[1], corner[3], corner[2], corner[1], corner[2], corner[0]};
  }

  // Turns the scratch shape into the cheapest command that gives its pixels: a rectangle fill for an
  // axis-aligned single-colour quad without texture, a copy for an axis-aligned textured quad whose texture
  // runs along its edges the right way round, triangles for everything else. The rectangle cases reproduce
  // exactly what the software renderer does with such quads when given them as triangles.
  void Emit(SDL_Texture* texture, std::uint64_t stamp, bool opaqueTexture) {
    if (vertices.empty() || indices.empty()) {
      vertices.clear();
      indices.clear();
      return;
    }
    const bool opaqueTint = std::all_of(vertices.begin(), vertices.end(),
                                        [](const SDL_Vertex& v) { return v.color.a == 255; });
    const SDL_BlendMode blend = opaqueTexture && opaqueTint ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    int corner[4];
    if (!referenceDrawing && RectangleCorners(corner)) {
      const SDL_Vertex& a = vertices[corner[0]];  // top-left
      const SDL_Vertex& b = vertices[corner[3]];  // bottom-right
      auto sameColour = [](SDL_Color p, SDL_Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; };
      bool uniform = true;
      for (const SDL_Vertex& v : vertices) uniform = uniform && sameColour(v.color, a.color);
      const SDL_FRect d{a.position.x, a.position.y, b.position.x - a.position.x, b.position.y - a.position.y};
      if (uniform && !texture) {
        AddFill(d, a.color, true);
        vertices.clear();
        indices.clear();
        return;
      }
      auto uv = [this](int c) { return vertices[c].tex_coord; };
      const bool alongEdges = uv(corner[0]).x == uv(corner[2]).x && uv(corner[1]).x == uv(corner[3]).x &&
                              uv(corner[0]).y == uv(corner[1]).y && uv(corner[2]).y == uv(corner[3]).y;
      const bool inRange = std::all_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) {
        return v.tex_coord.x >= 0 && v.tex_coord.x <= 1 && v.tex_coord.y >= 0 && v.tex_coord.y <= 1;
      });
      if (uniform && texture && alongEdges && inRange) {
        int texW = 0, texH = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
        SDL_Rect src;
        src.x = static_cast<int>(a.tex_coord.x * texW);
        src.y = static_cast<int>(a.tex_coord.y * texH);
        src.w = static_cast<int>(b.tex_coord.x * texW - src.x);
        src.h = static_cast<int>(b.tex_coord.y * texH - src.y);
        // A mirrored texture needs the rotating copy, which is slow in software: triangles serve it.
        if (src.w > 0 && src.h > 0) {
          AddCopy(texture, stamp, blend, src, d, a.color);
          vertices.clear();
          indices.clear();
          return;
        }
        if (src.w == 0 || src.h == 0) {
          vertices.clear();
          indices.clear();
          return;
        }
      }
    }
    PreferRectangleSplit();
    AddGeometry(texture, stamp, blend);
    vertices.clear();
    indices.clear();
  }

  // Draws the scratch shape as a copy of the texture's ScaledEntry when it is the whole texture, upright, on an
  // axis-aligned rectangle of another size, in one colour, and the stretch would not be clipped (a clipped stretch
  // samples differently). Returns false, changing nothing, for any other shape or renderer, and for a texture
  // not painted in place that was not drawn at this size in the frame before.
  bool DrawScaled(const Texture2D& canvas, const TextureEntry& entry) {
    declined = {};
    // Without its bytes here, a texture is scaled from the software renderer's copy (Rescale).
    if (!software || referenceDrawing || canvas.format() != TextureFormat::RGBA32 ||
        !(canvas.HasPixels() || canvas.keepsOnlyTheRenderersCopy()))
      return false;
    int corner[4];
    if (!RectangleCorners(corner)) return false;
    const SDL_Vertex& a = vertices[corner[0]];  // top-left
    const SDL_Vertex& b = vertices[corner[3]];  // bottom-right
    if (!WholeAndUpright(corner)) return false;
    for (const SDL_Vertex& v : vertices)
      if (std::memcmp(&v.color, &a.color, sizeof a.color) != 0) return false;
    // Where the software renderer puts a copy: every coordinate truncated on its own.
    const SDL_FRect d{a.position.x, a.position.y, b.position.x - a.position.x, b.position.y - a.position.y};
    if (!(std::fabs(d.x) < 1e6f && std::fabs(d.y) < 1e6f && d.w < 1e6f && d.h < 1e6f)) return false;
    const SDL_Rect dst{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w), static_cast<int>(d.h)};
    if (dst.w == canvas.width() && dst.h == canvas.height()) return false;  // not scaled: a plain copy already
    if (!Stretch::Supports(canvas.width(), canvas.height(), dst.w, dst.h)) return false;
    const bool onScreen = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= outputWidth && dst.y + dst.h <= outputHeight;
    if (onScreen && !Contains(area, dst)) return false;

    const ScaledKey key{&canvas, dst.w, dst.h};
    if (!entry.paintedInPlace && !scaled.contains({key, false}) && !scaled.contains({key, true}) &&
        !wantScaled.contains(key)) {
      declined = key;
      return false;
    }

    const SDL_BlendMode blend = entry.opaque && a.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const Stretch::Filter filter = entry.filter == FilterMode::Point ? Stretch::Filter::Nearest : Stretch::Filter::Linear;
    const bool white = a.color.r == 255 && a.color.g == 255 && a.color.b == 255;
    const bool doubled = filter == Stretch::Filter::Nearest && (blend != SDL_BLENDMODE_NONE || !white);
    if (doubled && 2 * dst.w > 65535) return false;

    const std::size_t keysBefore = scaled.size();
    ScaledEntry& e = scaled[{key, doubled}];
    if (scaled.size() != keysBefore) ++scaledKeys;
    if (!e.sdl || !SameLifetime(e.lifetime, canvas.lifetime()) || e.filter != filter || e.doubled != doubled) {
      if (e.sdl) SDL_DestroyTexture(e.sdl);
      e = ScaledEntry{};
      e.sdl = SDL_CreateTexture(sdl, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, doubled ? 2 * dst.w : dst.w, dst.h);
      if (!e.sdl) {
        Log::Error("Renderer: cannot create a " + std::to_string(dst.w) + " x " + std::to_string(dst.h) +
                   " texture: " + SDL_GetError());
        scaled.erase({key, doubled});
        ++scaledKeys;
        ++scaledErasures;
        return false;
      }
      e.lifetime = canvas.lifetime();
      e.filter = filter;
      e.doubled = doubled;
      e.scale = std::make_unique<Stretch>(canvas.width(), canvas.height(), dst.w, dst.h, filter);
    }
    e.lastUsed = frame;
    if (e.version != canvas.version()) {
      const std::optional<Texture2D::Block> block = e.version == 0 ? std::nullopt : canvas.ChangedSince(e.version);
      PixelRect part{0, 0, dst.w, dst.h};
      if (block)  // canvas blocks count rows from the bottom
        part = e.scale->DestinationOf({block->x, canvas.height() - (block->y + block->height), block->width, block->height});
      if (!part.empty() && !Rescale(canvas, entry, e, part)) return false;
      e.version = canvas.version();
      if (!part.empty()) {
        e.previousStamp = block ? e.stamp : 0;
        e.stamp = ++stamps;
        e.changed = {dst.x + part.x, dst.y + part.y, part.width, part.height};
      }
    }
    SDL_SetTextureScaleMode(e.sdl, SDL_ScaleModeNearest);  // never sampled between texels
    AddCopy(e.sdl, e.stamp, blend, {0, 0, doubled ? 2 * dst.w : dst.w, dst.h},
            {static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w), static_cast<float>(dst.h)},
            a.color);
    // Halving samples whole texels at any clip: clipped, it draws the same pixels as whole.
    if (doubled) current.commands.back().clipSafe = true;
    if (keptLog) keptLog->push_back({&e, e.sdl, e.stamp});
    current.commands.back().keptScaled = key;
    current.commands.back().keptStamp = entry.stamp;
    if (e.previousStamp != 0) {
      current.commands.back().partFrom = e.previousStamp;
      current.commands.back().part = Clamp(e.changed);
    }
    vertices.clear();
    indices.clear();
    return true;
  }

  // Draws the scratch shape from the texture's AreaEntry when it shows the whole texture upright on an
  // axis-aligned rectangle of another size, on every path (the reference one too: the copy is what the image
  // shows). Returns false, changing nothing, otherwise.
  bool DrawAreaAveraged(const Texture2D& t, const TextureEntry& entry) {
    if (t.format() != TextureFormat::RGBA32 || !t.HasPixels()) return false;
    int corner[4];
    if (!RectangleCorners(corner) || !WholeAndUpright(corner)) return false;
    const SDL_FPoint a = vertices[corner[0]].position;  // top-left
    const SDL_FPoint b = vertices[corner[3]].position;  // bottom-right
    if (!(std::fabs(a.x) < 1e6f && std::fabs(a.y) < 1e6f && b.x - a.x < 1e6f && b.y - a.y < 1e6f)) return false;
    // The software renderer truncates each coordinate of a copy on its own: a copy of that size lands one to one.
    const int w = static_cast<int>(b.x - a.x), h = static_cast<int>(b.y - a.y);
    if ((w == t.width() && h == t.height()) || !AreaAverage::Supports(t.width(), t.height(), w, h)) return false;

    AreaEntry& e = areaCopies[&t];
    if (!e.sdl || !SameLifetime(e.lifetime, t.lifetime()) || e.width != w || e.height != h) {
      if (e.sdl) SDL_DestroyTexture(e.sdl);
      e = AreaEntry{};
      e.sdl = SDL_CreateTexture(sdl, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
      if (!e.sdl) {
        Log::Error("Renderer: cannot create a " + std::to_string(w) + " x " + std::to_string(h) +
                   " texture: " + SDL_GetError());
        areaCopies.erase(&t);
        return false;
      }
      SDL_SetTextureBlendMode(e.sdl, SDL_BLENDMODE_BLEND);
      e.lifetime = t.lifetime();
      e.width = w;
      e.height = h;
    }
    e.lastUsed = frame;
    if (e.version != t.version()) {
      void* pixels = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(e.sdl, nullptr, &pixels, &pitch) != 0) {
        Log::Error(std::string("Renderer: cannot update a texture: ") + SDL_GetError());
        return false;
      }
      const std::ptrdiff_t rowBytes = 4 * static_cast<std::ptrdiff_t>(t.width());
      const std::uint8_t* topRow = t.GetRawTextureData().data() + rowBytes * (t.height() - 1);
      AreaAverage::Scale(topRow, -rowBytes, t.width(), t.height(), static_cast<std::uint8_t*>(pixels), pitch, w, h);
      SDL_UnlockTexture(e.sdl);
      e.version = t.version();
      e.stamp = ++stamps;
    }
    // The texture's own filter mode, which at one to one samples each texel of the copy.
    SDL_SetTextureScaleMode(e.sdl, t.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (software) {
      // On whole pixels, where the software renderer puts it anyway: a plain copy, which clips exactly.
      const float x0 = static_cast<float>(static_cast<int>(a.x)), y0 = static_cast<float>(static_cast<int>(a.y));
      for (SDL_Vertex& v : vertices) {
        v.position.x = v.position.x == a.x ? x0 : x0 + static_cast<float>(w);
        v.position.y = v.position.y == a.y ? y0 : y0 + static_cast<float>(h);
      }
    }
    Emit(e.sdl, e.stamp, entry.opaque);
    return true;
  }

  // Whether the uvs of a rectangle's corners (RectangleCorners) show the whole texture upright.
  bool WholeAndUpright(const int (&corner)[4]) const {
    auto uv = [this](int c) { return vertices[c].tex_coord; };
    return uv(corner[0]).x == 0 && uv(corner[0]).y == 0 && uv(corner[3]).x == 1 && uv(corner[3]).y == 1 &&
           uv(corner[2]).x == 0 && uv(corner[2]).y == 1 && uv(corner[1]).x == 1 && uv(corner[1]).y == 0;
  }

  // Scales the part of the canvas into the entry's texture, reading the canvas top row first: its own bytes, or
  // the copy the renderer holds of one that keeps no bytes (in SDL's software renderer, locking a texture gives
  // the pixels of the surface it is).
  bool Rescale(const Texture2D& canvas, const TextureEntry& source, ScaledEntry& e, PixelRect part) {
    const bool fromCopy = !canvas.HasPixels();
    const std::uint8_t* topRow = nullptr;
    std::ptrdiff_t stride = 0;
    if (fromCopy) {
      void* copy = nullptr;
      int copyPitch = 0;
      if (SDL_LockTexture(source.sdl, nullptr, &copy, &copyPitch) != 0) {
        Log::Error(std::string("Renderer: cannot read a texture: ") + SDL_GetError());
        return false;
      }
      topRow = static_cast<const std::uint8_t*>(copy);
      stride = copyPitch;
    } else {
      const std::ptrdiff_t rowBytes = 4 * static_cast<std::ptrdiff_t>(canvas.width());
      topRow = canvas.GetRawTextureData().data() + rowBytes * (canvas.height() - 1);
      stride = -rowBytes;
    }
    const int k = e.doubled ? 2 : 1;
    const SDL_Rect rect{k * part.x, part.y, k * part.width, part.height};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(e.sdl, &rect, &pixels, &pitch) != 0) {
      Log::Error(std::string("Renderer: cannot update a texture: ") + SDL_GetError());
      if (fromCopy) SDL_UnlockTexture(source.sdl);
      return false;
    }
    auto* out = static_cast<std::uint8_t*>(pixels);
    if (!e.doubled) {
      e.scale->Scale(topRow, stride, part, out, pitch);
    } else {
      std::vector<std::uint8_t> row(4 * static_cast<std::size_t>(part.width));
      for (int y = 0; y < part.height; ++y) {
        e.scale->Scale(topRow, stride, {part.x, part.y + y, part.width, 1}, row.data(), 0);
        std::uint8_t* line = out + static_cast<std::ptrdiff_t>(pitch) * y;
        for (int x = 0; x < part.width; ++x) {
          std::memcpy(line + 8 * x, &row[4 * static_cast<std::size_t>(x)], 4);
          std::memcpy(line + 8 * x + 4, &row[4 * static_cast<std::size_t>(x)], 4);
        }
      }
    }
    SDL_UnlockTexture(e.sdl);
    if (fromCopy) SDL_UnlockTexture(source.sdl);
    return true;
  }

  // A quad given by its four world corners (bottom-left, top-left, top-right, bottom-right) and uv rectangle.
  void DrawQuad(SDL_Texture* texture, std::uint64_t stamp, bool opaque, const std::array<Vector3, 4>& c, Rect uv,
                SDL_Color color) {
    SetQuad(c, uv, color);
    Emit(texture, stamp, opaque);
  }

  // Makes the quad the scratch shape.
  void SetQuad(const std::array<Vector3, 4>& c, Rect uv, SDL_Color color) {
    vertices = {Vertex(c[0], {uv.x, uv.y}, color), Vertex(c[1], {uv.x, uv.y + uv.height}, color),
                Vertex(c[2], {uv.x + uv.width, uv.y + uv.height}, color), Vertex(c[3], {uv.x + uv.width, uv.y}, color)};
    indices = {0, 1, 2, 0, 2, 3};
  }

  static std::array<Vector3, 4> Corners(const Matrix4x4& m, Rect r) {
    return {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x, r.y + r.height, 0}),
            m.MultiplyPoint({r.x + r.width, r.y + r.height, 0}), m.MultiplyPoint({r.x + r.width, r.y, 0})};
  }

  void DrawMesh(GameObject& g, MeshRenderer& renderer, const Matrix4x4& m, float alpha) {
    auto* filter = g.GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return;
    const Mesh& mesh = *filter->mesh;
    const int count = static_cast<int>(mesh.vertices.size());
    if (count == 0 || mesh.triangles.size() < 3) return;
    std::shared_ptr<Texture> tex;
    Color tint = Color::White();
    if (renderer.material) {
      tex = renderer.material->mainTexture();
      tint = renderer.material->color;
    }
    tint.a *= alpha;
    TextureEntry* entry = tex ? TextureFor(*tex) : nullptr;
    bool hasUv = mesh.uv.size() == mesh.vertices.size();
    SDL_Texture* sdlTex = entry && hasUv ? entry->sdl : nullptr;
    SDL_Color color = ToSdl(tint);
    vertices.clear();
    for (int i = 0; i < count; ++i)
      vertices.push_back(Vertex(m.MultiplyPoint(mesh.vertices[i]), hasUv ? mesh.uv[i] : Vector2{}, color));
    indices.clear();
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
      int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
      if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
      indices.insert(indices.end(), {a, b, c});
    }
    if (auto* texture = dynamic_cast<const Texture2D*>(tex.get()); sdlTex && texture && DrawScaled(*texture, *entry))
      return;
    Emit(sdlTex, sdlTex ? entry->stamp : 0, entry && entry->opaque);
    declined = {};
  }

  // Part of a rectangle from the fill; the uv rectangle shrinks with it.
  static void FillLinear(Rect& r, Rect& uv, float amount, bool vertical) {
    if (vertical) {
      r.height *= amount;
      uv.height *= amount;
    } else {
      r.width *= amount;
      uv.width *= amount;
    }
  }

  void DrawRadial(SDL_Texture* texture, std::uint64_t stamp, bool opaque, const Matrix4x4& m, Rect r, Rect uv,
                  float amount,
                  bool clockwise, SDL_Color color) {
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    const Vector2 centre{r.x + hw, r.y + hh};
    const float start = 90.0f;  // from the top
    const float sweep = 360.0f * amount;
    auto angleAt = [&](float s) { return start + (clockwise ? -s : s); };
    // Sweep positions of the rectangle's corners, so the outline follows its edges exactly.
    std::vector<float> steps = {0, sweep};
    for (Vector2 corner : {Vector2{hw, hh}, Vector2{-hw, hh}, Vector2{-hw, -hh}, Vector2{hw, -hh}}) {
      float a = std::atan2(corner.y, corner.x) * kRad2Deg;
      float s = clockwise ? start - a : a - start;
      s = std::fmod(std::fmod(s, 360.0f) + 360.0f, 360.0f);
      if (s > 0 && s < sweep) steps.push_back(s);
    }
    std::sort(steps.begin(), steps.end());
    auto toLocal = [&](float s) {
      float a = angleAt(s) * kDeg2Rad;
      float dx = std::cos(a), dy = std::sin(a);
      float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
      float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
      float t = std::min(tx, ty);
      return Vector2{centre.x + dx * t, centre.y + dy * t};
    };
    auto uvOf = [&](Vector2 p) {
      return Vector2{uv.x + (p.x - r.x) / r.width * uv.width, uv.y + (p.y - r.y) / r.height * uv.height};
    };
    vertices.clear();
    indices.clear();
    vertices.push_back(Vertex(m.MultiplyPoint(centre), uvOf(centre), color));
    for (float s : steps) {
      Vector2 p = toLocal(s);
      vertices.push_back(Vertex(m.MultiplyPoint(p), uvOf(p), color));
    }
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    Emit(texture, stamp, opaque);
  }

  void DrawImage(UIImage& image, RectTransform& rt, const Matrix4x4& m, float alpha) {
    Rect r = rt.rect();
    Color c = Multiply(image.color, image.stateTint);
    c.a *= alpha;
    if (c.a <= 0) return;
    SDL_Texture* tex = nullptr;
    std::uint64_t stamp = 0;
    bool opaque = false;
    Rect uv{0, 0, 1, 1};
    TextureEntry* entry = nullptr;
    if (image.sprite && image.sprite->texture) {
      const Texture2D& t = *image.sprite->texture;
      if (TextureEntry* e = TextureFor(t)) {
        entry = e;
        tex = e->sdl;
        stamp = e->stamp;
        opaque = e->opaque;
      }
      Rect tr = image.sprite->textureRect;
      if (t.width() > 0 && t.height() > 0)
        uv = {tr.x / t.width(), tr.y / t.height(), tr.width / t.width(), tr.height / t.height()};
      if (image.preserveAspect && tr.width > 0 && tr.height > 0 && r.width > 0 && r.height > 0) {
        float spriteAspect = tr.width / tr.height;
        if (r.width / r.height > spriteAspect) {
          float w = r.height * spriteAspect;
          r.x += (r.width - w) * 0.5f;
          r.width = w;
        } else {
          float h = r.width / spriteAspect;
          r.y += (r.height - h) * 0.5f;
          r.height = h;
        }
      }
    }
    SDL_Color color = ToSdl(c);
    if (image.type == UIImage::Type::Filled) {
      float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
      if (amount <= 0) return;
      if (image.fillMethod == UIImage::FillMethod::Radial360) {
        if (amount < 1) {
          DrawRadial(tex, stamp, opaque, m, r, uv, amount, image.fillClockwise, color);
          return;
        }
      } else {
        FillLinear(r, uv, amount, image.fillMethod == UIImage::FillMethod::Vertical);
      }
    }
    SetQuad(Corners(m, r), uv, color);
    if (entry && DrawScaled(*image.sprite->texture, *entry)) return;
    Emit(tex, stamp, opaque);
    declined = {};
  }

  void DrawRawImage(RawImage& image, RectTransform& rt, const Matrix4x4& m, float alpha) {
    if (!image.texture) return;
    Color c = Multiply(image.color, image.stateTint);
    c.a *= alpha;
    if (c.a <= 0) return;
    TextureEntry* e = TextureFor(*image.texture);
    if (!e) return;
    SetQuad(Corners(m, rt.rect()), image.uvRect, ToSdl(c));
    const auto* texture = dynamic_cast<const Texture2D*>(image.texture.get());
    if (texture && image.areaAveraged && DrawAreaAveraged(*texture, *e)) return;
    if (texture && DrawScaled(*texture, *e)) return;
    Emit(e->sdl, e->stamp, e->opaque);
    declined = {};
  }

  TTF_Font* Font(const std::string& file, int pixels) {
    auto key = std::make_pair(file, pixels);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (!InitTtfOnce()) return fonts[key] = nullptr;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
    if (!font && missingFonts.insert(file).second)
      Log::Error("Renderer: cannot open the font " + file + ": " + TTF_GetError());
    return fonts[key] = font;
  }

  TextEntry* TextTexture(const TextKey& key) {
    auto it = texts.find(key);
    if (it == texts.end()) {
      TextEntry e;
      if (TTF_Font* font = Font(key.font, key.pixels)) {
        TTF_SetFontWrappedAlign(font, key.align);
        // White glyphs tinted while drawing. Glyphs rendered in their own colour and drawn untinted would take
        // the software renderer's faster blend, which rounds differently (edges a level or two off, and an
        // opaque background left at alpha 253), so every colour shares one texture per string and size.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                         static_cast<Uint32>(key.wrap));
        if (s) {
          SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, kPixelFormat, 0);
          SDL_FreeSurface(s);
          if (converted) {
            e.sdl = SDL_CreateTextureFromSurface(sdl, converted);
            e.width = converted->w;
            e.height = converted->h;
            SDL_FreeSurface(converted);
            if (e.sdl) SDL_SetTextureBlendMode(e.sdl, SDL_BLENDMODE_BLEND);
          }
        }
        if (!e.sdl) Log::Warning(std::string("Renderer: cannot draw the text '") + key.text + "': " + TTF_GetError());
      }
      e.stamp = ++stamps;
      it = texts.emplace(key, e).first;
    }
    it->second.lastUsed = frame;
    return &it->second;
  }

  void DrawText(Text& text, RectTransform& rt, const Matrix4x4& m, float alpha) {
    if (text.text.empty() || text.fontSize <= 0) return;
    Color c = Multiply(text.color, text.stateTint);
    c.a *= alpha;
    if (c.a <= 0) return;
    // Glyphs are rendered at the size they take on screen, so they stay sharp at every window size.
    float k = view.scale() * std::fabs(rt.lossyScale().y);
    if (!(k > 0)) return;
    int pixels = std::clamp(static_cast<int>(std::lround(text.fontSize * k)), 1, kMaxFontPixels);
    Rect r = rt.rect();
    int column = static_cast<int>(text.alignment) % 3;
    int row = static_cast<int>(text.alignment) / 3;
    int align = column == 0 ? TTF_WRAPPED_ALIGN_LEFT : column == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT;
    int wrap = text.wrap ? std::max(1, static_cast<int>(r.width * k)) : 0;
    SDL_Color colour = ToSdl(c);
    TextEntry* e = TextTexture({text.FontFile(), pixels, text.text, wrap, align});
    if (!e || !e->sdl) return;
    float w = e->width / k, h = e->height / k;
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    auto corners = Corners(m, {x, y, w, h});
    if (!referenceDrawing) {
      SDL_FPoint bottomLeft = ToRender(corners[0]), topLeft = ToRender(corners[1]);
      SDL_FPoint topRight = ToRender(corners[2]);
      const bool upright = topLeft.x == bottomLeft.x && topLeft.y == topRight.y && topLeft.x < topRight.x &&
                           topLeft.y < bottomLeft.y;
      if (upright) {
        // A copy at the glyphs' own size onto whole pixels (where the software renderer puts any copy),
        // so every glyph pixel lands on one screen pixel.
        SDL_FRect d{std::trunc(topLeft.x), std::trunc(topLeft.y), static_cast<float>(e->width),
                    static_cast<float>(e->height)};
        AddCopy(e->sdl, e->stamp, SDL_BLENDMODE_BLEND, {0, 0, e->width, e->height}, d, colour);
        return;
      }
    }
    DrawQuad(e->sdl, e->stamp, false, corners, {0, 0, 1, 1}, colour);
  }

  Kind KindOf(Component& c) {
    return kinds.Get(typeid(c), [&c] {
      return dynamic_cast<CanvasGroup*>(&c)    ? Kind::CanvasGroup
             : dynamic_cast<UIImage*>(&c)      ? Kind::Image
             : dynamic_cast<RawImage*>(&c)     ? Kind::RawImage
             : dynamic_cast<Text*>(&c)         ? Kind::Text
             : dynamic_cast<MeshRenderer*>(&c) ? Kind::Mesh
                                               : Kind::Other;
    });
  }

  // The alpha the object's own canvas groups leave of the one it inherits.
  float AlphaOf(const GameObject& g, float alpha) {
    for (const auto& component : g.components())
      if (KindOf(*component) == Kind::CanvasGroup && !component->destroyPending() && component->enabled())
        alpha *= std::clamp(static_cast<const CanvasGroup&>(*component).alpha, 0.0f, 1.0f);
    return alpha;
  }

  // Draws the object and its subtree; parentWorld is the parent's localToWorldMatrix (none for a root), so each
  // object's matrix costs one product however deep it lies.
  void DrawObject(GameObject& g, float alpha, const Matrix4x4* parentWorld) {
    if (!g.activeSelf() || g.destroyPending()) return;
    alpha = AlphaOf(g, alpha);
    const Matrix4x4 world = parentWorld ? *parentWorld * g.transform()->LocalMatrix() : g.transform()->LocalMatrix();
    RectTransform* rt = g.rectTransform();
    for (const auto& component : g.components()) {
      Component& c = *component;
      if (!c.enabled()) continue;
      switch (KindOf(c)) {
        case Kind::Mesh: DrawMesh(g, static_cast<MeshRenderer&>(c), world, alpha); break;
        case Kind::Image:
          if (rt) DrawImage(static_cast<UIImage&>(c), *rt, world, alpha);
          break;
        case Kind::RawImage:
          if (rt) DrawRawImage(static_cast<RawImage&>(c), *rt, world, alpha);
          break;
        case Kind::Text:
          if (rt) DrawText(static_cast<Text&>(c), *rt, world, alpha);
          break;
        case Kind::CanvasGroup:
        case Kind::Other: break;
      }
    }
    // Records are kept one level deep: a child drawn for its record draws its own children afresh.
    if (g.children().size() >= kRecordedChildren && !referenceDrawing && !keptLog) {
      DrawRecordedChildren(g, alpha, world);
      return;
    }
    for (const auto& child : g.children()) DrawObject(*child, alpha, &world);
  }

  // Appends everything DrawObject reads to draw the object and its subtree, in its order, and makes the texture
  // uploads it would make. Returns false when the subtree draws what a record cannot replay (raw images, texts and
  // meshes, which keep caches of their own).
  bool WriteInputs(GameObject& g, float alpha, Inputs& out) {
    out.Put(&g);
    const bool drawn = g.activeSelf() && !g.destroyPending();
    out.Put(drawn);
    if (!drawn) return true;
    alpha = AlphaOf(g, alpha);
    const Transform& t = *g.transform();
    out.Put(t.localPosition);
    out.Put(t.localRotation);
    out.Put(t.localScale);
    const RectTransform* rt = g.rectTransform();
    out.Put(rt != nullptr);
    if (rt) {
      out.Put(rt->sizeDelta);
      out.Put(rt->pivot);
      out.Put(rt->anchorMin);
      out.Put(rt->anchorMax);
      if (rt->HasAnchors()) out.Put(rt->ParentRect());
    }
    out.Put(g.components().size());
    for (const auto& component : g.components()) {
      Component& c = *component;
      const Kind kind = KindOf(c);
      out.Put(&c);
      out.Put(&typeid(c));
      out.Put(c.enabled());
      out.Put(c.destroyPending());
      if (kind == Kind::CanvasGroup) out.Put(static_cast<const CanvasGroup&>(c).alpha);
      if (!c.enabled()) continue;
      if (kind == Kind::Image && rt)
        WriteImageInputs(static_cast<UIImage&>(c), alpha, out);
      else if (kind == Kind::Mesh || ((kind == Kind::RawImage || kind == Kind::Text) && rt))
        return false;
    }
    out.Put(g.children().size());
    for (const auto& child : g.children())
      if (!WriteInputs(*child, alpha, out)) return false;
    return true;
  }

  // What DrawImage reads of the image, its sprite and texture, and of the textures kept scaled (DrawScaled).
  void WriteImageInputs(UIImage& image, float alpha, Inputs& out) {
    out.Put(image.color);
    out.Put(image.stateTint);
    Color c = Multiply(image.color, image.stateTint);
    c.a *= alpha;
    out.Put(c.a > 0);
    if (c.a <= 0) return;
    out.Put(image.preserveAspect);
    out.Put(image.type);
    out.Put(image.fillMethod);
    out.Put(image.fillAmount);
    out.Put(image.fillClockwise);
    const Sprite* sprite = image.sprite.get();
    out.Put(sprite);
    const Texture2D* texture = sprite ? sprite->texture.get() : nullptr;
    out.Put(texture);
    if (!texture) return;
    out.Put(sprite->textureRect);
    const TextureEntry* e = TextureFor(*texture);
    out.Put(e);
    if (e) {
      out.Put(e->sdl);
      out.Put(e->stamp);
      out.Put(e->opaque);
      out.Put(e->paintedInPlace);
      out.Put(e->filter);
    }
    out.Put(texture->width());
    out.Put(texture->height());
    out.Put(texture->version());
    out.Put(texture->format());
    out.Put(texture->GetRawTextureData().size());
    out.Put(scaledKeys);
  }

  // Draws the children of an object with many children, each from its record when nothing it reads changed.
  void DrawRecordedChildren(GameObject& g, float alpha, const Matrix4x4& world) {
    ChildrenRecord& r = records[&g];
    r.lastUsed = frame;
    if (r.epoch != epoch || std::memcmp(&r.alpha, &alpha, sizeof alpha) != 0 ||
        std::memcmp(&r.world, &world, sizeof world) != 0) {
      for (ChildRecord& c : r.children) c.valid = false;
      r.epoch = epoch;
      r.alpha = alpha;
      r.world = world;
    }
    const auto& children = g.children();
    r.children.resize(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
      GameObject& child = *children[i];
      ChildRecord& c = r.children[i];
      inputs.size = 0;
      const bool recordable = WriteInputs(child, alpha, inputs);
      if (recordable && c.valid && inputs.Same(c.inputs) && KeptStillThere(c)) {
        Replay(c);
        continue;
      }
      const std::size_t firstCommand = current.commands.size(), firstVertex = current.vertices.size(),
                        firstIndex = current.indices.size();
      c.kept.clear();
      keptLog = &c.kept;
      DrawObject(child, alpha, &world);
      keptLog = nullptr;
      c.valid = recordable;
      if (!recordable) continue;
      c.inputs.assign(inputs.bytes.begin(), inputs.bytes.begin() + static_cast<std::ptrdiff_t>(inputs.size));
      c.commands.assign(current.commands.begin() + static_cast<std::ptrdiff_t>(firstCommand), current.commands.end());
      for (Command& command : c.commands)
        if (command.kind == Command::Kind::Geometry) {
          command.firstVertex -= static_cast<int>(firstVertex);
          command.firstIndex -= static_cast<int>(firstIndex);
        }
      c.vertices.assign(current.vertices.begin() + static_cast<std::ptrdiff_t>(firstVertex), current.vertices.end());
      c.indices.assign(current.indices.begin() + static_cast<std::ptrdiff_t>(firstIndex), current.indices.end());
      c.scaledErasures = scaledErasures;
    }
  }

  // Whether the textures kept scaled that the record draws are still the ones it drew.
  bool KeptStillThere(const ChildRecord& c) const {
    if (c.kept.empty()) return true;
    if (c.scaledErasures != scaledErasures) return false;
    return std::all_of(c.kept.begin(), c.kept.end(),
                       [](const KeptUse& k) { return k.entry->sdl == k.sdl && k.entry->stamp == k.stamp; });
  }

  // Adds the record's commands as drawing its child would, and marks its kept-scaled textures used as it would.
  void Replay(const ChildRecord& c) {
    const int firstVertex = static_cast<int>(current.vertices.size()),
              firstIndex = static_cast<int>(current.indices.size());
    for (Command command : c.commands) {
      if (command.kind == Command::Kind::Geometry) {
        command.firstVertex += firstVertex;
        command.firstIndex += firstIndex;
      }
      current.commands.push_back(command);
    }
    current.vertices.insert(current.vertices.end(), c.vertices.begin(), c.vertices.end());
    current.indices.insert(current.indices.end(), c.indices.begin(), c.indices.end());
    for (const KeptUse& k : c.kept) k.entry->lastUsed = frame;
  }

  static bool SameCommand(const DisplayList& la, const Command& a, const DisplayList& lb, const Command& b,
                          bool anyStamp = false) {
    auto sameColour = [](SDL_Color p, SDL_Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; };
    auto sameF = [](const SDL_FRect& p, const SDL_FRect& q) { return std::memcmp(&p, &q, sizeof p) == 0; };
    auto sameI = [](const SDL_Rect& p, const SDL_Rect& q) { return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h; };
    if (a.kind != b.kind || a.clipToArea != b.clipToArea || a.blend != b.blend || a.scale != b.scale ||
        !sameColour(a.color, b.color) || a.texture != b.texture || (!anyStamp && a.stamp != b.stamp) || !sameF(a.dst, b.dst) ||
        !sameI(a.src, b.src) || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
      return false;
    if (a.kind != Command::Kind::Geometry) return true;
    return std::memcmp(&la.vertices[a.firstVertex], &lb.vertices[b.firstVertex], sizeof(SDL_Vertex) * a.vertexCount) == 0 &&
           std::equal(la.indices.begin() + a.firstIndex, la.indices.begin() + a.firstIndex + a.indexCount,
                      lb.indices.begin() + b.firstIndex);
  }

  // Whether `is` draws a texture kept scaled where `was` drew SDL's stretch of the same texture, content and
  // place: the pixels are the same.
  static bool StretchKeptScaled(const Command& was, const Command& is) {
    const auto sameColour = [](SDL_Color p, SDL_Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; };
    const auto truncated = [](const SDL_FRect& r) {
      return std::array<int, 4>{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    };
    return std::get<0>(is.keptScaled) && is.keptScaled == was.scalable && is.keptStamp == was.stamp &&
           was.kind == Command::Kind::Copy && was.blend == is.blend && was.clipToArea == is.clipToArea &&
           sameColour(was.color, is.color) && truncated(was.dst) == truncated(is.dst);
  }

  static bool Intersects(const SDL_Rect& a, const SDL_Rect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
  }
  static bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
  }
  static SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
  }
  static SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }

  // The region whose pixels differ between the previous frame's list and this one's (empty when none), grown
  // to take in whole every command drawn over it that cannot be drawn clipped.
  SDL_Rect ChangedRegion() {
    const auto& a = previous.commands;
    const auto& b = current.commands;
    // Commands that changed only in a known part of their texture add that part.
    SDL_Rect region{};
    const auto same = [&](const Command& was, const Command& is) {
      if (SameCommand(previous, was, current, is)) return true;
      if (StretchKeptScaled(was, is)) return true;
      if (is.partFrom == 0 || was.stamp != is.partFrom || !SameCommand(previous, was, current, is, true)) return false;
      region = Union(region, is.part);
      return true;
    };
    size_t n = std::min(a.size(), b.size());
    size_t head = 0;
    while (head < n && same(a[head], b[head])) ++head;
    size_t tail = 0;
    if (head < a.size() || head < b.size())
      while (tail < n - head && same(a[a.size() - 1 - tail], b[b.size() - 1 - tail])) ++tail;
    for (size_t i = head; i < a.size() - tail; ++i) region = Union(region, a[i].bounds);
    for (size_t i = head; i < b.size() - tail; ++i) region = Union(region, b[i].bounds);
    // What lies under the last command hiding the whole region is not drawn, so it may be of any kind.
    for (bool grown = true; grown && region.w > 0;) {
      grown = false;
      for (size_t i = FirstDrawn(region); i < b.size(); ++i) {
        const Command& c = b[i];
        if (!c.clipSafe && Intersects(c.bounds, region) && !Contains(region, c.bounds)) {
          region = Union(region, c.bounds);
          grown = true;
        }
      }
    }
    // Stretches drawn whole into a part of the screen are the ones worth keeping scaled.
    if (region.w > 0 && !Contains(region, {0, 0, outputWidth, outputHeight}))
      for (size_t i = FirstDrawn(region); i < b.size(); ++i)
        if (!b[i].clipSafe && std::get<0>(b[i].scalable) && Intersects(b[i].bounds, region))
          if (wantScaled.insert_or_assign(b[i].scalable, frame).second) ++scaledKeys;
    return region;
  }

  // The index of the last command of the current list that hides the whole target under opaque pixels (0 when
  // none does): drawing starts there.
  size_t FirstDrawn(const SDL_Rect& target) const {
    const SDL_Rect full{0, 0, outputWidth, outputHeight};
    for (size_t i = current.commands.size(); i-- > 0;) {
      const Command& c = current.commands[i];
      if (c.covers && Contains(Intersection(c.bounds, c.clipToArea ? area : full), target)) return i;
    }
    return 0;
  }

  // Draws the commands of the current list that touch the region (all of them without one), from the last
  // one that hides the whole region under opaque pixels.
  void Execute(const SDL_Rect* region) {
    const SDL_Rect full{0, 0, outputWidth, outputHeight};
    for (size_t i = FirstDrawn(region ? *region : full); i < current.commands.size(); ++i) {
      const Command& c = current.commands[i];
      if (region && !Intersects(c.bounds, *region)) continue;
      SDL_Rect clip = c.clipToArea ? area : full;
      if (region) clip = Intersection(clip, *region);
      if (clip.w <= 0 || clip.h <= 0) continue;
      SDL_RenderSetClipRect(sdl, &clip);
      switch (c.kind) {
        case Command::Kind::Fill:
          SDL_SetRenderDrawBlendMode(sdl, c.blend);
          SDL_SetRenderDrawColor(sdl, c.color.r, c.color.g, c.color.b, c.color.a);
          SDL_RenderFillRectF(sdl, &c.dst);
          break;
        case Command::Kind::Copy:
          SDL_SetTextureBlendMode(c.texture, c.blend);
          SDL_SetTextureScaleMode(c.texture, c.scale);
          SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
          SDL_SetTextureAlphaMod(c.texture, c.color.a);
          SDL_RenderCopyF(sdl, c.texture, &c.src, &c.dst);
          break;
        case Command::Kind::Geometry:
          if (c.texture) {
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_SetTextureScaleMode(c.texture, c.scale);
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
          }
          SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
          SDL_RenderGeometry(sdl, c.texture, &current.vertices[c.firstVertex], c.vertexCount,
                             &current.indices[c.firstIndex], c.indexCount);
          break;
      }
    }
    SDL_RenderSetClipRect(sdl, nullptr);
  }
};

Renderer::Renderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() = default;

ScreenSize Renderer::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->sdl, &w, &h);
  return {w, h};
}

bool Renderer::DrawFrame(Engine& engine) {
  Impl& d = *impl_;
  ++d.frame;
  SDL_SetRenderTarget(d.sdl, nullptr);
  SDL_RenderSetViewport(d.sdl, nullptr);
  ScreenSize size = OutputSize();
  if (size.width != d.outputWidth || size.height != d.outputHeight) d.drawAll = true;
  d.outputWidth = size.width;
  d.outputHeight = size.height;
  d.view = Camera::MainView(engine);
  d.view.screenWidth = size.width;
  d.view.screenHeight = size.height;
  d.view.aspect = CameraView::FitAspect(size.width, size.height);

  std::swap(d.previous, d.current);
  d.current.Clear();
  // Bars outside the camera's area stay black; the area gets the camera's background.
  Camera* camera = Camera::Main(engine);
  Color background = camera ? camera->backgroundColor : Color::White();
  Rect vp = d.view.pixelRect();
  SDL_Rect area{static_cast<int>(std::lround(vp.x)), static_cast<int>(std::lround(size.height - vp.y - vp.height)),
                static_cast<int>(std::lround(vp.width)), static_cast<int>(std::lround(vp.height))};
  d.area = area;
  const Impl::ViewState state{d.view, size.width, size.height, area, d.referenceDrawing};
  if (!d.lastViewState || !Impl::SameViewState(*d.lastViewState, state)) ++d.epoch;
  d.lastViewState = state;
  SDL_Color bg = ToSdl(background);
  bg.a = 255;
  d.AddFill({0, 0, static_cast<float>(size.width), static_cast<float>(size.height)}, {0, 0, 0, 255}, false);
  d.AddFill({static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
             static_cast<float>(area.h)}, bg, false);
  d.writingList = true;
  for (const auto& root : engine.activeScene().roots()) d.DrawObject(*root, 1, nullptr);
  for (const auto& root : engine.persistentScene().roots()) d.DrawObject(*root, 1, nullptr);
  d.writingList = false;
  d.ForgetDeadTextures();

  SDL_Rect region{0, 0, size.width, size.height};
  if (!d.drawAll && !d.referenceDrawing) {
    region = d.ChangedRegion();
    if (region.w <= 0 || region.h <= 0) return false;
    if (!d.outputKeepsPixels) region = {0, 0, size.width, size.height};
  }
  const bool whole = region.x == 0 && region.y == 0 && region.w == size.width && region.h == size.height;
  d.Execute(whole ? nullptr : &region);
  d.drawAll = false;
  d.lastDrawn = region;
  ++d.drawnFrames;
  return true;
}

void Renderer::Invalidate() { impl_->drawAll = true; }
void Renderer::SetOutputKeepsPixels(bool keeps) { impl_->outputKeepsPixels = keeps; }
void Renderer::SetReferenceDrawing(bool reference) {
  impl_->referenceDrawing = reference;
  impl_->drawAll = true;
}
long Renderer::drawnFrames() const { return impl_->drawnFrames; }
Rect Renderer::lastDrawnRegion() const {
  const SDL_Rect& r = impl_->lastDrawn;
  return {static_cast<float>(r.x), static_cast<float>(impl_->outputHeight - r.y - r.h), static_cast<float>(r.w),
          static_cast<float>(r.h)};
}

std::optional<Image> Renderer::ReadPixels(Rect screenRect) {
  ScreenSize size = OutputSize();
  int x0 = std::max(0, static_cast<int>(std::floor(screenRect.x)));
  int y0 = std::max(0, static_cast<int>(std::floor(screenRect.y)));
  int x1 = std::min(size.width, static_cast<int>(std::floor(screenRect.x + screenRect.width)));
  int y1 = std::min(size.height, static_cast<int>(std::floor(screenRect.y + screenRect.height)));
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  Image image;
  image.width = x1 - x0;
  image.height = y1 - y0;
  std::vector<std::uint8_t> top(static_cast<size_t>(image.width) * image.height * 4);
  SDL_Rect rect{x0, size.height - y1, image.width, image.height};
  SDL_SetRenderTarget(impl_->sdl, nullptr);
  if (SDL_RenderReadPixels(impl_->sdl, &rect, kPixelFormat, top.data(), image.width * 4) != 0) {
    Log::Error(std::string("Renderer: cannot read the frame: ") + SDL_GetError());
    return std::nullopt;
  }
  image.rgba.resize(top.size());
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  for (int row = 0; row < image.height; ++row)
    std::memcpy(image.rgba.data() + static_cast<size_t>(row) * rowBytes,
                top.data() + static_cast<size_t>(image.height - 1 - row) * rowBytes, rowBytes);
  return image;
}

bool Renderer::Blit(const Texture2D& source, RenderTexture& target) {
  Impl& d = *impl_;
  SDL_Texture* src = d.SdlTextureFor(source);
  Impl::TextureEntry* targetEntry = d.TextureFor(target);
  SDL_Texture* dst = targetEntry ? targetEntry->sdl : nullptr;
  if (!src || !dst) return false;
  targetEntry->stamp = ++d.stamps;  // frames that show the render texture draw it again
  if (SDL_SetRenderTarget(d.sdl, dst) != 0) {
    Log::Error(std::string("Renderer: cannot draw into a render texture: ") + SDL_GetError());
    return false;
  }
  SDL_RenderSetViewport(d.sdl, nullptr);
  SDL_RenderSetClipRect(d.sdl, nullptr);
  SDL_SetRenderDrawColor(d.sdl, 0, 0, 0, 0);
  SDL_RenderClear(d.sdl);
  // A copy, not a blend: transparent texels arrive as they are.
  SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(d.sdl, src, nullptr, nullptr);
  SDL_SetTextureBlendMode(src, SDL_BLENDMODE_BLEND);
  const int w = target.width(), h = target.height();
  std::vector<std::uint8_t> top(static_cast<size_t>(w) * h * 4);
  bool ok = SDL_RenderReadPixels(d.sdl, nullptr, kPixelFormat, top.data(), w * 4) == 0;
  if (!ok) Log::Error(std::string("Renderer: cannot read a render texture: ") + SDL_GetError());
  SDL_SetRenderTarget(d.sdl, nullptr);
  if (!ok) return false;
  target.pixels.resize(top.size());
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  for (int row = 0; row < h; ++row)
    std::memcpy(target.pixels.data() + static_cast<size_t>(row) * rowBytes,
                top.data() + static_cast<size_t>(h - 1 - row) * rowBytes, rowBytes);
  return true;
}

long Renderer::textureUploads() const { return impl_->uploads; }
int Renderer::cachedTextures() const { return static_cast<int>(impl_->textures.size()); }
int Renderer::cachedTexts() const { return static_cast<int>(impl_->texts.size()); }

}  // namespace engine
