// Draws the studio's own pictures at build time: the design canvas
// background, the tool and toolbar icons and the resource tree's item
// pictures. Run as `draw_studio_pictures <run folder>`; the files land where
// the studio looks for them in its run directory.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <cstdio>
#include <functional>

namespace {

// Pictures are drawn in code on in-memory images and written through save. main makes the icon
// folder first, writes the canvas background pixel by pixel, then walks a table that pairs a file
// name and size with a drawing function. icon hands that function a painter on a cleared image of
// that size. The drawing functions set the pen and brush they need themselves, so several can run
// in turn on one painter. A failed write does not stop the later pictures, but it turns the exit
// status to 1.
const QColor ink(0x4A, 0x4F, 0x57);
const QColor accent(0x2F, 0x7B, 0xD8);
const QColor light(0xFF, 0xFF, 0xFF);

using Drawing = std::function<void(QPainter&)>;

bool save(const QImage& image, const QString& path) {
    // With no format given, Qt picks the file format from the path's extension, so the names in
    // main decide between PNG and BMP.
    if (image.save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
    return false;
}

bool icon(const QString& path, int width, int height, const Drawing& draw) {
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels; without this fill, whatever the drawing leaves
    // uncovered would be noise instead of transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    // Painting has to be finished before the image is read for saving, while the painter still
    // exists.
    painter.end();
    return save(image, path);
}

QPen pen(const QColor& colour, double width) {
    QPen p(colour, width);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// An arrow head pointing from `from` to `tip`.
void arrowHead(QPainter& p, QPointF from, QPointF tip, double size) {
    // The line starts at the tip because setLength and setAngle keep the first point fixed: both
    // edges swing round the tip, 35 degrees to either side. With size 5 the head reaches about 4.1
    // back and 2.9 to each side. The distance to `from` does not matter, only its direction.
    QLineF line(tip, from);
    line.setLength(size);
    QLineF left = line;
    left.setAngle(line.angle() + 35);
    QLineF right = line;
    right.setAngle(line.angle() - 35);
    // The fill follows the caller's pen, so the pen must be set before the call; the brush stays
    // changed afterwards.
    p.setBrush(p.pen().color());
    p.drawPolygon(QPolygonF({tip, left.p2(), right.p2()}));
}

// The canvas background: dark, so the default white captions read, with a
// fine grid every 10 pixels and a stronger one every 50.
bool canvasBackground(const QString& path) {
    constexpr int side = 2000;
    // One byte a pixel, an index into the three colours below. The loops write every pixel, so no
    // fill is needed.
    QImage image(side, side, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0x2E, 0x31, 0x36), qRgb(0x36, 0x39, 0x3F), qRgb(0x44, 0x48, 0x50)});
    for (int y = 0; y < side; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < side; ++x) {
            const bool major = x % 50 == 0 || y % 50 == 0;
            const bool minor = x % 10 == 0 || y % 10 == 0;
            // Major is tested first, since a multiple of 50 is also a multiple of 10: x = 50 gives
            // 2, x = 20 with y = 3 gives 1, x = 3 with y = 7 gives 0.
            row[x] = major ? 2 : minor ? 1 : 0;
        }
    }
    return save(image, path);
}

void pointingHand(QPainter& p) {
    // 14 x 19: a raised index finger over a closed hand.
    QPainterPath hand;
    hand.moveTo(4.5, 9);
    hand.lineTo(4.5, 2.5);
    // The fingertip: a half circle in the box from (4.5, 1) to (7.5, 4). It starts at 180 degrees,
    // which is the current point (4.5, 2.5), and the negative sweep runs clockwise over the top to
    // (7.5, 2.5).
    hand.arcTo(4.5, 1, 3, 3, 180, -180);
    hand.lineTo(7.5, 8);
    hand.lineTo(12.5, 9);
    hand.lineTo(12.5, 14);
    hand.lineTo(10.5, 18);
    hand.lineTo(4.5, 18);
    hand.lineTo(1.5, 12.5);
    hand.lineTo(2, 11);
    hand.lineTo(4.5, 12.5);
    hand.closeSubpath();
    p.setPen(pen(ink, 1.2));
    p.setBrush(light);
    p.drawPath(hand);
    p.drawLine(QPointF(9, 8.5), QPointF(9, 11));
    p.drawLine(QPointF(11, 8.8), QPointF(11, 11));
}

