#pragma once

#include "response/practice/practice_batch_records.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The page of one study plan or daily test series: its banner, name and
// schedule PDF.
class PracticeBatchDetailState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(QString name READ name NOTIFY itemChanged)
    Q_PROPERTY(QString practiceBatchId READ practiceBatchId NOTIFY itemChanged)
    Q_PROPERTY(QString image READ image NOTIFY itemChanged)
    Q_PROPERTY(bool hasPdf READ hasPdf NOTIFY itemChanged)
    Q_PROPERTY(QString overviewHtml READ overviewHtml NOTIFY itemChanged)
    Q_PROPERTY(QStringList tabNames READ tabNames CONSTANT)
    // The tab shown; the page opens on the schedule.
    Q_PROPERTY(int tab READ tab NOTIFY tabChanged)
    // Tabs are built when first shown and kept afterwards.
    Q_PROPERTY(QVariantList visited READ visited NOTIFY tabChanged)
    // One pane below 900 px of window: the banner collapses into a bar
    // (`collapsed` past H − 56 of scrolling, the title past H + 40).
    Q_PROPERTY(bool twoPane READ twoPane NOTIFY layoutChanged)
    Q_PROPERTY(double leftPaneWidth READ leftPaneWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool collapsed READ collapsed NOTIFY layoutChanged)
    Q_PROPERTY(bool titleShown READ titleShown NOTIFY layoutChanged)
    // The colours of the back button and of the share button, from the
    // part of the banner under each; white until a banner was sampled.
    Q_PROPERTY(QColor backTone READ backTone NOTIFY layoutChanged)
    Q_PROPERTY(QColor actionTone READ actionTone NOTIFY layoutChanged)
public:
    using QObject::QObject;

    QVariant item() const { return m_value; }
    void setItem(const QVariant &value);
    QString name() const { return m_item ? m_item->practiceBatchName : QString(); }
    QString practiceBatchId() const { return m_item ? m_item->practiceBatchId : QString(); }
    QString image() const { return m_item ? m_item->image : QString(); }
    bool hasPdf() const { return m_item && m_item->pdfUrl && !m_item->pdfUrl->isEmpty(); }

    QString overviewHtml() const { return m_overviewHtml; }
    QStringList tabNames() const;
    int tab() const { return m_tab; }
    QVariantList visited() const;
    Q_INVOKABLE void selectTab(int index);
    bool twoPane() const { return m_windowWidth >= 900; }
    double leftPaneWidth() const;
    bool collapsed() const { return m_collapsed; }
    bool titleShown() const { return m_titleShown; }
    QColor backTone() const { return m_backTone; }
    QColor actionTone() const { return m_actionTone; }
    Q_INVOKABLE void setWindowWidth(double width);
    // The page scrolled to `offset` with a banner `bannerHeight` high.
    Q_INVOKABLE void scrolled(double offset, double bannerHeight);
    // The banner as drawn (`image`, `bannerWidth` px wide on the page), its
    // buttons 36 px squares `top` px from its top and `side` px from its sides.
    Q_INVOKABLE void sampleBanner(const QVariant &image, double bannerWidth, double top, double side);
    Q_INVOKABLE void share();

    // The plan's schedule PDF in the viewer.
    Q_INVOKABLE void openPdf();

signals:
    void itemChanged();
    void tabChanged();
    void layoutChanged();

private:
    QVariant m_value;
    std::shared_ptr<const PracticeBatchListItem> m_item;
    QString m_overviewHtml;
    int m_tab = 1;
    double m_windowWidth = 0;
    bool m_collapsed = false;
    bool m_titleShown = false;
    QColor m_backTone = Qt::white;
    QColor m_actionTone = Qt::white;
    QList<int> m_visited{1};
};
