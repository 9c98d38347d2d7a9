/*
 * Keeps the ring of contact pairs between static shapes and owned shapes, and answers from each
 * pair whether the two block each other and what floor or ceiling the static shape offers. append
 * measures both boxes, classifies the static shape by its height range and has refreshTop cache
 * its top plane; pairCollides and updateFloorAndCeiling then work from those cached values and the
 * owner's current position. Dropped nodes go to a free list that append draws on first. Box2D
 * lengths are multiplied by 100 to get game units, while heights are in game units already.
 */
#include "Game/World/ContactPairList.h"

#include <cmath>
#include <new>

#include <memory/TrackedAllocator.h>
#include <physics/Box2D.h>

#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CBatchMesh.h"

namespace contactpairs
{
// Heights at or beyond this size mean no limit; heightRange hands them out and append recognises
// them by comparison.
constexpr float kUnbounded = 999999.0f;
constexpr float kBoxMargin = 10.0f;
constexpr std::uint32_t kDebugRed = 0xFFFF0000u;
constexpr std::uint32_t kDebugBlue = 0xFF0000FFu;

physics::b2Body* bodyOf(const physics::b2Shape* shape)
{
	return shape != nullptr ? const_cast<physics::b2Shape*>(shape)->GetBody() : nullptr;
}

//! The top plane's three corners in game units (local vertex x 100, corner height as z) and its
//! anchor; false for a shape that is no polygon or has no body data.
bool topTriangle(const SContactPair& pair, float corners[3][3], float anchor[3])
{
	// No body data means no corner heights, so the caller falls back to a flat top.
	const PhysicsBodyData* data = ContactPairList::bodyDataOf(pair.staticShape);
	if (data == nullptr || pair.staticShape->GetType() != physics::e_polygonShape)
		return false;
	const auto* polygon = static_cast<const physics::b2PolygonShape*>(pair.staticShape);
	const int count = polygon->GetVertexCount();
	if (count < 3)
		return false;
	const physics::b2Vec2* v = polygon->GetVertices();
	const float heights[4] = {data->height0, data->height1, data->height2, data->height3};
	for (int i = 0; i < 3; ++i)
	{
		corners[i][0] = v[i].x * 100.0f;
		corners[i][1] = v[i].y * 100.0f;
		corners[i][2] = heights[i];
	}
	// The corners stay relative to the body, which is enough for a normal; the anchor carries the
	// body's position. Its height is the mean of the corners: 100, 100, 200 and 200 give 150.
	const physics::b2Vec2 position = bodyOf(pair.staticShape)->GetPosition();
	anchor[0] = position.x * 100.0f;
	anchor[1] = position.y * 100.0f;
	anchor[2] = count == 4 ? (heights[0] + heights[1] + heights[2] + heights[3]) / 4.0f
						   : (heights[0] + heights[1] + heights[2]) / 3.0f;
	return true;
}

//! Nodes of dropped pairs, kept for the next pair: objects walk in and out of the same static
//! shapes every frame, and a steady frame should not ask the heap. Linked through next; given back
//! when the world goes.
SContactPair* gFreePairs = nullptr;
// Must match the length of the free list, because reserveSpares fills up by this number.
int gFreeCount = 0;
int gSpareLimit = 0; // 0: no spares reserved
bool gGrowthReported = false;

void raisedLine(const float a[3], const float b[3], std::uint32_t colour)
{
	GS3DStuff::DebugDrawLine(lumora::core::vector3df(a[0], a[1], a[2] + 3.0f),
		lumora::core::vector3df(b[0], b[1], b[2] + 3.0f), colour);
}
} // namespace contactpairs

SContactPair* ContactPairList::head()
{
	// The sentinel of the ring. An empty ring is a sentinel linked to itself, so the walks below
	// end on it and need no null test.
	return PhysicAttributes::contactPairs();
}

int ContactPairList::count()
{
	int n = 0;
	const SContactPair* sentinel = head();
	for (const SContactPair* p = sentinel->next; p != sentinel; p = p->next)
		++n;
	return n;
}

SContactPair* ContactPairList::find(const physics::b2Shape* staticShape, const physics::b2Shape* objectShape)
{
	SContactPair* sentinel = head();
	// A linear walk. The roles matter: the same two shapes given the other way round do not match.
	for (SContactPair* p = sentinel->next; p != sentinel; p = p->next)
		if (p->staticShape == staticShape && p->objectShape == objectShape)
			return p;
	return nullptr;
}

