// The city's batch segments: the game records a compile gives them by node name, their quad
// collisions, the lamp posts' links to their lights, and the level arena's teardown.
#include <cmath>
#include <cstring>
#include <map>
#include <new>
#include <string>

#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/LumoraExtensions/ISegmentGameDataMesh.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/States/GS3DSegmentCompileCallback.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/GetRotationDegrees.h"
#include "Game/States/LevelArena.h"
#include "Game/World/MeshVertexRange.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CBatchMesh.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/IMesh.h"
#include "lumora/scene/IMeshSceneNode.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/IBuffer.h"

namespace gs3dstuff_segments
{
using lumora::core::vector3df;
using lumora::scene::CBatchMesh;
using lumora::scene::ISceneNode;

// Turns the nodes of a batch compile into game records and keeps their links. OnSegmentCompiled
// picks a record type from words in the current node's name, builds a collision where the type has
// one, and stores the record's handle in the segment's extension bytes. Light and prop names
// gather in two static maps meanwhile; LinkLampsToLights joins posts to lights through them, so it
// must run after the compile and before ClearLampMaps. SetBatchSegmentBit and ClearBatchSegmentBit
// act through those links, and RelinkSegmentRecords rebuilds the pointers from the stored ids.
constexpr float kDegreesToRadians = 0.017453292f;

//! Segment index by node name, and light name by the name of its lamp post: kept for the run.
std::map<std::string, std::uint32_t>& indexByName()
{
	static std::map<std::string, std::uint32_t> map;
	return map;
}
std::map<std::string, std::string>& lightByProp()
{
	static std::map<std::string, std::string> map;
	return map;
}

//! The name the segment rules read: the unique id, or the plain name of a node without one.
const char* nameOf(const ISceneNode* node)
{
	// The result is never null, not even for a null node, because has() passes it straight to
	// strstr.
	if (node == nullptr)
		return "";
	const char* uid = node->getUID();
	if (uid != nullptr && uid[0] != '\0')
		return uid;
	const char* name = node->getName();
	return name != nullptr ? name : "";
}

// Matches anywhere in the name and is case-sensitive: "prop" is found in "prop_12" but not in
// "Prop_12", which is why the word lists carry both spellings.
bool has(const char* name, const char* word) { return std::strstr(name, word) != nullptr; }

bool hasAny(const char* name, std::initializer_list<const char*> words)
{
	for (const char* word : words)
		if (has(name, word))
			return true;
	return false;
}

bool isLightName(const char* name) { return hasAny(name, {"neon_", "lamppost_", "lampost_", "light_"}); }

//! The first node of the subtree, the start included, depth first, whose name holds the word.
ISceneNode* findInSubtree(ISceneNode* start, const char* word)
{
	if (start == nullptr)
		return nullptr;
	if (has(nameOf(start), word))
		return start;
	for (ISceneNode* child : start->getChildren())
		if (ISceneNode* found = findInSubtree(child, word))
			return found;
	return nullptr;
}

// Null unless the mesh implements ISegmentGameDataMesh and its records have at least 48 bytes, the
// same minimum extensionOf asks for.
SegmentGameDataTable* tableOf(CBatchMesh& mesh)
{
	auto* holder = dynamic_cast<ISegmentGameDataMesh*>(&mesh);
	return holder != nullptr && mesh.getSegmentRecordSize() >= 48 ? &holder->getGameData() : nullptr;
}

//! The extension bytes of the record of a segment id.
std::uint8_t* extensionOf(CBatchMesh& mesh, std::uint32_t id)
{
	// The extension begins directly behind the SSegment part of the record, so a change to that
	// struct's size moves the stored handle.
	CBatchMesh::SSegment* segment = mesh.getSegmentById(id);
	return segment != nullptr && mesh.getSegmentRecordSize() >= 48 ? reinterpret_cast<std::uint8_t*>(segment) + sizeof(CBatchMesh::SSegment)
																	: nullptr;
}

// Goes from segment id to extension bytes, to the handle in them, to the table's record. A missing
// table or segment gives null.
BatchSegmentInfo* recordOf(CBatchMesh& mesh, std::uint32_t id)
{
	SegmentGameDataTable* table = tableOf(mesh);
	std::uint8_t* extension = extensionOf(mesh, id);
	return table != nullptr && extension != nullptr ? table->resolve(SegmentGameDataTable::readHandle(extension)) : nullptr;
}

void setDrawn(CBatchMesh& mesh, std::uint32_t id, bool drawn)
{
	if (CBatchMesh::SSegment* segment = mesh.getSegmentById(id))
		segment->Enabled = drawn ? 1 : 0;
}

//! Enters the record as the segment's game data.
void attach(CBatchMesh& mesh, std::uint32_t id, BatchSegmentInfo* record)
{
	SegmentGameDataTable* table = tableOf(mesh);
	std::uint8_t* extension = extensionOf(mesh, id);
	// A null record is accepted so that the light branch of OnSegmentCompiled can pass an
	// allocation result unchecked. Any other record is given up by the caller: it goes into the
	// table or is released.
	if (record == nullptr)
		return;
	if (table == nullptr || extension == nullptr)
	{
		// A mesh without room for game data: the record would be lost.
		LevelArena::releaseHeapRecord(record);
		return;
	}
	SegmentGameDataTable::writeHandle(extension, table->add(record));
}

//! A node's mesh buffer 0 with float positions; null otherwise.
boost::intrusive_ptr<lumora::scene::CMeshBuffer> quadBuffer(ISceneNode* node)
{
	auto* meshNode = dynamic_cast<lumora::scene::IMeshSceneNode*>(node);
	if (meshNode == nullptr || !meshNode->getMesh() || meshNode->getMesh()->getMeshBufferCount() == 0)
		return nullptr;
	return meshNode->getMesh()->getMeshBuffer(0);
}

// Reads vertex v, counted from the start of the buffer, and reports false when the position stream
// is missing, is not made of at least three floats, or ends too early.
bool vertexAt(const lumora::scene::CMeshBuffer& buffer, std::uint32_t v, vector3df& out)
{
	const lumora::video::CVertexStreams* streams = buffer.getVertexStreams().get();
	if (streams == nullptr)
		return false;
	const lumora::video::SVertexStream* s = streams->getStream(lumora::video::EVA_POSITION);
	if (s == streams->end() || !s->Buffer || s->Buffer->getData() == nullptr || s->ValueType != lumora::video::EVAVT_FLOAT ||
		s->ComponentCount < 3)
		return false;
	// A stride of 0 stands for tightly packed positions of 12 bytes. With offset 0, vertex 2 then
	// covers bytes 24 to 35, and a buffer of 32 bytes is refused by the test below.
	const std::uint32_t stride = s->Stride != 0 ? s->Stride : 12;
	const std::size_t from = std::size_t(s->Offset) + std::size_t(v) * stride;
	if (from + 12 > s->Buffer->getSize())
		return false;
	float xyz[3];
	std::memcpy(xyz, static_cast<const std::uint8_t*>(s->Buffer->getData()) + from, sizeof(xyz));
	out.set(xyz[0], xyz[1], xyz[2]);
	return true;
}

//! Whether none of the three indices of the buffer's second triangle is its first vertex.
bool secondTriangleAvoidsZero(const lumora::scene::CMeshBuffer& buffer, std::uint32_t first)
{
	const lumora::video::CPrimitiveStream& p = buffer.getPrimitiveStream();
	if (!p.IndexBuffer || p.IndexBuffer->getData() == nullptr || p.IndexCount < 6)
		return false;
	const std::uint32_t size = lumora::video::getIndexTypeSize(p.IndexType);
	// All six indices must lie inside the buffer: 12 bytes for 16-bit indices, 24 for 32-bit ones.
	// Other index sizes answer false, which keeps the corners in stored order.
	if ((size != 2 && size != 4) || std::size_t(p.IndexOffset) + 6 * size > p.IndexBuffer->getSize())
		return false;
	const auto* bytes = static_cast<const std::uint8_t*>(p.IndexBuffer->getData()) + p.IndexOffset;
	for (int k = 3; k < 6; ++k)
	{
		std::uint32_t index = 0;
		if (size == 2)
		{
			std::uint16_t v = 0;
			std::memcpy(&v, bytes + 2 * k, 2);
			index = v;
		}
		else
			std::memcpy(&index, bytes + 4 * k, 4);
		if (index == first)
			return false;
	}
	return true;
}

//! The first node below a quad's node whose name holds "mesh": in a loaded scene the named node
//! holds its geometry in a mesh node of that name. A quad node that is itself a mesh node and has
//! none below serves as it is.
ISceneNode* meshBelow(ISceneNode* quad)
{
	if (quad == nullptr)
		return nullptr;
	for (ISceneNode* child : quad->getChildren())
		if (ISceneNode* found = findInSubtree(child, "mesh"))
			return found;
	return dynamic_cast<lumora::scene::IMeshSceneNode*>(quad) != nullptr && has(nameOf(quad), "mesh") ? quad : nullptr;
}

//! A prop's, cover's or billboard's collision: the quad near it.
SegmentCollisionInfo* nearbyQuadCollision(GS3DSegmentCompileCallback& callback, ISceneNode* node, std::uint32_t segment)
{
	// The search starts at the parent, or one level higher when the parent is a "PIVOT" node with
	// a parent of its own. The lower-case word is tried also when a "Plane" node was found but has
	// no mesh node.
	ISceneNode* parent = node->getParent();
	ISceneNode* start = parent != nullptr && has(nameOf(parent), "PIVOT") && parent->getParent() != nullptr ? parent->getParent()
																										 : parent;
	ISceneNode* quad = meshBelow(findInSubtree(start, "Plane"));
	if (quad == nullptr)
		quad = meshBelow(findInSubtree(start, "plane"));
	return quad != nullptr ? GS3DStuff::BuildQuadCollision(callback, quad, static_cast<std::int32_t>(segment)) : nullptr;
}

//! The lamp post's key for a light: among the children of the light's first "prop_" ancestor,
//! the first whose name holds "prop".
void enterLight(ISceneNode* light, const char* name)
{
	int ancestors = 0;
	for (ISceneNode* up = light->getParent(); up != nullptr; up = up->getParent())
		++ancestors;
	// A light with fewer than three ancestors is not entered.
	if (ancestors < 3)
		return;
	ISceneNode* group = light->getParent();
	while (group != nullptr && !has(nameOf(group), "prop_"))
		group = group->getParent();
	if (group == nullptr)
		return;
	for (ISceneNode* child : group->getChildren())
		if (has(nameOf(child), "prop"))
		{
			// The key must equal the name under which the post was indexed, or LinkLampsToLights
			// skips the pair. A second light that reaches the same post replaces the first.
			lightByProp()[nameOf(child)] = name;
			return;
		}
}
} // namespace gs3dstuff_segments

