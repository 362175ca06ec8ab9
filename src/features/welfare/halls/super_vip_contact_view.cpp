/*
 * Reads a '#'-separated goto message into the contact, its masked form, the needed payment and an
 * image, and follows the player's paid amount for the derived screen. HandleGotoMsg stores the
 * fields before calling OnMessage, since that may call Listen, which can report a payment at once
 * through OnPayGold. The listening_ flag ties the registration made there to its removal in
 * _OnDestroy.
 */
#include "features/welfare/halls/super_vip_contact_view.h"

#include <string_view>
#include <vector>

#include "app/config/const_dict.h"
#include "base/numbers.h"
#include "base/text.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::welfare {
namespace {

// Positions count from 1, so the last field read is also the number of fields read.
constexpr int kContactField = 1;
constexpr int kMaskField = 2;
constexpr int kNeededField = 3;
constexpr int kImageField = 4;

// The attribute may arrive as either integer width; any other type counts as 0.
int32_t AsInt(const std::any& value) {
  if (const auto* small = std::any_cast<int32_t>(&value)) return *small;
  if (const auto* large = std::any_cast<int64_t>(&value)) return static_cast<int32_t>(*large);
  return 0;
}

}  // namespace

// Stops at the first number that fails to parse and does not count it. "ab#a*#500#77" gives 4
// fields, needed 500 and image 77; "ab#a*#x#77" gives 2 and never reaches the image. Fields after
// the fourth are ignored.
SuperVipContact ReadSuperVipContact(const std::string& msg) {
  const std::vector<std::string> fields = SplitAt(msg, '#');
  SuperVipContact read;
  for (int field = 1; field <= static_cast<int>(fields.size()); ++field) {
    const std::string& text = fields[static_cast<size_t>(field - 1)];
    if (field == kContactField) {
      read.contact = text;
    } else if (field == kMaskField) {
      read.masked = text;
    } else if (field == kNeededField) {
      read.needed = TryParseInt32(text);
      if (!read.needed) break;
    } else if (field == kImageField) {
      read.imageId = TryParseInt32(text);
      if (!read.imageId) break;
    } else {
      break;
    }
    read.fields = field;
  }
  return read;
}

void SuperVipContactView::HandleGotoMsg(const std::string& msg) {
  if (msg.empty()) return;
  const SuperVipContact read = ReadSuperVipContact(msg);
  // Only fields that were read replace stored values, so a short message keeps the needed amount
  // of an earlier one.
  if (read.fields >= kContactField) lumoNum = read.contact;
  if (read.fields >= kMaskField) maskLumoSymbol = read.masked;
  if (read.fields >= kNeededField) needPayCount = read.needed;
  OnMessage(Parsed{read.fields, read.fields >= kImageField ? read.imageId : std::nullopt});
}

void SuperVipContactView::UpdatePlayerAttribute(const std::any& val,
                                                state::PlayerAttribute attributeType,
                                                state::AttributeValueType) {
  if (attributeType != state::PlayerAttribute::pay_gold) return;
  // A notification without a value falls back to the amount in the store.
  OnPayGold(val.has_value() ? AsInt(val) : PayGold());
}

void SuperVipContactView::Listen() {
  // A later message may name another amount: it is measured at once, as a first one is.
  if (listening_) return OnPayGold(PayGold());
  // Registering happens once per screen, however many messages arrive.
  listening_ = true;
  auto players = state::PlayerMgr::Instance();
  players->Register(this, state::PlayerAttribute::pay_gold, true);
  // A player who has never paid has no such attribute yet, and the store calls nobody: the
  // screen shows the whole amount as missing rather than its template's text.
  if (!players->Get(state::PlayerAttribute::pay_gold)) OnPayGold(0);
}

void SuperVipContactView::LoadImage(const Parsed& parsed) {
  Ref<core::IVTRefData> table = RefData();
  // Without an image id or a place for it, the current texture stays.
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
  // The store holds a pointer to this screen, so it must be removed before the screen goes, unless
  // the store itself is already gone.
  if (listening_ && state::PlayerMgr::HasInstance()) {
    state::PlayerMgr::Instance()->Unregister(this, state::PlayerAttribute::pay_gold);
  }
  listening_ = false;
  VTSceneViewerNoneResponse::_OnDestroy();
}

}  // namespace vt::welfare
