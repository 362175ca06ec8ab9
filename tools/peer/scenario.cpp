#include "peer/scenario.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "protocol/runtime/record_json.h"

namespace vt::peer {

namespace {

constexpr const char* kKeptKey = "$kept";
constexpr const char* kAtKey = "at";
constexpr const char* kSumKey = "sum";
constexpr const char* kTextKey = "$text";
constexpr const char* kPlayerIdKeys[] = {"User_id", "UserId", "Userid"};
constexpr const char* kPlayerNameKeys[] = {"UserName", "User_name", "PlayerName"};
constexpr const char* kPortraitKey = "Icon";
constexpr const char* kAgoKey = "$ago";
constexpr const char* kAgoUnitKey = "in";
constexpr std::string_view kAgoKeyPrefix = "$ago:";
constexpr const char* kLeftKey = "$left";
constexpr const char* kSinceKey = "$since";
constexpr const char* kSinceCapKey = "upTo";
constexpr const char* kSinceFromKey = "from";
constexpr const char* kClockKey = "$clock";
constexpr const char* kClockAddKey = "add";
constexpr const char* kClockStepsKey = "steps";
constexpr int kMostNestedDocuments = 8;
constexpr const char* kLeftText = "text";
constexpr int64_t kMillisecondsPerSecond = 1000;

// The player id a record holds, if it holds one beside a name; 0 is no player (a band of rebels).
std::optional<int64_t> PlayerIdOf(const nlohmann::json& record, const char** idKey = nullptr) {
  for (const char* key : kPlayerIdKeys) {
    auto found = record.find(key);
    if (found == record.end() || !found->is_number_integer()) continue;
    const int64_t id = found->get<int64_t>();
    if (id <= 0) continue;
    if (idKey) *idKey = key;
    return id;
  }
  return std::nullopt;
}

const nlohmann::json* PlayerNameOf(const nlohmann::json& record) {
  for (const char* key : kPlayerNameKeys) {
    auto found = record.find(key);
    if (found != record.end() && found->is_string()) return &*found;
  }
  return nullptr;
}

// A player of another server is shown with its server's tag before the name ("S7.Sun Quan") or
// his war zone after it ("Sun Quan#War zone 2"): the same player as "Sun Quan".
std::string_view WithoutServerTag(std::string_view name) {
  if (const std::size_t zone = name.find('#'); zone != std::string_view::npos && zone > 0) {
    name = name.substr(0, zone);
  }
  if (name.size() < 3 || name[0] != 'S') return name;
  std::size_t at = 1;
  while (at < name.size() && name[at] >= '0' && name[at] <= '9') ++at;
  if (at == 1 || at >= name.size() || name[at] != '.') return name;
  return name.substr(at + 1);
}

std::string Describe(int64_t id, const ScenarioPlayer& first, const std::string& name,
                     const std::string& source) {
  return std::to_string(id) + ": " + first.name + " (" + first.source + "), " + name + " (" +
         source + ")";
}

// Adds a player to the roster, or notes that the id already names someone else.
void AddPlayer(Scenario& scenario, int64_t id, ScenarioPlayer player) {
  auto [at, added] = scenario.players.emplace(id, player);
  if (added) return;
  // The table's figures and portrait stand over what any record of the id shows.
  if (at->second.card.empty() && !player.card.empty()) {
    at->second.card = player.card;
    if (player.icon) at->second.icon = player.icon;
  }
  if (!at->second.icon) at->second.icon = player.icon;
  if (WithoutServerTag(at->second.name) == WithoutServerTag(player.name)) return;
  const std::string clash = Describe(id, at->second, player.name, player.source);
  if (std::find(scenario.playerClashes.begin(), scenario.playerClashes.end(), clash) ==
      scenario.playerClashes.end()) {
    scenario.playerClashes.push_back(clash);
  }
}

void CollectPlayers(const nlohmann::json& value, Scenario& scenario, const std::string& source) {
  if (value.is_object()) {
    const std::optional<int64_t> id = PlayerIdOf(value);
    const nlohmann::json* name = PlayerNameOf(value);
    if (id && name) {
      ScenarioPlayer player{name->get<std::string>(), std::nullopt, source};
      auto icon = value.find(kPortraitKey);
      if (icon != value.end() && icon->is_number_integer()) player.icon = icon->get<int64_t>();
      AddPlayer(scenario, *id, std::move(player));
    }
  }
  if (!value.is_structured()) return;
  for (const auto& item : value) CollectPlayers(item, scenario, source);
}

// Makes every record of `answer` that holds `written` as its player id the player `asked`.
void PutPlayer(nlohmann::json& value, int64_t written, int64_t asked,
               const ScenarioPlayer* player) {
  if (value.is_object()) {
    const char* idKey = nullptr;
    for (const char* key : kPlayerIdKeys) {
      auto found = value.find(key);
      if (found != value.end() && found->is_number_integer() && found->get<int64_t>() == written)
        idKey = key;
    }
    if (idKey) {
      value[idKey] = asked;
      if (player) {
        for (const char* key : kPlayerNameKeys) {
          if (value.contains(key)) value[key] = player->name;
        }
        if (player->icon && value.contains(kPortraitKey)) value[kPortraitKey] = *player->icon;
        if (!player->card.empty()) {
          const nlohmann::json figures = nlohmann::json::parse(player->card);
          for (const auto& [key, figure] : figures.items()) {
            if (value.contains(key)) value[key] = figure;
          }
        }
      }
    }
  }
  if (!value.is_structured()) return;
  for (auto& item : value) PutPlayer(item, written, asked, player);
}

// Writes the table's figures of player `id` at the places `figures` names.
void PutFigures(nlohmann::json& answer, const std::map<std::string, std::string>& figures,
                const std::map<int64_t, ScenarioPlayer>& players, int64_t id) {
  auto found = players.find(id);
  if (figures.empty() || found == players.end() || found->second.card.empty()) return;
  const nlohmann::json card = nlohmann::json::parse(found->second.card);
  for (const auto& [at, figure] : figures) {
    const nlohmann::json::json_pointer place(at);
    if (!card.contains(figure) || !answer.contains(place)) continue;
    nlohmann::json& value = answer.at(place);
    const nlohmann::json& given = card.at(figure);
    value = value.is_string() && !given.is_string() ? nlohmann::json(given.dump()) : given;
  }
}

// {"$kept": "troops"}, or {"$kept": "ladder", "at": "steps"} for one entry of a kept list, or
// {"$kept": "side", "sum": "General_fighting_capacity_long"} for the total of one field over a kept
// list ("in": "text" sends it as text).
bool IsKeptReference(const nlohmann::json& value) {
  if (!value.is_object() || !value.contains(kKeptKey) || !value.at(kKeptKey).is_string()) {
    return false;
  }
  if (value.size() == 1) return true;
  const bool asText = value.contains(kAgoUnitKey) && value.at(kAgoUnitKey) == kLeftText;
  const size_t extra = asText ? 1 : 0;
  if (value.contains(kSumKey)) {
    return value.at(kSumKey).is_string() && value.size() == 2 + extra;
  }
  if (value.size() == 1 + extra) return true;
  return value.size() == 2 + extra && value.contains(kAtKey) && value.at(kAtKey).is_string();
}

// The total of field `field` over the records of a kept list: a side's power is the sum of its
// generals' own. Records without the field add nothing.
nlohmann::json SumOf(const nlohmann::json& list, const std::string& field, bool asText) {
  int64_t total = 0;
  if (list.is_array()) {
    for (const auto& record : list) {
      if (record.is_object() && record.contains(field) && record.at(field).is_number()) {
        total += record.at(field).get<int64_t>();
      }
    }
  }
  return asText ? nlohmann::json(std::to_string(total)) : nlohmann::json(total);
}

// The entry of a kept list that a kept count names, held within the list's ends: a count past
// the last entry answers with the last.
bool PutEntry(nlohmann::json& value, const nlohmann::json& list,
              const std::map<std::string, std::string>& kept) {
  auto count = kept.find(value.at(kAtKey).get<std::string>());
  if (count == kept.end() || !list.is_array() || list.empty()) return false;
  const nlohmann::json at = nlohmann::json::parse(count->second, nullptr, false);
  if (!at.is_number()) return false;
  const double wanted = at.get<double>();
  const std::size_t last = list.size() - 1;
  const std::size_t index = wanted <= 0 ? 0 : std::min(last, static_cast<std::size_t>(wanted));
  value = list.at(index);
  return true;
}

bool NamesKept(const nlohmann::json& value) {
  if (IsKeptReference(value)) return true;
  if (!value.is_structured()) return false;
  for (const auto& item : value) {
    if (NamesKept(item)) return true;
  }
  return false;
}

// The names of the kept documents that `value` refers to, with the counts that pick an entry.
void CollectKeptNames(const nlohmann::json& value, std::set<std::string>& names) {
  if (IsKeptReference(value)) {
    names.insert(value.at(kKeptKey).get<std::string>());
    if (value.contains(kAtKey)) names.insert(value.at(kAtKey).get<std::string>());
    return;
  }
  if (!value.is_structured()) return;
  for (const auto& item : value) CollectKeptNames(item, names);
}

// The documents a change to `changed` shows in: those themselves, and every document that names
// one of them, however deep (a caravan of the map's list names the moment it set out).
std::set<std::string> ShownIn(const std::set<std::string>& changed,
                              const std::map<std::string, std::string>& kept) {
  std::map<std::string, std::set<std::string>> naming;  // document -> the documents it names
  for (const auto& [name, text] : kept) {
    if (text.find(kKeptKey) == std::string::npos) continue;
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    CollectKeptNames(document, naming[name]);
  }
  std::set<std::string> shown = changed;
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [name, named] : naming) {
      if (shown.contains(name)) continue;
      if (std::any_of(named.begin(), named.end(),
                      [&shown](const std::string& n) { return shown.contains(n); })) {
        shown.insert(name);
        grew = true;
      }
    }
  }
  return shown;
}

