#pragma once

#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/PaintingFilm.h"
#include "app/WriteFailure.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Texture.h"

namespace engine {
class GameObject;
class RawImage;
class Scene;
class Text;
}  // namespace engine
namespace Tinctor {
class Tinctor;
}
class MenuManager;

// Takes a picture of the painting area exactly as shown (drawing, colours and stickers, as zoomed), plays the
// shutter and opens the save dialog with the picture as its preview; its "Store" button keeps the picture in
// the gallery folder together with a full-resolution print copy. Also carries the app's PNG file operations.
// Lives on the scene object "DialogSavePictureManager".
class DialogSavePictureManager : public engine::Component {
public:
  static constexpr const char* kDialogName = "PopUpDialogSavePicture";
  static constexpr const char* kPicturesFolder = "pictures";

  bool dialogState = false;
  bool dialogResult = false;
  engine::GameObject* savePictureDialog = nullptr;
  engine::RawImage* dialogContent = nullptr;
  engine::Text* dialogTitle = nullptr;
  Tinctor::Tinctor* PaintEngine = nullptr;
  // Parent of the stickers placed on the picture, set by the scene; the saved picture shows them.
  engine::GameObject* stickersHolder = nullptr;
  std::tm currentDateTime{};
  std::string fileNameByDate;
  std::string imageFinalPath;
  std::shared_ptr<engine::Texture2D> textureToSave;
  engine::Rect paintAreaRect;
  std::array<engine::Vector3, 4> fourCornersArray{};

  // Whether a save also keeps the film of the painting beside the picture (a measurement turns it off).
  bool keepFilm = true;
  // The local time of a capture; tests replace it.
  std::function<std::tm()> clock = LocalNow;

  // Hears "SavePicture" from the paint screen's save button.
  void Awake() override;
  // Captures the painting area at the end of this frame and opens the dialog with it.
  void TakeScreenShot();
  void ShowDialog(const std::string& title, std::shared_ptr<engine::Texture2D> content);
  void SetDialogResult(bool result) { dialogResult = result; }
  void SetDialogState(bool state) { dialogState = state; }
  void CallSavePicture() {}
  // The dialog's "Store": keeps the last capture and its print copy; a failure shows WaitAndShowFailure.
  void StorePicture();
  // Writes texture as "<persistent data>/<directoryName>/<pictureName>.png" (with a suffix when that name is
  // taken, so no saved picture is ever replaced), creating the folder first. Returns false (logged) on failure.
  bool SaveImageForSharing(const engine::Texture2D& texture, const std::string& directoryName,
                           const std::string& pictureName);
  // A new bilinear texture of the given size, replaced by the file's picture when the file can be read.
  std::shared_ptr<engine::Texture2D> LoadTextureFromFile(const std::string& directory, const std::string& imageName,
                                                         int width, int height);
  // The file's picture into target (size included); without a readable file target stays as it was.
  void LoadTextureFromFile(const std::string& directory, const std::string& imageName, engine::Texture2D& target);
  // The failure message: "Galery folder could not be found.", the text for a missing folder.
  void WaitAndShowFailure();
  // The failure message that says what happened.
  void WaitAndShowFailure(app::WriteFailure cause);

  static std::tm LocalNow();
  static std::string RectText(const engine::Rect& r);

  // The dialog "PopUpDialogSavePicture" under popUps: the preview, "Store" and "ButtonNo".
  static DialogSavePictureManager* Build(engine::Scene& scene, MenuManager& menus, engine::GameObject* popUps,
                                         Tinctor::Tinctor* paintEngine);

private:
  engine::Routine ScreenShot();
  MenuManager* Menus() const;

  std::optional<engine::Image> printCopy_;
  std::optional<app::PaintingFilm> film_;  // how the painting of the last capture came about
  std::string lastError_;
};

// On the save dialog's buttons: forwards the answer to the manager on "DialogSavePictureManager".
class DialogBackPressResult : public engine::Component {
public:
  void SetResult(bool result);
  void SetState(bool state);
};
