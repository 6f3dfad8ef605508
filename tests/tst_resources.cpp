// The program's icon as the window carries it: every rendering compiled in, each offered at its
// own size. What the Windows program carries is read from the built project1.exe by the Windows
// build's tests (tests/win32/resources.py).
#include "app/qt/tform1.h"

#include <QtTest>

class TestResources : public QObject {
    Q_OBJECT

private slots:
    void windowOffersEveryRenderingUnscaled_data();
    void windowOffersEveryRenderingUnscaled();
};

void TestResources::windowOffersEveryRenderingUnscaled_data() {
    QTest::addColumn<int>("size");
    for (int size : {PROJECT1_ICON_SIZES})
        QTest::addRow("%d pixels", size) << size;
}

// The renderings are compiled into the window; each is the size its name says, and the window
// offers it at that size as it is: a missing size would show here as another rendering scaled.
void TestResources::windowOffersEveryRenderingUnscaled() {
    QFETCH(int, size);
    const QImage rendering(QStringLiteral(":/icons/project1-%1.png").arg(size));
    QCOMPARE(rendering.size(), QSize(size, size));
    TForm1 form;
    // The icon follows as soon as the event loop runs, after the window is shown.
    QTRY_VERIFY(form.windowIcon().availableSizes().contains(QSize(size, size)));
    const QIcon icon = form.windowIcon();
    QCOMPARE(icon.pixmap(QSize(size, size))
                 .toImage()
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied),
             rendering.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
