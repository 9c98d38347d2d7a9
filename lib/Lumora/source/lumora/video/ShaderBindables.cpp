#include "lumora/video/ShaderBindables.h"

#include "lumora/video/IBatchBaker.h"

namespace lumora
{
namespace video
{
namespace detail
{

namespace
{
// IShader keeps the automatic count of a stage to itself; a derived class may name the member,
// and the member pointer it forms then reads any shader's stage table.
struct SStageReader : IShader
{
	static const SStage& stage(const IShader& shader, E_SHADER_STAGE s) { return (shader.*(&SStageReader::Stages))[s]; }
	static std::uint16_t automaticCount(const IShader& shader, E_SHADER_STAGE s) { return stage(shader, s).AutomaticCount; }
	static void releaseBaker(const IShader& shader) { (const_cast<IShader&>(shader).*(&SStageReader::BatchBaker)).reset(); }
};
} // namespace

SBindableRange getBindableParameters(const IShader* shader, E_SHADER_STAGE stage)
{
	SBindableRange range;
	if (!shader)
		return range;
	const std::uint16_t total = shader->getParameterCount(stage);
	const std::uint16_t automatic = SStageReader::automaticCount(*shader, stage);
	range.Parameters = shader->getParameters(stage);
	range.First = automatic < total ? automatic : total;
	range.Count = static_cast<std::uint16_t>(total - range.First);
	return range;
}

std::uint16_t getBindableParameterCount(const IShader* shader)
{
	return static_cast<std::uint16_t>(getBindableParameters(shader, static_cast<E_SHADER_STAGE>(0)).Count +
									  getBindableParameters(shader, static_cast<E_SHADER_STAGE>(1)).Count);
}

void releaseShaderBatchBaker(const IShader* shader)
{
	if (shader)
		SStageReader::releaseBaker(*shader);
}

SShaderParameterDef* getWritableParameters(const IShader* shader, E_SHADER_STAGE stage)
{
	return shader ? SStageReader::stage(*shader, stage).Parameters : nullptr;
}

} // namespace detail
} // namespace video
} // namespace lumora
