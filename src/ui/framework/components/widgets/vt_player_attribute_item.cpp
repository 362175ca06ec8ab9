/*
 * Shows a player attribute, or the number of a bag item, and keeps it current by listening to the
 * matching manager. For an attribute, SetConfigure picks what to listen to, Register subscribes,
 * and each change arrives in UpdatePlayerAttribute, which draws special attributes itself and
 * sends plain numbers to Counter. Counter and the maximum's branch store curVal and maxVal, and
 * Refresh draws the two together. The bag item works alike with Init and UpdatePackageNum. Both
 * remember what they subscribed to, so that they can unsubscribe after their configuration has
 * changed.
 */
#include "ui/framework/components/widgets/vt_player_attribute_item.h"

#include "app/tweens/label_animation.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/logging/x_logger.h"
#include "engine/describe/component_registry.h"
#include "protocol/config/screen_config.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/runtime/record_json.h"
#include "state/function_manager.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/costs/consumable_listen_item.h"
#include "ui/framework/components/generals/half_portrait.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_sprite_animation.h"

namespace vt::ui {
namespace {

using Ext = VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using state::AttributeValueType;

constexpr int kTextureRoleHalfImage = 31;
constexpr int32_t kIconAttribute = 154;
constexpr int32_t kPrivilegeAttribute = 166;
constexpr int32_t kTitlesAttribute = 192;
constexpr int32_t kLocationAttribute = 191;
// A colour tag like these opens a coloured run of label text, which "[-]" closes.
constexpr const char* kOverMaxColour = "[ff7843ff]";
constexpr const char* kValueColour = "[E1D19BFF]";

bool IsInteger(AttributeValueType type) {
  return type == AttributeValueType::I32 || type == AttributeValueType::I64 ||
         type == AttributeValueType::I16 || type == AttributeValueType::I8;
}

void SpriteWithAnimation(core::IVTRefData& table, int id, int32_t value) {
  Ext::SetSpriteName(table, id, value);
  // The animation gets the same number as its name prefix, so that it plays the frames of the new
  // sprite and not those of the one before.
  if (Ref<UISpriteAnimation> animation = table.GetEngineElement<UISpriteAnimation>(id)) {
    animation->SetNamePrefix(std::to_string(value));
  }
}

}  // namespace

void VTPlayerAttributeItem::SetConfigure(const std::string& json) {
  if (json.empty()) return;
  try {
    // Read into a fresh record, so a text that fails to parse is logged and leaves the current
    // configuration and its listeners as they were.
    auto record = MakePtr<data::VTPlayerAttribute>();
    protocol::RecordJson::Read(json, *record);
    SetConfigure(record);
  } catch (...) {
    core::XLogger::LogException(std::current_exception());
  }
}

void VTPlayerAttributeItem::SetConfigure(const Ptr<data::VTPlayerAttribute>& record) {
  if (!record) return;
  // An id of 0 leaves the attribute as it was: a record that names only a maximum changes just
  // that one.
  if (record->AttributeId() != 0) {
    attribute = state::PlayerMgr::GetAttributeType(record->AttributeId());
  }
  if (record->MaxAttributeId() != 0) {
    maxAttribute = state::PlayerMgr::GetAttributeType(record->MaxAttributeId());
  }
  Register();
}

void VTPlayerAttributeItem::Unregister() {
  if (!state::PlayerMgr::HasInstance()) return;
  auto player = state::PlayerMgr::Instance();
  // Goes by registered and not by attribute, because SetConfigure has already overwritten
  // attribute when this runs. Zeroing both at the end makes a second call do nothing.
  if (static_cast<int32_t>(registered) != 0) player->Unregister(this, registered);
  if (static_cast<int32_t>(registeredMax) != 0) player->Unregister(this, registeredMax);
  registered = registeredMax = static_cast<PlayerAttribute>(0);
}

void VTPlayerAttributeItem::Register() {
  // A new configuration listens to its own attributes only.
  Unregister();
  auto player = state::PlayerMgr::Instance();
  Ref<core::IVTRefData> table = RefData();
  if (static_cast<int32_t>(attribute) != 0) {
    // Noted before the call, so Unregister knows of it from the moment the manager does.
    registered = attribute;
    player->Register(this, attribute, true);
    int32_t icon = components::Consts().GetI32DictValue(kIcons, static_cast<int32_t>(attribute), 0);
    // 0 means the constants name no icon, and the template's picture stays. A template may have
    // either element, both or neither.
    if (icon != 0 && table) {
      if (table->Exist(IconSprite)) Ext::SetSpriteName(*table, IconSprite, icon);
      if (table->Exist(HalfImage)) Ext::SetTexture(*table, HalfImage, icon, kTextureRoleHalfImage);
    }
  }
  if (static_cast<int32_t>(maxAttribute) != 0) {
    registeredMax = maxAttribute;
    player->Register(this, maxAttribute, true);
  }
}

void VTPlayerAttributeItem::_OnStart() {
  VTRefBehaviour::_OnStart();
  // SetConfigure may have registered before start; this covers an item whose attribute was set
  // without it.
  if (static_cast<int32_t>(registered) == 0) Register();
}

void VTPlayerAttributeItem::_OnDestroy() {
  VTRefBehaviour::_OnDestroy();
  Unregister();
}

void VTPlayerAttributeItem::OnFunction() {
  state::FunctionManager::Instance()->OnAddVirtualMoney(static_cast<int32_t>(attribute));
}

void VTPlayerAttributeItem::_OnFunction(int keyEvent) {
  if (keyEvent == AddKey) OnFunction();
}

bool VTPlayerAttributeItem::ShortNumbers() {
  Ref<core::IVTRefData> table = RefData();
  // A template without the switch gets short numbers; with it, the switch's own value decides.
  if (!table || !table->Exist(ShortSwitch)) return true;
  bool on = true;
  table->VTRefSet<bool>(ShortSwitch, [&on](const bool& v) { on = v; });
  return on;
}

void VTPlayerAttributeItem::UpdatePlayerAttribute(const std::any& val, PlayerAttribute type,
                                                  AttributeValueType valueType) {
  Ref<core::IVTRefData> table = RefData();
  // Without a table nothing is stored or reported either, so even OnChangeCallBack does not run.
  if (!table) return;
  int32_t id = static_cast<int32_t>(type);
  int64_t n = 0;
  // Hears both subscribed attributes and tells them apart by type. An integer type whose value
  // cannot be read as one matches none of the later branches, which expect a map or a string.
  if (IsInteger(valueType) && ConsumableListenItem::AnyToInt64(val, n)) {
    if (type == attribute) {
      if (id == kIconAttribute) {
        Ext::SetGeneralSpriteIcon(*table, IconSprite, static_cast<int32_t>(n), true, false);
        components::ShowHalfPortrait(*table, HalfImage, HalfImageLarge, static_cast<int32_t>(n));
      } else if (id == kPrivilegeAttribute) {
        // A value of 0 hides both elements and shows the text for no privilege, 1 shows the label
        // only, and 2 shows the animation as well.
        BaseExt::SetVisible(*table, DeltaLabel, n > 0);
        BaseExt::SetVisible(*table, DeltaAnimation, n == 2);
        Ext::SetText(*table, ValueLabel,
                     components::ConstFormat(n < 1 ? kNoPrivilegeText : kPrivilegeText, ""));
      } else if (type == PlayerAttribute::voskIcon) {
        Ext::SetSpriteName(*table, TitleSprites, static_cast<int32_t>(n));
      } else if (type == PlayerAttribute::lumoIcon) {
        // TitleSprites is the first of five neighbouring element ids, +0 to +4, and this value
        // fills two of them.
        Ext::SetSpriteName(*table, TitleSprites + 1, static_cast<int32_t>(n));
        Ext::SetSpriteName(*table, TitleSprites + 3, static_cast<int32_t>(n));
      } else if (type == PlayerAttribute::lumoTile) {
        SpriteWithAnimation(*table, TitleSprites + 2, static_cast<int32_t>(n));
      } else if (type == PlayerAttribute::superGameLevle) {
        Ext::SetSpriteName(*table, TitleSprites + 4, static_cast<int32_t>(n));
      } else {
        Counter(n);
      }
    } else if (type == maxAttribute) {
      // A maxVal of 0 means none has arrived, so the first one is silent: 0 to 100 calls nothing,
      // 100 to 120 calls OnChange. The call comes before the new maximum is stored.
      if (maxVal != 0 && maxVal != n && OnChange) OnChange(Ref<VTPlayerAttributeItem>(this));
      maxVal = n;
      Refresh();
    }
  } else if (valueType == AttributeValueType::MapI32I32 && type == attribute &&
             id == kTitlesAttribute) {
    if (auto* titles = std::any_cast<Map<int32_t, int32_t>>(&val); titles && *titles) {
      // The map's keys serve directly as element ids in the table, and its values as sprite
      // numbers.
      for (const auto& [key, value] : *titles) SpriteWithAnimation(*table, key, value);
    }
  } else if (valueType == AttributeValueType::String && type == attribute) {
    std::string text;
    if (auto* s = std::any_cast<protocol::String>(&val)) text = s->Str();
    // The test relies on the enum keeping these attributes next to each other, from food_hour to
    // forces_hour.
    if (type >= PlayerAttribute::food_hour && type <= PlayerAttribute::forces_hour) {
      Ext::SetColor(*table, ValueLabel, components::kWhite);
      // Splits a text at its first bracket and drops what follows the ideographic full stop.
      // "1200(+300)" followed by that stop and more text gives 1200, shortened by GetValString, in
      // one colour and "(+300)" in another. A text without a bracket leaves the label as it is.
      size_t open = text.find('(');
      if (!text.empty() && open != std::string::npos) {
        std::string first = text.substr(0, open);
        std::string second = text.substr(open + 1);
        size_t stop = second.find("\u3002");
        if (stop != std::string::npos) second = second.substr(0, stop);
        // Gives 0 when the part before the bracket does not begin with a number.
        int64_t amount = std::atoll(first.c_str());
        Ext::SetText(*table, ValueLabel,
                     "[6AA5BB]" + app::Utils::GetValString(amount) + "[-][00FF00](" + second);
        // The first text is no change. An empty one resets lastText, so the text after it counts
        // as a first one again.
        if (!lastText.empty() && lastText != text && OnChange) {
          OnChange(Ref<VTPlayerAttributeItem>(this));
        }
      }
      lastText = text;
    } else if (id == kLocationAttribute) {
      // An empty location hides the label instead of leaving the old text on show.
      BaseExt::SetVisible(*table, ValueLabel, !text.empty());
      if (!text.empty()) Ext::SetText(*table, ValueLabel, text);
    } else {
      Ext::SetText(*table, ValueLabel, text);
    }
  }
  // Also told of values that no branch above has drawn.
  if (OnChangeCallBack) OnChangeCallBack(type, valueType, val);
}

void VTPlayerAttributeItem::ShowDelta(int64_t delta) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A negative number brings its own sign, so only the other case adds one: -30 shows as "-30" in
  // red, 30 as "+30" in green.
  if (delta < 0) {
    Ext::SetColor(*table, DeltaLabel, components::kRed);
    Ext::SetText(*table, DeltaLabel, std::to_string(delta));
  } else {
    Ext::SetColor(*table, DeltaLabel, components::kGreen);
    Ext::SetText(*table, DeltaLabel, "+" + std::to_string(delta));
  }
  if (table->Exist(DeltaAnimation)) {
    BaseExt::SetVisible(*table, DeltaAnimation, true);
    // The element is hidden again when the animation ends. The table is fetched anew then, since
    // the one from the start may be gone.
    Ext::StartAnimation(*table, DeltaAnimation, true, true, Bind(this, [this] {
      if (Ref<core::IVTRefData> t = RefData()) {
        BaseExt::SetVisible(*t, DeltaAnimation, false);
      }
    }));
  }
}

