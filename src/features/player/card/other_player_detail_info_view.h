#pragma once

#include <cstdint>
#include <memory>

#include "base/list.h"
#include "base/ref.h"
#include "features/player/player_services.h"
#include "protocol/session/player_detail.h"
#include "ui/framework/screens/vt_ref_component_view.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {
class LoopGeneralItem;
class PlayerModellingItem;
class UIWrapContent;
}  // namespace vt::ui

namespace vt::player {

// The information block of another player's detail view: name, power, nobility, official badge,
// the profile lines and a role figure that some players add.
class OtherPlayerCharacterInfo : public ui::VTRefComponentView {
 public:
  static constexpr int kComponentId = 6401001;
  enum Element {
    NameLabel = 1,
    PowerLabel = 2,
    ExtraRoleMount = 3,
    OfficialBadge = 4,
    NobilityLabel = 5,
    FirstLine = 6
  };
  enum Attribute { ExtraRole = 161 };
  // The extra figure's role resource is this far above the attribute's value.
  static constexpr int32_t kExtraRoleBase = 100;

  void Init(const Ptr<messages::QueryPlayerDetailResponse>& detail);

 private:
  void OnExtraRoleLoaded(Ref<engine::SceneObject> role);
  Ref<engine::SceneObject> extraRole_;
};

// The carousel of another player's generals or children, three cards a page: five page rows
// recycled by the wrap content, each a `LoopGeneralItem` given its share of the list.
class OtherPlayerGeneralInfo : public ui::VTRefComponentView {
 public:
  static constexpr int kComponentId = 6401002;
  static constexpr int kPowerTextComponent = 640100201;
  enum Element { ScrollView = 1, WrapList = 2, EmptyText = 5, FirstPage = 100, LastPage = 104 };
  static constexpr float kSettleSeconds = 1.0f;

  Ref<engine::SceneObject> _fightTxt;
  Ref<ui::UIWrapContent> wrapRankList;
  List<Ptr<messages::VTQ_GeneralResponse>> generalList;

  void Init(const List<Ptr<messages::VTQ_GeneralResponse>>& generals);
  // Pages of three; none for an empty list.
  static int PageCount(int records) { return (records + 2) / 3; }
  int Pages() const { return PageCount(generalList ? generalList.Count() : 0); }

 private:
  void OnPowerTextLoaded(Ref<engine::SceneObject> text);
  void BuildPages();
  void OnReady(Ref<ui::LoopGeneralItem> item, int index);
  void ShowPage(ui::LoopGeneralItem& item, int page) const;
  void Settle();
  bool powerTextLoading_ = false;
};

// Another player in full (scene 64010): the role model with mount and banner, the information
// block and the carousel of generals or children. The card opens it and asks for the details;
// the answer of kind 0 fills whatever has loaded, and parts that load later fill themselves.
class OtherPlayerDetailInfoView : public ui::VTSceneViewer<messages::QueryPlayerDetailResponse>,
                                  public IOtherPlayerDetail {
 public:
  static constexpr int kSceneId = 64010;
  static constexpr int kModelComponent = 6800301;
  static constexpr int kLoadPriority = 50;
  enum Element {
    ModelMount = 1,
    CarouselMount = 2,
    RoleMount = 3,
    InfoMount = 4,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };
  enum Answer : int8_t { DetailAnswer = 0 };
  enum Attribute { PlayerImage = 106, MountImage = 107, Banner = 108, Buffs = 124 };

  Ref<engine::SceneObject> modelComponent;
  Ref<engine::SceneObject> playerInfoComponent;
  Ref<engine::SceneObject> generalComponent;
  int8_t GeneralType = 0;
  Ref<engine::SceneObject> role;

  OtherPlayerDetailInfoView();
  ~OtherPlayerDetailInfoView() override;

  void SetGeneralType(int8_t generalType) override { GeneralType = generalType; }
  // Loads the three parts; on a return from the cache only those still missing.
  void LoadReadyComponent();
  void PlayAnimOn(Callback<void()> callback) override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  // Only the details' answer kind is their record: the card beneath them shares the id.
  bool _OnProcessTBase(const Ptr<protocol::TBase>& data) override;
  void Update() override;
  void _OnDestroy() override;

 private:
  const messages::QueryPlayerDetailResponse* Detail() const;
  void OnModelLoaded(Ref<engine::SceneObject> part);
  void OnInfoLoaded(Ref<engine::SceneObject> part);
  void OnCarouselLoaded(Ref<engine::SceneObject> part);
  void LoadModel();
  void FillInfo();
  void FillCarousel();

  std::unique_ptr<ui::PlayerModellingItem> modelling_;
  bool modelLoading_ = false;
  bool infoLoading_ = false;
  bool carouselLoading_ = false;
};

}  // namespace vt::player
