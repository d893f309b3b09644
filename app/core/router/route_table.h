#pragma once

#include "core/router/route_args.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// One entry of the route table: a page, a fading page or a redirect.
struct RouteDef {
    enum class Kind { page, fadingPage, redirect };

    Kind kind = Kind::page;
    QString path;
    const PageInfo *page = nullptr;  // page entries
    QString redirectTo;              // redirect entries
    bool initial = false;
    bool keyedByPath = false;
    QList<RouteDef> children;

    QString name() const { return page ? page->name : QString(); }
    bool isRedirect() const { return kind == Kind::redirect; }
    bool fades() const { return kind == Kind::fadingPage; }

    static RouteDef pageEntry(QString path, const PageInfo &page, QList<RouteDef> children = {});
    static RouteDef fadingEntry(QString path, const PageInfo &page, QList<RouteDef> children = {});
    static RouteDef redirect(QString path, QString target);
    RouteDef &markInitial() { initial = true; return *this; }
    RouteDef &markKeyedByPath() { keyedByPath = true; return *this; }
};

// One level of a matched path: the entry and the parameters of its own path.
struct MatchedLevel {
    const RouteDef *def = nullptr;
    QHash<QString, QString> params;
};

struct RouteMatch {
    QString path;                // the path after redirects, with a leading "/"
    QList<MatchedLevel> levels;  // the top-level entry first, then its children

    // The parameters of every level; an inner level's value wins.
    QHash<QString, QString> allParams() const;
};

namespace route_table {

// The top-level table, in order.
const QList<RouteDef> &routes();

// Matches a whole path against `table` in order, following redirects. The
// query and fragment of `path`, if any, are ignored.
std::optional<RouteMatch> match(const QList<RouteDef> &table, const QString &path);

// The first top-level page entry of a record name.
const RouteDef *topLevelEntry(const QList<RouteDef> &table, const QString &name);

// The location of a record on a top-level entry: its path with the record's
// raw path parameters put in (a missing one leaves its segment empty).
QString location(const RouteDef &def, const QHash<QString, QString> &params);

} // namespace route_table
