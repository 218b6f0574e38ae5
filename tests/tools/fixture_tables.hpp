#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace assetgen_test {

inline void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A few rows of each table in their real formats (CR LF, head lines, ids), enough to reach every
// kind of picture: a monster with keywords and a sentence, a spell, a monster without text,
// captions of each group, battle messages and two opponents.
inline void write_fixture_tables(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    write_file(
        dir / "C_card_data.csv",
        "id,name_ja,colour,type,cost,name_en,soul,skills,attack,health,doll,art,art_x,art_y\r\n#,note\r\n#,note\r\n"
        "0,見習い剣士,red,monster,2,Sword Novice,0,1.2,3,2,0,0,0,0,,0,1\r\n"
        "1,炎の矢,red,spell,1,Fire Arrow,0,3,0,0,0,7,0,0,,1,2\r\n"
        "2,木の人形,grey,monster,0,Wooden Doll,0,0,0,1,1,2,6,4,,2,0\r\n");
    std::string skills = "id,text_ja,ability,timing,text_class,text_en\r\n";
    for (int i = 0; i < 9; ++i) {
        skills += "#,head\r\n";
    }
    skills +=
        "0,なし,0,0,0,w\r\n"
        "1,速攻,0,0,1,Haste\r\n"
        "2,敵１体に２ダメージ,20,10,0,Deal 2 damage to an enemy\r\n"
        "3,全体に１ダメージ_カードを１枚引く,400,0,0,Deal 1 damage to all@ then draw\r\n";
    write_file(dir / "C_skill_data.csv", skills);
    write_file(dir / "C_word_data.csv",
               "タップしてスタート,w_tap_start,1,Tap to start,w_tap_start\r\n"
               "閉じる,w_close,2,Close,w_close\r\n"
               "残り,w_nokori,3,left,w_nokori\r\n"
               "ショップ,w_shop,4,Shop,w_shop\r\n"
               ",w_dropped,4,dropped,w_dropped\r\n");
    write_file(dir / "C_big_word_data.csv", "対人戦,b_online_battle,4,Versus Player,b_online_battle\r\n");
    write_file(dir / "C_text_data.csv", "ようこそ_ヴェクスムーアへ,t_t1,1,Welcome_to Vexmoor,t_t1\r\n");
    write_file(dir / "C_battle_message_data.csv",
               "あなたのターンです,1,Your turn,1\r\n再接続中,32,reconnecting,32\r\n");
    write_file(dir / "C_cpu_data.csv", "id,name\r\n#,note\r\n0,ルーク,2,Luke,1\r\n1,ミナ,0,Mina,2\r\n");
    write_file(dir / "C_gem_data.csv",
               "id,name\r\n#,note\r\n0,トパーズ,topaz,yellow\r\n1,サファイア,sapphire,blue\r\n2,ルビー,ruby,red\r\n"
               "3,エメラルド,emerald,green\r\n4,アメジスト,amethyst,purple\r\n");
    write_file(dir / "C_face_data.csv", "0,0,bad\r\n0,0,worse\r\n");
}

}  // namespace assetgen_test
