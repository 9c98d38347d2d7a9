/*
 * Turns the pose of the current camera into the pose of the scene camera. setMode picks a camera
 * and starts two CameraBlends, one for position and one for target. update then advances that
 * camera, applies a drag, steps the blends, adds the explosion shake, keeps the result above the
 * ground and passes it to the scene node and, if enabled, the audio listener. While the blending
 * flag is set the blends run between fixed end points; after that each update restarts them
 * towards the camera's latest pose. The five built-in cameras are owned here, the placed one is
 * not.
 */
#include "Game/Camera/CameraManager.h"

#include <cmath>
#include <string>

#include "Core/Application.h"
#include "Game/Camera/AimCamera.h"
#include "Game/Camera/CameraMath.h"
#include "Game/Camera/FirstPersonCamera.h"
#include "Game/Camera/FollowCamera.h"
#include "Game/Camera/OnFootCamera.h"
#include "Game/Camera/VehicleCamera.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/TouchZone.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Weapon/Explosion.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/IDevice.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"

using lumora::core::vector3df;

namespace cameramanager
{
CameraManager* gCameraManager = nullptr;

constexpr float kSwitchBlendSeconds = 0.3f;
constexpr float kCatchUpSeconds = 0.1f;
// Compared with a squared horizontal distance, so the gap has to exceed about 54.8 units.
constexpr float kCatchUpSquaredDistance = 3000.0f;
constexpr float kSpecialGroupFloor = 25.0f;
constexpr float kGroundClearance = 50.0f;
constexpr float kOrbitMaxDegrees = 80.0f;
constexpr float kOrbitMinDegrees = 45.0f;

// Null without an application, a device or a scene manager of this concrete type; callers then
// keep to the stored camera node.
lumora::scene::CSceneManager* cameraManagerScenes()
{
	const Application* application = Application::GetInstance();
	lumora::IDevice* device = application != nullptr ? application->GetDevice() : nullptr;
	return device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr;
}

lumora::scene::ICameraSceneNode* cameraManagerAddSceneCamera(lumora::scene::CSceneManager& scenes)
{
	auto* node = dynamic_cast<lumora::scene::ICameraSceneNode*>(scenes.addSceneNode("camera", nullptr));
	if (node == nullptr)
	{
		auto* made = new lumora::scene::CCameraSceneNode(-1, vector3df(), vector3df(0.0f, 1.0f, 0.0f));
		scenes.getRootSceneNode()->addChild(made);
		// The node is still used after this drop, which relies on the root holding its own
		// reference from addChild.
		made->drop();
		node = made;
	}
	node->setPosition(vector3df(CameraManager::kStartEye[0], CameraManager::kStartEye[1], CameraManager::kStartEye[2]));
	node->setTarget(
		vector3df(CameraManager::kStartTarget[0], CameraManager::kStartTarget[1], CameraManager::kStartTarget[2]));
	node->updateAbsolutePosition(false);
	scenes.setActiveCamera(node);
	return node;
}

// An object of the player category that is not a Character counts as on foot.
bool isOnFootPlayer(const LevelObject* object)
{
	if (object == nullptr || object->getCategory() != Character::kPlayerCategory)
		return false;
	const auto* character = dynamic_cast<const Character*>(object);
	return character == nullptr || !character->isSeatedInVehicle();
}
} // namespace cameramanager

const char* const CameraManager::kModeNames[EM_COUNT] = {"on foot", "vehicle", "follow", "placed", "aim",
														 "first person"};

CameraManager* CameraManager::getInstance()
{
	// The pointer is set only after the constructor returns, so peekInstance still answers null
	// while the cameras are built and first activated here.
	if (cameramanager::gCameraManager == nullptr)
		cameramanager::gCameraManager = new CameraManager();
	return cameramanager::gCameraManager;
}

void CameraManager::destroyInstance()
{
	// The cameras go first, with the manager, and the ground tracker they share goes after them.
	delete cameramanager::gCameraManager;
	cameramanager::gCameraManager = nullptr;
	Camera::destroyGroundTracker();
}

CameraManager* CameraManager::peekInstance()
{
	return cameramanager::gCameraManager;
}

CameraManager::CameraManager()
{
	owned[EM_ON_FOOT] = new OnFootCamera();
	owned[EM_VEHICLE] = new VehicleCamera();
	owned[EM_FOLLOW] = new FollowCamera();
	owned[EM_AIM] = new AimCamera();
	owned[EM_FIRST_PERSON] = new FirstPersonCamera();
	// The owned cameras start out activated on no object, so their activate must accept null. The
	// EM_PLACED slot stays null and is skipped.
	for (Camera* kind : owned)
		if (kind != nullptr)
			kind->activate(nullptr, 0);
	if (lumora::scene::CSceneManager* scenes = cameramanager::cameraManagerScenes())
	{
		camera = scenes->getActiveCamera();
		if (camera == nullptr)
			camera = cameramanager::cameraManagerAddSceneCamera(*scenes);
	}
	setSceneCamera(camera);
}

