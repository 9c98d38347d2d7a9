#ifndef LUMORA_COLLADA_ISKINNEDMESH_H
#define LUMORA_COLLADA_ISKINNEDMESH_H

#include "lumora/collada/IMesh.h"

namespace lumora
{
namespace collada
{

//! A collada mesh deformed by a skeleton: the skinning switch and the skinning operations shared
//! by the skinned and the modular skinned meshes. Skinning off draws the undeformed source.
class ISkinnedMesh : public IMesh
{
public:
	using IMesh::IMesh;

	void setBoundingBox(const core::aabbox3d<float>&) override {}
	//! Releases buffer i's temporary process buffer (skinning switched on for the duration).
	void releaseProcessBuffer(video::IVideoDriver* driver, std::uint32_t buffer) override;
	//! The identity while skinning or while buffer 0 keeps a process buffer, else the node matrix.
	void setTransform(video::IVideoDriver* driver, const core::CMatrix4<float>& nodeMatrix) override;

	//! Chooses (and initialises when needed) the technique of buffer i.
	virtual void updateTechnique(std::uint32_t buffer) = 0;
	virtual void skin(std::uint32_t buffer) = 0;
	//! Whether any buffer skins into a driver process buffer.
	virtual bool needOutputBuffer() = 0;
	virtual void setIsSkinningEnabled(bool enabled) { SkinningEnabled = enabled; }
	virtual core::CMatrix4<float> getTransform(const core::CMatrix4<float>& nodeMatrix) const;

	bool isSkinningEnabled() const { return SkinningEnabled; }

protected:
	bool SkinningEnabled = true;
};

} // namespace collada
} // namespace lumora

#endif
