/*
 * Fills the picture menu for a chosen category and hands the picked picture on through
 * GlobalVariables::selectedTexture. LoadCategoryTextures must run first, because
 * UpdateMandalaImages and SelectTexture both index into the category list it fills.
 * currentCategory decides what an entry is: a packaged picture used as it stands, or a small
 * preview whose full drawing is still to be read from the data folder. In Magic mode Start goes
 * through the same loading and selection with random indexes.
 */
#include "app/SelectionManager1.h"

#include <random>
#include <string>
#include <utility>

#include "app/GlobalVariables.h"
#include "app/MenuManager.h"
#include "app/MyPages.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"

namespace {

// A page's preview is grey lines on white; the picture buttons show lines on their own card, as the packaged
// drawings are: black with the preview's darkness as alpha, which is exactly the preview again over white.
engine::Image LinesOnClear(engine::Image preview) {
  for (std::size_t i = 0; i + 3 < preview.rgba.size(); i += 4) {
    // Opaque grey 200 gives darkness 55 and so alpha 55; black at that alpha over white shows 200
    // again. A see-through pixel's darkness is scaled by its own alpha.
    const int darkness = 255 - (preview.rgba[i] + preview.rgba[i + 1] + preview.rgba[i + 2]) / 3;
    preview.rgba[i] = preview.rgba[i + 1] = preview.rgba[i + 2] = 0;
    preview.rgba[i + 3] = static_cast<std::uint8_t>(darkness * preview.rgba[i + 3] / 255);
  }
  return preview;
}

}  // namespace

std::string SelectionManager1::CategoryFolder(int index) { return "pictures/" + std::to_string(index); }

void SelectionManager1::LoadCategoryTextures(int index, const std::filesystem::path& dataFolder) {
  if (index == kMyPages) {
    // The small previews only: a drawing is four megabytes, and a grown-up may keep many pages.
    categoryObjects.clear();
    const app::MyPages pages(dataFolder);
    // The file name travels as the texture's name, from which SelectTexture finds the drawing. A
    // preview that fails to load is left out, so indexes count the loaded previews, not the listed
    // pages.
    for (const app::MyPage& page : pages.List())
      if (auto preview = pages.LoadPreview(page))
        categoryObjects.push_back(engine::TextureFromImage(LinesOnClear(std::move(*preview)), page.file));
    category = categoryObjects;
    if (category.empty()) engine::Log::Warning("Selection: My pages has no pages");
    return;
  }
  categoryObjects = engine::Resources::LoadAll(CategoryFolder(index));
  category = categoryObjects;
  if (category.empty()) engine::Log::Warning("Selection: category " + std::to_string(index) + " has no pictures");
}

void SelectionManager1::Awake() {
  if (backButton) backButton->SetActive(false);
  if (homeButton) homeButton->SetActive(true);
}

void SelectionManager1::Start() {
  if (GlobalVariables::gameMode == "Magic") {
    std::uniform_int_distribution<int> categories(0, kMagicCategories - 1);
    std::uniform_int_distribution<int> pictures(0, kMagicPictures - 1);
    randomCategory = categories(engine().random);
    randomMandala = pictures(engine().random);
    LoadCategoryForMagicMode(randomCategory);
    // If the loaded category has no picture at the drawn index, no scene is loaded and the menu
    // shown below is left for choosing by hand.
    if (SelectTexture(randomMandala)) {
      if (canvas)
        canvas->LoadScene("Gameplay");
      else
        engine().sceneManager.LoadScene("Gameplay");
    }
  }
  if (canvas) canvas->ShowMenu(categoryMenu);
}

void SelectionManager1::StopPendingHides() {
  // Called before the menus are swapped, so that a hide still running from an earlier swap does
  // not carry on into the new one.
  if (canvas) canvas->StopCoroutine("HidePopUp");
}

