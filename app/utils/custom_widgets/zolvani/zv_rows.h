#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSize>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "utils/images/cached_network_image.h"

// Marks for display: at most two decimals, none when whole, the minus sign
// U+2212 for negative values.
QString zvScore(double value);
// A whole count with Indian digit grouping (12,34,567), halves rounded away
// from zero, the minus sign U+2212 for negative values.
QString zvGroup(double value);

// "1 paper", "3 papers": the count, a space and the word for one or for more.
QString zvCounted(qint64 count, const QString &one, const QString &many);

// The filled share of a progress bar: 0 for a value that is not a number.
double zvProgressFraction(double value);

// The package picture is shown whole (not cropped) when it is square or
// upright: width / height below 1.3.
bool zvEmblemShowsWhole(QSize picture);

// The practice row's icon colour: in the dark theme the light-theme accents
// of the practice history become their theme tokens.
QColor zvPracticeIconColor(const QColor &accent, bool dark);
QColor zvPracticeTagColor(bool dark);

struct ZvPracticeLook {
    QString icon; // Material Icons Round ligature
    QColor accent;
};
// The icon and accent the practice history gives a package by its static id.
ZvPracticeLook zvPracticeLookFor(const QString &staticId);

// Subtitle spans [{text, color?, bold?}] as styled text; the texts are
// escaped, so a span can never inject markup.
QString zvSpansStyledText(const QVariantList &spans);

// The package, test and practice rows' decisions, for QML.
class ZvRowsKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QString score(double value) const { return zvScore(value); }
    Q_INVOKABLE QString group(double value) const { return zvGroup(value); }
    // Anything that is not a number (undefined, null, text) fills nothing.
    Q_INVOKABLE double progressFraction(const QVariant &value) const;
    Q_INVOKABLE bool emblemShowsWhole(QSize picture) const { return zvEmblemShowsWhole(picture); }
    Q_INVOKABLE QColor practiceIconColor(const QColor &accent, bool dark) const { return zvPracticeIconColor(accent, dark); }
    Q_INVOKABLE QColor practiceTagColor(bool dark) const { return zvPracticeTagColor(dark); }
    // {icon, accent}
    Q_INVOKABLE QVariantMap practiceLook(const QString &staticId) const;
    Q_INVOKABLE QString spansText(const QVariantList &spans) const { return zvSpansStyledText(spans); }
};

// A loaded network picture clipped to a rounded shape (a circle when the
// radius reaches half the shorter side), covering or fitted inside the
// item, optionally fading out towards the bottom edge. The software scene
// graph clips only to rectangles, so the shape is painted here.
class ZvShapedPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CachedNetworkImage *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
    // Only the top corners are rounded (a banner at the top of a card).
    Q_PROPERTY(bool topCornersOnly READ topCornersOnly WRITE setTopCornersOnly NOTIFY shapeChanged)
    // Fitted whole inside the item instead of covering it.
    Q_PROPERTY(bool contain READ contain WRITE setContain NOTIFY shapeChanged)
    // Fully opaque down to this share of the height, then fading to
    // transparent at the bottom edge; 1 = no fade.
    Q_PROPERTY(qreal opaqueTo READ opaqueTo WRITE setOpaqueTo NOTIFY shapeChanged)
public:
    explicit ZvShapedPicture(QQuickItem *parent = nullptr);
    CachedNetworkImage *source() const { return m_source; }
    void setSource(CachedNetworkImage *source);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool topCornersOnly() const { return m_topOnly; }
    void setTopCornersOnly(bool value);
    bool contain() const { return m_contain; }
    void setContain(bool value);
    qreal opaqueTo() const { return m_opaqueTo; }
    void setOpaqueTo(qreal share);
    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void shapeChanged();

private:
    QPointer<CachedNetworkImage> m_source;
    QMetaObject::Connection m_sourceConnection;
    qreal m_radius = 0;
    bool m_topOnly = false;
    bool m_contain = false;
    qreal m_opaqueTo = 1;
};
