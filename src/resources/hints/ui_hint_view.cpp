/*
 * Turns hint messages into floating hints. AddHint sends a message to the top hint layer as an
 * event or to the screen it names, and Parse makes the item that describes a hint. Active marks
 * the position busy and obtains an object, Show attaches that object to the position, and Init
 * fills it and starts its animation. The view goes back to its pool when the animation ends or on
 * Dismiss; the position is freed by Release, which for a `faster` position runs on a timer instead
 * of at the animation's end.
 */
#include "resources/hints/ui_hint_view.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/vt_loader.h"
#include "app/utils/utils.h"
#include "base/error.h"
#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/item/resource.h"
#include "protocol/runtime/record_json.h"
#include "protocol/session/hints.h"
#include "resources/hints/ui_hint_position.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;

int32_t ParseIcon(const std::string& text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number that fits: "123" gives 123, while "123a", an empty text or a
  // value beyond 32 bits throws.
  if (error != std::errc() || end != text.data() + text.size()) {
    throw FormatError(fmt::format("a hint's icon is no number: '{}'", text));
  }
  return value;
}

// Picks the table element that holds the tween group; show types other than 0 and 1 share one
// group.
int AnimationOf(int8_t showType) {
  switch (showType) {
    case 0: return UIHintView::FirstAnimation;
    case 1: return UIHintView::SecondAnimation;
    default: return UIHintView::OtherAnimation;
  }
}

}  // namespace

void UIHintView::AddHint(const Ptr<messages::UIHintListResponse>& resp) {
  if (!resp) return;
  for (const Ptr<messages::UIHintResponse>& hint : resp->UiHintList()) {
    // The list's id replaces the one in each entry, since the single form routes by it. A null
    // entry is dropped there.
    if (hint) hint->SetUiID(resp->UiID());
    AddHint(hint);
  }
}

void UIHintView::AddHint(const Ptr<messages::UIHintResponse>& resp) {
  if (!resp) return;
  if (resp->UiID() == TopHintParentId) {
    // As the hint item itself, the form the hint layer takes and the client's own hints come in.
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::ADD_HINT,
                                                app::MakeInput(Parse(resp)));
    return;
  }
  // Hints for a screen that is neither open nor cached are dropped.
  auto screen = RefCast<ui::VTSceneViewerCore>(resources::SceneMgr::Instance()->Get(resp->UiID()));
  if (screen) screen->AddHint(resp);
}

// `resp` must not be null; the callers check it first.
Ptr<data::UIHintItem> UIHintView::Parse(const Ptr<messages::UIHintResponse>& resp) {
  auto item = MakePtr<data::UIHintItem>();
  item->SetShowType(resp->ShowType());
  item->SetSceneId(resp->UiID());
  item->SetIndex(resp->Index());
  item->SetMessage(resp->WarningContent());
  // An empty text leaves the icon unset, which Init reads as 0, and so avoids the exception
  // ParseIcon throws on it.
  if (!resp->Icon().Str().empty()) item->SetIcon(ParseIcon(resp->Icon().Str()));
  if (resp->__isset.modelID) item->SetModelId(resp->ModelID());
  item->SetWaitfor(true);
  return item;
}

Ptr<data::UIHintItem> UIHintView::Parse(std::string_view message, uint8_t index, int32_t spriteIcon,
                                        bool waitfor, int8_t showType, int32_t prefabId) {
  auto item = MakePtr<data::UIHintItem>();
  item->SetMessage(std::string(message));
  item->SetIndex(index);
  item->SetShowType(showType);
  // Zero means no icon, so the field stays unset.
  if (spriteIcon != 0) item->SetIcon(spriteIcon);
  item->SetWaitfor(waitfor);
  item->SetPrefabId(prefabId);
  return item;
}

void UIHintView::Active(ui::IHintParent& parent, const Ref<UIHintPosition>& position,
                        const Ptr<data::UIHintItem>& item, const Ref<engine::SceneObject>& obj) {
  if (!position || !item || !position->Object().ActiveInHierarchy()) return;
  // Busy from here on, so the slot is already taken while the template loads.
  position->free = false;
  // A parent that is no engine component gives an empty reference, and is then not told when the
  // hint ends.
  Ref<engine::Component> parentRef(dynamic_cast<engine::Component*>(&parent));
  // A hint object of the caller's is copied under the position; else its template is loaded.
  if (obj) {
    Show(parentRef, position, item,
         core::SceneObjectExtension::InstantiateChild(position->Object(), *obj));
    return;
  }
  // An item that names no prefab of its own uses the common template.
  int32_t prefab = item->PrefabId() != 0 ? item->PrefabId() : kHintTemplate;
  app::VTLoader::Load(prefab, app::VTLResType::PrefabUIComponent,
                      app::VTLLoaded::FromFunction(
                          CallbackOwner::Of(position.Get()),
                          [position, item, parentRef](const app::VTLAsset& asset, bool error) {
                            if (error || !asset.object) return;
                            Show(parentRef, position, item, asset.object);
                          }));
}

