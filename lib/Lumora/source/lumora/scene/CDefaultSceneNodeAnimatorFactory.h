#ifndef LUMORA_SCENE_CDEFAULTSCENENODEANIMATORFACTORY_H
#define LUMORA_SCENE_CDEFAULTSCENENODEANIMATORFACTORY_H

#include "lumora/scene/ISceneNodeAnimatorFactory.h"

namespace lumora
{
namespace gui
{
class ICursorControl;
}
namespace scene
{
class CSceneManager;

//! Makes the nine classic animators by type or by name ("flyCircle" ... "cameraMaya") with the
//! engine's default settings; a kind whose class is not part of the engine yet gives null.
class CDefaultSceneNodeAnimatorFactory : public ISceneNodeAnimatorFactory
{
public:
	//! Holds a reference on the cursor control; the manager is not held.
	CDefaultSceneNodeAnimatorFactory(CSceneManager* manager, gui::ICursorControl* cursorControl);
	~CDefaultSceneNodeAnimatorFactory() override;

	ISceneNodeAnimator* createSceneNodeAnimator(E_SCENE_NODE_ANIMATOR_TYPE type, ISceneNode* target) override;
	//! The type of the name compared exactly; an unknown name asks for ESNAT_UNKNOWN.
	ISceneNodeAnimator* createSceneNodeAnimator(const char* typeName, ISceneNode* target) override;
	std::uint32_t getCreatableSceneNodeAnimatorTypeCount() const override { return ESNAT_COUNT; }
	E_SCENE_NODE_ANIMATOR_TYPE getCreateableSceneNodeAnimatorType(std::uint32_t index) const override;
	const char* getCreateableSceneNodeAnimatorTypeName(std::uint32_t index) const override;
	const char* getCreateableSceneNodeAnimatorTypeName(E_SCENE_NODE_ANIMATOR_TYPE type) const override;

	//! A new animator of the type with the default settings (the camera controllers over the
	//! cursor control), or null; nothing is attached.
	static ISceneNodeAnimator* makeClassicAnimator(E_SCENE_NODE_ANIMATOR_TYPE type, CSceneManager* manager,
												   gui::ICursorControl* cursorControl, ISceneNode* target);

private:
	CSceneManager* Manager;
	gui::ICursorControl* CursorControl;
};

} // namespace scene
} // namespace lumora

#endif
