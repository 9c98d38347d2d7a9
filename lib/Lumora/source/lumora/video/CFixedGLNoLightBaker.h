#ifndef LUMORA_VIDEO_CFIXEDGLNOLIGHTBAKER_H
#define LUMORA_VIDEO_CFIXEDGLNOLIGHTBAKER_H

#include <cstdint>

#include "lumora/video/IBatchBaker.h"
#include "lumora/video/InvalidId.h"

namespace lumora
{
namespace video
{
class CFixedGLShader;

//! Stands in for static geometry batching's baker of unlit fixed-function shaders until batching
//! is built: it holds what the shader gives it and bakes as the generic baker does. One reference
//! (the registry's) after construction.
class CFixedGLNoLightBaker : public CGenericBaker
{
public:
	//! The shader (not counted), a map over no streams, no segment, no flags.
	explicit CFixedGLNoLightBaker(const CFixedGLShader* shader);

	const CFixedGLShader* getShader() const;
	std::uint16_t getSegment() const { return Segment; }
	std::uint32_t getFlags() const { return Flags; }

protected:
	std::uint16_t Segment = INVALID_ID;
	std::uint32_t Flags = 0;
};

} // namespace video
} // namespace lumora

#endif