// Puts each kept document in place of its reference. A name not kept (yet: a file's documents may
// come from the file that includes it) stays a reference, which no record reads. A document may
// itself name another (a caravan kept in the map's list names the moment it set out). An entry of
// a list whose document is null leaves the list: a quest claimed is listed no more.
void PutDocuments(nlohmann::json& value, const std::map<std::string, std::string>& kept,
                  int depth = 0) {
  // {"$text": ["Reach power 50000 (", {"$kept": "side", "sum": "..."}, "/50000)"]}: a line that
  // carries a kept figure among its words, joined once each part stands as it is kept.
  if (value.is_object() && value.size() == 1 && value.contains(kTextKey) &&
      value.at(kTextKey).is_array()) {
    std::string text;
    for (nlohmann::json part : value.at(kTextKey)) {
      PutDocuments(part, kept, depth);
      text += part.is_string() ? part.get<std::string>() : part.dump();
    }
    value = std::move(text);
    return;
  }
  if (IsKeptReference(value)) {
    auto found = kept.find(value.at(kKeptKey).get<std::string>());
    if (found == kept.end()) return;
    nlohmann::json document = nlohmann::json::parse(found->second);
    // {"$kept": "contribution", "in": "text"}: a kept count for a record that carries it as text.
    const bool asText = value.contains(kAgoUnitKey);
    if (value.contains(kSumKey)) {
      // The records may name their field's value as a document of its own (a general's power,
      // which his gear moves): the total is of the values they stand for.
      if (depth < kMostNestedDocuments) PutDocuments(document, kept, depth + 1);
      value = SumOf(document, value.at(kSumKey).get<std::string>(), asText);
      return;
    }
    if (!value.contains(kAtKey)) {
      value = std::move(document);
    } else if (!PutEntry(value, document, kept)) {
      return;
    }
    if (asText && value.is_number()) value = value.dump();
    if (depth < kMostNestedDocuments) PutDocuments(value, kept, depth + 1);
    return;
  }
  if (!value.is_structured()) return;
  if (value.is_array()) {
    nlohmann::json list = nlohmann::json::array();
    for (auto& item : value) {
      const bool reference = IsKeptReference(item);
      PutDocuments(item, kept, depth);
      if (!reference || !item.is_null()) list.push_back(std::move(item));
    }
    value = std::move(list);
    return;
  }
  for (auto& item : value) PutDocuments(item, kept, depth);
}

