// The least a Qt Widgets program can do on screen: one window with one
// label, shown, and gone as soon as the message loop runs. With
// --japanese the label says the game's title, so that the program has to
// find and open a Japanese font, as any program showing Japanese must.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv)
{
    bool japanese = argc > 1 && std::strcmp(argv[1], "--japanese") == 0;
    QApplication app(argc, argv);
    QWidget window;
    QLabel label(japanese ? QString::fromUtf8("ぽてりんこ") : QStringLiteral("Hello"), &window);
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
