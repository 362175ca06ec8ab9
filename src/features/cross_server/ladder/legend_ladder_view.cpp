/*
 * Runs the ladder screen as a loop of requests and replies. Buttons, tabs and menu items send
 * requests through SendLadderRequest, which adds the static CurrentPage, and _OnInit hands each
 * reply to the method for its response type. A layers reply rebuilds the menu and then selects a
 * layer; that selection requests the layer's cards, which BindCards shows and TagCards marks.
 * Overlay panels are loaded on first use, kept in members and filled by later replies. Two clocks,
 * one counting down and one counting up, run as repeating calls found by the names registered in
 * Describe.
 */
#include "features/cross_server/ladder/legend_ladder_view.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/loader/load_under.h"
#include "app/paths/vt_l_const.h"
#include "app/utils/utils.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/cross_server/ladder/legend_ladder_items.h"
#include "features/cross_server/ladder/legend_ladder_panels.h"
#include "features/cross_server/ladder/legend_ladder_result_panel.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/ranking/legend_ladder_rank_panel.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using messages::EmbattleType;
using messages::PlayerLadderInfo;
using messages::VTQ_CrossServiceLadderResponse;
using ui::VTRefDataExtension;
using Reply = VTQ_CrossServiceLadderResponse;

// Large enough that the counts stay readable.
constexpr float kOutputCellScale = 0.8f;
constexpr int kBannerPriority = 50;
constexpr int kMenuScrollStrength = 6;
// Also passed to FillMineData in place of a layer number, where it leaves the own layer's label
// unchanged.
constexpr int32_t kNoTime = -1;
// A challenge result without a duration leaves the output clock running.
constexpr int32_t kKeepOutputClock = -2;
// GotoMyLayer falls back to this layer when the own one is not in the menu.
constexpr int kFirstLayer = 1;
// The page tab's own label.
constexpr int kPageNameElement = 2;
// Narrower than the result panel's won (10 to 19) and lost (20 to 29) ranges: a state of 14 or 20
// opens no result panel.
constexpr std::array<int8_t, 6> kResultStates{11, 12, 13, 21, 22, 23};

std::string Text(int key) {
  return app::ConstDict::Instance()->Get(key);
}

std::string Suffixed(int32_t value, int key) {
  return std::to_string(value) + Text(key);
}

}  // namespace

// The page is not an argument: it is read from CurrentPage at the moment of sending, so a caller
// that changes the page must set CurrentPage first.
void SendLadderRequest(LadderRequest reqType, const LadderRequestArgs& args) {
  net::RequestFactory::SendVTQ_CrossServiceLadderRequest(
      static_cast<int8_t>(reqType), args.layerNum, args.rankingId, args.userId, args.leavingMsg,
      args.fightId, static_cast<int8_t>(LegendLadderView::CurrentPage), 0);
}

// Does nothing when there is no screen manager or the configured command is empty.
void OpenLadder() {
  auto screens = core::VTServices::Find<ui::IScreenManager>();
  const std::string command = Text(LegendLadderView::kOpenGotoText);
  if (screens && !command.empty()) screens->Goto(command, nullptr);
}

// Page 2 gives Child; any page without an entry, including -1 while no page is chosen, gives
// General.
state::GeneralType LegendLadderView::GetFightType() {
  auto found = TypeDict.find(CurrentPage);
  return found != TypeDict.end() ? found->second : state::GeneralType::General;
}

// Must agree with GetFightType on which pages are special, since EditDefence passes both results
// to the same editor.
int32_t LegendLadderView::GetEmbattleViewId() {
  auto found = TypeEmbattleViewDict.find(CurrentPage);
  return found != TypeEmbattleViewDict.end() ? found->second : army::kFormationEditorScene;
}

bool LegendLadderView::ValidBattleResultState(int32_t state) {
  return std::find(kResultStates.begin(), kResultStates.end(), state) != kResultStates.end();
}

// Gives null both before the template is bound and when the template has no mount. The panel
// openers then return before raising their loading flag, so a later press can try again.
engine::Transform* LegendLadderView::Mount() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(PanelMount) ? table->GetEngineElementTransform(PanelMount) : nullptr;
}

