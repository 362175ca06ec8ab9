/*
 * Fills a row of child cards from a family reply and keeps one of them lit and centred. After
 * binding, `OnBound` dims the cards if there are several and waits some frames, then `SlideIn`
 * moves them in from the left. The end of the last slide and the end of a drag both lead to
 * `CheckCurrent`, which picks the visible card nearest the panel's middle, springs the panel there
 * and undims that card. `DragStarted` dims the cards again, so the dimming and the choice always
 * work as a pair.
 */
#include "features/family/harem/concubine_children_interaction_list_view.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/config/const_dict.h"
#include "app/paths/vt_l_const.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/spring_panel.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::family {
namespace {

using messages::ChildrenInfo;
using Ext = ui::VTRefDataExtension;

// Transforms give positions in doubles, while the tween and the panel take floats.
glm::vec3 ToFloat(const glm::dvec3& v) {
  return glm::vec3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

}  // namespace

// A card. ----------------------------------------------------------------------------------

void ConcubineChildrenInteractionItem::Init(const Ptr<ChildrenInfo>& info) {
  Ref<core::IVTRefData> table = RefData();
  // The guard comes before `Resp` is set, so a card without child data keeps its former info and
  // its former goto.
  if (!info || !info->ChildrenData() || !table) return;
  Resp = info;
  const messages::VTQ_GeneralResponse& child = *info->ChildrenData();
  if (table->Exist(Portrait)) {
    Ext::SetTexture(*table, Portrait, child.Icon(),
                    static_cast<int>(app::VTLResType::TextureRoleHalfImage), nullptr,
                    kPortraitPriority);
  }
  if (table->Exist(GotoMark)) {
    // Set, even to an empty command, the go-to part shows; only an absent one hides it.
    core::VTRefDataBaseExtension::SetVisible(*table, GotoMark, info->__isset.skipStr);
  }
  auto constants = app::ConstDict::Instance();
  const auto& skills = child.ListResponse();
  // Without a first skill the two skill labels are left as they are.
  if (skills && skills.Count() > 0 && skills[0]) {
    if (table->Exist(SkillNameLabel)) {
      Ext::SetTextFormat(*table, SkillNameLabel, constants->Get(kSkillNameText),
                         skills[0]->Skill_name().Str());
    }
    if (table->Exist(SkillDescLabel)) Ext::SetText(*table, SkillDescLabel, skills[0]->Desc().Str());
  }
  if (table->Exist(RelationLabel)) Ext::SetText(*table, RelationLabel, info->Relationship().Str());
  if (table->Exist(FactionLabel)) {
    const auto clan = constants->GetStringDictValue(kClanNames, child.Clan());
    // A child of no faction the dictionary names shows no faction line.
    if (clan && !clan.Str().empty()) {
      Ext::SetTextFormat(*table, FactionLabel, constants->Get(kFactionText), clan.Str());
    } else {
      Ext::SetText(*table, FactionLabel, "");
    }
  }
}

void ConcubineChildrenInteractionItem::SetDimmed(bool dimmed) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(Portrait))
    Ext::SetAlpha(*table, Portrait, dimmed ? kDimmedAlpha : 1.0f);
}

// The goto runs through the screen manager's own runner, which knows only its screens.
void ConcubineChildrenInteractionItem::OnFunction(int code) {
  // The mark follows the field's presence, the run its content: a command that is present but
  // empty shows the go-to part, yet a press ends at the check below.
  if (code != GotoKey || !Resp || !Resp->__isset.skipStr) return;
  const std::string command = Resp->SkipStr().Str();
  if (command.empty()) return;
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    screens->Goto(command, nullptr);
  }
}

void ConcubineChildrenInteractionItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ConcubineChildrenInteractionItem>(
      [](engine::ComponentDescriber<ConcubineChildrenInteractionItem>&) {});
}

// The row. ---------------------------------------------------------------------------------

