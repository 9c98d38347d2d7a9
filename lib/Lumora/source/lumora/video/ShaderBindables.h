#ifndef LUMORA_VIDEO_SHADERBINDABLES_H
#define LUMORA_VIDEO_SHADERBINDABLES_H

#include <cstdint>

#include "lumora/video/IShader.h"

namespace lumora
{
namespace video
{
namespace detail
{

//! The bindable parameters of one stage of a shader: the definitions after the automatic ones.
struct SBindableRange
{
	const SShaderParameterDef* Parameters = nullptr; // the whole stage table
	std::uint16_t First = 0;                         // index of the first bindable definition
	std::uint16_t Count = 0;                         // bindable definitions
};

//! The bindable range of a stage; empty for a null shader.
SBindableRange getBindableParameters(const IShader* shader, E_SHADER_STAGE stage);

//! Bindable parameters of both stages together.
std::uint16_t getBindableParameterCount(const IShader* shader);

//! Releases the batch baker the shader caches (its share of BakerMap's) and clears it.
void releaseShaderBatchBaker(const IShader* shader);

//! The writable stage table of a shader: binding may retype a shader parameter.
SShaderParameterDef* getWritableParameters(const IShader* shader, E_SHADER_STAGE stage);

} // namespace detail
} // namespace video
} // namespace lumora

#endif
