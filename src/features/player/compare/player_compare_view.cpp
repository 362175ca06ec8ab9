/*
 * Runs the screen that compares two players: it fills the header, asks the server for comparisons
 * and shows the answers as side buttons and result rows. Requests go out through SendCompare and
 * answers come back through _OnInit, which updates the buttons, the rows or both.
 * CompareGeneralType is the shared switch between generals and children; it goes into each
 * request, so it must be set before one is sent. Rows appear one at a time, each finished flight
 * starting the next, and a click on a row opens or closes its detail panel.
 */
#include "features/player/compare/player_compare_view.h"

#include "app/config/vt_user_info.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/player/player_texts.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::player {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using Dir = PlayerCompareButton::CompareButtonDir;
using Type = PlayerCompareButton::CompareButtonType;

// Destroys at once, so that a layout pass or sibling index used right afterwards no longer counts
// the object. Null is ignored.
void DestroyNow(const Ref<engine::SceneObject>& object) {
  if (object) object->Scene().DestroyImmediate(object);
}

}  // namespace

// Rows stand metric + 1 apart, downwards from firstPos. With the defaults, row 2 lands at y =
// -50.5 - (200 + 2) = -252.5.
glm::vec3 PlayerCompareView::RowPosition(int k) const {
  return {firstPos.x, firstPos.y - (metric * static_cast<float>(k) + static_cast<float>(k)), 0.0f};
}

// Expects SetCompareGeneralType to have run if the children are to open first. A side absent from
// the map keeps its current id and header.
void PlayerCompareView::Init(const std::map<ui::PlayerCompareType, ui::PlayerDetail>& compareDict) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (auto self = compareDict.find(ui::PlayerCompareType::Self); self != compareDict.end()) {
    // An id of 0 stands for the logged-in player, whose own id is used instead.
    _userId = self->second.UserId != 0 ? static_cast<int32_t>(self->second.UserId)
                                       : app::VTUserInfo::GameUserId;
    VTRefDataExtension::SetGeneralSpriteIcon(*table, SelfPortrait, self->second.UserPoto, true);
    SetTypedText(*table, SelfName, self->second.UserName);
  }
  if (auto other = compareDict.find(ui::PlayerCompareType::Other); other != compareDict.end()) {
    _targetUserId = static_cast<int32_t>(other->second.UserId);
    VTRefDataExtension::SetGeneralSpriteIcon(*table, OtherPortrait, other->second.UserPoto, true);
    SetTypedText(*table, OtherName, other->second.UserName);
  }
  const int tab = CompareGeneralType == ChildrenKey ? ChildrenTab : GeneralsTab;
  // The tab shows chosen, its own start-up keeping that, and its choice runs as its click would.
  Ref<ui::UIToggle> toggle =
      table->Exist(tab) ? table->GetEngineElement<ui::UIToggle>(tab) : nullptr;
  if (toggle) {
    toggle->PassOnStart();
    toggle->Set(true, false);
  }
  // Comes last because the requests that follow carry the two user ids stored above.
  OnFunction(CompareGeneralType);
}

