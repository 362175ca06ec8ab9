#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "app/support/app_test.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "net/net_pool_helper.h"
#include "net/request_factory.h"
#include "net/response_case_registry.h"
#include "protocol/message_ids.h"
#include "protocol/runtime/record_json.h"
#include "protocol/session/function_notice.h"
#include "protocol/session/player_attribute.h"
#include "resources/guide/guide_function_scene.h"
#include "resources/guide/guide_install.h"
#include "resources/guide/guide_manager.h"
#include "resources/guide/guide_simple_view.h"
#include "state/state_install.h"
#include "support/screen_test.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::resources::testing {
namespace {

using ui::VTUIEventTrigger;

// The town the player stands in: the forge and the shop, each a function's button.
constexpr int kTownScene = 68020;
constexpr int kForgeFunction = 3001;
constexpr int kShopFunction = 3002;
enum TownElement { ForgeButton = 1, ShopButton = 2, SmithyButton = 3 };
enum TownKey { ForgeKey = 10, ShopKey = 20 };
constexpr int kSaveRequest = static_cast<int>(messages::RequestId::Opration);
constexpr int8_t kSaveRequestType = 2;

class TownView : public ui::VTSceneViewerNoneResponse {
 public:
  void _OnFunction(int keyEvent) override { keys.push_back(keyEvent); }
  std::vector<int> keys;
};

void BuildTown(vt::testing::ScreenBuilder& b) {
  b.Button(ForgeButton, ForgeKey, {-300, -200}, {120, 60})->SetGuid(kForgeFunction);
  b.Button(ShopButton, ShopKey, {300, 200}, {120, 60})->SetGuid(kShopFunction);
}

// The town with a button beside the forge, where the pointer's words would first stand.
void BuildCrowdedTown(vt::testing::ScreenBuilder& b) {
  BuildTown(b);
  b.Button(SmithyButton, ShopKey + 1, {-190, -90}, {120, 60});
}

// The pointer and the word of the guide as their templates lay them out, above the town.
void Raise(engine::SceneObject& object, int depth) {
  object.GetComponent<ui::UIWidget>()->SetDepth(depth);
}

void BuildPointer(vt::testing::ScreenBuilder& b) {
  auto blocker = b.Button(5, GuideFunctionScene::ElsewhereKey, {0, 0}, {1280, 720});
  Raise(blocker->Object(), 500);
  auto frame = b.Button(GuideFunctionScene::Frame, GuideFunctionScene::FrameKey, {0, 0}, {80, 80});
  Raise(frame->Object(), 501);
  b.Node(GuideFunctionScene::Hint);
  Ref<engine::SceneObject> group = b.Node(GuideFunctionScene::PointerGroup);
  Ref<engine::SceneObject> arrow = b.Node(GuideFunctionScene::Arrow, group.Get());
  b.Label(GuideFunctionScene::ArrowArt, "", {0, 72}, arrow.Get())->SetDimensions(30, 30);
  b.Label(GuideFunctionScene::StepText, "", {0, 140}, arrow.Get())->SetDimensions(200, 60);
}

// A widget's box on the screen, in pixels of the UI camera, and whether two boxes meet.
using PixelBox = std::pair<glm::dvec2, glm::dvec2>;
PixelBox ScreenBox(engine::SceneObject& object) {
  engine::Camera* camera =
      ui::UICamera::FindCameraForLayer(vt::testing::ScreenTest::kUILayer)->cachedCamera();
  glm::dvec2 lo(std::numeric_limits<double>::infinity()),
      hi(-std::numeric_limits<double>::infinity());
  for (const glm::vec3& corner : object.GetComponent<ui::UIWidget>()->worldCorners()) {
    const glm::dvec2 p(camera->WorldToScreenPoint(glm::dvec3(corner)));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo, hi};
}
bool Meet(const PixelBox& a, const PixelBox& b) {
  return a.first.x < b.second.x && b.first.x < a.second.x && a.first.y < b.second.y &&
         b.first.y < a.second.y;
}

// As its template: a shade over the whole screen that goes on with a tap, as Go on does.
void BuildWord(vt::testing::ScreenBuilder& b) {
  Raise(b.Button(21, 1, {0, 0}, {1280, 720})->Object(), 499);
  b.Label(GuideSimpleView::MessageText);
  b.Label(GuideSimpleView::ExtraText);
  Raise(b.Button(20, 1, {0, -200})->Object(), 500);
}

// The guide table of the content, read as the tables are packed from it.
data::GuideItemList ContentGuide(const std::string& file) {
  std::ifstream in(std::string(VT_CONTENT_DIR) + "/" + file);
  std::stringstream text;
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("#")) text << line << '\n';
  }
  nlohmann::json rows = nlohmann::json::parse(text.str());
  data::GuideItemList table;
  protocol::RecordJson::Read(nlohmann::json{{"items", rows.at("rows")}}.dump(), table);
  return table;
}

