#pragma once

#include "core/router/app_router.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <variant>

// A legal or informational document (shipping, refunds, terms, privacy,
// about) as its callers build it: headed sections of paragraphs and numbered
// lists. The screen only renders what it is given.
struct LegalParagraph {
    QString text;
};

struct LegalNumberedList {
    QStringList items;
};

using LegalBlock = std::variant<LegalParagraph, LegalNumberedList>;

struct LegalSection {
    std::optional<QString> heading;
    QList<LegalBlock> blocks;
};

struct LegalDocument {
    QString title;
    // A short title for the page header; with it the page also shows the
    // hero block (eyebrow and title).
    std::optional<QString> pageTitle;
    std::optional<QString> eyebrow;
    std::optional<QString> updatedNote;
    QList<LegalSection> sections;

    // What the screen shows, ready for QML: headerTitle, showHero, eyebrow
    // (empty unless the hero shows it), title, updatedNote, and sections of
    // {hasHeading, heading, blocks}; a block is {kind: "paragraph", text} or
    // {kind: "list", rows: [{number: "1.", text}]}.
    QVariantMap toView() const;
};

namespace legal_company {
// The company card of every legal document.
inline constexpr const char *name = "TORVIK PVT LTD";
QString postalAddress();
QString supportPhone();
// The link that dials the support number: its digits, with a leading "+"
// kept; empty when the setting holds no digits.
QUrl dialLink(const QString &number);
} // namespace legal_company

// Opens a document as a plain page on the app router.
class LegalDocumentScreen {
public:
    static inline const QString screenName = QStringLiteral("LegalDocumentScreen");
    // Completes with the page's result when it closes (invalid when it
    // could not be opened).
    static QCoro::Task<QVariant> open(LegalDocument document);
    static bool open(const LegalDocument &document, AppRouter::ResultCallback onResult);
};

// What the legal page asks of C++: the company card's texts, dialling the
// support number, whether the chat footer shows and opening the chat.
class LegalDocs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString companyName READ companyName CONSTANT)
    Q_PROPERTY(QString postalAddress READ postalAddress CONSTANT)
    Q_PROPERTY(QString supportPhone READ supportPhone CONSTANT)
    Q_PROPERTY(QString callLabel READ callLabel CONSTANT)
    Q_PROPERTY(bool chatShown READ chatShown NOTIFY chatShownChanged)
public:
    explicit LegalDocs(QObject *parent = nullptr);

    QString companyName() const { return QString::fromLatin1(legal_company::name); }
    QString postalAddress() const { return legal_company::postalAddress(); }
    QString supportPhone() const { return legal_company::supportPhone(); }
    QString callLabel() const { return QStringLiteral("Call ") + supportPhone(); }
    // Only a signed-in student can chat with support.
    bool chatShown() const;

    Q_INVOKABLE bool callSupport();
    Q_INVOKABLE bool openSupportChat();

signals:
    void chatShownChanged();
};
