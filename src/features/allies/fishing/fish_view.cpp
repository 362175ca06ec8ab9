/*
 * Draws the fishing pond from the server's replies and sends the player's casts, claims and
 * ranking requests. _OnInit reads the current reply, refreshes the texts and the catch bar, then
 * either builds the pond or plays a cast's result. Spots and swimming fish are cloned from two
 * prefabs that are loaded at opening and kept in the screen's reference table under fixed ids. A
 * tap leaves its spot's number in TapIdx, and the cast's answer is applied to that spot. Arriving
 * fish report to FishMoveFinish, where the last one replaces the local count with the server's
 * record.
 */
#include "features/allies/fishing/fish_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/player/player_services.h"
#include "net/request_factory.h"
#include "protocol/session/ranking.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::allies {
namespace {

using core::VTRefDataBaseExtension;
using messages::FishingInfo;
using messages::FishingNumberRewardInfo;
using messages::VTQ_FishingResponse;
using ui::VTRefDataExtension;
using FishDir = FishView::FishDir;

// The values of ReqType that touch the pond itself. A reply of another kind refreshes just the
// texts and the catch bar.
enum ReplyKind : int8_t { OpeningReply = 0, CastReply = 1 };
enum RankingRowElement { RankingValue = 4 };
// The row's extra value columns, which the fishing ranking leaves empty.
constexpr int kRankingExtraColumns[] = {11, 12, 13};
constexpr int kTexturePriority = 50;

// A layout may lack an element, so this and Say skip an id that the table does not hold.
void Visible(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

void Say(core::IVTRefData& table, int id, const std::string& text) {
  if (table.Exist(id)) VTRefDataExtension::SetText(table, id, text);
}

// The count and the share stand on plates of their own: a tag without a text is hidden, so no
// empty plate shows, and the row centres the tags left.
void LayTags(core::IVTRefData& table, bool count, bool share) {
  Visible(table, FishGroup::CountLabel, count);
  Visible(table, FishGroup::ShareLabel, share);
  if (table.Exist(FishGroup::TagRow)) VTRefDataExtension::Reposition(table, FishGroup::TagRow);
}

}  // namespace

// The pond. --------------------------------------------------------------------------------

void FishView::_OnInit() {
  const Ptr<VTQ_FishingResponse>& reply = VTThriftData();
  if (!reply || !RefData()) return;
  // The texts go first: they set _unitTxt, which the markers and the spots append to their
  // numbers.
  ShowTexts(*reply);
  if (reply->RewardInfoList()) ShowAwards(*reply);
  if (reply->ReqType() == OpeningReply) ShowOpening(*reply);
  if (reply->ReqType() == CastReply) ShowCast(*reply);
}

// Captions and numbers arrive under separate flags. A caption is stored before its number is
// written, so a reply with both uses the new caption, and a later reply with the number alone
// reuses the stored one.
void FishView::ShowTexts(const VTQ_FishingResponse& reply) {
  core::IVTRefData& table = *RefData();
  const auto& set = reply.__isset;
  if (set.unit_desc) _unitTxt = reply.Unit_desc().Str();
  if (set.top_desc) _timesCaption = reply.Top_desc().Str();
  if (set.times) Say(table, TimesLabel, _timesCaption + std::to_string(reply.Times()));
  if (set.reward_desc) _catchCaption = reply.Reward_desc().Str();
  if (set.fishNumber)
    Say(table, CatchLabel, _catchCaption + std::to_string(reply.FishNumber()) + _unitTxt);
  if (set.desc) _helpTxt = reply.Desc().Str();
}

// The markers sit where the bar's thumb stands at their thresholds; the bar then shows the catch.
void FishView::ShowAwards(const VTQ_FishingResponse& reply) {
  const List<Ptr<FishingNumberRewardInfo>>& awards = reply.RewardInfoList();
  core::IVTRefData& table = *RefData();
  if (awards.Empty() || !awards[awards.Count() - 1]) return;
  // The last threshold stands for the full bar, so the list has to end with its largest.
  // Thresholds of 10, 20 and 50 put the markers at 0.2, 0.4 and 1.0, and a catch of 60 is clamped
  // to 1.0.
  const double maxN = awards[awards.Count() - 1]->FishNumber();
  // A last threshold of 0 or less leaves every marker at the bar's start.
  auto share = [maxN](double n) {
    return maxN > 0 ? static_cast<float>(std::clamp(n / maxN, 0.0, 1.0)) : 0.0f;
  };
  Ref<ui::UIProgressBar> bar =
      table.Exist(ProgressBar) ? table.GetEngineElement<ui::UIProgressBar>(ProgressBar) : nullptr;
  // World positions, one for each award in list order. A null award also adds a place, at the
  // bar's start, which keeps the two lists in step.
  std::vector<glm::dvec3> places;
  if (bar) {
    for (const Ptr<FishingNumberRewardInfo>& award : awards) {
      bar->Set(award ? share(award->FishNumber()) : 0.0f, false);
      // The thumb's position is read on the next line, so the value just set has to be applied now
      // and not on a later frame.
      bar->ForceUpdate();
      places.push_back(bar->thumb ? bar->thumb->Position()
                                  : bar->Object().GetTransform().Position());
    }
  }
  size_t next = 0;
  // The callback holds places and next by reference, so it may run only while this call lasts. It
  // consumes one place per marker, in the order of the awards.
  VTRefDataExtension::UpdateListRef<FishAward, Ptr<FishingNumberRewardInfo>>(
      *this, AwardParent, AwardTemplate, _fishAwards, awards,
      [this, &places, &next](FishAward& marker, const Ptr<FishingNumberRewardInfo>& award) {
        // The unit must be set before Init, which writes it behind the threshold.
        marker.Unit = _unitTxt;
        marker.Init(award);
        if (next < places.size()) marker.Object().GetTransform().SetPosition(places[next++]);
      });
  // Measuring left the bar at the last marker's share, so the player's own catch is set
  // afterwards.
  if (bar) {
    bar->Set(share(reply.FishNumber()), false);
    bar->ForceUpdate();
  }
}

void FishView::ShowOpening(const VTQ_FishingResponse& reply) {
  core::IVTRefData& table = *RefData();
  Visible(table, OpenedPart, true);
  if (table.Exist(PondPicture))
    VTRefDataExtension::SetTexture(table, PondPicture, reply.Back_image(),
                                   VTRefDataExtension::kTextureUIImage, nullptr, kTexturePriority);
  engine::Transform* mount =
      table.Exist(LoadMount) ? table.GetEngineElementTransform(LoadMount) : nullptr;
  // Without a mount neither prefab is loaded, and the pond gets no spots.
  if (!mount) return;
  if (reply.__isset.fish_icon) {
    app::LoadUnder<Fish>(reply.Fish_icon(), *mount, Bind(this, [this](Ref<Fish> fish) {
                           Ref<core::IVTRefData> parts = RefData();
                           if (!fish || !parts) return;
                           // The loaded fish serves as a template for Swim to clone. It stays
                           // inactive, and each clone is switched on by itself.
                           fish->Object().SetActive(false);
                           parts->SetElement(
                               FISH_PREFABID,
                               engine::Value(Ref<engine::SceneObject>(&fish->Object())));
                         }));
  }
  if (reply.__isset.map_icon) {
    app::LoadUnder<FishGroup>(reply.Map_icon(), *mount, Bind(this, [this](Ref<FishGroup> spot) {
                                Ref<core::IVTRefData> parts = RefData();
                                if (!spot || !parts) return;
                                spot->Object().SetActive(false);
                                parts->SetElement(
                                    FISH_GROUP_PREFABE,
                                    engine::Value(Ref<engine::SceneObject>(&spot->Object())));
                                // The pond can be laid out only now, when the spot template is in
                                // the table. The fish template is not needed until a cast, so the
                                // order in which the two loads end does not matter here.
                                LayOutPond();
                              }));
  }
}

// Rebuilds the spots in two passes: first each is created empty, then the records of the current
// reply fill those they name. A spot without a record stays empty and cannot be tapped.
void FishView::LayOutPond() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The numbers 1 to 12 are at once the element ids of the places, the keys of _groupDict and the
  // indexes the server uses.
  for (int number = 1; number <= kSpotCount; ++number) {
    if (!table->Exist(number)) continue;
    // A spot from an earlier layout is removed first, or two would stand on the same place.
    if (Ref<FishGroup> old = Spot(number))
      Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&old->Object()));
    Ref<FishGroup> spot = VTRefDataBaseExtension::Instantiate<FishGroup>(
        *table, table->GetEngineElementTransform(number), FISH_GROUP_PREFABE);
    if (!spot) continue;
    spot->Object().SetActive(true);
    _groupDict.Set(number, spot);
    spot->Unit = _unitTxt;
    spot->FistInit(number);
    spot->OnTap = Bind(this, &FishView::OnCatch);
  }
  const Ptr<VTQ_FishingResponse>& reply = VTThriftData();
  if (!reply || !reply->FishingInfoList()) return;
  for (const Ptr<FishingInfo>& info : reply->FishingInfoList()) {
    if (Ref<FishGroup> spot = info ? Spot(info->Index()) : nullptr) spot->Init(info);
  }
}

