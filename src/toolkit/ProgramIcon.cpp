#include "ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace toolkit {
namespace {

// The drawing is made on a 64 x 64 grid and scaled to the requested size.
constexpr double Grid = 64.0;

void drawBars(QPainter& p) {
    struct Bar {
        double left;
        double height;
        QColor color;
    };
    const std::array<Bar, 3> bars{{
        {10, 22, QColor(0x2E, 0x7D, 0x32)},
        {24, 34, QColor(0x15, 0x65, 0xC0)},
        {38, 16, QColor(0xE6, 0x51, 0x00)},
    }};
    p.setPen(QPen(QColor(0x21, 0x21, 0x21), 1.5));
    for (const Bar& bar : bars) {
        p.setBrush(bar.color);
        p.drawRect(QRectF(bar.left, 58 - bar.height, 11, bar.height));
    }
    // The base line of the chart.
    p.setPen(QPen(QColor(0x21, 0x21, 0x21), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 58), QPointF(56, 58));
}

void drawQuill(QPainter& p) {
    // A feather leaning from the top right down to a nib just above the chart.
    QPainterPath vane;
    vane.moveTo(24, 44);
    vane.cubicTo(30, 26, 44, 10, 60, 3);
    vane.cubicTo(58, 18, 46, 34, 30, 42);
    vane.closeSubpath();
    p.setPen(QPen(QColor(0x5D, 0x40, 0x37), 1.5));
    p.setBrush(QColor(0xFA, 0xF3, 0xE0));
    p.drawPath(vane);

    // The shaft, and the nib in dark ink.
    p.setPen(QPen(QColor(0x5D, 0x40, 0x37), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 48), QPointF(52, 12));
    QPainterPath nib;
    nib.moveTo(22, 48);
    nib.lineTo(17, 56);
    nib.lineTo(25, 51);
    nib.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1A, 0x23, 0x7E));
    p.drawPath(nib);
}

} // namespace

QPixmap programIconPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / Grid, size / Grid);
    drawBars(p);
    drawQuill(p);
    return pixmap;
}

QIcon programIcon() {
    static const QIcon icon = [] {
        QIcon result;
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            result.addPixmap(programIconPixmap(size));
        return result;
    }();
    return icon;
}

} // namespace toolkit