void ConcubineChildrenInteractionListView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::VTQ_FamilyResponse>& reply = VTThriftData();
  if (!reply || reply->RespType() != kChildrenReply || !reply->__isset.childrenDataList ||
      !reply->ChildrenDataList()) {
    return;
  }
  // The scroll view's hooks are set before the cards are bound, so they are in place when the
  // slide or a drag begins.
  if (Ref<ui::UIScrollView> scroll = ScrollView()) {
    scroll->onDragStarted = Bind(this, &ConcubineChildrenInteractionListView::DragStarted);
    scroll->onDragFinished = Bind(this, &ConcubineChildrenInteractionListView::CheckCurrent);
  }
  Ext::UpdateListRef<ConcubineChildrenInteractionItem, Ptr<ChildrenInfo>>(
      *this, CardParent, CardTemplate, childrenInteractionItems, reply->ChildrenDataList(),
      [](ConcubineChildrenInteractionItem& card, const Ptr<ChildrenInfo>& info) {
        card.Init(info);
      },
      [self = Ref<ConcubineChildrenInteractionListView>(this)] {
        if (self) self->OnBound();
      },
      nullptr, true);
}

// Inactive cards in the list don't count. Several cards start dimmed and wait for `CheckCurrent`
// to light one; a single card stays bright, because `SlideIn` gives the first card no tween and so
// nothing would light it again.
void ConcubineChildrenInteractionListView::OnBound() {
  int shown = 0;
  for (const auto& card : childrenInteractionItems) {
    if (card && card->Object().ActiveSelf()) ++shown;
  }
  if (shown > 1) DragStarted();
  StartCoroutineWaitEndOfFrame(
      [self = Ref<ConcubineChildrenInteractionListView>(this), shown] {
        // The screen may have gone during the wait, hence the check before it is used.
        if (!self) return;
        if (Ref<core::IVTRefData> table = self->RefData()) {
          const int group = shown == 1 ? OpenOne : OpenSeveral;
          if (table->Exist(group)) Ext::StartAnimation(*table, group, true, true);
        }
        self->SlideIn();
      },
      kSlideWaitFrames);
}

// The first card stays where it is and the others start 769.5 units left of their own place: a
// card laid at x 800 starts at 30.5 and moves back to 800. The laid position is read from the
// transform, so the row's layout has to be done before this runs; that is what the wait in
// `OnBound` gives time for.
void ConcubineChildrenInteractionListView::SlideIn() {
  std::vector<Ref<ConcubineChildrenInteractionItem>> cards;
  for (const auto& card : childrenInteractionItems) {
    if (card && card->Object().ActiveSelf()) cards.push_back(card);
  }
  for (size_t k = 0; k < cards.size(); ++k) {
    ConcubineChildrenInteractionItem& card = *cards[k];
    if (Ref<core::IVTRefData> table = card.RefData()) {
      if (table->Exist(ConcubineChildrenInteractionItem::EntryAnimation)) {
        Ext::StartAnimation(*table, ConcubineChildrenInteractionItem::EntryAnimation, true, true);
      }
    }
    if (k == 0) continue;
    engine::Transform& at = card.GetTransform();
    const glm::vec3 laid = ToFloat(at.LocalPosition());
    at.SetLocalPosition(glm::dvec3(laid.x - kSlideFrom, laid.y, 0));
    Ref<ui::TweenPosition> tween = ui::TweenPosition::Begin(card.Object(), kSlideSeconds, laid);
    if (!tween) continue;
    tween->from = glm::vec3(laid.x - kSlideFrom, laid.y, 0);
    // The slides start together and last equally long, so the last card's end stands for the whole
    // row. `CheckCurrent` measures positions and would choose from half-way places if it ran
    // sooner.
    if (k + 1 == cards.size()) {
      tween->AddOnFinished(Bind(this, &ConcubineChildrenInteractionListView::CheckCurrent), true);
    }
  }
}

Ref<ui::UIScrollView> ConcubineChildrenInteractionListView::ScrollView() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Scroll)) return nullptr;
  Ref<engine::SceneObject> node = table->GetEngineElementSceneObject(Scroll);
  return node ? node->GetComponent<ui::UIScrollView>() : nullptr;
}

void ConcubineChildrenInteractionListView::DragStarted() {
  for (const auto& card : childrenInteractionItems) {
    if (card) card->SetDimmed(true);
  }
}

