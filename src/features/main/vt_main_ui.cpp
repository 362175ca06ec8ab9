/*
 * Runs the HUD's life from waking to destruction: it builds the parts once the binding table is
 * ready, keeps the player's plate and the guided tables current, and sends key presses to screens
 * or functions. Waking, starting and Active() all go through Create(), which does its work a
 * single time. After that the HUD is driven by repeating ticks, player attribute pushes, guide
 * steps and game events. Two pairs of members guard the animations: isShowUI for the whole HUD,
 * and isMoreBtn with isBtnAnimationing for the side panel.
 */
#include "features/main/vt_main_ui.h"

#include <filesystem>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/vt_loader.h"
#include "app/paths/vt_l_const.h"
#include "app/screens/scene_ids.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "features/main/daily_trace_view.h"
#include "features/main/general_visit_card.h"
#include "features/main/hud_table.h"
#include "net/request_factory.h"
#include "protocol/config/guide_tables.h"
#include "protocol/config/screen_config.h"
#include "protocol/runtime/nullable_string.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/guide/guide_function_scene.h"
#include "resources/screens/scene_mgr.h"
#include "resources/screens/scene_prefab_manager.h"
#include "state/function_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_listen_item.h"
#include "ui/framework/components/widgets/hover_tips_widget.h"
#include "ui/framework/components/widgets/vt_player_attribute_item.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::main {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using ui::VTRefDataExtension;

struct SceneButton {
  int key;
  int sceneId;
};
// The HUD's own keys that open a screen, and the screens.
constexpr SceneButton kSceneButtons[] = {{VTMainUI::PlayerKey, 50022}};
// The counters of the player's plate (elements 200 on) and the attributes they follow.
constexpr PlayerAttribute kCounters[] = {PlayerAttribute::money, PlayerAttribute::gold,
                                         PlayerAttribute::food};
// The attributes of the player's card.
// The name too: a renaming reaches the plate as a push of the new name.
constexpr PlayerAttribute kCardAttributes[] = {PlayerAttribute::playerLevel, PlayerAttribute::icon,
                                               PlayerAttribute::userName};
constexpr const char* kLevelFallback = "Level {0}";
// The counters that play the upper-limit animation when their maximum changes.
constexpr int kLimitCounters[] = {200, 201, 202, 300, 301, 302};
constexpr const char* kNotYetFallback = "Not open yet.";
// The product is far beyond 32 bits, hence the long long operands. The scene id fills the low
// digits, so scene 50022 gives a file name that begins with 15 and ends in 50022.bytes.
constexpr long long kScreenBundleBase = 15LL * 100000000000000000LL;

// A screen the client has: a row of the screen table, or its template among the bundles.
bool IsBuilt(int sceneId) {
  if (resources::ScenePrefabManager::Instance()->Contains(sceneId)) return true;
  // The error_code overload does not throw; a path that cannot be examined counts as a screen the
  // client does not have.
  std::error_code error;
  return std::filesystem::exists(
      app::VTLConst::GetABSPathAsNamed(std::to_string(kScreenBundleBase + sceneId) + ".bytes"),
      error);
}

// A floating hint over the screen: the first hint place, shown until its time is up.
void FloatingHint(const std::string& text) {
  constexpr uint8_t kHintPlace = 1;
  constexpr int8_t kFloating = 2;
  resources::DialogMgr::Instance()->AddHint(text, kHintPlace, 0, true, kFloating, 0);
}

}  // namespace

// Key 118 gives 50022, while 105 is not in the list and gives 0. _OnFunction() takes 0 as "not a
// screen key", so a scene with id 0 could not be listed here.
int VTMainUI::SceneOfKey(int key) {
  for (const SceneButton& b : kSceneButtons) {
    if (b.key == key) return b.sceneId;
  }
  return 0;
}

// Creation. ---------------------------------------------------------------------------------