// A fight report whose sides come from kept documents (a formation saved) tells each blow by the
// generals on the field: a log line "<name> strikes <name> for ..." takes the names of the units
// the action names as its striker and its one target, so the log agrees with the field whoever
// was placed. A blow struck by, or at, a unit that is on neither side (a cell left empty) took no
// place on the field, and its lines leave the log.
void NameTheStrikers(nlohmann::json& report) {
  if (!report.is_object() || !report.contains("FightActionList")) return;
  std::map<int64_t, std::string> names;
  for (const char* side : {"AttackerFriend", "TargetFriend"}) {
    auto list = report.find(side);
    if (list == report.end() || !list->is_array()) continue;
    for (const auto& entry : *list) {
      const nlohmann::json& unit = entry.contains("Value") ? entry["Value"] : entry;
      if (unit.is_object() && unit.contains("Role_instance_id") && unit.contains("Role_name")) {
        names[unit["Role_instance_id"].get<int64_t>()] = unit["Role_name"].get<std::string>();
      }
    }
  }
  // A later part of a report carries no sides: its blows are named as written.
  if (names.empty()) return;
  auto& actions = report["FightActionList"];
  if (!actions.is_array()) return;
  constexpr std::string_view kStrikes = " strikes ", kFor = " for ";
  for (auto& action : actions) {
    if (!action.is_object() || !action.contains("AttackerObjectID")) continue;
    auto lines = action.find("Fight_log_list");
    if (lines == action.end() || !lines->is_array()) continue;
    auto striker = names.find(action["AttackerObjectID"].get<int64_t>());
    const nlohmann::json* target = nullptr;
    if (auto targets = action.find("AttackTargetList");
        targets != action.end() && targets->is_array() && targets->size() == 1 &&
        targets->front().is_object() && targets->front().contains("TargetObjectID")) {
      target = &targets->front()["TargetObjectID"];
    }
    auto struck = target ? names.find(target->get<int64_t>()) : names.end();
    nlohmann::json kept = nlohmann::json::array();
    for (auto& line : *lines) {
      if (!line.is_string()) {
        kept.push_back(std::move(line));
        continue;
      }
      std::string text = line.get<std::string>();
      const std::size_t at = text.find(kStrikes);
      if (at != std::string::npos) {
        if (striker == names.end() || (target && struck == names.end())) continue;
        std::string rest = text.substr(at);
        const std::size_t until = rest.find(kFor, kStrikes.size());
        if (struck != names.end() && until != std::string::npos) {
          rest = std::string(kStrikes) + struck->second + rest.substr(until);
        }
        text = striker->second + rest;
      }
      kept.push_back(std::move(text));
    }
    *lines = std::move(kept);
  }
}

// The hit points each side of a fight report ends with, and the most it could hold: every unit
// on the field starts with its own `Hp_long` and then holds what the last blow at it left it.
// Blows at a unit on neither side are not counted, as they took no place on the field.
struct SideTotals {
  int64_t hp = 0;
  int64_t maxHp = 0;
  std::map<int64_t, int64_t> endHp;  // unit -> hit points at the end of the log
};

// The fight report of `body` whose side is a kept document (a formation saved), if it is one.
bool FightsAKeptSide(const nlohmann::json& written) {
  if (!written.is_object() || !written.contains("FightActionList")) return false;
  for (const char* side : {"AttackerFriend", "TargetFriend"}) {
    if (written.contains(side) && IsKeptReference(written.at(side))) return true;
  }
  return false;
}

std::pair<SideTotals, SideTotals> TotalsOf(const nlohmann::json& report) {
  std::pair<SideTotals, SideTotals> totals;
  std::map<int64_t, SideTotals*> sideOf;
  for (auto [name, side] :
       {std::pair{"AttackerFriend", &totals.first}, std::pair{"TargetFriend", &totals.second}}) {
    auto list = report.find(name);
    if (list == report.end() || !list->is_array()) continue;
    for (const auto& entry : *list) {
      const nlohmann::json& unit = entry.contains("Value") ? entry["Value"] : entry;
      if (!unit.is_object() || !unit.contains("Role_instance_id")) continue;
      const int64_t id = unit["Role_instance_id"].get<int64_t>();
      const int64_t maxHp = unit.value("MaxHp_long", int64_t{0});
      side->maxHp += maxHp;
      side->endHp[id] = unit.value("Hp_long", maxHp);
      sideOf[id] = side;
    }
  }
  const auto actions = report.find("FightActionList");
  if (actions != report.end() && actions->is_array()) {
    for (const auto& action : *actions) {
      if (!action.is_object() || !action.contains("AttackTargetList")) continue;
      for (const auto& target : action["AttackTargetList"]) {
        if (!target.is_object() || !target.contains("HarmTargetList")) continue;
        for (const auto& harm : target["HarmTargetList"]) {
          if (!harm.is_object() || !harm.contains("TargetObjectID") ||
              !harm.contains("Object_hp_long"))
            continue;
          auto side = sideOf.find(harm["TargetObjectID"].get<int64_t>());
          if (side == sideOf.end()) continue;
          side->second->endHp[side->first] = harm["Object_hp_long"].get<int64_t>();
        }
      }
    }
  }
  for (SideTotals* side : {&totals.first, &totals.second}) {
    for (const auto& [id, hp] : side->endHp) side->hp += std::max<int64_t>(0, hp);
  }
  return totals;
}

nlohmann::json SideText(const SideTotals& side) {
  nlohmann::json ends = nlohmann::json::object();
  for (const auto& [id, hp] : side.endHp) ends[std::to_string(id)] = hp;
  return {{"hp", side.hp}, {"maxHp", side.maxHp}, {"endHp", std::move(ends)}};
}

