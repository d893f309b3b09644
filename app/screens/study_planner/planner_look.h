#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The planner pages' colour families: a tile colour and a foreground per
// theme, and the texts both planner pages write the same way.
class PlannerLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // Families: amber, green, violet, blue, red, orange.
    Q_INVOKABLE static QColor tile(const QString &family, bool dark);
    Q_INVOKABLE static QColor foreground(const QString &family, bool dark);

    // The colours of a plan day by its status (done, missed, today):
    // {number, fill, caption}; upcoming days take the theme's own.
    Q_INVOKABLE static QVariantMap statusLook(const QString &status, bool dark);

    // "0 chapters", "1 chapter", "2 chapters".
    static QString countText(qint64 n, const QString &noun);
    // Subject look by name, else by its place in the syllabus: {icon, style, family}.
    struct SubjectLook {
        QString icon;
        bool outlined = false;
        QString family;
    };
    static SubjectLook subjectLook(const QString &name, int index);
    // "SC" for "SSC CGL": the first letters of the first two words.
    static QString initials(const QString &examName);
};
