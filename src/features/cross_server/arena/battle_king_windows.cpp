/*
 * Fills two windows from lists the arena screen hands over: the players of a match, and the award
 * tiers of a stage. The match window makes its items on the first Init and refills them on later
 * ones. Pressing an item's back button sends no request itself; it raises a game event that names
 * the opener, and the reply returns through UpdateData, which changes the stored entries and
 * redraws the buttons. General icons and award cells are delivered through callbacks, which check
 * that they are still wanted or usable.
 */
#include "features/cross_server/arena/battle_king_windows.h"

#include <map>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/cross_server/arena/battle_king_panels.h"
#include "features/cross_server/own_name_colour.h"
#include "protocol/general/general.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/framework/screens/feature_screens.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using messages::EnterPlayerInfo;
using ui::VTRefDataExtension;

// Two fields share these numbers: 1 and 2 are read as kMayBack and kBacked against IsBet(), but as
// kWon and kDecided against State().
constexpr int8_t kMayBack = 1;
constexpr int8_t kBacked = 2;
constexpr int8_t kDecided = 2;
constexpr int8_t kWon = 1;
constexpr float kRewardScale = 0.7f;
// The award cells of a match side stand a little larger than the general icons above them, so
// that the amount a backer wins reads at a player's size.
constexpr float kMatchAwardScale = 0.9f;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

}  // namespace

// A player of the match window. ----------------------------------------------------------------

void BattleKingVsItem::Init(const Ptr<EnterPlayerInfo>& entry) {
  Response = entry;
  Ref<core::IVTRefData> table = RefData();
  if (!entry || !table) return;
  // Turning the part by 180 degrees about y mirrors it. Flip must be set before Init; the match
  // window does so for its first player.
  if (Flip) {
    if (engine::Transform* part = table->GetEngineElementTransform(Mirrored)) {
      part->SetLocalEulerAngles(glm::vec3(0, 180, 0));
    }
  }
  if (Ref<ui::PlayerPotoItem> portrait = table->GetEngineElement<ui::PlayerPotoItem>(Portrait)) {
    const std::string cabinet = entry->Cabinet().Str();
    // The portrait's callbacks are set before its Init, and they hold copies of the cabinet and
    // user id, so they do not read Response, which a later Init may replace.
    portrait->AttachCallBack(Bind(this, [cabinet](Ref<core::IVTRefData> parts) {
      if (parts) VTRefDataExtension::SetText(*parts, CabinetLabel, cabinet);
    }));
    const int32_t user = entry->User_id();
    portrait->BindClick(Bind(
        this, [user](Ref<ui::PlayerPotoItem>) { ui::ViewUtils::OpenPlayerInfoView(user, true); }));
    if (Ref<core::IVTRefData> parts = portrait->RefData()) {
      if (Ref<ui::UILabel> name =
              parts->GetEngineElement<ui::UILabel>(ui::PlayerPotoItem::NameLabel)) {
        // Set before Init writes the name, so that codes inside a player's name appear as plain
        // characters.
        name->SetSupportEncoding(false);
      }
    }
    portrait->Init(entry->User_icon(), entry->UserName().Str(), true, "", "", true);
    if (Ref<core::IVTRefData> parts = portrait->RefData();
        parts && entry->User_id() == app::VTUserInfo::GameUserId) {
      VTRefDataExtension::SetColor(*parts, ui::PlayerPotoItem::NameLabel, kOwnNameColour);
    }
  }
  UpDateData();
  VTRefDataBaseExtension::SetVisible(*table, WonMark, entry->State() == kWon);
  // The award cells are kept in ctrl once they have loaded; a later Init then builds the new
  // awards into the same cells instead of loading a second set under the mount.
  if (ctrl) {
    ctrl->Build(entry->Award());
  } else if (engine::Transform* mount = table->GetEngineElementTransform(AwardMount)) {
    const auto awards = entry->Award();
    Ref<BattleKingVsItem> self(this);
    ui::ViewUtils::LoadAwards(Ref<engine::Transform>(mount),
                              [self, awards](const Ref<ui::ResourcePrefabControl>& cells) {
                                if (!self || !cells) return;
                                self->ctrl = cells;
                                cells->StyleItemScale(kMatchAwardScale);
                                cells->Build(awards);
                              });
  }
  ShowGenerals();
}