void GS3DSegmentCompileCallback::onSegment(lumora::scene::CBatchMesh& mesh, std::uint32_t segment,
										   const lumora::scene::SSegmentRecord& record)
{
	// The record is const, so a copy takes the callback's scene manager when the compile supplied
	// none; without one OnSegmentCompiled finds no current node and makes no record.
	lumora::scene::SSegmentRecord source = record;
	if (source.SceneManager == nullptr)
		source.SceneManager = SceneManager;
	GS3DStuff::OnSegmentCompiled(mesh, segment, source);
}

void GS3DStuff::InitSegmentCompileCallback(GS3DSegmentCompileCallback& callback, lumora::scene::CSceneManager* sceneManager)
{
	callback.SceneManager = sceneManager;
}

void GS3DStuff::OnSegmentCompiled(lumora::scene::CBatchMesh& mesh, std::uint32_t segment,
								  const lumora::scene::SSegmentRecord& source)
{
	using namespace gs3dstuff_segments;
	// Done ahead of the early return, so a segment that gets no record holds handle 0 rather than
	// leftover bytes. Table handles start at 1.
	SegmentGameDataTable::writeHandle(extensionOf(mesh, segment), 0);
	ISceneNode* node = source.SceneManager != nullptr ? source.SceneManager->getCurrentRenderedNode() : nullptr;
	if (node == nullptr)
		return;
	const std::string name = nameOf(node);
	const char* n = name.c_str();
	// Only names LinkLampsToLights may look up are indexed. If a name occurs twice, the later
	// segment replaces the earlier one.
	if (isLightName(n) || has(n, "prop_"))
		indexByName()[name] = segment;

	GS3DSegmentCompileCallback callback;
	InitSegmentCompileCallback(callback, source.SceneManager);
	// The record is attached even when no suitable quad is found nearby; its collision is then
	// null.
	auto quadRecord = [&](std::uint16_t type) {
		BatchSegmentInfo* record = LevelArena::newSegmentRecord(type);
		if (record == nullptr)
			return;
		++LevelArena::counters().propRecords;
		record->collision = nearbyQuadCollision(callback, node, segment);
		attach(mesh, segment, record);
	};
	// For types whose collision comes from the node's own geometry. With drawn false the segment
	// keeps its collision but is not rendered: types 9 and 10 use this, and "colimacon" is a type
	// 9 that stays visible.
	auto meshRecord = [&](std::uint16_t type, bool drawn) {
		BatchSegmentInfo* record = LevelArena::newHeapSegmentRecord(type);
		if (record == nullptr)
			return;
		++LevelArena::counters().cappingRecords;
		record->collision = LevelArena::newHeapCollisionRecord();
		CCustomBatchGridSceneNode::buildSegmentCollision(node, source, *record);
		attach(mesh, segment, record);
		setDrawn(mesh, segment, drawn);
	};

	// The first match wins, so the order of the tests is part of the rules. "prop_lamppost_1-mesh"
	// becomes type 3 and never reaches the light branch, and "cover_plane" becomes type 4 rather
	// than a free-standing plane.
	if (hasAny(n, {"Prop", "prop"}))
		quadRecord(3);
	else if (hasAny(n, {"Cover", "cover"}))
		quadRecord(4);
	else if (hasAny(n, {"Plane", "Jump", "plane", "jump"}))
	{
		bool owned = false;
		// A plane below a prop, cover or billboard serves as that object's collision through
		// nearbyQuadCollision, so it gets no record of its own. The walk includes the node itself,
		// which catches a name such as "billboard_plane".
		for (ISceneNode* up = node; up != nullptr && !owned; up = up->getParent())
			owned = hasAny(nameOf(up), {"Prop", "prop", "Billboard", "billboard", "Cover", "cover"});
		if (!owned)
			if (BatchSegmentInfo* record = LevelArena::newSegmentRecord(1))
			{
				++LevelArena::counters().propRecords;
				// The -1 marks a body that belongs to no particular segment, whereas
				// nearbyQuadCollision passes the segment's index.
				record->collision = BuildQuadCollision(callback, node, -1);
				attach(mesh, segment, record);
			}
		setDrawn(mesh, segment, false);
	}
	else if (hasAny(n, {"Billboard", "billboard"}))
		quadRecord(2);
	else if (hasAny(n, {"Capping", "capping"}))
		meshRecord(6, true);
	else if (hasAny(n, {"Hiddencap", "hiddencap"}))
		meshRecord(9, false);
	else if (hasAny(n, {"Colimacon", "colimacon"}))
		meshRecord(9, true);
	else if (hasAny(n, {"Swimming", "swimming"}))
		meshRecord(10, false);
	else if (isLightName(n) && has(n, "-mesh"))
	{
		// Lights get a record without building a collision here; it gives the post's link a record
		// whose flags can be changed.
		attach(mesh, segment, LevelArena::newHeapSegmentRecord(has(n, "neon_") ? 7 : 8));
		enterLight(node, n);
	}
}

