#pragma once
/// How every crowd of the NavMesh module is set up; shared with the benchmarks so that the bare
/// crowd they measure against runs the very same settings.

class dtCrowd;
struct dtCrowdAgentParams;

namespace engine::detail {

/// Installs the avoidance settings the agents use (slot 0).
void ConfigureCrowd(dtCrowd& crowd);

/// Fills `params` for an agent of `radius` and `height` (metres) moving at up to `speed`
/// (metres per second) with `acceleration` (metres per second squared).
void DescribeCrowdAgent(dtCrowdAgentParams& params, float radius, float height, float speed,
                        float acceleration);

}  // namespace engine::detail
