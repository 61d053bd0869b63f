// draw_images: draws the program's pictures into this folder: the program icon, the
// about-box logo, the menu image strip (menu_strip.bmp: 16 x 16 pictures on a magenta
// key colour, a 24-bit BMP), the toolbar strip (toolbar.png: four 48 x 48 pictures)
// and the account-list icons (account_200/201/202 at 16 and 32 pixels).
// The program icon comes at every size of the desktop's icon theme (16 to 256); its
// scalable form, res/desktop/postvane.svg, draws the same shapes.
// The files it writes are committed; run it again only to change them:
//   g++ -std=c++20 -fPIC draw_images.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw_images
//   QT_QPA_PLATFORM=offscreen /tmp/draw_images res/images
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <iterator>
#include <utility>

namespace {

// Colours shared by the icon and the logo. kLight and kDeep are the tile's gradient ends, kDeep
// also draws the envelope fold and the title, and kAccent draws the vane and the logo's rule.
const QColor kDeep(0x12, 0x4e, 0x78);
const QColor kLight(0x2a, 0x8f, 0xbd);
const QColor kAccent(0xf2, 0x8c, 0x28);

// The icon on a 256 x 256 canvas: a rounded tile, a letter and a vane arrow.
void paintIcon(QPainter& painter) {
    // The tile is inset 8 units on the 256 canvas, and its gradient runs from kLight at the top to
    // kDeep at the bottom. The margin around it stays transparent because icon() clears the canvas
    // first.
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient tile(0, 0, 0, 256);
    tile.setColorAt(0, kLight);
    tile.setColorAt(1, kDeep);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

    // The envelope.
    const QRectF envelope(40, 92, 176, 120);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(envelope, 10, 10);
    // Round caps and joins give the flap's V soft ends and a soft apex.
    QPen fold(kDeep, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(fold);
    painter.setBrush(Qt::NoBrush);
    QPainterPath flap;
    flap.moveTo(envelope.left() + 10, envelope.top() + 10);
    // The flap's point sits 68 units below the envelope's top (92 + 68 = 160), centred across its
    // width.
    flap.lineTo(envelope.center().x(), envelope.top() + 68);
    flap.lineTo(envelope.right() - 10, envelope.top() + 10);
    painter.drawPath(flap);

    // The vane: an arrow riding above the envelope, pointing right.
    painter.setPen(QPen(kAccent, 12, Qt::SolidLine, Qt::RoundCap));
    // The shaft ends at x = 176, past the head's base at x = 168, so its round cap is hidden under
    // the head, whose tip is at x = 210.
    painter.drawLine(QPointF(56, 58), QPointF(176, 58));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccent);
    QPainterPath head;
    head.moveTo(210, 58);
    head.lineTo(168, 32);
    head.lineTo(168, 84);
    head.closeSubpath();
    painter.drawPath(head);
    // The tail is a six-point chevron whose inner notch at (60, 58) sits on the shaft's line.
    QPainterPath tail;
    tail.moveTo(44, 36);
    tail.lineTo(76, 36);
    tail.lineTo(92, 58);
    tail.lineTo(76, 80);
    tail.lineTo(44, 80);
    tail.lineTo(60, 58);
    tail.closeSubpath();
    painter.drawPath(tail);
}

// Every size is painted once at 256 x 256 and then scaled down smoothly, so all sizes share one
// drawing. At 16 pixels this is a factor of 1/16.
QImage icon(int size) {
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintIcon(painter);
    painter.end();
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The logo is 400 x 100 on a horizontal band that fades from pale blue at the left to white at the
// right.
QImage logo() {
    QImage image(400, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient band(0, 0, 400, 0);
    band.setColorAt(0, QColor(0xe8, 0xf3, 0xf9));
    band.setColorAt(1, Qt::white);
    painter.fillRect(QRect(0, 0, 400, 100), band);
    // The icon is made at 160 pixels and drawn into an 80 x 80 box, so the painter halves it
    // again.
    painter.drawImage(QRect(14, 10, 80, 80), icon(160));

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(38);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(kDeep);
    // The title is centred vertically in the band from y = 12 to y = 60, with the subtitle's box
    // starting at that lower edge.
    painter.drawText(QRect(110, 12, 290, 48), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("PostVane"));
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(15);
    painter.setFont(subtitle);
    painter.setPen(QColor(0x55, 0x5f, 0x66));
    painter.drawText(QRect(112, 60, 290, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Mass e-mailing for your desktop"));
    // The accent rule is drawn after both texts at y = 60, the top of the subtitle's box, so it
    // sits on top of them from x = 112 to x = 300.
    painter.setPen(QPen(kAccent, 3));
    painter.drawLine(QPointF(112, 60), QPointF(300, 60));
    return image;
}

// ---- Small pictures: menu strip, toolbar and account icons ----------------------
// Each is drawn on a 32 x 32 design grid and scaled to the size wanted.

const QColor kOutline(0x33, 0x44, 0x55);
const QColor kPaper(0xfd, 0xfd, 0xfb);
const QColor kPaperShade(0xd8, 0xe0, 0xe8);

// Outlines drawn at 16 pixels are made a little heavier so they stay one clear pixel.
qreal outlineScale = 1.0;

// Widths are in 32-unit design units. picture() sets outlineScale to 1.25 only for sizes up to 16,
// so the default 1.6 becomes 1.6 x 1.25 x 16/32 = 1.0 pixel there. Calls made outside picture()
// get the plain width.
QPen outlinePen(const QColor& colour, qreal width = 1.6) {
    return QPen(colour, width * outlineScale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The gradient spans the given rectangle's own top and bottom, so each shape is shaded over its
// own height and not over the whole canvas.
QLinearGradient verticalGradient(const QRectF& rect, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

// The flap and the letter are drawn before the body, so the body covers their lower parts. The
// letter starts 0.45 of the body's height above its top and is one body-height tall, so 0.55 of it
// is hidden.
void drawEnvelope(QPainter& painter, const QRectF& body, bool open) {
    if (open) {
        // The flap stands up behind the letter.
        QPainterPath flap;
        flap.moveTo(body.left(), body.top());
        flap.lineTo(body.center().x(), body.top() - body.height() * 0.55);
        flap.lineTo(body.right(), body.top());
        flap.closeSubpath();
        painter.setPen(outlinePen(kOutline));
        painter.setBrush(verticalGradient(flap.boundingRect(), QColor(0xe9, 0xd9, 0xa6), QColor(0xf6, 0xe9, 0xc2)));
        painter.drawPath(flap);
        const QRectF letter(body.left() + 3, body.top() - body.height() * 0.45, body.width() - 6, body.height());
        painter.setBrush(kPaper);
        painter.drawRect(letter);
        painter.setPen(outlinePen(QColor(0x7a, 0x8a, 0x9a), 1.2));
        // Two text lines on the letter, 3 units apart, the first 3.5 units below its top.
        for (int line = 0; line < 2; ++line)
            painter.drawLine(QPointF(letter.left() + 3, letter.top() + 3.5 + 3 * line),
                             QPointF(letter.right() - 3, letter.top() + 3.5 + 3 * line));
    }
    painter.setPen(outlinePen(kOutline));
    // An open envelope is shaded in warm yellows; a closed one goes from paper white to the paper
    // shade.
    painter.setBrush(verticalGradient(body, open ? QColor(0xfb, 0xf1, 0xd2) : kPaper,
                                      open ? QColor(0xe8, 0xd2, 0x8c) : kPaperShade));
    painter.drawRoundedRect(body, 1.5, 1.5);
    QPainterPath fold;
    // The fold's V is inset 0.8 units and reaches 0.55 of the height on an open envelope, and 1
    // unit and 0.6 on a closed one.
    if (open) {
        fold.moveTo(body.left() + 0.8, body.top() + 0.8);
        fold.lineTo(body.center().x(), body.top() + body.height() * 0.55);
        fold.lineTo(body.right() - 0.8, body.top() + 0.8);
    } else {
        fold.moveTo(body.left() + 1, body.top() + 1);
        fold.lineTo(body.center().x(), body.top() + body.height() * 0.6);
        fold.lineTo(body.right() - 1, body.top() + 1);
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(fold);
}

// The arrow is one closed outline: a shaft of the given thickness and barbs reaching 1.9 x
// thickness to each side of the line. The shaft stops 0.9 x that reach before the tip. For
// thickness 5.5 the barbs reach 10.45 units out and the shaft stops 9.405 units short of the tip.
void drawArrow(QPainter& painter, const QPointF& from, const QPointF& to, const QColor& light,
               const QColor& dark, qreal thickness) {
    const QLineF line(from, to);
    const qreal head = thickness * 1.9;
    QLineF shaft(from, to);
    shaft.setLength(line.length() - head * 0.9);
    // The unit normal of the line gives the sideways offsets for the shaft edges and the barbs.
    const QLineF normal = line.normalVector().unitVector();
    const QPointF side(normal.dx(), normal.dy());
    QPainterPath arrow;
    arrow.moveTo(from + side * thickness / 2);
    arrow.lineTo(shaft.p2() + side * thickness / 2);
    arrow.lineTo(shaft.p2() + side * head);
    arrow.lineTo(to);
    arrow.lineTo(shaft.p2() - side * head);
    arrow.lineTo(shaft.p2() - side * thickness / 2);
    arrow.lineTo(from - side * thickness / 2);
    arrow.closeSubpath();
    painter.setPen(outlinePen(dark, 1.4));
    // The fill runs from the light colour at the top of the outline's bounds to a slightly
    // lightened dark colour at the bottom. The outline itself uses the unlightened dark colour.
    painter.setBrush(verticalGradient(arrow.boundingRect(), light, dark.lighter(115)));
    painter.drawPath(arrow);
}

// The shine centre is moved up and left by a fifth of the circle's size, with a radius of 0.75 of
// its width. The glyph is 0.78 of the circle's height, so a 28-unit badge gets a 22-pixel font,
// and it is moved down one unit.
void drawRoundBadge(QPainter& painter, const QRectF& circle, const QColor& light, const QColor& dark,
                    const QString& glyph) {
    QRadialGradient shine(circle.center() - QPointF(circle.width() / 5, circle.height() / 5),
                          circle.width() * 0.75);
    shine.setColorAt(0, light);
    shine.setColorAt(1, dark);
    painter.setPen(outlinePen(dark.darker(140), 1.4));
    painter.setBrush(shine);
    painter.drawEllipse(circle);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(qRound(circle.height() * 0.78));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(circle.adjusted(0, 1, 0, 0), Qt::AlignCenter, glyph);
}

// Each diagonal is stroked twice: dark at 9.5 units and then red at 6.5 on top, which leaves a
// 1.5-unit dark rim on each side. Two short pale strokes on the upper arms act as highlights.
void paintDelete(QPainter& painter) {
    const QPointF a(8, 8), b(24, 24), c(24, 8), d(8, 24);
    for (const auto& [width, colour] : {std::pair{9.5, QColor(0x8a, 0x10, 0x10)},
                                        std::pair{6.5, QColor(0xe0, 0x2c, 0x22)}}) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(a, b);
        painter.drawLine(c, d);
    }
    painter.setPen(QPen(QColor(0xff, 0x8a, 0x7a), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(9, 8), QPointF(14, 13));
    painter.drawLine(QPointF(23, 8), QPointF(19.5, 11.5));
}

// The page has a 6-unit folded corner, filled separately in a darker grey. Ruled lines start 10
// units below the top, 4 apart, while they stay more than 3 above the bottom. For the 2..28 sheets
// this gives lines at 12, 16, 20 and 24.
void drawSheet(QPainter& painter, const QRectF& sheet) {
    QPainterPath page;
    page.moveTo(sheet.topLeft());
    page.lineTo(sheet.right() - 6, sheet.top());
    page.lineTo(sheet.right(), sheet.top() + 6);
    page.lineTo(sheet.bottomRight());
    page.lineTo(sheet.bottomLeft());
    page.closeSubpath();
    painter.setPen(outlinePen(kOutline, 1.4));
    painter.setBrush(verticalGradient(sheet, kPaper, kPaperShade));
    painter.drawPath(page);
    painter.setBrush(QColor(0xc8, 0xd2, 0xdc));
    QPainterPath corner;
    corner.moveTo(sheet.right() - 6, sheet.top());
    corner.lineTo(sheet.right() - 6, sheet.top() + 6);
    corner.lineTo(sheet.right(), sheet.top() + 6);
    painter.drawPath(corner);
    painter.setPen(outlinePen(QColor(0x8a, 0x9a, 0xaa), 1.3));
    for (qreal y = sheet.top() + 10; y < sheet.bottom() - 3; y += 4)
        painter.drawLine(QPointF(sheet.left() + 3.5, y), QPointF(sheet.right() - 3.5, y));
}

void paintAdd(QPainter& painter) {
    drawSheet(painter, QRectF(4, 2, 19, 26));
    painter.setPen(outlinePen(QColor(0x1d, 0x6b, 0x22), 1.4));
    painter.setBrush(verticalGradient(QRectF(15, 15, 15, 15), QColor(0x7d, 0xd8, 0x58), QColor(0x2f, 0x93, 0x2c)));
    painter.drawEllipse(QRectF(15.5, 15.5, 14.5, 14.5));
    painter.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(22.75, 18.5), QPointF(22.75, 27));
    painter.drawLine(QPointF(18.5, 22.75), QPointF(27, 22.75));
}

void paintSend(QPainter& painter) {
    drawEnvelope(painter, QRectF(1.5, 4, 23, 16), false);
    drawArrow(painter, QPointF(11, 22), QPointF(31, 22), QColor(0xff, 0xb8, 0x4a), QColor(0xc0, 0x5a, 0x0a), 5.5);
}

// The gear is a radius-10 disc united with eight rounded teeth, 45 degrees apart. Each tooth spans
// y = -14.5..-6.5 before it is rotated, so it overlaps the disc and reaches radius 14.5. The hole
// is subtracted last so it cuts through the united shape.
void paintOptions(QPainter& painter) {
    QPainterPath gear;
    const QPointF centre(16, 16);
    gear.addEllipse(centre, 10, 10);
    for (int tooth = 0; tooth < 8; ++tooth) {
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(45.0 * tooth);
        QPainterPath rect;
        rect.addRoundedRect(QRectF(-3.2, -14.5, 6.4, 8), 1, 1);
        gear = gear.united(turn.map(rect));
    }
    QPainterPath hole;
    hole.addEllipse(centre, 4.2, 4.2);
    gear = gear.subtracted(hole);
    painter.setPen(outlinePen(QColor(0x2c, 0x3a, 0x4c), 1.4));
    QRadialGradient metal(QPointF(12, 10), 20);
    metal.setColorAt(0, QColor(0xe4, 0xec, 0xf4));
    metal.setColorAt(1, QColor(0x6a, 0x80, 0x98));
    painter.setBrush(metal);
    painter.drawPath(gear);
}

void paintHelp(QPainter& painter) {
    drawRoundBadge(painter, QRectF(2, 2, 28, 28), QColor(0x6c, 0xb4, 0xf0), QColor(0x15, 0x58, 0xb0),
                   QStringLiteral("?"));
}

void paintAbout(QPainter& painter) {
    drawRoundBadge(painter, QRectF(2, 2, 28, 28), QColor(0x8c, 0xc8, 0xf4), QColor(0x1d, 0x6a, 0xb8),
                   QStringLiteral("i"));
}

// The painter is rotated -45 degrees about (19, 17), so the pencil's -x end (tip and lead) points
// down and left on the screen. save and restore keep this transform from reaching later drawing.
void paintEditMessage(QPainter& painter) {
    drawSheet(painter, QRectF(3, 2, 19, 26));
    // A pencil lying across the page, point down to the left.
    painter.save();
    painter.translate(19, 17);
    painter.rotate(-45);
    const QRectF body(-4, -3.4, 17, 6.8);
    painter.setPen(outlinePen(QColor(0x6b, 0x47, 0x08), 1.2));
    painter.setBrush(verticalGradient(body, QColor(0xff, 0xd8, 0x4a), QColor(0xe0, 0x98, 0x10)));
    painter.drawRect(body);
    painter.setBrush(QColor(0xf0, 0x88, 0x98));
    painter.drawRect(QRectF(13, -3.4, 3.2, 6.8));
    QPainterPath tip;
    tip.moveTo(-4, -3.4);
    tip.lineTo(-11, 0);
    tip.lineTo(-4, 3.4);
    tip.closeSubpath();
    painter.setBrush(QColor(0xf4, 0xd8, 0xa8));
    painter.drawPath(tip);
    QPainterPath lead;
    lead.moveTo(-8.6, -1.2);
    lead.lineTo(-11, 0);
    lead.lineTo(-8.6, 1.2);
    lead.closeSubpath();
    painter.setBrush(QColor(0x30, 0x30, 0x30));
    painter.drawPath(lead);
    // The tip, the lead and the pink end are all drawn in the rotated frame, and the lead shares
    // the tip's point at (-11, 0).
    painter.restore();
}

void paintUpdate(QPainter& painter) {
    // A globe with a green arrow coming down onto it.
    QRadialGradient sea(QPointF(11, 12), 18);
    sea.setColorAt(0, QColor(0x9c, 0xd4, 0xff));
    sea.setColorAt(1, QColor(0x1f, 0x5f, 0xb4));
    painter.setPen(outlinePen(QColor(0x14, 0x40, 0x80), 1.4));
    painter.setBrush(sea);
    const QRectF globe(2, 5, 24, 24);
    painter.drawEllipse(globe);
    // The meridian, equator and axis use a pale blue with alpha 200, so the sea shows through
    // them.
    painter.setPen(outlinePen(QColor(0xd8, 0xee, 0xff, 200), 1.1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(8.5, 5.5, 11, 23));
    painter.drawLine(QPointF(3, 17), QPointF(25, 17));
    painter.drawLine(QPointF(14, 5.5), QPointF(14, 28.5));
    // The arrow comes straight down at x = 24 and ends at y = 21, over the globe's right side.
    drawArrow(painter, QPointF(24, 1), QPointF(24, 21), QColor(0x8c, 0xe0, 0x5c), QColor(0x22, 0x7a, 0x1e), 5.5);
}

void paintExit(QPainter& painter) {
    // The door frame, the door standing open, and an arrow walking out.
    painter.setPen(outlinePen(QColor(0x3a, 0x2a, 0x1a), 1.4));
    painter.setBrush(QColor(0x40, 0x36, 0x2c));
    // The dark frame is drawn first. The door's free edge runs down to y = 31, below the frame's
    // bottom at 29, so it reads as swung open.
    painter.drawRect(QRectF(4, 3, 15, 26));
    QPainterPath door;
    door.moveTo(4, 3);
    door.lineTo(13, 6);
    door.lineTo(13, 31);
    door.lineTo(4, 29);
    door.closeSubpath();
    painter.setBrush(verticalGradient(door.boundingRect(), QColor(0xd8, 0x9a, 0x56), QColor(0x94, 0x58, 0x22)));
    painter.drawPath(door);
    painter.setBrush(QColor(0xf4, 0xd0, 0x40));
    painter.drawEllipse(QRectF(10, 16, 2.4, 2.4));
    drawArrow(painter, QPointF(14, 16), QPointF(31, 16), QColor(0x8c, 0xe0, 0x5c), QColor(0x22, 0x7a, 0x1e), 5.5);
}

using PicturePainter = void (*)(QPainter&);

// The menu strip's pictures, numbered from 1 as the menus name them.
const PicturePainter kMenuPictures[] = {
    paintDelete,      // 1
    paintAdd,         // 2
    paintSend,        // 3
    paintOptions,     // 4
    paintHelp,        // 5
    paintAbout,       // 6
    paintEditMessage, // 7
    paintUpdate,      // 8
    paintExit,        // 9
};

// The toolbar's pictures, in button order.
const PicturePainter kToolbarPictures[] = {paintSend, paintDelete, paintOptions, paintHelp};

// The painter is scaled so that the 32-unit design grid fills the image. outlineScale is set
// before the painting call and put back to 1.0 after it, so it holds only while this picture is
// painted.
QImage picture(PicturePainter paint, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(size / 32.0, size / 32.0);
    outlineScale = size <= 16 ? 1.25 : 1.0;
    paint(painter);
    outlineScale = 1.0;
    return image;
}

// Menu pictures have no alpha: each pixel is either the key colour or opaque, its
// soft edge mixed with a light grey that sits well on both menu backgrounds.
QImage menuStrip() {
    // The threshold of 0.4 decides each pixel. Below it the pixel is the magenta key. At or above
    // it the colour is mixed over the edge grey by alpha and made opaque: a pure red at alpha 0.5
    // gives red = 0.5 + 0.894 x 0.5, about 0.947. The top-left pixel of every picture is always
    // set to the key.
    const QColor key(255, 0, 255);
    const QColor edge(0xe4, 0xe8, 0xe6);
    const int count = static_cast<int>(std::size(kMenuPictures));
    // Format_RGB888 has no alpha channel. The strip is 16 x 9 = 144 pixels wide, one 16-pixel cell
    // per kMenuPictures entry, in table order.
    QImage strip(16 * count, 16, QImage::Format_RGB888);
    for (int i = 0; i < count; ++i) {
        // The conversion to ARGB32 undoes premultiplication, so redF and the other channels are
        // the straight colour that is mixed by alpha.
        const QImage small = picture(kMenuPictures[i], 16).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QColor pixel = small.pixelColor(x, y);
                const qreal alpha = pixel.alphaF();
                QColor result = key;
                if (alpha >= 0.4 && !(x == 0 && y == 0))
                    result = QColor::fromRgbF(pixel.redF() * alpha + edge.redF() * (1 - alpha),
                                              pixel.greenF() * alpha + edge.greenF() * (1 - alpha),
                                              pixel.blueF() * alpha + edge.blueF() * (1 - alpha));
                strip.setPixelColor(16 * i + x, y, result);
            }
    }
    return strip;
}

QImage toolbarStrip() {
    QImage strip(192, 48, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    // The toolbar keeps its alpha: four 48-pixel pictures, drawn side by side in kToolbarPictures
    // order, 4 x 48 = 192 pixels wide.
    for (int i = 0; i < 4; ++i) painter.drawImage(48 * i, 0, picture(kToolbarPictures[i], 48));
    return strip;
}

void paintNewAccount(QPainter& painter) {
    drawEnvelope(painter, QRectF(1, 9, 26, 16), false);
    // A small star: something new.
    QPainterPath star;
    const QPointF centre(24, 9);
    // The star has ten points at 36-degree steps, starting straight up, with outer radius 8 and
    // inner radius 3.4. Centred at (24, 9), its top point is at y = 1 and it overlaps the
    // envelope's top right.
    for (int point = 0; point < 10; ++point) {
        const qreal radius = point % 2 == 0 ? 8 : 3.4;
        const qreal angle = M_PI / 5 * point - M_PI / 2;
        const QPointF at = centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
        if (point == 0) star.moveTo(at); else star.lineTo(at);
    }
    star.closeSubpath();
    painter.setPen(outlinePen(QColor(0xa0, 0x60, 0x00), 1.2));
    painter.setBrush(verticalGradient(star.boundingRect(), QColor(0xff, 0xe8, 0x60), QColor(0xf0, 0xa0, 0x10)));
    painter.drawPath(star);
}

void paintSelectedAccount(QPainter& painter) {
    // The open envelope sits lower, with its top at 13, so the flap rising 0.55 x 18 = 9.9 units
    // stays on the canvas with its apex at 3.1.
    drawEnvelope(painter, QRectF(1, 13, 30, 18), true);
}

void paintOtherAccount(QPainter& painter) {
    drawEnvelope(painter, QRectF(1, 7, 30, 18), false);
}

} // namespace

// The output folder is the first argument, or the current folder if none is given.
int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // Each save is called before && ok, so a failed save does not skip the later ones. Any failure
    // makes the program return 1.
    bool ok = logo().save(folder.filePath(QStringLiteral("logo.png")));
    for (const int size : {16, 32, 48, 64, 128, 256})
        ok = icon(size).save(folder.filePath(QStringLiteral("postvane_%1.png").arg(size))) && ok;
    // The menu strip is saved as BMP explicitly; the other files take their format from the file
    // name.
    ok = menuStrip().save(folder.filePath(QStringLiteral("menu_strip.bmp")), "BMP") && ok;
    ok = toolbarStrip().save(folder.filePath(QStringLiteral("toolbar.png"))) && ok;
    const std::pair<int, PicturePainter> accounts[] = {
        {200, paintNewAccount}, {201, paintSelectedAccount}, {202, paintOtherAccount}};
    // Each account picture is saved at 16 and 32 pixels, named account_<id>_<size>.png.
    for (const auto& [id, paint] : accounts)
        for (const int size : {16, 32})
            ok = picture(paint, size).save(folder.filePath(QStringLiteral("account_%1_%2.png").arg(id).arg(size))) && ok;
    return ok ? 0 : 1;
}
