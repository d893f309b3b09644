#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

// The records of the learn library: the catalogue's e-books and printed
// books and what the screens filter and count them by. Readers are strict: a
// required key that is missing, null or of another kind fails the record,
// and with it the whole answer (one unreadable item fails its page).

// One catalogue entry, an e-book or a printed book.
struct LibraryItem {
    QString id;  // "id", else "_id" in text form
    QString type;  // "ebook" or "book"
    bool isPrinted = false;
    QString title;
    QString tag;
    QString coverImageUrl;
    QList<QString> coverImageUrls;
    QString pdfUrl;
    bool isFree = false;
    std::optional<QString> samplePdfUrl;
    QString language;
    QList<QString> languages;
    QString subject;
    bool isDownloadable = false;

    // The main cover, else the first further one, else empty.
    QString cover() const;
    // A printed book is never opened for reading.
    bool printed() const { return isPrinted || type == QLatin1String("book"); }

    static LibraryItem fromJson(const QJsonObject &json);
};

// A subject or teacher among the filter options.
struct LibraryOption {
    QString id;
    QString name;
    QString photoUrl;
    static LibraryOption fromJson(const QJsonObject &json);
};

struct LibraryPagination {
    int page = 1;
    int total = 0;
    int totalPages = 1;
    static LibraryPagination fromJson(const QJsonObject &json);
};

struct Counts {
    int freeEbook = 0;
    int paidEbook = 0;
    static Counts fromJson(const QJsonObject &json);
};

// A category (exam) or subject group of the catalogue.
struct LibraryGroup {
    QString id;
    QString name;
    QString logo;
    int bookCount = 0;
    static LibraryGroup fromJson(const QJsonObject &json);
};

struct LibraryFilters {
    QList<LibraryOption> subjects;
    QList<LibraryOption> teachers;
    QList<QString> languages;
    static LibraryFilters fromJson(const QJsonObject &json);
};

// One of the week's top books.
struct LibraryTopItem {
    int rank = 0;
    QString id;
    QString title;
    QString coverUrl;
    static LibraryTopItem fromJson(const QJsonObject &json);
};

// A tag that groups e-books on the learn screen.
struct EbookTag {
    QString id;
    QString name;
    static EbookTag fromJson(const QJsonObject &json);
};

// The short-lived reading access of an e-book; an empty url is no access.
struct LibraryAccess {
    QString url;
    static LibraryAccess fromJson(const QJsonObject &json);
};

// The filter options an e-book tab offers: only what occurs in the tab.
struct EbookTabFilters {
    QList<LibraryOption> subjects;
    QList<QString> languages;
    QList<LibraryGroup> categories;
    bool isEmpty() const { return subjects.isEmpty() && languages.isEmpty() && categories.isEmpty(); }
};

Q_DECLARE_METATYPE(LibraryItem)
