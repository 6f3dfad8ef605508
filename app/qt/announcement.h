#pragma once

#include <QWidget>

// What a screen reader says of a result that appears away from the focus, as a calculator
// announces its result: a notification that takes no room and no focus and is shown again with
// each new text. Qt 6.4 has no announcement event and Orca has no handler for AT-SPI
// announcements, but Orca speaks a notification as it shows, politely, whatever has the focus.
class Announcement : public QWidget {
    Q_OBJECT

public:
    explicit Announcement(QWidget* parent = nullptr);

    // Says `text` once; an empty text says nothing and takes back what was said before.
    void announce(const QString& text);
};
