// The gallery's large view plays a picture's film: "Play" only with a readable film, the empty page first, the
// picture again at the end, "Pause" and "Scrubber".
#include <gtest/gtest.h>

#include <fstream>

#include "app/FilmView.h"
#include "app/MenuFixture.h"
#include "app/PictureGallery.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "paint/undo/SnapshotCodec.h"

namespace {

using namespace menu_test;
namespace fs = std::filesystem;
using app::FilmAction;
using Tinctor::Bytes;

// Plays small films in the gallery's large view and reads the shown state back from one pixel.
// Each picture is saved with its film beside it under the same name, then the gallery is opened
// and a picture shown, in that order, so the gallery finds the files. Every key picture in the
// film is one flat shade, so the shade of the middle pixel tells which action the player has
// reached: 250, 200, 150, then 100. Buttons, scrubber, export and deletion are checked against
// that shade, the active objects and the files on disk.
constexpr int kSide = 40;
constexpr const char* kFilm = "Canvas/PopUps/PictureView/AnimationHolder/Body/Film/";

// Fills every channel with the shade, then sets each fourth byte, the alpha, to 255 so the page is
// opaque.
Bytes Flat(std::uint8_t shade) {
  Bytes b(std::size_t(kSide) * kSide * 4, shade);
  for (std::size_t i = 3; i < b.size(); i += 4) b[i] = 255;
  return b;
}

// A film of four key pictures, darker each time, with a sticker placed after the second and removed at the end.
app::PaintingFilm FourSteps() {
  app::PaintingFilm film;
  film.width = film.height = kSide;
  film.startCanvas = std::make_shared<const Bytes>(Flat(250));
  // A 2 by 2 image at four bytes a pixel, hence 16 bytes.
  film.stickerImages.push_back({2, 2, std::make_shared<const Bytes>(Bytes(16, 9))});
  for (std::uint8_t shade : {200, 150}) {
    FilmAction& a = film.actions.emplace_back();
    a.kind = FilmAction::Kind::Key;
    a.packedCanvas = std::make_shared<const Bytes>(Tinctor::SnapshotCodec::Encode(Flat(shade)));
  }
  FilmAction& sticker = film.actions.emplace_back();
  sticker.kind = FilmAction::Kind::Sticker;
  // The first 0 refers to the one image in stickerImages, so that image has to be added before a
  // film with this action is used.
  sticker.sticker = {0, 0, true, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}};
  FilmAction& last = film.actions.emplace_back();
  last.kind = FilmAction::Kind::Key;
  last.packedCanvas = std::make_shared<const Bytes>(Tinctor::SnapshotCodec::Encode(Flat(100)));
  last.layout = true;
  return film;
}

// Save has to come before OpenGallery, and gallery stays null until the scene is opened, so View
// and Shown may only be called after that.
struct FilmScene : MenuScenes {
  PictureGallery* gallery = nullptr;
  fs::path Pictures() const { return dir.path() / "pictures"; }
  void Save(const std::string& name, const std::string& film) {
    std::string error;
    // The picture has the shade of the film's last key, so the end of the film and the saved
    // picture look the same.
    engine::Image picture{kSide, kSide, Flat(100)};
    ASSERT_TRUE(app::PictureLibrary(Pictures()).Save(name, picture, nullptr, error)) << error;
    // An empty string means no film is written at all, which differs from a film that exists but
    // cannot be read.
    if (!film.empty()) std::ofstream(Pictures() / (name + ".rec"), std::ios::binary) << film;
  }
  void OpenGallery() {
    extra = [this](engine::Scene& scene, MenuManager& menus) {
      gallery = PictureGallery::Build(scene, menus, scene.Find("Canvas")->transform(), scene.Find("Canvas/PopUps"));
    };
    Open("Other");
    Frames(2);
  }
  FilmView* View() const { return gallery->film; }
  // The shade of the large view's middle pixel.
  int Shown() const {
    // Gives -1 when the view holds no readable texture, a value no shade can have. Otherwise the
    // first channel of the middle pixel is returned: for 40 by 40 that is byte (20 * 40 + 20) * 4
    // = 3280, checked against the data's size first.
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(gallery->largePicture->texture);
    if (!texture) return -1;
    auto raw = texture->GetRawTextureData();
    const std::size_t middle = (std::size_t(texture->height() / 2) * texture->width() + texture->width() / 2) * 4;
    return raw.size() > middle ? raw[middle] : -1;
  }
};