void LegendLadderView::_OnStart() {
  VTSceneViewer::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The bar stays hidden until ShowPages finds more than one page.
  VTRefDataBaseExtension::SetVisible(*table, PageBar, false);
  if (table->Exist(CardGrid)) {
    // Seats with the larger number first.
    VTRefDataExtension::SetCustomSort(
        *table, CardGrid,
        Unbound<int(engine::Transform&, engine::Transform&)>(
            [](engine::Transform& a, engine::Transform& b) {
              Ref<LegendLadderCardItem> first = a.Object().GetComponent<LegendLadderCardItem>();
              Ref<LegendLadderCardItem> second = b.Object().GetComponent<LegendLadderCardItem>();
              // Cards not yet filled compare as equal, so the sort never reads a missing ranking.
              if (!first || !second || !first->Resp || !second->Resp) return 0;
              // The operands are swapped to get descending order: with 9 on the first card and 4
              // on the second, x is 4 and y is 9, so the result is -1 and the 9 comes first.
              const int32_t x = second->Resp->Ranking_id();
              const int32_t y = first->Resp->Ranking_id();
              return x < y ? -1 : (x > y ? 1 : 0);
            }));
  }
  VTRefDataBaseExtension::SetVisible(*table, ShownOnWake, true);
}

void LegendLadderView::_OnDestroy() {
  // CurrentPage is static and outlives the view. Left at 0, it would make OnPageClick(0) in the
  // next view return early, and no layers would be requested.
  CurrentPage = -1;
  VTSceneViewer::_OnDestroy();
}

// Buttons. ------------------------------------------------------------------------------------

void LegendLadderView::OnFunction(int code) {
  // Handled before the data check so that the screen can be left before a reply has come. It calls
  // the base OnBack, so it leaves the ladder even while a panel is open, unlike the back key.
  if (code == CloseKey) return VTSceneViewer::OnBack();
  if (!VTThriftData()) return;
  switch (code) {
    case LayersKey: return OpenLayerPanel();
    case ShopKey: {
      auto screens = core::VTServices::Find<ui::IScreenManager>();
      if (screens && !cmdGoto.empty()) screens->Goto(cmdGoto, nullptr);
      return;
    }
    case RankingKey: return OpenRankingPanel();
    case RecordsKey: return OpenRecordPanel();
    case DefenceKey: return EditDefence();
    // Asks the server, whose answer names the layer and brings its cards; GotoMyLayerKey instead
    // picks from the menu already loaded, using the stored myLayer.
    case MyLayerKey: return SendLadderRequest(LadderRequest::MyLayer);
    case GotoMyLayerKey: return GotoMyLayer();
    case OtherOperationKey: return SendLadderRequest(LadderRequest::OtherOperation);
    default: break;
  }
}

void LegendLadderView::OnBack() {
  // Loaded panels stay referenced after closing, so the active state, not the reference, tells
  // whether one is open. Each press closes at most one, in the order tested below.
  auto open = [](const auto& panel) { return panel && panel->Object().ActiveSelf(); };
  if (open(legendLadderResultPanel)) return legendLadderResultPanel->OnClose();
  if (open(legendLadderRecordPanel)) return legendLadderRecordPanel->OnClose();
  if (open(legendLadderRankPanel)) return legendLadderRankPanel->OnClose();
  if (open(legendLadderPanel)) return legendLadderPanel->OnClose();
  VTSceneViewer::OnBack();
}

void LegendLadderView::OpenLayerPanel() {
  // The panel is not activated here: ShowFullness does that once the answer has updated the full
  // marks.
  if (legendLadderPanel) return SendLadderRequest(LadderRequest::LayerFullness);
  engine::Transform* mount = Mount();
  // The flag keeps a second press from loading another panel while the first load is still
  // running.
  if (!mount || layerPanelLoading_) return;
  layerPanelLoading_ = true;
  app::LoadUnder<LegendLadderPanel>(
      kLayerPanel, *mount, Bind(this, [this](Ref<LegendLadderPanel> panel) {
        // Cleared before the null check, so a failed load does not block the next attempt.
        layerPanelLoading_ = false;
        if (!panel) return;
        legendLadderPanel = panel;
        // The panel's items are not the view's own menu items; OnInnerMenuItemClick finds the
        // matching one by layer id.
        panel->OnClickItem = Bind(this, &LegendLadderView::OnInnerMenuItemClick);
        SendLadderRequest(LadderRequest::LayerFullness);
      }));
}

