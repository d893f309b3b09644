#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The catalogue of previous-year papers: boards (exam groups), each with its
// exams, each exam with its kinds of papers. Read leniently: a count that is
// neither a number nor a whole-number text counts as absent, and entries the
// screens cannot open (no id, no exam, no paper) are left out.

enum class PyqType { full, sectional, chapter };
enum class PyqBoardKind { ssc, railways };

struct PyqTag {
    QString tag;
    qint64 count = 0;

    static PyqTag fromJson(const QJsonObject &json);
    bool operator==(const PyqTag &) const = default;
};

struct PyqTab {
    PyqType type = PyqType::full;
    qint64 count = 0;
    QList<PyqTag> tags;
    // Papers listed under no tag.
    qint64 untaggedCount = 0;

    static PyqTab fromJson(const QJsonObject &json);
    static PyqType typeOf(const QJsonValue &value);
    bool operator==(const PyqTab &) const = default;
};

// One exam of a board: a package of papers.
struct PyqPackage {
    QString id;
    QString name;
    std::optional<QString> logo;
    std::optional<qint64> paperCount;
    std::optional<qint64> attemptedCount;
    std::optional<qint64> firstYear;
    std::optional<qint64> lastYear;
    QStringList languages;
    QList<PyqTab> tabs;

    static PyqPackage fromJson(const QJsonObject &json);
    // "2019", or "2016–2024"; none unless both years are known.
    std::optional<QString> yearRange() const;
    bool operator==(const PyqPackage &) const = default;
};

// A board: an exam group of the catalogue.
struct PyqMainCategory {
    QString id;
    QString name;
    std::optional<QString> logo;
    QList<PyqPackage> exams;

    static PyqMainCategory fromJson(const QJsonObject &json);
    qint64 paperCount() const;
    // "Railway Exams" gives "Railway"; "Exam" stays whole.
    QString shortName() const;
    bool operator==(const PyqMainCategory &) const = default;
};

struct PyqCatalogue {
    std::optional<QString> defaultId;
    QList<PyqMainCategory> mainCategories;
};

// The board family an exam's name belongs to; railways win over SSC.
std::optional<PyqBoardKind> pyqBoardKindOf(const QString &examName);
