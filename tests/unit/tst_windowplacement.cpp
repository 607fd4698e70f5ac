// Where the main window opens: fitted to small screens, centred, and a
// remembered frame only on a screen that still exists.
#include "host/WindowPlacement.h"

#include <QTest>

using Placement = WindowPlacement::Placement;
using Areas = QList<QRect>;

// The data table finds a column's type through Qt's meta-type system, so the optional frame is
// declared to it before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(std::optional<WindowFrame>)

namespace {
// The expected rectangles in the rows are worked out from these two sizes, so a change here means
// working out the rows again.
const QSize Preferred(1440, 900);
const QSize Minimum(1120, 720);
} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void choose_data()
    {
        QTest::addColumn<Areas>("areas");
        QTest::addColumn<std::optional<WindowFrame>>("remembered");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<bool>("maximized");
        const std::optional<WindowFrame> none;
        const QRect fullHd(0, 0, 1920, 1080);
        const QRect right(1920, 0, 1920, 1080); // a second screen to the right

        // The spare room is halved on both axes: (1920 - 1440) / 2 = 240 and (1080 - 900) / 2 =
        // 90.
        QTest::newRow("large screen: preferred size, centred")
            << Areas{fullHd} << none << QRect(240, 90, 1440, 900) << Minimum << false;
        // The preferred size exceeds the area both ways, so both sides are cut to it. The minimum
        // of 1120x720 still fits and stays.
        QTest::newRow("1280x800: the whole screen")
            << Areas{QRect(0, 0, 1280, 800)} << none << QRect(0, 0, 1280, 800) << Minimum << false;
        QTest::newRow("1366x768 with a panel: the free area, centred across")
            << Areas{QRect(0, 0, 1366, 736)} << none << QRect(0, 0, 1366, 736) << Minimum << false;
        // Centring is relative to the area's own corner: 64 + (1600 - 1440) / 2 = 144 and 32 +
        // (1000 - 900) / 2 = 82.
        QTest::newRow("free area not at the origin")
            << Areas{QRect(64, 32, 1600, 1000)} << none << QRect(144, 82, 1440, 900) << Minimum << false;
        // A minimum of 1120x720 would force the window past a 1024x600 area, so the expected
        // minimum equals the area.
        QTest::newRow("smaller than the minimum: the minimum shrinks")
            << Areas{QRect(0, 0, 1024, 600)} << none << QRect(0, 0, 1024, 600) << QSize(1024, 600) << false;
        QTest::newRow("remembered on this screen")
            << Areas{fullHd} << std::optional<WindowFrame>(WindowFrame{QRect(100, 50, 1200, 800), false})
            << QRect(100, 50, 1200, 800) << Minimum << false;
        // The normal frame is expected beside the maximised flag, not replaced by the screen's
        // size.
        QTest::newRow("remembered maximised")
            << Areas{fullHd} << std::optional<WindowFrame>(WindowFrame{QRect(100, 50, 1200, 800), true})
            << QRect(100, 50, 1200, 800) << Minimum << true;
        QTest::newRow("remembered on the second screen, which is there")
            << Areas{fullHd, right}
            << std::optional<WindowFrame>(WindowFrame{QRect(2100, 60, 1300, 850), false})
            << QRect(2100, 60, 1300, 850) << Minimum << false;
        // An x of 2100 lies beyond the one screen's 1920 columns. The position is dropped and the
        // size kept: (1920 - 1300) / 2 = 310 and (1080 - 850) / 2 = 115.
        QTest::newRow("remembered on a screen that is gone: its size, centred here")
            << Areas{fullHd} << std::optional<WindowFrame>(WindowFrame{QRect(2100, 60, 1300, 850), false})
            << QRect(310, 115, 1300, 850) << Minimum << false;
        QTest::newRow("remembered larger than the screen now: fitted")
            << Areas{QRect(0, 0, 1366, 768)}
            << std::optional<WindowFrame>(WindowFrame{QRect(200, 100, 1440, 900), false})
            << QRect(0, 0, 1366, 768) << Minimum << false;
        // The size is kept and the corner pulled back: 1920 - 1200 = 720 and 1080 - 800 = 280.
        QTest::newRow("remembered hanging over an edge: moved inside")
            << Areas{fullHd} << std::optional<WindowFrame>(WindowFrame{QRect(1000, 600, 1200, 800), false})
            << QRect(720, 280, 1200, 800) << Minimum << false;
        // Each side is raised by itself: the width goes from 800 to 1120, while the height of 800
        // is already above 720.
        QTest::newRow("remembered below the minimum: the minimum")
            << Areas{fullHd} << std::optional<WindowFrame>(WindowFrame{QRect(2, 2, 800, 800), false})
            << QRect(2, 2, 1120, 800) << Minimum << false;
        QTest::newRow("remembered below the minimum on a screen that is gone: the minimum, centred")
            << Areas{fullHd} << std::optional<WindowFrame>(WindowFrame{QRect(2100, 60, 800, 600), false})
            << QRect(400, 180, 1120, 720) << Minimum << false;
    }
    void choose()
    {
        QFETCH(Areas, areas);
        QFETCH(std::optional<WindowFrame>, remembered);
        QFETCH(QRect, geometry);
        QFETCH(QSize, minimum);
        QFETCH(bool, maximized);
        const Placement placement = WindowPlacement::choose(areas, Preferred, Minimum, remembered);
        QCOMPARE(placement.geometry, geometry);
        QCOMPARE(placement.minimum, minimum);
        QCOMPARE(placement.maximized, maximized);
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
