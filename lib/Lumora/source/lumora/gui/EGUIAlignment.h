#ifndef LUMORA_GUI_EGUIALIGNMENT_H
#define LUMORA_GUI_EGUIALIGNMENT_H

#include <cstdint>

namespace lumora
{
namespace gui
{

//! How one edge of an element follows its parent when the parent changes size. Any other value
//! (an attribute bag answers -1 for a missing one) leaves the edge in place like EGUIA_UPPERLEFT.
enum EGUI_ALIGNMENT : std::int32_t
{
	//! Keeps its distance to the parent's upper or left side.
	EGUIA_UPPERLEFT = 0,
	//! Keeps its distance to the parent's lower or right side.
	EGUIA_LOWERRIGHT,
	//! Moves by half the parent's size change.
	EGUIA_CENTER,
	//! Stays at a fixed fraction of the parent's size.
	EGUIA_SCALE,
	EGUIA_COUNT
};

//! Names by value, then null.
inline constexpr const char* const GUIAlignmentNames[EGUIA_COUNT + 1] = {"upperLeft", "lowerRight", "center", "scale",
																		 nullptr};

} // namespace gui
} // namespace lumora

#endif