void VTMainUI::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  // Handlers are kept by menu type; _OnDestroy() clears them again, along with the registrations
  // made below.
  callBackDict[RightTopMenu] = Bind(this, &VTMainUI::RightTopButtons);
  if (auto guide = state::FindService<state::IGuideEngine>()) {
    guide->RegisterCtrl(Ref<state::ISceneGuideController>(this));
  }
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::MAINUI_CUSTOM_ANIMATION,
                   Bind(this, &VTMainUI::OnPlayAnimation));
  events->Register(DailyTraceView::StateEvent, Bind(this, &VTMainUI::OnTraceState));
  if (auto chat = core::VTServices::Find<IHudChat>()) chat->InitChannelData();
  Create();
}

// The HUD wakes while its template is still being put together: what needs the binding table
// runs once the table has its parts, at the latest on the first event that needs it.
bool VTMainUI::Create() {
  // A false return leaves created_ unset, so a later caller tries again. The default button
  // template stands for the whole table here: while it is absent nothing is built. The flag is set
  // before the work, so a call that comes back in during the build returns at once instead of
  // making a second set of buttons.
  if (created_) return true;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(DefaultButtonTemplate)) return false;
  created_ = true;
  // A menu type's table is the element numbered 1000 above it: 22 gives 1022 and the fold-out's 25
  // gives 1025. Both callbacks are set before Init() creates the buttons, so they are in place for
  // the first layout.
  if (HudTable bar = HudTable::Of(*table, RightTopMenu + kTableOffset)) {
    bar.OnLaidOut(Bind(this, [this] { ButtonsAdjust(RightTopMenu); }));
  }
  if (HudTable fold = HudTable::Of(*table, FoldOutMenu + kTableOffset)) {
    fold.OnLaidOut(Bind(this, &VTMainUI::FirstRow));
  }
  // The visit card hears its events from the start, hidden or not.
  if (table->Exist(VisitCard)) {
    GeneralVisitCard::RegisterEvents(table->GetEngineElement<GeneralVisitCard>(VisitCard));
  }
  Init();
  return true;
}

void VTMainUI::Init() {
  CreateButtons();
  CreateTracePanel();
  canCheck = false;
  runTime = 0;
  // The test keeps a second Init() from starting another tick beside the running one. The first
  // run comes after 0.1 seconds, the following ones every 0.2.
  if (!placement_) {
    placement_ = core::VTTickHelper::Repeat(Bind(this, &VTMainUI::HelpButtonAdjustPosition), 0.1f,
                                            kPlaceSeconds, this);
  }
  // Only the value 1 shows the debug node; another number hides it.
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, DebugNode,
                                       app::ConstDict::Instance()->GetI32(kShowDebugNode) == 1);
  }
}

void VTMainUI::CreateTracePanel() {
  Ref<engine::SceneObject> holder = Part(TracePanel);
  if (!holder) return;
  Ref<engine::Transform> parent(&holder->GetTransform());
  // The panel is loaded through a callback that may run after this method has returned, so it
  // tests the parent again before attaching anything. A failed load leaves the holder empty and
  // the HUD goes on without a panel.
  app::VTLoader::Load(
      kTracePanelComponent, app::VTLResType::PrefabUIComponent,
      app::VTLLoaded::FromFunction(
          CallbackOwner::Of(this), [parent](const app::VTLAsset& asset, bool error) {
            if (error || !asset.object || !parent) return;
            core::TransformExtension::Default(asset.object->GetTransform(), parent.Get(), true);
          }));
}

void VTMainUI::_OnStart() {
  VTRefBehaviour::_OnStart();
  // The table may have been incomplete when the HUD woke; if Create() succeeded then, this call
  // does nothing.
  Create();
  // Both checks share one tick, without a delay at first and then every 0.35 seconds, and the
  // creation check comes before the final one in each run.
  checks_ = core::VTTickHelper::Repeat(Bind(this,
                                            [this] {
                                              CreateCompleteVerify();
                                              FinalCheck();
                                            }),
                                       0.0f, kCheckSeconds, this);
  ConfigureCounters();
  for (int counter : kLimitCounters) ListenUpperLimit(counter, UpperLimitNode);
  Ref<engine::SceneObject> home = Part(MiniChatHome);
  // The strip is the home's first child, so the child count is tested before GetChild(0). Without
  // a chat service or a child the template stays as it is.
  if (auto chat = core::VTServices::Find<IHudChat>();
      chat && home && home->GetTransform().ChildCount() > 0) {
    chat->CreateMiniChat(home,
                         Ref<engine::SceneObject>(&home->GetTransform().GetChild(0).Object()));
  }
  ShowPlayer();
  for (PlayerAttribute attribute : kCardAttributes)
    state::PlayerMgr::Instance()->Register(this, attribute, true);
  ButtonsDataRequest();
  // Guide steps move the tables as they arrive through activeGuide(). This call places them for
  // the guides finished before the HUD started.
  if (auto guide = state::FindService<state::IGuideEngine>())
    CheckFunctionOpen(guide->LastFinishedGuideId());
}

