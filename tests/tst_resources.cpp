// The program's icon as the window carries it: every rendering compiled in, each offered at its
// own size. What the Windows program carries is read from the built project1.exe by the Windows
// build's tests (tests/win32/resources.py). And what the desktop entry and the page say of the
// program alike.
#include "app/qt/tform1.h"
#include "app/texts.h"

#include <QJsonDocument>
#include <QtTest>

class TestResources : public QObject {
    Q_OBJECT

private slots:
    void windowOffersEveryRenderingUnscaled_data();
    void windowOffersEveryRenderingUnscaled();
    void desktopEntrySaysWhatThePageSays();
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

// The page tells search engines what the desktop entry tells the desktop's menus and the site's
// manifest tells the browser that installs it, in Russian, the window's language: one sentence,
// said three times.
void TestResources::desktopEntrySaysWhatThePageSays() {
    QFile entry(QStringLiteral(PROJECT1_DESKTOP_ENTRY));
    QVERIFY2(entry.open(QIODevice::ReadOnly | QIODevice::Text), PROJECT1_DESKTOP_ENTRY);
    QStringList comments;
    for (const QString& line : QString::fromUtf8(entry.readAll()).split(u'\n'))
        if (line.startsWith(QLatin1String("Comment[ru]=")))
            comments << line.mid(int(qstrlen("Comment[ru]=")));
    QCOMPARE(comments, QStringList{QString::fromUtf8(texts::summary)});

    QFile manifest(QStringLiteral(PROJECT1_WEB_MANIFEST));
    QVERIFY2(manifest.open(QIODevice::ReadOnly), PROJECT1_WEB_MANIFEST);
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(manifest.readAll(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QCOMPARE(json[QLatin1String("description")].toString(), QString::fromUtf8(texts::summary));
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
