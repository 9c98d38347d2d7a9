#ifndef KESTRANE_GAME_LUMORAEXTENSIONS_CCUSTOMBATCHGRIDSCENENODE_H
#define KESTRANE_GAME_LUMORAEXTENSIONS_CCUSTOMBATCHGRIDSCENENODE_H

#include <atomic>
#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/aabbox3d.h"
#include "lumora/core/vector3d.h"
#include "lumora/scene/CStreamedBatchGridSceneNode.h"
#include "lumora/scene/IGridCellListener.h"
#include "lumora/scene/ISegmentCompileCallback.h"

namespace lumora
{
namespace video
{
class CMaterial;
}
} // namespace lumora

class IAtlasPageList;
class SegmentGameDataTable;
struct BatchSegmentInfo;

//! The game's world node. Its collision streaming: the city's segments get their Box2D bodies in
//! the level's physics world while they are near the player and lose them when they leave.
//! The mesh's loader thread reports loaded and released segments through two callbacks that only
//! append ids to the queues under their mutexes; the main thread drains the queues once a frame,
//! creation first, and is the only one that makes or destroys bodies.
//! A segment's game data is the record its handle names: the first 4-byte word of the extension
//! of the segment record at the position equal to the segment's id, 0 for none, else 1 + the
//! record's index in the level's table.
//! Its window (one per loaded level): each frame `update` moves the resident cells around the
//! camera under the mesh's render lock, keeps per cell the camera-facing segments it turns towards
//! the camera and the atlas-textured batches whose pages it requests and unloads.
class CCustomBatchGridSceneNode : public lumora::scene::CStreamedBatchGridSceneNode, public lumora::scene::IGridCellListener
{
public:
	//! A batch of a cell drawn with an atlas page.
	struct SAtlasBatch
	{
		std::int32_t BatchIndex;
		boost::intrusive_ptr<lumora::video::CMaterial> Material;
	};

	//! Grid size (48 x 48 for the city), up axis (2), id and the world's mesh.
	CCustomBatchGridSceneNode(lumora::core::dimension2d<std::uint32_t> gridSize, std::int32_t upAxis, std::int32_t id,
							  const boost::intrusive_ptr<lumora::scene::CStreamedBatchMesh>& mesh);
	~CCustomBatchGridSceneNode() override;

	//! The table the segments' handles name; without one no segment has game data.
	void setGameDataTable(SegmentGameDataTable* table) { GameData = table; }
	//! The level's atlas pages; without them the texture selection does nothing.
	void setAtlasPages(IAtlasPageList* pages) { AtlasPages = pages; }

	//! The world's step of a frame around position: the collision steps over the release window's
	//! cells under the render lock, then the window update and, when cells changed, the atlas page
	//! selection. Skipped whole (false) while the loader holds the render lock.
	bool update(const lumora::scene::SViewVolume& frustum, const lumora::core::vector3df& position, float radius,
				float margin);
	//! Turns the resident camera-facing segments in front of the active camera, nearer than
	//! sqrt(1.5) far values, about their box centres until they face it.
	void orientFacingSegments();
	//! Per cell, each batch of its segments whose material's first texture is an atlas page.
	void collectAtlasMaterials();

	//! Without game data the Enabled byte; camera-facing segments are listed for the cell being
	//! entered; kinds 3, 5 to 10 always stream; kind 1 asks for its bodies.
	bool isSegmentStreamable(lumora::scene::CBatchMesh::SSegment& segment) override;
	//! Kind-1 segments stay resident and only lose their bodies.
	bool canReleaseSegment(std::uint32_t segmentId) override;
	void onCellEntered(std::int32_t x, std::int32_t y) override;
	void onCellLeft(std::int32_t x, std::int32_t y) override;
	//! With collisions on, the facing segments turn first; then the grid's culling.
	bool onRegisterSceneNode() override;

