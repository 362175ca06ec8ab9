/*
 * Turns the server's clan-fight answers into a map of garrison stages and passes the player's
 * presses on to the clan-fight controller. The first stages answer makes the screen load the map
 * prefab that the message names. Once loaded, the map gets the stage template and the click
 * callback and then draws; later stages answers go straight to it. Update answers refresh stages
 * already drawn, matched by point id. A drawn stage keeps its point message, which the lock state,
 * the presses and the reward key all read.
 */
#include "features/clan/overview/clan_npc_level_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanFightPointResponse;
using messages::VTQ_ClanFightNewResponse;
using ui::VTRefDataExtension;

// A null list holds nothing, so a message without a lock list locks no stage when the map is
// drawn.
bool Holds(const List<int32_t>& ids, int32_t id) {
  return ids && ids.Contains(id);
}

void ShowPart(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

}  // namespace

// ---- A stage ----

void ClanNpcLevelPointItem::Init(const Ptr<ClanFightPointResponse>& point) {
  // Stored before the checks, because presses and the lock state read the point even when there is
  // no table to draw into.
  PointResponse = point;
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return;
  VTRefDataExtension::SetSpriteName(*table, Icon, point->PointIcon());
  // The icon's size belongs to the slot the stage sits in, not to the stage, so it is read from
  // the parent's table.
  engine::Transform* slot = GetTransform().Parent();
  Ref<core::IVTRefData> slotTable =
      slot ? slot->Object().GetComponent<core::IVTRefData>() : nullptr;
  if (slotTable) {
    const std::string size = slotTable->GetElement<std::string>(ClanNpcLevelController::IconSize);
    const size_t comma = size.find(',');
    // "96,80" has its comma at index 2, giving width 96 and height 80. The halves are parsed
    // separately, so one that does not parse leaves that dimension alone while the other still
    // applies.
    if (comma != std::string::npos) {
      if (auto width = TryParseInt32(size.substr(0, comma)))
        VTRefDataExtension::SetWidth(*table, Icon, *width);
      if (auto height = TryParseInt32(size.substr(comma + 1)))
        VTRefDataExtension::SetHeight(*table, Icon, *height);
    }
    // A zero icon id means no flag; the plain marker then takes the flag icon's place, so the two
    // never show together.
    const bool flagged = point->Flag_icon_id() != 0;
    ShowPart(*table, FlagIcon, flagged);
    if (flagged) VTRefDataExtension::SetSpriteName(*table, FlagIcon, point->Flag_icon_id());
    ShowPart(*table, PlainMarker, !flagged);
  }
  VTRefDataExtension::SetText(*table, NameLabel, point->PointName().Str());
  ShowPart(*table, FireEffect, point->FireEffect());
  ShowPart(*table, RewardMark, point->ListAward() && !point->ListAward().Empty());
}

void ClanNpcLevelPointItem::Lock() {
  if (Ref<core::IVTRefData> table = RefData()) ShowPart(*table, LockMark, true);
}
void ClanNpcLevelPointItem::UnLock() {
  if (Ref<core::IVTRefData> table = RefData()) ShowPart(*table, LockMark, false);
}
void ClanNpcLevelPointItem::ShowFlag() {
  if (Ref<core::IVTRefData> table = RefData()) ShowPart(*table, FlagMark, true);
}
void ClanNpcLevelPointItem::HideFlag() {
  if (Ref<core::IVTRefData> table = RefData()) ShowPart(*table, FlagMark, false);
}

void ClanNpcLevelPointItem::_OnFunction(int keyEvent) {
  // The reward key does not go through OnClickItem, so it still works on a locked stage. Any other
  // key counts as a press on the stage and does nothing while the callback is empty.
  if (keyEvent == RewardKey) {
    if (PointResponse)
      clan_fight::ClanFightCtrl::Instance()->OnFirstFightAward(PointResponse->Point_id());
    return;
  }
  if (OnClickItem) OnClickItem(Ref<ClanNpcLevelPointItem>(this));
}

// ---- The stage map ----

void ClanNpcLevelController::SetSource(engine::SceneObject& item) {
  // Puts the template in the map's own table under ItemTemplate, where Init looks it up to make
  // stages, so this has to run before the first Init.
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  engine::Value value;
  value = Ref<engine::SceneObject>(&item);
  table->SetElement(ItemTemplate, value);
}

// A locked stage takes no press; an open one shows the flag mark when the server flags it.
void ClanNpcLevelController::ApplyLock(ClanNpcLevelPointItem& item,
                                       const VTQ_ClanFightNewResponse& message, bool keepFlag) {
  const int32_t id = item.PointResponse ? item.PointResponse->Point_id() : 0;
  // The lock list is tested first and returns, so a stage in both lists is locked. Clearing the
  // callback is what stops the press; the lock mark is just the picture of it.
  if (Holds(message.Lock_point_id_list(), id)) {
    item.Lock();
    if (!keepFlag) item.HideFlag();
    item.OnClickItem = nullptr;
    return;
  }
  item.UnLock();
  if (Holds(message.Point_id_list(), id)) {
    item.ShowFlag();
  } else {
    item.HideFlag();
  }
  item.OnClickItem = onClickItem;
}

