#ifndef GAME_STATES_GS3DSTUFF_H
#define GAME_STATES_GS3DSTUFF_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "StateMachine/State.h"

// Declarations of the in-game state.
#include <vector>

#include "lumora/core/vector3d.h"

class IWorldFrameObserver;
class ILevelLoadObserver;
class LevelObject;
class Player;
class Script;
namespace lumora::scene
{
class ISceneNode;
}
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
#include <vector>

#include "lumora/core/aabbox3d.h"
#include "lumora/core/vector3d.h"

class LevelObject;
namespace lumora::scene
{
struct SViewVolume;
}
namespace lumora::video
{
class CMaterial;
class ITexture;
} // namespace lumora::video
namespace physics
{
class b2Shape;
struct b2AABB;
struct b2Segment;
struct b2Vec2;
struct b2XForm;
} // namespace physics
// End of the in-game services' declarations.


//! The game-flow state of the running city, at the bottom of the stack for the rest of the run,
//! and the level code beside it. Its update is the world's frame; the scene itself is drawn by the
//! application, its render pass draws debug views and its overlay the blackout.
class GS3DStuff : public State
{
public:
	// The in-game state.
	//! Pushes the main menu over the world.
	void Enter(StateMachine& machine) override;
	//! Unloads the level.
	void Exit(StateMachine& machine) override;
	//! The next frame sees about 1 ms, not the whole pause.
	void Resume(StateMachine& machine) override;
	//! The world's frame, in its fixed order of 22 steps.
	void Update(StateMachine& machine) override;
	//! The debug views switched on by the tweaks; nothing when none is.
	void Render(StateMachine& machine) override;
	//! The blackout as a full-screen black rectangle.
	void RenderOverlay(StateMachine& machine) override;
	void OnNotifyFromBottom(StateMachine& machine) override { Resume(machine); }
	//! From the second update on.
	bool IsRenderable() override { return ready; }

	// Calls the vehicle and character code makes; they do nothing and answer their first argument.
	static LevelObject* StubSetFlag(LevelObject* object, int flag);
	static lumora::scene::ISceneNode* StubSetNodeAlpha(lumora::scene::ISceneNode* node, float alpha);
	static lumora::scene::ISceneNode* StubSetNodeColor(lumora::scene::ISceneNode* node, std::uint32_t colour, int index);

	//! What the last update gathered: vehicles, characters and players (tests and the benchmark).
	//! A vehicle or character destroyed since is a null place.
	static const std::vector<LevelObject*>& GetFrameVehicles();
	static const std::vector<LevelObject*>& GetFrameCharacters();
	static const std::vector<Player*>& GetFramePlayers();
	//! Where the last update streamed round.
	static const lumora::core::vector3df& GetLastStreamingPosition();
	//! The in-game state's globals back to their values at start (tests).
	static void ResetWorldFrameGlobals();
	//! Hears the frame's ordered steps from now on; null stops. Not owned; the frame globals' reset forgets it.
	static void SetWorldFrameObserver(IWorldFrameObserver* observer);
	//! Hears the level load's and unload's ordered steps from now on; null stops. Not owned.
	static void SetLevelLoadObserver(ILevelLoadObserver* observer);
	//! The fee and bribe countdowns a failure started stop: play is being put away.
	static void CancelPenaltyTimers();

private:
	bool ready = false;
	std::int32_t updateCount = 0;

public:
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
	//! The vertex pool the level batch mesh was made with (it follows the far value); 0 without one.
	static unsigned GetLevelBatchVertexPool();
	//! Loads that reached their last step in this run.
	static int GetCompletedLoads();
	//! The tracked allocator's live blocks right after the last unload; 0 before the first.
	static std::uint32_t GetLiveBlocksAfterUnload();
	//! The same count when the last load began.
	static std::uint32_t GetLiveBlocksAtLoadStart();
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
	// Debug lines: queued while the frame runs and drawn once by the render pass. Colours are ARGB
	// words (0xAARRGGBB).
	static void DebugDrawLine(const lumora::core::vector3df& from, const lumora::core::vector3df& to,
							  std::uint32_t colour);
	//! The twelve edges of the box.
	static void DebugDrawBox(const lumora::core::aabbox3df& box, std::uint32_t colour);
	//! The twelve edges of the cube of that half size round the point raised by the offset.
	static void DebugDrawBoxAt(const lumora::core::vector3df& point, float verticalOffset, float halfSize,
							   std::uint32_t colour);
	//! The segment with both points raised by the height; the caller's points are raised too.
	static void DebugDrawLineRaised(lumora::core::vector3df& from, lumora::core::vector3df& to, float height,
									std::uint32_t colour);
	//! A segment given in physics units, at that height.
	static void DebugDrawLine2D(float x1, float y1, float x2, float y2, float height, std::uint32_t colour);
	//! The box's four edges, 200 units above the player (or the player's vehicle).
	static void DebugDrawAABB(const physics::b2AABB& box, std::uint32_t colour);
	//! The twelve edges of the box given as min x, y, z, max x, y, z; black without a colour.
	static void DebugDrawCornerBox(const float* box, std::uint32_t colour);
	static void DebugDrawCornerBox(const float* box);
	//! A circle in the centre's horizontal plane: the first octant in steps of 2 pi / steps,
	//! mirrored into the other seven.
	static void DebugDrawCircle(const lumora::core::vector3df& centre, float radius, int steps, std::uint32_t colour);
	//! The shape's outline 200 units above the player (or the player's vehicle), then its body's axes.
	static void DebugDrawShape(physics::b2Shape* shape, std::uint32_t colour);
	//! Draws every queued line in batches of at most 65,536 vertices and empties the queue.
	static void DrawDebugLines();
	//! Vertices waiting for the next draw.
	static std::uint32_t GetDebugLineVertexCount();

