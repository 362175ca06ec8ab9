#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/callback.h"
#include "base/disposable.h"
#include "base/list.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "state/player_mgr.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::actors {
class VTFAIRole;
enum class VTFMotionState : uint8_t;
}  // namespace vt::actors

namespace vt::ui {

// One role model, loaded by role id under element 10; plays motions and applies buffs.
class RoleSurface : public core::VTRefBehaviour {
 public:
  enum Element { ModelParent = 10 };

  // The side the roles loaded here stand on, as a battle counts them (1 the player's, 2 the
  // enemy's): it paints their figures in that side's colour. 0 leaves a role's side as it is.
  int side = 0;

  void LoadRole(int32_t roleId, Callback<void(Ref<engine::SceneObject>)> onFinish);
  Ref<engine::SceneObject> GetModel() const { return role; }
  void SetNull() { role = nullptr; }
  void ChangBufferList(const List<int32_t>& effectList);
  void PlayAnimation(actors::VTFMotionState state, std::function<void()> callBack);
  void ApplyAnimatorSpeed(float speed);
  void Recovery();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  Ref<engine::SceneObject> role;
  uint64_t load = 0;
};

// The local player's own model (rider, mount and banner from the appearance attributes), made
// again when the appearance changes.
class PlayerSurface : public core::VTRefBehaviour, public state::IPlayerUpdateListener {
 public:
  enum Element { ModelParent = 10 };
  static constexpr int kSortingOrder = 1;

  Callback<void()> CallBack;
  bool notBanner = false;

  Ref<engine::SceneObject> GetModel() const { return role; }
  void SetNull() { role = nullptr; }
  void PlayAnimation(actors::VTFMotionState state, std::function<void()> callBack);
  void PlayMotionState(actors::VTFMotionState state);
  void ApplyAnimatorSpeed(float speed);
  void ChangeDir(std::optional<char> dir);
  void RestRotation();

  void UpdatePlayerAttribute(const std::any& val, messages::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void Update() override;

 private:
  void Load(bool first);

  Ref<engine::SceneObject> role;
  int32_t player_mounts_image = 0;
  int32_t player_image = 0;
  int32_t player_signals = 0;
  uint64_t load = 0;
};

// Another player's model from three appearance values, under a given node.
class PlayerModellingItem final : public Trackable {
 public:
  int32_t SortingOrder = 1;
  void Init(int32_t riderImage, int32_t mountImage, int32_t banner,
            const Ref<engine::SceneObject>& parentNode,
            Callback<void(Ref<engine::SceneObject>)> onFinish);
  // The body model `bodyImage` alone, without mount or banner.
  void InitBody(int32_t bodyImage, const Ref<engine::SceneObject>& parentNode,
                Callback<void(Ref<engine::SceneObject>)> onFinish);
  void Recycle();
  void RemoveBoxCollider();
  void MountBuff(const List<int32_t>& buffs);
  void Renderder();
  Ref<engine::SceneObject> Model() const { return _modelling; }

 private:
  // The figure of `model`, or without one the body `bodyImage` alone.
  void Load(const Ptr<data::VTFRoleGenerateTemplete>& model, int32_t bodyImage,
            const Ref<engine::SceneObject>& parentNode,
            Callback<void(Ref<engine::SceneObject>)> onFinish);

  Ref<engine::SceneObject> _modelling;
  uint64_t load = 0;
};

// Clones its article template (element 1) under element 10.
class ArticleSurface : public core::VTRefBehaviour {
 public:
  enum Element { ArticleTemplate = 1, ArticleParent = 10 };
  template <class T>
  Ref<T> LoadArticle() {
    Ref<core::IVTRefData> table = RefData();
    if (!table) return nullptr;
    return core::VTRefDataBaseExtension::Instantiate<T>(*table, ArticleParent, ArticleTemplate);
  }
  static void Describe(engine::ComponentRegistry& registry);
};

// A portrait cell with the player's name and server.
class PlayerPotoItem : public core::VTRefBehaviour {
 public:
  enum Element { Portrait = 1, LargePortrait = 11, NameLabel = 2, ServerLabel = 3 };
  static constexpr int kLargeFrom = 363;
  static constexpr int kTextureRoleHalfImage = 31;

  void Init(int32_t iconId, const std::string& playerName, bool isCircle,
            const std::string& nameColor, const std::string& serverName, bool isHalfImage);
  void AttachCallBack(Callback<void(Ref<core::IVTRefData>)> cb) { callBack = std::move(cb); }
  void BindClick(Callback<void(Ref<PlayerPotoItem>)> cb) { onClickItem = std::move(cb); }
  void BindClickExtend(Callback<void(int32_t, Ref<PlayerPotoItem>)> cb) {
    onClickItemEx = std::move(cb);
  }
  void OnFunction();
  void OnFunctionEx(int32_t code);
  void _OnFunction(int keyEvent) override { OnFunctionEx(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Callback<void(Ref<core::IVTRefData>)> callBack;
  Callback<void(Ref<PlayerPotoItem>)> onClickItem;
  Callback<void(int32_t, Ref<PlayerPotoItem>)> onClickItemEx;
};

}  // namespace vt::ui
