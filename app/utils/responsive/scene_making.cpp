/*
 * Asks the incubation controller of the item's QML engine for unfinished objects; a missing item,
 * engine or controller counts as not busy.
 */
#include "utils/responsive/scene_making.h"

#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>

bool SceneMaking::busy(QQuickItem *item)
{
    QQmlEngine *engine = item ? qmlEngine(item) : nullptr;
    const QQmlIncubationController *making = engine ? engine->incubationController() : nullptr;
    return making && making->incubatingObjectCount() > 0;
}
