#ifndef LUMORA_VIDEO_IBATCHBAKER_H
#define LUMORA_VIDEO_IBATCHBAKER_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"
#include "lumora/video/CVertexAttributeMap.h"

namespace lumora
{
namespace video
{
class IShader;

//! Stands in for static geometry batching's baker interface until it is built: a counted object
//! that the shader registry keys by hash. Baking itself comes with the batcher.
class IBatchBaker : public IObject
{
public:
	//! The map for the append buffer's streams.
	const boost::intrusive_ptr<CVertexAttributeMap>& getVertexAttributeMap() const { return AttributeMap; }

protected:
	boost::intrusive_ptr<CVertexAttributeMap> AttributeMap;
};

//! The generic baker of a shader: one reference (the registry's), the shader (not counted) and
//! an empty attribute map over no streams.
class CGenericBaker : public IBatchBaker
{
public:
	explicit CGenericBaker(const IShader* shader);

	const IShader* getShader() const { return Shader; }

private:
	const IShader* Shader;
};

} // namespace video
} // namespace lumora

#endif