SideTotals SideRead(const nlohmann::json& text) {
  SideTotals side{text.at("hp").get<int64_t>(), text.at("maxHp").get<int64_t>(), {}};
  for (const auto& [id, hp] : text.at("endHp").items()) side.endHp[std::stoll(id)] = hp;
  return side;
}

std::string TotalsText(const std::pair<SideTotals, SideTotals>& totals) {
  return nlohmann::json::array({SideText(totals.first), SideText(totals.second)}).dump();
}

std::pair<SideTotals, SideTotals> TotalsRead(const std::string& text) {
  const nlohmann::json sides = nlohmann::json::parse(text);
  return {SideRead(sides.at(0)), SideRead(sides.at(1))};
}

// Writes the totals into a result message, in the places it has for them: the sides' hit points
// and each general's own (attribute 47, by its instance id), in a battle's result and in the
// world map's report of an invasion or an expulsion, whose health bars read the same attribute.
void PutTotals(ScriptMessage& message, const std::pair<SideTotals, SideTotals>& totals) {
  constexpr int64_t kHpAttribute = 47;
  nlohmann::json body =
      nlohmann::json::parse(message.timed.empty() ? message.json : message.timed, nullptr, false);
  if (!body.is_object()) return;
  bool changed = false;
  for (auto [prefix, side, generals, reported] :
       {std::tuple{"Attacker", &totals.first, "Attacker_generalList", "AttankGeneralList"},
        std::tuple{"Target", &totals.second, "Target_generalList", "DefendGeneralList"}}) {
    for (auto [suffix, figure] : {std::pair{"_hp", side->hp}, std::pair{"_max_hp", side->maxHp}}) {
      for (const char* width : {"", "_long"}) {
        const std::string field = std::string(prefix) + suffix + width;
        if (!body.contains(field) || !body[field].is_number()) continue;
        body[field] = figure;
        changed = true;
      }
    }
    for (const char* name : {generals, reported}) {
      auto list = body.find(name);
      if (list == body.end() || !list->is_array()) continue;
      for (auto& general : *list) {
        if (!general.is_object() || !general.contains("General_instance_id")) continue;
        auto hp = side->endHp.find(general["General_instance_id"].get<int64_t>());
        if (hp == side->endHp.end() || !general.contains("AttributeList")) continue;
        for (auto& attribute : general["AttributeList"]) {
          if (attribute.value("Attribute_id", int64_t{-1}) != kHpAttribute) continue;
          const int64_t left = std::max<int64_t>(0, hp->second);
          attribute["Attribute_value"] = left;
          if (attribute.contains("Attribute_value_long")) attribute["Attribute_value_long"] = left;
          changed = true;
        }
      }
    }
  }
  if (changed) message.SetJson(body.dump());
}

// Writes the rule's messages that name kept documents anew (with `shown`, only those that name
// one of them) and adds them to `written`.
void PutKeptInto(Rule& rule, const std::map<std::string, std::string>& kept,
                 const std::set<std::string>* shown, std::set<const ScriptMessage*>& written) {
  for (ScriptMessage& message : rule.send) {
    if (message.keptTemplate.empty()) continue;
    if (shown && std::none_of(message.keptNames.begin(), message.keptNames.end(),
                              [shown](const std::string& n) { return shown->contains(n); }))
      continue;
    nlohmann::json body = nlohmann::json::parse(message.keptTemplate);
    PutDocuments(body, kept);
    NameTheStrikers(body);
    message.SetJson(body.dump());
    written.insert(&message);
  }
  for (Rule& later : rule.then) PutKeptInto(later, kept, shown, written);
}

// One rule of a scenario; a follow-up packet ("then") is read as a rule of its own, its request
// taken from the rule that brings it.
// The member `name` of `object`, or `otherwise` where it has none, read where it stands: a rule's
// messages run to kilobytes, which `value` would copy.
const nlohmann::json& MemberOr(const nlohmann::json& object, const char* name,
                               const nlohmann::json& otherwise) {
  const auto found = object.find(name);
  return found == object.end() ? otherwise : *found;
}

Rule ParseRule(const nlohmann::json& item, int16_t request = 0) {
  static const nlohmann::json kNoMembers = nlohmann::json::object();
  static const nlohmann::json kNoItems = nlohmann::json::array();
  Rule rule;
  rule.request = item.contains("request") ? item.at("request").get<int16_t>() : request;
  rule.fieldsJson = MemberOr(item, "fields", kNoMembers).dump();
  rule.whenJson = MemberOr(item, "when", kNoMembers).dump();
  rule.delay = item.value("delay", 0.0);
  rule.once = item.value("once", false);
  rule.gzip = item.value("gzip", false);
  rule.corrupt = item.value("corrupt", false);
  rule.drop = item.value("drop", false);
  rule.arms = item.value("arms", std::vector<std::string>{});
  rule.armedBy = item.value("armedBy", "");
  for (const auto& out : MemberOr(item, "send", kNoItems)) {
    ScriptMessage message;
    message.response = out.at("response").get<int16_t>();
    message.cls = out.value("class", "");
    const nlohmann::json& body = MemberOr(out, "message", kNoMembers);
    std::string text = body.dump();
    if (NamesKept(body)) {
      message.keptTemplate = text;
      CollectKeptNames(body, message.keptNames);
      message.fightsKeptSide = FightsAKeptSide(body);
    }
    message.SetJson(std::move(text));
    for (const auto& [to, from] : MemberOr(out, "echo", kNoMembers).items()) {
      message.echo[to] = from.get<std::string>();
    }
    message.player = out.value("player", "");
    for (const auto& [list, from] : MemberOr(out, "match", kNoMembers).items()) {
      message.match[list] = from.get<std::string>();
    }
    for (const auto& [at, figure] : MemberOr(out, "figures", kNoMembers).items()) {
      message.figures[at] = figure.get<std::string>();
    }
    rule.send.push_back(std::move(message));
  }
  for (const auto& edit : MemberOr(item, "keep", kNoItems)) {
    if (edit.contains("add") || edit.contains("by")) {
      KeepEdit count;
      count.into = edit.at("into").get<std::string>();
      count.add = edit.value("add", "");
      count.times = edit.value("times", 1.0);
      if (edit.contains("by")) count.by = edit.at("by").get<double>();
      rule.keep.push_back(std::move(count));
      continue;
    }
    if (edit.value("now", false)) {
      KeepEdit moment;
      moment.into = edit.at("into").get<std::string>();
      moment.now = true;
      rule.keep.push_back(std::move(moment));
      continue;
    }
    if (edit.contains("pick")) {
      KeepEdit pick;
      pick.into = edit.at("into").get<std::string>();
      pick.pick = edit.at("pick").get<std::string>();
      pick.from = edit.at("from").get<std::string>();
      pick.part = edit.value("part", "");
      for (const auto& [field, offset] : MemberOr(edit, "slot", kNoMembers).items()) {
        pick.slot.emplace_back(field, offset.get<int64_t>());
      }
      rule.keep.push_back(std::move(pick));
      continue;
    }
    if (edit.contains("value")) {
      KeepEdit fixed;
      fixed.into = edit.at("into").get<std::string>();
      fixed.valueJson = edit.at("value").dump();
      rule.keep.push_back(std::move(fixed));
      continue;
    }
    if (!edit.contains("match")) {
      KeepEdit copy;
      copy.into = edit.at("into").get<std::string>();
      copy.from = edit.at("from").get<std::string>();
      copy.copy = true;
      rule.keep.push_back(std::move(copy));
      continue;
    }
    rule.keep.push_back({edit.at("into").get<std::string>(), edit.at("match").get<std::string>(),
                         edit.at("set").get<std::string>(), edit.at("from").get<std::string>(),
                         edit.value("part", "")});
  }
  for (const auto& later : MemberOr(item, "then", kNoItems)) {
    rule.then.push_back(ParseRule(later, rule.request));
  }
  return rule;
}

