#pragma once

#include <typeindex>
#include <unordered_map>

#include "base/error.h"
#include "core/services/i_service.h"
#include "core/singletons/vt_singleton.h"

namespace vt::core {

// The registry from a service interface to the one object serving it, so that a feature never
// names the class behind a service. Filled by the start-up entry; emptied by a full restart.
class VTServices : public VTSingleton<VTServices> {
 public:
  using Table = std::unordered_map<std::type_index, Ptr<IService>>;

  // Registers `service` for interface `I`, replacing an earlier one.
  template <class I>
  void Register(Ptr<I> service) {
    static_assert(std::is_base_of_v<IService, I>, "services implement IService");
    handlers_[std::type_index(typeid(I))] = Ptr<IService>(std::move(service));
  }
  // Registers `service` for an interface `I` that a lower tier declares without making it a
  // service (an opener slot), so that `Find<I>` finds it as any other.
  template <class I, class S>
  void RegisterSlot(Ptr<S> service) {
    static_assert(std::is_base_of_v<IService, S> && std::is_base_of_v<I, S>,
                  "a slot's filler is a service implementing the slot");
    handlers_[std::type_index(typeid(I))] = Ptr<IService>(std::move(service));
  }
  // The service of interface `I`, or null when none is registered.
  template <class I>
  Ptr<I> GetService() const {
    auto found = handlers_.find(std::type_index(typeid(I)));
    // A service registered as null has been taken away.
    if (found == handlers_.end() || !found->second) return nullptr;
    Ptr<I> service = PtrCast<I>(found->second);
    if (!service) throw InvalidOperationError("a service is registered under the wrong interface");
    return service;
  }
  const Table& Handlers() const { return handlers_; }

  void OnSingletonRelease() override {
    VTSingleton<VTServices>::OnSingletonRelease();
    handlers_.clear();
  }

  // Looks `I` up through the registry, or null; makes the registry on first use.
  template <class I>
  static Ptr<I> Find() {
    return Instance()->GetService<I>();
  }

 private:
  Table handlers_;
};

// The preferences service over the engine's preferences storage. Without a storage attached,
// reads give their defaults and writes are dropped.
class EnginePrefs final : public IPrefs {
 public:
  void SetInt(std::string_view key, int value) override;
  int GetInt(std::string_view key, int defaultValue) override;
  void SetFloat(std::string_view key, float value) override;
  float GetFloat(std::string_view key, float defaultValue) override;
  void SetString(std::string_view key, std::string_view value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;
  void Save() override;
  void DeleteAll() override;
  void DeleteKey(std::string_view key) override;
  bool HasKey(std::string_view key) override;
};

}  // namespace vt::core