// Makes a body and a shape, circle or four-cornered polygon, from a quad node; positions are
// divided by 100 for the physics. Null comes back unless exactly four vertices are drawn and all
// can be read. The node is hidden in either case, since that happens before the tests.
SegmentCollisionInfo* GS3DStuff::BuildQuadCollision(GS3DSegmentCompileCallback&, lumora::scene::ISceneNode* node,
													 std::int32_t segment)
{
	using namespace gs3dstuff_segments;
	if (node == nullptr)
		return nullptr;
	// Must precede the reads of the absolute transformation, position and bounding box below,
	// which would otherwise reflect an earlier placement.
	node->updateAbsolutePosition(false);
	node->setVisible(false);
	const boost::intrusive_ptr<lumora::scene::CMeshBuffer> buffer = quadBuffer(node);
	std::uint32_t first = 0, count = 0;
	if (buffer)
		drawnVertexRange(*buffer, first, count);
	if (!buffer || count != 4)
		return nullptr;
	vector3df corners[4];
	for (std::uint32_t v = 0; v < 4; ++v)
		if (!vertexAt(*buffer, first + v, corners[v]))
			return nullptr;

	const lumora::core::CMatrix4<float>& world = node->getAbsoluteTransformation();
	const vector3df at = node->getAbsolutePosition();
	float degrees[3];
	GetRotationDegrees(world, degrees);
	const float angle = degrees[2] * kDegreesToRadians;

	PhysicsBodyData* body = LevelArena::newBodyRecord();
	SegmentCollisionInfo* info = LevelArena::newHeapCollisionRecord();
	if (body == nullptr || info == nullptr)
	{
		// One allocation may succeed without the other. The body is not yet attached to info, so
		// it has to be deleted separately.
		delete body;
		LevelArena::freeCollision(info);
		return nullptr;
	}
	const lumora::core::aabbox3d<float>& box = node->getTransformedBoundingBox();
	// Bottom and top stay in world units, unlike x and y below.
	body->bottom = box.MinEdge.Z;
	body->top = box.MaxEdge.Z;
	body->segment = segment;
	info->bodyData = body;
	info->x = at.X / 100.0f;
	info->y = at.Y / 100.0f;
	info->angle = angle;
	info->enabled = 1;

	const char* name = nameOf(node);
	if (hasAny(name, {"Circle", "circle"}))
	{
		auto* circle = new (info->shapeStorage) physics::b2CircleDef();
		circle->localPosition.Set(0.0f, 0.0f);
		// The radius is the distance of corner 0 from the node's origin in the XY plane: a corner
		// at (300, 400) is 500 away and gives 5.0.
		circle->radius = std::sqrt(corners[0].X * corners[0].X + corners[0].Y * corners[0].Y) / 100.0f;
		info->shape = circle;
		return info;
	}
	auto* polygon = new (info->shapeStorage) physics::b2PolygonDef();
	// A polygon needs its corners in order around the rim. Triangles 0,1,2 and 0,2,3 already run
	// 0,1,2,3. With 0,1,2 and 2,1,3 the second triangle avoids vertex 0, so corners 0 and 3 are
	// opposite and the rim is 0,1,3,2; stored order would make the edges cross.
	const int order[4] = {0, 1, 3, 2};
	const bool swapLast = secondTriangleAvoidsZero(*buffer, first);
	const float c = std::cos(angle), s = std::sin(angle);
	float heights[4];
	for (int k = 0; k < 4; ++k)
	{
		vector3df turned;
		// For a node turned by 90 degrees, corner (100, 0) becomes (0, 100); with c = 0 and s = 1
		// the next statement stores (1, 0), which the body's angle turns back to (0, 1).
		world.rotateVect(turned, corners[swapLast ? order[k] : k]);
		// Back by the body's angle: the body turns the shape by it again.
		polygon->vertices[k].Set((turned.X * c + turned.Y * s) / 100.0f, (-turned.X * s + turned.Y * c) / 100.0f);
		heights[k] = turned.Z + at.Z;
	}
	// A sloped quad (a jump ramp) keeps its corner heights, so that what drives onto it rides its top.
	if (heights[0] != heights[1] || heights[0] != heights[2] || heights[0] != heights[3])
	{
		// Each height belongs to the polygon vertex of the same number, after any swap of the last
		// two corners. A flat quad leaves these fields as newBodyRecord set them.
		body->height0 = heights[0];
		body->height1 = heights[1];
		body->height2 = heights[2];
		body->height3 = heights[3];
	}
	polygon->vertexCount = 4;
	polygon->restitution = 0.0f;
	polygon->density = 1.0f;
	polygon->filter.categoryBits = 1;
	// The mask has all sixteen bits set, so it excludes no category.
	polygon->filter.maskBits = 0xFFFF;
	info->shape = polygon;
	return info;
}

