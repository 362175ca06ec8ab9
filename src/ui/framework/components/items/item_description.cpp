/*
 * Fills the floating panel that describes a tapped item, and its variant with a row of generals'
 * icons. Both Init overloads go through BindCopy, which loads a pooled ItemCellView; the texts
 * come from the tapped cell at once or from the copy when it arrives, and the icon's table row
 * steps in when the description is empty. ShowGenerals works in two phases: it loads a fixed set
 * of icons one by one and files them in the reference table, then binds them to the entries and
 * lays out the row. Close plays the closing animation if the template has one, destroys the
 * panel's object and then calls OnClose.
 */
#include "ui/framework/components/items/item_description.h"

#include <algorithm>

#include "app/managers/resource_des_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "state/player_bag_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/controls/ui_wrap_content.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
namespace {

using Ext = VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using components::Consts;

constexpr int kOwnedText = 7050;
constexpr int kHaveNeedText = 1005;
constexpr int kIconCountHolder = 12;
constexpr int kIconLabelSource = 2;
constexpr int kIconDrag = 22;
// The box of the have/need count on a card: it reaches left over the square.
constexpr int kCountWidth = 80;
constexpr int kIconLevel = 4;
constexpr glm::vec4 kCountOutline{0.12f, 0.10f, 0.09f, 1.0f};
constexpr int kCountHeight = 24;

}  // namespace

void ItemDescription::_OnEable() {
  VTRefComponentView::_OnEable();
  // Only some of the description templates open with an animation.
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OpenAnimation)) {
    Ext::StartAnimation(*table, OpenAnimation, true, false, nullptr, 1);
  }
}

// The tapped cell already has its texts, so they are copied at once and BindCopy is told not to
// write them. The icon goes along for a cell without a response, whose copy could not take one
// from the record.
void ItemDescription::Init(ItemCellView& cell) {
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetText(*table, NameLabel, cell.ItemName());
    Ext::SetText(*table, DescLabel, cell.ItemDesc());
  }
  BindCopy(cell.Response(), cell.ItemIcon(), false);
  // The label is read back instead of the cell's string, so a template without that label and an
  // empty description both lead to Fallback.
  const std::string* desc = RefData() ? Ext::GetText(*RefData(), DescLabel) : nullptr;
  if (desc == nullptr || desc->empty()) Fallback(cell.ItemIcon());
}

// Here there is no cell to copy from, so the name and description wait until the loaded copy has
// worked them out from the record.
void ItemDescription::Init(const Ptr<protocol::TBase>& record) {
  BindCopy(record, 0, true);
}

// The cell arrives through a callback, so nothing that depends on the copy may be read right after
// this returns. The owned count is filled in there too, for both Init overloads.
void ItemDescription::BindCopy(const Ptr<protocol::TBase>& record, int32_t sourceIcon,
                               bool writeTexts) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<ItemDescription> self(this);
  core::VTRefDataBaseExtension::InstantiatePoolUnitRef<ItemCellView, Ptr<protocol::TBase>>(
      *this, CellParent, ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType, record,
      [self, sourceIcon, writeTexts](ItemCellView& copy, const Ptr<protocol::TBase>& shown) {
        // The load can finish after the panel has gone, so the reference is tested before anything
        // is written.
        if (!self) return;
        copy.SetMode(ItemCellView::Mode::Simple);
        copy.SetResponse(shown);
        copy.SetScale(1);
        copy.ShowExpandStrTag(false);
        // The panel tells the description in its own text; under the cell it would say it twice.
        if (Ref<core::IVTRefData> parts = copy.RefData();
            parts && parts->Exist(ItemCellView::DescLabel)) {
          core::VTRefDataBaseExtension::SetVisible(*parts, ItemCellView::DescLabel, false);
        }
        // With no record, SetResponse has nothing to take an icon from. It is set afterwards from
        // the source cell, or to 0 when the panel was opened from a record.
        if (!shown) copy.SetItemIcon(sourceIcon);
        if (writeTexts) {
          if (Ref<core::IVTRefData> t = self->RefData()) {
            Ext::SetText(*t, NameLabel, copy.ItemName());
            Ext::SetText(*t, DescLabel, copy.ItemDesc());
            if (copy.ItemDesc().empty()) self->Fallback(copy.ItemIcon());
          }
        }
        // A record of another type casts to null, and ShowCountTip then returns without touching
        // the owned label.
        self->ShowCountTip(PtrCast<messages::VTQ_ResourceResponse>(shown));
      });
}

