#pragma once

#include <string>

#include "features/welfare/halls/web_hall_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::welfare {

// The web player hall: the web client's tabs and their halls, and the button to the publisher's
// pay page.
class WebPlayerHallView : public WebHallView {
 public:
  static constexpr int kSceneId = 60734;
  enum Key { PayKey = 1 };
  static constexpr int kOfferText = 7120;

  // The publisher's pay page for this player, each value encoded on its own.
  static std::string PayPageAddress();
  void GotoDownLoadPage();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  MyBind InitialiserOf(int buttonId) const override;
  int GuideAnchor(int k) const override { return kSceneId * 100 + k + 1; }

 public:
  void LinkOrBox(Ref<PrivilegesHallAwardItem> row);
  void LinkOrInstaller(Ref<PrivilegesHallAwardItem> row);

 private:
  void PanelInit5102401(PrivilegesHallAwardItem& row, const Ptr<messages::VTQ_LumoHall>& hall);
  void PanelInit5102402(PrivilegesHallAwardItem& row, const Ptr<messages::VTQ_LumoHall>& hall);
  void PanelInit5102403(PrivilegesHallAwardItem& row, const Ptr<messages::VTQ_LumoHall>& hall);
  void PanelInit5102404(PrivilegesHallAwardItem& row, const Ptr<messages::VTQ_LumoHall>& hall);
};

// The publisher's web player hall: the same halls, the message of the goto command that opened
// it, and a cell scale of its own.
class PublishWebPlayerHallView : public WebHallView {
 public:
  static constexpr int kSceneId = 60735;
  static constexpr int kOfferText = 7120;
  static constexpr int kSecondOfferText = 7130;

  void HandleGotoMsg(const std::string& msg) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  MyBind InitialiserOf(int buttonId) const override;
  int GuideAnchor(int k) const override { return kSceneId * 100 + k + 1; }

 private:
  void PanelInit5102501(PrivilegesHallAwardItem& row, const Ptr<messages::VTQ_LumoHall>& hall);
  void PanelInit5102502(PrivilegesHallAwardItem& row, const Ptr<messages::VTQ_LumoHall>& hall);
  void PanelInit5102503(PrivilegesHallAwardItem& row, const Ptr<messages::VTQ_LumoHall>& hall);
  void PanelInit5102504(PrivilegesHallAwardItem& row, const Ptr<messages::VTQ_LumoHall>& hall);
  void PanelInit5102505(PrivilegesHallAwardItem& row, const Ptr<messages::VTQ_LumoHall>& hall);
};

// The Zarek channel's privileges hall: title rows of the first reward, and plain hall rows.
class ZarekPlayerPrivilegesHallView : public WebHallView {
 public:
  static constexpr int kSceneId = 60736;
  static constexpr int kFirstGuideAnchor = 5002001;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  MyBind InitialiserOf(int buttonId) const override;
  int GuideAnchor(int k) const override { return kFirstGuideAnchor + k; }

 private:
  void PanelInit5002001(PrivilegesHallAwardItem& row, const Ptr<messages::VTQ_LumoHall>& hall);
  void PanelInit5002002(PrivilegesHallAwardItem& row, const Ptr<messages::VTQ_LumoHall>& hall);
};

void DescribeWebHalls(engine::ComponentRegistry& registry);

}  // namespace vt::welfare
