#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Autosave.h"
#include "engine/core/Component.h"

namespace engine {
class Engine;
}

// The painting to continue, carried from the main screen's "Continue" to the paint screen. The paint
// screen takes it when it opens; until then it survives the scene change here.
class PaintingResume : public engine::Component {
public:
  static constexpr const char* kFileName = "autosave.bin";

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

  // On the main screen's "Continue" button: shown only when there is a painting to continue.
  void Start() override;
  // Continue: stages the painting and opens the paint screen.
  void Continue();
};
