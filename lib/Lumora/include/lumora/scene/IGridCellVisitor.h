#ifndef LUMORA_SCENE_IGRIDCELLVISITOR_H
#define LUMORA_SCENE_IGRIDCELLVISITOR_H

#include <cstdint>

namespace lumora
{
namespace scene
{

//! What a walk over a rectangle of grid cells does with each cell: a new cell lies outside the
//! rectangle the walk excludes, a kept one inside it. x is the cell's column, y its row; cells
//! outside [0, gridWidth) x [0, gridHeight) are the visitor's to ignore.
class IGridCellVisitor
{
public:
	virtual ~IGridCellVisitor() = default;
	virtual void visitNewCell(std::int32_t x, std::int32_t y, std::int32_t gridWidth, std::int32_t gridHeight) = 0;
	virtual void visitKeptCell(std::int32_t x, std::int32_t y, std::int32_t gridWidth, std::int32_t gridHeight) = 0;
};

} // namespace scene
} // namespace lumora

#endif
