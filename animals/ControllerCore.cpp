#include "animals/ControllerCore.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "kit/FPSPlayer.h"

namespace animals {
namespace {

constexpr float kStrikeTurn = 0.1f;
constexpr std::string_view kPlayerTag = "Player";

// The player the last animal to wake found; the next ones take it while it is still the active
// object tagged "Player" of their engine. Looking through every object for each animal made
// cost a spawner's batch of n animals n times the whole scene.
engine::Ref<engine::Object> knownPlayer;

engine::Object* ActivePlayer(engine::Engine& engine) {
  engine::Object* known = knownPlayer.Get();
  if (known && &known->GetEngine() == &engine && known->ActiveInHierarchy() &&
      known->CompareTag(kPlayerTag)) {
    return known;
  }
  knownPlayer = nullptr;
  for (engine::Object* object : engine.AllObjects()) {
    if (object->ActiveInHierarchy() && object->CompareTag(kPlayerTag)) {
      knownPlayer = object;
      return object;
    }
  }
  return nullptr;
}

float SquaredLength(glm::vec3 v) { return glm::dot(v, v); }

}  // namespace

void ControllerCore::Describe(engine::TypeBuilder<ControllerCore>& type) {
  type.Name("ControllerCore")
      .Field("anim", &ControllerCore::anim)
      .Field("navAgent", &ControllerCore::navAgent)
      .Field("walkSpeed", &ControllerCore::walkSpeed)
      .Field("runSpeed", &ControllerCore::runSpeed)
      .Field("chase_Distance", &ControllerCore::chase_Distance)
      .Field("current_Chase_Distance", &ControllerCore::current_Chase_Distance)
      .Field("attack_Distance", &ControllerCore::attack_Distance)
      .Field("chase_After_Attack_Distance", &ControllerCore::chase_After_Attack_Distance)
      .Field("patrol_Radius_Minimum", &ControllerCore::patrol_Radius_Minimum)
      .Field("patrol_Radius_max", &ControllerCore::patrol_Radius_max)
      .Field("patrol_for_this_time", &ControllerCore::patrol_for_this_time)
      .Field("patrol_Timer", &ControllerCore::patrol_Timer)
      .Field("wait_before_attack", &ControllerCore::wait_before_attack)
      .Field("attack_Timer", &ControllerCore::attack_Timer)
      .Field("Target", &ControllerCore::Target_)
      .Field("AttackPoint", &ControllerCore::AttackPoint)
      .Field("strikesStarted", &ControllerCore::strikesStarted)
      .Operation("Patrolll", &ControllerCore::Patrolll)
      .Operation("Chasee", &ControllerCore::Chasee)
      .Operation("Attack", &ControllerCore::Attack)
      .Operation("SetNewRandomDestination", &ControllerCore::SetNewRandomDestination)
      .Operation("TurnOnAttackPoint", &ControllerCore::TurnOnAttackPoint)
      .Operation("TurnOffAttackPoint", &ControllerCore::TurnOffAttackPoint);
}

void ControllerCore::Awake() {
  anim = GetComponent<engine::Animator>();
  navAgent = GetComponent<engine::NavMeshAgent>();
  // Looked up once: the player never changes during a level.
  Target_ = ActivePlayer(GetEngine());
}

// Overrides any state set beforehand. Both timers start full, so the first patrol destination and
// the first strike come without a wait. current_Chase_Distance keeps the starting chase distance
// for RestoreChaseDistance.
void ControllerCore::Start() {
  SetState(AnimalState::PATROL);
  patrol_Timer = patrol_for_this_time;
  attack_Timer = wait_before_attack;
  current_Chase_Distance = chase_Distance;
}

void ControllerCore::Update() {
  // With nobody to hunt the animal stays idle where it stands.
  if (!Target_) {
    return;
  }
  // Separate tests rather than else branches: the state is read again after each step, so an
  // animal can go from patrol through chase to attack in one frame. The ways back, attack to chase
  // and chase to patrol, take effect in the next frame.
  if (GetState() == AnimalState::PATROL) {
    Patrolll();
  }
  if (GetState() == AnimalState::CHASE) {
    Chasee();
  }
  if (GetState() == AnimalState::ATTACK) {
    Attack();
  }
}

// Needs a target: Update returns early without one, and Patrolll tests for it before calling.
// Height counts in the distance.
float ControllerCore::DistanceToTarget() const {
  return glm::distance(GetTransform().Position(), Target_->GetTransform().Position());
}

void ControllerCore::Patrolll() {
  if (navAgent) {
    // Attack leaves the agent stopped, so the moving states must release it.
    navAgent->isStopped = false;
    navAgent->speed = walkSpeed;
  }
  patrol_Timer += GetEngine().Time().DeltaTime();
  if (patrol_Timer > patrol_for_this_time) {
    SetNewRandomDestination();
    patrol_Timer = 0.0f;
  }
  if (anim) {
    anim->SetBool("walk", navAgent && SquaredLength(navAgent->Velocity()) > 0.0f);
  }
  if (Target_ && DistanceToTarget() <= chase_Distance) {
    if (anim) {
      anim->SetBool("walk", false);
    }
    SetState(AnimalState::CHASE);
  }
}

void ControllerCore::Chasee() {
  if (navAgent) {
    navAgent->isStopped = false;
    navAgent->speed = runSpeed;
    // Set again each frame because the player moves.
    navAgent->SetDestination(Target_->GetTransform().Position());
  }
  const bool moving = navAgent && SquaredLength(navAgent->Velocity()) > 0.0f;
  if (moving) {
    GetEngine().GetLog().Info("chase");
  }
  if (anim) {
    anim->SetBool("run", moving);
  }
  const float distance = DistanceToTarget();
  if (distance <= attack_Distance) {
    if (anim) {
      anim->SetBool("run", false);
      anim->SetBool("walk", false);
    }
    SetState(AnimalState::ATTACK);
  } else if (distance > chase_Distance) {
    if (anim) {
      anim->SetBool("run", false);
    }
    SetState(AnimalState::PATROL);
    // A full timer makes the next patrol step pick a new destination instead of walking on to the
    // player's last position.
    patrol_Timer = patrol_for_this_time;
  } else {
    // Still chasing: returning here keeps a changed chase distance in force until the chase ends.
    return;
  }
  RestoreChaseDistance();
}

void ControllerCore::RestoreChaseDistance() {
  if (chase_Distance != current_Chase_Distance) {
    chase_Distance = current_Chase_Distance;
  }
}

void ControllerCore::Attack() {
  if (navAgent) {
    navAgent->SetVelocity(glm::vec3(0.0f));
    navAgent->isStopped = true;
  }
  attack_Timer += GetEngine().Time().DeltaTime();
  if (attack_Timer > wait_before_attack) {
    if (anim) {
      anim->SetTrigger("Attack");
    }
    ++strikesStarted;
    windingUp_ = true;
    const glm::vec3 own = GetTransform().Position();
    const glm::vec3 target = Target_->GetTransform().Position();
    const glm::vec3 towards(target.x - own.x, 0.0f, target.z - own.z);
    if (SquaredLength(towards) > 0.0f) {
      engine::Transform& transform = GetTransform();
      transform.SetRotation(
          engine::Slerp(transform.Rotation(), engine::LookRotation(towards), kStrikeTurn));
    }
    attack_Timer = 0.0f;
  }
  if (DistanceToTarget() > attack_Distance + chase_After_Attack_Distance) {
    SetState(AnimalState::CHASE);
  }
}

void ControllerCore::SetNewRandomDestination() {
  engine::Random& random = GetEngine().GetRandom();
  const float radius = random.Range(patrol_Radius_Minimum, patrol_Radius_max);
  // The point lies within radius of the animal and the search reaches radius further, so with
  // radius 20 the destination can be up to 40 away.
  const glm::vec3 query = GetTransform().Position() + radius * random.InsideUnitSphere();
  const engine::NavMesh* navigation = GetEngine().Find<engine::NavMesh>();
  if (!navigation || !navAgent || radius <= 0.0f) {
    return;
  }
  // A miss keeps the previous destination rather than sending the animal to the query point.
  const engine::NavSample sample =
      navigation->SamplePosition(query, radius, engine::NavMesh::kAllAreas);
  if (sample.found) {
    navAgent->SetDestination(sample.position);
  }
}

void ControllerCore::TurnOnAttackPoint() {
  windingUp_ = false;
  if (AttackPoint) {
    AttackPoint->SetActive(true);
  }
  if (kit::FPSPlayer* player = kit::FPSPlayer::instance.Get()) {
    if (player->painFadeObj) {
      player->painFadeObj->SetActive(true);
    }
    if (player->PainSound) {
      player->PainSound->Play();
    }
  }
}

void ControllerCore::TurnOffAttackPoint() {
  windingUp_ = false;
  if (!AttackPoint || !AttackPoint->ActiveInHierarchy()) {
    return;
  }
  if (kit::FPSPlayer* player = kit::FPSPlayer::instance.Get()) {
    if (player->painFadeObj) {
      player->painFadeObj->SetActive(false);
    }
  }
  AttackPoint->SetActive(false);
}

}  // namespace animals
