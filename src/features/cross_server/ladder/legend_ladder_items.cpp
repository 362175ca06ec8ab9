/*
 * Fills the ladder's seat cards and layer menu items, and starts the fight for a seat. A card
 * keeps its `PlayerLadderInfo` in `Resp` and shows a holder, an empty seat or the player's own.
 * Its challenge key opens the formation editor, whose send callback issues the challenge and then
 * seeds a defence if the page has none. A menu item reports its choice through `OnClickItem`, once
 * for each selection made from code. The page fought on comes from
 * `LegendLadderView::CurrentPage`.
 */
#include "features/cross_server/ladder/legend_ladder_items.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/army/formation/formation_editor_settings.h"
#include "protocol/cross_server/ladder.h"
#include "protocol/item/resource.h"
#include "state/embattle_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using messages::EmbattleType;
using messages::PlayerLadderInfo;
using ui::VTRefDataExtension;

constexpr glm::vec4 kOwnTag{1, 1, 1, 1};
constexpr glm::vec4 kOtherTag{1, 0, 0, 1};
// A full layer's name is red on its tab, so that a player sees at once where no seat is left.
constexpr glm::vec4 kFullLayer{1, 0, 0, 1};
constexpr const char* kEmptySeatColour = "[00FF00]";
constexpr const char* kColourEnd = "[-]";

std::string Text(int key) {
  return app::ConstDict::Instance()->Get(key);
}

// The name as typed, its '#' parts on lines of their own; '#' is one byte that no UTF-8
// character contains, so no character is cut.
std::string NameLines(std::string name) {
  for (char& c : name) {
    if (c == '#') c = '\n';
  }
  return name;
}

// A general id of 0 marks an empty position, so a site with nothing but zeros counts as empty,
// just like a null one.
bool HasGeneral(const state::EmbattleMgr::Site& site) {
  if (!site) return false;
  for (const auto& [position, general] : site) {
    if (general != 0) return true;
  }
  return false;
}

}  // namespace

// Copies entry by entry into a map of its own, so that a change to the copy does not reach the
// source. Null stays null and does not become an empty site.
state::EmbattleMgr::Site CopySite(const state::EmbattleMgr::Site& site) {
  if (!site) return nullptr;
  auto copy = state::EmbattleMgr::Site::Make();
  for (const auto& [position, general] : site) copy.Set(position, general);
  return copy;
}

// Reward `i` goes to the elements `firstCell + i` and `firstRate + i`. `cells` must be a member of
// `owner` or live at least as long: the callback keeps a reference to it and checks only that the
// owner still exists.
void FillOutputRewards(core::VTBaseRefBehaviour& owner, std::vector<Ref<ui::ItemCellView>>& cells,
                       int firstCell, int firstRate, float scale,
                       const List<Ptr<messages::VTQ_ResourceResponse>>& outPuts) {
  Ref<core::IVTRefData> table = owner.RefData();
  if (!outPuts || !table) return;
  const std::string suffix = "/" + Text(LegendLadderView::kRateSuffixText);
  for (int i = 0; i < outPuts.Count(); ++i) {
    const Ptr<messages::VTQ_ResourceResponse>& reward = outPuts[i];
    const std::size_t at = static_cast<std::size_t>(i);
    if (cells.size() <= at) cells.resize(at + 1);
    if (cells[at]) {
      // A cell already made just takes the new reward; its mode, scale and tap handler were set
      // when it arrived.
      cells[at]->SetData(reward);
    } else if (table->Exist(firstCell + i)) {
      Ref<core::VTBaseRefBehaviour> self(&owner);
      VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
          *table, firstCell + i, ui::ItemCellView::kCellPrefab,
          VTRefDataExtension::kUIComponentResType,
          Unbound<void(Ref<ui::ItemCellView>)>(
              [self, &cells, at, scale, reward](Ref<ui::ItemCellView> cell) {
                if (!self || !cell) return;
                cell->SetMode(ui::ItemCellView::Mode::Simple);
                cell->Object().GetTransform().SetLocalScale(glm::vec3(scale));
                cell->SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
                    [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
                cell->SetData(reward);
                // The callback may run later, when the vector is no longer the size it was at the
                // request.
                if (cells.size() <= at) cells.resize(at + 1);
                cells[at] = cell;
              }));
    }
    // A null reward still gets its line, with an amount of 0.
    const int64_t num = reward ? reward->Num() : 0;
    VTRefDataExtension::SetText(*table, firstRate + i, app::Utils::GetValString(num) + suffix);
  }
}