// The start-up manager's part, as far as these steps need it: it opens the step's screen (in
// the next frame, as a screen loads) and saves a save point on the server.
class StepScreens final : public Trackable, public state::ISceneGuideController {
 public:
  void activeGuide(const Ptr<data::GuideItem>& item, Callback<void()> onFinish) override {
    pending.push_back({item, std::move(onFinish)});
  }
  void saveGuide(const Ptr<data::GuideItem>& item) override {
    net::RequestFactory::SendOprationRequest(kSaveRequestType, 0, item->GuideId(), 0, false);
  }
  void handleGuide(int32_t) override {}

  struct Pending {
    Ptr<data::GuideItem> item;
    Callback<void()> onFinish;
  };
  std::deque<Pending> pending;
};

class GuidePlayTest : public vt::testing::ScreenTest {
 protected:
  GuidePlayTest() {
    tables = MakePtr<vt::testing::MemoryTables>();
    core::VTServices::Instance()->Register<core::IThriftDataLoad>(tables);
    tables->Put("GuideItemList", ContentGuide("resources/guide/first_guide.rows.yaml"));
    state::StateInstall::Install();
    GuideInstall::Install();
    app::VTUserInfo::GameRoleName = "Liu Bei";
  }
  ~GuidePlayTest() override {
    state::StateInstall::Uninstall();
    app::VTGameInfo::IsConnectedToGameServer = false;
    app::VTUserInfo::GameRoleName.clear();
  }

  // Entering the game with no saved progress: unlock states from the table.
  void EnterGame() {
    app::VTGameInfo::IsConnectedToGameServer = true;
    guide = GuideManager::Instance();
    guide->RegisterCtrl(Ref<state::ISceneGuideController>(&starter));
    guide->SetLatestGuidId(0);
    guide->initFunctionState(0);
  }
  // The server's push of the player's level, through the client's dispatch.
  void PushLevel(int32_t level) {
    auto push = MakePtr<messages::UpdatePlayerAttributeResponse>(static_cast<int16_t>(3));
    push->SetAttribute_value(level);
    net::ResponseCaseRegistry::Instance()->Run(net::NetPoolHelper::CreateResponse(
        static_cast<int16_t>(messages::ResponseId::UpdatePlayerAttribute), push));
    Step();
  }
  // The step the guide started, on its screen.
  template <class TScreen>
  Ref<TScreen> ShowStep(void (*build)(vt::testing::ScreenBuilder&)) {
    EXPECT_FALSE(starter.pending.empty()) << "no step started";
    if (starter.pending.empty()) return nullptr;
    StepScreens::Pending step = starter.pending.front();
    starter.pending.pop_front();
    auto screen = OpenScreen<TScreen>(step.item->PrefabId(), build);
    screen->SetOnFinish(step.onFinish);
    screen->Set_Data(step.item);
    return screen;
  }
  engine::SceneObject& Button(int id) { return *town->RefData()->GetEngineElementSceneObject(id); }
  // A lord enters the game and reaches level 5, whose unlock the pointer marks; the pointer is
  // given the frames it takes to find its button.
  Ref<GuideFunctionScene> PointAtTheForge() {
    EnterGame();
    PushLevel(5);
    auto pointer = ShowStep<GuideFunctionScene>(BuildPointer);
    StepFrames(40);
    return pointer;
  }
  static PixelBox BoxOf(GuideFunctionScene& pointer, int id) {
    return ScreenBox(*pointer.RefData()->GetEngineElementSceneObject(id));
  }

