// The program's icons and the Windows front end's resources: the window carries the icon in every
// size, the .ico holds the sizes Windows shows, the manifest is well-formed and asks for the
// version 6 common controls and for no elevation, and the resource script names them and carries
// a version block (the Windows build compiles the script; this test reads it on Linux).
#include "app/qt/tform1.h"

#include <QFile>
#include <QImageReader>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString appDir = QStringLiteral(PROJECT1_SOURCE_DIR "/app/");
const QString win32Dir = appDir + QStringLiteral("win32/");

// An element of the manifest with the names of its enclosing elements, outermost first.
struct Element {
    QStringList path;
    QXmlStreamAttributes attributes;
};

// Every element of `fileName`, or an empty list and a failure when it is not well-formed XML.
QList<Element> readElements(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("cannot open %s", qPrintable(fileName));
        return {};
    }
    QXmlStreamReader xml(&file);
    QList<Element> elements;
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path << xml.name().toString();
            elements.append({path, xml.attributes()});
        } else if (xml.isEndElement()) {
            path.removeLast();
        }
    }
    if (xml.hasError()) {
        qWarning("%s:%lld: %s", qPrintable(fileName), xml.lineNumber(),
                 qPrintable(xml.errorString()));
        return {};
    }
    return elements;
}

// The attributes of the first element whose path ends with `tail`.
std::optional<QXmlStreamAttributes> find(const QList<Element>& elements, const QStringList& tail) {
    for (const Element& element : elements)
        if (element.path.size() >= tail.size() &&
            element.path.sliced(element.path.size() - tail.size()) == tail)
            return element.attributes;
    return std::nullopt;
}

} // namespace

class TestResources : public QObject {
    Q_OBJECT

private slots:
    void windowOffersEveryRenderingUnscaled_data();
    void windowOffersEveryRenderingUnscaled();
    void icoHoldsTheWindowsSizes();
    void manifestAsksForCommonControlsAndNoElevation();
    void resourceScriptNamesIconAndManifest();
    void resourceScriptCarriesVersionInformation();
};

void TestResources::windowOffersEveryRenderingUnscaled_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 128, 256})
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

void TestResources::icoHoldsTheWindowsSizes() {
    QImageReader reader(appDir + QStringLiteral("icons/project1.ico"));
    QList<QSize> sizes;
    for (bool more = reader.canRead(); more; more = reader.jumpToNextImage())
        sizes << reader.read().size();
    QCOMPARE(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {256, 256}}));
}

void TestResources::manifestAsksForCommonControlsAndNoElevation() {
    const QList<Element> elements = readElements(win32Dir + QStringLiteral("project1.manifest"));
    QVERIFY2(!elements.isEmpty(), "the manifest is not well-formed XML");
    QCOMPARE(elements.first().path, QStringList{QStringLiteral("assembly")});

    const auto controls =
        find(elements, {QStringLiteral("dependency"), QStringLiteral("dependentAssembly"),
                        QStringLiteral("assemblyIdentity")});
    QVERIFY2(controls, "no dependentAssembly identity");
    QCOMPARE(controls->value(QStringLiteral("name")),
             QStringLiteral("Microsoft.Windows.Common-Controls"));
    QCOMPARE(controls->value(QStringLiteral("version")), QStringLiteral("6.0.0.0"));
    QCOMPARE(controls->value(QStringLiteral("type")), QStringLiteral("win32"));
    QCOMPARE(controls->value(QStringLiteral("publicKeyToken")), QStringLiteral("6595b64144ccf1df"));

    const auto level = find(elements, {QStringLiteral("trustInfo"), QStringLiteral("security"),
                                       QStringLiteral("requestedPrivileges"),
                                       QStringLiteral("requestedExecutionLevel")});
    QVERIFY2(level, "no requestedExecutionLevel");
    QCOMPARE(level->value(QStringLiteral("level")), QStringLiteral("asInvoker"));
}

namespace {

QString resourceScript() {
    QFile script(win32Dir + QStringLiteral("project1.rc"));
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(script.readAll());
}

} // namespace

// The resource compiler looks for files in app/ and app/win32/, where the Windows build's include
// folders are; the icon is the shared one.
void TestResources::resourceScriptNamesIconAndManifest() {
    const QString text = resourceScript();
    QVERIFY2(!text.isEmpty(), "app/win32/project1.rc is missing");
    static const QRegularExpression iconLine(QStringLiteral(R"re(^\w+\s+ICON\s+"([^"]+)")re"),
                                             QRegularExpression::MultilineOption);
    static const QRegularExpression manifestLine(
        QStringLiteral(R"re(^CREATEPROCESS_MANIFEST_RESOURCE_ID\s+RT_MANIFEST\s+"([^"]+)")re"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch icon = iconLine.match(text);
    const QRegularExpressionMatch manifest = manifestLine.match(text);
    QVERIFY2(icon.hasMatch(), "no ICON line");
    QVERIFY2(manifest.hasMatch(), "no RT_MANIFEST line");
    QCOMPARE(icon.captured(1), QStringLiteral("icons/project1.ico"));
    QCOMPARE(manifest.captured(1), QStringLiteral("project1.manifest"));
    QVERIFY(QFile::exists(appDir + icon.captured(1)));
    QVERIFY(QFile::exists(win32Dir + manifest.captured(1)));
}

// What Explorer's Details tab and Programs and Features show.
void TestResources::resourceScriptCarriesVersionInformation() {
    const QString text = resourceScript();
    QVERIFY(
        text.contains(QRegularExpression(QStringLiteral(R"re(^VS_VERSION_INFO\s+VERSIONINFO)re"),
                                         QRegularExpression::MultilineOption)));
    for (const char* name : {"ProductName", "ProductVersion", "FileDescription", "FileVersion"}) {
        const QRegularExpression value(QStringLiteral(R"re(VALUE\s+"%1",\s+\S)re").arg(name));
        QVERIFY2(text.contains(value), name);
    }
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