void LegendLadderView::OpenRankingPanel() {
  if (Ref<ui::LegendLadderRankPanel> panel = legendLadderRankPanel) {
    // The panel may have been loaded for another page, so type and title are set again at each
    // opening.
    panel->ladderType = static_cast<int8_t>(CurrentPage);
    panel->SetTitle(GetPageTitle());
    panel->Object().SetActive(true);
    return SendLadderRequest(LadderRequest::Ranking);
  }
  engine::Transform* mount = Mount();
  if (!mount || rankPanelLoading_) return;
  rankPanelLoading_ = true;
  app::LoadUnder<ui::LegendLadderRankPanel>(
      ui::LegendLadderRankPanel::kComponentId, *mount,
      Bind(this, [this](Ref<ui::LegendLadderRankPanel> panel) {
        rankPanelLoading_ = false;
        if (!panel) return;
        legendLadderRankPanel = panel;
        // The page is read when the load ends, not when the button was pressed, so a page change
        // in between is respected.
        panel->ladderType = static_cast<int8_t>(CurrentPage);
        panel->SetTitle(GetPageTitle());
        // Sent only after the panel is stored, because _OnInit drops a ranking answer when there
        // is no panel to fill.
        SendLadderRequest(LadderRequest::Ranking);
      }));
}

void LegendLadderView::OpenRecordPanel() {
  if (Ref<LegendLadderRecordPanel> panel = legendLadderRecordPanel) {
    // The kept panel may still carry the title of another page.
    panel->SetTitle(GetPageTitle());
    panel->Object().SetActive(true);
    return SendLadderRequest(LadderRequest::Records);
  }
  engine::Transform* mount = Mount();
  if (!mount || recordPanelLoading_) return;
  recordPanelLoading_ = true;
  app::LoadUnder<LegendLadderRecordPanel>(kRecordPanel, *mount,
                                          Bind(this, [this](Ref<LegendLadderRecordPanel> panel) {
                                            recordPanelLoading_ = false;
                                            if (!panel) return;
                                            legendLadderRecordPanel = panel;
                                            panel->SetTitle(GetPageTitle());
                                            SendLadderRequest(LadderRequest::Records);
                                          }));
}

void LegendLadderView::EditDefence() {
  const int32_t page = CurrentPage;
  auto formations = state::EmbattleMgr::Instance();
  army::FormationEditorSettings settings;
  settings.sceneId = GetEmbattleViewId();
  settings.embattleType = static_cast<int32_t>(EmbattleType::LadderDefense);
  settings.pageIndex = page;
  settings.generalType = GetFightType();
  settings.forbidGeneralIds =
      formations->GetSiteAllGeneralExcludeKey(EmbattleType::LadderDefense, page);
  settings.forbidWarning = Text(kForbiddenText);
  if (formations->Get(EmbattleType::LadderDefense)) {
    // The defence as it stood: an editor left without sending gives its changes up.
    std::array<state::EmbattleMgr::Site, 4> saved;
    // One copy for each of the keys 0 to 3, in the order in which UpdateEmbattleTemp takes them
    // back.
    for (int key = 0; key < 4; ++key) {
      saved[static_cast<std::size_t>(key)] =
          CopySite(formations->GetSite(EmbattleType::LadderDefense, key));
    }
    // The closure holds the copies by value and does not touch the view. It restores them only
    // when something changed and nothing was sent; after a send the edited formation stands.
    settings.onBack = Unbound<void(bool, bool)>([saved](bool sent, bool changed) {
      if (sent || !changed) return;
      state::EmbattleMgr::Instance()->UpdateEmbattleTemp(EmbattleType::LadderDefense,
                                                         CopySite(saved[0]), CopySite(saved[1]),
                                                         CopySite(saved[2]), CopySite(saved[3]));
    });
  }
  settings.onSend = Unbound<void()>([] { SendLadderRequest(LadderRequest::SaveDefence); });
  army::OpenFormationEditor(std::move(settings));
}

// Layers. -------------------------------------------------------------------------------------