void ClanNpcLevelController::Init(const VTQ_ClanFightNewResponse& message) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(Background)) {
    VTRefDataExtension::SetTexture(*table, Background, message.Image_id(), kTextureUIImage);
  }
  const List<Ptr<ClanFightPointResponse>>& stages = message.PointList();
  if (!stages) return;
  for (int i = 0; i < stages.Count(); ++i) {
    // Slots are numbered from 1: stages[0] goes into element 1 and stages[4] into element 5. A
    // null stage, or one whose slot the map does not have, is skipped.
    const int slot = 1 + i;
    if (!stages[i] || !table->Exist(slot)) continue;
    Ref<ClanNpcLevelPointItem> item = i < static_cast<int>(clanNpcLevelPoints.size())
                                          ? clanNpcLevelPoints[static_cast<size_t>(i)]
                                          : nullptr;
    // Stages made by an earlier answer are reused, so drawing again does not stack a second copy
    // in the slot.
    if (!item) {
      item = VTRefDataBaseExtension::Instantiate<ClanNpcLevelPointItem>(*table, slot, ItemTemplate);
      if (!item) continue;
      if (i < static_cast<int>(clanNpcLevelPoints.size())) {
        clanNpcLevelPoints[static_cast<size_t>(i)] = item;
      } else {
        clanNpcLevelPoints.push_back(item);
      }
    }
    item->Object().SetActive(true);
    // ApplyLock finds the stage's id through PointResponse, so it must be set here; the Init call
    // that also sets it comes too late for that.
    item->PointResponse = stages[i];
    ApplyLock(*item, message, false);
    item->Init(stages[i]);
  }
}

void ClanNpcLevelController::UpdateData(const VTQ_ClanFightNewResponse& message) {
  // Matching by point id lets an update carry just some of the stages, in any order. A stage that
  // was never drawn is ignored, not added.
  if (message.PointList()) {
    for (const Ptr<ClanFightPointResponse>& stage : message.PointList()) {
      if (!stage) continue;
      for (const Ref<ClanNpcLevelPointItem>& item : clanNpcLevelPoints) {
        if (item && item->PointResponse && item->PointResponse->Point_id() == stage->Point_id()) {
          item->Init(stage);
        }
      }
    }
  }
  // Without a lock list the locks, marks and presses stay as they are.
  if (!message.Lock_point_id_list() || message.Lock_point_id_list().Empty()) return;
  // The new lists apply to all drawn stages, including those absent from the update's point list.
  // With keepFlag true, a stage that becomes locked keeps a flag mark it already shows, whereas
  // Init clears it.
  for (const Ref<ClanNpcLevelPointItem>& item : clanNpcLevelPoints) {
    if (item) ApplyLock(*item, message, true);
  }
}

// ---- The screen ----

void ClanNpcLevelView::Init(const Ptr<ClanFightPointResponse>& point) {
  // Kept even when no title can be written, since OnBack takes the clan id from it.
  pointResponse = point;
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table || !table->Exist(TitleLabel)) return;
  VTRefDataExtension::SetText(
      *table, TitleLabel,
      Format(app::ConstDict::Instance()->Get(kTitleText), point->PointName().Str()));
}

void ClanNpcLevelView::_OnInit() {
  const Ptr<VTQ_ClanFightNewResponse>& message = VTThriftData();
  if (!message) return;
  if (message->RespType() == UpdateAnswer) {
    if (levelController) levelController->UpdateData(*message);
    return;
  }
  if (message->RespType() != StagesAnswer) return;
  if (levelController) return levelController->Init(*message);
  Ref<core::IVTRefData> table = RefData();
  // A further stages answer during the load must not start a second one; OnMapLoaded draws from
  // the message current at that time.
  if (loading || !table || !table->Exist(MapMount)) return;
  // Set before the call, so that a callback running at once could clear it; set afterwards, it
  // would stay true and block later loads.
  loading = true;
  app::LoadUnder<ClanNpcLevelController>(message->Map_prefab_id(),
                                         *table->GetEngineElementTransform(MapMount),
                                         Bind(this, &ClanNpcLevelView::OnMapLoaded));
}

void ClanNpcLevelView::OnMapLoaded(Ref<ClanNpcLevelController> controller) {
  // Cleared before the checks, so after a failed load the next stages answer can try again.
  loading = false;
  Ref<core::IVTRefData> table = RefData();
  if (!controller || !table) return;
  levelController = controller;
  if (table->Exist(StageTemplate)) {
    if (Ref<engine::SceneObject> source = table->GetEngineElementSceneObject(StageTemplate)) {
      controller->SetSource(*source);
    }
  }
  // Must come before Init, because ApplyLock copies this callback into the stages as they are
  // drawn; bound later, open stages would ignore presses.
  controller->BindClick(Bind(this, &ClanNpcLevelView::OnPointItemClick));
  // The latest stage map answer is the one drawn.
  if (const Ptr<VTQ_ClanFightNewResponse>& message = VTThriftData()) controller->Init(*message);
}

void ClanNpcLevelView::OnPointItemClick(Ref<ClanNpcLevelPointItem> item) {
  if (!item || !item->PointResponse) return;
  clan_fight::ClanFightCtrl::Instance()->OnEnterPoint(item->PointResponse->Point_id(),
                                                      item->PointResponse->Clan_id());
}

void ClanNpcLevelView::OnBack() {
  // OnBack can be reached more than once, and this flag keeps the leave request to a single send.
  // Without a point, the request carries clan id 0.
  if (!left) {
    left = true;
    net::RequestFactory::SendVTQ_ClanFightNewRequest(
        kLeaveReq, 0, 0, pointResponse ? pointResponse->Clan_id() : 0, false);
  }
  VTSceneViewer::OnBack();
}

void ClanNpcLevelView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return OnBack();
    default: break;
  }
}

void ClanNpcLevelView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanNpcLevelPointItem>();
  registry.Register<ClanNpcLevelController>();
  registry.Register<ClanNpcLevelView>(ui::DescribeScreen<ClanNpcLevelView>);
}

}  // namespace vt::clan
