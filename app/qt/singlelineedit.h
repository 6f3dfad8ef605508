#pragma once

#include <QClipboard>
#include <QLineEdit>

// The digits input. It holds what every front end's input holds, and a paste, whether it comes
// by keyboard, context menu, middle click or drop, puts in only what the input's rules let in:
// the first line, within the room left. Typed text goes in as it is. A validator would see every
// insertion in one place, but a text it shortens clears the input's undo history.
class SingleLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit SingleLineEdit(QWidget* parent = nullptr);

    // Inserts the allowed part of the clipboard's (or the selection's) text at the cursor.
    void pasteFirstLine(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // What of `text` goes in where it replaces `replaced` of the input's characters.
    QString allowedPart(const QString& text, qsizetype replaced) const;
    void closeUndoStep();
};
