/*
 * Fills the rows of the copy list and turns button presses into requests. The screen's Init writes
 * the attempts text and then hands the copies to the list helper, which fills each row through the
 * row's own Init. A row keeps its copy so that a later press can name it. A press changes nothing
 * on the screen itself: requests go out through SendCopy, while the reward preview reads the copy
 * already held.
 */
#include "features/clan/team_dungeon/duplicate_team_view.h"

#include "app/config/const_dict.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/clan/team_dungeon/duplicate_main_view.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/rewards/award_review.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanFightCopy;
using ui::VTRefDataExtension;

}  // namespace

void DuplicateTeamItem::Init(const Ptr<ClanFightCopy>& copy) {
  Response = copy;
  Ref<core::IVTRefData> table = RefData();
  if (!copy || !table) return;
  const ClanFightCopy& c = *copy;
  auto constants = app::ConstDict::Instance();
  VTRefDataExtension::SetTexture(*table, Picture,
                                 constants->GetI32DictValue(kPictures, c.Trait(), 0), kUiImage);
  // All three start hidden because the priced branch below returns early; without this, a row
  // filled a second time could keep the buttons of the copy it showed before.
  for (int id : {int{EnterButton}, int{FinishedMark}, int{RewardButton}}) {
    VTRefDataBaseExtension::SetVisible(*table, id, false);
  }
  const bool priced = c.NeedGold() > 0;
  VTRefDataBaseExtension::SetVisible(*table, GoldButton, priced);
  VTRefDataExtension::SetText(*table, NameLabel, "");
  // State 0 gives text 6158 and state 1 gives 6159; a finished copy, like any other state, gives 0
  // and so an empty label.
  const int stateText = c.State() == Open ? kOpenText : c.State() == Locked ? kLockedText : 0;
  VTRefDataExtension::SetText(*table, StateLabel, stateText ? constants->Get(stateText) : "");
  // A copy still to be bought shows its price alone, neither its name nor its general.
  if (priced) {
    VTRefDataExtension::SetButtonText(*table, GoldButton, std::to_string(c.NeedGold()));
    return;
  }
  const bool grey = c.State() == Finished;
  const std::string colour =
      grey ? kGreyColour
           : constants->GetStringDictValue(DuplicateMainItem::kKindColours, c.Trait()).Str();
  // The colour goes in front as a bracketed code, so a finished copy named Gate is written as
  // [808080]Gate.
  VTRefDataExtension::SetText(*table, NameLabel, "[" + colour + "]" + c.CopyName().Str());
  VTRefDataExtension::SetTextureGray(*table, Picture, grey);
  VTRefDataExtension::SetTexture(*table, Figure, c.Image(), kRoleHalfImage);
  VTRefDataExtension::SetTextureGray(*table, Figure, grey);
  VTRefDataBaseExtension::SetVisible(*table, FinishedMark, grey);
  VTRefDataBaseExtension::SetVisible(*table, EnterButton, !grey);
  VTRefDataBaseExtension::SetVisible(*table, RewardButton, true);
}

// The reward preview needs no request, since the awards came with the copy. A row whose copy was
// null ignores its buttons.
void DuplicateTeamItem::OnFunction(int opt) {
  if (!Response) return;
  switch (opt) {
    case RoomOpt: return SendCopy(RoomReq, 0, 0, Response->CopyId());
    case RefillOpt: return SendCopy(RefillReq, 0, 0, Response->CopyId());
    case RewardsOpt:
      return ui::AwardReview::Review(Response->AwardsList(), Response->CopyName().Str());
    default: break;
  }
}

// The attempts are written before the list is checked, so a call without a list still updates the
// count and leaves the rows alone.
void DuplicateTeamView::Init(const List<Ptr<ClanFightCopy>>& list, int32_t count) {
  UpdateCount(count);
  if (!list) return;
  VTRefDataExtension::UpdateListRef<DuplicateTeamItem, Ptr<ClanFightCopy>>(
      *this, CopyList, CopyTemplate, items, list,
      [](DuplicateTeamItem& row, const Ptr<ClanFightCopy>& copy) { row.Init(copy); }, nullptr,
      nullptr, true);
}

void DuplicateTeamView::UpdateCount(int32_t count) {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(AttemptsLabel)) {
    VTRefDataExtension::SetText(*table, AttemptsLabel,
                                Format(app::ConstDict::Instance()->Get(kAttemptsText), count));
  }
}

// The key does not matter here: _OnFunction keeps 900 for closing, and any other key, not just
// AttemptsKey, sends request 14.
void DuplicateTeamView::OnFunction(int) {
  SendCopy(AttemptsReq);
}

void DuplicateTeamView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

void DuplicateTeamView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DuplicateTeamItem>();
  registry.Register<DuplicateTeamView>(ui::DescribeScreen<DuplicateTeamView>);
}

}  // namespace vt::clan