void PlayerCompareView::_OnFunction(int keyEvent) {
  // Close has to be caught first: OnFunction takes any code but ChildrenKey for the generals, 900
  // included.
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

void PlayerCompareView::SendCompare(int8_t reqType, int32_t target, int32_t selfGeneral,
                                    int32_t targetGeneral) {
  net::RequestFactory::SendVTQ_CompareRequest(reqType, target, selfGeneral, targetGeneral, _userId,
                                              CompareGeneralType);
}

void PlayerCompareView::OnFunction(int code) {
  // Folds the code to 0 or 1, so GeneralsTabKey (2) is stored as 0. It is stored before any
  // request, as SendCompare reads it.
  CompareGeneralType = static_cast<int8_t>(code == ChildrenKey ? ChildrenKey : GeneralsKey);
  if (code == ChildrenKey) {
    ResetButtonUnSelect(false);
    // The children are asked for directly; the generals branch below sends nothing itself and
    // leaves that to ClickCharacterButton, bound as the button's callback.
    return SendCompare(ComparePlayers, _targetUserId, 0, 0);
  }
  ResetButtonUnSelect(true);
  Ref<core::IVTRefData> table = RefData();
  // The button is created on the first visit to the generals and afterwards only shown or hidden
  // by ResetButtonUnSelect.
  if (!characterButton && table) {
    characterButton = VTRefDataBaseExtension::Instantiate<PlayerCompareButton>(
        *table, table->GetEngineElementTransform(MineButtons), CharacterTemplate);
    if (characterButton) {
      characterButton->Object().GetTransform().SetAsFirstSibling();
      characterButton->Object().SetActive(true);
    }
  }
  if (!characterButton) return;
  characterButton->OnCallBack = Bind(this, &PlayerCompareView::ClickCharacterButton);
  auto players = MakePtr<messages::CompareGeneralMsg>();
  // The general id field carries the other player's user id here; ClickCharacterButton reads it
  // back as the request's target.
  players->SetGeneral_id(_targetUserId);
  characterButton->Init(Type::Character, players, Dir::None);
}

// Forgets the choice on both sides as well as unmarking it, so the next ButtonClick fills an
// unchosen side with its first button again.
void PlayerCompareView::ResetButtonUnSelect(bool showCbtn) {
  if (characterButton) characterButton->Object().SetActive(showCbtn);
  if (leftClick) leftClick->ButtonUnSelect();
  if (rightClick) rightClick->ButtonUnSelect();
  leftClick = nullptr;
  rightClick = nullptr;
}

void PlayerCompareView::ClickCharacterButton(Ref<PlayerCompareButton> button) {
  // The pair's marks go first: comparing the players themselves and comparing two side buttons
  // exclude each other.
  ResetButtonUnSelect(true);
  if (button) button->ButtonSelect();
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, OtherButtons);
  SendCompare(ComparePlayers, button && button->Response ? button->Response->General_id() : 0, 0,
              0);
}

// Fits one side's buttons to the records, then lays out their column. Each button has its mark
// cleared, since a selection does not carry over to new records.
void PlayerCompareView::BindSide(int parent, std::vector<Ref<PlayerCompareButton>>& buttons,
                                 const List<Ptr<messages::CompareGeneralMsg>>& records, Dir dir) {
  const Type type = CompareGeneralType != 0 ? Type::Child : Type::General;
  VTRefDataExtension::UpdateListRef<PlayerCompareButton, Ptr<messages::CompareGeneralMsg>>(
      *this, parent, SideButtonTemplate, buttons, records,
      [this, type, dir](PlayerCompareButton& button, const Ptr<messages::CompareGeneralMsg>& r) {
        button.OnCallBack = Bind(this, &PlayerCompareView::ButtonClick);
        button.ButtonUnSelect();
        button.Init(type, r, dir);
      });
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, parent);
}

// Handles each answer by its type: Sides brings the button lists and perhaps rows, PairRows only
// rows. A list that is absent leaves what it would fill as it stands.
void PlayerCompareView::_OnInit() {
  const Ptr<messages::VTQ_CompareResponse>& answer = VTThriftData();
  if (!answer) return;
  if (answer->RespType() == Sides) {
    if (answer->CompareGeneralMsgList())
      BindSide(MineButtons, mineButtons, answer->CompareGeneralMsgList(), Dir::Left);
    if (answer->TargetCompareGeneralMsgList())
      BindSide(OtherButtons, otherButtons, answer->TargetCompareGeneralMsgList(), Dir::Right);
    if (answer->CompareMsgList()) FreshenData();
    const List<Ptr<messages::CompareGeneralMsg>>& own = answer->CompareGeneralMsgList();
    // For children a first pair is chosen at once, by way of the button that holds the first own
    // record. ButtonClick then sends a ComparePair request; a PairRows answer to it only refreshes
    // the rows, so this does not repeat.
    if (CompareGeneralType == ChildrenKey && own && own.Count() > 0) {
      for (const Ref<PlayerCompareButton>& button : mineButtons) {
        if (button && button->Response == own[0]) return ButtonClick(button);
      }
    }
    return;
  }
  if (answer->RespType() == PairRows && answer->CompareMsgList()) FreshenData();
}

