#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The home's "Free for you" panel: eleven free destinations in a fixed
// order, less those the student pinned as quick shortcuts (so the page never
// offers one twice; "Free Courses" has no shortcut and always stays). A
// narrow area shows the first six as a grid of two rows of three; from 600
// wide one scrolling row of all kept tiles, sized so that a quarter of the
// next tile shows.
class FreeForYouState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
    // The width of the tile area; the layout follows it.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool grid READ grid NOTIFY layoutChanged)
    Q_PROPERTY(double tileWidth READ tileWidth NOTIFY layoutChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY layoutChanged)
    Q_PROPERTY(double tileHeight READ tileHeight NOTIFY layoutChanged)
    Q_PROPERTY(double titleBox READ titleBox NOTIFY layoutChanged)
public:
    static constexpr double rowFrom = 600;
    static constexpr double tileGap = 8;
    static constexpr int gridTiles = 6;

    explicit FreeForYouState(QObject *parent = nullptr);
    ~FreeForYouState() override;

    // The kept tiles' labels for the given pinned shortcut keys, in order.
    static QStringList keptLabels(const QStringList &pinnedKeys);
    static bool isGrid(double width) { return width < rowFrom; }
    // Fully visible columns of the scrolling row, and one tile's width there.
    static int rowColumns(double width);
    static double rowTileWidth(double width);
    // A tile's title box and height for a text scale: two lines of 14 px
    // text, and square unless large text needs more.
    static double titleBoxFor(double textScale);
    static double tileHeightFor(double tileWidth, double textScale);

    QVariantList tiles() const { return m_tiles; }
    double width() const { return m_width; }
    void setWidth(double width);
    bool grid() const { return isGrid(m_width); }
    double tileWidth() const;
    double textScale() const { return m_textScale; }
    void setTextScale(double scale);
    double tileHeight() const { return tileHeightFor(tileWidth(), m_textScale); }
    double titleBox() const { return titleBoxFor(m_textScale); }

    // Runs the tile's destination.
    Q_INVOKABLE void open(const QString &label);
    Q_INVOKABLE static void openAll();

signals:
    void tilesChanged();
    void layoutChanged();

private:
    void refresh(const QStringList &pinnedKeys);

    QVariantList m_tiles;
    double m_width = 0;
    double m_textScale = 1;
    int m_listener = -1;
};
