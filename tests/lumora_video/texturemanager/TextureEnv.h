#ifndef KESTRANE_TESTS_LUMORA_VIDEO_TEXTUREENV_H
#define KESTRANE_TESTS_LUMORA_VIDEO_TEXTUREENV_H

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/video/CTextureManager.h"
#include "lumora_video/texturemanager/MemoryFileSystem.h"
#include "lumora_video/texturemanager/RecordingTextureDriver.h"

//! A driver (null by default) that can make every texture type and size, over a memory file system.
template <class Driver>
struct BasicTextureEnv
{
	MemoryFileDevice Device;
	Driver Video{&Device};
	lumora::video::CTextureManager& Manager = *Video.getTextureManager();

	BasicTextureEnv()
	{
		using namespace lumora::video;
		Video.setFeatures(EVDF_TEXTURE_2D | EVDF_TEXTURE_3D | EVDF_TEXTURE_CUBE_MAP | EVDF_TEXTURE_RECTANGLE |
						  EVDF_NON_SQUARE_TEXTURES | EVDF_NPOT_TEXTURES);
	}

	//! Registers the bytes under name and loads them through the manager.
	boost::intrusive_ptr<lumora::video::ITexture> load(const char* name, const std::vector<std::uint8_t>& bytes)
	{
		Device.Files->add(name, bytes);
		return Manager.getTexture(name);
	}
};

using TextureEnv = BasicTextureEnv<ProbeDriver>;
using RecordingTextureEnv = BasicTextureEnv<RecordingTextureDriver>;

//! A file the texture manager must refuse, and a part of the error line that says why.
struct SRefusedFile
{
	const char* Name;
	std::vector<std::uint8_t> File;
	const char* Message;
};

//! Loads each file into a fresh manager: none loads, and each logs its message and "Could not
//! load texture" as errors.
inline void expectEachRefused(const std::vector<SRefusedFile>& files)
{
	for (const SRefusedFile& f : files)
	{
		SCOPED_TRACE(f.Name);
		TextureEnv env;
		LogCapture log;
		EXPECT_FALSE(env.load(f.Name, f.File));
		EXPECT_TRUE(log.contains(f.Message, lumora::ELL_ERROR)) << log.text();
		EXPECT_TRUE(log.contains("Could not load texture", lumora::ELL_ERROR));
	}
}

//! The texture's client bytes from the start.
inline std::vector<std::uint8_t> clientBytes(const lumora::video::ITexture& texture, std::size_t count)
{
	const std::uint8_t* data = static_cast<const std::uint8_t*>(texture.getData());
	return data != nullptr ? std::vector<std::uint8_t>(data, data + count) : std::vector<std::uint8_t>();
}

#endif
