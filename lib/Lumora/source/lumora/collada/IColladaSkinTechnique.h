#ifndef LUMORA_COLLADA_ICOLLADASKINTECHNIQUE_H
#define LUMORA_COLLADA_ICOLLADASKINTECHNIQUE_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/collada/IMesh.h"
#include "lumora/collada/SSkinBuffer.h"
#include "lumora/collada/SSkinCache.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/core/vector4d.h"

namespace lumora
{
namespace scene
{
class ISceneNode;
class CMeshBuffer;
} // namespace scene
namespace video
{
class IVideoDriver;
struct STechnique;
class IShader;
} // namespace video

namespace collada
{
struct SSkin;

namespace detail
{

//! One way of deforming a mesh buffer by its skin's joints; every skinned mesh owns one of each
//! kind over its skin record and its shared cache. Joints are the nodes under the root (set by
//! attach) whose scope ids the skin lists; a joint no node matches keeps its bind pose.
class IColladaSkinTechnique
{
public:
	IColladaSkinTechnique(SSkin& skin, SSkinCache& cache) : Skin(skin), Cache(cache) {}
	virtual ~IColladaSkinTechnique() = default;

	//! The box of the joints (their boxes when the skin has them, else their positions).
	virtual core::aabbox3d<float> computeBoundingBox();
	//! Whether skinning writes into a driver process buffer (the processor technique only).
	virtual bool needOutputBuffer() const { return false; }
	//! Refreshes this technique's form of the joint transforms when its cache bit is set.
	virtual void prepareCache() = 0;
	//! Makes the proxy of the buffer; true when the buffer keeps a process buffer from frame to frame.
	virtual bool init(SSkinBuffer& buffer, scene::CMeshBuffer* source, video::IVideoDriver* driver, bool flag) = 0;
	virtual void skin(SSkinBuffer& buffer, scene::CMeshBuffer* source) = 0;
	//! Whether a material-renderer technique can draw with this technique.
	virtual bool checkAvailability(const video::STechnique& technique) const = 0;
	virtual void attach(scene::ISceneNode* root) { Root = root; }
	//! Hardware techniques skin at the drawing step and answer ready.
	virtual std::uint32_t onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver,
													  SSkinBuffer& buffer, scene::CMeshBuffer* source);

	//! Looks the joints up under the root when the joint-pointer bit is set.
	void preparePtrCache();
	//! The proxy of a source buffer: the source's streams plus SkinWeights and SkinIndices over
	//! the skin's influence data (one driver buffer per skin record, shared).
	static boost::intrusive_ptr<scene::CMeshBuffer> initProxyBuffer(scene::CMeshBuffer* source, SSkinBuffer& buffer,
																	SSkin& skin, video::IVideoDriver* driver);
	//! Whether the technique's passes together read both SkinWeights and SkinIndices.
	static bool readsSkinAttributes(const video::STechnique& technique);
	//! The shader of the technique's first pass, or null.
	static const video::IShader* firstShader(const video::STechnique& technique);
	//! Bytes of one influence record: four joint indices and N weights.
	static std::uint32_t influenceStride(const SSkin& skin);

	SSkin& getSkin() const { return Skin; }
	SSkinCache& getCache() const { return Cache; }
	scene::ISceneNode* getRoot() const { return Root; }

protected:
	//! The hardware techniques' first step: prepares the cache and answers the buffer's material
	//! when it has a renderer to take the joint parameters, else null (nothing to skin).
	video::CMaterial* prepareHardwareSkin(SSkinBuffer& buffer);
	//! Joint matrix j from its joint pointer: (joint x inverse bind) x bind shape; a joint without
	//! a node gives the bind-shape matrix alone, so its vertices keep their bind pose.
	core::CMatrix4<float> computeJointMatrix(std::uint32_t joint) const;
	//! The joint matrices, when the matrix bit is set.
	void prepareMatrices();
	//! The joint count, 0 for a negative count or an unreadable joint or matrix list.
	std::uint32_t jointCount() const;

	SSkin& Skin;
	SSkinCache& Cache;
	scene::ISceneNode* Root = nullptr;
};

//! The weight mask of N influences: component k is 1 for k < N.
core::vector4d<float> weightMask(const SSkin& skin);

} // namespace detail
} // namespace collada
} // namespace lumora

#endif