// The panel moves against the offset to bring the card to the middle. With the panel at x 100 and
// a card 29.5 to the right, the sum is 70.5, which rounds to 70.
glm::vec3 ConcubineChildrenInteractionListView::SnapTarget(const glm::vec3& panel,
                                                           const glm::vec3& offset) {
  const glm::vec3 target = panel - offset;
  return glm::vec3(std::nearbyint(target.x), std::nearbyint(target.y), std::nearbyint(target.z));
}

void ConcubineChildrenInteractionListView::CheckCurrent() {
  Ref<ui::UIScrollView> scroll = ScrollView();
  // Emptied before the first return, so the list never keeps cards from an earlier position;
  // `current_` does keep its last card when nothing can be chosen.
  visibleList.clear();
  if (!scroll || !scroll->panel()) return;
  ui::UIPanel& panel = *scroll->panel();
  engine::Transform& space = panel.GetTransform();
  // Corners 0 and 2 lie diagonally opposite, so half their sum is the panel's middle in world
  // space. It is then taken into the panel's own space, where the cards' offsets and the spring's
  // target are measured too.
  const auto& corners = panel.worldCorners();
  const glm::dvec3 middle = (glm::dvec3(corners[0]) + glm::dvec3(corners[2])) * 0.5;
  const double middleX = space.InverseTransformPoint(middle).x;
  for (const auto& card : childrenInteractionItems) {
    if (!card || !card->Object().ActiveInHierarchy()) continue;
    const glm::dvec3 at = card->GetTransform().Position();
    // A card counts as visible by its own position, not by its edges: one that only reaches into
    // the view with a side is left out of the choice.
    if (!panel.IsVisible(ToFloat(at))) continue;
    const double offset = space.InverseTransformPoint(at).x - middleX;
    visibleList.push_back(CenterItem{card, glm::vec3(static_cast<float>(offset), 0, 0)});
  }
  if (visibleList.empty()) return;
  // The offsets have only an x part, so the length is the plain distance to either side: -40 comes
  // before 60.
  std::sort(visibleList.begin(), visibleList.end(), [](const CenterItem& a, const CenterItem& b) {
    return glm::length(a.Distance) < glm::length(b.Distance);
  });
  const CenterItem& chosen = visibleList.front();
  // A row that fits the view is centred as a whole: centring one of an even number of cards
  // would leave a card's width empty beside the row.
  glm::vec3 offset = chosen.Distance;
  // The row's bounds grow from the first active card and not from an empty box, which would pull
  // the origin into the row.
  bool any = false;
  ui::Bounds row;
  for (const auto& card : childrenInteractionItems) {
    if (!card || !card->Object().ActiveInHierarchy()) continue;
    const ui::Bounds one =
        ui::PralMath::CalculateRelativeWidgetBounds(&space, &card->GetTransform());
    if (!any) {
      row = one;
      any = true;
    } else {
      row.Encapsulate(one.min());
      row.Encapsulate(one.max());
    }
  }
  // Rounding lets a tiny excess pass: a row of 1000.4 in a view of 1000 differs by 0.4, which
  // rounds to 0 and counts as fitting. The offset then leads to the row's middle, while the lit
  // card is still the nearest one.
  if (any && std::round(row.size().x - panel.GetViewSize().x) <= 0) {
    offset = glm::vec3(static_cast<float>(row.center.x - middleX), 0, 0);
  }
  ui::SpringPanel::Begin(panel.Object(), SnapTarget(ToFloat(space.LocalPosition()), offset),
                         kSnapStrength, false);
  current_ = chosen.item;
  // Just the chosen card is lit; the others keep the dimming that `DragStarted` gave them.
  if (chosen.item) chosen.item->SetDimmed(false);
}

void ConcubineChildrenInteractionListView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void ConcubineChildrenInteractionListView::Describe(engine::ComponentRegistry& registry) {
  ConcubineChildrenInteractionItem::Describe(registry);
  registry.Register<ConcubineChildrenInteractionListView>(
      ui::DescribeScreen<ConcubineChildrenInteractionListView>);
}

}  // namespace vt::family
