// Draws the installation's libraries at build time: drawlibraryart <installation folder>.
// Icons/<category>/<n>_<name>.emf: the icons 1 to 99 as small enhanced metafiles, a mark of one of
// eleven kinds in one of nine colours. Images/<category>/...: the clip-art pictures, drawn as PNG
// pictures (and one metafile), in a few category folders with a sub-folder.
#include "install/MetafileDrawing.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Units of the square the marks are drawn in. Their coordinates are fixed numbers, so another
// value here changes the metafile's frame but not the marks. WriteMetafile gets the frame from it
// by integer division: 16 * 2540 / 96 = 423.
constexpr int kIconSide = 16;
// Pixels along a side of a PNG. Some drawings scale with the side they are given, but others, such
// as cloud.png, use plain numbers laid out for 96.
constexpr int kClipartSide = 96;

using Drawing = std::function<void(QPainter&, double side)>;

struct Colour {
    const char* name;
    QColor fill;
};
// WriteIcons indexes this table by (n - 1) % 9 and kMarks by (n - 1) / 9, so the order of both
// tables decides which number an icon gets. Adding or removing an entry means changing those
// divisors and the limit of 99 too.
const Colour kColours[] = {{"red", QColor(220, 50, 47)},      {"orange", QColor(240, 140, 30)},
                           {"yellow", QColor(235, 200, 40)},  {"green", QColor(60, 160, 70)},
                           {"teal", QColor(30, 150, 150)},    {"blue", QColor(40, 100, 200)},
                           {"purple", QColor(130, 70, 170)},  {"gray", QColor(120, 120, 120)},
                           {"brown", QColor(140, 90, 50)}};

// Walks round the centre through points * 2 corners, taking the outer and the inner radius in
// turn. Five points give ten corners 36 degrees apart.
QPainterPath Star(QPointF centre, double outer, double inner, int points)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at -90 degrees, which is straight up because y grows downwards, so the first
        // corner is the top tip. In star.png that tip is at 51 - 42 = 9 and the lowest ones at
        // about 85; the centre 3 below the middle evens out the margins.
        const double angle = -M_PI / 2 + i * M_PI / points;
        const double r = i % 2 ? inner : outer;
        const QPointF p(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// Two cubic curves: from the bottom tip up the left side to the notch, then the mirror image back
// down. With s = 16 the tip is at (8, 14.4) and the notch at (8, 4.8).
QPainterPath Heart(double s)
{
    QPainterPath path(QPointF(s * 0.5, s * 0.9));
    path.cubicTo(QPointF(s * 0.05, s * 0.6), QPointF(s * 0.0, s * 0.15), QPointF(s * 0.5, s * 0.3));
    path.cubicTo(QPointF(s * 1.0, s * 0.15), QPointF(s * 0.95, s * 0.6), QPointF(s * 0.5, s * 0.9));
    return path;
}

// The eleven kinds of icon marks, each drawn in a 16-unit square with the fill colour.
struct Mark {
    const char* name;
    // Gets a painter whose pen is already a darker shade of the colour, and sets the brush itself.
    // It may leave both changed, since every icon has a painter of its own.
    std::function<void(QPainter&, const QColor&)> draw;
};

const Mark kMarks[] = {
    {"circle", [](QPainter& p, const QColor& c) { p.setBrush(c); p.drawEllipse(QRectF(1.5, 1.5, 13, 13)); }},
    {"square", [](QPainter& p, const QColor& c) { p.setBrush(c); p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2); }},
    {"diamond", [](QPainter& p, const QColor& c) {
         p.setBrush(c);
         p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(15, 8), QPointF(8, 15), QPointF(1, 8)}));
     }},
    {"triangle", [](QPainter& p, const QColor& c) {
         p.setBrush(c);
         p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 14.5), QPointF(1, 14.5)}));
     }},
    {"star", [](QPainter& p, const QColor& c) { p.setBrush(c); p.drawPath(Star(QPointF(8, 8.5), 7.5, 3.2, 5)); }},
    {"flag", [](QPainter& p, const QColor& c) {
         p.drawLine(QPointF(3, 1), QPointF(3, 15));
         p.setBrush(c);
         p.drawPolygon(QPolygonF({QPointF(3, 1.5), QPointF(14, 4.5), QPointF(3, 8.5)}));
     }},
    {"heart", [](QPainter& p, const QColor& c) { p.setBrush(c); p.drawPath(Heart(16)); }},
    {"check", [](QPainter& p, const QColor& c) {
         p.setBrush(c);
         p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
         // The pen turns white only after the disc is drawn, so the disc keeps its dark outline
         // and the tick shows against the fill.
         p.setPen(QPen(Qt::white, 2));
         p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5)}));
     }},
    {"cross", [](QPainter& p, const QColor& c) {
         p.setBrush(c);
         p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
         p.setPen(QPen(Qt::white, 2));
         p.drawLine(QPointF(5, 5), QPointF(11, 11));
         p.drawLine(QPointF(11, 5), QPointF(5, 11));
     }},
    {"arrow", [](QPainter& p, const QColor& c) {
         p.setBrush(c);
         p.drawPolygon(QPolygonF({QPointF(1, 5.5), QPointF(8, 5.5), QPointF(8, 1.5), QPointF(15, 8),
                                  QPointF(8, 14.5), QPointF(8, 10.5), QPointF(1, 10.5)}));
     }},
    {"exclamation", [](QPainter& p, const QColor& c) {
         p.setBrush(c);
         p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
         p.setPen(Qt::NoPen);
         p.setBrush(Qt::white);
         p.drawRect(QRectF(7, 3.5, 2, 6.5));
         p.drawRect(QRectF(7, 11, 2, 2));
     }},
};

