// The camera permission's states over a stand-in for the desktop's camera
// (this machine has none): what a read and a request give, and a camera
// allowed in the system's settings showing on the next read.
#include "utils/permissions/camera_permission.h"

#include "support/coro_wait.h"

#include <gtest/gtest.h>

namespace {

struct Camera {
    bool present = true;
    bool opens = true;
    int opened = 0;
    bool settingsOpened = false;
};

class StandInAccess : public CameraPermission::Access {
public:
    explicit StandInAccess(Camera &camera) : m_camera(camera) {}
    bool hasCamera() override { return m_camera.present; }
    QCoro::Task<bool> tryOpen() override
    {
        ++m_camera.opened;
        co_return m_camera.opens;
    }
    bool openSystemSettings() override { return m_camera.settingsOpened = true; }

private:
    Camera &m_camera;
};

using Status = CameraPermission::Status;

Status read(CameraPermission &permission) { return test_env::wait(permission.status()); }
Status ask(CameraPermission &permission) { return test_env::wait(permission.request()); }

} // namespace

TEST(CameraPermission, StatesOfTheDesktopCamera)
{
    struct Case {
        const char *what;
        bool present, opens;
        Status first, asked, after;
    };
    const Case cases[] = {
        {"no camera", false, true, Status::restricted, Status::restricted, Status::restricted},
        {"a camera that opens", true, true, Status::denied, Status::granted, Status::granted},
        {"a camera that will not open", true, false, Status::denied, Status::permanentlyDenied, Status::permanentlyDenied},
    };
    for (const Case &c : cases) {
        Camera camera{.present = c.present, .opens = c.opens};
        CameraPermission permission(std::make_unique<StandInAccess>(camera));
        EXPECT_EQ(read(permission), c.first) << c.what;
        EXPECT_EQ(camera.opened, 0) << c.what << ": reading before asking never touches the camera";
        EXPECT_EQ(ask(permission), c.asked) << c.what;
        EXPECT_EQ(read(permission), c.after) << c.what;
    }
}

TEST(CameraPermission, AllowedInTheSettingsShowsOnTheNextRead)
{
    Camera camera{.opens = false};
    CameraPermission permission(std::make_unique<StandInAccess>(camera));
    ASSERT_EQ(ask(permission), Status::permanentlyDenied);
    EXPECT_TRUE(permission.openSettings());
    EXPECT_TRUE(camera.settingsOpened);

    camera.opens = true;
    EXPECT_EQ(read(permission), Status::granted);
    const int opened = camera.opened;
    // Granted is kept: the scanner may be holding the camera by now.
    EXPECT_EQ(read(permission), Status::granted);
    EXPECT_EQ(ask(permission), Status::granted);
    EXPECT_EQ(camera.opened, opened);

    // Unplugged: nothing to grant.
    camera.present = false;
    EXPECT_EQ(read(permission), Status::restricted);
}