// Gives null for a number that has no spot, so callers can pass on an index from the server
// unchecked.
Ref<FishGroup> FishView::Spot(int32_t index) {
  const Ref<FishGroup>* spot = _groupDict.Find(index);
  return spot ? *spot : nullptr;
}

void FishView::ShowCast(const VTQ_FishingResponse& reply) {
  // The cast spot is taken from TapIdx, which OnCatch set when the request was sent.
  Ref<FishGroup> cast = Spot(TapIdx);
  if (!cast) return;
  // Maps each target spot to the number of fish that swim there. All of them start from the cast
  // spot.
  if (const Map<int32_t, int32_t>& moves = reply.UpdateFishing()) {
    const glm::dvec3 start = cast->Object().GetTransform().Position();
    for (const auto& [target, count] : moves) {
      Ref<FishGroup> to = Spot(target);
      if (!to) continue;
      StartRoutine(Swim(TapIdx, target, count, start, to->Object().GetTransform().Position(),
                        cast->FishScale));
    }
  }
  // This follows the start of the swims, which already hold the spot's position and fish scale by
  // value. Emptying or removing the spot no longer affects them.
  cast->OnNetProcess(reply.State());
  // A spot that stays shows what the cast left in it, unless fish still swim to it and bring it.
  if (reply.State() > 0 || !reply.FishingInfoList()) return;
  if (reply.UpdateFishing() && reply.UpdateFishing().ContainsKey(TapIdx)) return;
  for (const Ptr<FishingInfo>& info : reply.FishingInfoList()) {
    if (info && info->Index() == TapIdx) return cast->Init(info);
  }
}

