// Every level's camera keeps its authored world rectangle in view at the screen's shape, and
// drags on the play area pan it.
#include <gtest/gtest.h>

#include "app/curbside/GameSession.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/Time.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "view/CameraDrag.h"
#include "view/CameraFitter.h"

namespace {

float FieldOfViewOnScreen(engine::Vec2 screen) {
  testing_support::TempFolder folder;
  std::string error;
  auto session = app::GameSession::Create(app::SessionOptions{1, folder.Path(), {}, 0}, &error);
  EXPECT_NE(session, nullptr) << error;
  if (!session) return 0.0f;
  session->World().GetSystem<engine::Display>().SetSize(screen);
  for (int i = 0; i < 5; ++i) session->World().Step(engine::kFixedStep);
  engine::Camera* camera = engine::Camera::Main(session->World());
  EXPECT_NE(camera, nullptr);
  if (camera == nullptr) return 0.0f;
  EXPECT_NE(camera->GetGameObject().GetComponent<view::CameraFitter>(), nullptr);
  EXPECT_NE(camera->GetGameObject().GetComponent<view::CameraDrag>(), nullptr);
  return camera->FieldOfView();
}

TEST(LevelCamera, ANarrowerPhoneSeesWiderAndAWideWindowKeepsTheHeight) {
  testing_support::LogCapture log;
  const float phone = FieldOfViewOnScreen(engine::Vec2(540, 960));
  EXPECT_NEAR(phone, 40.0f, 0.1f) << "the authored framing at 540x960";
  EXPECT_GT(FieldOfViewOnScreen(engine::Vec2(450, 975)), phone + 2.0f);
  EXPECT_NEAR(FieldOfViewOnScreen(engine::Vec2(1280, 720)), 40.0f, 0.1f) << "height-bound";
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
