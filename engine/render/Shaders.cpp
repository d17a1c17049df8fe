#include "engine/render/Shaders.h"

namespace engine::shaders {

const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColour;
layout(location = 3) in float aNode;
#ifdef INSTANCED
layout(location = 4) in vec4 aInstance0;
layout(location = 5) in vec4 aInstance1;
layout(location = 6) in vec4 aInstance2;
layout(location = 7) in vec4 aInstance3;
#endif
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform bool uPosed;
uniform mat4 uNodes[48];
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec3 vColour;
out vec3 vWorld;
out vec4 vShadow;
// The cofactor matrix: the inverse transpose times the determinant, so normals stay square to
// surfaces under uneven scales (the rocks); the fragment normalizes away the length.
mat3 NormalMatrix(mat3 m) {
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  return dot(m[0], cofactor[0]) < 0.0 ? -cofactor : cofactor;
}
void main() {
#ifdef INSTANCED
  mat4 model = mat4(aInstance0, aInstance1, aInstance2, aInstance3);
#else
  mat4 model = uPosed ? uModel * uNodes[int(aNode + 0.5)] : uModel;
#endif
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = NormalMatrix(mat3(model)) * aNormal;
  vColour = aColour;
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProjection * world;
}
)";

// Shadow bias grows from 0.0015 facing the sun to 0.0045 at grazing angles, so surfaces don't
// shadow themselves; points outside the map count as lit. Fog is smoothed: with a range of 60 to
// 420, distance 150 gives t = 0.25 and fog of about 0.16. Additive surfaces fade to black, since
// adding fog colour would brighten the haze behind them.
const char* const kSurfaceFragment = R"(
in vec3 vNormal;
in vec3 vColour;
in vec3 vWorld;
in vec4 vShadow;
out vec4 fragColour;
uniform vec3 uTint;
uniform float uAlpha;
uniform int uShading;  // 0 lit, 1 unlit, 2 additive
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColour;
uniform vec3 uSkyColour;
uniform vec3 uGroundColour;
uniform vec3 uFogColour;
uniform vec2 uFog;  // start, end in metres; end <= start: no fog
uniform vec3 uEye;
uniform bool uShadows;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;

float SunVisible(float slope) {
  if (!uShadows) {
    return 1.0;
  }
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
    return 1.0;
  }
  float bias = 0.0015 + 0.003 * (1.0 - slope);
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z - bias));
    }
  }
  return sum / 9.0;
}

float FogAmount() {
  if (uFog.y <= uFog.x) {
    return 0.0;
  }
  float distance = length(vWorld - uEye);
  float t = clamp((distance - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

void main() {
  vec3 base = vColour * uTint;
  float fog = FogAmount();
  if (uShading == 2) {
    fragColour = vec4(base * uAlpha * (1.0 - fog), 1.0);
    return;
  }
  vec3 colour = base;
  if (uShading == 0) {
    vec3 n = normalize(vNormal);
    float facing = dot(n, uSunDirection);
    float direct = max(facing, 0.0) * SunVisible(max(facing, 0.0));
    vec3 ambient = mix(uGroundColour, uSkyColour, n.y * 0.5 + 0.5);
    colour = base * (ambient + uSunColour * direct);
  }
  fragColour = vec4(mix(colour, uFogColour, fog), 1.0);
}
)";

// Depth comes from gl_Position, so the colour is only a placeholder.
const char* const kDepthFragment = R"(
out vec4 fragColour;
void main() {
  fragColour = vec4(1.0);
}
)";

// Needs no vertex buffer: IDs 0, 1, 2 give clip corners (-1,-1), (3,-1), (-1,3). Depth lands on
// the far plane, so a depth test against a buffer cleared to 1.0 must accept equal values.
const char* const kScreenVertex = R"(
out vec2 vClip;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vClip = corner * 2.0 - 1.0;
  gl_Position = vec4(vClip, 1.0, 1.0);
}
)";

// Subtracting the unprojected near point from the far one cancels the eye position, leaving the
// view direction. Ground colour is full once `up` reaches -0.25.
const char* const kSkyFragment = R"(
in vec2 vClip;
out vec4 fragColour;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
void main() {
  vec4 nearPoint = uInverseViewProjection * vec4(vClip, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
  vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  float up = direction.y;
  vec3 colour = up >= 0.0 ? mix(uHorizon, uZenith, pow(up, 0.6))
                          : mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
  float toSun = max(dot(direction, uSunDirection), 0.0);
  colour += uSunColour * (pow(toSun, 900.0) * 2.0 + pow(toSun, 12.0) * 0.25);
  fragColour = vec4(colour, 1.0);
}
)";

// Pixel origin is bottom-left: on an 800-wide screen, x = 200 maps to -0.5.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// White texels leave the vertex colour unchanged, so plain quads share this shader.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
uniform sampler2D uAtlas;
void main() {
  fragColour = vColour * texture(uAtlas, vUv);
}
)";

}  // namespace engine::shaders
