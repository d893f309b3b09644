#pragma once

#include "model/learn/library_query.h"
#include "model/learn/library_records.h"
#include "utils/time/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The e-book filter selection: categories, subjects and languages, each in
// the order picked.
struct EbookFilterSelection {
    QStringList categories;
    QStringList subjects;
    QStringList languages;

    int activeCount() const { return int(categories.size() + subjects.size() + languages.size()); }
    LibraryQuery toQuery(const QString &search, bool free) const;
    bool operator==(const EbookFilterSelection &) const = default;
    // The list without the value when it holds it, else with it at the end.
    static QStringList toggled(QStringList values, const QString &value);
};

// The texts of the shared filter sheet.
namespace library_filter_sheet {
// The apply button for a match count (none: not counted yet) and the noun
// of what the sheet lists: "Show ebooks", "No ebooks match", "Show 1 ebook",
// "Show 12 books".
QString applyLabel(const QString &noun, std::optional<int> matching);
}

// The e-book filter sheet's own state while it is open: the working
// selection, its live match count (300 ms after the last change; only the
// latest request's answer counts) and the tab's options.
class EbookFilterSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the e-book screen")
    // [{title, chips: [{key, label, selected}]}] in the order Exam, Subject, Language.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // "" with sections; else the line the body shows ("" with `loading`).
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool canReset READ canReset NOTIFY changed)
    Q_PROPERTY(QString applyLabel READ applyLabel NOTIFY changed)
    Q_PROPERTY(bool applyEnabled READ applyEnabled NOTIFY changed)

public:
    static constexpr qint64 recountDelayMs = 300;

    EbookFilterSheetState(EbookFilterSelection selection, QString search, bool free, std::optional<int> initialCount,
                          Clock *clock, QObject *parent = nullptr);

    QVariantList sections() const;
    QString message() const;
    bool loading() const { return !m_options && !m_optionsFailed; }
    bool canReset() const { return m_selection.activeCount() > 0; }
    QString applyLabel() const { return library_filter_sheet::applyLabel(QStringLiteral("ebook"), m_matching); }
    bool applyEnabled() const { return m_matching != 0; }
    const EbookFilterSelection &selection() const { return m_selection; }
    std::optional<int> matching() const { return m_matching; }

    // section: 0 Exam, 1 Subject, 2 Language.
    Q_INVOKABLE void toggle(int section, const QString &key);
    Q_INVOKABLE void reset();
    // The sheet is gone from the screen, applied or dismissed: no count is
    // asked or shown from here on.
    Q_INVOKABLE void close();

signals:
    void changed();

private:
    void update(EbookFilterSelection selection);
    void recount();
    QCoro::Task<> loadOptions();
    QCoro::Task<> count(int request);

    EbookFilterSelection m_selection;
    QString m_search;
    bool m_free;
    std::optional<int> m_matching;
    std::optional<EbookTabFilters> m_options;
    bool m_optionsFailed = false;
    bool m_closed = false;
    int m_requests = 0;
    Clock *m_clock;
    std::optional<Clock::TimerId> m_timer;
};
