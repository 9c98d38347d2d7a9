#ifndef LUMORA_VIDEO_CDRIVERBINDING_H
#define LUMORA_VIDEO_CDRIVERBINDING_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/IBuffer.h"

namespace lumora
{
namespace scene
{
class IBatchSegmentLookup;
}

namespace video
{
class IVideoDriver;

//! What a driver keeps for one mesh buffer between draws: the persistent process buffer with the
//! vertex range, attribute mask and stride it was made for, or a link to a segment of a batch mesh
//! whose vertex data stands in for it. Made only by IVideoDriver::createBinding; the mesh buffer
//! that asked for it owns it through a plain pointer and deletes it. Every field but the driver is
//! zero after creation.
class CDriverBinding
{
public:
	explicit CDriverBinding(IVideoDriver* driver) : Driver(driver) {}
	//! Empties the persistent buffer (its owned array is freed), then drops it.
	virtual ~CDriverBinding();

	CDriverBinding(const CDriverBinding&) = delete;
	CDriverBinding& operator=(const CDriverBinding&) = delete;

	//! Gives back what the driver made for this binding; the base binding holds nothing of a driver's.
	virtual void releaseDriverResources() {}

	IVideoDriver* getDriver() const { return Driver; }

	boost::intrusive_ptr<IBuffer> Buffer; // the persistent process buffer, null until first needed
	std::uint32_t FirstVertex = 0;
	std::uint32_t EndVertex = 0;
	std::uint32_t AttributeMask = 0;
	std::uint16_t Stride = 0;
	const scene::IBatchSegmentLookup* BatchMesh = nullptr; // the batch mesh whose segment holds the vertices, or null
	std::uint32_t SegmentIndex = 0;

private:
	IVideoDriver* Driver;
};

} // namespace video
} // namespace lumora

#endif
