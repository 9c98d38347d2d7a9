#ifndef GAME_STATES_GS3DSTUFF_H
#define GAME_STATES_GS3DSTUFF_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "Game/States/GSTestFill.h"

// Declarations of the in-game state.

// End of the in-game state's declarations.


// Declarations of the level loader.
class BulletTraceManager;
class CCustomBatchGridSceneNode;
class CustomSkyBoxSceneNode;
class EnvZoneManager;
class MetroManager;
class SegmentGameDataTable;
class TrailManager;
namespace lumora::scene
{
class CBatchMesh;
class CLightSceneNode;
class ISceneManager;
class ISceneNode;
} // namespace lumora::scene
// End of the level loader's declarations.


// Declarations of the city batch segments.
class GS3DSegmentCompileCallback;
struct BatchSegmentInfo;
struct SegmentCollisionInfo;
namespace lumora::scene
{
class CBatchMesh;
class CSceneManager;
class ISceneNode;
struct SSegmentRecord;
} // namespace lumora::scene
// End of the city batch segments' declarations.


// Declarations of the in-game services.
namespace lumora::video
{
class CMaterial;
}
// End of the in-game services' declarations.


//! Stands in for the in-game state and the level code until they are built: entering the world
//! shows the one-colour test picture, and the loading steps load nothing.
class GS3DStuff : public GSTestFill
{
public:
	// The in-game state.
	void Enter(StateMachine& machine) override;
	// End of the in-game state.


	// The level loader.
	//! One loading step: answers the next step (16 once the level is complete; step 3 answers 3
	//! until every city part is done) and adds the step's weight to progress. Each weight counts
	//! once per run, so a second load adds nothing. A step past 15 answers 16 at once.
	static int LoadStep(int step, int& progress);
	//! Tears the level down: afterwards every level global is empty. The mission and script banks,
	//! the factories and the resource hook stay for the run.
	static void UnloadLevel();
	//! Reads "./cityparts.array" into a new array of owned names; answers their count (0 and no
	//! array for a missing, empty or damaged list).
	static int ReadCityParts(char**& names);
	//! Children first, removes from their parents the nodes under node whose name holds "_PIVOT"
	//! and that have no children (node itself stays).
	static void RemoveEmptyPivots(lumora::scene::ISceneNode* node);
	//! A 2048 x 2048 billboard of the texture, 1000 units out along the anchor's direction, under
	//! the active camera; the caller holds its one reference.
	static lumora::scene::ISceneNode* CreateGlowBillboard(lumora::scene::ISceneManager* sceneManager,
														  lumora::scene::ISceneNode* anchor, const char* textureFile);

	// The level's globals, which the loading steps fill and the teardown empties. The setters
	// hold no reference (tests set what they own); the teardown releases the loader's.
	static CustomSkyBoxSceneNode* GetSkyBox();
	static void SetSkyBox(CustomSkyBoxSceneNode* skyBox);
	//! The sun light.
	static lumora::scene::CLightSceneNode* GetWorldLight();
	static void SetWorldLight(lumora::scene::CLightSceneNode* light);
	//! The far ocean, which the low-resolution scene draws.
	static lumora::scene::ISceneNode* GetOceanScene();
	static void SetOceanScene(lumora::scene::ISceneNode* ocean);
	static lumora::scene::ISceneNode* GetSunScene();
	static void SetSunScene(lumora::scene::ISceneNode* sunScene);
	static lumora::scene::ISceneNode* GetSunAnchor();
	static void SetSunAnchor(lumora::scene::ISceneNode* anchor);
	static lumora::scene::ISceneNode* GetMoonAnchor();
	static void SetMoonAnchor(lumora::scene::ISceneNode* anchor);
	static lumora::scene::ISceneNode* GetSunGlow();
	static void SetSunGlow(lumora::scene::ISceneNode* glow);
	static lumora::scene::ISceneNode* GetMoonGlow();
	static void SetMoonGlow(lumora::scene::ISceneNode* glow);
	static lumora::scene::CBatchMesh* GetLevelBatchMesh();
	static void SetLevelBatchMesh(lumora::scene::CBatchMesh* mesh);
	//! The table the level batch mesh's segment extensions name their game data in.
	static SegmentGameDataTable* GetSegmentGameData();
	static void SetSegmentGameData(SegmentGameDataTable* table);
	//! The bullet-trace node and the skid-mark trails the loading made; null before and after the level.
	static BulletTraceManager* GetBulletTraceManager();
	static TrailManager* GetTrail();
	//! The city scene (the low-detail town once step 6 ran), the harbour water, the near ocean.
	static lumora::scene::ISceneNode* GetCityScene();
	static lumora::scene::ISceneNode* GetWaterScene();
	static lumora::scene::ISceneNode* GetNearOcean();
	//! The world node drawing the level batch mesh.
	static CCustomBatchGridSceneNode* GetBatchGrid();
	static EnvZoneManager* GetEnvZoneManager();
	static MetroManager* GetMetroManager();
	//! The device time in ms when step 1 ran; 0 without a level.
	static std::uint32_t GetLevelStartTime();
	//! Clears every level global without releasing anything (tests).
	static void ClearLevelGlobals();
	//! Whether every level global is empty, as before the first load and after the teardown.
	static bool AreLevelGlobalsEmpty();
	//! Puts back what counts once per run (the step weights, the once flag, the missing-data
	//! lines already said), as at process start (tests).
	static void ResetRunState();
	// End of the level loader.