void VTPlayerAttributeItem::Counter(int64_t n) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The first value only sets the baseline; after it, 500 to 530 shows "+30". When a delta is
  // shown the rolling number is left out, even if the template has both.
  if (table->Exist(DeltaLabel) && mInited && n != curVal) {
    ShowDelta(n - curVal);
  } else if (table->Exist(RollingNumber)) {
    if (Ref<app::LabelAnimation> rolling =
            table->GetEngineElement<app::LabelAnimation>(RollingNumber)) {
      rolling->OnChangeValue(std::to_string(curVal), std::to_string(n));
    }
  }
  bool first = !mInited;
  // The steps above need the old value and Refresh needs the new one, so the assignment has to
  // stay between them.
  curVal = n;
  // With a maximum configured, Refresh writes the label, since the text then holds both numbers.
  if (static_cast<int32_t>(maxAttribute) != 0) {
    Refresh();
  } else {
    std::string text = ShortNumbers() ? app::Utils::GetValString(n) : std::to_string(n);
    Ext::SetText(*table, ValueLabel, text, first);
  }
  mInited = true;
}

void VTPlayerAttributeItem::Refresh() {
  Ref<core::IVTRefData> table = RefData();
  // Nothing is drawn until a maximum has arrived, which also keeps the division below from
  // dividing by 0.
  if (!table || static_cast<int32_t>(maxAttribute) == 0 || maxVal == 0) return;
  Ext::SetSliderValue(*table, ValueBar, static_cast<float>(curVal) / static_cast<float>(maxVal));
  if (!table->Exist(ValueLabel)) return;
  if (ShortNumbers()) {
    // At 120 of 100 the 120 takes the over-maximum colour while "/100" keeps the usual one; at 80
    // of 100 both parts look the same.
    Ext::SetText(*table, ValueLabel,
                 std::string(curVal > maxVal ? kOverMaxColour : kValueColour) +
                     app::Utils::GetValString(curVal) + "[-]" + kValueColour + "/" +
                     app::Utils::GetValString(maxVal) + "[-]");
  } else {
    Ext::SetText(*table, ValueLabel, components::ConstFormat(kRatioText, curVal, maxVal));
  }
}

void VTPlayerAttributeItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTPlayerAttributeItem>(
      [](engine::ComponentDescriber<VTPlayerAttributeItem>& d) {
        d.Method("OnFunction", &VTPlayerAttributeItem::OnFunction);
      });
}

// The bag counter. --------------------------------------------------------------------------

int32_t VTPlayerBagItem::ItemId() const {
  // Gives 0 for a record without item detail, which is how a resource that is no bag item appears
  // here.
  return response && response->ItemDetail() ? response->ItemDetail()->ItemId() : 0;
}

void VTPlayerBagItem::Init(const Ptr<messages::VTQ_ResourceResponse>& record) {
  // A counter rebound to another item stops hearing the one before.
  if (listenedItem != 0 && state::PlayerBagMgr::HasInstance()) {
    state::PlayerBagMgr::Instance()->Unregister(this, listenedItem);
  }
  response = record;
  // -1 marks that no count has arrived yet, so the first count for a newly bound item shows no
  // difference.
  curNumber = -1;
  // Set before registering, because UpdatePackageNum drops counts for any other id, including one
  // reported during the call.
  listenedItem = ItemId();
  Ref<core::IVTRefData> table = RefData();
  if (table && record) Ext::SetSpriteName(*table, IconSprite, record->Icon());
  state::PlayerBagMgr::Instance()->Register(this, listenedItem, true);
}

