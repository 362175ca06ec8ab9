// Opens screens and dialogs of the packed content as the client does (screen manager, dialog
// queue, loader over the built-in bundles), each with a sample of what it shows, draws them in
// an offscreen window and writes one picture per id and a contact sheet.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <any>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <thread>

#include "app/app_install.h"
#include "app/platform/app_platform.h"
#include "app/startup/builtin_files.h"
#include "app/startup/ui_atlases.h"
#include "core/services/vt_services.h"
#include "core/singletons/engine_host.h"
#include "core/singletons/vt_singleton_helper.h"
#include "core/tables/thrift_table_loader.h"
#include "core/utility/builtin_resources.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/bundle.h"
#include "engine/fonts/font.h"
#include "engine/input/input_install.h"
#include "engine/render/render_components.h"
#include "engine/runtime/engine.h"
#include "features/battle/battle_install.h"
#include "main/installs.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/fight_unit.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/general/almighty.h"
#include "protocol/item/award.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/session/confirmation.h"
#include "protocol/session/hints.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/loader/abs_mgr4.h"
#include "resources/loader/vt_loader.h"
#include "resources/resources_install.h"
#include "resources/screens/scene_mgr.h"
#include "startup/screens/startup_screens_install.h"
#include "startup/startup_install.h"
#include "state/guide/guide_install.h"
#include "ui/framework/components/generals/general_info_view.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/framework/ui_framework_install.h"
#include "ui/toolkit/text/atlas_symbols.h"
#include "ui/toolkit/text/emoji_provider_impl.h"
#include "ui/toolkit/toolkit_install.h"
#include "ui/toolkit/ui_asset_library.h"
#include "ui/toolkit/ui_stage.h"

namespace fs = std::filesystem;
using namespace vt;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSheetColumns = 3;
constexpr int kSettleFrames = 30;
constexpr auto kSettlePause = std::chrono::milliseconds(5);
constexpr int kMaxLoadFrames = 600;
constexpr const char* kFontFamily = "Noto Serif CJK SC";
// The floating feedback text, a part of screens.
constexpr int kFeedbackBubble = 88888;
// Components from this id up are the dialogs and tips that the dialog queue opens.
constexpr int kFirstDialogComponent = 60000;
// The shared cells and cards (items, costs, generals) are parts of screens, not dialogs.
constexpr int kFirstSharedCell = 100000000;
constexpr int kLastSharedCell = 100099999;

struct ContentId {
  int id = 0;
  bool screen = true;  // else a component (a dialog through the dialog queue) or a scene
  bool scene = false;  // an overlay or scene template, shown on its own
};

// Every screen and component that the content declares.
std::vector<ContentId> ContentIds() {
  std::vector<ContentId> found;
  const std::regex key(R"(^(screen|component|scene):\s*(\d+)\s*(#.*)?$)");
  for (const auto& entry : fs::recursive_directory_iterator(VT_CONTENT_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".yaml") continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (std::regex_match(line, match, key)) {
        found.push_back({std::stoi(match[2]), match[1] == "screen", match[1] == "scene"});
        break;
      }
    }
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return found;
}

bool IsPacked(const fs::path& builtin, int id, resources::VTLResType type) {
  return fs::exists(builtin / "abs" /
                    resources::ABSMgr4::GetAssetName(resources::VTLOp::GetResId(id, type)));
}

// An item as the shared cast has it.
Ptr<messages::VTQ_ResourceResponse> SampleEntry(int32_t item, const char* name, int32_t num,
                                                int32_t extra) {
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetItemId(item);
  detail->SetIconID(item);
  detail->SetGoodsName(name);
  detail->SetDescription("Sought after by every quartermaster of the realm.");
  detail->SetTrait(3);
  auto entry = MakePtr<messages::VTQ_ResourceResponse>();
  entry->SetResource(name);
  entry->SetIcon(item);
  entry->SetResource_id(item);
  entry->SetNum(num);
  entry->SetExtra_num(extra);
  entry->SetExpandStr(name);
  entry->SetItemDetail(detail);
  return entry;
}

