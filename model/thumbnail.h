// Caption and size of a record's thumbnail in the figure list. The geometry is
// pure arithmetic except for the caption's text width, which the window supplies.
#pragma once

#include <string>

namespace model {

struct TFigure;

// "Поле" or "№k", followed by " XxY, n" or " XxYxZ, n" when the record has cells.
std::string FigureCaption(const TFigure &r);

// Measures the pixel width of a caption in the figure list's font.
using CaptionWidthFunction = int (*)(const std::string &text);

// Installs the measure (nullptr restores the built-in estimate of 7 pixels per
// character); returns the previous one.
CaptionWidthFunction SetCaptionWidthFunction(CaptionWidthFunction f);
int CaptionWidth(const std::string &text);

// Sets listW, listH, drawDX, drawDY from the cells and the caption.
void MeasureThumbnail(TFigure &r);

} // namespace model
