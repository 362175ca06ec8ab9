/*
 * Fills the background panel that screens share from its record: backdrop, title, back buttons,
 * frame and the counters on both sides. `_OnInit` drives this once a record is bound, and other
 * code can then add, update or remove single counters on the right. Parts are found by id in the
 * table from `RefData`, and fetches are guarded by `Exist`, so a template may lack some of them.
 * The two counter lists own the link to the cloned objects and must change together with them. The
 * panel is pooled, so `OnPoolPush` destroys the counters before it goes back.
 */
#include "ui/framework/screens/vt_ui_background.h"

#include "app/config/const_dict.h"
#include "app/config/vt_device_info.h"
#include "base/utf16.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/input/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/widgets/vt_player_attribute_item.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/pral_text.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {

using Base = core::VTRefDataBaseExtension;
using Ext = VTRefDataExtension;

void VTUIBackground::_OnInit() {
  core::VTRefThriftPoolBehaviour<data::VTUIBackgroundData>::_OnInit();
  const Ptr<data::VTUIBackgroundData>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  SetBackground(record->BackgroundImage());
  SetTitle(record->Title().Str());
  // Each scene gets its own block of 10000 guide ids: scene 12 gives 120000 plus the suffix.
  SetCloseButtons(record->SceneId() * 10000 + kBackGuideSuffix);
  // The flag tells that the field was set and the second test that it is not null; the rectangle
  // is dereferenced below, so both are needed.
  if (record->__isset.frameworkInfo && record->FrameworkInfo()) {
    Base::SetVisibleX(*table, Frame, true);
    if (table->Exist(Frame)) {
      if (Ref<UIWidget> frame = table->GetEngineElement<UIWidget>(Frame)) {
        SetRect(*frame, *record->FrameworkInfo());
      }
    }
  } else {
    // Hidden explicitly, because a reused panel may still show the frame of an earlier record.
    Base::SetVisibleX(*table, Frame, false);
  }
  FillCounters(*record);
}

void VTUIBackground::FillCounters(const data::VTUIBackgroundData& record) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (record.__isset.leftAttributes && record.LeftAttributes()) {
    Base::SetVisibleX(*table, LeftGroup, true);
    for (const Ptr<data::VTPlayerAttribute>& attribute : record.LeftAttributes()) {
      if (!attribute) continue;
      // An attribute may name its own template: prefab id 0 clones `LeftCounter`, while 57 clones
      // element 57. The right side uses `RightCounter` for all of its attributes.
      const int from = attribute->PrefabId() != 0 ? attribute->PrefabId() : LeftCounter;
      if (!table->Exist(from) || !table->Exist(LeftGroup)) continue;
      Ref<VTPlayerAttributeItem> counter =
          Base::Instantiate<VTPlayerAttributeItem>(*table, LeftGroup, from);
      if (!counter) continue;
      counter->SetConfigure(attribute);
      leftAttributes.push_back(counter);
    }
    Ext::Reposition(*table, LeftGroup);
  } else {
    Base::SetVisibleX(*table, LeftGroup, false);
  }
  // Without right attributes only the group is hidden; its counters stay in the list for a later
  // record.
  if (!record.__isset.rightAttributes || !record.RightAttributes()) {
    Base::SetVisibleX(*table, RightGroup, false);
    return;
  }
  Base::SetVisibleX(*table, RightGroup, true);
  // The counters of an earlier record are used again, the missing ones made, the others hidden.
  const List<Ptr<data::VTPlayerAttribute>>& attributes = record.RightAttributes();
  // `k` is the slot being filled. With three counters and two attributes, slots 0 and 1 are
  // configured again, `k` ends at 2 and the last loop hides slot 2. With one counter and three
  // attributes, slot 0 is reused and slots 1 and 2 are made.
  std::size_t k = 0;
  for (const Ptr<data::VTPlayerAttribute>& attribute : attributes) {
    // An empty slot, or one with another kind of counter, gives null here. The new counter is then
    // inserted before it, and the old entry moves back one place, to be hidden at the end unless a
    // later attribute takes it.
    Ref<VTPlayerAttributeItem> counter =
        k < rightAttributes.size() ? RefCast<VTPlayerAttributeItem>(rightAttributes[k]) : nullptr;
    if (!counter) {
      // Leaves the loop rather than the method, so the surplus counters are still hidden and the
      // group is still laid out.
      if (!table->Exist(RightCounter) || !table->Exist(RightGroup)) break;
      counter = Base::Instantiate<VTPlayerAttributeItem>(*table, RightGroup, RightCounter);
      if (!counter) break;
      // Each pass leaves slot `k` filled before `k` grows, so `k` is at most the size and the
      // insert position is valid.
      rightAttributes.insert(rightAttributes.begin() + static_cast<std::ptrdiff_t>(k), counter);
    }
    // A reused counter may have been switched off by an earlier, shorter record.
    core::SceneObjectExtension::SetActiveSafe(counter->Object(), true);
    counter->SetConfigure(attribute);
    ++k;
  }
  for (; k < rightAttributes.size(); ++k) {
    if (rightAttributes[k])
      core::SceneObjectExtension::SetActiveSafe(rightAttributes[k]->Object(), false);
  }
  Ext::Reposition(*table, RightGroup);
}

