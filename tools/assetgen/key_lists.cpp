/*
 * Sorts the keys of the text pictures into four atlases. Fixed lists of key names, numbered runs
 * and the group numbers of the caption tables feed four sets, one per atlas, so a key named twice
 * lands once and each result comes out sorted. The sets are independent, so one key may sit in
 * several atlases. The battle messages are gathered on their own and join the battle atlas last.
 */
#include "tools/assetgen/key_lists.hpp"

#include <algorithm>
#include <set>
#include <sstream>

namespace assetgen {

namespace {

// Splits on any run of white space, so no empty word comes out and an empty text gives an empty
// list. The key lists below are adjacent string literals, which the language joins without a gap:
// a line that lost its trailing space would fuse its last key with the first key of the next line.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

// Both ends are included and the numbers are not padded: "w_month_" from 1 to 12 gives w_month_1
// to w_month_12. When from is above to, nothing is added.
void add_numbered(std::set<std::string>& out, const std::string& prefix, int from, int to) {
    for (int i = from; i <= to; ++i) {
        out.insert(prefix + std::to_string(i));
    }
}

// Groups of the caption tables: 1 the title screens, 2 the common buttons, 3 the battle.
bool in_group(const std::string& groups, int group) {
    // The groups are dot-separated numbers compared whole: "2.3" is in groups 2 and 3, while "12"
    // is in neither 1 nor 2. An empty string yields no piece and so belongs to no group.
    std::istringstream in(groups);
    for (std::string g; std::getline(in, g, '.');) {
        if (std::atoi(g.c_str()) == group) {
            return true;
        }
    }
    return false;
}

// These go into the word atlas as well as the menu and battle atlases, so a label added here takes
// room in three places.
const char* const common_words =
    "w_close w_cancel w_kettei w_ryokai w_ok w_next w_back w_default w_siborikomi w_store w_tutorial_2";

const char* const title_words =
    "w_tap_start w_data_move w_data w_mail w_support w_send_mail w_p1 w_p2 w_p3 w_p4 w_id w_password w_store "
    "w_tutorial_2";

const char* const title_texts = "t_no_touroku t_update_1 t_update_2";

const char* const battle_words =
    "w_nokori w_mai w_byo w_replay_mode w_next w_giveup w_card w_kettei w_replay_end w_turn w_end w_option w_sound "
    "w_surrender w_close w_ryokai w_change_ari w_change_nasi w_cpu_battle w_rate_battle w_free_battle w_friend_battle "
    "w_tumemasu w_match w_rate_battle_1 w_free_battle_1 w_friend_battle_1 w_new w_already_have w_ringo_short";

const char* const battle_texts = "t_option t_sound t_now_bgm t_now_se t_ari t_nasi";

const char* const menu_words =
    "w_close w_cancel w_kettei w_ryokai w_ok w_this_ok w_other w_next w_back w_default w_siborikomi w_syosai "
    "w_uketoru w_copy w_follow w_store w_sound w_option w_surrender w_change_ari w_change_nasi w_tutorial_0 "
    "w_tutorial_1 w_tutorial_2 w_replay w_start w_save w_clear w_deck_choose w_deck1 w_gem_sentaku w_sentaku "
    "w_with_gold w_with_crystal w_buy w_usd w_share w_battle w_deck_make w_shop w_no_deck w_lv w_mae w_tugi "
    "w_found_opponent w_tumemasu w_rate_battle w_free_battle w_friend_battle w_to_cpu w_to_online w_to_online_2 "
    "w_nasi w_new w_already_have w_ringo_short w_mai w_apple w_bought_card w_buy_apple w_buy_card w_buy_card_1 "
    "w_buy_pack "
    "w_crystal w_get_apple w_gold w_page w_single w_single_tap w_watch w_arrow w_chara w_chara_1 w_day w_gempower_1 "
    "w_gempower_2 w_month w_name w_news w_present w_ranking w_rule_etc w_rule w_update w_league w_syozi_card w_syu "
    "w_unei w_use_gem w_x w_yougosyu w_topaz w_sapphire w_ruby w_emerald w_amethyst w_id w_password w_cpu_battle";

const char* const menu_big =
    "b_online_battle b_cpu_battle b_deck_choose b_rate_battle b_free_battle b_friend_battle b_buy_apple b_buy_pack "
    "b_confirm b_siborikomi b_chara b_deck_make b_deck_watch b_gem_sentaku b_gem_syousai b_name b_news b_option "
    "b_present b_ranking b_replay b_share b_sound b_yougosyu";

const char* const menu_texts =
    "t_ban t_choose_cpu t_choose_deck t_use_deck t_enable_deck t_fight_this_cpu t_friend_battle_1 t_friend_battle_2 "
    "t_friend_battle_3 t_cannot_connect t_cannot_connect_1 t_change_deck t_selected t_server t_all_card t_cannot_video "
    "t_cannot_video_1 t_got_reward t_got_reward_1 t_got_reward_2 t_video t_buy_apple_1 t_check t_check_1 t_check_2 "
    "t_check_3 t_confirm_buy t_pack_confirm t_yorosi t_yellow t_blue t_red t_green t_purple t_grey t_topaz t_sapphire "
    "t_ruby t_emerald t_amethyst t_chara_1 t_confirm t_copy_moto t_copy_saki t_deck_clear t_deck_name t_exclude "
    "t_gem_1 t_gem_2 t_gempower_1_1_1 t_kensaku t_name1 t_name_1 t_need t_no_kanji t_rank t_rate t_saved "
    "t_tweet_comp t_tweet_error t_now_bgm t_now_se t_ari t_nasi t_t7 t_sound t_option t_ranking_none t_yougosyu_none "
    "t_link_failed";

}  // namespace

std::vector<std::string> message_keys(const GameData& data) {
    // The set merges the fixed run 1 to 46, the named messages and the ids of the table, which may
    // repeat the others. It sorts as text, so message_10 comes before message_2 and the position
    // of a key says nothing of the table's order.
    std::set<std::string> keys;
    for (int i = 1; i <= 46; ++i) {
        keys.insert("message_" + std::to_string(i));
    }
    for (const char* k : {"marigan_1", "marigan_2", "marigan_3", "marigan_4", "marigan_ato", "marigan_koukan",
                          "hand_limit_over", "deck_out_penalty"}) {
        keys.insert(std::string("message_") + k);
    }
    for (const std::string& id : data.message_order) {
        keys.insert("message_" + id);
    }
    return {keys.begin(), keys.end()};
}

CaptionPlacement place_captions(const GameData& data) {
    std::set<std::string> word_3;
    std::set<std::string> text_3;
    std::set<std::string> tex_1;
    std::set<std::string> tex_2;
    for (const std::string& w : words(title_words)) {
        word_3.insert(w);
    }
    for (const std::string& w : words(common_words)) {
        word_3.insert(w);
        tex_1.insert(w);
        tex_2.insert(w);
    }
    add_numbered(text_3, "t_t", 1, 19);
    for (const std::string& w : words(title_texts)) {
        text_3.insert(w);
    }
    for (const std::string& w : words(battle_words)) {
        tex_2.insert(w);
    }
    for (const std::string& w : words(battle_texts)) {
        tex_2.insert(w);
    }
    for (const char* list : {menu_words, menu_big, menu_texts}) {
        for (const std::string& w : words(list)) {
            tex_1.insert(w);
        }
    }
    add_numbered(tex_1, "w_money_", 1, 4);
    add_numbered(tex_1, "w_crystal_", 1, 4);
    add_numbered(tex_1, "w_", 1, 5);  // the level digits of the opponent pop-up
    add_numbered(tex_1, "w_month_", 1, 12);
    add_numbered(tex_1, "t_battling_online_", 0, 12);
    add_numbered(tex_1, "t_tutorial_", 0, 2);
    add_numbered(tex_1, "t_cpu_skill_", 1, 7);
    add_numbered(tex_1, "t_number_", 1, 8);
    add_numbered(tex_1, "t_deck_", 1, 3);
    add_numbered(tex_1, "t_deck_tutorial_", 0, 17);
    add_numbered(tex_1, "t_mana_curve_", 1, 8);
    add_numbered(tex_1, "t_replay_", 1, 5);
    add_numbered(tex_1, "t_buy_pack_", 1, 3);
    add_numbered(tex_1, "t_crystal_", 0, 4);
    // Ten keys, t_gempower_0_0_0 to t_gempower_4_1_0; the last part is fixed at 0.
    for (int g = 0; g < 5; ++g) {
        for (int l = 0; l < 2; ++l) {
            tex_1.insert("t_gempower_" + std::to_string(g) + "_" + std::to_string(l) + "_0");
        }
    }
    // Numbered from 0 by position in the list, so a new entry in the middle shifts the keys of
    // those after it.
    for (std::size_t i = 0; i < data.cpus.size(); ++i) {
        tex_1.insert("w_cpu_name_" + std::to_string(i));
    }

    // The tables' own keys: the title group to the title atlases, the common group everywhere,
    // the battle group to the battle atlas, and the rest (and all the title's) to the menus.
    for (const std::string& key : data.caption_order) {
        // The order list and the caption map must agree: at() throws std::out_of_range for a key
        // the map lacks.
        const std::string& groups = data.captions.at(key).groups;
        const bool text = key.rfind("t_", 0) == 0;
        // The first group that matches decides, so "2.3" counts as common. Within the title group
        // the prefix picks the atlas: t_ keys go to the text atlas, the others to the word atlas.
        if (in_group(groups, 1)) {
            (text ? text_3 : word_3).insert(key);
        } else if (in_group(groups, 2)) {
            word_3.insert(key);
            tex_1.insert(key);
            tex_2.insert(key);
        } else if (in_group(groups, 3)) {
            tex_2.insert(key);
        } else {
            tex_1.insert(key);
        }
    }
    // The last two lists start empty because tex_2 still lacks the messages; they are filled once
    // those are merged in.
    CaptionPlacement out{{word_3.begin(), word_3.end()}, {text_3.begin(), text_3.end()}, {}, {}};
    const std::vector<std::string> messages = message_keys(data);
    tex_2.insert(messages.begin(), messages.end());
    out.tex_1.assign(tex_1.begin(), tex_1.end());
    out.tex_2.assign(tex_2.begin(), tex_2.end());
    return out;
}

}  // namespace assetgen