  Ptr<vt::testing::MemoryTables> tables;
  Ptr<GuideManager> guide;
  StepScreens starter;
  Ref<TownView> town;
};

TEST_F(GuidePlayTest, ALevelUnlocksTheForgeAndThePointerLeadsThePlayerToIt) {
  town = OpenScreen<TownView>(kTownScene, BuildTown);
  EnterGame();
  EXPECT_FALSE(Button(ForgeButton).ActiveSelf()) << "the forge waits for its unlock";

  PushLevel(5);
  EXPECT_TRUE(Button(ForgeButton).ActiveSelf()) << "level 5 unlocks the forge";
  auto pointer = ShowStep<GuideFunctionScene>(BuildPointer);
  StepFrames(40);  // the pointer finds the button and follows it
  ASSERT_TRUE(pointer->Target());
  EXPECT_EQ(TextOf(GuideFunctionScene::StepText), "Liu Bei, the forge is open: tap it.");
  // The frame lies on the forge, and the arrow, which stands beside the frame, went with it.
  const glm::dvec3 forge = Button(ForgeButton).GetTransform().Position();
  for (int part : {GuideFunctionScene::Frame, GuideFunctionScene::PointerGroup}) {
    const glm::dvec3 at = pointer->RefData()->GetEngineElementTransform(part)->Position();
    EXPECT_NEAR(at.x, forge.x, 1e-3) << part;
    EXPECT_NEAR(at.y, forge.y, 1e-3) << part;
  }

  // Everything but the forge is blocked while the pointer shows.
  TapOver(Button(ShopButton));
  EXPECT_TRUE(town->keys.empty());
  EXPECT_TRUE(TakeRequests().empty());

  // The press lands on the pointer's frame over the forge, which passes it on.
  TapOver(Button(ForgeButton));
  EXPECT_EQ(town->keys, std::vector<int>{ForgeKey}) << "the tap reaches the forge once";
  EXPECT_FALSE(pointer) << "the pointer closed";
  auto save = ExpectRequest<messages::OprationRequest>(kSaveRequest);
  ASSERT_TRUE(save) << "the step is a save point";
  EXPECT_EQ(save->ReqType(), kSaveRequestType);
  EXPECT_EQ(save->Id(), 1002);
  EXPECT_EQ(guide->LatestGuidId(), 1003) << "the word on the forge has started";

  // The pointer's end is the next word's condition; it shows over the town and a tap ends it.
  auto word = ShowStep<GuideSimpleView>(BuildWord);
  EXPECT_EQ(TextOf(GuideSimpleView::MessageText), "The forge turns iron into weapons.");
  EXPECT_TRUE(word->IsShowMainUI());
  StepFrames(70);  // the input lock of the pointer's end has passed
  Tap(20);
  EXPECT_FALSE(word);
  EXPECT_TRUE(starter.pending.empty()) << "the guide's first steps are done";
  EXPECT_FALSE(guide->IsHasNextGuide());
}

// A new lord is led from the world map to the quests: entry moves a progress below the first road
// onto it, the pointer marks the Quests button with its words, the press reaches the button, and

// The frame takes the size of the marked button's own icon, as a HUD tile gives it, not that of
// all the tile draws: the name on its plate under the tile stays outside the frame, readable.
TEST_F(GuidePlayTest, ThePointersFrameTakesTheButtonsIconAndLeavesItsNameUnder) {
  town = OpenScreen<TownView>(kTownScene, [this](vt::testing::ScreenBuilder& b) {
    Ref<VTUIEventTrigger> tile = b.Button(ForgeButton, ForgeKey, {-300, -200}, {96, 96});
    tile->SetGuid(kForgeFunction);
    vt::testing::ScreenBuilder parts(Scene(), tile->Object(), kUILayer);
    parts.Sprite(VTUIEventTrigger::IconElement, "", {0, 0})->SetDimensions(90, 90);
    parts.Sprite(VTUIEventTrigger::TextElement, "", {0, -70})->SetDimensions(140, 30);
  });
  auto pointer = PointAtTheForge();
  ASSERT_TRUE(pointer && pointer->Target());
  Ref<ui::UIWidget> frame = pointer->RefData()
                                ->GetEngineElementSceneObject(GuideFunctionScene::Frame)
                                ->GetComponent<ui::UIWidget>();
  EXPECT_EQ(frame->width(), 90);
  EXPECT_EQ(frame->height(), 90);
}

