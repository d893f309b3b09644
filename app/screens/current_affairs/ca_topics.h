#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The fixed colour of a story's topic; an unknown topic takes the accent brown.
QColor caTopicColor(const QString &topic);

// What the current-affairs screens ask of their look.
class CaLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    Q_INVOKABLE static QColor topicColor(const QString &topic) { return caTopicColor(topic); }
    // Devanagari text is set in its own face ("Mukta").
    Q_INVOKABLE static bool isDevanagari(const QString &text);
    // A window this wide or wider sets a story beside its picture.
    Q_INVOKABLE static bool isWide(qreal width) { return width >= 720; }
};
