#pragma once

// Driving a paged list from a test: a page asked for and waited for until
// it settled (answered or failed).

#include "support/test_env.h"
#include "core/models/paged_list_model.h"

#include <QTest>
#include <gtest/gtest.h>

namespace test_env {

// The first page again, from an empty list.
inline void reloadSettled(PagedListModelBase &list)
{
    list.reload();
    ASSERT_TRUE(test_env::waitFor([&] { return !list.loading(); }, 20000));
}

// The next page, when the list has one and is not waiting for a retry.
inline void fetchMoreSettled(PagedListModelBase &list)
{
    list.fetchMore(QModelIndex());
    ASSERT_TRUE(test_env::waitFor([&] { return !list.loadingMore(); }, 20000));
}

} // namespace test_env
