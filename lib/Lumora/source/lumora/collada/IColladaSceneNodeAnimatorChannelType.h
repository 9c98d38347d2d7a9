#ifndef LUMORA_COLLADA_ICOLLADASCENENODEANIMATORCHANNELTYPE_H
#define LUMORA_COLLADA_ICOLLADASCENENODEANIMATORCHANNELTYPE_H

#include <cstdint>

namespace lumora
{
namespace collada
{
namespace detail
{

//! The channel types of the collada animators (0 to 67) and which of them can feed each other:
//! a type, the members of its group (position and its components, rotation forms, scale and its
//! components, and five more groups). Built while the process loads; never changed after.
class IColladaSceneNodeAnimatorChannelType
{
public:
	static constexpr int kTypeCount = 68;
	static constexpr int kWordsPerRow = 3;

	//! One row per type: bit j (word j / 32, bit j % 32) set when type j can feed the row's type.
	using Row = std::uint32_t[kWordsPerRow];
	static const Row* CompatibilityTable;

	//! Whether a channel of type channelType fits a target of type targetType; types outside
	//! 0 to 67 fit nothing.
	static bool isCompatible(std::int32_t targetType, std::int32_t channelType);
};

//! Fills the table once and answers it.
const IColladaSceneNodeAnimatorChannelType::Row* constructCompatibilityTable();

} // namespace detail
} // namespace collada
} // namespace lumora

#endif
