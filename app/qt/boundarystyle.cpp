#include "app/qt/boundarystyle.h"

#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace {

// WCAG 2's relative luminance, 0 for black to 1 for white.
double luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Fusion's outline is the window 140 % darker; on Qt's own light grey it stands at 2 : 1, on a
// dark window at barely 1.2 : 1 and on black at 1 : 1. Below 1.5 : 1 it is drawn anew.
bool fusionOutlineVanishes(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    return contrast(window.darker(140), window) < 1.5;
}

QColor boundary(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    return QColor((window.red() + text.red()) / 2, (window.green() + text.green()) / 2,
                  (window.blue() + text.blue()) / 2);
}

} // namespace

bool BoundaryStyle::amends(const QStyle& style) {
    return style.name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

void BoundaryStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (!fusionOutlineVanishes(option->palette))
        return;
    const QRect edge = option->rect.adjusted(0, 0, -1, -1);
    painter->save();
    painter->setPen(boundary(option->palette));
    painter->setBrush(Qt::NoBrush);
    switch (element) {
    case PE_FrameLineEdit:
        // Focused, Fusion frames it in the highlight's colour, which shows.
        if (!(option->state & State_HasFocus))
            painter->drawRect(edge);
        break;
    case PE_FrameGroupBox:
        painter->drawRect(edge);
        break;
    case PE_IndicatorRadioButton:
        painter->setRenderHint(QPainter::Antialiasing);
        painter->drawEllipse(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    default:
        break;
    }
    painter->restore();
}
