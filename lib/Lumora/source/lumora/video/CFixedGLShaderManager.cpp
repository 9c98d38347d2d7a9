/*
 * Deduplicates fixed-function shaders in two steps: equal states collapse to one record, and the
 * addresses of the two records then form the name under which the shader is looked up or
 * registered. Both steps rely on record addresses staying put until the manager is destroyed.
 */
#include "lumora/video/CFixedGLShaderManager.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "lumora/video/CFixedGLShader.h"

namespace lumora
{
namespace video
{

CFixedGLShaderManager::~CFixedGLShaderManager()
{
	// The shaders point into the sets: they go first.
	for (auto it = Shaders.begin(); it != Shaders.end(); ++it)
		if (const boost::intrusive_ptr<IShader>& shader = Shaders.getValue(it->second.ID))
			shader->detachDriver();
	Shaders.removeAll(true);
	VertexStates.clear();
	FragmentStates.clear();
}

const SFixedGLShaderVertexState* CFixedGLShaderManager::internVertexState(const SFixedGLShaderVertexState& state)
{
	// insert() adds nothing when an equal state is present and returns that element instead.
	// std::set does not move its nodes, so the pointer survives later insertions.
	return &*VertexStates.insert(state).first;
}

const SFixedGLShaderFragmentState* CFixedGLShaderManager::internFragmentState(const SFixedGLShaderFragmentState& state)
{
	return &FragmentStates.insert(SFixedGLShaderFragmentEntry(hashFragmentState(state), state)).first->second;
}

boost::intrusive_ptr<IShader> CFixedGLShaderManager::createShader(const char* name,
																  const SFixedGLShaderVertexState& vertexState,
																  const SFixedGLShaderFragmentState& fragmentState)
{
	const bool named = name != nullptr && name[0] != '\0';
	if (named)
	{
		const std::uint16_t id = Shaders.getId(name);
		if (id != ShaderCollection::InvalidId)
			return Shaders.getValue(id);
	}
	const SFixedGLShaderVertexState* vertex = internVertexState(vertexState);
	const SFixedGLShaderFragmentState* fragment = internFragmentState(fragmentState);
	char formed[48];
	// Interning lets the addresses stand for the contents: records at 0x1000 and 0x2040 give
	// "1000_2040" each time those states are asked for.
	std::snprintf(formed, sizeof(formed), "%lx_%lx", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(vertex)),
				  static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(fragment)));
	const std::uint16_t existing = Shaders.getId(formed);
	if (existing != ShaderCollection::InvalidId)
		return Shaders.getValue(existing);

	boost::intrusive_ptr<IShader> shader = new CFixedGLShader(Shaders.getNextFreeId(), formed, vertex, fragment, Driver);
	if (registerShader(shader) == ShaderCollection::InvalidId)
		return nullptr;
	if (named)
	{
		// The key is a heap copy, terminator included, so the entry does not depend on the
		// caller's buffer.
		const std::size_t length = std::strlen(name);
		char* copy = new char[length + 1];
		std::memcpy(copy, name, length + 1);
		Shaders.insert(copy, shader, true);
	}
	return shader;
}

boost::intrusive_ptr<IShader> CFixedGLShaderManager::createEmptyShader(const char* name)
{
	return new CFixedGLShader(Shaders.getNextFreeId(), name != nullptr ? name : "", Driver);
}

} // namespace video
} // namespace lumora
