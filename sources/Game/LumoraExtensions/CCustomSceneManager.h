#ifndef KESTRANE_GAME_LUMORAEXTENSIONS_CCUSTOMSCENEMANAGER_H
#define KESTRANE_GAME_LUMORAEXTENSIONS_CCUSTOMSCENEMANAGER_H

#include <cstdint>
#include <vector>

#include "lumora/core/vector3d.h"
#include "lumora/scene/CSceneManager.h"

class CLowResSceneManager;

//! The far distance of the far layer: perfFarLowRes up to a height of 1000 of whatever the player
//! controls, growing linearly to 60000 at 5000. A profile far value of 60000 or more is kept as is.
float computeFarDistance();

//! The scene manager the game draws with. Its lists are rebuilt only when the camera moved more
//! than 10 units, after gRegisterSceneNodeResetDelay still frames or when the scene changed;
//! otherwise last frame's lists are drawn again. The view is cut into a near layer (up to
//! perfFarHighRes) and a far layer (up to computeFarDistance) sharing one depth buffer in two
//! depth ranges split at depthSplit; the far layer draws the low-resolution town and the ocean
//! of an owned CLowResSceneManager. Runs of small nodes with equal materials are drawn with the
//! driver's batching on. Main thread only.
class CCustomSceneManager : public lumora::scene::CSceneManager
{
public:
	CCustomSceneManager(lumora::video::IVideoDriver* driver, const boost::intrusive_ptr<lumora::io::IFileSystem>& fileSystem,
						lumora::gui::ICursorControl* cursorControl, lumora::scene::IMeshCache* meshCache,
						lumora::gui::IGUIEnvironment* gui);
	~CCustomSceneManager() override;

	using lumora::scene::CSceneManager::drawAll;
	//! One frame from root (the manager's root when null); nothing without a driver, nothing but
	//! a log line without an active camera.
	void drawAll(lumora::scene::ISceneNode* root) override;
	void update(float deltaMs, bool timeOnly) override;

	//! The low-resolution manager, made on the first call.
	CLowResSceneManager* getLowResSceneManager();
	//! Takes over the caller's reference on the town's level-of-detail scene and gives the scene to
	//! the low-resolution manager, compiled into a 48 x 48 grid of batches when the city is batched.
	//! Nothing (the caller keeps its reference) once the low-resolution manager exists.
	void compileLowRes(lumora::scene::ISceneNode* lodScene);
	//! Hangs the ocean under the low-resolution root; its "ocean_lo-mesh" then draws on layer 140
	//! without writing depth, and the far layer no longer draws the water.
	void addOceanToLowRes(lumora::scene::ISceneNode* ocean);

	//! Drops the kept lists with their node pointers and material references, so that the next frame
	//! rebuilds them: the level's unload calls it, as its nodes and materials go with it.
	void forgetLists();

	//! Whether the last drawAll rebuilt the lists.
	bool getListsRebuilt() const { return listsRebuilt; }

	//! Walks a solid or transparent list for one pass, switching the driver's batching on over runs
	//! of consecutive nodes that can share a draw, and off for the others. With clear, the entries
	//! and their material references are dropped afterwards.
	template <class TEntry>
	void renderBatchedList(lumora::scene::E_SCENE_NODE_RENDER_PASS pass, std::vector<TEntry>& list, bool clear);

protected:
	//! Empties the lists this manager never draws (sky, shadow volumes, shadow casters), so they
	//! neither grow nor keep nodes past their removal.
	void clearUndrawnLists();
	//! Sorts the solid list and draws it with batching.
	void drawSolidList(bool clear);
	void drawTransparentList(bool clear);

	CLowResSceneManager* lowRes = nullptr;
	bool listsRebuilt = false;
	std::int32_t framesSinceRebuild = 0;
	lumora::core::vector3d<float> lastCameraPosition;
	//! Whether the missing camera was already reported (once until one appears).
	bool reportedNoCamera = false;

private:
	void drawFarLayer(lumora::scene::ICameraSceneNode* camera, float nearValue, float high, float far, float split);
};

#endif