// The pointer's words stand beside the marked button, never over another button of its screen:
// with a button where they would first stand, they go out along the arrow until clear of it.
TEST_F(GuidePlayTest, ThePointersWordsStandClearOfTheOtherButtons) {
  town = OpenScreen<TownView>(kTownScene, BuildCrowdedTown);
  auto pointer = PointAtTheForge();
  ASSERT_TRUE(pointer && pointer->Target());
  const PixelBox words = BoxOf(*pointer, GuideFunctionScene::StepText);
  ASSERT_GT(words.second.x - words.first.x, 0);
  for (int other : {SmithyButton, ShopButton}) {
    EXPECT_FALSE(Meet(words, ScreenBox(Button(other)))) << "the words lie over button " << other;
  }
  EXPECT_FALSE(Meet(words, ScreenBox(Button(ForgeButton)))) << "the words stand beside the forge";
}

// A tile of the HUD's left column has its neighbour in the row where the arrow of its region would
// stand (right of it) and another above it: the arrow takes the free side under the tile, still
// beside the frame, and the words stand clear of the tiles and of the arrow, on the screen.
TEST_F(GuidePlayTest, ThePointersArrowTakesTheSideOfTheFrameThatIsFree) {
  town = OpenScreen<TownView>(kTownScene, [](vt::testing::ScreenBuilder& b) {
    b.Button(ForgeButton, ForgeKey, {-580, 0}, {68, 68})->SetGuid(kForgeFunction);
    b.Button(SmithyButton, ShopKey + 1, {-484, 0}, {68, 68});
    b.Button(ShopButton, ShopKey, {-580, 100}, {68, 68});
  });
  auto pointer = PointAtTheForge();
  ASSERT_TRUE(pointer && pointer->Target());
  const PixelBox arrow = BoxOf(*pointer, GuideFunctionScene::ArrowArt);
  const PixelBox words = BoxOf(*pointer, GuideFunctionScene::StepText);
  for (int tile : {ForgeButton, SmithyButton, ShopButton}) {
    EXPECT_FALSE(Meet(arrow, ScreenBox(Button(tile)))) << "the arrow lies over tile " << tile;
    EXPECT_FALSE(Meet(words, ScreenBox(Button(tile)))) << "the words lie over tile " << tile;
  }
  EXPECT_FALSE(Meet(words, arrow)) << "the words lie over the arrow";
  EXPECT_GE(arrow.first.x, 0) << "the arrow left the screen";
  EXPECT_GE(words.first.x, 0) << "the words left the screen";
  // Beside the frame: no further from the tile's middle than its reach.
  const PixelBox tile = ScreenBox(Button(ForgeButton));
  const glm::dvec2 middle = (tile.first + tile.second) / 2.0;
  const glm::dvec2 art = (arrow.first + arrow.second) / 2.0;
  EXPECT_LE(glm::length(art - middle), 72 + GuideFunctionScene::kArrowReach + 1e-3);
}

