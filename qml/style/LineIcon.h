#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// One stroked icon drawn with the painter: antialiased in any window, also
// one without multisampling, at the item's size and in any colour. The path
// is SVG path data on a 24-unit grid.
//
// Shown as a texture with one material whatever the opacity above it: a
// painted item switches to a second material (another shader program to
// compile on a first start) wherever it is faded, as in a disabled button.
class LineIcon : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged)

public:
    explicit LineIcon(QQuickItem *parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString &path);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal width);

    // The icon drawn into an image of `pixels`, transparent around the
    // stroke; a null image when the path is not path data.
    static QImage render(const QString &path, const QColor &color, qreal strokeWidth, QSize pixels);

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

signals:
    void pathChanged();
    void colorChanged();
    void strokeWidthChanged();

private:
    QString m_path;
    QColor m_color = Qt::black;
    qreal m_strokeWidth = 1.75;
};
