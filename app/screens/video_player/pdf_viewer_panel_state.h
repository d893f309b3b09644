#pragma once

#include "screens/pdf_view_screen/pdf_open_session.h"
#include "utils/pdf_viewer_memory_guard.h"

#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The state of the player's PDF panel: the PDF opened through the PDF
// download manager as the full-screen reader opens it, its own page memory
// guard, and the details line under the title.
class PdfViewerPanelState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pdfUrl MEMBER m_pdfUrl NOTIFY argumentsChanged)
    Q_PROPERTY(QString title MEMBER m_title NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant pdfId READ pdfIdValue WRITE setPdfId NOTIFY argumentsChanged)
    // A PdfAccessSource by reference, or its encoded text.
    Q_PROPERTY(QVariant accessSource READ accessSourceValue WRITE setAccessSource NOTIFY argumentsChanged)
    Q_PROPERTY(QString courseLabel MEMBER m_courseLabel NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant uploadedAt READ uploadedAtValue WRITE setUploadedAt NOTIFY argumentsChanged)
    Q_PROPERTY(PdfViewerMemoryGuard *guard READ guard CONSTANT)
    Q_PROPERTY(PdfOpenSession *session READ session CONSTANT)
    // "12 pages · 1.5 MB"; empty while neither is known.
    Q_PROPERTY(QString details READ details NOTIFY detailsChanged)
public:
    explicit PdfViewerPanelState(QObject *parent = nullptr);
    ~PdfViewerPanelState() override;

    QVariant pdfIdValue() const { return m_pdfId ? QVariant(*m_pdfId) : QVariant(); }
    void setPdfId(const QVariant &value);
    QVariant accessSourceValue() const { return m_accessSourceValue; }
    void setAccessSource(const QVariant &value);
    QVariant uploadedAtValue() const { return m_uploadedAt ? QVariant(*m_uploadedAt) : QVariant(); }
    void setUploadedAt(const QVariant &value);

    PdfViewerMemoryGuard *guard() const { return m_guard; }
    PdfOpenSession *session() const { return m_session; }
    QString details() const;
    // The details line of a document of `pages` pages and `bytes` bytes.
    static QString detailsLine(std::optional<int> pages, std::optional<qint64> bytes);

    Q_INVOKABLE void start();
    Q_INVOKABLE void close();

signals:
    void argumentsChanged();
    void detailsChanged();

private:
    QString m_pdfUrl;
    QString m_title;
    std::optional<QString> m_pdfId;
    QVariant m_accessSourceValue;
    std::optional<PdfAccessSource> m_accessSource;
    QString m_courseLabel;
    std::optional<QDateTime> m_uploadedAt;
    PdfViewerMemoryGuard *m_guard = nullptr;
    PdfOpenSession *m_session = nullptr;
    bool m_started = false;
};
