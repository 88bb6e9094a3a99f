/*
 * Captures the painting, shows it in a dialog and, when the user keeps it, writes it to the
 * pictures folder with its film beside it. TakeScreenShot fixes the file name and starts
 * ScreenShot, which leaves the print copy, the film and the preview texture in members and opens
 * the dialog. StorePicture later writes what those members hold, so a capture has to come first.
 * Build creates the dialog and ties its two buttons to the manager.
 */
#include "app/DialogSavePictureManager.h"

#include <cmath>
#include <cstdio>

#include "app/MenuManager.h"
#include "app/PictureLibrary.h"
#include "app/PopUpBuilder.h"
#include "app/PrintCopy.h"
#include "app/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Png.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "paint/Tinctor.h"
#include "paint/undo/PaintUndoManager.h"
#include "sound/SoundManager.h"

namespace {

// Any format but RGBA32 is read as three bytes a pixel and made opaque, so 10, 20, 30 becomes 10,
// 20, 30, 255. ScreenShot's RGB24 preview takes this path. One or two bytes left over at the end
// are ignored.
engine::Image ToRgba(const engine::Texture2D& texture) {
  engine::Image image{texture.width(), texture.height(), {}};
  auto raw = texture.GetRawTextureData();
  if (texture.format() == engine::TextureFormat::RGBA32) {
    image.rgba.assign(raw.begin(), raw.end());
    return image;
  }
  image.rgba.reserve(std::size_t(image.width) * image.height * 4);
  for (std::size_t i = 0; i + 2 < raw.size(); i += 3) image.rgba.insert(image.rgba.end(), {raw[i], raw[i + 1], raw[i + 2], 255});
  return image;
}

}  // namespace

std::tm DialogSavePictureManager::LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's own struct, where localtime would return storage shared by the
  // whole process.
  localtime_r(&now, &local);
  return local;
}

std::string DialogSavePictureManager::RectText(const engine::Rect& r) {
  char text[128];
  std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width, r.height);
  return text;
}

// Gives null when there is no object named "Canvas" or it carries no MenuManager; callers test for
// that and carry on without menus.
MenuManager* DialogSavePictureManager::Menus() const {
  engine::GameObject* canvas = engine().Find("Canvas");
  return canvas ? canvas->GetComponent<MenuManager>() : nullptr;
}

void DialogSavePictureManager::Awake() {
  // Despite its name, this message only starts a capture; nothing is written until StorePicture
  // runs.
  RegisterMessage("SavePicture", [this] { TakeScreenShot(); });
}

void DialogSavePictureManager::TakeScreenShot() {
  // The time is taken here and not when the picture is kept, so the file is named after the moment
  // of capture.
  currentDateTime = clock();
  fileNameByDate = app::FileNameByDate(currentDateTime);
  if (SoundManager* sound = SoundManager::Instance(engine())) sound->Play_TakePhotoSound();
  // A second capture in the same frame replaces the first before it has read the screen: one dialog.
  StopCoroutine("ScreenShot");
  StartCoroutine("ScreenShot", ScreenShot());
}

