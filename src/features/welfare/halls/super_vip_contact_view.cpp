#include "features/welfare/halls/super_vip_contact_view.h"

#include <string_view>
#include <vector>

#include "app/config/const_dict.h"
#include "base/numbers.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::welfare {
namespace {

constexpr int kContactField = 1;
constexpr int kMaskField = 2;
constexpr int kNeededField = 3;
constexpr int kImageField = 4;

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string::npos;
       at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

int32_t AsInt(const std::any& value) {
  if (const auto* small = std::any_cast<int32_t>(&value)) return *small;
  if (const auto* large = std::any_cast<int64_t>(&value)) return static_cast<int32_t>(*large);
  return 0;
}

}  // namespace

void SuperVipContactView::HandleGotoMsg(const std::string& msg) {
  if (msg.empty()) return;
  const std::vector<std::string> fields = Split(msg, '#');
  Parsed parsed;
  for (int field = 1; field <= static_cast<int>(fields.size()); ++field) {
    const std::string& text = fields[static_cast<size_t>(field - 1)];
    if (field == kContactField) {
      lumoNum = text;
    } else if (field == kMaskField) {
      maskLumoSymbol = text;
    } else if (field == kNeededField) {
      std::optional<int32_t> needed = TryParseInt32(text);
      if (!needed) break;
      needPayCount = needed;
    } else if (field == kImageField) {
      parsed.imageId = TryParseInt32(text);
      if (!parsed.imageId) break;
    } else {
      break;
    }
    parsed.fields = field;
  }
  OnMessage(parsed);
}

void SuperVipContactView::UpdatePlayerAttribute(const std::any& val,
                                                state::PlayerAttribute attributeType,
                                                state::AttributeValueType) {
  if (attributeType != state::PlayerAttribute::pay_gold) return;
  OnPayGold(val.has_value() ? AsInt(val) : PayGold());
}

void SuperVipContactView::Listen() {
  if (listening_) return;
  listening_ = true;
  auto players = state::PlayerMgr::Instance();
  players->Regist(this, state::PlayerAttribute::pay_gold, true);
  // A player who has never paid has no such attribute yet, and the store calls nobody: the
  // screen shows the whole amount as missing rather than its template's text.
  if (!players->Get(state::PlayerAttribute::pay_gold)) OnPayGold(0);
}

void SuperVipContactView::LoadImage(const Parsed& parsed) {
  Ref<core::IVTRefData> table = RefData();
  if (!parsed.imageId || !table || !table->Exist(ContactImage)) return;
  ui::VTRefDataExtension::SetTexture(*table, ContactImage, *parsed.imageId);
}

void SuperVipContactView::RunActionGoto() {
  const std::string command = app::ConstDict::Instance()->Get(kActionGoto);
  if (command.empty()) return;
  if (auto screens = ui::Service<ui::IScreenManager>()) screens->Goto(command, nullptr);
}

int32_t SuperVipContactView::PayGold() {
  return state::PlayerMgr::Instance()->GetAttributeI32(state::PlayerAttribute::pay_gold);
}

void SuperVipContactView::_OnDestroy() {
  if (listening_ && state::PlayerMgr::HasInstance()) {
    state::PlayerMgr::Instance()->Unregist(this, state::PlayerAttribute::pay_gold);
  }
  listening_ = false;
  VTSceneViewerNoneResponse::_OnDestroy();
}

}  // namespace vt::welfare
