#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Autosave.h"
#include "engine/core/Component.h"
#include "engine/graphics/Image.h"

namespace engine {
class Engine;
class RawImage;
}

// The painting to continue, carried from the main screen's "Continue" to the paint screen. The paint
// screen takes it when it opens; until then it survives the scene change here.
// The rule: Continue brings back the painting the paint screen showed when it was last left, exactly. The
// button reads that painting once, shows it as its thumbnail and, when tapped, hands over that same copy.
class PaintingResume : public engine::Component {
public:
  static constexpr const char* kFileName = "autosave.bin";
  static constexpr int kThumbnailSide = 256;

  // Set by Continue, taken (and cleared) by the paint screen once it is set up.
  static inline std::shared_ptr<app::PaintingState> paintingToResume;
  // The last painting, when the paint screen was left and it could not be written: newer than the autosave
  // file, so Continue brings it back from here. Cleared once a later painting is written.
  static inline std::shared_ptr<app::PaintingState> paintingNotKept;
  // Why it could not be kept, for the grown-up; shown once by the next Continue button that starts.
  static inline std::string notKeptMessage;

  // The autosave file of the app's data directory.
  static app::AutosaveFile File(engine::Engine& engine);
  // Stages the painting kept in memory, or else reads the autosave and, when there is an intact one, stages it with its mode and drawing for the paint
  // screen. Returns false when there is nothing to continue (a damaged file is kept aside, logged).
  static bool StageResume(engine::Engine& engine);
  // Stages a painting already read: its mode, its drawing and the painting for the paint screen.
  static void Stage(std::shared_ptr<app::PaintingState> state);
  // The painting as the child saw it, at most maxSide pixels across: the canvas, with the line drawing over
  // it where the mode shows one.
  static engine::Image Thumbnail(const app::PaintingState& state, int maxSide);

  // Where the thumbnail of the painting to continue is shown (set by the scene; may stay unset).
  engine::RawImage* thumbnail = nullptr;

  // On the main screen's "Continue" button: shown only when there is an intact painting to continue.
  void Start() override;
  // Continue: stages the painting and opens the paint screen.
  void Continue();

private:
  std::shared_ptr<app::PaintingState> offered_;
};