void LegendLadderView::ScrollMenuTo(const Ref<LegendLadderMenuItem>& item) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !item || !table->Exist(MenuScroll)) return;
  // Gathers the menu's objects, since the check below needs the whole list as well as the target
  // item.
  std::vector<Ref<engine::SceneObject>> items;
  for (const auto& menu : legendLadderMenuItems) {
    if (menu) items.emplace_back(&menu->Object());
  }
  // Without a panel, or when ScrollViewDragLimit returns false, the list stays where it is.
  Ref<ui::UIPanel> panel = table->GetEngineElement<ui::UIPanel>(MenuScroll);
  if (!panel || !ui::ViewUtils::ScrollViewDragLimit(
                    items, Ref<engine::SceneObject>(&item->Object()), panel)) {
    return;
  }
  VTRefDataExtension::MovePanelTo(*table, MenuScroll, &item->Object().GetTransform(), true, nullptr,
                                  true, kMenuScrollStrength);
}

void LegendLadderView::OnMenuItemClick(Ref<LegendLadderMenuItem> menuItem) {
  // A null item still clears the current menu, but scrolls nothing and sends nothing.
  currentMenu = menuItem;
  if (!menuItem) return;
  ScrollMenuTo(menuItem);
  // An item without data asks for layer 0.
  SendLadderRequest(LadderRequest::Layer, {.layerNum = menuItem->Resp ? menuItem->Resp->Id() : 0});
}

void LegendLadderView::OnInnerMenuItemClick(Ref<LegendLadderMenuItem> menuItem) {
  if (!menuItem || !menuItem->Resp) return;
  for (const auto& own : legendLadderMenuItems) {
    // Runs the selection on the view's own item, so the menu and the layer panel agree on the
    // chosen layer.
    if (own && own->Resp && own->Resp->Id() == menuItem->Resp->Id()) return own->OnSelectButton();
  }
}

// Selects the own layer if the menu shows it, else the first one. With layers 1 to 5 and myLayer
// 7, or myLayer still 0, layer 1 is selected.
void LegendLadderView::GotoMyLayer() {
  Ref<LegendLadderMenuItem> first;
  for (const auto& item : legendLadderMenuItems) {
    if (!item || !item->Resp || !item->Object().ActiveSelf()) continue;
    if (item->Resp->Id() == myLayer) return item->OnSelectButton();
    // Only remembered, not selected at once, because the own layer may come later in the list.
    if (item->Resp->Id() == kFirstLayer && !first) first = item;
  }
  if (first) first->OnSelectButton();
}

// Reads the title from the active tab of the current page. Without such a tab the title is empty,
// as when a single page was announced and no tabs were built.
std::string LegendLadderView::GetPageTitle() {
  for (const auto& tab : pageBtns) {
    if (!tab || tab->Index != CurrentPage || !tab->Object().ActiveSelf()) continue;
    Ref<core::IVTRefData> table = tab->RefData();
    const std::string* text =
        table ? VTRefDataExtension::GetText(*table, kPageNameElement) : nullptr;
    return text ? *text : std::string();
  }
  return std::string();
}

// Replies. ------------------------------------------------------------------------------------

void LegendLadderView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<Reply>& answer = VTThriftData();
  if (!answer) return;
  // Both fields are stored only when the reply carries them, so other replies keep the earlier
  // values. This comes before the switch because ShowLayers ends in GotoMyLayer, which reads
  // myLayer.
  if (answer->__isset.myLayerNum) myLayer = answer->MyLayerNum();
  if (answer->__isset.shopCmdGoTo) cmdGoto = answer->ShopCmdGoTo().Str();
  switch (answer->RespType()) {
    case LayersAnswer:
      // Layers of a page no longer shown are of no use, nor is their challenge count.
      if (answer->LadderType() != CurrentPage) return;
      ShowLayers(*answer);
      break;
    case ChallengeAnswer: ShowResult(answer); break;
    case RankingAnswer:
      if (legendLadderRankPanel) {
        legendLadderRankPanel->SetTime(answer->CountDown(), answer->Award_state());
        legendLadderRankPanel->Init(answer->LadderRankingList());
      }
      break;
    case RecordsAnswer:
      if (legendLadderRecordPanel) {
        legendLadderRecordPanel->Init(answer->FightRecordList());
      }
      break;
    case MyLayerAnswer: SelectAnswerLayer(answer); break;
    case RankingTimeAnswer:
      if (legendLadderRankPanel) {
        legendLadderRankPanel->SetTime(answer->CountDown(), answer->Award_state());
      }
      break;
    case CounterAnswer:
      // Closed first so that the layer selected next, with its new cards, is not left under the
      // record list.
      if (legendLadderRecordPanel) legendLadderRecordPanel->OnClose();
      SelectAnswerLayer(answer);
      break;
    case CardsAnswer: BindCards(answer); break;
    case FullnessAnswer: ShowFullness(*answer); break;
    case PagesAnswer: ShowPages(*answer); break;
    default: break;
  }
  // Applies to whichever reply carries a challenge count; without one the label keeps its text.
  if (answer->__isset.challengeNum) {
    if (Ref<core::IVTRefData> table = RefData()) {
      VTRefDataExtension::SetText(*table, ChallengesLabel,
                                  Suffixed(answer->ChallengeNum(), kChallengeSuffixText));
    }
  }
}