// A player reads the pointer's words beside what they point at. In a HUD like the game's (a
// column of tiles around the marked one, a bar over it, the chat box under it with no room
// between) the words stand at the nearest place clear of the tiles and of the arrow, right of the
// column: over the map's name there when no place nearby leaves it readable, beside it when one
// does, never a screen away where the map happens to hold no name.
class GuidePointerWordsTest : public GuidePlayTest {
 protected:
  static constexpr int kName = 43, kTopBar = 50, kChat = 51, kNeighbours = 52;
  // The HUD: the marked tile in a column of three by three, the bar over it, the chat under.
  static void BuildHud(vt::testing::ScreenBuilder& b) {
    b.Button(ForgeButton, ForgeKey, {-580, 0}, {68, 68})->SetGuid(kForgeFunction);
    int id = kNeighbours;
    for (int column = 0; column < 3; ++column) {
      for (int row = -1; row <= 1; ++row) {
        if (column == 0 && row == 0) continue;
        b.Button(id, 100 + id, {-580 + 96 * column, 100 * row}, {68, 68});
        ++id;
      }
    }
    b.Button(kTopBar, ShopKey, {-320, 252}, {640, 216});
    b.Button(kChat, ShopKey + 1, {-420, -252}, {440, 216});
  }
  // The map's name lies at `name`, of `size`; `readable`: a place near the button leaves it clear.
  void WordsBesideTheColumn(glm::vec2 name, glm::ivec2 size, bool readable) {
    town = OpenScreen<TownView>(kTownScene, [&](vt::testing::ScreenBuilder& b) {
      // The map under the HUD: a city whose plate holds its name.
      Ref<engine::SceneObject> map = b.Node(40);
      map->AddComponent<ui::UIPanel>()->SetDepth(-50);
      Ref<engine::SceneObject> city = b.Node(41, map.Get());
      b.Button(42, 99, {0, 200}, {100, 60}, city.Get());
      b.Label(kName, "Xiangyang", name, city.Get())->SetDimensions(size.x, size.y);
      BuildHud(b);
    });
    auto pointer = PointAtTheForge();
    ASSERT_TRUE(pointer && pointer->Target());
    const PixelBox words = BoxOf(*pointer, GuideFunctionScene::StepText);
    const PixelBox arrow = BoxOf(*pointer, GuideFunctionScene::ArrowArt);
    for (int hud :
         {int{ForgeButton}, kTopBar, kChat, kNeighbours, kNeighbours + 1, kNeighbours + 2,
          kNeighbours + 3, kNeighbours + 4, kNeighbours + 5, kNeighbours + 6, kNeighbours + 7}) {
      EXPECT_FALSE(Meet(words, ScreenBox(Button(hud)))) << "the words lie over HUD button " << hud;
    }
    EXPECT_FALSE(Meet(words, arrow)) << "the words lie over the arrow";
    // Right of the column, the nearest room there is: no farther from its last tile than the
    // detour a name allows, and level with the marked row.
    const PixelBox marked = ScreenBox(Button(ForgeButton));
    const PixelBox last = ScreenBox(Button(kNeighbours + 7));
    EXPECT_GE(words.first.x, last.second.x);
    EXPECT_LE(words.first.x - last.second.x, GuideFunctionScene::kNameDetour + 10);
    EXPECT_LT(words.first.y, marked.second.y + GuideFunctionScene::kNameDetour);
    EXPECT_GT(words.second.y, marked.first.y - GuideFunctionScene::kNameDetour);
    EXPECT_EQ(Meet(words, ScreenBox(Button(kName))), !readable)
        << (readable ? "the name is covered though a place beside it is free"
                     : "the words went off where nothing near is free");
  }
};

TEST_F(GuidePointerWordsTest, TheWordsCoverTheMapsNameWhenItFillsTheRoomBesideTheColumn) {
  WordsBesideTheColumn({-240, 20}, {240, 260}, false);
}

TEST_F(GuidePointerWordsTest, TheWordsStandBesideTheMapsNameWhenThereIsRoom) {
  WordsBesideTheColumn({-230, 0}, {200, 40}, true);
}

// What lies right of the column where the words would first stand: a plate of the HUD that takes
// no press (its quest panel), and past it a city's picture on the map whose name is elsewhere.
// The words keep off both, as near as they can: over the city's sky, not over its town.
TEST_F(GuidePointerWordsTest, TheWordsKeepOffTheHudsPlatesAndACitysPicture) {
  constexpr int kPlate = 44, kPicture = 42;
  town = OpenScreen<TownView>(kTownScene, [&](vt::testing::ScreenBuilder& b) {
    Ref<engine::SceneObject> map = b.Node(40);
    map->AddComponent<ui::UIPanel>()->SetDepth(-50);
    Ref<engine::SceneObject> city = b.Node(41, map.Get());
    b.Button(kPicture, 99, {-50, 0}, {160, 120}, city.Get());
    b.Label(kName, "Xiangyang", {-50, -80}, city.Get())->SetDimensions(160, 30);
    BuildHud(b);
    b.Sprite(kPlate, "white", {-250, -108})->SetDimensions(200, 504);
  });
  auto pointer = PointAtTheForge();
  ASSERT_TRUE(pointer && pointer->Target());
  const PixelBox words = BoxOf(*pointer, GuideFunctionScene::StepText);
  for (int kept : {int{kPlate}, kPicture, int{kName}, int{kTopBar}, int{kChat}}) {
    EXPECT_FALSE(Meet(words, ScreenBox(Button(kept)))) << "the words lie over " << kept;
  }
  const PixelBox plate = ScreenBox(Button(kPlate));
  EXPECT_GE(words.first.x, plate.second.x);
  EXPECT_LE(words.first.x - plate.second.x, GuideFunctionScene::kNameDetour);
}

