#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Pieces of text of different widths (chips, words) wrapped into lines as a
// flow lays them out, worked out from the font's measures without making an
// item for any piece: a view of the lines can then make only the lines in
// sight, each line as a row of its pieces. A piece wider than the width
// stands alone on its line.
//
// `lines`: [{key, first, items}], `first` the index of the line's first
// piece among all the pieces and `items` the pieces themselves. The lines'
// keys are their numbers, so a piece that changes in place (a chip picked)
// changes its line in place.
class WrappedLines : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Maps, each with its text in `textRole`.
    Q_PROPERTY(QVariantList items READ items WRITE setItems NOTIFY itemsChanged)
    Q_PROPERTY(QString textRole READ textRole WRITE setTextRole NOTIFY layoutChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY layoutChanged)
    // Added to each piece's text width (a chip's sides).
    Q_PROPERTY(qreal padding READ padding WRITE setPadding NOTIFY layoutChanged)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY layoutChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList lines READ lines NOTIFY linesChanged)
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)

public:
    using QObject::QObject;

    QVariantList items() const { return m_items; }
    void setItems(const QVariantList &items);
    QString textRole() const { return m_textRole; }
    void setTextRole(const QString &role);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    qreal padding() const { return m_padding; }
    void setPadding(qreal padding);
    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    QVariantList lines() const { return m_lines; }
    int count() const { return int(m_items.size()); }

    // The line the piece at `index` is on; -1 for none.
    Q_INVOKABLE int lineOf(int index) const;
    // The piece of the line `step` lines from the one `index` is on (up
    // when negative) nearest it across; `index` itself past the first or
    // last line.
    Q_INVOKABLE int stepLine(int index, int step) const;

    // Where each piece starts across its line, by piece; and each piece's
    // line, for the tests and the steps between lines.
    struct Placed {
        int line = 0;
        qreal x = 0;
        qreal width = 0;
    };
    static QList<Placed> place(const QList<qreal> &widths, qreal spacing, qreal width);

signals:
    void itemsChanged();
    void layoutChanged();
    void linesChanged();

private:
    void measure();
    void relayout();

    QVariantList m_items;
    QString m_textRole = QStringLiteral("label");
    QFont m_font;
    qreal m_padding = 0;
    qreal m_spacing = 0;
    qreal m_width = 0;
    QList<qreal> m_widths;
    QList<Placed> m_placed;
    QVariantList m_lines;
};
