#pragma once

#include <string>

#include "base/error.h"

// The records of a small task model that the framework declares for features to build on.
namespace vt::core::task {

class TaskException : public Error {
 public:
  explicit TaskException(const std::string& message = {}) : Error(message) {}
};

struct TaskData {};

class ITask {
 public:
  virtual ~ITask() = default;
  virtual void OnEnter() = 0;
  virtual void OnExit() = 0;
  virtual void OnError(const TaskException& exception) = 0;
  virtual void OnDispose() = 0;
};

template <class T>
class ITaskOf : public ITask {
 public:
  virtual void OnInit(const T& data) = 0;
};

enum class TaskStatus { NotExcuted = -100, Excuting = -200, Excuted = -300 };

enum class TaskResult {
  None = 0,
  Success = 1,
  Failure = -1,
  Error_Exception = -10,
  Error_Timeout = -11,
  Error_InvalidParam = -12,
  Error_NotExist = -13,
  Error_Unknow = -100,
};

}  // namespace vt::core::task