// Maps a resource type to the attribute id its counter shows, with 0 as the fallback for a type
// the dictionary lacks.
int32_t VTUIBackground::AttributeOf(const messages::VTQ_ResourceResponse& data) {
  return app::ConstDict::Instance()->GetI32DictValue(kCurrencyAttributes, data.Type(), 0);
}

// Clones a template into the right group and returns its behaviour, or null when the template or
// the group is missing. The clone is not entered in `rightAttributes`; the caller must do that, or
// `ClearCounters` will not destroy it.
Ref<core::VTRefBehaviour> VTUIBackground::AddCounter(int templateId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(templateId) || !table->Exist(RightGroup)) return nullptr;
  Ref<engine::SceneObject> clone =
      Base::Instantiate(*table, table->GetEngineElementTransform(RightGroup), templateId);
  if (!clone) return nullptr;
  Base::SetVisibleX(*table, RightGroup, true);
  // New counters go to the front of the group but to the back of the list: adding A and then B
  // leaves the children as B, A and the list as A, B. Don't use a list index as a sibling index.
  clone->GetTransform().SetSiblingIndex(0);
  return clone->GetComponent<core::VTRefBehaviour>();
}

// Updates the counters that already show this resource, and makes one only if there is none, so
// repeated calls add no duplicates.
void VTUIBackground::AddRightAttribute(AttributeType type,
                                       const Ptr<messages::VTQ_ResourceResponse>& data) {
  Ref<core::IVTRefData> table = RefData();
  if (!data || !table) return;
  if (type == AttributeType::PlayerAttribute) {
    const int32_t id = AttributeOf(*data);
    auto configure = [id](VTPlayerAttributeItem& counter) {
      auto config = MakePtr<data::VTPlayerAttribute>();
      config->SetAttributeId(id);
      counter.SetConfigure(config);
    };
    bool found = false;
    for (const Ref<core::VTRefBehaviour>& counter : rightAttributes) {
      auto item = RefCast<VTPlayerAttributeItem>(counter);
      if (item && static_cast<int32_t>(item->attribute) == id) {
        configure(*item);
        found = true;
      }
    }
    // An update in place changes no counter's place in the group, so the layout step is skipped.
    if (found) return;
    auto made = RefCast<VTPlayerAttributeItem>(AddCounter(RightCounter));
    if (!made) return;
    configure(*made);
    rightAttributes.push_back(made);
  } else if (type == AttributeType::BagItem) {
    // Bag counters are told apart by item id, so a response without item detail cannot be matched
    // and is ignored.
    if (!data->ItemDetail()) return;
    bool found = false;
    for (const Ref<core::VTRefBehaviour>& counter : rightAttributes) {
      auto item = RefCast<VTPlayerBagItem>(counter);
      if (item && item->Response() && item->Response()->ItemDetail() &&
          item->Response()->ItemDetail()->ItemId() == data->ItemDetail()->ItemId()) {
        item->Init(data);
        found = true;
      }
    }
    if (found) return;
    auto made = RefCast<VTPlayerBagItem>(AddCounter(BagCounter));
    if (!made) return;
    made->Init(data);
    rightAttributes.push_back(made);
  } else {
    return;
  }
  Ext::Reposition(*table, RightGroup);
}