void SelectionManager1::LoadCategory(int index) {
  // SelectTexture later uses this to tell previews from packaged pictures, so it has to match the
  // list that gets loaded.
  currentCategory = index;
  if (transition && transition->HasState("LoadCategory")) {
    transition->Play("LoadCategory");
    return;
  }
  // Without the animation the pictures are filled in at once.
  engine::Log::Warning("Selection: no transition animation; showing the pictures at once");
  LoadCategoryTextures(index, engine().application.persistentDataPath);
  UpdateMandalaImages();
}

// Loads at once and skips the animation, because Start selects a picture right after this call.
void SelectionManager1::LoadCategoryForMagicMode(int index) {
  currentCategory = index;
  LoadCategoryTextures(index, engine().application.persistentDataPath);
}

void SelectionManager1::SelectCategory(int index) {
  LoadCategory(index);
  StopPendingHides();
  if (canvas) {
    canvas->ShowPopUpMenu(mandalaMenu);
    canvas->ClosePopUpMenu(categoryMenu);
  }
  if (backButton) backButton->SetActive(true);
  if (homeButton) homeButton->SetActive(false);
}

bool SelectionManager1::SelectTexture(int index) {
  if (index < 0 || static_cast<size_t>(index) >= category.size()) {
    engine::Log::Warning("Selection: there is no picture " + std::to_string(index) + " in the loaded category");
    return false;
  }
  const std::shared_ptr<engine::Texture2D>& picked = category[static_cast<size_t>(index)];
  if (currentCategory != kMyPages) {
    GlobalVariables::selectedTexture = picked;
    return true;
  }
  app::MyPage page;
  page.file = picked->name;
  std::optional<engine::Image> drawing = app::MyPages(engine().application.persistentDataPath).LoadDrawing(page);
  auto texture = drawing ? engine::TextureFromImage(*drawing, "pages/" + page.file) : nullptr;
  // Covers both a drawing that did not load and one that gave no texture; selectedTexture keeps
  // its earlier value, as it does for a bad index.
  if (!texture) {
    engine::Log::Warning("Selection: the page " + page.file + " of My pages cannot be read");
    return false;
  }
  // Sampled like the packaged drawings, which the paint screen was made for.
  texture->wrapMode = engine::TextureWrapMode::Repeat;
  GlobalVariables::selectedTexture = texture;
  return true;
}

void SelectionManager1::BackButtonPressed() {
  StopPendingHides();
  if (canvas) {
    canvas->ShowPopUpMenu(categoryMenu);
    canvas->ClosePopUpMenu(mandalaMenu);
  }
  if (backButton) backButton->SetActive(false);
  if (homeButton) homeButton->SetActive(true);
}

// The holder is the first child of the menu's first child; null when either level is missing.
engine::GameObject* SelectionManager1::PictureHolder() const {
  if (!mandalaMenu || mandalaMenu->children().empty()) return nullptr;
  const auto& first = mandalaMenu->children().front();
  return first->children().empty() ? nullptr : first->children().front().get();
}

void SelectionManager1::UpdateMandalaImages() {
  skipped = 0;
  engine::GameObject* holder = PictureHolder();
  if (!holder) {
    engine::Log::Warning("Selection: the picture menu has no picture holder");
    return;
  }
  const auto& children = holder->children();
  for (size_t i = 0; i < children.size(); ++i) {
    engine::GameObject* child = children[i].get();
    if (child->name != "Mandala") {
      ++skipped;
      continue;
    }
    // Children with other names use up no picture: with one at position 0, the buttons at 1 and 2
    // get pictures 0 and 1.
    const size_t picture = i - static_cast<size_t>(skipped);
    // A button without a picture of this category is hidden rather than showing another category's picture.
    const bool has = picture < category.size();
    child->SetActive(has);
    if (!has || child->children().empty()) continue;
    if (auto* image = child->children().front()->GetComponent<engine::RawImage>()) image->texture = category[picture];
  }
}
