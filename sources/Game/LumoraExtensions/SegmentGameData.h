#ifndef KESTRANE_GAME_LUMORAEXTENSIONS_SEGMENTGAMEDATA_H
#define KESTRANE_GAME_LUMORAEXTENSIONS_SEGMENTGAMEDATA_H

#include <cstdint>
#include <cstring>
#include <vector>

#include "lumora/scene/CBatchMesh.h"
#include "physics/b2Body.h"
#include "physics/b2ShapeDef.h"

// The game's records of the city's batch segments: what kind of collision object a segment is,
// its stored body and shape, and its collision faces. The world mesh's 48-byte segment records
// carry, in their 4-byte extension, a handle into the level's table of these records.

struct PhysicsBodyData;

//! One collision face of a segment: three or four vertex indices relative to the segment's
//! first vertex, in convex order, and whether it looks up.
struct SCollisionFace
{
	std::uint16_t A = 0;
	std::uint16_t B = 0;
	std::uint16_t C = 0;
	std::uint16_t D = 0xFFFF; // the fourth vertex of a quad; 0xFFFF for a triangle
	std::uint8_t Up = 1;      // 1: looks up, 0: looks down

	bool isQuad() const { return D != 0xFFFF; }
};

//! The collision of one segment (the physics record): the bodies made from it, then what they
//! are made from.
struct SegmentCollisionInfo
{
	std::vector<physics::b2Body*> bodies;     // made and destroyed by the collision streaming
	std::uint32_t runtime[4] = {};            // the physics code's
	PhysicsBodyData* bodyData = nullptr;      // the user data of the bodies, or none
	float x = 0;                              // the shape's position in physics units (world / 100)
	float y = 0;
	float angle = 0;                          // about the vertical axis, radians
	std::uint32_t runtime2[2] = {};
	std::uint8_t enabled = 1;
	std::uint8_t reserved[3] = {};
	physics::b2ShapeDef* shape = nullptr;     // the definition in shapeStorage, or none

	//! Room for either of the physics library's shape definitions.
	alignas(physics::b2PolygonDef) unsigned char shapeStorage[sizeof(physics::b2PolygonDef) > sizeof(physics::b2CircleDef)
																  ? sizeof(physics::b2PolygonDef)
																  : sizeof(physics::b2CircleDef)];

	SegmentCollisionInfo() = default;
	SegmentCollisionInfo(const SegmentCollisionInfo&) = delete; // shape points into this record
	SegmentCollisionInfo& operator=(const SegmentCollisionInfo&) = delete;
	~SegmentCollisionInfo()
	{
		if (shape != nullptr)
			shape->~b2ShapeDef();
	}
	//! The body definition the stored position and angle make.
	physics::b2BodyDef bodyDefinition() const
	{
		physics::b2BodyDef definition;
		definition.position.Set(x, y);
		definition.angle = angle;
		definition.userData = bodyData;
		return definition;
	}
};

//! The game's record of one batch segment (its segment game data).
struct BatchSegmentInfo
{
	std::uint16_t type = 0;                     // Kind: 0 none, 1 plane or jump, 2 billboard, 3 prop, 4 cover,
												// 5 prop and cover, 6 capping, 7 neon, 8 light, 9 hidden cap
												// or staircase, 10 swimming area
	std::uint16_t flags = 0;                    // Flags: 0x10 the segment is knocked down
	SegmentCollisionInfo* collision = nullptr;  // Physics
	std::vector<SCollisionFace> entries;        // Faces
	BatchSegmentInfo* linkedSegment = nullptr;  // Linked: the light of this lamp post, or none
	//! The id of the linked light's segment, 0 for none: what a saved batch keeps of the link.
	std::uint32_t linkedId = 0;
	//! The linked light's batch segment, whose drawn flag the lamp post switches.
	lumora::scene::CBatchMesh::SSegment* linkedBatchSegment = nullptr;
};

//! The level's table of segment records, which the handles in the world mesh's segment
//! extensions name: 0 none, else 1 + the record's index. Holds the records, does not own them
//! (they live as long as the level).
class SegmentGameDataTable
{
public:
	//! The handle of a record added at the end; 0 for none.
	std::uint32_t add(BatchSegmentInfo* record)
	{
		if (record == nullptr)
			return 0;
		Records.push_back(record);
		return static_cast<std::uint32_t>(Records.size());
	}
	//! The record of a handle; null for 0 or a handle past the table.
	BatchSegmentInfo* resolve(std::uint32_t handle) const
	{
		return handle != 0 && handle <= Records.size() ? Records[handle - 1] : nullptr;
	}
	std::uint32_t size() const { return static_cast<std::uint32_t>(Records.size()); }
	void clear() { Records.clear(); }
	//! Keeps the first count records.
	void truncate(std::uint32_t count)
	{
		if (count < Records.size())
			Records.resize(count);
	}

	//! The handle word of a segment record's extension, and writing it.
	static std::uint32_t readHandle(const std::uint8_t* extension)
	{
		std::uint32_t handle = 0;
		if (extension != nullptr)
			std::memcpy(&handle, extension, sizeof(handle));
		return handle;
	}
	static void writeHandle(std::uint8_t* extension, std::uint32_t handle)
	{
		if (extension != nullptr)
			std::memcpy(extension, &handle, sizeof(handle));
	}

private:
	std::vector<BatchSegmentInfo*> Records;
};

#endif
