/*
 * Drives the renaming screen from input to the server's confirmation. A name is typed or rolled
 * into the same input, and confirming checks its length and sends the request without closing the
 * screen. From start to destruction the screen listens to the bag and to the player's attributes:
 * a new item count refreshes the cost cell, while a new userName is stored, announced as an event
 * and closes the screen.
 */
#include "features/player/profile/modify_player_name_view.h"

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/managers/player_name_item_mgr.h"
#include "base/random.h"
#include "base/regex.h"
#include "base/utf16.h"
#include "core/components/i_vt_ref_data.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "resources/tips/item_description_tip.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_sprite_animation.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::player {
namespace {

using messages::PlayerAttribute;
using ui::VTRefDataExtension;
constexpr uint8_t kHintPlace = 0;
constexpr int8_t kFloating = 2;
constexpr int kNameParts = 3;
constexpr int kCountPart = 1;
// A missing input reads the same as an empty one, and Confirm treats both as nothing to rename.
std::string InputText(core::IVTRefData& table) {
  Ref<ui::UIInput> input = table.GetEngineElement<ui::UIInput>(ModifyPlayerNameView::NameInput);
  return input ? input->value() : std::string();
}

}  // namespace

// White space is removed first unless the constant kKeepSpaces is 1, and the length is then
// counted in UTF-16 units, not bytes. With bounds 2 and 5, "a b" becomes "ab" and passes with 2
// units, while three characters outside the basic plane count as 6 and are refused.
std::optional<std::string> ModifyPlayerNameView::CheckedName(const std::string& typed) {
  Ptr<app::ConstDict> constants = app::ConstDict::Instance();
  std::string name = typed;
  if (constants->GetI32(kKeepSpaces) != 1) name = Regex::Replace(name, "\\s", "");
  const int units = Utf16Length(name);
  if (units < constants->GetI32ListValue(kLengthBounds, 0, kShortest) ||
      units > constants->GetI32ListValue(kLengthBounds, 1, kLongest)) {
    return std::nullopt;
  }
  return name;
}

void ModifyPlayerNameView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Kept so that Confirm can tell an unchanged name from a new one.
  oldName = app::VTUserInfo::GameRoleName;
  if (Ref<ui::UIInput> input = table->GetEngineElement<ui::UIInput>(NameInput)) {
    input->SetValue(oldName, false);
    // The input's limit comes from the same upper bound that CheckedName applies.
    input->characterLimit = app::ConstDict::Instance()->GetI32ListValue(kLengthBounds, 1, kLongest);
  }
  // The template's values replace the defaults from the header. They must be read before the cost
  // cell and the bag registration below, which both use itemId.
  if (table->Exist(ItemValue)) itemId = table->GetElement<int>(ItemValue);
  if (table->Exist(NeedValue)) itemReqNum = table->GetElement<int>(NeedValue);
  if (Ref<ui::ItemCellView> cost = table->GetEngineElement<ui::ItemCellView>(CostCell)) {
    // The owned and needed counts read as one "have/need" under the item, not as two bare
    // figures at its feet: the cell's own pair, whose held count turns red while short.
    cost->AddInvisible(false, {ui::ItemCellView::CountLabel, ui::ItemCellView::RequiredLabel});
    cost->SetVisible(kCountPart, false);
    cost->SetItemNum(state::PlayerBagMgr::Instance()->GetItemNumByK2(itemId));
    cost->SetItemNumReq(itemReqNum);
  }
  // _OnDestroy unregisters with itemId again, so the id must not change while the screen is open.
  state::PlayerBagMgr::Instance()->Register(this, itemId, false);
  state::PlayerMgr::Instance()->Register(this, PlayerAttribute::userName, false);
}

void ModifyPlayerNameView::_OnDestroy() {
  VTSceneViewerNoneResponse::_OnDestroy();
  // The managers may be gone before the screen is, so each is asked for only while it exists.
  if (state::PlayerBagMgr::HasInstance()) state::PlayerBagMgr::Instance()->Unregister(this, itemId);
  if (state::PlayerMgr::HasInstance())
    state::PlayerMgr::Instance()->Unregister(this, PlayerAttribute::userName);
}

void ModifyPlayerNameView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ConfirmKey: return Confirm();
    case RollKey: return Roll();
    case ItemTipKey: return ShowItemTip();
    case CloseKey: return OnBack();
    default: break;
  }
  // A key outside the four above is looked up as a jump command; a null or empty command is
  // ignored.
  const protocol::String command =
      app::ConstDict::Instance()->GetStringDictValue(kOtherGotos, keyEvent);
  if (command && !command.Str().empty()) resources::SceneMgr::Instance()->Goto(command.Str());
}