engine::Routine DialogSavePictureManager::ScreenShot() {
  co_await engine::EndOfFrame{};
  if (!PaintEngine || !PaintEngine->rectTransform() || !PaintEngine->gameObject()->parent() ||
      !PaintEngine->gameObject()->parent()->rectTransform()) {
    engine::Log::Error("Save: the painting area is missing");
    co_return;
  }
  fourCornersArray = PaintEngine->gameObject()->parent()->rectTransform()->GetWorldCorners();
  engine::CameraView camera = engine::Camera::MainView(engine());
  engine::Vector3 bottomLeft = camera.WorldToScreenPoint(fourCornersArray[0]);
  engine::Vector3 topLeft = camera.WorldToScreenPoint(fourCornersArray[1]);
  engine::Vector3 topRight = camera.WorldToScreenPoint(fourCornersArray[2]);
  // The corners are used as bottom left, top left, top right. With (100, 50), (100, 650) and (900,
  // 650) on screen the rectangle is x 100, y 50, width 800, height 600. Only one coordinate of
  // each pair is compared, so the area must not be rotated.
  paintAreaRect = {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topLeft.y - bottomLeft.y};
  engine::Log::Info("Rect paras: " + RectText(paintAreaRect));

  // Fractions are cut off, so a width of 800.7 gives 800 pixels and one below 1 gives 0, which is
  // refused here before a texture is made.
  int width = int(paintAreaRect.width), height = int(paintAreaRect.height);
  if (width <= 0 || height <= 0) {
    engine::Log::Error("Save: the painting area is not on screen");
    co_return;
  }
  // The picture is composed from the painting itself, never read back from the screen, so that no selection
  // frame, menu or other mark of the tools can reach a saved file. The print copy is the whole canvas; the
  // preview is the painting area's view of it, zoomed and moved as the screen shows it.
  engine::GameObject* paintObject = PaintEngine->gameObject();
  printCopy_ = app::ComposePrintCopy(*paintObject, stickersHolder);
  // Cleared even when no film is kept; otherwise the film of an earlier capture would be written
  // beside this picture.
  film_.reset();
  if (keepFilm)
    film_ = app::CaptureFilm(*paintObject, paintObject->GetComponent<Tinctor::PaintUndoManager>(), stickersHolder,
                             &app::FilmSession::earlier);
  const engine::Rect local = paintObject->rectTransform()->rect();
  // Maps a screen point to a fraction of the canvas. With a local rectangle starting at x -400 and
  // 800 wide, a point at local x -200 gives (-200 + 400) / 800 = 0.25.
  auto uvAt = [&](float sx, float sy) {
    engine::Vector3 p = paintObject->transform()->InverseTransformPoint(camera.ScreenToWorldPoint({sx, sy, 0}));
    return engine::Vector2{(p.x - local.x) / local.width, (p.y - local.y) / local.height};
  };
  // Three samples describe the whole view: the canvas position of the lower left corner and the
  // change per screen pixel to the right and upwards. When an 800-pixel area shows half the canvas
  // width, du.x is 0.5 / 800 = 0.000625. This relies on the mapping being linear across the area.
  const engine::Vector2 origin = uvAt(paintAreaRect.x, paintAreaRect.y);
  const engine::Vector2 du = uvAt(paintAreaRect.x + 1, paintAreaRect.y) - origin;
  const engine::Vector2 dv = uvAt(paintAreaRect.x, paintAreaRect.y + 1) - origin;
  // Stays white when the scene has no main camera.
  engine::Color32 background{255, 255, 255, 255};
  if (engine::Camera* main = engine::Camera::Main(engine())) background = engine::ToColor32(main->backgroundColor);
  const engine::Image view = app::ViewOf(*printCopy_, width, height, origin, du, dv, background);
  textureToSave = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, false);
  textureToSave->name = "Saved picture";
  textureToSave->ReadPixels(view, {0, 0, float(width), float(height)}, 0, 0);
  textureToSave->Apply();
  co_await engine::EndOfFrame{};
  ShowDialog("Save picture", textureToSave);
}

// Each part is optional: a missing title, picture or menu is skipped and the others are still set.
// dialogState becomes true in any case.
void DialogSavePictureManager::ShowDialog(const std::string& title, std::shared_ptr<engine::Texture2D> content) {
  if (dialogContent) dialogContent->texture = content;
  if (dialogTitle) dialogTitle->text = title;
  if (MenuManager* menus = Menus(); menus && savePictureDialog) menus->ShowPopUpMenu(savePictureDialog);
  dialogState = true;
}

// The dialog is closed before the write, so the message about the outcome opens after it. Without
// a captured texture the dialog closes and nothing is written.
void DialogSavePictureManager::StorePicture() {
  MenuManager* menus = Menus();
  if (menus && savePictureDialog) menus->ClosePopUpMenu(savePictureDialog);
  dialogState = false;
  if (!textureToSave) return;
  if (!SaveImageForSharing(*textureToSave, kPicturesFolder, fileNameByDate)) {
    // lastError_ was set by the failed call just above; its text decides which message is shown.
    WaitAndShowFailure(app::WriteFailureOf(lastError_));
    return;
  }
  if (menus) menus->ShowPopUpMessage("Saved!", "Your picture is in My pictures.");
}

