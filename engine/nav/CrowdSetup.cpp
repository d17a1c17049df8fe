#include "engine/nav/CrowdSetup.h"

#include <DetourCrowd.h>

namespace engine::detail {

void ConfigureCrowd(dtCrowd& crowd) {
  // Medium sampling: a herd of animals rarely needs more, and 200 of them stay cheap.
  dtObstacleAvoidanceParams avoidance = *crowd.getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  crowd.setObstacleAvoidanceParams(0, &avoidance);
}

void DescribeCrowdAgent(dtCrowdAgentParams& params, float radius, float height, float speed,
                        float acceleration) {
  params = dtCrowdAgentParams{};
  params.radius = radius;
  params.height = height;
  params.maxSpeed = speed;
  params.maxAcceleration = acceleration;
  params.collisionQueryRange = radius * 12.0f;
  params.pathOptimizationRange = radius * 30.0f;
  // No separation steering: it holds agents short of a destination next to another agent,
  // where they hang in balance and never arrive. Avoidance and collisions keep them apart.
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
}

}  // namespace engine::detail
