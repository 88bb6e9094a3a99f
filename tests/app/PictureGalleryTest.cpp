// "My pictures": newest first, the large view, deleting after the question, damaged files as placeholders.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "app/PictureGallery.h"
#include "app/MenuFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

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
      gallery = PictureGallery::Build(scene, menus, scene.Find("Canvas")->transform(), scene.Find("Canvas/PopUps"));
    };
    Open("Other");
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
  s.Frames(3);
  ASSERT_EQ(s.gallery->pictures().size(), 3u);
  EXPECT_EQ(s.gallery->pictures()[0].name, "third");
  EXPECT_EQ(s.gallery->pendingThumbnails(), 0);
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
  s.Frames(3);
  ASSERT_EQ(s.gallery->pictures().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    auto* thumb = s.Find(std::string(kTiles) + "Picture" + std::to_string(i) + "/Thumb")->GetComponent<engine::RawImage>();
    EXPECT_TRUE(thumb->texture) << i;
  }
  ASSERT_TRUE(s.Press(std::string(kTiles) + "Picture0"));
  EXPECT_TRUE(s.Active(kView));

  GalleryScene empty;
  empty.OpenGallery();
  empty.Frames(1);
  EXPECT_TRUE(empty.Active("Canvas/Gallery/Empty"));
}

}  // namespace
