#pragma once

#include <QQuickPaintedItem>

class OnScreen;

// A painted item that paints its picture only while some of it can be seen
// (`OnScreen`): the scene graph otherwise paints an item in the frame that
// brings it in even when it is hidden, below the fold or on a neighbouring
// page a list keeps ready, and a tall picture costs that frame megabytes of
// memory to fill and copy. Out of sight it keeps what it last painted; it
// is painted again in the frame after it comes into sight.
class ShownPaintedItem : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit ShownPaintedItem(QQuickItem *parent = nullptr);

    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    OnScreen *m_sight = nullptr;
};
