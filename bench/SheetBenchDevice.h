/*
 * Builds the two sides of a sprite-sheet benchmark: a stub device with a working driver, and a
 * fixed set of quads for a plain loop to draw on it. The device constructor points the file system
 * at the data folder, makes one of two drivers and hangs a 2D driver over it. The quads are then
 * prepared through a video driver, which supplies their material and vertex buffer. Nothing is
 * drawn here, so the caller issues the draws.
 */
#ifndef BENCH_SHEETBENCHDEVICE_H
#define BENCH_SHEETBENCHDEVICE_H

#include <cstdint>
#include <cstring>
#include <string>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "Data/ASprite/ASpriteBatch.h"
#include "brix/Fs.h"
#include "fixtures/StubDevice.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/COpenGLESDriver.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/EMaterialType.h"
#include "lumora/video/IBuffer.h"

//! A device over a data folder with a null or a GL ES 1.1 driver of the given size and the 2D driver
//! over it, for the benchmarks that draw sprite sheets.
class SheetBenchDevice : public StubDevice
{
public:
	SheetBenchDevice(const std::string& dataDir, bool gl, int width, int height) : StubDevice(parameters(width, height))
	{
		Roots.SetDataDir(dataDir.c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		if (gl)
		{
			auto* driver = new lumora::video::COpenGLESDriver(this, *lumora::video::CFixedGLProcSet::getSystem());
			// A failed initialise only leaves Ready false: the driver is still stored and the 2D
			// driver still made, so check Ready before drawing.
			Ready = driver->initialise(lumora::core::dimension2d<int>(width, height), false);
			VideoDriver = driver;
		}
		else
		{
			VideoDriver = new lumora::video::CNullDriver(this);
			VideoDriver->onResize(lumora::core::dimension2d<int>(width, height));
			Ready = true;
		}
		Driver2D = new lumora::video::C2DDriver(VideoDriver);
	}
	// Static because the constructor calls it for the base class's argument, before any member of
	// this object exists.
	static lumora::SCreationParameters parameters(int width, int height)
	{
		lumora::SCreationParameters p;
		p.DriverType = 2;
		p.WindowWidth = width;
		p.WindowHeight = height;
		return p;
	}
	brix::Fs Roots;
	bool Ready = false;
};

//! The plain loop's side of a sheet benchmark: `quads` 16 x 16 quads on a 24-unit grid in the sprite
//! batch's vertex layout, in one static buffer, and an unlit blended material over the sheet.
struct SPlainQuads
{
	boost::intrusive_ptr<lumora::video::CMaterial> material;
	boost::intrusive_ptr<lumora::video::IBuffer> buffer;
	boost::intrusive_ptr<lumora::video::CVertexStreams> streams;

	// Answers false only when no material could be made, and then leaves buffer and streams
	// untouched.
	bool prepare(lumora::video::IVideoDriver* driver, lumora::video::ITexture* sheet, int quads)
	{
		namespace lv = lumora::video;
		material = driver->getMaterialRendererManager()->createMaterialInstance(lv::EMT_UNLIT_TEXTURED_BLEND_NO_DEPTH);
		if (!material)
			return false;
		// The temporary pointer takes its own reference on the sheet, so the caller's is not used
		// up.
		material->setParameter(material->getMaterialRenderer()->getParameterID(lv::ESPT_TEXTURE, 0), 0,
							   boost::intrusive_ptr<lv::ITexture>(sheet));
		constexpr int kPerQuad = ASpriteBatch::kVerticesPerQuad;
		const std::uint32_t bytes = static_cast<std::uint32_t>(quads * kPerQuad * ASpriteBatch::kVertexSize);
		auto* storage = new std::uint8_t[bytes];
		for (int q = 0; q < quads; ++q)
			for (int v = 0; v < kPerQuad; ++v)
			{
				// Bit 0 of v picks the right edge and bit 1 the lower one, with 20 quads to a row.
				// Quad 21, vertex 3 lands at x = 24 + 16 = 40 and y = 24 + 16 = 40, with both
				// texture coordinates 0.0625.
				const float vertex[5] = {float(q % 20 * 24 + (v & 1) * 16), float(q / 20 * 24 + (v >> 1) % 2 * 16), 0,
										 float(v & 1) * 0.0625f, float((v >> 1) % 2) * 0.0625f};
				std::uint8_t* at = storage + (q * kPerQuad + v) * ASpriteBatch::kVertexSize;
				std::memcpy(at, vertex, sizeof(vertex));
				// The colour follows the five floats (20 bytes); all ones make it opaque white.
				std::memset(at + 20, 0xFF, 4);
			}
		buffer = driver->createBuffer(lv::EBT_VERTEX, lv::EBU_STATIC, bytes, storage, true);
		streams = lv::CVertexStreams::allocate(1, (1u << lv::EVA_TEXCOORD0) | (1u << lv::EVA_COLOR0));
		// These offsets must match the bytes written above: three floats from 0, two from 12, four
		// colour bytes from 20.
		const std::uint32_t offsets[3] = {0, 12, 20};
		const lv::E_VERTEX_ATTRIBUTE attributes[3] = {lv::EVA_POSITION, lv::EVA_TEXCOORD0, lv::EVA_COLOR0};
		const std::uint8_t components[3] = {3, 2, 4};
		for (int s = 0; s < 3; ++s)
		{
			lv::SVertexStream* stream = streams->getStream(attributes[s]);
			stream->Buffer = buffer;
			stream->Offset = offsets[s];
			stream->ValueType = s == 2 ? lv::EVAVT_UBYTE : lv::EVAVT_FLOAT;
			stream->ComponentCount = components[s];
			stream->Stride = ASpriteBatch::kVertexSize;
		}
		streams->setVertexCount(static_cast<std::uint32_t>(quads * kPerQuad));
		streams->updateHomogeneityInternal(false);
		return true;
	}
};

#endif
