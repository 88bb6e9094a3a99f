#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/Image.h"

namespace engine {

// Builds an animated WebP (lossy, looping) from frames of one size, each shown until the next one's time.
// The desktop encodes with libwebp; the browser build has no encoder and refuses every frame.
class WebpAnimationWriter {
public:
  // quality: 0 (smallest) to 100 (best).
  WebpAnimationWriter(int width, int height, float quality);
  ~WebpAnimationWriter();
  WebpAnimationWriter(const WebpAnimationWriter&) = delete;
  WebpAnimationWriter& operator=(const WebpAnimationWriter&) = delete;

  // Adds a frame (RGBA, bottom row first, of the writer's size) shown from timestampMs on, which must grow from
  // frame to frame. False, with error set, when it cannot be added.
  bool Add(const Image& frame, int timestampMs, std::string& error);
  // Ends the animation at endMs and returns the file's bytes; nothing, with error set, on failure.
  std::optional<std::string> Finish(int endMs, std::string& error);

private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
