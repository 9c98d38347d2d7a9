#ifndef LUMORA_COLLADA_CSKINNEDMESH_H
#define LUMORA_COLLADA_CSKINNEDMESH_H

#include <memory>
#include <vector>

#include "lumora/collada/ISkinnedMesh.h"
#include "lumora/collada/SSkinBuffer.h"
#include "lumora/collada/SSkinCache.h"

namespace lumora
{
namespace scene
{
class ISceneNode;
}

namespace collada
{
class CRootSceneNode;
struct SController;
struct SSkin;
namespace detail
{
class IColladaSkinTechnique;
}

//! The mesh of a skin controller: its source mesh (a geometry's, or a morphing mesh's) deformed
//! by the skin's joints. Each buffer draws through a proxy buffer with the first technique its
//! material's current technique can use: texture, matrix, quaternion, then the processor.
//! Joints are found under the node given to attach (the root calls it after post-load).
class CSkinnedMesh : public ISkinnedMesh
{
public:
	CSkinnedMesh(const CColladaDatabase& database, video::IVideoDriver* driver, SController& controller,
				 CRootSceneNode* root);
	~CSkinnedMesh() override;

	//! Skinned meshes are not cloned: null.
	boost::intrusive_ptr<scene::IMesh> clone() const override { return nullptr; }
	std::uint32_t getMeshBufferCount() const override { return static_cast<std::uint32_t>(Buffers.size()); }
	//! The proxy of buffer i (null before init or past the end).
	boost::intrusive_ptr<scene::CMeshBuffer> getMeshBuffer(std::uint32_t index) const override;
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const override;
	boost::intrusive_ptr<video::CMaterialVertexAttributeMap> getMaterialVertexAttributeMap(std::uint32_t index) const override;
	//! Stores both, forces a new technique choice, and gives the same to the source.
	void setMaterial(std::uint32_t index, const boost::intrusive_ptr<video::CMaterial>& material,
					 const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map) override;
	//! The joints' box once the joints moved (or the source's before attach).
	const core::aabbox3d<float>& getBoundingBox() const override;
	std::uint32_t getType() const override { return 2; }

	void onAnimate(std::uint32_t timeMs) override;
	std::uint32_t onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver,
											  std::uint32_t buffer) override;
	void releaseProcessBuffer(video::IVideoDriver* driver, std::uint32_t buffer) override;
	void init(video::IVideoDriver* driver, bool flag) override;

	void updateTechnique(std::uint32_t buffer) override;
	void skin(std::uint32_t buffer) override;
	bool needOutputBuffer() override;
	void setIsSkinningEnabled(bool enabled) override;
	//! Skinning off and no process buffer in buffer 0: node matrix x bind-shape matrix.
	core::CMatrix4<float> getTransform(const core::CMatrix4<float>& nodeMatrix) const override;

	//! The joints are looked up under the node from now on.
	void attach(scene::ISceneNode* root);

	const boost::intrusive_ptr<IMesh>& getSourceMesh() const { return Source; }
	SSkin* getSkin() const { return Skin; }
	const SSkinCache& getCache() const { return Cache; }
	//! The technique chosen for buffer i (null before the first choice or past the end).
	detail::IColladaSkinTechnique* getTechnique(std::uint32_t buffer) const;
	//! The four candidates in their order of preference: texture, matrix, quaternion, processor.
	detail::IColladaSkinTechnique* getCandidate(std::uint32_t index) const { return Techniques[index].get(); }

private:
	void instanciateMesh(video::IVideoDriver* driver, CRootSceneNode* root);
	//! Chooses buffer i's technique again when its material's technique changed.
	void chooseTechnique(std::uint32_t buffer);
	//! Runs the chosen technique's init when it has not run for this material technique.
	void initTechniqueIfNeeded(std::uint32_t buffer);
	scene::CMeshBuffer* sourceBuffer(std::uint32_t buffer) const;

	SSkin* Skin;
	bool InitFlag = false;
	bool ReleaseSource = false;
	mutable core::aabbox3d<float> Box;
	std::unique_ptr<detail::IColladaSkinTechnique> Techniques[4];
	std::vector<SSkinBuffer> Buffers;
	boost::intrusive_ptr<IMesh> Source;
	scene::ISceneNode* RootNode = nullptr;
	mutable SSkinCache Cache;
	video::IVideoDriver* Driver = nullptr; // of the last init, for buffers without a material
};

} // namespace collada
} // namespace lumora

#endif
