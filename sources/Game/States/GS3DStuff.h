#ifndef GAME_STATES_GS3DSTUFF_H
#define GAME_STATES_GS3DSTUFF_H

#include "Game/States/GSTestFill.h"

class CustomSkyBoxSceneNode;
namespace lumora::scene
{
class CBatchMesh;
class CLightSceneNode;
class ISceneNode;
} // namespace lumora::scene

//! Stands in for the in-game state and the level code until they are built: entering the world
//! shows the one-colour test picture, and the loading steps load nothing.
class GS3DStuff : public GSTestFill
{
public:
	void Enter(StateMachine& machine) override;

	//! Draws the queued 3D debug lines; there are none yet.
	static void DrawDebugLines();
	//! Screen orientation 3 or 1: kept in gScreenOrientation and passed to the video driver.
	static void SetOrientation(int orientation);
	//! One loading step: answers the next step (16 after the last) and adds the step's
	//! weight to the percentage. The real loader's weights add up to more than 100, and so do these.
	static int LoadStep(int step, int* progress);

	// The level's globals, which the level loader sets and its teardown clears. Until the loader is
	// built they are plain settable pointers that hold no reference.
	static CustomSkyBoxSceneNode* GetSkyBox();
	static void SetSkyBox(CustomSkyBoxSceneNode* skyBox);
	static lumora::scene::CLightSceneNode* GetWorldLight();
	static void SetWorldLight(lumora::scene::CLightSceneNode* light);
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
	//! Clears every level global, as the level teardown does.
	static void ClearLevelGlobals();
};

//! The water clock in seconds; the in-game update advances it by 1/60 a frame.
extern float gWaveTime;

#endif
