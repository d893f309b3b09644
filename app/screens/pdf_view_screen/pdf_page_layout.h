#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The pages of a document in one vertical column, in document units
// (points): centred across, `spacing` between them and around them. Also
// decides which pages have an image: those in the visible area widened by
// half a visible height above and below, nearest first, while their images
// fit the memory budget.
class PdfPageLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int pageCount READ pageCount NOTIFY layoutChanged)
    Q_PROPERTY(qreal documentWidth READ documentWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal documentHeight READ documentHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY layoutChanged)
    // Moves whenever the set of pages with an image changes.
    Q_PROPERTY(int windowRevision READ windowRevision NOTIFY windowChanged)
public:
    using QObject::QObject;

    int pageCount() const { return int(m_sizes.size()); }
    qreal documentWidth() const { return m_documentWidth; }
    qreal documentHeight() const { return m_documentHeight; }
    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);
    int windowRevision() const { return m_windowRevision; }

    Q_INVOKABLE void setPageSizes(const QVariantList &sizes);
    void setSizes(const QList<QSizeF> &sizes);
    QList<QSizeF> sizes() const { return m_sizes; }
    // Page `index` (0-based) in document units; empty outside the document.
    Q_INVOKABLE QRectF pageRect(int index) const;
    // The page (1-based) that shows most in the band from `top` to `bottom`
    // (document units); 0 without pages.
    Q_INVOKABLE int pageAt(qreal top, qreal bottom) const;

    // Recomputes the pages with an image for the visible band `top` to
    // `bottom` (document units) at `zoom`, each page drawn at
    // `scaleFor(page)`; the images kept together stay within `maxBytes`.
    // The page nearest the visible band always has its image.
    Q_INVOKABLE void updateWindow(qreal top, qreal bottom, qreal zoom, qreal devicePixelRatio,
                                  qreal windowWidth, qreal maxBytes);
    Q_INVOKABLE bool hasImage(int index) const { return m_window.contains(index); }
    // The scale of page `index`'s image at `zoom` (pixels per point).
    Q_INVOKABLE qreal imageScale(int index, qreal zoom, qreal devicePixelRatio, qreal windowWidth) const;
    QSet<int> window() const { return m_window; }

signals:
    void layoutChanged();
    void windowChanged();

private:
    void relayout();

    QList<QSizeF> m_sizes;
    QList<qreal> m_tops;
    qreal m_spacing = 8;
    qreal m_documentWidth = 0;
    qreal m_documentHeight = 0;
    QSet<int> m_window;
    int m_windowRevision = 0;
};
