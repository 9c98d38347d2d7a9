#include "lumora/video/IBatchBaker.h"

namespace lumora
{
namespace video
{

CGenericBaker::CGenericBaker(const IShader* shader) : Shader(shader)
{
	AttributeMap = new CVertexAttributeMap(boost::intrusive_ptr<const CVertexStreams>());
}

} // namespace video
} // namespace lumora
