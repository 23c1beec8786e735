// SPDX-License-Identifier: GPL-3.0-or-later
// Where everything goes on a solution sheet: A4 pages in portrait, each with a
// header, a grid of small solution drawings, each numbered below, and a page
// number at the foot. Units are pixels at 96 per inch, the unit of SVG and of
// the PDF writer set to that resolution. The layout depends only on the
// field's box and the number of solutions.
#pragma once

#include "export/solution_shapes.h"

namespace exports {

struct SheetLayout
{
    // Page
    int pageWidth = 794; // A4: 210 x 297 mm
    int pageHeight = 1123;
    int margin = 38;       // around the page's content
    int headerHeight = 44; // title lines above the drawings
    int footerHeight = 16; // page number below them

    // Text sizes
    int titleSize = 13;
    int infoSize = 10;
    int labelSize = 9;

    // Drawings
    DrawingGrid drawing;
    double lineWidth = 0.5; // of the lines between figures
    int slotWidth = 0;      // one drawing with its number and the gaps after it
    int slotHeight = 0;
    int columns = 1;  // drawings per row
    int rows = 1;     // rows per page
    int gridLeft = 0; // left edge of the first column, centring the grid
    int count = 0;    // solutions
    int pages = 1;

    int PerPage() const { return columns * rows; }
    int ContentWidth() const { return pageWidth - 2 * margin; }
    int ContentHeight() const { return pageHeight - 2 * margin - headerHeight - footerHeight; }
    int GridTop() const { return margin + headerHeight; }
    // Top left corner of the drawing of solution i (0-based) on its page, and the page.
    int PageOf(int i) const { return i / PerPage(); }
    int DrawingX(int i) const;
    int DrawingY(int i) const;
    // Where the number of a drawing is written: centre and baseline, relative
    // to the drawing's corner.
    int LabelX() const { return drawing.Width() / 2; }
    int LabelY() const { return drawing.Height() + labelSize + 2; }
};

// Chooses the cell size: the largest (up to 24 pixels) that puts every drawing
// on one page; when that takes more than one page, the largest that needs no
// more pages than 4 pixels do (or less, when a drawing fits only so). The
// layers go into as few rows as the page width allows.
SheetLayout LayOutSheet(const FieldBox &box, int count);

// Width of a text of `chars` characters in the sans font of the sheet, at
// least as wide as the digits and letters of the labels.
int TextWidth(int chars, int size);

} // namespace exports
