/*
 * Follows promoted games from the downloaded list to the link a tap opens. Some tests serve the
 * list and its icons from the local server and run frames until the manager has settled; others
 * put entries into an offline manager and work on the tiles. Links end in a recording launcher
 * instead of the platform, so a test can compare exactly what was opened. The list and the single
 * tile are built inactive and then enabled, because enabling is what makes them fill themselves.
 */
#include <gtest/gtest.h>

#include <set>

#include "ads/Admanager.h"
#include "ads/DisableWhenDataIsloaded.h"
#include "ads/GameLoader.h"
#include "ads/JsonHelper.h"
#include "ads/SingleApp.h"
#include "app/ParentalGate.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ads/AdsFixture.h"

using adstest::AdsFixture;
using adstest::PngBody;
using adstest::Reply;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

namespace {

struct CrossPromotionTest : AdsFixture {
  std::vector<std::string> opened;

  // The launcher belongs to this engine: a test that makes a new one loses it and has to set it
  // again before it checks links.
  void SetUp() override {
    AdsFixture::SetUp();
    eng->application.SetUrlLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }

  std::string Entry(int i, const std::string& iconUrl) {
    return R"({"Name":"App )" + std::to_string(i) + R"(","Description":"Fun )" + std::to_string(i) +
           R"(","IconUrl":")" + iconUrl + R"(","GameUrl":"https://store.example/app)" + std::to_string(i) + R"("})";
  }

  // Entries as the list holds them, with icons already in.
  static std::vector<Game> Games(int count) {
    // Every entry gets a sprite of its own, so comparing pointers tells which entry a tile shows.
    std::vector<Game> games;
    for (int i = 0; i < count; ++i)
      games.push_back({"App " + std::to_string(i), "Fun " + std::to_string(i),
                       engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4)), "",
                       "https://store.example/app" + std::to_string(i)});
    return games;
  }
  // The offline manager has no list address, so no download replaces the entries put in here.
  Admanager* ManagerWithGames(int count) {
    Admanager* manager = MakeOfflineManager();
    manager->allGames = Games(count);
    manager->res.ShowAppAd = true;
    return manager;
  }

  // The list view: the holder is the second child of the first child.
  GameObject* MakeList(GameLoader** loader) {
    GameObject* root = eng->activeScene().CreateObject("MoreGames");
    // Kept off until the loader has its template; the test enables the list when it wants the
    // tiles built.
    root->SetActive(false);
    GameObject* view = root->CreateChild("Viewport");
    // Comes first so that Content is the second child; swapping the two would put the tiles into
    // the wrong holder.
    view->CreateChild("Background");
    view->CreateChild("Content");
    *loader = root->AddComponent<GameLoader>();
    (*loader)->buttonTemplate = [](engine::Scene& scene, engine::Transform* parent) {
      // The order of the children matters, as they are reached by position: 0 the frame, 1 the
      // icon's frame with the icon as its child 0, 2 the name, 3 the description.
      GameObject* tile = scene.CreateObject("Tile", parent);
      tile->AddComponent<engine::UIImage>();
      tile->AddComponent<engine::Button>();
      tile->CreateChild("Frame");
      tile->CreateChild("IconFrame")->CreateChild("Icon")->AddComponent<engine::UIImage>();
      tile->CreateChild("Name")->AddComponent<engine::Text>();
      tile->CreateChild("Description")->AddComponent<engine::Text>();
      return tile;
    };
    return root;
  }

  GameObject* MakeSingleTile(SingleApp** single) {
    GameObject* tile = eng->activeScene().CreateObject("SingleApp");
    tile->SetActive(false);
    tile->AddComponent<engine::Button>();
    tile->CreateChild("Frame")->CreateChild("Icon")->AddComponent<engine::UIImage>();
    *single = tile->AddComponent<SingleApp>();
    return tile;
  }
};

}  // namespace

