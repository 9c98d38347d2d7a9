/*
 * Hands the given matrix to the driver as its world transformation; a null driver is ignored.
 */
#include "lumora/collada/IMesh.h"

#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace collada
{

void IMesh::setTransform(video::IVideoDriver* driver, const core::CMatrix4<float>& matrix)
{
	if (driver != nullptr)
		driver->setTransform(video::ETS_WORLD, matrix);
}

} // namespace collada
} // namespace lumora
