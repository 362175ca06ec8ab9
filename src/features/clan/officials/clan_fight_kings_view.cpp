/*
 * Shows the kings of the three clans, either side by side or with a united king between the other
 * two, and lets the player vote. A list, from the event or from ForceOpen, resets the screen's
 * state, picks the layout and fills the seats; a later update event replaces a single king and
 * recounts the shares. The screen owns the vote total and the voted flag and pushes both into the
 * seats. Each seat draws its own record and sends its own vote, so its layout flags, clan, total
 * and vote state are set before its record is bound.
 */
#include "features/clan/officials/clan_fight_kings_view.h"

#include <algorithm>

#include "actors/vtf_buffer_object.h"
#include "actors/vtf_particle.h"
#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/neighbour_services.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/clan/country/country_election_viewer.h"
#include "features/clan/overview/alliance_rules.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/core/ui_draw_call.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanOfficerResponse;
using ui::VTRefDataExtension;
namespace Events = app::GameEventConst;

// The queue just after the last batch of the window the anchor stands in: an effect drawn in its
// own queue would lie under the window's sprites.
int QueueOverPanel(engine::Transform* anchor) {
  // The walk starts at the anchor itself and stops at the nearest panel above it. With batches in
  // queues 3001 and 3004 the result is 3005; without a panel or a batch it is the fixed fallback
  // queue.
  Ref<ui::UIPanel> panel;
  for (engine::Transform* at = anchor; at != nullptr && !panel; at = at->Parent())
    panel = at->Object().GetComponent<ui::UIPanel>();
  int queue = -1;
  if (panel) {
    for (const Ref<ui::UIDrawCall>& batch : panel->drawCalls) {
      if (batch) queue = std::max(queue, batch->renderQueue());
    }
  }
  return queue < 0 ? ClanFightKingsView::kParticleRenderQueue : queue + 1;
}

Ptr<app::ConstDict> Constants() {
  return app::ConstDict::Instance();
}

std::string ClanName(int32_t clanId) {
  return Constants()->GetStringDictValue(ClanFightKingItemView::kClanNames, clanId).Str();
}

// The clans are 1 to 3; a king of any other id has no seat.
bool IsPlayerClan(int32_t clanId) {
  return clanId >= 1 && clanId <= ClanFightKingsView::kClans;
}

}  // namespace

// ---- A king's seat ----

void ClanFightKingItemView::SetVoteAllNum(int32_t total) {
  // The total may arrive before the seat has a record; it is kept, and _OnInit writes the share
  // once a king is bound.
  mVoteAllNum = total;
  if (VTThriftData()) WriteShare();
}

void ClanFightKingItemView::WriteShare() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ShareLabel) || !VTThriftData()) return;
  VTRefDataExtension::SetText(
      *table, ShareLabel,
      Format(Constants()->Get(kShareText), VoteShare(VTThriftData()->Vote_num(), mVoteAllNum)));
}