// Rebuilds the row from Response: old icons go back to the pool they came from, while the empty
// slots were plain copies and are destroyed. Without a general list it returns first and leaves
// the row as it was.
void BattleKingVsItem::ShowGenerals() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Response || !Response->GeneralList()) return;
  for (const Ref<ui::VTGeneralIconItem>& icon : items) {
    if (icon) icon->PoolPush();
  }
  items.clear();
  for (const Ref<engine::SceneObject>& slot : emptyItems) {
    if (slot) slot->Scene().Destroy(slot);
  }
  emptyItems.clear();
  const auto generals = Response->GeneralList();
  int64_t power = 0;
  for (const Ptr<messages::VTQ_GeneralResponse>& general : generals) {
    // Summed over the reply rather than over the icons, so the power label does not have to wait
    // for the icons to load.
    if (general) power += general->General_fighting_capacity_long();
  }
  // Numbers this fill. If a second fill starts while icons of fill 1 are loading, filling_ becomes
  // 2, and an icon arriving with 1 goes back to the pool instead of joining the new row.
  const uint64_t filling = ++filling_;
  for (int i = 0; i < generals.Count(); ++i) {
    const Ptr<messages::VTQ_GeneralResponse> general = generals[i];
    VTRefDataBaseExtension::InstantiatePoolUnit<ui::VTGeneralIconItem>(
        *table, Generals, kIconPrefab, VTRefDataExtension::kUIComponentResType,
        Bind(this, [this, filling, general](Ref<ui::VTGeneralIconItem> icon) {
          if (!icon) return;
          if (filling != filling_) return icon->PoolPush();
          icon->Object().GetTransform().SetLocalScale(glm::vec3(kIconScale, kIconScale, 1));
          icon->SetGeneral(general, false);
          icon->SetNameBox(kIconNameWidth, kIconNameLines);
          // The generals stand before the empty slots, which were placed while they loaded.
          icon->Object().GetTransform().SetSiblingIndex(static_cast<int>(items.size()));
          items.push_back(icon);
          // The cards come from the pool after the row was laid out: lay it out again, or every
          // card would stand in the first place.
          if (Ref<core::IVTRefData> cards = RefData())
            VTRefDataExtension::Reposition(*cards, Generals);
        }));
  }
  const int32_t slots =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::max_embattle_count);
  // Fills the row up to the slot count. With 5 slots and 3 generals it runs twice; with as many
  // generals as slots, or more, it makes none.
  for (int i = 1; i <= slots - generals.Count(); ++i) {
    Ref<engine::SceneObject> slot = VTRefDataBaseExtension::Instantiate(
        *table, table->GetEngineElementTransform(Generals), EmptySlot);
    if (slot) {
      slot->SetActive(true);
      emptyItems.push_back(slot);
    }
  }
  VTRefDataExtension::Reposition(*table, Generals);
  VTRefDataExtension::SetText(*table, PowerLabel,
                              Format(Text(kPowerText), app::Utils::GetValString(power, 99999)));
}

void BattleKingVsItem::UpDateData() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Response) return;
  // IsBet() picks what is seen: 1 shows the button, 2 shows the mark in its place, and 0 shows
  // neither here but leaves the button greyed by the check at the end, which has to come after
  // this SetVisible call.
  VTRefDataBaseExtension::SetVisible(*table, BackButton, Response->IsBet() == kMayBack);
  VTRefDataBaseExtension::SetVisible(*table, BackedMark, Response->IsBet() == kBacked);
  VTRefDataExtension::SetText(*table, SupportLabel,
                              Format(Text(kSupportText), Response->SupportNum()));
  if (Response->IsBet() == 0) {
    VTRefDataExtension::SetButtonState(*table, BackButton, ui::VTUITriggerState::ShowButDisable);
  }
}

void BattleKingVsItem::OnFunction() {
  if (!Response) return;
  // The listener reads these by position: 0 the match, 1 the player, 2 the screen that opened the
  // window. BattleKingView ignores the event unless the third equals its own scene id, so Opener
  // has to be filled in.
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::BATTLE_SUPPORT,
      app::MakeInput(Response->Against_id(), Response->User_id(), Opener));
}

void BattleKingVsItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BattleKingVsItem>();
}

// The match window. ----------------------------------------------------------------------------

void BattleKingVsDetailView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, ContentGrid);
}

void BattleKingVsDetailView::Init(const List<Ptr<EnterPlayerInfo>>& entries) {
  Ref<core::IVTRefData> table = RefData();
  if (!entries || !table) return;
  // The first call creates the items and later calls reuse them, so players are not added twice.
  // Entry 0 goes under element FirstPlace, entry 1 under FirstPlace + 1.
  if (vsItems.empty()) {
    for (int i = 0; i < entries.Count(); ++i) {
      Ref<BattleKingVsItem> item = VTRefDataBaseExtension::Instantiate<BattleKingVsItem>(
          *table, FirstPlace + i, ItemTemplate);
      if (!item) continue;
      // Flip and Opener come before Init: Flip is read there, and Opener goes out with the item's
      // backing event.
      item->Flip = i == 0;
      item->Opener = Opener;
      item->Object().SetActive(true);
      item->Init(entries[i]);
      vsItems.push_back(item);
    }
  } else {
    for (size_t i = 0; i < vsItems.size() && static_cast<int>(i) < entries.Count(); ++i) {
      if (vsItems[i]) vsItems[i]->Init(entries[static_cast<int>(i)]);
    }
  }
  bool decided = false;
  // One entry with state 2 is enough to show the mark; && binds tighter than |=, so a null entry
  // adds false and its State() is not read.
  for (const Ptr<EnterPlayerInfo>& entry : entries) decided |= entry && entry->State() == kDecided;
  VTRefDataBaseExtension::SetVisible(*table, DecidedMark, decided);
  VTRefDataExtension::Reposition(*table, ContentGrid);
}

