#ifndef LUMORA_VIDEO_CFIXEDGLSHADERMANAGER_H
#define LUMORA_VIDEO_CFIXEDGLSHADERMANAGER_H

#include <set>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/IShaderManager.h"
#include "lumora/video/SFixedGLShaderStates.h"

namespace lumora
{
namespace video
{

//! The OpenGL ES 1.1 driver's shader registry: it interns vertex and fragment states (equal states
//! share one record, whose address lives as long as the manager) and names each pair of records
//! once, so equal states always come back as the same shader.
class CFixedGLShaderManager : public IShaderManager
{
public:
	CFixedGLShaderManager() = default;
	//! Drops the shaders, then the interned records.
	~CFixedGLShaderManager() override;

	//! A shader of the states. A name already registered answers its shader whatever the states;
	//! otherwise the states are interned, the pair is named "<vertex>_<fragment>" from the records'
	//! addresses, and that name's shader is answered, made and registered on first need (a given
	//! name is registered with it then, as a second name of the same shader).
	boost::intrusive_ptr<IShader> createShader(const char* name, const SFixedGLShaderVertexState& vertexState,
											   const SFixedGLShaderFragmentState& fragmentState);
	//! A shader with default records of its own, not registered.
	boost::intrusive_ptr<IShader> createEmptyShader(const char* name) override;
	CFixedGLShaderManager* asFixedGLShaderManager() override { return this; }

	//! The interned copy of a state (added on first need).
	const SFixedGLShaderVertexState* internVertexState(const SFixedGLShaderVertexState& state);
	const SFixedGLShaderFragmentState* internFragmentState(const SFixedGLShaderFragmentState& state);
	std::size_t getVertexStateCount() const { return VertexStates.size(); }
	std::size_t getFragmentStateCount() const { return FragmentStates.size(); }

private:
	std::set<SFixedGLShaderVertexState, SFixedGLShaderStateComparator> VertexStates;
	std::set<SFixedGLShaderFragmentEntry, SFixedGLShaderStateComparator> FragmentStates;
};

} // namespace video
} // namespace lumora

#endif
