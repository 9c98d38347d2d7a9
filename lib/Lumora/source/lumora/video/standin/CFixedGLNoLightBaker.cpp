/*
 * Passes its shader to the generic baker and hands it back as the fixed-pipeline type, or null
 * without a shader.
 */
#include "lumora/video/CFixedGLNoLightBaker.h"

#include "lumora/video/CFixedGLShader.h"

namespace lumora
{
namespace video
{

CFixedGLNoLightBaker::CFixedGLNoLightBaker(const CFixedGLShader* shader) : CGenericBaker(shader) {}

const CFixedGLShader* CFixedGLNoLightBaker::getShader() const
{
	return Shader != nullptr ? Shader->asFixedGLShader() : nullptr;
}

} // namespace video
} // namespace lumora
