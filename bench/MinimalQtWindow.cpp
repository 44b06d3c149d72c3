// The least a Qt Widgets program can do on screen: one window with one
// label, shown, painted, and gone. With --japanese the label says the
// game's title, so that the program has to find and open a Japanese font,
// as any program showing Japanese must.
#include <QApplication>
#include <QLabel>
#include <cstring>

#include "bench/QuitOncePainted.h"

int main(int argc, char** argv)
{
    bool japanese = argc > 1 && std::strcmp(argv[1], "--japanese") == 0;
    QApplication app(argc, argv);
    QuitOncePainted window;
    QLabel label(japanese ? QString::fromUtf8("ぽてりんこ") : QStringLiteral("Hello"), &window);
    window.show();
    return app.exec();
}