// The first icon is held back for 150 ms and the last for 50 ms. Fetches running side by side
// would overlap in the handler and push maxActive above 1, while the 404 in the middle shows that
// the pass goes on to the third icon.
TEST_F(CrossPromotionTest, IconsLoadOneAtATimeAndAFailedOneDoesNotStopThePass) {
  Serve("/list", {200, "[" + Entry(0, server.Url("/icon0.png")) + "," + Entry(1, server.Url("/icon1.png")) + "," +
                           Entry(2, server.Url("/icon2.png")) + "]"});
  Serve("/icon0.png", {200, PngBody(8, 8, 200), "image/png", 150});
  Serve("/icon1.png", {404, "gone", "text/plain"});
  Serve("/icon2.png", {200, PngBody(6, 4, 90), "image/png", 50});
  LogCapture log;
  // With ads off no configuration is requested, which leaves the list and its icons as the
  // traffic.
  Admanager* manager = MakeManager([](Admanager& m) { m.adsEnabled = false; });
  // DataLoaded comes after the whole pass, so the icons can be checked at once.
  ASSERT_TRUE(RunUntil([&] { return manager->DataLoaded; }));

  ASSERT_EQ(manager->allGames.size(), 3u);
  EXPECT_EQ(manager->allGames[1].Name, "App 1");
  EXPECT_EQ(manager->allGames[2].GameUrl, "https://store.example/app2");
  ASSERT_NE(manager->allGames[0].Icon, nullptr);
  // The entry without an icon keeps its place, so the indices still match the list.
  EXPECT_EQ(manager->allGames[1].Icon, nullptr);
  ASSERT_NE(manager->allGames[2].Icon, nullptr);
  const engine::Sprite& icon = *manager->allGames[2].Icon;
  // Sides of different length would show a swap of width and height.
  EXPECT_EQ(icon.texture->width(), 6);
  EXPECT_EQ(icon.texture->height(), 4);
  EXPECT_EQ(icon.pivot.x, 0);
  EXPECT_EQ(icon.pivot.y, 0);
  EXPECT_EQ(icon.pixelsPerUnit, 10);

  int iconErrors = 0;
  for (const auto& line : log.Lines())
    if (line.level == LogLevel::Error && line.text.find("Ads: icon") != std::string::npos) ++iconErrors;
  EXPECT_EQ(iconErrors, 1);
  EXPECT_EQ(log.Count("Ads: icon 1 of the list could not be loaded"), 1);
  auto asked = Requested();
  std::vector<std::string> icons;
  // Drops the request for the list itself and keeps the order in which the icons were asked for.
  std::copy_if(asked.begin(), asked.end(), std::back_inserter(icons), [](auto& p) { return p.find("/icon") == 0; });
  EXPECT_EQ(icons, (std::vector<std::string>{"/icon0.png", "/icon1.png", "/icon2.png"}));
  EXPECT_EQ(maxActive, 1) << "icons are fetched one at a time";
  EXPECT_FALSE(manager->listFailed);
}

// The three replies fail in different ways: an error status whose body would parse, a good status
// with text that does not, and valid JSON with an object where the array should be.
TEST_F(CrossPromotionTest, AFailedListSettlesAndHidesTheLoadingIndicator) {
  for (Reply reply : {Reply{500, "[]"}, Reply{200, "not json"}, Reply{200, R"({"data":[]})"}}) {
    // Each round needs a fresh engine, so that the manager and spinner of the round before are
    // gone. The server and the client stay.
    eng = std::make_unique<engine::Engine>(engine::EngineOptions{.headless = true, .fixedDeltaTime = 0.1, .dataDir = dir.str()});
    Serve("/list", reply);
    GameObject* spinner = eng->activeScene().CreateObject("Loading");
    spinner->AddComponent<DisableWhenDataIsloaded>();
    Admanager* manager = MakeManager([](Admanager& m) { m.adsEnabled = false; });
    // Waits for the list to settle and not for success, since a failed download has to end the
    // wait too.
    ASSERT_TRUE(RunUntil([&] { return manager->IsListSettled(); }));
    // One more frame gives the spinner an update in which it can see the settled list.
    Frame();
    EXPECT_TRUE(manager->allGames.empty());
    EXPECT_FALSE(spinner->activeSelf());
  }
}