void LegendLadderView::ShowLayers(const Reply& answer) {
  // Kept for ShowFullness, which compares later player counts with it.
  _layerMaxMember = answer.MaxPlayerNum();
  layerButtons.clear();
  auto layers = List<Layer>::Make();
  // Ids start at 1: a total of 3 gives layers 1, 2 and 3, and a total of 0 gives an empty menu.
  for (int32_t i = 1; i <= answer.TatolLayerNum(); ++i) {
    auto layer = std::make_shared<LayerButton>();
    layer->SetId(i);
    layer->SetName(Suffixed(i, kLayerSuffixText));
    layerButtons.push_back(layer);
  }
  std::sort(layerButtons.begin(), layerButtons.end(),
            [](const Layer& a, const Layer& b) { return a->Id() < b->Id(); });
  // The list shares its pointers with layerButtons, so a full mark set later by ShowFullness
  // reaches the very objects given to the menu.
  for (const auto& layer : layerButtons) layers.Add(layer);
  VTRefDataExtension::UpdateListRef<LegendLadderMenuItem, Layer>(
      *this, MenuParent, MenuTemplate, legendLadderMenuItems, layers,
      [this](LegendLadderMenuItem& item, const Layer& layer) {
        item.OnClickItem = Bind(this, &LegendLadderView::OnMenuItemClick);
        item.Init(layer);
      },
      [this] {
        if (Ref<core::IVTRefData> table = RefData()) {
          VTRefDataExtension::Reposition(*table, MenuParent, true, true);
        }
        // Runs only after the items are bound, since it searches them; the selection it makes
        // requests the cards of that layer.
        GotoMyLayer();
      });
  SetCountDownTime(answer.__isset.countDown ? answer.CountDown() : kNoTime);
  // The second argument has no effect, as FillMineData leaves that parameter unnamed; the
  // challenge count is written in _OnInit.
  FillMineData(answer.MyLayerNum(), 0, answer.__isset.duration ? answer.Duration() : kNoTime,
               answer.ResourceList());
}

void LegendLadderView::ShowResult(const Ptr<Reply>& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const std::string* before = VTRefDataExtension::GetText(*table, FirstOutputRate);
  // Copied before FillMineData runs, because the pointer leads to label text which that call may
  // replace.
  std::string oldText = before ? *before : std::string();
  FillMineData(answer->__isset.myLayerNum ? answer->MyLayerNum() : kNoTime, 0,
               answer->__isset.duration ? answer->Duration() : kKeepOutputClock,
               answer->ResourceList());
  // The same label is read again once FillMineData has refilled it. The two readings are the old
  // and new rates of the result panel, so the order of these steps matters.
  const std::string* after = VTRefDataExtension::GetText(*table, FirstOutputRate);
  std::string newText = after ? *after : std::string();
  // A state outside the list opens no panel, yet the output above and the cards below are still
  // updated.
  if (ValidBattleResultState(answer->State())) OpenResult(answer, oldText, newText);
  if (answer->PlayerLadderInfoList()) BindCards(answer);
}

