#pragma once

#include <QSize>
#include <QWidget>

// Where a control's caption stands and how much it needs, as its style lays it out: a label's
// text fills the label inside its frame and margin, a push button's its contents inside the
// bevel, a radio button's what the indicator leaves of its box. The window grows its layout
// until every caption has the room it needs.
namespace captionroom {

// What a control of `size` leaves for its caption around its edges, in its style: the same
// whatever its size, as styles draw their frames and indicators at fixed sizes.
QSize insets(const QWidget& control, QSize size);

// The size the control's caption takes in the control's font, every line of it.
QSize captionSize(const QWidget& control);

} // namespace captionroom
