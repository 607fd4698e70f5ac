// test-links: tessivo_host tessivo_views
// The shader programs a window has linked once it shows its first screen.
// Each one is compiled on a first start (no shader cache yet), which on a
// software renderer costs about as much as the rest of the window: one
// program per kind of material, none a second time for a clipped part or for
// a faded icon.
#include "ControllerFixture.h"
#include "ViewHarness.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlExtensionPlugin>
#include <QSGRendererInterface>
#include <QTest>

#include <atomic>
#include <memory>

#include "ViewPlugins.h"

using namespace Qt::StringLiterals;

namespace {

// Icons at full opacity and faded, as in a disabled button beside an
// enabled one.
const char *IconsSample = R"(
import QtQuick
import Tessivo.Style
Window {
    width: 200; height: 100; visible: true
    color: Theme.bg
    Row {
        Icon { name: "refresh"; size: 16 }
        Item { width: 20; height: 20; opacity: 0.65; Icon { name: "refresh"; size: 16 } }
    }
}
)";

// The programs alive in the window's OpenGL context after its next frame;
// -1 where it does not draw with OpenGL.
int linkedPrograms(QQuickWindow &window)
{
    if (window.rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
        return -1;
    // Shared with the render thread, which may still run the counter once
    // this function has returned.
    const auto count = std::make_shared<std::atomic<int>>(-1);
    const QMetaObject::Connection counting = QObject::connect(
        &window, &QQuickWindow::afterRendering, &window,
        [count] {
            QOpenGLContext *context = QOpenGLContext::currentContext();
            if (!context)
                return;
            int programs = 0;
            // Programs and shaders share small names counted from 1.
            for (GLuint name = 1; name < 1024; ++name)
                programs += context->functions()->glIsProgram(name) ? 1 : 0;
            *count = programs;
        },
        Qt::DirectConnection);
    for (int tries = 0; tries < 50 && *count < 0; ++tries) {
        window.update();
        QTest::qWait(100);
    }
    QObject::disconnect(counting);
    return *count;
}

} // namespace

class TestShaderPrograms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { HostApplication::applyLook(); }

    void fadedIconsShareTheIconsProgram()
    {
        ViewHarness view;
        QQmlComponent component(&view.engine);
        component.setData(IconsSample, QUrl(u"qrc:/Tessivo/IconsSample.qml"_s));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(250);
        const int programs = linkedPrograms(*window);
        if (programs < 0)
            QSKIP("The window does not draw with OpenGL here.");
        QCOMPARE(programs, 1);
    }

    void demoShellLinksOneProgramPerMaterial()
    {
        // Vertex colour, smoothed colour, text and the icons' texture.
        ControllerFixture fixture(u"/?demo=1"_s);
        ViewHarness view;
        QQuickWindow *window = view.loadWindow(
            u"Main.qml"_s, {{u"controller"_s, QVariant::fromValue(fixture.controller.get())}});
        QVERIFY2(window, qPrintable(view.errors()));
        QVERIFY(ViewHarness::shown(view.find(u"appShell"_s)));
        QTest::qWait(250);
        const int programs = linkedPrograms(*window);
        if (programs < 0)
            QSKIP("The window does not draw with OpenGL here.");
        QVERIFY2(programs <= 4, qPrintable(QString::number(programs)));
    }
};

int main(int argc, char **argv)
{
    // Under the test session's X display when there is one, else offscreen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestShaderPrograms test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shaderprograms.moc"
