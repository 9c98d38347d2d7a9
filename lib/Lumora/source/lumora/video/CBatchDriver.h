#ifndef LUMORA_VIDEO_CBATCHDRIVER_H
#define LUMORA_VIDEO_CBATCHDRIVER_H

#include <cstdint>

#include "lumora/core/IObject.h"

namespace lumora
{
namespace video
{
class IVideoDriver;

//! Stands in for static geometry batching's batch driver until it is built: it keeps the two
//! append-buffer capacities and the driver it was made for, and records nothing.
class CBatchDriver : public IObject
{
public:
	CBatchDriver(std::uint32_t vertexCapacity, std::uint32_t indexCapacity, IVideoDriver* driver);

	//! The byte sizes of the driver's two append buffers: the device's creation settings (the
	//! defaults of those settings when the driver has no device).
	static void getAppendBufferSizes(const IVideoDriver* driver, std::uint32_t& vertexBytes,
									 std::uint32_t& indexBytes);

	std::uint32_t getVertexCapacity() const { return VertexCapacity; }
	std::uint32_t getIndexCapacity() const { return IndexCapacity; }
	IVideoDriver* getDriver() const { return Driver; }

private:
	std::uint32_t VertexCapacity;
	std::uint32_t IndexCapacity;
	IVideoDriver* Driver; // not held: the scene manager releases this first
};

} // namespace video
} // namespace lumora

#endif