// {"$ago": 7200} or {"$ago": 7200, "in": "s"}.
bool IsAgo(const nlohmann::json& value) {
  if (!value.is_object() || !value.contains(kAgoKey) || !value.at(kAgoKey).is_number()) {
    return false;
  }
  if (value.size() == 1) return true;
  return value.size() == 2 && value.contains(kAgoUnitKey) && value.at(kAgoUnitKey) == "s";
}

int64_t MillisecondsAgo(double seconds, int64_t nowMs) {
  return nowMs - static_cast<int64_t>(seconds * kMillisecondsPerSecond);
}

// "$ago:7200" as the epoch milliseconds it names; any other key as it is.
std::string TimeKey(const std::string& key, int64_t nowMs) {
  if (!std::string_view(key).starts_with(kAgoKeyPrefix)) return key;
  const std::string offset = key.substr(kAgoKeyPrefix.size());
  char* end = nullptr;
  const double seconds = std::strtod(offset.c_str(), &end);
  if (offset.empty() || end == nullptr || *end != '\0') return key;
  return std::to_string(MillisecondsAgo(seconds, nowMs));
}

// {"$left": 5400}: a count that runs down to a moment fixed when the peer began; {"$left": 5400,
// "in": "text"} is the same count for a record that carries it as text.
bool IsLeft(const nlohmann::json& value) {
  if (!value.is_object() || !value.contains(kLeftKey) || !value.at(kLeftKey).is_number()) {
    return false;
  }
  if (value.size() == 1) return true;
  return value.size() == 2 && value.contains(kAgoUnitKey) && value.at(kAgoUnitKey) == kLeftText;
}

// The whole seconds from `nowMs` to `seconds` after `startMs`, none once that moment has passed.
int64_t SecondsLeft(double seconds, int64_t nowMs, int64_t startMs) {
  const int64_t dueMs = startMs + static_cast<int64_t>(seconds * kMillisecondsPerSecond);
  return std::max<int64_t>(0, (dueMs - nowMs) / kMillisecondsPerSecond);
}

// {"$since": 300, "upTo": 1800} or {"$since": 0, "upTo": 1800, "from": <epoch ms>}: a count that
// runs up from a moment, the peer's start or the one `from` names.
bool IsSince(const nlohmann::json& value) {
  if (!value.is_object() || !value.contains(kSinceKey) || !value.at(kSinceKey).is_number()) {
    return false;
  }
  for (const auto& [key, item] : value.items()) {
    if (key != kSinceKey && key != kSinceCapKey && key != kSinceFromKey) return false;
    if (!item.is_number()) return false;
  }
  return true;
}

// The whole seconds from the moment to `nowMs`, added to the count's start and held at its cap.
int64_t SecondsSince(const nlohmann::json& value, int64_t nowMs, int64_t startMs) {
  const int64_t fromMs = value.value(kSinceFromKey, startMs);
  const int64_t passed = std::max<int64_t>(0, (nowMs - fromMs) / kMillisecondsPerSecond);
  const int64_t count = value.at(kSinceKey).get<int64_t>() + passed;
  return value.contains(kSinceCapKey) ? std::min(count, value.at(kSinceCapKey).get<int64_t>())
                                      : count;
}

// {"$clock": "day"}: a reading of the calendar and the clock at the answer, on the machine's own
// time zone ("month" 1 to 12, "day" of the month, "hour" 0 to 23, "minute"), with "add" added,
// held at "upTo", and with "steps" the value of the highest step not above the reading (the
// lowest step's below them all): {"$clock": "hour", "steps": {"0": 0, "12": 2, "14": 3}}.
bool IsClock(const nlohmann::json& value) {
  if (!value.is_object() || !value.contains(kClockKey) || !value.at(kClockKey).is_string()) {
    return false;
  }
  for (const auto& [key, item] : value.items()) {
    if (key == kClockKey) continue;
    if (key == kClockStepsKey) {
      if (!item.is_object() || item.empty()) return false;
      continue;
    }
    if ((key != kClockAddKey && key != kSinceCapKey) || !item.is_number_integer()) return false;
  }
  const std::string& field = value.at(kClockKey).get_ref<const std::string&>();
  return field == "month" || field == "day" || field == "hour" || field == "minute";
}

