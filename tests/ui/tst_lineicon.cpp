// test-links: tessivo_host tessivo_views
// Icons painted antialiased in the asked colour and size, in a window
// without multisampling; paths that are not path data draw nothing (they
// are spliced into an SVG document, so markup must not pass).
#include "LineIcon.h"
#include "ViewHarness.h"
#include "ViewPlugins.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString diagonal = u"M4 4L20 20"_s;

// Pixels of an image fully in `colour`, and those that are neither the
// colour nor the background: the blended edges of an antialiased stroke.
struct Coverage {
    int full = 0;
    int partial = 0;
};

Coverage coverage(const QImage &image, QColor colour, QColor background)
{
    const auto near = [](QColor a, QColor b) {
        return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2
            && qAbs(a.blue() - b.blue()) <= 2;
    };
    Coverage c;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (near(p, colour))
                ++c.full;
            else if (!near(p, background))
                ++c.partial;
        }
    }
    return c;
}

} // namespace

class TestLineIcon : public QObject
{
    Q_OBJECT

private slots:
    void strokeTakesColourSizeAndSmoothEdges()
    {
        for (const int pixels : {17, 24, 48}) {
            const QImage image = LineIcon::render(diagonal, QColor(u"#ff3040"_s), 2, QSize(pixels, pixels));
            QCOMPARE(image.size(), QSize(pixels, pixels));
            const QColor middle = image.pixelColor(pixels / 2, pixels / 2);
            QCOMPARE(middle.alpha(), 255);
            QCOMPARE(middle.rgb() & 0xffffff, 0xff3040u);
            QCOMPARE(image.pixelColor(pixels - 2, 1).alpha(), 0);
            int partial = 0;
            for (int x = 0; x < pixels; ++x) {
                const int alpha = image.pixelColor(x, pixels / 2).alpha();
                partial += alpha > 0 && alpha < 255;
            }
            QVERIFY2(partial >= 2, qPrintable(QString::number(partial)));
        }
        // A translucent colour stays translucent.
        const QImage faded = LineIcon::render(diagonal, QColor(u"#80ff3040"_s), 2, QSize(24, 24));
        QVERIFY(qAbs(faded.pixelColor(12, 12).alpha() - 128) <= 2);
    }

    void pathsThatAreNotIconsDrawNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<qreal>("strokeWidth");
        const QColor white(Qt::white);
        QTest::newRow("markup in the path") << u"M4 4'/><image href='x'/><path d='"_s << white << 2.0;
        QTest::newRow("empty path") << QString() << white << 2.0;
        QTest::newRow("invalid colour") << diagonal << QColor() << 2.0;
        QTest::newRow("width not positive") << diagonal << white << 0.0;
        QTest::newRow("width not a number") << diagonal << white << qQNaN();
    }
    void pathsThatAreNotIconsDrawNothing()
    {
        QFETCH(QString, path);
        QFETCH(QColor, colour);
        QFETCH(qreal, strokeWidth);
        QVERIFY(LineIcon::render(path, colour, strokeWidth, QSize(24, 24)).isNull());
    }

    void iconInAWindowIsSmoothAndFollowsItsColour()
    {
        // Painted by the window's renderer, not multisampled; a new colour
        // paints again.
        ViewHarness view;
        QQuickItem *icon = view.loadItem(
            u"Style/Icon.qml"_s, {{u"name"_s, u"x"_s}, {u"color"_s, QColor(u"#ff3040"_s)}, {u"size"_s, 48}},
            QSize(48, 48));
        QVERIFY2(icon, qPrintable(view.errors()));
        view.settle();
        const QColor background = view.grab().pixelColor(0, 0);
        Coverage red = coverage(view.grab(), QColor(u"#ff3040"_s), background);
        QVERIFY2(red.full > 40 && red.partial > 20, qPrintable(u"%1 %2"_s.arg(red.full).arg(red.partial)));

        icon->setProperty("color", QColor(u"#30c040"_s));
        view.settle();
        const QImage repainted = view.grab();
        QCOMPARE(coverage(repainted, QColor(u"#ff3040"_s), background).full, 0);
        QVERIFY(coverage(repainted, QColor(u"#30c040"_s), background).full > 40);
    }
};

QTEST_MAIN(TestLineIcon)
#include "tst_lineicon.moc"
