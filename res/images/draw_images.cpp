// draw_images: draws the program's icon and about-box logo into this folder.
// The PNG files it writes are committed; run it again only to change them:
//   g++ -std=c++20 -fPIC draw_images.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw_images
//   QT_QPA_PLATFORM=offscreen /tmp/draw_images res/images
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kDeep(0x12, 0x4e, 0x78);
const QColor kLight(0x2a, 0x8f, 0xbd);
const QColor kAccent(0xf2, 0x8c, 0x28);

// The icon on a 256 x 256 canvas: a rounded tile, a letter and a vane arrow.
void paintIcon(QPainter& painter) {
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
    QPen fold(kDeep, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(fold);
    painter.setBrush(Qt::NoBrush);
    QPainterPath flap;
    flap.moveTo(envelope.left() + 10, envelope.top() + 10);
    flap.lineTo(envelope.center().x(), envelope.top() + 68);
    flap.lineTo(envelope.right() - 10, envelope.top() + 10);
    painter.drawPath(flap);

    // The vane: an arrow riding above the envelope, pointing right.
    painter.setPen(QPen(kAccent, 12, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(56, 58), QPointF(176, 58));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccent);
    QPainterPath head;
    head.moveTo(210, 58);
    head.lineTo(168, 32);
    head.lineTo(168, 84);
    head.closeSubpath();
    painter.drawPath(head);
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

QImage icon(int size) {
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintIcon(painter);
    painter.end();
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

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
    painter.drawImage(QRect(14, 10, 80, 80), icon(160));

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(38);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(kDeep);
    painter.drawText(QRect(110, 12, 290, 48), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("PostVane"));
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(15);
    painter.setFont(subtitle);
    painter.setPen(QColor(0x55, 0x5f, 0x66));
    painter.drawText(QRect(112, 60, 290, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Mass e-mailing for your desktop"));
    painter.setPen(QPen(kAccent, 3));
    painter.drawLine(QPointF(112, 60), QPointF(300, 60));
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    bool ok = logo().save(folder.filePath(QStringLiteral("logo.png")));
    for (const int size : {16, 32, 48, 256})
        ok = icon(size).save(folder.filePath(QStringLiteral("postvane_%1.png").arg(size))) && ok;
    return ok ? 0 : 1;
}