void ModifyPlayerNameView::Confirm() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const std::string typed = InputText(*table);
  // An empty or unchanged name is treated as a cancel: the screen closes and nothing is sent.
  if (typed.empty() || typed == oldName) return OnBack();
  const std::optional<std::string> name = CheckedName(typed);
  if (!name) {
    resources::DialogMgr::Instance()->AddHint(app::ConstDict::Instance()->Get(kLengthText),
                                              kHintPlace, 0, true, kFloating, 0);
    return;
  }
  // The name sent is the checked one, which may have lost its spaces. The screen stays open until
  // UpdatePlayerAttribute reports the new name.
  net::RequestFactory::SendVTQ_PlayerUpdateRequest(kRename, protocol::String(*name), 0);
}

void ModifyPlayerNameView::Roll() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<engine::SceneObject> spin =
      table->Exist(RollAnimation) ? table->GetEngineElementSceneObject(RollAnimation) : nullptr;
  Ref<ui::UISpriteAnimation> frames = spin ? spin->GetComponent<ui::UISpriteAnimation>() : nullptr;
  if (frames) frames->SetEnabled(true);
  // The name is put in only after the wait, so the animation has time to show. The screen may
  // close meanwhile, hence both references are tested again. Without an animation the roll still
  // works.
  StartCoroutineWaitForSeconds(kRollSeconds, [owner = Ref<ModifyPlayerNameView>(this), frames] {
    if (frames) frames->SetEnabled(false);
    if (owner) owner->PutRandomName();
  });
}

void ModifyPlayerNameView::PutRandomName() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int from = table->Exist(NameRowsFrom) ? table->GetElement<int>(NameRowsFrom) : 0;
  const int to = table->Exist(NameRowsTo) ? table->GetElement<int>(NameRowsTo) : 0;
  std::string name;
  for (int part = 1; part <= kNameParts; ++part) {
    List<std::string> names = app::PlayerNameItemMgr::Instance()->GetNames(part, from, to);
    // A part with no names in the range is left out: if part 2 is empty, the result is a name of
    // part 1 followed by one of part 3. The result only fills the input, so Confirm checks it like
    // a typed name.
    if (!names || names.Count() == 0) continue;
    name += names[random_.Next(names.Count())];
  }
  VTRefDataExtension::SetInputValue(*table, NameInput, name);
}

void ModifyPlayerNameView::ShowItemTip() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::ItemCellView> cost =
      table ? table->GetEngineElement<ui::ItemCellView>(CostCell) : nullptr;
  Ref<ui::UISprite> icon =
      cost ? cost->Object().GetComponentInChildren<ui::UISprite>(true) : nullptr;
  // One test covers a missing table, cell or sprite, since each of them leaves icon null.
  if (!icon) return;
  auto item = MakePtr<messages::VTQ_ResourceResponse>();
  item->SetResource_id(itemId);
  // The icon number is read from the sprite's name: "1063" gives 1063, and a name that does not
  // begin with a number gives 0.
  item->SetIcon(std::atoi(icon->spriteName().c_str()));
  resources::DialogMgr::Instance()->SetItemData(item, resources::ItemDescriptionTip::kComponent,
                                                "");
}

void ModifyPlayerNameView::OnSubmit() {
  Ref<core::IVTRefData> table = RefData();
  // Only an emptied input gets the player's present name back; anything typed is left alone.
  if (!table || !InputText(*table).empty()) return;
  VTRefDataExtension::SetInputValue(
      *table, NameInput,
      state::PlayerMgr::Instance()->GetAttributeString(PlayerAttribute::userName).Str());
}

void ModifyPlayerNameView::UpdatePackageNum(int32_t itemNum, int32_t changed,
                                            const Ptr<messages::VTQ_BagResponse>&) {
  // Despite its name, changed holds the id of the item, not a difference in count; other items are
  // ignored.
  if (changed != itemId) return;
  Ref<core::IVTRefData> table = RefData();
  if (Ref<ui::ItemCellView> cost =
          table ? table->GetEngineElement<ui::ItemCellView>(CostCell) : nullptr) {
    cost->SetItemNum(itemNum);
  }
}

void ModifyPlayerNameView::UpdatePlayerAttribute(const std::any& val, PlayerAttribute attributeType,
                                                 state::AttributeValueType) {
  if (attributeType != PlayerAttribute::userName) return;
  // The pointer form of any_cast gives null on a value of another type instead of throwing, and
  // the name is then taken as empty.
  const protocol::String* text = std::any_cast<protocol::String>(&val);
  oldName = text ? text->Str() : std::string();
  // By now oldName holds the new name, and that is what the event carries.
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::MODIFY_SECRET_CHAT_NAME,
                                              app::MakeInput(app::VTUserInfo::GameUserId, oldName));
  OnBack();
}

void ModifyPlayerNameView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ModifyPlayerNameView>([](engine::ComponentDescriber<ModifyPlayerNameView>& d) {
    ui::DescribeScreen(d);
    d.Method("OnSubmit", &ModifyPlayerNameView::OnSubmit);
  });
}

}  // namespace vt::player
