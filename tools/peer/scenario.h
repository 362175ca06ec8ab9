#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vt::protocol {
class TBase;
}

namespace vt::peer {

// One message a rule sends: its response id and the message as JSON of its record class (the
// class the response-id table names for the id, unless `cls` names one).
struct ScriptMessage {
  int16_t response = 0;
  std::string cls;
  std::string json = "{}";
  // Properties of the answer that repeat those of the request: answer property -> request
  // property ("echo": {"Content": "Content"}), as a chat server repeats the line it was sent.
  std::map<std::string, std::string> echo;

  // The message's JSON with the echoed properties taken from `request` (none without one).
  std::string JsonAnswering(const protocol::TBase* request) const;
};

// On a request with this id whose properties hold these values, send these messages, after a
// delay, optionally only once; the block may be gzipped, corrupted or dropped.
struct Rule {
  int16_t request = 0;
  std::string fieldsJson = "{}";  // property name -> expected JSON value
  std::vector<ScriptMessage> send;
  double delay = 0.0;
  bool once = false;
  bool gzip = false;
  bool corrupt = false;
  bool drop = false;
  bool used = false;
  // Packets the same request brings later, each after its own delay from the request ("then":
  // [{"delay": 5, "send": [...]}]): the arrival of a march that the answer started.
  std::vector<Rule> then;
};

struct HttpEndpoint {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
};

struct Scenario {
  std::vector<Rule> rules;
  bool answerHeartbeat = true;
  std::map<std::string, HttpEndpoint> http;

  // JSON text; "${name}" is replaced by `variables[name]` first. Throws on bad text.
  static Scenario Parse(std::string text, const std::map<std::string, std::string>& variables = {});
  // A file may name others in "include" (paths from its own folder): their rules follow its
  // own, and their HTTP endpoints join those it does not have.
  static Scenario Load(const std::string& path,
                       const std::map<std::string, std::string>& variables = {});
};

}  // namespace vt::peer