// Removes the first matching counter and destroys its object at once; with no match nothing
// changes.
void VTUIBackground::RemoveRightAttribute(AttributeType type,
                                          const Ptr<messages::VTQ_ResourceResponse>& data) {
  Ref<core::IVTRefData> table = RefData();
  if (!data || !table) return;
  for (auto it = rightAttributes.begin(); it != rightAttributes.end(); ++it) {
    bool match = false;
    if (type == AttributeType::PlayerAttribute) {
      auto item = RefCast<VTPlayerAttributeItem>(*it);
      match = item && static_cast<int32_t>(item->attribute) == AttributeOf(*data);
    } else if (type == AttributeType::BagItem) {
      auto item = RefCast<VTPlayerBagItem>(*it);
      // Compares the response object itself, not the item id as `AddRightAttribute` does, so the
      // caller must pass the very response the counter holds; an equal copy does not match.
      match = item && item->Response() == data;
    }
    if (!match) continue;
    // Copied before the erase, which invalidates `it`; the object is still needed for the destroy
    // call, and the method returns without touching the iterator again.
    Ref<core::VTRefBehaviour> counter = *it;
    rightAttributes.erase(it);
    counter->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&counter->Object()));
    Ext::Reposition(*table, RightGroup);
    return;
  }
}

// Finds a bag counter by the identity of its response; attribute counters are passed over, and
// null means no match.
Ref<engine::SceneObject> VTUIBackground::GetRightAttributeItem(
    const Ptr<messages::VTQ_ResourceResponse>& data) {
  for (const Ref<core::VTRefBehaviour>& counter : rightAttributes) {
    auto item = RefCast<VTPlayerBagItem>(counter);
    if (item && item->Response() == data) return Ref<engine::SceneObject>(&item->Object());
  }
  return nullptr;
}

// Destroys the cloned objects from last to first, then empties the lists, so that no entry refers
// to a destroyed object.
void VTUIBackground::ClearCounters() {
  for (auto it = leftAttributes.rbegin(); it != leftAttributes.rend(); ++it) {
    if (*it) (*it)->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&(*it)->Object()));
  }
  leftAttributes.clear();
  for (auto it = rightAttributes.rbegin(); it != rightAttributes.rend(); ++it) {
    if (*it) (*it)->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&(*it)->Object()));
  }
  rightAttributes.clear();
}

// Shows at most one of the two close buttons. A device with a back button on the window gets
// neither; otherwise the left one is shown where the device supports it, and the plain one
// elsewhere. Only the shown button receives the guide id.
void VTUIBackground::SetCloseButtons(int guide) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (app::VTDeviceInfo::IsSupportWindowBackButton()) {
    Base::SetVisibleX(*table, CloseButton, false);
    Base::SetVisibleX(*table, LeftCloseButton, false);
    return;
  }
  bool left = app::VTDeviceInfo::IsSupportLeftBackButton();
  int shown = left ? LeftCloseButton : CloseButton;
  Base::SetVisibleX(*table, left ? CloseButton : LeftCloseButton, false);
  Base::SetVisibleX(*table, shown, true);
  if (table->Exist(shown)) {
    if (Ref<VTUIEventTrigger> button = table->GetEngineElement<VTUIEventTrigger>(shown)) {
      button->SetGuid(guide);
    }
  }
}

void VTUIBackground::SetTitle(const std::string& title) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(TitleLabel)) return;
  // An empty title hides the whole element, plate included, and leaves the old text in place out
  // of sight.
  Base::SetVisibleX(*table, TitleLabel, !title.empty());
  if (title.empty()) return;
  // The title is a label, or a plate that holds its label.
  Ref<engine::SceneObject> plate = table->GetEngineElementSceneObject(TitleLabel);
  Ref<UILabel> label = plate ? plate->GetComponentInChildren<UILabel>() : nullptr;
  if (label) label->SetTextProperty(title);
}

