// Cover: the search for a cover edge round the character in the physics world, the segment and
// edge tests, and taking and leaving the cover pose.

#include <cmath>
#include <vector>

#include "Game/Camera/CameraManager.h"
#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/CharacterRecords.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/Weapon/Weapon.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "Game/Characters/Character.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/os/Printer.h"
#include "physics/b2Body.h"
#include "physics/b2CircleShape.h"
#include "physics/b2Collision.h"
#include "physics/b2PolygonShape.h"
#include "physics/b2Shape.h"
#include "physics/b2World.h"

namespace charactercover
{
//! Half size of the searched square (physics units: 350 world units).
constexpr float kSearchHalfSize = 3.5f;
// Size of the result buffer and the limit given to the query; shapes beyond it are not considered.
constexpr int kMaxShapes = 100;
//! How far above or below the character a cover may stand (inclusive).
constexpr float kHeightReach = 50.0f;
//! The cover point stands this far in front of the surface.
constexpr float kStandOff = 30.0f;
//! The fastest a parked vehicle may move and still shelter the player.
constexpr float kParkedSpeed = 1.0f;
//! Clips during which the cover pose is still being entered or moved along.
constexpr int kCoverClips[] = {86, 166, 168, 84, 121, 128, 129};
constexpr int kSideEnterClip = 127;
constexpr int kCoverCameraFirst = 4;
constexpr int kCoverCameraCircle = 5;
constexpr float kCoverCameraBlend = 0.3f;
constexpr float kSightLift = 50.0f;
constexpr float kFarCoverFactor = 1.5f;
constexpr float kPi = 3.14159265f;
constexpr int kReloadClip = 121;
constexpr int kStepClip = 1;
constexpr int kCoverBlendMs = 125;
constexpr std::int32_t kAimSettleMs = 300;
constexpr float kFastSlideBase = 0.75000006f;
constexpr float kFastSlideRange = 0.24999994f;
constexpr float kSlowSlideBase = 0.3f;
constexpr float kSlowSlideRange = 2.2f;
//! Pushing into the cover (within 20 degrees) and pulling away from it.
constexpr float kIntoCover = 0.9396926f;
constexpr float kOutOfCover = 0.9396926745f;
constexpr float kFacingCover = 0.707f;
constexpr float kLowestVault = 40.0f;
constexpr float kHighestVault = 110.0f;
constexpr float kVaultHeight = 90.0f;
constexpr float kSquareOn = 0.15f;
constexpr float kVaultSquareOn = 1.1f;
constexpr float kOverRayLift = 120.0f;
constexpr float kBeyondRayLift = 60.0f;
constexpr float kProbeLength = 160.0f;
constexpr float kClearRaySq = 6400.0f;
constexpr float kLandingRay[3] = {30.0f, 0.0f, -120.0f};

// One list for all characters, created on first use. setCoverMaterialKinds fills it and
// isUsableCover reads it.
std::vector<std::int32_t>& materialKinds()
{
	static std::vector<std::int32_t> kinds;
	return kinds;
}

bool playsCoverClip(const CharacterAnimation& animation)
{
	for (int clip : kCoverClips)
		if (animation.isPlaying(clip))
			return true;
	return false;
}

// The mark sits on the body's record, so it covers every shape of that body. updateCover passes
// over marked bodies unless the character is already in cover, which lets it keep finding its own.
void markOccupied(physics::b2Shape* shape, bool occupied)
{
	if (shape == nullptr || shape->GetBody() == nullptr)
		return;
	if (auto* record = static_cast<PhysicsBodyData*>(shape->GetBody()->GetUserData()))
		record->flag = occupied ? 1 : 0;
}

//! Where a segment test aims when it does not keep the end: a polygon's body origin, a circle's
//! centre in the world.
physics::b2Vec2 shapeOrigin(physics::b2Shape* shape)
{
	physics::b2Body* body = shape->GetBody();
	if (shape->GetType() == physics::e_circleShape)
		return body->GetWorldPoint(static_cast<physics::b2CircleShape*>(shape)->GetLocalPosition());
	return body->GetPosition();
}
constexpr std::uint32_t kSearchColour = 0xff9314ff;
constexpr std::uint32_t kEdgeHitColour = 0xff0000ff;
constexpr std::uint32_t kWhite = 0xffffffff;
constexpr float kNormalLength = 100.0f;
constexpr float kPointBox = 10.0f;

//! A candidate the search accepted: its shape, the tested segment, a box at the cover point and
//! the normal.
void drawCandidate(physics::b2Shape* shape, const float segment[4], float px, float py, const float normal[2], float z)
{
	GS3DStuff::DebugDrawShape(shape, kWhite);
	GS3DStuff::DebugDrawLine2D(segment[0], segment[1], segment[2], segment[3], z + kSightLift, kWhite);
	const lumora::core::vector3df point(px, py, z);
	GS3DStuff::DebugDrawBoxAt(point, kSightLift, kPointBox, kWhite);
	GS3DStuff::DebugDrawLine(point, point + lumora::core::vector3df(normal[0], normal[1], 0.0f) * kNormalLength, kWhite);
}

//! The vector turned about the vertical axis by the angle (radians).
lumora::core::vector3df turnAboutVertical(const lumora::core::vector3df& v, float radians)
{
	// A positive angle turns X towards Y: (1, 0) by a quarter turn gives (0, 1). Z is kept.
	const float c = std::cos(radians), sn = std::sin(radians);
	return lumora::core::vector3df(v.X * c - v.Y * sn, v.X * sn + v.Y * c, v.Z);
}

//! The normalised direction from the scene camera to its target; the fallback without a camera.
lumora::core::vector3df cameraViewDirection(lumora::scene::ISceneNode* node, const lumora::core::vector3df& fallback)
{
	lumora::scene::CSceneManager* scene = node != nullptr ? node->getSceneManager() : nullptr;
	const lumora::scene::ICameraSceneNode* camera = scene != nullptr ? scene->getActiveCamera() : nullptr;
	if (camera == nullptr)
		return fallback;
	lumora::core::vector3df d = camera->getTarget() - camera->getAbsolutePosition();
	// A camera standing on its target, or with values that aren't finite, has no usable direction.
	if (d.getLengthSQ() == 0.0f || !std::isfinite(d.getLengthSQ()))
		return fallback;
	return d.normalize();
}
} // namespace charactercover