// Gives the page a first defence by copying its attack formation. It does nothing if the page's
// defence already holds a general or if there are no attack formations. `page` should be 0 to 3;
// with another value no attack site would be copied.
void SeedLadderDefence(int32_t page) {
  auto formations = state::EmbattleMgr::Instance();
  if (HasGeneral(formations->GetSite(EmbattleType::LadderDefense, page))) return;
  if (!formations->Get(EmbattleType::LadderAttack)) return;
  // Only the page fought on is seeded: the defences of the other pages stay as they are.
  state::EmbattleMgr::Site sites[4];
  // For page 2, `sites[2]` comes from the attack and 0, 1 and 3 from the present defences. All
  // four are needed because the update takes the whole set.
  for (int key = 0; key < 4; ++key) {
    sites[key] = key == page ? CopySite(formations->GetSite(EmbattleType::LadderAttack, key))
                             : CopySite(formations->GetSite(EmbattleType::LadderDefense, key));
  }
  // This has to precede the request, which is given only the type and not the sites.
  formations->UpdateEmbattleTemp(EmbattleType::LadderDefense, sites[0], sites[1], sites[2],
                                 sites[3]);
  formations->SendRealEmbattleRequest(EmbattleType::LadderDefense);
}

// The seat card. ------------------------------------------------------------------------------

void LegendLadderCardItem::Init(const Ptr<PlayerLadderInfo>& info) {
  // Stored even when null, so that a card without a seat ignores its keys. It also comes before
  // `ShowTag`, which picks the tag's colour from it.
  Resp = info;
  ShowTag(false);
  Ref<core::IVTRefData> table = RefData();
  if (!info || !table) return;
  FillOutPutRes(info->ResourceList());
  // A user id of 0 means that nobody holds the seat.
  const bool holder = info->User_id() != 0;
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, info->Icon(), true, false);
  // The portrait goes by the icon, not by the holder: a holder whose icon is 0 gets the
  // placeholder too.
  VTRefDataBaseExtension::SetVisible(*table, NoPortrait, info->Icon() == 0);
  VTRefDataBaseExtension::SetVisible(*table, Portrait, info->Icon() != 0);
  // The player's own seat offers no fight against himself, nor his own card: it says it is his.
  const bool own = holder && info->User_id() == app::VTUserInfo::GameUserId;
  // Exactly one of these three is visible: another player's seat, an empty seat or the player's
  // own.
  VTRefDataBaseExtension::SetVisible(*table, HolderShown, holder && !own);
  VTRefDataBaseExtension::SetVisible(*table, EmptyShown, !holder);
  VTRefDataBaseExtension::SetVisible(*table, OwnSeatLabel, own);
  if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(NameLabel)) {
    // Another player's name shows as typed; the empty seat's own words keep their colour.
    label->SetSupportEncoding(!holder);
  }
  VTRefDataExtension::SetText(
      *table, NameLabel,
      holder ? NameLines(info->UserName().Str())
             : std::string(kEmptySeatColour) + Text(kEmptySeatText) + kColourEnd);
  // A vacant seat says it has no power rather than leaving the line blank.
  VTRefDataExtension::SetText(
      *table, PowerLabel,
      Text(kPowerText) + (holder ? app::Utils::GetValString(info->Fighting_long(), kShortenAbove)
                                 : Text(kNoPowerText)));
  VTRefDataExtension::SetSpriteName(
      *table, TraitSprite,
      std::to_string(app::ConstDict::Instance()->GetI32DictValue(kTraitSprites, info->Trait(), 0)));
}

void LegendLadderCardItem::ShowTag(bool showTag) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A card template without a tag sprite skips the colouring.
  if (Resp && table->Exist(TagMark) && table->GetEngineElement<ui::UISprite>(TagMark)) {
    VTRefDataExtension::SetColor(
        *table, TagMark, Resp->User_id() == app::VTUserInfo::GameUserId ? kOwnTag : kOtherTag);
  }
  VTRefDataBaseExtension::SetVisible(*table, TagMark, showTag);
}

void LegendLadderCardItem::FillOutPutRes(const List<Ptr<messages::VTQ_ResourceResponse>>& outPuts) {
  FillOutputRewards(*this, cells_, FirstOutputCell, FirstOutputRate, kOutputScale, outPuts);
}

