// The honest floor for start-up: a plain Qt Widgets program that builds,
// shows and paints a window with the kinds of controls, the fonts, the
// sizes and the texts of the game's main window as the player first sees
// it, then exits. It asks Qt for the installed families directly and
// reads no files: what is left above it is the game's own work.
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "bench/QuitOncePainted.h"

namespace {

QFont Font(const char* family, int pixels, bool bold = false, bool underline = false)
{
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

// A picture the size of the plant's, painted unscaled.
class Picture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, image_);
    }

private:
    QImage image_ = [] {
        QImage image(192, 176, QImage::Format_RGB32);
        image.fill(QColor(0x80, 0xC0, 0xFF));
        return image;
    }();
};

QLabel* Label(QWidget* window, const char* text, int x, int y)
{
    auto* label = new QLabel(QString::fromUtf8(text), window);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Font("IPAPGothic", 19, true, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 0, 128));
    label->setPalette(palette);
    label->move(x, y);
    label->resize(label->sizeHint());
    return label;
}

QPushButton* Button(QWidget* window, const char* text, QRect bounds, int pixels, bool bold)
{
    auto* button = new QPushButton(QString::fromUtf8(text), window);
    button->setFont(Font("IPAPGothic", pixels, bold));
    button->setGeometry(bounds);
    return button;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setFont(Font("IPAPGothic", 12));
    QuitOncePainted window;
    window.setWindowTitle(QString::fromUtf8("ぽてりんこ"));
    window.setFixedSize(346, 313);
    window.move(192, 107);

    Label(&window, "０", 144, 8);
    Label(&window, "なすこ", 8, 8);
    Label(&window, "日め", 160, 8);
    (new Picture(&window))->setGeometry(8, 48, 193, 177);
    Button(&window, "会話", {216, 8, 121, 33}, 15, true);
    Button(&window, "傘をさす", {216, 40, 121, 33}, 15, true);
    Button(&window, "次の日へ >>", {216, 200, 121, 25}, 12, false);

    auto* group = new QGroupBox(QString::fromUtf8("やること"), &window);
    group->setGeometry(216, 80, 121, 113);
    auto* items = new QButtonGroup(group);
    const char* actions[] = {"いのる", "水をあげる", "ほったらかす"};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(actions[i]), group);
        item->setGeometry(8, 18 + i * 30, 111, 30);
        items->addButton(item, i);
    }
    items->button(0)->setChecked(true);

    auto* diary = new QPlainTextEdit(&window);
    diary->setFont(Font("MotoyaLMaru", 16));
    diary->setGeometry(8, 232, 329, 73);
    diary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    diary->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    diary->setPlainText(
        QString::fromUtf8("\nなすびの種をうえてみた。\n雨の日も風の日も\n愛をもってそだてていこうね。"));

    window.show();
    return app.exec();
}
