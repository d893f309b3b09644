#pragma once

#include "liquid_glass_quality.h"
#include "utils/theme/app_theme.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One ranked participant, as the caller fetched, ordered and formatted it.
struct ZvLeaderboardEntry {
    int rank = 0;
    QString name;
    QString subtitle;
    std::optional<QString> avatarUrl;
    QString score;
    QString scoreSuffix;
    bool isMe = false;

    // The form the QML leaderboard takes: {rank, name, subtitle, avatarUrl, score, scoreSuffix, isMe}.
    QVariantMap toVariant() const;
};

// The signed-in user's own line.
struct ZvLeaderboardMe {
    QString rank;
    QString score;
    QString hint;
    std::optional<QString> avatarUrl;
    std::optional<QString> lead;

    QVariantMap toVariant() const;
};

namespace ZvLeaderboard {
// Podium indices from left to right: second place left of the winner, third right.
QList<int> podiumOrder(int entryCount);
// The share of the podium row a card takes: the winner's card is wider.
int podiumWeight(int podiumIndex);
QColor medalColor(int podiumIndex);
// The first letters of the first two words, or "?" for a blank name.
QString initials(const QString &name);
// The signed-in user's first and last name, or "You" (the screen hands it
// to the board as `me.name`).
QString myNameOf(const std::optional<QString> &firstName, const std::optional<QString> &lastName);
// What follows the score: "/50" stays attached, any other suffix gets a space.
QString scoreSuffixText(const QString &suffix);
// The hint under the own line: the bold lead, " · ", the hint; empty for none.
QString meHintHtml(const std::optional<QString> &lead, const QString &hint, const QColor &primary);
} // namespace ZvLeaderboard

namespace ZvRankNumeral {
inline constexpr double widthSize = 76;
inline constexpr double minFillOpacity = 0.22;
TextStyleSpec styleFor(double size);
// The laid-out width of the rank's digits at size 76, whatever the text scale.
double widthOf(int rank);
// The fill of the digits and the shadow under them, from the glass look of
// the quality in force over the theme's solid page colour.
struct Look {
    QColor fill;
    LiquidGlassShadow shadow;
};
Look lookFor(const LiquidGlassQuality &quality, bool dark, std::optional<double> frost);
} // namespace ZvRankNumeral

class ZvLeaderboardKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // A variant list: QML compiled ahead of time reads a returned QList<int> as one int.
    Q_INVOKABLE QVariantList podiumOrder(int entryCount) const;
    Q_INVOKABLE int podiumWeight(int podiumIndex) const { return ZvLeaderboard::podiumWeight(podiumIndex); }
    Q_INVOKABLE QColor medalColor(int podiumIndex) const { return ZvLeaderboard::medalColor(podiumIndex); }
    Q_INVOKABLE QString initials(const QString &name) const { return ZvLeaderboard::initials(name); }
    // `me.name` of the board: undefined or blank names are left out.
    Q_INVOKABLE QString myNameOf(const QVariant &firstName, const QVariant &lastName) const;
    Q_INVOKABLE QString scoreSuffixText(const QString &suffix) const { return ZvLeaderboard::scoreSuffixText(suffix); }
    Q_INVOKABLE QString meHintHtml(const QVariant &lead, const QString &hint, const QColor &primary) const;
    Q_INVOKABLE double rankNumeralWidth(int rank) const { return ZvRankNumeral::widthOf(rank); }
};

// The outlined rank number over glass: a shadow, the glass-tinted fill, a
// light highlight stroke and a grey outline stroke, at a fixed size.
class ZvRankNumeralPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int rank READ rank WRITE setRank NOTIFY changed)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    // A negative frost means the stored glass preference.
    Q_PROPERTY(double frost READ frost WRITE setFrost NOTIFY changed)
    Q_PROPERTY(double storedFrost READ storedFrost WRITE setStoredFrost NOTIFY changed)
    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY changed)
public:
    explicit ZvRankNumeralPainter(QQuickItem *parent = nullptr);

    int rank() const { return m_rank; }
    void setRank(int rank);
    double fontSize() const { return m_size; }
    void setFontSize(double size);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    double frost() const { return m_frost; }
    void setFrost(double frost);
    double storedFrost() const { return m_storedFrost; }
    void setStoredFrost(double frost);
    QColor fillColor() const;

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    void relayout();
    ZvRankNumeral::Look look() const;

    int m_rank = 1;
    double m_size = 76;
    bool m_dark = false;
    double m_frost = -1;
    double m_storedFrost = 0.5;
};

// A blurred shape's shadow, for cards and discs that cast one. The item sits
// under the caster with the caster's size plus `reach` on every side
// (anchors.margins: -reach), as the blur spreads beyond the shape.
class ZvSoftShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY changed)
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY changed)
    Q_PROPERTY(double dx READ dx WRITE setDx NOTIFY changed)
    Q_PROPERTY(double dy READ dy WRITE setDy NOTIFY changed)
    Q_PROPERTY(double reach READ reach NOTIFY changed)
public:
    explicit ZvSoftShadow(QQuickItem *parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    double blur() const { return m_blur; }
    void setBlur(double blur);
    double dx() const { return m_dx; }
    void setDx(double dx);
    double dy() const { return m_dy; }
    void setDy(double dy);
    double reach() const;

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    QColor m_color = QColor(0, 0, 0, 0);
    double m_cornerRadius = 0;
    double m_blur = 0;
    double m_dx = 0;
    double m_dy = 0;
};

// The Gaussian sigma of a shadow's blur radius, as the design tools give it.
double zvBlurSigma(double blurRadius);
// `shape` filled with `color` and blurred, in an image `pad` larger on every
// side than `box` (logical pixels; the image carries `dpr`).
QImage zvBlurredShape(const QPainterPath &shape, const QSizeF &box, int pad, qreal dpr, double sigma,
                      const QColor &color);

class CachedNetworkImage;

// The finished picture of a network image (an ExtendedNetworkImage or a
// CachedNetworkImage) drawn clipped to the circle of this item, with the
// image's own fit. The scene graph clips only to rectangles.
class ZvCirclePicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *picture READ picture WRITE setPicture NOTIFY pictureChanged)
public:
    explicit ZvCirclePicture(QQuickItem *parent = nullptr);
    QQuickItem *picture() const { return m_picture; }
    void setPicture(QQuickItem *picture);
    void paint(QPainter *painter) override;

signals:
    void pictureChanged();

private:
    CachedNetworkImage *image() const;
    QPointer<QQuickItem> m_picture;
    QMetaObject::Connection m_watch;
};