void VTMainUI::_OnDestroy() {
  if (auto guide = state::FindService<state::IGuideEngine>()) {
    guide->UnregisterCtrl(Ref<state::ISceneGuideController>(this));
  }
  // HasInstance() is asked first so that tearing down the HUD does not bring a manager into being
  // just to unregister from it. The same holds for the player manager below.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    for (int id :
         {int(app::GameEventConst::MAINUI_CUSTOM_ANIMATION), int(DailyTraceView::StateEvent)})
      events->UnAllRegister(id);
    for (int id : GeneralVisitCard::kEvents) events->UnAllRegister(id);
  }
  callBackDict.clear();
  if (auto chat = core::VTServices::Find<IHudChat>()) chat->ClearMiniChat();
  if (state::PlayerMgr::HasInstance()) {
    for (PlayerAttribute attribute : kCardAttributes)
      state::PlayerMgr::Instance()->Unregister(this, attribute);
  }
  VTRefBehaviour::_OnDestroy();
}

void VTMainUI::UpdatePlayerAttribute(const std::any& val, PlayerAttribute attributeType,
                                     state::AttributeValueType) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The push is heard before the store keeps the new name, so the plate takes it from the push.
  if (attributeType == PlayerAttribute::userName) {
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // such a push leaves the name on the plate alone, as an empty name does.
    const protocol::String* name = std::any_cast<protocol::String>(&val);
    if (name && !name->Str().empty() && table->Exist(PlayerName)) {
      VTRefDataExtension::SetText(*table, PlayerName, name->Str());
    }
    return;
  }
  int64_t value = 0;
  // The level and the portrait both arrive as numbers. A value that does not convert is dropped
  // before it can touch the plate.
  if (!ui::ConsumableListenItem::AnyToInt64(val, value)) return;
  if (attributeType == PlayerAttribute::playerLevel && table->Exist(PlayerLevel)) {
    std::string pattern = app::ConstDict::Instance()->Get(kLevelText);
    // With the fallback pattern, level 12 is shown as "Level 12".
    if (pattern.empty()) pattern = kLevelFallback;
    VTRefDataExtension::SetText(*table, PlayerLevel, Format(pattern, value));
  }
  // The player's portrait is a general's portrait from the portrait atlases; none keeps the
  // frame's blank ground.
  if (attributeType == PlayerAttribute::icon && value > 0 && table->Exist(PlayerAvatar)) {
    VTRefDataExtension::SetGeneralSpriteIcon(*table, PlayerAvatar, static_cast<int32_t>(value),
                                             true);
  }
  ShowPlayer();
}

// The name the player goes by in the game, as the sign-in gave it.
void VTMainUI::ShowPlayer() {
  Ref<core::IVTRefData> table = RefData();
  // Without a name from the sign-in nothing is written, so the plate keeps the text it has.
  if (!table || !table->Exist(PlayerName) || app::VTUserInfo::GameRoleName.empty()) return;
  VTRefDataExtension::SetText(*table, PlayerName, app::VTUserInfo::GameRoleName);
}

Ref<engine::SceneObject> VTMainUI::Part(int id) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(id) ? table->GetEngineElementSceneObject(id) : nullptr;
}

// Counters. ---------------------------------------------------------------------------------

// Each counter of the plate follows its attribute itself, as the player's pushes change it.
void VTMainUI::ConfigureCounters() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (std::size_t i = 0; i < std::size(kCounters); ++i) {
    // The position in kCounters decides the element: money goes to 200, gold to 201 and food to
    // 202. Reordering the array would move the attributes to other counters. A template without
    // one of these elements just goes without that counter.
    const int element = FirstCounter + static_cast<int>(i);
    if (!table->Exist(element)) continue;
    Ref<ui::VTPlayerAttributeItem> counter =
        table->GetEngineElement<ui::VTPlayerAttributeItem>(element);
    if (!counter) continue;
    auto record = MakePtr<data::VTPlayerAttribute>();
    record->SetAttributeId(static_cast<int32_t>(kCounters[i]));
    counter->SetConfigure(record);
  }
}