// the word on quests that follows is the save point. A lord who walked the road is not moved.
TEST_F(GuidePlayTest, ANewLordIsLedToTheQuestsAndTheRoadIsSavedOnce) {
  constexpr int kQuestsFunction = 101101;
  constexpr int32_t kUnlocksDone = 90111;
  constexpr int32_t kFirstStep = 90201;
  constexpr int32_t kRoadsEnd = 90202;
  tables->Put("GuideItemList", ContentGuide("resources/guide/new_player.rows.yaml"));
  data::GuideIdRectifyItemList corrections;
  protocol::RecordJson::Read(
      nlohmann::json{{"items", nlohmann::json::parse([] {
                                 std::ifstream in(std::string(VT_CONTENT_DIR) +
                                                  "/resources/guide/guide_rectify.rows.yaml");
                                 std::stringstream text;
                                 for (std::string line; std::getline(in, line);)
                                   if (!line.starts_with("#")) text << line << '\n';
                                 return text.str();
                               }())
                                   .at("rows")}}
          .dump(),
      corrections);
  tables->Put("GuideIdRectifyItemList", corrections);
  town = OpenScreen<TownView>(kTownScene, [](vt::testing::ScreenBuilder& b) {
    b.Button(ForgeButton, ForgeKey, {-500, 100}, {100, 130})->SetGuid(kQuestsFunction);
  });
  EnterGame();
  for (int32_t walked : {0, kUnlocksDone}) {
    guide->SetLatestGuidId(walked);
    Ptr<data::GuideIdRectifyItem> correction = GuideIdRectifyManager::Instance()->Find();
    ASSERT_TRUE(correction) << walked;
    EXPECT_EQ(correction->CorrectGuideId(), kFirstStep);
  }
  guide->SetLatestGuidId(kRoadsEnd);
  EXPECT_FALSE(GuideIdRectifyManager::Instance()->Find()) << "the road walked starts again";

  guide->SetLatestGuidId(0);
  guide->ActiveGuide(kFirstStep, nullptr);
  auto pointer = ShowStep<GuideFunctionScene>(BuildPointer);
  StepFrames(40);
  ASSERT_TRUE(pointer->Target()) << "the Quests button is not found";
  EXPECT_EQ(TextOf(GuideFunctionScene::StepText),
            "Liu Bei, your first orders have come: open Quests.");
  TapOver(Button(ForgeButton));
  EXPECT_EQ(town->keys, std::vector<int>{ForgeKey});
  auto word = ShowStep<GuideSimpleView>(BuildWord);
  EXPECT_EQ(TextOf(GuideSimpleView::ExtraText),
            "Begin with the letters from Chengdu: they wait to be claimed.");
  for (const auto& request : TakeRequests())
    EXPECT_NE(request->requestType, kSaveRequest) << "the pointer alone saved the road";
  StepFrames(70);
  Tap(20);
  auto save = ExpectRequest<messages::OprationRequest>(kSaveRequest);
  ASSERT_TRUE(save);
  EXPECT_EQ(save->Id(), kRoadsEnd);
  EXPECT_TRUE(starter.pending.empty());
}

