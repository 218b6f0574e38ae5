#include "tools/assetgen/glyphs.hpp"

#include <algorithm>
#include <set>

#include "tools/assetgen/atlas.hpp"
#include "tools/assetgen/shapes.hpp"
#include "tools/assetgen/text_block.hpp"

namespace assetgen {

namespace {

// The kanji of the first school years and the ones players like in names.
const char* const common_kanji =
    "一右雨円王音下火花貝学気九休玉金空月犬見五口校左三山子四糸字耳七車手十出女小上森人水正生青夕石赤千川先早草足村大男"
    "竹"
    "中虫町天田土二日入年白八百文木本名目立力林六引羽雲園遠何科夏家歌画回会海絵外角楽活間丸岩顔汽記帰弓牛魚京強教近兄形"
    "計元言原戸古午後語工公広交光考行高黄合谷国黒今才細作算止市矢姉思紙寺自時室社弱首秋週春書少場色食心新親図数西声星晴"
    "切雪船線前組走多太体台地池知茶昼長鳥朝直通弟店点電刀冬当東答頭同道読内南肉馬売買麦半番父風分聞米歩母方北毎妹万明鳴"
    "毛門夜野友用曜来里理話愛美優翔真由香奈菜結陽葵蓮颯悠陸湊樹莉咲桜凛華彩翼龍竜剣魔神騎士姫闇炎氷雷鬼獣影紅蒼翠聖霊幻"
    "夢希望輝星斗勇者守護悪聖天使鋼鉄牙爪狼虎鷹鳳凰蛇猫狐熊獅子姫君様殿氏郎介助之也哉斗磨輔瑠璃";

void add_range(std::set<std::string>& out, char32_t from, char32_t to) {
    for (char32_t c = from; c <= to; ++c) {
        std::string s;
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
        out.insert(s);
    }
}

void add_text(std::set<std::string>& out, const std::string& text) {
    for (const std::string& cp : split_code_points(text)) {
        const auto lead = static_cast<unsigned char>(cp[0]);
        if (lead < 0x21 || lead == 0x7F || (lead >= 0x80 && cp.size() == 1)) {
            continue;  // blanks, control characters and broken bytes have no picture
        }
        if (cp == "\xE3\x80\x80") {
            continue;  // the ideographic space advances without a picture
        }
        out.insert(cp);
    }
}

bool has_ink(const Canvas& c) {
    return std::any_of(c.pixels().begin(), c.pixels().end(), [](const Pixel& p) { return p.a != 0; });
}

}  // namespace

std::vector<std::string> glyph_characters(const GameData& data) {
    std::set<std::string> out;
    add_range(out, 0x21, 0x7E);
    add_range(out, 0xFF01, 0xFF5E);
    add_range(out, 0x3041, 0x3096);
    add_range(out, 0x30A1, 0x30FA);
    add_text(out, "ー・、。「」『』〜…※☆★○●◆◇□■△▲▽▼♪");
    add_text(out, common_kanji);
    // Runtime texts are names, deck names and ratings: the opponents' names are the only table
    // texts among them; card names and rule texts are pictures of their own.
    for (const CpuInfo& cpu : data.cpus) {
        add_text(out, cpu.name_ja);
        add_text(out, cpu.name_en);
    }
    std::set<std::string> cleaned;
    for (const std::string& cp : out) {
        if (cp != "_" && cp != "@") {
            cleaned.insert(cp);
        }
    }
    // The table conventions turn these into a break and a comma, but a typed name may hold them.
    cleaned.insert("_");
    cleaned.insert("@");
    return {cleaned.begin(), cleaned.end()};
}

std::vector<std::string> voice_characters(const GameData& data, Language language) {
    std::set<std::string> out{"ジ"};  // the letter slots are made with it
    const bool english = language == Language::english;
    std::string phrases = english ? "The Force !Awake Jewel ! " : "フォースを発動！ジュエルを覚醒！を召喚！";
    for (const CardInfo& card : data.cards) {
        phrases += english ? card.name_en : card.name_ja;
    }
    for (const std::string& cp : split_code_points(phrases)) {
        if (cp == "\r" || cp == "\n") {
            continue;
        }
        out.insert(cp == "'" ? "@" : cp);
    }
    if (english) {
        add_range(out, 0x41, 0x5A);
        add_range(out, 0x61, 0x7A);
    }
    return {out.begin(), out.end()};
}

std::vector<std::string> pixel_characters() {
    std::set<std::string> out;
    add_range(out, 0x21, 0x7E);
    return {out.begin(), out.end()};
}

Canvas paint_glyph(const PaintContext& context, const std::string& character, GlyphInk ink) {
    TextStyle style;
    style.font = "Logo";
    style.size = 24;
    if (ink == GlyphInk::light) {
        style.fill = vertical_gradient(4.0F, rgb(0xffffff), 34.0F, rgb(0xf2e6cc));
        style.outline = 2;
        style.outline_color = look::ink();
    } else {
        style.fill = solid(rgb(0x16121e));
        style.outline = 1;
        style.outline_color = rgb(0xffffff, 0.55F);
    }
    // "@" and "_" stand for other characters in the tables, but a glyph draws what it is named.
    return render_text(context.fonts, character, style);
}

Canvas paint_voice_letter(const PaintContext& context, const std::string& character) {
    const bool english = context.language == Language::english;
    const std::string shown = character == "@" ? "'" : character;
    TextStyle style;
    style.font = "Logo";
    style.size = english ? 60 : 58;
    style.fill = vertical_gradient(8.0F, rgb(0xffffff), 70.0F, rgb(0xffd27a));
    style.outline = 4;
    style.outline_color = rgb(0x2a1206);
    if (shown == " ") {
        return Canvas(22, 77);  // a blank slot: advances, draws nothing
    }
    const Canvas text = render_text(context.fonts, shown, style);
    // The slots are made with "voice_ジ" and keep its frame, which both builds size against as
    // 77 pixels square.
    if (!english || character == "ジ") {
        // Every Japanese slot keeps the 77-pixel frame of "voice_ジ" and stretches the letter it is
        // given to it, then shows it at 0.7 (54 pixels): the letters are stored a little smaller.
        const int box = character == "ジ" ? 77 : 50;
        const Canvas letter = box == 77 ? text : resized(text, text.width() * box / 77, text.height() * box / 77);
        Canvas out(box, box);
        draw_centred(out, fit_to_ink(letter, 0), static_cast<float>(box) / 2.0F, static_cast<float>(box) / 2.0F);
        return out;
    }
    // English letters are sized by their own width, against a common height of 77 pixels.
    Canvas out(std::max(text.width() - 4, 8), 77);
    draw(out, text, (out.width() - text.width()) / 2, (77 - text.height()) / 2);
    return out;
}

Canvas paint_pixel_letter(const PaintContext& context, const std::string& character) {
    // Blocky letters: a small hinted rendering cut to whole pixels, then enlarged four times.
    const Canvas small = text_mask(context.fonts, "Apple_font", 9, character);
    constexpr int zoom = 4;
    Canvas out(small.width() * zoom + 4, small.height() * zoom + 4);
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            if (small.at(x, y).a < 110) {
                continue;
            }
            // Shadow block first, then the lit block above it.
            fill_rect(out, x * zoom + 3, y * zoom + 3, zoom, zoom, solid(rgb(0x0c0818, 0.8F)));
        }
    }
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            if (small.at(x, y).a < 110) {
                continue;
            }
            const float t = static_cast<float>(y) / static_cast<float>(std::max(small.height() - 1, 1));
            fill_rect(out, x * zoom + 1, y * zoom + 1, zoom, zoom, solid(mix(rgb(0xfff6d0), rgb(0xffb43c), t)));
        }
    }
    // Uncut: every letter keeps the line's box, so the letters of a line share their baseline.
    return has_ink(out) ? out : Canvas(12, out.height());
}