nlohmann::json ClockReading(const nlohmann::json& value, int64_t nowMs) {
  const std::time_t seconds = static_cast<std::time_t>(nowMs / kMillisecondsPerSecond);
  std::tm local{};
  localtime_r(&seconds, &local);
  const std::string& field = value.at(kClockKey).get_ref<const std::string&>();
  int64_t reading = field == "month"  ? local.tm_mon + 1
                    : field == "day"  ? local.tm_mday
                    : field == "hour" ? local.tm_hour
                                      : local.tm_min;
  reading += value.value(kClockAddKey, int64_t{0});
  if (value.contains(kSinceCapKey))
    reading = std::min(reading, value.at(kSinceCapKey).get<int64_t>());
  if (!value.contains(kClockStepsKey)) return reading;
  const nlohmann::json* chosen = nullptr;
  const nlohmann::json* lowest = nullptr;
  int64_t chosenStep = 0;
  int64_t lowestStep = 0;
  for (const auto& [key, item] : value.at(kClockStepsKey).items()) {
    const int64_t step = std::strtoll(key.c_str(), nullptr, 10);
    if (!lowest || step < lowestStep) {
      lowest = &item;
      lowestStep = step;
    }
    if (step <= reading && (!chosen || step > chosenStep)) {
      chosen = &item;
      chosenStep = step;
    }
  }
  return chosen ? *chosen : *lowest;
}

void PutTimes(nlohmann::json& value, int64_t nowMs, int64_t startMs, int64_t agesMs) {
  if (IsClock(value)) {
    value = ClockReading(value, nowMs);
    return;
  }
  if (IsSince(value)) {
    value = SecondsSince(value, nowMs, startMs);
    return;
  }
  if (IsLeft(value)) {
    const int64_t left = SecondsLeft(value.at(kLeftKey).get<double>(), nowMs, startMs);
    value =
        value.contains(kAgoUnitKey) ? nlohmann::json(std::to_string(left)) : nlohmann::json(left);
    return;
  }
  if (IsAgo(value)) {
    const int64_t at = MillisecondsAgo(value.at(kAgoKey).get<double>(), agesMs);
    value = value.contains(kAgoUnitKey) ? at / kMillisecondsPerSecond : at;
    return;
  }
  if (value.is_object()) {
    bool keyedByTime = false;
    for (auto& [key, item] : value.items()) {
      PutTimes(item, nowMs, startMs, agesMs);
      keyedByTime = keyedByTime || std::string_view(key).starts_with(kAgoKeyPrefix);
    }
    if (!keyedByTime) return;
    nlohmann::json keyed = nlohmann::json::object();
    for (auto& [key, item] : value.items()) {
      keyed[TimeKey(key, agesMs)] = std::move(item);
    }
    value = std::move(keyed);
    return;
  }
  if (!value.is_array()) return;
  for (auto& item : value) PutTimes(item, nowMs, startMs, agesMs);
}

bool NamesTime(const std::string& text) {
  return text.find(kAgoKey) != std::string::npos || text.find(kLeftKey) != std::string::npos ||
         text.find(kSinceKey) != std::string::npos || text.find(kClockKey) != std::string::npos;
}

}  // namespace

void ScriptMessage::SetJson(std::string text) {
  if (!NamesTime(text)) {
    timed.clear();
    json = std::move(text);
    return;
  }
  const int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  json = WithTimesFrom(text, nowMs);
  timed = std::move(text);
}

std::string WithTimesFrom(const std::string& json, int64_t nowMs) {
  return WithTimesFrom(json, nowMs, nowMs);
}

std::string WithTimesFrom(const std::string& json, int64_t nowMs, int64_t startMs) {
  return WithTimesFrom(json, nowMs, startMs, nowMs);
}

std::string WithTimesFrom(const std::string& json, int64_t nowMs, int64_t startMs,
                          int64_t agesFromMs) {
  if (!NamesTime(json)) return json;
  nlohmann::json value = nlohmann::json::parse(json);
  PutTimes(value, nowMs, startMs, agesFromMs);
  return value.dump();
}

Scenario Scenario::Parse(std::string text, const std::map<std::string, std::string>& variables) {
  return Parse(std::move(text), variables, "the scenario");
}

Scenario Scenario::Parse(std::string text, const std::map<std::string, std::string>& variables,
                         const std::string& source, std::vector<std::string>* includes) {
  for (const auto& [name, value] : variables) {
    const std::string key = "${" + name + "}";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
      text.replace(at, key.size(), value);
      at += value.size();
    }
  }
  const auto root = nlohmann::json::parse(text);
  // The document's parts are read where they stand: a scenario runs to some hundred kilobytes,
  // read by every test that plays the client.
  static const nlohmann::json kNone = nlohmann::json::object();
  const auto part = [&root](const char* name) -> const nlohmann::json& {
    const auto found = root.find(name);
    return found == root.end() ? kNone : *found;
  };
  Scenario scenario;
  scenario.answerHeartbeat = root.value("answerHeartbeat", true);
  for (const auto& item : part("rules")) scenario.rules.push_back(ParseRule(item));
  for (const auto& [name, document] : part("kept").items()) scenario.kept[name] = document.dump();
  // A file read for Load may name documents that another of its files keeps: Load puts them in
  // once, over all the files together.
  if (includes == nullptr) scenario.PutKept();
  for (const auto& [id, entry] : part("players").items()) {
    ScenarioPlayer player{entry.value("UserName", ""), std::nullopt, source, entry.dump()};
    if (entry.contains(kPortraitKey)) player.icon = entry.at(kPortraitKey).get<int64_t>();
    AddPlayer(scenario, std::stoll(id), std::move(player));
  }
  CollectPlayers(root, scenario, source);
  if (includes != nullptr) {
    for (const auto& name : part("include")) includes->push_back(name.get<std::string>());
  }
  for (const auto& [path, item] : part("http").items()) {
    HttpEndpoint endpoint;
    endpoint.status = item.value("status", 200);
    endpoint.contentType = item.value("contentType", "application/json");
    const auto& body = item.at("body");
    endpoint.body = body.is_string() ? body.get<std::string>() : body.dump();
    scenario.http[path] = std::move(endpoint);
  }
  return scenario;
}