// Replaces the name as well as the description when the icon has a table row. Without a row both
// labels keep what they had.
void ItemDescription::Fallback(int32_t icon) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (auto row = app::ResourseDesManager::Instance()->GetItemByIconId(icon)) {
    Ext::SetText(*table, NameLabel, row->IdName().Str());
    Ext::SetText(*table, DescLabel, row->Description().Str());
  }
}

// The first source that applies wins: the equipment count, then the bag by resource id, then the
// currency by kind. A record with Resource_id 0 and Type 1 thus reads the currency mapped to kind
// 1, and one with both at 0 counts as nothing owned.
void ItemDescription::ShowCountTip(const Ptr<messages::VTQ_ResourceResponse>& record) {
  if (!record) return;
  int64_t owned = 0;
  if (auto equipment = record->WuqiDetail()) {
    owned = ItemCellView::EquipmentCount(equipment->Type(), equipment->Id());
  } else if (record->Resource_id() > 0) {
    owned = state::PlayerBagMgr::Instance()->GetItemNumByK2(record->Resource_id());
  } else if (record->Type() > 0) {
    auto attribute =
        state::PlayerMgr::GetAttributeType(ItemCellView::CurrencyAttribute(record->Type()));
    if (attribute != messages::PlayerAttribute::account_id) {
      owned = state::PlayerMgr::Instance()->GetAttributeI64(attribute);
    }
  }
  // A count of 0 writes an empty text instead of "0", which also clears what an earlier record
  // left in the label.
  std::string text =
      owned > 0 ? components::ConstFormat(kOwnedText, app::Utils::GetValString(owned)) : "";
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetText(*table, OwnedLabel, text);
}

// The panel may be destroyed before this returns, since finish runs at once when there is no
// closing animation to play. Callers must not touch the panel afterwards.
void ItemDescription::Close() {
  Ref<core::IVTRefData> table = RefData();
  auto finish = Bind(this, [this] {
    // The callback is copied to a local first, because destroying the object takes this component
    // and its OnClose member with it. It runs last, so the listener finds the panel already gone.
    Callback<void()> closed = OnClose;
    Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&Object()));
    if (closed) closed();
  });
  if (!table || !table->Exist(CloseAnimation)) return finish();
  Ext::StartAnimation(*table, CloseAnimation, true, false, finish, 1);
}

void ItemDescription::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ItemDescription>([](engine::ComponentDescriber<ItemDescription>& d) {
    d.Method("Close", &ItemDescription::Close);
  });
}

// With the generals. ------------------------------------------------------------------------

void ItemGeneralDescription::InstantiatePoolObject(
    int maxCount, std::function<void(VTGeneralIconItem&, int)> onInst,
    std::function<void()> onFinish) {
  // Counts down to the end of the chain: a call with 6 hands onInst the indices 5, 4, 3, 2, 1 and
  // 0, and the call with 0 reports the finish.
  if (maxCount == 0) {
    if (onFinish) onFinish();
    return;
  }
  auto loader = core::VTServices::Find<core::IResourceLoader>();
  // Without a loader neither callback runs, so the row stays empty and unbound.
  if (!loader) return;
  core::IResourceLoader::Request request;
  request.id = ItemViewer::kIconCard;
  request.resType = VTRefDataExtension::kUIComponentResType;
  request.priority = 50;
  request.parent = Ref<engine::Transform>(&GetTransform());
  loader->Load(request, Bind(this, [this, maxCount, onInst, onFinish](core::PoolUnitResult made) {
                 // A failure skips onFinish as well. In ShowGenerals that leaves the icons loaded
                 // so far without their entries, because binding happens only in the finish step.
                 if (made.error || !made.object || !onInst) return;  // the chain stops here
                 Ref<VTGeneralIconItem> icon = made.object->GetComponent<VTGeneralIconItem>();
                 if (!icon) return;
                 onInst(*icon, maxCount - 1);
                 // The next load starts after onInst has dealt with this icon, so one chain has a
                 // single request pending at a time.
                 InstantiatePoolObject(maxCount - 1, onInst, onFinish);
               }));
}

