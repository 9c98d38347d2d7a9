#ifndef LUMORA_SCENE_ECULLINGTYPES_H
#define LUMORA_SCENE_ECULLINGTYPES_H

#include <cstdint>

namespace lumora
{
namespace scene
{

//! Which visibility test the scene manager applies to a node. Values other than those named
//! here (3 among them) are never culled.
enum E_CULLING_TYPE : std::int32_t
{
	EAC_OFF = 0,              //!< never culled
	EAC_BOX = 1,              //!< world box against the frustum's bounding box
	EAC_FRUSTUM_BOX = 2,      //!< that, then all six frustum planes
	EAC_FRUSTUM_SPHERE = 4,   //!< a name only: the test treats it as never culled
	EAC_FRUSTUM_BOX_3 = 8     //!< the box test, then the left, right and far planes
};

//! The attribute literals in file order, then null: "false", "box", "frustum_box",
//! "frustum_sphere", "frustum_box_3".
extern const char* const CullingTypeNames[6];

//! The literal of a value; values without one (3, 5, ...) write as "false", which culls alike.
const char* getCullingTypeName(std::int32_t value);

//! The value of a literal through the (literal, value) table, so "frustum_box_3" reads as 8;
//! an unknown or null literal reads as EAC_OFF with a log line.
E_CULLING_TYPE getCullingTypeFromName(const char* literal);

} // namespace scene
} // namespace lumora

#endif