bool WritePicture(const QString& path, const Drawing& draw)
{
    QImage picture(kClipartSide, kClipartSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so the background must be cleared before anything is
    // painted on it.
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is saved, so all painting is
        // finished by then.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(40, 40, 40), 2));
        draw(painter, kClipartSide);
    }
    return picture.save(path);
}

// Icons 1 to 99: icon n is mark (n - 1) / 9 in colour (n - 1) % 9; three categories of 33.
bool WriteIcons(const QDir& install)
{
    const char* categories[] = {"기호", "표시", "방향"};
    for (int n = 1; n <= 99; ++n) {
        // Icon 1 is a red circle, 9 a brown one and 10 a red square. Icon 99 gives 98 / 9 = 10 and
        // 98 % 9 = 8, the last entry of both tables: a brown exclamation mark.
        const Mark& mark = kMarks[(n - 1) / 9];
        const Colour& colour = kColours[(n - 1) % 9];
        const QString folder = install.filePath(QStringLiteral("Icons/") + QString::fromUtf8(categories[(n - 1) / 33]));
        // mkpath also succeeds when the folder is already there, so asking again for each icon
        // does no harm.
        if (!QDir().mkpath(folder))
            return false;
        // The first arg fills %1, then the call with two strings fills %2 and %3 together, giving
        // names such as 10_square-red.emf.
        const QString name = QStringLiteral("%1_%2-%3.emf").arg(n).arg(QLatin1String(mark.name), QLatin1String(colour.name));
        const bool written = WriteMetafile(QDir(folder).filePath(name), kIconSide, [&](QPainter& p) {
            p.setPen(QPen(colour.fill.darker(160), 1));
            mark.draw(p, colour.fill);
        });
        if (!written)
            return false;
    }
    return true;
}

struct Picture {
    // Path below Images/ in UTF-8. A slash in it makes a sub-folder, which mkpath creates along
    // with its parents.
    const char* folder;
    const char* name;
    Drawing draw;
};

