#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ptr.h"
#include "core/services/i_service.h"
#include "core/services/vt_services.h"

namespace vt::messages {
class VTQ_ResourceResponse;
}

// What the shared views (the screen stack, goto commands, dialogs and the framework's widgets) ask
// of the tiers that lie above them or are not built here: payment, the game manager, the
// platform's pages, stories, the guide and the table versions. Each
// is found through `core::VTServices`; with nothing installed a query answers its default and a
// command does nothing.
namespace vt::ui {

// Payment: whether it is open, and the recharge flow.
class IPayService : public core::IService {
 public:
  // False while payment is closed (the payment state 2).
  virtual bool IsOpenPay() = 0;
  virtual void Recharge(int32_t amount, int32_t goodsId, int32_t shopId) = 0;
};

// The game manager's ways out of the game and back to login.
class IGameControl : public core::IService {
 public:
  // The device back key for the top screen.
  virtual void ProcessBackKey() = 0;
  virtual void ExitGame() = 0;
  virtual void ForceExitGame() = 0;
  virtual void Relogin(bool isLogin) = 0;
};

// Pages outside the game: the system browser and the platform SDK's own pages.
class IPlatformPages : public core::IService {
 public:
  // Only http and https addresses reach this.
  virtual void OpenWeb(std::string_view url) = 0;
  virtual void EnterUI(std::string_view text) = 0;
};

// Starting a story or a guide step by id.
class IStoryGuideStarter : public core::IService {
 public:
  virtual void ActiveStory(int32_t storyId) = 0;
  virtual void ActiveGuide(int32_t guideId) = 0;
};

// The in-app web view screens, which a server warning closes.
class IWebViews : public core::IService {
 public:
  virtual void CloseAll() = 0;
};

// The publisher's tracking of rewards.
class ISdkMonitor : public core::IService {
 public:
  virtual bool IsEnable() = 0;
  virtual void OnReward(const Ptr<messages::VTQ_ResourceResponse>& reward) = 0;
};

// What the loading screen reads of the player: numbered attributes and guide progress.
class IPlayerFacts : public core::IService {
 public:
  static constexpr int kLevel = 3;
  static constexpr int kDungeonGeneral = 34;
  static constexpr int kKingTip = 300;
  // 0 when the player has none.
  virtual int32_t Attribute(int32_t id) = 0;
  // Empty when the player has none.
  virtual std::string AttributeString(int32_t id) = 0;
  virtual int32_t LatestGuidId() = 0;
  // The guide's input lock lasts while a guide step's screen is on top.
  virtual bool IsGuideScene(int32_t sceneId) = 0;
};

// Whether the index of the downloaded tables has a version name (the start-up's version manager).
class ITableVersions : public core::IService {
 public:
  virtual bool HasTable(const std::string& versionName) = 0;
};

template <class I>
Ptr<I> Find() {
  return core::VTServices::Find<I>();
}

}  // namespace vt::ui