void Character::setCoverMaterialKinds(const std::int32_t* kinds, int count)
{
	// A null pointer or a count of zero or less empties the list, after which no body without an
	// owner counts as cover.
	charactercover::materialKinds().assign(kinds, kinds + (kinds != nullptr && count > 0 ? count : 0));
}

// Tests a segment in physics units against one shape. Answers the hit edge's index for a polygon,
// -2 for a circle and -1 for a miss or an unusable shape; coverEdge stores the same codes. The
// segment is also an output: the end and start may be rewritten, and callers compute the hit point
// from the changed values. On a miss, fraction and normal are left untouched.
int Character::coverSegmentTest(physics::b2Shape* shape, float segment[4], bool keepEnd, bool mirror, float* fraction,
								float* normal)
{
	if (shape == nullptr || shape->GetBody() == nullptr)
		return -1;
	const physics::b2ShapeType type = shape->GetType();
	if (type != physics::e_polygonShape && type != physics::e_circleShape)
		return -1;
	if (!keepEnd)
	{
		const physics::b2Vec2 end = charactercover::shapeOrigin(shape);
		segment[2] = end.x;
		segment[3] = end.y;
	}
	// Reflects the start through the end so the ray comes from the far side: start (0, 0) with end
	// (2, 1) becomes start (4, 2). With a target's position as the start, the surface hit is the
	// one turned away from the target.
	if (mirror)
	{
		segment[0] += 2.0f * (segment[2] - segment[0]);
		segment[1] += 2.0f * (segment[3] - segment[1]);
	}
	physics::b2Segment s;
	s.p1.Set(segment[0], segment[1]);
	s.p2.Set(segment[2], segment[3]);
	float t = 0.0f;
	physics::b2Vec2 n(0.0f, 0.0f);
	int answer = -1;
	if (type == physics::e_polygonShape)
		answer = GS3DStuff::RayCastPolygon(shape, shape->GetBody()->GetXForm(), &t, &n, s, 1.0f);
	else if (shape->TestSegment(shape->GetBody()->GetXForm(), &t, &n, s, 1.0f) != physics::e_missCollide)
		answer = -2;
	if (answer != -1)
	{
		if (fraction != nullptr)
			*fraction = t;
		if (normal != nullptr)
		{
			normal[0] = n.x;
			normal[1] = n.y;
		}
	}
	return answer;
}