void ItemGeneralDescription::ShowGenerals(const std::vector<ItemViewer::WeaponCostItem>& list) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Shared, because the row's scroll callback keeps reading the entries long after this call, when
  // the caller's list may be gone.
  auto entries = std::make_shared<std::vector<ItemViewer::WeaponCostItem>>(list);
  InstantiatePoolObject(
      kIcons,
      [this](VTGeneralIconItem& icon, int index) {
        Ref<core::IVTRefData> own = RefData();
        if (!own) return;
        // Filed under 100 to 105, which is how the finish step finds each icon again by its index.
        own->SetElement(kFirstIcon + index, Ref<engine::Component>(&icon));
        core::TransformExtension::Default(icon.GetTransform(),
                                          own->GetEngineElementTransform(kIconRow), true);
        icons.push_back(Ref<VTGeneralIconItem>(&icon));
        // The tip is dark: the names under the icons take the colours that read on ink.
        icon.SetOnInk(true);
        if (Ref<core::IVTRefData> iconTable = icon.RefData()) {
          BaseExt::SetVisible(*iconTable, kIconDrag, true);
          if (iconTable->Exist(kIconCountHolder)) {
            if (Ref<UILabel> label =
                    BaseExt::Instantiate<UILabel>(*iconTable, kIconCountHolder, kIconLabelSource)) {
              // The clone keeps the name's layout (a strip anchored below the square): it
              // drops those anchors and takes the holder's box, the line under the name, wide
              // enough for the have and the need, centred under the card.
              label->SetAnchor(Ref<engine::Transform>());
              label->SetPivot(Pivot::Center);
              // The box has a minimum of 80: a holder 60 wide still gives 80, one 110 wide gives
              // 110.
              int width = kCountWidth;
              if (engine::Transform* holder =
                      iconTable->GetEngineElementTransform(kIconCountHolder)) {
                if (Ref<UIWidget> box = holder->Object().GetComponent<UIWidget>()) {
                  width = std::max(width, box->width());
                }
              }
              label->SetDimensions(width, kCountHeight);
              label->GetTransform().SetLocalPosition({0, 0, 0});
              // Drawn with the card's figures, as the level is.
              if (Ref<UILabel> level = iconTable->GetEngineElement<UILabel>(kIconLevel)) {
                label->SetDepth(level->depth());
              }
              label->SetOverflowEllipsis(false);
              label->SetOverflowMethod(UILabel::Overflow::ShrinkContent);
              label->SetAlignment(UILabel::Alignment::Center);
              label->SetColor(components::kWhite);
              // Outlined in ink, so that it reads over any portrait.
              label->SetEffectStyle(UILabel::Effect::Outline);
              label->SetEffectColor(kCountOutline);
              // Written with blanks for now, so the clone does not show the name it was copied
              // from; the finish step puts the numbers in.
              label->SetTextProperty(components::ConstFormat(kHaveNeedText, "", ""));
              // The clone hangs on a pooled icon that the panel did not create, so the panel keeps
              // track of it and destroys it itself in _OnDestroy.
              labels.push_back(label);
            }
          }
        }
      },
      [this, entries] {
        Ref<core::IVTRefData> own = RefData();
        if (!own) return;
        int count = static_cast<int>(entries->size());
        // An icon shows entry r of the list, as the row scrolls or at once.
        auto bind = [entries](VTGeneralIconItem& icon, int r) {
          // The row may ask for an index past the entries; the icon then keeps what it shows.
          if (r < 0 || r >= static_cast<int>(entries->size())) return;
          const auto& entry = (*entries)[static_cast<size_t>(r)];
          if (entry.VTGeneralItem && entry.VTGeneralItem->Data()) {
            icon.SetGeneral(entry.VTGeneralItem->Data(), false);
          }
          Ref<core::IVTRefData> iconTable = icon.RefData();
          engine::Transform* holder =
              iconTable ? iconTable->GetEngineElementTransform(kIconCountHolder) : nullptr;
          // The count label is reached as the holder's first child, where the loading step put the
          // clone. An icon without one still gets its general.
          if (holder == nullptr || holder->ChildCount() == 0) return;
          if (Ref<UILabel> label = holder->GetChild(0).Object().GetComponent<UILabel>()) {
            label->SetTextProperty(
                components::ConstFormat(kHaveNeedText, entry.HaveNumber, entry.Number));
          }
        };
        if (Ref<UIWrapContent> wrap = own->GetEngineElement<UIWrapContent>(kIconRow)) {
          wrap->minIndex = 0;
          // Inclusive bounds: three entries give 0 to 2.
          wrap->maxIndex = count - 1;
          // The callback holds a copy of bind, and through it the shared entries, but not the
          // panel.
          wrap->onInitializeItem = Unbound<void(const Ref<engine::SceneObject>&, int, int)>(
              [bind](const Ref<engine::SceneObject>& go, int, int realIndex) {
                if (!go) return;
                if (Ref<VTGeneralIconItem> icon = go->GetComponent<VTGeneralIconItem>()) {
                  // The row can report an index below zero depending on the scroll direction; its
                  // size is the entry, so -2 and 2 both show entry 2.
                  bind(*icon, realIndex < 0 ? -realIndex : realIndex);
                }
              });
        }
        for (int i = 0; i < kIcons; ++i) {
          Ref<VTGeneralIconItem> icon = own->GetEngineElement<VTGeneralIconItem>(kFirstIcon + i);
          if (!icon) continue;
          // The icons were loaded with the last index first, so their order under the row is put
          // right here, before the row sorts its children.
          icon->GetTransform().SetSiblingIndex(i);
          // With three entries, icons 0 to 2 are shown and bound and 3 to 5 are switched off.
          icon->Object().SetActive(i < count);
          if (i < count) bind(*icon, i);
        }
        // The icons came after the row first laid out its children: it places them now.
        // The spare icons stay out of the row: its culling would wake them, blank.
        if (Ref<UIWrapContent> wrap = own->GetEngineElement<UIWrapContent>(kIconRow)) {
          // Set before the sort, so that the spare icons switched off above are already left out
          // when the row lays out its children.
          wrap->hideInactive = true;
          wrap->SortBasedOnScrollMovement();
          PlaceIconRow(*wrap, count);
        }
      });
}

