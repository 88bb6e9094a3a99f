#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "app/FilmPlayer.h"
#include "engine/core/Component.h"
#include "engine/graphics/Texture.h"

namespace engine {
class GameObject;
class RawImage;
class Scene;
class Slider;
class Transform;
class UIImage;
struct Sprite;
}  // namespace engine
class MenuManager;

// Plays the film of the picture in the gallery's large view: "Play" empties the page to its line drawing and the
// painting comes back action by action over FilmPlayer::Duration(), "Pause" holds it and "Scrubber" goes to any
// moment. A picture without a readable film shows no "Play". "Export", for grown-ups, writes the film beside the
// picture as a small animation ("<name>.webp").
class FilmView : public engine::Component {
public:
  // Frames are drawn at most this often while playing.
  static constexpr double kFramesPerSecond = 15;

  engine::RawImage* picture = nullptr;  // the large view's picture, which shows the film while it plays
  engine::GameObject* playButton = nullptr;
  engine::GameObject* pauseButton = nullptr;
  engine::Slider* scrubber = nullptr;
  engine::GameObject* exportButton = nullptr;
  // The pause button's icon: two bars while the film plays, the play triangle while it is held or over.
  engine::UIImage* pauseIcon = nullptr;
  std::shared_ptr<engine::Sprite> pauseSprite, resumeSprite;
  MenuManager* menus = nullptr;
  // Puts the grown-ups' gate before an export and runs proceed once it was answered right; wired by the screen.
  std::function<void(std::function<void()> proceed)> askGrownUp;

  // Shows the picture's "Play" when the picture (a saved screen picture) has a film that can be played.
  void Show(const std::filesystem::path& picturePath);
  // Stops playing and forgets the film (the large view closes or shows another picture).
  void Stop();
  // Plays from the empty page.
  void Play();
  // Holds the film, or plays on from where it was held.
  void TogglePause();
  // Goes to the moment at fraction (0 to 1) of the film.
  void ScrubTo(float fraction);
  // Asks askGrownUp, then makes the animation on a worker thread; a message tells when it is written.
  void Export();
  // Waits for an export under way (tests).
  void WaitForExport();
  bool exporting() const { return export_.valid(); }

  bool playing() const { return playing_; }
  const app::FilmPlayer* player() const { return player_.get(); }

  void Update() override;
  void OnDestroy() override { WaitForExport(); }

  // The buttons and the scrubber under parent, over the picture in the middle of it.
  static FilmView* Build(engine::Scene& scene, engine::Transform* parent, engine::RawImage* picture);

private:
  void ShowFrame();
  void StartExport();
  void FinishExport();
  void ShowControls(bool playing);

  std::shared_ptr<const app::PaintingFilm> film_;
  std::filesystem::path picturePath_;
  std::future<std::string> export_;  // the error of the export under way, empty when it worked
  std::filesystem::path exportPath_;
  std::unique_ptr<app::FilmPlayer> player_;
  std::shared_ptr<engine::Texture> savedTexture_;
  engine::Vector2 savedSize_;
  std::shared_ptr<engine::Texture2D> frame_;
  double elapsed_ = 0;
  double sinceFrame_ = 0;
  bool playing_ = false;
  bool dirty_ = false;
};