TEST(FilmView, PlaysFromTheEmptyPageToThePictureWithPauseAndScrubber) {
  FilmScene s;
  s.Save("painted", app::EncodeFilm(FourSteps()));
  s.OpenGallery();
  s.gallery->ShowPicture(0);
  s.Frames(2);
  ASSERT_TRUE(s.Active(std::string(kFilm) + "Play"));
  EXPECT_FALSE(s.Active(std::string(kFilm) + "Scrubber"));

  ASSERT_TRUE(s.Find(std::string(kFilm) + "Play")->GetComponent<engine::Button>()->Press());
  // One frame is enough to put the starting page on screen, and too short to reach the first
  // action.
  s.Frames(1);
  EXPECT_EQ(s.Shown(), 250) << "the page as it was before the first action";
  EXPECT_TRUE(s.Active(std::string(kFilm) + "Scrubber"));
  EXPECT_TRUE(s.Active(std::string(kFilm) + "Pause"));
  EXPECT_FALSE(s.Active(std::string(kFilm) + "Play"));
  // Four actions make a film so short that the lower bound on playing time applies.
  EXPECT_DOUBLE_EQ(s.View()->player()->Duration(), app::FilmPlayer::kMinSeconds);

  s.Seconds(3.5f);  // a quarter of the way and then some: the first action is shown
  EXPECT_EQ(s.Shown(), 200);
  ASSERT_TRUE(s.Find(std::string(kFilm) + "Pause")->GetComponent<engine::Button>()->Press());
  // Without the pause, five more seconds would have carried the film past the first action.
  s.Seconds(5);
  EXPECT_EQ(s.Shown(), 200) << "held by the pause";

  // The child drags the scrubber: the film goes there at once, and on to the end.
  s.View()->scrubber->SetValue(0.5f);
  s.Frames(1);
  EXPECT_EQ(s.View()->player()->position(), 2u);
  EXPECT_EQ(s.Shown(), 150);
  s.View()->TogglePause();
  s.Seconds(6);
  EXPECT_EQ(s.View()->player()->position(), 4u);
  EXPECT_EQ(s.Shown(), 100);
  // Reaching the last action stops the player by itself.
  EXPECT_FALSE(s.View()->playing());
}

// Three states of the gate are tried in turn: no gate set, a gate that asks but never calls
// proceed, and one that proceeds at once. Only the last may write the animation.
TEST(FilmView, ExportWritesTheAnimationBesideThePictureOnlyPastTheGate) {
  FilmScene s;
  s.Save("painted", app::EncodeFilm(FourSteps()));
  s.OpenGallery();
  s.gallery->ShowPicture(0);
  s.Frames(1);
  const std::string exporter = std::string(kFilm) + "Export";
  ASSERT_TRUE(s.Active(exporter));
  const fs::path webp = s.Pictures() / "painted.webp";
  {
    engine::LogCapture log;
    ASSERT_TRUE(s.Find(exporter)->GetComponent<engine::Button>()->Press());
    EXPECT_EQ(log.Count("exporting the film is not wired"), 1);
  }
  bool asked = false;
  s.View()->askGrownUp = [&](std::function<void()>) { asked = true; };
  ASSERT_TRUE(s.Find(exporter)->GetComponent<engine::Button>()->Press());
  // The export may still be running after the press, so it is waited for before looking at the
  // disk. Here that also rules out an animation arriving late.
  s.View()->WaitForExport();
  EXPECT_TRUE(asked);
  EXPECT_FALSE(fs::exists(webp)) << "a gate not answered exports nothing";

  s.View()->askGrownUp = [](std::function<void()> proceed) { proceed(); };
  ASSERT_TRUE(s.Find(exporter)->GetComponent<engine::Button>()->Press());
  s.View()->WaitForExport();
  EXPECT_TRUE(fs::is_regular_file(webp));
  EXPECT_GT(fs::file_size(webp), 0u);
}

TEST(FilmView, DeletingAPictureDeletesItsFilm) {
  FilmScene s;
  s.Save("painted", app::EncodeFilm(FourSteps()));
  s.OpenGallery();
  s.gallery->ShowPicture(0);
  s.gallery->DeleteShown();
  EXPECT_FALSE(fs::exists(s.Pictures() / "painted.png"));
  EXPECT_FALSE(fs::exists(s.Pictures() / "painted.rec"));
}

TEST(FilmView, APictureWithoutAPlayableFilmShowsNoPlayAndLogsOneLine) {
  FilmScene s;
  std::string newer = app::EncodeFilm(FourSteps());
  // Changes one byte of an otherwise good film, so that it is refused for this byte and not for
  // being damaged elsewhere.
  newer[4] = 9;
  s.Save("none", "");
  s.Save("foreign", "not a film at all");
  s.Save("newer", newer);
  s.OpenGallery();
  // The gallery's own order does not matter, since all three pictures lack a playable film. The
  // name in each message tells which one failed.
  for (int i = 0; i < 3; ++i) {
    // A new capture for each picture makes the count below one line per picture, and the picture
    // with no film at all logs its line too.
    engine::LogCapture log;
    s.gallery->ShowPicture(i);
    s.Frames(1);
    EXPECT_FALSE(s.Active(std::string(kFilm) + "Play")) << s.gallery->pictures()[std::size_t(i)].name;
    EXPECT_FALSE(s.Active(std::string(kFilm) + "Export")) << s.gallery->pictures()[std::size_t(i)].name;
    EXPECT_EQ(log.Count("Film: "), 1) << s.gallery->pictures()[std::size_t(i)].name;
    // Shown gives -1 without a texture, so any other value proves the picture was loaded.
    EXPECT_GE(s.Shown(), 0) << "the picture itself is shown";
  }
  EXPECT_TRUE(fs::exists(s.Pictures() / "newer.rec")) << "a film is never removed for being unreadable";
}

}  // namespace