void UIHintView::Show(const Ref<engine::Component>& parent, const Ref<UIHintPosition>& position,
                      const Ptr<data::UIHintItem>& item, const Ref<engine::SceneObject>& object) {
  if (!object || !position) return;
  Ref<UIHintView> view = object->GetComponent<UIHintView>();
  // An object without this component cannot serve as a hint and is destroyed rather than left in
  // the scene.
  if (!view) return object->Scene().DestroyImmediate(object);
  engine::Transform& transform = view->GetTransform();
  core::TransformExtension::Default(transform, &position->GetTransform(), true);
  glm::vec2 scatter = position->posRect;
  // A rectangle of practically zero size skips the scatter. Otherwise each axis counts only when
  // above 1: (30, 0.5) moves x by a random amount between -30 and 30 and leaves y as it is.
  if (scatter.x * scatter.x + scatter.y * scatter.y >= 1e-10f) {
    glm::dvec3 at = transform.LocalPosition();
    if (scatter.x > 1) at.x += app::Utils::GetRandF(-scatter.x, scatter.x);
    if (scatter.y > 1) at.y += app::Utils::GetRandF(-scatter.y, scatter.y);
    transform.SetLocalPosition(at);
  }
  // The parent, the position and its list entry must be in place before SetResponse, because Init
  // calls OnEndAnim at once when there is no tween group, and that uses the position.
  view->parent = parent;
  view->HintPos = position;
  position->AddHint(view);
  view->SetResponse(item);
}

void UIHintView::SetResponse(Ptr<data::UIHintItem> item) {
  response = std::move(item);
  Init();
}

void UIHintView::Init() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !response) return;
  auto has = [&](int id) { return table->Exist(id); };
  // The icon parts are hidden first, since a reused view may still show those of its previous
  // hint.
  if (has(IconSprite)) VTRefDataExtension::SetAlpha(*table, IconSprite, 0);
  if (has(IconTexture)) VTRefDataExtension::SetAlpha(*table, IconTexture, 0);
  if (has(IconFrame)) core::VTRefDataBaseExtension::SetVisibleX(*table, IconFrame, false);
  const int8_t showType = response->ShowType();
  const int32_t icon = response->__isset.icon ? response->Icon() : 0;
  // The show type decides before the icon number does: a reward row ignores its icon, and a
  // texture hint passes on even 0. For the other types an icon below 1 shows nothing.
  if (showType == kTextureIcon) {
    if (has(IconTexture)) {
      VTRefDataExtension::SetAlpha(*table, IconTexture, 1);
      ui::ViewUtils::SetTextrueIcon(icon, table->GetEngineElement<ui::UITexture>(IconTexture));
    }
  } else if (showType == kRewardRow) {
    ShowRewards(*table);
  } else if (icon >= 1) {
    ShowIcon(*table, icon);
  }
  if (has(MessageLabel)) ShowMessage(*table, response->Message().Str());
  if (Ref<ui::nTweenGroup> group =
          table->GetEngineElement<ui::nTweenGroup>(AnimationOf(showType))) {
    // Stopped and rewound before the start, so a reused group plays from its beginning.
    group->StopImmediate();
    group->ResetToBegin();
    group->SetFinish(Bind(this, &UIHintView::OnEndAnim));
    group->OnStart(false, 1.0f);
  } else {
    OnEndAnim();
    return;
  }
  // A `faster` position is freed after a delay, so the next hint can start while this one is still
  // moving. An empty text keeps the default delay, "0.4" gives 0.4, and text that is not entirely
  // a number throws.
  if (HintPos && HintPos->faster) {
    std::string text = app::ConstDict::Instance()->Get(kReleaseDelayText);
    float delay = kDefaultReleaseDelay;
    if (!text.empty()) {
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), delay);
      if (error != std::errc() || end != text.data() + text.size()) {
        throw FormatError(fmt::format("the hint's release delay is no number: '{}'", text));
      }
    }
    core::VTTickHelper::Waitfor(Bind(this, &UIHintView::Release), delay, this);
  }
}

