/*
 * Feeds a row model a chain of whole lists and checks that it turns each into the smallest fitting
 * set of model signals. Lists are written as short "key:text" specs, which rowsOf() turns into row
 * maps and shown() reads back, so the expected and actual rows compare as strings. One model lives
 * through all the cases of the main test, so each list is a change from the one before it and the
 * order of the cases matters. Persistent indexes taken before a change show whether a row was
 * really kept or just put in again.
 */
#include "core/models/keyed_rows_model.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace keyed_rows_model_test {

// Rows "a:1" (key a, text 1).
QVariantList rowsOf(const QStringList &specs)
{
    QVariantList rows;
    for (const QString &spec : specs) {
        const QStringList parts = spec.split(':');
        // A spec without a colon gets an empty text, but its key is still read.
        rows << QVariantMap{{"key", parts.at(0)}, {"text", parts.value(1)}};
    }
    return rows;
}

QStringList shown(const KeyedRowsModel &model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QVariantMap row = model.data(model.index(i), KeyedRowsModel::RowRole).toMap();
        // The key has a role of its own as well as a place in the row map, and the two must agree
        // for each row shown.
        EXPECT_EQ(model.data(model.index(i), KeyedRowsModel::KeyRole).toString(), row.value("key").toString());
        out << row.value("key").toString() + ":" + row.value("text").toString();
    }
    return out;
}

} // namespace keyed_rows_model_test

// Each new list is taken as changes from the last: a row keeps its place in
// the model (and a view its delegate) while its key stays, whatever else
// comes, goes or moves.
TEST(KeyedRowsModel, NewListsAreTakenAsChangesByKey)
{
    using namespace keyed_rows_model_test;
    struct Case {
        const char *what;
        QStringList next;
        // Removes, moves and updates count signals, so a run of neighbouring rows counts once;
        // inserts counts rows, however they are grouped.
        int resets, inserts, removes, moves, updates;
    };
    // When "rows go", five rows leave in three runs: x, then b y z, then d, hence 3. Turning w a c
    // round takes two moves: c to the front gives c w a, then a before w gives c a w. Filling an
    // empty model and emptying it are resets.
    const QList<Case> cases = {
        {"first rows at once", {"a:1", "b:1", "c:1", "d:1"}, 1, 0, 0, 0, 0},
        {"a text changes in place", {"a:1", "b:2", "c:1", "d:1"}, 0, 0, 0, 0, 1},
        {"rows come between and after", {"x:1", "a:1", "b:2", "y:1", "z:1", "c:1", "d:1", "w:1"}, 0, 4, 0, 0, 0},
        {"rows go", {"a:1", "c:1", "w:1"}, 0, 0, 3, 0, 0},
        {"a row moves and changes", {"w:2", "a:1", "c:1"}, 0, 0, 0, 1, 1},
        {"a key seen twice keeps its first row", {"w:2", "a:1", "a:9", "c:1"}, 0, 0, 0, 0, 0},
        {"the order turned round", {"c:1", "a:1", "w:2"}, 0, 0, 0, 2, 0},
        {"nothing left", {}, 1, 0, 0, 0, 0},
    };
    KeyedRowsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset), inserts(&model, &QAbstractItemModel::rowsInserted),
        removes(&model, &QAbstractItemModel::rowsRemoved), moves(&model, &QAbstractItemModel::rowsMoved),
        updates(&model, &QAbstractItemModel::dataChanged);
    QStringList expected;
    for (const Case &c : cases) {
        // The spies live as long as the model, so the signals of the last case must go before the
        // next list is set.
        for (QSignalSpy *spy : {&resets, &inserts, &removes, &moves, &updates}) spy->clear();
        // What was shown before the change, by key, to follow through it.
        QHash<QString, QPersistentModelIndex> before;
        for (int i = 0; i < model.rowCount(); ++i)
            before.insert(model.data(model.index(i), KeyedRowsModel::KeyRole).toString(), model.index(i));
        model.setRows(rowsOf(c.next));
        expected.clear();
        QSet<QString> keys;
        for (const QString &spec : c.next) {
            const QString key = spec.section(':', 0, 0);
            // The first row with a key wins: of "a:1" and "a:9" the second is left out, and the
            // text of the first stays.
            if (keys.contains(key)) continue;
            keys.insert(key);
            expected << spec;
        }
        EXPECT_EQ(shown(model), expected) << c.what;
        EXPECT_EQ(resets.size(), c.resets) << c.what;
        EXPECT_EQ(removes.size(), c.removes) << c.what;
        EXPECT_EQ(moves.size(), c.moves) << c.what;
        EXPECT_EQ(updates.size(), c.updates) << c.what;
        int inserted = 0;
        // The signal carries the parent, the first row and the last row. For y and z, put in
        // together at rows 3 and 4, that is 4 - 3 + 1 = 2 rows.
        for (const QList<QVariant> &signal : inserts) inserted += signal.at(2).toInt() - signal.at(1).toInt() + 1;
        EXPECT_EQ(inserted, c.inserts) << c.what;
        // A reset makes persistent indexes invalid, so there are no rows to follow through it.
        if (c.resets) continue;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (!keys.contains(it.key())) {
                EXPECT_FALSE(it.value().isValid()) << c.what << " " << it.key().toStdString();
                continue;
            }
            ASSERT_TRUE(it.value().isValid()) << c.what << " " << it.key().toStdString();
            // A valid index alone is not enough: after moves it must still point at the row with
            // its old key.
            EXPECT_EQ(model.data(it.value(), KeyedRowsModel::KeyRole).toString(), it.key()) << c.what;
        }
    }
}

TEST(KeyedRowsModel, AnotherKeyNameReadsTheRowsAgain)
{
    using namespace keyed_rows_model_test;
    KeyedRowsModel model;
    model.setRows({QVariantMap{{"key", "1"}, {"course", "A"}}, QVariantMap{{"key", "2"}, {"course", "A"}}});
    EXPECT_EQ(model.rowCount(), 2);
    // The rows are not set again, so the model has to work out the keys anew from those it holds;
    // the second "A" then falls away as a repeated key.
    model.setKeyName("course");
    EXPECT_EQ(model.rowCount(), 1) << "both rows name the same course";
    EXPECT_EQ(model.data(model.index(0), KeyedRowsModel::KeyRole).toString(), "A");
}