// A body without an owner is judged by its level material, an owned one by the owner's 0x2000
// flag. A vehicle shelters only the player category, and only while it has health left and is
// nearly still.
bool Character::isUsableCover(physics::b2Body* candidate)
{
	auto* record = static_cast<PhysicsBodyData*>(candidate->GetUserData());
	if (record == nullptr)
		return false;
	LevelObject* owner = record->owner;
	if (owner == nullptr)
	{
		// The record's material index picks the level's material; kinds 4 and 5 are cover.
		const std::vector<std::int32_t>& kinds = charactercover::materialKinds();
		const std::int32_t index = record->segment;
		if (index < 0 || static_cast<std::size_t>(index) >= kinds.size())
			return false;
		return kinds[static_cast<std::size_t>(index)] == 4 || kinds[static_cast<std::size_t>(index)] == 5;
	}
	if ((owner->getFlags() & 0x2000) == 0)
		return false;
	if (!owner->isVehicle())
		return true;
	if (!isPlayerCategory())
		return false;
	return owner->getHealth() > 0 && owner->getSpeed() <= charactercover::kParkedSpeed;
}

// Searches the shapes round the character and keeps the nearest usable surface in the cover
// fields. An NPC already in cover doesn't search again; it only drops a side request once the
// cover no longer reaches that far. Characters of the player category also enter or leave cover
// from here.
void Character::updateCover()
{
	if (!isPlayerCategory() && isInCover())
	{
		if (coverSideRequest != 0 && !coverEdgeTest(coverSideRequest == 1 ? 1 : 0))
			coverSideRequest = 0;
		return;
	}
	physics::b2Body* own = getPhysicsBody();
	physics::b2World* world = PhysicAttributes::world();
	if (own == nullptr || world == nullptr)
		return;

	const physics::b2Vec2 at = own->GetPosition();
	physics::b2AABB box;
	box.lowerBound.Set(at.x - charactercover::kSearchHalfSize, at.y - charactercover::kSearchHalfSize);
	box.upperBound.Set(at.x + charactercover::kSearchHalfSize, at.y + charactercover::kSearchHalfSize);
	physics::b2Shape* shapes[charactercover::kMaxShapes];
	const int found = world->Query(box, shapes, charactercover::kMaxShapes);
	const bool drawing = isPlayerCategory() ? debugPlayerCover : debugNPCCover;
	if (drawing)
		GS3DStuff::DebugDrawAABB(box, charactercover::kSearchColour);

	physics::b2Shape* best = nullptr;
	float bestDistance = 0.0f;
	float bestEnd[2] = {0.0f, 0.0f};
	float bestNormal[2] = {0.0f, 0.0f};
	float bestPoint[2] = {0.0f, 0.0f};
	int bestEdge = -1;
	const lumora::core::vector3df here = getPosition();
	const bool seeksAwayFromTarget = !isPlayerCategory() && target != nullptr && !isInCover();
	// One of the shapes found is normally the character's own disc, at the centre of the box, so
	// fewer than two leave nothing to test.
	for (int i = 0; found >= 2 && i < found; ++i)
	{
		physics::b2Shape* shape = shapes[i];
		physics::b2Body* candidate = shape->GetBody();
		if (candidate == own || shape->IsSensor())
			continue;
		auto* record = static_cast<PhysicsBodyData*>(candidate->GetUserData());
		if (record == nullptr || (record->flag != 0 && !isInCover()))
			continue;
		const float height = record->owner != nullptr ? record->owner->getPosition().Z : record->bottom;
		if (std::fabs(here.Z - height) > charactercover::kHeightReach)
			continue;
		if (!isUsableCover(candidate))
			continue;

		// The end matters only while cover is active. Otherwise coverSegmentTest replaces it with
		// the shape's origin, so the ray runs from the character towards the shape.
		float segment[4] = {at.x, at.y, coverAimPoint[0], coverAimPoint[1]};
		if (seeksAwayFromTarget)
		{
			// An NPC looking for cover from a target casts from the target's side, mirrored, to
			// reach the sheltered surface. Without a target body, the world position is converted
			// to physics units.
			physics::b2Body* targetBody = target->getPhysicsBody();
			const physics::b2Vec2 from =
				targetBody != nullptr ? targetBody->GetPosition() : physics::b2Vec2(target->getPosition().X / 100.0f, target->getPosition().Y / 100.0f);
			segment[0] = from.x;
			segment[1] = from.y;
		}
		float fraction = 0.0f;
		float normal[2] = {0.0f, 0.0f};
		const int edge = coverSegmentTest(shape, segment, coverActive != 0, seeksAwayFromTarget, &fraction, normal);
		if (edge == -1)
			continue;
		// The hit point in world units. The distance is measured from the character even when the
		// ray started at its target.
		const float px = (segment[0] + (segment[2] - segment[0]) * fraction) * 100.0f;
		const float py = (segment[1] + (segment[3] - segment[1]) * fraction) * 100.0f;
		const float dx = here.X - px, dy = here.Y - py;
		const float distance = dx * dx + dy * dy;
		if (drawing)
			charactercover::drawCandidate(shape, segment, px, py, normal, here.Z);
		// Ties keep the shape the query gave first.
		if (best == nullptr || distance < bestDistance)
		{
			best = shape;
			bestDistance = distance;
			bestEdge = edge;
			bestEnd[0] = segment[2];
			bestEnd[1] = segment[3];
			bestNormal[0] = normal[0];
			bestNormal[1] = normal[1];
			bestPoint[0] = px;
			bestPoint[1] = py;
		}
	}

	if (best == nullptr)
	{
		// The mark must be taken off here: coverActive and coverShape are cleared next, and
		// leaveCover could then no longer find the shape.
		if (coverActive != 0 && coverShape != nullptr)
			charactercover::markOccupied(coverShape, false);
		coverActive = 0;
		coverDirty = 1;
		coverPeekSide = 0;
		coverSlideFlip = 0;
		coverShape = nullptr;
		coverPeekCount = 4;
		coverEdge = -1;
		coverSlideDot = 0.0f;
		if (isPlayerCategory())
			leaveCover();
		return;
	}

	coverShape = best;
	coverAimPoint[0] = bestEnd[0];
	coverAimPoint[1] = bestEnd[1];
	coverNormal.set(bestNormal[0], bestNormal[1], 0.0f);
	// The standing point lies 30 units out along the normal: a hit at (200, 100) with normal (-1,
	// 0) gives (170, 100).
	coverPoint.set(bestPoint[0] + bestNormal[0] * charactercover::kStandOff, bestPoint[1] + bestNormal[1] * charactercover::kStandOff, 0.0f);
	if (best->GetType() == physics::e_polygonShape && bestEdge != coverEdge)
	{
		const auto* polygon = static_cast<const physics::b2PolygonShape*>(best);
		const physics::b2Vec2* v = polygon->GetVertices();
		const int count = polygon->GetVertexCount();
		if (bestEdge >= 0 && bestEdge < count)
		{
			const physics::b2Vec2 a = v[bestEdge];
			const physics::b2Vec2 b = v[(bestEdge + 1) % count];
			const float ex = b.x - a.x, ey = b.y - a.y;
			// On a new edge the aim point moves behind that edge's middle, half an edge length
			// into the polygon, whose vertices run counter-clockwise. For a = (0, 0) and b = (2,
			// 0) it is (1, 1). Later rays keep this end while cover is active, so the hit follows
			// the character along the surface.
			const physics::b2Vec2 inside(0.5f * (a.x + b.x) - 0.5f * ey, 0.5f * (a.y + b.y) + 0.5f * ex);
			const physics::b2Vec2 world = best->GetBody()->GetWorldPoint(inside);
			coverAimPoint[0] = world.x;
			coverAimPoint[1] = world.y;
		}
		// A new edge restarts the peek steps, except when coming from a circle that had not
		// flipped.
		if (coverActive != 0 && (coverEdge != -2 || coverSlideFlip != 0))
		{
			coverPeekSide = 0;
			coverSlideFlip = 0;
			coverPeekCount = 0;
		}
	}
	else if (best->GetType() == physics::e_circleShape && coverActive != 0)
	{
		// A circle has no edges, so progress round it is measured by how far the normal has turned
		// from a stored one. The first flip comes at a dot product of 0.7, about 46 degrees; each
		// later one needs 90 degrees, as the limit then drops to 0.
		if (coverEdge != -2)
		{
			coverSlideStart = coverNormal;
			coverSlideDot = 0.7f;
			coverPeekSide = 1;
			coverSlideFlip = 0;
		}
		if (coverPeekCount > 1 && coverSlideStart.dotProduct(coverNormal) <= coverSlideDot)
		{
			coverPeekCount = 0;
			coverSlideStart = coverNormal;
			coverSlideDot = 0.0f;
			coverSlideFlip = coverSlideFlip != 0 ? 0 : 1;
		}
	}
	coverFound = 1;
	coverEdge = bestEdge;
	// Other characters only have the result stored here; the pose is not taken for them.
	if (isPlayerCategory())
		takeCover();
}

