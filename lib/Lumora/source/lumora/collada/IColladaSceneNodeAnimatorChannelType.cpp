/*
 * Answers which channel types can feed which targets from a bit table filled once, on first use or
 * during static initialisation. Types in no group, such as 14 or 62, fit only themselves.
 */
#include "lumora/collada/IColladaSceneNodeAnimatorChannelType.h"

#include <initializer_list>

namespace lumora
{
namespace collada
{
namespace detail
{

using ChannelType = IColladaSceneNodeAnimatorChannelType;

const ChannelType::Row* constructCompatibilityTable()
{
	static ChannelType::Row table[ChannelType::kTypeCount];
	// The initialiser of a static local runs once, so later calls skip the filling and just return
	// the table.
	static const bool built = [] {
		for (int i = 0; i < ChannelType::kTypeCount; ++i)
		{
			for (std::uint32_t& word : table[i])
				word = 0;
			// Sets the type's own bit: type 50 marks word 1, bit 18.
			table[i][i / 32] |= 1u << (i % 32);
		}
		const std::initializer_list<int> groups[] = {
			{1, 2, 3, 4},          {5, 6, 7, 8, 9},        {10, 11, 12, 13},       {21, 22, 23, 24, 25},
			{47, 48, 49, 50, 51}, {52, 53, 54, 55, 56}, {57, 58, 59, 60, 61}, {63, 64, 65, 66, 67},
		};
		for (const std::initializer_list<int>& group : groups)
			for (int row : group)
				for (int member : group)
					table[row][member / 32] |= 1u << (member % 32);
		return true;
	}();
	(void)built;
	return table;
}

const ChannelType::Row* ChannelType::CompatibilityTable = constructCompatibilityTable();

bool ChannelType::isCompatible(std::int32_t targetType, std::int32_t channelType)
{
	if (targetType < 0 || targetType >= kTypeCount || channelType < 0 || channelType >= kTypeCount)
		return false;
	// Built on first use as well, for callers that run before static initialisation is over.
	const Row* table = CompatibilityTable != nullptr ? CompatibilityTable : constructCompatibilityTable();
	// For channel type 66 this reads word 66 / 32 = 2 and bit 66 % 32 = 2. The range check above
	// keeps the index inside the row.
	return (table[targetType][channelType / 32] >> (channelType % 32) & 1u) != 0;
}

} // namespace detail
} // namespace collada
} // namespace lumora
