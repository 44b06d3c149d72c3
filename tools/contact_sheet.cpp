// Writes a contact sheet PNG of the art: every tile, and pictures composed
// by the game's own ComposePicture at every stage, in each weather, with
// the umbrella up and down, with each fruit and each ending.
// Run from the directory holding back.bmp and pat.bmp:
//   contact_sheet OUTPUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>

#include "game/GameState.h"
#include "picture/Picture.h"
#include "platform/core/Access.h"
#include "platform/seam/Robot.h"
#include "platform/seam/TestSeam.h"
#include "ui/Unit1.h"

namespace {

// The crop that ShownPicture takes out of faceImg, in pixels, and with 8 more the column step of
// the picture rows.
constexpr int PictureWidth = 192, PictureHeight = 176;
// Space left under a row, which has to hold the caption. Place puts the caption's baseline 13
// pixels below the picture, so 24 leaves room for descenders as well.
constexpr int Gap = 24;

// A canvas filled from top to bottom, with y as the top of the current row. The painter works on
// image for the whole life of the sheet, so image is declared first and therefore destroyed last.
struct Sheet {
    QImage image;
    QPainter painter;
    int y = 8;

    // The width takes eight pictures with margins: 8 * (192 + 8) + 8 = 1608. The height is a fixed
    // upper bound that main crops to y at the end. Nothing enlarges it, so rows added past 1700
    // would be lost.
    Sheet() : image(8 * (PictureWidth + 8) + 8, 1700, QImage::Format_RGB32)
    {
        image.fill(QColor(240, 236, 226));
        painter.begin(&image);
        QFont font(u"IPAPGothic"_qs);
        font.setPixelSize(12);
        painter.setFont(font);
    }

    void Heading(const QString& text)
    {
        painter.setPen(Qt::black);
        painter.drawText(8, y + 12, text);
        y += 18;
    }

    // Leaves y alone, so that several pictures can share a row. The caller adds the row's height
    // and Gap once the row is full.
    void Place(const QImage& picture, int column, int columnWidth, const QString& caption)
    {
        int x = 8 + column * columnWidth;
        painter.drawImage(x, y, picture);
        painter.setPen(Qt::black);
        painter.drawText(x, y + picture.height() + 13, caption);
    }
};

// The inner QImage only borrows the bitmap's memory, 4 bytes a pixel with no padding between rows.
// The copy gives the result its own pixels, which Tile needs because its board is gone when it
// returns.
QImage ToImage(const TBitmap& bitmap)
{
    const TPixelImage& pixels = TCoreAccess::Pixels(bitmap).image;
    return QImage(reinterpret_cast<const uchar*>(pixels.pixels.data()), pixels.width, pixels.height,
                  static_cast<qsizetype>(pixels.width) * 4, QImage::Format_RGB32)
        .copy();
}

QImage ShownPicture() { return ToImage(*Form1->faceImg->Picture()).copy(0, 0, PictureWidth, PictureHeight); }

// Composes into the main window's picture and reads it back from there, so the program must have
// been started and each call replaces what faceImg showed.
QImage Compose(const int layers[LayerCount], TWeather weather, int umbrella)
{
    ComposePicture(layers, weather, umbrella);
    return ShownPicture();
}

// A tile over a checkerboard, so its transparent pixels show as such.
QImage Tile(int index)
{
    TBitmap board;
    board.Width = TileSize;
    board.Height = TileSize;
    // Squares of 8 pixels: at (8, 0) the sum is 1 and the pixel grey, at (8, 8) it is 2 and the
    // pixel white.
    for (int y = 0; y < TileSize; ++y)
        for (int x = 0; x < TileSize; ++x)
            board.Canvas->SetPixel(x, y, ((x / 8 + y / 8) % 2) ? RGB(200, 200, 200) : RGB(255, 255, 255));
    Form1->ImageList1->Draw(board.Canvas, 0, 0, index);
    return ToImage(board);
}

// Stages count from 1 and table rows from 0, so stage 0 must not be passed. The row is copied so
// that callers can change single layers without touching StageLayers.
void StageRow(int stage, int* layers)
{
    std::copy(StageLayers[stage - 1], StageLayers[stage - 1] + LayerCount, layers);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: contact_sheet OUTPUT.png (run where back.bmp and pat.bmp are)\n");
        return 2;
    }
    // Qt only paints the sheet; the game runs on the windowless platform.
    QGuiApplication qt(argc, argv);
    Robot::Start(argc, argv);
    // The answer has to be waiting before the start, because creating the main window begins a new
    // game at once.
    TestSeam::AnswerInputBox(u"なすこ");
    TestSeam::StartProgram();
    // Everything below draws through Form1's tiles and picture, so there is nothing to show
    // without a started game.
    if (!GameStarted) {
        std::fprintf(stderr, "contact_sheet: back.bmp or pat.bmp could not be read\n");
        return 1;
    }

