// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop gets from the program: its icon (compiled in, all the sizes
// that are installed) and the .f3d file type, checked through a real file type
// database built by update-mime-database from the installed definition together
// with the system's own types.
#include "app_icon.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace {

// The application id, which names the installed icon files and must be the task type's icon name.
const QString kAppId = QStringLiteral("io.github.plenix3d.Plenix3D");
const QString kTaskType = QStringLiteral("application/x-plenix3d-task");

// An empty array stands for a file that could not be opened, which the tests treat as missing.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();

    void iconHasEverySize();
    void iconIsTheInstalledDrawing();
    void iconShowsColouredCubesOnATransparentGround();
    void iconSizesAreRenderedFromTheDrawing();

    void taskFilesAreRecognised_data();
    void taskFilesAreRecognised();
    void taskTypeCarriesTheProgramsIcon();

  private:
    QTemporaryDir m_data; // XDG data folder holding the file type database
    // Holds the files written for type detection and the icons rendered for comparison.
    QTemporaryDir m_files;
};

void DesktopTest::initTestCase()
{
    // The database: the system's shared types (when present) plus ours, compiled
    // as the package's installation compiles it.
    const QString packages = m_data.filePath(QStringLiteral("mime/packages"));
    // The temporary folder mirrors an XDG data folder, with the source definitions under
    // mime/packages.
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(
        QFile::copy(QStringLiteral(PLENIX_PACKAGING_DIR "/io.github.plenix3d.Plenix3D.mime.xml"),
                    packages + QStringLiteral("/io.github.plenix3d.Plenix3D.xml")));
    const QString shared = QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml");
    // The shared definitions give the non-task files their own types; without them the database
    // holds only ours.
    if (QFile::exists(shared))
        QVERIFY(QFile::copy(shared, packages + QStringLiteral("/freedesktop.org.xml")));
    // Only this database: nothing from the user's or the system's folders.
    qputenv("XDG_DATA_HOME", m_data.filePath(QStringLiteral("none")).toLocal8Bit());
    // XDG_DATA_HOME points at a folder that is never created. Both variables are set here, before
    // any QMimeDatabase is used by the tests that follow.
    qputenv("XDG_DATA_DIRS", m_data.path().toLocal8Bit());
    QProcess update;
    update.start(QStringLiteral(UPDATE_MIME_DATABASE), {m_data.filePath(QStringLiteral("mime"))});
    // The wait is capped at two minutes, so a hanging tool fails the setup instead of blocking the
    // run.
    QVERIFY2(update.waitForFinished(120000), "update-mime-database did not finish");
    const QByteArray said = update.readAllStandardError() + update.readAllStandardOutput();
    QVERIFY2(update.exitStatus() == QProcess::NormalExit && update.exitCode() == 0,
             said.constData());
    QVERIFY2(said.trimmed().isEmpty(), said.constData()); // warnings on the definition too
    // mime.cache is the compiled database that QMimeDatabase reads.
    QVERIFY(QFile::exists(m_data.filePath(QStringLiteral("mime/mime.cache"))));
}

void DesktopTest::iconHasEverySize()
{
    // Each size in kIconSizes must be listed by the icon and come back at exactly that size.
    const QIcon icon = program::AppIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : program::kIconSizes) {
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        // The drawing of that size itself, not a scaled neighbour.
        QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
    }
}

// The PNG in the resources must match the installed file byte for byte, and the decoded image must
// have the size its folder names.
void DesktopTest::iconIsTheInstalledDrawing()
{
    // The window shows the same pictures that the desktop installs.
    for (const int size : program::kIconSizes) {
        const QString installed =
            QStringLiteral(PLENIX_PACKAGING_DIR "/icons/hicolor/%1x%1/apps/%2.png")
                .arg(size)
                .arg(kAppId);
        const QByteArray file = ReadAll(installed);
        QVERIFY2(!file.isEmpty(), qPrintable(installed));
        QCOMPARE(ReadAll(QStringLiteral(":/icons/%1.png").arg(size)), file);
        QCOMPARE(QImage::fromData(file).size(), QSize(size, size));
    }
    QVERIFY(QFile::exists(
        QStringLiteral(PLENIX_PACKAGING_DIR "/icons/hicolor/scalable/apps/%1.svg").arg(kAppId)));
}

