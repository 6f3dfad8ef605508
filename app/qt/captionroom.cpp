/*
 * Measures a control in two parts that add up to the size it needs: what its style keeps around
 * the caption, and the caption itself; both return an empty size for kinds they don't know.
 */
#include "app/qt/captionroom.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace captionroom {

QSize insets(const QWidget& control, QSize size) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const QMargins frame = label->contentsMargins();
        const int margin = label->margin();
        // The margin counts once per side: frames of 1 and a margin of 2 take 1 + 1 + 2 * 2 = 6.
        return {frame.left() + frame.right() + 2 * margin,
                frame.top() + frame.bottom() + 2 * margin};
    }
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    if (!button)
        return {};
    QStyleOptionButton option;
    option.initFrom(button);
    // initFrom took the widget's present rectangle; the caller's size replaces it, so a size not
    // yet applied can be measured.
    option.rect = QRect(QPoint(0, 0), size);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton*>(button)) {
        contents = QStyle::SE_RadioButtonContents;
    } else if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        // Styles may keep extra room around an auto-default button for the default indicator.
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    const QRect room = button->style()->subElementRect(contents, &option, button);
    return size - room.size();
}

QSize captionSize(const QWidget& control) {
    const QFontMetrics metrics(control.font());
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return metrics
            .boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                          int(Qt::AlignLeft | Qt::AlignTop), label->text())
            .size();
    // An ampersand marking a shortcut takes no width.
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return metrics.size(Qt::TextShowMnemonic, button->text());
    return {};
}

} // namespace captionroom