// The values the sub-view container hands the components it shows.
// Entries that need an amount carry no tag of their own.
Ptr<messages::VTQ_ResourceResponse> Needed(Ptr<messages::VTQ_ResourceResponse> entry) {
  entry->__isset.expandStr = false;
  entry->SetExpandStr("");
  entry->__isset.expandStr = false;
  return entry;
}

// What the reward preview shows: more rewards than one line holds.
List<Ptr<messages::VTQ_ResourceResponse>> SampleAwards() {
  return List<Ptr<messages::VTQ_ResourceResponse>>{
      Needed(SampleEntry(1001, "Iron", 20, 0)), Needed(SampleEntry(1003, "Jade", 6, 0)),
      Needed(SampleEntry(1005, "Silk", 3, 0)),  Needed(SampleEntry(1007, "Seal", 1, 0)),
      Needed(SampleEntry(1008, "Tally", 2, 0)), Needed(SampleEntry(1001, "Iron", 50, 0)),
      Needed(SampleEntry(1003, "Jade", 12, 0))};
}

std::optional<std::vector<std::any>> SubViewSample(int component) {
  if (component == 80005) return std::vector<std::any>{int32_t{6}, int32_t{5}};  // a child's stars
  if (component == 1600020505) {
    return std::vector<std::any>{std::string("Dragon Charge"),
                                 std::string("Charges the front line, dealing 120% attack damage "
                                             "and stunning the first enemy for one turn."),
                                 int32_t{153}};
  }
  return std::nullopt;
}

// What a dialog shows in its picture: the queued item a feature would send.
Ptr<resources::VTDialogItem> SampleItem(int component) {
  auto item = MakePtr<resources::VTDialogItem>();
  item->componentId = component;
  if (auto datas = SubViewSample(component)) {
    item->componentId = resources::DialogMgr::kSubViewContainer;
    item->extra = {int32_t{component}};
    item->extra.insert(item->extra.end(), datas->begin(), datas->end());
  } else if (component == 69075) {
    auto offer = MakePtr<messages::VTQ_AlmightyResponse>(int8_t{0});
    offer->SetName("Zhao Yun's seal");
    offer->SetImage_id(153);
    offer->SetResourceList(List<Ptr<messages::VTQ_ResourceResponse>>{
        Needed(SampleEntry(1001, "Iron", 2, 5)), Needed(SampleEntry(1003, "Jade", 6, 4)),
        Needed(SampleEntry(1005, "Silk", 3, 3))});
    offer->SetUseResourceList(List<Ptr<messages::VTQ_ResourceResponse>>{
        SampleEntry(1007, "Seal", 1, 0), SampleEntry(1008, "Tally", 2, 0)});
    item->data = offer;
  } else if (component == 78010) {
    auto award = MakePtr<messages::VTQ_AwardResponse>();
    award->SetAward_msg("The spoils of the pass");
    award->SetListResponse(List<Ptr<messages::VTQ_ResourceResponse>>{
        SampleEntry(1001, "Iron", 20, 0), SampleEntry(1003, "Jade", 6, 0),
        SampleEntry(1005, "Silk", 3, 0), SampleEntry(1007, "Seal", 1, 0)});
    item->data = award;
  } else if (component == 67052) {
    auto row = MakePtr<data::FeatureNoticeItem>();
    row->SetTitle("Dungeon city");
    row->SetCondition("Opens at level 20");
    row->SetDescription("Trade with caravans and hold the passes against the raiders.");
    row->SetIcon(1005);
    row->SetResType(33);
    item->data = row;
  } else if (component == 68043) {
    auto hint = MakePtr<messages::PlayerUpgradeHintListResponse>();
    hint->SetDesc("The market is open to you.");
    hint->SetIcon(1005);
    item->data = hint;
  } else if (component == 16000209) {
    item->extra = {std::string("The walls of Xiangyang stand firm.")};
  } else if (component == 79992) {
    item->data = SampleEntry(1007, "Rice Pouch", 3, 0);
  } else if (component == resources::DialogMgr::kConfirmDialog) {
    auto record = MakePtr<messages::ConfirmmationResponse>();
    record->SetContent("Spend 50 gold to refresh the market?");
    record->SetIschecked(true);
    item->data = record;
  } else if (component == resources::DialogMgr::kMessageDialog) {
    auto record = MakePtr<messages::WarningResponse>();
    record->SetWarningContent("The caravan reached Luoyang safely.");
    record->SetIcon("icon_coin");
    item->data = record;
  } else if (component == resources::DialogMgr::kVerifyDialog) {
    item->extra = {std::string("Type DISBAND to disband the clan."), std::string("DISBAND")};
  } else {
    item->data = MakePtr<messages::WarningResponse>();
  }
  return item;
}