// Tells whether the cover still stands one physics unit (100 world units) to the given side. The
// start is shifted along the surface and the ray runs against the normal: with normal (0, 1), side
// 1 starts at p + (1, 0) and ends near p + (1, -1). False without a body or a cover shape.
bool Character::coverEdgeTest(int side)
{
	physics::b2Body* own = getPhysicsBody();
	if (own == nullptr)
		return false;
	const physics::b2Vec2 p = own->GetPosition();
	const float ox = side == 1 ? coverNormal.Y : -coverNormal.Y;
	const float oy = side == 1 ? -coverNormal.X : coverNormal.X;
	float segment[4] = {p.x + ox, p.y + oy, 0.0f, 0.0f};
	segment[2] = segment[0] - coverNormal.X + 0.001f * ox;
	segment[3] = segment[1] - coverNormal.Y + 0.001f * oy;
	const bool holds = coverSegmentTest(coverShape, segment, coverActive != 0, false) != -1;
	if (debugNPCCover)
		GS3DStuff::DebugDrawLine2D(segment[0], segment[1], segment[2], segment[3], getPosition().Z + charactercover::kSightLift,
								   holds ? charactercover::kEdgeHitColour : charactercover::kWhite);
	return holds;
}

// Runs on every successful search. The state changes once, on entry; the rest asks for the pose
// clip until one of the cover clips is playing.
void Character::takeCover()
{
	if (firePending != 0 || isBusyExternally())
		return;
	if (coverState != kInCover)
	{
		climbing = 0;
		climbHigh = 0;
		climbLow = 0;
		climbSpecial = 0;
		coverState = kInCover;
		coverActive = 1;
		// Forgetting the edge makes the next search treat it as new, which sets the aim point or
		// the circle's starting normal now that cover is active.
		coverEdge = -1;
		coverDirty = 1;
		applyCoverWeaponSets();
		playLocomotion(0.0f, true);
		charactercover::markOccupied(coverShape, true);
	}
	if (charactercover::playsCoverClip(animation))
		return;
	coverFound = 1;
	coverShotPending = 1;
	const bool entering = animation.isPlaying(charactercover::kSideEnterClip);
	if (coverSide != 0)
	{
		if ((entering && !animation.isBaseLayerDone()) || fireHeld != 0)
			return;
		playAnimation(128, 1.0f, 1, 1, 125);
		playAnimation(84, 1.0f, 1, 1, 125);
	}
	else
	{
		if (entering && !animation.isBaseLayerDone())
			return;
		playAnimation(86, 1.0f, 1, 1, 125);
	}
}

