#ifndef LUMORA_PS_PSPARAMETERTYPE_H
#define LUMORA_PS_PSPARAMETERTYPE_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/core/vector3d.h"

namespace lumora
{
namespace collada
{
struct SAnimation;
}
namespace video
{
class IBuffer;
class CMaterial;
} // namespace video

namespace ps
{
struct SRenderData;

//! What the storage of a named parameter holds; a value is written only into storage of its own type.
enum E_PS_PARAMETER_TYPE : std::uint8_t
{
	EPSPT_NONE = 0,      // an entry no model registered
	EPSPT_FLOAT,         // float
	EPSPT_S32,           // std::int32_t
	EPSPT_BOOL,          // bool
	EPSPT_VECTOR,        // core::vector3d<float>
	EPSPT_MATRIX,        // core::CMatrix4<float>
	EPSPT_BOX,           // core::aabbox3d<float>
	EPSPT_POINTER,       // const void*: the animation data, a render buffer
	EPSPT_ANIMATION,     // const collada::SAnimation*: a colour or texture track
	EPSPT_MESH,          // const SRenderData*: the template of one particle
	EPSPT_BUFFER,        // boost::intrusive_ptr<video::IBuffer>
	EPSPT_MATERIAL,      // boost::intrusive_ptr<video::CMaterial>
	EPSPT_COUNT
};

//! Names of the types in value order, closed by null.
const char* const* getStringsInternal(E_PS_PARAMETER_TYPE*);

//! The parameter type of a C++ value type; only the types above have one.
template <class T>
struct SPSParameterTraits;

#define LUMORA_PS_PARAMETER_TRAITS(CppType, Tag)                                                                   \
	template <>                                                                                                    \
	struct SPSParameterTraits<CppType>                                                                             \
	{                                                                                                              \
		static constexpr E_PS_PARAMETER_TYPE Type = Tag;                                                           \
	}

LUMORA_PS_PARAMETER_TRAITS(float, EPSPT_FLOAT);
LUMORA_PS_PARAMETER_TRAITS(std::int32_t, EPSPT_S32);
LUMORA_PS_PARAMETER_TRAITS(bool, EPSPT_BOOL);
LUMORA_PS_PARAMETER_TRAITS(core::vector3d<float>, EPSPT_VECTOR);
LUMORA_PS_PARAMETER_TRAITS(core::CMatrix4<float>, EPSPT_MATRIX);
LUMORA_PS_PARAMETER_TRAITS(core::aabbox3d<float>, EPSPT_BOX);
LUMORA_PS_PARAMETER_TRAITS(const void*, EPSPT_POINTER);
LUMORA_PS_PARAMETER_TRAITS(const collada::SAnimation*, EPSPT_ANIMATION);
LUMORA_PS_PARAMETER_TRAITS(const SRenderData*, EPSPT_MESH);
LUMORA_PS_PARAMETER_TRAITS(boost::intrusive_ptr<video::IBuffer>, EPSPT_BUFFER);
LUMORA_PS_PARAMETER_TRAITS(boost::intrusive_ptr<video::CMaterial>, EPSPT_MATERIAL);

#undef LUMORA_PS_PARAMETER_TRAITS

} // namespace ps
} // namespace lumora

#endif