bool DialogSavePictureManager::SaveImageForSharing(const engine::Texture2D& texture, const std::string& directoryName,
                                                   const std::string& pictureName) {
  app::PictureLibrary library(std::filesystem::path(engine().application.persistentDataPath) / directoryName);
  std::string error;
  // A missing and an empty print copy are treated alike: the library gets null and only the
  // preview.
  const engine::Image* print = printCopy_ && !printCopy_->Empty() ? &*printCopy_ : nullptr;
  // The path returned here, not pictureName, gives both imageFinalPath and the name of the film.
  auto path = library.Save(pictureName, ToRgba(texture), print, error);
  if (!path) {
    lastError_ = error;
    engine::Log::Error("Save: the picture could not be written: " + error);
    return false;
  }
  imageFinalPath = path->string();
  engine::Log::Info("Save: picture written as " + path->filename().string());
  // The film is a bonus to the picture: one that cannot be written is logged, the picture stays saved.
  if (film_ && !film_->Empty() && !engine::WriteFileAtomically(app::FilmPathFor(*path), app::EncodeFilmWithin(*film_), error))
    engine::Log::Warning("Save: the film of " + path->filename().string() + " could not be written: " + error);
  return true;
}

// Returns a texture even when the file cannot be loaded, then still in the requested size, raised
// to at least 1 x 1. A successful load replaces that size with the picture's own.
std::shared_ptr<engine::Texture2D> DialogSavePictureManager::LoadTextureFromFile(const std::string& directory,
                                                                                 const std::string& imageName,
                                                                                 int width, int height) {
  auto texture = std::make_shared<engine::Texture2D>(std::max(1, width), std::max(1, height));
  texture->filterMode = engine::FilterMode::Bilinear;
  LoadTextureFromFile(directory, imageName, *texture);
  return texture;
}

void DialogSavePictureManager::LoadTextureFromFile(const std::string& directory, const std::string& imageName,
                                                   engine::Texture2D& target) {
  std::string error;
  auto image = engine::LoadDataPng(engine().application.persistentDataPath,
                                   std::filesystem::path(directory) / (imageName + ".png"), error);
  if (!image) {
    // Without an error text the method returns silently. Either way the target keeps its old
    // contents.
    if (error.empty()) return;
    engine::Log::Warning("Save: " + imageName + ".png cannot be read: " + error);
    return;
  }
  // The raw bytes must fit the texture's size and format, so Resize has to come before the load.
  if (!target.Resize(image->width, image->height, engine::TextureFormat::RGBA32, false) ||
      !target.LoadRawTextureData(image->rgba))
    return;
  target.Apply();
}

void DialogSavePictureManager::WaitAndShowFailure() { WaitAndShowFailure(app::WriteFailure::FolderMissing); }

void DialogSavePictureManager::WaitAndShowFailure(app::WriteFailure cause) {
  const char* message = cause == app::WriteFailure::DeviceFull     ? "The device is full"
                        : cause == app::WriteFailure::NotWritable ? "Pictures cannot be written here"
                                                                  : "Galery folder could not be found.";
  if (MenuManager* menus = Menus()) menus->ShowPopUpMessage("PICTURE NOT SAVED", message);
}

