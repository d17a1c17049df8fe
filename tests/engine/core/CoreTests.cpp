#include <gtest/gtest.h>
#include "engine/core/Engine.h"
TEST(Smoke, Builds) {}
