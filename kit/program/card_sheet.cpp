/*
 * Lays cards out in a grid of equal cells and draws them one after another into a render texture,
 * each with its number beneath; separately, it measures a card's name, effect and zoom text
 * against their places. The cells come from the card table, and the caller passes a slice that
 * fits one layout. The zoom text lives in fields held by G_d, so each card is built, drawn and
 * disposed before the next one is made.
 */
#include "kit/program/card_sheet.hpp"

#include "kit/Card.hpp"
#include "kit/card_text.hpp"
#include "kit/fonts.hpp"
#include "kit/pictures.hpp"
#include "kit/zoom_text.hpp"

#include "app/G_d.hpp"
#include "app/S_d.hpp"
#include "platform/image.hpp"
#include "platform/label.hpp"
#include "platform/text_field.hpp"

#include <cmath>

namespace kit::sheet {

namespace {

constexpr platform::Color k_background{64, 64, 72, 255};

// A zoom with two pages, held still on one of them (the sheet shows both, side by side).
void hold_page(int page) {
    // Both pages stay filled and only their alpha changes, so a hidden page can be shown again
    // without composing the text anew.
    auto p1 = app::G_d::text_effect();
    auto p2 = app::G_d::text_effect_2();
    if (p1) p1->set_alpha(page == 1 ? 1 : 0);
    if (p2) p2->set_alpha(page == 2 ? 1 : 0);
}

// Composes the effect text and looks at its second half, so the answer depends on the language and
// skill table set in S_d at the time of the call.
bool has_page_two(int card_number) {
    auto pages = compose_effect_text(card_row_values(card_number).skill, app::S_d::skill_data(), app::S_d::english());
    return !pages.page2.empty();
}

std::shared_ptr<Card> card_for(SheetForm form, const Cell& cell) {
    auto card = std::make_shared<Card>(cell.card_number, form == SheetForm::plain    ? 0
                                                         : form == SheetForm::battle ? 1
                                                                                     : 2);
    if (form == SheetForm::zoom) {
        card->erace();
        // Comes after the constructor and erace(), so that the page chosen here is the one the
        // draw sees.
        hold_page(cell.page);
    }
    return card;
}

std::shared_ptr<platform::Label> caption_for(const Cell& cell, SheetForm form) {
    platform::TextFormat f;
    f.font = "apple_font";
    f.size = 14;
    f.color = platform::Color::rgb(0xFFFFFF);
    std::string text = "#";
    text += std::to_string(cell.card_number);
    // Only two-page cards get a page note. A page 2 cell proves the card has two, so the text is
    // composed again only for page 1 cells.
    if (form == SheetForm::zoom && (cell.page == 2 || has_page_two(cell.card_number)))
        text += cell.page == 2 ? "  page 2" : "  page 1";
    return platform::Label::make(kit_fonts(), text, f);
}

}  // namespace

double SheetLayout::cell_width() const {
    return k_card_width * scale + 2 * margin;
}
// The margin counts above and below, the caption once: at scale 1 with the default sizes a cell is
// the card's height plus 40.
double SheetLayout::cell_height() const {
    return k_card_height * scale + 2 * margin + caption;
}
int SheetLayout::width() const {
    // Rounded up, so that a fractional cell width does not cut off the last column.
    return int(std::ceil(cell_width() * columns));
}
int SheetLayout::height() const {
    return int(std::ceil(cell_height() * rows));
}

SheetLayout layout_for(SheetForm form) {
    SheetLayout l;
    if (form == SheetForm::zoom) {
        // Enlarged as the game shows a zoom, so that the half-size effect text can be read.
        l.columns = 6;
        l.rows = 4;
        l.scale = 1.5;
    }
    return l;
}

std::vector<Cell> cells_for(SheetForm form) {
    std::vector<Cell> cells;
    const int count = int(app::S_d::card_data().size());
    for (int n = 0; n < count; ++n) {
        cells.push_back({n, 1});
        // Pushed straight after page 1, so the two pages are neighbours in the grid unless a row
        // or sheet ends between them.
        if (form == SheetForm::zoom && has_page_two(n)) cells.push_back({n, 2});
    }
    return cells;
}

platform::RenderTexturePtr draw_sheet(SheetForm form, const SheetLayout& layout, const std::vector<Cell>& cells,
                                      std::string* error) {
    auto sheet = platform::RenderTexture::make(layout.width(), layout.height());
    sheet->clear(k_background);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Cells fill row by row: with 8 columns, cell 10 lands in column 2, row 1.
        const double left = double(i % std::size_t(layout.columns)) * layout.cell_width();
        const double top = double(i / std::size_t(layout.columns)) * layout.cell_height();
        // Each card on its own: a zoom's text fields are shared, so only one zoom holds them at a time.
        auto card = card_for(form, cells[i]);
        const double s = layout.scale;
        // Scales by s and moves the card's origin to the middle of its area, since a card is drawn
        // around its own centre.
        const platform::Matrix at{
            s, 0, 0, s, left + layout.cell_width() / 2, top + layout.margin + k_card_height * s / 2};
        if (!sheet->draw(*card, &at)) {
            if (error) *error = sheet->last_error();
            return nullptr;
        }
        card->dispose();
        auto caption = caption_for(cells[i], form);
        caption->set_position(left + layout.margin, top + layout.margin + k_card_height * s + 2);
        sheet->draw(*caption);
    }
    return sheet;
}

// The picture checks go through find_texture, which returns null while watched() is false, so they
// need a watched run with the language's managers loaded. A missing name picture is a problem; a
// missing effect picture is passed over.
std::vector<std::string> face_problems(int number, bool english) {
    std::vector<std::string> problems;
    const std::string id = "card " + std::to_string(number) + ": ";
    auto name = find_texture("asset_manager_2", "card_name_" + std::to_string(number));
    if (!name) {
        problems.push_back(id + "no name picture");
    } else {
        Placement p = name_placement(english, name->width());
        // The room the English names are shrunk to: 135 px from x 4.
        if (p.x + name->width() * p.scale > 4 + 135 + 0.5) problems.push_back(id + "the name runs into the cost");
    }
    if (auto effect = find_texture("asset_manager_2", "card_effect_" + std::to_string(number))) {
        Placement p = effect_placement(english, effect->height());
        // The far edges as drawn: the placed corner plus the picture's size after scaling. The
        // effect has to stay between y 138 and 238 and end 4 short of the card's right edge.
        const double bottom = p.y + effect->height() * p.scale, right = p.x + effect->width() * p.scale;
        if (p.y < 138 || bottom > 238) problems.push_back(id + "the effect text is too tall for its place");
        if (right > k_card_width - 4) problems.push_back(id + "the effect text is too wide for the card");
    }
    auto pages = compose_effect_text(card_row_values(number).skill, app::S_d::skill_data(), english);
    // Both pages are measured in the first page's field, one after the other; an empty page has
    // nothing to check.
    for (const auto* text : {&pages.page1, &pages.page2}) {
        auto field = app::G_d::text_effect();
        if (!field || text->empty()) continue;
        // As the zoom fills it: shrunk as far as the kit shrinks a text.
        set_zoom_text(field, *text);
        if (!text_fits(*field))
            problems.push_back(id + "the zoom text does not fit its field (" + std::to_string(field->num_lines()) +
                               " lines)");
    }
    return problems;
}

}  // namespace kit::sheet
