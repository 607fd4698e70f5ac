// Icons drawn as images: antialiased strokes in the asked colour and size,
// and ids that are not icons draw nothing (their path data is spliced into
// an SVG document, so markup must not pass).
#include "host/IconImageProvider.h"

#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

QString iconId(const QString &width, const QString &colour, const QString &path)
{
    const auto part = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    return part(width) + u'/' + part(colour) + u'/' + part(path);
}

} // namespace

class TestIconImages : public QObject
{
    Q_OBJECT

private slots:
    void strokeTakesColourSizeAndSmoothEdges()
    {
        // A diagonal from corner to corner of the 24-unit grid.
        const QString id = iconId(u"2"_s, u"#ff3040"_s, u"M4 4L20 20"_s);
        for (const int pixels : {24, 48}) {
            const QImage image = IconImageProvider::render(id, QSize(pixels, pixels));
            QCOMPARE(image.size(), QSize(pixels, pixels));
            const QColor middle = image.pixelColor(pixels / 2, pixels / 2);
            QCOMPARE(middle.alpha(), 255);
            QCOMPARE(middle.rgb() & 0xffffff, 0xff3040u);
            QCOMPARE(image.pixelColor(pixels - 2, 1).alpha(), 0);
            // Antialiased: the edge of the stroke is partly covered.
            int partial = 0;
            for (int x = 0; x < pixels; ++x) {
                const int alpha = image.pixelColor(x, pixels / 2).alpha();
                partial += alpha > 0 && alpha < 255;
            }
            QVERIFY2(partial >= 2, qPrintable(QString::number(partial)));
        }
        // A translucent colour stays translucent.
        const QImage faded = IconImageProvider::render(iconId(u"2"_s, u"#80ff3040"_s, u"M4 4L20 20"_s), QSize(24, 24));
        QVERIFY(qAbs(faded.pixelColor(12, 12).alpha() - 128) <= 2);
    }

    void idsThatAreNotIconsDrawNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("markup in the path") << iconId(u"2"_s, u"#fff"_s, u"M4 4'/><image href='x'/><path d='"_s);
        QTest::newRow("unknown colour") << iconId(u"2"_s, u"nocolour"_s, u"M4 4L20 20"_s);
        QTest::newRow("width not a number") << iconId(u"wide"_s, u"#fff"_s, u"M4 4L20 20"_s);
        QTest::newRow("width not positive") << iconId(u"0"_s, u"#fff"_s, u"M4 4L20 20"_s);
        QTest::newRow("parts missing") << u"2/%23fff"_s;
        QTest::newRow("empty") << QString();
    }
    void idsThatAreNotIconsDrawNothing()
    {
        QFETCH(QString, id);
        QVERIFY(IconImageProvider::render(id, QSize(24, 24)).isNull());
        // Through the engine's door: a transparent image of the asked size.
        IconImageProvider provider;
        QSize size;
        const QImage image = provider.requestImage(id, &size, QSize(17, 17));
        QCOMPARE(size, QSize(17, 17));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixelColor(x, y).alpha(), 0);
    }
};

QTEST_MAIN(TestIconImages)
#include "tst_iconimages.moc"
