#include "paint/TextureScale.h"

#include <algorithm>
#include <barrier>
#include <chrono>
#include <cmath>
#include <span>
#include <string>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace Tinctor {

namespace {

// The largest side Texture2D::Resize accepts; checked first so a refused size allocates nothing.
constexpr std::int32_t kMaxTextureSide = 16384;
// Rows a slice computes before turning them into bytes, so they are converted while still in cache.
constexpr std::int32_t kChunkRows = 8;

std::string SizeText(std::int32_t width, std::int32_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// The conversion of Texture2D::GetPixels: each byte divided by 255, from the texture's byte order.
void ReadBytes(const std::uint8_t* in, size_t count, engine::TextureFormat format, engine::Color* out) {
  for (size_t i = 0; i < count; ++i) {
    switch (format) {
      case engine::TextureFormat::RGBA32: out[i] = engine::ToColor({in[0], in[1], in[2], in[3]}); in += 4; break;
      case engine::TextureFormat::RGB24: out[i] = engine::ToColor({in[0], in[1], in[2], 255}); in += 3; break;
      case engine::TextureFormat::ARGB32: out[i] = engine::ToColor({in[1], in[2], in[3], in[0]}); in += 4; break;
    }
  }
}

// engine::FloatToByteTruncated without branches: × 255, then truncation, with NaN and negatives giving 0
// and anything from 255 up giving 255.
inline std::uint8_t ToByte(float v) {
  float s = v * 255.0f;
  s = s > 0.0f ? s : 0.0f;
  s = s < 255.0f ? s : 255.0f;
  return static_cast<std::uint8_t>(static_cast<std::int32_t>(s));
}

// The conversion of Texture2D::SetPixels, into the texture's byte order.
void WriteBytes(const engine::Color* in, size_t count, engine::TextureFormat format, std::uint8_t* out) {
  switch (format) {
    case engine::TextureFormat::RGBA32:
      for (size_t i = 0; i < count; ++i, out += 4) {
        out[0] = ToByte(in[i].r);
        out[1] = ToByte(in[i].g);
        out[2] = ToByte(in[i].b);
        out[3] = ToByte(in[i].a);
      }
      break;
    case engine::TextureFormat::RGB24:
      for (size_t i = 0; i < count; ++i, out += 3) {
        out[0] = ToByte(in[i].r);
        out[1] = ToByte(in[i].g);
        out[2] = ToByte(in[i].b);
      }
      break;
    case engine::TextureFormat::ARGB32:
      for (size_t i = 0; i < count; ++i, out += 4) {
        out[0] = ToByte(in[i].a);
        out[1] = ToByte(in[i].r);
        out[2] = ToByte(in[i].g);
        out[3] = ToByte(in[i].b);
      }
      break;
  }
}

}  // namespace

TextureScale::Colors TextureScale::texColors;
TextureScale::Colors TextureScale::newColors;
std::int32_t TextureScale::w = 0;
float TextureScale::ratioX = 0;
float TextureScale::ratioY = 0;
std::int32_t TextureScale::w2 = 0;
std::int32_t TextureScale::finishCount = 0;
std::mutex TextureScale::mutex;
std::mutex TextureScale::scalingLock;

void TextureScale::Point(engine::Texture2D& tex, std::int32_t newWidth, std::int32_t newHeight, int processorCount) {
  ThreadedScale(tex, newWidth, newHeight, false, processorCount);
}

void TextureScale::Bilinear(engine::Texture2D& tex, std::int32_t newWidth, std::int32_t newHeight, int processorCount) {
  ThreadedScale(tex, newWidth, newHeight, true, processorCount);
}

std::vector<TextureScale::ThreadData> TextureScale::Slices(int processorCount, std::int32_t newHeight) {
  const int cores = std::min(processorCount, static_cast<int>(newHeight));
  if (cores < 2) return {{0, newHeight}};
  const std::int32_t slice = newHeight / cores;
  std::vector<ThreadData> slices;
  slices.reserve(static_cast<size_t>(cores));
  for (int i = 0; i < cores - 1; ++i) slices.push_back({i * slice, i * slice + slice});
  slices.push_back({(cores - 1) * slice, newHeight});
  return slices;
}

void TextureScale::ThreadedScale(engine::Texture2D& tex, std::int32_t newWidth, std::int32_t newHeight,
                                 bool useBilinear, int processorCount) {
  std::lock_guard scaling(scalingLock);

  const std::int32_t width = tex.width();
  const std::int32_t height = tex.height();
  if (newWidth <= 0 || newHeight <= 0 || newWidth > kMaxTextureSide || newHeight > kMaxTextureSide) {
    engine::Log::Error("TNC: TextureScale cannot scale to " + SizeText(newWidth, newHeight));
    return;
  }
  if (width <= 0 || height <= 0) {
    engine::Log::Error("TNC: TextureScale cannot scale an empty texture");
    return;
  }
  // Bilinear sampling reads the next column and row; a source one pixel across has none (and its ratio
  // would divide by zero).
  if (useBilinear && (width < 2 || height < 2)) {
    engine::Log::Error("TNC: TextureScale cannot scale a texture of " + SizeText(width, height) +
                       " bilinearly, it needs at least 2 x 2 pixels");
    return;
  }
  const std::span<const std::uint8_t> sourceBytes = tex.GetRawTextureData();
  const engine::TextureFormat format = tex.format();
  const int bytesPerPixel = tex.bytesPerPixel();
  if (!tex.isReadable || sourceBytes.size() < static_cast<size_t>(width) * height * bytesPerPixel) {
    engine::Log::Error("TNC: TextureScale cannot read the pixels of texture '" + tex.name + "'");
    return;
  }

  // Both arrays are left unfilled: the slices write every entry of them.
  texColors.resize(static_cast<size_t>(width) * height);
  newColors.resize(static_cast<size_t>(newWidth) * newHeight);
  if (useBilinear) {
    ratioX = 1.0f / (static_cast<float>(newWidth) / static_cast<float>(width - 1));
    ratioY = 1.0f / (static_cast<float>(newHeight) / static_cast<float>(height - 1));
  } else {
    ratioX = static_cast<float>(width) / static_cast<float>(newWidth);
    ratioY = static_cast<float>(height) / static_cast<float>(newHeight);
  }
  w = width;
  w2 = newWidth;

  if (processorCount <= 0) processorCount = static_cast<int>(std::thread::hardware_concurrency());
  const std::vector<ThreadData> slices = Slices(std::max(processorCount, 1), newHeight);
  const size_t sliceCount = slices.size();
  {
    std::lock_guard lock(mutex);
    finishCount = 0;
  }

  // Every slice first converts its share of the source rows into texColors. Once all shares are in, the
  // texture takes its new size (its old bytes are no longer needed) and the slices scale their rows and
  // write them straight into its bytes, so no conversion runs on one thread alone.
  std::barrier sourceRead(static_cast<std::ptrdiff_t>(sliceCount),
                          [&]() noexcept { tex.Resize(newWidth, newHeight); });
  auto readShare = [&](size_t i) {
    const size_t first = static_cast<size_t>(height) * i / sliceCount * width;
    const size_t end = static_cast<size_t>(height) * (i + 1) / sliceCount * width;
    ReadBytes(sourceBytes.data() + first * bytesPerPixel, end - first, format, texColors.data() + first);
  };
  auto scaleSlice = [&](const ThreadData& slice) {
    std::uint8_t* out = tex.MutableRawTextureData().data();
    for (std::int32_t y = slice.start; y < slice.end; y += kChunkRows) {
      const ThreadData chunk{y, std::min(y + kChunkRows, slice.end)};
      if (useBilinear)
        BilinearScale(chunk);
      else
        PointScale(chunk);
      const size_t first = static_cast<size_t>(chunk.start) * w2;
      const size_t count = static_cast<size_t>(chunk.end - chunk.start) * w2;
      WriteBytes(newColors.data() + first, count, format, out + first * bytesPerPixel);
    }
    FinishSlice();
  };
  auto runSlice = [&](size_t i) {
    readShare(i);
    sourceRead.arrive_and_wait();
    scaleSlice(slices[i]);
  };

  std::vector<std::thread> workers;
  std::vector<size_t> leftOver;
  workers.reserve(sliceCount - 1);
  for (size_t i = 0; i + 1 < sliceCount; ++i) {
    try {
      workers.emplace_back(runSlice, i);
    } catch (const std::system_error&) {
      // Out of threads: the slice still has to be done, so the calling thread takes it on as well.
      engine::Log::Warning("TNC: TextureScale could not start a thread, scaling the rows on this one");
      leftOver.push_back(i);
    }
  }
  for (size_t i : leftOver) {
    readShare(i);
    sourceRead.arrive_and_drop();
  }
  runSlice(sliceCount - 1);
  for (size_t i : leftOver) scaleSlice(slices[i]);

  const auto target = static_cast<std::int32_t>(sliceCount);
  for (;;) {
    {
      std::lock_guard lock(mutex);
      if (finishCount >= target) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (std::thread& worker : workers) worker.join();
  tex.Apply();

  // The arrays are only valid during one scaling; do not keep a large texture's worth alive.
  texColors = {};
  newColors = {};
}

void TextureScale::PointScale(const ThreadData& threadData) {
  const engine::Color* source = texColors.data();
  engine::Color* result = newColors.data();
  const auto last = static_cast<std::int32_t>(texColors.size()) - 1;
  for (std::int32_t y = threadData.start; y < threadData.end; ++y) {
    const auto base = static_cast<std::int32_t>(ratioY * static_cast<float>(y)) * w;
    engine::Color* row = result + static_cast<size_t>(y) * w2;
    for (std::int32_t x = 0; x < w2; ++x) {
      // The sum is formed in single precision, so past 2^24 pixels it may round up past the last one.
      const auto index = static_cast<std::int32_t>(static_cast<float>(base) + ratioX * static_cast<float>(x));
      row[x] = source[std::min(index, last)];
    }
  }
}

void TextureScale::BilinearScale(const ThreadData& threadData) {
  const engine::Color* source = texColors.data();
  engine::Color* result = newColors.data();
  const std::int32_t height = static_cast<std::int32_t>(texColors.size()) / w;

  // The column samples are the same on every row.
  std::vector<std::int32_t> columns(static_cast<size_t>(w2));
  std::vector<float> columnWeights(static_cast<size_t>(w2));
  for (std::int32_t x = 0; x < w2; ++x) {
    const float xl = static_cast<float>(x) * ratioX;
    // The scaled positions stay below the last column; the clamp only holds off rounding at the edge,
    // and the weight is taken from the clamped column so such a sample still lands on the last one.
    const std::int32_t xf = std::min(static_cast<std::int32_t>(std::floor(xl)), w - 2);
    columns[x] = xf;
    columnWeights[x] = xl - static_cast<float>(xf);
  }

  for (std::int32_t y = threadData.start; y < threadData.end; ++y) {
    const float yl = static_cast<float>(y) * ratioY;
    const std::int32_t yf = std::min(static_cast<std::int32_t>(std::floor(yl)), height - 2);
    const engine::Color* row1 = source + static_cast<size_t>(yf) * w;
    const engine::Color* row2 = row1 + w;
    const float ty = yl - static_cast<float>(yf);
    engine::Color* out = result + static_cast<size_t>(y) * w2;
    for (std::int32_t x = 0; x < w2; ++x) {
      const std::int32_t xf = columns[x];
      const float tx = columnWeights[x];
      const engine::Color top = ColorLerpUnclamped(row1[xf], row1[xf + 1], tx);
      const engine::Color bottom = ColorLerpUnclamped(row2[xf], row2[xf + 1], tx);
      out[x] = ColorLerpUnclamped(top, bottom, ty);
    }
  }
}

void TextureScale::FinishSlice() {
  std::lock_guard lock(mutex);
  ++finishCount;
}

engine::Color TextureScale::ColorLerpUnclamped(engine::Color c1, engine::Color c2, float value) {
  return {c1.r + (c2.r - c1.r) * value, c1.g + (c2.g - c1.g) * value, c1.b + (c2.b - c1.b) * value,
          c1.a + (c2.a - c1.a) * value};
}

}  // namespace Tinctor
