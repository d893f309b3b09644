#include "screens/downloaded_videos/cubit/download_rows_model.h"

#include "screens/downloaded_videos/download_row_view.h"

#include <QMetaMethod>
#include <QSet>
#include <algorithm>
#include <iterator>

QVariantMap DownloadLine::view() const
{
    if (!entry) return shown;
    const QVariantMap row = downloadRowView(*entry, inRevision);
    if (!inRevision) return row;
    return {{QStringLiteral("key"), key}, {QStringLiteral("section"), section}, {QStringLiteral("row"), row}};
}

namespace {
// The first line of each key.
QSet<QString> keepFirstOfEachKey(QList<DownloadLine> &lines)
{
    QSet<QString> seen;
    seen.reserve(lines.size());
    lines.removeIf([&seen](const DownloadLine &line) {
        if (seen.contains(line.key)) return true;
        seen.insert(line.key);
        return false;
    });
    return seen;
}
} // namespace

void DownloadRowsModel::setSource(std::function<QList<DownloadLine>()> source)
{
    if (m_asked && watched()) {
        setLines(source());
        return;
    }
    // No view is left to tell (its page went out of view): the lines wait
    // again until one asks, rather than be made at every change.
    m_asked = false;
    m_source = std::move(source);
}

bool DownloadRowsModel::watched() const
{
    static const QMetaMethod told[] = {
        QMetaMethod::fromSignal(&QAbstractItemModel::modelReset),
        QMetaMethod::fromSignal(&QAbstractItemModel::rowsInserted),
        QMetaMethod::fromSignal(&QAbstractItemModel::rowsRemoved),
        QMetaMethod::fromSignal(&QAbstractItemModel::dataChanged),
        QMetaMethod::fromSignal(&DownloadRowsModel::countChanged),
    };
    return std::any_of(std::begin(told), std::end(told), [this](const QMetaMethod &signal) { return isSignalConnected(signal); });
}

void DownloadRowsModel::takeSource() const
{
    m_asked = true;
    if (!m_source) return;
    // No view has read a line yet: nothing to tell.
    m_lines = m_source();
    m_source = nullptr;
    keepFirstOfEachKey(m_lines);
}

void DownloadRowsModel::setLines(QList<DownloadLine> lines)
{
    if (!m_asked) takeSource();
    const QSet<QString> seen = keepFirstOfEachKey(lines);
    const qsizetype before = m_lines.size();
    if (m_lines.isEmpty() || lines.isEmpty()) {
        // Nothing to keep: one change rather than one per line.
        if (!m_lines.isEmpty() || !lines.isEmpty()) {
            beginResetModel();
            m_lines = std::move(lines);
            endResetModel();
        }
    } else {
        // Lines that went, a run at a time from the end so that the
        // indexes still to come stay right.
        for (qsizetype i = m_lines.size() - 1; i >= 0; --i) {
            if (seen.contains(m_lines.at(i).key)) continue;
            qsizetype first = i;
            while (first > 0 && !seen.contains(m_lines.at(first - 1).key)) --first;
            beginRemoveRows(QModelIndex(), int(first), int(i));
            m_lines.remove(first, i - first + 1);
            endRemoveRows();
            i = first;
        }
        takeInOrder(lines);
    }
    if (m_lines.size() != before) emit countChanged();
}

void DownloadRowsModel::takeInOrder(const QList<DownloadLine> &next)
{
    // Whether the lines kept come in the same order in the new list.
    qsizetype at = 0;
    for (const DownloadLine &line : std::as_const(m_lines)) {
        while (at < next.size() && next.at(at).key != line.key) ++at;
        if (at == next.size()) {
            beginResetModel();
            m_lines = next;
            endResetModel();
            return;
        }
        ++at;
    }
    for (qsizetype i = 0; i < next.size(); ++i) {
        if (i < m_lines.size() && m_lines.at(i).key == next.at(i).key) {
            if (!(m_lines.at(i) == next.at(i))) {
                m_lines[i] = next.at(i);
                emit dataChanged(index(int(i)), index(int(i)));
            }
            continue;
        }
        // A run of new lines goes in at once, up to the next kept one.
        const QString kept = i < m_lines.size() ? m_lines.at(i).key : QString();
        qsizetype last = i;
        while (last + 1 < next.size() && (kept.isNull() || next.at(last + 1).key != kept)) ++last;
        beginInsertRows(QModelIndex(), int(i), int(last));
        m_lines.insert(i, last - i + 1, DownloadLine());
        for (qsizetype n = i; n <= last; ++n) m_lines[n] = next.at(n);
        endInsertRows();
        i = last;
    }
}

int DownloadRowsModel::rowCount(const QModelIndex &parent) const
{
    if (!m_asked) takeSource();
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant DownloadRowsModel::data(const QModelIndex &index, int role) const
{
    if (!m_asked) takeSource();
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const DownloadLine &line = m_lines.at(index.row());
    if (role == RowRole) return line.view();
    if (role == KeyRole) return line.key;
    return {};
}

QHash<int, QByteArray> DownloadRowsModel::roleNames() const { return {{RowRole, "row"}, {KeyRole, "key"}}; }

#include "moc_download_rows_model.cpp"