// A battle report for the battle's screens, as one of a won battle looks at its end.
Ptr<messages::RpgFightResponse> SampleBattle() {
  auto report = MakePtr<messages::RpgFightResponse>(int8_t{0});
  report->SetAttackerName("Liu Bei");
  report->SetTargetName("Yellow Turbans");
  report->SetFight_state(1);
  report->SetResult_type(3);
  report->SetAttacker_hp_long(3200);
  report->SetAttacker_max_hp_long(6000);
  report->SetTarget_hp_long(0);
  report->SetTarget_max_hp_long(6000);
  for (int side = 0; side < 2; ++side) {
    auto player = MakePtr<messages::FightPlayerData>();
    player->SetPlayer_name(side == 0 ? "Liu Bei" : "Zhang Jiao");
    player->SetPosition(side == 0 ? "Vanguard" : "Rebel");
    player->SetOfficial_name_icon(side == 0 ? "Marquis" : "Sage");
    side == 0 ? report->SetAttackerData(player) : report->SetTargetData(player);
  }
  return report;
}

// What a part shown on its own is bound to, where it shows a record: a general summary shows a
// general of the cast.
void OfferSample(const Ref<engine::SceneObject>& part) {
  if (!part) return;
  if (Ref<ui::GeneralInfoView> info = part->GetComponent<ui::GeneralInfoView>()) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetName("Zhao Yun");
    general->SetTrait(5);
    general->SetLevel(37);
    general->SetStar_lvl(8);
    info->SetVTThriftData(general);
  }
}

// The records the screenshot gives a screen once it shows; null for screens shown as they open.
Ptr<protocol::TBase> SampleScreenRecord(int sceneId) {
  if (sceneId == 50106 || sceneId == 50107 || sceneId == 68006) return SampleBattle();
  return nullptr;
}

class Shooter {
 public:
  bool Open(const fs::path& builtin, std::string* error) {
    stage_ = ui::testing::UIStage::Open(kWidth, kHeight, error);
    if (!stage_) return false;
    engine::Engine& engine = stage_->GetEngine();
    core::EngineHost::Attach(engine);
    auto& registry = engine.Registry();
    engine::InstallRenderComponents(registry);
    engine::InstallInput(registry);
    ui::InstallToolkitComponents(registry);
    ui::InstallFramework(registry);
    resources::InstallComponents(registry);
    app::RegisterComponents(registry);
    startup::StartupInstall::InstallComponents(registry);
    state::GuideInstall::InstallComponents(registry);
    startup::InstallScreens(registry);
    battle::DescribeComponents(registry);
    main::InstallFeatures(registry);
    app::AppPlatformParts parts;
    parts.streamingAssetsPath = builtin.string();
    parts.persistentDataPath = (fs::temp_directory_path() / "vtq-screenshot").string();
    app::AppPlatform::Attach(parts);
    // Tables come from the built-in copies, as the client reads them before any update.
    builtinFiles_ = std::make_unique<app::BuiltinFiles>(builtin);
    core::SetBuiltinResources(builtinFiles_.get());
    core::ThriftTableLoader::Sources sources;
    sources.downloadRoot = [] { return std::string(); };
    sources.languageCode = [] { return std::string(); };
    sources.localisationEnabled = [] { return false; };
    sources.downloadedCopiesAllowed = [] { return false; };
    core::VTServices::Instance()->Regist<core::IThriftDataLoad>(
        MakePtr<core::ThriftTableLoader>(sources));
    resources::Install();
    bool read = false;
    resources::ABSMgr4::Instance()->Init([&] { read = true; });
    for (int i = 0; i < kMaxLoadFrames && !read; ++i) Frame();
    app::UiAtlases::Load(stage_->Module(), builtin.string());
    fonts_ = engine::FontLibrary::Create(error);
    if (fonts_) {
      if (Ptr<engine::Font> font = fonts_->Load(kFontFamily, error)) {
        ui::UIAssetLibrary::SetFont(kFontFamily, font);
        ui::UIAssetLibrary::SetDefaultFont(font);
      }
    }
    cacheRoot_ = stage_->Scene().CreateObject("UI Cache Root");
    cacheRoot_->SetActive(false);
    resources::SceneMgr::Instance()->Init(
        Ref<engine::Transform>(&stage_->RootPanel().GetTransform()),
        Ref<engine::Transform>(&cacheRoot_->GetTransform()));
    return true;
  }

