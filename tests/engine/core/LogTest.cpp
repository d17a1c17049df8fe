/*
 * Checks that a LogCapture records what is logged during its lifetime, and that the threshold
 * filters it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(Log, CaptureSeesLinesWhileItLivesAndThresholdDropsLowerLevels) {
  engine::Log log;
  log.Info("before");
  {
    engine::LogCapture capture(log);
    log.SetThreshold(engine::LogLevel::Info);
    log.Debug("noise");
    log.Info("level 3");
    log.Error("Game Over Fun");
    log.Info("level 3");
    // Four calls less the dropped Debug leave Info, Error, Info, so the error sits at index 1.
    EXPECT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Contains("Over"));
    EXPECT_FALSE(capture.Contains("before"));
    EXPECT_EQ(capture.Count("level 3"), 2);
    EXPECT_EQ(capture.Lines()[1].level, engine::LogLevel::Error);
  }
  log.Info("after the capture is gone: no crash");
}

}  // namespace