// Reads IsUnited and IsUnitedKing, so both must be set before this call. A seat beside the united
// king loses its button altogether; elsewhere a spent vote leaves the button visible but disabled.
void ClanFightKingItemView::SetVoteEnable(bool enable) {
  mIsEnableVote = enable;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // In the united layout only the united king takes votes.
  const bool shown = !IsUnited || IsUnitedKing;
  VTRefDataBaseExtension::SetVisible(*table, VoteButton, shown);
  if (!shown) return;
  VTRefDataExtension::SetButtonState(
      *table, VoteButton,
      enable ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
}

void ClanFightKingItemView::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto& t = *table;
  const Ptr<ClanOfficerResponse>& king = VTThriftData();
  VTRefDataBaseExtension::SetVisible(t, EmptyMark, !king);
  VTRefDataBaseExtension::SetVisible(t, FilledContent, static_cast<bool>(king));
  // Set before the check for a king, so a vacant seat still shows its clan's flag.
  VTRefDataExtension::SetSpriteName(t, FlagSprite,
                                    Constants()->GetI32DictValue(kClanFlags, mClanId, 0));
  if (!king) return;
  const std::string title =
      IsUnitedKing ? Constants()->GetStringDictValue(kTitleFormats, kUnitedTitle).Str()
                   : Format(Constants()->GetStringDictValue(kTitleFormats, kKingTitle).Str(),
                            ClanName(mClanId));
  VTRefDataExtension::SetText(t, TitleLabel, title);
  // Kings' names show as their players typed them.
  VTRefDataExtension::SetText(t, NameLabel, king->User_name().Str());
  WriteShare();
  // Show does nothing while a figure exists, so another player's figure has to go first. When the
  // same king is bound again, for instance with a new vote count, his figure stays and isn't
  // reloaded.
  if (figure.Loaded() && userId != king->User_id()) figure.Recycle();
  Ref<engine::SceneObject> anchor = t.GetEngineElementSceneObject(FigureAnchor);
  if (IsUnited && !IsUnitedKing) {
    // The kings beside the united one stand on foot. Their figure is not remembered, so it is
    // loaded again at every binding.
    if (figure.Loaded()) figure.Recycle();
    // With no player remembered, a later mounted binding sees a different id and drops the body
    // loaded here.
    userId = 0;
    return figure.ShowBody(*king, anchor, kSideKingMotion);
  }
  userId = king->User_id();
  figure.Show(*king, anchor);
}

void ClanFightKingItemView::_OnFunction(int keyEvent) {
  const Ptr<ClanOfficerResponse>& king = VTThriftData();
  if (!king) return;
  switch (keyEvent) {
    case CardKey: return ui::ViewUtils::OpenPlayerInfoView(king->User_id(), true);
    case VoteKey:
      // The flag is tested here too, so a key event that arrives while voting is disabled sends
      // nothing. The vote names the clan, not the king's player id.
      if (!mIsEnableVote) return;
      return alliance::SendClanFight(kVoteReq, mClanId);
    default: break;
  }
}

void ClanFightKingItemView::Update() {
  VTRefThriftBehaviour::Update();
  // The seat's own sprites would otherwise draw over the figure.
  figure.Render();
}

void ClanFightKingItemView::_OnDestroy() {
  figure.Recycle();
  VTRefThriftBehaviour::_OnDestroy();
}

void ClanFightKingItemView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightKingItemView>(
      [](engine::ComponentDescriber<ClanFightKingItemView>&) {});
}

// ---- The kings ----

void ClanFightKingsView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  // The handlers are registered before the request goes out, so its answer finds them in place.
  auto events = app::GameEventManager::Instance();
  events->Register(Events::ClanFight_Init_KingList,
                   Bind(this, &ClanFightKingsView::OnInitKingList));
  events->Register(Events::ClanFight_Update_King, Bind(this, &ClanFightKingsView::OnUpdateKing));
  if (!isForceOpen) alliance::SendClanFight(kKingsReq);
}

void ClanFightKingsView::_OnDestroy() {
  // During shutdown the event manager may already be gone; then there is nothing to unregister
  // from.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(Events::ClanFight_Init_KingList,
                       Bind(this, &ClanFightKingsView::OnInitKingList));
    events->UnRegister(Events::ClanFight_Update_King,
                       Bind(this, &ClanFightKingsView::OnUpdateKing));
  }
  VTSceneViewerNoneResponse::_OnDestroy();
}

void ClanFightKingsView::ForceOpen(const KingList& list) {
  // Set before _OnStart runs, this keeps the screen from requesting a list over the one given
  // here.
  isForceOpen = true;
  InitKingList(list);
}

Ref<ClanFightKingItemView> ClanFightKingsView::Item(int id) {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElement<ClanFightKingItemView>(id) : nullptr;
}

// Negative counts are left out, and the result is never below 1, so shares have a nonzero base:
// votes of 30, 0 and 20 give 50, and no votes at all give 1.
int32_t ClanFightKingsView::KingsTotal() const {
  int32_t total = 0;
  for (const Ptr<ClanOfficerResponse>& king : kings) {
    if (king && king->Vote_num() > 0) total += king->Vote_num();
  }
  return total < 1 ? 1 : total;
}