SContactPair* ContactPairList::append(physics::b2Shape* staticShape, physics::b2Shape* objectShape)
{
	void* memory = contactpairs::gFreePairs;
	if (memory != nullptr)
	{
		// The link has to be read before the node is constructed anew below, which wipes it.
		contactpairs::gFreePairs = contactpairs::gFreePairs->next;
		--contactpairs::gFreeCount;
	}
	else
	{
		if (contactpairs::gSpareLimit > 0 && !contactpairs::gGrowthReported)
		{
			// Logged once per reserveSpares call, not for every further pair.
			contactpairs::gGrowthReported = true;
			lumora::os::Printer::logf(lumora::ELL_INFORMATION,
				"ContactPairList: the %d spare pairs are used up; more come from the heap", contactpairs::gSpareLimit);
		}
		memory = MemAllocContainer(sizeof(SContactPair));
	}
	if (memory == nullptr)
	{
		lumora::os::Printer::log("ContactPairList: no memory for a contact pair", lumora::ELL_WARNING);
		return nullptr;
	}
	// A reused node still holds its former pair; the empty parentheses zero every field, collide
	// included, before the initialisers apply.
	auto* pair = new (memory) SContactPair();
	pair->staticShape = staticShape;
	pair->objectShape = objectShape;
	shapeBox(staticShape, pair->staticBox);
	shapeBox(objectShape, pair->objectBox);
	// Must precede refreshTop, which reads slab. A range of 0 to 250 is a slab, one starting at
	// -999999 is bottomless, and one from 200 up to 999999 is neither and is treated as an
	// overhead shape.
	pair->bottomless = pair->staticBox[2] <= -contactpairs::kUnbounded;
	pair->slab = !pair->bottomless && pair->staticBox[5] < contactpairs::kUnbounded;
	refreshTop(*pair);
	SContactPair* sentinel = head();
	// Linked in just before the sentinel, that is at the end, so walks meet pairs in the order
	// they were made.
	pair->next = sentinel;
	pair->prev = sentinel->prev;
	sentinel->prev->next = pair;
	sentinel->prev = pair;
	return pair;
}

void ContactPairList::remove(SContactPair* pair)
{
	// Unlinking the sentinel would lose the ring, so it is refused like null.
	if (pair == nullptr || pair == head())
		return;
	pair->prev->next = pair->next;
	pair->next->prev = pair->prev;
	pair->prev = nullptr;
	// next now leads into the free list: a loop that removes pairs while walking must fetch the
	// following node first.
	pair->next = contactpairs::gFreePairs;
	contactpairs::gFreePairs = pair;
	++contactpairs::gFreeCount;
}

void ContactPairList::reserveSpares(int count)
{
	// The limit can rise but not fall until clear sets it to 0.
	contactpairs::gSpareLimit = count > contactpairs::gSpareLimit ? count : contactpairs::gSpareLimit;
	contactpairs::gGrowthReported = false;
	// Pairs in use do not count: with a limit of 64 and 10 nodes free, 54 more are allocated.
	while (contactpairs::gFreeCount < contactpairs::gSpareLimit)
	{
		void* memory = MemAllocContainer(sizeof(SContactPair));
		if (memory == nullptr)
			return;
		// Raw memory with just the link set; append constructs the pair when it takes the node.
		auto* pair = static_cast<SContactPair*>(memory);
		pair->next = contactpairs::gFreePairs;
		contactpairs::gFreePairs = pair;
		++contactpairs::gFreeCount;
	}
}

void ContactPairList::clear()
{
	SContactPair* sentinel = head();
	// remove moves every pair to the free list, so the loop after this one releases used and spare
	// nodes alike.
	while (sentinel->next != sentinel)
		remove(sentinel->next);
	while (SContactPair* pair = contactpairs::gFreePairs)
	{
		contactpairs::gFreePairs = pair->next;
		// The pair has no destructor work, so its memory can be returned directly.
		MemFree(pair, EMK_ENTRY_POINT);
	}
	contactpairs::gFreeCount = 0;
	contactpairs::gSpareLimit = 0;
}

PhysicsBodyData* ContactPairList::bodyDataOf(const physics::b2Shape* shape)
{
	physics::b2Body* body = contactpairs::bodyOf(shape);
	// The cast is unchecked: user data on these bodies has to be a PhysicsBodyData or null.
	return body != nullptr ? static_cast<PhysicsBodyData*>(body->GetUserData()) : nullptr;
}

LevelObject* ContactPairList::ownerOf(const physics::b2Shape* shape)
{
	const PhysicsBodyData* data = bodyDataOf(shape);
	return data != nullptr ? data->owner : nullptr;
}

