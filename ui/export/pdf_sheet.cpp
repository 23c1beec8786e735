// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/export/pdf_sheet.h"

#include "support/replacing_file.h"

#include <QFontMetrics>
#include <QIODevice>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

namespace ui {
namespace {

// At 96 dots per inch the painter's units equal the layout's pixel coordinates, so Text and
// Drawing use them unscaled.
constexpr int kResolution = 96; // painter units are the layout's pixels

QColor ColorOf(std::uint32_t color)
{
    // The low byte is red, the next green and the third blue, and the top byte is ignored:
    // 0x0000FF00 gives (0, 255, 0).
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// The PDF writer's output device: every byte goes into the replacing file.
class ReplacingDevice final : public QIODevice
{
  public:
    explicit ReplacingDevice(support::TReplacingFile &file)
        : m_file(file)
    {
        // Opened write-only at once, so the device is already open when it is handed to the PDF
        // writer.
        open(QIODevice::WriteOnly);
    }

  protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 n) override
    {
        // A failed write reports -1 to Qt; otherwise all n bytes count as written. The file also
        // keeps the failure, which Failed reads back.
        return m_file.Write(data, static_cast<std::size_t>(n)) ? n : -1;
    }

  private:
    support::TReplacingFile &m_file;
};

QFont SheetFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // The style hint lets Qt fall back to some sans-serif face when that family is missing.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

PainterSheetCanvas::PainterSheetCanvas(QPdfWriter &writer, std::function<bool()> failed)
    : m_writer(writer)
    , m_failed(std::move(failed))
{}

PainterSheetCanvas::~PainterSheetCanvas() = default;

bool PainterSheetCanvas::BeginSheet(const exports::SheetSetup &setup)
{
    m_setup = setup;
    m_writer.setPageSize(QPageSize(QPageSize::A4));
    m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    m_writer.setResolution(kResolution);
    m_writer.setTitle(QString::fromStdString(setup.title));
    m_writer.setCreator(QStringLiteral("Plenix3D"));
    m_painter = std::make_unique<QPainter>();
    // A new painter is made for each sheet; if begin fails, BeginSheet returns false.
    return m_painter->begin(&m_writer);
}

void PainterSheetCanvas::BeginPage(int page)
{
    // Page 0 is the one that QPainter::begin opened; each later page asks the writer for a new
    // page.
    if (page > 0)
        m_writer.newPage();
}

void PainterSheetCanvas::Text(const exports::SheetText &text)
{
    const QFont font = SheetFont(text.size, text.bold);
    const QString s = QString::fromStdString(text.text);
    int x = text.x;
    // Measured against the writer so that it matches what the painter draws. With width 40 and x
    // 100, Middle starts the text at 80 and End starts it at 60.
    const int width = QFontMetrics(font, &m_writer).horizontalAdvance(s);
    if (text.anchor == exports::TextAnchor::Middle)
        x -= width / 2;
    else if (text.anchor == exports::TextAnchor::End)
        x -= width;
    m_painter->setFont(font);
    m_painter->setPen(Qt::black);
    m_painter->drawText(x, text.y, s);
}

void PainterSheetCanvas::Drawing(int, int x, int y, const exports::SolutionShapes &shapes,
                                 const exports::SheetText &label)
{
    QPainter &p = *m_painter;
    p.save();
    // The shape coordinates are relative to the drawing's corner; save and restore keep this
    // translation out of later calls.
    p.translate(x, y);
    // The run's index also picks its colour in m_setup.colors, so that list needs one entry for
    // each run.
    for (std::size_t record = 0; record < shapes.runs.size(); ++record) {
        if (shapes.runs[record].empty())
            continue;
        // One path per figure, so that its squares join without seams.
        QPainterPath path;
        for (const exports::Rect &r : shapes.runs[record])
            path.addRect(r.x, r.y, r.w, r.h);
        p.fillPath(path, ColorOf(m_setup.colors[record]));
    }
    QPen pen(Qt::black, m_setup.layout.lineWidth);
    // Square caps extend each segment by half the line width, so borders that meet at a corner
    // close it fully.
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    for (const exports::Segment &s : shapes.horizontal)
        p.drawLine(QPointF(s.x, s.y), QPointF(s.x + s.length, s.y));
    for (const exports::Segment &s : shapes.vertical)
        p.drawLine(QPointF(s.x, s.y), QPointF(s.x, s.y + s.length));
    // Drawn while still translated, so the label's coordinates are also relative to (x, y).
    Text(label);
    p.restore();
}

bool PainterSheetCanvas::EndSheet()
{
    const bool ended = m_painter->end();
    // end() writes the rest of the PDF to the device; a write failure there shows only through
    // Failed, so both results are checked.
    return ended && !Failed();
}

bool PainterSheetCanvas::Failed() const
{
    // Without a callback, the canvas never reports a failure.
    return m_failed && m_failed();
}

bool WritePdfSheet(const exports::SolutionList &list, const std::string &fileName, int *errorCode)
{
    return support::WriteReplacing(
        fileName,
        [&list](support::TReplacingFile &file) {
            ReplacingDevice device(file);
            const auto failed = [&file] { return file.Failed(); };
            bool drawn = false;
            {
                // The writer and the canvas are destroyed at the end of this block, so everything
                // they hold has reached the file before the final check below.
                QPdfWriter writer(&device);
                PainterSheetCanvas canvas(writer, failed);
                drawn = exports::DrawSheet(list, canvas);
            }
            return drawn && !failed();
        },
        errorCode);
}

} // namespace ui
