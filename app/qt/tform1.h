#pragma once

#include "app/qt/announcement.h"
#include "app/qt/picturebox.h"
#include "app/qt/singlelineedit.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <string_view>

namespace commands {
struct Shown;
}

// The program's only window: the instructions, the symbology choice, the input, the picture and
// the three commands. Its handlers read the controls, call the window's commands (app/commands.h)
// and show what comes back, nothing more.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Every control of the form's description, at its place, with its caption and what screen
    // readers hear of it, in its tab order.
    void createControls();
    // Every control's place and size and the window's size: the form's at the design font,
    // grown by layoutScale.
    void layOut();
    // How much the layout grows for the window's font: as its em grows from the design font's,
    // and more where a caption would not fit its grown box (a wider face), never less than 1.
    double layoutScale() const;
    // Shows what a command left: the picture, what screen readers hear of it and are told, the
    // input, and the message last, over all of it.
    void present(const commands::Shown& shown);
    void showMessage(std::string_view text);

    // The form's control `name` (app/form.h), of its kind, once the controls are made; the
    // window owns them.
    template <typename Widget>
    Widget* control(std::string_view name) const {
        auto* widget = findChild<Widget*>(QString::fromUtf8(name));
        if (!widget)
            qFatal("the form has no %.*s of that kind", int(name.size()), name.data());
        return widget;
    }
    bool controlsMade = false;
    // Says what Draw and Clear did, where the focus is not.
    Announcement* announcement = nullptr;
};