BatchSegmentInfo* ContactPairList::segmentRecord(std::int32_t segment)
{
	lumora::scene::CBatchMesh* mesh = GS3DStuff::GetLevelBatchMesh();
	SegmentGameDataTable* table = GS3DStuff::GetSegmentGameData();
	// The sign is tested first, because the cast to unsigned would turn -1 into a huge number.
	if (segment < 0 || mesh == nullptr || table == nullptr || mesh->getSegmentRecordSize() < 48 ||
		static_cast<std::uint32_t>(segment) >= mesh->getSegmentCount())
		return nullptr;
	return table->resolve(SegmentGameDataTable::readHandle(mesh->getSegmentExtension(static_cast<std::uint32_t>(segment))));
}

int ContactPairList::segmentKindOf(const physics::b2Shape* shape)
{
	const PhysicsBodyData* data = bodyDataOf(shape);
	// -1 stands for no data, no segment and no record alike, so comparisons with a certain kind
	// simply fail.
	if (data == nullptr || data->segment == -1)
		return -1;
	const BatchSegmentInfo* record = segmentRecord(data->segment);
	return record != nullptr ? record->type : -1;
}

int ContactPairList::segmentKind(const SContactPair& pair)
{
	return segmentKindOf(pair.staticShape);
}

void ContactPairList::heightRange(const physics::b2Shape* shape, float& bottom, float& top)
{
	const PhysicsBodyData* data = bodyDataOf(shape);
	if (data == nullptr)
	{
		bottom = -contactpairs::kUnbounded;
		top = contactpairs::kUnbounded;
		return;
	}
	// Without an owner the stored range holds; with one, the owner's current bounding box comes
	// first, so the heights follow a moving object.
	if (data->owner == nullptr)
	{
		bottom = data->bottom;
		top = data->top;
		return;
	}
	const lumora::core::aabbox3df* box = data->owner->getBoundingBox();
	// An empty box (a collision mesh not built yet) measures nothing.
	if (box != nullptr && box->MinEdge.Z <= box->MaxEdge.Z)
	{
		bottom = box->MinEdge.Z;
		top = box->MaxEdge.Z;
		return;
	}
	// No model to measure: the record's own range when it has one, else every height.
	const bool ranged = data->bottom < data->top;
	bottom = ranged ? data->bottom : -contactpairs::kUnbounded;
	top = ranged ? data->top : contactpairs::kUnbounded;
}

void ContactPairList::shapeBox(const physics::b2Shape* shape, float box[6])
{
	physics::b2Body* body = contactpairs::bodyOf(shape);
	physics::b2AABB aabb;
	// Without a body the box stays at the origin and comes out as -10 to 10 in x and y.
	aabb.lowerBound.Set(0.0f, 0.0f);
	aabb.upperBound.Set(0.0f, 0.0f);
	if (body != nullptr)
		shape->ComputeAABB(&aabb, body->GetXForm());
	// Metres-like Box2D values become game units plus the margin: 1.5 to 2.0 turns into 140 to
	// 210. The heights in slots 2 and 5 get no margin.
	box[0] = aabb.lowerBound.x * 100.0f - contactpairs::kBoxMargin;
	box[1] = aabb.lowerBound.y * 100.0f - contactpairs::kBoxMargin;
	box[3] = aabb.upperBound.x * 100.0f + contactpairs::kBoxMargin;
	box[4] = aabb.upperBound.y * 100.0f + contactpairs::kBoxMargin;
	heightRange(shape, box[2], box[5]);
}

int ContactPairList::categoryOf(const LevelObject* object)
{
	if (object == nullptr)
		return -1;
	// The category listed for the metatype wins; the object's own is used when the list has none.
	const std::uint8_t listed = LevelObject::categoryOf(object->getMetatypeByte());
	return listed != LevelObject::kNone8 ? listed : object->getCategory();
}

bool ContactPairList::isVehicleObject(const LevelObject* object)
{
	return isVehicleCategory(categoryOf(object));
}

bool ContactPairList::isCharacterObject(const LevelObject* object)
{
	return ::isCharacterCategory(categoryOf(object));
}

float ContactPairList::stepHeight(const LevelObject* object)
{
	// How far a top may lie above an object's base and still be stepped onto instead of blocking
	// it.
	return isVehicleObject(object) ? 30.0f : 40.0f;
}

