// bench-links: Qt6::Quick
// The smallest Qt Quick window (one text on a dark rectangle): the yardstick for the console's start-up
// (bench/startup_time.py divides the console's time to its first frame by
// this program's).
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nWindow { width: 1440; height: 900; visible: true; "
                      "Rectangle { anchors.fill: parent; color: \"#090c11\"; "
                      "Text { anchors.centerIn: parent; text: \"Tessivo Control\"; color: \"white\" } } }",
                      QUrl());
    std::unique_ptr<QObject> window(component.create());
    if (!window)
        return 1;
    return app.exec();
}