// Keeps one chosen button per side and asks for that pair. The side is found by looking the button
// up in the two lists. Clicking the third own button with nothing chosen opposite compares it with
// otherButtons[0].
void PlayerCompareView::ButtonClick(Ref<PlayerCompareButton> button) {
  if (characterButton) characterButton->ButtonUnSelect();
  auto contains = [&button](const std::vector<Ref<PlayerCompareButton>>& side) {
    return std::find(side.begin(), side.end(), button) != side.end();
  };
  if (button && contains(mineButtons)) {
    // The old mark is cleared before the new one is set, so clicking the chosen button again
    // leaves it marked.
    if (leftClick) leftClick->ButtonUnSelect();
    leftClick = button;
    button->ButtonSelect();
  } else if (button && contains(otherButtons)) {
    if (rightClick) rightClick->ButtonUnSelect();
    rightClick = button;
    button->ButtonSelect();
  }
  if (!leftClick && !mineButtons.empty() && mineButtons[0]) {
    leftClick = mineButtons[0];
    leftClick->ButtonSelect();
  }
  if (!rightClick && !otherButtons.empty() && otherButtons[0]) {
    rightClick = otherButtons[0];
    rightClick->ButtonSelect();
  }
  auto idOf = [](const Ref<PlayerCompareButton>& b) {
    // A side without a button or record is sent as id 0.
    return b && b->Response ? b->Response->General_id() : 0;
  };
  SendCompare(ComparePair, _targetUserId, idOf(leftClick), idOf(rightClick));
}

void PlayerCompareView::CloseDetailPanels() {
  // The map is emptied only after the loop, as erasing inside it would invalidate the iteration.
  for (auto& [row, panel] : detailPanelDict) {
    if (row) row->ButtonAnimation(false);
    if (panel) DestroyNow(Ref<engine::SceneObject>(&panel->Object()));
  }
  detailPanelDict.clear();
}

// Replaces all rows with those of the current answer and starts their flight. Panels close before
// the rows are destroyed, because closing also turns back the arrow of the row.
void PlayerCompareView::FreshenData() {
  CloseDetailPanels();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(RowScroll)) {
    scroll->ResetPosition();
  }
  VTRefDataExtension::Reposition(*table, RowTable, false, true, true);
  for (const Ref<PlayerCompareDetailItem>& row : detailItems) {
    if (row) DestroyNow(Ref<engine::SceneObject>(&row->Object()));
  }
  detailItems.clear();
  i = 0;
  // The template may place the first row where its row grid puts it.
  if (table->Exist(FirstRowX)) firstPos.x = static_cast<float>(table->GetElement<int>(FirstRowX));
  if (table->Exist(FirstRowY)) firstPos.y = static_cast<float>(table->GetElement<int>(FirstRowY));
  // Kept in a member because the flight reads the list over many frames, one row for each call.
  rows_ = VTThriftData()->CompareMsgList();
  const int n = rows_ ? rows_.Count() : 0;
  if (n == 0) return;
  // All rows start one slot past the last, at the height RowPosition(n) would give: 8 rows start
  // at y = -50.5 - 808 = -858.5.
  startPos = {firstPos.x, firstPos.y - (metric * static_cast<float>(n) + static_cast<float>(n)),
              0.0f};
  PlayDetailItemAnimation();
}