const Picture kPictures[] = {
    {"도형", "circle.png", [](QPainter& p, double s) { p.setBrush(QColor(240, 140, 30)); p.drawEllipse(QRectF(8, 8, s - 16, s - 16)); }},
    {"도형", "square.png", [](QPainter& p, double s) { p.setBrush(QColor(40, 100, 200)); p.drawRoundedRect(QRectF(10, 10, s - 20, s - 20), 8, 8); }},
    {"도형", "triangle.png", [](QPainter& p, double s) {
         p.setBrush(QColor(60, 160, 70));
         p.drawPolygon(QPolygonF({QPointF(s / 2, 8), QPointF(s - 8, s - 10), QPointF(8, s - 10)}));
     }},
    {"도형", "star.png", [](QPainter& p, double s) { p.setBrush(QColor(235, 200, 40)); p.drawPath(Star(QPointF(s / 2, s / 2 + 3), s / 2 - 6, s / 5, 5)); }},
    {"도형", "heart.png", [](QPainter& p, double s) { p.setBrush(QColor(220, 50, 47)); p.drawPath(Heart(s)); }},
    {"자연", "sun.png", [](QPainter& p, double s) {
         // Twelve rays 30 degrees apart run from radius 30 to 44. With their round caps of 2 they
         // begin 3 outside the disc's outline, which ends at 25, and stop at 46, within the half
         // side of 48.
         p.setPen(QPen(QColor(240, 160, 20), 4, Qt::SolidLine, Qt::RoundCap));
         for (int i = 0; i < 12; ++i) {
             const double a = i * M_PI / 6;
             p.drawLine(QPointF(s / 2 + 30 * std::cos(a), s / 2 + 30 * std::sin(a)),
                        QPointF(s / 2 + 44 * std::cos(a), s / 2 + 44 * std::sin(a)));
         }
         p.setPen(QPen(QColor(200, 120, 0), 2));
         p.setBrush(QColor(255, 210, 40));
         p.drawEllipse(QPointF(s / 2, s / 2), 24, 24);
     }},
    {"자연", "tree.png", [](QPainter& p, double s) {
         // The trunk comes first so that the crown covers its top: at side 96 the trunk starts at
         // y = 57.6 and the crown reaches down to 65.52.
         p.setBrush(QColor(130, 80, 40));
         p.drawRect(QRectF(s / 2 - 7, s * 0.6, 14, s * 0.35));
         p.setBrush(QColor(60, 150, 60));
         p.drawEllipse(QRectF(14, 6, s - 28, s * 0.62));
     }},
    {"자연", "mountain.png", [](QPainter& p, double s) {
         p.setBrush(QColor(110, 120, 140));
         p.drawPolygon(QPolygonF({QPointF(4, s - 12), QPointF(s * 0.38, 18), QPointF(s * 0.62, s * 0.55), QPointF(s * 0.75, 34), QPointF(s - 4, s - 12)}));
         p.setBrush(Qt::white);
         // The snow cap shares the left peak's point. Its base at y = 34 runs from about 28.8 to
         // 44.2, just inside the slopes.
         p.drawPolygon(QPolygonF({QPointF(s * 0.38, 18), QPointF(s * 0.3, 34), QPointF(s * 0.46, 34)}));
     }},
    {"자연/날씨", "cloud.png", [](QPainter& p, double s) {
         QPainterPath cloud;
         cloud.addEllipse(QRectF(10, 38, 34, 30));
         cloud.addEllipse(QRectF(30, 24, 40, 40));
         cloud.addEllipse(QRectF(54, 40, 32, 28));
         cloud.addRect(QRectF(26, 50, 44, 18));
         p.setBrush(QColor(235, 240, 250));
         p.drawPath(cloud.simplified());
     }},
    {"자연/날씨", "rain.png", [](QPainter& p, double s) {
         p.setBrush(QColor(180, 190, 210));
         p.drawEllipse(QRectF(14, 12, s - 28, 40));
         p.setPen(QPen(QColor(40, 100, 200), 3, Qt::SolidLine, Qt::RoundCap));
         for (int i = 0; i < 4; ++i)
             p.drawLine(QPointF(26 + i * 14, 60), QPointF(20 + i * 14, 80));
     }},
    {"사무", "document.png", [](QPainter& p, double s) {
         p.setBrush(Qt::white);
         p.drawPolygon(QPolygonF({QPointF(18, 6), QPointF(60, 6), QPointF(78, 24), QPointF(78, s - 6), QPointF(18, s - 6)}));
         p.setPen(QPen(QColor(120, 120, 120), 2));
         for (int i = 0; i < 5; ++i)
             p.drawLine(QPointF(28, 34 + i * 10), QPointF(68, 34 + i * 10));
     }},
    {"사무", "pencil.png", [](QPainter& p, double s) {
         // Moves the origin to the centre and turns the axes, so the pencil is laid out along x,
         // from its blunt end at -40 to its tip at 34, yet points to the upper right. Nothing
         // restores the transform, because WritePicture makes a new painter for each picture.
         p.translate(s / 2, s / 2);
         p.rotate(-45);
         p.setBrush(QColor(240, 190, 40));
         p.drawRect(QRectF(-30, -8, 48, 16));
         p.setBrush(QColor(240, 210, 170));
         p.drawPolygon(QPolygonF({QPointF(18, -8), QPointF(34, 0), QPointF(18, 8)}));
         p.setBrush(QColor(230, 120, 140));
         p.drawRect(QRectF(-40, -8, 10, 16));
     }},
    {"사무", "lightbulb.png", [](QPainter& p, double s) {
         p.setBrush(QColor(255, 230, 90));
         p.drawEllipse(QRectF(24, 8, 48, 48));
         p.setBrush(QColor(150, 150, 150));
         p.drawRect(QRectF(36, 56, 24, 22));
     }},
    {"사무", "clock.png", [](QPainter& p, double s) {
         p.setBrush(Qt::white);
         p.drawEllipse(QRectF(8, 8, s - 16, s - 16));
         p.setPen(QPen(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(s / 2, s / 2), QPointF(s / 2, 22));
         p.drawLine(QPointF(s / 2, s / 2), QPointF(s - 28, s / 2));
     }},
};

bool WriteClipart(const QDir& install)
{
    for (const Picture& picture : kPictures) {
        const QString folder = install.filePath(QStringLiteral("Images/") + QString::fromUtf8(picture.folder));
        if (!QDir().mkpath(folder) || !WritePicture(QDir(folder).filePath(QLatin1String(picture.name)), picture.draw))
            return false;
    }
    // One picture of the library is a metafile.
    const QString shapes = install.filePath(QStringLiteral("Images/") + QString::fromUtf8("도형"));
    // WriteMetafile creates no folder, so this relies on the loop above having made the one for
    // the shapes. In the square of 48 the hexagon has its centre at 24 and a radius of 21, so it
    // spans 3 to 45 across.
    return WriteMetafile(QDir(shapes).filePath(QStringLiteral("hexagon.emf")), 48, [](QPainter& p) {
        p.setPen(QPen(QColor(60, 40, 120), 1.5));
        p.setBrush(QColor(150, 110, 220));
        QPolygonF hexagon;
        for (int i = 0; i < 6; ++i)
            hexagon << QPointF(24 + 21 * std::cos(i * M_PI / 3), 24 + 21 * std::sin(i * M_PI / 3));
        p.drawPolygon(hexagon);
    });
}

} // namespace

int main(int argc, char** argv)
{
    // Built before the arguments are counted, because Qt takes the options it knows, such as
    // -platform, out of argc and argv.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s installation-folder\n", argv[0]);
        return 2;
    }
    const QDir install(QString::fromLocal8Bit(argv[1]));
    if (!WriteIcons(install)) {
        std::fprintf(stderr, "cannot write the icons into %s\n", argv[1]);
        return 1;
    }
    if (!WriteClipart(install)) {
        std::fprintf(stderr, "cannot write the clip art into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
