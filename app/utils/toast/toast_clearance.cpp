#include "utils/toast/toast_clearance.h"

#include "utils/toast/toast_controller.h"

#include <QQuickWindow>
#include <algorithm>

ToastClearance::ToastClearance(QQuickItem *parent) : QQuickItem(parent)
{
    shown().append(this);
    connect(this, &QQuickItem::heightChanged, &ToastController::instance(), &ToastController::clearanceChanged);
    connect(this, &QQuickItem::yChanged, &ToastController::instance(), &ToastController::clearanceChanged);
}

ToastClearance::~ToastClearance()
{
    shown().removeAll(this);
    emit ToastController::instance().clearanceChanged();
}

QList<QPointer<ToastClearance>> &ToastClearance::shown()
{
    static QList<QPointer<ToastClearance>> marks;
    return marks;
}

void ToastClearance::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // The band usually fills a footer anchored to its screen's bottom: the
    // footer moves as the screen is laid out.
    if (change == ItemParentHasChanged) {
        disconnect(m_parentMoved);
        if (value.item)
            m_parentMoved = connect(value.item, &QQuickItem::yChanged, &ToastController::instance(),
                                    &ToastController::clearanceChanged);
    }
    if (change == ItemVisibleHasChanged || change == ItemSceneChange || change == ItemParentHasChanged)
        emit ToastController::instance().clearanceChanged();
}

qreal ToastClearance::clearanceIn(const QQuickWindow *window)
{
    qreal clearance = 0;
    if (!window) return clearance;
    const qreal bottom = window->contentItem()->height();
    for (const QPointer<ToastClearance> &mark : std::as_const(shown())) {
        if (!mark || mark->window() != window || !mark->isVisible() || mark->height() <= 0) continue;
        const qreal top = mark->mapToScene(QPointF(0, 0)).y();
        // A band slid out of the window (a page leaving) clears nothing.
        if (top >= bottom || top < 0) continue;
        clearance = std::max(clearance, bottom - top);
    }
    return clearance;
}

#include "moc_toast_clearance.cpp"
