/*
 * Queues the node for the transparent pass each time it is registered, then projects its position
 * to a screen point and lets the font draw the text there.
 */
#include "lumora/scene/CTextSceneNode.h"

#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneCollisionManager.h"

namespace lumora
{
namespace scene
{

CTextSceneNode::CTextSceneNode(std::int32_t id, gui::IGUIFont* font, ISceneCollisionManager* collisionManager,
							   const core::vector3d<float>& position, const wchar_t* text, video::SColor color)
	: ITextSceneNode(id, position, core::quaternion(0, 0, 0, 1), core::vector3d<float>(1, 1, 1)),
	  Text(text != nullptr ? text : L""), TextColor(color), Font(font), CollisionManager(collisionManager),
	  Box(-1, -1, -1, 1, 1, 1)
{
	// The fixed box says nothing about how much screen the text covers, so culling by it could
	// drop visible text.
	setAutomaticCulling(EAC_OFF);
}

bool CTextSceneNode::onRegisterSceneNode()
{
	if (SceneManager != nullptr)
		SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_TRANSPARENT, nullptr, kOwnRenderingLayer);
	return true;
}

void CTextSceneNode::render(void*)
{
	if (!Font || CollisionManager == nullptr)
		return;
	// Without a scene manager the projection is handed a null camera.
	ICameraSceneNode* camera = SceneManager != nullptr ? SceneManager->getActiveCamera() : nullptr;
	const core::position2d<std::int32_t> point =
		CollisionManager->getScreenCoordinatesFrom3DPosition(getAbsolutePosition(), camera);
	// One pixel is enough, as the text is centred on this rectangle rather than fitted into it.
	const core::rect<std::int32_t> destination(point.X, point.Y, point.X + 1, point.Y + 1);
	Font->draw(Text.c_str(), destination, TextColor, true, true, nullptr);
}

} // namespace scene
} // namespace lumora
