/*
 * Offers a choice of login server address, stores it and connects to it. On start the stored
 * address wins over the first one of the server record, and it fills the pop-up list and label
 * before Apply connects. A later pick goes through OnPopList, which calls Apply again and then
 * asks for a relogin. Both paths share the preference PP_URLPopList, which Apply writes only for
 * text that parses as host and port. OnClear carries that preference across its wipe, so the next
 * start still finds the choice.
 */
#include "startup/screens/login_helper.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "app/config/vt_user_info.h"
#include "app/paths/vt_l_const.h"
#include "app/services/app_services.h"
#include "base/date_time.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/prefs/vt_prefs.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "protocol/config/server_info.h"
#include "startup/startup_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/controls/ui_popup_list.h"

namespace vt::startup {
namespace {

namespace Prefs = core::VTUtility::Prefs;
namespace fs = std::filesystem;
using Ext = ui::VTRefDataExtension;

// "host:port" of the first login address of the current server record; "host" alone without a
// port; empty without a record.
std::string FirstLoginAddress() {
  Ptr<app::IServerUrls> urls = core::VTServices::Find<app::IServerUrls>();
  Ptr<data::VTURLItem> record = urls ? urls->Current() : nullptr;
  if (!record || !record->Login() || !record->Login()->Address()) return {};
  for (const Ptr<data::VTAddress>& address : record->Login()->Address()) {
    // Null entries are skipped; the first entry that exists ends the loop.
    if (!address) continue;
    std::string text = address->Ip().Str();
    if (address->Port() != 0) text += ":" + std::to_string(address->Port());
    return text;
  }
  return {};
}

// Empty parts are kept: "a::b" gives "a", "" and "b", and an empty text gives one empty part.
// Address relies on this, since its test for exactly two parts then also rejects extra colons.
std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(by, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

// On the first frame, when the binding table is complete.
void LoginHelper::_OnStart() {
  core::VTRefBehaviour::_OnStart();
  std::string address = Prefs::GetString(PP_URLPopList);
  if (address.empty()) address = FirstLoginAddress();
  if (address.empty()) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ref<ui::UIPopupList> list = table->GetEngineElement<ui::UIPopupList>(AddressList)) {
    list->items = {std::string(kTempEntry) + DateTime::Now().ToString(), address};
    // While filling_ is set, OnPopList returns at once, so a change callback raised by this Set
    // cannot store the address or start a relogin.
    filling_ = true;
    list->Set(address, false);
    filling_ = false;
    ui::EventDelegate::Set(list->onChange, Bind(this, [this] { OnPopList(); }));
  }
  Ext::SetText(*table, AddressLabel, address);
  // Starting only connects; the relogin belongs to OnPopList. A record without a port gives a bare
  // host, which the label shows but Apply ignores.
  Apply(address);
}

std::optional<std::pair<std::string, int>> LoginHelper::Address(const std::string& text) {
  std::vector<std::string> parts = Split(text, ':');
  if (parts.size() != 2 || parts[0].empty()) return std::nullopt;
  int port = 0;
  auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), port);
  // from_chars stops at the first character that is not a digit, so the end must be compared too:
  // "game:9000" gives game and 9000, while "game:90x" stops at the x and is refused. An empty or
  // overflowing number is reported through error, and port 0 is refused as well.
  if (error != std::errc() || end != parts[1].data() + parts[1].size() || port <= 0) {
    return std::nullopt;
  }
  return std::make_pair(parts[0], port);
}

void LoginHelper::Apply(const std::string& text) {
  // Only an address is kept: another text (the list's "Temp" entry) would leave the chooser
  // with nothing to connect to on every later start.
  std::optional<std::pair<std::string, int>> address = Address(text);
  if (!address) return;
  // Stored before connecting, so the choice is kept even when no ILifeCycle service is found.
  Prefs::SetString(PP_URLPopList, text);
  Prefs::Save();
  const auto& [host, port] = *address;
  // Connecting to another address closes the connection to the one before.
  if (Ptr<ILifeCycle> life = FindStartupService<ILifeCycle>()) {
    life->ConnectToLoginServer(host, port);
  }
}

void LoginHelper::OnPopList() {
  if (filling_) return;
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIPopupList> list =
      table ? table->GetEngineElement<ui::UIPopupList>(AddressList) : nullptr;
  if (!list) return;
  const std::string picked = list->value();
  // Apply makes the same test, but without this one a text that is no address would still change
  // the label and trigger the relogin below.
  if (!Address(picked)) return;
  if (table) Ext::SetText(*table, AddressLabel, picked);
  Apply(picked);
  if (Ptr<ILifeCycle> life = FindStartupService<ILifeCycle>()) life->Relogin(false);
}

void LoginHelper::OnClear() {
  // The error_code overloads report failures here instead of throwing. A root that cannot be
  // opened yields the end iterator, so the loop is skipped and the preferences are still wiped.
  std::error_code ignored;
  const fs::path root = app::VTLConst::DownloadRootPath();
  for (auto it = fs::directory_iterator(root, ignored); it != fs::directory_iterator();
       it.increment(ignored)) {
    if (ignored) break;
    // Only directories are removed; files directly under the root stay. A failed removal does not
    // end the loop, because the next successful increment clears the code.
    if (it->is_directory(ignored)) fs::remove_all(it->path(), ignored);
  }
  // Must be read before DeleteAll, which would take the address with it. It is written back only
  // when there was one, and saved before the game exits.
  const std::string kept = Prefs::GetString(PP_URLPopList);
  app::VTUserInfo::Reset();
  core::EnginePrefs().DeleteAll();
  if (!kept.empty()) Prefs::SetString(PP_URLPopList, kept);
  Prefs::Save();
  if (Ptr<ILifeCycle> life = FindStartupService<ILifeCycle>()) life->ExitGame();
}

void LoginHelper::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ClearKey: return OnClear();
    case RepairKey: return OnRepair();
    default: break;
  }
}

void LoginHelper::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LoginHelper>([](engine::ComponentDescriber<LoginHelper>& d) {
    d.Method("OnPopList", &LoginHelper::OnPopList)
        .Method("OnClear", &LoginHelper::OnClear)
        .Method("OnRepair", &LoginHelper::OnRepair);
  });
}

}  // namespace vt::startup
