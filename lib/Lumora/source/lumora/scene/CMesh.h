#ifndef LUMORA_SCENE_CMESH_H
#define LUMORA_SCENE_CMESH_H

#include "lumora/core/SAllocator.h"
#include "lumora/scene/CBufferListMesh.h"
#include "lumora/scene/IMesh.h"

namespace lumora
{
namespace scene
{

//! The plain mesh: buffers in insertion order with their materials and maps, and a box that
//! starts as (-1, -1, -1)-(1, 1, 1) and changes only when set or recalculated.
class CMesh : public CBufferListMesh<IMesh, core::SAllocator<SMeshBufferEntry>>
{
public:
	//! Appends the buffer with its material and map; a null buffer is ignored. The box stays.
	void addMeshBuffer(const boost::intrusive_ptr<CMeshBuffer>& buffer, const boost::intrusive_ptr<video::CMaterial>& material,
					   const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map);
	//! The box of every buffer's positions over its vertex range; all zeros without buffers.
	void recalculateBoundingBox();

	//! The same buffer, material and map objects, and the same box.
	boost::intrusive_ptr<IMesh> clone() const override;
};

} // namespace scene
} // namespace lumora

#endif
