#ifndef LUMORA_SCENE_ISHADOWVOLUMESCENENODE_H
#define LUMORA_SCENE_ISHADOWVOLUMESCENENODE_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/EEndian.h"
#include "lumora/scene/IMesh.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/video/CMaterial.h"

namespace lumora
{
namespace io
{
class IReadFile;
class IWriteFile;
} // namespace io

namespace scene
{

//! A node that draws the stencil shadow volume of its parent's mesh, in its parent's space. All
//! shadow volumes share one material whose techniques are the two passes of the depth-pass and of
//! the depth-fail method and the pass that darkens the stencilled screen; the material is null
//! and the ids 255 until the first node loads the shadow-volume effect.
class IShadowVolumeSceneNode : public ISceneNode
{
public:
	explicit IShadowVolumeSceneNode(std::int32_t id)
		: ISceneNode(id, core::vector3d<float>(0, 0, 0), core::quaternion(0, 0, 0, 1), core::vector3d<float>(1, 1, 1))
	{
	}

	std::uint32_t getType() const override { return ESNT_SHADOW_VOLUME; }

	//! Casts from this mesh from now on; the volumes are rebuilt from it.
	virtual void setShadowMesh(const boost::intrusive_ptr<IMesh>& mesh) = 0;
	//! Rebuilds the volumes for the driver's dynamic lights; the owner calls it before drawing.
	virtual void updateShadowVolumes() = 0;
	//! The export cannot be read back: reads nothing and answers 0.
	virtual std::int32_t load(io::IReadFile* file) = 0;
	//! Writes the current volumes to the named file; bytes written, 0 when nothing was written.
	virtual std::int32_t save(const char* fileName, bool enabled, const core::CMatrix4<float>& transform) = 0;
	//! The same into an open file, big-endian when the order says so.
	virtual std::int32_t save(io::IWriteFile* file, bool enabled, const core::CMatrix4<float>& transform,
							  os::E_ENDIAN byteOrder) = 0;

	inline static boost::intrusive_ptr<video::CMaterial> Material;
	//! Nodes that set the material up; the last one to go releases it.
	inline static std::uint32_t MaterialCount = 0;
	//! First and second pass of each method.
	inline static std::uint8_t TechniqueZPass[2] = {255, 255};
	inline static std::uint8_t TechniqueZFail[2] = {255, 255};
	inline static std::uint8_t TechniqueDraw = 255;
};

} // namespace scene
} // namespace lumora

#endif