void UIHintView::ShowRewards(core::IVTRefData& table) {
  if (!table.Exist(RewardList)) return;
  auto rewards = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  const std::string& text = response->ExtraData().Str();
  // With exceptions off, malformed text gives a discarded value, which is no array, so it ends in
  // the same FormatError as JSON of another kind. "[]" passes and gives an empty row.
  nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) throw FormatError("a reward hint's extra data is no list of rewards");
  for (const nlohmann::json& entry : list) {
    auto reward = MakePtr<messages::VTQ_ResourceResponse>();
    // The reader takes text, so each entry is written out again before it is read into its record.
    protocol::RecordJson::Read(entry.dump(), *reward);
    rewards.Add(reward);
  }
  VTRefDataExtension::UpdateListPoolUnitRef<ui::ItemCellView, Ptr<messages::VTQ_ResourceResponse>>(
      *this, RewardList, kRewardCellTemplate, VTRefDataExtension::kUIComponentResType, rewardCells,
      rewards,
      [](ui::ItemCellView& cell, const Ptr<messages::VTQ_ResourceResponse>& reward) {
        cell.SetMode(ui::ItemCellView::Mode::Normal);
        cell.SetScale(1);
        cell.SetData(reward);
        if (Ref<core::IVTRefData> cellTable = cell.RefData();
            cellTable && cellTable->Exist(kRewardCellText)) {
          VTRefDataExtension::SetText(*cellTable, kRewardCellText, reward->Resource().Str());
        }
      },
      [self = Ref<UIHintView>(this)] {
        Ref<core::IVTRefData> table = self ? self->RefData() : nullptr;
        if (!table) return;
        VTRefDataExtension::Reposition(*table, RewardList);
        if (table->Exist(RewardPanel)) VTRefDataExtension::RepositionUIPanel(*table, RewardPanel);
      });
}

void UIHintView::ShowIcon(core::IVTRefData& table, int32_t icon) {
  if (table.Exist(IconFrame)) core::VTRefDataBaseExtension::SetVisibleX(table, IconFrame, true);
  if (!table.Exist(IconSprite)) return;
  VTRefDataExtension::SetAlpha(table, IconSprite, 1);
  // A general's id shows the general's portrait; any other number names a sprite.
  if (state::GeneralMgr::Instance()->IsGeneral(icon)) {
    VTRefDataExtension::SetGeneralSpriteIcon(table, IconSprite, icon);
  } else {
    VTRefDataExtension::SetSpriteName(table, IconSprite, std::to_string(icon), false);
  }
}

void UIHintView::ShowMessage(core::IVTRefData& table, const std::string& message) {
  Ref<ui::UILabel> label = table.GetEngineElement<ui::UILabel>(MessageLabel);
  Ref<ui::UIWidget> plate =
      table.Exist(MessagePlate) ? table.GetEngineElement<ui::UIWidget>(MessagePlate) : nullptr;
  // The plate keeps the height it was laid out with for one line, and the margin it leaves
  // above and below that line for more.
  if (label && plate && leastPlateHeight == 0) {
    leastPlateHeight = plate->height();
    plateMargin = std::max(0, plate->height() - label->height());
  }
  VTRefDataExtension::SetText(table, MessageLabel, message);
  if (!label || !plate) return;
  // The result is not needed; the call makes the label lay out its new text before its height is
  // read.
  label->printedSize();
  // With a plate of 40 and a label of 24 the margin is 16: one line keeps 40, and a label grown to
  // 72 gives 88.
  plate->SetHeight(std::max(leastPlateHeight, label->height() + plateMargin));
}

// Frees the position and tells the parent, but leaves the view itself alone, so it can run while
// the animation is still playing.
void UIHintView::Release() {
  if (HintPos) HintPos->free = true;
  if (auto owner = dynamic_cast<ui::IHintParent*>(parent.Get())) owner->OnEndHintAnim();
}

void UIHintView::Dismiss() {
  // Position and parent are held in locals, so the steps after PoolPush do not depend on what the
  // view still holds by then.
  Ref<UIHintPosition> position = HintPos;
  if (position) position->RemoveHint(this);
  Ref<engine::Component> owner = parent;
  PoolPush();
  // Freed before the parent is told, so that a parent that shows its next hint in that call finds
  // the slot free.
  if (position) position->free = true;
  if (auto hints = dynamic_cast<ui::IHintParent*>(owner.Get())) hints->OnEndHintAnim();
}

void UIHintView::OnEndAnim() {
  Ref<UIHintPosition> position = HintPos;
  bool faster = position && position->faster;
  if (position) position->RemoveHint(this);
  PoolPush();
  // Without `faster` the position is freed only now, after the view has gone back; with it, that
  // is left to the timer Init sets once the animation has started.
  if (!faster) Release();
}

}  // namespace vt::resources
