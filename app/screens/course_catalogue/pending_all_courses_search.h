#pragma once

#include "utils/logout/sign_out_registry.h"

#include <QObject>
#include <QString>
#include <optional>

// A search handed to the All courses tab by a tab that found nothing: held
// until the All tab takes it, which it does at once when it is alive and
// when it is first shown otherwise. Taken once.
class PendingAllCoursesSearch : public QObject {
    Q_OBJECT
public:
    static PendingAllCoursesSearch &instance();

    std::optional<QString> value() const { return m_value; }
    void set(const QString &query);
    // The query handed over, now no longer pending; none when there is none.
    std::optional<QString> take();

signals:
    void changed();

private:
    PendingAllCoursesSearch();
    std::optional<QString> m_value;
    SignOutRegistry::Registration m_signOut;
};