void LegendLadderView::OpenResult(const Ptr<Reply>& answer, std::string oldText,
                                  std::string newText) {
  // Used both for a panel already loaded and for one that arrives later, so it owns the reply and
  // both texts instead of referring to the caller's.
  auto show = [answer, oldText = std::move(oldText),
               newText = std::move(newText)](LegendLadderResultPanel& panel) {
    panel.Object().SetActive(true);
    panel.Init(answer->State(), answer->PlayerLadderInfo(), answer->Fight_id(),
               answer->GeneralList());
    panel.ShowTip(answer->State(), oldText, newText);
  };
  // A loaded panel is reused at once; its contents are replaced by the new reply.
  if (legendLadderResultPanel) return show(*legendLadderResultPanel);
  engine::Transform* mount = Mount();
  if (!mount || resultLoading_) return;
  resultLoading_ = true;
  app::LoadUnder<LegendLadderResultPanel>(
      kResultPanel, *mount, Bind(this, [this, show](Ref<LegendLadderResultPanel> panel) {
        resultLoading_ = false;
        if (!panel) return;
        legendLadderResultPanel = panel;
        show(*panel);
      }));
}

void LegendLadderView::SelectAnswerLayer(const Ptr<Reply>& answer) {
  for (const auto& item : legendLadderMenuItems) {
    if (!item || !item->Resp || item->Resp->Id() != answer->LayerNum()) continue;
    // Set before the selection so that it sends no layer request: this reply already holds the
    // cards. As the usual click handler is bypassed, the current menu and the scrolling are set by
    // hand below.
    item->NoSendEvent = true;
    item->OnSelectButton();
    currentMenu = item;
    ScrollMenuTo(item);
    // Cards are bound only when the menu has the named layer; otherwise the cards shown stay as
    // they are.
    return BindCards(answer);
  }
}

void LegendLadderView::BindCards(const Ptr<Reply>& answer) {
  // A reply without a player list leaves the present cards in place.
  if (!answer->PlayerLadderInfoList()) return;
  VTRefDataExtension::UpdateListRef<LegendLadderCardItem, Ptr<PlayerLadderInfo>>(
      *this, CardGrid, CardTemplate, legendLadderCardItems, answer->PlayerLadderInfoList(),
      [](LegendLadderCardItem& card, const Ptr<PlayerLadderInfo>& info) { card.Init(info); },
      [this, answer] {
        if (Ref<core::IVTRefData> table = RefData()) {
          VTRefDataExtension::Reposition(*table, CardGrid, true, true);
        }
        // Tagging waits until the cards are bound, because it compares user ids in their data. The
        // callback holds the reply, which keeps it alive until then.
        TagCards(*answer);
      });
}

void LegendLadderView::TagCards(const Reply& answer) {
  // Tags only the first active card of the given user and leaves the others untouched.
  auto tagFirst = [this](int32_t userId) {
    for (const auto& card : legendLadderCardItems) {
      if (!card || !card->Resp || !card->Object().ActiveSelf()) continue;
      if (card->Resp->User_id() == userId) return card->ShowTag(true);
    }
  };
  const int32_t own = app::VTUserInfo::GameUserId;
  switch (answer.RespType()) {
    // A counter challenge marks two cards: with target 7 and own id 3, the card of 7 is tagged
    // here and the card of 3 by the case it falls into.
    case CounterAnswer: tagFirst(answer.Target_user_id()); [[fallthrough]];
    case ChallengeAnswer:
    case MyLayerAnswer: return tagFirst(own);
    case CardsAnswer:
      for (const auto& card : legendLadderCardItems) {
        // Sets the tag on or off for each filled card, whereas the cases above only switch tags
        // on.
        if (card && card->Resp) card->ShowTag(card->Resp->User_id() == own);
      }
      return;
    default: break;
  }
}

void LegendLadderView::ShowFullness(const Reply& answer) {
  if (!legendLadderPanel) return;
  if (answer.LayerPlayerNumMap()) {
    for (const auto& [layerNum, count] : answer.LayerPlayerNumMap()) {
      for (const auto& layer : layerButtons) {
        // Full means exactly the maximum: with a maximum of 20, a count of 20 marks the layer and
        // 19 clears the mark. Layers missing from the map keep their earlier mark.
        if (layer->Id() == layerNum) layer->SetIsFull(count == _layerMaxMember);
      }
    }
  }
  legendLadderPanel->Object().SetActive(true);
  legendLadderPanel->Init(layerButtons);
}

// Pages. --------------------------------------------------------------------------------------