void ClanFightKingsView::InitKingList(const KingList& list) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto& t = *table;
  // A new list replaces the old state completely, the voted flag included; clans absent from it
  // end up with a null king.
  kings = {};
  int32_t unitedClan = 0;
  std::string unitedName;
  isUnit = false;
  isVote = false;
  voteAllNum = 0;
  if (list) {
    for (const auto& [clanByte, king] : list) {
      const int8_t clan = clanByte;  // the clan's number, a byte of the answer
      if (!king || !IsPlayerClan(clan)) continue;
      kings[clan - 1] = king;
      if (king->ReqType() == kUnitedKing) {
        isUnit = true;
        unitedClan = clan;
        unitedName = king->User_name().Str();
      }
      // One record marked this way is enough to count the player's vote as cast, which disables
      // voting on all seats.
      if (king->IsOriginator() == 1) isVote = true;
      if (king->Vote_num() > 0) voteAllNum += king->Vote_num();
    }
  }
  const bool empty = !kings[0] && !kings[1] && !kings[2];
  VTRefDataBaseExtension::SetVisible(t, EmptyMark, empty);
  if (empty) {
    VTRefDataBaseExtension::SetVisible(t, KingsLayout, false);
    VTRefDataBaseExtension::SetVisible(t, UnitedLayout, false);
    return;
  }
  VTRefDataBaseExtension::SetVisible(t, KingsLayout, !isUnit);
  VTRefDataBaseExtension::SetVisible(t, UnitedLayout, isUnit);
  if (isUnit) {
    VTRefDataExtension::SetSpriteName(
        t, UnitedFlag,
        Constants()->GetI32DictValue(ClanFightKingItemView::kClanFlags, unitedClan, 0));
    VTRefDataExtension::SetText(
        t, UnitedLabel, Format(Constants()->Get(kUnitedText), ClanName(unitedClan), unitedName));
    // The united king takes the middle seat and the others fill left, then right, in clan order.
    // With clan 2 united, clan 1 goes left, clan 2 to the middle and clan 3 right; with clan 1
    // united, clan 2 goes left and clan 3 right.
    int side = UnitedLeft;
    for (int clan = 1; clan <= kClans; ++clan) {
      const int id = clan == unitedClan ? UnitedKing : side;
      if (clan != unitedClan) side = UnitedRight;
      Ref<ClanFightKingItemView> item = Item(id);
      if (!item) continue;
      item->IsUnited = true;
      item->IsUnitedKing = clan == unitedClan;
      item->SetClanId(clan);
      item->SetVoteAllNum(voteAllNum);
      item->SetVoteEnable(!isVote);
      item->SetVTThriftData(kings[clan - 1]);
    }
    return;
  }
  VTRefDataExtension::SetText(t, KingsLabel, Constants()->Get(kKingsText));
  HandleUnitWeaponBuffer();
  // Only the three kings' shares are taken of at least one vote.
  voteAllNum = KingsTotal();
  for (int i = 0; i < kClans; ++i) {
    Ref<ClanFightKingItemView> item = Item(FirstKing + i);
    if (!item) continue;
    item->IsUnited = false;
    item->IsUnitedKing = false;
    item->SetClanId(i + 1);
    item->SetVoteAllNum(voteAllNum);
    item->SetVoteEnable(!isVote);
    item->SetVTThriftData(kings[i]);
  }
}

