/*
 * Fills a list of text labels from a family answer: _OnInit filters the answer and unpacks its
 * texts, and Init puts one text in each row.
 */
#include "features/family/children/children_attribute_view.h"

#include <string>
#include <vector>

#include "engine/describe/component_registry.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::family {
namespace {

using Ext = ui::VTRefDataExtension;

}  // namespace

void ChildrenAttributeView::_OnInit() {
  const Ptr<messages::VTQ_FamilyResponse>& resp = VTThriftData();
  // An answer of another type, or one whose text list was not set, leaves the rows as they are. A
  // list that is set but empty still goes on to Init.
  if (!resp || resp->RespType() != kAttributeType || !resp->__isset.attrUpdateList) return;
  std::vector<std::string> texts;
  for (int k = 0; k < resp->AttrUpdateList().Count(); ++k) {
    texts.push_back(resp->AttrUpdateList()[k].Str());
  }
  Init(texts);
}

void ChildrenAttributeView::Init(const std::vector<std::string>& texts) {
  // A later answer's lines take the places of the earlier ones; surplus lines are hidden.
  Ext::UpdateListRef<ui::UILabel, std::string>(
      *this, RowParent, RowTemplate, rows, texts,
      [](ui::UILabel& label, const std::string& text) { label.SetText(text); }, nullptr, nullptr,
      true);
}

void ChildrenAttributeView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildrenAttributeView>(ui::DescribeScreen<ChildrenAttributeView>);
}

}  // namespace vt::family