std::string ScriptMessage::JsonAnswering(const protocol::TBase* request,
                                         const std::map<int64_t, ScenarioPlayer>& players) const {
  if ((echo.empty() && player.empty() && match.empty()) || request == nullptr) return json;
  nlohmann::json answer = nlohmann::json::parse(json);
  for (const auto& [listField, from] : match) {
    nlohmann::json asked;
    try {
      asked = nlohmann::json::parse(protocol::RecordJson::GetProperty(*request, from));
    } catch (const std::exception&) {
      continue;  // a property the request lacks keeps the whole list
    }
    const std::size_t dot = listField.find('.');
    auto list = answer.find(listField.substr(0, dot));
    if (dot == std::string::npos || !asked.is_string() || list == answer.end() || !list->is_array())
      continue;
    const std::string field = listField.substr(dot + 1);
    const auto lower = [](std::string text) {
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return text;
    };
    const std::string wanted = lower(asked.get<std::string>());
    nlohmann::json kept = nlohmann::json::array();
    for (auto& entry : *list) {
      auto text = entry.find(field);
      if (text != entry.end() && text->is_string() &&
          lower(text->get<std::string>()).find(wanted) != std::string::npos)
        kept.push_back(std::move(entry));
    }
    *list = std::move(kept);
  }
  for (const auto& [to, from] : echo) {
    nlohmann::json value;
    try {
      value = nlohmann::json::parse(protocol::RecordJson::GetProperty(*request, from));
    } catch (const std::exception&) {
      continue;  // a property the request lacks leaves the answer's own value
    }
    // "Embattle.General_site" is the property of the answer's record "Embattle".
    nlohmann::json* into = &answer;
    std::string_view path = to;
    for (std::size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.')) {
      into = &(*into)[std::string(path.substr(0, dot))];
      path.remove_prefix(dot + 1);
    }
    (*into)[std::string(path)] = std::move(value);
  }
  if (!player.empty() && answer.is_object()) {
    nlohmann::json asked;
    try {
      asked = nlohmann::json::parse(protocol::RecordJson::GetProperty(*request, player));
    } catch (const std::exception&) {
      return answer.dump();  // the request names no player: the answer as written
    }
    auto written = answer.find(player);
    if (asked.is_number_integer() && written != answer.end() && written->is_number_integer()) {
      const int64_t id = asked.get<int64_t>();
      auto found = players.find(id);
      PutPlayer(answer, written->get<int64_t>(), id,
                found == players.end() ? nullptr : &found->second);
    }
    if (asked.is_number_integer()) PutFigures(answer, figures, players, asked.get<int64_t>());
  }
  return answer.dump();
}

void Scenario::PutKept(const std::set<std::string>* changed) {
  if (kept.empty()) return;
  // A request changes a document or two: only the answers that show them are written anew, as
  // a scenario of some thousand rules would otherwise be written again on every sale.
  const std::optional<std::set<std::string>> shown =
      changed ? std::optional(ShownIn(*changed, kept)) : std::nullopt;
  const std::set<std::string>* only = shown ? &*shown : nullptr;
  std::set<const ScriptMessage*> written;
  for (Rule& rule : rules) PutKeptInto(rule, kept, only, written);
  if (only && written.empty()) return;
  // A fight fought by a saved formation reports the totals of the units it placed, not those the
  // scenario was written with: its own answer and the results it readies say how it ended. An
  // answer readied by several fights holds the totals of the last of them.
  std::map<std::string, std::vector<Rule*>> readied;
  for (Rule& rule : rules) {
    if (!rule.armedBy.empty()) readied[rule.armedBy].push_back(&rule);
  }
  std::map<ScriptMessage*, ScriptMessage*> fightOf;
  for (Rule& rule : rules) {
    const auto fight = std::find_if(rule.send.begin(), rule.send.end(),
                                    [](const ScriptMessage& m) { return m.fightsKeptSide; });
    if (fight == rule.send.end()) continue;
    for (ScriptMessage& message : rule.send) fightOf[&message] = &*fight;
    for (const std::string& exchange : rule.arms) {
      for (Rule* result : readied[exchange]) {
        for (ScriptMessage& message : result->send) fightOf[&message] = &*fight;
      }
    }
  }
  // Totals written before stand while neither the answer nor its fight was written anew.
  std::map<ScriptMessage*, std::vector<ScriptMessage*>> answersOf;
  for (const auto& [message, fight] : fightOf) {
    if (!only || written.contains(message) || written.contains(fight)) {
      answersOf[fight].push_back(message);
    }
  }
  for (const auto& [fight, answers] : answersOf) {
    if (fight->totals.empty() || written.contains(fight) || !only) {
      fight->totals = TotalsText(TotalsOf(nlohmann::json::parse(fight->json)));
    }
    const auto totals = TotalsRead(fight->totals);
    for (ScriptMessage* message : answers) PutTotals(*message, totals);
  }
}

