#ifndef LUMORA_COLLADA_CCOLLADAANIMATIONTRACKMATERIAL_H
#define LUMORA_COLLADA_CCOLLADAANIMATIONTRACKMATERIAL_H

#include <cstdint>

#include "lumora/collada/CApplicatorInfo.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

//! The applicator info of a material target: which parameter of the material a channel animates.
class CMaterialApplicatorInfo : public CApplicatorInfo
{
public:
	//! 0xFFFF: the material's renderer has no parameter of that name; every write then fails.
	static constexpr std::uint32_t kNoParameter = 0xFFFF;

	CMaterialApplicatorInfo(const char* name = nullptr, std::uint32_t id = kNoParameter) : ParameterName(name), ParameterID(id) {}

	CApplicatorInfo* clone() const override { return new CMaterialApplicatorInfo(ParameterName, ParameterID); }

	//! The parameter's id as the material takes it (its low 16 bits).
	std::uint16_t getId() const { return static_cast<std::uint16_t>(ParameterID & 0xFFFF); }

	const char* ParameterName;   // the name stored in the channel; not owned
	std::uint32_t ParameterID;   // getParameterID(ParameterName, 0) of the material's renderer
};

} // namespace animation_track
} // namespace collada
} // namespace lumora

#endif