void ContactPairList::refreshTop(SContactPair& pair)
{
	// A flat, upward-facing top is set first, so each early return below leaves usable values.
	pair.sloped = 0;
	pair.topPlane[0] = pair.topPlane[1] = 0.0f;
	pair.topPlane[2] = pair.staticBox[5];
	pair.topNormal[0] = pair.topNormal[1] = 0.0f;
	pair.topNormal[2] = 1.0f;
	pair.topKnown = contactpairs::topTriangle(pair, pair.topCorners, pair.topAnchor) ? 1 : 0;
	const PhysicsBodyData* data = bodyDataOf(pair.staticShape);
	if (data != nullptr)
		pair.topPlane[2] = data->top;
	if (pair.topKnown == 0)
		return;
	const float(&c)[3][3] = pair.topCorners;
	const float a[3] = {c[1][0] - c[0][0], c[1][1] - c[0][1], c[1][2] - c[0][2]};
	const float b[3] = {c[2][0] - c[0][0], c[2][1] - c[0][1], c[2][2] - c[0][2]};
	float* normal = pair.topNormal;
	// Cross product of two edges. Box2D winds polygons counter-clockwise, so the normal points up
	// and distances above the top are positive. Corners (0,0,0), (100,0,0) and (0,100,100) give
	// (0, -0.71, 0.71) once normalised.
	normal[0] = a[1] * b[2] - a[2] * b[1];
	normal[1] = a[2] * b[0] - a[0] * b[2];
	normal[2] = a[0] * b[1] - a[1] * b[0];
	const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
	if (length > 0.0f)
		for (int i = 0; i < 3; ++i)
			normal[i] /= length;
	// data cannot be null here: topKnown is 1 only when topTriangle found it.
	pair.sloped = pair.slab != 0 && data->hasSlopedTop() ? 1 : 0;
	if (pair.slab != 0 && pair.sloped == 0)
		return;
	// The sloped top over Box2D x and y: the barycentric weights of the first three corners (the
	// local vertices plus the body's position) are linear in x and y, so they fold into one plane.
	const physics::b2Vec2 at = contactpairs::bodyOf(pair.staticShape)->GetPosition();
	const physics::b2Vec2* v = static_cast<const physics::b2PolygonShape*>(pair.staticShape)->GetVertices();
	const float x0 = v[0].x + at.x, y0 = v[0].y + at.y;
	const float x1 = v[1].x + at.x, y1 = v[1].y + at.y;
	const float x2 = v[2].x + at.x, y2 = v[2].y + at.y;
	// Twice the signed area of the triangle. At 0 the weights cannot be formed, and the plane
	// stays level at the first corner's height.
	const float area = (y1 - y2) * (x0 - x2) + (x2 - x1) * (y0 - y2);
	pair.topPlane[2] = data->height0;
	if (area == 0.0f)
		return;
	const float h0 = data->height0, h1 = data->height1, h2 = data->height2;
	const float w0x = (y1 - y2) / area, w0y = (x2 - x1) / area, w0c = -(w0x * x2 + w0y * y2);
	const float w1x = (y2 - y0) / area, w1y = (x0 - x2) / area, w1c = -(w1x * x2 + w1y * y2);
	// The third weight is 1 - w0 - w1, hence the differences to h2. For corners (0,0), (1,0) and
	// (0,1) with heights 0, 0 and 100 this gives a = 0, b = 100 and c = 0, so halfway along y the
	// height is 50.
	pair.topPlane[0] = w0x * (h0 - h2) + w1x * (h1 - h2);
	pair.topPlane[1] = w0y * (h0 - h2) + w1y * (h1 - h2);
	pair.topPlane[2] = w0c * (h0 - h2) + w1c * (h1 - h2) + h2;
}

float ContactPairList::distanceToShapeTop(const SContactPair& pair, const float point[3])
{
	// A flat top at the stored height: what a circle or a record-less shape offers.
	if (pair.topKnown == 0)
		return point[2] - pair.staticBox[5];
	const float* normal = pair.topNormal;
	const float* anchor = pair.topAnchor;
	// Signed distance at right angles to the plane: positive above, negative below. On a flat top
	// at 100 a point at 130 gives 30.
	const float d = normal[0] * (point[0] - anchor[0]) + normal[1] * (point[1] - anchor[1]) +
					normal[2] * (point[2] - anchor[2]);
	if (gDebugCollision)
	{
		const float(&corners)[3][3] = pair.topCorners;
		const std::uint32_t colour =
			segmentKind(pair) == 9 ? contactpairs::kDebugRed : contactpairs::kDebugBlue;
		contactpairs::raisedLine(corners[0], corners[1], colour);
		contactpairs::raisedLine(corners[1], corners[2], colour);
		contactpairs::raisedLine(corners[2], corners[0], colour);
		contactpairs::raisedLine(point, anchor, contactpairs::kDebugBlue);
	}
	return d;
}

