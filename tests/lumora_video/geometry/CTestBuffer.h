#ifndef KESTRANE_TESTS_LUMORA_VIDEO_GEOMETRY_CTESTBUFFER_H
#define KESTRANE_TESTS_LUMORA_VIDEO_GEOMETRY_CTESTBUFFER_H

#include <vector>

#include "lumora/video/IBuffer.h"

//! A driver buffer that records its driver calls. Its "driver object" is a byte vector that
//! mapImpl hands out (like a GL mapping) unless DriverMaps is false.
class CTestBuffer : public lumora::video::IBuffer
{
public:
	CTestBuffer(lumora::video::E_BUFFER_TYPE type, lumora::video::E_BUFFER_USAGE usage, std::uint32_t size, void* data,
	            std::uint8_t flags = 0)
		: IBuffer(type, usage, size, data, flags), DriverCopy(size)
	{
	}

	static boost::intrusive_ptr<CTestBuffer> make(std::uint32_t size, void* data = nullptr, std::uint8_t flags = 0,
	                                              lumora::video::E_BUFFER_USAGE usage = lumora::video::EBU_STATIC)
	{
		return new CTestBuffer(lumora::video::EBT_VERTEX, usage, size, data, flags);
	}

	//! A buffer owning a zeroed CPU copy of size bytes.
	static boost::intrusive_ptr<CTestBuffer> makeOwned(std::uint32_t size)
	{
		return make(size, new unsigned char[size](), lumora::video::EBUF_OWNS_DATA);
	}

	using IBuffer::addFlags;
	using IBuffer::clearFlags;

	mutable std::vector<unsigned int> MapImplCalls;
	mutable int UnmapImplCalls = 0;
	mutable std::vector<unsigned char> DriverCopy;
	bool DriverMaps = true;

protected:
	bool bindImpl(bool) override
	{
		addFlags(lumora::video::EBUF_IN_DRIVER);
		return true;
	}
	void unbindImpl() override { clearFlags(lumora::video::EBUF_IN_DRIVER); }
	void* mapImpl(unsigned int access) const override
	{
		MapImplCalls.push_back(access);
		if (!DriverMaps)
			return nullptr;
		setMapState(static_cast<std::uint8_t>((access << 5) | 1));
		addFlags(lumora::video::EBUF_DRIVER_MAPPED);
		return DriverCopy.data();
	}
	void unmapImpl() const override { ++UnmapImplCalls; }
	void* getMappedPtr() const override { return DriverCopy.data(); }
	boost::intrusive_ptr<IBuffer> cloneImpl() const override { return nullptr; }
};

#endif