// Sends the fish one after another, kFishGap apart. A count of 30 is cut to 20 fish, the last
// leaving 19 * 0.12 = 2.28 seconds after the first. By then a cast spot that leaves is already
// destroyed, which is why start and scale are passed by value.
engine::Routine FishView::Swim(int32_t from, int32_t to, int count, glm::dvec3 start,
                               glm::dvec3 end, glm::vec3 scale) {
  const int fish = std::min(count, kMostSwimmingFish);
  for (int i = 0; i < fish; ++i) {
    if (i > 0) co_await engine::WaitSeconds(kFishGap);
    // The table is fetched anew for each fish, because the screen may have changed during the
    // wait.
    Ref<core::IVTRefData> table = RefData();
    if (!table || !table->Exist(FishParent)) co_return;
    Ref<Fish> swimmer = VTRefDataBaseExtension::Instantiate<Fish>(
        *table, table->GetEngineElementTransform(FishParent), FISH_PREFABID);
    if (!swimmer) co_return;
    swimmer->Object().SetActive(true);
    swimmer->TargetIndx = to;
    swimmer->SetDir(GetDir(from, to));
    swimmer->SetPosition(start);
    swimmer->SetScale(scale);
    // Only the final fish is marked as last, and its arrival brings in the server's record.
    swimmer->MovePosition(end, i == fish - 1, Bind(this, &FishView::FishMoveFinish));
  }
}