void fourWayArrow(QPainter& p) {
    // 24 x 25
    const QPointF c(12, 12.5);
    p.setPen(pen(accent, 2));
    // The shafts stop short of the tips so that their round ends lie under the heads: the upper
    // head spans y 1.5 to about 5.6, the shaft starts at 4.
    p.drawLine(QPointF(12, 4), QPointF(12, 21));
    p.drawLine(QPointF(3.5, 12.5), QPointF(20.5, 12.5));
    p.setPen(pen(accent, 1));
    arrowHead(p, c, QPointF(12, 1.5), 5);
    arrowHead(p, c, QPointF(12, 23.5), 5);
    arrowHead(p, c, QPointF(1, 12.5), 5);
    arrowHead(p, c, QPointF(23, 12.5), 5);
}

void spriteTool(QPainter& p) {
    // 25 x 25: a framed picture with a hill and a sun.
    p.setPen(pen(ink, 1.5));
    p.setBrush(light);
    p.drawRoundedRect(QRectF(3, 5, 19, 15), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawPolygon(QPolygonF({QPointF(4.5, 18.5), QPointF(10, 11), QPointF(14, 15.5),
                             QPointF(16.5, 13), QPointF(20.5, 18.5)}));
    p.setBrush(QColor(0xF2, 0xA9, 0x1E));
    p.drawEllipse(QPointF(17, 9), 2, 2);
}

void gear(QPainter& p) {
    // 24 x 24
    const QPointF c(12, 12);
    QPainterPath outline;
    for (int i = 0; i < 8; ++i) {
        QLineF spoke(c, c + QPointF(10, 0));
        spoke.setAngle(i * 45.0);
        QLineF tooth = spoke;
        tooth.setLength(7);
        QPainterPath t;
        // A tooth is a circle of radius 2.2 centred 10 from the middle, so it starts at 7.8 and
        // just overlaps the body's radius of 8; a smaller body would leave the teeth detached.
        t.addEllipse(spoke.p2(), 2.2, 2.2);
        outline |= t;
    }
    QPainterPath body;
    body.addEllipse(c, 8, 8);
    outline |= body;
    QPainterPath hole;
    hole.addEllipse(c, 3.2, 3.2);
    // The hole is cut last; uniting the body after it would fill it again.
    outline -= hole;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(outline);
}

// The toolbar's centring icons: a box between two guide lines.
void centreAcross(QPainter& p) {
    p.setPen(pen(ink, 1.2));
    p.drawLine(QPointF(2, 3), QPointF(2, 17));
    p.drawLine(QPointF(18, 3), QPointF(18, 17));
    p.setPen(pen(accent, 1));
    p.drawLine(QPointF(10, 2), QPointF(10, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRect(QRectF(6, 7, 8, 6));
}

void centreDown(QPainter& p) {
    p.save();
    // A point (x, y) is turned to (-y, x) and then moved right by 20, giving (20 - y, x): the
    // guide from (2, 3) to (2, 17) becomes one from (17, 2) to (3, 2). Without the move everything
    // would fall left of the image. The 20 is the icon's side, so it must stay square.
    p.translate(20, 0);
    p.rotate(90);
    centreAcross(p);
    p.restore();
}

// The picture-size icons: a picture with a measuring arrow.
void pictureOutline(QPainter& p) {
    p.setPen(pen(ink, 1.2));
    p.setBrush(light);
    // The frame ends at 15.5 and starts at 4.5, which leaves the left and bottom margins free for
    // heightArrow and widthArrow, alone or together.
    p.drawRect(QRectF(4.5, 4.5, 11, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(QPolygonF({QPointF(6, 14), QPointF(9, 9.5), QPointF(11, 12), QPointF(12.5, 10.5),
                             QPointF(14, 14)}));
}

void widthArrow(QPainter& p) {
    p.setPen(pen(accent, 1.2));
    p.drawLine(QPointF(2, 18.5), QPointF(18, 18.5));
    arrowHead(p, QPointF(10, 18.5), QPointF(1.5, 18.5), 3.5);
    arrowHead(p, QPointF(10, 18.5), QPointF(18.5, 18.5), 3.5);
}

void heightArrow(QPainter& p) {
    p.setPen(pen(accent, 1.2));
    p.drawLine(QPointF(1.5, 2), QPointF(1.5, 18));
    arrowHead(p, QPointF(1.5, 10), QPointF(1.5, 1.5), 3.5);
    arrowHead(p, QPointF(1.5, 10), QPointF(1.5, 18.5), 3.5);
}

void play(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x9E, 0x55));
    p.drawPolygon(QPolygonF({QPointF(4, 2.5), QPointF(13.5, 8), QPointF(4, 13.5)}));
}

void stop(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0x3C, 0x3C));
    p.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 1.5, 1.5);
}