void CameraManager::setSceneCamera(lumora::scene::ICameraSceneNode* node)
{
	camera = node;
	if (camera == nullptr)
		return;
	camera->setNearValue(kNear);
	camera->setFarValue(kFar);
	camera->setFOV(kFovRadians);
	// Z is the up axis, as it is for the ground heights and the listener.
	camera->setUpVector(vector3df(0.0f, 0.0f, 1.0f));
}

CameraManager::~CameraManager()
{
	for (Camera*& kind : owned)
	{
		delete kind;
		kind = nullptr;
	}
}

lumora::scene::ICameraSceneNode* CameraManager::getCamera()
{
	// Read again on each call, so a change of the scene's active camera is picked up; a stored
	// node lasts only while there is no scene manager.
	if (lumora::scene::CSceneManager* scenes = cameramanager::cameraManagerScenes())
		camera = scenes->getActiveCamera();
	return camera;
}

vector3df CameraManager::getPosition()
{
	// This is the camera's own position, without blend, shake or ground clearance, so during a
	// switch it differs from what the scene camera shows.
	if (current != nullptr && !sceneCameraHeld)
		return current->getPosition();
	lumora::scene::ICameraSceneNode* scene = getCamera();
	return scene != nullptr ? scene->getAbsolutePosition() : vector3df();
}

vector3df CameraManager::getTarget()
{
	if (current != nullptr && !sceneCameraHeld)
		return current->getTarget();
	lumora::scene::ICameraSceneNode* scene = getCamera();
	return scene != nullptr ? scene->getTarget() : vector3df();
}

const lumora::scene::SViewVolume* CameraManager::getViewFrustum()
{
	lumora::scene::ICameraSceneNode* scene = getCamera();
	return scene != nullptr ? &scene->getViewFrustum() : nullptr;
}

TouchZone* CameraManager::getTouchZone() const
{
	if (touchZoneOverride != nullptr)
		return touchZoneOverride;
	const CHudManager* hud = CHudManager::getInstance();
	return hud != nullptr ? hud->getTouchZone() : nullptr;
}

Camera* CameraManager::getCameraOfMode(int value) const
{
	if (value == EM_PLACED)
		return placed;
	return value >= 0 && value < EM_COUNT ? owned[value] : nullptr;
}

bool CameraManager::isCurrentMode(int value) const
{
	if (value < 0 || value >= EM_COUNT)
		return false;
	// Compares cameras rather than the stored mode, so it is false for EM_PLACED when no placed
	// camera is set.
	const Camera* kind = getCameraOfMode(value);
	return kind != nullptr && kind == current;
}

bool CameraManager::isCurrentCameraReady() const
{
	return current != nullptr && current->isReady();
}

void CameraManager::setMode(int newMode, LevelObject* target, float blend, int placement)
{
	if (TouchZone* zone = getTouchZone())
		zone->resetTouchState();
	dragEnded = false;
	// The mode is stored even when no camera is found for it. A number outside the enum keeps the
	// current camera and activates it again on the new target.
	mode = newMode;
	Camera* next = newMode >= 0 && newMode < EM_COUNT ? getCameraOfMode(newMode) : current;
	if (next == nullptr)
		return;
	Camera* previous = current;
	vector3df oldPosition, oldTarget;
	if (previous != nullptr)
	{
		// The old pose has to be read before activate: the next camera can be the same object, and
		// activate may move it.
		oldPosition = previous->getPosition();
		oldTarget = previous->getTarget();
		previous->onDeactivated();
	}
	current = next;
	current->activate(target, placement);
	// A blend of 0 still takes this path and finishes in the next update; only a negative time, or
	// having no previous camera, cuts at once.
	if (previous != nullptr && blend >= 0.0f)
	{
		positionBlend.restart(oldPosition, current->getPosition(), CameraBlend::kSwitch, blend);
		targetBlend.restart(oldTarget, current->getTarget(), CameraBlend::kSwitch, blend);
		blending = true;
		return;
	}
	if (lumora::scene::ICameraSceneNode* scene = getCamera())
	{
		scene->setPosition(current->getPosition());
		scene->setTarget(current->getTarget());
		scene->updateAbsolutePosition(false);
	}
	// Start and end are equal, so stepping these blends leaves the scene camera where the cut put
	// it, whatever the duration.
	positionBlend.restart(current->getPosition(), current->getPosition(), CameraBlend::kSwitch, blend);
	targetBlend.restart(current->getTarget(), current->getTarget(), CameraBlend::kSwitch, blend);
	current->onActivated();
}

