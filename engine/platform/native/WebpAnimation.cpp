/*
 * Encodes equally sized RGBA frames into an animated WebP in memory with libwebp. The constructor
 * prepares the encoder, Add takes each frame in order of time, and Finish closes the last frame
 * and returns the file's bytes. A failed setup leaves ready false, which Add and Finish then
 * report through their error text.
 */
#include "engine/platform/WebpAnimation.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {

struct WebpAnimationWriter::State {
  int width = 0, height = 0;
  // Owned here and deleted by the writer's destructor; null when the setup failed.
  WebPAnimEncoder* encoder = nullptr;
  WebPConfig config{};
  bool ready = false;
  std::vector<std::uint8_t> flipped;  // the frame top row first, as WebP reads it
};

WebpAnimationWriter::WebpAnimationWriter(int width, int height, float quality) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.width = width, s.height = height;
  WebPAnimEncoderOptions options;
  // Every early return leaves ready false. The Init calls also fail when the libwebp headers and
  // library do not match.
  if (width <= 0 || height <= 0 || !WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&s.config)) return;
  // A loop count of 0 repeats the animation forever.
  options.anim_params.loop_count = 0;
  options.allow_mixed = 0;
  s.config.quality = std::clamp(quality, 0.f, 100.f);
  // Methods run from 0, the fastest, to 6, the slowest with the best compression.
  s.config.method = 3;
  if (!WebPValidateConfig(&s.config)) return;
  s.encoder = WebPAnimEncoderNew(width, height, &options);
  s.ready = s.encoder != nullptr;
}

WebpAnimationWriter::~WebpAnimationWriter() {
  if (state_->encoder) WebPAnimEncoderDelete(state_->encoder);
}

bool WebpAnimationWriter::Add(const Image& frame, int timestampMs, std::string& error) {
  State& s = *state_;
  if (!s.ready) {
    error = "the WebP encoder could not be set up";
    return false;
  }
  const std::size_t row = std::size_t(s.width) * 4;
  // The copy below trusts these sizes; a shorter rgba would be read past its end.
  if (frame.width != s.width || frame.height != s.height || frame.rgba.size() != row * std::size_t(s.height)) {
    error = "a frame of the wrong size";
    return false;
  }
  // Rows are turned upside down: in a frame 3 rows high, row 0 lands in row 2. The buffer is
  // reused from frame to frame.
  s.flipped.resize(frame.rgba.size());
  for (int y = 0; y < s.height; ++y)
    std::memcpy(&s.flipped[std::size_t(s.height - 1 - y) * row], &frame.rgba[std::size_t(y) * row], row);
  WebPPicture picture;
  if (!WebPPictureInit(&picture)) {
    error = "the WebP picture could not be set up";
    return false;
  }
  picture.width = s.width;
  picture.height = s.height;
  // Makes the import keep ARGB pixels instead of converting them to YUV at once.
  picture.use_argb = 1;
  bool ok = WebPPictureImportRGBA(&picture, s.flipped.data(), int(row)) &&
            WebPAnimEncoderAdd(s.encoder, &picture, timestampMs, &s.config);
  if (!ok) error = std::string("WebP: ") + WebPAnimEncoderGetError(s.encoder);
  // The import allocates its own pixels, so the picture is freed whether or not the frame was
  // added.
  WebPPictureFree(&picture);
  return ok;
}

std::optional<std::string> WebpAnimationWriter::Finish(int endMs, std::string& error) {
  State& s = *state_;
  if (!s.ready) {
    error = "the WebP encoder could not be set up";
    return std::nullopt;
  }
  WebPData data;
  WebPDataInit(&data);
  // The null frame marks the end of the animation and so gives the last frame its length: added at
  // 900 with endMs 1000, it shows for 100 ms.
  if (!WebPAnimEncoderAdd(s.encoder, nullptr, endMs, nullptr) || !WebPAnimEncoderAssemble(s.encoder, &data)) {
    error = std::string("WebP: ") + WebPAnimEncoderGetError(s.encoder);
    WebPDataClear(&data);
    return std::nullopt;
  }
  // Copied out first, because WebPDataClear frees the assembled bytes.
  std::string bytes(reinterpret_cast<const char*>(data.bytes), data.size);
  WebPDataClear(&data);
  return bytes;
}

}  // namespace engine
