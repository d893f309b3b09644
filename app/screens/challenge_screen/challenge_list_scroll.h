#pragma once

#include "core/models/paged_list_model.h"

// Follows the scrolling of a challenge list over its paged model: near the
// end the next page is asked for; after a further page failed, the same
// page is asked for again only as the student scrolls on towards the end,
// never by the list settling after the failure (that would retry in a loop).
class ChallengeListScroll {
public:
    void reset() { m_lastOffset = 0; }
    void scrolledTo(PagedListModelBase &list, qreal offset, qreal maxOffset)
    {
        const bool down = offset > m_lastOffset;
        m_lastOffset = offset;
        const qreal remaining = maxOffset - offset;
        if (!list.loadMoreFailed()) list.viewEndAt(remaining);
        else if (down && remaining < PagedListModelBase::nearEndPixels) list.retryLoadMore();
    }

private:
    qreal m_lastOffset = 0;
};
