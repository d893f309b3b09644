// After the program's own assembly every seam is filled, except the few
// that wait for their subsystem; those are listed by name, and a seam of that
// list that is filled fails too, so the list never outlives its reason.
#include "main/composition_root.h"
#include "network/token_source.h"
#include "support/program_fixture.h"

#include <QScopeGuard>
#include <QSet>

namespace seams_test {

class Seams : public program_fixture::ProgramTest {};

TEST_F(Seams, TheRealAssemblyFillsEverySeamButTheListedOnes)
{
    // The test process installs the token source at its start; the program
    // must do so on its own.
    const auto keepSource = qScopeGuard([previous = TokenSource::install(nullptr)] {
        if (!TokenSource::isInstalled()) TokenSource::install(previous);
    });
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const QSet<QString> waiting(composition_root::emptyOnPurpose().cbegin(),
                                composition_root::emptyOnPurpose().cend());
    QSet<QString> seen;
    for (const composition_root::Seam &seam : composition_root::seams()) {
        seen.insert(seam.name);
        if (waiting.contains(seam.name))
            EXPECT_FALSE(seam.filled) << seam.name.toStdString() << " is filled: take it off the waiting list";
        else
            EXPECT_TRUE(seam.filled) << seam.name.toStdString() << " is empty after the program's assembly";
    }
    for (const QString &name : waiting)
        EXPECT_TRUE(seen.contains(name)) << name.toStdString() << " is waiting but is no seam";
    EXPECT_GE(seen.size(), 30);
    // Hooks that once only tests set are seams too: installed here or waiting
    // on the list with their reason.
    for (const char *name : {"signIn.profile", "links.studyPlanBatches", "shell.downloadsBack", "glass.shaderErrors",
                             "haptics.feedbackSink", "push.tokenSource", "push.messaging",
                             "notifications.localNotifier"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(name))) << name << " is no seam";
}

TEST_F(Seams, ASingletonResetAndAssemblyLeaveTheSeamsAsTheProgramHasThem)
{
    // A test that reset the view model and the repository assembles again,
    // exactly like the program's start.
    ASSERT_NO_FATAL_FAILURE(startProgram());
    view.reset();
    app_entry::shutDown();
    resetProcessState();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    for (const composition_root::Seam &seam : composition_root::seams())
        if (!composition_root::emptyOnPurpose().contains(seam.name))
            EXPECT_TRUE(seam.filled) << seam.name.toStdString();
}

} // namespace seams_test