void LegendLadderView::ShowBanner(int32_t page) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetTexture(
      *table, PageBanner, app::ConstDict::Instance()->GetI32DictValue(kBannerImages, page, 0),
      static_cast<int>(app::VTLResType::TextureUIImage), nullptr, kBannerPriority);
}

void LegendLadderView::CentrePageTabs(core::IVTRefData& table, int plateWidth) {
  // The tabs start a margin inside the plate, which stands in the middle of the bar.
  engine::Transform* tabs = table.GetEngineElementTransform(PageParent);
  if (!tabs) return;
  // The template's plate spans the whole bar.
  if (!pageTabsLeft_) {
    // Measured once, before tabs or bar have been changed. Measuring again on a later reply would
    // take the moved tabs and the narrowed bar as the starting point, and the tabs would drift.
    pageTabsLeft_ = tabs->LocalPosition().x;
    pageBarWidth_ = VTRefDataExtension::GetWidth(table, PageBarWidget);
  }
  glm::dvec3 at = tabs->LocalPosition();
  // With tabs at 90 in the template, a bar 600 wide and a plate of 400, this gives 90 - 90 + 100 +
  // 15 = 115: half the spare width plus the margin.
  at.x = *pageTabsLeft_ - kPageTabsLeftInBar + (pageBarWidth_ - plateWidth) / 2.0 + kPageTabsMargin;
  tabs->SetLocalPosition(at);
}

void LegendLadderView::ShowPages(const Reply& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int32_t shown = answer.LadderType();
  ShowBanner(shown);
  const List<protocol::String>& pages = answer.LadderList();
  // Without pages only the banner changes; no page is selected and no layers are requested.
  if (!pages || pages.Count() == 0) return;
  if (pages.Count() == 1) {
    // With a single page no tab is clicked, so the page is set here, and before the request, which
    // reads it.
    CurrentPage = shown;
    VTRefDataBaseExtension::SetVisible(*table, PageBar, false);
    return SendLadderRequest(LadderRequest::Layers);
  }
  int width = 0;
  // The template holds one width per page count, under the bar's id plus the count: three pages
  // read element 553. A count of 1 would land on the underline's id 551, but it has returned
  // above.
  table->VTRefSet<int>(PageBarWidget + pages.Count(), [&](const int& v) { width = v; });
  if (width > 0) {
    // Must come before the bar is resized, because the first call measures the bar's original
    // width.
    CentrePageTabs(*table, width);
    VTRefDataExtension::SetWidth(*table, PageBarWidget, width);
    VTRefDataExtension::SetWidth(*table, PageBarUnderline, width);
  }
  VTRefDataBaseExtension::SetVisible(*table, PageBar, true);
  auto indexes = List<int32_t>::Make();
  // The items are the page numbers themselves, so a tab's Index can be compared directly with
  // CurrentPage.
  for (int k = 0; k < pages.Count(); ++k) indexes.Add(k);
  VTRefDataExtension::UpdateListRef<ui::EmptyItem, int32_t>(
      *this, PageParent, PageTemplate, pageBtns, indexes,
      [this, pages](ui::EmptyItem& tab, const int32_t& k) {
        tab.Index = k;
        // Each tab gets its own id: the first 6906301, the second 6906302.
        tab.SetTriggerFunctionID(kPageGuideBase + k);
        tab.SetButtonText(pages[k].Str());
        if (Ref<core::IVTRefData> own = tab.RefData()) {
          VTRefDataExtension::SetText(*own, kPageNameElement, pages[k].Str());
        }
        tab.SetAction(Bind(this, &LegendLadderView::OnPageClick));
      },
      [this, shown] {
        // A page number outside the tabs selects nothing.
        if (shown >= 0 && shown < static_cast<int32_t>(pageBtns.size()) &&
            pageBtns[static_cast<std::size_t>(shown)]) {
          // CurrentPage is not set here: the tab's action is OnPageClick, which sets it and
          // requests the layers.
          pageBtns[static_cast<std::size_t>(shown)]->OnToggleClick();
          // The tab bar shows the page chosen.
          pageBtns[static_cast<std::size_t>(shown)]->ResetToggleTween(true);
        }
      },
      nullptr, true);
}

