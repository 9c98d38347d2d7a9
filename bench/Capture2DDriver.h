#ifndef KESTRANE_BENCH_CAPTURE2DDRIVER_H
#define KESTRANE_BENCH_CAPTURE2DDRIVER_H

#include <cstdint>
#include <vector>

#include "../tests/fixtures/StubDevice.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/ITexture.h"

namespace bench
{
//! A 2D driver that counts the calls of its four forms and, while Keep is set, keeps each one;
//! nothing is drawn. The GUI benchmarks hang it under a CaptureDevice, where the toolkit finds it.
class Capture2DDriver : public lumora::video::C2DDriver
{
public:
	using Rect = lumora::core::rect<std::int32_t>;
	using SColor = lumora::video::SColor;

	enum E_FORM
	{
		EF_RECTANGLE,
		EF_GRADIENT,
		EF_IMAGE,
		EF_SCALED_IMAGE
	};

	struct SCall
	{
		E_FORM Form;
		lumora::video::ITexture* Texture; // images only
		Rect Destination;                 // images at a position: the position plus the area's size
		Rect Source;
		bool Clipped;
		Rect Clip;
		SColor Colors[4];
		bool HasColors;
		bool UseAlphaChannel;
	};

	using C2DDriver::C2DDriver;

	void draw2DRectangle(const Rect& dest, SColor c0, SColor c1, SColor c2, SColor c3, const Rect* clip) override
	{
		keep({EF_GRADIENT, nullptr, dest, Rect(), clip != nullptr, clip != nullptr ? *clip : Rect(), {c0, c1, c2, c3},
			  true, false});
	}
	void draw2DRectangle(SColor color, const Rect& dest, const Rect* clip) override
	{
		keep({EF_RECTANGLE, nullptr, dest, Rect(), clip != nullptr, clip != nullptr ? *clip : Rect(),
			  {color, color, color, color}, true, false});
	}
	void draw2DImage(const boost::intrusive_ptr<lumora::video::ITexture>& texture, const Rect& dest, const Rect& source,
					 const Rect* clip, const SColor* colors, bool useAlphaChannel) override
	{
		SCall call{EF_SCALED_IMAGE, texture.get(), dest, source, clip != nullptr, clip != nullptr ? *clip : Rect(),
				   {}, colors != nullptr, useAlphaChannel};
		if (colors != nullptr)
			for (int i = 0; i < 4; ++i)
				call.Colors[i] = colors[i];
		keep(call);
	}
	void draw2DImage(const boost::intrusive_ptr<lumora::video::ITexture>& texture,
					 const lumora::core::position2d<std::int32_t>& position, const Rect& source, const Rect* clip,
					 SColor color, bool useAlphaChannel) override
	{
		keep({EF_IMAGE, texture.get(), imageArea(position, source), source, clip != nullptr,
			  clip != nullptr ? *clip : Rect(), {color, color, color, color}, true, useAlphaChannel});
	}

	//! Makes the same calls again through the static forms, as the toolkit makes them.
	void replay(const std::vector<SCall>& calls) const
	{
		for (const SCall& c : calls)
		{
			const Rect* clip = c.Clipped ? &c.Clip : nullptr;
			const boost::intrusive_ptr<lumora::video::ITexture> texture(c.Texture);
			switch (c.Form)
			{
			case EF_RECTANGLE:
				C2DDriver::draw2DRectangle(Driver, c.Colors[0], c.Destination, clip);
				break;
			case EF_GRADIENT:
				C2DDriver::draw2DRectangle(Driver, c.Destination, c.Colors[0], c.Colors[1], c.Colors[2], c.Colors[3],
										   clip);
				break;
			case EF_IMAGE:
				C2DDriver::draw2DImage(Driver, texture, c.Destination.UpperLeftCorner, c.Source, clip, c.Colors[0],
									   c.UseAlphaChannel);
				break;
			case EF_SCALED_IMAGE:
				C2DDriver::draw2DImage(Driver, texture, c.Destination, c.Source, clip, c.HasColors ? c.Colors : nullptr,
									   c.UseAlphaChannel);
				break;
			}
		}
	}

	std::vector<SCall> Calls;
	bool Keep = false;
	std::uint64_t Count = 0;
	SCall Last{};

private:
	void keep(const SCall& call)
	{
		++Count;
		Last = call;
		if (Keep)
			Calls.push_back(call);
	}
};

//! A device that only carries the capturing 2D driver of the driver given to hang.
class CaptureDevice : public StubDevice
{
public:
	//! Hangs a capturing 2D driver over the driver under this device; answers the driver.
	template <class Driver>
	Driver* hang(Driver* driver)
	{
		Capture = new Capture2DDriver(driver);
		Driver2D = Capture;
		return driver;
	}

	Capture2DDriver* Capture = nullptr;
};
} // namespace bench

#endif