TEST_F(CrossPromotionTest, DownloadedDataNamesNoLocalFile) {
  struct Case {
    const char* list;
    const char* icon;
    std::optional<std::string> url;
    engine::UrlOrigin origin;
  };
  using engine::UrlOrigin;
  // A plain name is resolved beside the list: from a local list it counts as the app's own, from
  // the web it is downloaded data, and the list's "?v=2" is dropped. A full URL is passed on
  // unchanged but marked as downloaded, even with the file scheme. Names that climb, plainly or
  // percent-encoded, start with a dot or are empty give no URL; the origin in those rows is a
  // filler that is not compared.
  const Case cases[] = {
      {"file:///opt/app/promo/MoreGames.json", "Icon0.png", "file:///opt/app/promo/Icon0.png", UrlOrigin::OwnSettings},
      {"https://cdn.example/list.json?v=2", "Icon0.png", "https://cdn.example/Icon0.png", UrlOrigin::Downloaded},
      {"file:///opt/app/promo/MoreGames.json", "file:///etc/passwd", "file:///etc/passwd", UrlOrigin::Downloaded},
      {"file:///opt/app/promo/MoreGames.json", "../secret.png", std::nullopt, UrlOrigin::Downloaded},
      {"file:///opt/app/promo/MoreGames.json", "%2e%2e%2fsecret.png", std::nullopt, UrlOrigin::Downloaded},
      {"file:///opt/app/promo/MoreGames.json", ".hidden", std::nullopt, UrlOrigin::Downloaded},
      {"file:///opt/app/promo/MoreGames.json", "", std::nullopt, UrlOrigin::Downloaded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    auto source = Admanager::ResolveIconUrl(c.list, c.icon);
    // Once both sides agree on whether there is a URL, the checks below can read the two
    // optionals.
    ASSERT_EQ(source.has_value(), c.url.has_value());
    if (!source) continue;
    EXPECT_EQ(source->url, *c.url);
    EXPECT_EQ(source->origin, c.origin);
  }

  // A local file named by a downloaded list is refused; the pass goes on.
  Serve("/list", {200, "[" + Entry(0, "file:///etc/hostname") + "," + Entry(1, "Icon1.png") + "]"});
  // The second entry's plain name is resolved against the address of "/list", which makes it
  // "/Icon1.png" on the same server.
  Serve("/Icon1.png", {200, PngBody(2, 2, 1), "image/png"});
  LogCapture log;
  Admanager* manager = MakeManager([](Admanager& m) { m.adsEnabled = false; });
  ASSERT_TRUE(RunUntil([&] { return manager->DataLoaded; }));
  EXPECT_EQ(manager->allGames[0].Icon, nullptr);
  EXPECT_NE(manager->allGames[1].Icon, nullptr);
  EXPECT_EQ(log.Count("a file URL from downloaded data is not allowed"), 2);  // the client's line and ours
}

TEST_F(CrossPromotionTest, ListViewBuildsItsTilesOnceAndOpensTheirLinks) {
  // The first opening finds an empty list. It must not count as the one build, or the three games
  // added later would never get tiles.
  Admanager* manager = ManagerWithGames(0);
  GameLoader* loader = nullptr;
  GameObject* list = MakeList(&loader);
  GameObject* holder = eng->Find("MoreGames/Viewport/Content");
  list->SetActive(true);
  EXPECT_EQ(holder->transform()->childCount(), 0) << "an empty list shows no tiles";
  list->SetActive(false);

  manager->allGames = Games(3);
  for (int opening = 0; opening < 2; ++opening) {
    list->SetActive(true);
    Frame();
    list->SetActive(false);
  }
  list->SetActive(true);
  // The filled list has been opened three times by now; building on each opening would give nine
  // tiles.
  ASSERT_EQ(holder->transform()->childCount(), 3);
  GameObject* tile = holder->transform()->GetChild(2)->gameObject();
  EXPECT_EQ(ChildAt(tile, {2})->GetComponent<engine::Text>()->text, "App 2");
  EXPECT_EQ(ChildAt(tile, {3})->GetComponent<engine::Text>()->text, "Fun 2");
  EXPECT_EQ(ChildAt(tile, {1, 0})->GetComponent<engine::UIImage>()->sprite, manager->allGames[2].Icon);
  // Pressing tile 2 before tile 0 shows that each button keeps the link of its own entry, not that
  // of the entry built last.
  ASSERT_TRUE(tile->GetComponent<engine::Button>()->Press());
  ASSERT_TRUE(holder->transform()->GetChild(0)->gameObject()->GetComponent<engine::Button>()->Press());
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/app2", "https://store.example/app0"}));
}

TEST_F(CrossPromotionTest, SingleTileOpensOnlyTheLinkOfTheIconShown) {
  Admanager* manager = ManagerWithGames(3);
  SingleApp* single = nullptr;
  GameObject* tile = MakeSingleTile(&single);
  auto* button = tile->GetComponent<engine::Button>();
  auto* icon = eng->Find("SingleApp/Frame/Icon")->GetComponent<engine::UIImage>();
  std::set<int> seen;
  // Each round enables the tile twice and draws an entry both times. The button must follow the
  // second draw: a listener left from the first would open another link or add a second entry to
  // opened.
  for (int round = 0; round < 12; ++round) {
    opened.clear();
    tile->SetActive(true);
    Frame();
    tile->SetActive(false);
    tile->SetActive(true);
    int shown = single->shownIndex();
    // A negative index would mean that no entry is shown, and it is used to index the list below.
    ASSERT_GE(shown, 0);
    seen.insert(shown);
    EXPECT_EQ(icon->sprite, manager->allGames[shown].Icon);
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(opened, std::vector<std::string>{manager->allGames[shown].GameUrl});
    tile->SetActive(false);
  }
  // With even, independent draws from three entries, twelve equal ones would come up once in 3^11
  // = 177147 runs.
  EXPECT_GT(seen.size(), 1u) << "a new entry is drawn on every enable";

  // An empty list (a failed download): no tile at all, and nothing opens.
  const std::vector<Game> games = manager->allGames;
  manager->allGames.clear();
  opened.clear();
  tile->SetActive(true);
  // The tile switches itself off while it is being enabled, so no frame is needed first.
  EXPECT_FALSE(tile->activeSelf());
  button->Press();
  EXPECT_TRUE(opened.empty());

  // Without "ShowAppAd" the tile switches itself off, list or not.
  tile->SetActive(false);
  manager->allGames = games;
  manager->res.ShowAppAd = false;
  tile->SetActive(true);
  EXPECT_FALSE(tile->activeSelf());
}

TEST_F(CrossPromotionTest, DownloadedLinksOpenOnlyThroughTheAllowList) {
  Admanager* manager = ManagerWithGames(3);
  manager->allGames[0].GameUrl = "file:///etc/passwd";
  manager->allGames[1].GameUrl = "javascript:alert(1)";
  manager->allGames[2].GameUrl = "market://details?id=org.example.app";
  // Runs to index 3, one past the last entry, which must open nothing. Of the three real entries,
  // the file and javascript links are refused and the market link goes through.
  for (int i = 0; i < 4; ++i) OpenPromotedGame(*eng, i);
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=org.example.app"});
}

TEST(JsonHelper, ReadsATopLevelArrayOfRecords) {
  LogCapture log;
  // The 7 is no record and is skipped, so the third element becomes the second result. Unknown
  // keys are ignored and absent ones leave their field empty.
  auto games = JsonHelper::GetArray<Game>(R"([{"Name":"A","Extra":1},7,{"GameUrl":"https://x.example"}])");
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].Name, "A");
  EXPECT_EQ(games[0].GameUrl, "");
  EXPECT_EQ(games[1].GameUrl, "https://x.example");
  // A top level that is no array and text that does not parse both give an empty result.
  EXPECT_TRUE(JsonHelper::GetArray<Game>(R"({"Name":"A"})").empty());
  EXPECT_TRUE(JsonHelper::GetArray<Game>("]").empty());
}

