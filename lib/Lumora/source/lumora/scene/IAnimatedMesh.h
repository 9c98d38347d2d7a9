#ifndef LUMORA_SCENE_IANIMATEDMESH_H
#define LUMORA_SCENE_IANIMATEDMESH_H

#include <cstdint>

#include "lumora/scene/IMesh.h"

namespace lumora
{
namespace scene
{

//! A mesh with frames: one IMesh per frame.
class IAnimatedMesh : public IMesh
{
public:
	virtual std::uint32_t getFrameCount() const = 0;
	//! The mesh of a frame; the scene graph asks for frame 0 with detail 255 and loop frames -1.
	virtual boost::intrusive_ptr<IMesh> getMesh(std::int32_t frame, std::int32_t detailLevel = 255,
												std::int32_t startFrameLoop = -1, std::int32_t endFrameLoop = -1) = 0;
	virtual std::int32_t getMeshType() const = 0;
};

} // namespace scene
} // namespace lumora

#endif