namespace {

// The records of `roster` that the entries of `site` name, in the order of the entries' keys,
// each with its slot fields set from the entry's key (see `KeepEdit`).
nlohmann::json Picked(const KeepEdit& edit, const nlohmann::json& site,
                      const nlohmann::json& roster) {
  std::vector<std::pair<int64_t, std::string>> entries;
  for (const auto& [key, value] : site.items()) {
    const nlohmann::json slot = nlohmann::json::parse(key, nullptr, false);
    if (!slot.is_number_integer()) continue;
    entries.emplace_back(slot.get<int64_t>(),
                         value.is_string() ? value.get<std::string>() : value.dump());
  }
  std::sort(entries.begin(), entries.end());
  nlohmann::json picked = nlohmann::json::array();
  for (const auto& [slot, id] : entries) {
    if (!roster.is_object() || !roster.contains(id)) continue;
    nlohmann::json record = roster.at(id);
    if (!edit.part.empty()) {
      if (!record.is_object() || !record.contains(edit.part)) continue;
      record = nlohmann::json(record.at(edit.part));
    }
    for (const auto& [field, offset] : edit.slot) {
      std::string path = "/" + field;
      std::replace(path.begin(), path.end(), '.', '/');
      record[nlohmann::json::json_pointer(path)] = slot + offset;
    }
    picked.push_back(std::move(record));
  }
  return picked;
}

// The request's property `path` as JSON; a dotted path goes on into the property's members (a
// formation of a map of formations: "GeneralFormation.3"). Nothing when the request lacks it.
std::optional<nlohmann::json> PropertyAt(const protocol::TBase& request, std::string_view path) {
  const std::size_t dot = path.find('.');
  nlohmann::json value;
  try {
    value = nlohmann::json::parse(protocol::RecordJson::GetProperty(request, path.substr(0, dot)));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  for (std::size_t at = dot; at != std::string_view::npos;) {
    const std::size_t next = path.find('.', at + 1);
    const std::string member(
        path.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
    if (!value.is_object() || !value.contains(member)) return std::nullopt;
    value = nlohmann::json(value.at(member));
    at = next;
  }
  if (value.is_null()) return std::nullopt;
  return value;
}

}  // namespace

void Scenario::Keep(const Rule& rule, const protocol::TBase& request, int64_t nowMs) {
  std::set<std::string> changedNames;
  for (const KeepEdit& edit : rule.keep) {
    auto found = kept.find(edit.into);
    if (found == kept.end()) throw std::runtime_error("scenario keeps no document " + edit.into);
    if (edit.now) {
      found->second = std::to_string(nowMs);
      changedNames.insert(edit.into);
      continue;
    }
    if (!edit.valueJson.empty()) {
      found->second = edit.valueJson;
      changedNames.insert(edit.into);
      continue;
    }
    if (!edit.add.empty() || edit.by) {
      // A count: the request's number, times the edit's factor, is added to it; or a fixed step.
      nlohmann::json number = edit.by ? nlohmann::json(*edit.by) : nlohmann::json();
      if (!edit.by) {
        try {
          number = nlohmann::json::parse(protocol::RecordJson::GetProperty(request, edit.add));
        } catch (const std::exception&) {
          continue;
        }
      }
      const nlohmann::json total = nlohmann::json::parse(found->second, nullptr, false);
      if (!number.is_number() || !total.is_number()) continue;
      const double sum = total.get<double>() + number.get<double>() * edit.times;
      found->second = sum == static_cast<double>(static_cast<int64_t>(sum))
                          ? nlohmann::json(static_cast<int64_t>(sum)).dump()
                          : nlohmann::json(sum).dump();
      changedNames.insert(edit.into);
      continue;
    }
    const std::optional<nlohmann::json> read = PropertyAt(request, edit.from);
    if (!read) continue;  // the request lacks the property: nothing to keep
    const nlohmann::json& changes = *read;
    if (edit.copy) {
      found->second = changes.dump();
      changedNames.insert(edit.into);
      continue;
    }
    if (!edit.pick.empty()) {
      if (!changes.is_object()) continue;
      auto roster = kept.find(edit.pick);
      if (roster == kept.end()) throw std::runtime_error("scenario keeps no document " + edit.pick);
      found->second = Picked(edit, changes, nlohmann::json::parse(roster->second)).dump();
      changedNames.insert(edit.into);
      continue;
    }
    nlohmann::json records = nlohmann::json::parse(found->second);
    if (!changes.is_object() || !records.is_array()) continue;
    for (const auto& [key, value] : changes.items()) {
      // Map keys are text; the records' own field is compared in its own type.
      const nlohmann::json wanted = nlohmann::json::parse(key, nullptr, false);
      for (auto& item : records) {
        if (!item.is_object() || !item.contains(edit.match)) continue;
        const nlohmann::json& id = item.at(edit.match);
        if (id != wanted && !(id.is_string() && id.get<std::string>() == key)) continue;
        if (edit.part.empty()) {
          item[edit.set] = value;
        } else if (value.is_object() && value.contains(edit.part)) {
          item[edit.set] = value.at(edit.part);
        }
      }
    }
    found->second = records.dump();
    changedNames.insert(edit.into);
  }
  if (!changedNames.empty()) PutKept(&changedNames);
}

Scenario Scenario::Load(const std::string& path,
                        const std::map<std::string, std::string>& variables) {
  std::set<std::string> loaded;
  Scenario scenario = Load(path, variables, loaded);
  // The documents are shared by name: a file and the files it includes answer from one. Each
  // message that names one is written once here, not again for every file that includes it.
  scenario.PutKept();
  return scenario;
}

Scenario Scenario::Load(const std::string& path,
                        const std::map<std::string, std::string>& variables,
                        std::set<std::string>& loaded) {
  loaded.insert(std::filesystem::path(path).lexically_normal().string());
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot open scenario " + path);
  std::stringstream text;
  text << file.rdbuf();
  std::vector<std::string> includes;
  Scenario scenario =
      Parse(text.str(), variables, std::filesystem::path(path).filename().string(), &includes);
  // The rules of the scenarios it includes answer after its own, in the order named.
  if (includes.empty()) return scenario;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  for (const std::string& name : includes) {
    const std::filesystem::path includedPath = (folder / name).lexically_normal();
    if (loaded.contains(includedPath.string())) continue;
    Scenario included = Load(includedPath.string(), variables, loaded);
    for (Rule& rule : included.rules) scenario.rules.push_back(std::move(rule));
    for (auto& [at, endpoint] : included.http) scenario.http.emplace(at, std::move(endpoint));
    for (auto& [name, document] : included.kept) scenario.kept.emplace(name, std::move(document));
    for (std::string& clash : included.playerClashes) {
      if (std::find(scenario.playerClashes.begin(), scenario.playerClashes.end(), clash) ==
          scenario.playerClashes.end()) {
        scenario.playerClashes.push_back(std::move(clash));
      }
    }
    for (auto& [id, player] : included.players) AddPlayer(scenario, id, std::move(player));
  }
  return scenario;
}

}  // namespace vt::peer