// Needs a current camera and a freshly restarted positionBlend, whose ends it measures. Height is
// ignored, so a purely vertical gap gives 0 and is closed in one step.
float CameraManager::retargetDuration() const
{
	if (!cameramanager::isOnFootPlayer(current->getFollowed()))
		return 0.0f;
	const float dx = positionBlend.end.X - positionBlend.start.X;
	const float dy = positionBlend.end.Y - positionBlend.start.Y;
	return dx * dx + dy * dy > cameramanager::kCatchUpSquaredDistance ? cameramanager::kCatchUpSeconds : 0.0f;
}

// Starts from where the scene camera really stands, so a far gap shrinks over several updates.
// With a 60 unit gap, 3600 exceeds 3000 and the duration is 0.1 s; a 20 ms step covers 12 units.
// The remaining 48 give 2304, so the next update jumps to the end.
void CameraManager::retargetPositionBlend()
{
	lumora::scene::ICameraSceneNode* scene = getCamera();
	const vector3df from = scene != nullptr ? scene->getPosition() : positionBlend.current;
	positionBlend.restart(from, current->getPosition(), CameraBlend::kRetarget, 0.0f);
	positionBlend.duration = retargetDuration();
}

void CameraManager::retargetTargetBlend()
{
	lumora::scene::ICameraSceneNode* scene = getCamera();
	const vector3df from = scene != nullptr ? scene->getTarget() : targetBlend.current;
	// Must run after retargetPositionBlend, because the duration below comes from the position's
	// gap and not from the target's own.
	targetBlend.restart(from, current->getTarget(), CameraBlend::kRetarget, 0.0f);
	// The target follows at the position's pace.
	const float dx = positionBlend.end.X - positionBlend.start.X;
	const float dy = positionBlend.end.Y - positionBlend.start.Y;
	targetBlend.duration = cameramanager::isOnFootPlayer(current->getFollowed()) && dx * dx + dy * dy > cameramanager::kCatchUpSquaredDistance ? cameramanager::kCatchUpSeconds : 0.0f;
}

void CameraManager::update(int dtMs)
{
	if (current == nullptr)
		return;
	const float dt = static_cast<float>(dtMs) * 0.001f;
	current->update(dt);
	// A blend of no duration is complete before it is stepped: a switch with blend 0 activates at the
	// next update, as a cut does in its own call.
	if (blending && positionBlend.kind == CameraBlend::kSwitch && targetBlend.kind == CameraBlend::kSwitch &&
		(positionBlend.progress >= 1.0f || positionBlend.duration <= 0.0f) &&
		(targetBlend.progress >= 1.0f || targetBlend.duration <= 0.0f))
	{
		// Completion is noticed one update after the last step. With a 0.3 s switch and 200 ms
		// updates, progress goes to 0.67, then 1.33 cut to 1, and the third update activates the
		// camera.
		current->onActivated();
		blending = false;
	}
	// Runs before the retargeting, so the orbited pose is the one the blends head for in this same
	// update.
	applyDragOrbit(dtMs);
	if (!blending)
	{
		retargetPositionBlend();
		retargetTargetBlend();
	}
	positionBlend.step(dt);
	targetBlend.step(dt);
	const vector3df shake = Explosion::getShakeOffset(dtMs);
	lastShake = shake;
	// The height is taken under the current camera's own position, not under the blended one.
	const float ground = current->getGroundHeight(current->getPosition());
	// The shake is added before the height limits, so it cannot push the camera below them. On
	// ground at 100, a height of 120 becomes 150.
	vector3df p = positionBlend.current + shake;
	if (current->isInSpecialNavGroup() && p.Z < cameramanager::kSpecialGroupFloor)
		p.Z = cameramanager::kSpecialGroupFloor;
	else if ((mode == EM_ON_FOOT || mode == EM_VEHICLE) && p.Z - cameramanager::kGroundClearance < ground)
		p.Z = ground + cameramanager::kGroundClearance;
	lumora::scene::ICameraSceneNode* scene = getCamera();
	if (scene == nullptr)
		return;
	scene->setPosition(p);
	scene->setTarget(targetBlend.current + shake);
	scene->updateAbsolutePosition(false);
	if (!listenerEnabled)
		return;
	// Only the horizontal heading is used; looking straight up or down leaves it zero, and
	// normalize is skipped.
	vector3df forward = scene->getTarget() - scene->getPosition();
	forward.Z = 0.0f;
	if (forward.X != 0.0f || forward.Y != 0.0f)
		forward.normalize();
	// Sound is heard from the player's position but turned the way the camera looks; without a
	// player the camera's position serves.
	const LevelObject* player = Player::currentPlayer;
	const vector3df at = player != nullptr ? player->getPosition() : p;
	const float listenerAt[3] = {at.X, at.Y, at.Z};
	const float listenerForward[3] = {forward.X, forward.Y, forward.Z};
	const float up[3] = {0.0f, 0.0f, 1.0f};
	if (SoundManager* sounds = SoundManager::getInstance())
		sounds->setListener(listenerAt, listenerForward, up);
}