void LegendLadderCardItem::OnFunction(int code) {
  if (!Resp) return;
  switch (code) {
    case ChallengeKey: return Challenge();
    case InfoKey:
      // An empty seat has no player whose card could be opened.
      if (Resp->User_id() != 0) ui::ViewUtils::OpenPlayerInfoView(Resp->User_id());
      return;
    default: break;
  }
}

void LegendLadderCardItem::Challenge() {
  // The test for 0 keeps an empty seat open to challenge even while the player's own id is still
  // 0.
  if (Resp->User_id() != 0 && Resp->User_id() == app::VTUserInfo::GameUserId) return;
  // Read once and captured below, so the page seeded is the page the editor was opened for, even
  // if `CurrentPage` changes meanwhile.
  const int32_t page = LegendLadderView::CurrentPage;
  army::FormationEditorSettings settings;
  settings.sceneId = LegendLadderView::GetEmbattleViewId();
  settings.embattleType = static_cast<int32_t>(EmbattleType::LadderAttack);
  settings.pageIndex = page;
  settings.generalType = LegendLadderView::GetFightType();
  settings.forbidGeneralIds = state::EmbattleMgr::Instance()->GetSiteAllGeneralExcludeKey(
      EmbattleType::LadderDefense, page);
  settings.forbidWarning = Text(LegendLadderView::kForbiddenText);
  // The ids are copied because another `Init` may put a different seat on this card while the
  // editor is open.
  const int32_t rankingId = Resp->Ranking_id();
  const int32_t userId = Resp->User_id();
  settings.onSend = Bind(this, [rankingId, userId, page] {
    // Nothing is sent until the editor calls this. The challenge goes first, then the defence of
    // the same page is seeded where it is missing.
    SendLadderRequest(LadderRequest::Challenge, {.rankingId = rankingId, .userId = userId});
    SeedLadderDefence(page);
  });
  army::OpenFormationEditor(std::move(settings));
}

void LegendLadderCardItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendLadderCardItem>();
}

// The layer menu item. ------------------------------------------------------------------------

void LegendLadderMenuItem::Init(const LegendLadderView::Layer& d) {
  Resp = d;
  Ref<core::IVTRefData> table = RefData();
  if (!d || !table || !table->GetEngineElement<ui::UILabel>(LayerLabel)) return;
  // The colour is set in both cases, so an item that showed a full layer returns to its default
  // when the layer is not full.
  VTRefDataExtension::SetColor(
      *table, LayerLabel,
      d->IsFull() ? kFullLayer : VTRefDataExtension::GetDefaultColor(*table, LayerLabel));
  const std::string* shown = VTRefDataExtension::GetText(*table, LayerLabel);
  // The text is written only when it differs from what is shown; the pointer is null-checked
  // before the comparison.
  if (!shown || *shown != d->Name()) VTRefDataExtension::SetText(*table, LayerLabel, d->Name());
}

// Selects this item from code, as if it had been tapped. Without a trigger nothing is selected or
// reported.
void LegendLadderMenuItem::OnSelectButton() {
  Ref<ui::VTUIEventTrigger> trigger = Object().GetComponent<ui::VTUIEventTrigger>();
  if (!trigger) return;
  // The trigger switches the toggle on and runs its entries; whether they reach `OnFunction`
  // depends on the toggle's old value, and the selection is reported once either way.
  selecting_ = true;
  reported_ = false;
  trigger->HandleTriggers(true, true);
  selecting_ = false;
  // The menu shows the layer chosen, whether or not its entries switch the toggle.
  if (Ref<ui::UIToggle> toggle = Object().GetComponent<ui::UIToggle>()) toggle->Set(true, false);
  // If the trigger's entries never reached `OnFunction`, the selection is reported here.
  if (!reported_) Report();
}

void LegendLadderMenuItem::OnFunction(int) {
  Report();
}

void LegendLadderMenuItem::Report() {
  // Several entries may call in during one selection, and only the first counts. Outside a
  // selection `reported_` blocks nothing, so each tap is reported.
  if (selecting_ && reported_) return;
  reported_ = true;
  // `NoSendEvent` swallows one report and clears itself. `reported_` is already set by then, so
  // `OnSelectButton` does not send the swallowed report after all.
  if (NoSendEvent) {
    NoSendEvent = false;
    return;
  }
  if (OnClickItem) OnClickItem(Ref<LegendLadderMenuItem>(this));
}

void LegendLadderMenuItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendLadderMenuItem>();
}

}  // namespace vt::cross_server
