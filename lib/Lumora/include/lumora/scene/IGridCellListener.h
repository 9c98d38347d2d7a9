#ifndef LUMORA_SCENE_IGRIDCELLLISTENER_H
#define LUMORA_SCENE_IGRIDCELLLISTENER_H

#include <cstdint>

namespace lumora
{
namespace scene
{

//! Told by a streaming grid node which cells come into its window and which leave it, before the
//! cell's segments are counted; main thread.
class IGridCellListener
{
public:
	virtual ~IGridCellListener() = default;
	virtual void onCellEntered(std::int32_t x, std::int32_t y) = 0;
	virtual void onCellLeft(std::int32_t x, std::int32_t y) = 0;
};

} // namespace scene
} // namespace lumora

#endif