  ~Shooter() {
    if (!stage_) return;
    core::VTSingletonHelper::Release();
    core::SetBuiltinResources(nullptr);
    core::EngineHost::Detach(stage_->GetEngine());
    app::AppPlatform::Detach();
  }

  // The picture of one id, or an empty image when it never showed.
  engine::Image Shoot(const ContentId& content) {
    auto screens = resources::SceneMgr::Instance();
    bool shown = false;
    if (content.screen) {
      screens->LoadAsync(content.id, resources::ScreenLoaded::FromFunction(
                                         {}, [&](const Ref<resources::IVTSceneViewer>& viewer) {
                                           shown = true;
                                           auto screen = RefCast<ui::VTSceneViewerCore>(viewer);
                                           if (auto record = SampleScreenRecord(content.id);
                                               record && screen) {
                                             screen->OfferRecord(record);
                                           }
                                           if (auto review = RefCast<ui::AwardReview>(viewer)) {
                                             review->SetData(SampleAwards(), "Chapter rewards");
                                           }
                                         }));
    } else if (content.scene || !IsDialog(content.id)) {
      // A part of screens (a background, a panel) or an overlay: shown on its own.
      resources::VTLoader::Load(
          content.id,
          content.scene ? resources::VTLResType::PrefabScene
                        : resources::VTLResType::PrefabUIComponent,
          resources::VTLLoaded::FromFunction({},
                                             [&](const resources::VTLAsset& a, bool) {
                                               part_ = a.object;
                                               OfferSample(part_);
                                               shown = true;
                                             }),
          Ref<engine::Transform>(&stage_->RootPanel().GetTransform()));
    } else {
      auto dialogs = resources::DialogMgr::Instance();
      dialogs->SetPriority(0);
      dialogs->Append(SampleItem(content.id));
    }
    for (int i = 0; i < kMaxLoadFrames && !shown; ++i) {
      Frame();
      if (!content.screen && !content.scene && IsDialog(content.id)) {
        shown = screens->Contain(resources::DialogMgr::kDialogHostScene) &&
                !resources::DialogMgr::Instance()->IsPoping();
      }
    }
    engine::Image picture;
    if (shown) {
      // Parts that the screen loads once it shows (pooled cells) come from the same workers.
      for (int i = 0; i < kSettleFrames; ++i) {
        stage_->Step();
        std::this_thread::sleep_for(kSettlePause);
      }
      picture = stage_->Capture();
    }
    screens->ClearAll();
    if (part_) part_->Scene().Destroy(part_);
    resources::DialogMgr::Instance()->OnSingletonReset();
    stage_->StepFrames(2);
    return picture;
  }

 private:
  void Frame() {
    stage_->Step();
    // Bundle reads finish on worker threads.
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }

  // Components shown through the dialog queue are those whose template carries a dialog view.
  static bool IsDialog(int id) {
    return id == resources::DialogMgr::kConfirmDialog ||
           id == resources::DialogMgr::kMessageDialog ||
           id == resources::DialogMgr::kVerifyDialog ||
           id == resources::DialogMgr::kSubViewContainer ||
           (id >= kFirstDialogComponent && id != kFeedbackBubble &&
            (id < kFirstSharedCell || id > kLastSharedCell));
  }