// Hangs a copy of the animation template under the given node inside the counter and remembers it
// by the counter's element number. It gives up quietly when the counter, the node or the template
// is absent, so the list of counters may name more than a template has.
void VTMainUI::ListenUpperLimit(int counterElement, int nodeElement) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(counterElement) || !table->Exist(UpperLimitTemplate)) return;
  Ref<ui::VTPlayerAttributeItem> counter =
      table->GetEngineElement<ui::VTPlayerAttributeItem>(counterElement);
  Ref<core::IVTRefData> parts = counter ? counter->RefData() : nullptr;
  engine::Transform* node =
      parts && parts->Exist(nodeElement) ? parts->GetEngineElementTransform(nodeElement) : nullptr;
  if (!node) return;
  counter->OnChange = Bind(this, &VTMainUI::ValueChange);
  // Listening to the same counter again must not leave two animations under its node, so the
  // earlier copy goes first. On the first call the lookup adds an empty entry, which the test
  // skips.
  if (Ref<engine::SceneObject> earlier = mapping[counterElement]) Scene().DestroyImmediate(earlier);
  Ref<engine::SceneObject> animation =
      VTRefDataBaseExtension::Instantiate(*table, node, UpperLimitTemplate);
  if (animation) animation->SetActive(true);
  mapping[counterElement] = animation;
}

// The counter does not tell its element number, so its animation is found by place in the scene:
// the one that sits below the counter's transform. Entries whose animation is null, as after a
// failed copy, or has no parent are passed over.
void VTMainUI::ValueChange(Ref<ui::VTPlayerAttributeItem> counter) {
  for (const auto& [element, animation] : mapping) {
    if (!animation || !counter || animation->GetTransform().Parent() == nullptr) continue;
    if (!animation->GetTransform().IsChildOf(counter->GetTransform())) continue;
    if (Ref<ui::nTweenGroup> group = animation->GetComponent<ui::nTweenGroup>()) {
      // Rewinding first makes a second change during the animation play it from the beginning
      // again.
      group->ResetToBegin();
      group->OnStart(true, 1);
    }
  }
}

// Notice requests after start. --------------------------------------------------------------

void VTMainUI::ButtonsDataRequest() {
  DelayInvoke();
}

// The entries the configuration lists ask for their notices, one after another.
void VTMainUI::DelayInvoke() {
  // A round still running is stopped before a new one starts; otherwise both would send requests
  // side by side. This also happens when the list turns out empty, so no old round outlives the
  // call.
  if (noticeRequests_) noticeRequests_->Dispose();
  noticeRequests_ = nullptr;
  auto constants = app::ConstDict::Instance();
  List<int32_t> ids = constants->GetI32List(kNoticeFunctions);
  if (!ids || ids.Empty()) return;
  const float delay = static_cast<float>(constants->GetI32DictValue(kNoticeTiming, 1, 0));
  // The pause is counted in half seconds: 3 gives 1.5 seconds, while 0 or a negative number falls
  // back to 0.5.
  const int32_t halves = constants->GetI32DictValue(kNoticeTiming, 2, 0);
  const float interval = halves >= 1 ? 0.5f * static_cast<float>(halves) : 0.5f;
  // The position lives outside the callback, so it carries over from one tick to the next, and a
  // new round begins at 0 with its own counter.
  auto next = std::make_shared<int>(0);
  noticeRequests_ = core::VTTickHelper::Repeat(
      Bind(this,
           [this, ids, next] {
             // With two ids the first two ticks send a request each, and the third finds the
             // position at 2 and stops the repetition.
             if (*next >= ids.Count()) {
               if (noticeRequests_) noticeRequests_->Dispose();
               return;
             }
             net::RequestFactory::SendOprationNotifyRequest(kAskNotice, ids[(*next)++], 0);
           }),
      delay, interval, this);
}

