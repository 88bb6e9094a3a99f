// The save dialog: one dialog per frame of captures, the stored picture and what a failed save shows.
#include <gtest/gtest.h>

#include "app/DialogSavePictureManager.h"
#include "app/MenuFixture.h"
#include "app/PictureLibrary.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "paint/Tinctor.h"
#include "support/FileSizeLimit.h"

#include <unistd.h>

#include <any>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

namespace {

using namespace menu_test;
namespace fs = std::filesystem;

// Drives the real save dialog in a small gameplay scene: a 600 by 600 paint panel is captured, the
// dialog opens over later frames, and storing writes a PNG under the scene's own temporary data
// folder. Captures take effect only as frames run, so the tests call Frames between TakeScreenShot
// and any look at the dialog or its texture. The clock is fixed, which makes file names
// predictable and lets a test force a name clash. Failures are provoked through the file system
// and checked down to the words shown to the user.
constexpr const char* kSaveDialog = "Canvas/PopUps/PopUpDialogSavePicture";

// The extra hook has to be set before Open, because opening the scene is what runs it and fills in
// manager. The pointer is null until then.
struct SaveScene : MenuScenes {
  DialogSavePictureManager* manager = nullptr;
  SaveScene() {
    extra = [this](engine::Scene& scene, MenuManager& menus) {
      engine::GameObject* area = scene.CreateObject("Paint", scene.Find("Canvas")->transform());
      area->rectTransform()->sizeDelta = {600, 600};
      // This size decides the capture: the tests expect a texture 600 pixels wide from it.
      area->rectTransform()->SetAnchoredPosition({0, 0});
      engine::GameObject* panel = scene.CreateObject("PaintPanel", area->transform());
      panel->rectTransform()->sizeDelta = {600, 600};
      auto* paint = panel->AddComponent<Tinctor::Tinctor>();
      manager = DialogSavePictureManager::Build(scene, menus, scene.Find("Canvas/PopUps"), paint);
      // tm counts years from 1900 and months from 0, so 126 and 10 mean November 2026. With day 1
      // and 10:00 the stem becomes 2026, 11, 1, then 1000: "2026111_1000". Month and day are not
      // padded.
      manager->clock = [] {
        std::tm t{};
        t.tm_year = 126, t.tm_mon = 10, t.tm_mday = 1, t.tm_hour = 10;
        return t;
      };
    };
    Open("Gameplay");
  }
  fs::path Pictures() const { return fs::path(dir.path()) / "pictures"; }
};

TEST(DialogSavePicture, TwoCapturesInOneFrameOpenOneDialogThatStoresWithoutOverwriting) {
  SaveScene s;
  engine::LogCapture log;
  // Both captures are asked for before a frame runs, so they fall into the same frame and must
  // collapse into one.
  s.manager->TakeScreenShot();
  s.manager->TakeScreenShot();
  s.Frames(3);
  int rectLines = 0;
  // rfind with position 0 can only match at the start of the line, so this counts lines with that
  // prefix. One line means one capture was really taken.
  for (const auto& line : log.Lines()) rectLines += line.text.rfind("Rect paras: (x:", 0) == 0;
  EXPECT_EQ(rectLines, 1);
  EXPECT_TRUE(s.Active(kSaveDialog));
  EXPECT_TRUE(s.manager->dialogState);
  ASSERT_TRUE(s.manager->textureToSave);
  EXPECT_EQ(s.manager->textureToSave->width(), 600);
  EXPECT_EQ(s.manager->fileNameByDate, "2026111_1000");

  // Storing goes through the button, so the wiring from the dialog to the manager is tested too.
  // The second store below calls StorePicture directly.
  ASSERT_TRUE(s.Find(std::string(kSaveDialog) + "/AnimationHolder/Body/ButtonsHolder/Store")->GetComponent<engine::Button>()->Press());
  EXPECT_TRUE(fs::exists(s.Pictures() / "2026111_1000.png"));
  EXPECT_FALSE(s.manager->dialogState);
  // The same moment again (1 November and 11 January share a stem): a second file, the first untouched.
  s.manager->TakeScreenShot();
  s.Frames(3);
  s.manager->StorePicture();
  // The fixed clock gives the same stem again, so the second picture gets the suffix "-2" in place
  // of replacing the first.
  EXPECT_TRUE(fs::exists(s.Pictures() / "2026111_1000-2.png"));
  EXPECT_EQ(app::PictureLibrary(s.Pictures()).List().size(), 2u);
}

TEST(DialogSavePicture, AFailedSaveShowsTheFailureMessage) {
  SaveScene s;
  s.manager->TakeScreenShot();
  s.Frames(3);
  // A file where a parent folder belongs: the folder cannot be made, whoever runs the test.
  fs::remove_all(s.Pictures());
  // The temporary stream closes at the end of the statement, leaving a plain file called
  // "pictures". Creating "pictures/inner" then fails because its parent is no folder, a cause that
  // holds even for root.
  std::ofstream(s.Pictures()) << "in the way";
  engine::LogCapture log;
  bool stored = s.manager->SaveImageForSharing(*s.manager->textureToSave, "pictures/inner", "x");
  EXPECT_FALSE(stored);
  s.manager->WaitAndShowFailure();
  s.Frames(1);
  EXPECT_TRUE(s.Active(kMessage));
  EXPECT_EQ(s.LabelText(std::string(kMessage) + kTitle), "PICTURE NOT SAVED");
  EXPECT_EQ(s.LabelText(std::string(kMessage) + kText), "Galery folder could not be found.");
}

// Each case breaks storing in a different place and expects its own message under the same title.
// A new scene per case keeps one broken folder from affecting the next.
TEST(DialogSavePicture, AFailedStoreSaysWhatHappened) {
  struct Case {
    const char* name;
    std::function<std::any(SaveScene&)> cause;  // what is held stays in place while storing
    const char* message;
  } cases[] = {
      {"the data folder lies under a file",
       [](SaveScene& s) {
         std::ofstream(fs::path(s.dir.path()) / "plain-file") << "not a folder";
         s.eng->application.persistentDataPath = (fs::path(s.dir.path()) / "plain-file" / "data").string();
         return std::any();
       },
       "Galery folder could not be found."},
      {"a file-size limit", [](SaveScene&) { return std::any(std::make_shared<testing_support::FileSizeLimit>(64)); },
       "The device is full"},
      {"the picture's file cannot be made",
       [](SaveScene& s) {
         // A folder takes the name of the temporary file that the picture is first written to, so
         // that file cannot be opened. The name carries the process id and the stem from the fixed
         // clock, and both must match exactly.
         fs::create_directories(s.Pictures() / ("2026111_1000.png.tmp-" + std::to_string(::getpid())));
         return std::any();
       },
       "Pictures cannot be written here"},
  };
  for (const Case& c : cases) {
    SaveScene s;
    s.manager->TakeScreenShot();
    s.Frames(3);
    {
      // held lives to the end of this block, so the cause covers StorePicture and is released
      // before the frame that shows the message. std::any needs copyable contents, which is why
      // the size limit is wrapped in a shared_ptr.
      std::any held = c.cause(s);
      engine::LogCapture log;
      s.manager->StorePicture();
    }
    s.Frames(1);
    EXPECT_TRUE(s.Active(kMessage)) << c.name;
    EXPECT_EQ(s.LabelText(std::string(kMessage) + kTitle), "PICTURE NOT SAVED") << c.name;
    EXPECT_EQ(s.LabelText(std::string(kMessage) + kText), c.message) << c.name;
    // A failed store may not leave a picture in the library, not even a partly written one.
    EXPECT_TRUE(app::PictureLibrary(s.Pictures()).List().empty()) << c.name;
  }
}

// WriteFailureOf gets only the message text, so the cause has to be recovered from the system's
// wording after the file name. Building the text with strerror keeps the test in step with the
// platform's own words.
TEST(WriteFailure, TheSystemsWordsForEachCause) {
  const std::pair<int, app::WriteFailure> cases[] = {
      {ENOSPC, app::WriteFailure::DeviceFull},     {EFBIG, app::WriteFailure::DeviceFull},
      {ENOENT, app::WriteFailure::FolderMissing},  {ENOTDIR, app::WriteFailure::FolderMissing},
      {EROFS, app::WriteFailure::NotWritable},     {EACCES, app::WriteFailure::NotWritable},
      {EIO, app::WriteFailure::NotWritable},
  };
  for (auto [code, cause] : cases)
    EXPECT_EQ(app::WriteFailureOf(std::string("cannot write x.png: ") + std::strerror(code)), cause) << code;
}

TEST(DialogSavePicture, LoadTextureFromFileReadsBackOrLeavesTheTarget) {
  SaveScene s;
  s.manager->TakeScreenShot();
  s.Frames(3);
  ASSERT_TRUE(s.manager->SaveImageForSharing(*s.manager->textureToSave, "shared", "pic"));
  // The size passed in is only a fallback: the stored picture comes back 600 wide, not 4, while
  // the absent one below yields a blank texture of the requested width.
  auto loaded = s.manager->LoadTextureFromFile("shared", "pic", 4, 4);
  EXPECT_EQ(loaded->width(), 600);
  EXPECT_EQ(loaded->filterMode, engine::FilterMode::Bilinear);
  auto blank = s.manager->LoadTextureFromFile("shared", "missing", 4, 3);
  EXPECT_EQ(blank->width(), 4);
  engine::Texture2D target(2, 2);
  // The overload that fills an existing texture leaves it at 2 by 2 when there is nothing to read,
  // and resizes it to the picture when there is.
  s.manager->LoadTextureFromFile("shared", "missing", target);
  EXPECT_EQ(target.width(), 2);
  s.manager->LoadTextureFromFile("shared", "pic", target);
  EXPECT_EQ(target.height(), 600);
}

}  // namespace
