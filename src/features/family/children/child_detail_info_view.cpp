/*
 * Fills a read-only view of one child, with a head and tabbed pages. Init pairs the tab buttons
 * with their pages, writes the head, then presses the basic tab, so the first page opens along the
 * same path as a tap. ButtonClick hides the pages, shows the tab's own and fills it from _current.
 * The bonus page is written at each click, while the ability and soul pages are skipped once they
 * have rows. Those two share _descDatas as working space, which FillRows turns into rows.
 */
#include "features/family/children/child_detail_info_view.h"

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/family/children/child_basic_panel.h"
#include "features/family/children/child_right_panel.h"
#include "features/generals/not_own/general_not_own_desc_item.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "protocol/general/skill.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/screens/navigation_view.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::family {
namespace {

using Ext = ui::VTRefDataExtension;
using messages::UpdateGeneralAttributeResponse;

constexpr int kSkillIconPriority = 50;
constexpr std::size_t kSoulParts = 4;
// The name label of the half-body card.
constexpr int kCardName = 2;

// Text that is no 32-bit number counts as 0, so a malformed icon or type field does not stop the
// row from being filled.
int32_t Number(const std::string& text) {
  return TryParseInt32(text).value_or(0);
}

// Names and texts of other players are shown as typed: no markup of theirs takes effect.
void SetTyped(core::IVTRefData& table, int id, const std::string& text) {
  Ext::SetText(table, id, text);
  if (Ref<ui::UILabel> label =
          table.Exist(id) ? table.GetEngineElement<ui::UILabel>(id) : nullptr) {
    label->SetSupportEncoding(false);
  }
}

}  // namespace

std::vector<ChildDetailInfoView::DescData> ChildDetailInfoView::SoulEntries(
    const std::string& soulText) {
  return generals::ParseDescLines(soulText, kSoulParts);
}

// Tabs are looked up from id 100 upward and the search ends at the first id that is absent or has
// no navigation item, so tab ids must have no gaps: without 101, tab 102 is never bound.
void ChildDetailInfoView::BindButton() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Each Init binds again, and without this the tabs would be listed twice.
  btnMap.clear();
  for (int id = FirstTab; id <= LastTab; ++id) {
    if (!table->Exist(id)) break;
    Ref<ui::UINavigationItem> tab = table->GetEngineElement<ui::UINavigationItem>(id);
    if (!tab) break;
    tab->OnItemClick = Bind(this, &ChildDetailInfoView::ButtonClick);
    // The index is the element id itself, which lets OpenDefulatPanel and ButtonClick compare it
    // with the Tab values.
    tab->SetIndex(id);
    // A page's id is its tab's id plus 100, so tab 101 owns page 201. A tab without a page is
    // still listed, with null, and clicking it leaves the pages hidden.
    btnMap.emplace_back(tab, table->Exist(id + PageOffset)
                                 ? table->GetEngineElement<core::IVTRefData>(id + PageOffset)
                                 : nullptr);
  }
}

// With a null child the tabs are bound, but the head stays as it was and no tab is opened.
void ChildDetailInfoView::Init(const Ptr<messages::VTQ_GeneralResponse>& child) {
  BindButton();
  _current = child;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !child) return;
  if (Ref<core::IVTRefData> head =
          table->Exist(Head) ? table->GetEngineElement<core::IVTRefData>(Head) : nullptr) {
    if (head->Exist(HeadCard)) {
      if (auto card = head->GetEngineElement<ui::VTGeneralChildImageItem>(HeadCard)) {
        card->SetGeneral(child, false);
        // The card writes the name too; it is shown as typed there as well.
        if (Ref<core::IVTRefData> parts = card->RefData()) {
          if (parts->Exist(kCardName)) {
            if (auto label = parts->GetEngineElement<ui::UILabel>(kCardName)) {
              label->SetSupportEncoding(false);
            }
          }
        }
      }
    }
    // The first skill in the list belongs to the head; the ability page lists the ones after it.
    if (child->ListResponse() && !child->ListResponse().Empty() && child->ListResponse()[0]) {
      const auto& innate = child->ListResponse()[0];
      SetTyped(*head, HeadSkillDesc, innate->Desc().Str());
      Ext::SetTexture(*head, HeadSkillIcon, innate->Skill_icon(), Ext::kTextureUIImage, nullptr,
                      kSkillIconPriority);
    }
    Ext::SetText(*head, HeadPower, std::to_string(child->General_fighting_capacity_long()));
    SetTyped(*head, HeadName, child->Name().Str());
  }
  // Comes last because the press leads to ButtonClick, which needs both btnMap and _current in
  // place.
  OpenDefulatPanel(BasicTab);
}