void VTUIBackground::SetBackground(int backgroundImage) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Image id 0 selects the plain backdrop; any other id shows the image element and loads that
  // texture into it.
  bool image = backgroundImage != 0;
  Base::SetVisibleX(*table, PlainBackground, !image);
  Base::SetVisibleX(*table, BackgroundImage, image);
  if (image) Ext::SetTexture(*table, BackgroundImage, backgroundImage);
  int coloured = image ? BackgroundImage : PlainBackground;
  // The colour comes from the bound record and not from the argument, so a record must be bound
  // before this call for a tint to apply. It goes to whichever backdrop was just shown.
  const Ptr<data::VTUIBackgroundData>& record = VTThriftData();
  if (record && record->__isset.backgroundColor && table->Exist(coloured)) {
    Ext::SetColor(*table, coloured,
                  PralText::ParseColor(ToUtf16(record->BackgroundColor().Str()), 0));
  }
}

// Applies only the fields that are set; the others keep the widget's present values. Positions and
// scale come in thousandths, so an x of 1500 becomes 1.5, while width and height are passed on as
// they are.
void VTUIBackground::SetRect(UIWidget& w, const data::VTUIRect& data) {
  engine::Transform& t = w.GetTransform();
  if (data.__isset.x || data.__isset.y || data.__isset.z) {
    glm::dvec3 p = t.LocalPosition();
    if (data.__isset.x) p.x = data.X() / 1000.0;
    if (data.__isset.y) p.y = data.Y() / 1000.0;
    if (data.__isset.z) p.z = data.Z() / 1000.0;
    t.SetLocalPosition(p);
  }
  if (data.__isset.w) w.SetWidth(data.W());
  if (data.__isset.h) w.SetHeight(data.H());
  if (data.__isset.s) {
    glm::vec3 scale = t.LocalScale();
    // The factor multiplies the scale the widget already has: 500 turns 0.8 into 0.4. Depth is
    // left alone.
    float factor = static_cast<float>(data.S()) / 1000.0f;
    t.SetLocalScale({scale.x * factor, scale.y * factor, scale.z});
  }
}

void VTUIBackground::DisableBackgroundCloseEvent() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Either backdrop may be the one in use, so the colliders of both are switched off; the pictures
  // stay visible.
  for (int id : {BackgroundImage, PlainBackground}) {
    if (!table->Exist(id)) continue;
    if (Ref<engine::Collider> collider = table->GetEngineElement<engine::Collider>(id)) {
      collider->SetEnabled(false);
    }
  }
}

void VTUIBackground::PlayAnimOn(Callback<void()> action) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(OpenAnimation)) {
    // The animation gets an empty callback, since `action` does not wait for it and runs right
    // after the start.
    Ext::StartAnimation(*table, OpenAnimation, true, true, Unbound<void()>([] {}));
  }
  if (action) action();
}

void VTUIBackground::PlayAnimOff(Callback<void()> action) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(CloseAnimation)) {
    // When the fade ends, the faded part is made opaque again for the next use. The table is
    // fetched anew because the callback runs later. `action` runs at once here too, so a caller
    // must not take it as the end of the animation.
    Ext::StartAnimation(*table, CloseAnimation, true, true, Bind(this, [this] {
      Ref<core::IVTRefData> own = RefData();
      if (own && own->Exist(FadedPart)) Ext::SetAlpha(*own, FadedPart, 1);
    }));
  }
  if (action) action();
}

void VTUIBackground::OnPoolPop() {
  core::VTRefThriftPoolBehaviour<data::VTUIBackgroundData>::OnPoolPop();
  Ref<core::IVTRefData> table = RefData();
  // Restores full alpha on reuse as well, for a panel that was pooled before its closing animation
  // reached its callback.
  if (table && table->Exist(FadedPart)) Ext::SetAlpha(*table, FadedPart, 1);
}

void VTUIBackground::OnPoolPush() {
  // Counters and buttons are reset before the base class puts the panel away, so the next screen
  // does not inherit them; the 0 replaces the last screen's guide id on the shown button.
  ClearCounters();
  SetCloseButtons(0);
  core::VTRefThriftPoolBehaviour<data::VTUIBackgroundData>::OnPoolPush();
}

void VTUIBackground::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTUIBackground>([](engine::ComponentDescriber<VTUIBackground>& d) {
    // The registered names are plain strings, so renaming a method in code does not change the
    // name it is found by.
    d.Method("OnBack", &VTUIBackground::OnBack).Method("OnHelp", &VTUIBackground::OnHelp);
  });
}

}  // namespace vt::ui
