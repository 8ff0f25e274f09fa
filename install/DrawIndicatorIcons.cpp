// Draws the indicator pictures the topics show beside their text (hyperlink, several hyperlinks, note,
// schedule) as 13 by 13 enhanced metafiles at build time: drawindicatoricons <folder>.
#include "install/MetafileDrawing.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace {

// The shapes below use fixed coordinates laid out for this side, so changing it alone would not
// scale them.
constexpr int kSide = 13;

// Draws one chain with its middle at the offset; save and restore keep the shift and the rotation
// from reaching the next chain.
void ChainLink(QPainter& p, QPointF offset)
{
    p.save();
    p.translate(offset);
    p.setPen(QPen(QColor(0, 70, 170), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Two rounded links crossing at the middle, on the diagonal.
    p.rotate(-45);
    // The links span -5.2 to 1.0 and -1.0 to 5.2, so they overlap by 2 around the middle; a radius
    // of 1.9, half the height, makes the ends fully round.
    p.drawRoundedRect(QRectF(-5.2, -1.9, 6.2, 3.8), 1.9, 1.9);
    p.drawRoundedRect(QRectF(-1.0, -1.9, 6.2, 3.8), 1.9, 1.9);
    p.restore();
}

void Hyperlink(QPainter& p)
{
    ChainLink(p, QPointF(6.5, 6.5));
}

void Hyperlinks(QPainter& p)
{
    p.save();
    p.scale(0.75, 0.75);
    // Offsets are scaled as well: 5.5 lands at about 4.1 and 11.8 at about 8.9 of the 13 units.
    ChainLink(p, QPointF(5.5, 5.5));
    ChainLink(p, QPointF(11.8, 11.8));
    p.restore();
}

void Note(QPainter& p)
{
    // Half coordinates let a pen one unit wide cover whole units. The top right corner is cut off,
    // and the fold drawn later fills that cut.
    QPainterPath sheet(QPointF(2.5, 0.5));
    sheet.lineTo(8.5, 0.5);
    sheet.lineTo(11.5, 3.5);
    sheet.lineTo(11.5, 12.5);
    sheet.lineTo(2.5, 12.5);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(110, 90, 20), 1));
    p.setBrush(QColor(255, 236, 140));
    p.drawPath(sheet);
    p.setBrush(QColor(230, 200, 90));
    QPainterPath fold(QPointF(8.5, 0.5));
    fold.lineTo(8.5, 3.5);
    fold.lineTo(11.5, 3.5);
    fold.closeSubpath();
    p.drawPath(fold);
    p.setPen(QPen(QColor(150, 120, 40), 1));
    for (double y : {5.5, 7.5, 9.5})
        p.drawLine(QPointF(4, y), QPointF(10, y));
}

void Schedule(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 1.5, 12, 11));
    // Starts at 1, 2, just inside the frame's line, so the red band leaves the outline visible.
    p.fillRect(QRectF(1, 2, 11, 3), QColor(200, 40, 40));
    p.setPen(QPen(QColor(60, 60, 60), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 0.5), QPointF(3.5, 2.5));
    p.drawLine(QPointF(9.5, 0.5), QPointF(9.5, 2.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 80, 80));
    // The last column covers 9.5 to 11 and the last row 10 to 11.2, which keeps the twelve day
    // marks inside the frame.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            p.drawRect(QRectF(2 + column * 2.5, 6 + row * 2, 1.5, 1.2));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Checked after the application is built, because Qt removes the options it recognizes from
    // argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    const std::pair<const char*, std::function<void(QPainter&)>> icons[] = {
        {"Hyper.emf", Hyperlink}, {"DHyper.emf", Hyperlinks}, {"note.emf", Note}, {"schedule.emf", Schedule}};
    // The first picture that fails ends the run with 1; those already written stay in the folder.
    for (const auto& [name, draw] : icons)
        if (!WriteMetafile(folder.filePath(QLatin1String(name)), kSide, draw)) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
    return 0;
}
