#include "app/qt/singlelineedit.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#ifdef PROJECT1_X11_SELECTION
#include "app/qt/x11selection.h"
#endif

namespace {

// Text up to its first line break: CR, LF or both, as Windows, Unix and old Mac text end lines.
template <class Text>
Text firstLine(const Text& text) {
    qsizetype end = text.size();
    for (char lineBreak : {'\r', '\n'}) {
        const qsizetype at = text.indexOf(lineBreak);
        if (at >= 0 && at < end)
            end = at;
    }
    return text.left(end);
}

// The first line of the clipboard's text, of which the caller takes no more than `limit`
// characters. On X11 a clipboard that another program holds is read only as far as that: Qt's
// clipboard would take all of it, a hundred megabytes as three hundred.
QString clipboardFirstLine(QClipboard::Mode mode, qsizetype limit) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
#ifdef PROJECT1_X11_SELECTION
    const bool ours =
        mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    if (!ours && QGuiApplication::platformName() == QLatin1String("xcb")) {
        // No UTF-16 unit takes more than 3 bytes of UTF-8; the extra 3 keep a character cut
        // in two beyond the limit.
        if (const auto text = readX11Selection(mode == QClipboard::Selection, 3 * limit + 3))
            return QString::fromUtf8(firstLine(*text));
    }
#endif
    return firstLine(clipboard->text(mode));
}

// The standard context menu's Paste, known by its caption in Qt's own translation: the caption
// followed by a tab and the shortcut.
QAction* pasteAction(const QMenu& menu) {
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu.actions())
        if (action->text().section(u'\t', 0, 0) == caption)
            return action;
    return nullptr;
}

} // namespace

SingleLineEdit::SingleLineEdit(QWidget* parent) : QLineEdit(parent) {}

void SingleLineEdit::pasteFirstLine(QClipboard::Mode mode) {
    if (isReadOnly())
        return;
    insert(clipboardFirstLine(mode, maxLength()));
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

// The usual menu, its Paste taking the first line as the keyboard does.
void SingleLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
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
    const QString line = firstLine(text);
    if (line.size() == text.size()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData oneLine;
    oneLine.setText(line);
    QDropEvent trimmed(event->position(), event->possibleActions(), &oneLine, event->buttons(),
                       event->modifiers(), event->type());
    trimmed.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&trimmed);
    event->setDropAction(trimmed.dropAction());
    event->setAccepted(trimmed.isAccepted());
}
