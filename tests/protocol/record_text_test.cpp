/*
 * Pins the exact text that RecordText::Format gives for message classes found by name. Each record
 * is made from JSON by RecordJson::Read, so a case needs no generated header, only a class name
 * and the fields to set. The first test runs a table of whole texts and covers both separator
 * rules. The second deals with classes of many required fields, where it checks the start of the
 * text and, for one class, the number of fields printed.
 */
#include "protocol/runtime/record_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "protocol/runtime/record_json.h"

namespace vt::protocol {
namespace {

// The text form of message classes that other code and the logs read, built from their JSON: a
// class whose first field is required puts ", " before every printed field; a class whose first
// field is optional (every field, for most of these) puts it only between printed fields, until a
// required field has been printed.
struct TextCase {
  // The name without its package, which the test puts in front.
  const char* className;
  const char* json;
  const char* text;
};

// Each row is a class, the JSON to read and the whole text expected. A field that the JSON names
// is printed even with a zero or empty value: {"ReqType": 0} gives "ReqType: 0" where {} gives
// nothing, and an empty ParentList still prints its type. A list shows its item type, not its
// items, so ["a"] appears as list<string>.
const TextCase kTextCases[] = {
    // Nothing required: no separator before the first printed field.
    {"AttributesAll", "{}", "AttributesAll()"},
    {"AttributesAll", R"({"Num": 3})", "AttributesAll(Num: 3)"},
    {"SpecialInfo", R"({"SpecialDesc": ["a"]})", "SpecialInfo(SpecialDesc: list<string>)"},
    {"ArtifactBuildInfo", "{}", "ArtifactBuildInfo()"},
    {"ArtifactBuildInfo", R"({"Exp": 3, "ExpMax": 10})", "ArtifactBuildInfo(Exp: 3, ExpMax: 10)"},
    {"ArtificePart", R"({"PartState": 2})", "ArtificePart(PartState: 2)"},
    {"VTQ_BannerRequest", R"({"ReqType": 1, "Banner_id": 7})",
     "VTQ_BannerRequest(ReqType: 1, Banner_id: 7)"},
    {"VTQ_FightDrumRequest", "{}", "VTQ_FightDrumRequest()"},
    {"VTQ_FightDrumRequest", R"({"ReqType": 0})", "VTQ_FightDrumRequest(ReqType: 0)"},
    {"ClanFightCopyInstance", R"({"InstanceId": 4, "CopyId": 2})",
     "ClanFightCopyInstance(InstanceId: 4, CopyId: 2)"},
    {"Ally_Invite", R"({"UserName": "Lu", "State": 1})", "Ally_Invite(UserName: Lu, State: 1)"},
    {"VTQ_TradeCaravanResponse", "{}", "VTQ_TradeCaravanResponse()"},
    {"OutputData", "{}", "OutputData()"},
    {"OutputData", R"({"Id": 1, "Name": "Farm"})", "OutputData(Id: 1, Name: Farm)"},
    {"RobberInfo", R"({"Name": "Zhang", "Fighting": 900})",
     "RobberInfo(Name: Zhang, Fighting: 900)"},
    {"AdvanceGroup", R"({"GroupId": 3})", "AdvanceGroup(GroupId: 3)"},
    {"NewCrossServerKingsFightTableListResponse", "{}",
     "NewCrossServerKingsFightTableListResponse()"},
    {"NewCrossServerKingsFightTableListResponse", R"({"War_zone": 2})",
     "NewCrossServerKingsFightTableListResponse(War_zone: 2)"},
    {"VTQ_BiographiesEventResponse", R"({"RespType": 1, "EventId": 8})",
     "VTQ_BiographiesEventResponse(RespType: 1, EventId: 8)"},
    {"VTQ_BiographiesEventResponse", R"({"ParentList": [], "SubList": [], "EventId": 8})",
     "VTQ_BiographiesEventResponse(ParentList: list<BiographiesEvent>, "
     "SubList: list<BiographiesEvent>, EventId: 8)"},
    {"VTQ_CaptureMengHuoResponse", R"({"ReqType": 2, "Integral": 40})",
     "VTQ_CaptureMengHuoResponse(ReqType: 2, Integral: 40)"},
    {"CaptureMengHuoGeneralInfo", R"({"Hp": 50, "MaxHp": 80})",
     "CaptureMengHuoGeneralInfo(Hp: 50, MaxHp: 80)"},
    {"VTQ_MilitaryFlagResponse", R"({"Integral": 6})", "VTQ_MilitaryFlagResponse(Integral: 6)"},
    {"MilitaryFlagBufferInfo", R"({"Title": "Drums", "Integral": 5})",
     "MilitaryFlagBufferInfo(Title: Drums, Integral: 5)"},
    // First field required: ", " before every printed field, the first included.
    {"VTQ_ArtifactMakeRequest", R"({"ReqType": 1, "General_id": 5})",
     "VTQ_ArtifactMakeRequest(, ReqType: 1, General_id: 5)"},
    {"VTQ_ArtifactMakeResponse", R"({"RespType": 4})", "VTQ_ArtifactMakeResponse(, RespType: 4)"},
    {"VTQ_ArtificeRequest", R"({"ReqType": 2})", "VTQ_ArtificeRequest(, ReqType: 2)"},
    {"VTQ_ArtificeResponse", R"({"RespType": 5})", "VTQ_ArtificeResponse(, RespType: 5)"},
    {"AllyChatResponse", R"({"Content": "hi", "User_id": 9})",
     "AllyChatResponse(, Content: hi, User_id: 9)"},
    {"AllyChatResponse", R"({"Content": "hi", "User_id": 9, "Icon": 3})",
     "AllyChatResponse(, Content: hi, User_id: 9, Icon: 3)"},
    {"VTQ_DungeonInfoRequest", R"({"ReqType": 1, "Dungeon_id": 12})",
     "VTQ_DungeonInfoRequest(, ReqType: 1, Dungeon_id: 12)"},
    {"VTQ_DungeonInfoResponse", R"({"RespType": 1})", "VTQ_DungeonInfoResponse(, RespType: 1)"},
    {"NewCrossRefreshFoeResponse", R"({"Flag": true})", "NewCrossRefreshFoeResponse(, Flag: True)"},
    {"VTQ_CaptureMengHuoRequest", R"({"ReqType": 3, "Capture_id": 2})",
     "VTQ_CaptureMengHuoRequest(, ReqType: 3, Capture_id: 2)"},
    {"VTQ_MilitaryFlagRequest", R"({"ReqType": 1})", "VTQ_MilitaryFlagRequest(, ReqType: 1)"},
};

TEST(RecordTextTest, MessageClassesPutTheSeparatorAsTheirFirstFieldSays) {
  for (const TextCase& c : kTextCases) {
    // All rows share one test body; the trace adds the class name to a failure, which would
    // otherwise not tell which row it came from.
    SCOPED_TRACE(c.className);
    Ptr<TBase> record = RecordJson::Read(c.json, std::string("com.dromel.messages.") + c.className);
    // Fatal, because the next line dereferences the record. A class that cannot be found therefore
    // ends the test and leaves the later rows unchecked, while a wrong text lets the loop go on.
    ASSERT_TRUE(record);
    EXPECT_EQ(RecordText::Format(*record), c.text);
  }
}

// Classes of many required fields print each of them, set or not, after a leading separator.
TEST(RecordTextTest, EveryRequiredFieldIsPrintedAfterALeadingSeparator) {
  // Only the beginning of each text is given. An unset string prints as nothing after its colon
  // and an unset number as 0. The ", " that ends each start also requires another field to follow.
  const std::pair<const char*, const char*> starts[] = {
      {"KingsFightLogResponse", "KingsFightLogResponse(, Fight_name: , "},
      {"BetMsgResponse", "BetMsgResponse(, Against_id: 0, "},
      {"NewCrossServerKingsUserResponse", "NewCrossServerKingsUserResponse(, User_id: 0, "},
      {"ChildFamousGeneral", "ChildFamousGeneral(, General_id: 0, Parent_general_id: 0, "},
      {"ChildFightAgainst", "ChildFightAgainst(, General_id: 0, Parent_general_id: 0, "},
      {"CaptureMengHuoInfo", "CaptureMengHuoInfo(, Capture_id: 0, After_capture_id: 0, "},
      {"MilitaryFlagInfo", "MilitaryFlagInfo(, Military_id: 0, After_military_id: 0, "},
  };
  for (const auto& [className, start] : starts) {
    SCOPED_TRACE(className);
    // Empty JSON reads without an error although required fields are missing; the binary reader
    // refuses such a record. That makes it possible to look at how unset required fields print.
    Ptr<TBase> record = RecordJson::Read("{}", std::string("com.dromel.messages.") + className);
    ASSERT_TRUE(record);
    // On a mismatch the full text is shown, since starts_with alone would report just false.
    EXPECT_TRUE(RecordText::Format(*record).starts_with(start)) << RecordText::Format(*record);
  }
  Ptr<TBase> log = RecordJson::Read(R"({"Fight_name": "a", "Fight_id": 4})",
                                    "com.dromel.messages.KingsFightLogResponse");
  ASSERT_TRUE(log);
  const std::string text = RecordText::Format(*log);
  // Each printed field adds one colon, and the values given, "a" and 4, contain none. Seven colons
  // thus stand for seven fields: the two from the JSON and five that were not set but are printed
  // all the same.
  EXPECT_EQ(std::count(text.begin(), text.end(), ':'), 7) << text;
}

}  // namespace
}  // namespace vt::protocol
