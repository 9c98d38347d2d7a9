/*
 * Builds, on request, a twin of the baker's shader with the colour-material flag flipped, and
 * keeps it in Variant for later calls.
 */
#include "lumora/video/CFixedLightBaker.h"

#include "lumora/core/RandomString.h"
#include "lumora/video/CFixedGLShader.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{

CFixedLightBaker::CFixedLightBaker(const CFixedGLShader* shader) : CFixedGLNoLightBaker(shader) {}

const boost::intrusive_ptr<IShader>& CFixedLightBaker::getShaderVariant(bool make)
{
	const CFixedGLShader* shader = getShader();
	// The result can be null: without make, a shader or a driver, Variant is returned as it
	// stands.
	if (Variant || !make || shader == nullptr || shader->getDriver() == nullptr)
		return Variant;
	CFixedGLShaderManager* manager = shader->getDriver()->getShaderManager()->asFixedGLShaderManager();
	if (manager == nullptr)
		return Variant;
	// Copied, so the flip leaves the source shader's own state alone.
	SFixedGLShaderVertexState vertexState = *shader->getVertexState();
	vertexState.setColorMaterialEnable(!vertexState.getColorMaterialEnable());
	const core::stringc name = core::randomString(14);
	Variant = manager->createShader(name.c_str(), vertexState, *shader->getFragmentState());
	return Variant;
}

} // namespace video
} // namespace lumora
