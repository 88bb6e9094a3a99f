// The browser build carries no image processing library: pages from photos are made by the app.
#include "engine/core/Log.h"
#include "paint/photo/PhotoToPage.h"

namespace paint {

std::optional<PhotoPage> PhotoToPage(const engine::Image&, PageLevel, std::string& error,
                                     const std::function<void(float)>&, const std::atomic<bool>*) {
  error = "Pages from photos are made in the app on a tablet or computer.";
  engine::Log::Warning("Photo: " + error);
  return std::nullopt;
}

}  // namespace paint
