#pragma once

#include "response/practice/practice_batch_records.h"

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
    Q_PROPERTY(QString image READ image NOTIFY itemChanged)
    Q_PROPERTY(bool hasPdf READ hasPdf NOTIFY itemChanged)
    Q_PROPERTY(QString overviewHtml READ overviewHtml NOTIFY itemChanged)
    Q_PROPERTY(QStringList tabNames READ tabNames CONSTANT)
    // The tab shown; the page opens on the schedule.
    Q_PROPERTY(int tab READ tab NOTIFY tabChanged)
    // Tabs are built when first shown and kept afterwards.
    Q_PROPERTY(QVariantList visited READ visited NOTIFY tabChanged)
public:
    using QObject::QObject;

    QVariant item() const { return m_value; }
    void setItem(const QVariant &value);
    QString name() const { return m_item ? m_item->practiceBatchName : QString(); }
    QString image() const { return m_item ? m_item->image : QString(); }
    bool hasPdf() const { return m_item && m_item->pdfUrl && !m_item->pdfUrl->isEmpty(); }

    QString overviewHtml() const;
    QStringList tabNames() const;
    int tab() const { return m_tab; }
    QVariantList visited() const;
    Q_INVOKABLE void selectTab(int index);

    // The plan's schedule PDF in the viewer.
    Q_INVOKABLE void openPdf();

signals:
    void itemChanged();
    void tabChanged();

private:
    QVariant m_value;
    std::shared_ptr<const PracticeBatchListItem> m_item;
    int m_tab = 1;
    QList<int> m_visited{1};
};
