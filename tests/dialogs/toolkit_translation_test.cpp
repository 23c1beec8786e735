// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own dialogs speak Russian once the program installs Qt's translation,
// and stay in English, without any message, when the translation is missing.
#include "test_suites.h"
#include "ui/dialogs/toolkit_translation.h"

#include <QtTest>

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

namespace {

// The texts of the dialog's labels and buttons.
QStringList Texts(const QWidget &dialog)
{
    // Labels and buttons are collected from all descendants, so a translated string is found
    // wherever the dialog places it.
    QStringList texts;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        texts << label->text();
    for (const QPushButton *button : dialog.findChildren<QPushButton *>())
        texts << button->text();
    return texts;
}

} // namespace

class ToolkitTranslationTest : public QObject
{
    Q_OBJECT

  private slots:
    void dialogsInRussian()
    {
        const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // The first folder searched must be Qt's own translations path.
        QCOMPARE(dialogs::ToolkitTranslationFolders().value(0), qtFolder);
        if (!QFile::exists(QDir(qtFolder).filePath(QStringLiteral("qtbase_ru.qm"))))
            QSKIP("Qt's Russian translation is not installed (scripts/deps.sh installs it)");
        // InstallToolkitTranslation returns the translator it installed or null; here the test
        // keeps it so it can remove it again.
        QTranslator *translator = dialogs::InstallToolkitTranslation(*qApp);
        QVERIFY(translator);

        QColorDialog colours;
        QVERIFY(Texts(colours).contains(QStringLiteral("&Основные цвета")));
        QVERIFY(Texts(colours).contains(QStringLiteral("&Взять цвет с экрана")));
        QFileDialog files;
        // Qt's own file dialog is forced, because a native one has no child widgets to inspect.
        files.setOption(QFileDialog::DontUseNativeDialog);
        QVERIFY(Texts(files).contains(QStringLiteral("Перейти к:")));
        QVERIFY(Texts(files).contains(QStringLiteral("&Имя файла:")));
        QVERIFY(Texts(files).contains(QStringLiteral("Отмена")));
        // The default locale must turn Russian as well: a genitive month name, and a data size
        // without the English "bytes".
        QCOMPARE(QLocale().monthName(12, QLocale::LongFormat), QStringLiteral("декабря"));
        QVERIFY2(!QLocale().formattedDataSize(31).contains(QStringLiteral("bytes")),
                 qPrintable(QLocale().formattedDataSize(31)));

        // Removing and deleting the translator keeps the following tests in English.
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }

    void missingTranslationKeepsEnglish()
    {
        const QTemporaryDir empty;
        // Neither the empty folder nor the empty path holds a translation, so nothing is installed
        // and null is returned.
        QVERIFY(!dialogs::InstallToolkitTranslation(*qApp, {empty.path(), QString()}));
        QColorDialog colours;
        QVERIFY(Texts(colours).contains(QStringLiteral("&Basic colors")));
    }
};

int RunToolkitTranslationTests(int argc, char **argv)
{
    ToolkitTranslationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "toolkit_translation_test.moc"
