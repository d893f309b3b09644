#pragma once

#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// One set of breakpoints for every screen: tablet-sized windows, side
// drawers, the question palette and the fixed test canvas. Sizes are the
// window's logical pixels.
class Responsive : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum class Orientation { portraitUp, portraitDown, landscapeLeft, landscapeRight };
    Q_ENUM(Orientation)

    using QObject::QObject;

    Q_INVOKABLE static double shortestSide(QSizeF window);
    Q_INVOKABLE static bool isTablet(QSizeF window);
    Q_INVOKABLE static double drawerWidth(QSizeF window, double fallbackWidth);
    Q_INVOKABLE static int paletteColumns(QSizeF window);
    // A desktop window has no orientation; the preference is kept for the
    // screens that ask and restore it.
    Q_INVOKABLE static void allowRotationOnTablet(QSizeF window);
    Q_INVOKABLE static void restorePortraitLock();
    static QList<Orientation> preferredOrientations();
    // The fixed design canvas of the test screens: width 400, ratio 0.69.
    Q_INVOKABLE static QSizeF testCanvas();
    static constexpr double kTestCanvasWidth = 400;
    static constexpr double kTestCanvasRatio = 0.69;
};

// How many cards stand side by side in a list on a wide window.
class DesktopColumns : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr double kWideWidth = 720;
    static constexpr double kGap = 10;
    static constexpr double kPadding = 48;

    using QObject::QObject;
    Q_INVOKABLE static bool isWide(double width);
    Q_INVOKABLE static int count(int maxColumns, double width, double targetCellWidth);
};

// One row of `count` equal cells with 10 px gaps; its children are the cells
// in order. Fewer children than `count` leave the last cells empty, so a
// short last row keeps the cell width of full rows. With `equalHeight` the
// cells take the height of the tallest one; otherwise they keep their own
// heights, aligned at the top.
class DesktopColumnsRow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(bool equalHeight READ equalHeight WRITE setEqualHeight NOTIFY equalHeightChanged)
public:
    explicit DesktopColumnsRow(QQuickItem *parent = nullptr);
    int count() const { return m_count; }
    void setCount(int count);
    bool equalHeight() const { return m_equalHeight; }
    void setEqualHeight(bool equalHeight);
    double cellWidth() const;
    // Places the cells now (otherwise done before the next frame).
    void layoutCells();

signals:
    void countChanged();
    void equalHeightChanged();

protected:
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void cellHeightChanged();
    int m_count = 1;
    bool m_equalHeight = false;
};

// Lets the animations of a tab page run only while the page is visible: a
// kept-alive tab that is hidden turns `tickersEnabled` off, and its content
// binds its animations' `running` to it.
class TabVisibilityScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool tickersEnabled READ tickersEnabled NOTIFY tickersEnabledChanged)
public:
    explicit TabVisibilityScope(QQuickItem *parent = nullptr);
    bool tickersEnabled() const { return m_tickersEnabled; }

signals:
    void tickersEnabledChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void refresh();
    bool m_tickersEnabled = true;
};