  std::unique_ptr<engine::FontLibrary> fonts_;
  std::unique_ptr<app::BuiltinFiles> builtinFiles_;
  std::unique_ptr<ui::testing::UIStage> stage_;
  Ref<engine::SceneObject> cacheRoot_;
  Ref<engine::SceneObject> part_;
};

// Half the size, by averaging each square of four pixels.
engine::Image Halved(const engine::Image& image) {
  engine::Image half;
  half.width = image.width / 2;
  half.height = image.height / 2;
  half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            const std::size_t row = (static_cast<std::size_t>(y) * 2) + dy;
            const std::size_t column = (static_cast<std::size_t>(x) * 2) + dx;
            sum += image.rgba[((row * image.width + column) * 4) + c];
          }
        }
        half.rgba[(static_cast<std::size_t>(y) * half.width + x) * 4 + c] =
            static_cast<std::uint8_t>(sum / 4);
      }
    }
  }
  return half;
}

engine::Image Sheet(const std::vector<engine::Image>& pictures) {
  engine::Image sheet;
  if (pictures.empty()) return sheet;
  const int w = pictures[0].width, h = pictures[0].height;
  const int columns = std::min<int>(kSheetColumns, static_cast<int>(pictures.size()));
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  sheet.width = w * columns;
  sheet.height = h * rows;
  sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int ox = static_cast<int>(i) % columns * w, oy = static_cast<int>(i) / columns * h;
    for (int y = 0; y < h && y < pictures[i].height; ++y) {
      std::copy_n(&pictures[i].rgba[static_cast<std::size_t>(y) * pictures[i].width * 4],
                  static_cast<std::size_t>(std::min(w, pictures[i].width)) * 4,
                  &sheet.rgba[(static_cast<std::size_t>(oy + y) * sheet.width + ox) * 4]);
    }
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli("Writes pictures of screens and dialogs of the packed content.");
  std::vector<int> ids;
  bool all = false;
  std::string out = "screenshots";
  std::string builtin = VT_BUILTIN_DIR;
  cli.add_option("ids", ids, "scene or component ids");
  cli.add_flag("--all", all, "every screen and dialog of the content");
  cli.add_option("--out", out, "folder of the pictures");
  cli.add_option("--builtin", builtin, "folder of the packed content (holding abs/)");
  CLI11_PARSE(cli, argc, argv);

  std::vector<ContentId> wanted;
  std::vector<ContentId> declared = ContentIds();
  if (all) {
    wanted = declared;
  } else {
    for (int id : ids) {
      auto known = std::find_if(declared.begin(), declared.end(),
                                [&](const ContentId& c) { return c.id == id; });
      if (known != declared.end()) {
        wanted.push_back(*known);
      } else {
        wanted.push_back({id, IsPacked(builtin, id, resources::VTLResType::PrefabUIScene), false});
      }
    }
  }
  if (wanted.empty()) {
    std::fprintf(stderr, "screenshot: name scene ids or --all\n");
    return 2;
  }
  fs::create_directories(out);
  Shooter shooter;
  std::string error;
  if (!shooter.Open(builtin, &error)) {
    std::fprintf(stderr, "screenshot: no drawing here: %s\n", error.c_str());
    return 1;
  }
  std::vector<engine::Image> thumbnails;
  int failed = 0;
  for (const ContentId& content : wanted) {
    engine::Image picture = shooter.Shoot(content);
    if (picture.Empty()) {
      std::fprintf(stderr, "screenshot: %d did not show\n", content.id);
      ++failed;
      continue;
    }
    std::string file = (fs::path(out) / fmt::format("{}.png", content.id)).string();
    if (!engine::WritePng(picture, file, &error)) {
      std::fprintf(stderr, "screenshot: %s\n", error.c_str());
      ++failed;
      continue;
    }
    std::printf("%s\n", file.c_str());
    thumbnails.push_back(Halved(picture));
  }
  if (!thumbnails.empty()) {
    std::string sheet = (fs::path(out) / "contact_sheet.png").string();
    if (engine::WritePng(Sheet(thumbnails), sheet, &error)) std::printf("%s\n", sheet.c_str());
  }
  return failed == 0 ? 0 : 1;
}
