#pragma once

#include <QList>

// Moving through a paper's sections, the quiz's and the solutions' alike.
namespace challenge_walk {

// The first section from `from` on, going by `step` (1 or -1), whose count
// of questions is above 0; -1 for none. A section without questions cannot
// be shown, so it is passed over rather than becoming a dead end.
inline int sectionWithQuestions(const QList<int> &counts, int from, int step)
{
    for (int s = from; s >= 0 && s < counts.size(); s += step)
        if (counts[s] > 0) return s;
    return -1;
}

} // namespace challenge_walk
