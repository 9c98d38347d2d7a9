#ifndef GAME_LUMORAEXTENSIONS_CUSTOMBILLBOARDSCENENODE_H
#define GAME_LUMORAEXTENSIONS_CUSTOMBILLBOARDSCENENODE_H

#include <cstdint>

#include "lumora/collada/CRootSceneNode.h"

namespace lumora
{
namespace collada
{
struct SNode;
}
} // namespace lumora

//! The root of a small effect scene that turns about the vertical axis to the camera's heading,
//! may ride on another node at a height offset and plays its animation on a clock of its own,
//! once or in a loop. Created invisible: whoever shows the effect sets the fields and shows it.
class CustomBillboardSceneNode : public lumora::collada::CRootSceneNode
{
public:
	CustomBillboardSceneNode(const lumora::collada::CColladaDatabase& database, lumora::collada::SNode* record);

	//! Hidden: only the time is kept. Shown: the heading (skipped without a camera), then the
	//! followed node's place and the own clock, or the device time without a followed node.
	void onAnimate(std::uint32_t timeMs) override;

	lumora::collada::SNode* getNodeRecord() const { return Record; }

	lumora::scene::ISceneNode* followNode = nullptr; // not owned
	bool playing = false;
	bool looping = false;
	std::uint32_t animTime = 0;   // ms
	std::uint32_t animLength = 0; // ms
	std::int32_t lastTime = 0;    // ms given to the previous onAnimate
	std::int32_t heightOffset = 0;

private:
	void turnToCameraHeading();

	lumora::collada::SNode* Record;
};

#endif