	// The city batch segments.
	//! One new segment of a compile: gives it a game record by the name of the node being
	//! compiled (props, cover, billboards and planes with quad collisions; capping, spiral ramps and
	//! swimming zones with faces of their mesh; neon signs and lights), sets whether it is drawn
	//! and enters lamp-post and light names in the lamp maps.
	static void OnSegmentCompiled(lumora::scene::CBatchMesh& mesh, std::uint32_t segment,
								  const lumora::scene::SSegmentRecord& source);
	//! Sets up a segment callback over the scene manager that compiles.
	static void InitSegmentCompileCallback(GS3DSegmentCompileCallback& callback, lumora::scene::CSceneManager* sceneManager);
	//! The collision of a four-vertex mesh node (it is hidden): a circle when its name says
	//! "circle", else a quad, with a body record of its heights; none for another vertex count.
	static SegmentCollisionInfo* BuildQuadCollision(GS3DSegmentCompileCallback& callback, lumora::scene::ISceneNode* node,
													std::int32_t segment);
	//! After a compile: links each lamp post's record to its light's segment. A name the index
	//! map does not hold links nothing.
	static void LinkLampsToLights(lumora::scene::CBatchMesh* mesh);
	//! Forgets the lamp maps (they otherwise keep their names for the run).
	static void ClearLampMaps();
	//! A lamp post knocked down: its flag 0x10 set, its light's segment no longer drawn.
	static void SetBatchSegmentBit(BatchSegmentInfo* record);
	//! A lamp post restored: its flag 0x10 cleared, its light drawn again at night (city-light
	//! level 5).
	static void ClearBatchSegmentBit(BatchSegmentInfo* record);
	//! Lets go of a collision record's shape, body data and its bodies' user data.
	static void ReleaseCollisionInfo(SegmentCollisionInfo* info);
	//! The level's teardown of the arena: releases the collisions of the pooled segment records
	//! and empties the three pools.
	static void ResetLevelArena();
	//! After a saved batch was loaded: each record's stored linked-segment id becomes the link to
	//! that segment and its record (an id the mesh does not have links nothing).
	static void RelinkSegmentRecords(lumora::scene::CBatchMesh* mesh);
	// End of the city batch segments.


	// The in-game services.
	//! Draws the queued 3D debug lines; there are none yet.
	static void DrawDebugLines();
	//! Screen orientation 3 or 1: kept in gScreenOrientation and passed to the video driver.
	static void SetOrientation(int orientation);

	// Materials, through the application's video driver; without one they log and make nothing.
	//! The id of the renderer of that name when the renderer manager has one; else, until
	//! fixed-function renderers are built here, the built-in type that looks nearest (blend type 19
	//! "Unlit Textured No Depth", 20 "Unlit Textured Blend Texture Alpha No Culling", others
	//! "Unlit Textured Blend"). 0xFFFF when there is neither.
	static std::uint16_t GetMaterialRenderer(const char* name, int blendType);
	//! Gives the node's mesh at that index a new material of the renderer that keeps the old
	//! material's first texture and has its first colour parameter opaque white. An id past the
	//! renderer table, or a node without a mesh, changes nothing (logged).
	static void ReplaceNodeMaterial(lumora::scene::ISceneNode* node, std::uint32_t materialIndex, std::uint16_t rendererId);
	//! A new material of the renderer whose first texture is the texture of that file (none when it
	//! cannot be loaded); null for an id past the renderer table.
	static boost::intrusive_ptr<lumora::video::CMaterial> CreateTexturedMaterial(const char* textureFile,
																			  std::uint16_t rendererId);
	// End of the in-game services.
};

// The in-game state's globals.
//! The water clock in seconds; the in-game update advances it by 1/60 a frame.
extern float gWaveTime;
// End of the in-game state's globals.

#endif