void ItemGeneralDescription::PlaceIconRow(UIWrapContent& row, int count) {
  engine::Transform* view = row.GetTransform().Parent();
  Ref<UIPanel> panel = view ? view->Object().GetComponent<UIPanel>() : nullptr;
  // Without a panel on the parent there is no view width to measure against, so the row stays
  // where it is.
  if (!panel) return;
  // The icons lie at whole item steps from the row's origin. A row that fits the view stands
  // centred in it, under the tip's centred item and description; a longer one, which scrolls,
  // starts at the view's left edge.
  const float viewWidth = panel->GetViewSize().x;
  const float step = static_cast<float>(row.itemSize);
  const float rowWidth = step * static_cast<float>(count);
  // The result is the centre of the first icon. With a step of 100 and a view of 620, three icons
  // give (100 - 300) / 2 = -100, so they stand at -100, 0 and 100. Eight are 800 wide and do not
  // fit: (100 - 620) / 2 = -260, which puts the first icon's left side at -310, the view's edge.
  const float first = rowWidth <= viewWidth ? (step - rowWidth) / 2.0f : (step - viewWidth) / 2.0f;
  // The place is read first so that only x changes and the template's height and depth are kept.
  glm::dvec3 place = row.GetTransform().LocalPosition();
  place.x = first;
  row.GetTransform().SetLocalPosition(place);
}

// Removes the cloned count labels before the base teardown, so that the pooled icons do not carry
// them into their next use. A label that has already gone with its icon is skipped.
void ItemGeneralDescription::_OnDestroy() {
  for (const Ref<UILabel>& label : labels) {
    if (label) label->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&label->Object()));
  }
  labels.clear();
  ItemDescription::_OnDestroy();
}

// Registers the type on its own, since the inherited Describe registers ItemDescription alone.
void ItemGeneralDescription::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ItemGeneralDescription>(
      [](engine::ComponentDescriber<ItemGeneralDescription>& d) {
        d.Method("Close", &ItemGeneralDescription::Close);
      });
}

}  // namespace vt::ui
