/*
 * Gives names to the integers that the event bus uses as keys. Handlers and senders meet only
 * through an equal value, so two constants with one value would share a handler list and a sticky
 * parameter. The bus takes a plain int and checks nothing about it, which leaves keeping the
 * values distinct to this list. Values under one prefix are not always next to each other, so a
 * new serial has to be compared with the whole list.
 */
#pragma once

#include <cstdint>

namespace vt::app {

// The ids of the event bus. Global ids run from 995 to 1019; a feature's ids are the id of the
// screen that owns them followed by a serial of two or three digits.
namespace GameEventConst {

// Global events.
inline constexpr int32_t SHOW_GUIDE_SKIP_BUTTON = 996;
inline constexpr int32_t MAINUI_VISIBLE = 1000;
inline constexpr int32_t CHANGE_RETURN_ICON = 1001;
inline constexpr int32_t VISIT_ICON_LIGHT = 1002;
inline constexpr int32_t GUILD_EVENT = 1003;
inline constexpr int32_t MAINUI_CUSTOM_ANIMATION = 1004;
inline constexpr int32_t NOTICE_BUBBLE = 1005;
inline constexpr int32_t DAILY_TRACE_DATA = 1006;
// The run is not dense: it goes from 1006 to 1010 and then to 1016, so the ids cannot serve as
// array indexes or be walked as a range.
inline constexpr int32_t ADD_HINT = 1010;
inline constexpr int32_t CREATE_MAINUI = 1016;
inline constexpr int32_t DELETE_MAINUI = 1017;

// Feature events.
inline constexpr int32_t INVITE = 68018;
// 6801802 is 68018 followed by serial 02, while INVITE above is the bare 68018; the bus treats
// them as unrelated keys.
inline constexpr int32_t LEAVE_ALLY_REQUEST = 6801802;
inline constexpr int32_t JOIN_ALLY_RESPONSE = 6801803;
inline constexpr int32_t LEAVE_ALLY_RESPONSE = 6801804;
inline constexpr int32_t General_Frozen = 6000201;
inline constexpr int32_t General_Frozen_StarLevel = 6000203;
inline constexpr int32_t OPEN_EQUIP_BAG = 6802301;
inline constexpr int32_t OPEN_SELECT_EQUIP = 6802302;
// Serials here jump from 02 to 06, and later from 08 to 10 and 12, so the number of lines does not
// give the next free serial.
inline constexpr int32_t OPEN_SELECT_GEM = 6802306;
inline constexpr int32_t OPEN_COMPSE_GEM = 6802307;
inline constexpr int32_t HAVE_PART_EQUIP = 6802308;
inline constexpr int32_t HAVE_PART_ADVANCE_EQUIP = 6802310;
inline constexpr int32_t GET_EQUIP_ITEM_NUMBER = 6802312;
inline constexpr int32_t GET_EQUIP_ALL_TYPE_PART = 6802313;
// Despite its name this is not in the 68023 range of the lines above: 6091204 shares 60912 with
// GENERAL_SKILL_CHANGE, 6091201, further down.
inline constexpr int32_t GET_EQUIP_ALL_TYPE_SUITE = 6091204;
inline constexpr int32_t GET_GODHEAD_WEAPON_ALL_TYPE_KEY = 6812001;
inline constexpr int32_t GROTTO_SCROLL_FINISH = 69061002;
inline constexpr int32_t SATRAP_DRIVEOUT = 6800701;
inline constexpr int32_t VISIT_DATA = 6801601;
inline constexpr int32_t WARD_DATA = 6801602;
inline constexpr int32_t PLAYER_PRESTIGE_INFO = 6804401;
inline constexpr int32_t PLAYER_PRESTIGE_REQUEST_UP = 6804403;
inline constexpr int32_t PLAYER_PRESTIGE_UPDATE_FIGHT_POWER = 6804404;
// Prefix 68201 with a three-digit serial: 68201 and 001 give 68201001. The CROSS_CLAN_FIGHT ids
// further down put two digits after the same prefix, and 68201 and 01 give 6820101, so the two
// series cannot collide as long as each keeps its width.
inline constexpr int32_t CrossClanFight_Init = 68201001;
inline constexpr int32_t CrossClanFight_Update_Point = 68201002;
inline constexpr int32_t CrossClanFight_InitTroop = 68201003;
inline constexpr int32_t CrossClanFight_Update_FightState = 68201005;
inline constexpr int32_t CrossClanFight_Map_Update_Troops = 68201006;
inline constexpr int32_t CrossClanFight_Update_Score = 68201007;
inline constexpr int32_t CrossClanFight_Update_CDTime = 68201008;
inline constexpr int32_t CrossClanFight_Review_Troop_Move = 68201010;
inline constexpr int32_t CrossClanFight_League_MENU = 68201011;
inline constexpr int32_t CrossClanFight_League_LIST = 68201012;
inline constexpr int32_t CrossClanFight_KillRank_MENU = 68201013;
inline constexpr int32_t CrossClanFight_KillRank_LIST = 68201014;
inline constexpr int32_t CrossClanFight_Log_MENU = 68201015;
inline constexpr int32_t CrossClanFight_Log_LIST = 68201016;
// The serials of this group run from 001 to 011 without a gap.
inline constexpr int32_t Escort_Update_Player = 68113001;
inline constexpr int32_t Escort_Update_PlayerList = 68113002;
inline constexpr int32_t Escort_Update_Goods = 68113003;
inline constexpr int32_t Escort_Update_Troop = 68113004;
inline constexpr int32_t Escort_Update_State = 68113005;
inline constexpr int32_t Escort_Update_SelfPlayer = 68113006;
inline constexpr int32_t Escort_Update_SwitchPlayerName = 68113007;
inline constexpr int32_t Escort_Update_ReportList = 68113008;
inline constexpr int32_t Escort_Attack_Player = 68113009;
inline constexpr int32_t Escort_Clear_PlayerList = 68113010;
inline constexpr int32_t Escort_Update_SwitchTomb = 68113011;
// Values from here to ClanFight_Garrison_Update_Troops lie between 6807001 and 6807039, with
// 6807008, 6807028, 6807029 and 6807033 not in the list.
inline constexpr int32_t ClanFight_Init = 6807001;
inline constexpr int32_t ClanFight_Update_Point = 6807002;
inline constexpr int32_t ClanFight_InitTroop = 6807003;
inline constexpr int32_t ClanFight_Update_Troop = 6807004;
inline constexpr int32_t ClanFight_Select_Troop = 6807005;
inline constexpr int32_t ClanFight_Unselect_Troop = 6807006;
inline constexpr int32_t ClanFight_Add_Troop = 6807007;
inline constexpr int32_t ClanFight_Update_FightTroop = 6807009;
inline constexpr int32_t ClanFight_Update_Fight = 6807010;
inline constexpr int32_t ClanFight_Update_TroopList = 6807011;
inline constexpr int32_t ClanFight_Update_Event = 6807012;
inline constexpr int32_t ClanFight_Update_Alliance = 6807013;
inline constexpr int32_t ClanFight_Update_AllianceMsg = 6807014;
inline constexpr int32_t ClanFight_Init_RankList = 6807015;
inline constexpr int32_t ClanFight_Init_RankAwardList = 6807016;
inline constexpr int32_t ClanFight_Update_RankAward = 6807017;
inline constexpr int32_t ClanFight_Sort_RankAward = 6807018;
// The order of lines leaves the order of values here: 6807034 to 6807039 stand between 6807018 and
// 6807019, so the highest number of the range is in the middle of the group.
inline constexpr int32_t VT9_MAP_TROOPS_MOVE = 6807034;
inline constexpr int32_t CLANFIGHT_DRAW_LINE = 6807035;
inline constexpr int32_t CLANFIGHT_DELETE_LINE = 6807036;
inline constexpr int32_t CLAN_MAP_TRANSPORT_TROOPS_MOVE = 6807037;
// This and its two neighbours differ by one in value and by a few words in name, and a handler
// registered on one is not called for the others.
inline constexpr int32_t CLAN_MAP_TRANSPORT_TROOPS_MOVE_DELETE_LINE = 6807038;
inline constexpr int32_t CLAN_MAP_TRANSPORT_TROOPS_DELETE_LINE = 6807039;
inline constexpr int32_t ClanFight_Init_KingList = 6807019;
inline constexpr int32_t ClanFight_Update_King = 6807020;
inline constexpr int32_t ClanFight_Init_EventList = 6807021;
inline constexpr int32_t ClanFight_ForceOpen_KingList = 6807022;
inline constexpr int32_t ClanFight_Update_FightState = 6807023;
inline constexpr int32_t ClanFight_Update_AwardState = 6807024;
inline constexpr int32_t ClanFight_Update_Event_Time = 6807025;
inline constexpr int32_t ClanFight_Update_Notice = 6807026;
// Same range as the ClanFight_ names around it but written in capitals, so a case-sensitive search
// for that prefix misses it.
inline constexpr int32_t CLANFIGHT_UPDATE_REIGN = 6807027;
inline constexpr int32_t ClanFight_Garrison_Init_Player = 6807030;
inline constexpr int32_t ClanFight_Garrison_Init_Troops = 6807031;
inline constexpr int32_t ClanFight_Garrison_Update_Troops = 6807032;
inline constexpr int32_t Idle_Init_Embattles = 6909101;
inline constexpr int32_t Idle_Update_Build = 6909102;
inline constexpr int32_t Idle_Update_Monster = 6909103;
inline constexpr int32_t Idle_Update_Embattle = 6909104;
inline constexpr int32_t Idle_Update_Award = 6909105;
inline constexpr int32_t Idle_Init_DropAwardList = 6909106;
inline constexpr int32_t DUNGEON_CITY_VIEW_BUILD = 6801001;
inline constexpr int32_t MULTIPLE_CITY_LOGS = 6801002;
inline constexpr int32_t GET_MULTIPLE_LOGS = 6801003;
inline constexpr int32_t MULTIPLE_CITY_LOGS_ADD = 6801004;
inline constexpr int32_t MULTIPLE_CITY_MESSAGE_ADD = 6801005;
inline constexpr int32_t THE_FIRST_TIME_ALIGNMENT = 6801006;
inline constexpr int32_t SUPPRESS_SEND_TIP = 6801401;
inline constexpr int32_t GET_TECHNIQUE_ALL_DATA = 6803701;
inline constexpr int32_t GET_TECHNIQUE_ALL_PART_DATA = 6803703;
inline constexpr int32_t BATTLE_SUPPORT = 6907802;
inline constexpr int32_t GENERAL_SWAP = 6001701;
inline constexpr int32_t GENERAL_SWAP_CHILD = 6001702;
inline constexpr int32_t UPDATE_BARBECUE_STATE = 68047001;
inline constexpr int32_t INFORM_CHATVIEW = 6005501;
// The nine-digit ids of this group, 680101301 to 680101308, are the longest here. They fit
// int32_t, whose limit is 2147483647; an id with ten digits fits only up to that.
inline constexpr int32_t BARBARIAN_INIT = 680101301;
inline constexpr int32_t UPDATE_BARARIAN_PROGRESS = 680101302;
inline constexpr int32_t UPDATE_BARARIAN_PROGRESS_OUR = 680101303;
inline constexpr int32_t VISIBLE_BARARIAN_INVADE_TIME = 680101304;
inline constexpr int32_t THANK_BARBARIAN_ALLYFREND = 680101305;
inline constexpr int32_t COLLECTED_BARBARIAN_AWARD = 680101306;
inline constexpr int32_t COLLECTED_DEFEND_BARBARIAN_AWARD = 680101307;
inline constexpr int32_t EXTERMINATEBANDIT_INIT = 680101308;
inline constexpr int32_t UPDATE_GENERAL_SKILL_DATA = 16000201;
inline constexpr int32_t UPDATE_GENERAL_EQUIP_DATA = 16000202;
inline constexpr int32_t GENERAL_SKILL_CHANGE = 6091201;
inline constexpr int32_t CHILD_HOOK_TASK = 6901901;
inline constexpr int32_t CHILD_CARD_PANEL_ANIMATION = 6901902;
// Continues the 60055 prefix begun by INFORM_CHATVIEW, 6005501, further up; 6005502 and 6005507
// are not in the list.
inline constexpr int32_t SECRET_CHAT_ADD = 6005503;
inline constexpr int32_t MODIFY_SECRET_CHAT = 6005504;
inline constexpr int32_t SELECT_PLAYER_SECRET = 6005505;
inline constexpr int32_t SYNC_OFFLINE_CHAT = 6005506;
inline constexpr int32_t MODIFY_SECRET_CHAT_NAME = 6005508;
inline constexpr int32_t CROSS_CLAN_FIGHT_DRAWLINE = 6820101;
inline constexpr int32_t CROSS_CLAN_FIGHT_UNDRAWLINE = 6820102;
inline constexpr int32_t CROSS_CLAN_FIGHT_ACTION_DATA = 6820103;
inline constexpr int32_t CROSS_CLAN_FIGHT_TROOP_UPDATE = 6820104;
inline constexpr int32_t CROSS_CLAN_FIGHT_TROOP_ADD = 6820105;
inline constexpr int32_t CROSS_CLAN_FIGHT_TROOP_DEATH = 6820106;
// Ids about other subjects share the 68201 prefix with the fight events above, so their two-digit
// serials draw on one series, here from 11 to 27 with gaps.
inline constexpr int32_t UPDATE_SATRAP_REFRESH = 6820111;
inline constexpr int32_t SCALE_CAMERA_SIZE = 6820114;
inline constexpr int32_t REFRESH_GENERAL_MOUNT_DATA = 6820115;
inline constexpr int32_t REFRESH_GENERAL_MOUNT_NEXT_DATA = 6820118;
// Not the same event as ClanFight_Update_RankAward, 6807017: the names are close, the prefixes
// differ.
inline constexpr int32_t CLANFIGHT_ONEUPDATE_RANKAWARD = 6820119;
inline constexpr int32_t INIT_SINGLE_GENERAL_DATA = 6820120;
// RRESH_SINGLE_GENERAL_DATA, 6820121, and REFRESH_SINGLE_GENERAL_DATA, 6820125, are two keys.
// Mixing the spellings compiles, but a handler registered under the other one is not called.
inline constexpr int32_t RRESH_SINGLE_GENERAL_DATA = 6820121;
inline constexpr int32_t RRESH_HIDE_GENERAL_DATA = 6820122;
inline constexpr int32_t REFRESH_GENERAL__MOUNT_SWAP_DATA = 6820123;
inline constexpr int32_t REFRESH_SINGLE_GENERAL_DATA = 6820125;
inline constexpr int32_t INIT_CLAN_POINT_OFFICIAL_DATA = 6820127;
inline constexpr int32_t SHOW_TROOP_BUFF_INFO = 68107001;

}  // namespace GameEventConst
}  // namespace vt::app
