// "My pictures": newest first, the large view, deleting after the question, damaged files as placeholders.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "app/PictureGallery.h"
#include "app/MenuFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/ScrollRect.h"

namespace {

using namespace menu_test;
namespace fs = std::filesystem;

engine::Image Solid(int side, std::uint8_t shade) {
  engine::Image image{side, side, std::vector<std::uint8_t>(std::size_t(side) * side * 4, shade)};
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

struct GalleryScene : MenuScenes {
  PictureGallery* gallery = nullptr;
  fs::path Pictures() const { return dir.path() / "pictures"; }
  void Save(const std::string& name, std::uint8_t shade) {
    std::string error;
    ASSERT_TRUE(app::PictureLibrary(Pictures()).Save(name, Solid(300, shade), nullptr, error)) << error;
    // Distinct modification times, so the order is the order of saving.
    std::this_thread::sleep_for(std::chrono::milliseconds(12));
  }
  void OpenGallery() {
    extra = [this](engine::Scene& scene, MenuManager& menus) {
      // A camera and a canvas over the whole screen, as the app's screens have, so the grid has its real size.
      engine::GameObject* camera = scene.CreateObject("Main Camera", nullptr, false);
      camera->tag = "MainCamera";
      camera->transform()->localPosition = {engine::kReferenceWidth / 2, engine::kReferenceHeight / 2, -10};
      camera->AddComponent<engine::Camera>();
      scene.Find("Canvas")->rectTransform()->Stretch();
      gallery = PictureGallery::Build(scene, menus, scene.Find("Canvas")->transform(), scene.Find("Canvas/PopUps"));
    };
    Open("Other");
  }
  // Frames at a window's pace until the screen would let the window sleep, as the app's loop decides (at most
  // ten seconds): whatever the worker was asked for has arrived by then, or the app would never show it.
  void Settle() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    } while (eng->IdleSeconds() <= 1.0 / 60 && std::chrono::steady_clock::now() < giveUp);
  }
  engine::RawImage* Thumb(int i) {
    engine::GameObject* g = Find("Canvas/Gallery/Scroll/Pictures/Picture" + std::to_string(i) + "/Thumb");
    return g ? g->GetComponent<engine::RawImage>() : nullptr;
  }
  bool Press(const std::string& path) {
    engine::GameObject* g = Find(path);
    engine::Button* b = g ? g->GetComponent<engine::Button>() : nullptr;
    return b && b->Press();
  }
};

constexpr const char* kTiles = "Canvas/Gallery/Scroll/Pictures/";
constexpr const char* kView = "Canvas/PopUps/PictureView";
constexpr const char* kAsk = "Canvas/PopUps/PopUpDialogDelete";

