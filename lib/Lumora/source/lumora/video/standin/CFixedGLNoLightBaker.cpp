#include "lumora/video/CFixedGLNoLightBaker.h"

namespace lumora
{
namespace video
{

CFixedGLNoLightBaker::CFixedGLNoLightBaker(const CFixedGLShader* shader) : Shader(shader)
{
	AttributeMap = new CVertexAttributeMap(boost::intrusive_ptr<const CVertexStreams>());
}

} // namespace video
} // namespace lumora