void BattleKingVsDetailView::UpdateData(const Ptr<EnterPlayerInfo>& entry) {
  if (!entry) return;
  for (const Ref<BattleKingVsItem>& item : vsItems) {
    if (!item || !item->Response) continue;
    // With two players both at 1, a reply that gives the first isBet 2 shows the mark on that
    // side, while the other is set to 0 and its button is greyed.
    if (item->Response->User_id() == entry->User_id()) {
      if (entry->__isset.isBet) item->Response->SetIsBet(entry->IsBet());
      if (entry->__isset.supportNum) item->Response->SetSupportNum(entry->SupportNum());
    } else {
      // One player at most is backed.
      item->Response->SetIsBet(0);
    }
    item->UpDateData();
  }
}

void BattleKingVsDetailView::OnFunction(int key) {
  switch (key) {
    case CloseKey: return OnBack();
    case WatchKey:
      if (!vsItems.empty() && vsItems[0] && vsItems[0]->Response && OnClickButton) {
        OnClickButton(vsItems[0]->Response->Against_id());
      }
      return;
    case CompareKey: {
      if (vsItems.size() < 2 || !vsItems[0] || !vsItems[1] || !vsItems[0]->Response ||
          !vsItems[1]->Response) {
        return;
      }
      std::map<ui::PlayerCompareType, ui::PlayerDetail> players;
      auto detail = [](const EnterPlayerInfo& e) {
        return ui::PlayerDetail{e.User_id(), e.UserName().Str(), e.User_icon()};
      };
      // Self is the first item and Other the second, whoever is looking at the window. Names and
      // ids are copied, as the comparison screen loads later.
      players[ui::PlayerCompareType::Self] = detail(*vsItems[0]->Response);
      players[ui::PlayerCompareType::Other] = detail(*vsItems[1]->Response);
      auto screens = ui::Service<ui::IScreenManager>();
      if (!screens) return;
      screens->LoadAsync(
          app::SceneIds::kPlayerCompare, Bind(this, [players](Ref<ui::IVTSceneViewer> viewer) {
            auto* compare = viewer ? dynamic_cast<ui::IPlayerCompareView*>(viewer.Get()) : nullptr;
            if (compare) compare->Init(players);
          }));
      return;
    }
    default: break;
  }
}

void BattleKingVsDetailView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BattleKingVsDetailView>(ui::DescribeScreen<BattleKingVsDetailView>);
}

// The stage-award window. ----------------------------------------------------------------------

void BattleKingDetailView::Init(const List<Ptr<messages::AdvanceAward>>& awards,
                                const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The text is set before the awards are tested, so a reply without tiers still shows it.
  VTRefDataExtension::SetText(*table, TextLabel, text);
  if (!awards) return;
  VTRefDataExtension::UpdateListRef<ui::EmptyItem, Ptr<messages::AdvanceAward>>(
      *table, RowGrid, RowTemplate, rows_, awards,
      [](ui::EmptyItem& row, const Ptr<messages::AdvanceAward>& tier) {
        Ref<core::IVTRefData> parts = row.RefData();
        if (!parts || !tier) return;
        VTRefDataExtension::SetText(*parts, TierName, tier->Name().Str());
        VTRefDataExtension::SetText(*parts, TierText, tier->Content().Str());
        engine::Transform* mount = parts->GetEngineElementTransform(RewardMount);
        if (!mount) return;
        // Held by value in the callback, so the row can be refilled or the reply dropped before
        // the cells arrive.
        const auto cells = tier->Award();
        ui::ViewUtils::LoadAwards(Ref<engine::Transform>(mount),
                                  [cells](const Ref<ui::ResourcePrefabControl>& list) {
                                    if (!list) return;
                                    list->StyleItemScale(kRewardScale);
                                    list->Build(cells);
                                  });
      },
      [table] { VTRefDataExtension::Reposition(*table, RowGrid); });
}

void BattleKingDetailView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BattleKingDetailView>(ui::DescribeScreen<BattleKingDetailView>);
}

// BattleKingView::Describe calls this, so a window class added here is registered along with the
// arena screen.
void DescribeBattleKingWindows(engine::ComponentRegistry& registry) {
  BattleKingVsItem::Describe(registry);
  BattleKingVsDetailView::Describe(registry);
  BattleKingDetailView::Describe(registry);
}

}  // namespace vt::cross_server