TEST(PictureGallery, ShowsNewestFirstAndDeletesOnlyAfterTheQuestion) {
  GalleryScene s;
  s.Save("first", 10);
  s.Save("second", 20);
  s.Save("third", 30);
  s.OpenGallery();
  s.Settle();
  ASSERT_EQ(s.gallery->pictures().size(), 3u);
  EXPECT_EQ(s.gallery->pictures()[0].name, "third");
  EXPECT_EQ(s.gallery->pendingThumbnails(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.Thumb(i)->texture) << i;
  EXPECT_TRUE(fs::exists(s.Pictures() / "thumbs" / "first.png")) << "the worker stores the thumbnail it made";
  EXPECT_FALSE(s.Active("Canvas/Gallery/Empty"));

  ASSERT_TRUE(s.Press(std::string(kTiles) + "Picture1"));
  s.Frames(1);
  EXPECT_TRUE(s.Active(kView));
  EXPECT_EQ(s.gallery->shownIndex(), 1);
  ASSERT_TRUE(s.Press(std::string(kView) + "/AnimationHolder/Body/DeletePicture"));
  s.Frames(1);
  EXPECT_TRUE(s.Active(kAsk));
  EXPECT_TRUE(fs::exists(s.Pictures() / "second.png")) << "nothing is deleted before the answer";
  ASSERT_TRUE(s.Press(std::string(kAsk) + "/AnimationHolder/Body/ButtonsHolder/ButtonNo"));
  EXPECT_TRUE(fs::exists(s.Pictures() / "second.png"));

  ASSERT_TRUE(s.Press(std::string(kView) + "/AnimationHolder/Body/DeletePicture"));
  ASSERT_TRUE(s.Press(std::string(kAsk) + "/AnimationHolder/Body/ButtonsHolder/ButtonYes"));
  s.Frames(3);
  EXPECT_FALSE(fs::exists(s.Pictures() / "second.png"));
  ASSERT_EQ(s.gallery->pictures().size(), 2u);
  EXPECT_EQ(s.gallery->pictures()[1].name, "first");
  EXPECT_TRUE(s.Find(std::string(kTiles) + "Picture1"));
  EXPECT_FALSE(s.Find(std::string(kTiles) + "Picture2"));
}

TEST(PictureGallery, ADamagedPictureIsAPlaceholderTileAndAnEmptyGallerySaysSo) {
  GalleryScene s;
  s.Save("good", 50);
  std::ofstream(s.Pictures() / "broken.png") << "\x89PNG but not really";
  s.OpenGallery();
  s.Settle();
  ASSERT_EQ(s.gallery->pictures().size(), 2u);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(s.Thumb(i)->texture) << i;
  ASSERT_TRUE(s.Press(std::string(kTiles) + "Picture0"));
  EXPECT_TRUE(s.Active(kView));

  GalleryScene empty;
  empty.OpenGallery();
  empty.Frames(1);
  EXPECT_TRUE(empty.Active("Canvas/Gallery/Empty"));
}

// Only the rows near the view hold a texture and only the rows in view have tiles: scrolled far, the tiles move
// to the pictures now in view and each shows its own picture's thumbnail, never the one it showed before.
TEST(PictureGallery, TilesMoveWithTheViewAndOnlyRowsNearItHoldThumbnails) {
  GalleryScene s;
  constexpr int kCount = 80;
  {
    app::PictureLibrary library(s.Pictures());
    std::string error;
    for (int i = 0; i < kCount; ++i)
      ASSERT_TRUE(library.Save("p" + std::to_string(i), Solid(40, std::uint8_t(i * 3)), nullptr, error)) << error;
  }
  s.OpenGallery();
  s.Settle();
  ASSERT_EQ(s.gallery->pictures().size(), std::size_t(kCount));
  // Every tile in view shows the thumbnail of the picture it is named for.
  auto expectTilesShowTheirPictures = [&s] {
    int shown = 0;
    for (const auto& child : s.Find("Canvas/Gallery/Scroll/Pictures")->children()) {
      if (!child->activeSelf()) continue;
      const int index = std::stoi(child->name.substr(std::string("Picture").size()));
      auto* thumb = s.Thumb(index);
      ASSERT_TRUE(thumb && thumb->texture) << child->name;
      const auto* texture = dynamic_cast<const engine::Texture2D*>(thumb->texture.get());
      ASSERT_TRUE(texture);
      const int number = std::stoi(s.gallery->pictures()[std::size_t(index)].name.substr(1));
      EXPECT_EQ(texture->GetPixels32()[0].r, std::uint8_t(number * 3)) << child->name;
      ++shown;
    }
    EXPECT_GE(shown, 2 * PictureGallery::kColumns);
  };
  expectTilesShowTheirPictures();
  const int tiles = s.gallery->tileCount();
  EXPECT_LE(tiles, 6 * PictureGallery::kColumns) << "tiles for the rows in view, not one for every picture";
  EXPECT_FALSE(s.Find(std::string(kTiles) + "Picture" + std::to_string(kCount - 1))) << "the last row is far below";
  const int resident = s.gallery->residentThumbnails();
  EXPECT_GT(resident, 0);
  EXPECT_LT(resident, kCount / 2);

  auto* scroll = s.Find("Canvas/Gallery/Scroll")->GetComponent<engine::ScrollRect>();
  scroll->SetVerticalNormalizedPosition(0);
  s.Settle();
  expectTilesShowTheirPictures();
  EXPECT_FALSE(s.Find(std::string(kTiles) + "Picture0")) << "the first row is far above the view";
  EXPECT_EQ(s.gallery->tileCount(), tiles);
  EXPECT_LE(s.gallery->residentThumbnails(), resident + 2 * PictureGallery::kColumns);
  const std::string last = std::string(kTiles) + "Picture" + std::to_string(kCount - 1);
  ASSERT_TRUE(s.Active(last));
  ASSERT_TRUE(s.Press(last));
  EXPECT_EQ(s.gallery->shownIndex(), kCount - 1) << "a moved tile opens the picture it shows now";

  scroll->SetVerticalNormalizedPosition(1);
  s.Settle();
  expectTilesShowTheirPictures();
  EXPECT_TRUE(s.Active(std::string(kTiles) + "Picture0")) << "scrolled back, the first row is there again";
  EXPECT_FALSE(s.Find(last));
}

}  // namespace
