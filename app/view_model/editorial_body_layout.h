#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QQuickWindow>
#include <QRectF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The editorial's body laid out from the font's measures, without an item
// for any word: paragraphs wrapped into lines of words as a flow would wrap
// them, each other block (a table, a picture) in its own row, the blocks one
// below the other. As a model it holds only the rows within the window
// `windowTop`..`windowBottom` (the body's own coordinates), so a view makes
// the lines in sight and an article of any length costs what a screenful
// does. A block of markup takes the height its view reports once it is made,
// an estimate before. Beyond the window it holds `lead` more each way, so
// the keys find the next line made; for an article just set, only once the
// window has drawn the lines in sight, so a long one opens as fast as a
// short one.
//
// Rows: `kind` ("line" or "html"), `rowY`, `rowHeight`, `words` (a line's
// pieces, [{text, word, pos}]), `html`, `block` (the block's index) and
// `rightToLeft` (a line of a paragraph written right to left, laid from the
// right edge).
class EditorialBodyLayout : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // As the reader gives them: [{kind: "words", words}] or [{kind: "html", html}].
    Q_PROPERTY(QVariantList blocks READ blocks WRITE setBlocks NOTIFY blocksChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY layoutChanged)
    Q_PROPERTY(QFont chosenFont READ chosenFont WRITE setChosenFont NOTIFY layoutChanged)
    // The cleaned word drawn in `chosenFont`; every other piece in `font`.
    Q_PROPERTY(QString chosenWord READ chosenWord WRITE setChosenWord NOTIFY layoutChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY layoutChanged)
    // The height of a line of words, as a piece's text item is tall.
    Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY layoutChanged)
    // Between blocks, and under each paragraph.
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY layoutChanged)
    Q_PROPERTY(qreal height READ height NOTIFY heightChanged)
    Q_PROPERTY(qreal windowTop READ windowTop WRITE setWindowTop NOTIFY windowChanged)
    Q_PROPERTY(qreal windowBottom READ windowBottom WRITE setWindowBottom NOTIFY windowChanged)
    Q_PROPERTY(qreal lead READ lead WRITE setLead NOTIFY windowChanged)
    // The window the rows are drawn in; none: the lead is held from the start.
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    enum Roles { KindRole = Qt::UserRole + 1, RowYRole, RowHeightRole, WordsRole, HtmlRole, BlockRole, RightToLeftRole };
    explicit EditorialBodyLayout(QObject *parent = nullptr);

    QVariantList blocks() const { return m_blocks; }
    void setBlocks(const QVariantList &blocks);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QFont chosenFont() const { return m_chosenFont; }
    void setChosenFont(const QFont &font);
    QString chosenWord() const { return m_chosenWord; }
    void setChosenWord(const QString &word);
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    qreal lineHeight() const { return m_lineHeight; }
    void setLineHeight(qreal height);
    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);
    qreal height() const { return m_height; }
    qreal windowTop() const { return m_windowTop; }
    void setWindowTop(qreal top);
    qreal windowBottom() const { return m_windowBottom; }
    void setWindowBottom(qreal bottom);
    qreal lead() const { return m_lead; }
    void setLead(qreal lead);
    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    // The height the view of markup block `block` has once made.
    Q_INVOKABLE void setMeasuredHeight(int block, qreal height);
    // Where the piece at `pos` stands in the body; an empty rect for none.
    Q_INVOKABLE QRectF boxOf(int pos) const;
    // Every piece's place, by `pos`, for the steps from line to line.
    QList<QRectF> boxes() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A markup block's height before its view has told it.
    static constexpr qreal kMarkupEstimate = 120;

signals:
    void blocksChanged();
    void layoutChanged();
    void heightChanged();
    void windowChanged();

private:
    // A paragraph's piece, read once from its block, and where it was laid.
    struct Word {
        QVariant item;
        QString text;
        QString word;
        int pos = -1;
        // Its measures in either font, once known (-1 before).
        qreal width = -1;
        qreal chosenWidth = -1;
        int row = -1;
        qreal x = 0;
        qreal laidWidth = 0;
    };
    struct Block {
        bool words = false;
        // A paragraph written right to left: its lines fill from the right.
        bool rightToLeft = false;
        QList<Word> pieces;
        int firstRow = 0;
        int rowCount = 0;
    };
    struct Row {
        bool line = true;
        qreal y = 0;
        qreal height = 0;
        int block = 0;
        // A line's pieces: [from, to) of its block's.
        int from = 0;
        int to = 0;
        // A piece wider than the body wraps on lines of its own.
        int lines = 1;
    };
    qreal widthOf(const QString &text, bool chosen);
    // The lines `text` takes wrapped anywhere in the body's width, as its
    // text item wraps it.
    int linesOf(const QString &text, bool chosen) const;
    void relayout(bool rewrap);
    void readBlocks();
    // Lines from the words' measures, and the other blocks' rows.
    void wrap();
    // Each row's place from the top, the markup's heights as known; the
    // body's height.
    qreal place();
    void layOut();
    // The rows the window holds, the model following by inserts and removes
    // at its ends.
    void showWindow();
    // The lead held back until the window draws a frame with the rows in sight.
    void holdLead();

    QVariantList m_blocks;
    QList<Block> m_read;
    QFont m_font;
    QFont m_chosenFont;
    QString m_chosenWord;
    qreal m_width = 0;
    qreal m_lineHeight = 0;
    qreal m_spacing = 0;
    qreal m_height = 0;
    qreal m_windowTop = 0;
    qreal m_windowBottom = 0;
    qreal m_lead = 0;
    bool m_leadHeld = false;
    QPointer<QQuickWindow> m_window;
    QHash<QString, qreal> m_widths;
    QHash<QString, qreal> m_chosenWidths;
    QHash<int, qreal> m_measured;
    QList<Row> m_rows;
    // pos → its block, and its index there.
    QList<std::pair<int, int>> m_placeOfPos;
    int m_first = 0;
    int m_last = 0; // past the end
    bool m_relayoutPending = false;
    bool m_rewrapPending = false;
    bool m_freshBlocks = false;
};
