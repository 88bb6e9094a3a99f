#include "engine/platform/WebpAnimation.h"

namespace engine {

// The browser build carries no WebP encoder: an export there says so and writes nothing.
struct WebpAnimationWriter::State {};

WebpAnimationWriter::WebpAnimationWriter(int, int, float) {}
WebpAnimationWriter::~WebpAnimationWriter() = default;

bool WebpAnimationWriter::Add(const Image&, int, std::string& error) {
  error = "animations cannot be made in the browser";
  return false;
}

std::optional<std::string> WebpAnimationWriter::Finish(int, std::string& error) {
  error = "animations cannot be made in the browser";
  return std::nullopt;
}

}  // namespace engine
