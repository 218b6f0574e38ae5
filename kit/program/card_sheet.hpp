#pragma once
// Contact sheets of the card view: every card of the table in one form, laid out in a grid with
// its number under it, drawn into a picture; and the checks that a face's parts keep to their
// places (a name running into the cost, a text too tall for its field).
#include "kit/card_face.hpp"
#include "platform/render_texture.hpp"

#include <string>
#include <vector>

namespace kit::sheet {

enum class SheetForm { plain, battle, zoom };

// One cell of a sheet: a card and, for a two-page zoom, which page is shown.
struct Cell {
    int card_number = 0;
    int page = 1;
};

struct SheetLayout {
    int columns = 8;
    int rows = 5;
    double scale = 1;  // of the card in its cell
    double margin = 10;
    double caption = 20;  // height of the number line under each card
    double cell_width() const;
    double cell_height() const;
    int width() const;
    int height() const;
    int per_sheet() const { return columns * rows; }
};

SheetLayout layout_for(SheetForm form);

// The cells of a form: every card of the table (row 0 included), a two-page zoom twice.
std::vector<Cell> cells_for(SheetForm form);

// Draws one sheet's cells into a picture of the layout's size.
platform::RenderTexturePtr draw_sheet(SheetForm form, const SheetLayout& layout, const std::vector<Cell>& cells,
                                      std::string* error);

// One line per face part that leaves its room; empty when the card is clean.
std::vector<std::string> face_problems(int card_number, bool english);

}  // namespace kit::sheet
