#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vt::protocol {
class TBase;
}

namespace vt::peer {

// One message a rule sends: its response id and the message as JSON of its record class (the
// class the response-id table names for the id, unless `cls` names one).
// A player that the scenario's records name: every record holding a player id (`User_id`,
// `UserId`, `Userid`) and a name (`UserName`, `User_name`, `PlayerName`) gives that id its name,
// and its portrait (`Icon`) when it has one. `source` is the file that named the player first.
// A scenario's table of players ("players": {"2014": {"UserName": "Zhang Liao", "Level": 64,
// "Fighting_long": 2348000, ...}}) gives an id its own figures as well: `card` holds them, and
// every answer that asks about the player writes each of them that its record carries.
struct ScenarioPlayer {
  std::string name;
  std::optional<int64_t> icon;
  std::string source;
  std::string card;
};

struct ScriptMessage {
  int16_t response = 0;
  std::string cls;
  std::string json = "{}";
  // Properties of the answer that repeat those of the request: answer property -> request
  // property ("echo": {"Content": "Content"}), as a chat server repeats the line it was sent; a
  // dotted name is a property of a record in the answer ("Embattle.General_site").
  std::map<std::string, std::string> echo;
  // The request property that names a player ("player": "User_id"): every record of the answer
  // that carries the id written in the answer's own property of that name becomes that player,
  // with the id, the name and the portrait the scenario gives the id asked for. An id that no
  // record names keeps what the answer writes, with the id asked for: an answer written for id 0
  // names no player of the roster and is the card of a stranger.
  std::string player;
  // A list of the answer kept only where it matches the request, as a server's search answers
  // ("match": {"QueryFriendList.UserName": "UserName"}): the entries of the answer's list property
  // whose field holds the text of the request's property, in any case. An empty text keeps all.
  std::map<std::string, std::string> match;
  // Places of the answer that show a figure of the player asked about, from the table of players:
  // JSON pointer -> figure ("figures": {"/CompareMsgList/1/TargetValue": "Level"}). A place that
  // holds text takes the figure as text; a player the table lacks keeps the answer's own.
  std::map<std::string, std::string> figures;
  // The message as written when it names kept documents ({"$kept": "troops"}); `json` is then
  // this text with each document as the scenario holds it now.
  std::string keptTemplate;
  // The kept documents the template names (a count that picks an entry among them), so that a
  // change to one document writes anew only the messages that show it.
  std::set<std::string> keptNames;
  // A fight report whose side is a kept document: the answers of its exchange take its totals.
  bool fightsKeptSide = false;
  // The hit points its sides end with, as JSON, once read from the report: an answer of the
  // exchange written anew takes them again without the report being read again.
  std::string totals;
  // The message with its ages ({"$ago": 7200}) when it has any: the peer counts them from the
  // moment it answers, and `json` holds them counted from the moment the text was read, so that
  // whoever reads `json` alone reads times too.
  std::string timed;

  // Sets `json` (and `timed`) from the text of a message.
  void SetJson(std::string text);

