#pragma once

#include <QProxyStyle>

// Fusion draws the input's frame, the group's frame and the radio buttons' rings a shade darker
// than the window: on the light window of Qt's own palette they show, on a dark one or the black
// of a high-contrast scheme they vanish, and the input with them. Where that shade would not
// show, this style draws those boundaries halfway between the window's colour and its text's,
// which the palette sets apart; elsewhere it draws exactly as Fusion.
class BoundaryStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    // Whether the application's style is Fusion, the one this style amends.
    static bool amends(const QStyle& style);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