// Ends the pose and frees the mark but keeps coverShape and coverSide, which releaseCover clears.
// Does nothing when not in cover.
void Character::leaveCover()
{
	if (coverState == 0)
		return;
	stopAttackAndResetFireTime();
	if (coverSide != 0)
		rotateModelBy(180.0f);
	playLocomotion(0.0f, true);
	// Must be cleared before applyCoverWeaponSets, which picks the sets by coverState. Locomotion
	// is then played again from the changed table.
	coverState = 0;
	coverShotPending = 0;
	applyCoverWeaponSets();
	playLocomotion(0.0f, true);
	if (coverActive != 0 && coverShape != nullptr)
		charactercover::markOccupied(coverShape, false);
	coverActive = 0;
}

void Character::faceCover()
{
	turnTowards(getPosition() - coverNormal, false);
	// The count steps 0, 1, 2 and then rests. The camera changes only on the call that finds 1, so
	// once after each reset to 0; the value 4 set when cover is lost keeps it from changing.
	if (coverPeekCount > 1)
		return;
	if (isPlayerCategory() && isInCover() && coverPeekCount == 1)
		// The cover views are the on-foot camera's placements 4 and 5, not the aim and first-person modes.
		CameraManager::getInstance()->setMode(CameraManager::EM_ON_FOOT, this, charactercover::kCoverCameraBlend,
											  coverPeekSide != 0 ? charactercover::kCoverCameraCircle : charactercover::kCoverCameraFirst);
	++coverPeekCount;
}

