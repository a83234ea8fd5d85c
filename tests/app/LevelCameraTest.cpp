// Every level's camera keeps its authored world rectangle in view at the screen's shape, and
// drags on the play area pan it.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/Time.h"
#include "session/GameSession.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "view/CameraDrag.h"
#include "view/CameraFitter.h"

namespace {

// The camera's field of view at a screen size; `share` gets the height share of the screen
// the view is framed into (what the button column and the top bar leave free when wide).
float FieldOfViewOnScreen(engine::Vec2 screen, float* share = nullptr) {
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
  const auto& display = session->World().GetSystem<engine::Display>();
  if (share != nullptr) *share = display.ViewAreaMax().y - display.ViewAreaMin().y;
  return camera->FieldOfView();
}

TEST(LevelCamera, ANarrowerPhoneSeesWiderAndAWideWindowKeepsTheHeight) {
  testing_support::LogCapture log;
  float share = 0.0f;
  const float phone = FieldOfViewOnScreen(engine::Vec2(540, 960), &share);
  EXPECT_NEAR(phone, 40.0f, 0.1f) << "the authored framing at 540x960";
  EXPECT_EQ(share, 1.0f) << "upright the whole screen frames the level";
  EXPECT_GT(FieldOfViewOnScreen(engine::Vec2(450, 975)), phone + 2.0f);
  // Wide, height-bound: the authored height fills the part under the top bar.
  const float wide = FieldOfViewOnScreen(engine::Vec2(1280, 720), &share);
  ASSERT_LT(share, 1.0f);
  const float expected =
      2.0f * std::atan(std::tan(20.0f / 57.29578f) / share) * 57.29578f;
  EXPECT_NEAR(wide, expected, 0.1f) << "height-bound in the free part";
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