// The click handlers keep the manager as a pointer and menus as a reference, so both must live as
// long as the buttons.
DialogSavePictureManager* DialogSavePictureManager::Build(engine::Scene& scene, MenuManager& menus,
                                                          engine::GameObject* popUps, Tinctor::Tinctor* paintEngine) {
  engine::GameObject* managerObject = scene.CreateObject("DialogSavePictureManager", nullptr, false);
  auto* manager = managerObject->AddComponent<DialogSavePictureManager>();
  manager->PaintEngine = paintEngine;

  // The preview on the left and the two answers stacked on the right, both below the title band: the panel
  // fits the narrowest screen (960 units at 4:3) and leaves the picture as big as the band allows.
  const engine::Vector2 size{900, 650};
  PopUpBuilder::PopUp dialog = PopUpBuilder::BuildPopUp(scene, popUps->transform(), kDialogName, size, "Save picture");
  manager->savePictureDialog = dialog.popUp;
  manager->dialogTitle = dialog.title;
  // The title band of every pop-up is 110 units tall, 14 below the panel's top edge.
  const float bandBottom = size.y / 2 - 14 - 110;
  constexpr float kFrame = 440, kPictureSide = 420;
  // The middle between the band and the panel's bottom edge: bandBottom is 325 - 14 - 110 = 201,
  // so this is (201 - 325) / 2 = -62.
  const float belowBand = (bandBottom - size.y / 2) / 2;
  const engine::Vector2 previewAt{-size.x / 2 + 36 + kFrame / 2, belowBand};
  engine::GameObject* preview = UiKit::Node(scene, "Preview", dialog.body->transform(), previewAt, {kFrame, kFrame});
  UiKit::Rounded(UiKit::Node(scene, "Frame", preview->transform(), {0, 0}, {kFrame, kFrame}), UiKit::kShadow, 14);
  manager->dialogContent = UiKit::Node(scene, "Picture", preview->transform(), {0, 0}, {kPictureSide, kPictureSide})
                               ->AddComponent<engine::RawImage>();
  manager->dialogContent->raycastTarget = false;

  // The preview is centred at x -450 + 36 + 220 = -194 and ends at 26, so the column starts at 50.
  // It runs to 450 - 24 = 426, which puts the buttons' centre at 238.
  const float columnLeft = previewAt.x + kFrame / 2 + 24;
  const engine::Vector2 buttonSize{290, 150};
  engine::GameObject* buttons = UiKit::Node(scene, "ButtonsHolder", dialog.body->transform(),
                                            {(columnLeft + size.x / 2 - 24) / 2, belowBand},
                                            {buttonSize.x, 2 * buttonSize.y + 40});
  // The two buttons sit 75 + 20 = 95 above and below the holder's centre, which leaves a gap of 40
  // between them.
  engine::Button* store = UiKit::BigButton(scene, "Store", buttons->transform(), {0, buttonSize.y / 2 + 20}, buttonSize,
                                           UiKit::kMeadow, "done", "Keep");
  store->gameObject()->AddComponent<DialogBackPressResult>();
  store->onClick.AddListener([manager, &menus] {
    menus.ButtonClickSound();
    manager->StorePicture();
  });
  engine::Button* no = UiKit::BigButton(scene, "ButtonNo", buttons->transform(), {0, -buttonSize.y / 2 - 20}, buttonSize,
                                        UiKit::kBerry, UiKit::kCloseIcon, "No");
  auto* noResult = no->gameObject()->AddComponent<DialogBackPressResult>();
  engine::GameObject* dialogObject = dialog.popUp;
  // StorePicture is not called on this path, so the picture is not written.
  no->onClick.AddListener([noResult, dialogObject, &menus] {
    menus.ButtonClickSound();
    noResult->SetResult(false);
    noResult->SetState(false);
    menus.ClosePopUpMenu(dialogObject);
  });
  menus.disabledObjects.push_back(dialog.popUp);
  return manager;
}

// Finds the manager by the object name given in Build. If the two names differ, the call does
// nothing and logs nothing.
void DialogBackPressResult::SetResult(bool result) {
  if (engine::GameObject* g = engine().Find("DialogSavePictureManager"))
    if (auto* m = g->GetComponent<DialogSavePictureManager>()) m->SetDialogResult(result);
}

void DialogBackPressResult::SetState(bool state) {
  if (engine::GameObject* g = engine().Find("DialogSavePictureManager"))
    if (auto* m = g->GetComponent<DialogSavePictureManager>()) m->SetDialogState(state);
}