// Each fish but the last adds one to the spot's local count. The last one sets the record from the
// reply, which also covers fish that were not drawn. If 5 fish reach a spot of 3, it counts 4, 5,
// 6, 7 and then takes the server's number.
void FishView::FishMoveFinish(int32_t tIdx, bool isLast) {
  Ref<FishGroup> spot = Spot(tIdx);
  if (!spot) return;
  if (!isLast) return spot->NumIncrease();
  const Ptr<VTQ_FishingResponse>& reply = VTThriftData();
  if (!reply || !reply->FishingInfoList()) return;
  for (const Ptr<FishingInfo>& info : reply->FishingInfoList()) {
    if (info && info->Index() == tIdx) return spot->Init(info);
  }
}

// Finds the row and column of a spot, both from 0: spot 7 gives {1, 2}. An unknown index gives {0,
// 0}, the same as spot 1.
std::pair<int, int> FishView::GetXY(int index) const {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      if (points[row][column] == index) return {row, column};
    }
  }
  return {0, 0};
}

// Picks one of eight directions from the signs of the row and column differences, whatever the
// distance. From 2 to 7 is {0, 1} to {1, 2}, so BottomRight; from 6 to 1 is TopLeft. Spots are
// numbered row by row, so a higher number is never in a higher row, and the inner None results are
// reached only with an index outside the grid, such as 6 to 13.
FishView::FishDir FishView::GetDir(int curPos, int targetPos) const {
  const auto [r1, c1] = GetXY(curPos);
  const auto [r2, c2] = GetXY(targetPos);
  if (curPos < targetPos) {
    if (r1 == r2) return FishDir::Right;
    if (c1 == c2) return FishDir::Bottom;
    if (r2 >= r1) return c2 < c1 ? FishDir::BottomLeft : FishDir::BottomRight;
    return FishDir::None;
  }
  if (targetPos < curPos) {
    if (r1 == r2) return FishDir::Left;
    if (c1 == c2) return FishDir::Top;
    if (r1 >= r2) return c2 < c1 ? FishDir::TopLeft : FishDir::TopRight;
    return FishDir::None;
  }
  // Equal positions have no direction, and SetDir then shows no picture.
  return FishDir::None;
}

void FishView::OnCatch(int32_t idx) {
  // Stored before the request goes out, since ShowCast needs it to find the spot.
  TapIdx = idx;
  net::RequestFactory::SendVTQ_FishingRequest(Cast, idx);
}

void FishView::HandleGotoMsg(const std::string& msg) {
  if (Ref<core::IVTRefData> table = RefData()) Say(*table, GotoLabel, msg);
}

void FishView::OnHelp() {
  if (Ptr<ui::IHelpService> help = ui::Service<ui::IHelpService>())
    help->OpenView(_helpTxt, false, "");
}

void FishView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case RankingKey: return OpenRanking();
    case HelpKey: return OnHelp();
    case CloseKey: return OnBack();
    default: return;
  }
}