void ClanFightKingsView::HandleUnitWeaponBuffer() {
  // The effects are loaded once per screen. The list alone can't tell, because it stays empty
  // until the first load finishes, so a second king list in between would request them again
  // without the flag.
  if (!bufferObjs.empty() || buffersRequested) return;
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::Transform> anchor = table ? table->GetEngineElementTransform(EffectAnchor) : nullptr;
  Ptr<actors::IBufferTable> buffers = core::VTServices::Find<actors::IBufferTable>();
  Ptr<core::IResourceLoader> loader = core::VTServices::Find<core::IResourceLoader>();
  // Returning before the flag is set leaves the next king list free to try again.
  if (!anchor || !buffers || !loader) return;
  Ptr<actors::VTFBuffer> buffer = buffers->GetItem(Constants()->GetI32(kKingsBuffer, 0));
  if (!buffer || buffer->Prefabs.IsNull()) return;
  buffersRequested = true;
  for (const actors::VTFBufferParticle& item : buffer->Prefabs) {
    core::IResourceLoader::Request request;
    request.id = item.ParticlePrefabId;
    request.resType = kParticleResType;
    request.parent = anchor;
    request.priority = kParticlePriority;
    // The particle entry is captured by value, because a load may finish after this loop has
    // ended.
    loader->Load(request, Bind(this, [this, item](core::PoolUnitResult result) {
                   if (result.error || !result.object) return;
                   Ref<core::IVTRefData> t = RefData();
                   // The anchor is looked up again on arrival, and the code below copes with its
                   // absence.
                   engine::Transform* at = t ? t->GetEngineElementTransform(EffectAnchor) : nullptr;
                   engine::Transform& transform = result.object->GetTransform();
                   transform.SetLocalPosition(glm::dvec3(0));
                   transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
                   // A world effect takes the anchor's world position and rotation at unit scale;
                   // others stay at the parent's origin.
                   if (item.IsWorld && at) {
                     transform.SetPosition(at->Position());
                     transform.SetRotation(at->Rotation());
                     transform.SetLocalScale(glm::vec3(1));
                   }
                   Ref<actors::VTFParticle> particle =
                       result.object->GetComponent<actors::VTFParticle>();
                   if (!particle) particle = result.object->AddComponent<actors::VTFParticle>();
                   particle->Pretreat();
                   if (at) particle->PrepareParticle(at->Object().Layer(), QueueOverPanel(at));
                   // Durations are in milliseconds: 1500 becomes 1.5 seconds. Without one, no
                   // lifetime is set.
                   if (item.Duration)
                     particle->SetLifeTime(static_cast<float>(*item.Duration) / 1000.f);
                   particle->Reduce();
                   bufferObjs.push_back(particle);
                 }));
  }
}

Ptr<app::OutEventParam> ClanFightKingsView::OnInitKingList(const Ptr<app::InputEventParam>& args) {
  // An event without arguments counts as an empty list and brings up the empty mark.
  InitKingList(args ? args->GetParam<KingList>(0) : KingList());
  return nullptr;
}

Ptr<app::OutEventParam> ClanFightKingsView::OnUpdateKing(const Ptr<app::InputEventParam>& args) {
  Ptr<ClanOfficerResponse> king = args ? args->GetParam<Ptr<ClanOfficerResponse>>(0) : nullptr;
  if (!king) return nullptr;
  // An update can only turn this flag on; a new list is what clears it.
  if (!isVote && king->IsOriginator() == 1) isVote = true;
  if (Ref<ClanFightKingItemView> united = Item(UnitedKing)) united->SetVoteEnable(!isVote);
  // In the united layout an update changes the vote button and nothing else.
  if (isUnit) return nullptr;
  for (int i = 0; i < kClans; ++i) {
    Ref<ClanFightKingItemView> item = Item(FirstKing + i);
    // Seats are matched by player id, so an update for a king not on display replaces no record.
    if (!item || !item->VTThriftData() || item->VTThriftData()->User_id() != king->User_id())
      continue;
    kings[i] = king;
    item->SetVTThriftData(king);
  }
  // The total is counted again from the kings shown, so that no update can drift it.
  voteAllNum = KingsTotal();
  // One king's new votes shift the other shares as well: if 30 and 20 become 60 and 20, the second
  // drops from 20 of 50 to 20 of 80. Hence all three seats get the new total.
  for (int i = 0; i < kClans; ++i) {
    if (Ref<ClanFightKingItemView> item = Item(FirstKing + i)) {
      item->SetVoteAllNum(voteAllNum);
      item->SetVoteEnable(!isVote);
    }
  }
  return nullptr;
}

void ClanFightKingsView::Describe(engine::ComponentRegistry& registry) {
  // The seat type is registered along with its screen, so one call covers both.
  ClanFightKingItemView::Describe(registry);
  registry.Register<ClanFightKingsView>(ui::DescribeScreen<ClanFightKingsView>);
}

}  // namespace vt::clan
