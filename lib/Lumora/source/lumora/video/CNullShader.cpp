/*
 * Supplies a shader whose hash is derived from its id alone, cached and refreshed on demand when
 * marked dirty.
 */
#include "lumora/video/CNullShader.h"

#include "lumora/video/CNullDriver.h"

namespace lumora
{
namespace video
{

CNullShader::CNullShader(IVideoDriver* driver) : IShader(0, "", driver), Hash(0) {}

CNullShader::CNullShader(unsigned short id, const char* name, IVideoDriver* driver)
	: IShader(id, name, driver), Hash(id)
{
	// Only bit 0 is set.
	VertexAttributeMask = 1;
}

void CNullShader::refreshHash() const
{
	if (!HashDirty)
		return;
	Hash = Id;
	HashDirty = 0;
}

std::uint32_t CNullShader::getHashValue() const
{
	refreshHash();
	return Hash;
}

std::uint32_t CNullShader::getShaderSize() const
{
	refreshHash();
	return ShaderSize;
}

void CNullShader::deserializeAttributes(io::IAttributes* in)
{
	IShader::deserializeAttributes(in);
	// Taken after the base class has read its attributes, so the hash follows the Id left by that
	// call.
	Hash = Id;
	HashDirty = 0;
}

} // namespace video
} // namespace lumora