// The player clicks the marked Quests as the pointer's 8 s press opens them for him: the click
// lands on the word that has just come, which must not take it, and Go on ends the word after.
TEST_F(GuidePlayTest, AClickOnThePointerAsItPressesForThePlayerLeavesTheWordShown) {
  tables->Put("GuideItemList", ContentGuide("resources/guide/new_player.rows.yaml"));
  town = OpenScreen<TownView>(kTownScene, [](vt::testing::ScreenBuilder& b) {
    b.Button(ForgeButton, ForgeKey, {-500, 100}, {100, 130})->SetGuid(101101);
  });
  EnterGame();
  guide->ActiveGuide(90201, nullptr);
  ShowStep<GuideFunctionScene>(BuildPointer);
  StepFrames(60 * 8 + 40);
  ASSERT_EQ(town->keys, std::vector<int>{ForgeKey}) << "the pointer pressed for the player";
  auto word = ShowStep<GuideSimpleView>(BuildWord);
  ASSERT_TRUE(word);
  StepFrames(2);
  TapOver(Button(ForgeButton));
  StepFrames(30);
  EXPECT_TRUE(word) << "the click meant for the pointer ended the word";
  for (const auto& request : TakeRequests())
    EXPECT_NE(request->requestType, kSaveRequest) << "the word ended unseen";
  StepFrames(30);
  Tap(20);
  StepFrames(30);
  auto save = ExpectRequest<messages::OprationRequest>(kSaveRequest);
  ASSERT_TRUE(save) << "Go on ends the word";
  EXPECT_EQ(save->Id(), 90202);
}

TEST_F(GuidePlayTest, APointerWithoutAButtonSkipsItsStepAfterThreeSeconds) {
  town = OpenScreen<TownView>(kTownScene, [](vt::testing::ScreenBuilder&) {});
  EnterGame();
  PushLevel(5);
  auto pointer = ShowStep<GuideFunctionScene>(BuildPointer);
  StepFrames(170);
  EXPECT_TRUE(pointer);
  StepFrames(20);
  EXPECT_FALSE(pointer) << "skipped: the forge never registered";
  EXPECT_TRUE(ExpectRequest<messages::OprationRequest>(kSaveRequest)) << "a skip still saves";
}

TEST_F(GuidePlayTest, ThePointerPressesTheButtonForThePlayerAfterEightSeconds) {
  town = OpenScreen<TownView>(kTownScene, BuildTown);
  EnterGame();
  PushLevel(5);
  ShowStep<GuideFunctionScene>(BuildPointer);
  StepFrames(60 * 8 + 40);
  EXPECT_EQ(town->keys, std::vector<int>{ForgeKey});
}

TEST_F(GuidePlayTest, AStepShownWithAFinishCallbackIsNeitherSavedNorFollowed) {
  town = OpenScreen<TownView>(kTownScene, BuildTown);
  EnterGame();
  int finished = 0;
  guide->SetLatestGuidId(1001);
  guide->initFunctionState(1001);
  guide->ActiveGuide(1002, Unbound<void()>([&] { ++finished; }));
  ShowStep<GuideFunctionScene>(BuildPointer);
  StepFrames(40);
  TapOver(Button(ForgeButton));
  EXPECT_EQ(finished, 1);
  for (const auto& request : TakeRequests()) EXPECT_NE(request->requestType, kSaveRequest);
  EXPECT_TRUE(starter.pending.empty()) << "the word on the forge does not follow";
}

TEST(GuidePointerLayout, TheArrowPointsFromTheButtonsRegionAndTheFrameFitsTheButton) {
  using P = GuideFunctionScene::ScreenPos;
  struct Case {
    glm::dvec2 point;
    P region;
    float angle;
  };
  const Case cases[] = {{{1200, 700}, P::TR, 135}, {{640, 360}, P::CC, 0},
                        {{10, 10}, P::BL, -45},    {{640, 10}, P::BC, 0},
                        {{10, 700}, P::TL, -135},  {{1270, 360}, P::CR, 90}};
  for (const Case& c : cases) {
    P region = GuideFunctionScene::RegionOf(c.point, 1280, 720);
    EXPECT_EQ(region, c.region) << c.point.x << "," << c.point.y;
    EXPECT_EQ(GuideFunctionScene::ArrowAngle(region), c.angle);
  }
  EXPECT_EQ(GuideFunctionScene::FrameSize({40, 30}), glm::ivec2(80, 80));
  EXPECT_EQ(GuideFunctionScene::FrameSize({120, 60}), glm::ivec2(120, 80));
  EXPECT_EQ(GuideFunctionScene::FrameSize({80.9f, 200}), glm::ivec2(80, 200));
}

}  // namespace
}  // namespace vt::resources::testing