const std::vector<std::string>& digit_colours() {
    static const std::vector<std::string> colours{"white", "green", "blue", "red"};
    return colours;
}

namespace {

Paint digit_fill(const std::string& colour, float top, float bottom) {
    if (colour == "green") {
        return vertical_gradient(top, rgb(0xd8ffb8), bottom, rgb(0x3ad23a));
    }
    if (colour == "blue") {
        return vertical_gradient(top, rgb(0xd0e4ff), bottom, rgb(0x3a7af0));
    }
    if (colour == "red") {
        return vertical_gradient(top, rgb(0xffd0c0), bottom, rgb(0xf03a2a));
    }
    return vertical_gradient(top, rgb(0xffffff), bottom, rgb(0xe8e0d0));
}

std::string symbol_text(const std::string& symbol) {
    if (symbol == "minus") {
        return "-";
    }
    if (symbol == "plus") {
        return "+";
    }
    if (symbol == "slash") {
        return "/";
    }
    return symbol;
}

Canvas digit_picture(const PaintContext& context, const std::string& colour, const std::string& symbol, int box_w,
                     int box_h, int size, int outline, float squeeze) {
    TextStyle style;
    style.font = "Font_number";
    style.size = size;
    style.fill = digit_fill(colour, 0.0F, static_cast<float>(size));
    style.outline = outline;
    style.outline_color = rgb(0x140c1c);
    Canvas ink = fit_to_ink(render_text(context.fonts, symbol_text(symbol), style), 0);
    // Narrowed so that neighbours at the renderers' tight steps touch only by their outlines.
    ink = resized(ink, std::max(1, static_cast<int>(static_cast<float>(ink.width()) * squeeze)), ink.height());
    const bool digit = symbol.size() == 1 && symbol[0] >= '0' && symbol[0] <= '9';
    Canvas out(digit ? box_w : std::max(ink.width() + 2, 12), box_h);
    draw_centred(out, ink, static_cast<float>(out.width()) / 2.0F, static_cast<float>(box_h) / 2.0F);
    return out;
}

}  // namespace

Canvas paint_digit(const PaintContext& context, const std::string& colour, const std::string& symbol) {
    // The renderers step 34 pixels less their gap and place digits by their top-left corner 20
    // pixels above the number's line, so a digit box is 34 by 40 with the figure in the middle.
    return digit_picture(context, colour, symbol, 34, 40, 36, 3, 0.8F);
}

Canvas paint_big_digit(const PaintContext& context, const std::string& colour, const std::string& symbol) {
    // The cost digits step 23 pixels (43 less 20): the figures are narrow and tall.
    return digit_picture(context, colour, symbol, 43, 54, 46, 4, 0.68F);
}

}  // namespace assetgen
