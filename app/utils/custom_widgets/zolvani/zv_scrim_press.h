#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The scrim's click, outside `area` (the sheet) in the area's window: a
// press and its release both outside. The second press of a double click
// belongs to the click before it (the one that opened the sheet), so that
// press and its release close nothing. Of sheets over sheets only the top
// one (the last opened) hears the click.
class ZvScrimPress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *area READ area WRITE setArea NOTIFY areaChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
public:
    explicit ZvScrimPress(QObject *parent = nullptr);
    ~ZvScrimPress() override;
    QQuickItem *area() const { return m_area; }
    void setArea(QQuickItem *area);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

signals:
    void areaChanged();
    void enabledChanged();
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QQuickWindow *window);
    bool outside(const QPointF &scenePos) const;
    bool onTop() const;

    QPointer<QQuickItem> m_area;
    QPointer<QQuickWindow> m_window;
    bool m_enabled = true;
    bool m_pressedOutside = false;
};
