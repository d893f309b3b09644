#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// What the sample viewer hands the PDF reader of the route's book: its
// sample's address (empty without one) and "<title> · Sample".
class SampleViewerBook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant book READ book WRITE setBook NOTIFY changed)
    Q_PROPERTY(QString pdfUrl READ pdfUrl NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
public:
    using QObject::QObject;
    QVariant book() const { return m_book; }
    void setBook(const QVariant &book);
    QString pdfUrl() const { return m_pdfUrl; }
    QString title() const { return m_title; }

signals:
    void changed();

private:
    QVariant m_book;
    QString m_pdfUrl;
    QString m_title;
};
