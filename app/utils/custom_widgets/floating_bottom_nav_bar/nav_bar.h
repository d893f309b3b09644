#pragma once

#include "liquid_glass_settings.h"

#include <QColor>
#include <QObject>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Layout rules shared by the sidebar of wide windows and the floating bar of
// narrow ones. Entries are the shell's maps (id, label, badge, semanticLabel,
// iconAsset, isAvatar, avatarUrl, userName, isRaised).
namespace nav_bar {
inline constexpr double extendedFrom = 1100;
inline constexpr double barInset = 4;       // the pill's inner margin at both ends
inline constexpr double minLabelSize = 8.5;
inline constexpr double barLabelSize = 11;

// The label followed by the badge (the badge already carries its space).
QString labelText(const QVariantMap &entry);
QString semanticLabel(const QVariantMap &entry);
// The trimmed user name of an avatar entry, or empty.
QString nameLine(const QVariantMap &entry);

double slotWidth(double barWidth, int count);
// The entry position a tap at x selects, clamped to the first and last.
int slotAt(double x, double slotWidth, int count);
int positionOf(const QVariantList &entries, int id);
int raisedPosition(const QVariantList &entries);
double indicatorX(int selectedPosition, double slotWidth);

// Width of text on one line at the bar's label face, at that size and scale.
double measureLabel(const QString &text, double pixelSize, int weight, double textScale);
// One size for every label of the bar: the largest that fits each label and
// badge in w − 5, never below 8.5.
double labelSizeFor(const QVariantList &entries, double slotWidth, double textScale);
// The per-slot second fit.
double fitLabelSize(const QString &text, double pixelSize, int weight, double room, double textScale);
// The halo of the bar's glass: never stronger than 0.75.
double haloFor(const LiquidGlassSettings &settings);
} // namespace nav_bar

class NavBarRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static bool isExtended(double windowWidth) { return windowWidth >= nav_bar::extendedFrom; }
    Q_INVOKABLE static QVariantList mainEntries(const QVariantList &entries);
    // The first avatar entry, or an empty map.
    Q_INVOKABLE static QVariantMap pinnedEntry(const QVariantList &entries);
    Q_INVOKABLE static QString labelText(const QVariantMap &entry) { return nav_bar::labelText(entry); }
    Q_INVOKABLE static QString semanticLabel(const QVariantMap &entry) { return nav_bar::semanticLabel(entry); }
    Q_INVOKABLE static QString nameLine(const QVariantMap &entry) { return nav_bar::nameLine(entry); }
    Q_INVOKABLE static double slotWidth(double barWidth, int count) { return nav_bar::slotWidth(barWidth, count); }
    Q_INVOKABLE static int slotAt(double x, double slotWidth, int count) { return nav_bar::slotAt(x, slotWidth, count); }
    Q_INVOKABLE static int positionOf(const QVariantList &entries, int id) { return nav_bar::positionOf(entries, id); }
    Q_INVOKABLE static int raisedPosition(const QVariantList &entries) { return nav_bar::raisedPosition(entries); }
    Q_INVOKABLE static double indicatorX(int selected, double slotWidth) { return nav_bar::indicatorX(selected, slotWidth); }
    Q_INVOKABLE static double labelSizeFor(const QVariantList &entries, double slotWidth, double textScale)
    {
        return nav_bar::labelSizeFor(entries, slotWidth, textScale);
    }
    Q_INVOKABLE static double fitLabelSize(const QString &text, double pixelSize, int weight, double room,
                                           double textScale)
    {
        return nav_bar::fitLabelSize(text, pixelSize, weight, room, textScale);
    }
    Q_INVOKABLE static double haloFor(const LiquidGlassSettings &settings) { return nav_bar::haloFor(settings); }
    // The resource address of an entry's icon ("assets/icons/x.svg").
    Q_INVOKABLE static QString assetUrl(const QString &asset);
};

// An entry's SVG icon with every painted pixel in one colour.
class NavGlyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString asset READ asset WRITE setAsset NOTIFY assetChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY assetChanged)
public:
    explicit NavGlyph(QQuickItem *parent = nullptr);
    QString asset() const { return m_asset; }
    void setAsset(const QString &asset);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool loaded() const;
    void paint(QPainter *painter) override;

signals:
    void assetChanged();
    void colorChanged();

private:
    QString m_asset;
    QColor m_color = Qt::black;
};