void GS3DStuff::LinkLampsToLights(lumora::scene::CBatchMesh* mesh)
{
	using namespace gs3dstuff_segments;
	if (mesh == nullptr)
		return;
	const auto& index = indexByName();
	for (const auto& [post, light] : lightByProp())
	{
		const auto postAt = index.find(post);
		const auto lightAt = index.find(light);
		// An absent name links nothing: taking it as segment 0 would switch off an unrelated segment.
		if (postAt == index.end() || lightAt == index.end())
			continue;
		BatchSegmentInfo* record = recordOf(*mesh, postAt->second);
		if (record == nullptr)
			continue;
		// The id is kept beside the pointers because RelinkSegmentRecords rebuilds them from it.
		// The light may lack a record while its batch segment exists, so users of the links test
		// each pointer separately.
		record->linkedId = lightAt->second;
		record->linkedSegment = recordOf(*mesh, lightAt->second);
		record->linkedBatchSegment = mesh->getSegmentById(lightAt->second);
	}
}

// The maps are static and would otherwise carry names and segment indices into the next compile.
// Links already made are stored in the records and stay.
void GS3DStuff::ClearLampMaps()
{
	gs3dstuff_segments::indexByName().clear();
	gs3dstuff_segments::lightByProp().clear();
}

// Sets bit 0x10 on the record and on its linked light's record, and stops the light from being
// drawn. The record's own segment stays as it is. Flags 0x0003 become 0x0013.
void GS3DStuff::SetBatchSegmentBit(BatchSegmentInfo* record)
{
	if (record == nullptr)
		return;
	record->flags = static_cast<std::uint16_t>(record->flags | 0x10u);
	if (record->linkedBatchSegment != nullptr)
		record->linkedBatchSegment->Enabled = 0;
	if (record->linkedSegment != nullptr)
		record->linkedSegment->flags = static_cast<std::uint16_t>(record->linkedSegment->flags | 0x10u);
}