    Sheet sheet;
    const int pictureColumn = PictureWidth + 8;

    sheet.Heading(u"タイル 0〜26（市松模様は透明）"_qs);
    for (int n = 0; n < TileCount; ++n) {
        // Tile 14 opens the second row, in column 14 % 14 = 0, and tile 26 lands in column 12.
        // There is no third break, so a tile 28 would be drawn over tile 14.
        if (n == 14) sheet.y += TileSize + Gap;
        sheet.Place(Tile(n), n % 14, TileSize + 12, QString::number(n));
    }
    sheet.y += TileSize + Gap;

    int layers[LayerCount];
    sheet.Heading(u"育ちかた：ステージ 1〜8（晴れ、傘なし。花は 4 と 5、実は 12、結末は 15）"_qs);
    for (int stage = 1; stage <= 8; ++stage) {
        StageRow(stage, layers);
        // The stage's row is only the base. Fruit, ending and flowers vary from game to game, so
        // one of each is put in here; stage 8 gets both a fruit and an ending.
        if (stage >= 7) layers[lsFruit] = TileGoodFruit;
        if (stage == 8) layers[lsEnding] = TileContentEnding;
        if (stage == 4) layers[lsTop] = TileShowyFlowers;
        sheet.Place(Compose(layers, wtSunny, 0), stage - 1, pictureColumn, u"ステージ %1"_qs.arg(stage));
    }
    sheet.y += PictureHeight + Gap;
    StageRow(4, layers);
    layers[lsTop] = TileModestFlower;
    sheet.Place(Compose(layers, wtSunny, 0), 0, pictureColumn, u"ステージ 4、花 4"_qs);
    StageRow(4, layers);
    layers[lsTop] = TileShowyFlowers;
    sheet.Place(Compose(layers, wtSunny, 0), 1, pictureColumn, u"ステージ 4、花 5"_qs);
    // One -1 for each of six layers. If LayerCount grew, the entries left out would become 0,
    // which is a tile number.
    const int none[LayerCount] = {-1, -1, -1, -1, -1, -1};
    const TWeather weathers[] = {wtSunny, wtCloudy, wtRain};
    const QString weatherNames[] = {u"晴れ"_qs, u"くもり"_qs, u"雨"_qs};
    // These follow the two flower pictures in the same row, hence columns 2 to 4. Only the rain, w
    // == 2, has the umbrella up.
    for (int w = 0; w < 3; ++w)
        sheet.Place(Compose(none, weathers[w], w == 2), 2 + w, pictureColumn,
                    u"ステージ 0、%1、傘%2"_qs.arg(weatherNames[w], w == 2 ? u"あり"_qs : u"なし"_qs));
    sheet.y += PictureHeight + Gap;

    sheet.Heading(u"天気と傘（ステージ 6）"_qs);
    StageRow(6, layers);
    // Pairs without and with the umbrella stand side by side: rain with it is column 2 * 2 + 1 =
    // 5.
    for (int w = 0; w < 3; ++w)
        for (int umbrella = 0; umbrella < 2; ++umbrella)
            sheet.Place(Compose(layers, weathers[w], umbrella), w * 2 + umbrella, pictureColumn,
                        u"%1、傘%2"_qs.arg(weatherNames[w], umbrella ? u"あり"_qs : u"なし"_qs));
    sheet.y += PictureHeight + Gap;

    sheet.Heading(u"実 10〜14（ステージ 7）と結末 15〜19（ステージ 8、実 12）"_qs);
    // Relies on the fruit tiles being numbered in one run, as the ending tiles are below. Fruit 12
    // stands in column 12 - 10 = 2.
    for (int fruit = TileShrivelledFruit; fruit <= TileGiantFruit; ++fruit) {
        StageRow(7, layers);
        layers[lsFruit] = fruit;
        sheet.Place(Compose(layers, wtCloudy, 0), fruit - TileShrivelledFruit, pictureColumn, u"実 %1"_qs.arg(fruit));
    }
    sheet.y += PictureHeight + Gap;
    for (int ending = TileContentEnding; ending <= TileDizzyEnding; ++ending) {
        StageRow(8, layers);
        layers[lsFruit] = TileGoodFruit;
        layers[lsEnding] = ending;
        sheet.Place(Compose(layers, wtCloudy, 0), ending - TileContentEnding, pictureColumn, u"結末 %1"_qs.arg(ending));
    }
    sheet.y += PictureHeight + Gap;

    sheet.painter.end();
    // The last row has already added its height and Gap to y, so the crop keeps its captions.
    QImage result = sheet.image.copy(0, 0, sheet.image.width(), sheet.y);
    // Qt picks the file format from the name's suffix, and an unknown suffix fails here too.
    if (!result.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    Robot::Stop();
    return 0;
}
