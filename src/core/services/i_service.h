#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>

#include "base/callback.h"
#include "base/ptr.h"

namespace vt::protocol {
class TBase;
}

namespace vt::core {

// Marker of every service interface and service object.
class IService {
 public:
  virtual ~IService() = default;
};

// The preferences service: the engine's persistent key-value store.
class IPrefs : public IService {
 public:
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual int GetInt(std::string_view key, int defaultValue) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
  virtual void Save() = 0;
  virtual void DeleteAll() = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual bool HasKey(std::string_view key) = 0;
};

// Makes an empty root record of a table, for the loader to decode into.
using TableRecordFactory = Ptr<protocol::TBase> (*)();

template <class T>
Ptr<protocol::TBase> MakeTableRecord() {
  return MakePtr<T>();
}

// The table-loading service: finds a configuration table by its version name and decodes it.
class IThriftDataLoad : public IService {
 public:
  // The decoded root record, or null when no copy exists. A corrupt built-in copy throws.
  virtual Ptr<protocol::TBase> OnLoadThrfitData(TableRecordFactory make,
                                                std::string_view versionName) = 0;
  // The same through `onGet`, which is called once, on the main thread.
  virtual void OnLoadThrfitDataAsync(TableRecordFactory make, std::string_view versionName,
                                     Callback<void(Ptr<protocol::TBase>)> onGet) = 0;
};

// Receives messages from the platform SDK.
class ISDKCallback : public IService {
 public:
  virtual void OnGameSdkCallback(std::string_view message) = 0;
};

// A stand-alone sign-in and payment plug-in; no client build carries one.
class IStandalonePlugin : public IService {
 public:
  virtual void init(std::string_view info) = 0;
  virtual void login(std::string_view info) = 0;
  virtual void logout() = 0;
  virtual void payOrder(std::string_view info) = 0;
  virtual void payQuery(std::string_view info) = 0;
  virtual void pay(const std::map<std::string, std::string>& info) = 0;
  virtual void monitor(std::string_view info) = 0;
  virtual void enterUI(std::string_view info) = 0;
  virtual void exitSdk() = 0;
  virtual void exitGame() = 0;
  virtual void rebootGame() = 0;
  virtual void setPluginValue(std::string_view key, std::string_view val) = 0;
  virtual std::string getPluginValue(std::string_view key) = 0;
  virtual bool isInvalidPluginClient() = 0;
};

}  // namespace vt::core