void VTPlayerBagItem::UpdatePackageNum(int32_t itemNum, int32_t itemId,
                                       const Ptr<messages::VTQ_BagResponse>&) {
  if (itemId != listenedItem) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // From 5 to 8 this shows the resource's name with "+3" in green, from 8 to 6 with "-2" in red.
  // The minus comes from the number itself.
  if (curNumber >= 0 && itemNum != curNumber) {
    int32_t d = itemNum - curNumber;
    std::string name = response ? response->Resource().Str() : "";
    Ext::SetColor(*table, DeltaLabel, d > 0 ? components::kGreen : components::kRed);
    Ext::SetText(*table, DeltaLabel, name + (d > 0 ? "+" : "") + std::to_string(d));
    if (table->Exist(DeltaAnimation)) {
      BaseExt::SetVisible(*table, DeltaAnimation, true);
      Ext::StartAnimation(*table, DeltaAnimation, true, true, Bind(this, [this] {
        if (Ref<core::IVTRefData> t = RefData()) {
          BaseExt::SetVisible(*t, DeltaAnimation, false);
        }
      }));
    }
  }
  // Stored after the comparison. A count that arrives without a table returns earlier, so the next
  // difference is taken from the last count drawn.
  curNumber = itemNum;
  Ext::SetText(*table, CountLabel, std::to_string(itemNum));
}

void VTPlayerBagItem::OnFunction() {
  if (!response) return;
  // Bag items open the view of where to find them, other resources go to the currency top-up by
  // their type. The return holds even when no finder is installed.
  if (response->ItemDetail()) {
    if (auto finder = FindComponentService<IItemSourceFinder>()) finder->OpenFindView(response, 0);
    return;
  }
  state::FunctionManager::Instance()->OnAddVirtualMoney(
      ItemCellView::CurrencyAttribute(response->Type()));
}

void VTPlayerBagItem::_OnFunction(int keyEvent) {
  if (keyEvent == AddKey) OnFunction();
}

void VTPlayerBagItem::_OnDestroy() {
  VTRefBehaviour::_OnDestroy();
  // Unregisters by the remembered id, the same one Init registered with.
  if (listenedItem != 0 && state::PlayerBagMgr::HasInstance()) {
    state::PlayerBagMgr::Instance()->Unregister(this, listenedItem);
  }
}

void VTPlayerBagItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTPlayerBagItem>([](engine::ComponentDescriber<VTPlayerBagItem>& d) {
    d.Method("OnFunction", &VTPlayerBagItem::OnFunction);
  });
}

}  // namespace vt::ui