// Clears the cover fields without touching clips or weapon sets, so a character still in the pose
// needs leaveCover first. The mark is freed before the shape pointer is dropped.
void Character::releaseCover()
{
	if (coverActive != 0 && coverShape != nullptr)
		charactercover::markOccupied(coverShape, false);
	coverActive = 0;
	coverFound = 0;
	coverSide = 0;
	coverDirty = 1;
	coverPeekSide = 0;
	coverSlideFlip = 0;
	coverPeekCount = 4;
	coverEdge = -1;
	coverSlideDot = 0.0f;
	coverShape = nullptr;
	coverState = 0;
	coverVisible = 0;
	coverSideRequest = 0;
}

bool Character::coverClipPlaying() const
{
	return charactercover::playsCoverClip(animation);
}

void Character::updateCoverVisibility()
{
	if (target == nullptr)
		return;
	const lumora::core::vector3df lift(0.0f, 0.0f, charactercover::kSightLift);
	const lumora::core::vector3df from = getPosition() + lift;
	const lumora::core::vector3df to = target->getPosition() + lift;
	physics::b2Shape* first = nullptr;
	lumora::core::vector3df hit;
	const int missed = castRay(from, to - from, false, true, false, &hit, nullptr, &first, nullptr);
	// Set to 1 when the first thing between the character and its target is its own cover, so when
	// the cover blocks the line. castRay answers 0 for a hit.
	coverVisible = missed == 0 && first != nullptr && first == coverShape ? 1 : 0;
}

bool Character::leaveCoverWhenFar()
{
	if (coverShape == nullptr || isPlayer())
		return false;
	Character* player = playerCharacter();
	// A profile of zeros (none loaded) gives no far distance: nothing is far then.
	const float far = charactercover::kFarCoverFactor * static_cast<float>(gPerformanceProfile.perfFarHighRes);
	// Compares squares: a far distance of 2000 makes the limit 3000, so the player must be more
	// than 9000000 squared units away.
	if (player == nullptr || !(far > 0.0f) || squaredDistanceTo(player) <= far * far)
		return false;
	// leaveCover has to run before releaseCover, which zeroes the state leaveCover tests.
	leaveCover();
	aiFlags &= ~kAiProperty112;
	releaseCover();
	coverWanted = 0;
	return true;
}

