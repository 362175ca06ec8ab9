/*
 * Shows one gift or a grid of them and offers three actions: copying a text, redeeming a typed
 * code and opening a card page. _OnInit can run for more than one answer; it stores the publish
 * data, closes on the closing type and refills the cells. The card page's address is built from
 * the stored data when its key is pressed, and one missing part means no address at all.
 */
#include "features/welfare/gifts/lumora_gift_view.h"

#include <algorithm>
#include <cctype>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "app/vt_url_encoder.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/welfare/welfare_cells.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "startup/sdk/vt_game_sdk_plugin.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::welfare {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_ResourceResponse;
using ui::VTRefDataExtension;
constexpr int kCellResType = VTRefDataExtension::kUIComponentResType;
constexpr const char* kCopyRefusedFallback = "Copying is not available on this device.";
// The card page's query, in the publisher's order.
constexpr std::pair<const char*, const char*> kQuery[] = {
    {"?guid=", "guid"},         {"&gameId=", "gameId"}, {"&serverIdx=", "serverIdx"},
    {"&cardType=", "cardType"}, {"&time=", "time"},     {"&sign=", "sign"}};
constexpr const char* kGameId = "gameId";

// Used for the single cell and for the grid, so both look and react alike. It sets everything anew
// because a later answer can fill the same cell again.
void FillCell(ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& reward) {
  cell.SetMode(ui::ItemCellView::Mode::Simple);
  cell.Object().GetTransform().SetLocalScale(
      {LumoraGiftView::kCellScale, LumoraGiftView::kCellScale, LumoraGiftView::kCellScale});
  cell.SetResponse(PtrCast<protocol::TBase>(reward));
  cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
      [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
  ShowCountOnly(cell);
}

bool IsWebAddress(const std::string& address) {
  std::string scheme = address.substr(0, address.find(':'));
  // The unsigned char matters: std::tolower is undefined for negative values other than EOF, which
  // a plain char can hold.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return address.find("://") == scheme.size() && (scheme == "http" || scheme == "https");
}

// Also true for empty text, since all_of holds on an empty range.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void LumoraGiftView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::VTQ_PlayerTovikLumoraResponse>& answer = VTThriftData();
  if (!answer) return;
  // An answer without the map leaves the earlier one in place, so the card page can still be
  // opened after it.
  if (answer->__isset.phoneMap) _publishData = answer->PhoneMap();
  // There is no return here: the rewards below are still filled after the close is asked for.
  if (answer->RespType() == kClosing) OnClose();
  const List<Ptr<VTQ_ResourceResponse>>& rewards = answer->ItemResource();
  if (!rewards || rewards.Empty()) return;
  if (rewards.Count() == 1) {
    // The single cell is either made, on its way or not yet asked for. _isInit is set before the
    // request and _giftItem in its callback, so an answer that comes between the two does not ask
    // for a second cell.
    if (_giftItem) return FillCell(*_giftItem, rewards[0]);
    if (_isInit) return;
    _isInit = true;
    VTRefDataBaseExtension::InstantiatePoolUnitRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
        *this, SingleCellMount, ui::ItemCellView::kCellPrefab, kCellResType, rewards[0],
        [this](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& first) {
          _giftItem = Ref<ui::ItemCellView>(&cell);
          // A later answer's reward, when one came while the cell was on its way.
          const auto& shown = VTThriftData();
          const auto& now = shown ? shown->ItemResource() : nullptr;
          // If the current answer holds no reward or several, it does not fit this one cell, and
          // the reward of the original request is shown.
          FillCell(cell, now && now.Count() == 1 ? now[0] : first);
        });
    return;
  }
  VTRefDataExtension::UpdateListPoolUnitRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
      *this, CellGrid, ui::ItemCellView::kCellPrefab, kCellResType, _giftList, rewards,
      [](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& reward) {
        FillCell(cell, reward);
      });
}

// A missing table or pattern element gives an empty pattern, which the builder answers with
// nullopt.
std::optional<std::string> LumoraGiftView::CardPageAddress() {
  Ref<core::IVTRefData> table = RefData();
  const std::string pattern =
      table && table->Exist(CardPagePattern) ? table->GetElement<std::string>(CardPagePattern) : "";
  return LumoraCardPageAddress(pattern, _publishData);
}

// Depends on its two arguments and on no view. The game id is used twice, once in the pattern and
// once in the query, so it is looked up before the loop.
std::optional<std::string> LumoraCardPageAddress(
    const std::string& pattern, const Map<protocol::String, protocol::String>& publishData) {
  if (!publishData) return std::nullopt;
  const protocol::String* gameId = publishData.Find(protocol::String(kGameId));
  if (pattern.empty() || !gameId) return std::nullopt;
  // Every server value is encoded, the game id in the address's pattern too, so that none can
  // end the path, add a parameter or name another host.
  std::string address = Format(pattern, app::VTURLEncoder::UrlEncode(gameId->Str()));
  // Each lead brings its own separator, '?' for the first and '&' for the others, so guid must
  // stay first. A guid of 7 and a gameId of 12 begin the query as "?guid=7&gameId=12".
  for (const auto& [lead, key] : kQuery) {
    const protocol::String* value = publishData.Find(protocol::String(key));
    // A page signed without one of its parts would be refused by the publisher.
    if (!value) return std::nullopt;
    address += lead + app::VTURLEncoder::UrlEncode(value->Str());
  }
  // Tested on the finished address because the scheme comes from the pattern; one without http or
  // https gives no address.
  if (!IsWebAddress(address)) return std::nullopt;
  return address;
}

void LumoraGiftView::_OnFunction(int keyEvent) {
  VTSceneViewer::_OnFunction(keyEvent);
  switch (keyEvent) {
    case CopyKey: return Copy();
    case RedeemKey: return Redeem();
    case CardPageKey:
      // Without a complete address the key does nothing, and no hint is shown.
      if (std::optional<std::string> address = CardPageAddress()) {
        if (auto pages = ui::Find<ui::IPlatformPages>()) pages->OpenWeb(*address);
      }
      return;
    default: break;
  }
}

void LumoraGiftView::Copy() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(CopyText)) return;
  const std::string text = table->GetElement<std::string>(CopyText);
  // The platform's copy where an SDK takes it; on the desktop the engine's clipboard.
  if (startup::VTGameSdkPlugin::sdkCopyInfo(text)) return;
  if (ui::UIInput::setClipboard) return ui::UIInput::setClipboard(text);
  // Reached when the SDK did not take the text and no clipboard setter is set. The fallback text
  // stands in when the dictionary's entry is empty, so the hint is not blank.
  const std::string refused = app::ConstDict::Instance()->Get(kCopyRefusedText);
  resources::DialogMgr::Instance()->AddHint(refused.empty() ? kCopyRefusedFallback : refused, 0, 0,
                                            true, 2, 0);
}

// Sends a code that holds at least one character other than white space: "  " is dropped, while "
// AB1 " goes out with its spaces.
void LumoraGiftView::Redeem() {
  Ref<core::IVTRefData> table = RefData();
  const std::string* code = table ? VTRefDataExtension::GetInputValue(*table, CodeInput) : nullptr;
  if (!code || code->empty() || IsBlank(*code)) return;
  // The code goes as typed, blanks and all: the server decides what it accepts.
  net::RequestFactory::sendActivationCodesRequest(kRedeem, protocol::String(*code));
}

void LumoraGiftView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LumoraGiftView>(ui::DescribeScreen<LumoraGiftView>);
}

}  // namespace vt::welfare