void folder(QPainter& p) {
    p.setPen(pen(QColor(0xB7, 0x85, 0x1B), 1));
    p.setBrush(QColor(0xF4, 0xC4, 0x4E));
    p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(14.5, 5),
                             QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
}

void file(QPainter& p) {
    p.setPen(pen(ink, 1));
    p.setBrush(light);
    p.drawPolygon(QPolygonF({QPointF(3.5, 1.5), QPointF(10, 1.5), QPointF(13, 4.5),
                             QPointF(13, 14.5), QPointF(3.5, 14.5)}));
    // These two strokes draw the fold inside the corner that the outline cuts off.
    p.drawLine(QPointF(10, 1.5), QPointF(10, 4.5));
    p.drawLine(QPointF(10, 4.5), QPointF(13, 4.5));
    p.setPen(pen(accent, 1));
    for (double y : {7.5, 9.5, 11.5})
        p.drawLine(QPointF(5.5, y), QPointF(11, y));
}

// A speech bubble with three dots: the chat window's opener.
void chatBubble(QPainter& p) {
    p.setPen(pen(accent, 1));
    p.setBrush(light);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1.5, 1.5, 12, 8.5), 2.5, 2.5);
    // The tail starts at x = 4, where the rounded corner (1.5 + 2.5) ends and the straight bottom
    // edge begins.
    bubble.moveTo(4, 10);
    bubble.lineTo(3.5, 13.5);
    bubble.lineTo(7.5, 10);
    // simplified merges box and tail into one outline; otherwise the box's bottom edge would be
    // stroked across the tail's opening.
    p.drawPath(bubble.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    for (double x : {4.5, 7.5, 10.5})
        p.drawEllipse(QPointF(x, 5.75), 1, 1);
}

} // namespace

// No application object is made: shapes can be painted on a QImage without one, but drawing text
// here would need a QGuiApplication.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <run folder>\n", argv[0]);
        return 2;
    }
    const QString run = QString::fromLocal8Bit(argv[1]);
    const QString icons = run + QStringLiteral("/图标/");
    // mkpath also creates missing parents and succeeds if the folder exists, so the run folder is
    // there for the background too.
    if (!QDir().mkpath(icons))
        return 1;
    struct Icon {
        const char* name;
        // The drawings use fixed coordinates, so a changed size crops or pads the picture rather
        // than scaling it.
        int width, height;
        Drawing draw;
    };
    const Icon all[] = {
        {"手形.png", 14, 19, pointingHand},
        {"移动.png", 24, 25, fourWayArrow},
        {"精灵.png", 25, 25, spriteTool},
        {"设置.png", 24, 24, gear},
        {"水平居中.png", 20, 20, centreAcross},
        {"垂直居中.png", 20, 20, centreDown},
        {"图片宽度.png", 20, 20, [](QPainter& p) { pictureOutline(p), widthArrow(p); }},
        {"图片高度.png", 20, 20, [](QPainter& p) { pictureOutline(p), heightArrow(p); }},
        {"图片大小.png", 20, 20,
         [](QPainter& p) { pictureOutline(p), widthArrow(p), heightArrow(p); }},
        {"播放.png", 16, 16, play},
        {"停止.png", 16, 16, stop},
        {"文件夹.png", 16, 16, folder},
        {"文件.png", 16, 16, file},
        {"聊天.png", 15, 15, chatBubble},
    };
    bool ok = canvasBackground(run + QStringLiteral("/操作编辑.bmp"));
    // icon stands before `&& ok` so that it runs even after a failure; the other order would skip
    // the remaining icons.
    for (const Icon& i : all)
        ok = icon(icons + QString::fromUtf8(i.name), i.width, i.height, i.draw) && ok;
    return ok ? 0 : 1;
}
