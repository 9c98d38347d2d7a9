#ifndef LUMORA_SCENE_CDEFAULTSCENENODEFACTORY_H
#define LUMORA_SCENE_CDEFAULTSCENENODEFACTORY_H

#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/lumoraString.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/scene/ISceneNodeFactory.h"

namespace lumora
{
namespace gui
{
class ICursorControl;
}
namespace scene
{
class CSceneManager;

//! Makes the engine's own node kinds by code or name: "cube", "sphere", "text", "terrain",
//! "skyBox", "shadowVolume", "mesh", "light", "empty", "dummyTransformation", "camera",
//! "billBoard", "animatedMesh", "particleSystem", "cameraMaya", "cameraFPS" (names compared
//! exactly). New cameras become the manager's active camera. The text node has no font; the
//! terrain has positions, one texture-coordinate set and normals, patch size 17. Kinds whose
//! classes are not part of the engine yet, and shadow volumes (which need a mesh), give null.
class CDefaultSceneNodeFactory : public ISceneNodeFactory
{
public:
	struct SSceneNodeTypePair
	{
		E_SCENE_NODE_TYPE Type;
		core::stringc TypeName;
	};

	//! Neither the manager nor the cursor control is held; the file system is.
	CDefaultSceneNodeFactory(CSceneManager* manager, gui::ICursorControl* cursorControl,
							 const boost::intrusive_ptr<io::IFileSystem>& fileSystem);

	ISceneNode* addSceneNode(E_SCENE_NODE_TYPE type, ISceneNode* parent) override;
	ISceneNode* addSceneNode(const char* typeName, ISceneNode* parent) override;
	std::uint32_t getCreatableSceneNodeTypeCount() const override
	{
		return static_cast<std::uint32_t>(SupportedSceneNodeTypes.size());
	}
	E_SCENE_NODE_TYPE getCreateableSceneNodeType(std::uint32_t index) const override;
	const char* getCreateableSceneNodeTypeName(std::uint32_t index) const override;
	const char* getCreateableSceneNodeTypeName(E_SCENE_NODE_TYPE type) const override;

	//! The codes only this factory knows.
	static constexpr E_SCENE_NODE_TYPE ESNT_CUBE = static_cast<E_SCENE_NODE_TYPE>(makeSceneNodeTypeCode('c', 'u', 'b', 'e'));
	static constexpr E_SCENE_NODE_TYPE ESNT_SPHERE = static_cast<E_SCENE_NODE_TYPE>(makeSceneNodeTypeCode('s', 'p', 'h', 'r'));
	static constexpr E_SCENE_NODE_TYPE ESNT_CAMERA_MAYA =
		static_cast<E_SCENE_NODE_TYPE>(makeSceneNodeTypeCode('c', 'a', 'm', 'M'));
	static constexpr E_SCENE_NODE_TYPE ESNT_CAMERA_FPS =
		static_cast<E_SCENE_NODE_TYPE>(makeSceneNodeTypeCode('c', 'a', 'm', 'F'));

private:
	//! The node of the code, with the creation reference; null for a kind not made here.
	ISceneNode* makeNode(E_SCENE_NODE_TYPE type);
	//! A camera at the origin looking at (0, 0, 100), made active; with a controller type, null
	//! when that animator cannot be made.
	ISceneNode* makeCamera(bool withController, int controllerType);

	std::vector<SSceneNodeTypePair> SupportedSceneNodeTypes;
	CSceneManager* Manager;
	gui::ICursorControl* CursorControl;
	boost::intrusive_ptr<io::IFileSystem> FileSystem;
};

} // namespace scene
} // namespace lumora

#endif
