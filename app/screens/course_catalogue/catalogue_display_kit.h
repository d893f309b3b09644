#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// Display rules of the catalogue screens: the course list's columns and
// count line, and the teacher elements (header card, experience pill,
// profile details, rating button).
class CatalogueDisplayKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // One column up to 600 px of window width, two up to 1000, three beyond.
    Q_INVOKABLE static int columnsFor(qreal windowWidth);
    // "3 live courses", "1 live course", "0 results".
    Q_INVOKABLE static QString countLine(int count, const QString &noun);
    // The rows of a course list of `columns` cards: [{cells: [positions],
    // expanded}]. With `expands`, a course marked expanded takes a row of its
    // own; the others fill rows in order.
    Q_INVOKABLE static QVariantList rowsOf(const QVariantList &courses, int columns, bool expands);
    // The banners of the cards at index + 1 and index + 2 that have one.
    static QStringList bannersAhead(const QVariantList &courses, int index);
    // Starts loading those banners into the picture cache while card `index`
    // is built, so that scrolling finds them there; failures are ignored.
    Q_INVOKABLE static void preloadBanners(const QVariantList &courses, int index);

    // The trimmed experience when it holds a letter or digit, else "".
    Q_INVOKABLE static QString experienceLine(const QVariant &experience);
    Q_INVOKABLE static bool showsDescription(const QString &description, const QVariant &subject);
    // The student's own stars: star k is full when k <= rating.
    Q_INVOKABLE static QStringList ownStars(const QVariant &rating);
    Q_INVOKABLE static QString rateButtonLabel(const QVariant &rating, const QString &comment);
    // The counts that are present, in order: [{count, label}].
    Q_INVOKABLE static QVariantList statistics(const QVariant &classes, const QVariant &studyMaterial,
                                               const QVariant &tests);
};
