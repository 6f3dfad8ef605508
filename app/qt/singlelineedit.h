#pragma once

#include <QClipboard>
#include <QLineEdit>

// A single-line input that pastes as the platforms' native ones do: of text holding line breaks
// only the first line goes in, whether it comes by keyboard, context menu, middle click or drop.
// Typed text goes in as it is.
class SingleLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit SingleLineEdit(QWidget* parent = nullptr);

    // Inserts the first line of the clipboard's (or the selection's) text at the cursor.
    void pasteFirstLine(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