	const std::vector<lumora::scene::CBatchMesh::SSegment*>& getFacingSegments(std::int32_t x, std::int32_t y) const;
	std::vector<std::vector<SAtlasBatch>> AtlasCells; // list x + y * GridWidth
	const std::vector<SCell>& getEnteredCells() const { return EnteredCells; }
	const std::vector<SCell>& getLeftCells() const { return LeftCells; }
	//! Render-lock pairs and vertex-buffer commits of the segment turning, since construction.
	std::uint64_t getFacingLockPairs() const { return FacingLockPairs; }
	std::uint64_t getFacingCommits() const { return FacingCommits; }

	//! The loader throttle: while set, every third loaded callback sleeps 5 ms so the loader does
	//! not starve the main thread. Read on the loader thread.
	static std::atomic<std::uint8_t> streamYield;

	//! The mesh's OnLoaded callback (status, segment id, user data; only the id is used).
	static void onSegmentLoaded(int status, void* segment, void* data);
	//! The mesh's OnReleased callback.
	static void onSegmentReleased(int status, void* segment, void* data);
	//! Asks for a segment's bodies; nothing while collisions are off.
	static void queueCollisionCreate(std::int32_t segment);
	//! Asks for a segment's bodies to go once it is outside the collision box; always queued.
	static void queueCollisionRelease(std::int32_t segment);

	//! The creation step of a frame: segments ready inside the cube of half-size radius / 2
	//! around position are served without limit, the others inside the collision box at most
	//! g_collisionIterations a frame. Bodies go into the level's physics world.
	static void processCollisionCreates(lumora::scene::CStreamedBatchMesh& mesh, SegmentGameDataTable& table,
										const lumora::core::vector3df& position, float radius,
										const lumora::core::aabbox3df& collisionBox);
	//! The release step of a frame: at most g_collisionIterations release entries; a segment
	//! outside the collision box loses its bodies, one inside keeps them.
	static void processCollisionReleases(lumora::scene::CStreamedBatchMesh& mesh, SegmentGameDataTable& table,
										 const lumora::core::aabbox3df& collisionBox);

	//! Entries waiting in the creation, ready and release queues.
	static std::uint32_t createQueueSize();
	static std::uint32_t readyQueueSize();
	static std::uint32_t releaseQueueSize();
	//! Empties the three queues (a level that ends) and resets the throttle's call counter.
	static void clearCollisionQueues();
	//! Throttle sleeps the loaded callback took in this process.
	static std::uint32_t throttleSleeps();

	//! The collision builder of the city's compile, for segments of kinds 6, 9 and 10: one face
	//! per source triangle into the record's entries, its indices counted from the segment's first
	//! vertex, looking up when its normal, under the node's absolute transformation, has a z of 0
	//! or more. False (logged, no faces) for geometry it cannot read.
	static bool buildSegmentCollision(lumora::scene::ISceneNode* node, const lumora::scene::SSegmentRecord& source,
									  BatchSegmentInfo& info);
	//! The loaded-batch operation, run once a saved batch was read (argument 1) and before the
	//! grid is built over it; it only counts its calls.
	void onBatchLoaded(std::int32_t argument);
	std::uint32_t getBatchLoadedCalls() const { return BatchLoadedCalls; }

private:
	BatchSegmentInfo* gameDataOf(std::uint32_t segmentId);
	void selectAtlasPages();
	//! Turns one segment; the caller holds the render lock.
	void orientSegment(const lumora::scene::CBatchMesh::SSegment& segment, float px, float py, float vx, float vy);

	std::vector<std::vector<lumora::scene::CBatchMesh::SSegment*>> FacingSegments; // list x + y * GridWidth
	SCell CurrentCell{0xFFFF, 0xFFFF};
	std::vector<SCell> EnteredCells;
	std::vector<SCell> LeftCells;
	SegmentGameDataTable* GameData = nullptr;
	IAtlasPageList* AtlasPages = nullptr;
	std::uint64_t FacingLockPairs = 0;
	std::uint64_t FacingCommits = 0;
	std::uint32_t BatchLoadedCalls = 0;
};

#endif