// Passes a drag on to the current camera's orbit. The end of a drag gets one extra call with a
// time of 0, after which the flag is cleared.
void CameraManager::applyDragOrbit(int dtMs)
{
	if (current == placed)
		return;
	const TouchZone* zone = getTouchZone();
	const bool touched = zone != nullptr && zone->isDragging();
	if (!touched && !dragEnded)
		return;
	vector3df forward2 = current->getTarget() - current->getPosition();
	forward2.Z = 0.0f;
	if (forward2.X != 0.0f || forward2.Y != 0.0f)
		forward2.normalize();
	// The horizontal view direction turned a quarter to the left: looking along (1, 0) gives the
	// axis (0, 1).
	vector3df axis(-forward2.Y, forward2.X, 0.0f);
	if (axis.X != 0.0f || axis.Y != 0.0f)
		axis.normalize();
	const LevelObject* object = current->getFollowed();
	const vector3df center = object != nullptr ? object->getPosition() : vector3df();
	const float distance = (current->getPosition() - center).getLength();
	const float dt = touched ? static_cast<float>(dtMs) * 0.001f : 0.0f;
	current->orbit(dt, center, distance, vector3df(0.0f, 0.0f, 1.0f), axis, cameramanager::kOrbitMaxDegrees, cameramanager::kOrbitMinDegrees);
	if (current == owned[EM_ON_FOOT] && object != nullptr)
	{
		vector3df v;
		current->getReferenceVector(v);
		// The reference vector is flattened and turned a quarter counter-clockwise, so (1, 0)
		// becomes (0, 1).
		if (auto* character = dynamic_cast<Character*>(current->getFollowed()))
			character->setAimPoint(vector3df(-v.Y, v.X, 0.0f));
	}
	dragEnded = false;
}

Camera* CameraManager::setCurrentCameraTarget(LevelObject* target)
{
	if (current == nullptr)
		return nullptr;
	current->setFollowed(target);
	return current;
}

LevelObject* CameraManager::getCurrentTargetObject() const
{
	return current != nullptr ? current->getFollowed() : nullptr;
}

void CameraManager::setZoom(float value)
{
	if (current != nullptr)
		current->setZoom(value);
}

void CameraManager::setFovDegrees(float degrees)
{
	if (lumora::scene::ICameraSceneNode* scene = getCamera())
		scene->setFOV(degrees * cameramath::kDegreesToRadians);
}

float CameraManager::getFovDegrees()
{
	const lumora::scene::ICameraSceneNode* scene = getCamera();
	return scene != nullptr ? scene->getFOV() * cameramath::kRadiansToDegrees : kStartFovDegrees;
}

void CameraManager::setRoll(float angle)
{
	lumora::scene::ICameraSceneNode* scene = getCamera();
	if (current == nullptr || scene == nullptr)
		return;
	vector3df dir = current->getTarget() - current->getPosition();
	// Without a view direction there is no axis to roll about, so the up vector goes back to plain
	// Z.
	if (dir.getLengthSQ() == 0.0f || angle == 0.0f)
	{
		scene->setUpVector(vector3df(0.0f, 0.0f, 1.0f));
		return;
	}
	dir.normalize();
	// The angle is in radians, and the rotation needs the unit direction made just above.
	scene->setUpVector(cameramath::rotateAbout(vector3df(0.0f, 0.0f, 1.0f), dir, angle));
}

void CameraManager::setSideView(bool flag)
{
	if (current == nullptr)
		return;
	const vector3df oldPosition = current->getPosition();
	const vector3df oldTarget = current->getTarget();
	current->setSideView(flag);
	positionBlend.restart(oldPosition, current->getPosition(), CameraBlend::kSwitch, cameramanager::kSwitchBlendSeconds);
	targetBlend.restart(oldTarget, current->getTarget(), CameraBlend::kSwitch, cameramanager::kSwitchBlendSeconds);
	blending = false;
	current->onActivated();
}

void CameraManager::frameObject(LevelObject* object)
{
	auto* onFoot = static_cast<OnFootCamera*>(owned[EM_ON_FOOT]);
	if (onFoot == nullptr)
		return;
	// Read before placeFacing moves the camera, or the blend would have no distance to cover.
	const vector3df oldPosition = onFoot->getPosition();
	const vector3df oldTarget = onFoot->getTarget();
	onFoot->placeFacing(object);
	positionBlend.restart(oldPosition, onFoot->getPosition(), CameraBlend::kSwitch, cameramanager::kSwitchBlendSeconds);
	targetBlend.restart(oldTarget, onFoot->getTarget(), CameraBlend::kSwitch, cameramanager::kSwitchBlendSeconds);
	blending = true;
}