void Character::applyCoverWeaponSets()
{
	AnimationManager* manager = AnimationManager::getInstance();
	if (manager == nullptr)
		return;
	SWeaponAnimationSets sets;
	if (weapon != nullptr)
	{
		sets.stanceSet = weapon->getStanceAnimSet();
		sets.standardSet = weapon->getStandardAnimSet();
		sets.coverSet = weapon->getCoverAnimSet();
	}
	// The result depends on coverState and stance, so this has to be called after either changes.
	// Without a weapon the default sets are applied.
	manager->applyWeaponSets(animation.table, animation.setIndex, sets, coverState, stance);
}

void Character::updateCoverSide(float angle)
{
	// The cover normal and the view are frozen until coverDirty is set again, so a camera turning
	// during a slide doesn't swap the side.
	if (coverDirty != 0)
	{
		coverDirSnapshot = coverNormal;
		viewDirSnapshot = charactercover::cameraViewDirection(sceneNode, getDirection());
		coverDirty = 0;
	}
	const lumora::core::vector3df d = charactercover::turnAboutVertical(viewDirSnapshot, charactercover::kPi - angle);
	// The sign of the cross product picks the side. With normal (1, 0), view (-1, 0) and an angle
	// of minus a quarter turn, d is (0, 1) and the side is 1; a plus quarter turn gives (0, -1)
	// and side 0.
	coverSide = d.Y * coverDirSnapshot.X - d.X * coverDirSnapshot.Y > 0.0f ? 1 : 0;
}

// Answers true when the push has been dealt with, which includes the case where nothing starts; on
// false the caller holds the pose. Only the player against a polygon edge gets this far.
bool Character::tryVaultOrClimb(float angle)
{
	using namespace charactercover;
	if (!isPlayer() || bumped != 0 || climbing != 0 || animation.isPlaying(kReloadClip) || coverShape == nullptr ||
		coverShape->GetType() != physics::e_polygonShape)
		return false;
	// The camera's view turned by the stick must face the cover.
	const lumora::core::vector3df view = turnAboutVertical(cameraViewDirection(sceneNode, getDirection()), angle);
	if (view.dotProduct(-coverDirSnapshot) <= kFacingCover)
		return false;
	auto* record = static_cast<PhysicsBodyData*>(coverShape->GetBody()->GetUserData());
	if (record == nullptr)
		return false;
	const float h = record->top - getPosition().Z;
	// Both limits are allowed, and a height that is not a number is refused. A top at 150 with the
	// character at 60 gives 90, which passes.
	if (!(h >= kLowestVault && h <= kHighestVault))
		return false;
	const auto* polygon = static_cast<const physics::b2PolygonShape*>(coverShape);
	if (coverEdge < 0 || coverEdge >= polygon->GetVertexCount())
		return false;
	const physics::b2Vec2* v = polygon->GetVertices();
	const physics::b2Vec2 edge = v[(coverEdge + 1) % polygon->GetVertexCount()] - v[coverEdge];
	// The edge turned a quarter clockwise is its outward normal: (2, 0) gives (0, -2), normalised
	// to (0, -1). An edge of no length has none.
	physics::b2Vec2 local(edge.y, -edge.x);
	if (local.Normalize() == 0.0f)
		return false;
	const physics::b2Vec2 edgeNormal = physics::b2Mul(coverShape->GetBody()->GetXForm().R, local);
	// Twice the absolute dot product, so it runs from 0 to 2: kSquareOn asks for a dot above
	// 0.075, kVaultSquareOn for one of at most 0.55.
	const float facing = 2.0f * std::fabs(coverDirSnapshot.X * edgeNormal.x + coverDirSnapshot.Y * edgeNormal.y);
	if (!(facing > kSquareOn))
		return false;

	const lumora::core::vector3df at = getPosition();
	const lumora::core::vector3df over = at + lumora::core::vector3df(0.0f, 0.0f, kOverRayLift);
	const lumora::core::vector3df probe = coverDirSnapshot * -kProbeLength;
	// A miss leaves the ray's end as the point reached.
	lumora::core::vector3df hit = over + probe;
	const int missed = castRay(over, probe, false, true, false, &hit, nullptr, nullptr, nullptr);
	lumora::core::vector3df normal = coverDirSnapshot;
	SObstacle obstacle;
	obstacle.top = record->top;
	obstacle.bottom = record->bottom;
	if (missed != 0)
	{
		// A ray that runs its full 160 units gives 25600, well over the limit of 6400 (80 units),
		// so the climb starts.
		if (over.getDistanceFromSQ(hit) > kClearRaySq)
		{
			leaveCover();
			startClimb(&obstacle, normal);
		}
		return true;
	}
	leaveCover();
	// For a tall cover met at a slant, a second ray looks down from 160 units beyond it. If that
	// finds nothing, the character only turns to the cover and is marked bumped, which blocks
	// further tries while it is set.
	if (h >= kVaultHeight && facing <= kVaultSquareOn)
	{
		const lumora::core::vector3df beyond =
			at + lumora::core::vector3df(0.0f, 0.0f, kBeyondRayLift) - coverDirSnapshot * kProbeLength;
		lumora::core::vector3df down;
		if (castRay(beyond, lumora::core::vector3df(kLandingRay[0], kLandingRay[1], kLandingRay[2]), false, true, false,
					&down, nullptr, nullptr, nullptr) != 0)
		{
			faceAgainst(normal);
			bumped = 1;
			return true;
		}
	}
	startClimb(&obstacle, normal);
	return true;
}