void GS3DStuff::ClearBatchSegmentBit(BatchSegmentInfo* record)
{
	if (record == nullptr)
		return;
	record->flags = static_cast<std::uint16_t>(record->flags & ~0x10u);
	if (record->linkedSegment != nullptr)
		record->linkedSegment->flags = static_cast<std::uint16_t>(record->linkedSegment->flags & ~0x10u);
	// The bit is cleared at any light level, but the light is drawn again only at level 5; at
	// other levels its Enabled value is left alone.
	if (record->linkedBatchSegment != nullptr && gDayNightCycle.getCityLightLevel() == 5)
		record->linkedBatchSegment->Enabled = 1;
}

void GS3DStuff::ReleaseCollisionInfo(SegmentCollisionInfo* info) { LevelArena::releaseCollisionContents(info); }

void GS3DStuff::ResetLevelArena() { LevelArena::reset(); }

void GS3DStuff::RelinkSegmentRecords(lumora::scene::CBatchMesh* mesh)
{
	using namespace gs3dstuff_segments;
	SegmentGameDataTable* table = mesh != nullptr ? tableOf(*mesh) : nullptr;
	if (table == nullptr)
		return;
	// Handles run from 1 up to and including size(), as 0 stands for no record.
	for (std::uint32_t handle = 1; handle <= table->size(); ++handle)
	{
		BatchSegmentInfo* record = table->resolve(handle);
		if (record == nullptr)
			continue;
		// Both pointers are dropped before the id is examined, so a record without a usable link
		// never keeps an old address. An id of 0 counts as no link.
		record->linkedSegment = nullptr;
		record->linkedBatchSegment = nullptr;
		if (record->linkedId == 0)
			continue;
		record->linkedBatchSegment = mesh->getSegmentById(record->linkedId);
		if (record->linkedBatchSegment == nullptr)
		{
			lumora::os::Printer::logf(lumora::ELL_WARNING, "segment game data: a link to segment %u, which the batch does not have",
									  unsigned(record->linkedId));
			// With the id cleared, a later relink treats the record as unlinked and does not log
			// it again.
			record->linkedId = 0;
			continue;
		}
		record->linkedSegment = recordOf(*mesh, record->linkedId);
	}
}