void DesktopTest::iconShowsColouredCubesOnATransparentGround()
{
    // Only the smallest and largest sizes are checked: corners must be transparent and the centre
    // opaque.
    for (const int size : {16, 256}) {
        const QImage image = program::AppIcon()
                                 .pixmap(QSize(size, size))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(size - 1, size - 1)), 0);
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
        // Several clearly different, saturated colours: the pieces.
        QSet<int> hues;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QColor c = QColor::fromRgba(image.pixel(x, y));
                // Only opaque, saturated, bright pixels count, and hues are bucketed in 30-degree
                // steps, twelve buckets in all; at least four buckets must be hit.
                if (c.alpha() == 255 && c.hsvSaturation() > 80 && c.value() > 120)
                    hues.insert(c.hsvHue() / 30);
            }
        }
        QVERIFY2(hues.size() >= 4,
                 qPrintable(QStringLiteral("%1 px: %2 hues").arg(size).arg(hues.size())));
    }
}

// Each size is rendered again from the SVG with rsvg-convert into m_files and compared pixel by
// pixel with the resource PNG. No channel may differ by more than 8 of 255.
void DesktopTest::iconSizesAreRenderedFromTheDrawing()
{
    // The PNGs follow the SVG (scripts/make_icons.sh): rendered again here,
    // they match within rounding.
    const QString svg =
        QStringLiteral(PLENIX_PACKAGING_DIR "/icons/hicolor/scalable/apps/%1.svg").arg(kAppId);
    for (const int size : program::kIconSizes) {
        const QString rendered = m_files.filePath(QStringLiteral("icon-%1.png").arg(size));
        QProcess rsvg;
        rsvg.start(QStringLiteral(RSVG_CONVERT),
                   {QStringLiteral("-w"), QString::number(size), QStringLiteral("-h"),
                    QString::number(size), svg, QStringLiteral("-o"), rendered});
        QVERIFY2(rsvg.waitForFinished(60000) && rsvg.exitCode() == 0,
                 qPrintable(QStringLiteral("rsvg-convert: ") + rsvg.errorString()));
        const QImage fresh = QImage(rendered).convertToFormat(QImage::Format_ARGB32);
        const QImage committed = QImage(QStringLiteral(":/icons/%1.png").arg(size))
                                     .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(fresh.size(), committed.size());
        int worst = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb a = fresh.pixel(x, y), b = committed.pixel(x, y);
                worst =
                    std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        }
        QVERIFY2(worst <= 8,
                 qPrintable(QStringLiteral("%1 px differs by %2").arg(size).arg(worst)));
    }
}

void DesktopTest::taskFilesAreRecognised_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("isTask");

    const QByteArray task = ReadAll(QStringLiteral(PLENIX_EXAMPLES_DIR "/soma_3x3x3.f3d"));
    // The example must open with the four signature bytes. The rows then cover detection without
    // an extension, an upper-case name, and two near misses: the signature shifted by one byte and
    // the signature cut to three bytes.
    QVERIFY(task.startsWith(QByteArray("\x80\xA6\x0D\x53", 4)));
    QTest::newRow("task file") << "soma.f3d" << task << true;
    QTest::newRow("task without an extension") << "soma" << task << true;
    QTest::newRow("upper-case extension") << "SOMA.F3D" << task << true;
    QTest::newRow("text without an extension") << "notes" << QByteArray("a few words\n") << false;
    QTest::newRow("signature one byte late") << "late" << QByteArray(" ") + task << false;
    QTest::newRow("partial signature") << "short" << task.left(3) << false;
}

void DesktopTest::taskFilesAreRecognised()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, isTask);
    // Files are written under the row's name so that both name and content take part in detection.
    const QString path = m_files.filePath(name);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), content.size());
    f.close();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    QCOMPARE(type.name() == kTaskType, isTask);
}

void DesktopTest::taskTypeCarriesTheProgramsIcon()
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(kTaskType);
    QVERIFY(type.isValid());
    // The type's icon name is the application id, and it must carry the *.f3d pattern and a
    // comment. The path used for MatchExtension does not exist, since only the name is looked at.
    QCOMPARE(type.iconName(), kAppId);
    QVERIFY(type.globPatterns().contains(QStringLiteral("*.f3d")));
    QVERIFY(!type.comment().isEmpty());
    // By name alone, as a file manager lists a folder.
    QCOMPARE(QMimeDatabase()
                 .mimeTypeForFile(QStringLiteral("/nowhere/x.f3d"), QMimeDatabase::MatchExtension)
                 .name(),
             kTaskType);
}

// QTEST_MAIN supplies main with the application object that icon pixmaps need; the .moc include
// provides the meta-object for the Q_OBJECT class declared in this file.
QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
