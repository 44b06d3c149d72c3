#include "platform/qt/Startup.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QImageReader>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/core/Cp932.h"
#include "platform/core/Platform.h"
#include "platform/core/Presentation.h"
#include "platform/qt/Backend.h"
#include "platform/qt/AppIcon.h"
#include "platform/qt/Fonts.h"

void StartPlatform(int& argc, char** argv)
{
    // A desktop's fractional scale is kept as it is, not rounded to a whole
    // one: the windows come out at the size the player chose, and the
    // core makes the picture's pixels for any factor.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    new QApplication(argc, argv);
    // X11 desktops match windows to the menu entry by the window class,
    // which Qt takes from the application name; Wayland ones by the
    // desktop file name. The title stays the game's own (TApplication).
    QApplication::setApplicationName(u"" POTTERINKO_WM_CLASS ""_qs);
    QGuiApplication::setDesktopFileName(u"" POTTERINKO_APP_ID ""_qs);
    QApplication::setQuitOnLastWindowClosed(false);
    QImageReader::setAllocationLimit(16);

    // What Qt words itself (the edit lines' menus) is Japanese whatever the
    // desktop's language.
    static QTranslator translator;
    if (translator.load(u"qtbase_ja"_qs, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);

    // The windows name Windows fonts; free Japanese fonts stand in.
    TShownFont boxFont;
    boxFont.face = u"ＭＳ Ｐゴシック";
    boxFont.standIns = StandInFamilies(Cp932FromUtf16(boxFont.face));
    boxFont.height = 12;
    QApplication::setFont(QtFont(boxFont));

    if (QFile::exists(u":/MAINICON.ico"_qs)) QApplication::setWindowIcon(AppIcon());
    static QtBackend backend;
    StartCore(&backend);
}

void StopPlatform()
{
    StopCore();
    delete qApp;
}
