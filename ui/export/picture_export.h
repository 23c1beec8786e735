// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the windows as files and on the clipboard. A picture is a
// function that paints it on a device of a given size; the same function
// fills a PNG image (at the drawn size or twice as large) and an SVG
// generator, which turns rectangles, polygons, lines and text into SVG
// elements rather than a bitmap.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <string>

class QPaintDevice;

namespace ui {

// Paints the whole picture on the device, which has at least the picture's size.
using PaintPicture = std::function<void(QPaintDevice &device)>;

struct Picture
{
    QSize size;    // pixels as the window shows it
    QString title; // the SVG's title
    PaintPicture paint;
};

enum class PictureFormat
{
    Png,
    Png2x, // twice the width and height, drawn again at that size
    Svg,
};

// SVG when the name ends in ".svg" (any case), otherwise PNG or doubled PNG.
PictureFormat FormatOfFile(const std::string &fileName, bool doubled);

// The picture drawn into an image `scale` times as large as its size.
QImage RenderPicture(const Picture &picture, int scale);
QByteArray PngBytes(const QImage &image);
QByteArray SvgBytes(const Picture &picture);

// Writes the picture through a temporary file; a failure leaves no partial file
// and errorCode, when given, receives the errno (WriteWholeFile).
bool SavePicture(const Picture &picture, PictureFormat format, const std::string &fileName,
                 int *errorCode = nullptr);

// Puts the picture on the clipboard as an image and as SVG.
void CopyPicture(const Picture &picture);

} // namespace ui
