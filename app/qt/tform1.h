#pragma once

#include "barcode/draw.h"
#include "ui_tform1.h"

#include <QWidget>

#include <string_view>

// The program's only window: the instructions, the symbology choice, the input, the picture and
// the three commands. It reads the input and hands it to the barcode engine, nothing more.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Label2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The names and descriptions screen readers read, from the texts every front end shares.
    void nameForScreenReaders();
    // The picture white in its frame, nothing to describe, the input empty.
    void clearPictureAndInput();
    void showMessage(std::string_view text);
    // Tells screen readers what the picture shows, check digit included.
    void describePicture(barcode::Symbology symbology);

    Ui::TForm1 ui;
};
