#ifndef LUMORA_COLLADA_CMODULARSKINNEDMESH_H
#define LUMORA_COLLADA_CMODULARSKINNEDMESH_H

#include <vector>

#include "lumora/collada/ISkinnedMesh.h"
#include "lumora/video/IBuffer.h"

namespace lumora
{
namespace collada
{
class CRootSceneNode;
struct SInstanceModularSkin;
struct SSkinCategory;

//! One model of interchangeable skinned modules, one per category. Modules skinned on the
//! processor whose materials are equivalent share one buffer with one 16-bit index list (and
//! skin straight into it); modules skinned by shaders keep their own buffers. A merged buffer
//! never passes 65,535 vertices: a module that would make it do so gets a buffer of its own.
class CModularSkinnedMesh : public ISkinnedMesh
{
public:
	//! The default module of every category, then the buffers. The integer and the driver are not
	//! used: every rebuild allocates buffers of the exact size.
	CModularSkinnedMesh(const CColladaDatabase& database, SInstanceModularSkin* instance, CRootSceneNode* root,
						std::int32_t unused, bool useProcessBuffers, video::IVideoDriver* driver);
	~CModularSkinnedMesh() override;

	// --- categories and modules ---------------------------------------------------------------
	//! The selectable categories (the extra ones are not counted).
	std::int32_t getCategoryCount() const;
	const char* getCategoryName(std::int32_t category) const;
	std::int32_t getCategoryModuleCount(std::int32_t category) const;
	const char* getModuleName(std::int32_t category, std::int32_t module) const;
	//! The module index of the category, -1 for none.
	std::int32_t getCurrentModuleId(std::int32_t category) const;
	//! The index within its category of the first selectable module of that name, or -1.
	std::int32_t getModuleId(const char* name) const;
	std::int32_t setModuleCount(std::uint32_t count, bool rebuild);
	//! Builds module m of category c (-1: none); with rebuild the buffers follow.
	std::int32_t setCategoryModule(std::int32_t category, std::int32_t module, bool rebuild);
	//! Regroups the modules into presented buffers; 0.
	std::int32_t updateBuffer(bool useProcessBuffers);

	// --- the mesh -----------------------------------------------------------------------------
	boost::intrusive_ptr<scene::IMesh> clone() const override { return nullptr; }
	std::uint32_t getMeshBufferCount() const override { return static_cast<std::uint32_t>(Buffers.size()); }
	//! The merged buffer, or the single module's own buffer.
	boost::intrusive_ptr<scene::CMeshBuffer> getMeshBuffer(std::uint32_t index) const override;
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const override;
	boost::intrusive_ptr<video::CMaterialVertexAttributeMap> getMaterialVertexAttributeMap(std::uint32_t index) const override;
	//! Stores both in the presented buffer (the modules keep their own).
	void setMaterial(std::uint32_t index, const boost::intrusive_ptr<video::CMaterial>& material,
					 const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map) override;
	//! The union of the modules' boxes.
	const core::aabbox3d<float>& getBoundingBox() const override;
	std::uint32_t getType() const override { return 3; }
	void onAnimate(std::uint32_t timeMs) override;
	std::uint32_t onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver,
											  std::uint32_t buffer) override;

	void updateTechnique(std::uint32_t buffer) override;
	//! Merged: the modules skin into the merged buffer through shifted proxy streams.
	void skin(std::uint32_t buffer) override;
	bool needOutputBuffer() override { return NeedsOutputBuffer; }
	//! Only while buffer 0 keeps a process buffer: forwarded to the modules and stored.
	void setIsSkinningEnabled(bool enabled) override;

	//! The category indices of the modules in presented buffer i, in category order.
	const std::vector<std::uint32_t>& getModuleList(std::uint32_t buffer) const { return Buffers[buffer].Modules; }
	bool isMerged(std::uint32_t buffer) const { return Buffers[buffer].Merged; }
	ISkinnedMesh* getModuleMesh(std::uint32_t category) const
	{
		return category < Modules.size() ? Modules[category].Mesh.get() : nullptr;
	}

private:
	struct SModule
	{
		std::int32_t Index = -1;
		boost::intrusive_ptr<ISkinnedMesh> Mesh;
	};
	struct SModularBuffer
	{
		boost::intrusive_ptr<scene::CMeshBuffer> MeshBuffer;
		boost::intrusive_ptr<video::CMaterial> Material;
		boost::intrusive_ptr<video::CMaterialVertexAttributeMap> Map;
		std::vector<std::uint32_t> Modules;
		boost::intrusive_ptr<video::IBuffer> VertexBuffer;
		bool Merged = false;
		std::uint32_t VertexCount = 0; // of the modules so far, while grouping
	};

	const SSkinCategory* category(std::int32_t index) const;
	//! Lays out and fills a merged buffer from its modules.
	void buildMerged(SModularBuffer& buffer, bool useProcessBuffers);
	std::int32_t rebuild();

	SInstanceModularSkin* Instance;
	CRootSceneNode* Root;
	std::vector<SModule> Modules;
	std::vector<SModularBuffer> Buffers;
	mutable core::aabbox3d<float> Box;
	bool NeedsOutputBuffer = false;
	mutable bool BoxDirty = true;
};

} // namespace collada
} // namespace lumora

#endif
