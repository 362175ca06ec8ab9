#include "startup/update/update_dialog_view.h"

#include "app/config/const_dict.h"
#include "app/config/vt_game_info.h"
#include "app/paths/vt_l_const.h"
#include "app/platform/app_platform.h"
#include "app/services/app_services.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/extensions/scene_extensions.h"
#include "engine/platform/http_client.h"
#include "engine/scene/scene_object.h"
#include "protocol/config/app_info.h"
#include "protocol/config/server_info.h"
#include "startup/update/url_lists.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::startup {
namespace {

using ui::VTRefDataExtension;
constexpr int kNotModified = 304;

void ShowElement(core::IVTRefData& table, int id, bool show) {
  if (!table.Exist(id)) return;
  if (Ref<engine::SceneObject> object = table.GetEngineElementSceneObject(id)) {
    if (show) {
      core::SceneObjectExtension::Show(*object);
    } else {
      core::SceneObjectExtension::Hide(*object);
    }
  }
}

}  // namespace

std::optional<UpdateDialogView::SizeQuery> UpdateDialogView::QueryOf(
    const data::VTAPPInfo& info, const std::string& installPath, const std::string& clientVersion,
    int32_t publisher) {
  if (info.UpdateType() == kNoDownload) return std::nullopt;
  SizeQuery query;
  if (info.__isset.appUrlV2 && info.AppUrlV2()) {
    if (!info.PatchAppUrlV2() || installPath.empty()) {
      query.urls = startup::ExpandUrl(*info.AppUrlV2(), {});
    } else {
      query.urls = startup::ExpandUrl(*info.PatchAppUrlV2(), {clientVersion, info.Lastest().Str()});
      query.isPatch = true;
    }
    return query;
  }
  if (info.PatchAppUrl().Empty() || installPath.empty()) {
    query.urls = {info.Url().Str()};
    return query;
  }
  query.urls = {
      Format(kPatchName, info.PatchAppUrl().Str(), publisher, clientVersion, info.Lastest().Str())};
  query.isPatch = true;
  return query;
}

void UpdateDialogView::_OnInit() {
  resources::AbstractDialogView::_OnInit();
  info = Record<data::VTAPPInfo>();
  Ref<core::IVTRefData> table = RefData();
  if (!info || !table) return;
  const int* first = Data() ? Data()->Extra<int>(0) : nullptr;
  state = first ? *first : 0;
  if (state == Optional || state == Forced) {
    ShowElement(*table, NoButton, state == Optional);
    ShowElement(*table, YesButton, true);
    if (table->Exist(ButtonGrid)) VTRefDataExtension::RepositionAll(*table, ButtonGrid, true);
  }
  if (table->Exist(MessageLabel))
    VTRefDataExtension::SetText(*table, MessageLabel, info->Msg().Str());
  ShowElement(*table, SizeLabel, false);
  tryGetContentLength();
}

void UpdateDialogView::_OnFunction(int keyEvent) {
  if (keyEvent != NoButton && keyEvent != YesButton) return;
  Answer(keyEvent == YesButton);
  OnClose();
}

void UpdateDialogView::tryGetContentLength() {
  if (!info) return;
  Ptr<app::ISdkInfo> sdk = app::FindService<app::ISdkInfo>();
  Ptr<ui::IPublisherInfo> publisher = ui::Service<ui::IPublisherInfo>();
  std::optional<SizeQuery> query =
      QueryOf(*info, app::VTLConst::GetApplicationInstallPath().value_or(std::string()),
              sdk ? sdk->ClientVersion() : std::string(), publisher ? publisher->PublisherId() : 0);
  if (!query) return;
  AskSize(std::move(query->urls), 0, query->isPatch);
}

void UpdateDialogView::AskSize(std::vector<std::string> urls, std::size_t index, bool isPatch) {
  engine::HttpClient* http = app::AppPlatform::Http();
  if (index >= urls.size() || !http) {
    // No address answered: the dialog shows the size of nothing known.
    app::VTGameInfo::IsPatchApp = isPatch;
    app::VTGameInfo::DownloadFileSize = -1;
    return SetContentLength(-1);
  }
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Head;
  request.urls = {urls[index]};
  engine::HttpCallbacks callbacks;
  callbacks.onComplete = Bind(this, [this, urls, index, isPatch](const engine::HttpResponse& r) {
    const bool answered = (r.status >= 200 && r.status <= 299) || r.status == kNotModified;
    if (!answered) return AskSize(urls, index + 1, isPatch);
    app::VTGameInfo::IsPatchApp = isPatch;
    app::VTGameInfo::DownloadAppUrl = r.url.empty() ? urls[index] : r.url;
    app::VTGameInfo::DownloadFileSize = r.contentLength;
    SetContentLength(r.contentLength);
  });
  http->Send(std::move(request), std::move(callbacks));
}

void UpdateDialogView::SetContentLength(int64_t length) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  ShowElement(*table, SizeLabel, true);
  if (table->Exist(SizeLabel)) {
    VTRefDataExtension::SetText(
        *table, SizeLabel,
        Format(app::ConstDict::Instance()->Get(kSizeText), app::Utils::GetFileSize(length)));
  }
}

}  // namespace vt::startup