// Guide progress. ---------------------------------------------------------------------------

void VTMainUI::activeGuide(const Ptr<data::GuideItem>& item, Callback<void()>) {
  if (item) CheckFunctionOpen(item->GuideId());
}

// Both rows are worked out from the same guide id: menu type 24 moves table element 1024 and type
// 23 moves 1023, each with its own marks and x positions. The background widths come from one map
// for both.
void VTMainUI::CheckFunctionOpen(int32_t guideId) {
  GuideTable(kGuide24Marks, LowerRightRowBackground, LowerRightRowMenu + kTableOffset, kTable24X,
             LowerRightRowY, guideId);
  GuideTable(kGuide23Marks, UpperRightRowBackground, UpperRightRowMenu + kTableOffset, kTable23X,
             UpperRightRowY, guideId);
}

// The guided tables move and their backgrounds widen by how many marks the guide has passed.
void VTMainUI::GuideTable(int marksKey, int background, int tableElement, int xMap, int yElement,
                          int32_t guideId) {
  auto constants = app::ConstDict::Instance();
  List<int32_t> marks = constants->GetI32List(marksKey);
  Ref<core::IVTRefData> table = RefData();
  if (!marks || !table) return;
  // With marks 10, 20 and 30 and guide 25 the count is 2, and 2 is the key looked up in the width
  // and position maps. A mark equal to the guide id counts as passed. The marks need not be
  // sorted, but the maps need a key for each count from 0 up to the number of marks.
  const auto passed = static_cast<int32_t>(
      std::count_if(marks.begin(), marks.end(), [&](int32_t mark) { return mark <= guideId; }));
  if (table->Exist(background)) {
    VTRefDataExtension::SetWidth(*table, background,
                                 constants->GetI32DictValue(kBackgroundWidths, passed, 0));
  }
  engine::Transform* moved =
      table->Exist(tableElement) ? table->GetEngineElementTransform(tableElement) : nullptr;
  if (!moved) return;
  // The height stays what it is unless the template supplies one. Since x is set outright and not
  // added to, calling this again for the same guide does not shift the table further.
  double y = moved->LocalPosition().y;
  table->VTRefSet<int>(yElement, [&](const int& v) { y = v; });
  moved->SetLocalPosition({constants->GetI32DictValue(xMap, passed, 0), y, 0});
}

// The side panel, show and hide. ------------------------------------------------------------

void VTMainUI::ToggleTracePanel() {
  // A toggle that comes while the panel is sliding is dropped, not queued.
  if (isBtnAnimationing) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // isMoreBtn is true while the panel is out, so the animation is chosen from the old value and
  // the flag is turned afterwards. From then on it tells where the panel is heading, even before
  // it arrives.
  const int animation = isMoreBtn ? PanelOutAnimation : PanelInAnimation;
  isMoreBtn = !isMoreBtn;
  // Without the animation the panel is switched directly. This path leaves before
  // isBtnAnimationing is set, because no end callback would come to clear it and later toggles
  // would be refused.
  if (!table->Exist(animation)) {
    VTRefDataBaseExtension::SetVisible(*table, TracePanel, isMoreBtn);
    return;
  }
  // Set before the animation starts, so that an animation that ends at once still clears it last.
  isBtnAnimationing = true;
  VTRefDataExtension::StartAnimation(*table, animation, true, true,
                                     Bind(this, [this] { isBtnAnimationing = false; }));
}

Ptr<app::OutEventParam> VTMainUI::OnTraceState(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  const bool allDone = param->GetParam<bool>(0);
  const bool refreshed = param->GetParam<bool>(1);
  // A panel that is out slides in once all is done. One that is in slides out only if something is
  // left to do and the list was refreshed; without a refresh it stays in, as the player may have
  // put it there.
  if ((isMoreBtn && allDone) || (!isMoreBtn && !allDone && refreshed)) ToggleTracePanel();
  return nullptr;
}

Ptr<app::OutEventParam> VTMainUI::OnPlayAnimation(const Ptr<app::InputEventParam>& param) {
  Ref<core::IVTRefData> table = RefData();
  if (!param || !table) return nullptr;
  const int element = param->GetParam<int32_t>(0);
  if (table->Exist(element)) VTRefDataExtension::StartAnimation(*table, element, true, true);
  return nullptr;
}