void ContactPairList::shapeTopNormal(const SContactPair& pair, float normal[3])
{
	for (int i = 0; i < 3; ++i)
		normal[i] = pair.topNormal[i];
}

bool ContactPairList::pairCollides(const SContactPair& pair)
{
	LevelObject* owner = ownerOf(pair.objectShape);
	if (owner == nullptr)
		return pair.collide != 0;
	const PhysicAttributes* attributes = owner->getPhysicAttributes();
	const float a = stepHeight(owner);
	const float sb = pair.staticBox[2], st = pair.staticBox[5];
	const float ob = pair.objectBox[2], ot = pair.objectBox[5];
	const lumora::core::vector3df p = owner->getPosition();
	if (pair.slab || segmentKind(pair) == 10)
	{
		// The object is entirely below the slab and passes under it.
		if (sb > ot)
			return false;
		// A ramp is climbed where its top lies within a step above the object, as a bottomless one:
		// its full height is only met at its high end. The object's tilted box reaches below its
		// wheels on a slope, so its position stands for its base.
		if (slopedSlab(pair))
		{
			const float probe[3] = {p.X, p.Y, p.Z + a};
			return distanceToShapeTop(pair, probe) < 0.0f;
		}
		float margin = a;
		// Vehicles get no step height at a slab unless their box starts at 1500 or higher, where
		// the margin is 30 + 20 = 50. Others keep 40: at a top of 100 a box bottom of 60 is
		// blocked and one of 61 is not.
		if (isVehicleObject(owner))
			margin = ob >= 1500.0f ? a + 20.0f : 0.0f;
		return ob <= st - margin;
	}
	if (pair.bottomless)
	{
		const float ceiling = attributes != nullptr ? attributes->ceiling : physics_sentinel::kNoCeiling;
		// No collision when the top lies above the owner's ceiling, or is low enough to step onto:
		// a top of 100 less a step of 40 is 60, so a box bottom of 70 passes.
		if (st > ceiling || st - a < ob)
			return false;
		// The base raised by one step; if it is still below the top, the rise is too high to
		// climb.
		const float probe[3] = {p.X, p.Y, p.Z + a};
		return distanceToShapeTop(pair, probe) < 0.0f;
	}
	const float floor = attributes != nullptr ? attributes->floor : physics_sentinel::kNoFloor;
	// What is left has a bottom but no upper limit. It is ignored when it starts less than 30
	// above the floor, or when its bottom plus a step clears the object's top.
	if (sb < floor + 30.0f || sb + a > ot)
		return false;
	// A point one step below the object's top: a box 180 high with a step of 40 probes 140 above
	// the position. The sign is reversed here, because the object collides by reaching up through
	// the plane.
	const float probe[3] = {p.X, p.Y, p.Z + (ot - ob - a)};
	return distanceToShapeTop(pair, probe) > 0.0f;
}

void ContactPairList::updateFloorAndCeiling(const SContactPair& pair, bool perFrame)
{
	LevelObject* owner = ownerOf(pair.objectShape);
	PhysicAttributes* attributes = owner != nullptr ? owner->getPhysicAttributes() : nullptr;
	if (attributes == nullptr)
		return;
	const lumora::core::vector3df position = owner->getPosition();
	const float p[3] = {position.X, position.Y, position.Z};
	// On a flat top, p[2] - d is the height of that top: a position of 130 with d = 30 gives 100.
	const float d = distanceToShapeTop(pair, p);
	const float s = stepHeight(owner);
	const float sb = pair.staticBox[2], st = pair.staticBox[5];
	const float ob = pair.objectBox[2], ot = pair.objectBox[5];
	if (pair.bottomless)
	{
		// The per-frame call wants the position on or above the plane; other calls also accept up
		// to one step below it. With d = -25 and a step of 40, reach holds only when perFrame is
		// false.
		const bool reach = perFrame ? d >= 0.0f : d + s >= 0.0f;
		if (st > attributes->floor && p[2] - d > attributes->floor && (st - s < ob || reach))
		{
			attributes->floor = p[2];
			shapeTopNormal(pair, attributes->floorNormal);
		}
		return;
	}
	// The stored ceiling can only get lower here. The last test asks whether the object's top,
	// less a step, is still under the plane: height 180, step 40 and d = -150 give -10 and
	// qualify, while d = -100 gives 40 and does not.
	if (sb < attributes->ceiling && p[2] - d < attributes->ceiling && (sb + s > ot || ot - ob + d - s <= 0.0f))
		attributes->ceiling = p[2] - d;
}