void LegendLadderView::OnPageClick(int32_t index) {
  // Choosing the page already shown neither replays the animation nor sends a request.
  if (index == CurrentPage) return;
  Ref<core::IVTRefData> table = RefData();
  // CurrentPage is still -1 at the first selection, so the change animation plays only between two
  // real pages.
  if (CurrentPage != -1 && table && table->Exist(PageAnimation)) {
    VTRefDataExtension::StartAnimation(*table, PageAnimation);
  }
  // Set before the calls below, since the button ids and the request both read it.
  CurrentPage = index;
  SetButtonFunctionID();
  ShowBanner(index);
  SendLadderRequest(LadderRequest::Layers);
}

void LegendLadderView::SetButtonFunctionID() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int e = FirstGuideButton; e <= LastGuideButton; ++e) {
    if (table->Exist(e))
      VTRefDataExtension::SetFunctionId(*table, e, kGuideBase + e + 10 * CurrentPage);
  }
}

// The own seat and the clocks. ----------------------------------------------------------------

void LegendLadderView::FillMineData(int32_t myLayerNum, int32_t, int32_t duration,
                                    const List<Ptr<messages::VTQ_ResourceResponse>>& outPuts) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (myLayerNum != kNoTime) {
    VTRefDataExtension::SetText(*table, OwnLayerLabel, Suffixed(myLayerNum, kLayerSuffixText));
  }
  // Done before the duration is looked at, so the output is refreshed even when the clock is left
  // alone.
  FillOutputRewards(*this, outputCells_, FirstOutputCell, FirstOutputRate, kOutputCellScale,
                    outPuts);
  // Returns before the cancel below, so a clock already running goes on undisturbed.
  if (duration == kKeepOutputClock) return;
  // The old repeat is stopped first; otherwise a restarted clock could advance more than once a
  // second.
  CancelInvoke(kOutputMethod);
  if (duration == kNoTime) {
    VTRefDataExtension::SetText(*table, OutputTimeLabel,
                                app::Utils::GetTimeHHMMSS(0, true, 1, false));
    return;
  }
  outPutTime = duration;
  // Shows the time at once, as the repeat first fires a second later: a duration of 90 shows 90
  // now and 91 after one second.
  TickTime();
  InvokeRepeating(kOutputMethod, 1, 1);
}

void LegendLadderView::SetCountDownTime(int32_t time) {
  // Stops the previous countdown in either case, so a reply without a time also ends it and clears
  // the label.
  CancelInvoke(kCountdownMethod);
  if (time == kNoTime) {
    if (Ref<core::IVTRefData> table = RefData()) {
      VTRefDataExtension::SetText(*table, CountdownLabel, std::string());
    }
    return;
  }
  countDownTime = time;
  CountdownTick();
  // The first tick has already lowered the value. From 3 the label shows 3 at once and the repeat
  // adds 2 and 1; a time of 1 or 0 is shown once and needs no repeat.
  if (countDownTime >= 1) InvokeRepeating(kCountdownMethod, 1, 1);
}

void LegendLadderView::CountdownTick() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, CountdownLabel,
                                app::Utils::GetTimeHHMMSS(countDownTime, true, 1, false));
  }
  // Lowered after the text is written, so the field holds the value for the next tick. It counts
  // even when no template is bound.
  --countDownTime;
  if (countDownTime < 1) CancelInvoke(kCountdownMethod);
}

void LegendLadderView::TickTime() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, OutputTimeLabel,
                                app::Utils::GetTimeHHMMSS(outPutTime, true, 365, true));
  }
  // Counts up without a limit, until FillMineData cancels the repeat or sets a new duration.
  ++outPutTime;
}

void LegendLadderView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendLadderView>([](engine::ComponentDescriber<LegendLadderView>& d) {
    ui::DescribeScreen(d);
    // CancelInvoke and InvokeRepeating find the ticks by these names, so both sides must use the
    // same constants.
    d.Method(kCountdownMethod, &LegendLadderView::CountdownTick);
    d.Method(kOutputMethod, &LegendLadderView::TickTime);
  });
  // The view also registers the cards, menu items and panels it creates from this feature, so
  // registering the view covers them.
  LegendLadderCardItem::Describe(registry);
  LegendLadderMenuItem::Describe(registry);
  LegendLadderPanel::Describe(registry);
  LegendLadderRecordPanel::Describe(registry);
  LegendLadderResultPanel::Describe(registry);
}

}  // namespace vt::cross_server