// Turns the stick's angle and magnitude into a slide, a hold or a climb. Input is ignored until
// 300 ms after nextAimTime and while clip 121 plays.
void Character::moveInCover(float angle, float magnitude)
{
	using namespace charactercover;
	if (!std::isfinite(angle) || !std::isfinite(magnitude))
		return;
	const std::int32_t now = static_cast<std::int32_t>(lumora::os::Timer::getTime());
	if (now < nextAimTime + kAimSettleMs || animation.isPlaying(kReloadClip))
		return;
	// Playback speed of the slide clip: a full push of 1 gives 0.75 + 0.25 = 1.0.
	const float speed = magnitude > 0.5f ? kFastSlideBase + kFastSlideRange * magnitude : kSlowSlideBase + kSlowSlideRange * magnitude;
	const int holdClip = coverSide != 0 ? 84 : 86;
	if (animation.isPlaying(kStepClip))
	{
		coverFound = 1;
		playAnimation(holdClip, 1.0f, 1, 1, kCoverBlendMs);
		return;
	}
	bool hold = magnitude <= 0.0f;
	if (magnitude >= 1.0f)
	{
		// The half turn makes a push into the cover line up with the cover normal: view (-1, 0),
		// normal (1, 0) and angle 0 give d = (1, 0) and p = 1. Only a full push is tested; a
		// weaker one slides.
		lumora::core::vector3df d = turnAboutVertical(viewDirSnapshot, kPi - angle);
		d.Z = 0.0f;
		d.normalize();
		const float p = d.dotProduct(coverDirSnapshot);
		if (p > kIntoCover)
		{
			if (tryVaultOrClimb(angle))
				return;
			hold = true;
		}
		else if (p < -kOutOfCover)
		{
			// The player's own way out of cover comes with the player's cover steps.
			hold = true;
		}
	}
	if (hold)
	{
		// Holding lets the next slide take fresh snapshots of the view and the cover normal.
		coverDirty = 1;
		playAnimation(holdClip, 1.0f, 1, 1, kCoverBlendMs);
		return;
	}
	// The side has to be settled first because it picks the slide clip. Other characters keep the
	// side they already have.
	if (isPlayer())
		updateCoverSide(angle);
	playAnimation(coverSide != 0 ? 166 : 168, speed, 1, 1, kCoverBlendMs);
}