	// Scene-node searches.
	//! Depth first, a node before its children: the first node whose unique id contains the
	//! pattern; null for none.
	static lumora::scene::ISceneNode* FindNodeByName(lumora::scene::ISceneNode* node, const char* pattern);
	//! The node itself or the first node under it that is a collada mesh or skinned mesh not named
	//! for collision ("Plane", "Jump") and without a "shadow-mesh" in its subtree; null for none.
	static lumora::scene::ISceneNode* FindMeshNode(lumora::scene::ISceneNode* node);

	// Materials, through the application's video driver; without one they log and make nothing.
	//! The id of the renderer of that name when the renderer manager has one; else a
	//! fixed-function renderer of that name built for the blend type. 0xFFFF without a driver.
	static std::uint16_t GetMaterialRenderer(const char* name, int blendType);
	//! Sets element 0 of the material's first texture parameter when its renderer has one.
	static void SetMaterialTexture(const boost::intrusive_ptr<lumora::video::CMaterial>& material,
								   const boost::intrusive_ptr<lumora::video::ITexture>& texture);
	//! Gives the node's mesh at that index a new material of the renderer (the default entry for an
	//! id past the table) that keeps the old material's first texture and has its first colour
	//! parameter opaque white. A node without a mesh buffer there changes nothing (logged).
	static void ReplaceNodeMaterial(lumora::scene::ISceneNode* node, std::uint32_t materialIndex, std::uint16_t rendererId);
	//! A new material of the renderer whose first texture is the texture of that file (none when it
	//! cannot be loaded); null for an id past the renderer table.
	static boost::intrusive_ptr<lumora::video::CMaterial> CreateTexturedMaterial(const char* textureFile,
																			  std::uint16_t rendererId);

	// The blackout that hides streaming after a jump: 3 fading out, 2 black until streaming has
	// been idle for five frames in a row, 1 fading in, 0 idle.
	static void StartBlackout();
	static void UpdateBlackout(int dtMs);
	//! The alpha of the full-screen black the overlay draws: 0 to 255, 0 when idle.
	static int GetBlackoutAlpha();
	static int GetBlackoutState();

	//! No stream-texture page waiting, the world mesh's loader idle and no collision waiting to be
	//! made. Never blocks.
	static bool IsStreamingIdle();
	//! The world node's streaming step round the position; the radius is perfFarHighRes at the
	//! first call, for the rest of the process, and the margin half of it.
	static void StreamAround(const lumora::scene::SViewVolume& frustum, const lumora::core::vector3df& position);
	//! Keeps the code in gScreenOrientation; the video driver turns to 3 for 3 and to 1 otherwise.
	static void SetOrientation(int orientation);

	// Objects.
	//! Takes the object out of play and answers the one that followed it.
	static LevelObject* RemoveObject(LevelObject* object);
	//! Removes the active objects of that type that the level may clear: not the player's vehicles;
	//! a named object only with flag 0x0800, an unnamed one with any of 0x0800, 0x0080, 0x0010.
	static void RemoveObjectsOfGroup(int objectType);
	//! The object when it stays, else the object that followed it once it is removed.
	static LevelObject* DespawnIfFar(LevelObject* object);
	//! Picks up every active collectible within the player's reach.
	static void CollectNearbyCollectibles();
	//! Chooses the vehicle the enter button targets and shows or hides the enter buttons; 1 when a
	//! vehicle was chosen.
	static int ChooseVehicleToEnter(const std::vector<LevelObject*>& vehicles);

	//! The segment (physics units) against a polygon placed by the transform: the index of the
	//! edge it enters through, with the entry fraction and that edge's outward normal in world axes;
	//! -1 for a miss, a start inside, or a shape that is not a polygon (nothing written then).
	static int RayCastPolygon(const physics::b2Shape* shape, const physics::b2XForm& transform, float* fraction,
							  physics::b2Vec2* normal, const physics::b2Segment& segment, float maxFraction);

	//! Back to the state at start: no line queued, no blackout, the streaming radii not yet fixed (tests).
	static void ResetServices();
	// End of the in-game services.
};

// The in-game state's globals.
//! Idle value of the game's countdowns.
constexpr std::int32_t kIdleTimer = -9999;
//! Engine real time at the end of the last in-game update (ms).
extern std::uint32_t gLastWorldTime;
//! Real time since the last in-game update (ms), not capped; character and vehicle code read it.
extern std::uint32_t gWorldFrameTime;
//! Time (s) not yet consumed by fixed physics steps.
extern float gPhysicsAccumulator;
//! Physics steps run in the current frame.
extern std::int32_t gPhysicsSteps;
//! The water clock in seconds; the in-game update advances it by 1/60 a frame.
extern float gWaveTime;
//! Countdowns (ms) to the police-bribe offer and of the fees after an arrest or a death.
extern std::int32_t gBribeTimer;
extern std::int32_t gArrestFeeTimer;
extern std::int32_t gHospitalFeeTimer;
//! What either fee charges.
extern std::int32_t gPenaltyFee;
//! The running fee timer has charged its fee.
extern bool gFeeCharged;
//! The in-game state has completed an update.
extern bool gWorldUpdatedOnce;
//! Set while the main menu is up.
extern bool gMainMenuOpen;
//! The main menu's background script, or null.
extern Script* gMenuScript;
// End of the in-game state's globals.

#endif
