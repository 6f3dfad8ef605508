#include "app/qt/singlelineedit.h"

#include "app/input.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The standard context menu's Paste, known by its caption in Qt's own translation: the caption
// followed by a tab and the shortcut.
QAction* pasteAction(const QMenu& menu) {
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu.actions())
        if (action->text().section(u'\t', 0, 0) == caption)
            return action;
    return nullptr;
}

// Qt reads another program's clipboard whole, a hundred megabytes of text as three hundred of
// memory; freed, glibc keeps much of it unless asked to hand it back.
void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

SingleLineEdit::SingleLineEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(int(input::maxLength));
}

QString SingleLineEdit::allowedPart(const QString& text, qsizetype replaced) const {
    const std::u16string_view part =
        input::pastedPart(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                              static_cast<std::size_t>(text.size())),
                          input::room(static_cast<std::size_t>(this->text().size()),
                                      static_cast<std::size_t>(replaced)));
    return QString(reinterpret_cast<const QChar*>(part.data()), qsizetype(part.size()));
}

void SingleLineEdit::pasteFirstLine(QClipboard::Mode mode) {
    if (isReadOnly())
        return;
    const QString part =
        allowedPart(QGuiApplication::clipboard()->text(mode), selectedText().size());
    returnFreedMemory();
    if (part.isEmpty() && !hasSelectedText())
        return;
    closeUndoStep();
    insert(part);
    closeUndoStep();
}

// A paste is one undo step of its own, as in Qt's own paste, which the typing before and after
// it does not join. Qt closes a step whenever the cursor moves: from outside the input, moving
// it away and back is the one way to do so. Removing a selection closes the step by itself, and
// an empty input has no typing to join.
void SingleLineEdit::closeUndoStep() {
    if (hasSelectedText() || text().isEmpty())
        return;
    const int at = cursorPosition();
    setCursorPosition(at > 0 ? at - 1 : at + 1);
    setCursorPosition(at);
}

void SingleLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste) {
        pasteFirstLine();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// A middle click pastes the X11 selection; the other buttons do what they always do.
void SingleLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFirstLine(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// The usual menu, its Paste taking the allowed part as the keyboard does. Qt has just read the
// clipboard to decide whether Paste is enabled.
void SingleLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    returnFreedMemory();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = pasteAction(*menu)) {
        paste->disconnect();
        connect(paste, &QAction::triggered, this, [this] { pasteFirstLine(); });
    }
    menu->popup(event->globalPos());
}

void SingleLineEdit::dropEvent(QDropEvent* event) {
    const QMimeData* dropped = event->mimeData();
    const QString text = dropped->hasText() ? dropped->text() : QString();
    // A drop lands where the mouse is and replaces nothing, unless it moves this input's own
    // selection there.
    const bool moved = event->source() == this && event->dropAction() == Qt::MoveAction;
    const QString part = allowedPart(text, moved ? selectedText().size() : 0);
    if (part.size() == text.size()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData allowed;
    allowed.setText(part);
    QDropEvent trimmed(event->position(), event->possibleActions(), &allowed, event->buttons(),
                       event->modifiers(), event->type());
    trimmed.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&trimmed);
    event->setDropAction(trimmed.dropAction());
    event->setAccepted(trimmed.isAccepted());
}