// One link of the chain: creates row i, sends it flying and returns; the end of the flight calls
// this again until i reaches the row count. At 0.1 seconds each, 8 rows take about 0.8 seconds.
void PlayerCompareView::PlayDetailItemAnimation() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (!rows_ || i >= rows_.Count()) {
    VTRefDataExtension::Reposition(*table, RowTable, false, true, true);
    // The rows fly in from below the view, which the scroll view follows to keep them in
    // bounds; once all stand, the list rests at its first row again.
    if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(RowScroll)) {
      scroll->ResetPosition();
    }
    return;
  }
  Ref<PlayerCompareDetailItem> row = VTRefDataBaseExtension::Instantiate<PlayerCompareDetailItem>(
      *table, table->GetEngineElementTransform(RowTable), RowTemplate);
  if (!row) return;
  row->Object().SetActive(true);
  row->onCallBack = Bind(this, &PlayerCompareView::ItemDetailClcik);
  row->Init(rows_[i]);
  row->Object().GetTransform().SetLocalPosition(startPos);
  Ref<ui::TweenPosition> fly = ui::TweenPosition::Begin(row->Object(), kFlySeconds, RowPosition(i));
  // Advanced before the next link can run, and after RowPosition(i) was taken; otherwise the
  // direct call below would create the same row without end.
  ++i;
  detailItems.push_back(row);
  if (fly) {
    fly->AddOnFinished(Bind(this, &PlayerCompareView::PlayDetailItemAnimation), true);
  } else {
    // Without a tween nothing would report a finish, so the next row is started directly.
    PlayDetailItemAnimation();
  }
}

// Toggles the detail panel of a row; opening one closes any other.
void PlayerCompareView::ItemDetailClcik(Ref<PlayerCompareDetailItem> obj) {
  Ref<core::IVTRefData> table = RefData();
  if (!obj || !table) return;
  auto open = std::find_if(detailPanelDict.begin(), detailPanelDict.end(),
                           [&obj](const auto& entry) { return entry.first == obj; });
  if (open != detailPanelDict.end()) {
    if (open->second) DestroyNow(Ref<engine::SceneObject>(&open->second->Object()));
    detailPanelDict.erase(open);
    obj->ButtonAnimation(false);
  } else {
    const Ptr<messages::CompareMsg>& record = obj->Response;
    // Checked before anything closes, so a click on a row without both detail lists leaves an open
    // panel alone.
    if (!record || !record->SelfDetailsInfo() || !record->TargetDetailsInfo()) return;
    auto at = std::find(detailItems.begin(), detailItems.end(), obj);
    if (at == detailItems.end()) return;
    // The position among the rows alone, which matches the sibling order only once other panels
    // are gone, hence the closing next. The third row (p = 2) gets its panel at index 3.
    const int p = static_cast<int>(at - detailItems.begin());
    CloseDetailPanels();
    obj->ButtonAnimation(true);
    Ref<PlayerCompareDetailDataPanel> panel =
        VTRefDataBaseExtension::Instantiate<PlayerCompareDetailDataPanel>(
            *table, table->GetEngineElementTransform(RowTable), DetailTemplate);
    if (!panel) return;
    panel->Object().SetActive(true);
    panel->FillData(record);
    panel->Object().GetTransform().SetSiblingIndex(p + 1);
    detailPanelDict.emplace_back(obj, panel);
    VTRefDataExtension::Reposition(*table, RowTable, false, true, true);
    // Under the last of more than six rows the panel would open below the visible part, so the
    // list scrolls to its end. This follows the layout, which has to include the panel first.
    if (obj == detailItems.back() && detailItems.size() > kRowsOnScreen) {
      if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(RowScroll))
        scroll->SetDragAmount(1, 1, false);
    }
    return;
  }
  VTRefDataExtension::Reposition(*table, RowTable, false, true, true);
}

void PlayerCompareView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PlayerCompareView>(ui::DescribeScreen<PlayerCompareView>);
  registry.Register<PlayerCompareButton>();
  registry.Register<PlayerCompareDetailItem>();
  registry.Register<PlayerCompareDetailDataPanel>();
}

}  // namespace vt::player