// Presses the first tab whose index matches; an id that was not bound changes nothing.
void ChildDetailInfoView::OpenDefulatPanel(int tabId) {
  for (const auto& [tab, page] : btnMap) {
    (void)page;
    // Through the tab's own button, as a tap: it lights the tab and runs its click.
    if (tab && tab->Index() == tabId) return tab->OnSelectionToggle();
  }
}

void ChildDetailInfoView::ButtonClick(Ref<ui::UINavigationItem> tab) {
  if (!tab) return;
  for (const auto& [button, page] : btnMap) {
    (void)button;
    // Hiding comes before showing, so at most the clicked tab's page is left active, whichever was
    // open before.
    if (page) page->Object().SetActive(false);
  }
  Ref<core::IVTRefData> page;
  for (const auto& [button, shown] : btnMap) {
    if (button == tab) page = shown;
  }
  if (page) page->Object().SetActive(true);
  // The page has already been switched at this point; without a child it is just not filled.
  if (!page || !_current) return;
  switch (tab->Index()) {
    case BasicTab: {
      Ext::SetText(*page, PageLevel, std::to_string(_current->Level()));
      ShowChildKind(*page, *_current, PageClan, PageCategory, PageCategorySprite);
      if (!_current->AttributeList()) return;
      Ext::UpdateListRef<ui::AttributeLabelItem, Ptr<UpdateGeneralAttributeResponse>>(
          *page, RowParent, RowTemplate, labelItems, _current->AttributeList(),
          [](ui::AttributeLabelItem& row, const Ptr<UpdateGeneralAttributeResponse>& entry) {
            if (!entry) return;
            row.SetName(
                ui::ViewUtils::GetAttributeName(static_cast<int8_t>(entry->Attribute_id())) + ":");
            row.SetValue("+" + AttributeValueText(*entry));
          },
          nullptr, nullptr, true);
      return;
    }
    case AbilityTab: {
      // Rows already present mean that the page was filled on an earlier click, and it is left as
      // it is.
      if (!_abilityRows.empty()) return;
      const auto& skills = _current->ListResponse();
      // Entry 0 is in the head, so a list of one skill has nothing for this page.
      if (!skills || skills.Count() < 2) return;
      _descDatas.clear();
      // Three skills give two rows, from entries 1 and 2; null entries are dropped and leave no
      // blank row.
      for (int i = 1; i < skills.Count(); ++i) {
        if (!skills[i]) continue;
        // The numbers are stored as text because DescData also carries the entries parsed from the
        // soul text. FillRows turns them back into numbers.
        _descDatas.push_back({.IconId = std::to_string(skills[i]->Skill_icon()),
                              .DescText = skills[i]->Desc().Str(),
                              .TypeText = std::to_string(skills[i]->Skill_type()),
                              .NameText = skills[i]->Skill_name().Str()});
      }
      return FillRows(*page, _abilityRows, false);
    }
    case SoulTab: {
      if (!_soulRows.empty()) return;
      _descDatas = SoulEntries(_current->GeneralSoulText().Str());
      return FillRows(*page, _soulRows, true);
    }
    default: return;
  }
}

// Builds the rows for both kinds of page; the soul flag only decides how the type text is chosen.
void ChildDetailInfoView::FillRows(core::IVTRefData& page,
                                   std::vector<Ref<generals::GeneralNotOwnDescItem>>& rows,
                                   bool soul) {
  auto consts = app::ConstDict::Instance();
  auto datas = List<DescData>::Make();
  for (const DescData& data : _descDatas) datas.Add(data);
  Ext::UpdateListRef<generals::GeneralNotOwnDescItem, DescData>(
      page, RowParent, RowTemplate, rows, datas,
      [consts, soul](generals::GeneralNotOwnDescItem& row, const DescData& data) {
        std::string type;
        if (soul) {
          // For soul entries only type 1 gets a label; with any other type, unreadable text
          // included, the label text stays empty.
          if (Number(data.TypeText) == 1) type = consts->Get(kSoulTypeText);
        } else {
          // An ability's type is a key into the names table: skill type 3 travels as "3", is read
          // back as 3 and looked up under kSkillTypeNames.
          type = consts->GetStringDictValue(kSkillTypeNames, Number(data.TypeText)).Str();
        }
        row.FillData(Number(data.IconId), type, data.NameText, data.DescText);
      },
      nullptr, nullptr, true);
}

void ChildDetailInfoView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildDetailInfoView>(ui::DescribeScreen<ChildDetailInfoView>);
}

}  // namespace vt::family
