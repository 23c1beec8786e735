// SPDX-License-Identifier: GPL-3.0-or-later
// Caption and size of a record's thumbnail in the figure list. The geometry is
// pure arithmetic except for the caption's text width, which the caller measures.
#pragma once

#include <string>

namespace model {

struct TFigure;

// "Поле" or "№k", followed by " XxY, n" or " XxYxZ, n" when the record has cells.
std::string FigureCaption(const TFigure &r);

// Measures the pixel width of a caption in the figure list's font.
using CaptionWidthFunction = int (*)(const std::string &text);

// The measure without a font: 7 pixels per character.
int EstimatedCaptionWidth(const std::string &text);

// Sets listW, listH, drawDX, drawDY from the cells and the caption's width.
// The model's own operations measure with the estimate; the figure list measures
// again in its font before it places the thumbnails.
void MeasureThumbnail(TFigure &r, CaptionWidthFunction captionWidth = &EstimatedCaptionWidth);

} // namespace model