void FishView::OpenRanking() {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(
      player::ConfiguredRankViewHooks::kSceneId,
      Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> s) {
        auto* ranking = dynamic_cast<player::IConfiguredRankView*>(s.Get());
        if (!ranking) return;
        player::ConfiguredRankViewHooks hooks;
        hooks.OnRequest =
            Unbound<void()>([] { net::RequestFactory::SendVTQ_FishingRequest(Ranking, 0); });
        hooks.OnTitle = Unbound<std::string()>(
            [] { return app::ConstDict::Instance()->Get(kRankingTitleText); });
        hooks.OnRankTitle = Unbound<std::string(int)>([](int column) {
          return app::ConstDict::Instance()->GetStringDictValue(kRankingColumnTexts, column).Str();
        });
        hooks.OnSetExtraValue =
            Unbound<void(core::IVTRefData&, const Ptr<messages::TopPlayerResponse>&,
                         const Map<protocol::String, protocol::String>&)>(
                [](core::IVTRefData& row, const Ptr<messages::TopPlayerResponse>& record,
                   const Map<protocol::String, protocol::String>&) {
                  // The fishing ranking carries its value as text in the record's top name, so
                  // that goes into the value column.
                  if (record) Say(row, RankingValue, record->Top_name().Str());
                  for (int id : kRankingExtraColumns) Say(row, id, "");
                });
        ranking->SetHooks(std::move(hooks));
      }));
}

void FishView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FishView>(ui::DescribeScreen<FishView>);
  registry.Register<FishGroup>([](engine::ComponentDescriber<FishGroup>&) {});
  registry.Register<Fish>([](engine::ComponentDescriber<Fish>&) {});
  registry.Register<FishAward>([](engine::ComponentDescriber<FishAward>&) {});
}

// A spot. ----------------------------------------------------------------------------------

void FishGroup::FistInit(int32_t idx) {
  Index = idx;
  ShowFish(0);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Visible(*table, FullPart, false);
  Visible(*table, EmptyPart, true);
  Say(*table, CountLabel, "");
  Say(*table, ShareLabel, "");
  LayTags(*table, false, false);
  ActiveCollider(false);
}

void FishGroup::Init(const Ptr<FishingInfo>& info) {
  Ref<core::IVTRefData> table = RefData();
  if (!info || !table) return;
  // The cap limits the drawn shoal, and the count tag appears only above it. With a cap of 10, a
  // count of 7 draws seven fish and no tag, while 13 draws ten fish and the tag. A missing setting
  // reads as 0.
  const int32_t cap = app::ConstDict::Instance()->GetI32(FishView::kMostFishText, 0);
  const int32_t count = info->FishNumber();
  ShowFish(std::min(cap, count));
  Say(*table, CountLabel, std::to_string(count) + Unit);
  Say(*table, ShareLabel, info->Percentage().Str());
  LayTags(*table, count > cap, !info->Percentage().Str().empty());
  Visible(*table, FullPart, count > 0);
  Visible(*table, EmptyPart, count < 1);
  ActiveCollider(count > 0);
  // Kept because NumIncrease counts on from this record while fish arrive.
  Response = info;
}

// Elements 1 to 10 are ready-made shoals, and the one whose number equals num is shown. With 0 all
// are hidden.
void FishGroup::ShowFish(int32_t num) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int shoal = 1; shoal <= kMostShoal; ++shoal) Visible(*table, shoal, shoal == num);
  if (num < 1 || num > kMostShoal || !table->Exist(num)) return;
  engine::Transform* shoal = table->GetEngineElementTransform(num);
  // Swimming fish take the size of those in the shoal. Hiding the shoal leaves the last scale in
  // place.
  if (shoal && shoal->ChildCount() > 0) FishScale = shoal->GetChild(0).LocalScale();
}

// Raises the count in the stored record and redraws the shoal. The tags stay as they are until the
// next Init.
void FishGroup::NumIncrease() {
  if (!Response) return;
  Response->SetFishNumber(Response->FishNumber() + 1);
  ShowFish(Response->FishNumber());
}

void FishGroup::OnNetProcess(int8_t state) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // State 0 is a catch and the spot stays, 2 a catch after which it leaves, 1 a miss after which
  // it leaves. A negative state plays the miss and the spot stays.
  const int timeline = state == 0 || state == 2 ? CatchTimeline : MissTimeline;
  if (table->Exist(timeline)) VTRefDataExtension::StartAnimation(*table, timeline, false, true);
  if (state <= 0) return;
  Say(*table, CountLabel, "");
  Say(*table, ShareLabel, "");
  LayTags(*table, false, false);
  // Tapping ends at once, although the object itself lives on until Leave has waited.
  ActiveCollider(false);
  ShowFish(0);
  StartRoutine(Leave());
}

