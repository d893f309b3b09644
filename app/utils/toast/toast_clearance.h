#pragma once

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Marks a band at the bottom of a screen that toasts must not cover (a
// footer with the screen's own buttons). While the mark is shown, the toasts
// stand above the highest such band of the window.
class ToastClearance : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ToastClearance(QQuickItem *parent = nullptr);
    ~ToastClearance() override;

    // How far above the bottom of `window` the toasts must stand: the
    // height from the window's bottom to the top of the highest shown band.
    static qreal clearanceIn(const QQuickWindow *window);

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    static QList<QPointer<ToastClearance>> &shown();
    QMetaObject::Connection m_parentMoved;
};