  // The message's JSON with the echoed properties taken from `request` (none without one), and
  // the player it asks about taken from `players`.
  std::string JsonAnswering(const protocol::TBase* request,
                            const std::map<int64_t, ScenarioPlayer>& players = {}) const;
};

// A change that a request makes to a kept list of records ("keep": [{"into": "troops", "match":
// "TroopsId", "set": "General_site", "from": "General_site"}]): each entry of the request's map
// property `from` becomes field `set` of the list's record whose field `match` equals the entry's
// key; with `part` ("part": "0"), the field takes only that member of the entry's value (a
// troop's portrait from the general in its first slot). Keys with no such record change nothing,
// as a server refuses a record it does not hold.
//
// A count ("keep": [{"into": "steps", "add": "Num", "times": 4}]) adds the request's number
// property `add`, times `times` (1 unless given), to the kept number `into`; a message property
// {"$kept": "ladder", "at": "steps"} is then the entry of the kept list `ladder` at that count.
//
// A value ("keep": [{"into": "luoyang_satrap", "value": 190012}]) becomes the kept document
// `into`: the rule that matched the request says what it changes (the satrap appointed to a
// city, the city's next level), and every answer that names the document tells it so after.
//
// A pick ("keep": [{"into": "side", "pick": "roster", "from": "General_site", "part": "fighter",
// "slot": {"Key": 0, "Value.Role_instance_id": 101}}]) makes the kept list `into` anew from the
// request's map `from`: for each entry, in the order of its keys, the record that the kept object
// `pick` holds under the entry's value (its member `part` when given), with each dotted field of
// `slot` set to the entry's key plus the number beside it. Values the roster lacks (an empty
// cell's 0) are left out. A fight is then answered with the generals the formation placed.
// A dotted `from` reads a member of the property: "GeneralFormation.3" is the formation kept under
// key 3 of a map of formations.
//
// A copy ("keep": [{"into": "arena_formations", "from": "GeneralFormation"}], no `match`) keeps
// the request's property as it was sent: a later visit is answered with what was saved.
struct KeepEdit {
  std::string into;
  std::string match;
  std::string set;
  std::string from;
  std::string part;
  std::string add;
  double times = 1;
  std::string valueJson;  // the document's new text; empty: not a value
  // A count that moves by this much whatever the request holds (coins paid out or spent).
  std::optional<double> by;
  // The moment of the request, in epoch milliseconds ("keep": [{"into": "set_out", "now":
  // true}]): a count written {"$since": 0, "from": {"$kept": "set_out"}} runs up from it.
  bool now = false;
  std::string pick;
  std::vector<std::pair<std::string, int64_t>> slot;  // dotted field, offset added to the key
  bool copy = false;
};

// On a request with this id whose properties hold these values, send these messages, after a
// delay, optionally only once; the block may be gzipped, corrupted or dropped.
struct Rule {
  int16_t request = 0;
  std::string fieldsJson = "{}";  // property name -> expected JSON value
  // Kept document -> the value it must hold for the rule to answer ({"$atLeast": 240}: a count
  // of at least that): a purchase answers while the purse covers it, and the rule after it
  // refuses the rest.
  std::string whenJson = "{}";
  std::vector<ScriptMessage> send;
  double delay = 0.0;
  bool once = false;
  bool gzip = false;
  bool corrupt = false;
  bool drop = false;
  bool used = false;
  // A rule may stand for one exchange's own follow-up: "arms": ["grotto_result"] on the rule that
  // starts it readies every rule of "armedBy": "grotto_result", which then answers the next
  // matching request once, before any ordinary rule, wherever its file stands among the includes.
  // A battle's own result so wins over the result answer that every scripted battle shares.
  std::vector<std::string> arms;
  std::string armedBy;
  bool armed = false;
  std::vector<KeepEdit> keep;  // applied before the answer is made, so that it carries them
  // Packets the same request brings later, each after its own delay from the request ("then":
  // [{"delay": 5, "send": [...]}]): the arrival of a march that the answer started.
  std::vector<Rule> then;
};

// Times that a player reads as an age ("2 h ago") are written as offsets from the moment the peer
// answers, so that they read as recent whenever the scenario runs: a value {"$ago": 7200} becomes
// the epoch milliseconds of two hours before the answer ({"$ago": 7200, "in": "s"}: epoch
// seconds), and a map key "$ago:7200" the same milliseconds as text (a log keyed by its time).
// A negative offset lies ahead. `nowMs` is the answer's moment in epoch milliseconds; text that
// names no such time comes back as it is.
std::string WithTimesFrom(const std::string& json, int64_t nowMs);
// A count that a player watches run down (a period's end, a reward's wait) is written as the
// moment it reaches, counted from when the peer began: {"$left": 5400} is sent as the whole
// seconds still left until 90 minutes after `startMs`, and as 0 once that moment has passed, so
// that every answer tells the same end however often it is asked. A count that runs up (the time a
// caravan has been on the road) is written {"$since": 300, "upTo": 1800}: 300 seconds more than
// have passed since `startMs`, or since the epoch milliseconds of "from", held at "upTo".
std::string WithTimesFrom(const std::string& json, int64_t nowMs, int64_t startMs);
// The same with the ages counted from `agesFromMs`: the moment the peer first sent the message,
// so that a letter asked for again keeps the date it was first shown with.
std::string WithTimesFrom(const std::string& json, int64_t nowMs, int64_t startMs,
                          int64_t agesFromMs);

struct HttpEndpoint {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
};

struct Scenario {
  std::vector<Rule> rules;
  bool answerHeartbeat = true;
  std::map<std::string, HttpEndpoint> http;
  // Documents the scenario keeps between requests ("kept": {"troops": [...]}), as JSON text: a
  // message property written {"$kept": "troops"} is sent as the document stands at that moment,
  // and rules' `keep` edits change it, so that a save is answered, and remembered, as it was sent.
  std::map<std::string, std::string> kept;
  // The players its records name, by id, and each id that two of its records name differently
  // ("2003: Cao Cao (hub.json), Zhang Fei (mail.json)"): one run must show one player per id.
  std::map<int64_t, ScenarioPlayer> players;
  std::vector<std::string> playerClashes;

  // Applies the rule's `keep` edits as `request` reads, then brings the messages that name a
  // kept document up to date.
  // `nowMs` is the moment a "now" edit keeps.
  void Keep(const Rule& rule, const protocol::TBase& request, int64_t nowMs = 0);

  // JSON text; "${name}" is replaced by `variables[name]` first. Throws on bad text.
  static Scenario Parse(std::string text, const std::map<std::string, std::string>& variables = {});
  // A file may name others in "include" (paths from its own folder): their rules follow its
  // own, and their HTTP endpoints and kept documents join those it does not have. A file named
  // again, by another file or by a file it includes, adds nothing the second time, so that a
  // rule answering once, or once readied, answers once in the whole run.
  static Scenario Load(const std::string& path,
                       const std::map<std::string, std::string>& variables = {});

 private:
  // The file and those it includes, merged, their kept documents not yet put into the messages.
  static Scenario Load(const std::string& path, const std::map<std::string, std::string>& variables,
                       std::set<std::string>& loaded);
  // `source` names the text in the roster's clashes; `includes`, when given, receives the
  // files the text names in "include", and the kept documents are left for Load to put in.
  static Scenario Parse(std::string text, const std::map<std::string, std::string>& variables,
                        const std::string& source, std::vector<std::string>* includes = nullptr);
  // Writes each message that names kept documents anew from its template; with `changed`, only
  // those that show one of these documents, or a document naming one of them.
  void PutKept(const std::set<std::string>* changed = nullptr);
};

}  // namespace vt::peer
