// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/export/picture_export.h"

#include "export/svg_sheet.h"
#include "support/replacing_write.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

namespace ui {
namespace {

constexpr const char *kSvgMime = "image/svg+xml";

bool WriteBytes(const std::string &fileName, const QByteArray &bytes, int *errorCode)
{
    return support::WriteWholeFile(fileName, bytes.constData(),
                                   static_cast<std::uint32_t>(bytes.size()), errorCode);
}

} // namespace

PictureFormat FormatOfFile(const std::string &fileName, bool doubled)
{
    const QString name = QString::fromStdString(fileName);
    if (name.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return PictureFormat::Svg;
    return doubled ? PictureFormat::Png2x : PictureFormat::Png;
}

QImage RenderPicture(const Picture &picture, int scale)
{
    QImage image(picture.size * scale, QImage::Format_RGB32);
    // A device pixel ratio makes the painting code draw at the picture's own
    // coordinates while filling every pixel of the larger image.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    picture.paint(image);
    image.setDevicePixelRatio(1);
    return image;
}

QByteArray PngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray SvgBytes(const Picture &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(picture.size);
    generator.setViewBox(QRect(QPoint(0, 0), picture.size));
    generator.setResolution(96); // millimetres of the size at the screen's 96 dots per inch
    generator.setDescription(QStringLiteral("Plenix3D"));
    picture.paint(generator);
    const qsizetype svg = bytes.indexOf("<svg ");
    if (svg < 0)
        return bytes;
    // The title names the task's file, whose bytes may be anything; the
    // generator would write it unescaped, so it is written here.
    const qsizetype svgEnd = bytes.indexOf('>', svg);
    if (svgEnd >= 0 && !picture.title.isEmpty())
        bytes.insert(svgEnd + 1, "\n<title>" +
                                     QByteArray::fromStdString(exports::XmlEscaped(
                                         picture.title.toUtf8().toStdString())) +
                                     "</title>");
    // The window draws without smoothing, cell by cell; renderers told so
    // leave no hairline seams between the squares and faces of one body.
    bytes.insert(svg + 5, "shape-rendering=\"crispEdges\" ");
    return bytes;
}

bool SavePicture(const Picture &picture, PictureFormat format, const std::string &fileName,
                 int *errorCode)
{
    switch (format) {
    case PictureFormat::Svg:
        return WriteBytes(fileName, SvgBytes(picture), errorCode);
    case PictureFormat::Png2x:
        return WriteBytes(fileName, PngBytes(RenderPicture(picture, 2)), errorCode);
    case PictureFormat::Png:
        break;
    }
    return WriteBytes(fileName, PngBytes(RenderPicture(picture, 1)), errorCode);
}

void CopyPicture(const Picture &picture)
{
    auto *data = new QMimeData;
    data->setImageData(RenderPicture(picture, 1));
    data->setData(QString::fromLatin1(kSvgMime), SvgBytes(picture));
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace ui