// The spot stays known to the pond: a fish still on its way finds it gone and changes nothing.
engine::Routine FishGroup::Leave() {
  co_await engine::WaitSeconds(kLeaveSeconds);
  Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
}

void FishGroup::ActiveCollider(bool active) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(Collider))
    VTRefDataExtension::SetBoxColliderEnable(*table, Collider, active);
}

void FishGroup::_OnFunction(int keyEvent) {
  if (keyEvent == TapKey && OnTap) OnTap(Index);
}

// A fish. ----------------------------------------------------------------------------------

void Fish::SetDir(FishView::FishDir dir) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The pictures are looked up on the first call and then reused. Their ids are kFirstPicture plus
  // the direction's value, so Right, 5, is element 105.
  if (_dirFishDict.Empty()) {
    for (int k = 1; k <= 8; ++k) {
      if (table->Exist(kFirstPicture + k))
        _dirFishDict.Set(k, table->GetEngineElementSceneObject(kFirstPicture + k));
    }
  }
  for (const auto& [k, picture] : _dirFishDict) {
    if (picture) picture->SetActive(k == static_cast<int>(dir));
  }
}

void Fish::SetPosition(const glm::dvec3& world) {
  Object().GetTransform().SetPosition(world);
}

void Fish::SetScale(const glm::vec3& local) {
  Object().GetTransform().SetLocalScale(local);
}

void Fish::MovePosition(const glm::dvec3& end, bool isLast,
                        Callback<void(int32_t, bool)> onMoveEnd) {
  Ref<ui::TweenPosition> tween =
      ui::TweenPosition::Begin(Object(), kSwimSeconds, glm::vec3(end), true);
  // Target and flag are captured by value, so the arrival reports what was set when the swim
  // began.
  const int32_t target = TargetIndx;
  auto arrive = Bind(this, [this, target, isLast, onMoveEnd] {
    // The report comes before the fish is destroyed, as the closure belongs to this fish.
    if (onMoveEnd) onMoveEnd(target, isLast);
    Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
  });
  // Without a tween the fish arrives immediately, so the target's count is still brought up to
  // date.
  if (!tween) return arrive();
  tween->SetOnFinished(arrive);
}

// A marker. --------------------------------------------------------------------------------

void FishAward::Init(const Ptr<FishingNumberRewardInfo>& info) {
  Ref<core::IVTRefData> table = RefData();
  if (!info || !table) return;
  if (table->Exist(Icon)) VTRefDataExtension::SetSpriteName(*table, Icon, info->Icon());
  Say(*table, ThresholdLabel, std::to_string(info->FishNumber()) + Unit);
  Visible(*table, ClaimedMark, info->State() == Claimed);
  if (table->Exist(ClaimableTimeline)) {
    // The light shows only round a chest that can be claimed, whatever its stopped beat left.
    Visible(*table, ClaimableTimeline, info->State() == Claimable);
    if (info->State() == Claimable) {
      VTRefDataExtension::StartAnimation(*table, ClaimableTimeline, false, true);
    } else {
      VTRefDataExtension::StopAnimation(*table, ClaimableTimeline, true, false);
    }
  }
  Resp = info;
}

// Any key of the marker counts as a tap. A claimable reward is requested by its id; one already
// claimed or not yet reached only has its contents shown.
void FishAward::_OnFunction(int) {
  if (!Resp) return;
  if (Resp->State() == Claimable)
    return net::RequestFactory::SendVTQ_FishingRequest(FishView::Claim, Resp->Id());
  ui::AwardReview::Review(Resp->ReserveResource(), "");
}

}  // namespace vt::allies
