#include "platform/Application.h"
#include "platform/DataPaths.h"
#include "tests/support/RecordingServices.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Test discovery runs this binary without the test environment.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The program's own application class, so event delivery is guarded as
    // in the real program.
    plat::Application app(argc, argv);
    // A test that forgets its own fixture folder still finds an empty one
    // here, never the user's real data.
    QTemporaryDir emptyDataFolder;
    plat::DataPaths::setDataFolder(emptyDataFolder.path());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new testsupport::ServicesEnvironment);
    return RUN_ALL_TESTS();
}