void VTMainUI::Active(bool isActive) {
  Create();
  // isShowUI holds the state last asked for, not the one on screen, so repeating a request does
  // not start its animation again.
  if (isActive == isShowUI) return;
  isShowUI = isActive;
  Ref<core::IVTRefData> table = RefData();
  // The object is switched on before the show animation so that the animation can be seen. Hiding
  // goes the other way round: the object stays on until its animation has ended.
  if (isActive) core::SceneObjectExtension::SetActiveSafe(Object(), true);
  const int animation = isActive ? ShowAnimation : HideAnimation;
  if (!table || !table->Exist(animation)) return SetActiveImpl(isActive);
  VTRefDataExtension::StartAnimation(*table, animation, true, false, Bind(this, [this, isActive] {
    // A later call turned the HUD round meanwhile.
    if (isShowUI == isActive) SetActiveImpl(isActive);
  }));
}

void VTMainUI::SetActiveImpl(bool active) {
  if (!active) {
    core::SceneObjectExtension::SetActiveSafe(Object(), false);
    return;
  }
  // The guide's pointer stays above the HUD.
  if (resources::SceneMgr::HasInstance()) {
    // The depth is set anew each time the HUD is shown; when the pointer's screen is not loaded
    // there is nothing to raise.
    if (Ref<ui::IVTSceneViewer> pointer =
            resources::SceneMgr::Instance()->Get(resources::GuideFunctionScene::kScene)) {
      if (engine::Camera* camera = pointer->GetCam()) camera->SetDepth(kGuideFunctionDepth);
    }
  }
  // Reached only when showing, since the hiding branch has returned by now. The tables are laid
  // out again for buttons that changed while the HUD was hidden.
  RepositionTables();
}

// The HUD's own keys. ----------------------------------------------------------------------

void VTMainUI::_OnFunction(int keyEvent) {
  // Keys are tried in a fixed order: the HUD's own actions, then the keys that open a screen, then
  // the function manager. A number used for one of the first two therefore never reaches the
  // function manager as an entry.
  switch (keyEvent) {
    case MoreKey: return ToggleMore();
    case TraceKey: return ToggleTracePanel();
    case GotoKey:
      if (auto screens = ui::Service<ui::IScreenManager>()) {
        screens->Goto(app::ConstDict::Instance()->Get(kGotoText), nullptr);
      }
      return;
    default: break;
  }
  if (int scene = SceneOfKey(keyEvent)) return OpenScene(scene);
  state::FunctionManager::Instance()->OnFunction(keyEvent);
}

void VTMainUI::OnOpenAssistant() {
  OpenScene(app::SceneIds::kAssistant);
}

void VTMainUI::OnClickHeroCard() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(VisitCard)) return;
  if (Ref<GeneralVisitCard> card = table->GetEngineElement<GeneralVisitCard>(VisitCard))
    card->OnClickHeroCard();
}

void VTMainUI::OpenScene(int sceneId) {
  auto screens = ui::Service<ui::IScreenManager>();
  // A missing screen manager ends in the same hint as a screen the client does not have, so a tap
  // gets an answer either way.
  if (screens && IsBuilt(sceneId)) {
    screens->LoadAsync(sceneId, nullptr);
    return;
  }
  // The client has no such screen yet: say so rather than ignore the tap.
  std::string text = app::ConstDict::Instance()->Get(kNotYetText);
  FloatingHint(text.empty() ? kNotYetFallback : text);
}

void VTMainUI::Describe(engine::ComponentRegistry& registry) {
  // The menu button is described along with the HUD, so registering the HUD covers both. The
  // strings below are the names the methods are registered under; renaming a method does not
  // change them.
  VTMenuItem::Describe(registry);
  registry.Register<VTMainUI>([](engine::ComponentDescriber<VTMainUI>& d) {
    d.Method("ButtonsDataRequest", &VTMainUI::ButtonsDataRequest)
        .Method("OnOpenAssistant", &VTMainUI::OnOpenAssistant)
        .Method("OnClickHeroCard", &VTMainUI::OnClickHeroCard);
  });
}

}  // namespace vt::main