TEST_F(CrossPromotionTest, LinksOpenOnlyPastTheGrownUpsGate) {
  ManagerWithGames(3);
  app::ParentalGate* gate = app::ParentalGate::Build(eng->activeScene(), 7);
  // The gate receives the opening as a function and holds it, so the launcher runs only once the
  // question has been answered.
  eng->application.SetUrlGate([gate](const std::string&, std::function<void()> open) { gate->Ask(std::move(open)); });
  Frame();
  // True although nothing has opened yet: the request was accepted and is waiting at the gate.
  ASSERT_TRUE(OpenPromotedGame(*eng, 1));
  EXPECT_TRUE(opened.empty());
  ASSERT_TRUE(gate->IsOpen());
  const std::string answer = std::to_string(gate->answer());
  // The digits go in from the left, and the last right one opens the link without a confirming
  // press.
  for (char digit : answer) gate->PressDigit(digit - '0');
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app1"});

  // A wrong digit closes the gate quietly and opens nothing.
  opened.clear();
  OpenPromotedGame(*eng, 2);
  // One more than the first digit, modulo 10, always differs from it: 4 becomes 5 and 9 becomes 0.
  // A single wrong press is enough to close the gate.
  gate->PressDigit((std::to_string(gate->answer())[0] - '0' + 1) % 10);
  EXPECT_FALSE(gate->IsOpen());
  EXPECT_TRUE(opened.empty());
}
